// frmDownloadTran offscreen with real keys and clicks over a sample company and the maker services on
// loopback (screenshots in screenshots/download/).

#include "download_fixture.h"

#include "download/frm_download_tran.h"

#include "controls/list_view.h"
#include "controls/tavo_command.h"
#include "controls/tavo_text.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;

namespace {

// Plays a user at frmDownloadTran: every test links accounts and fills the service's sample data
// first, then calls open(), because the form picks its starting focus from the accounts it finds.
// Keys go through the driver, and pressing F5 returns only when the download is over, so whatever
// must happen during a run hangs on a QTimer started before the key. Answers to Yes/No questions
// are queued ahead with answerYesNo and used up in order. Afterwards shownOf() gives the messages
// that appeared, and the list, the logic's tick count and the service's request counts show how
// the run ended.
class DownloadScreen : public DownloadCompany
{
protected:
    std::unique_ptr<frmDownloadTran> form;
    std::unique_ptr<ScreenDriver> driver;
    RecordingShell shell;

    // The form is hidden rather than closed, since closing can raise the quit or abort question
    // with no answer queued. The driver works on the raw form pointer and so goes first, and the
    // form goes before the company it was loaded from.
    void TearDown() override
    {
        if (form && form->isVisible()) {
            form->hide();
        }
        driver.reset();
        form.reset();
        DownloadCompany::TearDown();
    }

    // A failed step is recorded but does not stop the test. The returned reference lives until
    // form is reset, so a test that opens the form twice must first reset driver and then form, or
    // the old driver would outlive its window.
    frmDownloadTran &open()
    {
        form = std::make_unique<frmDownloadTran>();
        EXPECT_TRUE(form->load());
        driver = std::make_unique<ScreenDriver>(form.get());
        EXPECT_TRUE(driver->show());
        return *form;
    }

    // Keeps order and repeats, so comparing the result with a list also checks how many times the
    // message appeared.
    QStringList shownOf(const char *member)
    {
        QStringList out;
        for (const auto &s : co().ui->shown())
            if (s.member == QLatin1String(member))
                out << s.text;
        return out;
    }

    // Types a date into the focused date box and leaves it forward.
    void enterDate(const char *text)
    {
        driver->type(QLatin1String(text));
        driver->press(Qt::Key_Tab);
    }
};

TEST_P(DownloadScreen, EmptyWithTwoAccountsThenQuit)
{
    // With two accounts none is chosen for the user, so the focus waits on the nickname; with a
    // single link the other tests start on txtStartDate.
    addLink(AmazonId);
    addLink(ShopifyId);
    frmDownloadTran &f = open();
    EXPECT_EQ(str(driver->focusedName()), "txtNickname");
    EXPECT_EQ(str(f.lblHeading->text()), "Download Orders / Returns");
    EXPECT_EQ(str(f.lblOrderCount->text()), "--");
    EXPECT_FALSE(f.chkSkip->isVisible());
    driver->screenshot(QStringLiteral("download"), QStringLiteral("frmDownloadTran"), QStringLiteral("empty"));
    // Nothing listed: Esc closes at once.
    driver->press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(shownOf("AskYesNo").isEmpty());
}

TEST_P(DownloadScreen, AmazonWithTwoGstinsDownloadedAndSavedByKeys)
{
    agg->data().secondSellerGstin = SecondGstin;
    agg->data().ordersPerDay = 6;
    const udtEEMPDet amazon = addLink(AmazonId, true);
    udtMPConfig second = ws().gMPConfigs->Item(1);
    // The copy differs from the first configuration only in its GSTIN id, which is set before the
    // key is built from the record.
    second.GSTINID = 2;
    ws().gMPConfigs->Add(second, CCommonFunctions::MPConfigKey(second));
    premapAll();
    frmDownloadTran &f = open();
    // The only account is applied and the focus starts on the period.
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtStartDate")));
    EXPECT_EQ(str(f.txtNickname->Text()), str(amazon.Nickname));
    EXPECT_EQ(str(f.lblMP->text()), "Marketplace : Amazon");

    enterDate("10-06-2024");
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtEndDate")));
    enterDate("19-06-2024"); // nine calendar days
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtEndDate")));
    // 10 to 19 June differ by 9 days, more than the 7 allowed, so the message comes up once and
    // the focus stays on the end date for the correction.
    EXPECT_EQ(shownOf("ShowSorryMsg"), QStringList{QStringLiteral("Difference between Start Date and End Date should not be greater than 7 days.")});
    enterDate("12-06-2024");
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("cmdDownload")));

    driver->press(Qt::Key_F5);
    const int rows = f.ListView1->count();
    // 10 to 12 June counts both ends: 3 days of 6 orders give 18, and the returns come on top. It
    // is an ASSERT because the lines below read row 0.
    ASSERT_EQ(rows, 18 + f.logic().st.ReturnRowCount);
    EXPECT_EQ(f.logic().tickedCount(), rows);
    EXPECT_TRUE(f.chkSelectAll->isChecked());
    EXPECT_EQ(f.ListView1->columnCount(), 9);
    QSet<QString> gstins;
    for (int r = 0; r < rows; ++r)
        gstins.insert(ListView::subItem(f.ListView1->item(r), 8));
    EXPECT_EQ(gstins.size(), 2);
    EXPECT_EQ(str(f.ListView1->item(0)->toolTip(6)), str(ListView::subItem(f.ListView1->item(0), 6)));
    // The label counts the orders alone, without the return rows.
    EXPECT_EQ(str(f.lblOrderCount->text()), "18.00");
    EXPECT_GE(f.progressLog().count(100.0), 2); // the order page and the return page ran to their end
    EXPECT_TRUE(driver->waitForFocus(QStringLiteral("ListView1")));
    driver->screenshot(QStringLiteral("download"), QStringLiteral("frmDownloadTran"), QStringLiteral("amazon-two-gstins"));

    // Select All clears and ticks every row; Ctrl+C copies the selected rows.
    driver->click(QStringLiteral("chkSelectAll"));
    EXPECT_EQ(f.logic().tickedCount(), 0);
    driver->click(QStringLiteral("chkSelectAll"));
    EXPECT_EQ(f.logic().tickedCount(), rows);
    f.ListView1->setFocus();
    driver->press(Qt::Key_A, Qt::ControlModifier);
    driver->press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(shell.clipboard.count(QStringLiteral("\r\n")), rows);
    EXPECT_TRUE(shell.clipboard.contains(ListView::subItem(f.ListView1->item(0), 2)));

    // F2 saves every row, pass by pass, the progress drawn per voucher.
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    // The log still holds the entries of the download, so only the growth from here on belongs to
    // the save: at least two entries a row.
    const int before = int(f.progressLog().size());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(shownOf("showhappymsg"), QStringList{QStringLiteral(" voucher saving completed.")}) << str(shownOf("ShowSorryMsg").join(u'\n'));
    EXPECT_EQ(f.ListView1->count(), 0);
    EXPECT_EQ(str(f.lblOrderCount->text()), "0.00");
    EXPECT_GE(int(f.progressLog().size()) - before, 2 * rows);
}

TEST_P(DownloadScreen, EscAndCloseWhileRunning)
{
    agg->data().ordersPerDay = 10;
    addLink(AmazonId);
    premapAll();
    frmDownloadTran &f = open();
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtStartDate")));
    enterDate("10-06-2024");
    enterDate("17-06-2024");
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("cmdDownload")));

    co().ui->answerYesNo(false); // Esc: do not abort
    co().ui->answerYesNo(false); // close: do not abort
    co().ui->answerYesNo(true);  // Esc: abort
    // The stage of the script below: 0 waits for the first Esc, 1 for the close, 2 for the second
    // Esc.
    int ticks = 0;
    bool visibleAfterClose = false;
    int rowsAtAbort = 0;
    QTimer timer;
    // A zero interval fires whenever the event loop runs, so the handler gets its turn between
    // rows while press(F5) is still waiting.
    timer.setInterval(0);
    // Keys while rows arrive: Esc (No), a close of the window (No), Esc (Yes).
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!f.logic().inRun() || !f.logic().st.ProcessRunning)
            return;
        const int rows = f.ListView1->count();
        // The stage moves on before the key is sent, so a timer shot that arrives while the
        // question is handled cannot send the same key twice. Reaching 4 and then 6 rows also
        // shows that the run went on after each No.
        if (ticks == 0 && rows >= 2) {
            ++ticks;
            driver->press(Qt::Key_Escape);
        } else if (ticks == 1 && rows >= 4) {
            ++ticks;
            f.close();
            visibleAfterClose = f.isVisible();
        } else if (ticks == 2 && rows >= 6) {
            ++ticks;
            driver->press(Qt::Key_Escape);
            // rows was read before Esc, so finding the same count after the run proves that no row
            // was added once Yes was given.
            rowsAtAbort = rows;
            timer.stop();
        }
    });
    timer.start();
    driver->press(Qt::Key_F5);
    timer.stop();
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(shownOf("AskYesNo"), (QStringList{QStringLiteral("Are you sure you want to abort the process ?"),
                                                QStringLiteral("Are you sure you want to abort the process ?"),
                                                QStringLiteral("Are you sure you want to abort the process ?")}));
    // Yes stopped the download before the next row; the rows so far are listed and ticked.
    EXPECT_GT(f.ListView1->count(), 0);
    EXPECT_EQ(f.ListView1->count(), rowsAtAbort);
    EXPECT_LT(f.ListView1->count(), 88);
    EXPECT_EQ(f.logic().tickedCount(), f.ListView1->count());
    EXPECT_TRUE(f.cmdDownload->isEnabled());

    // With rows listed, Esc asks before it closes.
    co().ui->clearRecords();
    co().ui->answerYesNo(false);
    driver->press(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    co().ui->answerYesNo(true);
    driver->press(Qt::Key_Escape);
    EXPECT_EQ(shownOf("AskYesNo"), (QStringList{QStringLiteral("Are you sure you want to quit ?"), QStringLiteral("Are you sure you want to quit ?")}));
    EXPECT_FALSE(f.isVisible());
}

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject
{
public:
    // Installed on the application, the filter sees the events of every widget, and eventFilter()
    // narrows them to this window and its children. The window pointer is only compared, never
    // owned.
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == m_window)
                ++paints;
        // Returning false lets the paint event reach its widget, so counting does not change what
        // is drawn.
        return false;
    }

private:
    QWidget *m_window;
};

// The second order page stalls: the window keeps painting meanwhile and Esc reaches the abort question.
// Yes stops the request at once, starts no further attempt and ends the fetch as an abort with the first
// page's rows listed; No lets the fetch go on to the client's time-out, which ends it with the service's
// message after every attempt.
TEST_P(DownloadScreen, AStalledPageKeepsTheWindowLiveAndEscAbortsIt)
{
    agg->data().ordersPerDay = 10; // 80 orders, 50 on the first page
    addLink(AmazonId);
    premapAll();
    // The limit lies above the time-outs of both cases, 20000 and 1200, so it is the client or the
    // user that ends the wait.
    server.setStallLimit(30000);
    struct Case
    {
        const char *what;
        bool abort;
        int timeoutMs;
    };
    // The Yes case has a long time-out so that a quick end can only come from the answer; the No
    // case has a short one because it must sit through all attempts.
    for (const Case &c : {Case{"Yes", true, 20000}, Case{"No", false, 1200}}) {
        SCOPED_TRACE(c.what);
        settings.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QString::number(c.timeoutMs));
        // The new time-out has to be reloaded before the form opens and downloads.
        services::reloadServiceSettings();
        agg->setPageFault(5001, 2, makerweb::AggregatorStandin::PageFault::Stall);
        frmDownloadTran &f = open();
        ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtStartDate")));
        enterDate("10-06-2024");
        enterDate("17-06-2024");
        ASSERT_TRUE(driver->waitForFocus(QStringLiteral("cmdDownload")));
        co().ui->clearRecords();
        co().ui->answerYesNo(c.abort);

        PaintCounter counter(&f);
        QElapsedTimer sinceStall;
        QElapsedTimer sinceEsc;
        // Stays -1 if the handler never gets as far as Esc, which makes the paint check below
        // fail.
        int paintsInStall = -1;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Fifty rows listed and a second request counted mean that the first page is done and
            // the stalled one is being awaited.
            if (f.ListView1->count() < 50 || agg->pageRequests(5001) < 2)
                return;
            if (!sinceStall.isValid()) {
                sinceStall.start();
                counter.paints = 0;
            }
            // Asks for a repaint on each shot, since an idle window would have nothing to paint.
            // The paint only arrives if the event loop keeps running.
            f.lblHeading->update();
            // 400 ms of waiting fits inside the first attempt even with the 1200 ms time-out.
            if (sinceStall.elapsed() < 400)
                return;
            timer.stop();
            paintsInStall = counter.paints;
            sinceEsc.start();
            driver->press(Qt::Key_Escape);
        });
        timer.start();
        QElapsedTimer run;
        run.start();
        driver->press(Qt::Key_F5);
        // Read as soon as F5 returns, so it is the time from Esc to the end of the run, with the
        // scripted answer included.
        const qint64 afterEsc = sinceEsc.isValid() ? sinceEsc.elapsed() : -1;
        timer.stop();

        EXPECT_GT(paintsInStall, 0) << "the window must paint while the page is awaited";
        EXPECT_EQ(shownOf("AskYesNo"), QStringList{QStringLiteral("Are you sure you want to abort the process ?")});
        EXPECT_EQ(f.ListView1->count(), 50);
        EXPECT_EQ(f.logic().tickedCount(), 50);
        EXPECT_EQ(agg->pageRequests(5011), 0);
        EXPECT_TRUE(f.cmdDownload->isEnabled());
        if (c.abort) {
            // Needed beside the upper limit: the -1 of an Esc that was never sent would pass as
            // less than 3000.
            EXPECT_GE(afterEsc, 0);
            EXPECT_LT(afterEsc, 3000) << "Yes must end the fetch well before the time-out";
            EXPECT_EQ(agg->pageRequests(5001), 2) << "no further attempt after Yes";
            EXPECT_TRUE(shownOf("ShowSorryMsg").isEmpty()) << str(shownOf("ShowSorryMsg").join(u'\n'));
        } else {
            // Three attempts of 1200 ms each add up to at least 3600 ms.
            EXPECT_GE(run.elapsed(), 3 * c.timeoutMs);
            EXPECT_EQ(agg->pageRequests(5001), 4) << "the first page and three attempts of the second";
            const QStringList errors = shownOf("ShowSorryMsg");
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.first().contains(QStringLiteral("timed out"))) << str(errors.first());
        }
        // The second case opens a new form, so this one is taken down in the same order as in
        // TearDown().
        form->hide();
        driver.reset();
        form.reset();
    }
}

TEST_P(DownloadScreen, ShopifyRedRows)
{
    agg->data().ordersPerDay = 20;
    addLink(ShopifyId);
    premapAll();
    frmDownloadTran &f = open();
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtStartDate")));
    EXPECT_TRUE(f.chkSkip->isVisible());
    EXPECT_TRUE(f.lblNote->isVisible());
    // Returns cannot be chosen for a Shopify account, while its skip option and note are visible.
    EXPECT_FALSE(f.chkReturns->isEnabled());
    enterDate("10-06-2024");
    enterDate("11-06-2024");
    driver->press(Qt::Key_F5);
    ASSERT_GT(f.ListView1->count(), 0);
    // Counts the rows whose column 1 is drawn in red; the sample orders must yield at least one.
    int red = 0;
    for (int r = 0; r < f.ListView1->count(); ++r)
        red += f.ListView1->item(r)->foreground(1).color() == QColor(Qt::red) ? 1 : 0;
    EXPECT_GT(red, 0);
    // Shopify lists 5 columns where Amazon has 9.
    EXPECT_EQ(f.ListView1->columnCount(), 5);
    driver->screenshot(QStringLiteral("download"), QStringLiteral("frmDownloadTran"), QStringLiteral("shopify-red-rows"));
}

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadScreen, ServerKinds(), KindName);

} // namespace
