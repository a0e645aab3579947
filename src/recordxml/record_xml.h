#pragma once

#include "host/common_library.h"
#include "platform/xml/dom.h"
#include "runtime/collection.h"
#include "runtime/runtime_error.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The common form of record XML exchanged with the host: one root element per record, one child per field
// named like the field, values passed through the host library's MakeNodeValue and GetNodeValue with a type
// code, containers for collections, nested records grafted from their own writer's text. Every conversion of
// CUdt2Xml is built from the pieces here, so that they all write and read values the same way.
namespace vendora::recordxml {

namespace TypeCode {
inline constexpr qint16 String = 1;
inline constexpr qint16 Integer = 2;
inline constexpr qint16 Long = 3;
inline constexpr qint16 Double = 5;
inline constexpr qint16 Date = 6;
inline constexpr qint16 Boolean = 7;
} // namespace TypeCode

namespace ErrorNumber {
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 ObjectNotSet = 91;
} // namespace ErrorNumber

// The type code of a field type: QString 1, qint16 2, qint32 3, double 5, QDateTime 6, bool 7.
template<typename V>
constexpr qint16 typeCodeOf()
{
    if constexpr (std::is_same_v<V, QString>)
        return TypeCode::String;
    else if constexpr (std::is_same_v<V, qint16>)
        return TypeCode::Integer;
    else if constexpr (std::is_same_v<V, qint32>)
        return TypeCode::Long;
    else if constexpr (std::is_same_v<V, double>)
        return TypeCode::Double;
    else if constexpr (std::is_same_v<V, QDateTime>)
        return TypeCode::Date;
    else if constexpr (std::is_same_v<V, bool>)
        return TypeCode::Boolean;
    else
        static_assert(sizeof(V) == 0, "not a field type of record XML");
}

// A date as record XML carries it: "dd-mm-yyyy". A date that is not set is the zero date, 30-12-1899.
QString dateText(const QDateTime &date);

// What GetNodeValue gave, converted to the field's exact type. A number outside the type's range raises 6
// (overflow) and a text that is not a number of the type raises 13 (type mismatch); an empty value is the
// type's zero value. Booleans read "-1", "1", "True" and "true" as True; dates read "dd-mm-yyyy" texts.
QString toText(const QVariant &v);
qint16 toInteger(const QVariant &v);
qint32 toLong(const QVariant &v);
double toDouble(const QVariant &v);
QDateTime toDate(const QVariant &v);
bool toBoolean(const QVariant &v);

template<typename V>
V fromVariant(const QVariant &v)
{
    if constexpr (std::is_same_v<V, QString>)
        return toText(v);
    else if constexpr (std::is_same_v<V, qint16>)
        return toInteger(v);
    else if constexpr (std::is_same_v<V, qint32>)
        return toLong(v);
    else if constexpr (std::is_same_v<V, double>)
        return toDouble(v);
    else if constexpr (std::is_same_v<V, QDateTime>)
        return toDate(v);
    else
        return toBoolean(v);
}

// Raises 91, as a call on an object variable that is not set does.
[[noreturn]] void objectNotSet();

template<typename T>
T &objectOf(const std::shared_ptr<T> &object)
{
    if (!object)
        objectNotSet();
    return *object;
}

// The host's library object the conversions call (the one start-up created); raises 91 when there is none.
host::CCommonLibrary &library();

// An element with all its descendants as record XML text that reads back to the same values: a carriage
// return in a value is written as a character reference, as a raw one would be read as a line feed.
QString recordText(const xml::Element &element);

// Builds one record's XML: a new document, its root element (left unattached, as the text is the root's
// alone), and children in the order of the calls.
class Writer
{
public:
    Writer(host::CCommonLibrary &lib, const QString &rootName);
    // Goes on writing below a root element of a document that another writer began.
    Writer(host::CCommonLibrary &lib, xml::Document doc, xml::Element root);

    // One child holding the value in the host's text form for its type. Texts lose the characters XML
    // cannot carry before they are written, so the finished text never needs filtering (filtering finished
    // XML could cut into markup).
    template<typename V>
    void field(const QString &name, const V &v)
    {
        if constexpr (std::is_same_v<V, QString>)
            value(name, QVariant(m_lib.FilterJunkCharInStr(v)), TypeCode::String);
        else if constexpr (std::is_same_v<V, QDateTime>)
            value(name, QVariant(dateText(v)), TypeCode::Date);
        else
            value(name, QVariant::fromValue(v), typeCodeOf<V>());
    }
    void value(const QString &name, const QVariant &v, qint16 code);

    // A container element below the current parent that becomes the parent until endContainer.
    void beginContainer(const QString &name);
    void endContainer();

    // Appends the root element of another record's XML text below the current parent; text that does not
    // load adds nothing.
    void graft(const QString &recordXml);
    // A writer of another record in the same document, whose root is not placed anywhere yet; adopt()
    // places it below the current parent. Writing a nested record so costs no text and no parse.
    Writer nestedRecord(const QString &rootName);
    void adopt(const Writer &nested);

    // The root element with all its descendants.
    QString text() const;

private:
    host::CCommonLibrary &m_lib;
    xml::Document m_doc;
    xml::Element m_root;
    xml::Element m_parent;
};

// Reads record XML. The text is loaded once; text that is not XML simply has no elements.
class Reader
{
public:
    Reader(host::CCommonLibrary &lib, const QString &xmlText);

    // Raises 31001 with the reason and the position when the text was not blank and did not load: a reader
    // that calls it reports a damaged or cut text instead of reading it as an empty record.
    void requireWellFormed() const;

    // The root element when it has that name (null otherwise), and the same as a list of at most one.
    xml::Element root(const QString &name) const;
    QList<xml::Element> roots(const QString &name) const;

    // A child (or the element a relative path "A/B" reaches) converted to V.
    template<typename V>
    V field(const xml::Element &element, const QString &nameOrPath) const
    {
        return fromVariant<V>(m_lib.GetNodeValue(element, nameOrPath, typeCodeOf<V>()));
    }

    // Repeated value elements at container "/" item below the element: when there is at least one, the
    // collection becomes a new one holding their texts in document order; otherwise it stays as it was.
    void values(const xml::Element &element, const QString &container, const QString &item,
                Collection<QString> &col) const;

private:
    host::CCommonLibrary &m_lib;
    xml::Document m_doc;
    bool m_malformed = false;
};

// One field of a record: its element name and how it is written and read. Built with field() from a member
// pointer, or from an accessor for a field of a nested record; the type code follows from the field's type.
template<typename R>
struct Field
{
    QString name;
    std::function<void(Writer &, const R &)> write;
    std::function<void(const Reader &, const xml::Element &, R &)> read;
};

template<typename R>
using FieldTable = std::vector<Field<R>>;

template<typename R, typename V>
Field<R> field(const char *name, V R::*member)
{
    const QString n = QString::fromLatin1(name);
    return {n, [n, member](Writer &w, const R &r) { w.field(n, r.*member); },
            [n, member](const Reader &rd, const xml::Element &e, R &r) { r.*member = rd.field<V>(e, n); }};
}

template<typename R, typename Access>
auto field(const QString &n, Access access) -> std::enable_if_t<std::is_invocable_v<Access, R &>, Field<R>>
{
    using V = std::remove_reference_t<std::invoke_result_t<Access, R &>>;
    return {n, [n, access](Writer &w, const R &r) { w.field(n, access(const_cast<R &>(r))); },
            [n, access](const Reader &rd, const xml::Element &e, R &r) { access(r) = rd.field<V>(e, n); }};
}

template<typename R, typename Access>
auto field(const char *name, Access access) -> std::enable_if_t<std::is_invocable_v<Access, R &>, Field<R>>
{
    return field<R>(QString::fromLatin1(name), std::move(access));
}

template<typename R>
void writeFields(Writer &w, const R &record, const FieldTable<R> &fields)
{
    for (const Field<R> &f : fields)
        f.write(w, record);
}

template<typename R>
void readFields(const Reader &rd, const xml::Element &element, R &record, const FieldTable<R> &fields)
{
    for (const Field<R> &f : fields)
        f.read(rd, element, record);
}

// A collection of records: one item element per member, in the collection's order, below the current
// parent.
template<typename R>
void writeCollection(Writer &w, const QString &itemName, const Collection<R> &col, const FieldTable<R> &fields)
{
    for (const R &item : col) {
        w.beginContainer(itemName);
        writeFields(w, item, fields);
        w.endContainer();
    }
}

// Every item element that the relative path reaches below the element, read into records added without
// keys. Each item starts from a fresh record, so nothing of one item (a field the table does not read, a
// repeated value the next item lacks) carries over to the next.
template<typename R>
Collection<R> readItems(const Reader &rd, const xml::Element &element, const QString &itemPath,
                        const FieldTable<R> &fields)
{
    Collection<R> col;
    if (element.isNull())
        return col;
    for (const xml::Element &item : element.selectNodes(itemPath)) {
        R record{};
        readFields(rd, item, record, fields);
        col.Add(std::move(record));
    }
    return col;
}

// A collection whose root element is the container: the items below each root of that name.
template<typename R>
Collection<R> readCollection(const Reader &rd, const QString &rootName, const QString &itemName,
                             const FieldTable<R> &fields)
{
    Collection<R> col;
    for (const xml::Element &root : rd.roots(rootName))
        for (R &item : readItems(rd, root, itemName, fields))
            col.Add(std::move(item));
    return col;
}

// A collection of texts: a container with one value element per member (code 1). Read back, it becomes a
// new collection when at least one value element is there and stays as it was otherwise.
template<typename R>
Field<R> values(const char *container, const char *item, Collection<QString> R::*member)
{
    const QString c = QString::fromLatin1(container), i = QString::fromLatin1(item);
    return {c,
            [c, i, member](Writer &w, const R &r) {
                w.beginContainer(c);
                for (const QString &v : r.*member)
                    w.field(i, v);
                w.endContainer();
            },
            [c, i, member](const Reader &rd, const xml::Element &e, R &r) { rd.values(e, c, i, r.*member); }};
}

// A collection of records: a container with one item element per member. Read back, it is always a new
// collection (empty when the container is missing).
template<typename R, typename I>
Field<R> items(const char *container, const char *item, Collection<I> R::*member, FieldTable<I> itemFields)
{
    const QString c = QString::fromLatin1(container), i = QString::fromLatin1(item);
    auto f = std::make_shared<const FieldTable<I>>(std::move(itemFields));
    return {c,
            [c, i, member, f](Writer &w, const R &r) {
                w.beginContainer(c);
                writeCollection(w, i, r.*member, *f);
                w.endContainer();
            },
            [c, i, member, f](const Reader &rd, const xml::Element &e, R &r) {
                r.*member = readItems(rd, e, c + u'/' + i, *f);
            }};
}

// The text of the run-time error box: "Run Time Error-<number>-<description>".
QString runTimeErrorText(const RuntimeError &e);

// Shows the run-time error box (OK only, the add-on's title) through the host's message object. Never
// raises: with no message object there is nobody to tell.
void showRunTimeError(const RuntimeError &e);

// Runs a conversion that traps run-time errors: on an error the box is shown and the fallback returned
// (an empty text for a writer, an empty collection for a collection reader, an empty record for a record
// reader).
template<typename F, typename T>
T trapped(F &&conversion, T fallback)
{
    try {
        return std::forward<F>(conversion)();
    } catch (const RuntimeError &e) {
        showRunTimeError(e);
        return fallback;
    }
}

// One record as the root element of its own text, traps run-time errors: the text, or "" after the box.
template<typename R>
QString writeRecord(const QString &rootName, const R &record, const FieldTable<R> &fields)
{
    return trapped(
        [&] {
            Writer w(library(), rootName);
            writeFields(w, record, fields);
            return w.text();
        },
        QString());
}

// A record as a child element of the writer's current parent, written in the same document: the same
// element writeRecord's text would graft there. Traps run-time errors as writeRecord does: after the box,
// nothing is added.
template<typename Body>
void writeRecordInto(Writer &w, const QString &rootName, Body &&body)
{
    trapped(
        [&] {
            Writer nested = w.nestedRecord(rootName);
            body(nested);
            w.adopt(nested);
            return true;
        },
        false);
}

// One record from every root element of that name (the last one's values win), starting from the zero
// record; traps run-time errors, a text that is not blank and does not load among them: the record, or the
// zero record after the box.
template<typename R>
R readRecord(const QString &rootName, const QString &xmlText, const FieldTable<R> &fields)
{
    return trapped(
        [&] {
            Reader rd(library(), xmlText);
            rd.requireWellFormed();
            R record{};
            for (const xml::Element &e : rd.roots(rootName))
                readFields(rd, e, record, fields);
            return record;
        },
        R());
}

} // namespace vendora::recordxml
