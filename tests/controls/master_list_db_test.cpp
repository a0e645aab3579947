// The master-list source over the stand-in's master index on both servers: the stages and pages of a
// seeded help1 as a table, names with wildcards, brackets, quotes, backslashes and Devanagari found
// literally, the status and names-and-aliases filters, the master's name of a chosen line; and the
// stand-in's master members the lists call.

#include "support/company_fixture.h"

#include "controls/br_help1.h"
#include "tavo/host_schema.h"
#include "tavo/sql_translator.h"

using namespace vendora;
using namespace vendora::test;

namespace {

// Record types of their own, so the sample company's masters stay out of the pages.
constexpr qint16 kPlain = 300;
// A separate type from kPlain, so the percent and underscore names can't turn up in the expected
// pages of the plain names, nor the other way round.
constexpr qint16 kHostile = 301;

// The names are chosen around the text "ab": Abacus, Abbey and Able begin with it, Aibo and Arbor
// have one letter between a and b, and Crab Cakes, Kebab and Slab hold it further in. A new name
// with these letters, or one sorting between two listed names, changes the expected pages below.
const QStringList &plainNames()
{
    static const QStringList names = {"Abacus",     "Abbey",        "Able",          "Aibo",     "Arbor",
                                      "Crab Cakes", "Kebab",        "Slab",          "Zebra",    "Red",
                                      "Red Shirt",  "Reebok",       "Red Big Tee",   "Very Red Big", "Big Red Shirt",
                                      "Sapphire"};
    return names;
}

// "50 Percent" and "underXscore" are the counterparts of "50% Off" and "under_score": they would
// be listed too if a typed percent sign or underscore worked as a wildcard.
const QStringList &hostileNames()
{
    static const QStringList names = {"[Red] Kurta", "#1 Seller",   "50% Off", "50 Percent", "under_score", "underXscore",
                                      "O'Brien",     "back\\slash", QString::fromUtf8("नमस्ते साड़ी")};
    return names;
}

// Each test starts with the seeded rows in help1 and makes its own source through source(), so
// settings made on one source don't reach the next.
class MasterListSource : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rest of this method uses the company and its
        // database.
        CompanyOnServer::SetUp();
        // A fatal assertion in the base method returns only from that method, so the failure has
        // to be asked for here before the company is used.
        if (HasFatalFailure())
            return;
        activateWorkingState();
        dao::Database &db = *co().companyDB();
        // The lambda counts this up, so each row gets a code of its own: 9000 to 9015 for the
        // plain names, 9016 for the hidden one and 9017 to 9025 for the hostile ones.
        qint32 code = 9000;
        const auto add = [&](qint16 recType, const QString &name, int status) {
            // The status is put in after the name, so a percent sign in a seeded name must not be
            // followed by a digit, or arg() would take it for a place marker. "50% Off" has a
            // space there.
            db.Execute(QStringLiteral("INSERT INTO help1 (masterseries, rectype, code, namealias, nameoralias, status) "
                                      "VALUES (0, %1, %2, %3, 1, %4)")
                           .arg(recType)
                           .arg(code++)
                           .arg(standin::hostTextLiteral(name))
                           .arg(status));
        };
        for (const QString &n : plainNames())
            add(kPlain, n, 0);
        // The one row with status 1. The tests expect it to be left out until
        // setShowAllMasters(true) is called.
        add(kPlain, "Hidden Item", 1);
        for (const QString &n : hostileNames())
            add(kHostile, n, 0);
    }

    // Writes the setting to the table and then loads the company again; in the other order the
    // load would still run on the old value.
    void setIntelliSenseType(qint16 type)
    {
        co().companyDB()->Execute(QStringLiteral("UPDATE compinfo SET intellisensetype = %1").arg(type));
        co().company->Load(QString());
    }

    std::unique_ptr<CBrHelp1> source(qint16 recType, qint16 pageSize)
    {
        auto s = std::make_unique<CBrHelp1>();
        s->setMaxElmt(pageSize);
        s->setRecType(recType);
        return s;
    }

    // Collection counts from 1, so the loop runs up to and including Count(). An empty collection
    // gives an empty list, which equals the {} of a case that expects no lines.
    static QStringList lines(const Collection<QString> &c)
    {
        QStringList out;
        for (int i = 1; i <= c.Count(); ++i)
            out << c.Item(i);
        return out;
    }
};

struct PageCase
{
    const char *name;
    qint16 intelliSenseType;
    qint16 pageSize;
    // A callable and not a typed text, so that a case can page forwards, page backwards or change
    // the source before it asks.
    std::function<Collection<QString>(CBrHelp1 &)> call;
    QStringList lines;
};

TEST_P(MasterListSource, PagesOfTheStages)
{
    // The expected lines are compared in order and as a whole. For "ab" with a page of three,
    // going on from "Aibo" gives "Arbor" from the letters stage and then fills the page with "Crab
    // Cakes" and "Kebab" from the contains stage.
    const QList<PageCase> cases = {
        {"ACompleteNameListsFromThereOn", 0, 4, [](CBrHelp1 &s) { return s.GetList("red", "", false); },
         {"Red", "Red Big Tee", "Red Shirt", "Reebok"}},
        {"PrefixThenLettersOneApartThenContains", 0, 10, [](CBrHelp1 &s) { return s.GetList("ab", "", false); },
         {"Abacus", "Abbey", "Able", "Aibo", "Arbor", "Crab Cakes", "Kebab", "Slab"}},
        {"APageFullOfPrefixesStopsThere", 0, 2, [](CBrHelp1 &s) { return s.GetList("AB", "", false); }, {"Abacus", "Abbey"}},
        {"PagingOnFromTheContainsStageSkipsTheEarlierStages", 0, 10,
         [](CBrHelp1 &s) { return s.GetNextList("Kebab", "ab"); }, {"Slab"}},
        {"PagingOnFromTheLettersStage", 0, 3, [](CBrHelp1 &s) { return s.GetNextList("Aibo", "ab"); },
         {"Arbor", "Crab Cakes", "Kebab"}},
        {"PagingBackFromATypedPrefixGivesNothing", 0, 10, [](CBrHelp1 &s) { return s.GetPrevList("Abbey", "ab"); }, {}},
        {"PagingBackFromABlankTextGoesDown", 0, 3, [](CBrHelp1 &s) { return s.GetPrevList("Crab Cakes", ""); },
         {"Big Red Shirt", "Arbor", "Aibo"}},
        {"PagingBackFromAnExactName", 0, 2, [](CBrHelp1 &s) { return s.GetPrevList("Red", "Red"); }, {"Kebab", "Crab Cakes"}},
        {"WordsInOrder", 0, 10, [](CBrHelp1 &s) { return s.GetList("red big", "", false); }, {"Red Big Tee", "Very Red Big"}},
        {"CrossedWordsWithIntelliSense5", 5, 10, [](CBrHelp1 &s) { return s.GetList("red big", "", false); },
         {"Red Big Tee", "Very Red Big", "Big Red Shirt"}},
        {"PositioningWithIntelliSense9", 9, 3, [](CBrHelp1 &s) { return s.GetList("re", "", false); },
         {"Red", "Red Big Tee", "Red Shirt"}},
        {"NoNameBeginsWithIntelliSense9", 9, 10, [](CBrHelp1 &s) { return s.GetList("ebab", "", false); }, {}},
        {"OneLineOn", 0, 10, [](CBrHelp1 &s) {
             // GetNext gives a single string, which is wrapped in a collection so that this case
             // fits the common signature.
             Collection<QString> c;
             c.Add(s.GetNext("Red Shirt", ""));
             return c;
         },
         {"Reebok"}},
        {"InactiveMastersAreLeftOut", 0, 10, [](CBrHelp1 &s) { return s.GetList("hid", "", false); }, {}},
        {"AllMastersListsThem", 0, 10,
         [](CBrHelp1 &s) {
             s.setShowAllMasters(true);
             return s.GetList("hid", "", false);
         },
         {"Hidden Item"}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, because the value stays in the database and would otherwise carry
        // over from the case before.
        setIntelliSenseType(c.intelliSenseType);
        auto s = source(kPlain, c.pageSize);
        EXPECT_EQ(lines(c.call(*s)), c.lines);
    }
}

TEST_P(MasterListSource, KnownNamesAndTheLastName)
{
    auto s = source(kPlain, 10);
    // The search ignores case but wants the whole name: "red shirt" is found, "Red Shirts" is not.
    EXPECT_TRUE(s->SeekEntry("red shirt"));
    EXPECT_FALSE(s->SeekEntry("Red Shirts"));
    EXPECT_FALSE(s->SeekEntry("Hidden Item"));
    s->setShowAllMasters(true);
    EXPECT_TRUE(s->SeekEntry("Hidden Item"));
    EXPECT_EQ(s->GoBottom(), "Zebra");
}

TEST_P(MasterListSource, HostileNamesAreFoundLiterally)
{
    // A page of ten has room for all nine names, so a short result comes from the matching and not
    // from the page size.
    auto s = source(kHostile, 10);
    for (const QString &name : hostileNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(s->SeekEntry(name));
        const QStringList page = lines(s->GetList(name, "", false));
        // Fatal, because first() must not be called on an empty list.
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(page.first(), name);
        bool multi = false;
        EXPECT_EQ(s->GetActualValue(name, multi), name);
    }
    // A wildcard in the typed text is the character itself, at the start, inside and through the stages.
    const QList<std::pair<QString, QStringList>> typed = {
        {"50%", {"50% Off"}},
        {"%", {"50% Off"}},
        {"under_", {"under_score"}},
        {"_", {"under_score"}},
        {"[Red", {"[Red] Kurta"}},
        {"[", {"[Red] Kurta"}},
        {"#1", {"#1 Seller"}},
        {"o'b", {"O'Brien"}},
        {"back\\s", {"back\\slash"}},
        {"\\", {"back\\slash"}},
        {QString::fromUtf8("नमस्"), {QString::fromUtf8("नमस्ते साड़ी")}},
        {QString::fromUtf8("साड़ी"), {QString::fromUtf8("नमस्ते साड़ी")}},
    };
    // The whole page is compared, so one extra line fails the case: "50%" must give "50% Off"
    // alone, without "50 Percent".
    for (const auto &[text, expected] : typed)
        EXPECT_EQ(lines(s->GetList(text, "", false)), expected) << text.toStdString();
}

TEST_P(MasterListSource, TheMastersNameOfAChosenLine)
{
    // Works on the sample company's own items and not on the seeded rows; record type 3 goes with
    // master type 6, the same pair that the type table in the next test expects.
    auto s = source(3, 10);
    s->Mastertype(6);
    bool multi = false;
    EXPECT_EQ(s->GetActualValue("TS Cotton", multi), "Cotton T-Shirt");
    EXPECT_FALSE(multi);
    // Both aliases lead to the same name, but this one also sets multi, while "TS Cotton" left it
    // false.
    EXPECT_EQ(s->GetActualValue("tee cotton round", multi), "Cotton T-Shirt");
    EXPECT_TRUE(multi);
    // A text that matches no master comes back unchanged.
    EXPECT_EQ(s->GetActualValue("Not a master", multi), "Not a master");
    // Turns the direction round: a name now gives its alias, and a text that is already the alias
    // stays as it is.
    s->setShowAliasAsActualValue(true);
    EXPECT_EQ(s->GetActualValue("Cotton T-Shirt", multi), "TS Cotton");
    EXPECT_EQ(s->GetActualValue("TS Cotton", multi), "TS Cotton");
    // Names only and aliases only.
    s->setShowAliasAsActualValue(false);
    s->SetNAType(2);
    // "Cotton T-Shirt" also holds a t but is missing here, since type 2 lists aliases only.
    EXPECT_EQ(lines(s->GetList("t", "", false)), QStringList({"Tee Cotton Round", "TS Cotton"}));
    s->SetNAType(1);
    EXPECT_EQ(lines(s->GetList("", "", false)), QStringList({"Cotton T-Shirt", "Steel Bottle", "USB Cable"}));
}

TEST_P(MasterListSource, TheStandInsMasterMembers)
{
    host::CMasterServices &m = *co().masterServices;
    host::COtherServices &o = *co().otherServices;
    EXPECT_EQ(m.MasterCode2Alias(standin::SeedCode::ItemTShirt, 6), "TS Cotton");
    EXPECT_EQ(m.MasterCode2Alias(20, 2), "Cash");
    EXPECT_EQ(m.GetItemMainUnitName("cotton t-shirt"), "Pcs");
    EXPECT_EQ(m.GetItemMainUnitName("No such item"), "");
    // Starts at a value other than zero, so the check for zero below shows that the call really
    // writes it.
    double second = 7;
    const QDateTime june(QDate(2024, 6, 1), QTime(0, 0));
    EXPECT_DOUBLE_EQ(m.GetItemMCClosingBals(standin::SeedCode::ItemTShirt, standin::SeedCode::MainStore, june, second, 0), 98);
    EXPECT_DOUBLE_EQ(second, 0);
    // Zero in place of the store gives the same 98 as the main store, while store 4 further down
    // gives 0.
    EXPECT_DOUBLE_EQ(m.GetItemMCClosingBals(standin::SeedCode::ItemTShirt, 0, june, second, 0), 98);
    EXPECT_DOUBLE_EQ(m.GetItemMCClosingBals(standin::SeedCode::ItemTShirt, 0, june, second, 1), 100);
    EXPECT_DOUBLE_EQ(m.GetItemMCClosingBals(standin::SeedCode::ItemTShirt, 4, june, second, 0), 0);
    EXPECT_DOUBLE_EQ(m.GetAccClosingBals(26, june, second, 0), 0);
    EXPECT_EQ(m.GetMCCodesForBranch(1).Count(), 0);
    EXPECT_EQ(m.GetMasterSeriesGrpCodeForCurUser(), 0);
    const QList<std::pair<qint16, qint16>> types = {{1, 2}, {104, 2}, {107, 2}, {202, 1}, {3, 6}, {4, 5}, {9, 9}, {10, 11}, {56, 56}};
    for (const auto &[recType, masterType] : types)
        EXPECT_EQ(o.GetMasterTypeFromRecType(recType), masterType) << recType;
    EXPECT_FALSE(o.IfMasterSeriesTaggingEnableInMasterType(6));
    // Preset to 5 for the same reason as second above: the zero afterwards must come from the
    // call.
    qint16 position = 5;
    EXPECT_EQ(o.GetAddnInfoLength(udtMastConfig{}, 8, position), 0);
    EXPECT_EQ(position, 0);
}

// Runs each test of the suite once for each value of ServerKinds(), so an expected order must hold
// under the sorting of both servers.
INSTANTIATE_TEST_SUITE_P(Servers, MasterListSource, ServerKinds(), KindName);

} // namespace
