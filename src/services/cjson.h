#pragma once

#include "runtime/runtime_error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

namespace vendora {

class CJson;
using CJsonPtr = std::shared_ptr<CJson>;

// One value of a JSON document: Empty (never set), Null, a Boolean, a number, a text, a date (which can be
// stored but not written out) or a child document (object or array), held by shared pointer so that a
// caller filling a child after storing it fills the stored one.
//
// Numbers keep the text they were parsed from: ids longer than a double holds (1234567890123456789) read
// back and are written back with the digits as received.
class CJsonValue
{
public:
    // Integer stands for every whole-number type a caller stores; Decimal is a number parsed in decimal mode.
    enum class Type : quint8 { Empty, Null, Boolean, Integer, Double, Decimal, String, Date, Object };

    CJsonValue() = default;
    CJsonValue(std::nullptr_t) : m_type(Type::Null) {}
    CJsonValue(bool b) : m_type(Type::Boolean) { m_int = b; }
    CJsonValue(int i) : m_type(Type::Integer) { m_int = i; }
    CJsonValue(qint64 i) : m_type(Type::Integer) { m_int = i; }
    CJsonValue(double d) : m_type(Type::Double) { m_double = d; }
    CJsonValue(QString s) : m_type(Type::String), m_payload(std::move(s)) {}
    CJsonValue(const char *s) : m_type(Type::String), m_payload(QString::fromUtf8(s)) {}
    CJsonValue(QDateTime d) : m_type(Type::Date), m_payload(std::move(d)) {}
    CJsonValue(CJsonPtr child) : m_type(child ? Type::Object : Type::Null)
    {
        if (child)
            m_payload = std::move(child);
    }
    // A raw pointer would otherwise turn into a Boolean.
    template<typename T>
    CJsonValue(T *) = delete;

    // A number as parsed: its value and the text as written.
    static CJsonValue parsedNumber(double value, QString written, bool decimal);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null || m_type == Type::Empty; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double || m_type == Type::Decimal; }
    bool isString() const { return m_type == Type::String; }
    bool isObject() const { return m_type == Type::Object; }

    // The value as text: "" for Null and Empty, a parsed number's digits as written, a stored number as the
    // document writes it, "True"/"False" for Booleans, "" for a child document.
    QString toText() const;
    // The value as a number: a text is read with the invariant locale (0 when it is not a number), True is -1.
    double toDouble() const;
    bool toBool() const;
    QDateTime toDate() const;
    // The child document, or null when the value is not one.
    CJsonPtr toObject() const;

private:
    friend class CJson;

    // The written text of a parsed number, when it is short enough to be kept without a string of its own.
    struct Digits
    {
        quint8 size = 0;
        char text[23];
    };
    // A member taken out of an object, until its place is reclaimed.
    struct Removed
    {
    };

    bool isRemoved() const { return std::holds_alternative<Removed>(m_payload); }
    // A parsed number's text as written; empty for a number stored in code.
    QString writtenText() const;

    Type m_type = Type::Empty;
    union {
        qint64 m_int = 0;
        double m_double;
    };
    // A String's text, a parsed number's text as written (Digits or, when long, a QString), a Date, a child.
    std::variant<std::monostate, QString, Digits, CJsonPtr, QDateTime, Removed> m_payload;
};

// How a member is named when read, written or removed: by key text, by 1-based position, or Null
// (which appends when writing to an array).
class CJsonKey
{
public:
    enum class Kind : quint8 { Null, Text, Index };

    CJsonKey(std::nullptr_t) {}
    CJsonKey(QString key) : m_kind(Kind::Text), m_text(std::move(key)) {}
    CJsonKey(const char *key) : m_kind(Kind::Text), m_text(QString::fromUtf8(key)) {}
    CJsonKey(int index) : m_kind(Kind::Index), m_index(index) {}

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    int index() const { return m_index; }

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    int m_index = 0;
};

// A parse error: error 13 or 6 with the 1-based position (in UTF-16 units of the parsed text) of the
// character where the text is malformed; the description names the same position.
class CJsonParseError : public RuntimeError
{
public:
    CJsonParseError(qint32 number, QString description, qsizetype position)
        : RuntimeError(number, QStringLiteral("CJson"), std::move(description)), m_position(position)
    {
    }
    qsizetype position() const { return m_position; }

private:
    qsizetype m_position;
};

// A JSON document: one object (members in insertion order, keys matched exactly and case-sensitively) or one
// array, whose members may be further documents. Parsing is lenient where replies are known to be (missing or
// repeated commas, literals in any letter case), refuses nesting deeper than 512 and raises CJsonParseError
// with the position of the fault. Writing gives the compact form.
class CJson
{
public:
    static constexpr int MaxDepth = 512;

    CJson();
    ~CJson();
    CJson(const CJson &) = delete;
    CJson &operator=(const CJson &) = delete;

    static CJsonPtr create() { return std::make_shared<CJson>(); }
    static CJsonPtr createArray();

    qint32 Count() const { return qint32(isView() ? m_slotCount : qsizetype(m_values.size()) - m_removed); }

    bool DecimalMode() const { return m_decimalMode; }
    void setDecimalMode(bool on) { m_decimalMode = on; }

    bool IsArray() const { return m_isArray; }
    void setIsArray(bool isArray);

    // A member by key (objects) or 1-based position; "" for a missing key, a position out of range, a
    // Null member, a Null key or a key text on an array. Never raises.
    CJsonValue Item(const CJsonKey &key) const;
    // Stores a value or a child document. Objects: by key text only; a key that exists loses its old value
    // and moves to the end. Arrays: Null or a position above Count appends, 1..Count replaces.
    void setItem(const CJsonKey &key, CJsonValue value);

    // The document as compact JSON text; raises 51 for a value that cannot be written.
    QString JSON() const;
    // Clears the document and parses the text into it; on an error the members read before it stay.
    void setJSON(const QString &text);

    // The key of the member at a 1-based position; 5 on an array, 9 out of range.
    QString Name(qint32 index) const;
    QStringList Version() const { return {QStringLiteral("1.6")}; }

    CJsonPtr AddNewArray(const CJsonKey &key);
    CJsonPtr AddNewObject(const CJsonKey &key);
    void Clear();
    bool Exists(const CJsonKey &key) const;
    // The keys of an object in order; 5 on an array.
    QStringList NewEnum() const;
    // Removes a member by key (objects; nothing when missing) or by 1-based position (nothing when out of range).
    void Remove(const CJsonKey &key);
    // Item(Name), and "" whenever that is missing, Null or fails.
    CJsonValue GetNodeValue(const QString &Name) const;

private:
    struct Parser;
    struct Writer;
    struct Tree;
    struct Slot;
    class PositionIndex;

    // Parsed text is not turned into values and child documents up front: the document is a view of the
    // members the parser laid out in a shared tree, and only what a caller reads is made into values. The
    // first change to a view makes it hold its own members (below), keeping every child already handed out.
    bool isView() const { return m_tree != nullptr; }
    CJsonValue viewValue(qsizetype at) const;
    CJsonPtr viewChild(qsizetype at) const;
    void makeOwn();

    // The position of a key among the members (counting removed ones for a document of its own), or -1.
    qsizetype indexOfKey(const QString &key) const;
    // Reclaims the places of removed members, so that positions count the members alone.
    void compact() const;
    CJsonValue valueAt(qsizetype at) const;
    void storeByKey(QString key, CJsonValue value);
    void removeAt(qsizetype at);
    void removeKeyAt(qsizetype at);

    bool m_isArray = false;
    bool m_decimalMode = false;

    // A view: the tree, this document's members in it, and the child documents handed out so far by position.
    std::shared_ptr<const Tree> m_tree;
    const Slot *m_slots = nullptr;
    qsizetype m_slotCount = 0;
    mutable std::unique_ptr<std::vector<CJsonPtr>> m_children;

    // A document of its own: the values and, for an object, the keys beside them. Removing or replacing a
    // member marks its place (so a repeated key costs no shifting) until compact() reclaims the places.
    mutable std::vector<CJsonValue> m_values;
    mutable std::vector<QString> m_keys;
    mutable qsizetype m_removed = 0;

    // Key to position, built the first time a key is looked up in an object larger than a linear search
    // suits, and dropped when positions change.
    mutable std::unique_ptr<PositionIndex> m_index;
};

} // namespace vendora
