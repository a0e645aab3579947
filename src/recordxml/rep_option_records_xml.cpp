// The records nested in the report options, each to and from the record XML of its own root element.
#include "recordxml/record_xml.h"
#include "recordxml/udt2xml.h"

#include "state/service_settings.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace vendora {

using namespace recordxml;

namespace {

const QString kEmailRoot = QStringLiteral("EmailConfigDet");
const QString kContactRoot = QStringLiteral("ContactDet");
const QString kVATAdjRoot = QStringLiteral("VATAdjDetails");
const QString kVATOnEnterRoot = QStringLiteral("VATOnEnter");
const QString kPrintFromGridRoot = QStringLiteral("PrintFromGridDet");
const QString kOnEnterInfo = QStringLiteral("OnEnterInfo");

// The mode argument the host's credential encryption is called with.
constexpr int kCredentialMode = 12;

// The mail server's password is a credential: it travels encrypted under the add-on's credential key texts,
// as stored credentials are, never in the clear. A password the host sent in the clear reads as it is.
Field<udtEmailConfig> password()
{
    const QString n = QStringLiteral("Password");
    return {n,
            [n](Writer &w, const udtEmailConfig &r) {
                const auto &s = services::serviceSettings();
                w.field(n, library().GetEncryptedText(r.Password, s.CredentialKeyText1, s.CredentialKeyText2,
                                                      kCredentialMode));
            },
            [n](const Reader &rd, const xml::Element &e, udtEmailConfig &r) {
                const auto &s = services::serviceSettings();
                r.Password = library().GetDecryptedText(rd.field<QString>(e, n), s.CredentialKeyText1,
                                                        s.CredentialKeyText2, kCredentialMode, false, 2);
            }};
}

const FieldTable<udtEmailConfig> &emailFields()
{
    using E = udtEmailConfig;
    static const FieldTable<E> t = {
        field("BodyType", &E::BodyType), field("EMailType", &E::EMailType), field("From", &E::From),
        field("Header", &E::Header),     password(),                        field("Port", &E::Port),
        field("ReplyTo", &E::ReplyTo),   field("Signature", &E::Signature), field("SMTPServer", &E::SMTPServer),
        field("UserName", &E::UserName),
    };
    return t;
}

const FieldTable<udtContactDet> &contactFields()
{
    using C = udtContactDet;
    static const FieldTable<C> t = {
        field("PrintAddressLine1", &C::PrintAddressLine1),
        field("PrintAddressLine2", &C::PrintAddressLine2),
        field("PrintAddressLine3", &C::PrintAddressLine3),
        field("PrintAddressLine4", &C::PrintAddressLine4),
        field("PrintContactPerson", &C::PrintContactPerson),
        field("PrintCSTNo", &C::PrintCSTNo),
        field("PrintMobileNo", &C::PrintMobileNo),
        field("PrintOF1", &C::PrintOF1),
        field("PrintOF2", &C::PrintOF2),
        field("PrintPAN", &C::PrintPAN),
        field("PrintTelNo", &C::PrintTelNo),
        field("PrintTIN", &C::PrintTIN),
        field("RepID", &C::RepID),
    };
    return t;
}

const FieldTable<udtVATAdjDet> &vatAdjFields()
{
    using V = udtVATAdjDet;
    static const FieldTable<V> t = {
        field("VATAdjDet", &V::VATAdjDet), field("AdjType", &V::AdjType),       field("Nature", &V::Nature),
        field("VchDate", &V::VchDate),     field("tmpVchCode", &V::tmpVchCode),
    };
    return t;
}

const FieldTable<udtVATOnEnter> &vatOnEnterFields()
{
    using V = udtVATOnEnter;
    static const FieldTable<V> t = {field("ParentRepID", &V::ParentRepID), field("RowIDStr", &V::RowIDStr)};
    return t;
}

using G = udtPrintFromGrid;

// The print-from-grid flags written after the arrays and the columns, and those written last.
const FieldTable<G> &gridFirstFields()
{
    static const FieldTable<G> t = {field("FilterStr", &G::FilterStr), field("FitToPage", &G::FitToPage),
                                    field("InsertColumn", &G::InsertColumn), field("InsertSrNo", &G::InsertSrNo)};
    return t;
}

const FieldTable<G> &gridLastFields()
{
    static const FieldTable<G> t = {
        field("Orientation", &G::Orientation),     field("PaperType", &G::PaperType),
        field("PrintHorLines", &G::PrintHorLines), field("PrintSelectedOnly", &G::PrintSelectedOnly),
        field("PrintStyle", &G::PrintStyle),       field("PrintVerLines", &G::PrintVerLines),
    };
    return t;
}

// An array as one container holding an element per index, named the array's name followed by the index.
// An array without bounds raises 9.
template<typename T>
void writeArray(Writer &w, const QString &name, const BoundedArray<T> &array)
{
    const qint32 lo = array.LBound(), hi = array.UBound();
    w.beginContainer(name);
    for (qint64 i = lo; i <= hi; ++i)
        w.field(name + QString::number(i), array[qint32(i)]);
    w.endContainer();
}

// The index an item element carries after the array's name, written as the writer writes it (decimal, no
// sign but a minus, no leading zeros); false for any other element.
bool itemIndex(const QString &elementName, const QString &arrayName, qint32 &index)
{
    if (!elementName.startsWith(arrayName))
        return false;
    const QString digits = elementName.mid(arrayName.size());
    bool ok = false;
    index = digits.toInt(&ok);
    return ok && QString::number(index) == digits;
}

// An array back from the last container of its name, with the bounds its items are numbered with. Items
// that leave a gap in the numbering mean a damaged text, which raises 9; no items leave the array as it was.
template<typename T>
void readArray(const Reader &rd, const xml::Element &parent, const QString &name, BoundedArray<T> &array)
{
    const QList<xml::Element> containers = parent.selectNodes(name);
    if (containers.isEmpty())
        return;
    const xml::Element container = containers.last();
    QSet<qint32> indexes;
    for (const xml::Element &item : container.childElements()) {
        qint32 i = 0;
        if (itemIndex(item.name(), name, i))
            indexes.insert(i);
    }
    if (indexes.isEmpty())
        return;
    const qint32 lo = *std::min_element(indexes.cbegin(), indexes.cend());
    const qint32 hi = *std::max_element(indexes.cbegin(), indexes.cend());
    if (qint64(hi) - lo + 1 != indexes.size())
        throw RuntimeError(vendora::ErrorNumber::SubscriptOutOfRange, QStringLiteral("CUdt2Xml"),
                           QStringLiteral("The items of %1 leave gaps in their numbering").arg(name));
    BoundedArray<T> read;
    read.ReDim(lo, hi);
    for (qint64 i = lo; i <= hi; ++i)
        read[qint32(i)] = rd.field<T>(container, name + QString::number(i));
    array = std::move(read);
}

// The drill-down entries follow one empty element that stands for the array. The array's lower bound is
// kept in that element's text when it is not 1 (the bound every array of the record has from its default
// initialisation), so the entries come back under the indexes they were written with; an empty element
// means 1.
void writeOnEnterEntries(Writer &w, const BoundedArray<udtSROnEnterInfo> &entries)
{
    const qint32 lo = entries.LBound(), hi = entries.UBound();
    if (lo == 1) {
        w.beginContainer(kOnEnterInfo);
        w.endContainer();
    } else {
        w.value(kOnEnterInfo, QVariant(lo), TypeCode::Long);
    }
    for (qint64 k = lo; k <= hi; ++k)
        w.graft(udt2Xml().SROnEnterInfoUdt2XML(entries[qint32(k)]));
}

void readOnEnterEntries(const xml::Element &parent, BoundedArray<udtSROnEnterInfo> &entries)
{
    const QList<xml::Element> found = parent.selectNodes(kOnEnterInfo);
    qsizetype first = 0;
    qint64 lo = 1;
    // An element without children is the one that stands for the array, not an entry (an entry always has
    // its fields).
    if (!found.isEmpty() && found.first().childElements().isEmpty()) {
        first = 1;
        if (!found.first().text().trimmed().isEmpty())
            lo = toLong(QVariant(found.first().text()));
    }
    const qsizetype n = found.size() - first;
    if (n == 0)
        return;
    if (lo + n - 1 > std::numeric_limits<qint32>::max())
        throw RuntimeError(recordxml::ErrorNumber::Overflow, QStringLiteral("CUdt2Xml"), QStringLiteral("Overflow"));
    BoundedArray<udtSROnEnterInfo> read;
    read.ReDim(qint32(lo), qint32(lo + n - 1));
    for (qsizetype k = 0; k < n; ++k)
        read[qint32(lo + k)] = udt2Xml().SROnEnterInfoXML2Udt(recordText(found[first + k]));
    entries = std::move(read);
}

void readPrintFromGrid(const Reader &rd, const xml::Element &e, G &p)
{
    readArray(rd, e, QStringLiteral("ApplyEffectsArr"), p.ApplyEffectsArr);
    readArray(rd, e, QStringLiteral("ColArr"), p.ColArr);
    readFields(rd, e, p, gridFirstFields());
    for (const xml::Element &labels : e.selectNodes(QStringLiteral("RepLabelsInfo")))
        p.LabelsInfo = udt2Xml().RepLabelsInfoXML2Udt(recordText(labels));
    readOnEnterEntries(e, p.OnEnterInfo);
    // The column list is written inside a container of its own; its items are read from there, so the columns
    // written come back.
    for (const xml::Element &container : e.selectNodes(QStringLiteral("FieldsInfo"))) {
        Collection<udtSRFieldInfo> columns;
        for (const xml::Element &list : container.selectNodes(QStringLiteral("SRFieldInfo")))
            for (const udtSRFieldInfo &column : udt2Xml().SRFieldInfoXML2Col(recordText(list)))
                columns.Add(column);
        p.FieldsInfo = std::move(columns);
    }
    readFields(rd, e, p, gridLastFields());
}

} // namespace

QString CUdt2Xml::EmailConfigUDT2XML(const udtEmailConfig &p_EmailConfig)
{
    return writeRecord(kEmailRoot, p_EmailConfig, emailFields());
}

udtEmailConfig CUdt2Xml::EmailConfigXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kEmailRoot, p_XMLStr, emailFields());
}

QString CUdt2Xml::ContactDetUdt2XML(const udtContactDet &p_ContactDet)
{
    return writeRecord(kContactRoot, p_ContactDet, contactFields());
}

udtContactDet CUdt2Xml::ContactDetXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kContactRoot, p_XMLStr, contactFields());
}

QString CUdt2Xml::VATAdjDetUDT2XML(const udtVATAdjDet &p_VATAdjDet)
{
    return writeRecord(kVATAdjRoot, p_VATAdjDet, vatAdjFields());
}

udtVATAdjDet CUdt2Xml::VATAdjDetXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kVATAdjRoot, p_XMLStr, vatAdjFields());
}

QString CUdt2Xml::VATOnEnterUDT2XML(const udtVATOnEnter &p_VATOnEnter)
{
    return writeRecord(kVATOnEnterRoot, p_VATOnEnter, vatOnEnterFields());
}

udtVATOnEnter CUdt2Xml::VATOnEnterXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kVATOnEnterRoot, p_XMLStr, vatOnEnterFields());
}

QString CUdt2Xml::PrintFromGridUdt2XML(const udtPrintFromGrid &p_PrintFromGridDet)
{
    const G &p = p_PrintFromGridDet;
    return trapped(
        [&] {
            Writer w(library(), kPrintFromGridRoot);
            writeArray(w, QStringLiteral("ApplyEffectsArr"), p.ApplyEffectsArr);
            writeArray(w, QStringLiteral("ColArr"), p.ColArr);
            w.beginContainer(QStringLiteral("FieldsInfo"));
            w.graft(udt2Xml().SRFieldInfoCol2XML(p.FieldsInfo));
            w.endContainer();
            writeFields(w, p, gridFirstFields());
            w.graft(udt2Xml().RepLabelsInfoUdt2XML(p.LabelsInfo));
            writeOnEnterEntries(w, p.OnEnterInfo);
            writeFields(w, p, gridLastFields());
            return w.text();
        },
        QString());
}

udtPrintFromGrid CUdt2Xml::PrintFromGridXML2UDT(const QString &p_XMLStr)
{
    return trapped(
        [&] {
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            G p;
            for (const xml::Element &e : rd.roots(kPrintFromGridRoot))
                readPrintFromGrid(rd, e, p);
            return p;
        },
        G());
}

} // namespace vendora
