#pragma once

#include "runtime/runtime_error.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vendora {

// Where Collection::Add puts a new item: before or after an existing one, named by its 1-based index or key.
class Position
{
public:
    using Ref = std::variant<int, QString>;
    static Position Before(Ref ref) { return Position(true, std::move(ref)); }
    static Position After(Ref ref) { return Position(false, std::move(ref)); }

    bool before() const { return m_before; }
    const Ref &ref() const { return m_ref; }

private:
    Position(bool before, Ref ref) : m_before(before), m_ref(std::move(ref)) {}
    bool m_before;
    Ref m_ref;
};

// An ordered, 1-based list whose items may carry a text key. Keys compare without regard to letter case.
// Adding a key that exists raises 457; a missing key raises 5 and an index out of range raises 9, the
// numbers callers of the original collections test for.
//
// Unlike the original object, a Collection is a value: copying a record copies its collections. Where two
// owners must see one collection, they hold a std::shared_ptr to it.
template<typename T>
class Collection
{
    struct Entry
    {
        QString key;
        T value;
    };

public:
    Collection() = default;
    Collection(const Collection &other) { copyFrom(other); }
    Collection &operator=(const Collection &other)
    {
        if (this != &other) {
            Collection tmp(other);
            swap(tmp);
        }
        return *this;
    }
    Collection(Collection &&) noexcept = default;
    Collection &operator=(Collection &&) noexcept = default;

    void swap(Collection &other) noexcept
    {
        m_entries.swap(other.m_entries);
        m_keys.swap(other.m_keys);
    }

    int Count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    void Add(T item, const QString &key = QString(), std::optional<Position> where = std::nullopt)
    {
        const QString folded = fold(key);
        if (!key.isEmpty() && m_keys.contains(folded))
            throw RuntimeError(ErrorNumber::DuplicateKey, source(),
                               QStringLiteral("This key is already associated with an element of this collection"));
        qsizetype at = m_entries.size();
        if (where) {
            const qsizetype ref = indexOf(where->ref());
            at = where->before() ? ref : ref + 1;
        }
        auto entry = std::make_shared<Entry>(Entry{key, std::move(item)});
        m_entries.insert(at, entry);
        if (!key.isEmpty())
            m_keys.insert(folded, entry);
    }

    T &Item(int index) { return m_entries.at(indexOf(Position::Ref(index)))->value; }
    const T &Item(int index) const { return m_entries.at(indexOf(Position::Ref(index)))->value; }
    T &Item(const QString &key) { return m_entries.at(indexOf(Position::Ref(key)))->value; }
    const T &Item(const QString &key) const { return m_entries.at(indexOf(Position::Ref(key)))->value; }

    // The key an item was added with (empty when none).
    QString Key(int index) const { return m_entries.at(indexOf(Position::Ref(index)))->key; }

    bool Exists(const QString &key) const { return !key.isEmpty() && m_keys.contains(fold(key)); }

    // The item with that key, or nothing; for look-ups where absence is expected.
    T *Find(const QString &key)
    {
        auto it = m_keys.find(fold(key));
        return it == m_keys.end() ? nullptr : &it.value()->value;
    }
    const T *Find(const QString &key) const
    {
        auto it = m_keys.constFind(fold(key));
        return it == m_keys.cend() ? nullptr : &it.value()->value;
    }

    void Remove(int index) { removeAt(indexOf(Position::Ref(index))); }
    void Remove(const QString &key) { removeAt(indexOf(Position::Ref(key))); }

    void Clear()
    {
        m_entries.clear();
        m_keys.clear();
    }

    template<bool Const>
    class Iter
    {
        using List = std::conditional_t<Const, const QList<std::shared_ptr<Entry>>, QList<std::shared_ptr<Entry>>>;
        using Ref = std::conditional_t<Const, const T &, T &>;

    public:
        Iter(List *list, qsizetype i) : m_list(list), m_i(i) {}
        Ref operator*() const { return (*m_list)[m_i]->value; }
        auto *operator->() const { return &(*m_list)[m_i]->value; }
        Iter &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const Iter &o) const { return m_i == o.m_i; }
        bool operator!=(const Iter &o) const { return m_i != o.m_i; }

    private:
        List *m_list;
        qsizetype m_i;
    };

    Iter<false> begin() { return {&m_entries, 0}; }
    Iter<false> end() { return {&m_entries, m_entries.size()}; }
    Iter<true> begin() const { return {&m_entries, 0}; }
    Iter<true> end() const { return {&m_entries, m_entries.size()}; }

private:
    static QString source() { return QStringLiteral("Collection"); }
    static QString fold(const QString &key) { return key.toLower(); }

    qsizetype indexOf(const Position::Ref &ref) const
    {
        if (const int *i = std::get_if<int>(&ref)) {
            if (*i < 1 || *i > m_entries.size())
                throw RuntimeError(ErrorNumber::SubscriptOutOfRange, source(), QStringLiteral("Subscript out of range"));
            return *i - 1;
        }
        const QString &key = std::get<QString>(ref);
        auto it = m_keys.constFind(fold(key));
        if (key.isEmpty() || it == m_keys.cend())
            throw RuntimeError(ErrorNumber::InvalidProcedureCall, source(),
                               QStringLiteral("Invalid procedure call or argument"));
        return m_entries.indexOf(it.value());
    }

    void removeAt(qsizetype at)
    {
        const auto entry = m_entries.takeAt(at);
        if (!entry->key.isEmpty())
            m_keys.remove(fold(entry->key));
    }

    void copyFrom(const Collection &other)
    {
        for (const auto &e : other.m_entries)
            Add(e->value, e->key);
    }

    QList<std::shared_ptr<Entry>> m_entries;
    QHash<QString, std::shared_ptr<Entry>> m_keys;
};

} // namespace vendora
