/*
 * Stands in for what the home screen opens, so a test can follow its navigation through one
 * ordered log. A test passes its log to the message object and to the screen set, then hands the
 * set's factory to the code under test. Each screen or report opened goes through one recording
 * function, which may raise an error; only after that do a fake's effects on the global working
 * state run. Public fields of the set are the test's switches, read at the moment a screen shows
 * or is asked for its result, so they can be changed between openings.
 */
#pragma once

// The home screen without a host or its screens: fake screens and report launchers that write what they
// were opened with into one log (beside the messages of the scripted message object) and do to the working
// state what the real ones do.

#include "startup_fakes.h"

#include "entry/screen_factory.h"
#include "state/working_state.h"

#include <QGuiApplication>
#include <QSet>

namespace vendora::test {

// The scripted message object, also writing the plain boxes into the log.
class HomeHostUI : public LoggingHostUI
{
public:
    // The base and this class write to the same log by reference, so box texts and screen openings
    // keep their true order. The log must outlive this object.
    explicit HomeHostUI(Log &log) : LoggingHostUI(log), m_log(log) {}
    void MsgBox(const QString &text) override
    {
        m_log << QStringLiteral("MsgBox %1").arg(text);
        LoggingHostUI::MsgBox(text);
    }

private:
    Log &m_log;
};

// A linked account of the working state.
inline udtEEMPDet homeLink(qint16 id, qint16 marketplace, bool disabled = false)
{
    // The remaining fields keep their defaults. Id 9 gives the nickname "Shop 9".
    udtEEMPDet d;
    d.EEMarketplaceID = id;
    d.Marketplace = marketplace;
    d.Nickname = QStringLiteral("Shop %1").arg(id);
    d.Disabled = disabled;
    return d;
}

// The key is the id as decimal text, the same form used for links in gMarketplaces.
inline void addConfig(MPConfigCol &configs, qint16 id)
{
    udtMPConfig c;
    c.EEMarketplaceID = id;
    configs.Add(c, QString::number(id));
}

class HomeScreens
{
public:
    // Every callback captures this object's address, so it must stay where it was built, neither
    // copied nor moved, while the factory is in use.
    explicit HomeScreens(Log &log) : m_log(log)
    {
        factory.setDownloadTran([this] { return plain("frmDownloadTran"); });
        factory.setPymtDownload([this] { return plain("frmPymtDownload"); });
        factory.setReturnVerification([this] { return plain("frmReturnVerification"); });
        factory.setListEcomAcc([this] {
            // Assigns the flag either way: with listAsksRestart false, a restart request already
            // pending is cleared.
            return plain("frmListEcomAcc", [this] { ws().gRestartHome = listAsksRestart; });
        });
        factory.setProductUpdates([this] { return plain("frmProductUpdates"); });
        factory.setHelpVideos([this] { return plain("frmHelpVideos"); });
        factory.setPymtConfig([this] { return plain("frmPymtConfig"); });
        factory.setExpenseConfig([this] { return plain("frmExpenseConfig"); });
        factory.setConfig([this] { return std::make_unique<Config>(*this); });
        factory.setMPIntegration([this] { return std::make_unique<MPIntegration>(*this); });
        factory.setUserReg([this] { return std::make_unique<UserReg>(*this); });
        factory.setRestoreDet([this] { return std::make_unique<Restore>(*this); });
        ReportLaunchers &r = factory.reports();
        r.ShowPaymentRecoRep = launcher("ShowPaymentRecoRep");
        r.ShowSettlementSummaryRep = launcher("ShowSettlementSummaryRep");
        r.ShowOrderIDHistoryRep = launcher("ShowOrderIDHistoryRep");
        r.ShowOrdersListingRep = launcher("ShowOrdersListingRep");
        r.ShowGoodsReturnVerificationRep = launcher("ShowGoodsReturnVerificationRep");
        r.ShowTopSellingSKURep = launcher("ShowTopSellingSKURep");
        r.ShowMPWiseSalesRep = launcher("ShowMPWiseSalesRep");
        r.ShowReturnAnalysisRep = launcher("ShowReturnAnalysisRep");
        r.ShowProfitabilityRep = launcher("ShowProfitabilityRep");
        r.ShowExpenseRecoRep = launcher("ShowExpenseRecoRep");
    }

    ScreenFactory factory;

    // frmConfig's answers in order (missing: saved); a saved configuration goes into gMPConfigs.
    QList<bool> configSaved;
    // Run while frmConfig shows (a link added meanwhile, say).
    std::function<void()> duringConfig;
    bool dataRestored = true;
    bool restoreAsksRestart = false;
    bool listAsksRestart = false;
    bool mpAdded = true;
    // Not advanced after use; a test that adds two links must change it in between to get distinct
    // ids.
    qint16 newLinkId = 9;
    // Screens (by name) that raise a run-time error when shown.
    QSet<QString> raising;
    // Opened while the mouse pointer was not the hourglass.
    QStringList openedWithoutHourglass;

private:
    // The entry may carry arguments, the name never does: "frmConfig(9)" is logged while "raising"
    // and the hourglass list hold "frmConfig".
    void shown(const QString &entry, const QString &name)
    {
        m_log << entry;
        // A null override cursor means none is set at this moment; any override counts, whatever
        // its shape.
        if (!QGuiApplication::overrideCursor())
            openedWithoutHourglass << name;
        // Thrown last, so a failing screen still leaves its log entry, but its effect or result is
        // never reached.
        if (raising.contains(name))
            throw RuntimeError(5, name, QStringLiteral("The screen failed to load."));
    }

    struct Plain : ModalScreen
    {
        Plain(HomeScreens &f, QString name, std::function<void()> effect)
            : f(f), name(std::move(name)), effect(std::move(effect))
        {
        }
        void showModal() override
        {
            f.shown(name, name);
            if (effect)
                effect();
        }
        HomeScreens &f;
        QString name;
        std::function<void()> effect;
    };
    std::unique_ptr<ModalScreen> plain(const char *name, std::function<void()> effect = {})
    {
        return std::make_unique<Plain>(*this, QString::fromLatin1(name), std::move(effect));
    }
    ReportLaunchers::Launcher launcher(const char *name)
    {
        // The name is copied into the closure once, when the launcher is made.
        return [this, n = QString::fromLatin1(name)] { shown(n, n); };
    }

    struct Config : ConfigScreen
    {
        explicit Config(HomeScreens &f) : f(f) {}
        void setEEMarketplaceID(qint16 value) override { id = value; }
        void showModal() override
        {
            // Id 0 means no account was set: it logs empty brackets, and no configuration is added
            // below even when the answer is saved.
            f.shown(id ? QStringLiteral("frmConfig(%1)").arg(id) : QStringLiteral("frmConfig()"), QStringLiteral("frmConfig"));
            // Runs before the answer is taken, so the callback can still change configSaved for
            // this very showing.
            if (f.duringConfig)
                f.duringConfig();
            // The empty check must come first, as takeFirst needs an element. With a single false
            // queued, the first showing is not saved and the next one is.
            saved = f.configSaved.isEmpty() || f.configSaved.takeFirst();
            if (saved && id)
                addConfig(*ws().gMPConfigs, id);
        }
        bool ConfigSaved() const override { return saved; }
        HomeScreens &f;
        qint16 id = 0;
        bool saved = false;
    };
    struct MPIntegration : MPIntegrationScreen
    {
        explicit MPIntegration(HomeScreens &f) : f(f) {}
        void setInputMode(qint16 m) override { mode = m; }
        void showModal() override
        {
            f.shown(QStringLiteral("frmMPIntegration(%1)").arg(mode), QStringLiteral("frmMPIntegration"));
            // Mode 1 is the only one that adds a link, and its key must match the id that
            // EEMarketplaceID returns so the caller can find it.
            if (mode == 1 && f.mpAdded)
                ws().gMarketplaces->Add(homeLink(f.newLinkId, 1), QString::number(f.newLinkId));
        }
        bool MPAdded() const override { return mode == 1 && f.mpAdded; }
        // Zero when nothing was added.
        qint16 EEMarketplaceID() const override { return MPAdded() ? f.newLinkId : 0; }
        HomeScreens &f;
        qint16 mode = 0;
    };
    struct UserReg : UserRegScreen
    {
        explicit UserReg(HomeScreens &f) : f(f) {}
        void setInputMode(qint16 m) override { mode = m; }
        void showModal() override { f.shown(QStringLiteral("frmUserReg(%1)").arg(mode), QStringLiteral("frmUserReg")); }
        bool IsRegSuccess() const override { return true; }
        HomeScreens &f;
        qint16 mode = 0;
    };
    struct Restore : RestoreDetScreen
    {
        explicit Restore(HomeScreens &f) : f(f) {}
        void showModal() override
        {
            f.shown(QStringLiteral("frmRestoreDet"), QStringLiteral("frmRestoreDet"));
            // Without restored data the flag is left as it was, not cleared.
            if (f.dataRestored)
                ws().gRestartHome = f.restoreAsksRestart;
        }
        bool DataRestored() const override { return f.dataRestored; }
        HomeScreens &f;
    };

    Log &m_log;
};

} // namespace vendora::test
