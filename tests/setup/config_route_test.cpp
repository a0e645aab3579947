// The way a user reaches the order configuration in the stand-in host, offscreen: the add-on started from
// the host window's menu on the demo company of scripts/run, the home screen's Administration menu, Order
// Configuration with a linked account's configuration, an edit saved and shown on reopening, and Add GSTIN.

#include "tavo/activation.h"
#include "tavo/demo_company.h"
#include "tavo/dialog_script.h"
#include "tavo/host_window.h"

#include "controls/tavo_text.h"
#include "entry/frm_home.h"
#include "makerweb/server.h"
#include "setup/frm_add_gstin.h"
#include "setup/frm_config.h"
#include "state/working_state.h"
#include "support/active_company.h"
#include "support/demo_fixture.h"
#include "support/screen_driver.h"
#include "support/test_settings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;
using makerweb::Server;

namespace {

class ConfigRoute : public DemoCompanyOnServer
{
};

// Clicks the menu item as a user does, on the menu popped up by the Administration button.
void clickAdminItem(frmHome &home, const QString &name)
{
    ScreenDriver(&home).click(QStringLiteral("cmdAdmin"));
    QMenu *menu = home.adminMenu();
    for (QAction *a : menu->actions())
        if (a->objectName() == name) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no menu item " << name.toStdString();
}

TEST_P(ConfigRoute, FromTheHostWindowToAnEditShownOnReopening)
{
    try {
        standin::seedDemoCompany(co());
    } catch (const RuntimeError &e) {
        FAIL() << e.description().toStdString();
    }
    standin::HostWindow window(co());
    window.show();

    // What the user does on each window as it comes up; each step runs once, after the window is active.
    int homeVisits = 0;
    int configVisits = 0;
    QString cityShownOnReopening;
    QString gstinHeading;
    bool busy = false;
    const auto later = [&](std::function<void()> step) {
        busy = true;
        QTimer::singleShot(0, [&busy, step] {
            busy = false;
            step();
        });
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (busy || !w || !w->isVisible())
            return;
        // Back from a dialog the home screen takes clicks only; keys go to a window once it is active.
        if (auto *home = dynamic_cast<frmHome *>(w)) {
            if (++homeVisits <= 2)
                later([home] { clickAdminItem(*home, QStringLiteral("mnuOrderConfiguration")); });
            else
                later([home] { home->close(); });
        } else if (!QTest::qWaitForWindowActive(w, 50)) {
            return;
        } else if (auto *config = dynamic_cast<frmConfig *>(w)) {
            if (config->property("visited").toBool())
                return;
            config->setProperty("visited", true);
            ++configVisits;
            if (configVisits == 1) {
                later([config] {
                    ScreenDriver driver(config);
                    driver.screenshot(QStringLiteral("setup"), QStringLiteral("frmConfig"),
                                      QStringLiteral("route"));
                    QTest::qWaitForWindowActive(config);
                    driver.click(QStringLiteral("lblCity"));
                    EXPECT_TRUE(driver.waitForFocus(QStringLiteral("txtCity"))) << str(driver.focusedName());
                    driver.press(Qt::Key_End);
                    driver.type(QStringLiteral(" East"));
                    driver.press(Qt::Key_F2);
                });
            } else {
                cityShownOnReopening = config->box(QStringLiteral("txtCity"))->Text();
                later([config] {
                    ScreenDriver driver(config);
                    QTest::qWaitForWindowActive(config);
                    driver.click(QStringLiteral("lblMultiGSTIN"));
                    EXPECT_TRUE(driver.waitForFocus(QStringLiteral("txtMultiGSTIN"))) << str(driver.focusedName());
                    driver.press(Qt::Key_Y);
                    driver.press(Qt::Key_Tab);
                    driver.click(QStringLiteral("cmdAddGSTIN"));
                });
            }
        } else if (auto *gstin = dynamic_cast<frmAddGSTIN *>(w)) {
            gstinHeading = gstin->lblHeading->text();
            later([gstin] {
                ScreenDriver driver(gstin);
                driver.screenshot(QStringLiteral("setup"), QStringLiteral("frmAddGSTIN"), QStringLiteral("route"));
                driver.press(Qt::Key_Escape);
                if (auto *config = dynamic_cast<frmConfig *>(QApplication::activeModalWidget()))
                    ScreenDriver(config).press(Qt::Key_Escape);
            });
        } else {
            later([w] { w->close(); });
        }
    });
    poll.start(50);
    // A window left open by a failed step is closed, so the test ends.
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        QStringList said;
        for (const auto &m : co().ui->shown())
            said << m.member + QStringLiteral(": ") + m.text;
        ADD_FAILURE() << "the route did not end; the screens said:\n" << said.join(QLatin1Char(10)).toStdString();
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    deadline.start(60000);
    // The save's questions: the demo's sale and return series are switched to manual numbering, and their
    // billing details are switched on in the host's series settings.
    co().ui->answerYesNo(true);
    standin::SeriesSettings billing;
    billing.billingDetails = true;
    for (int series = 0; series < 2; ++series) {
        co().ui->answerYesNo(true);
        co().app->script().answerSeriesSettings(billing);
    }
    window.startAddOnAction()->trigger();
    deadline.stop();
    poll.stop();

    EXPECT_EQ(configVisits, 2);
    EXPECT_EQ(homeVisits, 3);
    const QStringList shown = [&] {
        QStringList out;
        for (const auto &s : co().ui->shown())
            out << s.member + QStringLiteral(": ") + s.text;
        return out;
    }();
    EXPECT_TRUE(shown.contains(QStringLiteral("showhappymsg: Configurations updated successfully."))) << shown.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(cityShownOnReopening.endsWith(QStringLiteral(" East"))) << cityShownOnReopening.toStdString();
    EXPECT_EQ(gstinHeading, QStringLiteral("Add GSTIN"));
}

INSTANTIATE_TEST_SUITE_P(Servers, ConfigRoute, ServerKinds(), KindName);

} // namespace
