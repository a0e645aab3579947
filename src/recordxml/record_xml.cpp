#include "recordxml/record_xml.h"

#include "runtime/number_text.h"
#include "runtime/text.h"
#include "state/working_state.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vendora::recordxml {

namespace {

const QString kSource = QStringLiteral("CUdt2Xml");

[[noreturn]] void typeMismatch()
{
    throw RuntimeError(vendora::ErrorNumber::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
}

[[noreturn]] void overflow()
{
    throw RuntimeError(ErrorNumber::Overflow, kSource, QStringLiteral("Overflow"));
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A number as the value holds it: numbers as they are, True as -1, texts in the invariant form.
double number(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (isNumber(v))
        return v.toDouble();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        typeMismatch();
    return d;
}

template<typename I>
I integral(const QVariant &v)
{
    // Halves go to the even neighbour, as the host's integer conversion rounds.
    const double d = std::nearbyint(number(v));
    if (d < double(std::numeric_limits<I>::min()) || d > double(std::numeric_limits<I>::max()))
        overflow();
    return I(d);
}

} // namespace

QString dateText(const QDateTime &date)
{
    const QDate d = date.isValid() ? date.date() : zeroDate().date();
    char buffer[text::kNumberTextSize];
    const int size = text::dayMonthYearText(d, buffer);
    return size < 0 ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString::fromLatin1(buffer, size);
}

QString toText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

qint16 toInteger(const QVariant &v)
{
    return integral<qint16>(v);
}

qint32 toLong(const QVariant &v)
{
    return integral<qint32>(v);
}

double toDouble(const QVariant &v)
{
    return number(v);
}

QDateTime toDate(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return zeroDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? v.toDateTime() : zeroDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : zeroDate();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return zeroDate();
    const QDate d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso;
    typeMismatch();
}

bool toBoolean(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t == u"False" || t == u"false")
        return false;
    if (t == u"True" || t == u"true")
        return true;
    return number(v) != 0;
}

void objectNotSet()
{
    throw RuntimeError(ErrorNumber::ObjectNotSet, kSource, QStringLiteral("Object variable or With block variable not set"));
}

host::CCommonLibrary &library()
{
    return objectOf(ws().gCommonLibrary);
}

QString recordText(const xml::Element &element)
{
    // Whoever reads the text turns every raw carriage return into a line feed. Names cannot hold one and the
    // compact form puts nothing between elements, so each one here is in a value (or an attribute's value),
    // where written as a reference it reads back as it was.
    QString out = element.xml();
    if (out.contains(u'\r'))
        out.replace(u'\r', QStringLiteral("&#13;"));
    return out;
}

// ---- Writer

Writer::Writer(host::CCommonLibrary &lib, const QString &rootName)
    : m_lib(lib), m_root(m_doc.createElement(rootName)), m_parent(m_root)
{
}

Writer::Writer(host::CCommonLibrary &lib, xml::Document doc, xml::Element root)
    : m_lib(lib), m_doc(std::move(doc)), m_root(std::move(root)), m_parent(m_root)
{
}

void Writer::value(const QString &name, const QVariant &v, qint16 code)
{
    m_lib.MakeNodeValue(m_doc, m_parent, name, v, code);
}

void Writer::beginContainer(const QString &name)
{
    // An element without text, made in place below the parent (the parent is always this document's).
    m_parent = m_parent.appendTextElement(name, QString());
}

void Writer::endContainer()
{
    const xml::Element up = m_parent.parent();
    // The root is unattached and has no parent: a container closed once too often stays at the root.
    m_parent = up.isNull() ? m_root : up;
}

void Writer::graft(const QString &recordXml)
{
    xml::Document nested;
    if (!nested.loadXML(recordXml))
        return;
    const xml::Element root = nested.documentElement();
    if (!root.isNull())
        m_parent.appendCopy(root);
}

Writer Writer::nestedRecord(const QString &rootName)
{
    return Writer(m_lib, m_doc, m_doc.createElement(rootName));
}

void Writer::adopt(const Writer &nested)
{
    m_parent.appendChild(nested.m_root);
}

QString Writer::text() const
{
    return recordText(m_root);
}

// ---- Reader

Reader::Reader(host::CCommonLibrary &lib, const QString &xmlText) : m_lib(lib)
{
    m_malformed = !m_doc.loadXML(xmlText) && !xmlText.trimmed().isEmpty();
}

void Reader::requireWellFormed() const
{
    if (m_malformed)
        throw RuntimeError(xml::ErrorNumber::LoadFailed, kSource,
                           QStringLiteral("The XML text could not be read: ") + m_doc.parseError().toString());
}

xml::Element Reader::root(const QString &name) const
{
    return m_doc.selectSingleNode(name);
}

QList<xml::Element> Reader::roots(const QString &name) const
{
    return m_doc.selectNodes(name);
}

void Reader::values(const xml::Element &element, const QString &container, const QString &item,
                    Collection<QString> &col) const
{
    if (element.isNull())
        return;
    const QList<xml::Element> found = element.selectNodes(container + u'/' + item);
    if (found.isEmpty())
        return;
    Collection<QString> filled;
    for (const xml::Element &e : found)
        filled.Add(e.text());
    col = std::move(filled);
}

// ---- Failures

QString runTimeErrorText(const RuntimeError &e)
{
    return QStringLiteral("Run Time Error-%1-%2").arg(e.number()).arg(e.description());
}

void showRunTimeError(const RuntimeError &e)
{
    const auto &ui = ws().gHostUI;
    if (!ui)
        return;
    try {
        ui->MsgBox(runTimeErrorText(e));
    } catch (...) {
        // The box itself failed; the conversion still returns its empty result.
    }
}

} // namespace vendora::recordxml
