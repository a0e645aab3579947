// The expected-fee rules, the courier geography with its defaults, the excepted items and the courier-type
// decision, over a sample company with the add-on's tables, on both servers.

#include "store/expense_rules.h"

#include "support/active_company.h"
#include "support/addon_tables.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// The tests look up stored region rows by these codes and not by name, so each one has to equal
// the code that the sample company gives that state in master1.
constexpr qint32 Delhi = 101, Haryana = 102, UttarPradesh = 103, Karnataka = 106, WestBengal = 108;

// The tests run once for each server kind, on a company that SetUp extends with add-on tables,
// three linked accounts and four more states. Rules and regions are not preloaded: each test
// writes the rows it needs, so counts over expenseconfig start from an empty table.
class ExpenseRules : public ActiveCompany
{
protected:
    void SetUp() override
    {
        ActiveCompany::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the lines below would run on a company that did not open.
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
        // The numbers are the kind of marketplace and then the account id. They differ for AmzShop
        // (1 and 8) and ShopifyShop (3 and 26), so passing one in place of the other shows up
        // there; for FkShop both are 2 and a mix-up would stay hidden.
        link(QStringLiteral("AmzShop"), 1, 8);
        link(QStringLiteral("FkShop"), 2, 2);
        link(QStringLiteral("ShopifyShop"), 3, 26);
        // States the regions name that the sample company lacks, and two that no region lists.
        punjab = addState(QStringLiteral("Punjab"), QStringLiteral("03"));
        goa = addState(QStringLiteral("Goa"), QStringLiteral("30"));
        ladakh = addState(QStringLiteral("Ladakh"), QStringLiteral("38"));
        unionTerritory = addState(QStringLiteral("Dadra and Nagar Haveli and Daman and Diu"), QStringLiteral("26"));
    }

    // Adds the account to the workspace's list under its id as text. The fee functions are often
    // given just a nickname, so the nickname must be linked here before a test uses it.
    void link(const QString &nickname, qint16 marketplace, qint16 id)
    {
        udtEEMPDet l;
        l.Nickname = nickname;
        l.Marketplace = marketplace;
        l.EEMarketplaceID = id;
        ws().gMarketplaces->Add(l, QString::number(id));
    }

    // Name and tin go into the statement unescaped, so they must not contain an apostrophe. The
    // last two texts are filled in by one arg call, which keeps a percent sign in the name from
    // being taken for a placeholder.
    qint32 addState(const QString &name, const QString &tin, qint32 code = 0)
    {
        // Code 0 asks for the next free one. The maximum is taken over all of master1, not just
        // over states, because items and groups share the same code column.
        if (code == 0)
            code = qint32(number(QStringLiteral("SELECT MAX(code) FROM master1")) + 1);
        exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, c1) VALUES (%1, '%2', 56, '%3')").arg(code).arg(name, tin));
        return code;
    }

    // Builds the key under which a set of rules is saved; items and fees come from the collection
    // passed beside it. Marketplace holds the account id here (8 for AmzShop), while the kind of
    // marketplace (1) goes to SaveConfig4Expense as its last argument.
    static udtExpensConfig head(const QString &nickname, qint16 account, qint16 type, qint16 category, const QDateTime &date)
    {
        udtExpensConfig h;
        h.Nickname = nickname;
        h.Marketplace = account;
        h.ExpenseType = type;
        h.Category = category;
        h.Date = date;
        return h;
    }

    // Filled by SetUp, since these codes depend on what master1 already holds. The 0 they start
    // with is also what the courier test uses for a state the company does not know.
    qint32 punjab = 0, goa = 0, ladakh = 0, unionTerritory = 0;
};

// Saves sets that differ from one another in a single part of the key, then checks that replacing
// or deleting one set leaves its neighbours as they were.
TEST_P(ExpenseRules, FeeRulesAreReplacedPerAccountTypeDateAndCategory)
{
    const QDateTime april = day(2024, 4, 1), july = day(2024, 7, 1);
    Collection<udtExpensConfig> rules;
    udtExpensConfig shirt, cable;
    shirt.Item = QStringLiteral("Cotton T-Shirt");
    shirt.Commission = 8.5;
    cable.Item = QStringLiteral("USB Cable");
    cable.Commission = 12;
    rules.Add(shirt);
    rules.Add(cable);
    // The second argument is the input mode kept with the set. It is 1 here and 2 in the later
    // April save, which is what GetInputMode is checked against below.
    CF::SaveConfig4Expense(head(QStringLiteral("AmzShop"), 8, 1, 6, april), 1, rules, 1);
    CF::SaveConfig4Expense(head(QStringLiteral("AmzShop"), 8, 1, 6, july), 1, rules, 1);
    Collection<udtExpensConfig> groups;
    udtExpensConfig general;
    general.Item = QStringLiteral("General");
    general.Commission = 5;
    groups.Add(general);
    // Same account, type and date as the first set, but category 5 (groups) instead of 6 (items).
    // It has to survive when the April items are replaced.
    CF::SaveConfig4Expense(head(QStringLiteral("AmzShop"), 8, 1, 5, april), 1, groups, 1);

    // Saved again for April with one item: only that date and category change.
    Collection<udtExpensConfig> one;
    shirt.Commission = 9;
    one.Add(shirt);
    CF::SaveConfig4Expense(head(QStringLiteral("AmzShop"), 8, 1, 6, april), 2, one, 1);
    const Collection<udtExpensConfig> april6 = CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 1, april, 6, 1);
    ASSERT_EQ(april6.Count(), 1);
    EXPECT_EQ(str(april6.Item(1).Item), "Cotton T-Shirt");
    EXPECT_EQ(april6.Item(1).Commission, 9);
    EXPECT_TRUE(april6.Item(1).Nickname.isEmpty()); // the key fields stay empty
    EXPECT_EQ(CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 1, july, 6, 1).Count(), 2);
    const Collection<udtExpensConfig> april5 = CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 1, april, 5, 1);
    ASSERT_EQ(april5.Count(), 1);
    EXPECT_EQ(str(april5.Item(1).Item), "General");
    // The rule names its group just by the text General. The stored row carries the code of that
    // master, 401, and the category goes into rectype.
    EXPECT_EQ(number(QStringLiteral("SELECT mastercode FROM expenseconfig WHERE rectype = 5")), 401);

    // Courier rules keep their shipping type; another nickname sees none of them.
    Collection<udtExpensConfig> courier;
    udtExpensConfig easy;
    easy.Item = QStringLiteral("Cotton T-Shirt");
    easy.FullfillmentType = QStringLiteral("EasyShip");
    easy.Local = 40;
    easy.Regional = 55;
    easy.National = 70;
    courier.Add(easy);
    CF::SaveConfig4Expense(head(QStringLiteral("AmzShop"), 8, 3, 6, april), 1, courier, 1);
    const Collection<udtExpensConfig> loaded = CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 3, april, 6, 1);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(str(loaded.Item(1).FullfillmentType), "EasyShip");
    EXPECT_EQ(loaded.Item(1).Regional, 55);
    EXPECT_EQ(CF::LoadConfig4Expense(QStringLiteral("FkShop"), 3, april, 6, 2).Count(), 0);

    // April answers with the mode of its last item save. May has no rules of its own and gives 1,
    // so the mode of an earlier date is not carried forward.
    EXPECT_EQ(CF::GetInputMode(QStringLiteral("AmzShop"), april, 1), 2);
    EXPECT_EQ(CF::GetInputMode(QStringLiteral("AmzShop"), day(2024, 5, 1), 1), 1);
    // The latest date is taken per category: items were saved for April and July, the group for
    // April alone.
    EXPECT_EQ(CF::GetMaxDate4ExpenseConfigtxt(QStringLiteral("AmzShop"), 1, 6), july);
    EXPECT_EQ(CF::GetMaxDate4ExpenseConfigtxt(QStringLiteral("AmzShop"), 1, 5), april);
    EXPECT_EQ(str(CF::GetMaxDate4ExpenseConfig(QStringLiteral("AmzShop"), 1, 6)), "Last updated on: 01-07-2024");
    // Without rules the two functions differ: the text form gives an empty string, while the date
    // form falls back to the first day of the company's books, so its callers get a usable date.
    EXPECT_EQ(str(CF::GetMaxDate4ExpenseConfig(QStringLiteral("FkShop"), 1, 6)), "");
    EXPECT_EQ(CF::GetMaxDate4ExpenseConfigtxt(QStringLiteral("FkShop"), 1, 6), co().company->BegDate());

    // The false goes with a completed delete: July's two rules are gone afterwards and April's one
    // is still there. Do not read the result as "nothing was deleted".
    EXPECT_FALSE(CF::DeleteConfig4Expense(QStringLiteral("AmzShop"), 1, july, 6));
    EXPECT_EQ(CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 1, july, 6, 1).Count(), 0);
    EXPECT_EQ(CF::LoadConfig4Expense(QStringLiteral("AmzShop"), 1, april, 6, 1).Count(), 1);
}

// The columns d1 to d6 mean different things per marketplace, so a row has to be read back with
// the same kind of marketplace it was saved with.
TEST_P(ExpenseRules, ClosingFeesTakeTheColumnsOfTheirMarketplace)
{
    const QDateTime april = day(2024, 4, 1);
    // Fills the fields of both Amazon and Flipkart with values that are all different, so each
    // stored column shows which field it came from.
    udtExpensConfig slab;
    slab.PriceFrom = 1;
    slab.PriceUpto = 300;
    slab.EasyShipPrice = 6;
    slab.SelfShipPrice = 45;
    slab.FBAPrice = 26;
    slab.FCExceptionPrice = 13;
    slab.FBF = 63;
    slab.NonFBF = 55;
    slab.Exception = 1;
    Collection<udtExpensConfig> grid;
    grid.Add(slab);
    struct Case
    {
        const char *nickname;
        qint16 account, marketplace;
        const char *columns;
    };
    // Amazon stores the price range and its four fees. Flipkart puts 63, 55 and 1 into the first
    // three columns and leaves the rest 0. Any other marketplace still gets its row, with zeros.
    for (const Case &c : {Case{"AmzShop", 8, 1, "1 | 300 | 6 | 45 | 26 | 13"}, Case{"FkShop", 2, 2, "63 | 55 | 1 | 0 | 0 | 0"},
                          Case{"ShopifyShop", 26, 3, "0 | 0 | 0 | 0 | 0 | 0"}}) {
        SCOPED_TRACE(c.nickname);
        CF::SaveConfig4Expense(head(QString::fromLatin1(c.nickname), c.account, 2, 6, april), 1, grid, c.marketplace);
        EXPECT_EQ(rows(QStringLiteral("SELECT d1, d2, d3, d4, d5, d6 FROM expenseconfig WHERE marketplace = %1").arg(c.account)),
                  QStringList{QString::fromLatin1(c.columns)});
        const Collection<udtExpensConfig> back = CF::LoadConfig4Expense(QString::fromLatin1(c.nickname), 2, april, 6, c.marketplace);
        ASSERT_EQ(back.Count(), 1);
        // A field of the other marketplace must come back as 0, even though the collection that
        // was saved had a value in it.
        EXPECT_EQ(back.Item(1).FBAPrice, c.marketplace == 1 ? 26 : 0);
        EXPECT_EQ(back.Item(1).NonFBF, c.marketplace == 2 ? 55 : 0);
    }
}

TEST_P(ExpenseRules, DefaultClosingFeesAreWrittenOncePerAccount)
{
    const QDateTime april = day(2024, 4, 1);
    EXPECT_TRUE(CF::SaveDefaultValues(QStringLiteral("AmzShop"), 2, 1, april));
    // The slabs join without overlap: one ends at 300 and the next begins at 301. The last ends at
    // 9999999 and so serves as the open end.
    EXPECT_EQ(rows(QStringLiteral("SELECT d1, d2, d3, d4, d5, d6, effectivedate FROM expenseconfig WHERE marketplace = 8 ORDER BY d1")),
              (QStringList{QStringLiteral("1 | 300 | 6 | 45 | 26 | 13 | 2024-04-01"),
                           QStringLiteral("301 | 500 | 11 | 35 | 21 | 13 | 2024-04-01"),
                           QStringLiteral("501 | 1000 | 34 | 50 | 26 | 26 | 2024-04-01"),
                           QStringLiteral("1001 | 9999999 | 65 | 100 | 51 | 71 | 2024-04-01")}));
    // The later date makes no difference: once the account has closing fees the defaults are
    // refused, and the four rows stay as they are.
    EXPECT_FALSE(CF::SaveDefaultValues(QStringLiteral("AmzShop"), 2, 1, day(2024, 5, 1)));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 8")), 4);
    EXPECT_EQ(CF::LoadDefaultVal(QStringLiteral("AmzShop"), 2, 1).Item(4).FCExceptionPrice, 71);

    EXPECT_TRUE(CF::SaveDefaultValues(QStringLiteral("FkShop"), 2, 2, april));
    const Collection<udtExpensConfig> fk = CF::LoadDefaultVal(QStringLiteral("FkShop"), 2, 2);
    ASSERT_EQ(fk.Count(), 1);
    EXPECT_EQ(fk.Item(1).FBF, 63);
    EXPECT_EQ(fk.Item(1).NonFBF, 55);
    EXPECT_EQ(fk.Item(1).Exception, 1);
    // The answer is true although no row is written, because this marketplace has no default
    // closing fees. True therefore does not promise that rules exist afterwards.
    EXPECT_TRUE(CF::SaveDefaultValues(QStringLiteral("ShopifyShop"), 2, 3, april));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 26")), 0);
}

// Region rows are stored with expensetype 4 and zone rows with expensetype 5 in the same table as
// the fees, and their marketplace column holds the kind of marketplace, not the account id.
TEST_P(ExpenseRules, DefaultGeographyOfEachMarketplace)
{
    CF::SaveDefaultRegions(1);
    CF::SaveDefaultRegions(1); // written once
    CF::SaveDefaultZone(1);
    CF::SaveDefaultRegions(2);
    CF::SaveDefaultZone(2); // Flipkart has no zones
    CF::SaveDefaultRegions(3);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 1 AND expensetype = 4")), 37);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 2 AND expensetype = 4")), 34);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 2 AND expensetype = 5")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE marketplace = 3")), 0);
    // Uttar Pradesh is in two Amazon regions; the company's states are stored by code, the others as 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT i2 FROM expenseconfig WHERE marketplace = 1 AND expensetype = 4 AND l1 = %1 ORDER BY i2")
                       .arg(UttarPradesh)),
              (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    // Such a row keeps its place in the defaults but stands for no state, so a lookup with state
    // code 0 must not match it; the courier test checks that.
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM expenseconfig WHERE expensetype = 4 AND l1 = 0")), 0);

    const Collection<udtgeneral> zones = CF::LoadZone(1);
    ASSERT_EQ(zones.Count(), 8);
    QStringList cities;
    // The load turns the stored numbers into texts. Region-1 and Zone-B are the region 1 and zone
    // 2 that GetRegionAndZone gives for Mirzapur.
    for (const udtgeneral &z : zones) {
        EXPECT_EQ(str(z.S1), "Uttar Pradesh");
        EXPECT_EQ(str(z.S2), "Region-1");
        EXPECT_EQ(str(z.S4), "Zone-B");
        cities << z.S3;
    }
    // Sorted because the order in which the cities are loaded is not part of what is tested.
    cities.sort();
    EXPECT_EQ(cities, (QStringList{QStringLiteral("Ayodhya"), QStringLiteral("Azamgarh"), QStringLiteral("Basti"),
                                   QStringLiteral("Devipatan"), QStringLiteral("Gorakhpur"), QStringLiteral("Mirzapur"),
                                   QStringLiteral("Prayagraj"), QStringLiteral("Varanasi")}));
    bool goaFound = false;
    for (const udtgeneral &r : CF::LoadRegion(2))
        goaFound = goaFound || (r.S1 == u"Goa" && r.S2 == u"Region-3");
    EXPECT_TRUE(goaFound);

    // The marketplace and the expense type pick the rows to delete. With type 5 the eight zones go
    // and the 37 regions of the same marketplace stay.
    udtgeneral amazonZones;
    amazonZones.I1 = 1;
    amazonZones.I3 = 5;
    CF::DeleteZone(amazonZones);
    EXPECT_EQ(CF::LoadZone(1).Count(), 0);
    EXPECT_EQ(CF::LoadRegion(1).Count(), 37);
}

// One shipment and the courier type it gets.
struct CourierCase
{
    const char *name;
    qint32 marketplace;
    // The states are keys of the map in the test, not names from master1. A key missing from that
    // map would yield 0 and quietly turn the case into one with an unknown state.
    const char *sellerState, *sellerCity, *buyerState, *buyerCity;
    const char *expected;
};

TEST_P(ExpenseRules, CourierTypesOfShipments)
{
    CF::SaveDefaultRegions(1);
    CF::SaveDefaultZone(1);
    CF::SaveDefaultRegions(2);
    const QMap<QString, qint32> states = {{QStringLiteral("Delhi"), Delhi},          {QStringLiteral("Haryana"), Haryana},
                                          {QStringLiteral("UP"), UttarPradesh},       {QStringLiteral("Karnataka"), Karnataka},
                                          {QStringLiteral("West Bengal"), WestBengal}, {QStringLiteral("Punjab"), punjab},
                                          {QStringLiteral("Goa"), goa},               {QStringLiteral("Ladakh"), ladakh},
                                          {QStringLiteral("DNHDD"), unionTerritory},  {QStringLiteral("unknown"), 0}};
    // In general the same state is LOCAL, the same region REGIONAL and the rest NATIONAL. Within
    // Uttar Pradesh, Amazon goes by city: Varanasi and Prayagraj are both listed and give LOCAL,
    // as do Lucknow and Kanpur, which are both unlisted, but one of each gives NATIONAL.
    const CourierCase cases[] = {
        {"AmazonNeighbours", 1, "Delhi", "New Delhi", "Punjab", "Ludhiana", "REGIONAL"},
        {"AmazonFarApart", 1, "Delhi", "New Delhi", "Goa", "Panaji", "NATIONAL"},
        {"AmazonWithinGoa", 1, "Goa", "Panaji", "Goa", "Margao", "LOCAL"},
        {"AmazonDelhiKarnataka", 1, "Delhi", "", "Karnataka", "", "NATIONAL"},
        {"AmazonSameUpCity", 1, "UP", "Lucknow", "UP", "lucknow", "LOCAL"},
        {"AmazonUpListedAndUnlistedCity", 1, "UP", "Varanasi", "UP", "Lucknow", "NATIONAL"},
        {"AmazonTwoListedUpCities", 1, "UP", "Varanasi", "UP", "Prayagraj", "LOCAL"},
        {"AmazonTwoUnlistedUpCities", 1, "UP", "Lucknow", "UP", "Kanpur", "LOCAL"},
        // City codes are matched exactly: "varanasi" is no listed city.
        {"AmazonCityCodesKeepTheirCase", 1, "UP", "varanasi", "UP", "Prayagraj", "NATIONAL"},
        // Uttar Pradesh takes its region from its cities (region 1), whatever its two region rows say.
        {"AmazonUpToDelhi", 1, "UP", "Varanasi", "Delhi", "", "REGIONAL"},
        {"AmazonUpToWestBengal", 1, "UP", "Gorakhpur", "West Bengal", "Kolkata", "NATIONAL"},
        {"FlipkartSameState", 2, "Karnataka", "Bengaluru", "Karnataka", "Mysuru", "LOCAL"},
        {"FlipkartNeighbours", 2, "Delhi", "", "Haryana", "", "REGIONAL"},
        {"FlipkartUpIsRegionOne", 2, "UP", "Varanasi", "Punjab", "", "REGIONAL"},
        {"FlipkartWithinUp", 2, "UP", "Varanasi", "UP", "Lucknow", "LOCAL"},
        // Two states without region rows are not in one region.
        {"AmazonTwoStatesWithoutRegions", 1, "Ladakh", "Leh", "DNHDD", "Silvassa", "NATIONAL"},
        {"FlipkartTwoStatesWithoutRegions", 2, "Ladakh", "Leh", "DNHDD", "Silvassa", "NATIONAL"},
        // A buyer's state the company does not know matches none of the rows stored for states it lacks.
        {"AmazonUnknownBuyerState", 1, "Delhi", "", "unknown", "", "NATIONAL"},
        {"FlipkartUnknownBuyerState", 2, "Haryana", "", "unknown", "", "NATIONAL"},
        {"OtherMarketplace", 3, "Delhi", "", "Delhi", "", ""},
    };
    for (const CourierCase &c : cases) {
        // All cases share one expectation, so without the trace a failure would not say which
        // shipment it belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(CF::GetCourierType(QString(), c.marketplace, states.value(QString::fromLatin1(c.sellerState)),
                                         QString::fromLatin1(c.sellerCity), states.value(QString::fromLatin1(c.buyerState)),
                                         QString::fromLatin1(c.buyerCity))),
                  c.expected);
    }

    // 9 is no result expected here, so a call that finds nothing but still writes to its output
    // arguments is noticed.
    qint16 region = 9, zone = 9;
    EXPECT_FALSE(CF::GetRegionAndZone(QString(), 1, 0, QString(), region, zone));
    EXPECT_FALSE(CF::GetRegionAndZone(QString(), 1, ladakh, QString(), region, zone));
    EXPECT_EQ(region, 9); // untouched without a row
    ASSERT_TRUE(CF::GetRegionAndZone(QString(), 1, UttarPradesh, QStringLiteral("Mirzapur"), region, zone));
    EXPECT_EQ(region, 1);
    EXPECT_EQ(zone, 2);
    ASSERT_TRUE(CF::GetRegionAndZone(QString(), 1, Karnataka, QString(), region, zone));
    EXPECT_EQ(region, 3);
    // zone still held 2 from Mirzapur. The 0 shows that a state without a zone overwrites the old
    // value.
    EXPECT_EQ(zone, 0);
}

// If the error were taken for "no row found", the shipment would be answered as NATIONAL and a
// wrong fee would follow. Both functions therefore have to throw.
TEST_P(ExpenseRules, ADatabaseErrorIsReportedNotAnswered)
{
    CF::SaveDefaultRegions(1);
    exec(QStringLiteral("DROP TABLE expenseconfig"));
    qint16 region = 0, zone = 0;
    EXPECT_THROW(CF::GetRegionAndZone(QString(), 1, Delhi, QString(), region, zone), RuntimeError);
    EXPECT_THROW(CF::GetCourierType(QString(), 1, Delhi, QString(), Haryana, QString()), RuntimeError);
}

// Each code here is above 32767. Cut to 16 bits, 70001 would become 4465 and 40000 would become
// -25536, so a narrowed variable on the way would store or find another master.
TEST_P(ExpenseRules, MasterCodesAreStoredWhole)
{
    // Codes beyond the 16 bits of an Integer: a state master and an item.
    const qint32 bigState = addState(QStringLiteral("Puducherry"), QStringLiteral("34"), 70001);
    udtgeneral region;
    region.I1 = 1;
    region.I3 = 4;
    region.L1 = bigState;
    region.I2 = 3;
    // An empty text means that the row was saved.
    EXPECT_EQ(CF::SaveRegion(region), QString());
    udtgeneral zone;
    zone.I1 = 1;
    zone.I3 = 5;
    zone.L1 = UttarPradesh;
    zone.I2 = 4;
    zone.L2 = 40000;
    zone.I4 = 1;
    EXPECT_EQ(CF::SaveZone(zone), QString());
    qint16 r = 0, z = 0;
    ASSERT_TRUE(CF::GetRegionAndZone(QString(), 1, bigState, QString(), r, z));
    EXPECT_EQ(r, 3);
    EXPECT_EQ(number(QStringLiteral("SELECT l2 FROM expenseconfig WHERE expensetype = 5")), 40000);

    exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype) VALUES (90001, 'Steel Flask', 6)"));
    udtgeneral item;
    // The excepted item is given by nickname and the store works out the account: the row's
    // marketplace is checked to be 2 below.
    item.S2 = QStringLiteral("FkShop");
    item.I1 = 6;
    item.L1 = 90001;
    EXPECT_EQ(CF::SaveFCExpense(item), QString());
    udtgeneral group;
    group.S2 = QStringLiteral("FkShop");
    group.I1 = 5;
    group.L1 = 402;
    CF::SaveFCExpense(group);
    const Collection<udtgeneral> items = CF::LoadFCExpense(QStringLiteral("FkShop"), 6);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(1).L1, 90001);
    EXPECT_EQ(str(items.Item(1).S1), "Steel Flask");
    EXPECT_EQ(number(QStringLiteral("SELECT marketplace FROM itemfcexception WHERE mastertype = 6")), 2);

    // As with the fee rules, false goes with a delete that worked. Only the entries of master type
    // 6 are removed; the group with code 402, Electronics, stays listed.
    EXPECT_FALSE(CF::DeleteFCExpense(6, QStringLiteral("FkShop")));
    EXPECT_EQ(CF::LoadFCExpense(QStringLiteral("FkShop"), 6).Count(), 0);
    EXPECT_EQ(str(CF::LoadFCExpense(QStringLiteral("FkShop"), 5).Item(1).S1), "Electronics");
}

// Gives the parameterised tests their servers; without it they would have nothing to run on.
// KindName puts the server into each test's name.
INSTANTIATE_TEST_SUITE_P(Store, ExpenseRules, ServerKinds(), KindName);

} // namespace
