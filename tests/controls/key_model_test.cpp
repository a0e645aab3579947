// The one key model on a sample screen, driven offscreen with real keys through its window: each row is a
// start, the keys pressed and the events the screen saw, in order.

#include "controls_fixture.h"
#include "sample_form.h"

#include "controls/host_calls.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace vendora;
using namespace vendora::test;

namespace {

struct Key
{
    Qt::Key key;
    // Defaults to none, so a row can write a plain key as {Qt::Key_Tab} and name modifiers only
    // where it needs them, as in {Qt::Key_S, kCtrl}.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The rows fill these fields by position, so a new field belongs at the end, with a default. Put
// in the middle, it would shift the values of the rows that already reach past it.
struct KeyRow
{
    // Becomes the last part of the test's name, so it must be unique in the table and keep to
    // letters and digits; gtest refuses blanks and punctuation.
    const char *name;
    QString start;          // the control that has the focus first
    QList<Key> keys;
    QStringList log;        // what the screen saw
    QString focusAfter;     // "" : where it started
    // False expects the screen to be closed after the last key; focusAfter is then not compared.
    bool openAfter = true;
    // Runs once the form is loaded and shown, but before the focus is set and the log cleared, so
    // events it causes itself do not count.
    std::function<void(SampleForm &, KeyTakingHostApp &, standin::StandinHostUI &)> setup = {};
    // Runs after the other comparisons, while the form still exists. It is for results the log
    // does not show, such as the text in a box.
    std::function<void(SampleForm &)> check = {};
    // Keep the key presses of Shift, Ctrl and Alt themselves in the log (they are previewed like any key).
    bool withModifierKeys = false;
    int beeps = 0; // beeps the keys gave
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// KeyRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyRow &row, std::ostream *os)
{
    *os << row.name;
}

// The log without the presses of the modifier keys (codes 16, 17, 18), which every row with a modifier has.
QStringList withoutModifierKeys(const QStringList &log)
{
    // A blank must follow the code, so only 16 to 18 match: "form.KeyDown 17 2" goes,
    // "form.KeyDown 113 0" stays. Lines of the host and KeyPress lines do not fit the pattern and
    // are kept.
    static const QRegularExpression modifierKey(QStringLiteral("\\.Key(Down|Up) 1[678] \\d+$"));
    QStringList out;
    for (const QString &line : log)
        if (!modifierKey.match(line).hasMatch())
            out << line;
    return out;
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// In the expected logs KeyDown and KeyUp carry the key code and the sum of 1 for Shift, 2 for Ctrl
// and 4 for Alt, so "77 6" is M with Ctrl and Alt. KeyPress carries the character instead: a plain
// A gives KeyDown 65 but KeyPress 97, and Ctrl+C gives KeyPress 3. Where the host is asked it
// comes first, then the form, then the control.
QList<KeyRow> rows()
{
    // A key can stop on its way, and its part of the log then ends early. Ctrl+S taken by the host
    // leaves only "host 83 2", and x in the digits-only txtDate stops after form.KeyPress 120 with
    // one beep. F2 breaks the usual order: the box is read and validated before the form sees the
    // key, so a rejecting box leaves its own two lines and no form.Save.
    return {
        {"TabFollowsTabIndexNotCreationOrder", "txtName", {{Qt::Key_Tab}},
         {"form.KeyDown 9 0", "txtName.KeyDown 9 0"}, "txtDate"},
        {"TabLeavesTheListByTabIndex", "lstItems", {{Qt::Key_Tab}}, {"form.KeyDown 9 0", "lstItems.KeyDown 9 0"}, "cmdSave"},
        {"ShiftTabWrapsRoundToTheLast", "txtName", {{Qt::Key_Backtab, kShift}},
         {"form.KeyDown 9 1", "txtName.KeyDown 9 1"}, "chkOption"},
        {"TabIntoAFrameAndOutAgain", "chkOption", {{Qt::Key_Tab}}, {"form.KeyDown 9 0", "chkOption.KeyDown 9 0"}, "txtName"},
        {"EscDoesNotCloseThroughQDialog", "txtName", {{Qt::Key_Escape}},
         {"form.KeyDown 27 0", "txtName.KeyDown 27 0", "form.KeyPress 27", "txtName.KeyPress 27"}, ""},
        {"EnterOnAFocusedButtonClicksNothing", "cmdSave", {{Qt::Key_Return}},
         {"form.KeyDown 13 0", "cmdSave.KeyDown 13 0", "form.KeyPress 13", "cmdSave.KeyPress 13"}, ""},
        {"EnterInABoxClicksNoDefaultButton", "txtName", {{Qt::Key_Enter, Qt::KeypadModifier}},
         {"form.KeyDown 13 0", "txtName.KeyDown 13 0", "form.KeyPress 13", "txtName.KeyPress 13"}, ""},
        {"SpaceClicksTheFocusedButton", "cmdSave", {{Qt::Key_Space}},
         {"form.KeyDown 32 0", "cmdSave.KeyDown 32 0", "form.KeyPress 32", "cmdSave.KeyPress 32", "cmdSave.Click"}, ""},
        {"AKeyTheHostTakesNeverReachesTheControl", "txtName", {{Qt::Key_S, kCtrl}}, {"host 83 2"}, "", true,
         [](SampleForm &, KeyTakingHostApp &app, standin::StandinHostUI &) { app.take(83, 2); }},
        {"AHostKeyTheHostLeavesGoesOn", "txtName", {{Qt::Key_C, kCtrl}},
         {"host 67 2", "form.KeyDown 67 2", "txtName.KeyDown 67 2", "form.KeyPress 3", "txtName.KeyPress 3"}, ""},
        {"CtrlVStillPastesIntoTheBox", "txtName", {{Qt::Key_V, kCtrl}},
         {"host 86 2", "form.KeyDown 86 2", "txtName.KeyDown 86 2", "form.KeyPress 22", "txtName.KeyPress 22"}, "", true,
         [](SampleForm &, KeyTakingHostApp &, standin::StandinHostUI &) { QGuiApplication::clipboard()->setText(QStringLiteral("paste me")); },
         [](SampleForm &f) { EXPECT_EQ(f.txtName->edit->text(), "paste me"); }},
        {"AltMIsNotTheHosts", "txtName", {{Qt::Key_M, kAlt}}, {"form.KeyDown 77 4", "txtName.KeyDown 77 4"}, ""},
        {"CtrlAltMIsTheHosts", "txtName", {{Qt::Key_M, kCtrl | kAlt}},
         {"host 77 6", "form.KeyDown 77 6", "txtName.KeyDown 77 6"}, ""},
        {"AMnemonicDoesNotFireBeforeTheForm", "txtName", {{Qt::Key_D, kAlt}},
         {"host 68 4", "form.KeyDown 68 4", "txtName.KeyDown 68 4"}, "", true, {},
         [](SampleForm &f) { EXPECT_FALSE(f.chkOption->isChecked()); }},
        {"F2SavesAValidBox", "txtName", {{Qt::Key_F2}},
         {"txtName.UpdateTextBoxVals", "txtName.ValidateEntry", "form.KeyDown 113 0", "form.Save"}, ""},
        {"F2IsZeroedByAnInvalidBox", "txtName", {{Qt::Key_F2}}, {"txtName.UpdateTextBoxVals", "txtName.ValidateEntry"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.txtName->rejects = true; }},
        {"F2IsZeroedWhenTheBoxCouldNotReadItsEntry", "txtDate", {{Qt::Key_F2}},
         {"txtDate.UpdateTextBoxVals", "txtDate.ValidateEntry"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.txtDate->commitFails = true; }},
        {"F2OnAButtonValidatesNothing", "cmdSave", {{Qt::Key_F2}}, {"form.KeyDown 113 0", "form.Save"}, ""},
        {"AltF4Closes", "txtName", {{Qt::Key_F4, kAlt}}, {"form.KeyDown 115 4", "form.QueryUnload"}, "", false},
        {"AltF4StaysWithDontCloseOnAltF4", "txtName", {{Qt::Key_F4, kAlt}},
         {"form.KeyDown 115 4", "txtName.KeyDown 115 4"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.frame->DontCloseOnAltF4 = true; }},
        {"TheScreenMayRefuseAClose", "txtName", {{Qt::Key_F4, kAlt}}, {"form.KeyDown 115 4", "form.QueryUnload"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.refuseClose = true; }},
        {"ACloseIsRefusedWhileARunHolds", "txtName", {{Qt::Key_F4, kAlt}}, {"form.KeyDown 115 4"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &ui) {
             // With a run going, Alt+F4 brings up a question first. The expected log ends at
             // form.KeyDown 115 4, so after a No the screen gets no QueryUnload.
             f.setProcessRunning(true);
             // The answer has to be in place beforehand, because the question comes up while the
             // key is being handled and the test gets no turn in between.
             ui.answerYesNo(false);
         },
         [](SampleForm &f) { EXPECT_TRUE(f.ProcessRunning()); }},
        {"YesToTheAbortQuestionEndsTheRunButNotTheScreen", "txtName", {{Qt::Key_F4, kAlt}}, {"form.KeyDown 115 4"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &ui) {
             f.setProcessRunning(true);
             // Yes ends the run, yet the row still expects an open screen and no QueryUnload: the
             // same Alt+F4 does not go on to close it.
             ui.answerYesNo(true);
         },
         [](SampleForm &f) { EXPECT_FALSE(f.ProcessRunning()); }},
        {"AChangedCharacterIsTypedInstead", "txtName", {{Qt::Key_A}},
         {"form.KeyDown 65 0", "txtName.KeyDown 65 0", "form.KeyPress 97", "txtName.KeyPress 65"}, "", true,
         [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.txtName->capitals = true; },
         [](SampleForm &f) { EXPECT_EQ(f.txtName->edit->text(), "A"); }},
        {"AZeroedCharacterIsNotTyped", "txtDate", {{Qt::Key_X}, {Qt::Key_7}},
         {"form.KeyDown 88 0", "txtDate.KeyDown 88 0", "form.KeyPress 120", "form.KeyDown 55 0", "txtDate.KeyDown 55 0",
          "form.KeyPress 55", "txtDate.KeyPress 55"},
         "", true, [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.txtDate->digitsOnly = true; },
         [](SampleForm &f) { EXPECT_EQ(f.txtDate->edit->text(), "7"); }, false, 1},
        {"DownStaysOnAButton", "cmdSave", {{Qt::Key_Down}, {Qt::Key_Right}},
         {"form.KeyDown 40 0", "cmdSave.KeyDown 40 0", "form.KeyDown 39 0", "cmdSave.KeyDown 39 0"}, ""},
        {"DownMovesInTheList", "lstItems", {{Qt::Key_Down}}, {"form.KeyDown 40 0", "lstItems.KeyDown 40 0"}, "", true, {},
         [](SampleForm &f) { EXPECT_EQ(f.lstItems->currentRow(), 1); }},
        {"ModifierKeysArePreviewedToo", "txtName", {{Qt::Key_M, kCtrl | kAlt}},
         {"form.KeyDown 17 2", "txtName.KeyDown 17 2", "form.KeyDown 18 6", "txtName.KeyDown 18 6", "host 77 6",
          "form.KeyDown 77 6", "txtName.KeyDown 77 6"},
         "", true, {}, {}, true},
        {"KeyUpTakesTheSameRoad", "txtName", {{Qt::Key_B}},
         {"form.KeyDown 66 0", "txtName.KeyDown 66 0", "form.KeyPress 98", "txtName.KeyPress 98", "form.KeyUp 66 0",
          "txtName.KeyUp 66 0"},
         "", true, [](SampleForm &f, KeyTakingHostApp &, standin::StandinHostUI &) { f.logKeyUp = true; }},
    };
}

// ControlsTest already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeyModel : public ControlsTest, public ::testing::WithParamInterface<KeyRow>
{
protected:
    void SetUp() override { ControlsTest::SetUp(); }
    void TearDown() override { ControlsTest::TearDown(); }
};

TEST_P(KeyModel, EventsInOrder)
{
    const KeyRow &row = GetParam();
    SampleForm form;
    // The host writes into the form's own log, which puts "host ..." lines and screen events into
    // one list in the order they happened.
    app->log = &form.log;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    if (row.setup)
        row.setup(form, *app, *ui);
    driver.find(row.start)->setFocus();
    // The focus may arrive only after events are processed. Keys sent before that would go to
    // another control.
    ASSERT_TRUE(driver.waitForFocus(row.start));
    // Cleared last, so the events of loading, showing, setup and the first focus stay out of the
    // comparison.
    form.log.clear();
    // The count runs on from whatever beeped earlier, so only the difference over this row's keys
    // is compared.
    const int beeps = controls::beepCount();

    // Sent to the window and not to a control, so each key takes the full road through the window
    // to whatever has the focus by then. For a key with modifiers QTest also presses the modifier
    // keys themselves, which is where codes 16 to 18 in the log come from.
    for (const Key &k : row.keys)
        QTest::keyClick(form.windowHandle(), k.key, k.modifiers);
    // Lets work that the keys only queued take place before the results are read.
    QApplication::processEvents();

    const QStringList log = row.withModifierKeys ? form.log : withoutModifierKeys(form.log);
    EXPECT_EQ(log, row.log) << log.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(form.isVisible(), row.openAfter);
    // A closed screen has no focused control to compare.
    if (row.openAfter) {
        EXPECT_EQ(driver.focusedName(), row.focusAfter.isEmpty() ? row.start : row.focusAfter);
    }
    EXPECT_EQ(controls::beepCount() - beeps, row.beeps);
    if (row.check)
        row.check(form);
    // The log lives in the local form, which ends with this test, while app belongs to the fixture
    // and is still there afterwards.
    app->log = nullptr;
}

// rows() is evaluated when gtest registers the tests, before a fixture or a form exists. A row can
// therefore hold control names and functions that take the form, but no widgets.
INSTANTIATE_TEST_SUITE_P(SampleScreen, KeyModel, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<KeyRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------

class SampleScreen : public ControlsTest
{
};

// The last name, chkOption, is also where Shift+Tab from txtName lands in the key table, so both
// tests describe the same ring.
TEST_F(SampleScreen, TabOrderIsTheTabIndexFromTheLowest)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    EXPECT_EQ(driver.focusedName(), "txtName");
    EXPECT_TRUE(driver.tabOrder({"txtName", "txtDate", "lstItems", "cmdSave", "cmdRun", "cmdQuit", "chkOption"}));
}

TEST_F(SampleScreen, ATabSkipsWhatIsDisabledOrHidden)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    // Both changes come before the window is shown. Of the seven controls in the full order,
    // txtDate drops out as disabled and cmdRun as hidden, which leaves five.
    form.txtDate->setEnabled(false);
    form.cmdRun->hide();
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    EXPECT_TRUE(driver.tabOrder({"txtName", "lstItems", "cmdSave", "cmdQuit", "chkOption"}));
}

TEST_F(SampleScreen, TheHostSeesItsKeysWithTheForm)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    // Drops what loading and showing the form called, so the list compared below holds the calls
    // of the three keys alone.
    core->calls().clear();
    // Three presses lead to two calls: F1 and Shift+F3 reach the host with the form's name, while
    // Shift+F1 is not a host key.
    driver.press(Qt::Key_F1);
    driver.press(Qt::Key_F1, Qt::ShiftModifier);
    driver.press(Qt::Key_F3, Qt::ShiftModifier);
    // The stand-in records and takes nothing.
    EXPECT_EQ(core->calls(), QStringList({"GlobalKeyDownHandler(112,0,frmSample)", "GlobalKeyDownHandler(114,1,frmSample)"}));
}

TEST_F(SampleScreen, AnErrorInAHandlerIsShownAndGoesNoFurther)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    // The exception leaves a slot in the middle of a click. It has to be caught before it reaches
    // Qt's event loop, which does not carry exceptions; here it must end as one message while the
    // screen stays open.
    QObject::connect(form.cmdSave, &TavoCommand::Click, &form,
                     [] { throw RuntimeError(5, QStringLiteral("frmSample"), QStringLiteral("Saving failed.")); });
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    driver.click("cmdSave");
    EXPECT_EQ(shown(), QStringList({"ShowSorryMsg: Saving failed."}));
    EXPECT_EQ(ui->shown().last().title, "Error !");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SampleScreen, QuitClosesAndEscAloneDoesNot)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    driver.press(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    driver.click("cmdQuit");
    EXPECT_FALSE(form.isVisible());
    // Only the last two entries are compared, because the log still holds the events of the Escape
    // press.
    EXPECT_EQ(form.log.mid(form.log.size() - 2), QStringList({"cmdQuit.Click", "form.QueryUnload"}));
}

// ---------------------------------------------------------------------------------------------------
// Focus facts the entry boxes build on.

// Notes which control QApplication::focusWidget() names while the watched box loses the focus, and can
// keep the focus in the box the only way a focus-out can: by queueing it back.
class FocusOutWatch : public QObject
{
public:
    // The tests pass the inner edit as the box, since that is the widget that receives the
    // focus-out. They create the watch after the form, so it is destroyed first, and Qt drops the
    // filter of a destroyed object.
    FocusOutWatch(QWidget *box, QWidget *form) : m_form(form) { box->installEventFilter(this); }
    QStringList next;
    QWidget *keepIn = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // The focus widget can be the inner part of a control, so it is mapped to the control
            // that belongs to the form; the tests then read "txtDate" and not the name of an inner
            // edit.
            QWidget *control = controls::controlOf(m_form, QApplication::focusWidget());
            next << (control ? control->objectName() : QStringLiteral("(none)"));
            if (keepIn)
                controls::queueFocus(keepIn);
        }
        // False passes the event on, so the box still handles its focus-out as usual while being
        // watched.
        return false;
    }

private:
    QWidget *m_form;
};

TEST_F(SampleScreen, DuringAFocusOutTheNextControlAlreadyHasTheFocus)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    FocusOutWatch watch(form.txtName->edit, &form);

    // Tries three ways of losing the focus: the Tab key, a mouse click and a direct setFocus.
    // Between them the focus returns to txtName, as only a focus-out of its edit is noted.
    driver.press(Qt::Key_Tab);
    form.txtName->setFocus();
    driver.click(QStringLiteral("cmdSave"));
    form.txtName->setFocus();
    form.lstItems->setFocus();
    EXPECT_EQ(watch.next, QStringList({"txtDate", "cmdSave", "lstItems"}));
}

TEST_F(SampleScreen, AFocusKeptInABoxComesBackOnceTheMoveIsDone)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    FocusOutWatch watch(form.txtName->edit, &form);
    watch.keepIn = form.txtName;
    // The box's own move ("{TAB}", at once): it happens, and the focus comes back after it.
    bool wait = true;
    // The stroke is handled before the call returns, so the focus is already in txtDate on the
    // next line. The queued return to txtName needs the event loop, which waitForFocus runs.
    MainModule::SendKeyStrokes(QStringLiteral("{TAB}"), wait);
    EXPECT_EQ(driver.focusedName(), "txtDate") << "the move itself is not refused";
    EXPECT_TRUE(driver.waitForFocus(QStringLiteral("txtName"))) << driver.focusedName().toStdString();
    // One entry only: coming back into the box is no focus-out of it, so the return adds nothing.
    EXPECT_EQ(watch.next, QStringList({"txtDate"}));
}

} // namespace
