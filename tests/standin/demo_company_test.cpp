// The demo company of scripts/run on both servers, against the stand-in maker services on loopback: made
// through the add-on's own registration, linking, configuration and posting, it starts the add-on straight
// into the home screen, with the maker services and the company agreeing on the account and its links.

#include "tavo/activation.h"
#include "tavo/demo_company.h"

#include "entry/frm_home.h"
#include "makerweb/server.h"
#include "state/working_state.h"
#include "support/company_fixture.h"
#include "support/screen_driver.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;
using makerweb::Server;

namespace {

class DemoCompany : public CompanyOnServer
{
protected:
    standin::SampleCompanyOptions options() const override
    {
        standin::SampleCompanyOptions o = CompanyOnServer::options();
        o.years = {2023, 2024, 2025};
        o.openYear = 2025;
        return o;
    }

    void SetUp() override
    {
        web.start();
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", web.serviceUrl(Server::MarketplacePath));
        settings.set("VENDORA_UPDATESERVICE_ADDRESS", web.serviceUrl(Server::UpdatePath));
        settings.set("VENDORA_AGGREGATOR_WEBAPPADDRESS", web.baseUrl());
        settings.set("VENDORA_LINKING_OAUTHSUCCESSPAGE", web.baseUrl() + QStringLiteral("/tavoamz.html"));
        settings.set("VENDORA_LINKSHORTENER_ADDRESS", web.baseUrl() + QStringLiteral("/api-create.php"));
        services::reloadServiceSettings();
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        previousLauncher = standin::setAddOnLauncher(standin::entryObjectLauncher());
    }

    void TearDown() override
    {
        standin::setAddOnLauncher(previousLauncher);
        resetWorkingState();
        CompanyOnServer::TearDown();
        web.stop();
        settings.restore();
    }

    qint64 count(qint16 year, const QString &sql)
    {
        return co().core->yearPair(year).database->OpenRecordset(sql)->Fields(0).toLong();
    }

    Server web;
    TestSettings settings;
    standin::AddOnLauncher previousLauncher;
};

TEST_P(DemoCompany, StartsIntoTheHomeScreenWithItsLinksAndOrders)
{
    standin::DemoCompanySeed seed;
    try {
        seed = standin::seedDemoCompany(co());
    } catch (const RuntimeError &e) {
        FAIL() << e.description().toStdString();
    }
    EXPECT_NE(seed.uid, 0);
    ASSERT_EQ(seed.links.size(), 2);
    EXPECT_EQ(seed.links.at(0).Marketplace, 1);
    EXPECT_EQ(seed.links.at(1).Marketplace, 2);
    EXPECT_TRUE(ws().gMarketplaces->isEmpty()) << "the working state is left as it was found";

    // The account, its two links and their configurations are rows of the open year; the posted orders
    // are in the year they were dated in, each voucher recorded with its lines.
    EXPECT_EQ(count(2025, QStringLiteral("SELECT COUNT(*) FROM config WHERE rectype = 129 AND type = 1")), 1);
    EXPECT_EQ(count(2025, QStringLiteral("SELECT COUNT(*) FROM config WHERE rectype = 129 AND type = 2")), 2);
    EXPECT_EQ(count(2025, QStringLiteral("SELECT COUNT(*) FROM config WHERE rectype = 129 AND type = 3")), 2);
    for (qint16 year : {2023, 2024, 2025}) {
        SCOPED_TRACE(year);
        EXPECT_GT(seed.posted.value(year), 0);
        EXPECT_EQ(count(year, QStringLiteral("SELECT COUNT(*) FROM ecomorderheader")), seed.posted.value(year));
        // Beside the one sale each year of the sample company holds.
        EXPECT_EQ(count(year, QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE vchtype = 9")), seed.posted.value(year) + 1);
        EXPECT_EQ(count(year, QStringLiteral("SELECT COUNT(*) FROM ecomorderheader WHERE orderdate < '%1-04-01' OR "
                                             "orderdate >= '%2-04-01'")
                                  .arg(year)
                                  .arg(year + 1)),
                  0);
    }

    // The add-on started as the host's menu starts it goes through start-up into the home screen.
    int homeShown = 0;
    qsizetype linksAtHome = -1;
    QString firstWindow;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        firstWindow = firstWindow.isEmpty() ? w->objectName() : firstWindow;
        if (auto *home = dynamic_cast<frmHome *>(w)) {
            ++homeShown;
            linksAtHome = ws().gMarketplaces->Count();
            ScreenDriver(home).screenshot(QStringLiteral("standin"), QStringLiteral("frmHome"),
                                          kind() == dao::Kind::PostgreSQL ? QStringLiteral("demo-pg") : QStringLiteral("demo-mysql"));
        }
        w->close();
    });
    poll.start(50);
    EXPECT_TRUE(standin::startAddOn(co()));
    poll.stop();
    EXPECT_EQ(firstWindow, QStringLiteral("frmHome"));
    EXPECT_EQ(homeShown, 1);
    EXPECT_EQ(linksAtHome, 2);
    EXPECT_TRUE(co().ui->shown().isEmpty()) << co().ui->shown().first().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Standin, DemoCompany, ServerKinds(), KindName);

} // namespace
