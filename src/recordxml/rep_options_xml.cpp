// The report options to and from record XML. The writer and the reader both walk the element list of the
// record (records/report_options.h), so they write and read the same elements in the same order.
#include "recordxml/rep_opt_defaults.h"
#include "recordxml/report_xml.h"
#include "recordxml/udt2xml.h"

namespace vendora {

using namespace recordxml;

namespace {

const QString kRoot = QStringLiteral("RepOptions");

QString name(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// The nested records, each through its own conversion.
QString writeNested(const udtContactDet &r) { return udt2Xml().ContactDetUdt2XML(r); }
QString writeNested(const udtPrintFromGrid &r) { return udt2Xml().PrintFromGridUdt2XML(r); }
QString writeNested(const udtEmailConfig &r) { return udt2Xml().EmailConfigUDT2XML(r); }
QString writeNested(const udtPrinterConfig &r) { return udt2Xml().PrinterConfigUdt2XML(r); }
QString writeNested(const udtVATAdjDet &r) { return udt2Xml().VATAdjDetUDT2XML(r); }
QString writeNested(const udtVATOnEnter &r) { return udt2Xml().VATOnEnterUDT2XML(r); }

void readNested(const QString &t, udtContactDet &r) { r = udt2Xml().ContactDetXML2Udt(t); }
void readNested(const QString &t, udtPrintFromGrid &r) { r = udt2Xml().PrintFromGridXML2UDT(t); }
void readNested(const QString &t, udtEmailConfig &r) { r = udt2Xml().EmailConfigXML2Udt(t); }
void readNested(const QString &t, udtPrinterConfig &r) { r = udt2Xml().PrinterConfigXML2Udt(t); }
void readNested(const QString &t, udtVATAdjDet &r) { r = udt2Xml().VATAdjDetXML2Udt(t); }
void readNested(const QString &t, udtVATOnEnter &r) { r = udt2Xml().VATOnEnterXML2Udt(t); }

[[noreturn]] void notAList(const QString &container)
{
    throw RuntimeError(vendora::ErrorNumber::TypeMismatch, QStringLiteral("CUdt2Xml"),
                       QStringLiteral("Type mismatch (a member of %1)").arg(container));
}

// Writes one half of the elements: the first (up to the split) or the second.
class OptionsWriter
{
public:
    OptionsWriter(Writer &w, bool secondHalf) : m_w(w), m_secondHalf(secondHalf) {}

    template<typename T>
    void scalar(const char *element, T &v, int code, RepOptRole role, const char *blankDefault)
    {
        if (!active() || role == RepOptRole::ReadOnly)
            return;
        if constexpr (std::is_same_v<T, QString>) {
            if (blankDefault && library().blankstr(v))
                v = QString::fromLatin1(blankDefault);
        }
        if (code == typeCodeOf<T>())
            m_w.field(name(element), v);
        else
            m_w.value(name(element), QVariant::fromValue(v), qint16(code));
    }
    void otherInfo(const char *element, const QVariant &v, bool convert)
    {
        if (active() && convert)
            writeVariant(m_w, name(element), v, TypeCode::String);
    }
    void list(const char *container, const char *item, const VariantCol &col, int code)
    {
        if (!active())
            return;
        const QString itemName = name(item);
        m_w.beginContainer(name(container));
        for (const QVariant &member : col)
            writeVariant(m_w, itemName, member, qint16(code));
        m_w.endContainer();
    }
    // With includesCol every member is a list of its own, written as one itemCol element; otherwise every
    // member is a value. A member of the other kind is a type mismatch.
    void generalList(const char *container, const char *itemCol, const char *item, const VariantCol &col,
                     bool includesCol, int code)
    {
        if (!active())
            return;
        const QString c = name(container), inner = name(itemCol), itemName = name(item);
        m_w.beginContainer(c);
        for (const QVariant &member : col) {
            const bool isList = member.metaType() == QMetaType::fromType<VariantCol>();
            if (isList != includesCol)
                notAList(c);
            if (!includesCol) {
                writeVariant(m_w, itemName, member, qint16(code));
                continue;
            }
            m_w.beginContainer(inner);
            for (const QVariant &v : member.value<VariantCol>())
                writeVariant(m_w, itemName, v, qint16(code));
            m_w.endContainer();
        }
        m_w.endContainer();
    }
    template<typename T>
    void nested(const char *, const T &v)
    {
        if (active())
            m_w.graft(writeNested(v));
    }
    void half() { m_pastHalf = true; }

private:
    bool active() const { return m_pastHalf == m_secondHalf; }

    Writer &m_w;
    bool m_secondHalf;
    bool m_pastHalf = false;
};

// Reads every element of the list from the report-options element.
class OptionsReader
{
public:
    OptionsReader(const Reader &rd, xml::Element root) : m_rd(rd), m_root(std::move(root)) {}

    template<typename T>
    void scalar(const char *element, T &v, int, RepOptRole role, const char *)
    {
        if (role == RepOptRole::Both || role == RepOptRole::ReadOnly)
            v = m_rd.field<T>(m_root, name(element));
    }
    void otherInfo(const char *element, QVariant &v, bool convert)
    {
        if (convert)
            v = QVariant(m_rd.field<QString>(m_root, name(element)));
    }
    void list(const char *container, const char *item, VariantCol &col, int)
    {
        texts(name(container) + u'/' + name(item), col);
    }
    void generalList(const char *container, const char *itemCol, const char *item, VariantCol &col,
                     bool includesCol, int)
    {
        if (!includesCol) {
            texts(name(container) + u'/' + name(item), col);
            return;
        }
        const QList<xml::Element> lists = m_root.selectNodes(name(container) + u'/' + name(itemCol));
        if (lists.isEmpty())
            return;
        VariantCol outer;
        for (const xml::Element &l : lists) {
            VariantCol inner;
            for (const xml::Element &e : l.selectNodes(name(item)))
                inner.Add(QVariant(e.text()));
            outer.Add(QVariant::fromValue(inner));
        }
        col = std::move(outer);
    }
    // Every element of that name in turn: with several, the last one's values are kept.
    template<typename T>
    void nested(const char *element, T &v)
    {
        for (const xml::Element &e : m_root.selectNodes(name(element)))
            readNested(recordText(e), v);
    }
    void half() {}

private:
    // The items' texts, in document order, as a new collection; with no item the collection stays as it was.
    void texts(const QString &path, VariantCol &col) const
    {
        const QList<xml::Element> found = m_root.selectNodes(path);
        if (found.isEmpty())
            return;
        VariantCol read;
        for (const xml::Element &e : found)
            read.Add(QVariant(e.text()));
        col = std::move(read);
    }

    const Reader &m_rd;
    xml::Element m_root;
};

} // namespace

QString CUdt2Xml::RepOptUdt2XML(udtRepOptions &p_RepOpt)
{
    return trapped(
        [&] {
            xml::Document doc;
            xml::Element node = doc.createElement(kRoot);
            Writer w(library(), doc, node);
            OptionsWriter firstHalf(w, false);
            visitRepOptions(p_RepOpt, firstHalf);
            // The second half shows its own box when it fails and gives "", which is then the result.
            return RepOptUdt2XML1(node, doc, p_RepOpt);
        },
        QString());
}

QString CUdt2Xml::RepOptUdt2XML1(xml::Element &Node, xml::Document &Doc, udtRepOptions &p_RepOpt)
{
    return trapped(
        [&] {
            Writer w(library(), Doc, Node);
            OptionsWriter secondHalf(w, true);
            visitRepOptions(p_RepOpt, secondHalf);
            return w.text();
        },
        QString());
}

udtRepOptions CUdt2Xml::RepOptXML2Udt(const QString &p_XMLStr, bool p_PrnRep)
{
    return trapped(
        [&] {
            udtRepOptions r;
            CCommonFunctions::InitRepOptFields(r, p_PrnRep);
            Reader rd(library(), p_XMLStr);
            rd.requireWellFormed();
            if (p_XMLStr.trimmed().isEmpty())
                return r;
            // Text that loads but holds no report options would otherwise read as a record of zero values
            // that a report would then run with.
            const xml::Element root = rd.root(kRoot);
            if (root.isNull())
                throw RuntimeError(vendora::ErrorNumber::InvalidProcedureCall, QStringLiteral("CUdt2Xml"),
                                   QStringLiteral("The text holds no report options (no %1 element)").arg(kRoot));
            OptionsReader reader(rd, root);
            visitRepOptions(r, reader);
            return r;
        },
        udtRepOptions());
}

} // namespace vendora
