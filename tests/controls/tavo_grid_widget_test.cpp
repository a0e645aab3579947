// The editable grid on a test screen, shown offscreen and driven with real keys and clicks: the editors
// over the cells, the moves, the row keys and their refusals, the find panel, copy and paste, and the list
// view's copy for a spreadsheet.

#include "entry_box_fixture.h"
#include "grid_form.h"
#include "platform/shell/shell.h"
#include "support/screen_driver.h"

#include "controls/host_calls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace vendora::test {
namespace {

// A key press, or (with text) the characters of the text typed.
struct Key
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};
// The key stays Key_unknown, because press() looks at the text first and uses the key only when
// there is none.
Key typed(const QString &text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

class GridScreenTest : public EntryBoxTest
{
protected:
    void SetUp() override
    {
        EntryBoxTest::SetUp();
        ws().gOtherServices1 = std::make_shared<standin::StandinOtherServices1>(core);
    }
    // The form is closed before the base fixture is torn down, so it goes while the services it
    // was opened with are still there.
    void TearDown() override
    {
        closeForm();
        EntryBoxTest::TearDown();
    }

    // A fresh screen, filled, set up by the test, shown, with the focus on the grid at the cell.
    // As the screens go: hidden first, then deleted.
    void closeForm()
    {
        // There is no form yet on the first open() of a test, nor at the end of a test that never
        // opened one.
        if (form)
            form->hide();
        form.reset();
    }
    ::testing::AssertionResult open(const std::function<void(GridForm &)> &setup, int row = 1, int col = 1)
    {
        // Closing the former screen first lets a table test call open() once per row and start
        // each from fresh data.
        closeForm();
        form = std::make_unique<GridForm>();
        driver = std::make_unique<ScreenDriver>(form.get());
        if (!form->load())
            return ::testing::AssertionFailure() << "the form did not load";
        form->fill();
        // The start cell is set and reported before `setup` runs, so the refusals and callbacks a
        // test installs do not see this first move. `setup` finds a filled grid and may still
        // change it before it is shown.
        form->grid->setRow(row);
        form->grid->setCol(col);
        form->grid->RowColChangedByCode();
        if (setup)
            setup(*form);
        if (!driver->show())
            return ::testing::AssertionFailure() << "the form did not become active";
        form->grid->grid()->setFocus();
        if (!driver->waitForFocus(QStringLiteral("grdItems")))
            return ::testing::AssertionFailure() << "the grid did not get the focus";
        // Opening and focusing leave records of their own. They are cleared last, so a test sees
        // only what its own keys and clicks cause.
        form->log.clear();
        ui->clearRecords();
        hostApp->calls.clear();
        return ::testing::AssertionSuccess();
    }
    void press(const QList<Key> &keys)
    {
        for (const Key &k : keys) {
            if (!k.text.isEmpty())
                driver->type(k.text);
            else
                driver->press(k.key, k.modifiers);
            // Opening an editor or moving the focus may be queued. Letting the events run after
            // each key sends the next one to the control that really has the focus by then.
            QCoreApplication::processEvents();
        }
    }
    QStringList messages() const
    {
        // The messages on screen come first and the host application's calls after them, so the
        // list does not tell which of the two kinds came earlier.
        QStringList out = shown();
        out << hostApp->calls;
        return out;
    }
    // The lines appear in the log in this order (others may lie between).
    static ::testing::AssertionResult inOrder(const QStringList &log, const QStringList &lines)
    {
        // The search goes on behind the last match, so a line expected twice must also be logged
        // twice. An empty list of lines passes.
        qsizetype at = 0;
        for (const QString &line : lines) {
            const qsizetype i = log.indexOf(line, at);
            if (i < 0)
                return ::testing::AssertionFailure() << "missing or out of order: " << line.toStdString() << "\nlog: "
                                                     << log.join(QStringLiteral(" | ")).toStdString();
            at = i + 1;
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<GridForm> form;
    std::unique_ptr<ScreenDriver> driver;
    shell::RecordingShell clip;
};

// One row of the key table. Members left out at the end are empty, and an empty `messages` is
// itself an expectation: nothing may be shown.
struct GridCase
{
    const char *name;
    std::function<void(GridForm &)> setup;
    int row, col;
    QList<Key> keys;
    int endRow, endCol;
    QString focus;
    QStringList logged;
    QStringList notLogged;
    QStringList messages;
    std::function<void(GridForm &)> check;
};

TEST_F(GridScreenTest, KeysMovesAndRefusals)
{
    // The row and column are captured by value, because the returned set-up runs after this call
    // is over. A row of -1 means every row.
    const auto disable = [](int row, int col) { return [=](GridForm &f) { f.grid->DisableCol(row, col); }; };
    // The sample grid has data rows 1 to 5 and columns 1 to 4 with column 3 hidden, so Right goes
    // from 2 straight to 4. MyRowChanged logs the new row and then the old one.
    const GridCase cases[] = {
        {"typing opens the column's editor over the cell with the character", {}, 1, 2, {typed("5")}, 1, 2, "txtQty",
         {"ValidateRow 0", "MyCanEditCol 1 2"}, {}, {},
         [](GridForm &f) {
             EXPECT_EQ(f.txtQty->Text(), QStringLiteral("5"));
             // The model counts data cells from 0 and leaves out the heading row and column, so
             // cell 1,2 of the grid is index 0,1.
             const QRect cell = f.grid->grid()->visualRect(f.grid->model()->index(0, 1));
             // visualRect answers in the viewport's coordinates, while the editor is placed in the
             // form's. The corner has to be mapped before they are compared.
             const QPoint at = f.grid->grid()->viewport()->mapTo(&f, cell.topLeft());
             EXPECT_LE(std::abs(f.txtQty->x() - at.x()), 2) << "the editor lies over the cell";
             EXPECT_LE(std::abs(f.txtQty->y() - at.y()), 2);
         }},
        {"a parenthesis typed while the editor opens arrives as itself", [](GridForm &f) {
             f.onCanEdit = [&f] {
                 f.onCanEdit = nullptr;
                 // postEvent takes over the event and only queues it, so the parenthesis reaches
                 // the grid behind the "x", while the editor is being opened. It must still end up
                 // in the editor's text.
                 QCoreApplication::postEvent(f.grid->grid(), new QKeyEvent(QEvent::KeyPress, Qt::Key_ParenLeft, Qt::ShiftModifier, QStringLiteral("(")));
             };
         }, 2, 1, {typed("x")}, 2, 1, "txtItem", {"MyCanEditCol 2 1"}, {}, {},
         [](GridForm &f) { EXPECT_EQ(f.txtItem->Text(), QStringLiteral("x(")); }},
        {"Enter moves to the next column", {}, 2, 1, {{Qt::Key_Return}}, 2, 2, "grdItems", {"ValidateCol 2 1", "MyColEntryDone 2 1"}},
        {"Enter on the last visible column of the last row leaves the grid", {}, 5, 4, {{Qt::Key_Return}}, 5, 4, "ListView1",
         {"MyColEntryDone 5 4", "MyGridLeave"}},
        {"Right on the last visible column goes to the next row", {}, 2, 4, {{Qt::Key_Right}}, 3, 1, "grdItems", {"MyRowChanged 3 2"}},
        {"Left on the first column goes to the last visible column above", {}, 3, 1, {{Qt::Key_Left}}, 2, 4, "grdItems"},
        {"Right skips the hidden column", {}, 1, 2, {{Qt::Key_Right}}, 1, 4, "grdItems"},
        {"Right onto a disabled last cell continues on the next row", disable(1, 4), 1, 2, {{Qt::Key_Right}}, 2, 1, "grdItems"},
        {"Left skips a disabled cell", disable(-1, 1), 1, 2, {{Qt::Key_Left}}, 1, 2, "grdItems"},
        {"Up on the first data row leaves the grid backwards", {}, 1, 1, {{Qt::Key_Up}}, 1, 1, "cmdQuit"},
        {"a row with nothing visible keeps the cell on Left", [](GridForm &f) {
             // Left from the first column looks for a cell in the row above. With all of row 2
             // disabled there is none, so the cell stays and no row change is logged.
             for (int c = 1; c <= 4; ++c)
                 f.grid->DisableCol(2, c);
         }, 3, 1, {{Qt::Key_Left}}, 3, 1, "grdItems", {}, {"MyRowChanged 2 3"}},
        {"Down into a row with nothing visible: Right there stays", [](GridForm &f) {
             // Down may enter such a row and keeps its column 4, but Right then finds no cell to
             // go on to.
             for (int c = 1; c <= 4; ++c)
                 f.grid->DisableCol(2, c);
         }, 1, 4, {{Qt::Key_Down}, {Qt::Key_Right}}, 2, 4, "grdItems"},
        {"F9 deletes the row, the row count stays", {}, 3, 1, {{Qt::Key_F9}}, 3, 1, "grdItems", {"MyCanDeleteRow 3", "MyRowDeleted 3"}, {}, {},
         [](GridForm &f) {
             // Rows 4 and 5 have moved up by one and the last row is blank.
             EXPECT_EQ(f.grid->TextMatrix(3, 1), QStringLiteral("Item 4"));
             EXPECT_EQ(f.grid->TextMatrix(4, 1), QStringLiteral("Item 5"));
             EXPECT_EQ(f.grid->TextMatrix(5, 1), QString());
             EXPECT_EQ(f.grid->Rows(), 6);
         }},
        {"Insert with a full last row is refused", {}, 2, 1, {{Qt::Key_Insert}}, 2, 1, "grdItems", {"MyCanInsertRow 2"}, {"MyRowInserted 2"},
         {"ShowSorryMsg: The last row of the grid is not empty."}},
        {"F9 under the restriction is refused", [](GridForm &f) { f.grid->setRestrictDeleteonF9(true); }, 3, 1, {{Qt::Key_F9}}, 3, 1, "grdItems",
         {}, {"MyCanDeleteRow 3"}, {"FieldInvalidMsg: You don't have rights to delete this row."}},
        {"F7 on the first data row does nothing", {}, 1, 4, {{Qt::Key_F7}}, 1, 4, "grdItems", {}, {"MyGridTextChanged 1 4 note 1"}},
        {"F7 copies the cell above", [](GridForm &f) { f.grid->SetGridText(3, 4, QString()); }, 3, 4, {{Qt::Key_F7}}, 3, 4, "grdItems",
         {"MyCanEditCol 3 4", "MyGridTextChanged 3 4 note 2"}},
        {"Alt+R into a refused cell writes nothing", [](GridForm &f) { f.refuseEdit.insert("3,4", ""); }, 3, 4, {{Qt::Key_R, Qt::AltModifier}}, 3, 4,
         "grdItems", {"MyCanEditCol 3 4"}, {"MyGridTextChanged 3 4 note 2"}},
        {"F7 into a disabled cell asks nobody and writes nothing", disable(3, 4), 3, 4, {{Qt::Key_F7}}, 3, 4, "grdItems", {},
         {"MyCanEditCol 3 4", "MyGridTextChanged 3 4 note 2"}},
        {"a refusal with a blank reason shows nothing", [](GridForm &f) { f.refuseEdit.insert("1,1", " "); }, 1, 1, {typed("a")}, 1, 1, "grdItems",
         {"MyCanEditCol 1 1"}, {}, {}},
        {"a refusal with a reason shows it", [](GridForm &f) { f.refuseEdit.insert("1,1", "Posted rows cannot change."); }, 1, 1, {typed("a")}, 1, 1,
         "grdItems", {"MyCanEditCol 1 1"}, {}, {"ShowCantChangeMsg(Posted rows cannot change.)"}},
        {"a refused row check opens no editor", [](GridForm &f) { f.refuseRow = true; }, 2, 1, {typed("a")}, 2, 1, "grdItems", {"ValidateRow 1"},
         {"MyCanEditCol 2 1"}},
    };
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.setup, c.row, c.col));
        press(c.keys);
        // The focus is waited for before the cell is read, since a move that ends in another
        // control may finish only after some events.
        ASSERT_TRUE(driver->waitForFocus(c.focus)) << "focus on " << driver->focusedName().toStdString();
        EXPECT_EQ(form->grid->Row(), c.endRow);
        EXPECT_EQ(form->grid->Col(), c.endCol);
        EXPECT_TRUE(inOrder(form->log, c.logged));
        for (const QString &line : c.notLogged)
            EXPECT_FALSE(form->log.contains(line)) << line.toStdString();
        // The lists must be equal, so an unexpected message fails the case just as a missing one
        // does.
        EXPECT_EQ(messages(), c.messages);
        if (c.check)
            c.check(*form);
    }
}

TEST_F(GridScreenTest, TheEditorWritesBackAndMovesOn)
{
    ASSERT_TRUE(open({}, 2, 1));
    // The "S" is typed on the grid and opens the editor; the other letters go into the editor.
    // Return writes the text to the cell, hides the editor and moves on.
    press({typed("Shirt"), {Qt::Key_Return}});
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("grdItems")));
    EXPECT_EQ(form->grid->TextMatrix(2, 1), QStringLiteral("Shirt"));
    EXPECT_EQ(form->grid->Col(), 2);
    EXPECT_TRUE(inOrder(form->log, {"MyGridTextChanged 2 1 Shirt", "MyColEntryDone 2 1"}));
    EXPECT_FALSE(form->txtItem->isVisible());
}

TEST_F(GridScreenTest, DoubleClickOpensTheEditorAndTabLeavesTheGrid)
{
    ASSERT_TRUE(open({}, 1, 1));
    // The tester watches the model's signals from here to the end of the test and aborts on the
    // first inconsistency, which covers the row changes at the bottom too.
    QAbstractItemModelTester modelCheck(form->grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView *view = form->grid->grid();
    const QRect cell = view->visualRect(form->grid->model()->index(2, 3)); // row 3, the note
    // The single click makes the cell current, so the row change is logged before the question
    // whether the cell may be edited.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtNote")));
    EXPECT_EQ(form->txtNote->Text(), QStringLiteral("note 3"));
    EXPECT_EQ(form->grid->Row(), 3);
    driver->press(Qt::Key_Tab);
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("ListView1")));
    // Leaving the grid is reported as a change to row -1, before MyGridLeave.
    EXPECT_TRUE(inOrder(form->log, {"MyRowChanged 3 1", "MyCanEditCol 3 4", "MyRowChanged -1 3", "MyGridLeave"}));
    EXPECT_FALSE(form->txtNote->isVisible());

    // The rows move under the model's checks.
    form->grid->DeleteRow(2);
    form->grid->setAddNewRowsWhileInserting(true);
    form->grid->InsertRow(1);
    // Rows() counts the heading row and the model does not, so 9 rows give a rowCount of 8.
    form->grid->setRows(9);
    EXPECT_EQ(form->grid->model()->rowCount(), 8);
}

TEST_F(GridScreenTest, CalculatorWritesANumberColumnOnly)
{
    ASSERT_TRUE(open({}, 2, 2));
    // The answer has to be ready before F10, because the calculator is asked while the key is
    // being handled.
    ui->answerCalculator(42);
    driver->press(Qt::Key_F10);
    // The expected text comes from the library with the editor's own MaxChar, so the check follows
    // the column's format and does not fix a spelling of 42.
    EXPECT_EQ(form->grid->TextMatrix(2, 2), lib->FormatNum(42, form->txtQty->MaxChar(), 0, true, false));
    EXPECT_TRUE(inOrder(form->log, {"MyCanEditCol 2 2", "MyGridTextChanged 2 2 " + form->grid->TextMatrix(2, 2)}));

    form->grid->setCol(1);
    // An answer is ready here as well. If the calculator ran for the item column, the 7 would show
    // up in the cell.
    ui->answerCalculator(7);
    driver->press(Qt::Key_F10);
    EXPECT_EQ(form->grid->TextMatrix(2, 1), QStringLiteral("Item 2")) << "the item column is no number box";
    EXPECT_TRUE(driver->waitForFocus(QStringLiteral("grdItems")));
}

TEST_F(GridScreenTest, AddMasterKeyWritesTheNewNameAndMovesOn)
{
    // The master type set on the column's editor is what the grid passes on, seen below as the 6
    // in AddMaster(6,F3).
    ASSERT_TRUE(open([](GridForm &f) { f.txtItem->setMastertype(6); }, 2, 1));
    hostApp->newMaster = QStringLiteral("Blue Shirt");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(hostApp->calls, QStringList{"AddMaster(6,F3)"});
    EXPECT_EQ(form->grid->TextMatrix(2, 1), QStringLiteral("Blue Shirt"));
    EXPECT_EQ(form->grid->Col(), 2) << "the name is entered as with Enter";
    EXPECT_TRUE(inOrder(form->log, {"MyCanEditCol 2 1", "MyGridTextChanged 2 1 Blue Shirt", "MyColEntryDone 2 1"}));

    hostApp->calls.clear();
    // An empty name from the host means that nothing was added. The cell then keeps its text.
    hostApp->newMaster.clear();
    // The first F3 moved on to column 2, so the item column has to be made current again.
    form->grid->setCol(1);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(form->grid->TextMatrix(2, 1), QStringLiteral("Blue Shirt")) << "an item that was not added writes nothing";
}

TEST_F(GridScreenTest, PageDownScrollsTheViewWhereTheRulesSay)
{
    ASSERT_TRUE(open([](GridForm &f) {
        // 59 data rows are more than the view can show, so a page down really has to scroll.
        f.grid->setRows(60);
        for (int r = 1; r < 60; ++r)
            f.grid->setTextMatrix(r, 0, QString::number(r));
    }, 1, 1));
    QTableView *view = form->grid->grid();
    driver->press(Qt::Key_PageDown);
    EXPECT_GT(form->grid->Row(), 1);
    EXPECT_GT(form->grid->TopRow(), 1);
    // TopRow counts the heading row and the scroll bar starts at 0, so top row 1 matches value 0.
    // The grid's own idea of the top row and the view must agree after every move.
    EXPECT_EQ(view->verticalScrollBar()->value(), form->grid->TopRow() - 1);
    EXPECT_TRUE(form->grid->RowIsVisible(form->grid->Row()));
    for (int i = 0; i < 10; ++i)
        driver->press(Qt::Key_Down);
    EXPECT_TRUE(form->grid->RowIsVisible(form->grid->Row())) << "a move keeps the current row in view";
    EXPECT_EQ(view->verticalScrollBar()->value(), form->grid->TopRow() - 1);
    const QRect current = view->visualRect(form->grid->model()->index(form->grid->Row() - 1, 0));
    // The whole cell has to lie inside the viewport; a row cut off at the bottom edge fails.
    EXPECT_TRUE(view->viewport()->rect().contains(current));
}

TEST_F(GridScreenTest, RowHeaderMenuIsShownUnlessRestricted)
{
    ASSERT_TRUE(open([](GridForm &f) { f.grid->setRestrictDeleteonF9(true); }, 1, 2));
    QHeaderView *rows = form->grid->grid()->verticalHeader();
    // Section 2 of the header is data row 3, and 4 pixels below its top is a point inside that
    // row.
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, QPoint(rows->width() / 2, rows->sectionViewportPosition(2) + 4));
    EXPECT_EQ(form->grid->Row(), 3);
    EXPECT_EQ(form->grid->MenuRow(), 3);
    // The restriction stops the menu only. The click has still made row 3 current and recorded it
    // as the menu's row.
    EXPECT_EQ(form->findChild<QMenu *>(QStringLiteral("mnuGridOptions")), nullptr);

    form->grid->setRestrictDeleteonF9(false);
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, QPoint(rows->width() / 2, rows->sectionViewportPosition(3) + 4));
    // The menu can be looked up right after the click, so showing it does not block until the user
    // chooses.
    auto *menu = form->findChild<QMenu *>(QStringLiteral("mnuGridOptions"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Delete Row ( No. - 4 )"));
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Insert Row ( No. - 4 )"));
    menu->close();
}

// ---- Find panel, copy and paste

struct FindStep
{
    QString text;
    bool matchCase;
    QString type;
    int col;     // the current column when Find is pressed
    int found;   // the row made current, or 0 for a message
    QString message;
};

TEST_F(GridScreenTest, FindCopyAndPaste)
{
    const auto items = [](GridForm &f) {
        const QStringList texts{"ABC", "xbc", "abd", "BC z", ""};
        for (int r = 1; r <= 5; ++r)
            f.grid->setTextMatrix(r, 1, texts[r - 1]);
    };

    {
        SCOPED_TRACE("find series, match case and a column change");
        ASSERT_TRUE(open(items, 1, 1));
        driver->press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        // The find box counts as part of the grid: the driver reports grdItems as focused while
        // txtFind holds the real keyboard focus.
        ASSERT_TRUE(driver->waitForFocus(QStringLiteral("grdItems")));
        auto *panel = form->grid->findPanel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(form->grid->FindMode());
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblFind"))->text(), QStringLiteral("Search \"Item\" :"));
        auto *text = form->findChild<QLineEdit *>(QStringLiteral("txtFind"));
        EXPECT_TRUE(text->hasFocus());
        // The steps build on each other. Without case, "bc" is in rows 1, 2 and 4; the next Find
        // reports the end and the one after starts again at row 1. With case, only "xbc" in row 2
        // matches. A text found nowhere gives a different message from a series that has run out.
        const FindStep steps[] = {
            {"", false, "Having (As it is)", 1, 1, ""}, // empty: nothing happens, the cell stays
            {"bc", false, "Having (As it is)", 1, 1, ""},
            {"bc", false, "Having (As it is)", 1, 2, ""},
            {"bc", false, "Having (As it is)", 1, 4, ""},
            {"bc", false, "Having (As it is)", 1, 0, "showhappymsg: Specified Text has been searched."},
            {"bc", false, "Having (As it is)", 1, 1, ""},
            {"bc", true, "Having (As it is)", 1, 2, ""},
            {"bc", true, "Having (As it is)", 1, 0, "showhappymsg: Specified Text has been searched."},
            {"abc", false, "Exact Match", 1, 1, ""},
            {"abc", false, "Exact Match", 1, 0, "showhappymsg: Specified Text has been searched."},
            {"note", false, "Having (As it is)", 4, 1, ""},
            {"zzz", false, "Having (As it is)", 4, 0, "ShowSorryMsg: Search Text not found."},
        };
        for (const FindStep &s : steps) {
            SCOPED_TRACE(s.text.toStdString() + " col " + std::to_string(s.col));
            ui->clearRecords();
            // The column is set and reported only when it really changes, so steps in the same
            // column continue one series.
            if (form->grid->Col() != s.col) {
                form->grid->setCol(s.col);
                form->grid->RowColChangedByCode();
            }
            text->setFocus();
            // Selecting the old text makes the typing replace it. An empty step has nothing to
            // type, so Delete clears the box.
            text->selectAll();
            if (s.text.isEmpty())
                driver->press(Qt::Key_Delete);
            else
                driver->type(s.text);
            auto *match = form->findChild<QCheckBox *>(QStringLiteral("ChkMatchCase"));
            // A click toggles the box, so it is sent only when the state differs from the step's.
            if (match->isChecked() != s.matchCase)
                driver->click(QStringLiteral("ChkMatchCase"));
            form->findChild<QComboBox *>(QStringLiteral("CmbFindType"))->setCurrentText(s.type);
            // The check box or the list may have taken the focus, and Return has to be pressed in
            // the search text.
            text->setFocus();
            driver->press(Qt::Key_Return);
            // When the step expects a message, `found` is 0 and the row is not checked.
            if (s.found)
                EXPECT_EQ(form->grid->Row(), s.found);
            EXPECT_EQ(shown(), s.message.isEmpty() ? QStringList() : QStringList{s.message});
        }
        // The panel's own Quit, not the screen's.
        auto *quit = panel->findChild<QPushButton *>(QStringLiteral("cmdQuit"));
        QTest::mouseClick(quit, Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(form->grid->FindMode());
    }
    {
        SCOPED_TRACE("copy with hidden columns");
        ASSERT_TRUE(open({}, 1, 2));
        // The selection covers rows 1 to 2 and columns 2 to 3. Lines are parted by CR LF, with no
        // break after the last.
        form->grid->setSelectionEnd(2, 3);
        driver->press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.clipboard, QStringLiteral("10\t\r\n20\t")) << "the hidden last column leaves its Tab";
        form->grid->setCol(3);
        form->grid->setSelectionEnd(1, 3);
        // The count runs on over the whole program, so only the difference around the key press
        // tells anything.
        const int beeps = controls::beepCount();
        clip.clipboard = QStringLiteral("old");
        driver->press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.clipboard, QStringLiteral("old"));
        EXPECT_EQ(controls::beepCount(), beeps + 1) << "only hidden columns: nothing to copy";
    }
    struct PasteCase
    {
        const char *name;
        QString clipboard;
        int row, col;
        QStringList cells; // "row,col=text" that must hold
        QStringList logged;
        QStringList notLogged;
        // True when the next character typed on the grid is to be swallowed instead of opening an
        // editor.
        bool nextKeyDropped;
    };
    // Pasting "p" to "t" from column 1 fills columns 1, 2 and 4, leaves the hidden code "C1" alone
    // and drops "s" and "t". In the case with the lone CR, row 5 takes "y", and the empty line
    // after it has no row left. Only the clipboard with a single value lets the next key through.
    const PasteCase pastes[] = {
        {"lines and values", "a\tb\r\nc", 1, 1, {"1,1=a", "1,2=b", "2,1=c", "2,2=20"}, {"StartCopyPaste", "MyGridTextChanged 1 1 a", "EndCopyPaste"}, {}, true},
        {"a trailing break and a lone CR", "x\ry\n", 4, 4, {"4,4=x", "5,4=y"}, {}, {}, true},
        {"more Tabs than columns, over the hidden code column", "p\tq\tr\ts\tt", 1, 1, {"1,1=p", "1,2=q", "1,3=C1", "1,4=r"}, {}, {}, true},
        {"the item editor takes 10 characters", "ABCDEFGHIJKLMNOP", 1, 1, {"1,1=ABCDEFGHIJ"}, {}, {}, false},
        {"an unchanged cell is not written", "Item 2\tnew", 2, 1, {"2,1=Item 2", "2,2=new"}, {"MyGridTextChanged 2 2 new"}, {"MyGridTextChanged 2 1 Item 2"}, true},
        {"a refused cell is left", "u\tv", 3, 1, {"3,1=Item 3", "3,2=v"}, {"MyCanEditCol 3 1"}, {"MyGridTextChanged 3 1 u"}, true},
    };
    for (const PasteCase &p : pastes) {
        SCOPED_TRACE(p.name);
        // Every case gets the refusal at 3,1, though only the last one pastes there. The blank
        // reason means that no message is due.
        ASSERT_TRUE(open([](GridForm &f) { f.refuseEdit.insert("3,1", ""); }, p.row, p.col));
        clip.clipboard = p.clipboard;
        driver->press(Qt::Key_V, Qt::ControlModifier);
        for (const QString &cell : p.cells) {
            // A cell such as "1,3=C1" is split at the first comma and the first equals sign; all
            // that follows the latter is the expected text.
            const int row = cell.section(u',', 0, 0).toInt();
            const int col = cell.section(u',', 1).section(u'=', 0, 0).toInt();
            EXPECT_EQ(form->grid->TextMatrix(row, col), cell.section(u'=', 1)) << cell.toStdString();
        }
        EXPECT_TRUE(inOrder(form->log, p.logged));
        for (const QString &line : p.notLogged)
            EXPECT_FALSE(form->log.contains(line)) << line.toStdString();
        // The next character typed on the grid.
        form->grid->grid()->setFocus();
        ASSERT_TRUE(driver->waitForFocus(QStringLiteral("grdItems")));
        const QString before = form->log.join(u'|');
        driver->type(QStringLiteral("7"));
        QCoreApplication::processEvents();
        if (p.nextKeyDropped)
            EXPECT_EQ(driver->focusedName(), QStringLiteral("grdItems")) << "the key after a paste of several values is dropped";
        else
            EXPECT_NE(driver->focusedName(), QStringLiteral("grdItems")) << "after one value the key opens the editor";
    }
}

TEST_F(GridScreenTest, ListCopiesForASpreadsheetOnCtrlC)
{
    ASSERT_TRUE(open({}));
    form->list->addItem(QString(), {"12", "Amazon", "2500.50"});
    // This row holds the awkward values: a formula, a text with a Tab inside and a code that
    // begins with digits.
    form->list->addItem(QString(), {"=SUM(A1)", "Blue\tShirt", "99", "27ABCDE1234F1Z5"});
    form->list->addItem(QString(), {"skipped", "", ""});
    form->list->setSelected(0, true);
    form->list->setSelected(1, true);
    form->list->setFocus();
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("ListView1")));
    driver->press(Qt::Key_C, Qt::ControlModifier);
    // The empty item text makes the leading Tab. Numbers and the formula get an apostrophe so that
    // a spreadsheet keeps them as text; the code with letters goes as it is. The Tab inside "Blue
    // Shirt" becomes a blank, or it would split the column. Each selected row ends with a break,
    // the last one too.
    EXPECT_EQ(clip.clipboard, QStringLiteral("\t'12\tAmazon\t'2500.50\r\n\t'=SUM(A1)\tBlue Shirt\t'99\t27ABCDE1234F1Z5\r\n"));
}

TEST_F(GridScreenTest, Screenshot)
{
    ASSERT_TRUE(open([](GridForm &f) {
        // One picture is to show a column disabled in every row, a coloured row and a filled list
        // together.
        f.grid->DisableCol(-1, 2);
        f.grid->ChangeRowColor(4);
        f.list->addItem(QString(), {"405-1234567", "Amazon", "2500.50"});
    }, 2, 4));
    EXPECT_FALSE(driver->screenshot(QStringLiteral("controls"), QStringLiteral("tavo_grid"), QStringLiteral("headings")).isEmpty());
    press({typed("Gift wrap")});
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtNote")));
    form->grid->setFindMode(true);
    // The find panel was opened from code while the note's editor was in use. The focus goes back
    // to the editor and the events run before the picture is taken, so that both are in it.
    form->txtNote->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(driver->screenshot(QStringLiteral("controls"), QStringLiteral("tavo_grid"), QStringLiteral("editor-and-find")).isEmpty());
}

} // namespace
} // namespace vendora::test
