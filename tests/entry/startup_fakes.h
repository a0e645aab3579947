/*
 * Replaces the services, screens and message object of the start-up with scripted ones, so that
 * its decisions can be tested by the order of entries in one log. A test fills a World, hands it
 * with the log to FakeServices and FakeScreens, and passes the services and the screen factory to
 * the entry object. Both fakes hold the same World by reference and write to it as well as read
 * it: what a screen or a restore stores there is found by the next LoadAllDetsFromDB. The World
 * and the log must therefore outlive both fakes.
 */
#pragma once

// Start-up without a host or a network: scripted service outcomes, fake screens that act as the real ones
// do on the working state, and one log of what happened in order (services, screens, messages).

#include "entry/screen_factory.h"
#include "entry/startup_services.h"
#include "state/working_state.h"
#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace vendora::test {

using Log = QStringList;

// Whether the splash is on the screen.
inline bool splashVisible()
{
    // Goes by the widget's object name; a splash that exists but is hidden does not count.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSplash") && w->isVisible())
            return true;
    return false;
}

// The scripted message object, writing each message and question into the log as well.
class LoggingHostUI : public standin::StandinHostUI
{
public:
    // Keeps a reference to the log, which must live as long as this object.
    explicit LoggingHostUI(Log &log) : StandinHostUI(nullptr, Mode::Scripted), m_log(log) {}
    void ShowSorryMsg(const QString &text, const QString &title) override
    {
        // Logged before the base class handles it, so the message takes its place among the
        // service and screen entries. Message members not overridden here leave no log entry.
        m_log << QStringLiteral("Sorry[%1] %2").arg(title, text);
        StandinHostUI::ShowSorryMsg(text, title);
    }
    bool AskYesNo(const QString &text, bool flag, bool defaultYes, const QString &title) override
    {
        m_log << QStringLiteral("Ask[%1] %2").arg(title, text);
        return StandinHostUI::AskYesNo(text, flag, defaultYes, title);
    }
    int GetOption2(const QString &text, const QString &o1, const QString &o2, const QString &title) override
    {
        m_log << QStringLiteral("Option[%1] %2 (%3 / %4)").arg(title, text, o1, o2);
        return StandinHostUI::GetOption2(text, o1, o2, title);
    }

private:
    Log &m_log;
};

// What the company holds and what the services answer.
struct World
{
    // Checks.
    bool gst = true;
    QString release = QStringLiteral("11.2");
    bool internet = true;
    bool forceUpgradeOk = true;
    QString forceUpgradeErr;
    bool serviceOk = true;
    QString serviceErr;
    // Stored rows.
    qint16 dataVersion = 4;
    // A successful upgrade also sets dataVersion to 4, so a World that starts at 3 reads 4 the
    // next time the version is asked for.
    bool upgradeOk = true;
    QString upgradeErr;
    bool loadOk = true;
    QString loadErr;
    bool otherYearOk = false;
    QString otherYearErr;
    // Makes the load throw a RuntimeError instead of returning false with loadErr.
    bool loadRaises = false;
    qint32 uid = 0;
    bool eeUser = false;
    // Ids of the stored links. An id that is here but not in configured is a link without a
    // configuration.
    QList<qint16> links;
    QList<qint16> configured;
    // The user.
    bool superUser = true;
    // Maker-service answers of the registration road.
    bool emailCheckOk = true;
    // The answer itself, separate from emailCheckOk, which says whether the question could be
    // asked at all.
    bool emailExists = false;
    QString emailCheckErr;
    bool restoreAccOk = true;
    bool restoreAccGivesEEUser = false;
    bool restoreMPOk = true;
    QString restoreMPErr;
    // Screen results.
    bool regSuccess = true;
    bool mpAdded = true;
    bool mpAddedGivesEEUser = false;
    qint16 newLinkId = 7;
    bool dataRestored = true;
    QList<qint16> restoredLinks{21};
    // One result for each showing of the configuration screen, used up from the front. Once the
    // list is empty, the screen counts as not saved, so by default a fourth showing fails.
    QList<bool> configSaved{true, true, true};
    QList<bool> homeAsksRestart; // one per showing of the home screen; missing: no restart
};

class FakeServices : public StartupServices
{
public:
    FakeServices(World &world, Log &log) : m_w(world), m_log(log) {}

    void CreateHostObjects() override
    {
        m_log << QStringLiteral("CreateHostObjects");
        ws().gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(nullptr);
        // Sampled during the call, because only at this moment can it be told whether the splash
        // was already up while the host objects were being made.
        splashSeenWhileStarting = splashVisible();
    }
    void ReadUserProfile() override
    {
        // Replaces the whole profile, so nothing from an earlier one remains beside the super-user
        // flag.
        ws().gUserProfile = udtUserProfile();
        ws().gUserProfile.SuperUser = m_w.superUser;
    }
    bool ApplicableGSTIndia() override { return step("GST", m_w.gst); }
    QString GetRevisionNo() override
    {
        m_log << QStringLiteral("Release");
        return m_w.release;
    }
    bool IsInternetAvailable() override { return step("Internet", m_w.internet); }
    bool ValidateForceUpgradeVersion(QString &err) override
    {
        // The text is handed over whatever the result, so a test can also pair a message with
        // success.
        err = m_w.forceUpgradeErr;
        return step("ForceUpgrade", m_w.forceUpgradeOk);
    }
    bool GetShopifyDirectIntegrationFromMWS(QString &err) override
    {
        err = m_w.serviceErr;
        return step("Service", m_w.serviceOk);
    }
    bool GetPelanLatestVersionFromPWS(QString &err) override
    {
        // Fails every time, so each scripted start-up that asks for the latest version has to cope
        // with not getting it.
        err = QStringLiteral("latest version unknown");
        return step("LatestVersion", false);
    }
    // Leaves no log entry, unlike the checks that go through step; the same holds for
    // ReadUserProfile.
    void GetPelanDBVersion() override { ws().gDataVersion = m_w.dataVersion; }
    bool UpgradeCompanyData(QString &err) override
    {
        err = m_w.upgradeErr;
        if (m_w.upgradeOk)
            m_w.dataVersion = 4;
        return step("Upgrade", m_w.upgradeOk);
    }
    bool LoadAllDetsFromDB(QString &err) override
    {
        // Logged before the possible throw, so the attempt shows even when the load raises.
        m_log << QStringLiteral("Load");
        if (m_w.loadRaises)
            throw RuntimeError(3146, QStringLiteral("ODBC Error"), QStringLiteral("connection lost"));
        WorkingState &s = ws();
        err = m_w.loadErr;
        s.gEEAccDet.UID = m_w.uid;
        s.gEEAccDet.EEUser = m_w.eeUser;
        // Emptied first because a load may run more than once; the collections then mirror the
        // World instead of gathering the same ids again.
        s.gMarketplaces->Clear();
        s.gMPConfigs->Clear();
        for (qint16 id : m_w.links) {
            udtEEMPDet d;
            d.EEMarketplaceID = id;
            // The key is the id as decimal text, 7 becoming "7". The screens below add their links
            // and configurations under the same form of key.
            s.gMarketplaces->Add(d, QString::number(id));
        }
        for (qint16 id : m_w.configured) {
            udtMPConfig c;
            c.EEMarketplaceID = id;
            s.gMPConfigs->Add(c, QString::number(id));
        }
        // The state has been filled by now even when the load reports failure.
        return m_w.loadOk;
    }
    bool CheckIfConfigExistInOtherYr(QString &err) override
    {
        err = m_w.otherYearErr;
        return step("OtherYear", m_w.otherYearOk);
    }
    bool CheckIfEmailIDExistsInMWS(const QString &email, bool &exists, QString &err) override
    {
        m_log << QStringLiteral("EmailCheck %1").arg(email);
        exists = m_w.emailExists;
        err = m_w.emailCheckErr;
        return m_w.emailCheckOk;
    }
    bool RestoreAccDetFromMWS(QString &err) override
    {
        err.clear();
        if (m_w.restoreAccOk) {
            // Stored in the World as well as in the working state: without the first, the next
            // load would set the UID back to 0.
            m_w.uid = 42;
            m_w.eeUser = m_w.restoreAccGivesEEUser;
            ws().gEEAccDet.UID = 42;
            ws().gEEAccDet.EEUser = m_w.restoreAccGivesEEUser;
        }
        return step("RestoreAcc", m_w.restoreAccOk);
    }
    bool RestoreMPDetFromMWS(QString &json, QString &err) override
    {
        // An empty JSON list, given on failure too; the restored links come from the restore
        // screen, not from here.
        json = QStringLiteral("[]");
        err = m_w.restoreMPErr;
        return step("RestoreMP", m_w.restoreMPOk);
    }

    bool splashSeenWhileStarting = false;

private:
    bool step(const char *name, bool result)
    {
        // Logged before the result is known to the caller, so failed steps appear in the log like
        // successful ones.
        m_log << QString::fromLatin1(name);
        return result;
    }
    World &m_w;
    Log &m_log;
};

// Screens that do on the working state what the real ones do, and log their input.
class FakeScreens
{
public:
    // The factory's lambdas capture this object, and each screen they make refers back to it, so
    // it must stay in place and outlive the factory's use.
    FakeScreens(World &world, Log &log) : m_w(world), m_log(log)
    {
        factory.setRestoreDet([this] { return std::make_unique<Restore>(*this); });
        factory.setMPIntegration([this] { return std::make_unique<MPIntegration>(*this); });
        factory.setUserReg([this] { return std::make_unique<UserReg>(*this); });
        factory.setConfig([this] { return std::make_unique<Config>(*this); });
        factory.setHome([this] { return std::make_unique<Home>(*this); });
    }

    ScreenFactory factory;
    int homeShown = 0;
    bool splashSeenByScreen = false;
    // Called as each screen shows (a screenshot, for instance).
    std::function<void(const QString &name)> onShow;

private:
    // Runs first in each showModal. The entry is therefore logged, and onShow called, before the
    // screen changes any state.
    void shown(const QString &entry)
    {
        m_log << entry;
        if (splashVisible())
            splashSeenByScreen = true;
        if (onShow)
            onShow(entry);
    }
    void addLink(qint16 id)
    {
        // The World keeps the link for later loads, while the collection makes it visible at once.
        m_w.links << id;
        udtEEMPDet d;
        d.EEMarketplaceID = id;
        ws().gMarketplaces->Add(d, QString::number(id));
    }

    struct Restore : RestoreDetScreen
    {
        explicit Restore(FakeScreens &f) : f(f) {}
        void showModal() override
        {
            f.shown(QStringLiteral("frmRestoreDet"));
            if (!f.m_w.dataRestored)
                return;
            // Saving the restored links puts them (with their configurations) into the collections too.
            for (qint16 id : f.m_w.restoredLinks) {
                // A restored link arrives with its configuration, so with the default list link 21
                // needs no configuration screen afterwards.
                f.addLink(id);
                f.m_w.configured << id;
                udtMPConfig c;
                c.EEMarketplaceID = id;
                ws().gMPConfigs->Add(c, QString::number(id));
            }
            // Set or cleared according to EEUser, and only when data was restored; the early
            // return leaves the flag as it was.
            ws().gRestartHome = ws().gEEAccDet.EEUser;
        }
        bool DataRestored() const override { return f.m_w.dataRestored; }
        FakeScreens &f;
    };
    struct MPIntegration : MPIntegrationScreen
    {
        explicit MPIntegration(FakeScreens &f) : f(f) {}
        void setInputMode(qint16 m) override { mode = m; }
        void showModal() override
        {
            f.shown(QStringLiteral("frmMPIntegration(%1)").arg(mode));
            if (!f.m_w.mpAdded)
                return;
            f.addLink(f.m_w.newLinkId);
            // Linking can also turn the account into an EEUser; the World gets the flag too, so
            // that a reload keeps it.
            if (f.m_w.mpAddedGivesEEUser) {
                f.m_w.eeUser = true;
                ws().gEEAccDet.EEUser = true;
            }
        }
        bool MPAdded() const override { return f.m_w.mpAdded; }
        // Gives 0 when nothing was added, so a caller never receives the id of a link that does
        // not exist.
        qint16 EEMarketplaceID() const override { return f.m_w.mpAdded ? f.m_w.newLinkId : 0; }
        FakeScreens &f;
        qint16 mode = 0;
    };
    struct UserReg : UserRegScreen
    {
        explicit UserReg(FakeScreens &f) : f(f) {}
        void setInputMode(qint16 m) override { mode = m; }
        void showModal() override
        {
            f.shown(QStringLiteral("frmUserReg(%1)").arg(mode));
            // On success this address becomes the account's e-mail in the working state; on
            // failure the old value stays.
            if (f.m_w.regSuccess)
                ws().gEEAccDet.EmailID = QStringLiteral("owner@example.com");
        }
        bool IsRegSuccess() const override { return f.m_w.regSuccess; }
        FakeScreens &f;
        qint16 mode = 0;
    };
    struct Config : ConfigScreen
    {
        explicit Config(FakeScreens &f) : f(f) {}
        // The parameter hides the member of the same name, so this-> is needed to reach the
        // member.
        void setEEMarketplaceID(qint16 id) override { this->id = id; }
        void showModal() override
        {
            f.shown(QStringLiteral("frmConfig(%1)").arg(id));
            // The emptiness test comes first because takeFirst needs a non-empty list. With {true,
            // false} the first showing saves and the second does not.
            saved = !f.m_w.configSaved.isEmpty() && f.m_w.configSaved.takeFirst();
            if (!saved)
                return;
            // Reached only after a save; otherwise the link stays unconfigured in both the World
            // and the working state.
            f.m_w.configured << id;
            udtMPConfig c;
            c.EEMarketplaceID = id;
            ws().gMPConfigs->Add(c, QString::number(id));
        }
        bool ConfigSaved() const override { return saved; }
        FakeScreens &f;
        qint16 id = 0;
        bool saved = false;
    };
    struct Home : HomeScreen
    {
        explicit Home(FakeScreens &f) : f(f) {}
        void showModal() override
        {
            f.shown(QStringLiteral("frmHome"));
            ++f.homeShown;
            // Uses up one answer for each showing: with {true} the first showing asks for a
            // restart and the second does not. The flag is only ever raised here, never cleared.
            if (!f.m_w.homeAsksRestart.isEmpty() && f.m_w.homeAsksRestart.takeFirst())
                ws().gRestartHome = true;
        }
        FakeScreens &f;
    };

    World &m_w;
    Log &m_log;
};

} // namespace vendora::test
