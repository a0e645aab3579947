/*
 * Builds the SQL text that each database kind needs for schema work: column types, catalogue
 * look-ups, table, column and index changes, and the add-on's company-wide lock.
 * SchemaDialect::forKind turns the host's number for a kind into one shared dialect object, and
 * that object's methods return text for the caller to run; nothing here runs a statement. Some
 * results come back in: the row read with widthSql goes to currentWidth and widenStatements, and
 * the row read with lockWaitsSql goes to restoreLockWaitsSql, so the column aliases in those texts
 * are a contract between the methods. The lock waits are read first, then bounded, and restored
 * after the work. An empty text or list means that the kind has no such statement.
 */
#include "store/schema_dialect.h"

#include "records/schema_records.h"
#include "runtime/text.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>

namespace vendora {

namespace {

// The width inside the brackets of a text type. Zero and negative sizes fall back to 255, so 40
// gives "40" and 0 gives "255".
QString textWidth(qint16 size)
{
    return QString::number(size > 0 ? size : 255);
}

// The MySQL-family catalogue's column default as a literal that can be repeated in a column definition.
// MariaDB gives an expression ('' or 'N' already quoted, numbers and functions bare); MySQL gives a text
// default unquoted (an empty default as an empty text), which must be quoted again before it is repeated.
QString mysqlDefaultLiteral(const QString &catalogueText)
{
    // The trimmed copy serves the tests and the defaults that go back bare. The quoted return at
    // the end takes the untrimmed text, so blanks that belong to a text default survive.
    const QString t = catalogueText.trimmed();
    if (t.startsWith(u'\''))
        return t;
    // Conversion fails on an empty text, so an empty MySQL default falls through to the last line
    // and becomes ''. By the same path N becomes 'N' and O'Brien becomes 'O''Brien', while 0 goes
    // back bare.
    bool numeric = false;
    t.toDouble(&numeric);
    if (numeric || text::equalsNoCase(t, QStringLiteral("NULL")) || t.endsWith(u')')
        || t.startsWith(QStringLiteral("CURRENT_TIMESTAMP"), Qt::CaseInsensitive))
        return t;
    return u'\'' + QString(catalogueText).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The name of the company-wide lock where the kind names locks itself.
const QString kLockName = QStringLiteral("TAVO Pelan");

// A text literal of a statement the add-on runs itself.
QString quotedText(const QString &text)
{
    // Doubles each single quote so that the value cannot end the literal early: O'Neil becomes
    // 'O''Neil'. The copy is needed because replace changes the string it is called on. This is
    // for values, not for table or column names.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Turns one saved setting back into digits for a SET statement. A field that the row lacks gives
// "0" instead of being asked for.
QString savedNumber(const dao::Recordset &saved, const QString &field)
{
    return QString::number(saved.HasField(field) ? saved.Fields(field).toLong() : 0);
}

// A missing field, a null and a blank text count as the same. The order matters: the field is read
// only once it is known to exist, and its text only once it is known not to be null.
bool fieldIsBlank(const dao::Recordset &row, const QString &name)
{
    return !row.HasField(name) || row.Fields(name).IsNull() || text::isBlank(row.Fields(name).toText());
}

// SQL Server, and every kind the host numbers otherwise. Only kind 2 itself widens columns: for an
// unknown kind the width read would name catalogue views that may not be there.
class SqlServerDialect : public SchemaDialect
{
public:
    explicit SqlServerDialect(bool widens) : m_widens(widens) {}

    // The size counts for code 10 alone: 50 gives NVARCHAR(50). A code that is not listed gives an
    // empty text, and the methods that join type and default do not test for it, so callers have
    // to pass listed codes.
    QString columnType(qint16 code, qint16 size) const override
    {
        switch (code) {
        case 1: return QStringLiteral("BIT");
        case 3: return QStringLiteral("SMALLINT");
        case 4: return QStringLiteral("INT");
        case 6: return QStringLiteral("REAL");
        case 7: return QStringLiteral("FLOAT");
        case 8: return QStringLiteral("DATETIME");
        case 10: return QStringLiteral("NVARCHAR(") + textWidth(size) + QStringLiteral(")");
        case 12: return QStringLiteral("NTEXT");
        case 17: return QStringLiteral("IMAGE");
        default: return {};
        }
    }
    // Has to cover the same codes as columnType, because columnClause and addColumnSql put the two
    // results side by side. For code 8 SQL Server reads the 0 as its base date, 1900-01-01.
    QString defaultValue(qint16 code) const override
    {
        switch (code) {
        case 1: case 3: case 4: case 6: case 7: case 8: return QStringLiteral("0");
        case 10: case 12: case 17: return QStringLiteral("''");
        default: return {};
        }
    }

    // Exact to the character: the host's tools compare these texts.
    QString catalogueColumnsSql(const QString &) const override
    {
        // The pieces join to "select c.name as'Column', o.name as 'table' from syscolumns ...",
        // with no blank before 'Column'. Type 'U' keeps the list to user tables. The database name
        // is not needed, since these views show the current database.
        return QStringLiteral("select c.name as") + QStringLiteral("'Column'") + QStringLiteral(", o.name as ")
               + QStringLiteral("'table'")
               + QStringLiteral(" from syscolumns c, sysobjects o  where c.id = o.id and o.type ='U' order by o.name,c.name ");
    }
    QString catalogueIndexesSql(const QString &) const override
    {
        // Only indexes whose name starts with a digit are listed: "1" or "2A" appears, "PK_Orders"
        // does not.
        return QStringLiteral("select i.name as") + QStringLiteral("'Index'") + QStringLiteral(", o.name as ")
               + QStringLiteral("'table'")
               + QStringLiteral(" from sysindexes i, sysobjects o  where i.id = o.id and o.type ='U' and i.name like "
                                "'[0-9]%' order by o.name,i.name ");
    }

    QString tableExistsSql(const QString &table, const QString &) const override
    {
        return QStringLiteral("SP_TABLES ") + table;
    }
    QString columnExistsSql(const QString &table, const QString &column, const QString &) const override
    {
        // The procedure takes its arguments by position: the two NULLs stand for owner and
        // qualifier, so that the column name arrives as the fourth.
        return QStringLiteral("SP_COLUMNS ") + table + QStringLiteral(",NULL,NULL,[") + column + QStringLiteral("]");
    }
    QString indexExistsSql(const QString &table, const QString &index, const QString &) const override
    {
        return QStringLiteral("SP_INDEXES_ROWSET ") + table + QStringLiteral(",[") + index + QStringLiteral("]");
    }

    QString createTableHead(const QString &table) const override
    {
        // The bracket stays open; the column clauses and the closing bracket have to follow.
        return QStringLiteral("CREATE TABLE [dbo].") + table + QStringLiteral("(");
    }
    // Brackets the raw name itself and ignores the quoted one. There is no DEFAULT here because
    // SQL Server refuses a default on an identity column, which is why columnClause returns this
    // text alone.
    QString autoIncrementClause(const QString &, const QString &name) const override
    {
        return QStringLiteral("[") + name + QStringLiteral("] INT IDENTITY(1,1) NOT NULL ");
    }

    // The LEFT JOIN keeps the row of a column that has no default; ConstraintName is then null and
    // widenStatements neither drops nor adds a constraint. An inner join would return no row for
    // such a column, and its width would stay unknown.
    QString widthSql(const QString &table, const QString &column, const QString &) const override
    {
        if (!m_widens)
            return {};
        // Nullability and the default's definition are read too, so that widening keeps them: SQL Server
        // makes a column nullable when ALTER COLUMN does not repeat NOT NULL, and the default constraint
        // must be dropped before the column can change.
        return QStringLiteral("SELECT c.max_length AS length, df.name AS ConstraintName, c.is_nullable AS Nullable, "
                              "df.definition AS DefaultDefinition FROM sys.columns c LEFT JOIN sys.default_constraints df "
                              "ON c.default_object_id = df.object_id INNER JOIN sys.tables t ON t.object_id = c.object_id "
                              "WHERE t.name = '")
               + table + QStringLiteral("' AND c.name = '") + column + QStringLiteral("'");
    }
    // Gives the width in characters, to be compared with a wanted size: 100 bytes give 50. A null
    // and NVARCHAR(MAX) both give -1, so -1 means "no limit known" and not a narrow column.
    qint64 currentWidth(const dao::Recordset &row) const override
    {
        const dao::FieldValue f = row.Fields(QStringLiteral("length"));
        if (f.IsNull())
            return -1;
        const qint64 bytes = f.toLong();
        if (bytes < 0) // -1: NVARCHAR(MAX), unbounded
            return -1;
        // The catalogue counts bytes of a two-byte-per-character column.
        return qint64(std::llround(double(bytes) / 2.0));
    }
    // The order is fixed: drop the constraint, change the column, add the constraint again under
    // its old name. For table T, column C, type NVARCHAR(100), constraint DF1 and definition (''),
    // the list is ALTER TABLE [T] DROP CONSTRAINT [DF1], then ALTER TABLE [T] ALTER COLUMN [C]
    // NVARCHAR(100) NOT NULL, then ALTER TABLE [T] ADD CONSTRAINT [DF1] DEFAULT ('') FOR [C].
    // Without a default only the middle statement remains.
    QStringList widenStatements(const QString &table, const QString &column, const QString &typeText,
                                const dao::Recordset &row) const override
    {
        QStringList out;
        const bool hasDefault = !fieldIsBlank(row, QStringLiteral("ConstraintName"));
        const QString constraint = hasDefault ? text::trim(row.Fields(QStringLiteral("ConstraintName")).toText()) : QString();
        if (hasDefault)
            out << QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] DROP CONSTRAINT [") + constraint
                       + QStringLiteral("]");
        QString alter = QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ALTER COLUMN [") + column
                        + QStringLiteral("] ") + typeText;
        // A row without the Nullable field counts as NOT NULL, which is how columnClause and
        // addColumnSql create columns.
        const bool nullable = row.HasField(QStringLiteral("Nullable")) && row.Fields(QStringLiteral("Nullable")).toBool();
        if (!nullable)
            alter += QStringLiteral(" NOT NULL");
        out << alter;
        if (hasDefault && !fieldIsBlank(row, QStringLiteral("DefaultDefinition")))
            out << QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ADD CONSTRAINT [") + constraint
                       + QStringLiteral("] DEFAULT ") + row.Fields(QStringLiteral("DefaultDefinition")).toText()
                       + QStringLiteral(" FOR [") + column + QStringLiteral("]");
        return out;
    }

    // Starts with a blank so that CREATE or CREATE UNIQUE can stand in front, and leaves the
    // bracket open for the column list.
    QString createIndexHead(const QString &table, const QString &index) const override
    {
        return QStringLiteral(" INDEX [") + index + QStringLiteral("] ON ") + table + QStringLiteral(" (");
    }
    QString indexPresentSql(const QString &table, const QString &fullName) const override
    {
        return QStringLiteral("SP_INDEXES_ROWSET ") + table + QStringLiteral(", [") + fullName + QStringLiteral("]");
    }
    QStringList replaceIndexStatements(const QString &, const QString &, const QString &createSql) const override
    {
        // Replaces the index in one statement, so there is no moment without it. SQL Server
        // accepts Drop_Existing only when an index of that name is there, so this is for an index
        // already found, and createSql must be complete up to its closing bracket.
        return {createSql + QStringLiteral(" With Drop_Existing")};
    }
    QString listIndexesSql(const QString &table, const QString &) const override
    {
        return QStringLiteral("SP_INDEXES_ROWSET ") + table;
    }
    QString dropIndexSql(const QString &table, const QString &index) const override
    {
        // Index names are unique only within their table on SQL Server, so the table has to be
        // part of the name.
        return QStringLiteral("Drop Index ") + table + QStringLiteral(".[") + index + QStringLiteral("]");
    }
    QString columnPresentSql(const QString &table, const QString &column) const override
    {
        return QStringLiteral("SP_COLUMNS ") + table + QStringLiteral(",NULL,NULL,") + column;
    }
    QString dropColumnSql(const QString &table, const QString &, const QString &column) const override
    {
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN [") + column + QStringLiteral("]");
    }

    // SQL Server rolls table and index changes back together with the transaction they ran in.
    bool schemaChangesInTransaction() const override { return true; }

    // An application lock of the session, which lives in the database itself: its name needs no database.
    QString takeLockSql(const QString &, int waitMs) const override
    {
        // The procedure returns 0 when the lock is granted at once, 1 when it is granted after a
        // wait and a negative number otherwise, so 0 and 1 give Taken = 1 and -1 gives 0. With
        // 'Session' as owner the lock outlives the end of a transaction and stays until it is
        // released or the session closes.
        return QStringLiteral("DECLARE @Result INT; EXEC @Result = sp_getapplock @Resource = ") + quotedText(kLockName)
               + QStringLiteral(", @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = ")
               + QString::number(waitMs) + QStringLiteral("; SELECT CASE WHEN @Result >= 0 THEN 1 ELSE 0 END AS Taken");
    }
    QString releaseLockSql(const QString &) const override
    {
        // Resource and owner have to match those of takeLockSql. Released is the procedure's own
        // return value, so 0 means success here, whereas MySQL's RELEASE_LOCK answers 1.
        return QStringLiteral("DECLARE @Result INT; EXEC @Result = sp_releaseapplock @Resource = ") + quotedText(kLockName)
               + QStringLiteral(", @LockOwner = 'Session'; SELECT @Result AS Released");
    }
    QString lockWaitsSql() const override { return QStringLiteral("SELECT @@LOCK_TIMEOUT AS LockTimeout"); }
    QStringList boundLockWaitsSql(int waitMs) const override
    {
        // The setting is in milliseconds, so the wait goes in unchanged: 5000 gives SET
        // LOCK_TIMEOUT 5000. It holds for the whole session until it is set again, hence the
        // restore.
        return {QStringLiteral("SET LOCK_TIMEOUT ") + QString::number(waitMs)};
    }
    QStringList restoreLockWaitsSql(const dao::Recordset &saved) const override
    {
        // The value is signed: SQL Server's default of -1, wait without limit, comes back as -1.
        return {QStringLiteral("SET LOCK_TIMEOUT ") + savedNumber(saved, QStringLiteral("LockTimeout"))};
    }
    // 1222: lock request time out period exceeded; 1205: chosen as a deadlock victim.
    bool isLockWaitFailure(const dao::EngineError &error) const override
    {
        return error.Number == 1222 || error.Number == 1205;
    }

private:
    // False makes widthSql return an empty text, which also leaves no row for widenStatements to
    // work from.
    bool m_widens;
};

// The file database: tables change through the DAO catalogue; these are the statements it still runs.
class AccessDialect : public SqlServerDialect
{
public:
    // Passing false keeps the sys.columns read of widthSql away from the file database, which has
    // no such view. Whatever is not overridden below still comes from SqlServerDialect,
    // defaultValue among it, so a change there reaches this kind too.
    AccessDialect() : SqlServerDialect(false) {}

    // Brackets the raw column name instead of using the quoted one. With no WHERE the statement
    // overwrites the column in every row, so it suits a column that was just added: for code 4 it
    // reads UPDATE T SET [C] = 0.
    QString fillColumnSql(const QString &table, const QString &, const QString &column, qint16 code) const override
    {
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [") + column + QStringLiteral("] = ")
               + defaultValue(code);
    }
    // The file database calls its sized text type TEXT and counts characters: code 10 with width
    // 100 ends in TEXT(100).
    QString fileWidenSql(const QString &table, const QString &column, qint16 code, qint16 width) const override
    {
        return QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ALTER COLUMN [") + column
               + QStringLiteral("] ") + (code == 10 ? QStringLiteral("TEXT") : QString()) + QStringLiteral("(")
               + QString::number(width) + QStringLiteral(")");
    }

    // The engine's table changes are not undone with a transaction.
    bool schemaChangesInTransaction() const override { return false; }

    // No session locks and no lock waits of the session to set: the lock is a row of the lock table.
    QString takeLockSql(const QString &, int) const override { return {}; }
    QString releaseLockSql(const QString &) const override { return {}; }
    QString lockWaitsSql() const override { return {}; }
    QStringList boundLockWaitsSql(int) const override { return {}; }
    QStringList restoreLockWaitsSql(const dao::Recordset &) const override { return {}; }
    // Could not update, currently locked (3218, 3260); could not lock the table, in use (3211); the table is
    // opened exclusively by another user (3008).
    bool isLockWaitFailure(const dao::EngineError &error) const override
    {
        return error.Number == 3218 || error.Number == 3260 || error.Number == 3211 || error.Number == 3008;
    }
    // The four statements below repeat this table name literally and rely on its columns LockName,
    // Holder and TakenAt, so the table and the statements have to change together.
    QString lockTableName() const override { return QStringLiteral("PelanLock"); }
    // Frees a lock whose holder went away without deleting its row. DateAdd gets whole seconds,
    // cut down from milliseconds: 90500 gives 90. Below 1000 the division gives 0, and the minimum
    // of 1 keeps a row taken a moment ago from counting as stale at once. The age is measured with
    // Now(), as insertLockSql wrote it.
    QString clearStaleLockSql(int staleMs) const override
    {
        return QStringLiteral("DELETE FROM PelanLock WHERE LockName = ") + quotedText(kLockName)
               + QStringLiteral(" AND TakenAt < DateAdd('s', -") + QString::number(std::max(1, staleMs / 1000))
               + QStringLiteral(", Now())");
    }
    QString insertLockSql(const QString &holder) const override
    {
        return QStringLiteral("INSERT INTO PelanLock (LockName, Holder, TakenAt) VALUES (") + quotedText(kLockName)
               + QStringLiteral(", ") + quotedText(holder) + QStringLiteral(", Now())");
    }
    QString lockRowSql() const override
    {
        return QStringLiteral("SELECT Holder, TakenAt FROM PelanLock WHERE LockName = ") + quotedText(kLockName);
    }
    // The Holder condition matters after a stale lock was cleared: a late holder then finds no row
    // of its own and leaves the row of the new holder alone.
    QString deleteLockSql(const QString &holder) const override
    {
        return QStringLiteral("DELETE FROM PelanLock WHERE LockName = ") + quotedText(kLockName)
               + QStringLiteral(" AND Holder = ") + quotedText(holder);
    }
};

class PostgreSqlDialect : public SchemaDialect
{
public:
    // The codes are the same as in the other dialects; only the type names differ. VARCHAR counts
    // characters here, so a width read back from the catalogue compares directly with the size.
    QString columnType(qint16 code, qint16 size) const override
    {
        switch (code) {
        case 1: return QStringLiteral("BOOLEAN");
        case 3: return QStringLiteral("SMALLINT");
        case 4: return QStringLiteral("INT");
        case 6: return QStringLiteral("REAL");
        case 7: return QStringLiteral("DOUBLE PRECISION");
        case 8: return QStringLiteral("TIMESTAMP");
        case 10: return QStringLiteral("VARCHAR(") + textWidth(size) + QStringLiteral(")");
        case 12: return QStringLiteral("TEXT");
        case 17: return QStringLiteral("Bytea");
        default: return {};
        }
    }
    // PostgreSQL accepts no integer as the default of a BOOLEAN or TIMESTAMP column, hence FALSE
    // and CURRENT_TIMESTAMP where SQL Server takes 0. With fillColumnSql, code 8 therefore stamps
    // the rows with the time of the update.
    QString defaultValue(qint16 code) const override
    {
        switch (code) {
        case 1: return QStringLiteral("FALSE");
        case 3: case 4: case 6: case 7: return QStringLiteral("0");
        case 8: return QStringLiteral("CURRENT_TIMESTAMP");
        case 10: case 12: case 17: return QStringLiteral("''");
        default: return {};
        }
    }

    QString catalogueColumnsSql(const QString &) const override
    {
        return QStringLiteral("SELECT column_name as Column,table_name as table FROM information_schema.columns WHERE "
                              "table_schema = 'public' Order By table_name,column_name");
    }
    QString catalogueIndexesSql(const QString &) const override
    {
        return QStringLiteral("Select indexname as Index,tablename as table from PG_INDEXES where schemaname = 'public' "
                              "Order By tablename,indexname");
    }
    // The catalogue lists indexes under their full stored name, so the short name has to be
    // prefixed before it can be found in that list.
    QString catalogueIndexName(const QString &table, const QString &index) const override
    {
        return fullIndexName(table, index);
    }

    QString tableExistsSql(const QString &table, const QString &) const override
    {
        // PostgreSQL stores unquoted names in lower case and compares catalogue text by case: a
        // table created as Orders is found only as 'orders'.
        return QStringLiteral("Select * from pg_tables where tablename='") + lower(table) + QStringLiteral("'");
    }
    QString columnExistsSql(const QString &table, const QString &column, const QString &) const override
    {
        return QStringLiteral("SELECT * FROM information_schema.columns WHERE table_name = '") + lower(table)
               + QStringLiteral("' and column_name='") + lower(column) + QStringLiteral("'");
    }
    QString indexExistsSql(const QString &table, const QString &index, const QString &) const override
    {
        return QStringLiteral("Select * from PG_INDEXES where TableName = '") + lower(table)
               + QStringLiteral("' and INDEXName = 'idx_") + lower(table) + QStringLiteral("_") + index
               + QStringLiteral("'");
    }

    QString createTableHead(const QString &table) const override
    {
        return QStringLiteral("CREATE TABLE ") + table + QStringLiteral("(");
    }
    // GENERATED ALWAYS makes the server refuse an INSERT that names a value for this column,
    // unless the statement overrides it. An identity column is NOT NULL by itself, so the clause
    // does not say so.
    QString autoIncrementClause(const QString &quotedName, const QString &) const override
    {
        return quotedName + QStringLiteral(" INT GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT BY 1) ");
    }

    // The length is in characters, so the currentWidth of the base class reads it without halving.
    // A TEXT column has a null length and comes out as -1.
    QString widthSql(const QString &table, const QString &column, const QString &) const override
    {
        return QStringLiteral("SELECT character_maximum_length as length FROM information_schema.columns WHERE "
                              "table_schema = 'public' and table_name = '")
               + lower(table) + QStringLiteral("' and column_name='") + lower(column) + QStringLiteral("'");
    }
    // ALTER COLUMN ... TYPE keeps NOT NULL and the default on PostgreSQL.
    QStringList widenStatements(const QString &table, const QString &column, const QString &typeText,
                                const dao::Recordset &) const override
    {
        return {QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + column
                + QStringLiteral(" TYPE ") + typeText};
    }

    // Index names are unique per schema on PostgreSQL, not per table, so the table becomes part of
    // the name: Orders and 1 give idx_orders_1. Without it, two tables could not both have an
    // index 1.
    QString fullIndexName(const QString &table, const QString &index) const override
    {
        return QStringLiteral("idx_") + lower(table) + QStringLiteral("_") + index;
    }
    QString createIndexHead(const QString &table, const QString &index) const override
    {
        return QStringLiteral(" INDEX ") + fullIndexName(table, index) + QStringLiteral(" ON ") + table
               + QStringLiteral(" (");
    }
    // Takes the name already prefixed by fullIndexName. The whole text is lowered at the end, so
    // both literals match the stored lower-case names; the keywords do not mind.
    QString indexPresentSql(const QString &table, const QString &fullName) const override
    {
        return (QStringLiteral("Select * from PG_INDEXES where TableName = '") + table
                + QStringLiteral("' and INDEXName = '") + fullName + QStringLiteral("'"))
            .toLower();
    }
    // One text: the server runs both statements in one implicit transaction and reports a failure of either.
    QStringList replaceIndexStatements(const QString &, const QString &fullName, const QString &createSql) const override
    {
        // The drop comes first because createSql creates an index of the same name.
        return {QStringLiteral("Drop Index ") + fullName + QStringLiteral(";") + createSql + QStringLiteral(";")};
    }
    // Indexes that back a constraint cannot be dropped as indexes; the add-on's tables have none.
    QString listIndexesSql(const QString &table, const QString &) const override
    {
        // An index that backs a primary key or a unique constraint carries the constraint's name,
        // so comparing names with pg_constraint leaves it out.
        return QStringLiteral("SELECT indexname AS index_name FROM pg_indexes WHERE schemaname = 'public' AND "
                              "tablename = '")
               + lower(table)
               + QStringLiteral("' AND indexname NOT IN (SELECT conname FROM pg_constraint) ORDER BY indexname");
    }
    // Expects the full name, as listIndexesSql returns it, and adds no prefix. The table is not
    // needed because the name is unique in the schema.
    QString dropIndexSql(const QString &, const QString &index) const override
    {
        return QStringLiteral("DROP INDEX ") + index;
    }
    bool dropIndexTestsLive() const override { return true; }
    QString dropColumnSql(const QString &table, const QString &quotedName, const QString &) const override
    {
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") + quotedName;
    }

    bool schemaChangesInTransaction() const override { return true; }

    // Advisory locks belong to the database they are taken in, so one key serves every company. The wait
    // is the session's lock wait, bounded before the lock is taken.
    QString takeLockSql(const QString &, int) const override
    {
        // The function waits until it has the lock and returns nothing useful, so a row coming
        // back at all means success and Taken is a constant 1. When the wait runs out the
        // statement fails with 55P03, which isLockWaitFailure recognises. boundLockWaitsSql has to
        // run before this; with a lock_timeout of 0 the wait has no end.
        return QStringLiteral("SELECT 1 AS Taken FROM pg_advisory_lock(") + QString::number(kAdvisoryKey)
               + QStringLiteral(")");
    }
    QString releaseLockSql(const QString &) const override
    {
        // Must name the same key, in the session that took the lock. An advisory lock of this sort
        // counts how often it was taken, so each take needs its own release, and a rollback does
        // not free it.
        return QStringLiteral("SELECT pg_advisory_unlock(") + QString::number(kAdvisoryKey)
               + QStringLiteral(") AS Released");
    }
    QString lockWaitsSql() const override
    {
        return QStringLiteral("SELECT current_setting('lock_timeout') AS lock_timeout");
    }
    QStringList boundLockWaitsSql(int waitMs) const override
    {
        return {QStringLiteral("SET lock_timeout = ") + QString::number(waitMs)};
    }
    // The server reports the setting as text with a unit, such as 5s, so it is put back as a
    // quoted text: SET lock_timeout = '5s'. Reading it as a number would lose the unit. A missing
    // field gives '0', which on PostgreSQL means no limit.
    QStringList restoreLockWaitsSql(const dao::Recordset &saved) const override
    {
        const QString before = saved.HasField(QStringLiteral("lock_timeout"))
                                   ? saved.Fields(QStringLiteral("lock_timeout")).toText()
                                   : QStringLiteral("0");
        return {QStringLiteral("SET lock_timeout = ") + quotedText(before)};
    }
    // 55P03 lock_not_available (the lock wait ran out); 40P01 deadlock_detected.
    bool isLockWaitFailure(const dao::EngineError &error) const override
    {
        // PostgreSQL identifies its errors by the five-character SQLSTATE, so this kind compares
        // that and not the number.
        return error.SqlState == u"55P03" || error.SqlState == u"40P01";
    }

private:
    // Sessions exclude each other only when they use the same number; changing it would let
    // programs with the old and the new key hold the lock side by side.
    static constexpr qint64 kAdvisoryKey = 0x5441564F50656C61; // "TAVOPela"
};

class MySqlDialect : public SchemaDialect
{
public:
    QString columnType(qint16 code, qint16 size) const override
    {
        switch (code) {
        case 1: return QStringLiteral("BIT");
        case 3: return QStringLiteral("SMALLINT");
        case 4: return QStringLiteral("INT");
        case 6: return QStringLiteral("FLOAT");
        // FLOAT is single precision on MySQL: amounts would lose digits.
        case 7: return QStringLiteral("DOUBLE");
        case 8: return QStringLiteral("DATETIME");
        case 10: return QStringLiteral("NVARCHAR(") + textWidth(size) + QStringLiteral(")");
        case 12: return QStringLiteral("LONGTEXT");
        case 17: return QStringLiteral("LONGBLOB");
        default: return {};
        }
    }
    // The '' for codes 12 and 17 is still needed by fillColumnSql, although columnClause leaves
    // the default out for these types.
    QString defaultValue(qint16 code) const override
    {
        switch (code) {
        case 1: case 3: case 4: case 6: case 7: return QStringLiteral("0");
        case 8: return QStringLiteral("CURRENT_TIMESTAMP");
        case 10: case 12: case 17: return QStringLiteral("''");
        default: return {};
        }
    }

    QString catalogueColumnsSql(const QString &dbName) const override
    {
        // information_schema covers every database of the server, so the company database has to
        // be named. The aliases stand in backticks because Column and Table are reserved words.
        return QStringLiteral("SELECT column_name AS `Column`, table_name AS `table` FROM information_schema.columns "
                              "WHERE table_schema = '")
               + dbName + QStringLiteral("' ORDER BY `table`, `Column`");
    }
    QString catalogueIndexesSql(const QString &dbName) const override
    {
        // The statistics view has one row for each column of an index; without DISTINCT an index
        // on three columns would be listed three times.
        return QStringLiteral("SELECT DISTINCT index_name AS `Index`, table_name AS `table` FROM "
                              "information_schema.statistics WHERE table_schema = '")
               + dbName + QStringLiteral("' ORDER BY `table`, `Index`");
    }

    QString tableExistsSql(const QString &table, const QString &dbName) const override
    {
        return QStringLiteral("Select * from information_schema.TABLES where Table_Schema='") + dbName
               + QStringLiteral("' and Table_Name='") + table + QStringLiteral("'");
    }
    QString columnExistsSql(const QString &table, const QString &column, const QString &dbName) const override
    {
        return QStringLiteral("SELECT * FROM information_schema.`columns` WHERE Table_Schema='") + dbName
               + QStringLiteral("' and table_name = '") + lower(table) + QStringLiteral("' and column_name='")
               + lower(column) + QStringLiteral("'");
    }
    QString indexExistsSql(const QString &table, const QString &index, const QString &dbName) const override
    {
        return QStringLiteral("Select * from information_schema.statistics where table_schema ='") + dbName
               + QStringLiteral("' and table_name = '") + table + QStringLiteral("' and Index_Name = '") + index
               + QStringLiteral("'");
    }

    QString createTableHead(const QString &table) const override
    {
        return QStringLiteral("CREATE TABLE ") + table + QStringLiteral("(");
    }
    // Long text and byte columns take no literal default on MySQL.
    QString columnClause(const QString &quotedName, const udtTableFld &fld) const override
    {
        // Leaves out NOT NULL along with the default, so these columns may hold null. An
        // auto-increment field goes on to the base class whatever its type code.
        if (!fld.AutoIncrement && (fld.FldType == 12 || fld.FldType == 17))
            return quotedName + QStringLiteral(" ") + columnType(fld.FldType, fld.FldSize);
        return SchemaDialect::columnClause(quotedName, fld);
    }
    // MySQL demands that an auto-increment column is a key, so the primary key is declared in the
    // same clause; the table can then have no second PRIMARY KEY.
    QString autoIncrementClause(const QString &, const QString &name) const override
    {
        return QStringLiteral("`") + name + QStringLiteral("` INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (`") + name
               + QStringLiteral("`)");
    }
    // Wide rows of many text columns exceed the strict row-size check; the check is off while creating.
    QStringList createTableStatements(const QString &createSql) const override
    {
        // The setting belongs to the session, so the three statements have to run on one
        // connection and in this order. The strict check stays off for that session until the
        // third has run.
        return {QStringLiteral("SET innodb_strict_mode = 0;"), createSql, QStringLiteral("SET innodb_strict_mode = 1;")};
    }

    // MODIFY COLUMN replaces the whole column definition, so NOT NULL and the default are read and repeated.
    QString widthSql(const QString &table, const QString &column, const QString &dbName) const override
    {
        return QStringLiteral("SELECT character_maximum_length as length, is_nullable as nullable, column_default as "
                              "defaultvalue FROM information_schema.columns WHERE Table_Schema='")
               + dbName + QStringLiteral("' and table_name ='") + table + QStringLiteral("' and column_name='") + column
               + QStringLiteral("'");
    }
    // For table T, column C, type NVARCHAR(100), nullable NO and the default N, the text is ALTER
    // TABLE T MODIFY COLUMN C NVARCHAR(100) NOT NULL DEFAULT 'N'.
    QStringList widenStatements(const QString &table, const QString &column, const QString &typeText,
                                const dao::Recordset &row) const override
    {
        QString sql = QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" MODIFY COLUMN ") + column
                      + QStringLiteral(" ") + typeText;
        if (row.HasField(QStringLiteral("nullable"))
            && text::equalsNoCase(row.Fields(QStringLiteral("nullable")).toText(), QStringLiteral("NO")))
            sql += QStringLiteral(" NOT NULL");
        // A null means that the column has no default, while an empty text is a real default and
        // becomes ''. MariaDB reports a default of null as the word NULL, which
        // mysqlDefaultLiteral passes on unquoted.
        if (row.HasField(QStringLiteral("defaultvalue")) && !row.Fields(QStringLiteral("defaultvalue")).IsNull())
            sql += QStringLiteral(" DEFAULT ") + mysqlDefaultLiteral(row.Fields(QStringLiteral("defaultvalue")).toText());
        return {sql};
    }

    QString createIndexHead(const QString &table, const QString &index) const override
    {
        return QStringLiteral(" INDEX `") + index + QStringLiteral("` ON ") + table + QStringLiteral(" (");
    }
    QString indexPresentSql(const QString &table, const QString &fullName) const override
    {
        return QStringLiteral("SHOW INDEX FROM ") + table + QStringLiteral(" WHERE Key_name = '") + fullName
               + QStringLiteral("'");
    }
    // Two statements: in one text the client library reports only the first one's outcome, so a failing
    // CREATE would pass unnoticed with the old index already gone.
    QStringList replaceIndexStatements(const QString &table, const QString &fullName, const QString &createSql) const override
    {
        // The drop comes first because the new index takes the same name; the caller has to run
        // the texts one by one and in order.
        return {QStringLiteral("Alter Table `") + table + QStringLiteral("` Drop Index `") + fullName + QStringLiteral("`;"),
                createSql + QStringLiteral(";")};
    }
    QString listIndexesSql(const QString &table, const QString &dbName) const override
    {
        return QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.statistics WHERE TABLE_NAME = '")
               + table + QStringLiteral("' and TABLE_SCHEMA = '") + dbName + QStringLiteral("'");
    }
    QString dropIndexSql(const QString &table, const QString &index) const override
    {
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP INDEX `") + index + QStringLiteral("`;");
    }
    QString dropColumnSql(const QString &table, const QString &quotedName, const QString &) const override
    {
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") + quotedName;
    }

    // Named locks belong to the whole server, so the name carries the company database; a name is at most 64
    // characters, and a longer one gives way to a digest of the database name.
    QString takeLockSql(const QString &dbName, int waitMs) const override
    {
        // GET_LOCK counts in seconds. Dividing by 1000.0 keeps the fraction, so 1500 gives 1.500,
        // where a whole-number division would give 1. Taken is 1 when the lock was granted, 0 when
        // the wait ran out and null on an error.
        return QStringLiteral("SELECT GET_LOCK(") + quotedText(lockName(dbName)) + QStringLiteral(", ")
               + QString::number(waitMs / 1000.0, 'f', 3) + QStringLiteral(") AS Taken");
    }
    QString releaseLockSql(const QString &dbName) const override
    {
        // Released is 1 on success, 0 when another session holds the lock and null when no lock of
        // that name exists. The name comes from the same lockName call as in takeLockSql, so both
        // need the same database name.
        return QStringLiteral("SELECT RELEASE_LOCK(") + quotedText(lockName(dbName)) + QStringLiteral(") AS Released");
    }
    QString lockWaitsSql() const override
    {
        return QStringLiteral("SELECT @@SESSION.lock_wait_timeout AS lock_wait_timeout, "
                              "@@SESSION.innodb_lock_wait_timeout AS innodb_lock_wait_timeout");
    }
    // Table locks (a table another session's transaction has used) and row locks wait separately, each in
    // whole seconds.
    QStringList boundLockWaitsSql(int waitMs) const override
    {
        // Rounds up so that the wait is not shorter than asked: 1500 gives 2499 / 1000 = 2, and
        // 1000 gives 1999 / 1000 = 1. A wait of 0 would give 0, and the minimum raises it to 1,
        // the smallest value both settings take.
        const QString seconds = QString::number(std::max(1, (waitMs + 999) / 1000));
        // The second setting needs no SESSION of its own; the keyword carries over to the
        // assignments after it.
        return {QStringLiteral("SET SESSION lock_wait_timeout = ") + seconds + QStringLiteral(", innodb_lock_wait_timeout = ")
                + seconds};
    }
    QStringList restoreLockWaitsSql(const dao::Recordset &saved) const override
    {
        return {QStringLiteral("SET SESSION lock_wait_timeout = ") + savedNumber(saved, QStringLiteral("lock_wait_timeout"))
                + QStringLiteral(", innodb_lock_wait_timeout = ")
                + savedNumber(saved, QStringLiteral("innodb_lock_wait_timeout"))};
    }
    // 1205: lock wait timeout exceeded (rows and tables alike); 1213: deadlock.
    bool isLockWaitFailure(const dao::EngineError &error) const override
    {
        return error.Number == 1205 || error.Number == 1213;
    }

private:
    // The prefix with its blank is 11 characters long, so a database name of up to 53 characters
    // fits as it is. A longer one is replaced by the 32 hex digits of its MD5, 43 characters in
    // all. The digest only shortens the name; the same database name gives the same lock name each
    // time, which is what lets sessions meet on one lock and release it.
    static QString lockName(const QString &dbName)
    {
        const QString name = kLockName + u' ' + dbName;
        if (name.size() <= 64)
            return name;
        return kLockName + u' '
               + QString::fromLatin1(QCryptographicHash::hash(dbName.toUtf8(), QCryptographicHash::Md5).toHex());
    }
};

} // namespace

// The objects are built on the first call and live until the program ends, so a returned reference
// may be kept. They are const and hold no changing state, which lets all callers share them. A
// number other than 1 to 4 gets the SQL Server texts, but with an empty widthSql.
const SchemaDialect &SchemaDialect::forKind(qint16 dbType)
{
    static const AccessDialect access;
    static const SqlServerDialect sqlServer(true);
    static const SqlServerDialect otherKind(false);
    static const PostgreSqlDialect postgres;
    static const MySqlDialect mysql;
    switch (dbType) {
    case 1: return access;
    case 2: return sqlServer;
    case 3: return postgres;
    case 4: return mysql;
    default: return otherKind;
    }
}

// Both forms of the name go to autoIncrementClause because some kinds use the quoted one and
// others quote the raw one themselves. Type and default come from the actual dialect through the
// virtual calls: on SQL Server a field [Qty] of code 4 gives [Qty] INT NOT NULL DEFAULT 0.
QString SchemaDialect::columnClause(const QString &quotedName, const udtTableFld &fld) const
{
    if (fld.AutoIncrement)
        return autoIncrementClause(quotedName, fld.FldName);
    return quotedName + QStringLiteral(" ") + columnType(fld.FldType, fld.FldSize) + QStringLiteral(" NOT NULL DEFAULT ")
           + defaultValue(fld.FldType);
}

// NOT NULL needs the DEFAULT beside it, or a table that already has rows would refuse the column.
// The text says ADD and not ADD COLUMN because SQL Server does not know the longer form, while
// PostgreSQL and MySQL accept the short one.
QString SchemaDialect::addColumnSql(const QString &table, const QString &quotedName, qint16 code, qint16 size) const
{
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + quotedName + QStringLiteral(" ")
           + columnType(code, size) + QStringLiteral(" NOT NULL  DEFAULT ") + defaultValue(code);
}

// Has no WHERE and so resets the column in the whole table; run it only for a column whose
// contents may be lost. The unnamed parameter is the raw name, which AccessDialect uses instead.
QString SchemaDialect::fillColumnSql(const QString &table, const QString &quotedName, const QString &, qint16 code) const
{
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + quotedName + QStringLiteral(" = ")
           + defaultValue(code);
}

// For kinds whose catalogue counts characters: VARCHAR(50) gives 50, and a null length gives -1,
// as for an unbounded column. The field is read without asking whether it exists, so the row has
// to come from widthSql and its alias has to stay "length".
qint64 SchemaDialect::currentWidth(const dao::Recordset &row) const
{
    const dao::FieldValue f = row.Fields(QStringLiteral("length"));
    return f.IsNull() ? -1 : f.toLong();
}

} // namespace vendora
