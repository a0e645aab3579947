// The add-on's tables on the real servers: creation of a new company's tables, the upgrade of an old
// layout with its rows, a second run that changes nothing, and the catalogue against the live answers.
#include "schema_host.h"
#include "schema_snapshot.h"

#include "platform/dao/server.h"
#include "store/data_manager.h"
#include "store/query_executor.h"
#include "support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <functional>
#include <map>

using namespace vendora;
using vendora::test::OnServer;
using vendora::test::SchemaHost;

namespace {

// Gives each test a scratch database holding only a seeded config table, a second database, and a
// SchemaHost that puts both into the working state. The helpers read results through the scratch
// connection and not through the add-on's own query functions, so a fault there cannot hide
// itself.
class ServerSchema : public OnServer
{
protected:
    void SetUp() override
    {
        OnServer::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would use a scratch database that may not exist.
        if (HasFatalFailure())
            return;
        const QString secondName = scratch().createSibling(QStringLiteral("s"));
        m_second = dao::openServerDatabase(scratch().address(), secondName);
        // This table exists only in the second database, which lets the catalogue test tell
        // whether an answer came from the right one.
        m_second.connection->Execute(QStringLiteral("CREATE TABLE marker (id INT)"));
        m_host = std::make_unique<SchemaHost>(kind(), scratch().database(), scratch().connection(), m_second.database,
                                              m_second.connection);
        // Only the type of b3 depends on the server. The literals TRUE and FALSE are accepted for
        // both types, so the statements that follow need no variants.
        exec(QStringLiteral("CREATE TABLE config (rectype SMALLINT, type SMALLINT, c22 VARCHAR(255), c24 VARCHAR(255), "
                            "i1 SMALLINT, i2 INT, b3 %1)")
                 .arg(kind() == dao::Kind::PostgreSQL ? QStringLiteral("BOOLEAN") : QStringLiteral("TINYINT(1)")));
        // The type 1 row keeps the layout version in i1, starting at 0. The two type 2 rows tie i2
        // = 5 to LOC-A and i2 = 6 to LOC-B. The type 3 and type 6 rows have an empty c22 for the
        // upgrade to fill by the same i2; 9 has no type 2 row, so that one must stay empty.
        exec(QStringLiteral("INSERT INTO config (rectype, type, c22, c24, i1, i2, b3) VALUES "
                            "(129, 1, '', '', 0, 0, FALSE), (129, 2, '', 'LOC-A', 0, 5, FALSE), "
                            "(129, 2, '', 'LOC-B', 0, 6, FALSE), (129, 3, '', '', 0, 5, FALSE), "
                            "(129, 6, '', '', 0, 6, FALSE), (129, 3, '', '', 0, 9, FALSE)"));
    }
    void TearDown() override
    {
        // The host goes first, because its destructor clears the handles to both databases from
        // the working state; only then is the second one released and the scratch database torn
        // down. GoogleTest calls TearDown even after a SetUp that stopped early, and resetting an
        // empty pointer does nothing.
        m_host.reset();
        m_second = {};
        OnServer::TearDown();
    }

    // What a failing statement of the add-on's own raises through the executor.
    RuntimeError errorOfAFailingStatement()
    {
        QString err;
        try {
            CCommonFunctions::ExecuteQueryOnDB(QStringLiteral("ALTER TABLE NoSuchTable ADD x INT"), ws().gCompanyDB,
                                               ws().gCompanyConn, true, err, false);
        } catch (const RuntimeError &e) {
            return e;
        }
        // FAIL() cannot be used here, since it returns without a value. ADD_FAILURE marks the test
        // as failed and lets the function return an empty error, on which the caller's checks then
        // fail as well.
        ADD_FAILURE() << "no error raised";
        return RuntimeError(0, QString(), QString());
    }

    void exec(const QString &sql) { scratch().connection()->Execute(sql); }
    dao::RecordsetPtr query(const QString &sql) { return scratch().connection()->OpenRecordset(sql); }
    QString one(const QString &sql)
    {
        dao::RecordsetPtr rs = query(sql);
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).toText();
    }

    QString layout() { return test::layoutOf(db()); }
    std::map<QString, QString> rowChecksums() { return test::rowChecksums(db()); }

    const dao::FieldDef *field(const QString &table, const QString &column)
    {
        // Reads the definitions again, so changes made by SQL since the last look are seen. Use
        // the returned pointer before the next call, which refreshes the same collection. A
        // missing table and a missing column both give nullptr.
        db().tableDefs().Refresh();
        const dao::TableDef *t = db().tableDefs().Find(table);
        return t ? t->field(column) : nullptr;
    }

    void buildOldLayout() { test::buildOldLayout(); }

    void upgrade()
    {
        // An earlier run in the same test leaves the version at 4. Putting it back to 0 means the
        // check for 4 below shows that this run set it.
        ws().gDataVersion = 0;
        QString err;
        // A failure here leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
        EXPECT_EQ(ws().gDataVersion, 4);
    }

    // Every add-on table with the upgraded columns and every index of its definition.
    void expectCurrentLayout()
    {
        CDataManager live;
        dao::DatabasePtr &cdb = ws().gCompanyDB;
        dao::ConnectionPtr &cconn = ws().gCompanyConn;
        db().tableDefs().Refresh();
        for (const CDataManager::AddOnTable &t : CDataManager::AddOnTables()) {
            SCOPED_TRACE(t.name.toStdString());
            ASSERT_TRUE(live.TableExists(cdb, cconn, t.name, true));
            const dao::TableDef *def = db().tableDefs().Find(t.name);
            ASSERT_TRUE(def);
            // Names are compared in lower case because PostgreSQL folds unquoted names, and sorted
            // because an added column may stand at another position than in a newly created table.
            // A missing column and a surplus one both fail the comparison.
            QStringList want, got;
            for (const udtTableFld &f : CDataManager::UpgradedFieldsCol(t.name))
                want << f.FldName.toLower();
            for (const dao::FieldDef &f : def->Fields)
                got << f.Name.toLower();
            want.sort();
            got.sort();
            EXPECT_EQ(got, want);
            // The count and the lookups below work together: every defined index must exist, and
            // an equal count leaves no room for one that is not defined.
            EXPECT_EQ(def->Indexes.size(), t.indexes.Count());
            for (const udtTableIndex &x : t.indexes)
                EXPECT_TRUE(live.IndexExists(cdb, cconn, t.name, x.IndexName)) << x.IndexName.toStdString();
        }
        // Columns whose size is checked by number after the upgrade, on new and old layouts alike.
        struct Width
        {
            const char *table, *column;
            int size;
        } widths[] = {{"EcomOrderHeader", "OrderID", 100},       {"EcomOrderHeader", "MPInvNo", 100},
                      {"EcomOrderBody", "OrderItemID", 100},     {"EcomSettlementItem", "Type", 255},
                      {"EcomOrderHeader", "LocationKey", 255},   {"EcomOrderHeader", "Courier", 255},
                      {"EcomSettlementItemExp", "LocationKey", 255}};
        for (const Width &w : widths) {
            const dao::FieldDef *f = field(QString::fromLatin1(w.table), QString::fromLatin1(w.column));
            ASSERT_TRUE(f) << w.table << "." << w.column;
            EXPECT_EQ(f->Size, w.size) << w.table << "." << w.column;
            // Changing a column's type can lose these two: MySQL's MODIFY drops NOT NULL and
            // DEFAULT unless the statement repeats them.
            EXPECT_TRUE(f->Required) << w.table << "." << w.column;
            EXPECT_FALSE(f->DefaultValue.isEmpty()) << w.table << "." << w.column;
        }
        // The version must also be stored in the company's own config row, not just held in
        // gDataVersion.
        EXPECT_EQ(one(QStringLiteral("SELECT i1 FROM config WHERE rectype = 129 AND type = 1")), QStringLiteral("4"));

        // The eight tables as the engine lists them, counted independently of the definitions above (a table,
        // column or index missing from those would otherwise go unnoticed), with indexes "01", "02", ... in
        // order; PostgreSQL names them idx_<table>_<number>.
        struct Shape
        {
            const char *table;
            int columns, indexes;
        } shapes[] = {{"ExpenseConfig", 32, 32},    {"ItemFCException", 4, 4},   {"EcomOrderHeader", 12, 4},
                      {"EcomOrderBody", 8, 0},      {"EcomSettlement", 9, 4},    {"EcomSettlementExp", 7, 3},
                      {"EcomSettlementItem", 21, 6}, {"EcomSettlementItemExp", 10, 5}};
        QStringList wantTables{QStringLiteral("config")}, gotTables;
        for (const Shape &s : shapes) {
            SCOPED_TRACE(s.table);
            const QString table = QString::fromLatin1(s.table);
            wantTables << table.toLower();
            const dao::TableDef *def = db().tableDefs().Find(table);
            ASSERT_TRUE(def);
            EXPECT_EQ(def->Fields.size(), s.columns);
            QStringList want, got;
            for (int n = 1; n <= s.indexes; ++n) {
                // Padded to two digits, so 1 gives "01" and, for ItemFCException on PostgreSQL,
                // idx_itemfcexception_01. With at most 32 indexes the padding makes text order
                // equal number order, so want needs no sort while got does.
                const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                want << (kind() == dao::Kind::PostgreSQL ? QStringLiteral("idx_") + table.toLower() + u'_' + number
                                                         : number);
            }
            for (const dao::IndexDef &x : def->Indexes)
                got << x.Name.toLower();
            got.sort();
            EXPECT_EQ(got, want);
        }
        // Comparing the full list of tables also catches a leftover, such as a working copy that
        // an upgrade step did not drop.
        for (int i = 0; i < db().tableDefs().Count(); ++i)
            gotTables << db().tableDefs().Item(i).Name.toLower();
        wantTables.sort();
        gotTables.sort();
        EXPECT_EQ(gotTables, wantTables);
    }

    void expectSecondRunChangesNothing()
    {
        // Taken from the state the test has reached, so any row it changed beforehand must survive
        // the second run too. Layout and row checksums are compared separately: a table rebuilt
        // with the same columns could still have lost or altered rows.
        const QString before = layout();
        const auto rowsBefore = rowChecksums();
        upgrade();
        EXPECT_EQ(layout(), before);
        EXPECT_EQ(rowChecksums(), rowsBefore);
    }

    // Declared before m_host, so that even without TearDown the host would be destroyed first,
    // while these handles are still valid.
    dao::ServerDatabase m_second;
    std::unique_ptr<SchemaHost> m_host;
};

TEST_P(ServerSchema, NewCompanyGetsEveryTableAndASecondRunChangesNothing)
{
    // Only config exists at this point, so the upgrade has to create every other table. The count
    // of 2 expected below is the two type 2 rows, both seeded with b3 FALSE.
    upgrade();
    expectCurrentLayout();
    // Every link becomes Active when none was.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM config WHERE type = 2 AND b3 = TRUE")), QStringLiteral("2"));
    expectSecondRunChangesNothing();
}

TEST_P(ServerSchema, OldLayoutIsUpgradedWithItsRowsAndASecondRunChangesNothing)
{
    buildOldLayout();
    upgrade();
    expectCurrentLayout();

    // Sorted by VchCode so that the two rows can be told apart by position. Old values must still
    // be there, while LocationKey must have been filled with each row's own location, LOC-A for
    // the first and LOC-B for the second.
    dao::RecordsetPtr rs = query(QStringLiteral("SELECT OrderID, LocationKey, MPInvNo, PaymentMode, Courier, JSONData "
                                                "FROM EcomOrderHeader ORDER BY VchCode"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(0).toText(), QStringLiteral("402-1234567-1234567"));
    EXPECT_EQ(rs->Fields(1).toText(), QStringLiteral("LOC-A"));
    EXPECT_EQ(rs->Fields(2).toText(), QStringLiteral("INV-1"));
    EXPECT_EQ(rs->Fields(3).toText(), QString());
    // Courier has to hold a value and not null, since the layout check above demands that the
    // column is required.
    EXPECT_FALSE(rs->Fields(4).IsNull());
    EXPECT_EQ(rs->Fields(5).toText(), QStringLiteral("{\"a\":1}"));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(1).toText(), QStringLiteral("LOC-B"));

    EXPECT_EQ(one(QStringLiteral("SELECT OrderItemID FROM EcomOrderBody")), QStringLiteral("ITEM-1"));
    EXPECT_EQ(one(QStringLiteral("SELECT SKU FROM EcomOrderBody")), QString());
    EXPECT_EQ(one(QStringLiteral("SELECT LocationKey FROM EcomSettlement")), QStringLiteral("LOC-B"));
    EXPECT_EQ(one(QStringLiteral("SELECT LocationKey FROM EcomSettlementExp")), QStringLiteral("LOC-A"));
    EXPECT_EQ(one(QStringLiteral("SELECT LocationKey FROM EcomSettlementItemExp")), QStringLiteral("LOC-A"));
    EXPECT_EQ(one(QStringLiteral("SELECT Type FROM EcomSettlementItem")), QStringLiteral("Order"));
    // A double-precision amount keeps its digits.
    EXPECT_DOUBLE_EQ(query(QStringLiteral("SELECT SaleAmt FROM EcomSettlementItem"))->Fields(0).toDouble(), 1234567.89);
    // The keys follow i2 through the type 2 rows: 5 leads to LOC-A and 6 to LOC-B. Nothing matches
    // 9, so its c22 stays empty instead of taking some other location.
    EXPECT_EQ(one(QStringLiteral("SELECT c22 FROM config WHERE type = 3 AND i2 = 5")), QStringLiteral("LOC-A"));
    EXPECT_EQ(one(QStringLiteral("SELECT c22 FROM config WHERE type = 6 AND i2 = 6")), QStringLiteral("LOC-B"));
    EXPECT_EQ(one(QStringLiteral("SELECT c22 FROM config WHERE type = 3 AND i2 = 9")), QString());

    // A 100-character order id fits now.
    const QString longId(100, QLatin1Char('9'));
    exec(QStringLiteral("UPDATE EcomOrderHeader SET OrderID = '%1' WHERE VchCode = 2").arg(longId));
    EXPECT_EQ(one(QStringLiteral("SELECT OrderID FROM EcomOrderHeader WHERE VchCode = 2")), longId);

    // Comes after the update on purpose: the 100-character id is part of the checksums, so a
    // second run that cut it short would be noticed.
    expectSecondRunChangesNothing();
}

TEST_P(ServerSchema, CatalogueAnswersMatchTheLiveAnswers)
{
    buildOldLayout();
    upgrade();
    dao::DatabasePtr &cdb = ws().gCompanyDB;
    dao::ConnectionPtr &cconn = ws().gCompanyConn;
    CDataManager cat;
    // Reads the catalogue once. From here on cat answers from that copy wherever it can, which is
    // what the comparison with live puts to the test.
    cat.UpdateDatabaseInformation();
    CDataManager live; // never read a catalogue: every test asks the database
    // Nine is config plus the eight add-on tables.
    ASSERT_GE(cat.companyCatalogue().Count(), 9);
    EXPECT_EQ(cat.companyDBName(), scratch().name());

    QList<CDataManager::AddOnTable> tables = CDataManager::AddOnTables();
    // A table that does not exist and one that is not the add-on's join the list, so the two
    // managers must also agree on "no" and on tables without a definition.
    tables.append({QStringLiteral("NoSuchTable"), {}, {}});
    tables.append({QStringLiteral("config"), {}, {}});
    int probes = 0;
    for (const CDataManager::AddOnTable &t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(cat.TableExists(cdb, cconn, t.name, false), live.TableExists(cdb, cconn, t.name, true));
        // One column that is nowhere and one that config has, so both answers occur even for a
        // table with no columns of its own in the definitions.
        QStringList columns{QStringLiteral("NoSuchColumn"), QStringLiteral("rectype")};
        for (const udtTableFld &f : CDataManager::UpgradedFieldsCol(t.name))
            columns << f.FldName;
        for (const QString &c : columns) {
            EXPECT_EQ(cat.ColumnExists(cdb, cconn, t.name, c, false), live.ColumnExists(cdb, cconn, t.name, c, true))
                << c.toStdString();
            ++probes;
        }
        // The highest index number in use is 32, so "99" is a sure miss.
        QStringList indexes{QStringLiteral("99")};
        for (const udtTableIndex &x : t.indexes)
            indexes << x.IndexName;
        for (const QString &x : indexes) {
            EXPECT_EQ(cat.IndexExists(cdb, cconn, t.name, x), live.IndexExists(cdb, cconn, t.name, x)) << x.toStdString();
            ++probes;
        }
    }
    // Guards against loops that pass because the definitions came back empty. The eight tables
    // have 103 columns and 58 indexes; two extra column names and one extra index for each of the
    // ten tables add 30, which makes at least 191 probes.
    EXPECT_GT(probes, 150);
    // The same manager must choose the catalogue by the handles it is given: marker is found only
    // in the second database and config only in the first.
    EXPECT_TRUE(cat.TableExists(ws().gSecondDB, ws().gSecondConn, QStringLiteral("marker"), false));
    EXPECT_FALSE(cat.TableExists(ws().gSecondDB, ws().gSecondConn, QStringLiteral("config"), false));
    // A table made after the catalogue was read is not in it.
    exec(QStringLiteral("CREATE TABLE later_table (id INT)"));
    EXPECT_FALSE(cat.TableExists(cdb, cconn, QStringLiteral("later_table"), false));
    // With the same flag, a column of a table that the catalogue does not know is still found, so
    // this question must reach the database.
    EXPECT_TRUE(cat.ColumnExists(cdb, cconn, QStringLiteral("later_table"), QStringLiteral("id"), false));
}

TEST_P(ServerSchema, WidenNeverNarrowsAndIndexesAndColumnsDrop)
{
    CDataManager dm;
    dao::DatabasePtr &cdb = ws().gCompanyDB;
    dao::ConnectionPtr &cconn = ws().gCompanyConn;
    TableFldCol cols;
    // A is narrow enough to grow, W is already wider than the size it will be asked for, M is a
    // memo without a size, and N serves as a number to find rows by.
    cols.Add(CDataManager::MakeTableFld(QStringLiteral("A"), 10, 25, false));
    cols.Add(CDataManager::MakeTableFld(QStringLiteral("W"), 10, 300, false));
    cols.Add(CDataManager::MakeTableFld(QStringLiteral("M"), 12, 0, false));
    cols.Add(CDataManager::MakeTableFld(QStringLiteral("N"), 3, 0, false));
    dm.CreateTable(cdb, cconn, QStringLiteral("Probe"), cols);
    exec(QStringLiteral("INSERT INTO Probe (A, W, M, N) VALUES ('a', 'w', 'm', 1)"));

    // Three requests with three outcomes: A grows from 25 to 255, W stays at 300 although 100 is
    // asked for, and M stays a memo, since turning it into 255 characters could cut off text.
    dm.WidenColumn(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("A"), 10, 255);
    dm.WidenColumn(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("W"), 10, 100);
    dm.WidenColumn(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("M"), 10, 255);
    const dao::FieldDef *a = field(QStringLiteral("Probe"), QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Size, 255);
    EXPECT_TRUE(a->Required);
    EXPECT_FALSE(a->DefaultValue.isEmpty());
    EXPECT_EQ(field(QStringLiteral("Probe"), QStringLiteral("W"))->Size, 300);
    EXPECT_EQ(field(QStringLiteral("Probe"), QStringLiteral("M"))->Type, dao::FieldType::Memo);
    // The default still fills a row that does not name the column.
    exec(QStringLiteral("INSERT INTO Probe (W, N) VALUES ('x', 2)"));
    EXPECT_EQ(one(QStringLiteral("SELECT A FROM Probe WHERE N = 2")), QString());

    TableIndexCol idx;
    for (const char *c : {"A", "W", "N"}) {
        // Count() + 1 is taken before the index is added, so A, W and N get the names 01, 02 and
        // 03, each index covering one column.
        udtTableIndex x = CDataManager::MakeTableIndex(QStringLiteral("0%1").arg(idx.Count() + 1));
        x.flds.Add(QString::fromLatin1(c));
        idx.Add(x);
    }
    dm.CreateIndexes(cdb, cconn, QStringLiteral("Probe"), idx, false);
    dm.DropIndex(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("01"));
    EXPECT_FALSE(dm.IndexExists(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("01")));
    EXPECT_TRUE(dm.IndexExists(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("02")));
    // At this point 02 and 03 exist and 01 does not. With true as the last argument the call must
    // bring 01 back without failing on the two that are already there.
    dm.CreateIndexes(cdb, cconn, QStringLiteral("Probe"), idx, true);
    for (const char *n : {"01", "02", "03"})
        EXPECT_TRUE(dm.IndexExists(cdb, cconn, QStringLiteral("Probe"), QString::fromLatin1(n))) << n;
    dm.DropAllIndexes(cdb, cconn, QStringLiteral("Probe"));
    // The definitions were read before the indexes were dropped, so they have to be refreshed for
    // the check to mean anything.
    db().tableDefs().Refresh();
    EXPECT_TRUE(db().tableDefs().Item(QStringLiteral("Probe")).Indexes.isEmpty());

    dm.DropColumn(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("W"));
    // Dropping a column that does not exist must pass without an error. The row count below shows
    // that neither drop cost any rows.
    dm.DropColumn(cdb, cconn, QStringLiteral("Probe"), QStringLiteral("Missing"));
    EXPECT_EQ(field(QStringLiteral("Probe"), QStringLiteral("W")), nullptr);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Probe")), QStringLiteral("2"));
}

TEST_P(ServerSchema, FailingStatementIsLoggedAndTheUpgradeFailureComesBackAsText)
{
    // A header table without the columns its indexes need: step 1 fails on its first index.
    exec(QStringLiteral("CREATE TABLE EcomOrderHeader (VchCode INT)"));
    QString err;
    // Called directly because the upgrade() helper asserts success. The failure must come back as
    // false with a text in err, not as an exception.
    EXPECT_FALSE(UpgradeCompanyData(err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("Error in Query : "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("OrderID"))) << err.toStdString();
    // A step that failed must not count as done, neither in memory nor in the config row, so that
    // the next run begins at the same version.
    EXPECT_EQ(ws().gDataVersion, 0);
    EXPECT_EQ(one(QStringLiteral("SELECT i1 FROM config WHERE rectype = 129 AND type = 1")), QStringLiteral("0"));

    QFile f(m_host->queryLogPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The log is UTF-16 little-endian with a byte order mark. The mark's two bytes are skipped
    // before decoding, or it could end up in the first line.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString log = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Error in Query : CREATE INDEX"))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).contains(QStringLiteral("( Error No. - "))) << lines.at(3).toStdString();
    EXPECT_EQ(lines.at(4), QString());

    // Run directly, the same failure is raised with source "ODBC Error".
    const RuntimeError e = errorOfAFailingStatement();
    EXPECT_EQ(e.source(), QStringLiteral("ODBC Error"));
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error in Query : ALTER TABLE NoSuchTable")));
}

// A query log that cannot be written (a folder in its place, a full disk) does not take the statement's own
// error away: that error is raised, the log's failure beside it.
TEST_P(ServerSchema, UnwritableQueryLogLeavesTheStatementsErrorInPlace)
{
    // One way to spoil the log's path: block receives the path and returns whether the obstacle
    // could be put there.
    struct Case
    {
        const char *what;
        std::function<bool(const QString &)> block;
    };
    // The two cases fail at different moments. A folder cannot be opened as a file at all, whereas
    // /dev/full on Linux opens normally and then refuses the data with "no space left", so errors
    // in writing must be noticed as well.
    const std::vector<Case> cases = {
        {"a folder in the log's place", [](const QString &path) { return QDir().mkdir(path); }},
        {"a full disk", [](const QString &path) { return QFile::link(QStringLiteral("/dev/full"), path); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_host->queryLogPath();
        // Clears what an earlier round left, as neither mkdir nor link replaces an existing entry.
        // QFile::remove takes a file or the link itself but not a folder, which the next line
        // removes.
        QFile::remove(path);
        QDir(path).removeRecursively();
        ASSERT_TRUE(c.block(path));
        const RuntimeError e = errorOfAFailingStatement();
        EXPECT_EQ(e.source(), QStringLiteral("ODBC Error"));
        EXPECT_EQ(e.number(), ErrorNumber::OdbcCallFailed);
        const QStringList lines = e.description().split(QStringLiteral("\r\n"));
        // Exactly three lines in a fixed order: the statement, the database's own error, then the
        // log's failure. The checks below rely on these positions.
        ASSERT_EQ(lines.size(), 3) << e.description().toStdString();
        EXPECT_EQ(lines.at(0), QStringLiteral("Error in Query : ALTER TABLE NoSuchTable ADD x INT"));
        // Letter case is ignored because PostgreSQL reports the unquoted name as nosuchtable.
        EXPECT_TRUE(lines.at(1).contains(QStringLiteral("NoSuchTable"), Qt::CaseInsensitive))
            << "the database's own error: " << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(1).contains(QStringLiteral("( Error No. - "))) << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("The query log could not be written: Path/File access error")))
            << lines.at(2).toStdString();
    }
}

// Runs each TEST_P above once for every kind that ServerKinds() yields, with KindName supplying
// the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Servers, ServerSchema, vendora::test::ServerKinds(), vendora::test::KindName);

} // namespace
