#include "services/cjson.h"

#include <QHashFunctions>
#include <QLocale>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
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

// What a reader gets for a missing or Null member.
CJsonValue emptyText()
{
    static const QString empty = QString(QLatin1String(""));
    return CJsonValue(empty);
}

// Up to this many members an object finds a key by walking its members; above it a position index is built
// the first time a key is looked up. A parsed object compares the lengths of the tree's shared key texts
// first, which makes its walk cheap for longer.
constexpr qsizetype LinearSearchLimit = 8;
constexpr qsizetype ParsedLinearSearchLimit = 32;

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

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// True when the text is a number in the strict JSON grammar, so that it can be written back as received.
template<typename C>
bool isStrictJsonNumber(const C *p, const C *end)
{
    auto digit = [&](const C *q) { return q < end && isDigit(char16_t(*q)); };
    if (p < end && *p == '-')
        ++p;
    if (!digit(p))
        return false;
    if (*p == '0') {
        ++p;
    } else {
        while (digit(p))
            ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        if (!digit(p))
            return false;
        while (digit(p))
            ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (!digit(p))
            return false;
        while (digit(p))
            ++p;
    }
    return p == end;
}

// The value of a number text when it can be had exactly without the library's conversion: the text is
// -?D+(.D*)?([eE][+-]?D+)?, its significant digits make an integer up to 2^53 and the power of ten is at most
// 22 either way. Both are then exact doubles, and one multiplication or division rounds correctly, so the
// result is the one strtod gives. Any other text (long ids, large exponents, loose forms) goes to strtod.
bool fastNumber(const char16_t *p, const char16_t *end, double &out)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p < end && *p == u'-';
    if (negative)
        ++p;
    quint64 mantissa = 0;
    int digits = 0;
    int exponent = 0;
    auto take = [&](char16_t c, bool fraction) {
        if (mantissa == 0 && c == u'0') {
            // Leading zeros carry no digit; after the point they still shift the value.
            exponent -= fraction;
            return true;
        }
        if (++digits > 19)
            return false;
        mantissa = mantissa * 10 + (c - u'0');
        exponent -= fraction;
        return true;
    };
    if (p == end || !isDigit(*p))
        return false;
    for (; p < end && isDigit(*p); ++p) {
        if (!take(*p, false))
            return false;
    }
    if (p < end && *p == u'.') {
        for (++p; p < end && isDigit(*p); ++p) {
            if (!take(*p, true))
                return false;
        }
    }
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        const bool down = p < end && *p == u'-';
        if (p < end && (*p == u'-' || *p == u'+'))
            ++p;
        if (p == end || !isDigit(*p))
            return false;
        int e = 0;
        for (; p < end && isDigit(*p); ++p)
            e = std::min(e * 10 + (*p - u'0'), 100000);
        exponent += down ? -e : e;
    }
    if (p != end)
        return false;
    double value = 0.0;
    if (mantissa != 0) {
        if (mantissa > (quint64(1) << 53) || exponent > 22 || exponent < -22)
            return false;
        value = exponent >= 0 ? double(mantissa) * powers[exponent] : double(mantissa) / powers[-exponent];
    }
    out = negative ? -value : value;
    return true;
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

const QChar *qchars(const char16_t *p)
{
    return reinterpret_cast<const QChar *>(p);
}

// Storage for a parsed tree: pages handed out piece after piece and freed together, so that a document
// costs a few allocations however many members and texts it has. Pages start small, so that a short reply
// holds little, and double up to MaxPage. A piece too large for a page gets a block of its own and leaves
// the page to the small ones.
template<typename T, size_t MaxPage>
class Arena
{
public:
    T *allocate(size_t n)
    {
        if (n > m_left) {
            if (n > m_pageSize / 4) {
                m_blocks.emplace_back(new T[n]);
                return m_blocks.back().get();
            }
            m_blocks.emplace_back(new T[m_pageSize]);
            m_next = m_blocks.back().get();
            m_left = m_pageSize;
            m_pageSize = std::min(m_pageSize * 2, MaxPage);
        }
        T *piece = m_next;
        m_next += n;
        m_left -= n;
        return piece;
    }

    // Takes back the unused end of the last piece handed out (a text shorter than its escapes).
    void giveBack(const T *pieceEnd, size_t unused)
    {
        if (pieceEnd == m_next) {
            m_next -= unused;
            m_left += unused;
        }
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    T *m_next = nullptr;
    size_t m_left = 0;
    size_t m_pageSize = 64;
};

// The distinct key texts of a parsed tree, each held once however many objects use it; members name their
// key by its number here. Hashed with the process's random seed, so that keys chosen to collide cannot make
// a reply slow to read.
class KeyTable
{
public:
    quint32 intern(QStringView text)
    {
        const size_t hash = qHash(text, m_seed);
        size_t at = place(hash, text);
        if (m_table[at])
            return m_table[at] - 1;
        const quint32 key = quint32(m_texts.size());
        m_texts.emplace_back(text.toString());
        m_hashes.push_back(hash);
        m_table[at] = key + 1;
        if (m_texts.size() * 2 > m_table.size())
            grow();
        return key;
    }

    // The key's number, or -1 when no member of the tree has that key.
    qint64 find(QStringView text) const
    {
        if (m_table.empty())
            return -1;
        const quint32 found = m_table[place(qHash(text, m_seed), text)];
        return found ? qint64(found) - 1 : -1;
    }

    const QString &text(quint32 key) const { return m_texts[key]; }
    size_t size() const { return m_texts.size(); }

private:
    // Where the text is in the table, or the free place it would take.
    size_t place(size_t hash, QStringView text) const
    {
        const size_t mask = m_table.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const quint32 key = m_table[at];
            if (!key || (m_hashes[key - 1] == hash && QStringView(m_texts[key - 1]) == text))
                return at;
        }
    }

    void grow()
    {
        std::vector<quint32> table(m_table.size() * 2, 0);
        const size_t mask = table.size() - 1;
        for (quint32 key = 0; key < m_texts.size(); ++key) {
            size_t at = m_hashes[key] & mask;
            while (table[at])
                at = (at + 1) & mask;
            table[at] = key + 1;
        }
        m_table = std::move(table);
    }

    std::vector<QString> m_texts;
    std::vector<size_t> m_hashes;
    std::vector<quint32> m_table = std::vector<quint32>(64, 0); // key number + 1; 0 is a free place
    size_t m_seed = qGlobalQHashSeed();
};

size_t textHash(const QString &key)
{
    static const size_t seed = qGlobalQHashSeed();
    return qHash(QStringView(key), seed);
}

size_t keyNumberHash(quint32 key)
{
    static const size_t seed = qGlobalQHashSeed();
    return qHash(key, seed);
}

} // namespace

// ---- the parsed tree ----------------------------------------------------------------------------------------

// One member as the parser lays it out: a tag, the key's number (object members) and the value. A container
// holds its members as one run of slots in the tree.
struct CJson::Slot
{
    enum Kind : quint8 { Null, False, True, Number, String, Object, Array, Replaced };

    struct Text
    {
        const char16_t *chars;
        quint32 size;
    };
    struct Members
    {
        const Slot *first;
        quint32 count;
    };
    struct Written
    {
        double value;
        // The text as written: up to 8 characters here, else in the tree's texts, its length in the two
        // units before it.
        union {
            char shortText[8];
            const char16_t *longText;
        };
    };

    Kind kind;
    quint8 shortSize; // Number: the length of shortText, 0 when the text is long
    quint32 key;
    union {
        Text text;
        Members members;
        Written number;
    };

    QStringView longNumber() const
    {
        return QStringView(number.longText + 2, qsizetype(number.longText[0]) | (qsizetype(number.longText[1]) << 16));
    }
};

// What one parse produced: the members of every container, the texts and the keys, freed together.
struct CJson::Tree
{
    static_assert(sizeof(Slot) == 24 || sizeof(void *) != 8, "a slot is meant to take 24 bytes");

    bool decimal = false;
    KeyTable keys;
    Arena<Slot, 2048> slotPages;
    Arena<char16_t, 16384> textPages;
};

// Positions of an object's members by key, in an open-addressing table. The caller gives each key's hash
// and tells whether the member at a position has the key looked for.
class CJson::PositionIndex
{
public:
    explicit PositionIndex(size_t members) : m_places(capacityFor(members), Place{Free, 0}) {}

    template<typename Matches>
    qsizetype find(size_t hash, Matches matches) const
    {
        const size_t mask = m_places.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const Place &p = m_places[at];
            if (p.position == Free)
                return -1;
            if (p.position != Erased && p.hash == quint32(hash) && matches(p.position))
                return qsizetype(p.position);
        }
    }

    void insert(size_t hash, quint32 position)
    {
        if ((m_used + 1) * 2 > m_places.size())
            rehash();
        put(m_places, quint32(hash), position);
        ++m_used;
    }

    void erase(size_t hash, quint32 position)
    {
        const size_t mask = m_places.size() - 1;
        for (size_t at = hash & mask; m_places[at].position != Free; at = (at + 1) & mask) {
            if (m_places[at].position == position) {
                m_places[at].position = Erased;
                return;
            }
        }
    }

private:
    static constexpr quint32 Free = 0xFFFFFFFF;
    static constexpr quint32 Erased = 0xFFFFFFFE;

    struct Place
    {
        quint32 position;
        quint32 hash;
    };

    static size_t capacityFor(size_t members)
    {
        size_t capacity = 16;
        while (capacity < members * 2)
            capacity *= 2;
        return capacity;
    }

    static void put(std::vector<Place> &places, quint32 hash, quint32 position)
    {
        const size_t mask = places.size() - 1;
        size_t at = hash & mask;
        while (places[at].position != Free)
            at = (at + 1) & mask;
        places[at] = Place{position, hash};
    }

    // Erased places count as used until here, where only the live ones move to the new table.
    void rehash()
    {
        size_t live = 0;
        for (const Place &p : m_places)
            live += p.position < Erased;
        std::vector<Place> places(capacityFor(live + 1) * 2, Place{Free, 0});
        for (const Place &p : m_places) {
            if (p.position < Erased)
                put(places, p.hash, p.position);
        }
        m_places = std::move(places);
        m_used = live;
    }

    std::vector<Place> m_places;
    size_t m_used = 0;
};

// ---- CJsonValue -------------------------------------------------------------------------------------------

CJsonValue CJsonValue::parsedNumber(double value, QString written, bool decimal)
{
    CJsonValue v;
    v.m_type = decimal ? Type::Decimal : Type::Double;
    v.m_double = value;
    if (!written.isNull())
        v.m_payload = std::move(written);
    return v;
}

QString CJsonValue::writtenText() const
{
    if (const Digits *d = std::get_if<Digits>(&m_payload))
        return QString::fromLatin1(d->text, d->size);
    if (const QString *t = std::get_if<QString>(&m_payload))
        return *t;
    return QString();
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
    case Type::Decimal: {
        const QString written = writtenText();
        return written.isNull() ? formatDouble(m_double) : written;
    }
    case Type::String:
        return std::get<QString>(m_payload);
    case Type::Date:
        return std::get<QDateTime>(m_payload).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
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
        const double d = QLocale::c().toDouble(std::get<QString>(m_payload).trimmed(), &ok);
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
        return std::get<QString>(m_payload).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || toDouble() != 0.0;
    default:
        return false;
    }
}

QDateTime CJsonValue::toDate() const
{
    const QDateTime *d = std::get_if<QDateTime>(&m_payload);
    return d ? *d : QDateTime();
}

CJsonPtr CJsonValue::toObject() const
{
    const CJsonPtr *child = std::get_if<CJsonPtr>(&m_payload);
    return child ? *child : CJsonPtr();
}

// ---- parsing ----------------------------------------------------------------------------------------------

// Walks the text once with a position, laying out each container's members in the tree when it closes.
// Positions are 0-based inside and reported 1-based, in UTF-16 units.
struct CJson::Parser
{
    Parser(const QString &text, Tree &into)
        : s(reinterpret_cast<const char16_t *>(text.constData())), n(text.size()), tree(into)
    {
    }

    const char16_t *s;
    qsizetype n;
    qsizetype i = 0;
    Tree &tree;
    // The members read so far of every container still open, the innermost last.
    std::vector<Slot> pending;
    // Per key number, the stamp of the object that last met the key while closing.
    std::vector<quint32> seenBy;
    quint32 stamp = 0;
    // A key with escapes, resolved.
    std::u16string unescaped;

    [[noreturn]] void fail(qint32 number, const QString &text, qsizetype at) const
    {
        throw CJsonParseError(number, text + QString::number(at + 1), at + 1);
    }

    void skipBlanks()
    {
        while (i < n && isJsonBlank(s[i]))
            ++i;
    }

    // Reads the members of a container whose bracket was just passed onto the pending ones.
    void members(bool array, int depth)
    {
        if (array) {
            for (;;) {
                skipBlanks();
                if (i < n && s[i] == u',') {
                    ++i;
                    continue;
                }
                if (i < n && s[i] == u']') {
                    ++i;
                    return;
                }
                pending.push_back(value(depth));
            }
        }
        bool any = false;
        for (;;) {
            skipBlanks();
            if (i >= n)
                fail(13, QStringLiteral("Expected , or } at character "), i);
            const char16_t c = s[i];
            if (c == u'"') {
                ++i;
                const quint32 key = keyText();
                skipBlanks();
                if (i >= n || s[i] != u':')
                    fail(13, QStringLiteral("Expected : at character "), i);
                ++i;
                Slot v = value(depth);
                v.key = key;
                pending.push_back(v);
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

    // Lays out the pending members from begin on as one container. A key that comes again keeps its last
    // value, in the place of its last coming: walking back from the end, every earlier coming of a key
    // already met is left out. That is what storing the members one by one gives, at linear cost.
    Slot close(size_t begin, bool array)
    {
        Slot *first = pending.data() + begin;
        const size_t count = pending.size() - begin;
        size_t kept = count;
        if (!array && count > 1) {
            ++stamp;
            kept = 0;
            for (size_t k = count; k-- > 0;) {
                quint32 &seen = seenBy[first[k].key];
                if (seen == stamp) {
                    first[k].kind = Slot::Replaced;
                } else {
                    seen = stamp;
                    ++kept;
                }
            }
        }
        Slot *out = kept ? tree.slotPages.allocate(kept) : nullptr;
        if (kept == count)
            std::copy(first, first + count, out);
        else
            std::copy_if(first, first + count, out, [](const Slot &m) { return m.kind != Slot::Replaced; });
        pending.resize(begin);
        Slot container{};
        container.kind = array ? Slot::Array : Slot::Object;
        container.members = Slot::Members{out, quint32(kept)};
        return container;
    }

    // A child container: what it read is dropped when the text fails inside it, as only complete values
    // are kept.
    Slot child(bool array, int depth)
    {
        const size_t begin = pending.size();
        try {
            members(array, depth);
        } catch (...) {
            pending.resize(begin);
            throw;
        }
        return close(begin, array);
    }

    // depth: the nesting level of the container the value goes into (the top level is 1).
    Slot value(int depth)
    {
        skipBlanks();
        if (i >= n)
            fail(13, QStringLiteral("Bad value at character "), i);
        const char16_t c = s[i];
        if (c == u'"') {
            ++i;
            return stringValue();
        }
        if (c == u'{' || c == u'[') {
            if (depth >= MaxDepth)
                fail(13, QStringLiteral("Nesting deeper than 512 levels at character "), i);
            ++i;
            return child(c == u'[', depth + 1);
        }
        if (c == u'-' || isDigit(c))
            return number();
        Slot v{};
        if (word("null")) {
            i += 4;
            v.kind = Slot::Null;
        } else if (word("true")) {
            i += 4;
            v.kind = Slot::True;
        } else if (word("false")) {
            i += 5;
            v.kind = Slot::False;
        } else {
            fail(13, QStringLiteral("Bad value at character "), i);
        }
        return v;
    }

    // The literals are accepted in any letter case.
    template<qsizetype N>
    bool word(const char (&w)[N]) const
    {
        constexpr qsizetype len = N - 1;
        if (n - i < len)
            return false;
        for (qsizetype k = 0; k < len; ++k) {
            if (asciiLower(s[i + k]) != char16_t(w[k]))
                return false;
        }
        return true;
    }

    // Called past the opening quote: checks the string up to its closing quote and stops there. Tells
    // whether it holds escapes.
    bool scanString()
    {
        bool escaped = false;
        for (;;) {
            if (i >= n)
                fail(13, QStringLiteral("Expected \" at character "), n);
            const char16_t c = s[i];
            if (c == u'"')
                return escaped;
            if (c < 0x20)
                fail(13, QStringLiteral("Invalid string character at "), i);
            if (c != u'\\') {
                ++i;
                continue;
            }
            escaped = true;
            const qsizetype backslash = i;
            ++i;
            if (i >= n)
                fail(13, QStringLiteral("Bad string character escape at character "), backslash);
            switch (asciiLower(s[i])) {
            case u'"':
            case u'\\':
            case u'/':
            case u'b':
            case u'f':
            case u'n':
            case u'r':
            case u't':
                break;
            case u'u':
                if (n - (i + 1) < 4)
                    fail(13, QStringLiteral("Bad string character escape at character "), backslash);
                for (int k = 1; k <= 4; ++k) {
                    if (hexValue(s[i + k]) < 0)
                        fail(13, QStringLiteral("Bad string character escape at character "), backslash);
                }
                i += 4;
                break;
            default:
                fail(13, QStringLiteral("Bad string character escape at character "), backslash);
            }
            ++i;
        }
    }

    // Writes the checked string from `from` up to the closing quote at i with its escapes resolved; returns
    // the end of what it wrote (never more units than the text takes).
    char16_t *unescape(qsizetype from, char16_t *out) const
    {
        for (qsizetype k = from; k < i; ++k) {
            if (s[k] != u'\\') {
                *out++ = s[k];
                continue;
            }
            ++k;
            switch (asciiLower(s[k])) {
            case u'b':
                *out++ = 0x08;
                break;
            case u'f':
                *out++ = 0x0C;
                break;
            case u'n':
                *out++ = 0x0A;
                break;
            case u'r':
                *out++ = 0x0D;
                break;
            case u't':
                *out++ = 0x09;
                break;
            case u'u': {
                int code = 0;
                for (int d = 1; d <= 4; ++d)
                    code = code * 16 + hexValue(s[k + d]);
                *out++ = char16_t(code);
                k += 4;
                break;
            }
            default: // the quote, the backslash and the slash stand for themselves
                *out++ = s[k];
            }
        }
        return out;
    }

    Slot stringValue()
    {
        const qsizetype from = i;
        const bool escaped = scanString();
        const size_t raw = size_t(i - from);
        Slot v{};
        v.kind = Slot::String;
        if (raw != 0) {
            char16_t *text = tree.textPages.allocate(raw);
            size_t size = raw;
            if (!escaped) {
                std::memcpy(text, s + from, raw * sizeof(char16_t));
            } else {
                size = size_t(unescape(from, text) - text);
                tree.textPages.giveBack(text + raw, raw - size);
            }
            v.text = Slot::Text{text, quint32(size)};
        }
        ++i;
        return v;
    }

    quint32 keyText()
    {
        const qsizetype from = i;
        QStringView text;
        if (!scanString()) {
            text = QStringView(s + from, i - from);
        } else {
            unescaped.resize(size_t(i - from));
            text = QStringView(unescaped.data(), unescape(from, unescaped.data()) - unescaped.data());
        }
        ++i;
        const quint32 key = tree.keys.intern(text);
        if (key >= seenBy.size())
            seenBy.resize(tree.keys.size(), 0);
        return key;
    }

    [[noreturn]] void ranOffEnd() const
    {
        throw CJsonParseError(13, QStringLiteral("Ran off end of string while parsing a number"), n + 1);
    }

    Slot number()
    {
        const qsizetype start = i;
        bool point = false;
        ++i;
        for (;;) {
            if (i >= n)
                ranOffEnd();
            const char16_t c = s[i];
            if (isDigit(c)) {
                ++i;
            } else if (c == u'.') {
                if (point)
                    fail(13, QStringLiteral("Second decimal point at character "), i);
                if (i == start + 1 && s[start] == u'-')
                    fail(13, QStringLiteral("Digit expected at character "), i);
                point = true;
                ++i;
            } else {
                break;
            }
        }
        if (s[i] == u'e' || s[i] == u'E') {
            ++i;
            bool sign = false;
            for (;;) {
                if (i >= n)
                    ranOffEnd();
                const char16_t c = s[i];
                if (isDigit(c)) {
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

        const size_t len = size_t(i - start);
        double value = 0;
        if (!fastNumber(s + start, s + i, value)) {
            // The collected text holds only digits, signs, "." and "e", so it converts unit by unit to ASCII.
            char small[64];
            std::string large;
            char *buf = small;
            if (len >= sizeof small) {
                large.resize(len);
                buf = large.data();
            }
            for (size_t k = 0; k < len; ++k)
                buf[k] = char(s[start + qsizetype(k)]);
            buf[len] = '\0';
            char *end = nullptr;
            value = strtod_l(buf, &end, cLocale());
            if (end != buf + len)
                fail(6, QStringLiteral("Number overflow or parse error at character "), start);
        }
        // Underflow reads as zero (or the nearest tiny value); overflow fails.
        if (std::isinf(value) || (tree.decimal && std::fabs(value) > DecimalMax))
            fail(6, QStringLiteral("Number overflow or parse error at character "), start);

        Slot v{};
        v.kind = Slot::Number;
        v.number.value = value;
        if (len <= sizeof v.number.shortText) {
            v.shortSize = quint8(len);
            for (size_t k = 0; k < len; ++k)
                v.number.shortText[k] = char(s[start + qsizetype(k)]);
        } else {
            char16_t *text = tree.textPages.allocate(len + 2);
            text[0] = char16_t(len & 0xFFFF);
            text[1] = char16_t(len >> 16);
            std::memcpy(text + 2, s + start, len * sizeof(char16_t));
            v.number.longText = text;
        }
        return v;
    }
};

// ---- writing ----------------------------------------------------------------------------------------------

struct CJson::Writer
{
    QString out;

    void tooDeep(int depth)
    {
        // Only a document built in code can be this deep (or hold itself); the parser refuses it.
        if (depth > MaxDepth)
            raise(51, QStringLiteral("Nesting deeper than 512 levels failed to serialize"));
    }

    void writeDocument(const CJson &doc, int depth)
    {
        tooDeep(depth);
        if (doc.isView()) {
            writeSlots(*doc.m_tree, doc.m_slots, doc.m_slotCount, doc.m_isArray, doc.m_children.get(), depth);
            return;
        }
        const qsizetype count = qsizetype(doc.m_values.size());
        out.append(doc.m_isArray ? u'[' : u'{');
        bool first = true;
        for (qsizetype k = 0; k < count; ++k) {
            const CJsonValue &v = doc.m_values[size_t(k)];
            if (v.isRemoved())
                continue;
            if (!first)
                out.append(u',');
            first = false;
            if (doc.m_isArray) {
                writeValue(v, QString(), depth);
            } else {
                writeString(doc.m_keys[size_t(k)]);
                out.append(u':');
                writeValue(v, doc.m_keys[size_t(k)], depth);
            }
        }
        out.append(doc.m_isArray ? u']' : u'}');
    }

    // Members as parsed. A child container a caller was handed may have been changed since, and is written
    // as it is now; the rest of the tree is as the parser left it.
    void writeSlots(const Tree &tree, const Slot *members, qsizetype count, bool array,
                    const std::vector<CJsonPtr> *children, int depth)
    {
        out.append(array ? u'[' : u'{');
        for (qsizetype k = 0; k < count; ++k) {
            if (k)
                out.append(u',');
            const Slot &v = members[k];
            if (!array) {
                writeString(tree.keys.text(v.key));
                out.append(u':');
            }
            switch (v.kind) {
            case Slot::Null:
            case Slot::Replaced:
                out.append(QLatin1String("null"));
                break;
            case Slot::False:
                out.append(QLatin1String("false"));
                break;
            case Slot::True:
                out.append(QLatin1String("true"));
                break;
            case Slot::Number:
                if (v.shortSize)
                    writeNumber(v.number.shortText, v.number.shortText + v.shortSize, v.number.value);
                else
                    writeNumber(v.longNumber().utf16(), v.longNumber().utf16() + v.longNumber().size(), v.number.value);
                break;
            case Slot::String:
                writeString(QStringView(v.text.chars, qsizetype(v.text.size)));
                break;
            case Slot::Object:
            case Slot::Array:
                if (const CJson *handedOut = children ? (*children)[size_t(k)].get() : nullptr) {
                    writeDocument(*handedOut, depth + 1);
                } else {
                    tooDeep(depth + 1);
                    writeSlots(tree, v.members.first, v.members.count, v.kind == Slot::Array, nullptr, depth + 1);
                }
                break;
            }
        }
        out.append(array ? u']' : u'}');
    }

    // A parsed number goes back as received, so long ids keep their digits; a loose form (01, 1.) is
    // written from its value.
    template<typename C>
    void writeNumber(const C *text, const C *end, double value)
    {
        if (!isStrictJsonNumber(text, end)) {
            out.append(formatDouble(value));
            return;
        }
        if constexpr (sizeof(C) == 1)
            out.append(QLatin1String(text, end - text));
        else
            out.append(QStringView(text, end - text));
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
            if (const auto *d = std::get_if<CJsonValue::Digits>(&v.m_payload)) {
                writeNumber(d->text, d->text + d->size, v.m_double);
                return;
            }
            if (const QString *written = std::get_if<QString>(&v.m_payload);
                written && isStrictJsonNumber(written->utf16(), written->utf16() + written->size())) {
                out.append(*written);
                return;
            }
            if (!std::isfinite(v.m_double))
                raise(51, key + QStringLiteral(", value ") + QString::number(v.m_double)
                              + QStringLiteral(" failed to serialize"));
            out.append(formatDouble(v.m_double));
            return;
        case T::String:
            writeString(std::get<QString>(v.m_payload));
            return;
        case T::Object:
            writeDocument(*std::get<CJsonPtr>(v.m_payload), depth + 1);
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

    void writeString(QStringView text)
    {
        static const char hex[] = "0123456789ABCDEF";
        const char16_t *p = text.utf16();
        const qsizetype n = text.size();
        out.append(u'"');
        qsizetype start = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = p[k];
            if (plain(c))
                continue;
            out.append(qchars(p + start), k - start);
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
                out.append(qchars(e), 6);
            }
            }
        }
        out.append(qchars(p + start), n - start);
        out.append(u'"');
    }
};

// ---- CJson: the view of parsed text ---------------------------------------------------------------------------

CJsonValue CJson::viewValue(qsizetype at) const
{
    const Slot &v = m_slots[at];
    switch (v.kind) {
    case Slot::Null:
    case Slot::Replaced:
        return CJsonValue(nullptr);
    case Slot::False:
        return CJsonValue(false);
    case Slot::True:
        return CJsonValue(true);
    case Slot::Number: {
        CJsonValue number;
        number.m_type = m_tree->decimal ? CJsonValue::Type::Decimal : CJsonValue::Type::Double;
        number.m_double = v.number.value;
        const QStringView written = v.shortSize ? QStringView() : v.longNumber();
        if (v.shortSize || written.size() <= qsizetype(sizeof CJsonValue::Digits::text)) {
            CJsonValue::Digits digits;
            digits.size = v.shortSize ? v.shortSize : quint8(written.size());
            for (int k = 0; k < digits.size; ++k)
                digits.text[k] = v.shortSize ? v.number.shortText[k] : char(written[k].unicode());
            number.m_payload = digits;
        } else {
            number.m_payload = written.toString();
        }
        return number;
    }
    case Slot::String:
        if (v.text.size == 0)
            return emptyText();
        return CJsonValue(QString(qchars(v.text.chars), qsizetype(v.text.size)));
    case Slot::Object:
    case Slot::Array:
        return CJsonValue(viewChild(at));
    }
    return CJsonValue();
}

// A child container becomes a document the first time it is asked for; the same one is handed out after.
CJsonPtr CJson::viewChild(qsizetype at) const
{
    if (!m_children)
        m_children = std::make_unique<std::vector<CJsonPtr>>(size_t(m_slotCount));
    CJsonPtr &child = (*m_children)[size_t(at)];
    if (!child) {
        const Slot &v = m_slots[at];
        child = std::make_shared<CJson>();
        child->m_isArray = v.kind == Slot::Array;
        child->m_decimalMode = m_tree->decimal;
        child->m_tree = m_tree;
        child->m_slots = v.members.first;
        child->m_slotCount = v.members.count;
    }
    return child;
}

void CJson::makeOwn()
{
    if (!isView())
        return;
    std::vector<CJsonValue> values;
    std::vector<QString> keys;
    values.reserve(size_t(m_slotCount));
    if (!m_isArray)
        keys.reserve(size_t(m_slotCount));
    for (qsizetype k = 0; k < m_slotCount; ++k) {
        values.push_back(viewValue(k));
        if (!m_isArray)
            keys.push_back(m_tree->keys.text(m_slots[k].key));
    }
    m_tree.reset();
    m_slots = nullptr;
    m_slotCount = 0;
    m_children.reset();
    m_index.reset();
    m_values = std::move(values);
    m_keys = std::move(keys);
    m_removed = 0;
}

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
    if (Count() != 0)
        raise(5, QStringLiteral("Cannot change IsArray setting after items have been added"));
    Clear();
    m_isArray = isArray;
}

qsizetype CJson::indexOfKey(const QString &key) const
{
    if (isView()) {
        // A parsed object of the usual size is searched by its key texts; the tree's keys are mostly of
        // different lengths, so few texts are compared whole.
        if (m_slotCount <= ParsedLinearSearchLimit) {
            for (qsizetype k = 0; k < m_slotCount; ++k) {
                const QString &text = m_tree->keys.text(m_slots[k].key);
                if (text.size() == key.size() && text == key)
                    return k;
            }
            return -1;
        }
        const qint64 found = m_tree->keys.find(key);
        if (found < 0)
            return -1;
        const quint32 id = quint32(found);
        if (!m_index) {
            m_index = std::make_unique<PositionIndex>(size_t(m_slotCount));
            for (qsizetype k = 0; k < m_slotCount; ++k)
                m_index->insert(keyNumberHash(m_slots[k].key), quint32(k));
        }
        return m_index->find(keyNumberHash(id), [&](quint32 at) { return m_slots[at].key == id; });
    }

    const qsizetype size = qsizetype(m_values.size());
    if (size <= LinearSearchLimit) {
        for (qsizetype k = 0; k < size; ++k) {
            if (!m_values[size_t(k)].isRemoved() && m_keys[size_t(k)] == key)
                return k;
        }
        return -1;
    }
    if (!m_index) {
        m_index = std::make_unique<PositionIndex>(size_t(size));
        for (qsizetype k = 0; k < size; ++k) {
            if (!m_values[size_t(k)].isRemoved())
                m_index->insert(textHash(m_keys[size_t(k)]), quint32(k));
        }
    }
    return m_index->find(textHash(key), [&](quint32 at) { return m_keys[at] == key; });
}

void CJson::compact() const
{
    if (m_removed == 0)
        return;
    size_t kept = 0;
    for (size_t k = 0; k < m_values.size(); ++k) {
        if (m_values[k].isRemoved())
            continue;
        if (kept != k) {
            m_values[kept] = std::move(m_values[k]);
            m_keys[kept] = std::move(m_keys[k]);
        }
        ++kept;
    }
    m_values.resize(kept);
    m_keys.resize(kept);
    m_removed = 0;
    m_index.reset();
}

CJsonValue CJson::valueAt(qsizetype at) const
{
    if (isView())
        return m_slots[at].kind == Slot::Null ? emptyText() : viewValue(at);
    const CJsonValue &v = m_values[size_t(at)];
    return v.isNull() ? emptyText() : v;
}

void CJson::storeByKey(QString key, CJsonValue value)
{
    if (const qsizetype old = indexOfKey(key); old >= 0)
        removeKeyAt(old);
    const quint32 at = quint32(m_values.size());
    m_values.push_back(std::move(value));
    if (m_index)
        m_index->insert(textHash(key), at);
    m_keys.push_back(std::move(key));
    // The places of replaced members are reclaimed once they are the most, so each costs constant time.
    if (m_removed > 16 && m_removed * 2 > qsizetype(m_values.size()))
        compact();
}

// Marks an object member removed where it stands; the positions of the others do not change.
void CJson::removeKeyAt(qsizetype at)
{
    if (m_index)
        m_index->erase(textHash(m_keys[size_t(at)]), quint32(at));
    m_values[size_t(at)] = CJsonValue();
    m_values[size_t(at)].m_payload = CJsonValue::Removed();
    m_keys[size_t(at)] = QString();
    ++m_removed;
}

void CJson::removeAt(qsizetype at)
{
    if (m_isArray)
        m_values.erase(m_values.begin() + at);
    else
        removeKeyAt(at);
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
        if (key.index() >= 1 && key.index() <= Count()) {
            compact();
            at = key.index() - 1;
        }
        break;
    }
    return at < 0 ? emptyText() : valueAt(at);
}

void CJson::setItem(const CJsonKey &key, CJsonValue value)
{
    if (!m_isArray) {
        if (key.kind() != CJsonKey::Kind::Text)
            raise(5, QStringLiteral("Object values can only be changed or added by key not by index"));
        makeOwn();
        storeByKey(key.text(), std::move(value));
        return;
    }
    switch (key.kind()) {
    case CJsonKey::Kind::Text:
        raise(5, QStringLiteral("Array values can only be changed by index or added via Null"));
    case CJsonKey::Kind::Null:
        makeOwn();
        m_values.push_back(std::move(value));
        return;
    case CJsonKey::Kind::Index:
        makeOwn();
        if (key.index() > qsizetype(m_values.size()))
            m_values.push_back(std::move(value));
        else if (key.index() >= 1)
            m_values[size_t(key.index() - 1)] = std::move(value);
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
    // Positions and lengths in the tree are 32-bit.
    if (text.size() > qsizetype(std::numeric_limits<quint32>::max()) - 2)
        throw CJsonParseError(13, QStringLiteral("Text too long to read at character 1"), 1);
    auto tree = std::make_shared<Tree>();
    tree->decimal = m_decimalMode;
    Parser p(text, *tree);
    p.skipBlanks();
    if (p.i >= p.n || (p.s[p.i] != u'{' && p.s[p.i] != u'['))
        p.fail(13, QStringLiteral("Expected either { or [ at character "), p.i);
    const bool array = p.s[p.i] == u'[';
    ++p.i;
    // On a fault the members of the top level read before it stay.
    auto adopt = [&] {
        const Slot root = p.close(0, array);
        m_isArray = array;
        m_tree = std::move(tree);
        m_slots = root.members.first;
        m_slotCount = root.members.count;
    };
    try {
        p.members(array, 1);
    } catch (const CJsonParseError &) {
        adopt();
        throw;
    }
    adopt();
    // Text after the closing bracket of the top level is ignored.
}

QString CJson::Name(qint32 index) const
{
    if (m_isArray)
        raise(5, QStringLiteral("Array items do not have names"));
    if (index < 1 || index > Count())
        raise(9, QStringLiteral("Subscript out of range"));
    if (isView())
        return m_tree->keys.text(m_slots[index - 1].key);
    compact();
    return m_keys[size_t(index - 1)];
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
    m_tree.reset();
    m_slots = nullptr;
    m_slotCount = 0;
    m_children.reset();
    std::vector<CJsonValue>().swap(m_values);
    std::vector<QString>().swap(m_keys);
    m_removed = 0;
    m_index.reset();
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
    QStringList keys;
    keys.reserve(Count());
    if (isView()) {
        for (qsizetype k = 0; k < m_slotCount; ++k)
            keys.append(m_tree->keys.text(m_slots[k].key));
        return keys;
    }
    for (size_t k = 0; k < m_values.size(); ++k) {
        if (!m_values[k].isRemoved())
            keys.append(m_keys[k]);
    }
    return keys;
}

void CJson::Remove(const CJsonKey &key)
{
    switch (key.kind()) {
    case CJsonKey::Kind::Null:
        return;
    case CJsonKey::Kind::Text:
        if (m_isArray)
            raise(5, QStringLiteral("Must remove by index for arrays"));
        if (const qsizetype at = indexOfKey(key.text()); at >= 0) {
            // A view's positions are those of the members it then holds.
            makeOwn();
            removeKeyAt(at);
        }
        return;
    case CJsonKey::Kind::Index:
        if (key.index() >= 1 && key.index() <= Count()) {
            makeOwn();
            compact();
            removeAt(key.index() - 1);
        }
        return;
    }
}

CJsonValue CJson::GetNodeValue(const QString &Name) const
{
    try {
        return Item(Name);
    } catch (...) {
        return emptyText();
    }
}

} // namespace vendora
