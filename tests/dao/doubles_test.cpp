/*
 * Checks the database doubles that other tests can rely on, so that a wrong answer from a double
 * is not taken for a fault in the code under test. A RecordingLink hands out a connection and a
 * database that write to one shared list of calls, and scripted answers and failures are chosen by
 * matching a pattern against the statement. Its table definitions live in memory and log each
 * change they accept.
 */
#include "support/recording_connection.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

TEST(RecordingLink, KeepsStatementsByObjectAndAnswersScriptedRows)
{
    RecordingLink link(dao::Kind::SqlServer);
    // The pattern is in small letters but the statement below says SELECT, so matching ignores
    // case; so does the lookup of field i1.
    link.answer(QStringLiteral("^select .* from config"), dao::Recordset({QStringLiteral("I1")}, {{4}}));
    link.connection()->Execute(QStringLiteral("DELETE FROM x"));
    link.database()->Execute(QStringLiteral("DROP TABLE y"));
    auto rs = link.connection()->OpenRecordset(QStringLiteral("SELECT I1 FROM config"));
    EXPECT_EQ(rs->Fields(QStringLiteral("i1")).toLong(), 4);
    ASSERT_EQ(link.calls().size(), 3);
    EXPECT_EQ(link.calls().at(0).via, u"Connection");
    EXPECT_EQ(link.calls().at(1).via, u"Database");
    // A statement with no scripted answer gives an empty recordset, not an error.
    EXPECT_TRUE(link.connection()->OpenRecordset(QStringLiteral("select 1"))->EOF_());
}

TEST(RecordingLink, ScriptedFailureFillsTheErrorListAsManyTimesAsAsked)
{
    RecordingLink link;
    // The final 2 is how many matching statements fail; the third update goes through.
    link.fail(QStringLiteral("^update"), {3146, QStringLiteral("[08S01] Communication link failure"), {}, {}}, 2);
    EXPECT_THROW(link.connection()->Execute(QStringLiteral("UPDATE a SET b = 1")), RuntimeError);
    EXPECT_EQ(dao::DBEngineErrors().Item(0).Description, u"[08S01] Communication link failure");
    EXPECT_THROW(link.connection()->Execute(QStringLiteral("update a set b = 2")), RuntimeError);
    EXPECT_NO_THROW(link.connection()->Execute(QStringLiteral("UPDATE a SET b = 3")));
    // Failed statements are recorded too, so all three are counted.
    EXPECT_EQ(link.statements().size(), 3);
}

namespace {

dao::FieldDef field(const QString &name, int type = dao::FieldType::Text, int size = 0, int attributes = 0)
{
    dao::FieldDef f;
    f.Name = name;
    f.Type = type;
    f.Size = size;
    f.Attributes = attributes;
    return f;
}

} // namespace

TEST(InMemoryTableDefs, AppendsAndRefusesAsTheEngineDoes)
{
    RecordingLink link(dao::Kind::Access);
    dao::TableDefs &defs = link.database()->tableDefs();
    dao::TableDef t{QStringLiteral("ExpenseConfig"), 0, {field(QStringLiteral("ID"), dao::FieldType::Long, 4, 16)}, {}};
    defs.Append(t);
    EXPECT_THROW(defs.Append(t), RuntimeError);
    // Table names are found whatever their case, and the next line shows that NAME counts as a
    // duplicate of Name.
    defs.AppendField(QStringLiteral("expenseconfig"), field(QStringLiteral("Name"), dao::FieldType::Text, 50));
    EXPECT_THROW(defs.AppendField(QStringLiteral("ExpenseConfig"), field(QStringLiteral("NAME"))), RuntimeError);
    defs.AppendIndex(QStringLiteral("ExpenseConfig"), {QStringLiteral("IdxName"), true, false, {{QStringLiteral("Name")}}});
    EXPECT_THROW(defs.AppendIndex(QStringLiteral("ExpenseConfig"), {QStringLiteral("IdxX"), false, false, {{QStringLiteral("Nope")}}}),
                 RuntimeError);
    defs.DeleteIndex(QStringLiteral("ExpenseConfig"), QStringLiteral("idxname"));
    // Refused calls leave no entry. The field entry has the table's own spelling although the call
    // passed expenseconfig, while the deleted index keeps the caller's spelling, idxname.
    EXPECT_EQ(link.model().changes(),
              (QStringList{"Append table ExpenseConfig", "Append field ExpenseConfig.Name",
                           "Append index ExpenseConfig.IdxName", "Delete index ExpenseConfig.idxname"}));
    EXPECT_EQ(defs.Item(QStringLiteral("EXPENSECONFIG")).Fields.size(), 2);
}
