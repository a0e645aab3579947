#include "services/cjson.h"

#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace vendora {

namespace {

const QString &source()
{
    static const QString s = QStringLiteral("CJson");
    return s;
}

[[noreturn]] void raise(qint32 number, const QString &description)
{
    throw RuntimeError(number, source(), description);
}

// Up to this many members an object finds a key by walking its key list; above it a hash is kept.
constexpr qsizetype LinearSearchLimit = 8;

// The largest magnitude the decimal number type holds (96-bit mantissa).
constexpr double DecimalMax = 79228162514264337593543950335.0;

// Numbers are read with the C locale whatever the process's locale is (the application sets it from the
// environment, and a comma decimal separator would misread every amount).
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return loc;
}

QString formatDouble(double d)
{
    // Fifteen significant digits, as the invariant conversion of a Double writes it: integral values
    // without a point, large and small ones with a small e (1e+20).
    const QString text = QString::number(d, 'g', 15);
    // Next to the largest Double, fifteen digits round past it and the text would read back as an
    // overflow; there the digits that give the value back exactly are written.
    if (std::fabs(d) > 1e308 && std::isinf(text.toDouble()))
        return QString::number(d, 'g', 17);
    return text;
}

// True when the text is a number in the strict JSON grammar, so that it can be written back as received.
bool isStrictJsonNumber(const QString &t)
{
    const QChar *p = t.constData();
    const QChar *end = p + t.size();
    auto digit = [&](const QChar *q) { return q < end && q->unicode() >= '0' && q->unicode() <= '9'; };
    if (p < end && *p == u'-')
        ++p;
    if (!digit(p))
        return false;
    if (*p == u'0') {
        ++p;
    } else {
        while (digit(p))
            ++p;
    }
    if (p < end && *p == u'.') {
        ++p;
        if (!digit(p))
            return false;
        while (digit(p))
            ++p;
    }
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        if (p < end && (*p == u'+' || *p == u'-'))
            ++p;
        if (!digit(p))
            return false;
        while (digit(p))
            ++p;
    }
    return p == end;
}

bool isJsonBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

// ---- CJsonValue -------------------------------------------------------------------------------------------

CJsonValue CJsonValue::parsedNumber(double value, QString written, bool decimal)
{
    CJsonValue v;
    v.m_type = decimal ? Type::Decimal : Type::Double;
    v.m_double = value;
    v.m_text = std::move(written);
    return v;
}

QString CJsonValue::toText() const
{
    switch (m_type) {
    case Type::Empty:
    case Type::Null:
    case Type::Object:
        return QString();
    case Type::Boolean:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer:
        return QString::number(m_int);
    case Type::Double:
    case Type::Decimal:
        return m_text.isNull() ? formatDouble(m_double) : m_text;
    case Type::String:
        return m_text;
    case Type::Date:
        return m_date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return QString();
}

double CJsonValue::toDouble() const
{
    switch (m_type) {
    case Type::Boolean:
        return m_int ? -1.0 : 0.0;
    case Type::Integer:
        return double(m_int);
    case Type::Double:
    case Type::Decimal:
        return m_double;
    case Type::String: {
        bool ok = false;
        const double d = QLocale::c().toDouble(m_text.trimmed(), &ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

bool CJsonValue::toBool() const
{
    switch (m_type) {
    case Type::Boolean:
    case Type::Integer:
        return m_int != 0;
    case Type::Double:
    case Type::Decimal:
        return m_double != 0.0;
    case Type::String:
        return m_text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || toDouble() != 0.0;
    default:
        return false;
    }
}

// ---- parsing ----------------------------------------------------------------------------------------------

// Walks the text once. Positions are 0-based inside and reported 1-based, in UTF-16 units.
struct CJson::Parser
{
    const QChar *s;
    qsizetype n;
    qsizetype i = 0;

    [[noreturn]] void fail(qint32 number, const QString &text, qsizetype at) const
    {
        throw CJsonParseError(number, text + QString::number(at + 1), at + 1);
    }

    char16_t at(qsizetype k) const { return s[k].unicode(); }

    void skipBlanks()
    {
        while (i < n && isJsonBlank(at(i)))
            ++i;
    }

    void parseObject(CJson &doc, int depth)
    {
        bool any = false;
        for (;;) {
            skipBlanks();
            if (i >= n)
                fail(13, QStringLiteral("Expected , or } at character "), i);
            const char16_t c = at(i);
            if (c == u'"') {
                ++i;
                QString key = parseString();
                skipBlanks();
                if (i >= n || at(i) != u':')
                    fail(13, QStringLiteral("Expected : at character "), i);
                ++i;
                CJsonValue value = parseValue(doc.m_decimalMode, depth);
                doc.storeByKey(std::move(key), std::move(value));
                any = true;
            } else if (c == u',') {
                if (!any)
                    fail(13, QStringLiteral("Found \",\" before first item at character "), i);
                ++i;
            } else if (c == u'}') {
                ++i;
                return;
            } else {
                fail(13, QStringLiteral("Expected , or } at character "), i);
            }
        }
    }

    void parseArray(CJson &doc, int depth)
    {
        for (;;) {
            skipBlanks();
            if (i < n && at(i) == u',') {
                ++i;
                continue;
            }
            if (i < n && at(i) == u']') {
                ++i;
                return;
            }
            doc.m_values.append(parseValue(doc.m_decimalMode, depth));
        }
    }

    // depth: the nesting level of the document the value goes into (the top level is 1).
    CJsonValue parseValue(bool decimal, int depth)
    {
        skipBlanks();
        if (i >= n)
            fail(13, QStringLiteral("Bad value at character "), i);
        const char16_t c = at(i);
        if (c == u'"') {
            ++i;
            return CJsonValue(parseString());
        }
        if (c == u'{' || c == u'[') {
            if (depth >= MaxDepth)
                fail(13, QStringLiteral("Nesting deeper than 512 levels at character "), i);
            auto child = std::make_shared<CJson>();
            child->m_decimalMode = decimal;
            ++i;
            if (c == u'[') {
                child->m_isArray = true;
                parseArray(*child, depth + 1);
            } else {
                parseObject(*child, depth + 1);
            }
            return CJsonValue(std::move(child));
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return parseNumber(decimal);
        if (word("null")) {
            i += 4;
            return CJsonValue(nullptr);
        }
        if (word("true")) {
            i += 4;
            return CJsonValue(true);
        }
        if (word("false")) {
            i += 5;
            return CJsonValue(false);
        }
        fail(13, QStringLiteral("Bad value at character "), i);
    }

    // The literals are accepted in any letter case.
    template<qsizetype N>
    bool word(const char (&w)[N]) const
    {
        constexpr qsizetype len = N - 1;
        if (n - i < len)
            return false;
        for (qsizetype k = 0; k < len; ++k) {
            if (asciiLower(at(i + k)) != char16_t(w[k]))
                return false;
        }
        return true;
    }

    // Called past the opening quote; steps past the closing one.
    QString parseString()
    {
        QString out;
        qsizetype start = i;
        for (;;) {
            if (i >= n)
                fail(13, QStringLiteral("Expected \" at character "), n);
            const char16_t c = at(i);
            if (c == u'"') {
                if (out.isNull())
                    out = QString(s + start, i - start);
                else
                    out.append(s + start, i - start);
                ++i;
                return out;
            }
            if (c < 0x20)
                fail(13, QStringLiteral("Invalid string character at "), i);
            if (c != u'\\') {
                ++i;
                continue;
            }
            if (out.isNull())
                out.reserve(i - start + 16);
            out.append(s + start, i - start);
            const qsizetype backslash = i;
            ++i;
            if (i >= n)
                fail(13, QStringLiteral("Bad string character escape at character "), backslash);
            switch (asciiLower(at(i))) {
            case u'"':
                out.append(u'"');
                break;
            case u'\\':
                out.append(u'\\');
                break;
            case u'/':
                out.append(u'/');
                break;
            case u'b':
                out.append(QChar(0x08));
                break;
            case u'f':
                out.append(QChar(0x0C));
                break;
            case u'n':
                out.append(QChar(0x0A));
                break;
            case u'r':
                out.append(QChar(0x0D));
                break;
            case u't':
                out.append(QChar(0x09));
                break;
            case u'u': {
                if (n - (i + 1) < 4)
                    fail(13, QStringLiteral("Bad string character escape at character "), backslash);
                int code = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int h = hexValue(at(i + k));
                    if (h < 0)
                        fail(13, QStringLiteral("Bad string character escape at character "), backslash);
                    code = code * 16 + h;
                }
                out.append(QChar(char16_t(code)));
                i += 4;
                break;
            }
            default:
                fail(13, QStringLiteral("Bad string character escape at character "), backslash);
            }
            ++i;
            start = i;
        }
    }

    [[noreturn]] void ranOffEnd() const
    {
        throw CJsonParseError(13, QStringLiteral("Ran off end of string while parsing a number"), n + 1);
    }

    CJsonValue parseNumber(bool decimal)
    {
        const qsizetype start = i;
        bool point = false;
        ++i;
        for (;;) {
            if (i >= n)
                ranOffEnd();
            const char16_t c = at(i);
            if (c >= u'0' && c <= u'9') {
                ++i;
            } else if (c == u'.') {
                if (point)
                    fail(13, QStringLiteral("Second decimal point at character "), i);
                if (i == start + 1 && at(start) == u'-')
                    fail(13, QStringLiteral("Digit expected at character "), i);
                point = true;
                ++i;
            } else {
                break;
            }
        }
        if (at(i) == u'e' || at(i) == u'E') {
            ++i;
            bool sign = false;
            for (;;) {
                if (i >= n)
                    ranOffEnd();
                const char16_t c = at(i);
                if (c >= u'0' && c <= u'9') {
                    ++i;
                } else if (c == u'+' || c == u'-') {
                    if (sign)
                        fail(13, QStringLiteral("Second exponent sign at character "), i);
                    sign = true;
                    ++i;
                } else {
                    break;
                }
            }
        }

        // The collected text holds only digits, signs, "." and "e", so it converts unit by unit to ASCII.
        const qsizetype len = i - start;
        char small[64];
        std::string large;
        char *buf = small;
        if (len >= qsizetype(sizeof small)) {
            large.resize(size_t(len));
            buf = large.data();
        }
        for (qsizetype k = 0; k < len; ++k)
            buf[k] = char(at(start + k));
        buf[len] = '\0';
        char *end = nullptr;
        const double value = strtod_l(buf, &end, cLocale());
        // Underflow reads as zero (or the nearest tiny value); overflow and text strtod stops inside fail.
        if (end != buf + len || std::isinf(value) || (decimal && std::fabs(value) > DecimalMax))
            fail(6, QStringLiteral("Number overflow or parse error at character "), start);
        return CJsonValue::parsedNumber(value, QString(s + start, len), decimal);
    }
};

// ---- writing ----------------------------------------------------------------------------------------------

struct CJson::Writer
{
    QString out;

    void writeDocument(const CJson &doc, int depth)
    {
        // Only a document built in code can be this deep (or hold itself); the parser refuses it.
        if (depth > MaxDepth)
            raise(51, QStringLiteral("Nesting deeper than 512 levels failed to serialize"));
        const qsizetype count = doc.m_values.size();
        if (doc.m_isArray) {
            out.append(u'[');
            for (qsizetype k = 0; k < count; ++k) {
                if (k)
                    out.append(u',');
                writeValue(doc.m_values.at(k), QString(), depth);
            }
            out.append(u']');
        } else {
            out.append(u'{');
            for (qsizetype k = 0; k < count; ++k) {
                if (k)
                    out.append(u',');
                writeString(doc.m_keys.at(k));
                out.append(u':');
                writeValue(doc.m_values.at(k), doc.m_keys.at(k), depth);
            }
            out.append(u'}');
        }
    }

    void writeValue(const CJsonValue &v, const QString &key, int depth)
    {
        using T = CJsonValue::Type;
        switch (v.m_type) {
        case T::Empty:
        case T::Null:
            out.append(QLatin1String("null"));
            return;
        case T::Boolean:
            out.append(v.m_int ? QLatin1String("true") : QLatin1String("false"));
            return;
        case T::Integer:
            out.append(QString::number(v.m_int));
            return;
        case T::Double:
        case T::Decimal:
            // A parsed number goes back as received, so long ids keep their digits.
            if (!v.m_text.isNull() && isStrictJsonNumber(v.m_text)) {
                out.append(v.m_text);
                return;
            }
            if (!std::isfinite(v.m_double))
                raise(51, key + QStringLiteral(", value ") + QString::number(v.m_double)
                              + QStringLiteral(" failed to serialize"));
            out.append(formatDouble(v.m_double));
            return;
        case T::String:
            writeString(v.m_text);
            return;
        case T::Object:
            writeDocument(*v.m_object, depth + 1);
            return;
        case T::Date:
            // 7 is the date's number among the platform's value types.
            raise(51, key + QStringLiteral(", unknown/unsupported type = 7"));
        }
    }

    static bool needsUnicodeEscape(char16_t c)
    {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x034F || (c >= 0x200B && c <= 0x200F)
            || (c >= 0x2028 && c <= 0x202E) || c == 0x2060 || (c >= 0xD800 && c <= 0xDFFF)
            || (c >= 0xFE01 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFFD;
    }

    static bool plain(char16_t c)
    {
        if (c >= 0x20 && c <= 0x7E)
            return c != u'"' && c != u'\\';
        return !needsUnicodeEscape(c);
    }

    void writeString(const QString &text)
    {
        static const char hex[] = "0123456789ABCDEF";
        const QChar *p = text.constData();
        const qsizetype n = text.size();
        out.append(u'"');
        qsizetype start = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = p[k].unicode();
            if (plain(c))
                continue;
            out.append(p + start, k - start);
            start = k + 1;
            switch (c) {
            case u'"':
                out.append(QLatin1String("\\\""));
                break;
            case u'\\':
                out.append(QLatin1String("\\\\"));
                break;
            case 0x08:
                out.append(QLatin1String("\\b"));
                break;
            case 0x0C:
                out.append(QLatin1String("\\f"));
                break;
            case 0x0A:
                out.append(QLatin1String("\\n"));
                break;
            case 0x0D:
                out.append(QLatin1String("\\r"));
                break;
            case 0x09:
                out.append(QLatin1String("\\t"));
                break;
            default: {
                const char16_t e[6] = {u'\\', u'u', char16_t(hex[(c >> 12) & 0xF]), char16_t(hex[(c >> 8) & 0xF]),
                                       char16_t(hex[(c >> 4) & 0xF]), char16_t(hex[c & 0xF])};
                out.append(reinterpret_cast<const QChar *>(e), 6);
            }
            }
        }
        out.append(p + start, n - start);
        out.append(u'"');
    }
};

// ---- CJson ------------------------------------------------------------------------------------------------

CJson::CJson()
{
    Clear();
    m_decimalMode = false;
}

CJson::~CJson() = default;

CJsonPtr CJson::createArray()
{
    auto a = std::make_shared<CJson>();
    a->m_isArray = true;
    return a;
}

void CJson::setIsArray(bool isArray)
{
    if (!m_values.isEmpty())
        raise(5, QStringLiteral("Cannot change IsArray setting after items have been added"));
    m_isArray = isArray;
    if (isArray) {
        m_keys.clear();
        m_index.clear();
    }
}

qsizetype CJson::indexOfKey(const QString &key) const
{
    if (m_index.isEmpty()) {
        const qsizetype n = m_keys.size();
        for (qsizetype k = 0; k < n; ++k) {
            if (m_keys.at(k) == key)
                return k;
        }
        return -1;
    }
    return m_index.value(key, -1);
}

void CJson::rebuildIndex()
{
    m_index.clear();
    if (m_keys.size() <= LinearSearchLimit)
        return;
    m_index.reserve(m_keys.size());
    for (qsizetype k = 0; k < m_keys.size(); ++k)
        m_index.insert(m_keys.at(k), k);
}

void CJson::storeByKey(QString key, CJsonValue value)
{
    const qsizetype old = indexOfKey(key);
    if (old >= 0)
        removeAt(old);
    m_values.append(std::move(value));
    m_keys.append(key);
    if (m_keys.size() > LinearSearchLimit) {
        if (m_index.isEmpty())
            rebuildIndex();
        else
            m_index.insert(std::move(key), m_keys.size() - 1);
    }
}

void CJson::removeAt(qsizetype at)
{
    m_values.removeAt(at);
    if (m_isArray)
        return;
    const QString key = m_keys.takeAt(at);
    if (m_index.isEmpty())
        return;
    if (m_keys.size() <= LinearSearchLimit) {
        m_index.clear();
        return;
    }
    m_index.remove(key);
    for (auto it = m_index.begin(); it != m_index.end(); ++it) {
        if (it.value() > at)
            --it.value();
    }
}

CJsonValue CJson::Item(const CJsonKey &key) const
{
    qsizetype at = -1;
    switch (key.kind()) {
    case CJsonKey::Kind::Null:
        break;
    case CJsonKey::Kind::Text:
        if (!m_isArray)
            at = indexOfKey(key.text());
        break;
    case CJsonKey::Kind::Index:
        if (key.index() >= 1 && key.index() <= m_values.size())
            at = key.index() - 1;
        break;
    }
    if (at < 0 || m_values.at(at).isNull())
        return CJsonValue(QString(QLatin1String("")));
    return m_values.at(at);
}

void CJson::setItem(const CJsonKey &key, CJsonValue value)
{
    if (!m_isArray) {
        if (key.kind() != CJsonKey::Kind::Text)
            raise(5, QStringLiteral("Object values can only be changed or added by key not by index"));
        storeByKey(key.text(), std::move(value));
        return;
    }
    switch (key.kind()) {
    case CJsonKey::Kind::Text:
        raise(5, QStringLiteral("Array values can only be changed by index or added via Null"));
    case CJsonKey::Kind::Null:
        m_values.append(std::move(value));
        return;
    case CJsonKey::Kind::Index:
        if (key.index() > m_values.size())
            m_values.append(std::move(value));
        else if (key.index() >= 1)
            m_values[key.index() - 1] = std::move(value);
        else
            raise(9, QStringLiteral("Subscript out of range"));
        return;
    }
}

QString CJson::JSON() const
{
    Writer w;
    w.out.reserve(512);
    w.writeDocument(*this, 1);
    return w.out;
}

void CJson::setJSON(const QString &text)
{
    Clear();
    Parser p{text.constData(), text.size()};
    p.skipBlanks();
    if (p.i < p.n && p.at(p.i) == u'{') {
        ++p.i;
        p.parseObject(*this, 1);
    } else if (p.i < p.n && p.at(p.i) == u'[') {
        ++p.i;
        m_isArray = true;
        p.parseArray(*this, 1);
    } else {
        p.fail(13, QStringLiteral("Expected either { or [ at character "), p.i);
    }
    // Text after the closing bracket of the top level is ignored.
}

QString CJson::Name(qint32 index) const
{
    if (m_isArray)
        raise(5, QStringLiteral("Array items do not have names"));
    if (index < 1 || index > m_keys.size())
        raise(9, QStringLiteral("Subscript out of range"));
    return m_keys.at(index - 1);
}

CJsonPtr CJson::AddNewArray(const CJsonKey &key)
{
    CJsonPtr child = createArray();
    setItem(key, child);
    return child;
}

CJsonPtr CJson::AddNewObject(const CJsonKey &key)
{
    CJsonPtr child = create();
    setItem(key, child);
    return child;
}

void CJson::Clear()
{
    m_values.clear();
    m_keys.clear();
    m_index.clear();
    m_isArray = false;
}

bool CJson::Exists(const CJsonKey &key) const
{
    return !m_isArray && key.kind() == CJsonKey::Kind::Text && indexOfKey(key.text()) >= 0;
}

QStringList CJson::NewEnum() const
{
    if (m_isArray)
        raise(5, QStringLiteral("Arrays must be iterated using index values"));
    return m_keys;
}

void CJson::Remove(const CJsonKey &key)
{
    switch (key.kind()) {
    case CJsonKey::Kind::Null:
        return;
    case CJsonKey::Kind::Text:
        if (m_isArray)
            raise(5, QStringLiteral("Must remove by index for arrays"));
        if (const qsizetype at = indexOfKey(key.text()); at >= 0)
            removeAt(at);
        return;
    case CJsonKey::Kind::Index:
        if (key.index() >= 1 && key.index() <= m_values.size())
            removeAt(key.index() - 1);
        return;
    }
}

CJsonValue CJson::GetNodeValue(const QString &Name) const
{
    try {
        return Item(Name);
    } catch (...) {
        return CJsonValue(QString(QLatin1String("")));
    }
}

} // namespace vendora
