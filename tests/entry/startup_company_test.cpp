#include "startup_fakes.h"

#include "entry/itavowin.h"
#include "entry/screen_factory.h"
#include "entry/startup_services.h"
#include "makerweb/server.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "support/company_fixture.h"
#include "support/test_settings.h"
#include "tavo/activation.h"

#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <any>

using namespace vendora;
using namespace vendora::test;

namespace {

// The product's services, with a look at the splash while the host objects are made.
class WatchedServices : public StartupServices
{
public:
    void CreateHostObjects() override
    {
        StartupServices::CreateHostObjects();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSplash") && w->isVisible())
                splash = w->grab();
    }
    QPixmap splash;
};

// Start-up of the real add-on code over a sample company on each server, with the stand-in maker services
// on loopback, activated with the items the host hands over.
class StartupOnCompany : public CompanyOnServer
{
protected:
    standin::SampleCompanyOptions options() const override
    {
        standin::SampleCompanyOptions o = CompanyOnServer::options();
        o.userName = m_user;
        return o;
    }

    void SetUp() override
    {
        m_web.start();
        m_settings.set("VENDORA_MAKERSERVICE_ADDRESS", m_web.serviceUrl(makerweb::Server::MarketplacePath));
        m_settings.set("VENDORA_UPDATESERVICE_ADDRESS", m_web.serviceUrl(makerweb::Server::UpdatePath));
        services::reloadServiceSettings();
        resetWorkingState();
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
    }

    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
        m_web.stop();
        m_settings.restore();
    }

    void reopenAs(const QString &user)
    {
        m_user = user;
        open(options());
        co().registerProgIds();
    }

    // The host's activation collection for the open company.
    host::ActivationItems items()
    {
        std::vector<std::any> v(85);
        auto at = [&v](int i) -> std::any & { return v[size_t(i - 1)]; };
        at(2) = co().secondDB();
        at(4) = QStringLiteral("C0001");
        at(5) = co().companyDB();
        at(6) = qint16(kind());
        at(22) = co().secondConnection();
        at(25) = co().companyConnection();
        at(50) = std::shared_ptr<host::HostUI>(co().ui);
        at(53) = co().reportDB();
        at(63) = qint16(1);
        at(68) = std::shared_ptr<host::HostApp>(co().app);
        at(71) = co().core->hostVersion;
        at(85) = false;
        host::ActivationItems c;
        for (std::any &a : v)
            c.Add(std::move(a));
        return c;
    }

    // Creates the entry object as the host does and runs it.
    void startAddOn(std::shared_ptr<StartupServices> services, const ScreenFactory &screens)
    {
        ITavoWin win(std::move(services), screens);
        host::ActivationItems c = items();
        win.ActivateDB(c);
        win.Start();
    }

    bool hasAddOnTables()
    {
        dao::TableDefs &defs = co().companyDB()->tableDefs();
        defs.Refresh();
        return defs.Find(QStringLiteral("EcomOrderHeader")) != nullptr;
    }

    QStringList messages()
    {
        QStringList out;
        for (const auto &m : co().ui->shown())
            out << QStringLiteral("%1[%2] %3").arg(m.member, m.title, m.text);
        return out;
    }

    TestSettings m_settings;
    makerweb::Server m_web;
    QString m_user = QStringLiteral("Admin");
};

// A fresh company: every check passes against the services, the tables are created, nothing is stored
// in any year, so a super user is led to registration; the service does not know the e-mail, so a
// marketplace is to be linked next.
TEST_P(StartupOnCompany, FreshCompanyLeadsTheSuperUserToRegistration)
{
    Log log;
    World world;
    world.mpAdded = false;
    FakeScreens screens(world, log);
    startAddOn(std::make_shared<StartupServices>(), screens.factory);

    EXPECT_EQ(log, QStringList({QStringLiteral("frmUserReg(1)"), QStringLiteral("frmMPIntegration(1)")}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // The upgrade ran: the add-on's tables exist now.
    EXPECT_TRUE(hasAddOnTables());
    EXPECT_TRUE(ws().gMarketplaces->isEmpty());
    EXPECT_EQ(ws().gHostUI, co().ui);
}

TEST_P(StartupOnCompany, FreshCompanyRefusesAClerk)
{
    reopenAs(QStringLiteral("Clerk"));
    Log log;
    World world;
    FakeScreens screens(world, log);
    startAddOn(std::make_shared<StartupServices>(), screens.factory);

    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("ShowSorryMsg[Changes not allowed !] Only Superuser is allowed "
                                                     "to configure the TAVO Pelan.")});
}

TEST_P(StartupOnCompany, ServicesDownIsToldAndNothingIsTouched)
{
    m_web.stop();
    Log log;
    World world;
    FakeScreens screens(world, log);
    startAddOn(std::make_shared<StartupServices>(), screens.factory);

    EXPECT_TRUE(log.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QLatin1String("ShowSorryMsg[Check Internet Connection !]")));
    EXPECT_FALSE(hasAddOnTables());
}

// What a person sees on a fresh machine today: the splash, then the first screen, which is not built yet
// and says so. Both pictures are saved beside the test program.
TEST_P(StartupOnCompany, SplashThenFirstScreenPictures)
{
    co().ui->setMode(standin::StandinHostUI::Mode::Interactive);
    QPixmap firstScreen;
    QString boxText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            firstScreen = box->grab();
            boxText = box->text();
            box->accept();
        }
    });
    poll.start(20);
    auto services = std::make_shared<WatchedServices>();
    startAddOn(services, screenFactory());
    poll.stop();

    EXPECT_EQ(boxText, kScreenNotAvailableText);
    ASSERT_FALSE(services->splash.isNull());
    ASSERT_FALSE(firstScreen.isNull());
    const QString tag = kind() == dao::Kind::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("mysql");
    EXPECT_TRUE(services->splash.save(QDir::current().filePath(QStringLiteral("startup_splash_%1.png").arg(tag))));
    EXPECT_TRUE(firstScreen.save(QDir::current().filePath(QStringLiteral("startup_first_screen_%1.png").arg(tag))));
}

// The host program's way in: its launcher creates the entry object by ProgID with the company's items and
// starts it; the product's screens take the user as far as they are built.
TEST_P(StartupOnCompany, HostLauncherStartsTheAddOn)
{
    const standin::AddOnLauncher previous = standin::setAddOnLauncher(standin::entryObjectLauncher());
    const bool started = standin::startAddOn(co());
    standin::setAddOnLauncher(previous);
    host::Runtime::Unregister(ITavoWin::ProgID);

    EXPECT_TRUE(started);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("ShowSorryMsg[Not Available !] This screen is not available yet.")});
    EXPECT_EQ(ws().gCompanyDB, co().companyDB());
    EXPECT_TRUE(ws().gMarketplaces->isEmpty());
}

// A stored link the maker service no longer knows is kept disabled: start-up neither counts it as linked nor
// asks for its configuration. Alone, it leaves the account without links (the first-run choice is offered);
// beside a configured link, the home screen opens.
TEST_P(StartupOnCompany, LinksTheServiceNoLongerKnowsAreNeitherCountedNorConfigured)
{
    const QString &path = makerweb::Server::MarketplacePath;
    m_web.registerCode(path, 5000, [](const makerweb::ServiceRequest &) {
        return makerweb::Reply::text("jwt").withHeader(QStringLiteral("Result"), QStringLiteral("T"));
    });
    m_web.registerCode(path, 3014, [](const makerweb::ServiceRequest &) {
        return makerweb::Reply::success()
            .withHeader(QStringLiteral("UID"), QStringLiteral("42"))
            .withHeader(QStringLiteral("EMailID"), QStringLiteral("owner@example.com"))
            .withHeader(QStringLiteral("InputMode"), QStringLiteral("2"));
    });
    for (int code : {3012, 3015})
        m_web.registerCode(path, code, [](const makerweb::ServiceRequest &) { return makerweb::Reply::success(); });
    // Only link 11 is known.
    m_web.registerCode(path, 3023, [](const makerweb::ServiceRequest &r) {
        const bool known = r.header(QStringLiteral("EEMarketplaceID")) == QLatin1String("11");
        return makerweb::Reply::success()
            .withHeader(QStringLiteral("EEMarketplaceIDExists"), known ? QStringLiteral("True") : QStringLiteral("False"))
            .withHeader(QStringLiteral("Nickname"), QStringLiteral("Kept"))
            .withHeader(QStringLiteral("LastOAuthDate"), QStringLiteral("2024-04-01"));
    });

    struct Case
    {
        const char *what;
        bool withKnownLink;
        QStringList screens;
    };
    for (const Case &c : {Case{"only a link the service lost", false, {}},
                          Case{"beside a configured link", true, {QStringLiteral("frmHome")}}}) {
        SCOPED_TRACE(c.what);
        reopenAs(m_user);
        activateWorkingState();
        ws().gEEAccDet.EE_EmailID = QStringLiteral("seller@example.com");
        ws().gEEAccDet.EE_Password = QStringLiteral("pw");
        CCommonFunctions::SaveAccDetInLocalDB();
        auto link = [](qint16 id, const QString &nickname) {
            udtEEMPDet d;
            d.Marketplace = 1;
            d.EEMarketplaceID = id;
            d.Nickname = nickname;
            d.Loc_LocationID = QStringLiteral("L1");
            return d;
        };
        CCommonFunctions::SaveMPDetInLocalDB(link(12, QStringLiteral("Gone")), CCommonFunctions::InsertMode);
        if (c.withKnownLink) {
            CCommonFunctions::SaveMPDetInLocalDB(link(11, QStringLiteral("Kept")), CCommonFunctions::InsertMode);
            ws().gMarketplaces->Add(link(11, QStringLiteral("Kept")), QStringLiteral("11"));
            udtMPConfig config;
            config.Marketplace = 1;
            config.EEMarketplaceID = 11;
            config.Nickname = QStringLiteral("Kept");
            config.LocationKey = QStringLiteral("L1");
            CCommonFunctions::SaveMPConfig(config, CCommonFunctions::InsertMode);
        }
        resetWorkingState();
        if (!c.withKnownLink)
            co().ui->answerOption(0); // the first-run choice, cancelled

        Log log;
        World world;
        FakeScreens screens(world, log);
        startAddOn(std::make_shared<StartupServices>(), screens.factory);

        EXPECT_EQ(log, c.screens);
        QStringList expected{QStringLiteral("ShowMsg[Information] The TAVO service no longer knows the linked account(s) "
                                            "'Gone'. They have been disabled and are kept until you delete them from "
                                            "the linked accounts.")};
        if (!c.withKnownLink)
            expected << QStringLiteral("GetOption2[Alert !] Unable to find any integrated marketplace. Proceed with ?");
        EXPECT_EQ(messages(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, StartupOnCompany, ServerKinds(), KindName);

} // namespace
