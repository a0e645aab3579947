// Schema work on the kinds without an engine here: the exact SQL Server statement texts, the file
// database's DAO calls, and the statement runner with its query log.
#include "schema_host.h"

#include "store/company_lock.h"
#include "store/data_manager.h"
#include "store/query_executor.h"
#include "store/schema_dialect.h"
#include "support/recording_connection.h"
#include "support/test_settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace vendora;
using vendora::test::RecordingLink;
using vendora::test::SchemaHost;

namespace {

// Builds a canned result for RecordingLink::answer. The values of each inner list must stand in
// the order of the column names.
dao::Recordset rows(QStringList names, QList<QVariantList> data)
{
    return dao::Recordset(std::move(names), std::move(data));
}

// The default 3146 is DAO's general "ODBC call failed" number. Tests that use it for both a lost
// link and a syntax error differ only in the SQLSTATE in brackets at the start of the text.
dao::EngineError engineError(const QString &text, qint32 number = 3146)
{
    return dao::EngineError{number, text, QStringLiteral("ODBC"), {}};
}

TableFldCol flds(std::initializer_list<udtTableFld> list)
{
    TableFldCol out;
    for (const udtTableFld &f : list)
        out.Add(f);
    return out;
}

// A column of a table seeded into the file database: its name and type, the rest at the defaults.
dao::FieldDef seededField(const QString &name, int type)
{
    dao::FieldDef f;
    f.Name = name;
    f.Type = type;
    return f;
}

// Desc belongs to the index and not to one column: an index over A and B made with desc set is
// expected as "[A] DESC,[B] DESC".
udtTableIndex index(const QString &name, QStringList cols, bool unique = false, bool primary = false, bool desc = false)
{
    udtTableIndex x = CDataManager::MakeTableIndex(name);
    for (const QString &c : cols)
        x.flds.Add(c);
    x.Unique = unique;
    x.Primary = primary;
    x.Desc = desc;
    return x;
}

// A link of one kind with the host around it.
struct Linked
{
    // The host is built from the databases and connections of both links. A nonzero dbType is
    // written to the working state afterwards, so it overrides whatever kind the host left there;
    // zero leaves that kind alone.
    explicit Linked(dao::Kind kind, qint16 dbType = 0)
        : link(kind, QStringLiteral("Company")), second(kind, QStringLiteral("Second")),
          host(kind, link.database(), link.connection(), second.database(), second.connection())
    {
        if (dbType)
            ws().gDBType = dbType;
    }
    // Members are initialised in the order they are declared, not in the order of the initialiser
    // list. Both links must stay above the host, whose constructor calls them.
    RecordingLink link;
    RecordingLink second;
    SchemaHost host;
    CDataManager dm;
    // Both accessors return references into the working state, so a test passes the very pointers
    // that UpgradeCompanyData finds there.
    dao::DatabasePtr &db() { return ws().gCompanyDB; }
    dao::ConnectionPtr &conn() { return ws().gCompanyConn; }
};

// ---------------------------------------------------------------- column types and defaults

struct TypeRow
{
    // The kind goes into ws().gDBType, code and size are the arguments, and the two texts are the
    // results expected for them.
    qint16 kind;
    qint16 code;
    qint16 size;
    const char *type;
    const char *defaultLiteral;
};

class ColumnTypes : public ::testing::TestWithParam<TypeRow>
{
};

// ColumnTypeSQL and DefaultValueSQL are not told the kind by an argument, so the row's kind is set
// in the working state after the host is built and before either is called.
TEST_P(ColumnTypes, TypeTextAndDefaultByKind)
{
    const TypeRow r = GetParam();
    RecordingLink link;
    SchemaHost host(dao::Kind::SqlServer, link.database(), link.connection());
    ws().gDBType = r.kind;
    EXPECT_EQ(CDataManager::ColumnTypeSQL(r.code, r.size), QString::fromLatin1(r.type));
    EXPECT_EQ(CDataManager::DefaultValueSQL(r.code), QString::fromLatin1(r.defaultLiteral));
}

// A text of size 0 becomes 255 wide, while 40 stays 40. Kind 9 gets the same type names as kind 2,
// such as IMAGE and INT. A date defaults to CURRENT_TIMESTAMP on kinds 3 and 4 but to 0 on kind 2.
// A code without a mapping, such as 99 or 5, gives two empty texts and no error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnTypes,
    ::testing::Values(TypeRow{3, 1, 0, "BOOLEAN", "FALSE"}, TypeRow{4, 1, 0, "BIT", "0"}, TypeRow{2, 1, 0, "BIT", "0"},
                      TypeRow{3, 6, 0, "REAL", "0"}, TypeRow{4, 6, 0, "FLOAT", "0"},
                      // Double precision keeps its digits on MySQL.
                      TypeRow{3, 7, 0, "DOUBLE PRECISION", "0"}, TypeRow{4, 7, 0, "DOUBLE", "0"},
                      TypeRow{2, 7, 0, "FLOAT", "0"}, TypeRow{3, 8, 0, "TIMESTAMP", "CURRENT_TIMESTAMP"},
                      TypeRow{4, 8, 0, "DATETIME", "CURRENT_TIMESTAMP"}, TypeRow{2, 8, 0, "DATETIME", "0"},
                      TypeRow{3, 10, 0, "VARCHAR(255)", "''"}, TypeRow{4, 10, 40, "NVARCHAR(40)", "''"},
                      TypeRow{2, 10, 0, "NVARCHAR(255)", "''"}, TypeRow{4, 12, 0, "LONGTEXT", "''"},
                      TypeRow{2, 12, 0, "NTEXT", "''"}, TypeRow{3, 17, 0, "Bytea", "''"},
                      TypeRow{4, 17, 0, "LONGBLOB", "''"}, TypeRow{9, 17, 0, "IMAGE", "''"},
                      TypeRow{9, 4, 0, "INT", "0"}, TypeRow{3, 99, 0, "", ""}, TypeRow{2, 5, 0, "", ""}));

// ---------------------------------------------------------------- SQL Server texts

TEST(SqlServerTexts, CatalogueReadsAreExactAndGroupRowsPerTable)
{
    Linked t(dao::Kind::SqlServer);
    // Answers are chosen by matching the statement against a pattern. OnlyIndexed sits between the
    // index rows of A and C and has no column rows, so the grouping has to pass over it and still
    // find C's index.
    t.link.answer(QStringLiteral("^select i\\.name"),
                  rows({QStringLiteral("Index"), QStringLiteral("table")},
                       {{QStringLiteral("01"), QStringLiteral("A")},
                        {QStringLiteral("02"), QStringLiteral("A")},
                        {QStringLiteral("01"), QStringLiteral("OnlyIndexed")},
                        {QStringLiteral("01"), QStringLiteral("C")}}));
    // The column rows decide which tables get an entry: A with x and y, B with z, C with w. B has
    // no index rows and must appear with an empty index list.
    t.link.answer(QStringLiteral("^select c\\.name"),
                  rows({QStringLiteral("Column"), QStringLiteral("table")},
                       {{QStringLiteral("x"), QStringLiteral("A")},
                        {QStringLiteral("y"), QStringLiteral("A")},
                        {QStringLiteral("z"), QStringLiteral("B")},
                        {QStringLiteral("w"), QStringLiteral("C")}}));
    TableCatalogue cat;
    t.dm.ReadCatalogue(t.db(), t.conn(), cat);

    // The texts are compared to the character, double blanks included, and the index read comes
    // first. The condition like '[0-9]%' admits only index names that begin with a digit, which
    // DropAllIndexes relies on to leave primary keys alone.
    EXPECT_EQ(t.link.statements(),
              QStringList({QStringLiteral("select i.name as'Index', o.name as 'table' from sysindexes i, sysobjects o  "
                                          "where i.id = o.id and o.type ='U' and i.name like '[0-9]%' order by "
                                          "o.name,i.name "),
                           QStringLiteral("select c.name as'Column', o.name as 'table' from syscolumns c, sysobjects o  "
                                          "where c.id = o.id and o.type ='U' order by o.name,c.name ")}));
    ASSERT_EQ(cat.Count(), 3); // the table found only among the index rows has no entry
    EXPECT_EQ(cat.Item(1).TableName, QStringLiteral("A"));
    EXPECT_EQ(cat.Item(1).FieldsCol.Count(), 2);
    EXPECT_EQ(cat.Item(1).IndexesCol.Count(), 2);
    EXPECT_EQ(cat.Item(2).TableName, QStringLiteral("B"));
    EXPECT_EQ(cat.Item(2).IndexesCol.Count(), 0);
    EXPECT_EQ(cat.Item(3).IndexesCol.Count(), 1); // the last table of the index rows keeps its indexes
}

TEST(SqlServerTexts, LiveExistenceTests)
{
    Linked t(dao::Kind::SqlServer);
    // Only the table read gets an answer. The column and index reads are left unanswered and bring
    // no rows, which the two calls must report as absent.
    t.link.answer(QStringLiteral("^SP_TABLES"), rows({QStringLiteral("TABLE_NAME")}, {{QStringLiteral("x")}}));
    EXPECT_TRUE(t.dm.TableExists(t.db(), t.conn(), QStringLiteral("EcomOrderHeader"), false));
    EXPECT_FALSE(t.dm.ColumnExists(t.db(), t.conn(), QStringLiteral("EcomOrderHeader"), QStringLiteral("SKU"), true));
    EXPECT_FALSE(t.dm.IndexExists(t.db(), t.conn(), QStringLiteral("EcomOrderHeader"), QStringLiteral("01")));
    EXPECT_EQ(t.link.statements(), QStringList({QStringLiteral("SP_TABLES EcomOrderHeader"),
                                                QStringLiteral("SP_COLUMNS EcomOrderHeader,NULL,NULL,[SKU]"),
                                                QStringLiteral("SP_INDEXES_ROWSET EcomOrderHeader,[01]")}));
}

TEST(SqlServerTexts, TableColumnAndIndexStatements)
{
    Linked t(dao::Kind::SqlServer);
    // The server is made to know index 01 but not 02. The first is therefore created With
    // Drop_Existing and the second by a plain CREATE; using Drop_Existing for an index that is not
    // there would be an error on SQL Server.
    t.link.answer(QStringLiteral("^SP_INDEXES_ROWSET EcomSettlement, \\[01\\]"),
                  rows({QStringLiteral("index_name")}, {{QStringLiteral("01")}}));
    // Old is reported as present and Gone is not, so the second DropColumn must stop after its
    // read and send no ALTER TABLE.
    t.link.answer(QStringLiteral("^SP_COLUMNS T,NULL,NULL,Old$"), rows({QStringLiteral("COLUMN_NAME")}, {{QStringLiteral("Old")}}));

    // The identity column carries no DEFAULT, since SQL Server does not allow one on it. The text
    // column of size 0 comes out 255 wide, and the date gets the default 0 of this kind.
    t.dm.CreateTable(t.db(), t.conn(), QStringLiteral("T"),
                     flds({CDataManager::MakeTableFld(QStringLiteral("ID"), 4, 0, true),
                           CDataManager::MakeTableFld(QStringLiteral("Name"), 10, 0, false),
                           CDataManager::MakeTableFld(QStringLiteral("When"), 8, 0, false)}));
    // Two statements are expected from this one call: the ALTER TABLE with its default, then an
    // UPDATE that writes the empty text into the rows already there.
    t.dm.AddColumn(t.db(), t.conn(), QStringLiteral("EcomOrderBody"), QStringLiteral("SKU"), 10, 0, true);
    TableIndexCol idx;
    idx.Add(index(QStringLiteral("01"), {QStringLiteral("EEMarketplaceID")}));
    idx.Add(index(QStringLiteral("02"), {QStringLiteral("A"), QStringLiteral("B")}, true, false, true));
    t.dm.CreateIndexes(t.db(), t.conn(), QStringLiteral("EcomSettlement"), idx, false);
    t.dm.DropColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Old"));
    t.dm.DropColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Gone"));

    EXPECT_EQ(t.link.statements(),
              QStringList({
                  QStringLiteral("CREATE TABLE [dbo].T([ID] INT IDENTITY(1,1) NOT NULL ,[Name] NVARCHAR(255) NOT NULL "
                                 "DEFAULT '',[When] DATETIME NOT NULL DEFAULT 0)"),
                  QStringLiteral("ALTER TABLE EcomOrderBody ADD [SKU] NVARCHAR(255) NOT NULL  DEFAULT ''"),
                  QStringLiteral("UPDATE EcomOrderBody SET [SKU] = ''"),
                  QStringLiteral("SP_INDEXES_ROWSET EcomSettlement, [01]"),
                  QStringLiteral("CREATE INDEX [01] ON EcomSettlement ([EEMarketplaceID]) With Drop_Existing"),
                  QStringLiteral("SP_INDEXES_ROWSET EcomSettlement, [02]"),
                  QStringLiteral("CREATE UNIQUE INDEX [02] ON EcomSettlement ([A] DESC,[B] DESC)"),
                  QStringLiteral("SP_COLUMNS T,NULL,NULL,Old"),
                  QStringLiteral("ALTER TABLE T DROP COLUMN [Old]"),
                  QStringLiteral("SP_COLUMNS T,NULL,NULL,Gone"),
              }));
}

TEST(SqlServerTexts, DropAllIndexesDropsOnlyWhatTheCatalogueLists)
{
    Linked t(dao::Kind::SqlServer);
    // The server lists two indexes for T while the catalogue answer below holds only 01. The
    // difference is what keeps PK_T from being dropped.
    t.link.answer(QStringLiteral("^SP_INDEXES_ROWSET T$"),
                  rows({QStringLiteral("index_name")}, {{QStringLiteral("01")}, {QStringLiteral("PK_T")}}));
    t.link.answer(QStringLiteral("^select i\\.name"),
                  rows({QStringLiteral("Index"), QStringLiteral("table")}, {{QStringLiteral("01"), QStringLiteral("T")}}));
    t.link.answer(QStringLiteral("^select c\\.name"),
                  rows({QStringLiteral("Column"), QStringLiteral("table")}, {{QStringLiteral("a"), QStringLiteral("T")}}));
    t.second.answer(QStringLiteral("^select c\\.name"),
                    rows({QStringLiteral("Column"), QStringLiteral("table")}, {{QStringLiteral("a"), QStringLiteral("S")}}));
    // Loads the catalogue that DropAllIndexes checks against. The reads this causes are cleared
    // next, so the comparison sees only the statements of the drop itself.
    t.dm.UpdateDatabaseInformation();
    t.link.clearCalls();
    t.dm.DropAllIndexes(t.db(), t.conn(), QStringLiteral("T"));
    // A primary key is not in the catalogue (its name begins with a letter) and stays.
    EXPECT_EQ(t.link.statements(),
              QStringList({QStringLiteral("SP_INDEXES_ROWSET T"), QStringLiteral("Drop Index T.[01]")}));
}

struct WidenRow
{
    // SQL Server gives max_length in bytes, and an NVARCHAR character takes two: 50 means 25
    // characters, 510 means 255, and -1 stands for the unbounded MAX form. An empty constraint
    // value means the column has no default.
    const char *name;
    qint16 kind;
    QVariant maxLength;
    QVariant constraint;
    bool nullable;
    QStringList expectedAfterRead;
};

class SqlServerWiden : public ::testing::TestWithParam<WidenRow>
{
};

TEST_P(SqlServerWiden, KeepsNotNullAndDefaultAndNeverNarrows)
{
    const WidenRow r = GetParam();
    Linked t(dao::Kind::SqlServer, r.kind);
    t.link.answer(QStringLiteral("^SELECT c\\.max_length"),
                  rows({QStringLiteral("length"), QStringLiteral("ConstraintName"), QStringLiteral("Nullable"),
                        QStringLiteral("DefaultDefinition")},
                       {{r.maxLength, r.constraint, r.nullable, QStringLiteral("('')")}}));
    t.dm.WidenColumn(t.db(), t.conn(), QStringLiteral("EcomSettlementItem"), QStringLiteral("Type"), 10, 255);
    QStringList got = t.link.statements();
    // On kind 2 the catalogue read is checked by its beginning and taken off the list. For another
    // kind nothing is taken off, so the empty expectation also proves that not even the read was
    // sent.
    if (r.kind == 2) {
        ASSERT_FALSE(got.isEmpty());
        EXPECT_TRUE(got.takeFirst().startsWith(u"SELECT c.max_length AS length, df.name AS ConstraintName"));
    }
    EXPECT_EQ(got, r.expectedAfterRead);
}

// Widening to 255 characters needs 510 bytes, so only the rows with 50 lead to changes. The
// default constraint is dropped first and added back last under its own name and definition. NOT
// NULL has to be repeated, because ALTER COLUMN without it makes the column nullable. The value -1
// is numerically below 510 and must still be treated as wide enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqlServerWiden,
    ::testing::Values(
        WidenRow{"narrow_with_default", 2, 50, QStringLiteral("DF_Type"), false,
                 {QStringLiteral("ALTER TABLE [EcomSettlementItem] DROP CONSTRAINT [DF_Type]"),
                  QStringLiteral("ALTER TABLE [EcomSettlementItem] ALTER COLUMN [Type] NVARCHAR(255) NOT NULL"),
                  QStringLiteral("ALTER TABLE [EcomSettlementItem] ADD CONSTRAINT [DF_Type] DEFAULT ('') FOR [Type]")}},
        WidenRow{"narrow_nullable_no_default", 2, 50, QVariant(), true,
                 {QStringLiteral("ALTER TABLE [EcomSettlementItem] ALTER COLUMN [Type] NVARCHAR(255)")}},
        WidenRow{"as_wide", 2, 510, QStringLiteral("DF_Type"), false, {}},
        WidenRow{"wider", 2, 2000, QStringLiteral("DF_Type"), false, {}},
        WidenRow{"unbounded_max", 2, -1, QStringLiteral("DF_Type"), false, {}},
        WidenRow{"other_kind_changes_nothing", 7, 50, QStringLiteral("DF_Type"), false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// MariaDB's catalogue quotes a text default; MySQL's gives it bare (an empty default as an empty text).
// Either way the widened column gets the same default back.
struct MySqlDefaultRow
{
    // An invalid QVariant as the catalogue default stands for a column without one, which differs
    // from an empty text. The tail is what must follow NOT NULL in the statement.
    const char *name;
    QVariant catalogueDefault;
    const char *expectedTail;
};

class MySqlWiden : public ::testing::TestWithParam<MySqlDefaultRow>
{
};

TEST_P(MySqlWiden, RepeatsTheDefaultAsALiteral)
{
    const MySqlDefaultRow r = GetParam();
    Linked t(dao::Kind::MySQL, 4);
    // The column is reported as 50 characters long and not nullable, so widening to 255 is due.
    // MODIFY COLUMN replaces the whole definition: NOT NULL or the default would be lost if the
    // statement did not repeat it.
    t.link.answer(QStringLiteral("^SELECT character_maximum_length"),
                  rows({QStringLiteral("length"), QStringLiteral("nullable"), QStringLiteral("defaultvalue")},
                       {{50, QStringLiteral("NO"), r.catalogueDefault}}));
    t.dm.WidenColumn(t.db(), t.conn(), QStringLiteral("EcomSettlementItem"), QStringLiteral("Type"), 10, 255);
    QStringList got = t.link.statements();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got.at(1).toStdString(),
              std::string("ALTER TABLE EcomSettlementItem MODIFY COLUMN Type NVARCHAR(255) NOT NULL") + r.expectedTail);
}

// A default that is already quoted is used as it stands, and a bare text is quoted with its inner
// quotes doubled, so it's becomes 'it''s'. The bare 0 stays a number. A missing default adds
// nothing, whereas an empty one adds DEFAULT ''.
INSTANTIATE_TEST_SUITE_P(
    Rows, MySqlWiden,
    ::testing::Values(MySqlDefaultRow{"mariadb_empty", QStringLiteral("''"), " DEFAULT ''"},
                      MySqlDefaultRow{"mysql_empty", QStringLiteral(""), " DEFAULT ''"},
                      MySqlDefaultRow{"mariadb_text", QStringLiteral("'N'"), " DEFAULT 'N'"},
                      MySqlDefaultRow{"mysql_text", QStringLiteral("N"), " DEFAULT 'N'"},
                      MySqlDefaultRow{"mysql_text_with_quote", QStringLiteral("it's"), " DEFAULT 'it''s'"},
                      MySqlDefaultRow{"number", QStringLiteral("0"), " DEFAULT 0"},
                      MySqlDefaultRow{"no_default", QVariant(), ""}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the file database through DAO

QString describe(const dao::TableDef &t)
{
    // Writes one line for each field and index in model order, without sorting, so position counts
    // too. "Code t10 s40 a0 z1" means type 10, size 40, no attributes, and an empty text allowed.
    // In an index line the number after the slash is the attribute of the key column, 1 for
    // descending.
    QStringList out;
    for (const dao::FieldDef &f : t.Fields)
        out << QStringLiteral("%1 t%2 s%3 a%4 z%5 d%6")
                   .arg(f.Name)
                   .arg(f.Type)
                   .arg(f.Size)
                   .arg(f.Attributes)
                   .arg(int(f.AllowZeroLength))
                   .arg(f.DefaultValue);
    for (const dao::IndexDef &x : t.Indexes) {
        QStringList cols;
        for (const dao::IndexField &f : x.Fields)
            cols << QStringLiteral("%1/%2").arg(f.Name).arg(f.Attributes);
        out << QStringLiteral("index %1 u%2 p%3 %4").arg(x.Name).arg(int(x.Unique)).arg(int(x.Primary)).arg(cols.join(u','));
    }
    return out.join(u'\n');
}

TEST(FileDatabase, CreateTableAndIndexesThroughDao)
{
    Linked t(dao::Kind::Access);
    // The expected layout shows what each type turns into: the counter gets attribute 16, DAO's
    // auto-increment flag, and the text of size 0 becomes 255 wide. Text and long text accept an
    // empty value and default to a pair of quotes, which DAO reads as an expression. The binary
    // column gets no default at all.
    t.dm.CreateTable(t.db(), t.conn(), QStringLiteral("T"),
                     flds({CDataManager::MakeTableFld(QStringLiteral("ID"), 4, 0, true),
                           CDataManager::MakeTableFld(QStringLiteral("Code"), 10, 40, false),
                           CDataManager::MakeTableFld(QStringLiteral("Note"), 10, 0, false),
                           CDataManager::MakeTableFld(QStringLiteral("Body"), 12, 0, false),
                           CDataManager::MakeTableFld(QStringLiteral("Flag"), 1, 0, false),
                           CDataManager::MakeTableFld(QStringLiteral("Amt"), 7, 0, false),
                           CDataManager::MakeTableFld(QStringLiteral("Blob"), 17, 0, false)}));
    TableIndexCol idx;
    idx.Add(index(QStringLiteral("01"), {QStringLiteral("ID")}, true, true));
    idx.Add(index(QStringLiteral("02"), {QStringLiteral("Code"), QStringLiteral("Amt")}, false, false, true));
    t.dm.CreateIndexes(t.db(), t.conn(), QStringLiteral("T"), idx, false);

    // The table is appended once with its fields already in place, and each index is a separate
    // append afterwards. No SQL may be sent on this route, which the last check confirms.
    EXPECT_EQ(t.link.model().changes(), QStringList({QStringLiteral("Append table T"), QStringLiteral("Append index T.01"),
                                                     QStringLiteral("Append index T.02")}));
    EXPECT_EQ(describe(t.link.model().Item(QStringLiteral("T"))),
              QStringLiteral("ID t4 s0 a16 z0 d0\n"
                             "Code t10 s40 a0 z1 d\"\"\n"
                             "Note t10 s255 a0 z1 d\"\"\n"
                             "Body t12 s0 a0 z1 d\"\"\n"
                             "Flag t1 s0 a0 z0 dFalse\n"
                             "Amt t7 s0 a0 z0 d0\n"
                             "Blob t17 s0 a0 z0 d\n"
                             "index 01 u1 p1 ID/0\n"
                             "index 02 u0 p0 Code/1,Amt/1"));
    EXPECT_TRUE(t.link.statements().isEmpty());
}

TEST(FileDatabase, AddWidenDropThroughDao)
{
    Linked t(dao::Kind::Access);
    // The three columns cover the cases of widening: Type is narrower than the 255 asked for, Wide
    // is already at 255, and Memo is a long text. The index on Wide and the primary key on Type
    // give DropAllIndexes something to remove.
    dao::TableDef def{QStringLiteral("T"), 0, {}, {}};
    def.Fields << dao::FieldDef{QStringLiteral("Type"), 10, 25, 0, true, false, QStringLiteral("\"\"")}
               << dao::FieldDef{QStringLiteral("Wide"), 10, 255, 0, true, false, QStringLiteral("\"\"")}
               << dao::FieldDef{QStringLiteral("Memo"), 12, 0, 0, true, false, QStringLiteral("\"\"")};
    def.Indexes << dao::IndexDef{QStringLiteral("PrimaryKey"), true, true, {{QStringLiteral("Type"), 0}}}
                << dao::IndexDef{QStringLiteral("01"), false, false, {{QStringLiteral("Wide"), 0}}};
    t.link.model().seed(def);

    t.dm.AddColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("SKU"), 10, 0, true);
    t.dm.WidenColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Type"), 10, 255);
    // Asks for 100 where the column has 255, and must leave it alone; the recorded changes contain
    // nothing for Wide until it is dropped.
    t.dm.WidenColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Wide"), 10, 100);
    t.dm.WidenColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Memo"), 10, 255);
    // An index that does not exist is passed over without an error and without a recorded change.
    t.dm.DropIndex(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("nope"));
    // Here the primary key goes as well, unlike on SQL Server. It also has to run before the drop
    // of Wide, because the engine does not delete a field that an index still uses.
    t.dm.DropAllIndexes(t.db(), t.conn(), QStringLiteral("T"));
    t.dm.DropColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Wide"));
    // The second drop finds no such column and must do nothing, so the list below holds a single
    // "Delete field T.Wide".
    t.dm.DropColumn(t.db(), t.conn(), QStringLiteral("T"), QStringLiteral("Wide"));

    EXPECT_EQ(t.link.model().changes(),
              QStringList({QStringLiteral("Append field T.SKU"), QStringLiteral("Set field T.Type"),
                           QStringLiteral("Delete index T.PrimaryKey"), QStringLiteral("Delete index T.01"),
                           QStringLiteral("Delete field T.Wide")}));
    // Statements run on the database object; a long-text column is never given a width.
    ASSERT_EQ(t.link.calls().size(), 2);
    EXPECT_EQ(t.link.calls().at(0).via, QStringLiteral("Database"));
    EXPECT_EQ(t.link.statements(), QStringList({QStringLiteral("UPDATE T SET [SKU] = ''"),
                                                QStringLiteral("ALTER TABLE [T] ALTER COLUMN [Type] TEXT(255)")}));
    const dao::FieldDef *sku = t.link.model().Item(QStringLiteral("T")).field(QStringLiteral("SKU"));
    ASSERT_TRUE(sku);
    EXPECT_EQ(sku->Size, CDataManager::FileTextDefaultWidth);
    EXPECT_TRUE(sku->AllowZeroLength);
    // The engine's ALTER COLUMN makes the column anew without its default; the widened column has it back.
    const dao::FieldDef *widened = t.link.model().Item(QStringLiteral("T")).field(QStringLiteral("Type"));
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->Size, 255);
    EXPECT_TRUE(widened->AllowZeroLength);
    EXPECT_EQ(widened->DefaultValue, QStringLiteral("\"\""));
}

TEST(FileDatabase, CatalogueSkipsEngineTables)
{
    Linked t(dao::Kind::Access);
    // The first table is to be skipped for its MSys name and the second for its attributes:
    // -2147483646 is 0x80000002 as a signed number, DAO's flag for a system object. Only config,
    // with neither mark, may reach the catalogue.
    t.link.model().seed({QStringLiteral("MSysObjects"), 0, {seededField(QStringLiteral("Id"), 4)}, {}});
    t.link.model().seed({QStringLiteral("Hidden"), -2147483646, {seededField(QStringLiteral("Id"), 4)}, {}});
    t.link.model().seed({QStringLiteral("config"), 0, {seededField(QStringLiteral("rectype"), 3), seededField(QStringLiteral("i1"), 3)},
                         {{QStringLiteral("01"), false, false, {{QStringLiteral("rectype"), 0}}}}});
    TableCatalogue cat;
    t.dm.ReadCatalogue(t.db(), t.conn(), cat);
    ASSERT_EQ(cat.Count(), 1);
    EXPECT_EQ(cat.Item(1).TableName, QStringLiteral("config"));
    EXPECT_EQ(cat.Item(1).FieldsCol.Count(), 2);
    EXPECT_EQ(cat.Item(1).IndexesCol.Item(1), QStringLiteral("01"));
}

QString modelLayout(RecordingLink &link)
{
    // Tables are taken in model order, counted from 0. A table dropped and appended again would
    // move to the end and change the text, even if its fields were the same.
    QStringList out;
    for (int i = 0; i < link.model().Count(); ++i)
        out << link.model().Item(i).Name + QStringLiteral("\n") + describe(link.model().Item(i));
    return out.join(QStringLiteral("\n\n"));
}

TEST(FileDatabase, EmptyCompanyGetsEveryTableAndASecondRunKeepsTheLayout)
{
    Linked t(dao::Kind::Access);
    t.second.model().seed({QStringLiteral("S"), 0, {seededField(QStringLiteral("Id"), 4)}, {}});
    t.link.model().seed({QStringLiteral("config"), 0, {seededField(QStringLiteral("rectype"), 3)}, {}});

    QString err;
    ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
    EXPECT_EQ(ws().gDataVersion, 4);
    const QString first = modelLayout(t.link);
    // Expected counts come from the definitions themselves, so a new column or index needs no
    // change here. Field counts are taken from UpgradedFieldsCol and not from table.fields, since
    // the comparison is with the table after all steps.
    for (const CDataManager::AddOnTable &table : CDataManager::AddOnTables()) {
        const dao::TableDef *def = t.link.model().Find(table.name);
        ASSERT_TRUE(def) << table.name.toStdString();
        EXPECT_EQ(def->Fields.size(), CDataManager::UpgradedFieldsCol(table.name).Count());
        EXPECT_EQ(def->Indexes.size(), table.indexes.Count());
    }
    EXPECT_EQ(t.link.model().Item(QStringLiteral("EcomOrderHeader")).field(QStringLiteral("OrderID"))->Size, 100);
    EXPECT_EQ(t.link.model().Item(QStringLiteral("EcomSettlementItem")).field(QStringLiteral("Type"))->Size, 255);
    EXPECT_EQ(t.link.model().Item(QStringLiteral("ExpenseConfig")).Indexes.size(), 32);

    // After a successful run the version stands at 4, where an upgrade does nothing. Setting it
    // back to 0 forces the steps to run again over tables that already have the final shape.
    ws().gDataVersion = 0;
    ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
    EXPECT_EQ(modelLayout(t.link), first);
}

struct VersionRow
{
    // The version is stored both in the working state and in the answered account row. activeLink
    // decides whether the query for a link with B3 = TRUE finds a row, and hostStatements lists
    // the statements expected through the host, in order.
    const char *name;
    qint16 version;
    bool activeLink;
    QStringList hostStatements;
};

class StoredVersion : public ::testing::TestWithParam<VersionRow>
{
};

TEST_P(StoredVersion, RunsTheStepsItCallsFor)
{
    const VersionRow r = GetParam();
    Linked t(dao::Kind::Access);
    t.second.model().seed({QStringLiteral("S"), 0, {seededField(QStringLiteral("Id"), 4)}, {}});
    t.link.model().seed({QStringLiteral("config"), 0, {seededField(QStringLiteral("rectype"), 3)}, {}});
    QString err;
    // A first upgrade brings the tables to the final layout. Its changes, calls and host
    // statements are then cleared, so what is compared below comes from the second run alone.
    ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
    const QString layout = modelLayout(t.link);
    t.link.model().clearChanges();
    t.link.clearCalls();
    t.host.hostStatements.clear();
    // Without this answer the query for active links brings no rows, which is the case in which
    // version 1 has to switch the links on.
    if (r.activeLink)
        t.link.answer(QStringLiteral("^Select \\* from config where B3 = TRUE and  rectype = 129 and type = 2$"),
                      rows({QStringLiteral("rectype")}, {{129}}));
    // The account row holds the version; it is read again once the company-wide lock is taken.
    t.link.answer(QStringLiteral("^select \\* from config where rectype=129 and type=1$"),
                  rows({QStringLiteral("I1")}, {{r.version}}));

    ws().gDataVersion = r.version;
    ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
    EXPECT_EQ(t.host.hostStatements, r.hostStatements);
    EXPECT_EQ(modelLayout(t.link), layout);
    // The row with version -1 is left out of this check: its run may make changes, as long as the
    // layout ends up the same.
    if (r.version >= 1) { // nothing is dropped and made again
        EXPECT_TRUE(t.link.model().changes().isEmpty()) << t.link.model().changes().join(u'\n').toStdString();
    }
}

const QString kSaveVersion = QStringLiteral("update config set I1 = 4 where rectype=129 and type = 1");
// The version read again under the lock, and whether the account row is there (the layout is current).
const QString kAccountRow = QStringLiteral("select * from config where rectype=129 and type=1");
// Expected only when the stored version is below 1; none of the rows from version 1 upward reads
// the links.
const QString kLinks = QStringLiteral("select c24 as locationkey, i2 as eemarketplaceid from config where rectype = 129 and type = 2");

// Version 3 goes from the two account reads straight to saving 4. Version 1 without an active link
// also sends two updates that differ by one blank, "B3 = TRUE" and "B3= TRUE", so both texts must
// be kept exactly. With an active link neither is sent. Version 4 reads nothing at all, not even
// the account row.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredVersion,
    ::testing::Values(
        VersionRow{"v3_only_step_4", 3, false, {kAccountRow, kAccountRow, kSaveVersion}},
        VersionRow{"v1_no_active_link", 1, false,
                   {kAccountRow, kAccountRow, QStringLiteral("update config set B3 = TRUE where rectype = 129 and type = 2"),
                    QStringLiteral("update config set B3= TRUE where rectype = 129 and type = 2"), kSaveVersion}},
        VersionRow{"v1_active_link", 1, true, {kAccountRow, kAccountRow, kSaveVersion}},
        VersionRow{"negative_like_0", -1, true, {kAccountRow, kAccountRow, kLinks, kSaveVersion}},
        VersionRow{"v4_nothing", 4, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the company-wide lock

// The lock's forms of the kinds without an engine here (and MariaDB's name rule), to the character.
struct LockTextRow
{
    // waitMs is in milliseconds and is turned into the unit each kind uses. An empty expected text
    // means that the kind has no such statement.
    const char *name;
    qint16 kind;
    QString dbName;
    int waitMs;
    const char *take, *release, *bound;
};

class LockTexts : public ::testing::TestWithParam<LockTextRow>
{
};

TEST_P(LockTexts, TakeReleaseAndBoundedWaits)
{
    const LockTextRow &r = GetParam();
    const SchemaDialect &d = SchemaDialect::forKind(r.kind);
    EXPECT_EQ(d.takeLockSql(r.dbName, r.waitMs), QString::fromLatin1(r.take));
    EXPECT_EQ(d.releaseLockSql(r.dbName), QString::fromLatin1(r.release));
    // The waits come as a list of statements. Joining them with line breaks compares them all at
    // once, and an empty list becomes the empty text expected of the file database.
    EXPECT_EQ(d.boundLockWaitsSql(r.waitMs).join(u'\n'), QString::fromLatin1(r.bound));
}

// sp_getapplock returns 0 or 1 when the lock is granted and a negative number when it is not, so
// the CASE folds the result into 1 or 0. The session owns the lock, not a transaction, so a commit
// or rollback does not give it back.
const char kSqlServerTake[] = "DECLARE @Result INT; EXEC @Result = sp_getapplock @Resource = 'TAVO Pelan', @LockMode = "
                              "'Exclusive', @LockOwner = 'Session', @LockTimeout = 15000; SELECT CASE WHEN @Result >= 0 "
                              "THEN 1 ELSE 0 END AS Taken";
// Resource and owner must be the same as in the take, or the server does not find the lock to
// release.
const char kSqlServerRelease[] = "DECLARE @Result INT; EXEC @Result = sp_releaseapplock @Resource = 'TAVO Pelan', "
                                 "@LockOwner = 'Session'; SELECT @Result AS Released";

// The database name is missing from the SQL Server text because application locks there belong to
// one database. On MariaDB 1500 ms become 1.500 for GET_LOCK but 2 whole seconds for the session's
// waits, and 100 ms become 0.100 and 1. The prefix with its blank is 11 characters, so a name of
// 60 would make 71; with the 32 digits of the digest it is 43.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LockTexts,
    ::testing::Values(
        LockTextRow{"SqlServer", 2, QStringLiteral("Company"), 15000, kSqlServerTake, kSqlServerRelease,
                    "SET LOCK_TIMEOUT 15000"},
        LockTextRow{"OtherKindAsSqlServer", 9, QStringLiteral("Company"), 15000, kSqlServerTake, kSqlServerRelease,
                    "SET LOCK_TIMEOUT 15000"},
        LockTextRow{"FileDatabaseHasNoSessionLock", 1, QStringLiteral("Company"), 15000, "", "", ""},
        // A server-wide name: the database is in it; whole seconds for the waits, rounded up.
        LockTextRow{"MariaDB", 4, QStringLiteral("co_fy2025"), 1500, "SELECT GET_LOCK('TAVO Pelan co_fy2025', 1.500) AS Taken",
                    "SELECT RELEASE_LOCK('TAVO Pelan co_fy2025') AS Released",
                    "SET SESSION lock_wait_timeout = 2, innodb_lock_wait_timeout = 2"},
        // Names are at most 64 characters: a longer database name gives way to its digest.
        LockTextRow{"MariaDBLongName", 4, QString(60, QLatin1Char('d')), 100,
                    "SELECT GET_LOCK('TAVO Pelan 6d41f9f3f389c9831d9e20badc51e7b0', 0.100) AS Taken",
                    "SELECT RELEASE_LOCK('TAVO Pelan 6d41f9f3f389c9831d9e20badc51e7b0') AS Released",
                    "SET SESSION lock_wait_timeout = 1, innodb_lock_wait_timeout = 1"}),
    [](const auto &info) { return std::string(info.param.name); });

// The position of the first call whose text matches; -1 when none does.
int callAt(const RecordingLink &link, const QString &pattern, int from = 0)
{
    // The pattern may match anywhere in the statement unless it is anchored, so BEGIN and COMMIT
    // are searched with ^ and $ while the lock procedures are found by name in the middle of a
    // batch.
    const QRegularExpression re(pattern);
    for (int i = from; i < link.calls().size(); ++i)
        if (re.match(link.calls().at(i).sql).hasMatch())
            return i;
    return -1;
}

// On SQL Server the upgrade holds the application lock, with the session's lock waits bounded, around one
// transaction; a lock that is not given, a lock wait that runs out and any other failure end it each their
// own way.
struct SqlServerLockRow
{
    const char *name;
    int taken;             // what sp_getapplock gives
    qint32 failCreateWith; // an engine error number for the first CREATE TABLE; 0: none
    bool ok;
    bool lockedText; // the clear text (else the database's)
};

class SqlServerLock : public ::testing::TestWithParam<SqlServerLockRow>
{
};

TEST_P(SqlServerLock, UpgradeUnderTheApplicationLock)
{
    const SqlServerLockRow &r = GetParam();
    Linked t(dao::Kind::SqlServer, 2);
    // The session starts with -1, which waits without limit. The upgrade has to read this value
    // before it sets its own, since the last statement expected is the one that puts -1 back.
    t.link.answer(QStringLiteral("^SELECT @@LOCK_TIMEOUT AS LockTimeout$"), rows({QStringLiteral("LockTimeout")}, {{-1}}));
    t.link.answer(QStringLiteral("sp_getapplock"), rows({QStringLiteral("Taken")}, {{r.taken}}));
    // The failure strikes inside the transaction, after the lock has been taken, so rollback,
    // release and the restored wait are all put to the test.
    if (r.failCreateWith)
        t.link.fail(QStringLiteral("^CREATE TABLE"), engineError(QStringLiteral("[HY000] The statement failed."), r.failCreateWith));
    ws().gDataVersion = 3;
    QString err;
    EXPECT_EQ(UpgradeCompanyData(err), r.ok) << err.toStdString();
    EXPECT_EQ(err == store::companyDataLockedText(), r.lockedText) << err.toStdString();

    // The wait is read, then bounded, then the lock is asked for, always as the first three calls.
    // The size check comes first so that indexing the list cannot run past its end.
    const QList<RecordingLink::Call> &calls = t.link.calls();
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(calls[0].sql, QStringLiteral("SELECT @@LOCK_TIMEOUT AS LockTimeout"));
    EXPECT_EQ(calls[1].sql, QStringLiteral("SET LOCK_TIMEOUT 15000"));
    EXPECT_EQ(calls[2].sql, QString::fromLatin1(kSqlServerTake));
    EXPECT_EQ(calls.last().sql, QStringLiteral("SET LOCK_TIMEOUT -1")) << "the session's waits are put back";
    const int begin = callAt(t.link, QStringLiteral("^BEGIN$"));
    const int release = callAt(t.link, QStringLiteral("sp_releaseapplock"));
    // Without the lock there are four calls: the three above and the restored wait. No release may
    // be sent for a lock that was never given, and no transaction begun.
    if (r.taken != 1) {
        EXPECT_EQ(calls.size(), 4) << "nothing runs without the lock";
        EXPECT_EQ(release, -1);
        return;
    }
    const int create = callAt(t.link, QStringLiteral("^CREATE TABLE"));
    const int end = callAt(t.link, r.ok ? QStringLiteral("^COMMIT$") : QStringLiteral("^ROLLBACK$"));
    // The take is call 2, so BEGIN has to come later than that, followed by the first CREATE TABLE
    // and then COMMIT or ROLLBACK.
    EXPECT_LT(2, begin);
    EXPECT_LT(begin, create);
    EXPECT_LT(create, end);
    // The release follows directly on the end of the transaction. Releasing earlier would let
    // another session start on tables whose changes are not yet committed.
    EXPECT_EQ(release, end + 1);
    EXPECT_EQ(calls[release].sql, QString::fromLatin1(kSqlServerRelease));
    // Exactly one call follows the release, the one that restores the wait.
    EXPECT_EQ(release + 2, calls.size());
}

// Both engine errors roll back and release the lock, but only 1222 is turned into the text about
// locked data; 2714 keeps the database's own message.
INSTANTIATE_TEST_SUITE_P(Rows, SqlServerLock,
                         ::testing::Values(SqlServerLockRow{"upgraded", 1, 0, true, false},
                                           SqlServerLockRow{"lock_not_given", 0, 0, false, true},
                                           // 1222: lock request time out period exceeded.
                                           SqlServerLockRow{"wait_runs_out", 1, 1222, false, true},
                                           // 2714: an object of that name exists already.
                                           SqlServerLockRow{"other_failure", 1, 2714, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The file database's lock is a row of its lock table, made through the catalogue the first time; the row
// of another user makes it wait up to the lock wait, then give up with the clear text.
TEST(FileDatabaseLock, TakesARowAndGivesItBackOrWaitsForAnotherUsersRow)
{
    // The lock wait is shortened to 300 ms so that the held case gives up quickly. The settings
    // are reloaded because the new value has to be in force before the first upgrade starts.
    test::TestSettings settings;
    settings.set("VENDORA_DATABASE_LOCKWAITMS", QStringLiteral("300"));
    services::reloadServiceSettings();
    // A row older than 900 seconds, a quarter of an hour, is cleared away before the insert, so a
    // lock left behind by a program that died does not block the upgrade for good. The age is
    // measured with the engine's own Now(), which also writes TakenAt.
    const QString stale = QStringLiteral("DELETE FROM PelanLock WHERE LockName = 'TAVO Pelan' AND TakenAt < DateAdd('s', "
                                         "-900, Now())");
    // Both failing cases raise the same error 3022, DAO's duplicate key number. What tells them
    // apart is whether the query for the holder then finds a row: if so, another user has the
    // lock; if not, the insert failed for some other reason.
    struct Case
    {
        const char *name;
        bool anotherUsersRow; // the insert fails with a duplicate key and a row is there
        bool insertFails;     // the insert fails with no row there
    } cases[] = {{"free", false, false}, {"held", true, true}, {"insert fails otherwise", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Linked t(dao::Kind::Access);
        t.second.model().seed({QStringLiteral("S"), 0, {seededField(QStringLiteral("Id"), 4)}, {}});
        t.link.model().seed({QStringLiteral("config"), 0, {seededField(QStringLiteral("rectype"), 3)}, {}});
        if (c.insertFails)
            t.link.fail(QStringLiteral("^INSERT INTO PelanLock"), engineError(QStringLiteral("The changes were not made."), 3022));
        if (c.anotherUsersRow)
            t.link.answer(QStringLiteral("^SELECT Holder, TakenAt FROM PelanLock"),
                          rows({QStringLiteral("Holder"), QStringLiteral("TakenAt")}, {{QStringLiteral("OTHERPC 1 0"), 0}}));
        QString err;
        // Only the free case succeeds. The held case ends with the text about locked data, and the
        // other failure must come back with a different one.
        EXPECT_EQ(UpgradeCompanyData(err), !c.insertFails) << err.toStdString();
        EXPECT_EQ(err == store::companyDataLockedText(), c.anotherUsersRow) << err.toStdString();
        // The lock table and its index are made in all three cases, because they must exist before
        // the insert can be tried.
        EXPECT_TRUE(t.link.model().changes().contains(QStringLiteral("Append table PelanLock")));
        EXPECT_TRUE(t.link.model().changes().contains(QStringLiteral("Append index PelanLock.01")));
        EXPECT_EQ(t.link.model().Find(QStringLiteral("EcomOrderHeader")) != nullptr, !c.insertFails)
            << "the tables are made only under the lock";
        const QStringList sql = t.link.statements();
        ASSERT_FALSE(sql.isEmpty());
        EXPECT_EQ(sql.first(), stale);
        // In the held case the clearing statement is sent again with each new try. In the other
        // two it is sent once, so an insert that fails without a holder must not be tried again.
        EXPECT_EQ(sql.count(stale) > 1, c.anotherUsersRow) << "it tries again while it waits";
        // The holder is made of the machine name, a number and eight hex digits. The group
        // captures it so that the closing statement can be compared with the very same holder.
        const QRegularExpression insert(QStringLiteral("^INSERT INTO PelanLock \\(LockName, Holder, TakenAt\\) VALUES "
                                                       "\\('TAVO Pelan', '(TESTPC \\d+ [0-9a-f]{8})', Now\\(\\)\\)$"));
        // value(1) gives an empty text when there is no second statement, so the check fails with
        // a message and does not index past the end.
        const QRegularExpressionMatch m = insert.match(sql.value(1));
        ASSERT_TRUE(m.hasMatch()) << sql.value(1).toStdString();
        const QString giveBack = QStringLiteral("DELETE FROM PelanLock WHERE LockName = 'TAVO Pelan' AND Holder = '%1'")
                                     .arg(m.captured(1));
        // The row is given back by lock name and holder together, so a row that another user has
        // taken is not deleted. After a failed insert there is nothing to give back.
        EXPECT_EQ(sql.last() == giveBack, !c.insertFails);
    }
}

// ---------------------------------------------------------------- the statement runner

TEST(QryUsedForNepal, NeedsAWriteAndAVoucherTableFollowedByABlank)
{
    // Letter case does not matter, as "DELETE FROM Tran2" shows. The blank after the table name
    // keeps tran10 from passing as tran1, but it also leaves out "delete from tran1" at the very
    // end of a statement. The verb needs a blank after it too, so "UPDATEtran1" does not count.
    struct Row
    {
        const char *sql;
        bool expected;
    } table[] = {
        {"update tran1 set x = 1", true},
        {"DELETE FROM Tran2 where a=1", true},
        {"update tran10 set x = 1", false},
        {"delete from tran1", false},
        {"select * from TRAN1 where x=1", false},
        {"UPDATEtran1 set", false},
    };
    for (const Row &r : table)
        EXPECT_EQ(CCommonFunctions::QryUsedForNepal(QString::fromLatin1(r.sql)), r.expected) << r.sql;
}

// Holds a SQL Server link and the error text that is passed by reference to every statement. Each
// test gets a fresh fixture, so failures and answers set in one do not reach the next.
class Executor : public ::testing::Test
{
protected:
    Executor() : t(dao::Kind::SqlServer) {}
    void run(const QString &sql, bool report = true, bool useDb = false)
    {
        CCommonFunctions::ExecuteQueryOnDB(sql, t.db(), t.conn(), report, err, useDb);
    }
    Linked t;
    // A starting value no statement would produce: if it is still there afterwards, the runner has
    // not written to the error text.
    QString err = QStringLiteral("untouched");
};

TEST_F(Executor, ChoosesTheObjectAndDropsOnlyTheAsteriskOfDeleteStar)
{
    // A statement of blanks is not sent at all, so the five runs here leave only four calls.
    run(QStringLiteral("   "));
    run(QStringLiteral("DELETE * FROM TempA where x='*'"));
    run(QStringLiteral("delete * from TempB"));
    // Sent through the database object, by the last argument here and by kind 1 in the next run,
    // the statement keeps its asterisk; DAO's own SQL accepts DELETE *. On the connection the
    // asterisk is taken out, while the one inside the quotes of TempA's condition stays.
    run(QStringLiteral("DELETE * FROM TempC"), true, true);
    ws().gDBType = 1;
    run(QStringLiteral("DELETE * FROM TempD"));
    EXPECT_EQ(err, QStringLiteral("untouched"));
    ASSERT_EQ(t.link.calls().size(), 4);
    EXPECT_EQ(t.link.calls().at(0).via, QStringLiteral("Connection"));
    EXPECT_EQ(t.link.calls().at(2).via, QStringLiteral("Database"));
    EXPECT_EQ(t.link.calls().at(3).via, QStringLiteral("Database"));
    EXPECT_EQ(t.link.statements(),
              QStringList({QStringLiteral("DELETE FROM TempA where x='*'"), QStringLiteral("DELETE from TempB"),
                           QStringLiteral("DELETE * FROM TempC"), QStringLiteral("DELETE * FROM TempD")}));
}

TEST_F(Executor, TriggersAreSwitchedOnAgainAfterAFailedStatement)
{
    t.host.country = 3;
    t.host.nepalRestriction = true;
    // Switches the triggers off and on around a statement that succeeds. The next one fails and
    // raises an error, and must still leave a matching EnableTrigger behind. The update of tran10
    // is not a voucher table and adds no events, which leaves two pairs.
    run(QStringLiteral("update tran1 set a = 1 where b = 2"));
    t.link.fail(QStringLiteral("tran2"), engineError(QStringLiteral("[42000] syntax")));
    EXPECT_THROW(run(QStringLiteral("delete from tran2 where b = 2")), RuntimeError);
    run(QStringLiteral("update tran10 set a = 1"));
    EXPECT_EQ(t.host.events, QStringList({QStringLiteral("DisableTrigger"), QStringLiteral("EnableTrigger"),
                                          QStringLiteral("DisableTrigger"), QStringLiteral("EnableTrigger")}));
}

TEST_F(Executor, LostLinkIsRetriedAtMostThreeTimes)
{
    // The last argument limits the failure to one time, so the second attempt succeeds. One
    // reconnect is expected and no error reaches the caller.
    t.link.fail(QStringLiteral("^update once"), engineError(QStringLiteral("[08S01] link lost")), 1);
    run(QStringLiteral("update once set a = 1"));
    EXPECT_EQ(t.host.events, QStringList({QStringLiteral("RefreshSQLconnection")}));

    t.host.events.clear();
    t.link.clearCalls();
    // This failure has no limit, so every attempt meets it. State 01000 is treated as a lost link
    // as well, although its text speaks only of a warning.
    t.link.fail(QStringLiteral("^update always"), engineError(QStringLiteral("[01000] general warning")));
    try {
        run(QStringLiteral("update always set a = 1"));
        FAIL() << "no error raised";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("ODBC Error"));
    }
    // There is one reconnect before each retry, and the first attempt needs none; that is why the
    // calls number one more than the retries.
    EXPECT_EQ(t.host.events.size(), CCommonFunctions::MaxReconnectRetries);
    EXPECT_EQ(t.link.calls().size(), 1 + CCommonFunctions::MaxReconnectRetries);

    // The file database never reconnects.
    ws().gDBType = 1;
    t.host.events.clear();
    // The same 08S01 text that was retried above is raised at once on kind 1, with no reconnect.
    t.link.fail(QStringLiteral("^update filedb"), engineError(QStringLiteral("[08S01] link lost")));
    EXPECT_THROW(run(QStringLiteral("update filedb set a = 1")), RuntimeError);
    EXPECT_TRUE(t.host.events.isEmpty());
}

QStringList readLog(const QString &path, bool &oneBomAtStart)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // The log is UTF-16 in little-endian order and begins with the bytes FF FE. The search from
    // byte 2 makes sure that a later entry appended to the file did not write the mark a second
    // time.
    oneBomAtStart = bytes.startsWith("\xFF\xFE") && bytes.indexOf("\xFF\xFE", 2) < 0;
    QStringDecoder dec(QStringConverter::Utf16LE);
    // The two bytes of the mark are skipped so that the first line starts with its real text. The
    // text ends with a line break, so the split gives one empty item at the end.
    QString text = dec.decode(bytes.mid(2));
    EXPECT_FALSE(dec.hasError());
    return text.split(QStringLiteral("\r\n"));
}

TEST_F(Executor, FailureIsLoggedInFourLinesAndRaisedAsOdbcError)
{
    t.link.fail(QStringLiteral("^ALTER"), engineError(QStringLiteral("[42S22] Invalid column name 'X'."), 207));
    // The å lies outside ASCII, so the comparison with the log below also shows that the statement
    // keeps its characters on the way into the file.
    const QString sql = QStringLiteral("ALTER TABLE T ADD [Nåme] INT");
    try {
        run(sql);
        FAIL() << "no error raised";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("ODBC Error"));
        EXPECT_EQ(e.number(), 207);
        EXPECT_EQ(e.description(), QStringLiteral("Error in Query : ") + sql
                                       + QStringLiteral("\r\n[42S22] Invalid column name 'X'. ( Error No. - 207 )"));
    }
    // Without reporting: the text comes back, nothing is logged, nothing raised.
    run(sql, false);
    EXPECT_EQ(err, QStringLiteral("[42S22] Invalid column name 'X'. ( Error No. - 207 )"));
    // Runs the statement once more only for its second log entry; the error has already been
    // checked, so it is swallowed here.
    try {
        run(sql);
    } catch (const RuntimeError &) {
    }

    bool oneBom = false;
    const QStringList lines = readLog(t.host.queryLogPath(), oneBom);
    EXPECT_TRUE(oneBom);
    // The run without reporting adds no entry. Two entries of four lines and a blank make ten, and
    // the empty item after the last break makes eleven.
    ASSERT_EQ(lines.size(), 11); // two entries of five lines and the end after the last line break
    for (int entry = 0; entry < 2; ++entry) {
        const int at = entry * 5;
        // Only the end of this line is compared; what stands before the machine name is left open.
        EXPECT_TRUE(lines.at(at).endsWith(QStringLiteral(" - TESTPC - 3.6 (11.4.2)"))) << lines.at(at).toStdString();
        EXPECT_EQ(lines.at(at + 1), QStringLiteral("Test Traders - COMP0001 - 7 - Admin"));
        EXPECT_EQ(lines.at(at + 2), QStringLiteral("Error in Query : ") + sql);
        EXPECT_EQ(lines.at(at + 3), QStringLiteral("[42S22] Invalid column name 'X'. ( Error No. - 207 )"));
        EXPECT_EQ(lines.at(at + 4), QString());
    }
}

TEST_F(Executor, OrderStatusWalkRestoresTheOpenDatabaseWhenAStatementFails)
{
    // Makes the first read of the settlement items fail while the walk has another database open.
    // The error must reach the caller, yet RestoreCurrentDB has to be the last event, or later
    // code would go on working in the wrong database.
    t.link.fail(QStringLiteral("ecomsettlementitem"), engineError(QStringLiteral("[42S02] no table")));
    udtEEMPDet mp;
    mp.EEMarketplaceID = 5;
    double balance = 0;
    EXPECT_THROW(CCommonFunctions::GetOrderStatus(QStringLiteral("O-1"), {}, mp, 0, 10, 0, 0, 0, balance),
                 RuntimeError);
    EXPECT_EQ(t.host.events, QStringList({QStringLiteral("SaveCurrentDB"), QStringLiteral("ChangeDB 2025"),
                                          QStringLiteral("RestoreCurrentDB")}));
}

struct StatusRow
{
    // The expected balance is sale less refund, expense and received amount: 100 - 10 - 40 - 50
    // gives 0. Status 1 is reconciled, 3 is partial, and 2 is an order with no settlement row.
    const char *name;
    bool settled;
    qint16 tolerance;
    double sale, refund, expense, received;
    qint16 status;
    double balance;
};

class OrderStatus : public ::testing::TestWithParam<StatusRow>
{
};

TEST_P(OrderStatus, ToleranceDecidesBetweenReconciledAndPartial)
{
    const StatusRow r = GetParam();
    Linked t(dao::Kind::SqlServer);
    // The pattern fixes the whole statement: the quote in O'1 is doubled, the location is part of
    // the condition, and the blank item id passed below adds no condition of its own. If the text
    // differed, the row would not be found and the status would be 2.
    if (r.settled)
        t.link.answer(QStringLiteral("^select top 1 \\* from ecomsettlementitem where orderid='O''1' and "
                                     "eemarketplaceid=5 and locationkey='L1'$"),
                      rows({QStringLiteral("orderid")}, {{QStringLiteral("O'1")}}));
    udtEEMPDet mp;
    mp.EEMarketplaceID = 5;
    mp.Loc_LocationID = QStringLiteral("L1");
    // Starts at -1, a value none of the rows expects, so a balance that is never written shows up
    // as a failure.
    double balance = -1;
    EXPECT_EQ(CCommonFunctions::GetOrderStatus(QStringLiteral("O'1"), QStringLiteral(" "), mp, r.tolerance, r.sale,
                                               r.refund, r.expense, r.received, balance),
              r.status);
    // Amounts are doubles, and 100 - 99.9 is not exactly 0.1, so the comparison allows a tiny
    // difference.
    EXPECT_NEAR(balance, r.balance, 1e-9);
    EXPECT_EQ(t.host.events.last(), QStringLiteral("RestoreCurrentDB"));
}

// The tolerance works in both directions: -4.99 lies within 5 and is reconciled, 5.01 lies beyond
// it and is partial. With tolerance 0 a balance of 0 is reconciled and 0.1 is not. The last row
// balances to 0 and still gets 2, since the missing settlement row is decisive.
INSTANTIATE_TEST_SUITE_P(Rows, OrderStatus,
                         ::testing::Values(StatusRow{"within_tolerance", true, 5, 100, 0, 104.99, 0, 1, -4.99},
                                           StatusRow{"beyond_tolerance", true, 5, 100, 0, 0, 94.99, 3, 5.01},
                                           StatusRow{"zero_tolerance_zero", true, 0, 100, 10, 40, 50, 1, 0},
                                           StatusRow{"zero_tolerance_left", true, 0, 100, 0, 0, 99.9, 3, 0.1},
                                           StatusRow{"not_settled", false, 5, 100, 0, 0, 100, 2, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LookUps, SaleTypeAccountsAndOrderDate)
{
    Linked t(dao::Kind::SqlServer);
    QString acc = QStringLiteral("a"), tax1 = QStringLiteral("b"), tax2 = QStringLiteral("c");
    // Neither a blank name nor a name that is not found may touch the three texts. The answer for
    // 'GST Sale' is added only after both calls.
    CCommonFunctions::GetSTPTAccDetails(QStringLiteral("  "), 13, acc, tax1, tax2);
    CCommonFunctions::GetSTPTAccDetails(QStringLiteral("Unknown"), 13, acc, tax1, tax2);
    EXPECT_EQ(QStringList({acc, tax1, tax2}), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    t.link.answer(QStringLiteral("^SELECT CM1, CM4, CM7 FROM MASTER1 WHERE MASTERTYPE = 13 AND NAME = 'GST Sale'$"),
                  rows({QStringLiteral("CM1"), QStringLiteral("CM4"), QStringLiteral("CM7")}, {{11, 12, 13}}));
    // The row holds the codes 11, 12 and 13 from CM1, CM4 and CM7, and the caller gets the names
    // that belong to them, in that order.
    CCommonFunctions::GetSTPTAccDetails(QStringLiteral("GST Sale"), 13, acc, tax1, tax2);
    EXPECT_EQ(QStringList({acc, tax1, tax2}),
              QStringList({QStringLiteral("Master 11"), QStringLiteral("Master 12"), QStringLiteral("Master 13")}));

    udtEEMPDet mp;
    mp.EEMarketplaceID = 5;
    // No answer is set for the order, so the zero date comes back and no error is raised. The open
    // database must have been restored on this path too.
    EXPECT_EQ(CCommonFunctions::GetOrderDateFromOrderID(QStringLiteral("O-1"), mp), zeroDate());
    EXPECT_EQ(t.host.events.last(), QStringLiteral("RestoreCurrentDB"));
}

} // namespace
