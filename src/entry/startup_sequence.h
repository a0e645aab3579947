#pragma once

#include <QString>

#include <memory>

namespace vendora {

class ScreenFactory;
class StartupServices;
class frmSplash;

// The add-on's start-up: environment checks, the upgrade of the add-on's tables, the load of the
// configuration, the first-run roads for a user without a linked marketplace, the configuration check of
// every link, and the home screen, shown again for as long as a screen asks for a restart.
//
// run() raises what the services raise; the entry object turns that into a message.
class StartupSequence
{
public:
    StartupSequence(StartupServices &services, const ScreenFactory &screens);
    ~StartupSequence();

    void run();

    // "major.point[.minor]" of the host, the minor part possibly marked "(Beta)". False with the message and
    // title when the release is too old or the text is not a release number.
    static bool CheckHostRelease(const QString &revisionNo, QString &msg, QString &title);

    // Closes the splash if it is showing (also on the way out after a failure).
    void closeSplash();

private:
    enum class FirstRun { Continue, RunAgain };

    void runChecks();
    FirstRun firstRun();
    FirstRun registeredOwnAccount();
    void registeredAccount();
    FirstRun unregisteredAccount();
    FirstRun offerRestore(const QString &question, const QString &title);
    void configurationCheck(bool hadLinks);

    bool openRestoreDet();
    bool openMPIntegration();
    bool openUserReg();
    bool openConfig(qint16 eeMarketplaceID);
    void openHome();
    // Builds a screen under the hourglass; a missing one is told, and start-up ends after this pass.
    template<typename S>
    std::unique_ptr<S> makeScreen(std::unique_ptr<S> (ScreenFactory::*make)() const);

    bool blank(const QString &text) const;
    void sorry(const QString &text, const QString &title);
    bool askYesNo(const QString &text, const QString &title);
    int option2(const QString &text, const QString &o1, const QString &o2, const QString &title);

    StartupServices &m_services;
    const ScreenFactory &m_screens;
    std::unique_ptr<frmSplash> m_splash;

    bool StartOK = true;
    QString m_msg;
    QString m_title;
    // A screen start-up needed is not built: start-up ends once the user has been told.
    bool m_screenMissing = false;
};

} // namespace vendora
