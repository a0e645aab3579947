/*
 * Decides what the home screen shows and what its commands do, without touching the form's
 * widgets. Layout and location data are worked out from the shared working state returned by ws(),
 * which the opened screens may change, so it is read again after they close. Commands first check
 * that usable marketplaces exist, then have the screen factory make a screen and show it modally.
 * Where a bool comes back from an administration command, true asks the form to close. Refusals
 * are shown to the user here, so callers need only stop.
 */
#include "entry/frm_home_logic.h"

#include "controls/tavo_fhf_layout.h"
#include "records/config_records.h"
#include "records/voucher_records.h"
#include "runtime/wait_cursor.h"
#include "services/aggregator_requests.h"
#include "services/error_log.h"
#include "services/mws_account.h"
#include "services/update_services.h"
#include "state/working_state.h"
#include "store/config_rows.h"

namespace vendora {

namespace {

const QString kProduct = QStringLiteral("TAVO Pelan");
const QString kErrorTitle = QStringLiteral("Error !");

// The launcher is stored as a pointer to a member of ReportLaunchers, not as a function. It is
// looked up in the factory's launchers when the report is run, so the menu can be built without a
// factory.
HomeMenuItem reportItem(const char *name, const char *caption, HomeGate gate,
                        ReportLaunchers::Launcher ReportLaunchers::*launcher)
{
    HomeMenuItem item;
    item.name = QString::fromLatin1(name);
    item.caption = QString::fromLatin1(caption);
    item.gate = gate;
    item.report = launcher;
    return item;
}

// Leaves report at its default, which is how the form tells an administration item from a report
// item.
HomeMenuItem adminItem(const char *name, const char *caption, AdminCommand command, HomeGate gate = HomeGate::None)
{
    HomeMenuItem item;
    item.name = QString::fromLatin1(name);
    item.caption = QString::fromLatin1(caption);
    item.command = command;
    item.gate = gate;
    return item;
}

// A default-built item stands for a separator in both menus.
const HomeMenuItem kSeparator;

} // namespace

// Uses kProduct while the program starts. Objects in one source file are initialised from top to
// bottom, so kProduct has to stay above this text and the one below.
const QString kHomeOAuthNote =
    QStringLiteral("NOTE - If you change your Flipkart seller account password on the Flipkart portal, please update it in ")
    + kProduct + QStringLiteral(" as well via the Linked Marketplaces window. ") + QStringLiteral("\r\n")
    + QStringLiteral("Followed by the OAuth verification process.");

const QString kHomeVersionNotice =
    QStringLiteral("A new version of ") + kProduct + QStringLiteral(" is available. Please click here to view details");

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// Building it late also means that kSeparator, which is copied into the list, exists by the time
// the form asks for the menu.
const QList<HomeMenuItem> &homeReportMenu()
{
    using R = ReportLaunchers;
    static const QList<HomeMenuItem> menu = {
        reportItem("mnuRepOutstandingAnalysis", "Payment Reconciliation", HomeGate::Payments, &R::ShowPaymentRecoRep),
        reportItem("mnuRepSettlementSummary", "Settlement Summary", HomeGate::Payments, &R::ShowSettlementSummaryRep),
        kSeparator,
        reportItem("mnuOrderIDHistory", "Order ID History", HomeGate::None, &R::ShowOrderIDHistoryRep),
        reportItem("mnuRepListOfOrders", "Order Listing", HomeGate::Orders, &R::ShowOrdersListingRep),
        kSeparator,
        reportItem("mnuRepGoodsReturnVerification", "Goods Returned Verification ", HomeGate::Payments,
                   &R::ShowGoodsReturnVerificationRep),
        kSeparator,
        reportItem("mnuRepTopPerformingSKU", "Top Selling SKU", HomeGate::Orders, &R::ShowTopSellingSKURep),
        reportItem("mnuRepMPWiseSales", "Marketplace - Item wise Sales", HomeGate::None, &R::ShowMPWiseSalesRep),
        reportItem("mnuRepReturnAnalysis", "Return Analysis", HomeGate::Payments, &R::ShowReturnAnalysisRep),
        reportItem("mnuProfitability", "Profitability Report", HomeGate::Payments, &R::ShowProfitabilityRep),
        kSeparator,
        reportItem("mnuExpenseReco", "Expense Reconciliation", HomeGate::Payments, &R::ShowExpenseRecoRep),
    };
    return menu;
}

// The items for adding, restoring and listing marketplaces carry no gate: a gate fails when
// nothing is linked, and that would block the very command that adds the first link.
const QList<HomeMenuItem> &homeAdminMenu()
{
    static const QList<HomeMenuItem> menu = {
        adminItem("mnuUpdateEEAccDet", "Update Primary Account Details", AdminCommand::UpdatePrimaryAccount),
        kSeparator,
        adminItem("mnuPRDoc", "Product Release Document", AdminCommand::ReleaseDocument),
        adminItem("mnuHelpVideos", "Help Videos", AdminCommand::HelpVideos),
        adminItem("mnuChangeEmailID", "Change Email ID", AdminCommand::ChangeEmailID),
        kSeparator,
        adminItem("mnuAddMarketplace", "Add Marketplace", AdminCommand::AddMarketplace),
        adminItem("mnuRestoreMarketplace", "Restore Marketplace", AdminCommand::RestoreMarketplace),
        adminItem("mnuLinkedMarketplaces", "Linked Marketplaces", AdminCommand::LinkedMarketplaces),
        kSeparator,
        adminItem("mnuExpenseConfiguration", "Expense Configuration", AdminCommand::ExpenseConfiguration, HomeGate::Payments),
        adminItem("mnuPaymentConfiguration", "Payment Configuration", AdminCommand::PaymentConfiguration, HomeGate::Payments),
        adminItem("mnuOrderConfiguration", "Order Configuration", AdminCommand::OrderConfiguration, HomeGate::Orders),
    };
    return menu;
}

frmHomeLogic::frmHomeLogic(const ScreenFactory &screens) : m_screens(screens) {}

// Depends on its arguments and the HomeLayout defaults alone, so each combination can be checked
// without a form. An own account shows the location frame; another account shows the OAuth note if
// it has a Flipkart link, and otherwise that space is closed up.
HomeLayout frmHomeLogic::layoutFor(bool ownAccount, bool flipkartLink, bool newVersion)
{
    HomeLayout l;
    l.ownAccount = ownAccount;
    l.showLocation = ownAccount;
    l.showUpdatePrimaryAccount = ownAccount;
    l.showAddMarketplace = !ownAccount;
    l.showOAuthNote = !ownAccount && flipkartLink;
    l.adminMenuRise = ownAccount ? 3100 : 3000;
    const int frameHeight = HomeLayout::kFrame.height();
    // Neither the location frame nor the note: the row of buttons moves up into their place.
    if (!ownAccount && !flipkartLink) {
        // The buttons rise by the full frame height while the form loses only half of it. Were the
        // frame 600 high, the buttons would go up 600 and the form would be 300 shorter.
        l.formHeight -= frameHeight / 2;
        l.buttonsTop -= frameHeight;
    }
    l.showVersionNotice = newVersion;
    // The notice keeps its place under the row of buttons, wherever the row went, yet stays clear of the
    // frame's status bar and the line above it at the foot of the form (its place as designed reaches 60
    // into the bar).
    if (!newVersion)
        l.formHeight -= HomeLayout::kNotice.height() / 2;
    constexpr int kStatusLine = 30;
    // Takes the higher of two places: the notice moved along with the buttons, or the lowest place
    // that clears the status bar. formHeight must have its final value by now, or the lower limit
    // would be wrong.
    l.noticeTop = std::min(HomeLayout::kNotice.top() + (l.buttonsTop - HomeLayout::kButtonsTop),
                           l.formHeight - TavoFHFLayout::kStatusBarHeight - kStatusLine - HomeLayout::kNotice.height());
    return l;
}

// Collects the three facts that layoutFor needs from the working state.
HomeLayout frmHomeLogic::layout() const
{
    const WorkingState &s = ws();
    bool flipkart = false;
    for (const udtEEMPDet &link : *s.gMarketplaces) {
        // A disabled Flipkart link does not count, so it alone does not bring up the OAuth note.
        if (link.Marketplace == MarketplaceCode::Flipkart && !link.Disabled) {
            flipkart = true;
            break;
        }
    }
    // Strictly greater: a latest version of 2.0 shows no notice, 2.1 does. The same number is
    // written in the form's title, so the two have to be changed together.
    const bool newVersion = s.gPelanLatestVersion > s.commonLibrary().Text2Dbl(QStringLiteral("2.0"));
    return layoutFor(s.gEEAccDet.EEUser, flipkart, newVersion);
}

// Starts the choice afresh: a location taken earlier is forgotten. For other accounts the names
// are empty, so SwitchLocation can find no match.
void frmHomeLogic::loadLocations()
{
    m_ownAccount = ws().gEEAccDet.EEUser;
    m_locationTaken = false;
    m_locationNames = m_ownAccount ? CCommonFunctions::GetEELocationsCol() : Collection<QString>();
}

// Short lists still get three lines; from three names on, there is one line per name.
int frmHomeLogic::locationListLines() const
{
    return m_locationNames.Count() < 3 ? 3 : m_locationNames.Count();
}

// Puts the list over the box, in the form's coordinates, by adding the frame's offset to the
// box's. Two names give a rise of 1005 and a height of 3 * 350 = 1050; five give 1675 and 1750.
// The bottom edge therefore reaches slightly below the box's top, by 45 and 75. At three names 335
// * 3 is also 1005, so the two cases of the rise meet without a jump.
QRect frmHomeLogic::locationListRect(const QRect &frame, const QRect &box) const
{
    constexpr int kLineHeight = 350;
    const int count = m_locationNames.Count();
    const int rise = count < 3 ? 1005 : 335 * count;
    return QRect(frame.left() + box.left(), frame.top() + box.top() - rise, box.width(), locationListLines() * kLineHeight);
}

// The error text is dropped on purpose: a tracking call that fails this way does not disturb the
// user at start-up.
void frmHomeLogic::trackStart()
{
    QString ignored;
    CCommonFunctions::SaveTrackingDetInMWS(QStringLiteral("Tasks"), QStringLiteral("Started ") + kProduct, 1, ignored);
}

// The text must equal a name exactly, including case, and the first match wins if a name occurs
// twice. A blank text gets a message, an unknown one just false. key is written only on a match.
bool frmHomeLogic::SwitchLocation(const QString &text, QString &key)
{
    if (ws().commonLibrary().blankstr(text)) {
        sorry(QStringLiteral("Location cannot be blank."), kErrorTitle);
        return false;
    }
    for (int i = 1; i <= m_locationNames.Count(); ++i) {
        if (m_locationNames.Item(i) == text) {
            key = m_locationNames.Key(i);
            CCommonFunctions::SwitchLocation(key);
            // Set only after the switch has returned, so an exception from it leaves the location
            // not taken. A later wrong entry does not clear the flag; only loadLocations does.
            m_locationTaken = true;
            return true;
        }
    }
    return false;
}

// Checks for links first, so a user without any gets that message and not the one about nicknames.
// The flag selects which nicknames are asked for: true for payment work, false for orders.
bool frmHomeLogic::CheckActiveNicknames(bool Used4Pymt)
{
    if (ws().gMarketplaces->Count() == 0) {
        sorry(QStringLiteral("No integrated marketplace found."), kErrorTitle);
        return false;
    }
    if (CCommonFunctions::GetMPNicknamesCol(Used4Pymt, false).Count() == 0) {
        sorry(QStringLiteral("No active nickname found."), kErrorTitle);
        return false;
    }
    return true;
}

// An item without a gate passes without any check or message. Otherwise Payments hands true to
// CheckActiveNicknames and Orders hands false.
bool frmHomeLogic::gatePasses(HomeGate gate)
{
    return gate == HomeGate::None || CheckActiveNicknames(gate == HomeGate::Payments);
}

// Returns the position of the first link without a configuration, counted from 1, so 0 is free to
// mean that none is left.
int frmHomeLogic::firstUnconfigured(int count) const
{
    const WorkingState &s = ws();
    // The links are counted once, before the first configuration screen opens; one gone since then is not
    // looked for.
    const int last = std::min(count, s.gMarketplaces->Count());
    for (int i = 1; i <= last; ++i) {
        const udtEEMPDet &link = s.gMarketplaces->Item(i);
        // A link the service no longer knows cannot be configured to any use (start-up passes it by too).
        if (s.isUnknownToService(link))
            continue;
        bool configured = false;
        for (const udtMPConfig &c : *s.gMPConfigs)
            configured = configured || c.EEMarketplaceID == link.EEMarketplaceID;
        if (!configured)
            return i;
    }
    return 0;
}

// Opens the configuration screen for one link after another until none is left. With links 2 and 3
// unconfigured, it opens link 2, searches again, opens link 3, gets 0 and answers true. It answers
// false as soon as permission is refused or a screen closes without saving. An empty mayConfigure
// means no permission is needed.
bool frmHomeLogic::configureLinks(const std::function<bool()> &mayConfigure)
{
    const WorkingState &s = ws();
    const int count = s.gMarketplaces->Count();
    for (int i = firstUnconfigured(count); i != 0;) {
        if (mayConfigure && !mayConfigure())
            return false;
        // The ID is copied before the screen opens, because the screen may change the links. The
        // check below compares IDs for the same reason: a position could belong to another link by
        // then.
        const qint16 id = s.gMarketplaces->Item(i).EEMarketplaceID;
        if (!openConfig(id, true))
            return false;
        i = firstUnconfigured(count);
        // A save that leaves the link without a configuration would bring the same question back forever.
        if (i != 0 && s.gMarketplaces->Item(i).EEMarketplaceID == id)
            return false;
    }
    return true;
}

// For an own account, every known link needs a configuration before the download screen opens. If
// all have one, the callback never runs, so a user who is not a super user can still download.
void frmHomeLogic::DownloadOrders()
{
    if (!CheckActiveNicknames(false))
        return;
    if (ws().gEEAccDet.EEUser) {
        bool asked = false;
        const bool configured = configureLinks([&] {
            if (!ws().gUserProfile.SuperUser) {
                sorry(QStringLiteral("Please log in with the Super User for setting the configurations."), kErrorTitle);
                return false;
            }
            // The callback runs once per unconfigured link. Agreeing once covers the rest, while a
            // No ends configureLinks at once and with it the download.
            if (asked)
                return true;
            asked = true;
            return ws().hostUI().AskYesNo(QStringLiteral("Order configuration needs to be set in order to download "
                                                         "Orders / Returns. Do you want to set it now ?"),
                                          false, true, QStringLiteral("Confirmation"));
        });
        if (!configured)
            return;
    }
    open(&ScreenFactory::makeDownloadTran);
}

void frmHomeLogic::DownloadSettlements()
{
    if (CheckActiveNicknames(true))
        open(&ScreenFactory::makePymtDownload);
}

void frmHomeLogic::VerifyGoodsReturned()
{
    if (CheckActiveNicknames(true))
        open(&ScreenFactory::makeReturnVerification);
}

// The gate is checked before the launcher, so a user without usable marketplaces gets that message
// even if the report is not available.
void frmHomeLogic::runReport(const HomeMenuItem &item)
{
    if (!item.report || !gatePasses(item.gate))
        return;
    const ReportLaunchers::Launcher &launch = m_screens.reports().*(item.report);
    if (!launch) {
        sorry(kScreenNotAvailableText, kScreenNotAvailableTitle);
        return;
    }
    // The report's screens put the pointer back once they are loaded, as every screen does.
    WaitCursor wait;
    launch();
}

bool frmHomeLogic::adminAllowed()
{
    if (ws().gUserProfile.SuperUser)
        return true;
    sorry(QStringLiteral("Only Super User can access 'Administration'."), kErrorTitle);
    return false;
}

// Answers true only when the home form should close, which only the restore and the
// linked-marketplace list can bring about. A failed gate has already shown its message.
bool frmHomeLogic::runAdmin(const HomeMenuItem &item)
{
    if (!gatePasses(item.gate))
        return false;
    switch (item.command) {
    case AdminCommand::UpdatePrimaryAccount:
        if (auto screen = makeScreen(&ScreenFactory::makeMPIntegration)) {
            // AddMarketplace uses the same screen with mode 1, so the mode has to be set before
            // the screen is shown.
            screen->setInputMode(2);
            WaitCursor wait;
            screen->showModal();
        }
        return false;
    case AdminCommand::ReleaseDocument:
        ReleaseDocument();
        return false;
    case AdminCommand::HelpVideos:
        open(&ScreenFactory::makeHelpVideos);
        return false;
    case AdminCommand::ChangeEmailID:
        if (auto screen = makeScreen(&ScreenFactory::makeUserReg)) {
            screen->setInputMode(2);
            WaitCursor wait;
            screen->showModal();
        }
        return false;
    case AdminCommand::AddMarketplace:
        AddMarketplace();
        return false;
    case AdminCommand::RestoreMarketplace:
        return RestoreMarketplace();
    case AdminCommand::LinkedMarketplaces:
        return LinkedMarketplaces();
    case AdminCommand::ExpenseConfiguration:
        open(&ScreenFactory::makeExpenseConfig);
        return false;
    case AdminCommand::PaymentConfiguration:
        open(&ScreenFactory::makePymtConfig);
        return false;
    case AdminCommand::OrderConfiguration:
        // The 0 is never passed on, because setAccount is false: the screen opens without a preset
        // link. Whether it was saved makes no difference here.
        openConfig(0, false);
        return false;
    }
    return false;
}

void frmHomeLogic::OpenProductUpdates()
{
    open(&ScreenFactory::makeProductUpdates);
}

// From blank, the notice comes up for 2000 ms; from any text, the label goes blank for 500 ms. The
// label starts without text, so the first tick shows the notice.
frmHomeLogic::Blink frmHomeLogic::nextBlink(const QString &caption)
{
    if (caption.trimmed().isEmpty())
        return {kHomeVersionNotice, 2000};
    return {QString(), 500};
}

// Works in three steps, each needing the one before: ask for the address, download to a fixed name
// in the add-on folder, open the file through the host. A failure ends it there, so a file left by
// an earlier download is not opened in its place.
void frmHomeLogic::ReleaseDocument()
{
    // A service that has told the user itself leaves the error text empty, and nothing more is shown.
    auto failed = [this](const QString &err) {
        if (!err.trimmed().isEmpty())
            sorry(err, QStringLiteral("Unable To Download!"));
    };
    QString url;
    QString err;
    bool ok = false;
    {
        // The block ends the wait cursor before failed() can show a message.
        WaitCursor wait;
        ok = CCommonFunctions::GetPelanPRDocPathFromPWS(url, err);
    }
    if (!ok) {
        failed(err);
        return;
    }
    const QString path = services::addOnFolder() + QStringLiteral("/Product Release.pdf");
    {
        WaitCursor wait;
        ok = CCommonFunctions::DownloadFile(url, path, err);
    }
    if (!ok) {
        failed(err);
        return;
    }
    requireHost(ws().gHostApp, "gHostApp", "frmHome").openDocument(path);
}

// The screen object is kept after it closes because DataRestored is read from it. Without restored
// data nothing else happens.
bool frmHomeLogic::RestoreMarketplace()
{
    auto screen = makeScreen(&ScreenFactory::makeRestoreDet);
    if (!screen)
        return false;
    {
        WaitCursor wait;
        screen->showModal();
    }
    if (!screen->DataRestored())
        return false;
    WorkingState &s = ws();
    // An own account leaves the next step to a restart, if one was asked for. Other accounts go
    // straight on to configure their links, with no question first, and the form stays open
    // whatever the outcome.
    if (s.gEEAccDet.EEUser)
        return s.gRestartHome;
    configureLinks({});
    return false;
}

bool frmHomeLogic::LinkedMarketplaces()
{
    if (ws().gMarketplaces->Count() == 0) {
        sorry(QStringLiteral("No marketplace found"), kErrorTitle);
        return false;
    }
    if (!open(&ScreenFactory::makeListEcomAcc))
        return false;
    // Read only after the list has closed, since the request for a restart may be made while it is
    // open.
    return ws().gRestartHome;
}

void frmHomeLogic::AddMarketplace()
{
    auto screen = makeScreen(&ScreenFactory::makeMPIntegration);
    if (!screen)
        return;
    screen->setInputMode(1);
    {
        WaitCursor wait;
        screen->showModal();
    }
    // The new link's ID comes from the screen, which therefore has to outlive its own closing. The
    // configuration opens only if a link was really added.
    if (screen->MPAdded())
        openConfig(screen->EEMarketplaceID(), true);
}

// Makes a screen through the given factory method and passes ownership to the caller. A null
// result has already been reported to the user, so callers just return. The inner block takes the
// wait cursor away before that message appears.
template<typename S>
std::unique_ptr<S> frmHomeLogic::makeScreen(std::unique_ptr<S> (ScreenFactory::*make)() const) const
{
    std::unique_ptr<S> screen;
    {
        WaitCursor wait;
        screen = (m_screens.*make)();
    }
    if (!screen)
        sorry(kScreenNotAvailableText, kScreenNotAvailableTitle);
    return screen;
}

// True means that the screen was shown, not that the user saved or finished anything in it.
bool frmHomeLogic::open(std::unique_ptr<ModalScreen> (ScreenFactory::*make)() const)
{
    auto screen = makeScreen(make);
    if (!screen)
        return false;
    WaitCursor wait;
    screen->showModal();
    return true;
}

// False covers both a screen that could not be made and one closed without saving; configureLinks
// stops in either case.
bool frmHomeLogic::openConfig(qint16 eeMarketplaceID, bool setAccount)
{
    auto screen = makeScreen(&ScreenFactory::makeConfig);
    if (!screen)
        return false;
    if (setAccount)
        screen->setEEMarketplaceID(eeMarketplaceID);
    {
        WaitCursor wait;
        screen->showModal();
    }
    return screen->ConfigSaved();
}

void frmHomeLogic::sorry(const QString &text, const QString &title) const
{
    ws().hostUI().ShowSorryMsg(text, title);
}

} // namespace vendora
