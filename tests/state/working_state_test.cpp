#include "state/working_state.h"

#include "store/config_rows.h"
#include "tavo/host_objects.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vendora;

namespace {

udtEEMPDet link(qint32 id, const QString &location)
{
    udtEEMPDet d;
    d.EEMarketplaceID = id;
    d.Loc_LocationID = location;
    return d;
}

udtMPConfig config(qint32 id, qint16 gstin)
{
    udtMPConfig c;
    c.EEMarketplaceID = id;
    c.GSTINID = gstin;
    return c;
}

class WorkingStateTest : public ::testing::Test
{
protected:
    void SetUp() override { resetWorkingState(); }
    void TearDown() override { resetWorkingState(); }

    // Two locations of an own aggregator account: L1 with links 11 and 12 and two GSTIN configurations of
    // link 11, L2 with link 21 and no configurations.
    void loadTwoLocations()
    {
        WorkingState &s = ws();
        auto l1 = std::make_shared<MarketplaceCol>();
        l1->Add(link(11, QStringLiteral("L1")), QStringLiteral("11"));
        l1->Add(link(12, QStringLiteral("L1")), QStringLiteral("12"));
        auto l2 = std::make_shared<MarketplaceCol>();
        l2->Add(link(21, QStringLiteral("L2")), QStringLiteral("21"));
        s.gLocations.Add(l1, QStringLiteral("L1"));
        s.gLocations.Add(l2, QStringLiteral("L2"));
        auto c1 = std::make_shared<MPConfigCol>();
        for (qint16 g : {1, 2})
            c1->Add(config(11, g), CCommonFunctions::MPConfigKey(config(11, g)));
        s.gLocationMPConfigs.Add(c1, QStringLiteral("L1"));
        s.gMarketplaces = l1;
    }
};

} // namespace

TEST_F(WorkingStateTest, SwitchingLocationMakesItsCollectionsCurrentAndShared)
{
    loadTwoLocations();
    WorkingState &s = ws();

    CCommonFunctions::SwitchLocation(QStringLiteral("l1"));
    ASSERT_EQ(s.gMPConfigs->Count(), 2);
    EXPECT_TRUE(s.gMPConfigs->Exists(QStringLiteral("11") + QChar(253) + QStringLiteral("1")));
    EXPECT_TRUE(s.gMPConfigs->Exists(QStringLiteral("11") + QChar(253) + QStringLiteral("2")));
    EXPECT_EQ(s.gPymtConfigs->Count(), 0);

    // A configuration added through the current collection is seen in the location's collection.
    s.gMPConfigs->Add(config(12, 0), QStringLiteral("12"));
    EXPECT_TRUE(s.gLocationMPConfigs.Item(QStringLiteral("L1"))->Exists(QStringLiteral("12")));

    CCommonFunctions::SwitchLocation(QStringLiteral("L2"));
    EXPECT_EQ(s.gMarketplaces->Count(), 1);
    EXPECT_EQ(s.gMarketplaces->Item(1).EEMarketplaceID, 21);
    EXPECT_EQ(s.gMPConfigs->Count(), 0) << "a location without configurations gets empty ones";
    EXPECT_EQ(s.gPymtConfigs->Count(), 0);
    s.gMPConfigs->Add(config(21, 0), QStringLiteral("21"));
    EXPECT_FALSE(s.gLocationMPConfigs.Item(QStringLiteral("L1"))->Exists(QStringLiteral("21")))
        << "the empty collection of one location must not be another's";

    EXPECT_THROW(CCommonFunctions::SwitchLocation(QStringLiteral("L9")), RuntimeError);
}

// What is added through the current collections stays with the location: it is seen in the location's
// collection and is there again after switching away and back, also for a location that had no
// configurations when it was loaded (L2).
TEST_F(WorkingStateTest, AdditionsThroughTheCurrentCollectionsStayWithTheirLocation)
{
    loadTwoLocations();
    WorkingState &s = ws();
    const struct
    {
        const char *location, *other;
        qint32 id;
    } rows[] = {{"L1", "L2", 13}, {"L2", "L1", 22}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.location);
        const QString loc = QString::fromLatin1(r.location), key = QString::number(r.id);
        CCommonFunctions::SwitchLocation(loc);
        udtPymtConfig pymt;
        pymt.EEMarketplaceID = r.id;
        s.gMarketplaces->Add(link(r.id, loc), key);
        s.gMPConfigs->Add(config(r.id, 0), key);
        s.gPymtConfigs->Add(pymt, key);

        CCommonFunctions::SwitchLocation(QString::fromLatin1(r.other));
        EXPECT_FALSE(s.gMPConfigs->Exists(key));
        CCommonFunctions::SwitchLocation(loc);
        EXPECT_TRUE(s.gMarketplaces->Exists(key));
        EXPECT_TRUE(s.gMPConfigs->Exists(key));
        EXPECT_TRUE(s.gPymtConfigs->Exists(key));
        EXPECT_EQ(s.gLocations.Item(loc), s.gMarketplaces);
        const auto *mp = s.gLocationMPConfigs.Find(loc);
        const auto *py = s.gLocationPymtConfigs.Find(loc);
        ASSERT_TRUE(mp && py);
        EXPECT_EQ(*mp, s.gMPConfigs);
        EXPECT_EQ(*py, s.gPymtConfigs);
    }
}

TEST_F(WorkingStateTest, FlushEmptiesEveryCollectionAndTheAccount)
{
    loadTwoLocations();
    WorkingState &s = ws();
    s.gGSTINs.Add(QStringLiteral("07AAACT1234A1Z5"), QStringLiteral("1"));
    s.gEEAccDet.UID = 42;
    s.gEEAccDet.EEUser = true;
    s.gEEAccDet.JWT = QStringLiteral("token");
    s.gDataVersion = 4;
    s.gPelanLatestVersion = 2.1;
    auto held = s.gMarketplaces;

    CCommonFunctions::FlushGlobalCols();
    EXPECT_EQ(s.gMarketplaces->Count(), 0);
    EXPECT_EQ(s.gMPConfigs->Count(), 0);
    EXPECT_EQ(s.gPymtConfigs->Count(), 0);
    EXPECT_EQ(s.gGSTINs.Count(), 0);
    EXPECT_EQ(s.gLocations.Count(), 0);
    EXPECT_EQ(s.gLocationMPConfigs.Count(), 0);
    EXPECT_EQ(s.gLocationPymtConfigs.Count(), 0);
    EXPECT_EQ(s.gEEAccDet.UID, 0);
    EXPECT_FALSE(s.gEEAccDet.EEUser);
    EXPECT_TRUE(s.gEEAccDet.JWT.isEmpty());
    EXPECT_EQ(s.gDataVersion, 0);
    EXPECT_EQ(s.gPelanLatestVersion, 0);
    EXPECT_EQ(held->Count(), 2) << "flushing gives new collections; it does not empty one held elsewhere";
}

namespace {

QStringList keysOf(const Collection<std::shared_ptr<MarketplaceCol>> &col)
{
    QStringList keys;
    for (int i = 1; i <= col.Count(); ++i)
        keys << col.Key(i);
    return keys;
}

} // namespace

// The host library's collection members, as the loaders use them on the per-location collections: a
// location's collection is found by key without regard to case and put back in place under the same key.
TEST_F(WorkingStateTest, LocationCollectionsAreFoundAndReplacedInPlace)
{
    loadTwoLocations();
    WorkingState &s = ws();
    auto l3 = std::make_shared<MarketplaceCol>();
    s.gLocations.Add(l3, QStringLiteral("L3"));
    standin::StandinCommonLibrary lib(nullptr);

    EXPECT_EQ(lib.FindItemKeyInCol(QStringLiteral("l2"), s.gLocations), 2);
    EXPECT_EQ(lib.FindItemKeyInCol(QStringLiteral("L9"), s.gLocations), 0);
    EXPECT_EQ(lib.FindItemKeyInCol(QString(), s.gLocations), 0);
    EXPECT_EQ(lib.GetItemKeyFromIndexInCol(3, s.gLocations), u"L3");

    const struct
    {
        int pos;
        const char *key;
    } rows[] = {{1, "L1"}, {2, "L2"}, {3, "L3"}};
    for (const auto &r : rows) {
        auto replacement = std::make_shared<MarketplaceCol>();
        replacement->Add(link(90 + r.pos, QString::fromLatin1(r.key)), QString::number(90 + r.pos));
        lib.ReplaceItemInColWithKey(s.gLocations, replacement, QString::fromLatin1(r.key), r.pos);
        EXPECT_EQ(keysOf(s.gLocations), QStringList({"L1", "L2", "L3"})) << "position " << r.pos;
        EXPECT_EQ(s.gLocations.Item(QString::fromLatin1(r.key)), replacement) << "the very object is stored";
    }

    // A key another location holds is refused and the location at that position stays as it was.
    const auto kept = s.gLocations.Item(1);
    try {
        lib.ReplaceItemInColWithKey(s.gLocations, std::make_shared<MarketplaceCol>(), QStringLiteral("l2"), 1);
        ADD_FAILURE() << "a key held by another item was accepted";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 457);
    }
    EXPECT_EQ(keysOf(s.gLocations), QStringList({"L1", "L2", "L3"}));
    EXPECT_EQ(s.gLocations.Item(1), kept);

    // The current links are the location's collection: a link added through one is seen through the other.
    CCommonFunctions::SwitchLocation(QStringLiteral("L2"));
    s.gMarketplaces->Add(link(22, QStringLiteral("L2")), QStringLiteral("22"));
    EXPECT_TRUE(s.gLocations.Item(QStringLiteral("L2"))->Exists(QStringLiteral("22")));

    lib.flushcol(s.gGSTINs);
    EXPECT_EQ(s.gGSTINs.Count(), 0);
}

// A host object used before the host handed it over raises 91 naming the object, not a crash; once set, the
// accessor gives that very object.
TEST_F(WorkingStateTest, HostObjectsNotSetRaiseNinetyOneNamingThem)
{
    const struct
    {
        const char *name;
        std::function<void()> use;
    } rows[] = {
        {"CCommonLibrary", [] { ws().commonLibrary(); }},
        {"CCompany", [] { ws().company(); }},
        {"COtherServices", [] { ws().otherServices(); }},
        {"gHostUI", [] { ws().hostUI(); }},
    };
    for (const auto &r : rows) {
        try {
            r.use();
            ADD_FAILURE() << r.name << " was given although never set";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), 91) << r.name;
            EXPECT_EQ(e.source(), u"CCommonFunctions") << r.name;
            EXPECT_EQ(e.description(), QStringLiteral("Object variable not set (%1)").arg(QLatin1String(r.name)));
        }
    }

    auto lib = std::make_shared<standin::StandinCommonLibrary>(nullptr);
    ws().gCommonLibrary = lib;
    EXPECT_EQ(&ws().commonLibrary(), lib.get());
}
