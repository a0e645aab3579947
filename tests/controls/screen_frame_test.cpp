// The screen frame on a real form, offscreen: title, progress, the command slots, closing, and the
// screenshots of the standard look and of a progress run.

#include "controls_fixture.h"
#include "sample_form.h"

#include "support/screen_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vendora;
using namespace vendora::test;

namespace {

// Each test keeps its form as a local and hands it to open(), which loads it, then creates the
// driver and shows the form through it. The driver is empty until then, so open() comes before
// every click, key or screenshot.
class ScreenFrame : public ControlsTest
{
protected:
    void open(SampleForm &form)
    {
        ASSERT_TRUE(form.load());
        driver = std::make_unique<ScreenDriver>(&form);
        ASSERT_TRUE(driver->show());
    }
    std::unique_ptr<ScreenDriver> driver;
};

TEST_F(ScreenFrame, FillsTheFormBelowItsControls)
{
    SampleForm form;
    open(form);
    EXPECT_EQ(form.frame->geometry(), form.rect());
    // Qt keeps a widget's children in stacking order, so index 0 is painted first and lies under
    // all its siblings.
    EXPECT_EQ(form.children().indexOf(form.frame), 0) << "the frame is at the bottom of the z-order";
    EXPECT_EQ(controls::Tag(form.frame), "NV");
    // childAt gives the topmost visible child at the point. A frame that fills the form would be
    // returned here if it lay above the button.
    EXPECT_EQ(form.childAt(form.cmdSave->geometry().center()), static_cast<QWidget *>(form.cmdSave->button()));
    form.resize(700, 500);
    EXPECT_EQ(form.frame->size(), QSize(700, 500));
    const QString shot = driver->screenshot("controls", "frmSample", "standard");
    EXPECT_FALSE(shot.isEmpty());
}

TEST_F(ScreenFrame, TitleIsTwoBlanksAndTheTrimmedText)
{
    SampleForm form;
    open(form);
    // Three leading and two trailing blanks go, then exactly two are put in front, whatever the
    // caller passed.
    form.frame->setTitle(QStringLiteral("   Order Configuration  "));
    EXPECT_EQ(form.frame->Title(), "  Order Configuration");
}

TEST_F(ScreenFrame, ProgressShowsTheWholePercent)
{
    SampleForm form;
    open(form);
    TavoFHF &f = *form.frame;
    auto *message = form.findChild<QLabel *>(QStringLiteral("lblMsg"));
    // The track's width comes in twips and the bar's in pixels, so it is converted before the two
    // are compared. A track of zero would let the width checks below pass without proving
    // anything, hence the ASSERT.
    const int track = controls::twipsToPixels(f.GetProgressBarMaxWidth());
    ASSERT_GT(track, 0);

    // The progress display takes the place of the message label until EndAnimation, and it starts
    // at 0% before the first update.
    f.StartAnimation();
    EXPECT_TRUE(f.progressShown());
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(f.progressCaption(), "0%");
    f.UpdateProgressBar(0);
    EXPECT_EQ(f.progressBarWidth(), 0);
    EXPECT_EQ(f.progressCaption(), "0%");
    // The caption cuts the fraction off (33.7 gives 33%), while the bar uses the full value, 0.337
    // of the track. One pixel of tolerance covers the rounding.
    f.UpdateProgressBar(33.7, QStringLiteral("Downloading orders"));
    EXPECT_EQ(f.progressCaption(), "33%");
    EXPECT_NEAR(f.progressBarWidth(), track * 0.337, 1.0);
    driver->screenshot("controls", "frmSample", "progress");
    f.UpdateProgressBar(100);
    EXPECT_EQ(f.progressBarWidth(), track);
    EXPECT_EQ(f.progressCaption(), "100%");

    // Ending the run has to bring the label back with the text it had before, not with the caption
    // of the last update.
    f.EndAnimation();
    EXPECT_FALSE(f.progressShown());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "F2 => Save    Esc => Quit");
}

TEST_F(ScreenFrame, EndAnimationWithoutAStartKeepsTheStatusLine)
{
    SampleForm form;
    open(form);
    form.frame->EndAnimation();
    EXPECT_FALSE(form.frame->progressShown());
    EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("lblMsg"))->isVisible());
}

TEST_F(ScreenFrame, WithoutBarOrMessageTheUpdateStillLetsEventsRun)
{
    SampleForm form;
    open(form);
    form.frame->setShowProgressBar(false);
    bool ran = false;
    // A timer of 0 ms fires only when events are processed. The test never does that itself, so
    // `ran` turns true only if the frame's own calls let events through.
    QTimer::singleShot(0, &form, [&ran] { ran = true; });
    form.frame->StartAnimation();
    form.frame->UpdateProgressBar(50, QStringLiteral("hidden"));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(form.frame->progressShown());
    // With the bar switched off, the update's text must not replace the status line.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblMsg"))->text(), "F2 => Save    Esc => Quit");
}

TEST_F(ScreenFrame, AQueuedQuitClickStopsARun)
{
    SampleForm form;
    open(form);
    // The answer is set before the click on cmdRun, because the question comes up while that click
    // is still being handled.
    ui->answerYesNo(true);
    // The click waits in the queue until the run lets events through.
    QTimer::singleShot(20, &form, [this, &form] {
        // This runs nested inside the run, so the progress display is still up when the quit click
        // goes out.
        EXPECT_TRUE(form.frame->progressShown());
        driver->screenshot("controls", "frmSample", "run");
        driver->click(QStringLiteral("cmdQuit"));
    });
    driver->click(QStringLiteral("cmdRun"));
    // The quit click is logged between start and stop, which shows that it was handled during the
    // run and not after it.
    EXPECT_EQ(form.log, QStringList({"run started", "cmdQuit.Click", "run stopped"}));
    EXPECT_EQ(shown(), QStringList({"AskYesNo: Are you sure you want to abort the process ?"}));
    EXPECT_EQ(ui->shown().first().title, "Confirmation");
    // During a run, Quit ends the run and leaves the screen open.
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.frame->progressShown());
}

TEST_F(ScreenFrame, TheCloseButtonAsksTheFormToClose)
{
    SampleForm form;
    open(form);
    form.refuseClose = true;
    driver->click(QStringLiteral("lblClose"));
    EXPECT_TRUE(form.isVisible());
    form.refuseClose = false;
    driver->click(QStringLiteral("lblClose"));
    EXPECT_FALSE(form.isVisible());
    // Both clicks reach QueryUnload, so the first one was refused there and not simply ignored.
    EXPECT_EQ(form.log, QStringList({"form.QueryUnload", "form.QueryUnload"}));
}

// A screen with a frame and no keys of its own.
class BareForm : public ScreenForm
{
public:
    BareForm()
    {
        setObjectName(QStringLiteral("frmBare"));
        resize(300, 200);
        new TavoFHF(this);
        // The line edit gives the screen a widget that can hold the keyboard focus.
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtOnly"));
        box->setGeometry(20, 60, 120, 22);
    }
};

TEST_F(ScreenFrame, AltF4ClosesAScreenWithoutKeysOfItsOwn)
{
    BareForm form;
    ASSERT_TRUE(form.load());
    // open() takes a SampleForm, so this test has a driver of its own. It is declared after the
    // form and is therefore destroyed before it.
    ScreenDriver d(&form);
    ASSERT_TRUE(d.show());
    d.press(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form.isVisible());
}

// ---------------------------------------------------------------------------------------------------
// Command slots (off on every screen, laid out when switched on).

class FrameCommands : public ScreenFrame
{
protected:
    // Slots are numbered from 1. SetTitleControls comes last, when the count, texts and keys are
    // in place.
    void switchOn(TavoFHF &f)
    {
        f.setShowCommands(true);
        f.setCommandCount(3);
        for (int i = 1; i <= 3; ++i) {
            f.setCommandText(i, QStringLiteral("Cmd %1").arg(i));
            f.setCommandKey(i, QStringLiteral("K%1").arg(i));
        }
        // This replaces the loop's "K3" with slot 2's key in lower case. A test can then tell the
        // two slots apart by case in CommandClick, and see that GetCommandIndex ignores case.
        f.setCommandKey(3, QStringLiteral("k2"));
        f.SetTitleControls();
    }
};

TEST_F(FrameCommands, ASecondClickWhileOneRunsDoesNothing)
{
    SampleForm form;
    open(form);
    switchOn(*form.frame);
    QStringList keys;
    QObject::connect(form.frame, &TavoFHF::CommandClick, &form, [&](QString &key) {
        keys << key;
        // The size check lets only the first click send another one. If that nested click got
        // through, `keys` would hold "K2" twice.
        if (keys.size() == 1)
            driver->click(QStringLiteral("lblCommand2")); // while the first click is handled
    });
    driver->click(QStringLiteral("lblCommand2"));
    EXPECT_EQ(keys, QStringList({"K2"}));
    // The flag has to be down again once the click returns, or the click on slot 3 below would be
    // swallowed.
    EXPECT_FALSE(form.frame->CommandRunning);
    driver->click(QStringLiteral("lblCommand3"));
    EXPECT_EQ(keys, QStringList({"K2", "k2"}));
    driver->screenshot("controls", "frmSample", "commands");
}

TEST_F(FrameCommands, ADisabledSlotRaisesNothing)
{
    SampleForm form;
    open(form);
    switchOn(*form.frame);
    form.frame->setEnableCommand(2, false);
    int clicks = 0;
    QObject::connect(form.frame, &TavoFHF::CommandClick, &form, [&](QString &) { ++clicks; });
    driver->click(QStringLiteral("lblCommand2"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(FrameCommands, IndexesOutsideTheSlotsAreIgnored)
{
    SampleForm form;
    open(form);
    TavoFHF &f = *form.frame;
    switchOn(f);
    f.setCommandText(11, QStringLiteral("eleven"));
    EXPECT_EQ(f.CommandText(11), "");
    EXPECT_EQ(f.CommandWidth(0), 0);
    EXPECT_EQ(f.GetCommandKey(12), "");
    // 0 stands for "no such key", which cannot clash with a slot because slots start at 1. A blank
    // key matches nothing.
    EXPECT_EQ(f.GetCommandIndex(QStringLiteral("  ")), 0);
    EXPECT_EQ(f.GetCommandIndex(QStringLiteral("K2")), 2); // slot 3's "k2" matches too; the lower slot wins
    EXPECT_EQ(f.GetCommandIndex(QStringLiteral("K9")), 0);
}

} // namespace
