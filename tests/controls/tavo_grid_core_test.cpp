// The grid's rules without widgets: the paste plan over clipboard texts of every shape, row deletion and
// insertion with their refusals, and the visible-column answers of a row with nothing to show.

#include "controls_fixture.h"
#include "platform/shell/shell.h"
#include "controls/script_host.h"
#include "runtime/runtime_error.h"
#include "support/grid_doubles.h"

namespace vendora::test {
namespace {

// One paste and the writes it should plan. The grid has 5 rows in each case, so row 4 is the last
// that can be written, and a column of width 0 is hidden.
struct PlanCase
{
    const char *name;
    QString clipboard;
    int startRow, startCol;
    std::vector<int> widths; // of columns 0.. (5 rows x widths.size() columns)
    QStringList cells;       // "row,col=text" in write order
};

TEST(PastePlan, WritesOnlyInsideTheGridAndPastHiddenColumns)
{
    const std::vector<int> plain{500, 1000, 1000, 1000};
    // Hidden columns use up no value: with column 2 hidden, "a", "b", "c" from column 1 go to
    // columns 1, 3 and 4. Values past the last column and lines past the last row are dropped. A
    // break at the end starts one more line, whose single empty value blanks a cell.
    const PlanCase cases[] = {
        {"lines and values", QStringLiteral("a\tb\r\nc"), 2, 1, plain, {"2,1=a", "2,2=b", "3,1=c"}},
        {"trailing break makes an empty line", QStringLiteral("a\n"), 3, 2, plain, {"3,2=a", "4,2="}},
        {"lone CR", QStringLiteral("a\rb"), 1, 1, plain, {"1,1=a", "2,1=b"}},
        {"more values than columns", QStringLiteral("1\t2\t3\t4\t5"), 1, 2, plain, {"1,2=1", "1,3=2"}},
        {"more lines than rows", QStringLiteral("1\n2\n3"), 3, 1, plain, {"3,1=1", "4,1=2"}},
        {"hidden column skipped, line goes on after it", QStringLiteral("a\tb\tc"), 1, 1, {500, 1000, 0, 1000, 1000},
         {"1,1=a", "1,3=b", "1,4=c"}},
        {"hidden start", QStringLiteral("a\tb"), 1, 1, {500, 0, 1000, 1000}, {"1,2=a", "1,3=b"}},
        {"hidden at the end", QStringLiteral("a\tb\tc"), 1, 2, {500, 1000, 1000, 0}, {"1,2=a"}},
    };
    // The targets are joined into texts in plan order, so the comparison covers the order of the
    // writes as well as their places.
    for (const PlanCase &c : cases) {
        QStringList got;
        for (const PasteTarget &t : pastePlan(pasteLines(c.clipboard), c.startRow, c.startCol, 5, int(c.widths.size()), c.widths))
            got << QStringLiteral("%1,%2=%3").arg(t.row).arg(t.col).arg(t.text);
        EXPECT_EQ(got, c.cells) << c.name;
    }
}

class GridCoreTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ws().gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(core);
        grid.setRows(6);
        grid.setCols(3);
        grid.setClientSize(6000, 6000);
        // Row 0 and column 0 are left blank. Every data row from 1 to 5 is filled, the last one
        // too, and that is what makes an insertion fail unless a test empties it or lets the grid
        // grow.
        for (int r = 1; r < 6; ++r) {
            grid.setTextMatrix(r, 1, QStringLiteral("a%1").arg(r));
            grid.setTextMatrix(r, 2, QStringLiteral("b%1").arg(r));
        }
    }
    QStringList hostAppCalls() const { return core->calls().filter(QStringLiteral("ShowCantChangeMsg")); }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }

    // Declared before `site`, which takes a reference to it: members are constructed in this order
    // and destroyed in reverse.
    TavoGridCore grid;
    GridSiteDouble site{grid};
};

TEST_F(GridCoreTest, DeleteShiftsLaterRowsUpAndKeepsTheRowCount)
{
    // Rows 4 and 5 move up by one and a blank row fills the end, so the count stays at 6 including
    // row 0.
    grid.DeleteRow(3);
    EXPECT_EQ(column(1), (QStringList{"a1", "a2", "a4", "a5", ""}));
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(site.log, QStringList{"MyRowDeleted 3"});
}

TEST_F(GridCoreTest, InsertRefusesWhenTheLastRowWouldBeLost)
{
    // Making room at row 2 would push "a5" off the end, so the call returns false and moves
    // nothing.
    EXPECT_FALSE(grid.InsertRow(2));
    EXPECT_EQ(column(1), (QStringList{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_TRUE(site.log.isEmpty()) << "no MyRowInserted when nothing moved";
    EXPECT_EQ(shown(), QStringList{"ShowSorryMsg: The last row of the grid is not empty."});

    // Now the grid first grows by a row and only then shifts, which is why MyNewRowAdded is logged
    // before MyRowInserted.
    grid.setAddNewRowsWhileInserting(true);
    EXPECT_TRUE(grid.InsertRow(2));
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(column(1), (QStringList{"a1", "", "a2", "a3", "a4", "a5"}));
    EXPECT_EQ(site.log, (QStringList{"MyNewRowAdded", "MyRowInserted 2"}));

    grid.setAddNewRowsWhileInserting(false);
    site.log.clear();
    // Deleting row 1 takes "a1" out and leaves a blank at the end. The insertion can use that
    // blank, so the grid keeps its 7 rows without permission to grow.
    grid.DeleteRow(1);
    EXPECT_TRUE(grid.InsertRow(1)) << "the last row is empty now";
    EXPECT_EQ(column(1), (QStringList{"", "", "a2", "a3", "a4", "a5"}));
}

TEST_F(GridCoreTest, PermissionRefusalsShowTheirReason)
{
    site.deleteRefusal = QStringLiteral("Row is posted.");
    grid.setMenuRow(2);
    grid.rowDeletion();
    EXPECT_EQ(column(1).first(), QStringLiteral("a1"));
    EXPECT_EQ(shown(), QStringList{"ShowSorryMsg: Row is posted."});
    EXPECT_EQ(ui->shown().last().title, QStringLiteral("Can Not Delete Row"));

    // A locked grid returns before it asks the site. The log therefore still holds only the
    // question from the deletion above.
    grid.setCanBeChanged(false);
    grid.setCantChangeMsg(QStringLiteral("Locked."));
    grid.rowInsertion();
    EXPECT_EQ(site.log, QStringList{"MyCanDeleteRow 2"}) << "a grid that cannot change asks nobody";
}

TEST_F(GridCoreTest, ASecondDeletionWhileTheFirstAsksIsNotRun)
{
    grid.setMenuRow(2);
    // The callback calls rowDeletion again while the first call waits for its permission. The
    // inner call has to return without asking, or the log would show a second MyCanDeleteRow.
    site.onCanDelete = [this] { grid.rowDeletion(); };
    grid.rowDeletion();
    EXPECT_EQ(site.log, (QStringList{"MyCanDeleteRow 2", "MyRowDeleted 2"}));
}

TEST_F(GridCoreTest, AnEditorOpensOverItsCellAfterTheUserScrolledItAway)
{
    site.addEditors(2);
    grid.setClientSize(2500, 3000);
    grid.setRow(2);
    grid.setCol(1);
    // Column 1 is now scrolled out at the left. Opening its editor must scroll it back first,
    // since the editor's position is taken from the cell: row 2 lies at 570, two rows of 285 down.
    grid.setLeftCol(2);
    grid.OpenCellEditor();
    EXPECT_EQ(grid.LeftCol(), 1);
    EXPECT_EQ(site.log.filter("showEditor"), QStringList{"showEditor 1 at 1000,570 \"a2\" keys \"\""});
}

TEST_F(GridCoreTest, ARowWithNothingToShowGivesNoColumnToMoveTo)
{
    // A row of -1 disables the column in every data row. With column 2 at width 0, no row has a
    // cell left to go to.
    grid.DisableCol(-1, 1);
    grid.setColWidth(2, 0);
    grid.setRow(2);
    // Both answers lie just outside the usable columns, one past the last and one before the first
    // unfixed, so a caller can recognise them by comparing with the column range.
    EXPECT_EQ(grid.GetFirstVisibleCol(), grid.Cols());
    EXPECT_EQ(grid.GetLastVisibleCol(), grid.FixedCols() - 1);
    EXPECT_EQ(grid.DisabledCells().first(), QStringLiteral("1,1"));
    EXPECT_TRUE(grid.IfColDisabled(1));
    // Enabling names one row, so column 1 is usable again in row 2 alone.
    grid.EnableCol(2, 1);
    EXPECT_EQ(grid.GetFirstVisibleCol(), 1);
}

TEST_F(GridCoreTest, PasteCutsToTheEditorAndSkipsRefusedAndUnchangedCells)
{
    site.addEditors(2);
    site.editors[0]->setMaxChar(10);
    site.editors[1]->setBoxType(TavoTextCore::Number);
    site.refuseEdit = [](int row, int col) { return row == 2 && col == 2; };
    shell::RecordingShell clip;
    clip.clipboard = QStringLiteral("abcdefghijklmno\t123456789012\r\na2\tx\r\nnew\tnew");
    grid.setRow(1);
    grid.setCol(1);
    grid.paste();
    EXPECT_EQ(column(1), (QStringList{"abcdefghij", "a2", "new", "a4", "a5"}));
    EXPECT_EQ(column(2), (QStringList{"123456789012", "b2", "new", "b4", "b5"})) << "a number box has no length cut";
    EXPECT_EQ(site.log.filter("MyGridTextChanged"),
              (QStringList{"MyGridTextChanged 1 1 abcdefghij", "MyGridTextChanged 1 2 123456789012",
                           "MyGridTextChanged 3 1 new", "MyGridTextChanged 3 2 new"}));
    EXPECT_TRUE(grid.SkipNextKey());
}

TEST_F(GridCoreTest, PasteAsksForRowsBeforeWritingAndStopsWhenTheScreenSaysSo)
{
    shell::RecordingShell clip;
    // The last break makes a fourth, empty line, so a paste from row 4 needs rows up to 7.
    clip.clipboard = QStringLiteral("1\n2\n3\n");
    grid.setActionAfterCopyPaste(true);
    // The site agrees to go on after the first cell and stops the paste after the second. Rows 6
    // and 7 have been added by then but stay unwritten, and the grid ends with 8 rows.
    site.continueAfter = 1;
    site.addRows = true;
    grid.setRow(4);
    grid.PasteClipboard();
    EXPECT_EQ(site.log, (QStringList{"AddRowsForCopyPaste 7", "MyGridTextChanged 4 1 1", "ActionAterCopyPaste 4 1 0",
                                     "MyGridTextChanged 5 1 2", "ActionAterCopyPaste 5 1 1"}));
    EXPECT_EQ(grid.Rows(), 8);
}

// A script host that records the procedures it runs, refuses the ones it is told to (with a reason for the
// permission hooks), changes key codes, and fails on "_GotFocus".
class ScriptDouble : public IScriptHost
{
public:
    // The name is recorded before anything can throw or refuse, so `calls` also lists the
    // procedures that failed.
    QVariant Run(const QString &procedure, QVariantList &args) override
    {
        calls << procedure;
        if (procedure.endsWith(u"_GotFocus"))
            throw RuntimeError(5, QStringLiteral("script"), QStringLiteral("broken"));
        // The arguments come by reference, and a changed key code travels back to the grid through
        // args[0].
        if (procedure.endsWith(u"_KeyDown") && args.value(0).toInt() == 'Q')
            args[0] = 0;
        if (!refuse.contains(procedure))
            return emptyResult ? QVariant() : QVariant(true);
        // The third argument carries the reason back, which the grid then shows to the user.
        if (procedure.endsWith(u"_MyCanEditCol"))
            args[2] = QStringLiteral("script says no");
        return false;
    }
    QStringList calls;
    QStringList refuse;
    bool emptyResult = false;
};

TEST_F(GridCoreTest, ScriptHooksRefuseWithFalseOnlyAndTheirErrorsStayInside)
{
    ScriptDouble script;
    // The control's name is the prefix of each procedure the grid looks for, as in
    // "grdRules_MyCanEditCol".
    grid.setControlName(QStringLiteral("grdRules"));
    grid.SetScriptControlObject(&script);
    // Every hook has its own switch, and the exact list of calls below shows that no others run.
    grid.CustomMyCanEditCol = grid.CustomValidateRow = grid.CustomGrdKeyDown = grid.CustomGotFocus = true;
    site.addEditors(2);
    grid.setRow(2);
    grid.setCol(1);

    // The row is validated before the column is asked. The refusal of the column keeps the editor
    // shut.
    script.refuse = {QStringLiteral("grdRules_MyCanEditCol")};
    grid.OpenCellEditor();
    EXPECT_EQ(script.calls, (QStringList{"grdRules_ValidateRow", "grdRules_MyCanEditCol"}));
    EXPECT_TRUE(site.log.filter("showEditor").isEmpty());
    EXPECT_EQ(hostAppCalls(), QStringList{"ShowCantChangeMsg(script says no)"});

    script.refuse.clear();
    script.emptyResult = true;
    grid.OpenCellEditor();
    EXPECT_EQ(site.log.filter("showEditor").size(), 1) << "an empty result is no refusal";

    qint16 key = 'Q', shift = 0;
    grid.keyDown(key, shift);
    EXPECT_EQ(key, 0) << "the script may change the key";
    // The script throws a RuntimeError in this hook, and the grid has to keep it from reaching the
    // caller.
    EXPECT_NO_THROW(grid.gotFocus());
}

TEST_F(GridCoreTest, ABarCodeColumnOpensItsEmptyCellOnceTheRowsAboveAreFilled)
{
    site.addEditors(2);
    grid.setBarCodeColNo(2);
    grid.setTextMatrix(3, 2, QString());
    grid.setRow(3);
    grid.setCol(1);
    // Passing through column 1 opens nothing. Only the step to the bar code column does, with 1,2
    // and 2,2 both filled.
    grid.RowColChangedByCode();
    grid.setCol(2);
    grid.RowColChangedByCode();
    EXPECT_EQ(site.log.filter("showEditor"), QStringList{"showEditor 2 at 2000,855 \"\" keys \"\""});

    site.log.clear();
    // Cell 4,2 is empty like the one before, but 1,2 is now blank as well. One gap anywhere above
    // is enough to keep the editor closed.
    grid.setTextMatrix(1, 2, QString());
    grid.setRow(4);
    grid.setTextMatrix(4, 2, QString());
    grid.RowColChangedByCode();
    EXPECT_TRUE(site.log.filter("showEditor").isEmpty()) << "a blank cell above keeps it closed";
}

} // namespace
} // namespace vendora::test
