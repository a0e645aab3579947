/*
 * Checks the DAO layer against running PostgreSQL and MySQL servers: reading recordsets, reporting
 * errors, transactions, the table catalogue, text literals, the connect string and server notices.
 * The tests of the parameterised suite run once per server kind, on a scratch database in which
 * SetUp builds an Orders table with two rows. conn() and db() reach the same database, so what one
 * writes the other sees. Counts such as 2 after a rollback rest on those two seeded rows, so a
 * change to the seed changes them too. The two plain tests at the end check database names and
 * missing environment settings without the fixture.
 */
#include "support/db_fixture.h"

#include "runtime/text.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace vendora;
using namespace vendora::test;

namespace {

class DaoOnServer : public OnServer
{
protected:
    // Row A-1 has everything but a Note, and row A-2 has nulls in Qty, Amount and OrderDate, so a
    // test can read a value and a null of the same column.
    void SetUp() override
    {
        OnServer::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // statements below would run on a database that was not made.
        if (HasFatalFailure())
            return;
        // PostgreSQL has no type named DOUBLE or DATETIME, so the two column types are chosen per
        // server and put into one CREATE TABLE.
        const QString dbl = kind() == dao::Kind::MySQL ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        const QString date = kind() == dao::Kind::MySQL ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        db().Execute(QStringLiteral("CREATE TABLE Orders (OrderID VARCHAR(100) NOT NULL, Qty INTEGER, Amount %1, "
                                    "OrderDate %2, Note VARCHAR(255))")
                         .arg(dbl, date));
        // The unique index makes a second 'A-1' fail in the error test, and the catalogue test
        // looks it up by this name.
        db().Execute(QStringLiteral("CREATE UNIQUE INDEX IdxOrderID ON Orders (OrderID)"));
        conn().Execute(QStringLiteral("INSERT INTO Orders VALUES ('A-1', 2, 10.5, '2024-04-01 10:30:00', NULL)"));
        conn().Execute(QStringLiteral("INSERT INTO Orders VALUES ('A-2', NULL, NULL, NULL, 'two')"));
    }

    // Runs f, which must throw a RuntimeError for a failed ODBC call, and returns the description
    // of the first entry in the engine's error list. If f does not throw, the test is marked
    // failed and an empty text comes back, so the caller's own checks still run.
    QString failureDescription(const std::function<void()> &f)
    {
        // Clearing first keeps an entry of an earlier statement from being taken for this one's.
        dao::DBEngineErrors().Clear();
        try {
            f();
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::OdbcCallFailed);
            EXPECT_GE(dao::DBEngineErrors().Count(), 1);
            return dao::DBEngineErrors().Item(0).Description;
        }
        ADD_FAILURE() << "the statement did not fail";
        return {};
    }
};

} // namespace

TEST_P(DaoOnServer, RecordsetReadsRowsNullsAndFieldsWithoutRegardToCase)
{
    // ORDER BY fixes which row comes first, and the written column list fixes the ordinals, so
    // that Fields(4) is Note.
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT OrderID, Qty, Amount, OrderDate, Note FROM Orders ORDER BY OrderID"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_FALSE(rs->BOF());
    EXPECT_FALSE(rs->EOF_());
    // The names differ in case from the SELECT on purpose. PostgreSQL also folds unquoted names to
    // lower case, so a lookup by exact case would not work alike on both servers.
    EXPECT_EQ(rs->Fields(QStringLiteral("ORDERID")).toText(), u"A-1");
    EXPECT_EQ(rs->Fields(QStringLiteral("qty")).toLong(), 2);
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("Amount")).toDouble(), 10.5);
    EXPECT_EQ(rs->Fields(QStringLiteral("orderdate")).toDate(), QDateTime(QDate(2024, 4, 1), QTime(10, 30)));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Note")).IsNull());
    // Ordinals count from 0. A null text reads as an empty string rather than raising an error.
    EXPECT_EQ(rs->Fields(4).toText(), QString());

    rs->MoveNext();
    EXPECT_EQ(rs->Fields(0).toText(), u"A-2");
    EXPECT_TRUE(rs->Fields(QStringLiteral("Qty")).IsNull());
    // A null number reads as 0 and a null date as the zero date, so only IsNull tells them from
    // stored values.
    EXPECT_EQ(rs->Fields(QStringLiteral("Qty")).toLong(), 0);
    EXPECT_TRUE(isZeroDate(rs->Fields(QStringLiteral("OrderDate")).toDate()));

    // Stepping past the last row is allowed and sets EOF. Reading a field there throws, yet
    // MoveFirst and MoveLast still bring the recordset back to a row.
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    EXPECT_THROW(rs->Fields(0), RuntimeError);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).toText(), u"A-1");
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(0).toText(), u"A-2");
    EXPECT_THROW(rs->Fields(QStringLiteral("NoSuchField")), RuntimeError);
}

TEST_P(DaoOnServer, EmptyRecordsetIsAtBothEnds)
{
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Orders WHERE OrderID = 'none'"));
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->RecordCount(), 0);
    // With no rows the recordset already stands at EOF, and a move from there throws, unlike the
    // step from the last row to EOF.
    EXPECT_THROW(rs->MoveNext(), RuntimeError);
    EXPECT_THROW(rs->Fields(QStringLiteral("OrderID")), RuntimeError);
}

TEST_P(DaoOnServer, FailingStatementFillsTheErrorList)
{
    const QString missing = failureDescription([&] { conn().Execute(QStringLiteral("SELECT * FROM NoSuchTable")); });
    // The comparison ignores case because PostgreSQL reports the unquoted table name in lower
    // case.
    EXPECT_TRUE(missing.contains(QStringLiteral("nosuchtable"), Qt::CaseInsensitive)) << missing.toStdString();
    EXPECT_TRUE(missing.startsWith(u'[')) << missing.toStdString();

    const QString dup = failureDescription(
        [&] { db().Execute(QStringLiteral("INSERT INTO Orders (OrderID) VALUES ('A-1')")); });
    // The servers word a duplicate key differently, so the text only has to be there.
    EXPECT_FALSE(dup.isEmpty());
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Orders"));
    EXPECT_EQ(rs->Fields(0).toLong(), 2) << "the refused insert left nothing behind";
}

TEST_P(DaoOnServer, LostLinkIsReportedWithItsState)
{
    if (kind() == dao::Kind::MySQL) {
        // KILL needs the session's own id, so it is read over the connection that is about to be
        // ended.
        const QString id = conn().OpenRecordset(QStringLiteral("SELECT CONNECTION_ID()"))->Fields(0).toText();
        // Killing our own session from inside it ends the statement too; the next one finds the link gone.
        try {
            conn().Execute(QStringLiteral("KILL %1").arg(id));
        } catch (const RuntimeError &) {
        }
    } else {
        // The statement that ends the session may itself be reported as failed. That error is
        // swallowed, since the test is about the statement after it.
        try {
            conn().Execute(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
        } catch (const RuntimeError &) {
        }
    }
    const QString text = failureDescription([&] { conn().Execute(QStringLiteral("SELECT 1")); });
    // 08S01 is the ODBC state for a communication link failure.
    EXPECT_TRUE(text.contains(QStringLiteral("08S01"))) << text.toStdString();
}

TEST_P(DaoOnServer, RolledBackTransactionChangesNothing)
{
    {
        // Leaving the block without commit must undo both the DELETE and the INSERT: the count is
        // 2 again, not the 1 that B-1 alone would give.
        dao::Transaction<dao::Connection> t(conn());
        conn().Execute(QStringLiteral("DELETE FROM Orders"));
        conn().Execute(QStringLiteral("INSERT INTO Orders (OrderID) VALUES ('B-1')"));
        // leaves scope without commit
    }
    EXPECT_EQ(conn().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Orders"))->Fields(0).toLong(), 2);
    {
        // The second transaction shows that the connection is usable after a rollback and that
        // commit keeps the change: 2 rows less A-2 leave 1.
        dao::Transaction<dao::Connection> t(conn());
        conn().Execute(QStringLiteral("DELETE FROM Orders WHERE OrderID = 'A-2'"));
        t.commit();
    }
    EXPECT_EQ(conn().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Orders"))->Fields(0).toLong(), 1);
}

TEST_P(DaoOnServer, CatalogueListsTablesFieldsAndIndexes)
{
    dao::TableDefs &defs = db().tableDefs();
    const dao::TableDef *t = defs.Find(QStringLiteral("ORDERS"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Fields.size(), 5);
    // Names are compared without case because the servers store the case of unquoted names
    // differently.
    EXPECT_TRUE(text::equalsNoCase(t->Fields.at(0).Name, QStringLiteral("OrderID")));
    EXPECT_EQ(t->Fields.at(0).Type, dao::FieldType::Text);
    // Size comes from VARCHAR(100), and Required from NOT NULL.
    EXPECT_EQ(t->Fields.at(0).Size, 100);
    EXPECT_TRUE(t->Fields.at(0).Required);
    EXPECT_EQ(t->field(QStringLiteral("amount"))->Type, dao::FieldType::Double);
    EXPECT_EQ(t->field(QStringLiteral("qty"))->Type, dao::FieldType::Long);
    EXPECT_EQ(t->field(QStringLiteral("orderdate"))->Type, dao::FieldType::Date);
    const dao::IndexDef *idx = t->index(QStringLiteral("idxorderid"));
    ASSERT_NE(idx, nullptr);
    EXPECT_TRUE(idx->Unique);
    ASSERT_EQ(idx->Fields.size(), 1);
    EXPECT_TRUE(text::equalsNoCase(idx->Fields.at(0).Name, QStringLiteral("orderid")));
    EXPECT_EQ(defs.Find(QStringLiteral("NoSuchTable")), nullptr);
    EXPECT_THROW(defs.Append(dao::TableDef{}), RuntimeError) << "server tables change through statements";
}

TEST_P(DaoOnServer, NonLatinTextRoundTrips)
{
    const QString hindi = QStringLiteral("नमस्ते दुकान");
    conn().Execute(QStringLiteral("INSERT INTO Orders (OrderID, Note) VALUES ('U-1', '%1')").arg(hindi));
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT Note FROM Orders WHERE OrderID = 'U-1'"));
    EXPECT_EQ(rs->Fields(0).toText(), hindi);
}

// Quoting a text only doubles its quotes, so a backslash must be data on every session, whatever the
// server or the database sets as its default.
TEST_P(DaoOnServer, BackslashInATextLiteralIsDataEvenWhereTheDatabaseDefaultSaysOtherwise)
{
    // The setting is PostgreSQL's own, and at database level it applies to sessions opened
    // afterwards, so conn() would not show its effect.
    if (kind() == dao::Kind::PostgreSQL)
        conn().Execute(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(scratch().name()));
    // A new session picks up the database's defaults.
    const dao::ServerDatabase fresh = dao::openServerDatabase(scratch().address(), scratch().name());
    // The C++ escape sends a single backslash, so the literal is 'ends\'. If the server took the
    // backslash as an escape, the closing quote would become data and the text would run on into
    // the next literal. Column b shows that it ended where it should.
    auto rs = fresh.connection->OpenRecordset(QStringLiteral("SELECT 'ends\\' AS a, 'x' AS b"));
    EXPECT_EQ(rs->Fields(QStringLiteral("a")).toText(), QStringLiteral("ends\\"));
    EXPECT_EQ(rs->Fields(QStringLiteral("b")).toText(), QStringLiteral("x"));
}

TEST_P(DaoOnServer, ConnectStringNamesTheDatabaseButNoPassword)
{
    const QString c = conn().Connect();
    EXPECT_TRUE(c.startsWith(u"ODBC;"));
    EXPECT_TRUE(c.contains(QStringLiteral("DATABASE=%1;").arg(scratch().name()))) << c.toStdString();
    // The search ignores case so that a key written as pwd would be found too.
    EXPECT_FALSE(c.contains(u"PWD", Qt::CaseInsensitive));
}

// What a call writes to the process's standard error (where the client library prints server notices).
static QString standardErrorOf(const std::function<void()> &call)
{
    QTemporaryFile capture;
    if (!capture.open())
        return QStringLiteral("<no capture file>");
    // What was buffered earlier is flushed to the real standard error before the swap, and the
    // flush after the call puts its output into the file before the swap back.
    std::fflush(stderr);
    // The redirection is done on descriptor 2, not on the stream, so it also catches output that a
    // C library writes directly.
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    call();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The duplicated descriptor shares its file position with capture, so the writes leave it at
    // the end and reading must start again from 0.
    capture.seek(0);
    return QString::fromLocal8Bit(capture.readAll());
}

// The server's notices never reach the terminal: creating a table that exists already ("IF NOT EXISTS", as
// the host does at every start) prints nothing. The same statement with notices asked for shows that they
// would be seen here.
TEST_P(DaoOnServer, ServerNoticesAreNotPrinted)
{
    // Orders exists from SetUp, so the statement changes nothing and the differing column list has
    // no effect.
    const QString create = QStringLiteral("CREATE TABLE IF NOT EXISTS Orders (OrderID VARCHAR(100))");
    const QString byDefault = standardErrorOf([&] {
        conn().Execute(create);
        db().Execute(create);
    });
    EXPECT_FALSE(byDefault.contains(QStringLiteral("already exists"))) << byDefault.toStdString();
    if (kind() == dao::Kind::PostgreSQL) {
        const QString askedFor = standardErrorOf([&] {
            conn().Execute(QStringLiteral("SET client_min_messages = notice"));
            conn().Execute(create);
        });
        EXPECT_TRUE(askedFor.contains(QStringLiteral("already exists"))) << askedFor.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, DaoOnServer, ServerKinds(), KindName);

TEST(ServerDatabases, RefusesNamesThatAreNotPlainIdentifiers)
{
    for (const char *bad : {"a;DROP DATABASE x", "a b", "", "1abc", "a-b"})
        EXPECT_FALSE(dao::isPlainIdentifier(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(dao::isPlainIdentifier(QStringLiteral("Company_2024")));
    dao::ServerAddress a;
    EXPECT_THROW(dao::createServerDatabase(a, QStringLiteral("x;y")), RuntimeError);
}

// Without the servers scripts/test provides, a server test must fail, never skip or pass: the scratch database
// is not made and says which setting is missing (the fixture asserts on it).
TEST(ServerDatabases, MissingServerSettingsAreAFailureNamingThem)
{
    struct Case
    {
        dao::Kind kind;
        // MySQL can be configured by socket or by host, so both variables must be unset before the
        // error names the pair.
        QList<const char *> unset;
        const char *named;
    } cases[] = {
        {dao::Kind::PostgreSQL, {"VENDORA_PG_HOST"}, "VENDORA_PG_HOST"},
        {dao::Kind::MySQL, {"VENDORA_MYSQL_SOCKET", "VENDORA_MYSQL_HOST"}, "VENDORA_MYSQL_SOCKET or VENDORA_MYSQL_HOST"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        QList<std::pair<const char *, QByteArray>> saved;
        for (const char *name : c.unset) {
            // Only variables that were set are saved, so restoring does not create empty ones.
            if (qEnvironmentVariableIsSet(name))
                saved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        {
            // The inner block ends the scratch database's life before the environment is put back.
            ScratchDatabase s(c.kind);
            EXPECT_FALSE(s.ok());
            EXPECT_FALSE(s.database());
            EXPECT_TRUE(s.error().contains(QLatin1String(c.named))) << s.error().toStdString();
            EXPECT_TRUE(s.error().contains(QLatin1String("scripts/test"))) << s.error().toStdString();
        }
        for (const auto &[name, value] : saved)
            qputenv(name, value);
    }
    EXPECT_TRUE(ScratchDatabase(dao::Kind::PostgreSQL).ok()) << "the settings are back";
}
