// The home screen driven offscreen with real keys and clicks: fake screens and report launchers, the
// scripted message object, and the stand-in maker services on loopback for the usage record and the
// release document. Each row of the table is a working state, what the user does, and what was opened and
// said, in order.

#include "home_fakes.h"

#include "controls/color_schemes.h"
#include "controls/look_units.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "entry/frm_home.h"
#include "controls/tavo_text.h"
#include "makerweb/account_codes.h"
#include "makerweb/server.h"
#include "makerweb/update_codes.h"
#include "services/aggregator_requests.h"
#include "services/error_log.h"
#include "support/screen_driver.h"
#include "support/test_settings.h"
#include "tavo/host_objects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;
using makerweb::Server;

namespace {

// These constants are compared as whole log lines: a kind such as Sorry or Ask, the title in
// square brackets, then the text. A change in wording, spacing or punctuation on the screen fails
// the rows that expect it.
const QString kNoneFound = QStringLiteral("Sorry[Error !] No integrated marketplace found.");
const QString kNoActive = QStringLiteral("Sorry[Error !] No active nickname found.");
const QString kNotAvailable = QStringLiteral("Sorry[Not Available !] This screen is not available yet.");
const QString kAskConfigure = QStringLiteral("Ask[Confirmation] Order configuration needs to be set in order to download "
                                             "Orders / Returns. Do you want to set it now ?");

// The members are public because the table's setups and checks are plain functions and lambdas
// outside the class that get a HomeTest & and reach into it. Every test gets a fresh instance, so
// a flag set on screens, ui or web does not reach the next one.
class HomeTest : public ::testing::Test
{
public:
    // The order matters: the loopback server has to run before its addresses are asked for, and
    // both addresses have to be in the settings before reloadServiceSettings reads them. A form
    // opened before that would not talk to this test's server.
    void SetUp() override
    {
        resetWorkingState();
        web.start();
        accounts = makerweb::installAccountCodes(web);
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", web.serviceUrl(Server::MarketplacePath));
        settings.set("VENDORA_UPDATESERVICE_ADDRESS", web.serviceUrl(Server::UpdatePath));
        services::reloadServiceSettings();
        ASSERT_TRUE(folder.isValid());
        // The add-on folder is set process-wide, so the earlier value is kept here and TearDown
        // puts it back. The release document rows look for the downloaded file in this temporary
        // folder.
        previousFolder = services::setAddOnFolder(folder.path());

        // One core stands behind the application, common library and other services objects set
        // below, so a check can read what was asked of the host from core->calls().
        core = std::make_shared<standin::CompanyCore>(dao::ServerAddress{}, QStringLiteral("home"), QList<qint16>{2024}, 2024);
        core->scripted = true;
        // The message object and the fake screens write to the same log. That is what lets a row
        // state the order between a question and the screen opened after it.
        ui = std::make_shared<HomeHostUI>(log);
        WorkingState &s = ws();
        s.gHostUI = ui;
        s.gHostApp = std::make_shared<standin::StandinHostApp>(core);
        s.gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(core);
        s.gOtherServices = std::make_shared<standin::StandinOtherServices>(core);
        s.gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
        ColorSchemes::SetSchemeFonts();
        // Tests start as the super user, so the administration menu and the configuration question
        // are reachable. Rows about refusal turn this off in their setup.
        s.gUserProfile.SuperUser = true;
        s.gEEAccDet.UID = 1001;
        s.gEEAccDet.EE_EmailID = QStringLiteral("ec1001@maker.test");
    }

    // The form is destroyed before the working state is reset, since it was built over that state
    // and its timer may still be running. The service settings are restored last, after the server
    // has stopped.
    void TearDown() override
    {
        EXPECT_EQ(ui->pendingAnswers(), 0) << "answers were queued for questions never asked";
        form.reset();
        resetWorkingState();
        services::setAddOnFolder(previousFolder);
        web.stop();
        settings.restore();
    }

    // No account kind and no links yet.
    void clearLinks()
    {
        // For tests that build several accounts in one body. gMarketplaces gets a new collection
        // instead of being emptied, because after ownAccount it is the same object as the first
        // location's collection.
        WorkingState &s = ws();
        s.gEEAccDet.EEUser = false;
        s.gLocations.Clear();
        s.gLocationMPConfigs.Clear();
        s.gMarketplaces = std::make_shared<MarketplaceCol>();
        s.gMPConfigs = std::make_shared<MPConfigCol>();
    }

    // Another account than the own aggregator account, with these links (each configured).
    void links(const QList<udtEEMPDet> &list, bool configured = true)
    {
        // Links are added under their id as decimal text, so link 8 has the key "8". Nothing is
        // cleared first. With configured false gMPConfigs is left alone, and a row can then
        // configure some of the links itself.
        for (const udtEEMPDet &l : list) {
            ws().gMarketplaces->Add(l, QString::number(l.EEMarketplaceID));
            if (configured)
                addConfig(*ws().gMPConfigs, l.EEMarketplaceID);
        }
    }

    // The own aggregator account: each location with its links, the first one current (as loading leaves
    // it), the configurations in each location's collection.
    struct Location
    {
        // The key under which both the links and the configurations of this location are stored,
        // and the text the screen shows in lblLocationKeyVal once the location is taken.
        QString key;
        QString name;
        QList<qint16> links;
        // Ids that get a configuration. A link missing here is an unconfigured one: links {8, 2,
        // 26} with configured {2} leaves 8 and 26 for the Download Orders scan to find.
        QList<qint16> configured;
    };
    void ownAccount(const QList<Location> &locations)
    {
        // Builds two parallel collections, links and configurations, under the same location keys.
        // The locations are added to what is there, so a second call in one test needs clearLinks
        // first.
        WorkingState &s = ws();
        s.gEEAccDet.EEUser = true;
        for (const Location &loc : locations) {
            auto col = std::make_shared<MarketplaceCol>();
            for (qint16 id : loc.links) {
                // The marketplace is derived from the link's id, so an own-account row lists ids
                // alone, while rows for another account pass both numbers to homeLink.
                udtEEMPDet l = homeLink(id, CCommonFunctions::GetMarketplaceFromEEMarketplaceID(id));
                l.Loc_LocationID = loc.key;
                l.LocationName = loc.name;
                col->Add(l, QString::number(id));
            }
            s.gLocations.Add(col, loc.key);
            auto configs = std::make_shared<MPConfigCol>();
            for (qint16 id : loc.configured)
                addConfig(*configs, id);
            s.gLocationMPConfigs.Add(configs, loc.key);
        }
        // Item(1) is the first location, as these collections count from 1. The current
        // configurations start empty although the locations have theirs. A configuration found in
        // gMPConfigs later therefore got there when the screen took a location.
        s.gMarketplaces = s.gLocations.Item(1);
        s.gMPConfigs = std::make_shared<MPConfigCol>();
    }

    // Loads and shows the home screen over the working state as it is.
    frmHome &open()
    {
        // The working state must be complete before this call, because loading reads the account
        // kind, the links and the version from it. A further call replaces the earlier form and
        // its driver, so references to the earlier form must not be used afterwards.
        form = std::make_unique<frmHome>(screens.factory);
        EXPECT_TRUE(form->load());
        driver = std::make_unique<ScreenDriver>(form.get());
        EXPECT_TRUE(driver->show());
        return *form;
    }

    // One step of the user: a control's name clicks it, a menu item's name clicks it in its open menu,
    // "key:<name>" presses a key, "type:<text>" types.
    void act(const QString &step)
    {
        // The prefix picks the action and is cut off by its length: "key:Down" presses Down,
        // "type:p" types p. Key steps are limited to the five names in this map.
        if (step.startsWith(QLatin1String("key:"))) {
            static const QMap<QString, Qt::Key> names = {{"Esc", Qt::Key_Escape}, {"Down", Qt::Key_Down},
                                                         {"Up", Qt::Key_Up},     {"Enter", Qt::Key_Return},
                                                         {"Tab", Qt::Key_Tab}};
            driver->press(names.value(step.mid(4)));
        } else if (step.startsWith(QLatin1String("type:"))) {
            driver->type(step.mid(5));
        } else if (step.startsWith(QLatin1String("mnu"))) {
            // Menu items are QAction objects and not widgets, so they need their own way of
            // clicking. This test has to come before the plain click, which takes any other name
            // as a control.
            clickMenuItem(step);
        } else {
            driver->click(step);
        }
        // Lets events posted by the step be handled before the next step or check looks at the
        // screen.
        QCoreApplication::processEvents();
    }

    // Looks in both menus for the item, then clicks at its place in the menu. A row must open the
    // menu in an earlier step, as a user has to. An item that is in a closed menu or hidden fails
    // the test instead of being triggered behind the user's back.
    void clickMenuItem(const QString &name)
    {
        for (QMenu *menu : {form->reportMenu(), form->adminMenu()}) {
            QAction *action = menu->findChild<QAction *>(name);
            if (!action)
                continue;
            // A failed ASSERT leaves just this helper and not the test, so the loop over a row's
            // steps asks HasFatalFailure after each one.
            ASSERT_TRUE(menu->isVisible()) << name.toStdString() << ": its menu is not open";
            ASSERT_TRUE(action->isVisible()) << name.toStdString() << " is hidden";
            // The geometry is in the menu's own coordinates, which is what QTest expects for a
            // mouse event sent to that menu. The pointer moves there before the click, as a real
            // one would.
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            return;
        }
        ADD_FAILURE() << "no menu item " << name.toStdString();
    }

    Server web;
    std::shared_ptr<makerweb::AccountStore> accounts;
    TestSettings settings;
    QTemporaryDir folder;
    QString previousFolder;
    std::shared_ptr<standin::CompanyCore> core;
    // Must stay declared above screens, which is initialised from it: members are constructed in
    // the order of declaration.
    Log log;
    std::shared_ptr<HomeHostUI> ui;
    HomeScreens screens{log};
    std::unique_ptr<frmHome> form;
    std::unique_ptr<ScreenDriver> driver;
};

// ---- The table: edge cases and every gate of the buttons and menus

struct HomeRow
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Runs before the form is loaded. It is stored as a function because the rows are built when
    // the tests are registered, before any fixture exists.
    std::function<void(HomeTest &)> setup;
    QStringList steps;
    QStringList expected; // the log: messages and what was opened, in order
    // Replies to yes/no questions, in the order asked. TearDown fails the test if one is left
    // over, so a row that lists an answer also proves that the question came.
    QList<bool> answers = {};
    // Whether the home screen is gone after the last step. It is compared in both directions, so a
    // row that leaves it false proves that the screen stayed.
    bool closes = false;
    // Optional extra checks, run after the common ones while the form still exists.
    std::function<void(HomeTest &)> check = {};
};

// GoogleTest finds this function by the argument's type and prints the row's name in a failure.
// Without it the message would show the raw bytes of the struct.
void PrintTo(const HomeRow &row, std::ostream *os)
{
    *os << row.name;
}

class HomeRows : public HomeTest, public ::testing::WithParamInterface<HomeRow>
{
};

// Two enabled links of different marketplaces, which let every gate in kGated pass. It serves both
// as a row's whole setup and as the first line of a longer one.
void amazonAndFlipkartLinks(HomeTest &t)
{
    t.links({homeLink(8, 1), homeLink(2, 2)});
}

// What the user can reach, with its gate: "T" CheckActiveNicknames(True), "F" (False), "-" none.
struct Gated
{
    const char *path; // steps, separated by ">"
    // 'F' refuses when there are no links or all are disabled. 'T' refuses in those cases and also
    // when the enabled links are Shopify ones alone. '-' opens in all worlds below, even without
    // links.
    char gate;
    const char *opens;
};

// Each entry is tried in each world of gateRows, so these 18 entries give 72 rows. A new gated
// button or menu item needs one line here.
const Gated kGated[] = {
    {"cmdOrderDownload", 'F', "frmDownloadTran"},
    {"cmdPymtDownload", 'T', "frmPymtDownload"},
    {"cmdGoodsRetVerification", 'T', "frmReturnVerification"},
    {"cmdReports>mnuRepOutstandingAnalysis", 'T', "ShowPaymentRecoRep"},
    {"cmdReports>mnuRepSettlementSummary", 'T', "ShowSettlementSummaryRep"},
    {"cmdReports>mnuOrderIDHistory", '-', "ShowOrderIDHistoryRep"},
    {"cmdReports>mnuRepListOfOrders", 'F', "ShowOrdersListingRep"},
    {"cmdReports>mnuRepGoodsReturnVerification", 'T', "ShowGoodsReturnVerificationRep"},
    {"cmdReports>mnuRepTopPerformingSKU", 'F', "ShowTopSellingSKURep"},
    {"cmdReports>mnuRepMPWiseSales", '-', "ShowMPWiseSalesRep"},
    {"cmdReports>mnuRepReturnAnalysis", 'T', "ShowReturnAnalysisRep"},
    {"cmdReports>mnuProfitability", 'T', "ShowProfitabilityRep"},
    {"cmdReports>mnuExpenseReco", 'T', "ShowExpenseRecoRep"},
    {"cmdAdmin>mnuExpenseConfiguration", 'T', "frmExpenseConfig"},
    {"cmdAdmin>mnuPaymentConfiguration", 'T', "frmPymtConfig"},
    {"cmdAdmin>mnuOrderConfiguration", 'F', "frmConfig()"},
    {"cmdAdmin>mnuHelpVideos", '-', "frmHelpVideos"},
    {"cmdAdmin>mnuChangeEmailID", '-', "frmUserReg(2)"},
};

// Crosses the worlds with kGated and works out the expected log line from the gate, so the rule
// for refusing stands in one place instead of in 72 written rows.
std::vector<HomeRow> gateRows()
{
    struct World
    {
        // Used as the start of the test name and also compared as text further down, so a world
        // cannot be renamed here alone.
        const char *name;
        QList<udtEEMPDet> links;
    };
    // The third argument of homeLink marks a link as disabled. A world of disabled links differs
    // from one without links: both refuse, but with different messages.
    const World worlds[] = {
        {"NoLinks", {}},
        {"AllDisabled", {homeLink(8, 1, true), homeLink(2, 2, true)}},
        {"OnlyShopify", {homeLink(26, 3), homeLink(27, 3)}},
        {"AmazonAndFlipkart", {homeLink(8, 1), homeLink(2, 2)}},
    };
    std::vector<HomeRow> rows;
    for (const World &w : worlds) {
        for (const Gated &g : kGated) {
            const QString path = QString::fromLatin1(g.path);
            QString expected = QString::fromLatin1(g.opens);
            if (g.gate != '-') {
                // Having no links is decided first because it has its own message. For example,
                // cmdPymtDownload ('T') in OnlyShopify expects kNoActive, while cmdOrderDownload
                // ('F') in the same world expects frmDownloadTran.
                if (w.links.isEmpty())
                    expected = kNoneFound;
                else if (std::string(w.name) == "AllDisabled" || (g.gate == 'T' && std::string(w.name) == "OnlyShopify"))
                    expected = kNoActive;
            }
            // The last step names the row, as in "NoLinks_mnuProfitability". This stays unique
            // because no two entries of kGated end in the same step.
            QString name = path.split(u'>').last();
            // The setup captures the links by value: worlds is local to this function and is gone
            // when the row runs. Splitting the path at ">" gives the clicks, first the menu button
            // and then the item.
            rows.push_back({std::string(w.name) + "_" + name.toStdString(),
                            [links = w.links](HomeTest &t) { t.links(links); },
                            path.split(u'>'), {expected}});
        }
    }
    return rows;
}

std::vector<HomeRow> edgeRows()
{
    // Rows that need nothing beyond these two links name this as their setup directly. Rows that
    // also set a flag call the function inside a lambda.
    const auto amazonAndFlipkart = amazonAndFlipkartLinks;
    using Loc = HomeTest::Location;
    return {
        // --- the restart flag and Esc
        {"EscClosesHome", amazonAndFlipkart, {"key:Esc"}, {}, {}, true},
        {"RestoreOfTheOwnAccountAskingARestartCloses",
         [](HomeTest &t) {
             // The single link is configured, so no configuration screen gets in the way and the
             // restart flag alone decides between this row and the next.
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}});
             t.screens.restoreAsksRestart = true;
         },
         {"cmdAdmin", "mnuRestoreMarketplace"}, {"frmRestoreDet"}, {}, true},
        {"RestoreOfTheOwnAccountWithoutRestartStays",
         [](HomeTest &t) {
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}});
         },
         {"cmdAdmin", "mnuRestoreMarketplace"}, {"frmRestoreDet"}},
        {"RestoreOfAnotherAccountConfiguresTheNewLinksAndStays",
         [](HomeTest &t) {
             t.links({homeLink(8, 1), homeLink(2, 2), homeLink(26, 3)}, false);
             // Link 8 alone gets a configuration. The expected log therefore has frmConfig for 2
             // and 26 and none for 8.
             addConfig(*ws().gMPConfigs, 8);
         },
         {"cmdAdmin", "mnuRestoreMarketplace"}, {"frmRestoreDet", "frmConfig(2)", "frmConfig(26)"}},
        {"RestoreStopsAtAConfigurationNotSaved",
         [](HomeTest &t) {
             t.links({homeLink(2, 2), homeLink(26, 3)}, false);
             // The list holds the results of successive configuration screens. The first one is
             // not saved, so the screen for link 26 must not open.
             t.screens.configSaved = {false};
         },
         {"cmdAdmin", "mnuRestoreMarketplace"}, {"frmRestoreDet", "frmConfig(2)"}},
        {"NothingRestoredNothingMore",
         [](HomeTest &t) {
             t.links({homeLink(2, 2)}, false);
             // Link 2 has no configuration, so frmConfig(2) would follow if the home screen went
             // on without looking at whether data was restored.
             t.screens.dataRestored = false;
         },
         {"cmdAdmin", "mnuRestoreMarketplace"}, {"frmRestoreDet"}},
        {"LinkedMarketplacesAskingARestartCloses",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             t.screens.listAsksRestart = true;
         },
         {"cmdAdmin", "mnuLinkedMarketplaces"}, {"frmListEcomAcc"}, {}, true},
        {"LinkedMarketplacesWithoutRestartStays", amazonAndFlipkart, {"cmdAdmin", "mnuLinkedMarketplaces"}, {"frmListEcomAcc"}},
        {"LinkedMarketplacesWithNoLinkRefuses", [](HomeTest &) {}, {"cmdAdmin", "mnuLinkedMarketplaces"},
         {"Sorry[Error !] No marketplace found"}},

        // --- the super user
        {"AdministrationRefusedToAnotherUser",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             ws().gUserProfile.SuperUser = false;
         },
         {"cmdAdmin"}, {"Sorry[Error !] Only Super User can access 'Administration'."}, {}, false,
         [](HomeTest &t) { EXPECT_FALSE(t.form->adminMenu()->isVisible()); }},
        {"OwnAccountUnconfiguredLinkRefusedToAnotherUser",
         [](HomeTest &t) {
             // Link 2 is the unconfigured one. The user is refused outright: the log holds no
             // question, since the answer could lead to screens this user may not use.
             t.ownAccount({{"lc1", "Noida Hub", {8, 2}, {8}}});
             ws().gUserProfile.SuperUser = false;
         },
         {"cmdOrderDownload"}, {"Sorry[Error !] Please log in with the Super User for setting the configurations."}},
        {"OwnAccountFullyConfiguredDownloadsForAnotherUser",
         [](HomeTest &t) {
             // The same user and links as in the row above, now with both configured. The refusal
             // thus depends on a missing configuration and not on the user alone.
             t.ownAccount({{"lc1", "Noida Hub", {8, 2}, {8, 2}}});
             ws().gUserProfile.SuperUser = false;
         },
         {"cmdOrderDownload"}, {"frmDownloadTran"}},

        // --- the Download Orders scan of the own aggregator account
        {"OneQuestionForEveryUnconfiguredLink",
         [](HomeTest &t) { t.ownAccount({{"lc1", "Noida Hub", {8, 2, 26}, {2}}}); },
         {"cmdOrderDownload"}, {kAskConfigure, "frmConfig(8)", "frmConfig(26)", "frmDownloadTran"}, {true}},
        {"NoToTheQuestionStops",
         [](HomeTest &t) { t.ownAccount({{"lc1", "Noida Hub", {8, 2}, {}}}); },
         {"cmdOrderDownload"}, {kAskConfigure}, {false}},
        {"AConfigurationNotSavedStops",
         [](HomeTest &t) {
             t.ownAccount({{"lc1", "Noida Hub", {8, 2}, {}}});
             // The first configuration is saved and the second is not. One failure is enough to
             // stop, so frmDownloadTran is missing from the expected log although link 8 was
             // configured.
             t.screens.configSaved = {true, false};
         },
         {"cmdOrderDownload"}, {kAskConfigure, "frmConfig(8)", "frmConfig(2)"}, {true}},
        {"TheLinksAreCountedAtTheStart",
         [](HomeTest &t) {
             t.ownAccount({{"lc1", "Noida Hub", {8, 2}, {}}});
             // The first configuration screen links another account, which this scan leaves alone.
             t.screens.duringConfig = [] {
                 // The guard lets the hook run for more than one configuration screen without
                 // adding the same key twice. Link 5 has no configuration, so a scan that counted
                 // again at each turn would open frmConfig(5).
                 if (!ws().gMarketplaces->Exists(QStringLiteral("5")))
                     ws().gMarketplaces->Add(homeLink(5, 1), QStringLiteral("5"));
             };
         },
         {"cmdOrderDownload"}, {kAskConfigure, "frmConfig(8)", "frmConfig(2)", "frmDownloadTran"}, {true}},
        {"AnotherAccountIsNotScanned",
         [](HomeTest &t) { t.links({homeLink(8, 1)}, false); },
         {"cmdOrderDownload"}, {"frmDownloadTran"}},

        // --- the locations of the own aggregator account
        {"ASingleLocationIsTakenAtLoad",
         [](HomeTest &t) { t.ownAccount({{"lc00000001", "Noida Hub", {8}, {8}}}); },
         {}, {}, {}, false,
         [](HomeTest &t) {
             // The row has no steps, so all of this was done by loading: with one location there
             // is nothing to choose, the list stays shut and the focus is already on the first
             // button.
             EXPECT_EQ(t.form->lblLocationKeyVal->text(), QStringLiteral("lc00000001"));
             EXPECT_EQ(t.form->txtLocation->Text(), QStringLiteral("Noida Hub"));
             EXPECT_EQ(t.driver->focusedName(), QStringLiteral("cmdOrderDownload"));
             EXPECT_FALSE(t.form->lstLocation->isVisible());
             // ownAccount left gMPConfigs empty, so the one entry can come from nowhere but the
             // location taken.
             EXPECT_EQ(ws().gMPConfigs->Count(), 1) << "the location's configurations are the current ones";
         }},
        {"TwoLocationsOpenTheListAndTheChosenOneIsTaken",
         [](HomeTest &t) {
             // The list opens on the first location, so one Down and Enter take the second. Both
             // of its links are configured, which is why the download opens without a question.
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}, {"lc2", "Pune Store", {2, 26}, {2, 26}}});
         },
         {"key:Down", "key:Enter", "cmdOrderDownload"}, {"frmDownloadTran"}, {}, false,
         [](HomeTest &t) {
             EXPECT_EQ(t.form->lblLocationKeyVal->text(), QStringLiteral("lc2"));
             EXPECT_EQ(ws().gMarketplaces->Count(), 2);
             // Compares the pointers: the current links must be the location's own collection and
             // not a copy, or later changes to one would be missing from the other.
             EXPECT_EQ(ws().gMarketplaces, ws().gLocations.Item(QStringLiteral("lc2")));
         }},
        {"TwoLocationsTypedAndLeftByAClick",
         [](HomeTest &t) {
             // Link 2 of the second location is unconfigured and link 8 of the first is
             // configured. The question for frmConfig(2) therefore shows that the scan already ran
             // over Pune Store. With the first location still current, the download would have
             // opened at once.
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}, {"lc2", "Pune Store", {2}, {}}});
         },
         // The click leaves the box forward: the line typed for is taken before the button acts.
         {"type:p", "cmdOrderDownload"}, {kAskConfigure, "frmConfig(2)", "frmDownloadTran"}, {true}, false,
         [](HomeTest &t) { EXPECT_EQ(t.form->lblLocationKeyVal->text(), QStringLiteral("lc2")); }},
        {"ALetterNoLocationStartsWithIsRefused",
         [](HomeTest &t) {
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}, {"lc2", "Pune Store", {2}, {2}}});
         },
         {"type:x"}, {}, {}, false,
         [](HomeTest &t) {
             // The refused letter leaves no trace: the box is empty, the list is still open for a
             // choice and no location key is set. Nothing is logged either, so the refusal is
             // silent.
             EXPECT_EQ(t.form->txtLocation->Text(), QString());
             EXPECT_TRUE(t.form->lstLocation->isVisible());
             EXPECT_EQ(t.form->lblLocationKeyVal->text(), QString());
         }},
        {"ClickingTheLocationLabelFocusesTheBox",
         [](HomeTest &t) { t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}}); },
         {"lblLocation"}, {}, {}, false,
         [](HomeTest &t) { EXPECT_TRUE(t.driver->waitForFocus(QStringLiteral("txtLocation"))); }},
        {"EscClosesWhileTheLocationListIsOpen",
         [](HomeTest &t) {
             // Esc belongs to the whole screen here. It closes the home screen at once instead of
             // just shutting the list.
             t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}, {"lc2", "Pune Store", {2}, {2}}});
         },
         {"key:Esc"}, {}, {}, true},

        // --- the menus by account kind
        {"OwnAccountUpdatesItsPrimaryAccount",
         [](HomeTest &t) { t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}}); },
         {"cmdAdmin", "mnuUpdateEEAccDet"}, {"frmMPIntegration(2)"}, {}, false,
         [](HomeTest &t) {
             // Visibility of a QAction is its own property and does not depend on the menu being
             // open, so it can be checked after the click has closed the menu.
             EXPECT_FALSE(t.form->adminMenu()->findChild<QAction *>(QStringLiteral("mnuAddMarketplace"))->isVisible());
         }},
        {"AnotherAccountAddsAMarketplaceAndConfiguresIt", amazonAndFlipkart, {"cmdAdmin", "mnuAddMarketplace"},
         {"frmMPIntegration(1)", "frmConfig(9)"}, {}, false,
         [](HomeTest &t) {
             EXPECT_FALSE(t.form->adminMenu()->findChild<QAction *>(QStringLiteral("mnuUpdateEEAccDet"))->isVisible());
         }},
        {"NoMarketplaceAddedNoConfiguration",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // Without a new marketplace there is no id to configure, so the log ends with the add
             // screen. The row above shows frmConfig(9) following a successful add.
             t.screens.mpAdded = false;
         },
         {"cmdAdmin", "mnuAddMarketplace"}, {"frmMPIntegration(1)"}},

        // --- screens, launchers and failures
        {"AMissingScreenIsToldAndHomeStays",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // An empty maker stands for a screen that is not there. The home screen must tell the
             // user and stay, not call the empty function.
             t.screens.factory.setDownloadTran({});
         },
         {"cmdOrderDownload"}, {kNotAvailable}},
        {"AMissingReportIsToldAndHomeStays",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             t.screens.factory.reports().ShowOrdersListingRep = {};
         },
         {"cmdReports", "mnuRepListOfOrders"}, {kNotAvailable}},
        {"AFailingScreenIsShownAndHomeStays",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // The fake is logged before it raises, so the log holds the screen's name and then
             // the message. The common checks after the steps also prove that the hourglass is
             // taken down when a screen fails.
             t.screens.raising = {QStringLiteral("frmPymtDownload")};
         },
         {"cmdPymtDownload"}, {"frmPymtDownload", "Sorry[Error !] The screen failed to load."}},
        {"TheVersionNoticeOpensTheProductUpdates",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // Above the 2.0 shown in the title, so the notice is visible. The click comes right
             // after loading, when the blinking caption is still blank, and must work all the
             // same.
             ws().gPelanLatestVersion = 2.1;
         },
         {"lblVersionUpdate"}, {"frmProductUpdates"}},
        {"TheReleaseDocumentIsDownloadedAndOpened", amazonAndFlipkart, {"cmdAdmin", "mnuPRDoc"}, {}, {}, false,
         [](HomeTest &t) {
             const QString path = t.folder.path() + QStringLiteral("/Product Release.pdf");
             // Opening the document goes through the host and not through a home screen factory,
             // so it appears in the core's calls and the row's expected log stays empty.
             EXPECT_TRUE(t.core->calls().contains(QStringLiteral("openDocument(%1)").arg(path))) << t.core->calls().join(u'\n').toStdString();
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             // Comparing the whole content catches a truncated download, which a check that the
             // file exists would let through.
             EXPECT_EQ(f.readAll(), makerweb::UpdateStandin::releaseDocBytes());
         }},
        {"AReleaseDocumentAddressOffTheWebIsRefused",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // This answer holds for this row's own server, so other rows still get the ordinary
             // document address. The file scheme must be refused before anything is written, which
             // the check confirms by looking for the target file.
             t.web.registerCode(Server::UpdatePath, 13, [](const makerweb::ServiceRequest &) {
                 return makerweb::Reply::success().withHeader(QStringLiteral("PelanPRDocPath"), QStringLiteral("file:///etc/hosts"));
             });
         },
         {"cmdAdmin", "mnuPRDoc"}, {"Sorry[Unable To Download!] Invalid download address."}, {}, false,
         [](HomeTest &t) { EXPECT_FALSE(QFile::exists(t.folder.path() + QStringLiteral("/Product Release.pdf"))); }},
        {"AFailedDownloadIsToldOnceByTheDownload",
         [](HomeTest &t) {
             amazonAndFlipkartLinks(t);
             // An address on the running server with no document behind it, so the request gets a
             // real 404 reply instead of a connection error.
             const QString missing = t.web.baseUrl() + QStringLiteral("/Downloads/None.pdf");
             // The address is captured by value because the handler runs during the menu click,
             // long after this setup has returned.
             t.web.registerCode(Server::UpdatePath, 13, [missing](const makerweb::ServiceRequest &) {
                 return makerweb::Reply::success().withHeader(QStringLiteral("PelanPRDocPath"), missing);
             });
         },
         {"cmdAdmin", "mnuPRDoc"}, {"MsgBox HTTP request failed: 404 - Not Found"}},
    };
}

} // namespace

// Runs one row: set up the state, queue the answers, load, act, compare. The checks shared by all
// rows come first and the row's own check last, so the latter sees the state the steps left.
TEST_P(HomeRows, OpensAndSaysWhatTheRowExpects)
{
    const HomeRow &row = GetParam();
    row.setup(*this);
    for (bool a : row.answers)
        ui->answerYesNo(a);
    open();
    ASSERT_FALSE(HasFatalFailure());
    // Drops whatever loading wrote, so the expected list begins with the first step.
    log.clear();
    for (const QString &step : row.steps) {
        act(step);
        // Stops at the first step that could not be carried out. The remaining steps would act on
        // a screen in the wrong state and bury the real cause.
        ASSERT_FALSE(HasFatalFailure()) << step.toStdString();
    }
    // Compares the complete list, so an extra message or screen fails the row just as a missing or
    // misplaced one does.
    EXPECT_EQ(log, row.expected);
    EXPECT_EQ(!form->isVisible(), row.closes);
    // Every path gives the pointer back, and every screen opened under the hourglass.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(screens.openedWithoutHourglass.isEmpty()) << screens.openedWithoutHourglass.join(u' ').toStdString();
    if (row.check)
        row.check(*this);
}

// Joins the written rows and the computed ones into the one list that the suite is instantiated
// with.
std::vector<HomeRow> allRows()
{
    std::vector<HomeRow> rows = edgeRows();
    // The temporary vector lives until the loop ends, so its rows can be moved out rather than
    // copied.
    for (HomeRow &r : gateRows())
        rows.push_back(std::move(r));
    return rows;
}

// The last argument names each test after its row instead of a running number, so a single row can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Home, HomeRows, ::testing::ValuesIn(allRows()),
                         [](const auto &info) { return info.param.name; });

// ---- The screen as a whole

TEST_F(HomeTest, TabOrderOfAnotherAccount)
{
    // Another account has no location box, so the focus starts on the first button and the chain
    // has five stops.
    links({homeLink(8, 1)});
    open();
    EXPECT_EQ(driver->focusedName(), QStringLiteral("cmdOrderDownload"));
    EXPECT_TRUE(driver->tabOrder({QStringLiteral("cmdOrderDownload"), QStringLiteral("cmdPymtDownload"),
                                  QStringLiteral("cmdGoodsRetVerification"), QStringLiteral("cmdReports"),
                                  QStringLiteral("cmdAdmin")}));
}

TEST_F(HomeTest, TabOrderOfTheOwnAccount)
{
    // Two locations, so none is taken at load and the focus waits in the location box, which then
    // leads the chain.
    ownAccount({{"lc1", "Noida Hub", {8}, {8}}, {"lc2", "Pune Store", {2}, {2}}});
    open();
    EXPECT_EQ(driver->focusedName(), QStringLiteral("txtLocation"));
    EXPECT_TRUE(driver->tabOrder({QStringLiteral("txtLocation"), QStringLiteral("cmdOrderDownload"),
                                  QStringLiteral("cmdPymtDownload"), QStringLiteral("cmdGoodsRetVerification"),
                                  QStringLiteral("cmdReports"), QStringLiteral("cmdAdmin")}));
}

TEST_F(HomeTest, StartIsRecordedAtTheService)
{
    links({homeLink(8, 1)});
    open();
    const QList<makerweb::TrackingEntry> tracked = accounts->tracking();
    // ASSERT and not EXPECT, because first() on an empty list is undefined. Exactly one entry also
    // shows that loading does not record the start twice.
    ASSERT_EQ(tracked.size(), 1);
    EXPECT_EQ(tracked.first().ModuleName, QStringLiteral("Tasks"));
    EXPECT_EQ(tracked.first().ModuleSubName, QStringLiteral("Started TAVO Pelan"));
    EXPECT_EQ(tracked.first().Ctr, 1);
}

TEST_F(HomeTest, LayoutByAccountKind)
{
    struct Case
    {
        const char *name;
        std::function<void(HomeTest &)> setup;
        bool location, note;
        // In twips, converted to pixels at the comparison.
        int buttonsTop, formHeight;
    };
    // The height that is saved when neither the location frame nor the note is shown. The buttons
    // move up by all of it, 5310 - 735 = 4575, and the form shrinks by half, 6510 - 367 - 150 =
    // 5993 in integer division. The 150 comes off because no newer version is known.
    const int frame = 735;
    const Case cases[] = {
        {"OwnAccount", [](HomeTest &t) { t.ownAccount({{"lc1", "Noida Hub", {8}, {8}}}); }, true, false, 5310, 6510 - 150},
        {"FlipkartLink", [](HomeTest &t) { t.links({homeLink(8, 1), homeLink(2, 2)}); }, false, true, 5310, 6510 - 150},
        {"DisabledFlipkartLink", [](HomeTest &t) { t.links({homeLink(8, 1), homeLink(2, 2, true)}); }, false, false,
         5310 - frame, 6510 - frame / 2 - 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the links and locations of the previous case have to go
        // before the next setup.
        clearLinks();
        c.setup(*this);
        frmHome &home = open();
        EXPECT_EQ(home.fraSelectLocation->isVisible(), c.location);
        EXPECT_EQ(home.lblOAuthNote->isVisible(), c.note);
        EXPECT_EQ(home.cmdOrderDownload->y(), controls::twipsToPixels(c.buttonsTop));
        EXPECT_EQ(home.height(), controls::twipsToPixels(c.formHeight));
        EXPECT_FALSE(home.lblVersionUpdate->isVisible()) << "no newer version is known";
        home.close();
    }
}

// Every caption shown fits its control, and no two shown controls of the form overlap.
void expectCaptionsFitAndNothingOverlaps(frmHome &home)
{
    // Collects the controls to compare in pairs. TavoFHF1 and its children are left out, as are
    // the menus, which are windows of their own.
    QList<QWidget *> shown;
    for (QWidget *w : home.findChildren<QWidget *>()) {
        if (!w->isVisible() || w == home.TavoFHF1 || home.TavoFHF1->isAncestorOf(w) || qobject_cast<QMenu *>(w))
            continue;
        // A wrapping label may be narrower than its text on one line, so the width is compared for
        // single-line labels alone.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !label->text().isEmpty())
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString() << " is cut";
        if (auto *button = qobject_cast<TavoCommand *>(w)) {
            const QPushButton *b = button->button();
            // The 4 pixels leave room for the button's border, so a caption that just touches the
            // edge counts as cut.
            EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 4) << button->objectName().toStdString() << " is cut";
        }
        // Only children of the form and of the location frame are compared. Deeper widgets are
        // parts of a control and lie on top of it by design.
        if (w->parentWidget() == &home || w->parentWidget() == home.fraSelectLocation)
            shown << w;
    }
    // Starting j after i visits each pair once and keeps a control from being compared with
    // itself.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown.at(i);
            QWidget *b = shown.at(j);
            // geometry() is relative to the parent, so rectangles under different parents cannot
            // be compared. The location list is skipped because it opens over other controls on
            // purpose.
            if (a->parentWidget() != b->parentWidget() || a == home.lstLocation || b == home.lstLocation)
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
}

TEST_F(HomeTest, TheVersionNoticeBlinks)
{
    // The enabled Flipkart link brings the note and the version below brings the notice, so the
    // overlap check runs with both on the screen.
    links({homeLink(8, 1), homeLink(2, 2)});
    ws().gPelanLatestVersion = 2.1;
    frmHome &home = open();
    ASSERT_TRUE(home.lblVersionUpdate->isVisible());
    // The interval tells how long the present state lasts. At the start it is 2000 for the blank
    // caption, while the later blanks last 500, as the end of this test checks.
    EXPECT_EQ(home.Timer1->interval(), 2000);
    // Blank for the first 2 s, then shown for 2 s and blank for 0.5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home.lblVersionUpdate->text().isEmpty(); }, 3000));
    EXPECT_EQ(home.lblVersionUpdate->text(), kHomeVersionNotice);
    EXPECT_EQ(home.Timer1->interval(), 2000);
    EXPECT_TRUE(home.lblOAuthNote->isVisible());
    expectCaptionsFitAndNothingOverlaps(home);
    driver->screenshot(QStringLiteral("entry"), QStringLiteral("frmHome"), QStringLiteral("flipkart-note-and-notice"));
    // The wait is longer than the 2 s the caption stays shown, so a slow machine has a second to
    // spare.
    EXPECT_TRUE(QTest::qWaitFor([&] { return home.lblVersionUpdate->text().isEmpty(); }, 3000));
    EXPECT_EQ(home.Timer1->interval(), 500);
}

TEST_F(HomeTest, ScreenshotsOfTheOwnAccountAndItsMenus)
{
    // With three locations none is taken at load, so the list is open for the first picture.
    ownAccount({{"ec00000100", "Noida Hub", {8}, {8}}, {"ec00000101", "Pune Store", {2}, {2}}, {"ec00000102", "Chennai Depot", {26}, {26}}});
    frmHome &home = open();
    ASSERT_TRUE(home.lstLocation->isVisible());
    // The list stands above the box and does not cover it.
    EXPECT_LE(home.lstLocation->geometry().bottom(), home.txtLocation->mapTo(&home, QPoint(0, 0)).y() + 4);
    driver->screenshot(QStringLiteral("entry"), QStringLiteral("frmHome"), QStringLiteral("own-account-locations"));
    act(QStringLiteral("key:Down"));
    act(QStringLiteral("key:Enter"));
    EXPECT_EQ(home.lblLocationKeyVal->text(), QStringLiteral("ec00000101"));
    expectCaptionsFitAndNothingOverlaps(home);
    const QString shot =
        driver->screenshot(QStringLiteral("entry"), QStringLiteral("frmHome"), QStringLiteral("own-account-location-taken"));
    // The menus are windows of their own and do not appear in a picture of the form. They are
    // grabbed separately and saved in the folder the driver chose for its screenshot.
    const QDir shots = QFileInfo(shot).dir();
    // The captions as the host's users know them, the menu's spelling included.
    EXPECT_EQ(home.TavoFHF1->Title().trimmed(), QStringLiteral("TAVO Pelan | Rel. 2.0"));
    EXPECT_EQ(home.TavoFHF1->StatusText(), QStringLiteral("[Esc.] - Quit"));
    EXPECT_EQ(home.adminMenu()->title(), QStringLiteral("Admininstration"));
    EXPECT_EQ(home.cmdAdmin->Caption(), QStringLiteral("Administration"));
    EXPECT_FALSE(home.Picture1->isEnabled());
    act(QStringLiteral("cmdAdmin"));
    ASSERT_TRUE(home.adminMenu()->isVisible());
    home.adminMenu()->grab().save(shots.filePath(QStringLiteral("frmHome-admin-menu.png")));
    // An open popup menu takes the mouse, so it is hidden before the next button is clicked.
    home.adminMenu()->hide();
    act(QStringLiteral("cmdReports"));
    ASSERT_TRUE(home.reportMenu()->isVisible());
    home.reportMenu()->grab().save(shots.filePath(QStringLiteral("frmHome-reports-menu.png")));
    home.reportMenu()->hide();
}

TEST_F(HomeTest, ScreenshotOfAnotherAccountWithoutNote)
{
    // Neither link is a Flipkart one, so the note is hidden and the buttons stand in their higher
    // place.
    links({homeLink(8, 1), homeLink(26, 3)});
    expectCaptionsFitAndNothingOverlaps(open());
    driver->screenshot(QStringLiteral("entry"), QStringLiteral("frmHome"), QStringLiteral("other-account"));
}

// ---- The rules without the screen

TEST(HomeLayoutRules, ByAccountNoteAndVersion)
{
    struct Case
    {
        // The first line holds the inputs to layoutFor, the second what is shown, and the third
        // positions and heights in twips.
        bool own, flipkart, newVersion;
        bool location, note, addMarketplace, updatePrimary;
        int formHeight, buttonsTop, noticeTop, adminRise;
    };
    // The second case shows that the own account gets no note even with a Flipkart link. A
    // noticeTop of 0 marks the cases without a new version, where the position is not compared.
    const Case cases[] = {
        {true, false, true, true, false, false, true, 6510, 5310, 5910, 3100},
        {true, true, false, true, false, false, true, 6360, 5310, 0, 3100},
        {false, true, true, false, true, true, false, 6510, 5310, 5910, 3000},
        {false, false, true, false, false, true, false, 6143, 4575, 5265, 3000},
        {false, false, false, false, false, true, false, 5993, 4575, 0, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " flipkart " << c.flipkart << " new " << c.newVersion);
        const HomeLayout l = frmHomeLogic::layoutFor(c.own, c.flipkart, c.newVersion);
        EXPECT_EQ(l.showLocation, c.location);
        EXPECT_EQ(l.showOAuthNote, c.note);
        EXPECT_EQ(l.showAddMarketplace, c.addMarketplace);
        EXPECT_EQ(l.showUpdatePrimaryAccount, c.updatePrimary);
        EXPECT_EQ(l.showVersionNotice, c.newVersion);
        EXPECT_EQ(l.formHeight, c.formHeight);
        EXPECT_EQ(l.buttonsTop, c.buttonsTop);
        if (c.newVersion) {
            EXPECT_EQ(l.noticeTop, c.noticeTop);
            // The notice stays clear of the buttons and of the frame's status bar.
            EXPECT_GE(l.noticeTop, l.buttonsTop + 495);
            // With the first case the bound is 6510 - 285 = 6225, so a notice at 5910 may be at
            // most 315 high. The fourth has more room: 6143 - 285 - 5265 = 593.
            EXPECT_LE(l.noticeTop + HomeLayout::kNotice.height(), l.formHeight - 270 - 15);
        }
        // The same in all five cases, unlike the rise of the administration menu, which is 3100
        // for the own account and 3000 for another.
        EXPECT_EQ(l.reportMenuRise, 3470);
        EXPECT_EQ(l.adminMenuRise, c.adminRise);
    }
}

TEST(HomeLayoutRules, TheNoticeBlinksTwoSecondsOnHalfASecondOff)
{
    EXPECT_EQ(frmHomeLogic::nextBlink(QString()).caption, kHomeVersionNotice);
    // A caption of spaces counts as blank, so the next state is the shown one with its 2000 ms.
    EXPECT_EQ(frmHomeLogic::nextBlink(QStringLiteral("  ")).intervalMs, 2000);
    EXPECT_EQ(frmHomeLogic::nextBlink(kHomeVersionNotice).caption, QString());
    EXPECT_EQ(frmHomeLogic::nextBlink(kHomeVersionNotice).intervalMs, 500);
}

TEST_F(HomeTest, TheLocationListStandsAboveTheBox)
{
    // Works on the logic alone, without a form: the rectangles are passed in and the result is in
    // the same twips.
    const QRect frame = HomeLayout::kFrame;
    const QRect box(2100, 255, 6315, 255);
    ownAccount({{"l1", "A", {8}, {8}}, {"l2", "B", {2}, {2}}});
    frmHomeLogic logic(screens.factory);
    logic.loadLocations();
    // Two locations still get a list three lines high. It rises 3 * 335 = 1005 above 4575 and is 3
    // * 350 = 1050 high. Four locations, below, give 4 * 335 and 4 * 350 = 1400.
    EXPECT_EQ(logic.locationListRect(frame, box), QRect(2450, 4575 - 1005, 6315, 1050));
    clearLinks();
    ownAccount({{"l1", "A", {8}, {8}}, {"l2", "B", {2}, {2}}, {"l3", "C", {3}, {3}}, {"l4", "D", {4}, {4}}});
    // Loading again on the same object has to replace the earlier two locations. If they were
    // kept, the count below would be 6 and not 4.
    logic.loadLocations();
    EXPECT_EQ(logic.locationListLines(), 4);
    EXPECT_EQ(logic.locationListRect(frame, box), QRect(2450, 4575 - 4 * 335, 6315, 1400));
}

TEST_F(HomeTest, ABlankLocationIsRefused)
{
    ownAccount({{"l1", "Noida Hub", {8}, {8}}});
    frmHomeLogic logic(screens.factory);
    logic.loadLocations();
    // A marker value: a refused switch must leave the caller's key as it was, not empty it.
    QString key = QStringLiteral("unchanged");
    EXPECT_FALSE(logic.SwitchLocation(QStringLiteral("   "), key));
    EXPECT_EQ(log, QStringList{QStringLiteral("Sorry[Error !] Location cannot be blank.")});
    EXPECT_EQ(key, QStringLiteral("unchanged"));
    EXPECT_FALSE(logic.locationTaken());
    // The same object accepts a proper name after the refusal, so a blank entry does not block the
    // next attempt. The name is turned into the location's key, "l1".
    EXPECT_TRUE(logic.SwitchLocation(QStringLiteral("Noida Hub"), key));
    EXPECT_EQ(key, QStringLiteral("l1"));
    EXPECT_TRUE(logic.locationTaken());
}

TEST_F(HomeTest, StartUpOpensThisHomeScreen)
{
    // Uses the program's own factory and not the fakes. The result comes back as the HomeScreen
    // interface, so the cast is what proves which class start-up creates.
    const std::unique_ptr<HomeScreen> home = screenFactory().makeHome();
    EXPECT_NE(dynamic_cast<frmHome *>(home.get()), nullptr);
}
