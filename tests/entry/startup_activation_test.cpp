/*
 * Tests the entry object ITavoWin from the host's side: activation from a positional collection,
 * call-backs passed on to a report wrapper, the drill-down dispatcher and creation by ProgID, plus
 * the fonts of the standard colour scheme. What happened is read from the working state behind
 * ws(), from a recording wrapper or from a scripted message object. Working state, dispatcher and
 * ProgID registration outlive a single test, so the tests that touch them reset or restore them.
 */
#include "controls/color_schemes.h"
#include "entry/itavowin.h"
#include "state/working_state.h"
#include "tavo/standin_host_ui.h"

#include "support/recording_connection.h"

#include <gtest/gtest.h>

#include <any>

using namespace vendora;

namespace {

// A full activation collection as the host builds it, positions 1 to 85.
struct Items
{
    test::RecordingLink company, second, report;
    dao::DatabasePtr companyDB = company.database();
    dao::DatabasePtr secondDB = second.database();
    dao::DatabasePtr reportDB = report.database();
    std::shared_ptr<host::HostUI> ui = std::make_shared<standin::StandinHostUI>(nullptr, standin::StandinHostUI::Mode::Scripted);

    // Slots that the constructor leaves alone stay empty std::any values, so they carry no type at
    // all.
    std::vector<std::any> values = std::vector<std::any>(85);
    // Positions count from 1 as in the host's collection: at(85) is values[84], and at(0) would
    // run out of bounds.
    std::any &at(int i) { return values[size_t(i - 1)]; }

    Items()
    {
        at(2) = secondDB;
        at(4) = QStringLiteral("CO0042");
        at(5) = companyDB;
        at(6) = qint16(3);
        at(22) = dao::ConnectionPtr();
        at(25) = dao::ConnectionPtr();
        at(50) = ui;
        at(53) = reportDB;
        at(63) = qint16(17);
        // Like 22 and 25, this slot holds a typed null pointer, which differs from an empty slot:
        // the std::any has a value and a type.
        at(68) = std::shared_ptr<host::HostApp>();
        at(71) = qint16(9);
        at(85) = true;
    }
    // count may be at most 85, the size of values. A smaller one cuts the tail: 52 delivers
    // positions 1 to 52, so 53 does not exist.
    host::ActivationItems collection(int count = 85)
    {
        host::ActivationItems c;
        for (int i = 0; i < count; ++i)
            c.Add(values[size_t(i)]);
        return c;
    }
};

// How far an activation got: the last of the used positions whose value arrived.
int lastTaken(const Items &items)
{
    const WorkingState &s = ws();
    // Compares with the named members of Items, not with values, so a spoiled slot counts as not
    // arrived. Positions 22, 25 and 68 carry null pointers that leave nothing to compare and are
    // taken as passed; a stop at 50 therefore gives 25.
    const std::pair<int, bool> taken[] = {
        {2, s.gSecondDB == items.secondDB},  {4, s.gCompanyCode == u"CO0042"}, {5, s.gCompanyDB == items.companyDB},
        {6, s.gDBType == 3},                 {22, true},                        {25, true},
        {50, s.gHostUI == items.ui},         {53, s.gReportDB == items.reportDB}, {63, s.gQueryLogNumber == 17},
        {68, true},                          {71, s.gHostVersion == 9},         {85, s.gOnlineMode},
    };
    int last = 0;
    for (const auto &[pos, ok] : taken) {
        // Only an unbroken run from the front counts; a later value that happens to match does not
        // move the result.
        if (!ok)
            break;
        last = pos;
    }
    return last;
}

struct ActivationCase
{
    const char *name;
    // Changes the items before the collection is built from them.
    std::function<void(Items &)> spoil;
    int count;         // items in the collection
    int expectedLast;  // the last position taken
};

class Activation : public ::testing::TestWithParam<ActivationCase>
{
protected:
    // Without the reset, values left by the previous case would still match in lastTaken and hide
    // an early stop.
    void SetUp() override { resetWorkingState(); }
    void TearDown() override { resetWorkingState(); }
};

TEST_P(Activation, TakesItemsUpToTheFirstBadOne)
{
    Items items;
    GetParam().spoil(items);
    host::ActivationItems c = items.collection(GetParam().count);
    ITavoWin win;
    // A bad or absent item has to end the activation quietly; no exception may reach the host.
    EXPECT_NO_THROW(win.ActivateDB(c));
    EXPECT_EQ(lastTaken(items), GetParam().expectedLast);
}

// The expected number is the last used position before the bad one. A kind of 70000 does not fit
// in a qint16, so position 6 fails and 5 is the last taken; a collection of 52 items lacks 53,
// which leaves 50.
INSTANTIATE_TEST_SUITE_P(
    Startup, Activation,
    ::testing::Values(
        ActivationCase{"All", [](Items &) {}, 85, 85},
        ActivationCase{"IntegersOfAnotherWidth",
                       [](Items &i) {
                           // An int and a long stand where the host hands over qint16; the values
                           // fit, so both must be accepted.
                           i.at(6) = 3;
                           i.at(63) = 17L;
                       },
                       85, 85},
        ActivationCase{"MessageObjectOfAnotherKind", [](Items &i) { i.at(50) = QStringLiteral("not an object"); }, 85, 25},
        ActivationCase{"KindMissing", [](Items &i) { i.at(6) = std::any(); }, 85, 5},
        ActivationCase{"KindOverflows", [](Items &i) { i.at(6) = 70000; }, 85, 5},
        ActivationCase{"DatabaseAsText", [](Items &i) { i.at(2) = QStringLiteral("db"); }, 85, 0},
        ActivationCase{"CollectionEndsBeforeReportDB", [](Items &) {}, 52, 50},
        ActivationCase{"CollectionEndsBeforeOnlineFlag", [](Items &) {}, 84, 71}),
    [](const auto &info) { return std::string(info.param.name); });

// A wrapper that records which of its members the engine's call-backs reached, with what.
class RecordingWrapper : public host::Object, public host::ReportWrapperCallbacks
{
public:
    // One line for each call, in order of arrival. Booleans are written as 1 or 0.
    QStringList calls;
    void HideEntry(qint32 &row, QString &key, bool &cc) override { calls << QStringLiteral("Hide %1 %2 %3").arg(row).arg(key).arg(cc); }
    void RemoveEntryFromSRRepData(qint32 &row, bool &cc) override { calls << QStringLiteral("Remove %1 %2").arg(row).arg(cc); }
    void ShowEntry(qint32 &row, QString &key, bool &cc) override { calls << QStringLiteral("Show %1 %2 %3").arg(row).arg(key).arg(cc); }
    void InitSRRepDataGrpCol() override { calls << QStringLiteral("InitGrp"); }
    void UpdateSRRepDataForGroup(qint32 &org, QString &key, bool &stuff, qint32 &pos, bool &cc) override
    {
        calls << QStringLiteral("UpdateGrp %1 %2 %3 %4 %5").arg(org).arg(key).arg(stuff).arg(pos).arg(cc);
    }
    void UpdateSRRepDataCol4CustomCol(bool &udr, qint32 &rc) override { calls << QStringLiteral("UpdateCustom %1 %2").arg(udr).arg(rc); }
    void InitSRRepDataGrpCol4CustomCol() override { calls << QStringLiteral("InitCustom"); }
    void DeleteSubDetailEntryFromGrpCol(qint32 &pos) override { calls << QStringLiteral("DeleteSub %1").arg(pos); }
};

TEST(StartupCallbacks, ReachTheWrapperWithTheirArguments)
{
    resetWorkingState();
    auto wrapper = std::make_shared<RecordingWrapper>();
    // The wrapper travels as a plain host::ObjectPtr, so the entry object has to find the
    // call-back interface from that base pointer.
    host::ObjectPtr csr = wrapper;
    ITavoWin win;
    // The numbers all differ, so arguments passed in the wrong order would show in the recorded
    // text.
    qint32 row = 4, pos = 2, org = 3, rc = 5;
    QString key = QStringLiteral("K1");
    bool yes = true, no = false;
    win.HideEntry(row, key, csr, yes);
    EXPECT_FALSE(win.RemoveEntryFromSRRepData(row, csr, no).isValid());
    win.ShowEntry(row, key, csr, no);
    EXPECT_FALSE(win.InitSRRepDataGrpCol(csr).isValid());
    EXPECT_FALSE(win.UpdateSRRepDataForGroup(org, key, yes, pos, csr, no).isValid());
    EXPECT_FALSE(win.UpdateSRRepDataCol4CustomCol(yes, rc, csr).isValid());
    // The wrapper's member has a slightly different name, InitSRRepDataGrpCol4CustomCol, and is
    // recorded as InitCustom.
    EXPECT_FALSE(win.InitSRRepDataCol4CustomCol(csr).isValid());
    EXPECT_FALSE(win.DeleteSubDetailEntryFromGrpCol(pos, csr).isValid());
    // Takes no wrapper and so must add nothing to the recorded calls.
    EXPECT_FALSE(win.UpdateBigNum(yes).isValid());
    EXPECT_EQ(wrapper->calls, QStringList({"Hide 4 K1 1", "Remove 4 0", "Show 4 K1 0", "InitGrp", "UpdateGrp 3 K1 1 2 0",
                                           "UpdateCustom 1 5", "InitCustom", "DeleteSub 2"}));
}

// An object that is not a report wrapper fails as a late-bound call would, but the failure stays inside:
// the user is told and the host's call returns.
TEST(StartupCallbacks, WrongObjectIsToldNotThrown)
{
    resetWorkingState();
    auto ui = std::make_shared<standin::StandinHostUI>(nullptr, standin::StandinHostUI::Mode::Scripted);
    // The messages can be counted below only because this object is installed as the one the entry
    // object reports to.
    ws().gHostUI = ui;
    host::ObjectPtr notAWrapper = std::make_shared<standin::StandinHostUI>(nullptr, standin::StandinHostUI::Mode::Scripted);
    host::ObjectPtr none;
    ITavoWin win;
    EXPECT_NO_THROW(win.InitSRRepDataGrpCol(notAWrapper));
    EXPECT_NO_THROW(win.InitSRRepDataGrpCol(none));
    qint16 rep = 4500;
    qint32 row = 1;
    bool f = false;
    EXPECT_NO_THROW(win.ActionOnEnter(rep, row, none, f, f)); // no drill-down installed yet
    // One message for each call: wrong object, null object, no dispatcher. The assertion stops the
    // test here if one is absent, before the list is indexed.
    ASSERT_EQ(ui->shown().size(), 3);
    EXPECT_EQ(ui->shown().at(0).title, u"Error !");
    EXPECT_EQ(ui->shown().at(2).text, u"This screen is not available yet.");
    resetWorkingState();
}

TEST(StartupCallbacks, DrillDownGoesToTheDispatcher)
{
    resetWorkingState();
    QString seen;
    auto previous = setOnEnterDispatcher([&](qint16 &rep, qint32 &row, host::ObjectPtr &, bool &grp, bool &cc) {
        seen = QStringLiteral("%1 %2 %3 %4").arg(rep).arg(row).arg(grp).arg(cc);
    });
    ITavoWin win;
    qint16 rep = 4507;
    qint32 row = 12;
    bool grp = true, cc = false;
    host::ObjectPtr csr;
    win.ActionOnEnter(rep, row, csr, grp, cc);
    // The lambda refers to the local variable seen, so it must be taken out before this test
    // returns.
    setOnEnterDispatcher(previous);
    EXPECT_EQ(seen, u"4507 12 1 0");
}

TEST(StartupRegistration, HostCreatesTheEntryObjectByProgID)
{
    registerITavoWin();
    host::ObjectPtr obj = host::Runtime::CreateObject(QStringLiteral("vendora.itavowin"));
    EXPECT_NE(std::dynamic_pointer_cast<ITavoWin>(obj), nullptr);
    // The registration is process-wide and would otherwise still be there for later tests.
    host::Runtime::Unregister(ITavoWin::ProgID);
}

TEST(StartupColours, StandardSchemeGivesTheDefaultFontFlags)
{
    resetWorkingState();
    ws().gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
    ColorSchemes::SetSchemeFonts();
    // A reference into the shared object, so it also shows what the second SetSchemeFonts call
    // changes.
    const udtColorComponents &c = *ws().gColorComponents;
    EXPECT_TRUE(c.IfDefaultDataEntryFont);
    EXPECT_TRUE(c.IfDefaultReportFont);
    EXPECT_TRUE(c.IfDefaultButtonFont);
    EXPECT_EQ(c.RepGrid_Small_Font.Size, 8);
    // With the default report font the small font has no name and size 8; once the report font is
    // Arial it becomes Arial at size 10.
    EXPECT_TRUE(c.RepGrid_Small_Font.Name.isEmpty());
    EXPECT_EQ(c.MainFormImage, u"BG_STANDARD.JPG");

    // Another report font: the small one follows it and the flag drops.
    ws().gColorComponents->RepGrid_Font.Name = QStringLiteral("Arial");
    ColorSchemes::SetSchemeFonts();
    EXPECT_FALSE(c.IfDefaultReportFont);
    EXPECT_EQ(c.RepGrid_Small_Font.Name, u"Arial");
    EXPECT_EQ(c.RepGrid_Small_Font.Size, 10);
    resetWorkingState();
}

} // namespace
