// The entry box on a sample screen, driven offscreen with real keys and clicks through its window: the
// order of its events as a table (forward, back, from an invalid date, clicking Quit, Enter in the last
// box), typing into a static list, and the box's own keys on the real line edit.

#include "entry_box_fixture.h"
#include "entry_form.h"

#include "controls/host_calls.h"
#include "support/screen_driver.h"

#include <QLineEdit>

#include <QTest>

using namespace vendora;
using namespace vendora::test;

namespace {

// One row of the event-order table: the box that starts with the focus, the input to give, and
// what must be seen afterwards. The last two fields have defaults, so a row with no refused box
// and no beep ends at focusAfter.
struct OrderRow
{
    const char *name;
    QString start;
    std::function<void(ScreenDriver &)> act;
    // Compared as a whole and in order, so an extra, missing or swapped event fails the row.
    QStringList log;
    QString focusAfter;
    QStringList rejects = {};
    int beeps = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const OrderRow &row, std::ostream *os)
{
    *os << row.name;
}

std::function<void(ScreenDriver &)> keys(const QString &text, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Captures by value: the rows are built when the tests are registered and act runs much later,
    // when the arguments of this call are gone.
    return [=](ScreenDriver &d) {
        d.type(text);
        d.press(key, m);
    };
}

std::function<void(ScreenDriver &)> typeAndClick(const QString &text, const QString &control)
{
    return [=](ScreenDriver &d) {
        d.type(text);
        d.click(control);
    };
}

// Rows are filled by position, so one that expects a beep must still give an empty rejects list
// before it, as in {}, 1. In EnterCommitsBeforeValidating, 2l5k has become 2,05,000 (2 x 100,000 +
// 5 x 1,000) by the time ValidateEntry is logged.
QList<OrderRow> orderRows()
{
    return {
        {"TabForwardValidatesThenLeaves", "txtName", keys("ab", Qt::Key_Tab),
         {"txtName.ValidateEntry Ab focus=txtAmount", "txtName.LostFocus", "txtAmount.GotFocus"}, "txtAmount"},
        {"ShiftTabBackNeitherValidatesNorLeaves", "txtAmount", keys("5", Qt::Key_Backtab, Qt::ShiftModifier),
         {"txtName.GotFocus"}, "txtName"},
        {"ShiftTabFromAnInvalidDateSaysNothing", "txtDate", keys("99", Qt::Key_Backtab, Qt::ShiftModifier),
         {"txtAmount.GotFocus"}, "txtAmount", {}, 1},
        {"TabFromAnInvalidDateComesBack", "txtDate", keys("99", Qt::Key_Tab), {"txtZone.GotFocus", "txtDate.GotFocus"},
         "txtDate", {}, 1},
        {"ClickingQuitFromAnInvalidDateValidatesNothing", "txtDate", typeAndClick("99", "cmdQuit"), {"cmdQuit.Click"}, "cmdQuit",
         {}, 1},
        {"ClickingQuitSkipsTheScreensCheck", "txtName", typeAndClick("x", "cmdQuit"), {"cmdQuit.Click"}, "cmdQuit", {"txtName"}},
        {"ARefusedEntryTakesTheFocusBack", "txtName", keys("x", Qt::Key_Tab),
         {"txtName.ValidateEntry X focus=txtAmount", "txtAmount.GotFocus", "txtName.GotFocus"}, "txtName", {"txtName"}},
        {"EnterCommitsBeforeValidating", "txtAmount", keys("2l5k", Qt::Key_Return),
         {"txtAmount.EntryDone", "txtAmount.ValidateEntry 2,05,000 focus=txtDate", "txtAmount.LostFocus", "txtDate.GotFocus"},
         "txtDate"},
        {"EnterInTheLastBoxGoesToSave", "txtNote", keys("fragile", Qt::Key_Return),
         {"txtNote.EntryDone", "txtNote.ValidateEntry Fragile focus=cmdSave", "txtNote.LostFocus"}, "cmdSave"},
        {"DownMovesOnUpMovesBack", "txtName",
         [](ScreenDriver &d) {
             // Down gives EntryDone and then the validation, as Enter does; Up from txtAmount adds
             // only txtName.GotFocus.
             d.type("ab");
             d.press(Qt::Key_Down);
             d.press(Qt::Key_Up);
         },
         {"txtName.EntryDone", "txtName.ValidateEntry Ab focus=txtAmount", "txtName.LostFocus", "txtAmount.GotFocus",
          "txtName.GotFocus"},
         "txtName"},
    };
}

using EventOrder = EntryBoxTable<OrderRow>;

TEST_P(EventOrder, OnTheSampleScreen)
{
    const OrderRow &row = GetParam();
    EntryForm form;
    form.rejects = row.rejects;
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, row.start));
    // Events still queued from showing the form must run before the log is cleared, or they would
    // count as part of the row.
    QApplication::processEvents();
    form.log.clear();
    // beepCount keeps running across actions, so only the difference from here belongs to the row.
    const int beeps = controls::beepCount();
    row.act(driver);
    ASSERT_TRUE(driver.waitForFocus(row.focusAfter)) << driver.focusedName().toStdString();
    // The expected box may hold the focus while later events are still queued; running them first
    // lets a late entry show up in the log.
    QApplication::processEvents();
    EXPECT_EQ(form.log, row.log) << form.log.join(" | ").toStdString();
    EXPECT_EQ(controls::beepCount() - beeps, row.beeps);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(" | ").toStdString();
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(SampleScreen, EventOrder, ::testing::ValuesIn(orderRows()),
                         [](const ::testing::TestParamInfo<OrderRow> &info) { return std::string(info.param.name); });

class EntryScreen : public EntryBoxTest
{
};

TEST_F(EntryScreen, AnInvalidDateGoesBackToItsOldValue)
{
    EntryForm form;
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtDate",
                              [&] { form.txtDate->ForceDateVal(QDateTime(QDate(2024, 5, 10), QTime(0, 0))); }));
    // There is no 31 February, so leaving the box drops the typed text and brings back 10 May
    // 2024, written day first. Going back does not mark the date as validated either.
    driver.type("31-02-2024");
    driver.press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(driver.waitForFocus("txtAmount"));
    EXPECT_EQ(form.txtDate->Text(), "10-05-2024");
    EXPECT_FALSE(form.txtDate->InHouseValidated());
}

TEST_F(EntryScreen, TheStaticListPutsInTheSeparator)
{
    EntryForm form;
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtZone"));
    // Six typed characters give seven in the box: the hyphen is put in before the E, which also
    // moves the selection to row 1.
    driver.type("NorthE");
    EXPECT_EQ(form.txtZone->Text(), "North-E");
    EXPECT_TRUE(form.lstZones->isVisible());
    EXPECT_EQ(form.lstZones->currentRow(), 1);
    // Taken before Return, which closes the list.
    driver.screenshot("controls", "frmEntry", "static-list-open");
    // A key no zone can follow is refused and beeps.
    const int beeps = controls::beepCount();
    driver.type("q");
    EXPECT_EQ(form.txtZone->Text(), "North-E");
    EXPECT_EQ(controls::beepCount() - beeps, 1);
    // Return replaces the partial North-E with the whole selected line before the focus moves on.
    driver.press(Qt::Key_Return);
    ASSERT_TRUE(driver.waitForFocus("txtAccount"));
    EXPECT_EQ(form.txtZone->Text(), "North-East");
    EXPECT_FALSE(form.lstZones->isVisible());
}

TEST_F(EntryScreen, EditKeysOnTheRealLineEdit)
{
    EntryForm form;
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtName", [&] { form.txtName->ForceText("Cotton"); }));
    // End places the caret behind the text first; without it the first typed key would replace
    // Cotton instead of adding to it.
    driver.press(Qt::Key_End);
    driver.type(" Shirt");
    EXPECT_EQ(form.txtName->Text(), "Cotton Shirt");
    // Leaving and coming back: the first key replaces again; after a click it edits where clicked.
    driver.press(Qt::Key_Tab);
    driver.press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(driver.waitForFocus("txtName"));
    // Replaces all of Cotton Shirt. The letter stays small while typing, although the table shows
    // ab reaching ValidateEntry as Ab.
    driver.type("t");
    EXPECT_EQ(form.txtName->Text(), "t");
    form.txtName->ForceText("Cotton");
    // Two pixels from the left edge puts the caret before the C, so the x lands in front. The
    // click goes to the inner line edit, which handles the mouse.
    QTest::mouseClick(form.txtName->Text1(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    driver.type("x");
    EXPECT_EQ(form.txtName->Text(), "xCotton");
    // Ctrl+U turns the text to capitals; the number box takes only its keys.
    driver.press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(form.txtName->Text(), "XCOTTON");
    form.txtAmount->setFocus();
    ASSERT_TRUE(driver.waitForFocus("txtAmount"));
    // The x, the point and the minus are all dropped, leaving 1 and 5.
    driver.type("1x.5-");
    EXPECT_EQ(form.txtAmount->Text(), "15");
}

} // namespace
