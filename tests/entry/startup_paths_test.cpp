/*
 * Drives the start-up sequence with fake services, screens and message windows that write to one
 * log, and compares that log with the text expected for each road. A table row adjusts the default
 * World, its answers are queued, Start runs, and the entries are compared in order, so a missing,
 * extra or misplaced step fails the case. Single tests cover what the table cannot express, such
 * as missing screens, run-time errors and the splash. The working state is shared by all tests, so
 * it is reset before and after each one, and Start itself must leave it cleared apart from the
 * host UI.
 */
#include "startup_fakes.h"

#include "entry/itavowin.h"
#include "entry/startup_sequence.h"

#include <functional>

using namespace vendora;
using namespace vendora::test;

namespace {

// The texts as the user sees them.
const QString kChecks = QStringLiteral("GST|Release|Internet|ForceUpgrade|Service|LatestVersion");
// Entries read as kind, title in brackets, then text. The kind matters beyond the comparison:
// queueAnswers looks for "Ask[" and "Option[", so a "Sorry[" entry uses up no answer.
const QString kInternetMsg = QStringLiteral(
    "Sorry[Check Internet Connection !] Please check your internet connection and ensure its stable and active. Once "
    "your internet connection is restored, you can try again.");
const QString kReleaseMsg =
    QStringLiteral("Sorry[Update TAVO Release !] TAVO Pelan will run with TAVO 21 (Rel 11.2) onwards.");
const QString kFormatMsg = QStringLiteral("Sorry[Version Error] Invalid version number format.");
const QString kAskRestoreA =
    QStringLiteral("Ask[Confirmation] No integrated marketplace found. Would you like to restore marketplaces ?");
// The choices are numbered from 1 in the order of the brackets: 1 leads to frmMPIntegration, 2 to
// frmRestoreDet, and 0 is a cancelled choice that ends start-up.
const QString kOptionB = QStringLiteral("Option[Alert !] Unable to find any integrated marketplace. Proceed with ? "
                                        "(Add New Marketplace / Restore Marketplaces)");
// Expected when there is no registered account and the user may not register one. The next text
// belongs to a later point, where a link lacks its configuration, so the two are not
// interchangeable although their titles agree.
const QString kNotSuperC =
    QStringLiteral("Sorry[Changes not allowed !] Only Superuser is allowed to configure the TAVO Pelan.");
const QString kNotSuperConfig =
    QStringLiteral("Sorry[Changes not allowed !] Only Superuser is allowed to make changes in Configuration.");
const QString kAskRegistered = QStringLiteral("Ask[Registration found !] The specified Email ID is already registered "
                                              "with us. Shall we proceed to restore its details ?");
const QString kOptionRestored = QStringLiteral("Option[Alert !] Account details restored successfully. Proceed with ? "
                                               "(Add Marketplace / Restore Marketplace)");
// Expected when restoring the links fails with the text "No Details Found."; a failure with
// another text ends start-up without this question.
const QString kAskIntegrateNow =
    QStringLiteral("Ask[No Marketplace found!] Account details restored successfully. Unable to find any integrated "
                   "marketplace. Would you like to integrate now ?");
// Asked when the restored account turns out to be an own account. The next text is the counterpart
// for a new email whose account becomes an own one on the integration screen; a yes to either
// leads to frmRestoreDet and a second Load.
const QString kAskRestoreOwn = QStringLiteral("Ask[No Marketplace found!] Account details restored successfully. "
                                              "Proceeding to restore marketplaces. Would you like to continue ?");
const QString kAskRestoreNew =
    QStringLiteral("Ask[Confirmation] Proceeding to restore marketplaces. Would you like to continue ?");
const QString kEmail = QStringLiteral("EmailCheck owner@example.com");

// One road through start-up. No message text may contain "|", because queueAnswers splits the
// expected log at that character to find the questions.
struct PathCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, as GoogleTest requires.
    const char *name;
    // Runs on a freshly built World before Start, so it sets just what differs from the defaults.
    std::function<void(World &)> setup;
    QList<int> answers; // yes/no as 1/0 for questions, the option number for choices, in the order asked
    QString expected;   // the log after "CreateHostObjects", entries separated by "|"
};

// Which questions the case answers: the log tells the kind, the answers their values.
void queueAnswers(LoggingHostUI &ui, const PathCase &c)
{
    // Questions are answered in order; the kind of each comes from the expected log.
    int next = 0;
    // In C_RegisteredThenRestoreMarketplace the answers are {1, 2}: the "Ask[" entry takes 1 and
    // queues yes, the later "Option[" entry takes 2 and queues option 2, and the entries between
    // them are passed over.
    for (const QString &entry : c.expected.split(u'|')) {
        // Keeps at() inside the list when the expected log has more questions than the row has
        // answers; the questions left over get nothing queued.
        if (next >= c.answers.size())
            break;
        if (entry.startsWith(QLatin1String("Ask[")))
            ui.answerYesNo(c.answers.at(next++) != 0);
        else if (entry.startsWith(QLatin1String("Option[")))
            ui.answerOption(c.answers.at(next++));
    }
}

// For roads that pass every check: puts the six check entries in front, so a row spells out just
// what follows them. "CreateHostObjects" is not included, as start() has already cut it off.
QString afterChecks(const QString &rest)
{
    return kChecks + u'|' + rest;
}

// The rows are built once, on the first call. Their setup functions capture nothing and work on
// the World they are given, so rows cannot influence each other.
const std::vector<PathCase> &pathCases()
{
    // The default World passes all checks and has a super user but no registered account:
    // C_NewEmailAddsAndConfigures changes nothing and goes through registration, integration and
    // configuration to the home screen. A change to those defaults therefore alters the meaning of
    // many rows.
    static const std::vector<PathCase> cases = {
        // --- the checks: the first that fails is the only one asked and told; nothing is loaded ---
        {"GstOff", [](World &w) { w.gst = false; }, {},
         QStringLiteral("GST|Sorry[Enable GST !] TAVO Pelan is only available in India (GST).")},
        {"Release11_1", [](World &w) { w.release = QStringLiteral("11.1"); }, {}, QStringLiteral("GST|Release|") + kReleaseMsg},
        {"Release10_9", [](World &w) { w.release = QStringLiteral("10.9"); }, {}, QStringLiteral("GST|Release|") + kReleaseMsg},
        {"Release12NoPoint", [](World &w) { w.release = QStringLiteral("12"); }, {}, QStringLiteral("GST|Release|") + kFormatMsg},
        {"ReleaseNotANumber", [](World &w) { w.release = QStringLiteral("eleven.2"); }, {},
         QStringLiteral("GST|Release|") + kFormatMsg},
        {"Release11_2BetaPasses",
         [](World &w) {
             // Surrounding blanks, a bracketed suffix and a third part must all be tolerated; what
             // counts here is 11 and 2.
             w.release = QStringLiteral(" 11.2(Beta).3 ");
             // A registered account with a link that has its configuration leaves nothing to ask,
             // so the log is just Load and frmHome. Other rows use the same three settings when
             // the road after loading is not their subject.
             w.uid = 5;
             w.links = {7};
             w.configured = {7};
         },
         {}, afterChecks(QStringLiteral("Load|frmHome"))},
        {"Release12_0Passes",
         [](World &w) {
             // The minor part 0 is lower than the 2 of 11.2, yet this passes, because the minor
             // part counts only when the major part is 11.
             w.release = QStringLiteral("12.0.1");
             w.uid = 5;
             w.links = {7};
             w.configured = {7};
         },
         {}, afterChecks(QStringLiteral("Load|frmHome"))},
        {"NoInternet", [](World &w) { w.internet = false; }, {}, QStringLiteral("GST|Release|Internet|") + kInternetMsg},
        {"ForcedUpgradeAlreadyTold", [](World &w) { w.forceUpgradeOk = false; }, {},
         QStringLiteral("GST|Release|Internet|ForceUpgrade")},
        {"ForcedUpgradeWithText",
         [](World &w) {
             // A failed check with an error text is shown to the user. The row above fails without
             // a text, which means the user has been told already, so no second message may
             // follow.
             w.forceUpgradeOk = false;
             w.forceUpgradeErr = QStringLiteral("TAVO Service not available.");
         },
         {}, QStringLiteral("GST|Release|Internet|ForceUpgrade|Sorry[Error !] TAVO Service not available.")},
        {"ServiceFails",
         [](World &w) {
             w.serviceOk = false;
             w.serviceErr = QStringLiteral("Request was blocked.");
         },
         {}, QStringLiteral("GST|Release|Internet|ForceUpgrade|Service|Sorry[Error !] Request was blocked.")},

        // --- tables and configuration rows ---
        {"UpgradeThenLoad",
         [](World &w) {
             // With this stored version the tables are upgraded first, and Load must come after
             // it; rows that leave the default version have no Upgrade entry.
             w.dataVersion = 2;
             w.uid = 5;
             w.links = {7};
             w.configured = {7};
         },
         {}, afterChecks(QStringLiteral("Upgrade|Load|frmHome"))},
        {"UpgradeFails",
         [](World &w) {
             // A failed upgrade must stop before Load, so that configuration is not read from
             // tables that were not brought up to date.
             w.dataVersion = 3;
             w.upgradeOk = false;
             w.upgradeErr = QStringLiteral("ODBC--call failed.");
         },
         {}, afterChecks(QStringLiteral("Upgrade|Sorry[Error !] ODBC--call failed."))},
        {"LoadFailsWithText",
         [](World &w) {
             // A failed load with a text is an error and ends start-up. The next rows fail without
             // a text, which is taken as nothing stored and leads to the look into other years
             // instead.
             w.loadOk = false;
             w.loadErr = QStringLiteral("Invalid account row.");
         },
         {}, afterChecks(QStringLiteral("Load|Sorry[Error !] Invalid account row."))},
        {"NothingStoredOtherYearDeclined", [](World &w) { w.loadOk = false; }, {}, afterChecks(QStringLiteral("Load|OtherYear"))},
        {"NothingStoredNoOtherYearRegisters",
         [](World &w) {
             // True from the other-year check lets start-up go on; as there is still no account,
             // it continues with registration. False, as in the row above, ends it with no
             // message.
             w.loadOk = false;
             w.otherYearOk = true;
         },
         {}, afterChecks(QStringLiteral("Load|OtherYear|frmUserReg(1)|") + kEmail + QStringLiteral("|frmMPIntegration(1)|frmConfig(7)|frmHome"))},

        // --- A: registered own aggregator account without links ---
        {"A_RestoreRunsAgainWithoutHome",
         [](World &w) {
             // An own account without links gets a yes/no question instead of the two-way choice
             // of group B. After restoring, the sequence starts over with Load, and only that
             // second pass shows the home screen.
             w.uid = 5;
             w.eeUser = true;
         },
         {1}, afterChecks(QStringLiteral("Load|") + kAskRestoreA + QStringLiteral("|frmRestoreDet|Load|frmHome"))},
        {"A_RestoreNothingRestored",
         [](World &w) {
             // A restore screen that restored nothing ends start-up; a second Load would find the
             // same state and ask the same question again.
             w.uid = 5;
             w.eeUser = true;
             w.dataRestored = false;
         },
         {1}, afterChecks(QStringLiteral("Load|") + kAskRestoreA + QStringLiteral("|frmRestoreDet"))},
        {"A_No",
         [](World &w) {
             w.uid = 5;
             w.eeUser = true;
         },
         {0}, afterChecks(QStringLiteral("Load|") + kAskRestoreA)},

        // --- B: registered account without links; no super-user test after a first-run road ---
        {"B_AddMarketplaceThenConfigureEvenForClerk",
         [](World &w) {
             // frmConfig(7) is expected although the user is no super user, as the link was added
             // on this very road. SecondLinkWithoutConfigNotSuperUser shows the opposite result
             // for links that were already there.
             w.uid = 5;
             w.superUser = false;
         },
         {1}, afterChecks(QStringLiteral("Load|") + kOptionB + QStringLiteral("|frmMPIntegration(1)|frmConfig(7)|frmHome"))},
        {"B_AddMarketplaceNotAdded",
         [](World &w) {
             w.uid = 5;
             w.mpAdded = false;
         },
         {1}, afterChecks(QStringLiteral("Load|") + kOptionB + QStringLiteral("|frmMPIntegration(1)"))},
        {"B_RestoreGoesOnToHome", [](World &w) { w.uid = 5; },
         {2}, afterChecks(QStringLiteral("Load|") + kOptionB + QStringLiteral("|frmRestoreDet|frmHome"))},
        {"B_RestoreNothingRestored",
         [](World &w) {
             w.uid = 5;
             w.dataRestored = false;
         },
         {2}, afterChecks(QStringLiteral("Load|") + kOptionB + QStringLiteral("|frmRestoreDet"))},
        {"B_Cancelled", [](World &w) { w.uid = 5; }, {0}, afterChecks(QStringLiteral("Load|") + kOptionB)},

        // --- C: no registered account ---
        {"C_NotSuperUser", [](World &w) { w.superUser = false; }, {}, afterChecks(QStringLiteral("Load|") + kNotSuperC)},
        {"C_RegistrationCancelled", [](World &w) { w.regSuccess = false; }, {},
         afterChecks(QStringLiteral("Load|frmUserReg(1)"))},
        {"C_EmailCheckFails",
         [](World &w) {
             w.emailCheckOk = false;
             w.emailCheckErr = QStringLiteral("TAVO Service not available.");
         },
         {}, afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + QStringLiteral("|Sorry[Error !] TAVO Service not available."))},
        {"C_NewEmailAddsAndConfigures", [](World &) {}, {},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + QStringLiteral("|frmMPIntegration(1)|frmConfig(7)|frmHome"))},
        {"C_NewEmailNotAdded", [](World &w) { w.mpAdded = false; }, {},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + QStringLiteral("|frmMPIntegration(1)"))},
        {"C_NewEmailOwnAccountRestoresAndRunsAgain", [](World &w) { w.mpAddedGivesEEUser = true; }, {1},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + QStringLiteral("|frmMPIntegration(1)|") + kAskRestoreNew
                     + QStringLiteral("|frmRestoreDet|Load|frmHome"))},
        {"C_NewEmailOwnAccountDeclines", [](World &w) { w.mpAddedGivesEEUser = true; }, {0},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + QStringLiteral("|frmMPIntegration(1)|") + kAskRestoreNew)},
        {"C_RegisteredDeclinesRestore", [](World &w) { w.emailExists = true; }, {0},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered)},
        {"C_RegisteredAccountRestoreFails",
         [](World &w) {
             // RestoreAcc is the last entry: start-up adds no message of its own when restoring
             // the account fails.
             w.emailExists = true;
             w.restoreAccOk = false;
         },
         {1}, afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc"))},
        {"C_RegisteredThenAddMarketplace", [](World &w) { w.emailExists = true; }, {1, 1},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|RestoreMP|")
                     + kOptionRestored + QStringLiteral("|frmMPIntegration(1)|frmConfig(7)|frmHome"))},
        {"C_RegisteredThenRestoreMarketplace", [](World &w) { w.emailExists = true; }, {1, 2},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|RestoreMP|")
                     + kOptionRestored + QStringLiteral("|frmRestoreDet|frmHome"))},
        {"C_RegisteredChoiceCancelled", [](World &w) { w.emailExists = true; }, {1, 0},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|RestoreMP|")
                     + kOptionRestored)},
        {"C_RegisteredNoLinksIntegrateNow",
         [](World &w) {
             // This exact text separates an account that has no links, which leads to the offer to
             // integrate now, from a real failure as in the next row, which ends start-up with no
             // further entry.
             w.emailExists = true;
             w.restoreMPOk = false;
             w.restoreMPErr = QStringLiteral("No Details Found.");
         },
         {1, 1},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|RestoreMP|")
                     + kAskIntegrateNow + QStringLiteral("|frmMPIntegration(1)|frmConfig(7)|frmHome"))},
        {"C_RegisteredLinksFailOtherwise",
         [](World &w) {
             w.emailExists = true;
             w.restoreMPOk = false;
             w.restoreMPErr = QStringLiteral("TAVO Service not available.");
         },
         {1}, afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|RestoreMP"))},
        {"C_RegisteredOwnAccountRestoresAndRunsAgain",
         [](World &w) {
             // Once the restored account is an own one, RestoreMP is skipped and the user is asked
             // to restore through the screen, after which Load runs again.
             w.emailExists = true;
             w.restoreAccGivesEEUser = true;
         },
         {1, 1},
         afterChecks(QStringLiteral("Load|frmUserReg(1)|") + kEmail + u'|' + kAskRegistered + QStringLiteral("|RestoreAcc|")
                     + kAskRestoreOwn + QStringLiteral("|frmRestoreDet|Load|frmHome"))},

        // --- configuration check with links already there ---
        {"TwoLinksWithoutConfigBothSaved",
         [](World &w) {
             // Neither link is configured, so each gets its own configuration screen, in the order
             // of the links, before the home screen.
             w.uid = 5;
             w.links = {7, 8};
         },
         {}, afterChecks(QStringLiteral("Load|frmConfig(7)|frmConfig(8)|frmHome"))},
        {"TwoLinksSecondCancelled",
         [](World &w) {
             w.uid = 5;
             w.links = {7, 8};
             // One result for each configuration screen in turn: 7 is saved, 8 is cancelled. A
             // single cancelled screen is enough to keep the home screen from showing.
             w.configSaved = {true, false};
         },
         {}, afterChecks(QStringLiteral("Load|frmConfig(7)|frmConfig(8)"))},
        {"SecondLinkWithoutConfigNotSuperUser",
         [](World &w) {
             w.uid = 5;
             w.links = {7, 8};
             // Link 7 is configured and 8 is not, so the loop must look past the first link; the
             // user then gets the refusal in place of frmConfig(8).
             w.configured = {7};
             w.superUser = false;
         },
         {}, afterChecks(QStringLiteral("Load|") + kNotSuperConfig)},
        {"OwnAccountNeedsNoConfig",
         [](World &w) {
             // The link has no configuration and the user is no super user, yet neither matters
             // for an own account.
             w.uid = 5;
             w.eeUser = true;
             w.links = {7};
             w.superUser = false;
         },
         {}, afterChecks(QStringLiteral("Load|frmHome"))},

        // --- the restart flag ---
        {"RestartShowsHomeAgainAfterReload",
         [](World &w) {
             w.uid = 5;
             w.links = {7};
             w.configured = {7};
             // One value for each showing of the home screen: the first asks for a restart, which
             // brings a second Load, and the second does not, which ends the loop.
             w.homeAsksRestart = {true, false};
         },
         {}, afterChecks(QStringLiteral("Load|frmHome|Load|frmHome"))},
    };
    return cases;
}

// Shared ground for the start-up tests: it installs the logging UI as the host's UI, runs Start,
// and checks afterwards what is left behind. Tests change world, services or ui before calling
// start().
class StartupRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetWorkingState();
        ui = std::make_shared<LoggingHostUI>(log);
        // A complaint from the fake UI becomes a failure of the running test without stopping it,
        // so the log comparison is still reported.
        ui->setFailureHandler([](const QString &f) { ADD_FAILURE() << f.toStdString(); });
        ws().gHostUI = ui;
    }
    void TearDown() override
    {
        // Leftover answers mean the run left the expected road before a question was reached.
        EXPECT_EQ(ui->pendingAnswers(), 0) << "answers queued for questions never asked";
        resetWorkingState();
    }

    // Runs Start and gives the log after the host objects were made.
    QString start(ScreenFactory &screens)
    {
        // Takes whatever services holds at this moment, so a test that wants another
        // implementation must assign it before calling start().
        ITavoWin win(services, screens);
        win.Start();
        EXPECT_FALSE(splashVisible());
        // value(0) gives an empty string for an empty log, so a start that did nothing is reported
        // as a mismatch instead of an access out of range.
        EXPECT_TRUE(log.value(0) == QLatin1String("CreateHostObjects"));
        return log.mid(1).join(u'|');
    }

    // The lists are dereferenced without a test: Start must leave them empty but still present,
    // not null.
    void expectCleared()
    {
        const WorkingState &s = ws();
        EXPECT_TRUE(s.gMarketplaces->isEmpty());
        EXPECT_TRUE(s.gMPConfigs->isEmpty());
        EXPECT_TRUE(s.gPymtConfigs->isEmpty());
        EXPECT_EQ(s.gEEAccDet.UID, 0);
        EXPECT_FALSE(s.gEEAccDet.EEUser);
        EXPECT_FALSE(s.gRestartHome);
        // What the host handed over stays for the next start.
        EXPECT_EQ(s.gHostUI, ui);
    }

    // Members are constructed in this order, and the initialiser of services is given world and
    // log, so both must stay declared above it.
    Log log;
    World world;
    std::shared_ptr<LoggingHostUI> ui;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>(world, log);
};

// Joins the fixture with the table row, so GetParam() is available next to start() and
// expectCleared().
class StartupPaths : public StartupRun, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(StartupPaths, FollowsTheRoad)
{
    const PathCase &c = GetParam();
    c.setup(world);
    // All answers are queued up front because Start asks its questions while it runs and returns
    // only at the end of the road.
    queueAnswers(*ui, c);
    FakeScreens screens(world, log);

    EXPECT_EQ(start(screens.factory), c.expected);
    EXPECT_TRUE(services->splashSeenWhileStarting);
    EXPECT_FALSE(screens.splashSeenByScreen) << "the splash must be gone before any screen or message";
    expectCleared();
}

// Yields names such as Startup/StartupPaths.FollowsTheRoad/GstOff, which lets a single road be run
// by filter.
INSTANTIATE_TEST_SUITE_P(Startup, StartupPaths, ::testing::ValuesIn(pathCases()),
                         [](const auto &info) { return QString::fromLatin1(info.param.name).remove(u' ').toStdString(); });

// The restart case above whose reload brings a link without configuration: the second pass configures it
// (the super-user test applies, as links were there) before the home screen shows again.
TEST_F(StartupRun, RestartReloadsTheConfiguration)
{
    world.uid = 5;
    world.links = {7};
    world.configured = {7};
    world.homeAsksRestart = {true, false};
    FakeScreens screens(world, log);
    screens.onShow = [this](const QString &name) {
        // The size test lets only the first showing add a link; at the second, links already holds
        // 7 and 9.
        if (name == QLatin1String("frmHome") && world.links.size() == 1)
            world.links << 9; // the linked-account list added one before asking for the restart
    };
    EXPECT_EQ(start(screens.factory), afterChecks(QStringLiteral("Load|frmHome|Load|frmConfig(9)|frmHome")));
    EXPECT_EQ(screens.homeShown, 2);
    expectCleared();
}

// The product's factory before the setup screens exist: the user is told, start-up ends, nothing pretends.
TEST_F(StartupRun, MissingScreenEndsStartUp)
{
    // No screen is set. The default World needs frmUserReg first, so the message stands where that
    // entry would be.
    ScreenFactory empty;
    EXPECT_EQ(start(empty), afterChecks(QStringLiteral("Load|Sorry[Not Available !] This screen is not available yet.")));
    expectCleared();
}

TEST_F(StartupRun, MissingHomeEndsEvenWhenRestartIsAsked)
{
    // These settings lead straight to the home screen, which makes it the missing one.
    world.uid = 5;
    world.links = {7};
    world.configured = {7};
    ScreenFactory noHome;
    // Exactly one Load is expected: the flag must not send the sequence round again when there is
    // no home screen to show.
    ws().gRestartHome = true; // left over from a screen
    EXPECT_EQ(start(noHome), afterChecks(QStringLiteral("Load|Sorry[Not Available !] This screen is not available yet.")));
    expectCleared();
}

// A run-time failure inside start-up reaches the user as a message; Start returns normally and leaves a
// clean state.
TEST_F(StartupRun, RuntimeFailureBecomesAMessage)
{
    // The fake writes its Load entry before raising, which is why Load still precedes the message.
    world.loadRaises = true;
    FakeScreens screens(world, log);
    EXPECT_EQ(start(screens.factory), afterChecks(QStringLiteral("Load|Sorry[Error !] connection lost")));
    expectCleared();
}

// Loading the configuration may ask the user something (another year's setup, an upgrade) while the splash
// is still up; the splash must not be kept above the window that asks.
TEST_F(StartupRun, QuestionsAskedWhileStartingAreNotKeptUnderTheSplash)
{
    // Asks a question from inside the other-year check and notes the state of the splash at that
    // moment, which cannot be seen once Start has returned.
    struct AskingServices : FakeServices
    {
        using FakeServices::FakeServices;
        bool CheckIfConfigExistInOtherYr(QString &err) override
        {
            // The test has no pointer to the splash, so it is found among the top-level windows by
            // its object name.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmSplash") && w->isVisible()) {
                    splashUp = true;
                    splashOnTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                }
            ws().gHostUI->AskYesNo(QStringLiteral("Take over last year's setup ?"), false, true,
                                   QStringLiteral("Confirmation"));
            // The base version logs "OtherYear", so that entry comes after the question.
            return FakeServices::CheckIfConfigExistInOtherYr(err);
        }
        // Both start with the values that fail the test, so it cannot pass when the check is never
        // reached or the splash is not found.
        bool splashUp = false;
        bool splashOnTop = true;
    };
    // Kept under its own type as well, since services knows only FakeServices and the two flags
    // are read after the run.
    auto asking = std::make_shared<AskingServices>(world, log);
    services = asking;
    world.loadOk = false;
    ui->answerYesNo(false);
    FakeScreens screens(world, log);
    EXPECT_EQ(start(screens.factory),
              afterChecks(QStringLiteral("Load|Ask[Confirmation] Take over last year's setup ?|OtherYear")));
    EXPECT_TRUE(asking->splashUp);
    EXPECT_FALSE(asking->splashOnTop);
    expectCleared();
}

TEST_F(StartupRun, StartWithoutActivationReturnsQuietly)
{
    // Without a host UI nothing gets as far as creating host objects, so the test calls Start
    // directly; start() would demand "CreateHostObjects" as the first entry.
    ws().gHostUI.reset();
    FakeScreens screens(world, log);
    ITavoWin win(services, screens.factory);
    EXPECT_NO_THROW(win.Start());
    EXPECT_FALSE(splashVisible());
}

// An accepted release has an empty title; for a refused one the title tells too old from
// unreadable.
struct ReleaseCase
{
    const char *text;
    bool ok;
    const char *title;
};

class HostRelease : public ::testing::TestWithParam<ReleaseCase>
{
};

// CheckHostRelease is called without an object, so no fixture or working state is needed. The
// message text is left to the table above; here the verdict and title are compared.
TEST_P(HostRelease, Judged)
{
    QString msg, title;
    EXPECT_EQ(StartupSequence::CheckHostRelease(QString::fromLatin1(GetParam().text), msg, title), GetParam().ok);
    EXPECT_EQ(title, QString::fromLatin1(GetParam().title));
}

// "11.10" passes because the minor part is compared as a whole number, 10 against 2; read as a
// decimal, 11.10 would be below 11.2. "12" is refused for its format although 12 is high enough,
// as the point is required.
INSTANTIATE_TEST_SUITE_P(Startup, HostRelease,
                         ::testing::Values(ReleaseCase{"11.2", true, ""}, ReleaseCase{"11.2(Beta)", true, ""},
                                           ReleaseCase{"11.10", true, ""}, ReleaseCase{"12.0", true, ""},
                                           ReleaseCase{"11.1", false, "Update TAVO Release !"},
                                           ReleaseCase{"10.9", false, "Update TAVO Release !"},
                                           ReleaseCase{"11.1(Beta)", false, "Update TAVO Release !"},
                                           ReleaseCase{"12", false, "Version Error"},
                                           ReleaseCase{"", false, "Version Error"},
                                           ReleaseCase{"11.x", false, "Version Error"}));

} // namespace
