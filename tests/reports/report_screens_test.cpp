// List of Orders as a user opens it from the menu, with the stand-in engine's windows drawn offscreen: the
// options typed in, then the report screen over orders of three years. The pictures go to the build folder.

#include "report_fixture.h"

#include "support/screen_driver.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vendora;
using namespace vendora::test;

namespace {

class ReportScreens : public ReportCompanyWithOrders
{
protected:
    void SetUp() override
    {
        ReportCompanyWithOrders::SetUp();
        // The engine's screens as windows; the message object stays scripted.
        co().core->scripted = false;
    }
    void TearDown() override
    {
        co().core->scripted = true;
        ReportCompanyWithOrders::TearDown();
    }
};

QWidget *modal(const char *name)
{
    QWidget *w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String(name) ? w : nullptr;
}

TEST_P(ReportScreens, OptionsThenReportFromTheMenu)
{
    const std::string kind = KindName({GetParam(), 0});
    bool optionsSeen = false, reportSeen = false;
    int rows = 0;
    QString status;
    // Waits without blocking the screen's own work: polls again later while the report is generating.
    std::function<void()> onReport = [&] {
        QWidget *screen = modal("frmReport");
        const auto *statusLabel = screen ? screen->findChild<QLabel *>(QStringLiteral("lblStatus")) : nullptr;
        if (!statusLabel || !statusLabel->text().contains(u"Enter => Open")) {
            QTimer::singleShot(20, onReport);
            return;
        }
        reportSeen = true;
        status = statusLabel->text();
        ScreenDriver d(screen);
        rows = screen->findChild<QTableView *>(QStringLiteral("grdReport"))->model()->rowCount();
        d.screenshot(QStringLiteral("reports"), QStringLiteral("orders-listing"), QString::fromStdString(kind));
        d.press(Qt::Key_Escape);
    };
    QTimer::singleShot(0, [&] {
        QWidget *options = modal("frmRepOptions");
        ASSERT_NE(options, nullptr);
        optionsSeen = true;
        ScreenDriver d(options);
        ASSERT_TRUE(d.waitForFocus(QStringLiteral("Option294")));
        for (int i = 0; i < 3; ++i)
            d.press(Qt::Key_Tab);
        d.type(QStringLiteral("01-04-2022"));
        d.press(Qt::Key_Tab);
        d.type(QStringLiteral("31-03-2025"));
        d.press(Qt::Key_Tab);
        d.press(Qt::Key_Tab);
        d.press(Qt::Key_Space); // Include Sale Return
        d.screenshot(QStringLiteral("reports"), QStringLiteral("orders-listing-options"), QString::fromStdString(kind));
        QTimer::singleShot(0, onReport);
        d.press(Qt::Key_Return);
    });
    ScrReps::ShowOrdersListingRep();
    EXPECT_TRUE(optionsSeen);
    EXPECT_TRUE(reportSeen);
    EXPECT_EQ(rows, 26) << "every sale and the return";
    EXPECT_TRUE(status.startsWith(u"26 rows")) << str(status);
    EXPECT_TRUE(co().ui->shown().isEmpty());
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportScreens, ServerKinds(), KindName);

} // namespace
