#include "host_objects.h"

#include "sql_translator.h"

#include "runtime/number_text.h"
#include "runtime/text.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWidget>

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vendora::standin {

namespace {

const QString kCipherPrefix = QStringLiteral("enc1:");

// key = BLAKE2b-256(key1 + NUL + key2): the NUL keeps ("ab", "c") and ("a", "bc") apart.
void deriveKey(const QString &key1, const QString &key2, unsigned char *key)
{
    QByteArray material = key1.toUtf8();
    material.append('\0');
    material.append(key2.toUtf8());
    crypto_generichash(key, crypto_secretbox_KEYBYTES, reinterpret_cast<const unsigned char *>(material.constData()),
                       size_t(material.size()), nullptr, 0);
    sodium_memzero(material.data(), size_t(material.size()));
}

// An optional sign, digits with at most one ".", an optional exponent: the number texts the library reads.
bool isDecimalNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

void requireSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonLibrary"),
                           QStringLiteral("The encryption library could not be initialised"));
}

} // namespace

bool StandinCommonLibrary::blankstr(const QString &text)
{
    return text.trimmed().isEmpty();
}

int StandinCommonLibrary::comparestr(const QString &a, const QString &b, bool matchCase)
{
    const int c = QString::compare(a.trimmed(), b.trimmed(), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

qint16 StandinCommonLibrary::SearchStr2Type(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"Exact Match", Qt::CaseInsensitive) == 0)
        return 2;
    if (t.compare(u"Having (Any Word)", Qt::CaseInsensitive) == 0)
        return 3;
    if (t.compare(u"Having (All Word)", Qt::CaseInsensitive) == 0)
        return 4;
    return 1;
}

QString StandinCommonLibrary::MakeQueryStr(const QString &text)
{
    return hostTextLiteral(text);
}

QString StandinCommonLibrary::Datestr(const QDateTime &date)
{
    return hostDateLiteral(date);
}

QString StandinCommonLibrary::Bool2IntQry(bool flag)
{
    return hostBoolLiteral(flag);
}

QString StandinCommonLibrary::FldNameQryStr(const QString &name, bool flag)
{
    Q_UNUSED(flag);
    return name;
}

QDateTime StandinCommonLibrary::GetZeroDate()
{
    return zeroDate();
}

QString StandinCommonLibrary::ComputerName()
{
    return QSysInfo::machineHostName();
}

bool StandinCommonLibrary::IfZero(double x)
{
    return std::fabs(x) < 1e-6;
}

double StandinCommonLibrary::RoundNumwithdecimal(double x, int decimals)
{
    return roundToDecimals(x, decimals);
}

double roundToDecimals(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    decimals = std::clamp(decimals, 0, 15);
    const double f = std::pow(10.0, decimals);
    // Half away from zero; the small guard keeps 1.005 (stored as 1.00499999...) rounding up to 1.01.
    const double r = std::floor(std::fabs(x) * f + 0.5 + 1e-9) / f;
    return x < 0 ? -r : r;
}

double StandinCommonLibrary::DivideNum(double a, double b, int flag)
{
    Q_UNUSED(flag);
    return IfZero(b) ? 0.0 : a / b;
}

double StandinCommonLibrary::Text2Dbl(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    if (!isDecimalNumber(t))
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble always reads "." (C locale)
    return ok && std::isfinite(v) ? v : 0.0;
}

qint32 StandinCommonLibrary::text2long(const QString &text)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

qint16 StandinCommonLibrary::text2int(const QString &text)
{
    bool ok = false;
    const qint16 v = text.trimmed().toShort(&ok, 10);
    return ok ? v : 0;
}

bool StandinCommonLibrary::text2BOOL(const QString &text)
{
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("t"), QStringLiteral("y"),
                                    QStringLiteral("1"), QStringLiteral("-1")};
    return yes.contains(text.trimmed().toLower());
}

QString StandinCommonLibrary::FilterJunkCharInStr(const QString &text)
{
    // Most texts hold nothing to drop: they are handed back as they are, without a copy.
    const auto kept = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE) || u == 0x09 || u == 0x0A || u == 0x0D;
    };
    if (!text.isEmpty() && std::all_of(text.cbegin(), text.cend(), kept))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out.append(c);
                out.append(text.at(++i));
            }
            continue; // a lone high surrogate
        }
        if (c.isLowSurrogate())
            continue; // a lone low surrogate
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

QString StandinCommonLibrary::GetEncryptedText(const QString &text, const QString &key1, const QString &key2, int mode)
{
    Q_UNUSED(mode);
    if (text.isEmpty())
        return QString();
    requireSodium();
    unsigned char key[crypto_secretbox_KEYBYTES];
    deriveKey(key1, key2, key);
    const QByteArray plain = text.toUtf8();
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()),
                          size_t(plain.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    return kCipherPrefix + QString::fromLatin1(box.toBase64());
}

QString StandinCommonLibrary::GetDecryptedText(const QString &text, const QString &key1, const QString &key2, int mode,
                                               bool flag, int mode2)
{
    Q_UNUSED(mode);
    Q_UNUSED(flag);
    Q_UNUSED(mode2);
    // Texts stored before encryption (or blank) read as they are.
    if (!text.startsWith(kCipherPrefix))
        return text;
    requireSodium();
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(kCipherPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (!decoded || decoded.decoded.size() < overhead)
        return QString();
    const QByteArray &box = decoded.decoded;
    unsigned char key[crypto_secretbox_KEYBYTES];
    deriveKey(key1, key2, key);
    QByteArray plain(box.size() - overhead, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                              nonce + crypto_secretbox_NONCEBYTES,
                                              size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0)
        return QString(); // wrong key or altered text
    return QString::fromUtf8(plain);
}

QString StandinCommonLibrary::formatDate(const QDateTime &date)
{
    if (!date.isValid() || isZeroDate(date))
        return QString();
    const QDate d = date.date();
    char buffer[text::kNumberTextSize];
    const int size = text::dayMonthYearText(d, buffer);
    return size < 0 ? QString::asprintf("%02d-%02d-%04d", d.day(), d.month(), d.year()) : QString::fromLatin1(buffer, size);
}

QDateTime StandinCommonLibrary::Convert2Date(int day, int month, int year, int dateType)
{
    Q_UNUSED(dateType);
    const QDate d(year, month, day);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : zeroDate();
}

void StandinCommonLibrary::GetDayMonthYear(const QDateTime &date, qint16 &day, qint16 &month, qint16 &year)
{
    const QDate d = date.isValid() ? date.date() : zeroDate().date();
    day = qint16(d.day());
    month = qint16(d.month());
    year = qint16(d.year());
}

} // namespace vendora::standin

// ---- Record XML values

namespace vendora::standin {

namespace {

// The Boolean texts of record XML read as True: "-1", "1" and "true" (case-blind), trimmed.
bool isTrueText(const QString &text)
{
    const QString t = text.trimmed();
    return t == u"-1" || t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0;
}

// The zero value of a type code, in the type GetNodeValue gives for it.
QVariant zeroOf(qint16 code)
{
    switch (code) {
    case 2: return QVariant::fromValue<qint16>(0);
    case 3: return QVariant::fromValue<qint32>(0);
    case 5: return 0.0;
    case 6: return zeroDate();
    case 7: return false;
    default: return QString();
    }
}

// A whole number from a text: decimal digits with an optional sign, or a decimal number rounded half away
// from zero; anything else, or a value outside the range, gives 0.
qint64 wholeNumber(const QString &text, qint64 lo, qint64 hi)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 n = t.toLongLong(&ok, 10);
    if (!ok) {
        if (!isDecimalNumber(t))
            return 0;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e15)
            return 0;
        n = qint64(std::llround(d));
    }
    return n < lo || n > hi ? 0 : n;
}

QDateTime dateFromNodeText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return zeroDate();
    static const QStringList formats = {
        QStringLiteral("dd-MM-yyyy"), QStringLiteral("d-M-yyyy"), QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss")};
    for (const QString &f : formats) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return zeroDate();
}

// A whole number held in a variant; the usual integer types read directly, as going through the variant's
// conversion costs more than the rest of writing the value.
qint64 wholeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short: return *static_cast<const qint16 *>(value.constData());
    case QMetaType::Int: return *static_cast<const qint32 *>(value.constData());
    case QMetaType::LongLong: return *static_cast<const qint64 *>(value.constData());
    default: return value.toLongLong();
    }
}

// A value's text for its type code: whole numbers, dates and flags formatted into the buffer, the rest as
// Qt formats them.
struct NodeText
{
    QString string;
    char bytes[text::kNumberTextSize];
    int size = -1; // the length in bytes, or -1 when the text is in `string`

    void set(QString t) { string = std::move(t); }
    void setInteger(qint64 n) { size = text::integerText(n, bytes); }
    void setLatin1(const char *t)
    {
        size = int(std::strlen(t));
        std::memcpy(bytes, t, size_t(size));
    }
    QString toString() const { return size < 0 ? string : QString::fromLatin1(bytes, size); }
};

void nodeTextOf(const QVariant &value, qint16 code, NodeText &out)
{
    switch (code) {
    case 1:
        return out.set(value.toString());
    case 2:
    case 3: {
        if (value.typeId() == QMetaType::QString)
            return out.setInteger(wholeNumber(value.toString(), std::numeric_limits<qint64>::min(),
                                              std::numeric_limits<qint64>::max()));
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            return out.setInteger(std::isfinite(d) ? qint64(std::llround(d)) : 0);
        }
        return out.setInteger(wholeValue(value));
    }
    case 5: {
        bool ok = true;
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return out.setLatin1("0");
        out.size = text::wholeDoubleText(d, out.bytes);
        if (out.size < 0)
            out.set(QString::number(d, 'g', 15));
        return;
    }
    case 6: {
        // The add-on hands dates over as "dd-mm-yyyy" text; a date value is written in the same form.
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime d = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
            const QDate day = d.isValid() ? d.date() : zeroDate().date();
            return out.set(QString::asprintf("%02d-%02d-%04d", day.day(), day.month(), day.year()));
        }
        return out.set(value.toString());
    }
    case 7: {
        const bool flag = value.typeId() == QMetaType::QString ? isTrueText(value.toString()) : value.toBool();
        return out.setLatin1(flag ? "-1" : "0");
    }
    default:
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonLibrary"),
                           QStringLiteral("Unknown type code %1").arg(code));
    }
}

} // namespace

xml::Element StandinCommonLibrary::MakeNodeValue(xml::Document &doc, xml::Element &parent, const QString &name,
                                                 const QVariant &value, qint16 code, bool final)
{
    Q_UNUSED(final);
    if (parent.isNull())
        throw RuntimeError(91, QStringLiteral("CCommonLibrary"), QStringLiteral("Object variable or With block variable not set"));
    NodeText text;
    nodeTextOf(value, code, text);
    if (parent.belongsTo(doc))
        return text.size < 0 ? parent.appendTextElement(name, text.string)
                             : parent.appendTextElement(name, QUtf8StringView(text.bytes, text.size));
    // A parent of another document fails as appending there does.
    xml::Element child = doc.createElement(name);
    child.setText(text.toString());
    return parent.appendChild(child);
}

QVariant StandinCommonLibrary::GetNodeValue(const xml::Element &element, const QString &nameOrPath, qint16 code)
{
    if (element.isNull() || nameOrPath.trimmed().isEmpty())
        return zeroOf(code);
    xml::Element node;
    try {
        node = element.selectSingleNode(nameOrPath.trimmed());
    } catch (const RuntimeError &) {
        return zeroOf(code); // a path the selection cannot read finds nothing
    }
    if (node.isNull())
        return zeroOf(code);
    const QString text = node.text();
    switch (code) {
    case 2:
        return QVariant::fromValue(qint16(wholeNumber(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())));
    case 3:
        return QVariant::fromValue(qint32(wholeNumber(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    case 5:
        return Text2Dbl(text);
    case 6:
        return dateFromNodeText(text);
    case 7:
        return isTrueText(text);
    default:
        return text;
    }
}

// ---- The screens' services

void StandinCommonLibrary::SetHeadingLabelInForm(QLabel *label, const QString &caption, QWidget *form, bool flag)
{
    Q_UNUSED(flag);
    if (!label)
        return;
    label->setText(caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    if (form)
        label->move((form->width() - label->width()) / 2, label->y());
}

QString StandinCommonLibrary::FormatNum(double value, int width, int decimals, bool grouping, bool flag)
{
    Q_UNUSED(width);
    Q_UNUSED(flag);
    decimals = std::clamp(decimals, 0, 15);
    const double rounded = RoundNumwithdecimal(std::isfinite(value) ? value : 0.0, decimals);
    const bool negative = rounded < 0 && !IfZero(rounded);
    // The digits as Qt's fixed form writes them. Below 1e15 in units of the last decimal the rounded value is
    // far from a tie between two texts, and the standard library writes the same digits without allocating.
    const double magnitude = std::fabs(rounded);
    char fast[48];
    QByteArray slow;
    const char *digits = fast;
    qsizetype size = 0;
    if (magnitude * std::pow(10.0, decimals) < 1e15) {
        size = std::to_chars(fast, fast + sizeof fast, magnitude, std::chars_format::fixed, decimals).ptr - fast;
    } else {
        slow = QString::number(magnitude, 'f', decimals).toLatin1();
        digits = slow.constData();
        size = slow.size();
    }
    const char *point = static_cast<const char *>(std::memchr(digits, '.', size_t(size)));
    const qsizetype whole = point ? point - digits : size;
    QString out;
    out.reserve(size + whole / 2 + 2);
    if (negative)
        out += u'-';
    // Lakh grouping (12,34,567) unless the company counts in millions (1,234,567): the last three digits,
    // then groups of two (or three) to their left.
    const bool millions = m_core && m_core->info().millionsFormat;
    qsizetype head = whole;
    if (grouping && whole > 3) {
        const qsizetype group = millions ? 3 : 2;
        head = (whole - 3) % group;
        if (head == 0)
            head = group;
    }
    out += QLatin1StringView(digits, head);
    for (qsizetype at = head; at < whole;) {
        const qsizetype group = whole - at == 3 || millions ? 3 : 2;
        out += u',';
        out += QLatin1StringView(digits + at, group);
        at += group;
    }
    out += QLatin1StringView(digits + whole, size - whole);
    return out;
}

QString StandinCommonLibrary::FormatNumIfNotZero(double value, int width, int decimals, bool grouping)
{
    return IfZero(value) ? QString() : FormatNum(value, width, decimals, grouping);
}

QString StandinCommonLibrary::DateQryStr(const QDateTime &date)
{
    return hostDateLiteral(date);
}

QString StandinCommonLibrary::MakeLikeQryStr(const QString &text)
{
    // The host's LIKE form: the pattern's own wildcards in one-character brackets, which the query services
    // read as the characters themselves on every engine.
    QString escaped;
    for (const QChar c : text) {
        if (c == u'[' || c == u'%' || c == u'_')
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return hostTextLiteral(QLatin1Char('%') + escaped + QLatin1Char('%'));
}

QString StandinCommonLibrary::GetSBMsg(qint16 n)
{
    return n == 3 ? QStringLiteral("F2 => Save    Esc => Quit") : QString();
}

} // namespace vendora::standin

// ---- Entry box values: dates, month-years, times, number texts, list lines

namespace vendora::standin {

namespace {

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The parts of a typed date or month-year: runs of digits or letters, split at "-", "/", "." and blanks.
QStringList dateParts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[-/. ]+"));
    return text.trimmed().split(separators, Qt::SkipEmptyParts);
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A year of two or four digits (two digits are 20yy); 0 when it is neither.
int yearOf(const QString &s)
{
    if (!allDigits(s))
        return 0;
    if (s.size() == 2)
        return 2000 + s.toInt();
    return s.size() == 4 ? s.toInt() : 0;
}

// A month by number (1 to 12) or by its English abbreviation or name; 0 when it is neither.
int monthOf(const QString &s)
{
    if (allDigits(s)) {
        const int m = s.size() <= 2 ? s.toInt() : 0;
        return m >= 1 && m <= 12 ? m : 0;
    }
    if (s.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (QString::fromLatin1(kMonths[m]).compare(s.left(3), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

QDateTime dayOf(int year, int month, int day)
{
    const QDate d(year, month, day);
    return d.isValid() && year >= 1900 && year <= 9999 ? QDateTime(d, QTime(0, 0)) : zeroDate();
}

QDateTime timeOfDay(int h, int m, int s)
{
    return QDateTime(zeroDate().date(), QTime(h, m, s));
}

} // namespace

QString StandinCommonLibrary::formatDate(const QDateTime &date, bool flag, qint16 dateType)
{
    Q_UNUSED(flag);
    Q_UNUSED(dateType);
    return formatDate(date);
}

QDateTime StandinCommonLibrary::CheckDate(const QString &text, const QDateTime &dateVal, qint16 form)
{
    Q_UNUSED(form);
    const QString t = text.trimmed();
    const int defaultYear = (dateVal.isValid() ? dateVal : QDateTime::currentDateTime()).date().year();
    if (allDigits(t)) {
        // ddmmyy or ddmmyyyy typed without separators.
        if (t.size() != 6 && t.size() != 8)
            return zeroDate();
        const int year = yearOf(t.mid(4));
        return year ? dayOf(year, t.mid(2, 2).toInt(), t.left(2).toInt()) : zeroDate();
    }
    const QStringList p = dateParts(t);
    if (p.size() < 2 || p.size() > 3 || !allDigits(p[0]) || p[0].size() > 2)
        return zeroDate();
    const int month = monthOf(p[1]);
    const int year = p.size() == 3 ? yearOf(p[2]) : defaultYear;
    if (!month || !year)
        return zeroDate();
    return dayOf(year, month, p[0].toInt());
}

QDateTime StandinCommonLibrary::Text2Date(const QString &text)
{
    return CheckDate(text, QDateTime::currentDateTime(), 0);
}

bool StandinCommonLibrary::IfZeroDate(const QDateTime &date)
{
    return isZeroDate(date);
}

QDateTime StandinCommonLibrary::GetDefaultNepaliDate()
{
    return zeroDate();
}

QDateTime StandinCommonLibrary::CheckDateInMonthYear(const QString &text, const QDateTime &dateVal, qint16 type)
{
    Q_UNUSED(type);
    const QString t = text.trimmed();
    const int defaultYear = (dateVal.isValid() && !isZeroDate(dateVal) ? dateVal : QDateTime::currentDateTime()).date().year();
    if (allDigits(t)) {
        // mmyy or mmyyyy typed without separators.
        if (t.size() != 4 && t.size() != 6)
            return zeroDate();
        const int year = yearOf(t.mid(2));
        const int month = monthOf(t.left(2));
        return year && month ? dayOf(year, month, 1) : zeroDate();
    }
    QStringList p = dateParts(t);
    // "Apr2024": the month's letters and the year's digits without a separator.
    if (p.size() == 1) {
        static const QRegularExpression joined(QStringLiteral("^([A-Za-z]+)(\\d+)$"));
        const auto m = joined.match(p[0]);
        if (m.hasMatch())
            p = {m.captured(1), m.captured(2)};
    }
    if (p.isEmpty() || p.size() > 2)
        return zeroDate();
    const int month = monthOf(p[0]);
    const int year = p.size() == 2 ? yearOf(p[1]) : (allDigits(p[0]) ? 0 : defaultYear);
    return month && year ? dayOf(year, month, 1) : zeroDate();
}

QString StandinCommonLibrary::ConvertDate2MonthYear(const QDateTime &date)
{
    if (isZeroDate(date))
        return QString();
    const QDate d = date.date();
    return QStringLiteral("%1-%2").arg(QString::fromLatin1(kMonths[d.month() - 1])).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDateTime StandinCommonLibrary::ConvertMonthYear2Date(const QString &text, qint16 type)
{
    return CheckDateInMonthYear(text, QDateTime::currentDateTime(), type);
}

QDateTime StandinCommonLibrary::CheckTime(const QString &text, const QDateTime &timeVal)
{
    Q_UNUSED(timeVal);
    // h[:mm[:ss]] with ":", ".", "-", "/" or blanks between the parts, and an optional am or pm (a, p).
    static const QRegularExpression time(QStringLiteral(
        "^(\\d{1,2})(?:[:.\\-/ ]+(\\d{1,2}))?(?:[:.\\-/ ]+(\\d{1,2}))?\\s*(am|pm|a|p|a\\.m\\.|p\\.m\\.)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = time.match(text.trimmed());
    if (!m.hasMatch())
        return noTime();
    int h = m.captured(1).toInt();
    const int min = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int sec = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toLower();
    if (!half.isEmpty()) {
        if (h < 1 || h > 12)
            return noTime();
        if (half.startsWith(u'p') && h != 12)
            h += 12;
        else if (half.startsWith(u'a') && h == 12)
            h = 0;
    }
    if (h > 23 || min > 59 || sec > 59)
        return noTime();
    return timeOfDay(h, min, sec);
}

QString StandinCommonLibrary::formatTime(const QDateTime &time, bool flag1, bool flag2, qint16 timeFormat)
{
    Q_UNUSED(flag1);
    Q_UNUSED(flag2);
    if (!time.isValid() || isNoTime(time))
        return QString();
    const QTime t = time.time();
    if (timeFormat == 1) {
        const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QString::asprintf("%02d:%02d %s", h, t.minute(), t.hour() < 12 ? "AM" : "PM");
    }
    return QString::asprintf("%02d:%02d", t.hour(), t.minute());
}

QDateTime StandinCommonLibrary::Text2Time(const QString &text)
{
    return CheckTime(text, noTime());
}

QString StandinCommonLibrary::FormatNumWithoutZeros(double value, int width, int decimals, bool grouping)
{
    QString s = FormatNum(value, width, decimals, grouping);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString StandinCommonLibrary::FormatNumWithDC(double value, int width, int decimals, bool grouping, bool flag5, bool flag6)
{
    Q_UNUSED(flag5);
    Q_UNUSED(flag6);
    if (!std::isfinite(value) || IfZero(value))
        return QString();
    return FormatNum(std::fabs(value), width, decimals, grouping) + (value >= 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

QString StandinCommonLibrary::PadRight(const QString &text, int n)
{
    return text.leftJustified(std::max(n, 0), QLatin1Char(' '), true);
}

QString StandinCommonLibrary::PadLeft(const QString &text, int n)
{
    n = std::max(n, 0);
    return text.size() >= n ? text.left(n) : QString(n - text.size(), QLatin1Char(' ')) + text;
}

QString StandinCommonLibrary::GetEndOfListStr()
{
    return QStringLiteral("<< End of List >>");
}

} // namespace vendora::standin
