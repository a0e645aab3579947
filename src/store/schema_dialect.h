#pragma once

#include "platform/dao/dao.h"

#include <QString>
#include <QStringList>

namespace vendora {

struct udtTableFld;

// Every statement form of the add-on's own schema work, one class per database kind, so that the schema
// engine asks for "the column type of code 10" or "the catalogue's column list" instead of branching on
// the kind at every line. Kind 1 (the file database) changes tables through the DAO catalogue and only
// uses the few statement forms it shares with SQL Server.
class SchemaDialect
{
public:
    virtual ~SchemaDialect() = default;

    // 1 file database, 3 PostgreSQL, 4 MySQL; any other value is SQL Server.
    static const SchemaDialect &forKind(qint16 dbType);

    // Column type of a type code (text of n characters: n, or 255 when the size is 0); empty for an
    // unknown code.
    virtual QString columnType(qint16 code, qint16 size) const = 0;
    // The literal a NOT NULL column of that type defaults to; empty for an unknown code.
    virtual QString defaultValue(qint16 code) const = 0;

    // Catalogue reads, each ordered by table and then by column or index, with the aliases Column, Index
    // and table.
    virtual QString catalogueColumnsSql(const QString &dbName) const = 0;
    virtual QString catalogueIndexesSql(const QString &dbName) const = 0;
    // The name under which an index of the definitions appears in the catalogue.
    virtual QString catalogueIndexName(const QString &table, const QString &index) const
    {
        (void)table;
        return index;
    }

    // Live existence tests: each gives a row when the object exists.
    virtual QString tableExistsSql(const QString &table, const QString &dbName) const = 0;
    virtual QString columnExistsSql(const QString &table, const QString &column, const QString &dbName) const = 0;
    virtual QString indexExistsSql(const QString &table, const QString &index, const QString &dbName) const = 0;

    // Table creation.
    virtual QString createTableHead(const QString &table) const = 0;
    virtual QString columnClause(const QString &quotedName, const udtTableFld &fld) const;
    virtual QString autoIncrementClause(const QString &quotedName, const QString &name) const = 0;
    // The statements that create a table from its CREATE TABLE text, in order.
    virtual QStringList createTableStatements(const QString &createSql) const { return {createSql}; }

    // Added columns: NOT NULL with the type's default; the fill statement sets every existing row.
    QString addColumnSql(const QString &table, const QString &quotedName, qint16 code, qint16 size) const;
    virtual QString fillColumnSql(const QString &table, const QString &quotedName, const QString &column,
                                  qint16 code) const;

    // Widening a text column: the read of its current width (a row with the field "length", and what the
    // kind needs to keep NOT NULL and the default), empty when the kind does not widen; and the statements
    // that widen it, given that row.
    virtual QString widthSql(const QString &table, const QString &column, const QString &dbName) const
    {
        (void)table, (void)column, (void)dbName;
        return {};
    }
    // The current width from the row, or -1 when the column is unbounded or not text (never narrowed).
    virtual qint64 currentWidth(const dao::Recordset &row) const;
    virtual QStringList widenStatements(const QString &table, const QString &column, const QString &typeText,
                                        const dao::Recordset &row) const
    {
        (void)table, (void)column, (void)typeText, (void)row;
        return {};
    }

    // The file database's widening statement.
    virtual QString fileWidenSql(const QString &table, const QString &column, qint16 code, qint16 width) const
    {
        (void)table, (void)column, (void)code, (void)width;
        return {};
    }

    // Indexes.
    virtual QString fullIndexName(const QString &table, const QString &index) const
    {
        (void)table;
        return index;
    }
    virtual QString createIndexHead(const QString &table, const QString &index) const = 0;
    // The test whether an index of that (full) name exists, and the statements to run when it does.
    virtual QString indexPresentSql(const QString &table, const QString &fullName) const = 0;
    virtual QStringList replaceIndexStatements(const QString &table, const QString &fullName,
                                               const QString &createSql) const = 0;
    // The table's indexes as rows with the field "index_name".
    virtual QString listIndexesSql(const QString &table, const QString &dbName) const = 0;
    virtual QString dropIndexSql(const QString &table, const QString &index) const = 0;
    // Whether DropIndex tests the index's presence in the database itself with indexPresentSql (the
    // catalogue and IndexExists know the index under its short name only on the other kinds).
    virtual bool dropIndexTestsLive() const { return false; }

    // Dropping a column: the live test (empty when the kind uses ColumnExists) and the statement.
    virtual QString columnPresentSql(const QString &table, const QString &column) const
    {
        (void)table, (void)column;
        return {};
    }
    virtual QString dropColumnSql(const QString &table, const QString &quotedName, const QString &column) const = 0;

    // Whether table, column and index changes can run inside a transaction that undoes them on failure.
    virtual bool schemaChangesInTransaction() const { return false; }

    // ---- The company-wide lock and bounded lock waits (store/company_lock.h)
    // On the servers the lock is a session lock of the company connection, named for the company database.
    // The query that takes it, waiting at most waitMs: a row whose field "Taken" is 1 when it was taken (on
    // PostgreSQL the wait is bounded by the session's lock wait, and running out raises).
    virtual QString takeLockSql(const QString &dbName, int waitMs) const = 0;
    // The query that gives it back.
    virtual QString releaseLockSql(const QString &dbName) const = 0;
    // The session's own lock waits: a query that reads them (empty when the kind has none to set), the
    // statements that bound every lock wait to waitMs, and those that put back what the query read.
    virtual QString lockWaitsSql() const = 0;
    virtual QStringList boundLockWaitsSql(int waitMs) const = 0;
    virtual QStringList restoreLockWaitsSql(const dao::Recordset &saved) const = 0;
    // True when a statement failed because a lock another session holds was not given up in time (or the
    // wait ended in a deadlock).
    virtual bool isLockWaitFailure(const dao::EngineError &error) const = 0;

    // The file database has no session locks: its company-wide lock is a row of the lock table, named
    // lockTableName() (empty on the other kinds). The statements clear a lock older than staleMs, insert the
    // holder's row (which fails while another row is there), read the row that is there, and delete the
    // holder's row.
    virtual QString lockTableName() const { return {}; }
    virtual QString clearStaleLockSql(int staleMs) const
    {
        (void)staleMs;
        return {};
    }
    virtual QString insertLockSql(const QString &holder) const
    {
        (void)holder;
        return {};
    }
    virtual QString lockRowSql() const { return {}; }
    virtual QString deleteLockSql(const QString &holder) const
    {
        (void)holder;
        return {};
    }

protected:
    static QString lower(const QString &s) { return s.toLower(); }
};

} // namespace vendora
