// The demo company of scripts/run on both servers, against the stand-in maker services on loopback: made
// through the add-on's own registration, linking, configuration and posting, it starts the add-on straight
// into the home screen, with the maker services and the company agreeing on the account and its links.

#include "tavo/activation.h"
#include "tavo/demo_company.h"

#include "entry/frm_home.h"
#include "makerweb/server.h"
#include "state/working_state.h"
#include "support/demo_fixture.h"
#include "support/screen_driver.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;
using makerweb::Server;

namespace {

class DemoCompany : public DemoCompanyOnServer
{
protected:
    QList<qint16> demoYears() const override { return {2023, 2024, 2025}; }
    qint64 count(qint16 year, const QString &sql)
    {
        return co().core->yearPair(year).database->OpenRecordset(sql)->Fields(0).toLong();
    }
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

// The route a user takes to a report: home, "Reports", "Order Listing", the options screen, the report with the
// demo's orders of the open year; Esc closes the report and then home.
TEST_P(DemoCompany, HomeOpensListOfOrdersWithRows)
{
    try {
        standin::seedDemoCompany(co());
    } catch (const RuntimeError &e) {
        FAIL() << e.description().toStdString();
    }
    co().core->scripted = false; // the engine's options and report screens as windows
    enum class Step { Home, Menu, Options, Report, HomeAgain, Done };
    Step step = Step::Home;
    int rows = -1;
    QString status;
    const QString state = kind() == dao::Kind::PostgreSQL ? QStringLiteral("demo-pg") : QStringLiteral("demo-mysql");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        const QString name = w && w->isVisible() ? w->objectName() : QString();
        switch (step) {
        case Step::Home:
            if (name == QLatin1String("frmHome")) {
                step = Step::Menu;
                ScreenDriver(w).click(QStringLiteral("cmdReports"));
            }
            break;
        case Step::Menu:
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                QAction *item = menu->findChild<QAction *>(QStringLiteral("mnuRepListOfOrders"));
                if (!item)
                    break;
                step = Step::Options;
                const QPoint at = menu->actionGeometry(item).center();
                // Later, from the event loop: the item opens the report's screens modally, and this
                // timer fires again only once its own call has returned.
                QTimer::singleShot(0, menu, [menu, at] {
                    QTest::mouseMove(menu, at);
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
                });
            }
            break;
        case Step::Options:
            if (name == QLatin1String("frmRepOptions")) {
                step = Step::Report;
                ScreenDriver(w).screenshot(QStringLiteral("standin"), QStringLiteral("frmRepOptions"), state);
                QTimer::singleShot(0, w, [w] { ScreenDriver(w).press(Qt::Key_Return); });
            }
            break;
        case Step::Report:
            if (name == QLatin1String("frmReport")) {
                const auto *label = w->findChild<QLabel *>(QStringLiteral("lblStatus"));
                if (!label || !label->text().contains(u"Enter => Open"))
                    break; // still generating
                step = Step::HomeAgain;
                status = label->text();
                rows = w->findChild<QTableView *>(QStringLiteral("grdReport"))->model()->rowCount();
                ScreenDriver(w).screenshot(QStringLiteral("standin"), QStringLiteral("frmReport"), state);
                QTimer::singleShot(0, w, [w] { ScreenDriver(w).press(Qt::Key_Escape); });
            }
            break;
        case Step::HomeAgain:
            if (name == QLatin1String("frmHome")) {
                step = Step::Done;
                QTimer::singleShot(0, w, [w] { ScreenDriver(w).press(Qt::Key_Escape); });
            }
            break;
        case Step::Done:
            if (w && w->isVisible())
                w->close(); // anything the route did not expect
            break;
        }
    });
    poll.start(50);
    EXPECT_TRUE(standin::startAddOn(co()));
    poll.stop();
    EXPECT_EQ(step, Step::Done);
    EXPECT_GT(rows, 0) << status.toStdString();
    EXPECT_TRUE(co().ui->shown().isEmpty()) << co().ui->shown().first().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Standin, DemoCompany, ServerKinds(), KindName);

} // namespace
