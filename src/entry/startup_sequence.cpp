/*
 * Takes the add-on from launch to its home screen, with one flag, StartOK, deciding at each step
 * whether the next may run. run() makes the host objects, runs the environment checks once, then
 * loops: upgrade, load, first-run road, configuration check, home screen. A failure mostly does
 * not return from run(); it clears StartOK, later steps skip themselves, and the loop reports the
 * text left in m_msg. The first-run and configuration steps work on the shared state behind ws(),
 * which the services and screens also use. A further pass follows when a restore asks for a reload
 * or when gRestartHome is set.
 */
#include "entry/startup_sequence.h"

#include "controls/color_schemes.h"
#include "entry/frm_splash.h"
#include "entry/screen_factory.h"
#include "entry/startup_services.h"
#include "runtime/wait_cursor.h"
#include "state/working_state.h"

#include <QApplication>

namespace vendora {

namespace {

const QString kProduct = QStringLiteral("TAVO Pelan");

// A release part as a number; false when it is not one.
bool releasePart(QString part, int &value)
{
    // toInt reports failure through ok, so an empty part, as in "11.", is refused and not read as
    // 0.
    bool ok = false;
    value = part.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Both arguments are kept as references, so they must outlive this object.
StartupSequence::StartupSequence(StartupServices &services, const ScreenFactory &screens)
    : m_services(services), m_screens(screens)
{
}

// Defined here because the header only forward-declares frmSplash, and unique_ptr needs the
// complete type to delete it.
StartupSequence::~StartupSequence() = default;

bool StartupSequence::CheckHostRelease(const QString &revisionNo, QString &msg, QString &title)
{
    // Only the first two parts count: "11.2.1" is compared as 11 and 2. The size test comes first
    // in the condition below, so a text without a dot never reaches parts.at(1). "2 (Beta)"
    // becomes "2 " and is trimmed in releasePart.
    const QStringList parts = revisionNo.trimmed().split(u'.');
    int major = 0;
    int minor = 0;
    // A part that is not a number cannot be compared: it is no release number either.
    if (parts.size() < 2 || !releasePart(parts.at(0), major)
        || !releasePart(QString(parts.at(1)).remove(QStringLiteral("(Beta)")), minor)) {
        msg = QStringLiteral("Invalid version number format.");
        title = QStringLiteral("Version Error");
        return false;
    }
    // The minor number matters only for major 11: 11.1 is refused, while 11.2 and 12.0 pass.
    if (major < 11 || (major == 11 && minor < 2)) {
        msg = kProduct + QStringLiteral(" will run with TAVO 21 (Rel 11.2) onwards.");
        title = QStringLiteral("Update TAVO Release !");
        return false;
    }
    return true;
}

// The reset makes repeated calls harmless, so each pass of run() can call this although the splash
// is shown only once.
void StartupSequence::closeSplash()
{
    if (m_splash) {
        m_splash->close();
        m_splash.reset();
    }
}

void StartupSequence::run()
{
    WorkingState &s = ws();

    // A widget needs a QApplication; under a plain QCoreApplication the cast gives null and
    // start-up goes on without a splash. The events are processed by hand so that the splash can
    // paint before the work below occupies the thread.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_splash = std::make_unique<frmSplash>();
        m_splash->show();
        QCoreApplication::processEvents();
    }

    m_services.CreateHostObjects();
    m_services.ReadUserProfile();

    s.gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
    ColorSchemes::SetSchemeFonts();

    CCommonFunctions::FlushGlobalCols();

    // A failed check does not end run() here: the loop below skips its service calls, closes the
    // splash, shows the message and breaks.
    runChecks();

    if (StartOK) {
        // Only fills the latest version for the home screen's notice; a failure changes nothing here.
        QString ignored;
        m_services.GetPelanLatestVersionFromPWS(ignored);
    }

    for (;;) {
        if (StartOK)
            m_services.GetPelanDBVersion();
        // The upgrade comes before the load, so LoadAllDetsFromDB runs only when the data version
        // is at least 4 or the upgrade succeeded.
        if (StartOK && s.gDataVersion < 4)
            StartOK = m_services.UpgradeCompanyData(m_msg);
        if (StartOK) {
            StartOK = m_services.LoadAllDetsFromDB(m_msg);
            // Nothing stored in this financial year yet: another year's setup may be taken over.
            if (!StartOK && blank(m_msg))
                StartOK = m_services.CheckIfConfigExistInOtherYr(m_msg);
        }

        // Closed before any message or screen of this pass appears; on later passes there is
        // nothing left to close.
        closeSplash();

        if (!StartOK) {
            // A blank message means that start-up ends without a word. Checks that set a message
            // but no title get "Error !".
            if (!blank(m_msg))
                sorry(m_msg, blank(m_title) ? QStringLiteral("Error !") : m_title);
            break;
        }

        // A link kept disabled because the service no longer knows it is no link to work with.
        bool hadLinks = false;
        for (const udtEEMPDet &link : *s.gMarketplaces)
            hadLinks = hadLinks || !s.isUnknownToService(link);
        // RunAgain goes back to the top so that the restored data is loaded from the database.
        // Continue stays in this pass, even with StartOK false, since the two steps below then do
        // nothing.
        if (!hadLinks && firstRun() == FirstRun::RunAgain) {
            s.gRestartHome = false;
            continue;
        }

        configurationCheck(hadLinks);

        if (StartOK)
            openHome();

        // A missing screen wins over a restart request; otherwise the next pass could run into the
        // same missing screen again.
        if (!s.gRestartHome || m_screenMissing)
            break;
        s.gRestartHome = false;
    }

    // A pass cut short by a missing screen may leave a restart asked for; the next start begins afresh.
    s.gRestartHome = false;
    CCommonFunctions::FlushGlobalCols();
}

// The checks stop at the first failure, so m_msg and m_title describe that one alone.
void StartupSequence::runChecks()
{
    if (!m_services.ApplicableGSTIndia()) {
        StartOK = false;
        m_msg = kProduct + QStringLiteral(" is only available in India (GST).");
        m_title = QStringLiteral("Enable GST !");
        return;
    }
    if (!CheckHostRelease(m_services.GetRevisionNo(), m_msg, m_title)) {
        StartOK = false;
        return;
    }
    if (!m_services.IsInternetAvailable()) {
        StartOK = false;
        m_msg = QStringLiteral("Please check your internet connection and ensure its stable and active. Once your "
                               "internet connection is restored, you can try again.");
        m_title = QStringLiteral("Check Internet Connection !");
        return;
    }
    if (!m_services.ValidateForceUpgradeVersion(m_msg)) {
        StartOK = false;
        return;
    }
    if (!m_services.GetShopifyDirectIntegrationFromMWS(m_msg)) {
        StartOK = false;
        return;
    }
}

StartupSequence::FirstRun StartupSequence::firstRun()
{
    const udtEEAccDet &acc = ws().gEEAccDet;
    if (acc.UID != 0 && acc.EEUser)
        return registeredOwnAccount();
    if (acc.UID != 0) {
        registeredAccount();
        return FirstRun::Continue;
    }
    return unregisteredAccount();
}

// A refusal and an unsuccessful restore end alike: StartOK is cleared and the pass runs out. On
// success StartOK is left as it was, so callers must come here with it true.
StartupSequence::FirstRun StartupSequence::offerRestore(const QString &question, const QString &title)
{
    if (askYesNo(question, title) && openRestoreDet())
        return FirstRun::RunAgain;
    StartOK = false;
    return FirstRun::Continue;
}

StartupSequence::FirstRun StartupSequence::registeredOwnAccount()
{
    return offerRestore(QStringLiteral("No integrated marketplace found. Would you like to restore marketplaces ?"),
                        QStringLiteral("Confirmation"));
}

void StartupSequence::registeredAccount()
{
    // Cleared first, so that an answer other than 1 or 2 ends start-up.
    StartOK = false;
    const int choice = option2(QStringLiteral("Unable to find any integrated marketplace. Proceed with ?"),
                               QStringLiteral("Add New Marketplace"), QStringLiteral("Restore Marketplaces"),
                               QStringLiteral("Alert !"));
    if (choice == 1)
        StartOK = openMPIntegration();
    else if (choice == 2)
        StartOK = openRestoreDet();
}

StartupSequence::FirstRun StartupSequence::unregisteredAccount()
{
    WorkingState &s = ws();

    if (!s.gUserProfile.SuperUser) {
        StartOK = false;
        sorry(QStringLiteral("Only Superuser is allowed to configure the ") + kProduct + QStringLiteral("."),
              QStringLiteral("Changes not allowed !"));
    }

    if (StartOK)
        StartOK = openUserReg();

    bool exists = false;
    if (StartOK) {
        QString err;
        // Asked only after the registration screen has succeeded, because the address is taken
        // from the account details as they stand then.
        if (!m_services.CheckIfEmailIDExistsInMWS(s.gEEAccDet.EmailID, exists, err)) {
            StartOK = false;
            if (!blank(err))
                sorry(err, QStringLiteral("Error !"));
        }
    }

    if (StartOK && exists) {
        // From here StartOK becomes true again only through a step that succeeds; declining the
        // restore leaves it false.
        StartOK = false;
        if (askYesNo(QStringLiteral("The specified Email ID is already registered with us. Shall we proceed to "
                                    "restore its details ?"),
                     QStringLiteral("Registration found !"))) {
            // The restore tells the user itself when it fails.
            QString err;
            StartOK = m_services.RestoreAccDetFromMWS(err);
        }
        // EEUser is read after the account restore and picks the road: without it the user may add
        // or restore a marketplace, with it only a restore is offered.
        if (StartOK && !s.gEEAccDet.EEUser) {
            StartOK = false;
            QString json;
            QString err;
            if (m_services.RestoreMPDetFromMWS(json, err)) {
                const int choice = option2(QStringLiteral("Account details restored successfully. Proceed with ?"),
                                           QStringLiteral("Add Marketplace"), QStringLiteral("Restore Marketplace"),
                                           QStringLiteral("Alert !"));
                if (choice == 1)
                    StartOK = openMPIntegration();
                else if (choice == 2)
                    StartOK = openRestoreDet();
            } else if (err.toUpper().contains(QStringLiteral("NO DETAILS FOUND"))) {
                if (askYesNo(QStringLiteral("Account details restored successfully. Unable to find any integrated "
                                            "marketplace. Would you like to integrate now ?"),
                             QStringLiteral("No Marketplace found!")))
                    StartOK = openMPIntegration();
            }
        } else if (StartOK) {
            return offerRestore(QStringLiteral("Account details restored successfully. Proceeding to restore "
                                               "marketplaces. Would you like to continue ?"),
                                QStringLiteral("No Marketplace found!"));
        }
        return FirstRun::Continue;
    }

    if (StartOK) {
        StartOK = openMPIntegration();
        // The flag is read once the integration screen has closed; such an account must still
        // restore its marketplaces, and the reload then comes through RunAgain.
        if (StartOK && s.gEEAccDet.EEUser)
            return offerRestore(QStringLiteral("Proceeding to restore marketplaces. Would you like to continue ?"),
                                QStringLiteral("Confirmation"));
    }
    return FirstRun::Continue;
}

void StartupSequence::configurationCheck(bool hadLinks)
{
    WorkingState &s = ws();
    if (!StartOK || s.gEEAccDet.EEUser)
        return;

    auto hasConfig = [&s](qint16 id) {
        for (const udtMPConfig &c : *s.gMPConfigs)
            if (c.EEMarketplaceID == id)
                return true;
        return false;
    };

    // Items are counted from 1. After each saved configuration the scan starts over: with links 1
    // to 3 and only 1 configured, link 2 is opened, then 1 and 2 are passed over and 3 is opened.
    // This relies on a saved configuration appearing in gMPConfigs; otherwise the same link would
    // be opened again.
    const int count = s.gMarketplaces->Count();
    for (int i = 1; i <= count && StartOK;) {
        const udtEEMPDet &link = s.gMarketplaces->Item(i);
        const qint16 id = link.EEMarketplaceID;
        // A link the service no longer knows cannot be configured to any use.
        if (hasConfig(id) || s.isUnknownToService(link)) {
            ++i;
            continue;
        }
        // Applies only when the pass began with a known link; a link added during this pass's
        // first run is configured without this test.
        if (hadLinks && !s.gUserProfile.SuperUser) {
            StartOK = false;
            sorry(QStringLiteral("Only Superuser is allowed to make changes in Configuration."),
                  QStringLiteral("Changes not allowed !"));
            return;
        }
        StartOK = openConfig(id);
        i = 1;
    }
}

template<typename S>
std::unique_ptr<S> StartupSequence::makeScreen(std::unique_ptr<S> (ScreenFactory::*make)() const)
{
    // The inner block ends the wait cursor before the message below or the caller's modal screen
    // appears.
    std::unique_ptr<S> screen;
    {
        WaitCursor wait;
        screen = (m_screens.*make)();
    }
    if (!screen) {
        m_screenMissing = true;
        sorry(kScreenNotAvailableText, kScreenNotAvailableTitle);
    }
    return screen;
}

// The result is read after showModal returns and before the screen is destroyed on leaving. A
// missing screen counts as not restored.
bool StartupSequence::openRestoreDet()
{
    auto screen = makeScreen(&ScreenFactory::makeRestoreDet);
    if (!screen)
        return false;
    screen->showModal();
    return screen->DataRestored();
}

bool StartupSequence::openMPIntegration()
{
    auto screen = makeScreen(&ScreenFactory::makeMPIntegration);
    if (!screen)
        return false;
    screen->setInputMode(1);
    screen->showModal();
    return screen->MPAdded();
}

bool StartupSequence::openUserReg()
{
    auto screen = makeScreen(&ScreenFactory::makeUserReg);
    if (!screen)
        return false;
    screen->setInputMode(1);
    screen->showModal();
    return screen->IsRegSuccess();
}

bool StartupSequence::openConfig(qint16 eeMarketplaceID)
{
    auto screen = makeScreen(&ScreenFactory::makeConfig);
    if (!screen)
        return false;
    screen->setEEMarketplaceID(eeMarketplaceID);
    screen->showModal();
    return screen->ConfigSaved();
}

// Returns no result: a wish to start over reaches run() through gRestartHome, and a missing screen
// through m_screenMissing.
void StartupSequence::openHome()
{
    if (auto screen = makeScreen(&ScreenFactory::makeHome))
        screen->showModal();
}

bool StartupSequence::blank(const QString &text) const
{
    // Without the host's library, text of nothing but white space counts as blank too.
    if (auto &lib = ws().gCommonLibrary)
        return lib->blankstr(text);
    return text.trimmed().isEmpty();
}

void StartupSequence::sorry(const QString &text, const QString &title)
{
    if (auto &ui = ws().gHostUI)
        ui->ShowSorryMsg(text, title);
}

// Without a host UI the answer is no, so offers count as declined.
bool StartupSequence::askYesNo(const QString &text, const QString &title)
{
    auto &ui = ws().gHostUI;
    return ui && ui->AskYesNo(text, false, true, title);
}

int StartupSequence::option2(const QString &text, const QString &o1, const QString &o2, const QString &title)
{
    auto &ui = ws().gHostUI;
    // 0 matches neither option, so callers treat a missing UI as no choice.
    return ui ? ui->GetOption2(text, o1, o2, title) : 0;
}

} // namespace vendora
