#pragma once

#include "entry/screen_factory.h"
#include "runtime/collection.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

namespace vendora {

// Which linked accounts an action needs: none, any active one (CheckActiveNicknames with False), or an
// active one that settles payments, which leaves Shopify out (True).
enum class HomeGate { None, Orders, Payments };

// What an item of the Administration menu does.
enum class AdminCommand {
    UpdatePrimaryAccount,
    ReleaseDocument,
    HelpVideos,
    ChangeEmailID,
    AddMarketplace,
    RestoreMarketplace,
    LinkedMarketplaces,
    ExpenseConfiguration,
    PaymentConfiguration,
    OrderConfiguration,
};

// One line of a pop-up menu of the home screen; a line without a name is a separator.
struct HomeMenuItem
{
    QString name;
    QString caption;
    HomeGate gate = HomeGate::None;
    // Report items: the launcher of ScrReps it calls.
    ReportLaunchers::Launcher ReportLaunchers::*report = nullptr;
    // Administration items: what it does.
    AdminCommand command = AdminCommand::ReleaseDocument;

    bool isSeparator() const { return name.isEmpty(); }
};

// The Reports menu (mnuReports) and the Administration menu (mnuAdmin), in order.
const QList<HomeMenuItem> &homeReportMenu();
const QList<HomeMenuItem> &homeAdminMenu();

// Where the home screen's controls go for the kind of account, the OAuth note and the version notice, in
// 1/1440 inch.
struct HomeLayout
{
    static constexpr int kFormWidth = 12345;
    static constexpr int kFormHeight = 6510;
    static constexpr QRect kFrame{350, 4320, 11655, 735};    // fraSelectLocation
    static constexpr int kButtonsTop = 5310;
    static constexpr QRect kNotice{360, 6000, 11595, 300};   // lblVersionUpdate

    bool ownAccount = false;
    // fraSelectLocation with the location box: the user's own aggregator account only.
    bool showLocation = false;
    // mnuUpdateEEAccDet and the separator below it: own aggregator account only.
    bool showUpdatePrimaryAccount = false;
    // mnuAddMarketplace: every account but the own aggregator account.
    bool showAddMarketplace = true;
    // lblOAuthNote, in the frame's place: another account with an enabled Flipkart link.
    bool showOAuthNote = false;
    bool showVersionNotice = false;

    int formHeight = kFormHeight;
    int buttonsTop = kButtonsTop;
    int noticeTop = kNotice.top();
    // How far above the buttons' top the two menus pop up.
    int reportMenuRise = 3470;
    int adminMenuRise = 3000;
};

// The OAuth note shown for a Flipkart link.
extern const QString kHomeOAuthNote;
// The version notice while it is shown.
extern const QString kHomeVersionNotice;

// The rules of the home screen (frmHome): what its layout is for the account, which gate each command
// passes, what it opens through the screen factory and the report launchers, the Download Orders check of
// the order configurations, the location box, and when the home screen closes. It shows messages through
// the host's message object; the form only applies its decisions. Errors raised by what it calls reach the
// caller (the form shows them).
class frmHomeLogic
{
public:
    explicit frmHomeLogic(const ScreenFactory &screens);

    // ---- Load
    // The layout for the working account, its links and the latest version.
    static HomeLayout layoutFor(bool ownAccount, bool flipkartLink, bool newVersion);
    HomeLayout layout() const;
    // The location names of the own aggregator account, keyed by location key (empty otherwise).
    void loadLocations();
    const Collection<QString> &LocationNames() const { return m_locationNames; }
    // Lines the location list shows: 3 for fewer than 3 locations, otherwise one a location.
    int locationListLines() const;
    // Where the location list goes when the box gets the focus: above the box, in the form's units.
    QRect locationListRect(const QRect &frame, const QRect &box) const;
    // The usage record of a start of the home screen; its result does not matter.
    void trackStart();

    // ---- The location box
    // The box's entry: refused ("Location cannot be blank.") when blank; otherwise the location of that
    // name becomes current and key receives its key. A name that is no location is refused without a word
    // (the box opens its list again).
    bool SwitchLocation(const QString &text, QString &key);
    // Whether the buttons act: for the own aggregator account only once a location has been taken.
    bool locationTaken() const { return !m_ownAccount || m_locationTaken; }

    // ---- Commands. Those that may end the home screen return true when it is to close.
    bool CheckActiveNicknames(bool Used4Pymt);
    void DownloadOrders();
    void DownloadSettlements();
    void VerifyGoodsReturned();
    // The report of a Reports menu item.
    void runReport(const HomeMenuItem &item);
    // The Administration button's refusal for a user who is not a super user.
    bool adminAllowed();
    // An Administration menu item, behind its gate.
    bool runAdmin(const HomeMenuItem &item);
    void OpenProductUpdates();

    // ---- The version notice
    // Next tick of the blinking notice: a blank caption shows the notice for 2 s, a shown one blanks it
    // for 0.5 s.
    struct Blink
    {
        QString caption;
        int intervalMs = 0;
    };
    static Blink nextBlink(const QString &caption);

private:
    bool gatePasses(HomeGate gate);
    // The position of the first of the first `count` links of gMarketplaces without an order configuration;
    // 0 when every one has one.
    int firstUnconfigured(int count) const;
    // frmConfig for each link without an order configuration, the first such link again after each save;
    // mayConfigure (optional) is asked before each opening. True when every link has one in the end.
    bool configureLinks(const std::function<bool()> &mayConfigure);
    void ReleaseDocument();
    bool RestoreMarketplace();
    bool LinkedMarketplaces();
    void AddMarketplace();

    // Opens a screen made by the factory under the hourglass; a missing one is told and gives false.
    template<typename S>
    std::unique_ptr<S> makeScreen(std::unique_ptr<S> (ScreenFactory::*make)() const) const;
    bool open(std::unique_ptr<ModalScreen> (ScreenFactory::*make)() const);
    // frmConfig for the account (0: none set); true when a configuration was saved.
    bool openConfig(qint16 eeMarketplaceID, bool setAccount);

    void sorry(const QString &text, const QString &title) const;

    const ScreenFactory &m_screens;
    bool m_ownAccount = false;
    bool m_locationTaken = false;
    Collection<QString> m_locationNames;
};

} // namespace vendora
