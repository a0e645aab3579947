// The road of scripts/run offscreen on both servers: the demo company, the add-on started as the host's menu
// starts it, the home screen's "Download Orders", the period typed, F5 (the new SKUs mapped on the host's
// mapping screen), F2 with the orders the demo posted before meeting the replace question, and back home.
// Each screen is saved in screenshots/download/.

#include "tavo/activation.h"
#include "tavo/demo_company.h"
#include "tavo/dialog_script.h"

#include "download/frm_download_tran.h"
#include "entry/frm_home.h"
#include "controls/list_view.h"
#include "makerweb/server.h"
#include "state/working_state.h"
#include "support/demo_fixture.h"
#include "support/screen_driver.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;
using makerweb::Server;

namespace {

class Route : public DemoCompanyOnServer
{
};

TEST_P(Route, HomeDownloadOrdersF5MappingF2)
{
    standin::DemoCompanySeed seed;
    try {
        seed = standin::seedDemoCompany(co());
    } catch (const RuntimeError &e) {
        FAIL() << e.description().toStdString();
    }
    ASSERT_GT(seed.posted.value(2025), 0);

    // What the user answers on the way: the checks before the download switch the demo's sale and return
    // series to manual numbering and turn their billing details on; the mapping screens (for whatever SKU
    // or warehouse is new); Yes to save; "Skip All" for the orders the demo posted.
    co().ui->answerYesNo(true);
    standin::SeriesSettings billing;
    billing.billingDetails = true;
    for (int series = 0; series < 2; ++series) {
        co().ui->answerYesNo(true);
        co().app->script().answerSeriesSettings(billing);
    }
    QMap<QString, QString> items;
    for (const char *sku : {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                            "CABLE-USBC-1M", "NOTEBOOK-A5"})
        items.insert(QLatin1String(sku), QByteArray(sku).startsWith("CABLE") || QByteArray(sku).startsWith("LAMP") ? QStringLiteral("USB Cable")
                                         : QByteArray(sku).startsWith("BOTTLE") || QByteArray(sku).startsWith("MUG")
                                             ? QStringLiteral("Steel Bottle")
                                             : QStringLiteral("Cotton T-Shirt"));
    co().app->answerMapping(items, true, true);
    co().app->answerMapping({{QStringLiteral("WH1"), QStringLiteral("Main Store")}, {QStringLiteral("WH2"), QStringLiteral("Mumbai Warehouse")}},
                            true, true);
    co().ui->answerYesNo(true);
    co().ui->answerOption(2);

    int step = 0;
    int listed = 0, left = -1;
    QStringList homeShots;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *home = dynamic_cast<frmHome *>(w)) {
            if (step == 0) {
                step = 1;
                ScreenDriver(home).screenshot(QStringLiteral("download"), QStringLiteral("route"), shot(QStringLiteral("1-home")));
                QTimer::singleShot(0, home, [home] { ScreenDriver(home).click(QStringLiteral("cmdOrderDownload")); });
            } else if (step == 2) {
                step = 3;
                ScreenDriver(home).screenshot(QStringLiteral("download"), QStringLiteral("route"), shot(QStringLiteral("4-home-again")));
                home->close();
            }
            return;
        }
        auto *screen = dynamic_cast<frmDownloadTran *>(w);
        if (!screen || step != 1)
            return;
        step = 2;
        QTimer::singleShot(0, screen, [&, screen] {
            ScreenDriver d(screen);
            EXPECT_EQ(d.focusedName().toStdString(), "txtNickname");
            d.type(QStringLiteral("Sample Amazon"));
            d.press(Qt::Key_Tab);
            EXPECT_TRUE(d.waitForFocus(QStringLiteral("txtStartDate")));
            d.type(QStringLiteral("10-06-2025"));
            d.press(Qt::Key_Tab);
            d.type(QStringLiteral("12-06-2025"));
            d.press(Qt::Key_Tab);
            EXPECT_TRUE(d.waitForFocus(QStringLiteral("cmdDownload")));
            d.press(Qt::Key_F5);
            listed = screen->ListView1->count();
            d.screenshot(QStringLiteral("download"), QStringLiteral("route"), shot(QStringLiteral("2-downloaded")));
            d.press(Qt::Key_F2);
            left = screen->ListView1->count();
            d.screenshot(QStringLiteral("download"), QStringLiteral("route"), shot(QStringLiteral("3-saved")));
            d.press(Qt::Key_Escape);
        });
    });
    poll.start(50);
    EXPECT_TRUE(standin::startAddOn(co()));
    poll.stop();
    EXPECT_EQ(step, 3);
    EXPECT_GT(listed, 0);
    EXPECT_EQ(left, 0);
    QStringList told;
    for (const auto &s : co().ui->shown())
        told << s.member + QStringLiteral(": ") + s.text;
    EXPECT_TRUE(told.contains(QStringLiteral("showhappymsg:  voucher saving completed."))) << told.join(u'\n').toStdString();
    EXPECT_EQ(told.filter(QStringLiteral("GetOptions:")).size(), 1) << told.join(u'\n').toStdString();
    // No order has two vouchers.
    EXPECT_EQ(co().core->yearPair(2025)
                  .database
                  ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM (SELECT vchno FROM tran1 WHERE vchtype = 9 GROUP BY vchno "
                                                 "HAVING COUNT(*) > 1) AS d"))
                  ->Fields(0)
                  .toLong(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Downloads, Route, ServerKinds(), KindName);

} // namespace
