// The statements of the master-list source for every database kind, as golden files: a fixed set of pages
// and look-ups runs over query services that record each statement and answer from a script. The files
// are tests/data/masterlist/statements_kind<N>.txt; VENDORA_UPDATE_GOLDEN=1 writes them afresh.

#include "entry_box_fixture.h"

#include "controls/br_help1.h"

#include <QFile>
#include <QTextStream>

#include <deque>

using namespace vendora;
using namespace vendora::test;

namespace {

// Query services that record the statements and answer from queues (empty record sets and "no row" once
// the queues run out).
class RecordingServices : public host::COtherServices
{
public:
    dao::RecordsetPtr GetRecordset(const QString &sql) override
    {
        log << QStringLiteral("rows:   ") + sql;
        if (rows.empty())
            return std::make_shared<dao::Recordset>();
        auto rs = rows.front();
        rows.pop_front();
        return rs;
    }
    bool RecordExist(const QString &sql) override
    {
        log << QStringLiteral("exists: ") + sql;
        if (exists.empty())
            return false;
        const bool e = exists.front();
        exists.pop_front();
        return e;
    }
    QVariant GetFldVal(const dao::FieldValue &f) override { return f.Value(); }
    void ExecuteQuery(const QString &) override {}
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &, dao::DatabasePtr &, dao::ConnectionPtr &) override { return {}; }
    QString GetDBNameFromConnectString(const QString &) override { return {}; }
    void SaveCurrentDB(dao::DatabasePtr &, dao::ConnectionPtr &) override {}
    void ChangeDB(qint16) override {}
    void RestoreCurrentDB(const dao::DatabasePtr &, const dao::ConnectionPtr &) override {}
    void BeginTrans() override {}
    void CommitTrans() override {}
    void Rollback() override {}
    void SortCollection(Collection<QString> &) override {}
    QString VchType2FullName(qint16) override { return {}; }
    QString VchType2ShortName(qint16) override { return {}; }
    void InitUserUDT(udtUserProfile &, udtUserProfile1 &) override {}
    QString StatePDCode2Name(qint32, qint16) override { return {}; }
    qint16 GetMasterTypeFromRecType(qint16 recType) override { return recType == 3 ? 6 : 2; }
    bool IfMasterSeriesTaggingEnableInMasterType(qint16 type) override { return type == 6; }
    qint16 GetAddnInfoLength(const udtMastConfig &, qint16 code, qint16 &position) override
    {
        position = 20;
        return code == 8 ? 8 : 0;
    }

    QStringList log;
    std::deque<dao::RecordsetPtr> rows;
    std::deque<bool> exists;
};

class Masters : public host::CMasterServices
{
public:
    QString mastercode2name(const QVariant &code) override { return QStringLiteral("Name of %1").arg(code.toString()); }
    QString mastercode2nameifexist(const QVariant &code) override { return mastercode2name(code); }
    qint32 mastername2code(const QString &, qint16) override { return 0; }
    qint32 MasterName2CodeIfExist(const QString &, qint16) override { return 0; }
    QString GetActualMasterName(const QString &, qint16) override { return {}; }
    QString StateCode2TinDigit(qint32) override { return {}; }
    qint32 GetMasterSeriesGrpCodeForCurUser() override { return group; }
    QString MasterCode2Alias(const QVariant &code, qint16) override { return QStringLiteral("Alias of %1").arg(code.toString()); }
    QString GetItemMainUnitName(const QString &) override { return QStringLiteral("Pcs"); }
    double GetItemMCClosingBals(qint32, qint32, const QDateTime &, double &second, qint32) override
    {
        second = 0;
        return 12.5;
    }
    qint32 group = 0;
};

// A page of HELP1 rows: name, code, kind (1 name, 2 alias, 4 further alias) and additional information.
dao::RecordsetPtr help1Rows(const QList<std::tuple<QString, int, int, QString>> &rows)
{
    QList<QVariantList> data;
    for (const auto &[name, code, kind, info] : rows)
        data << QVariantList{0, 3, code, name, kind, 0, info, 0};
    return std::make_shared<dao::Recordset>(
        QStringList{"MASTERSERIES", "RECTYPE", "CODE", "NAMEALIAS", "NAMEORALIAS", "STATUS", "ADDITIONALINFO", "DefaultMCCode"}, data);
}

class Statements : public EntryBoxTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EntryBoxTest::SetUp();
        services = std::make_shared<RecordingServices>();
        masters = std::make_shared<Masters>();
        ws().gOtherServices = services;
        ws().gMasterServices = masters;
        ws().gDBType = qint16(GetParam());
    }

    std::unique_ptr<CBrHelp1> source(qint16 intelliSenseType = 0)
    {
        company->intelliSenseType = intelliSenseType;
        auto s = std::make_unique<CBrHelp1>();
        s->setMaxElmt(10);
        s->setRecType(3);
        return s;
    }

    void scenario(const QString &name, const std::function<QString()> &run)
    {
        services->log.clear();
        const QString result = run();
        out << "## " + name;
        out << services->log;
        if (!result.isNull())
            out << "=> " + result;
        out << QString();
    }

    static QString lines(const Collection<QString> &c)
    {
        QStringList l;
        for (int i = 1; i <= c.Count(); ++i)
            l << c.Item(i);
        return l.join(QStringLiteral(" | "));
    }

    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<Masters> masters;
    QStringList out;
};

TEST_P(Statements, MatchTheGoldenFile)
{
    scenario("Prefix, then the letters one apart and the text anywhere", [&] {
        auto s = source();
        services->rows = {help1Rows({{"Abacus", 7, 1, ""}, {"Abbey", 8, 1, ""}})};
        return lines(s->GetList("ab", "", false));
    });
    scenario("A complete name lists from there on", [&] {
        auto s = source();
        services->exists = {true};
        return lines(s->GetList("Cotton", "", false));
    });
    scenario("Words in order, then crossed (IntelliSenseType 5)", [&] {
        auto s = source(5);
        return lines(s->GetList("red big shirt", "", false));
    });
    scenario("Positioning (IntelliSenseType 9): found, then not found", [&] {
        auto s = source(9);
        services->exists = {true, false};
        const QString found = lines(s->GetList("ab", "", false));
        return found + " / " + lines(s->GetList("zz", "", false));
    });
    scenario("End-of-list request on a blank text", [&] {
        auto s = source();
        services->rows = {help1Rows({{"Apple", 1, 1, ""}})};
        return lines(s->GetList("", "", true));
    });
    scenario("Paging on from a boundary of the contains stage", [&] { return lines(source()->GetNextList("Kebab", "ab")); });
    scenario("Paging on from a boundary of the letters stage", [&] { return lines(source()->GetNextList("Arbor", "ab")); });
    scenario("Paging back from a blank text, and from a typed prefix", [&] {
        auto s = source();
        const QString blank = lines(s->GetPrevList("Cotton", ""));
        return blank + " / " + lines(s->GetPrevList("Abbey", "ab"));
    });
    scenario("One line on and one back", [&] {
        auto s = source();
        const QString next = s->GetNext("Abbey", "ab");
        return next + " / " + s->GetPrev("Cotton", "");
    });
    scenario("A text ending in a blank", [&] { return lines(source()->GetList("ab ", "", false)); });
    scenario("Wildcards, brackets, quotes and backslashes are escaped", [&] {
        return lines(source()->GetList(QString::fromUtf8(R"(50% [off] #1_x's\)"), "", false));
    });
    scenario("All masters, names only, a filter on the additional information", [&] {
        auto s = source();
        s->setShowAllMasters(true);
        s->SetNAType(1);
        s->ShowAddnInfo(true);
        s->SetAddInfoFilter("red_%");
        return lines(s->GetList("", "", false));
    });
    scenario("Aliases only, and a user tied to a master-series group", [&] {
        masters->group = 42;
        auto s = source();
        s->SetNAType(2);
        masters->group = 0;
        return QString::number(s->MSCode()) + " " + lines(s->GetList("ab", "", false));
    });
    scenario("Known names and the master's name of a line", [&] {
        auto s = source();
        services->exists = {true};
        services->rows = {help1Rows({{"TS Cotton", 501, 2, ""}}), help1Rows({{"Tee Cotton", 501, 4, ""}})};
        bool multi = false;
        const QString alias = s->GetActualValue("TS Cotton", multi);
        const QString further = s->GetActualValue("Tee Cotton", multi);
        const bool seek = s->SeekEntry("O'Brien");
        const bool seekBlank = s->SeekEntry("  ");
        return QString("%1 %2 %3 %4 %5").arg(seek ? "seek" : "no", alias, further, multi ? "multi" : "single",
                                             seekBlank ? "blank" : "no blank");
    });
    scenario("The alphabetically last name", [&] {
        services->rows = {help1Rows({{"Zucchini", 9, 1, ""}})};
        return source()->GoBottom();
    });
    scenario("Lines with additional information, balances and buttons", [&] {
        auto s = source();
        udtMastConfig config;
        config.tmpMastType = 6;
        s->setMastConfig(config);
        s->ShowAddnInfo(true);
        s->ShowAddnInfoBt(true);
        QList<QVariantList> buttons{{501, "Tee Cotton", 4, "Blue", "XL", "", ""}};
        services->rows = {help1Rows({{"Tee Cotton", 501, 4, "Cotton, round neck"}}),
                          std::make_shared<dao::Recordset>(
                              QStringList{"Code", "NameAlias", "NameOrAlias", "AddnInfoBt1", "AddnInfoBt2", "AddnInfoBt3", "AddnInfoBt4"},
                              buttons)};
        QString line = lines(s->GetList("Tee", "", false));
        line.replace(QChar(254), "<254>").replace(QChar(255), "<255>");
        return line;
    });

    const QString path = QStringLiteral(VENDORA_TEST_DATA "/masterlist/statements_kind%1.txt").arg(GetParam());
    const QString text = out.join('\n') + '\n';
    if (qEnvironmentVariableIsSet("VENDORA_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString expected = QString::fromUtf8(f.readAll());
    // Line by line, so that a difference names its statement.
    const QStringList want = expected.split('\n');
    const QStringList got = text.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(got.value(i), want.value(i)) << "line " << i + 1 << " of " << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, Statements, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int> &info) { return "Kind" + std::to_string(info.param); });

// ---- The text functions

TEST_F(EntryBoxTest, TextFunctionsOfTheStatements)
{
    ws().gDBType = 4;
    company->intelliSenseType = 0;
    CBrHelp1 s;
    EXPECT_EQ(s.GetMultiWordQryStr("big  red ", true), "'big%%red%'");
    EXPECT_EQ(s.GetMultiWordQryStr("big red", false), "'%big%red%'");
    EXPECT_EQ(s.LikeQryStrFullSearch("abc", false), "'a_b_c%'");
    EXPECT_EQ(s.LikeQryStrFullSearch("a_c", true), "'%a_[_]_c%'");
    EXPECT_EQ(s.CheckSpecialChar("[x]#%_"), "[[]x][#][%][_]");
    EXPECT_TRUE(CBrHelp1::MultiWord("red big"));
    EXPECT_FALSE(CBrHelp1::MultiWord("ab "));
    EXPECT_FALSE(CBrHelp1::MultiWord(" red big"));
    EXPECT_FALSE(CBrHelp1::MultiWord("redbig"));
    EXPECT_EQ(s.GetCrossMultiWordQryStrCol("a b c d").Count(), 0);
    EXPECT_EQ(s.GetCrossMultiWordQryStrCol("red big").Count(), 2);
    EXPECT_EQ(s.GetCrossMultiWordQryStrCol("red big").Item(1), "'big% red%'");
    EXPECT_EQ(s.GetCrossMultiWordQryStrCol("red big").Item(2), "'% big% red%'");
    EXPECT_EQ(s.GetCrossMultiWordQryStrCol("a b c").Count(), 10);
    // The stage a boundary line came from.
    const QList<std::tuple<QString, QString, int>> stages = {
        {"", "ab", 0},           {"Abacus", "ab", 0},   {"Arbor", "ab", 1},     {"Kebab", "ab", 2},
        {"Zebra", "ab", 3},      {"Red Big Tee", "red big", 0}, {"Red Shirt Big", "red big", 1},
        {"Very Red Big", "red big", 2}, {"Big Red", "red big", 3}};
    for (const auto &[boundary, text, stage] : stages)
        EXPECT_EQ(CBrHelp1::boundaryStage(boundary, text), stage) << boundary.toStdString() << " / " << text.toStdString();
    ws().gDBType = 3;
    CBrHelp1 pg;
    EXPECT_EQ(pg.CheckSpecialChar(R"([x]#%_\)"), R"([x]#\%\_\\)");
    ws().gDBType = 1;
    CBrHelp1 access;
    EXPECT_EQ(access.LikeQryStrFullSearch("a*c", false), "'a?[*]?c*'");
}

} // namespace
