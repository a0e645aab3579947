#pragma once

#include "runtime/runtime_error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>

// The database objects the host hands to the add-on: a database, a connection on it, result sets, the
// catalogue of tables, and the engine's list of the errors of the last failed statement.
namespace vendora::dao {

// Database kinds as the host numbers them.
enum class Kind : int { Access = 1, SqlServer = 2, PostgreSQL = 3, MySQL = 4 };

// Field type codes of the catalogue (the engine's numbering).
namespace FieldType {
inline constexpr int Boolean = 1;
inline constexpr int Byte = 2;
inline constexpr int Integer = 3;
inline constexpr int Long = 4;
inline constexpr int Currency = 5;
inline constexpr int Single = 6;
inline constexpr int Double = 7;
inline constexpr int Date = 8;
inline constexpr int Text = 10;
inline constexpr int Memo = 12;
} // namespace FieldType

namespace FieldAttr {
inline constexpr int AutoIncrement = 16;
} // namespace FieldAttr

namespace IndexFieldAttr {
inline constexpr int Descending = 1;
} // namespace IndexFieldAttr

// One entry of the engine's error list.
struct EngineError
{
    qint32 Number = 0;
    QString Description; // begins with the ODBC-style state in brackets, e.g. "[08S01] server closed the connection"
    QString Source;
    QString SqlState;
};

// The engine's error list: filled when a statement fails, read by the add-on while that failure is pending.
class Errors
{
public:
    int Count() const { return int(m_errors.size()); }
    const EngineError &Item(int i) const; // 0-based, as the engine numbers its errors
    void Clear() { m_errors.clear(); }
    void Set(QList<EngineError> errors) { m_errors = std::move(errors); }

private:
    QList<EngineError> m_errors;
};

// The one error list of the process (the engine's).
Errors &DBEngineErrors();

// A value read from a result set. A NULL reads as an invalid QVariant; the helpers give the type's zero.
class FieldValue
{
public:
    FieldValue() = default;
    FieldValue(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull() || !m_value.isValid(); }

    QString toText() const { return IsNull() ? QString() : m_value.toString(); }
    qint64 toLong() const { return IsNull() ? 0 : m_value.toLongLong(); }
    double toDouble() const { return IsNull() ? 0.0 : m_value.toDouble(); }
    bool toBool() const;
    QDateTime toDate() const;

private:
    QString m_name;
    QVariant m_value;
};

// A result set held in memory: opened on its first row, or with BOF and EOF both set when empty.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList names, QList<QVariantList> rows);

    bool BOF() const { return m_rows.isEmpty() || m_pos < 0; }
    // EOF is a macro of the C library, hence the underscore.
    bool EOF_() const { return m_rows.isEmpty() || m_pos >= m_rows.size(); }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const { return int(m_rows.size()); }
    // The current row's place in percent: 0 on the first row, below 100 on the last, 0 when empty.
    double PercentPosition() const
    {
        const qsizetype n = m_rows.size();
        return n == 0 ? 0.0 : 100.0 * double(std::clamp<qsizetype>(m_pos, 0, n - 1)) / double(n);
    }
    int FieldCount() const { return int(m_names.size()); }
    QString FieldName(int i) const;

    // The current row's field by name (without regard to case) or 0-based position. Raises 3265 for an
    // unknown field and 3021 when there is no current row.
    FieldValue Fields(const QString &name) const;
    FieldValue Fields(int i) const;
    bool HasField(const QString &name) const { return fieldIndex(name) >= 0; }

    const QStringList &names() const { return m_names; }
    const QList<QVariantList> &rows() const { return m_rows; }

private:
    int fieldIndex(const QString &name) const;
    const QVariantList &currentRow() const;

    QStringList m_names;
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
    static constexpr qsizetype kSeenNames = 64;
    mutable QList<std::pair<QString, int>> m_seenNames; // field names asked for, with their positions
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// Catalogue records.
struct FieldDef
{
    QString Name;
    int Type = FieldType::Text;
    int Size = 0;
    int Attributes = 0;
    bool AllowZeroLength = false;
    bool Required = false;
    QString DefaultValue;
};

struct IndexField
{
    QString Name;
    int Attributes = 0;
};

struct IndexDef
{
    QString Name;
    bool Unique = false;
    bool Primary = false;
    QList<IndexField> Fields;
};

struct TableDef
{
    QString Name;
    int Attributes = 0; // negative for the engine's own objects
    QList<FieldDef> Fields;
    QList<IndexDef> Indexes;

    const FieldDef *field(const QString &name) const;
    const IndexDef *index(const QString &name) const;
};

// The tables of a database. On a server the list is read from its catalogue and cannot be changed
// through it (schema changes there are statements); the file database's engine changes tables through it.
class TableDefs
{
public:
    virtual ~TableDefs() = default;

    int Count() const { return int(m_defs.size()); }
    const TableDef &Item(int i) const;              // 0-based; raises 3265 when out of range
    const TableDef &Item(const QString &name) const; // raises 3265 for an unknown table
    const TableDef *Find(const QString &name) const;

    virtual void Refresh() {}
    virtual void Append(const TableDef &def);
    virtual void AppendField(const QString &table, const FieldDef &field);
    virtual void AppendIndex(const QString &table, const IndexDef &index);
    virtual void DeleteField(const QString &table, const QString &field);
    virtual void DeleteIndex(const QString &table, const QString &index);
    // Sets the properties an appended field may still change (AllowZeroLength, Required, DefaultValue) to
    // those of field, found by its name; its type and size stay.
    virtual void SetFieldProperties(const QString &table, const FieldDef &field);

protected:
    TableDef *findMutable(const QString &name);
    [[noreturn]] void notSupported() const;
    QList<TableDef> m_defs;
};

// A database as the host hands it over.
class Database
{
public:
    virtual ~Database() = default;

    virtual QString Name() const = 0;
    virtual Kind kind() const = 0;
    // Runs a statement that returns no rows; raises RuntimeError and fills DBEngineErrors() on failure.
    virtual void Execute(const QString &sql) = 0;
    // Runs a query and returns its rows; raises like Execute.
    virtual RecordsetPtr OpenRecordset(const QString &sql) = 0;
    virtual TableDefs &tableDefs() = 0;

    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
};

// A connection to a server database (the host's connection object).
class Connection
{
public:
    virtual ~Connection() = default;

    // The connect string, "ODBC;DRIVER=...;SERVER=...;DATABASE=...;" (never holds a password).
    virtual QString Connect() const = 0;
    virtual void Execute(const QString &sql) = 0;
    virtual RecordsetPtr OpenRecordset(const QString &sql) = 0;

    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
};

using DatabasePtr = std::shared_ptr<Database>;
using ConnectionPtr = std::shared_ptr<Connection>;

// Rolls back a transaction unless it was committed: for groups of statements that must apply together.
template<typename Target>
class Transaction
{
public:
    explicit Transaction(Target &target) : m_target(target) { m_target.BeginTrans(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_target.Rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        m_target.CommitTrans();
        m_done = true;
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Target &m_target;
    bool m_done = false;
};

} // namespace vendora::dao
