/*
 * Keeps the rules of an editable grid apart from its drawing: cell texts in one row-by-row array,
 * the current cell, scroll position, disabled cells, searching and pasting. A move is setCurrent
 * followed by cellChange, which scrolls, raises the row and column events, steps past hidden or
 * disabled columns and may open an editor; setRow and setCol alone only tell the site, so code
 * using them follows with RowColChangedByCode. Drawing, focus and events go out through
 * TavoGridSite, and a script hook runs after the matching site event. m_lastRow and m_lastCol hold
 * the last settled cell, and -1 in m_lastRow means that no row is entered.
 */
#include "controls/tavo_grid_core.h"

#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/script_host.h"
#include "controls/tavo_text_core.h"
#include "platform/shell/shell.h"
#include "runtime/runtime_error.h"
#include "state/working_state.h"

#include <algorithm>
#include <cmath>

namespace vendora {

namespace {

// Stands in when the core has no site, so the rules can run without a view: no column has an
// editor and focus requests do nothing.
class NoSite final : public TavoGridSite
{
public:
    TavoTextCore *editorOf(int) override { return nullptr; }
    void showEditor(int, int, int, const QString &, bool, const QString &) override {}
    void hideEditors() override {}
    bool isGridOrEditor(QWidget *) const override { return false; }
    // False makes lostFocus treat a loss of focus as leaving the grid.
    bool focusGoesToEditor() const override { return false; }
    void focusGrid() override {}
    void moveFocus(bool) override {}
};

// Packs a cell into one number with the row in the upper 32 bits, so keys sort by row and then by
// column. Row 2, column 3 gives 0x200000003. The cast to quint32 keeps the sign bits of a negative
// column out of the row half.
qint64 cellKey(int row, int col)
{
    return (qint64(row) << 32) | quint32(col);
}

// The common library decides what counts as blank when it is loaded; otherwise text made only of
// spaces does.
bool blank(const QString &text)
{
    if (auto &lib = ws().gCommonLibrary)
        return lib->blankstr(text);
    return text.trimmed().isEmpty();
}

// Zero means equal. Without the common library both sides are trimmed first, so "ab " equals "ab".
int compareText(const QString &a, const QString &b, bool matchCase)
{
    if (auto &lib = ws().gCommonLibrary)
        return lib->comparestr(a, b, matchCase);
    return QString::compare(a.trimmed(), b.trimmed(), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Characters the key-string notation reads as commands are wrapped in braces to be typed as themselves.
QString literalKey(QChar c)
{
    // A typed + is therefore queued as {+}, while a letter stays as it is.
    static const QString special = QStringLiteral("()+~%^{}[]");
    return special.contains(c) ? QStringLiteral("{") + c + QStringLiteral("}") : QString(c);
}

const QString kAsItIs = QStringLiteral("Having (As it is)");

// Sets the flag for its lifetime.
struct RunGuard
{
    // The destructor writes false, not the earlier value, so callers must test the flag before
    // making a guard: a nested guard on the same flag would release it too early.
    explicit RunGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunGuard() { m_flag = false; }
    bool &m_flag;
};

} // namespace

// ---- The paste plan

QList<QStringList> pasteLines(const QString &clipboard)
{
    QString text = clipboard;
    // The pair goes first; replacing the line feeds alone would turn each Windows line end into
    // two breaks and put an empty line between rows.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    QList<QStringList> lines;
    // "a, tab, b, line end, c" becomes two lines, the first with two values and the second with
    // one. Empty text still gives one line holding one empty value.
    for (const QString &line : text.split(u'\r'))
        lines.append(line.split(u'\t'));
    return lines;
}

// Line l goes to row startRow + l and value v to column startCol + v, until a hidden column is
// met; from there the values run on from the last column used. With widths 500, 1000, 0, 1000,
// 1000 and a start at column 1, three values land in columns 1, 3 and 4.
QList<PasteTarget> pastePlan(const QList<QStringList> &lines, int startRow, int startCol, int rows, int cols,
                             const std::vector<int> &colWidths)
{
    QList<PasteTarget> plan;
    // A column with no recorded width counts as shown.
    auto width = [&](int c) { return c >= 0 && c < int(colWidths.size()) ? colWidths[size_t(c)] : 1; };
    for (int l = 0; l < lines.size(); ++l) {
        const int row = startRow + l;
        // Starts afresh for each line, so a skip in one line does not shift the next.
        bool skippedHidden = false;
        int previous = startCol - 1;
        for (int v = 0; v < lines[l].size(); ++v) {
            int col = skippedHidden ? previous + 1 : startCol + v;
            // Values that fall outside the grid are dropped; the plan itself asks for no new rows
            // or columns.
            if (row >= rows || col >= cols || row < 0 || col < 0)
                continue;
            if (width(col) == 0) {
                while (col < cols && width(col) == 0)
                    ++col;
                skippedHidden = true;
                if (col >= cols) {
                    // Records the edge as the last column, so the values left in this line also
                    // fall outside and are dropped.
                    previous = col;
                    continue;
                }
            }
            previous = col;
            plan.append({l, v, row, col, lines[l][v]});
        }
    }
    return plan;
}

// ---- Shape

TavoGridCore::TavoGridCore(TavoGridSite *site)
    : m_site(site)
{
    m_cells.resize(size_t(m_rows * m_cols));
    // The same width and alignment that setCols gives to columns added later.
    m_colWidths.assign(size_t(m_cols), 1000);
    m_colAlignments.assign(size_t(m_cols), 1);
}

TavoGridCore::~TavoGridCore() = default;

// Gives callers a usable site in every case, so they need no null test. The idle one is shared by
// all cores without a site, which works because it holds no state.
TavoGridSite &TavoGridCore::site() const
{
    static NoSite none;
    return m_site ? *m_site : none;
}

// Cells are stored row by row, so growing or cutting the end of the array leaves the remaining
// texts in place. The count does not go below the fixed rows.
void TavoGridCore::setRows(int rows)
{
    rows = std::max(rows, m_fixedRows);
    if (rows == m_rows)
        return;
    m_cells.resize(size_t(rows) * size_t(m_cols));
    if (rows < m_rows) {
        // The marks of removed rows go too; otherwise rows added again later would come up
        // disabled. The shift takes the row back out of the key.
        for (auto it = m_disabled.begin(); it != m_disabled.end();)
            it = int(*it >> 32) >= rows ? m_disabled.erase(it) : std::next(it);
    }
    m_rows = rows;
    // The lower bound is capped at the last row because std::clamp needs its bounds in order: with
    // one row in all, and that one fixed, both bounds are 0.
    m_row = std::clamp(m_row, std::min(m_fixedRows, m_rows - 1), m_rows - 1);
    m_rowSel = std::clamp(m_rowSel, 0, m_rows - 1);
    // maxTopRow reads m_rows, so this must follow the new count.
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    site().shapeChanged();
}

void TavoGridCore::setCols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    if (cols == m_cols)
        return;
    // A new column count changes where each row begins, so the texts are moved one by one into a
    // new array. Going from 3 to 4 columns, cell (1, 0) moves from place 3 to place 4. m_cols must
    // keep its old value until the loop ends, because index() finds the source with it.
    std::vector<QString> cells(size_t(m_rows) * size_t(cols));
    const int keep = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < keep; ++c)
            cells[size_t(r * cols + c)] = std::move(m_cells[size_t(index(r, c))]);
    m_cells = std::move(cells);
    m_colWidths.resize(size_t(cols), 1000);
    m_colAlignments.resize(size_t(cols), 1);
    m_cols = cols;
    m_col = std::clamp(m_col, std::min(m_fixedCols, m_cols - 1), m_cols - 1);
    m_colSel = std::clamp(m_colSel, 0, m_cols - 1);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, m_cols - 1));
    site().shapeChanged();
}

void TavoGridCore::setFixedRows(int n)
{
    m_fixedRows = std::clamp(n, 0, m_rows);
    // The scroll position may not lie inside the heading rows, so more fixed rows can push it
    // down.
    m_topRow = std::max(m_topRow, m_fixedRows);
    site().shapeChanged();
}

void TavoGridCore::setFixedCols(int n)
{
    m_fixedCols = std::clamp(n, 0, m_cols);
    m_leftCol = std::max(m_leftCol, m_fixedCols);
    site().shapeChanged();
}

// A column outside the grid reads 0, the same as a hidden one, so callers may ask without a range
// check. setColWidth throws for such a column.
int TavoGridCore::ColWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colWidths[size_t(col)] : 0;
}

void TavoGridCore::setColWidth(int col, int width)
{
    checkCell(0, col);
    // Width 0 is how a column is hidden; negative widths become 0.
    m_colWidths[size_t(col)] = std::max(0, width);
    site().shapeChanged();
}

// There are just two heights, one for the fixed rows and one for the rest, so setRowHeight on any
// data row changes them all. Heights are kept at 1 or more there because the page sums divide by
// them.
int TavoGridCore::RowHeight(int row) const
{
    return row < m_fixedRows ? m_fixedRowHeight : m_rowHeight;
}

void TavoGridCore::setRowHeight(int row, int height)
{
    (row < m_fixedRows ? m_fixedRowHeight : m_rowHeight) = std::max(1, height);
    site().shapeChanged();
}

int TavoGridCore::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colAlignments[size_t(col)] : 1;
}

void TavoGridCore::setColAlignment(int col, int alignment)
{
    checkCell(0, col);
    m_colAlignments[size_t(col)] = alignment;
    site().shapeChanged();
}

// Only stores the size; the scroll position is fitted to it at the next move. While a size is 0 or
// less, keepCurrentVisible leaves the scroll position alone.
void TavoGridCore::setClientSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
}

// ---- Cells

void TavoGridCore::checkCell(int row, int col) const
{
    // Setters call this before they change anything, so a bad row or column leaves the grid as it
    // was. Code that must not throw tests inGrid instead.
    if (!inGrid(row, col))
        throw RuntimeError(381, QStringLiteral("TavoGrid"), QStringLiteral("Subscript out of range"));
}

QString TavoGridCore::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return m_cells[size_t(index(row, col))];
}

// Stores the text without raising the text-changed event. Use SetGridText when handlers and
// scripts should hear of the change.
void TavoGridCore::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    m_cells[size_t(index(row, col))] = text;
    site().cellsChanged(row, col);
}

void TavoGridCore::SetGridText(int row, int col, const QString &text)
{
    setTextMatrix(row, col, text);
    // The cell holds the text already; what the handler does to its copy is not written back.
    QString copy = text;
    site().raiseMyGridTextChanged(row, col, copy);
    if (CustomMyGridTextChanged) {
        // The script is given the text as stored, not the copy the event handler may have changed.
        QVariantList args{row, col, text};
        runHook("_MyGridTextChanged", args);
    }
}

// Fixed columns do not count, so a serial number alone does not make a row filled. A cell holding
// just spaces does count.
bool TavoGridCore::rowHasText(int row) const
{
    for (int c = m_fixedCols; c < m_cols; ++c)
        if (!m_cells[size_t(index(row, c))].isEmpty())
            return true;
    return false;
}

// ---- Current cell and scrolling

void TavoGridCore::setRow(int row)
{
    // The max lets the row be set while the current column is still negative. The row end of the
    // selection follows, so a selection over several rows ends here.
    checkCell(row, std::max(0, m_col));
    m_row = m_rowSel = row;
    site().currentChanged();
}

void TavoGridCore::setCol(int col)
{
    checkCell(std::max(0, m_row), col);
    m_col = m_colSel = col;
    site().currentChanged();
}

// Moves the cell and drops any wider selection. It neither scrolls nor reports a row change;
// cellChange does that and is called next where the move should count as the user's.
void TavoGridCore::setCurrent(int row, int col)
{
    checkCell(row, col);
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    site().currentChanged();
}

// The current cell stays as the anchor. The end may lie above or to the left of it;
// GetSelectedText puts the corners in order.
void TavoGridCore::setSelectionEnd(int row, int col)
{
    checkCell(row, col);
    m_rowSel = row;
    m_colSel = col;
    site().currentChanged();
}

// The highest top row that still fills the page. With a client height of 300, one heading row of
// 20 and rows of 20, a page is 14 rows, so a grid of 50 rows can scroll down to row 36. A page is
// at least 1, however small the client.
int TavoGridCore::maxTopRow() const
{
    const int page = std::max(1, (m_clientHeight - m_fixedRows * m_fixedRowHeight) / m_rowHeight);
    return std::max(m_fixedRows, m_rows - page);
}

void TavoGridCore::setTopRow(int row)
{
    const int top = std::clamp(row, m_fixedRows, std::max(m_fixedRows, maxTopRow()));
    // No notice goes to the site when the position stays the same.
    if (top == m_topRow)
        return;
    m_topRow = top;
    site().scrolled();
}

void TavoGridCore::setLeftCol(int col)
{
    const int left = std::clamp(col, m_fixedCols, std::max(m_fixedCols, m_cols - 1));
    if (left == m_leftCol)
        return;
    m_leftCol = left;
    site().scrolled();
}

void TavoGridCore::viewScrolled(int topRow, int leftCol)
{
    // Takes over a position the view has already reached, so the site is not told to scroll again.
    // The limit is the last row, not maxTopRow, so the view may stand further down than setTopRow
    // would go.
    m_topRow = std::clamp(topRow, m_fixedRows, std::max(m_fixedRows, m_rows - 1));
    m_leftCol = std::clamp(leftCol, m_fixedCols, std::max(m_fixedCols, m_cols - 1));
    // An open editor is placed at the cell's old position and would now lie over another cell.
    site().hideEditors();
    site().raiseScroll();
}

// Adds the fixed columns, then those from the left column up to this one. With 50 of fixed width,
// left column 3 and columns 100 wide, column 5 starts at 250. A column scrolled off to the left
// gives the edge of the fixed part.
int TavoGridCore::cellLeft(int col) const
{
    int x = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        x += ColWidth(c);
    for (int c = m_leftCol; c < col; ++c)
        x += ColWidth(c);
    return x;
}

int TavoGridCore::cellTop(int row) const
{
    // A row scrolled off above the top reads 0, as the flex grid gives it.
    if (row >= m_fixedRows && row < m_topRow)
        return 0;
    if (row < m_fixedRows)
        return row * m_fixedRowHeight;
    // With one heading row of 20, rows of 20 and top row 5, row 7 lies at 20 + 2 * 20 = 60.
    return m_fixedRows * m_fixedRowHeight + (row - m_topRow) * m_rowHeight;
}

// Only a row that is wholly in view counts; one cut off at the bottom edge does not.
bool TavoGridCore::RowIsVisible(int row) const
{
    if (row < m_fixedRows)
        return true;
    return row >= m_topRow && cellTop(row) + m_rowHeight <= m_clientHeight;
}

void TavoGridCore::ensureRowVisible(int row)
{
    if (row < m_fixedRows || m_clientHeight <= 0)
        return;
    if (row < m_topRow)
        setTopRow(row);
    else if (!RowIsVisible(row)) {
        // Puts the row last on the page, so the view moves no further than needed: with a page of
        // 14, row 30 gives top row 17.
        const int page = std::max(1, (m_clientHeight - m_fixedRows * m_fixedRowHeight) / m_rowHeight);
        setTopRow(row - page + 1);
    }
}

// Brings the current cell into view after a move. It compares m_row with m_lastRow to tell a step
// along one row from a change of row, so it must run before m_lastRow is updated.
void TavoGridCore::keepCurrentVisible()
{
    if (m_clientWidth <= 0 || m_clientHeight <= 0)
        return;
    // Columns: the left column moves on by one (or back to the first) when the current one does not fit.
    if (m_col >= m_fixedCols) {
        int spread = 0;
        for (int c = 0; c < m_fixedCols; ++c)
            spread += ColWidth(c);
        for (int c = m_leftCol; c <= m_col; ++c)
            spread += ColWidth(c);
        const int rightEdge = cellLeft(m_col) + ColWidth(m_col);
        int left = m_leftCol;
        if (spread > m_clientWidth || m_col < left) {
            if (left != m_cols - 1) {
                left = m_lastRow == m_row ? left + 1 : m_fixedCols;
                // Columns narrower than 100, hidden ones included, are passed over as the left
                // column.
                if (left < m_cols - 1 && ColWidth(left) < 100)
                    ++left;
            } else {
                left = m_fixedCols;
            }
        }
        if (rightEdge > m_clientWidth)
            ++left;
        // The current column must end up in view whichever way the steps above went: left of it, the
        // left column comes back to it; past the right edge, it moves on until the column fits.
        left = std::clamp(left, m_fixedCols, m_cols - 1);
        if (m_col < left)
            left = m_col;
        auto fits = [&](int l) {
            // Measures the width from the fixed columns through the current one as if l were the
            // left column, without scrolling.
            int x = 0;
            for (int c = 0; c < m_fixedCols; ++c)
                x += ColWidth(c);
            for (int c = l; c <= m_col; ++c)
                x += ColWidth(c);
            return x <= m_clientWidth;
        };
        // Stops at the current column itself, so one wider than the client ends up directly after
        // the fixed columns.
        while (left < m_col && !fits(left))
            ++left;
        setLeftCol(left);
    }
    // Rows: look one row ahead, so the row after the current one shows too.
    if (m_row >= m_fixedRows) {
        // On the last row there is nothing ahead, so the row itself is used.
        const int ahead = m_row < m_rows - 1 ? m_row + 1 : m_row;
        const int top = cellTop(ahead);
        const int bottom = top + m_rowHeight;
        // The row ahead being cut off moves the view by two rows, and just touching the bottom
        // edge moves it by one. A row ahead that is above the view sends the view back to row 1.
        if (ahead >= m_topRow && bottom > m_clientHeight)
            setTopRow(m_topRow + 2);
        else if (ahead >= m_topRow && bottom == m_clientHeight)
            setTopRow(m_topRow + 1);
        else if (top == 0 && ahead < m_topRow)
            setTopRow(1);
        // The small steps above do not cover a long jump, say from row 3 to row 40; this one makes
        // sure of the current row.
        ensureRowVisible(m_row);
    }
}

// Shown here means that the cell can be entered: not fixed, not hidden and not disabled. Since
// cells are disabled one by one, the answer for a column can differ from row to row.
bool TavoGridCore::shownCol(int row, int col) const
{
    return col >= m_fixedCols && col < m_cols && ColWidth(col) > 0 && !cellDisabled(row, col);
}

int TavoGridCore::firstShownCol(int row) const
{
    for (int c = m_fixedCols; c < m_cols; ++c)
        if (shownCol(row, c))
            return c;
    // No column to enter is told by a value outside the range: m_cols here, m_fixedCols - 1 from
    // lastShownCol. Callers must test for it before they move.
    return m_cols;
}

int TavoGridCore::lastShownCol(int row) const
{
    for (int c = m_cols - 1; c >= m_fixedCols; --c)
        if (shownCol(row, c))
            return c;
    return m_fixedCols - 1;
}

int TavoGridCore::GetFirstVisibleCol()
{
    return firstShownCol(m_row);
}

int TavoGridCore::GetLastVisibleCol()
{
    return lastShownCol(m_row);
}

void TavoGridCore::RowColChangedByCode()
{
    // Nothing is passed as changed already, because cellChange finds a new row itself by comparing
    // with m_lastRow.
    cellChange(false);
}

// Settles the cell after a move. When the column cannot be entered, it moves to the next candidate
// and calls itself, so only the call that finds a resting place reaches the RowColChange event and
// autoOpen. m_lastCol is written just at that point, which lets each repeat still see the
// direction of the move.
void TavoGridCore::cellChange(bool rowChangedAlready)
{
    // Must come first: it needs the old m_lastRow, which is overwritten below.
    keepCurrentVisible();
    // With m_lastRow at -1 the grid has only just been entered; this is not treated as a row
    // change when choosing a column, though the event is still raised.
    const bool rowChanged = rowChangedAlready || (m_row != m_lastRow && m_lastRow != -1);
    if (m_row != m_lastRow) {
        const int old = m_lastRow;
        // Updated before the event, so a handler that calls RowColChangedByCode on the same row
        // does not raise it a second time.
        m_lastRow = m_row;
        site().raiseMyRowChanged(m_row, old);
    }
    if (m_col != m_lastCol && m_col >= m_fixedCols) {
        const bool hidden = ColWidth(m_col) == 0;
        const bool skip = hidden || cellDisabled(m_row, m_col);
        const int firstShown = GetFirstVisibleCol();
        const int lastShown = GetLastVisibleCol();
        // A row with nothing to show gives no column to move to: the cell stays where it came from.
        auto stay = [&] {
            // Does nothing when no earlier column is known or it no longer exists.
            if (m_lastCol >= m_fixedCols && m_lastCol < m_cols)
                setCurrent(m_row, m_lastCol);
        };
        // Covers arriving in another row on a hidden column beyond the shown ones. To the right of
        // them the cell wraps to the first shown column of the next row; to the left it goes to
        // the first shown one of this row.
        if (rowChanged && hidden && (m_col > lastShown || m_col < firstShown)) {
            if (m_col > lastShown) {
                if (m_row < m_rows - 1 && firstShownCol(m_row + 1) < m_cols) {
                    setCurrent(m_row + 1, firstShownCol(m_row + 1));
                    m_keyRow = m_row;
                    m_keyCol = m_col;
                    cellChange(true);
                    return;
                }
                stay();
            } else if (firstShown < m_cols) {
                setCurrent(m_row, firstShown);
                m_keyRow = m_row;
                m_keyCol = m_col;
                // The row is the same as m_lastRow by now, so the repeat could not find the row
                // change on its own and has to be told.
                cellChange(true);
                return;
            }
        } else if (skip && m_lastCol >= 0 && m_col < m_lastCol) {
            // Moving left, each call goes one column further: from column 4, with 3 disabled, the
            // cell comes to rest on 2.
            if (m_col > m_fixedCols) {
                setCurrent(m_row, m_col - 1);
                cellChange(rowChanged);
                return;
            }
            stay();
        } else if (skip && m_col > m_lastCol) {
            // Moving right works the same way, and past the last column it goes on to the first
            // shown column of the next row, if that row has one.
            if (m_col < m_cols - 1) {
                setCurrent(m_row, m_col + 1);
                cellChange(rowChanged);
                return;
            }
            if (m_row < m_rows - 1 && firstShownCol(m_row + 1) < m_cols) {
                setCurrent(m_row + 1, firstShownCol(m_row + 1));
                cellChange(true);
                return;
            }
            stay();
        }
        m_lastCol = m_col;
    }
    site().raiseRowColChange();
    autoOpen();
}

// True when the column has no blank cell between the heading and the current row. The first data
// row has nothing above it and so passes.
bool TavoGridCore::rowsAboveFilled(int col) const
{
    if (col < 0 || col >= m_cols)
        return false;
    for (int r = m_fixedRows; r < m_row; ++r)
        if (blank(m_cells[size_t(index(r, col))]))
            return false;
    return true;
}

// Opens the editor without a key when the cell comes to rest in column m_barCodeColNo and the rows
// above are filled there.
void TavoGridCore::autoOpen()
{
    if (m_editorOpening || !isDataRow(m_row) || m_col != m_barCodeColNo)
        return;
    // A filled cell is left closed, unless m_usedForUnicode is set.
    if (!m_usedForUnicode && !m_cells[size_t(index(m_row, m_col))].isEmpty())
        return;
    if (rowsAboveFilled(m_col)) {
        // Keys left from an earlier opening must not be typed into this cell.
        m_pendingKeys.clear();
        OpenCellEditor();
    }
}

// ---- Disabled cells and colours

bool TavoGridCore::cellDisabled(int row, int col) const
{
    return !m_disabled.isEmpty() && m_disabled.contains(cellKey(row, col));
}

void TavoGridCore::DisableCol(int row, int col)
{
    // The first call drops whatever the set held before; later calls add to it.
    if (!m_disabledStarted) {
        m_disabled.clear();
        m_disabledStarted = true;
    }
    // Row -1 stands for all data rows and is checked through the first of them, so it throws when
    // there are none.
    checkCell(row == -1 ? m_fixedRows : row, col);
    if (row == -1) {
        // Marks the rows that exist now; rows added afterwards are not covered.
        for (int r = m_fixedRows; r < m_rows; ++r)
            m_disabled.insert(cellKey(r, col));
    } else {
        m_disabled.insert(cellKey(row, col));
    }
    site().cellsChanged(row, col);
}

// No range check is needed, since removing a mark that is not there changes nothing.
void TavoGridCore::EnableCol(int row, int col)
{
    if (row == -1) {
        for (int r = m_fixedRows; r < m_rows; ++r)
            m_disabled.remove(cellKey(r, col));
    } else {
        m_disabled.remove(cellKey(row, col));
    }
    site().cellsChanged(row, col);
}

bool TavoGridCore::IfColDisabled(int col) const
{
    return cellDisabled(m_row, col);
}

QStringList TavoGridCore::DisabledCells() const
{
    QList<qint64> keys(m_disabled.begin(), m_disabled.end());
    // Sorting the packed numbers gives a steady order by row and then column, with 2,9 before
    // 2,10.
    std::sort(keys.begin(), keys.end());
    QStringList out;
    for (qint64 k : keys)
        out << QStringLiteral("%1,%2").arg(int(k >> 32)).arg(int(quint32(k)));
    return out;
}

qint32 TavoGridCore::rowForeColor(int row) const
{
    // -1 says that the row has no colour of its own.
    return m_rowColours.value(row, -1);
}

void TavoGridCore::ChangeRowColor(int row)
{
    m_rowColours.insert(row, 128);
    site().cellsChanged(row, -1);
}

void TavoGridCore::ChangeRowColor2Default(int row)
{
    m_rowColours.remove(row);
    site().cellsChanged(row, -1);
}

// ---- Rows

void TavoGridCore::DeleteRow(int row)
{
    // The number of rows stays the same: the texts below move up and the last row is emptied.
    // Deleting row 2 of rows 1 to 4 puts 3 into 2 and 4 into 3, and clears 4. Fixed columns do not
    // move, so serial numbers stay in order.
    if (isDataRow(row)) {
        for (int r = row; r < m_rows - 1; ++r)
            for (int c = m_fixedCols; c < m_cols; ++c)
                m_cells[size_t(index(r, c))] = std::move(m_cells[size_t(index(r + 1, c))]);
        for (int c = m_fixedCols; c < m_cols; ++c)
            m_cells[size_t(index(m_rows - 1, c))].clear();
        site().cellsChanged(-1, -1);
    }
    // Raised even when the row was not a data row and nothing moved.
    site().raiseMyRowDeleted(row);
}

bool TavoGridCore::InsertRow(int row)
{
    if (isDataRow(row)) {
        // The shift pushes the last row out, so it must be empty: either a row is added first or
        // the insertion is refused, in which case no inserted event follows.
        if (rowHasText(m_rows - 1)) {
            if (!m_addNewRowsWhileInserting) {
                // Shifting would push the last row's text out of the grid.
                if (auto &ui = ws().gHostUI)
                    ui->ShowSorryMsg(QStringLiteral("The last row of the grid is not empty."), QStringLiteral("Can Not Insert Row"));
                return false;
            }
            setRows(m_rows + 1);
            site().raiseMyNewRowAdded();
        }
        // Runs from the bottom up, so each row is read before it is written over.
        for (int r = m_rows - 1; r > row; --r)
            for (int c = m_fixedCols; c < m_cols; ++c)
                m_cells[size_t(index(r, c))] = std::move(m_cells[size_t(index(r - 1, c))]);
        for (int c = m_fixedCols; c < m_cols; ++c)
            m_cells[size_t(index(row, c))].clear();
        site().cellsChanged(-1, -1);
    }
    site().raiseMyRowInserted(row);
    return true;
}

void TavoGridCore::rowDeletion()
{
    // The flag is passed by reference because a handler refuses by clearing that same member while
    // the event runs. The row is read from m_menuRow when the change is made.
    rowChangeFromMenu(m_canDeleteRow, &TavoGridSite::raiseMyCanDeleteRow, CustomMyCanDeleteRow, "_MyCanDeleteRow",
                      QStringLiteral("Can Not Delete Row"), [this] { DeleteRow(m_menuRow); });
}

void TavoGridCore::rowInsertion()
{
    rowChangeFromMenu(m_canInsertRow, &TavoGridSite::raiseMyCanInsertRow, CustomMyCanInsertRow, "_MyCanInsertRow",
                      QStringLiteral("Can Not Insert Row"), [this] { InsertRow(m_menuRow); });
}

// F9 and Insert: refused outright when the grid restricts them, else the row menu's action on the current row.
void TavoGridCore::rowChangeFromKey(const QString &refusal, void (TavoGridCore::*change)())
{
    if (m_restrictDeleteOnF9) {
        if (auto &ui = ws().gHostUI)
            ui->FieldInvalidMsg(refusal, QStringLiteral("Permission Denied!"));
        return;
    }
    // The shared path works on m_menuRow, which otherwise still holds the row of the last menu.
    m_menuRow = m_row;
    (this->*change)();
}

void TavoGridCore::rowChangeFromMenu(bool &allowed, void (TavoGridSite::*raise)(int, QString &), bool customHook,
                                     const char *hook, const QString &refusalTitle, const std::function<void()> &change)
{
    // The permission handler may open a dialog and let events run: a second F9 (or insertion) meanwhile is not run.
    if (m_running)
        return;
    const RunGuard guard(m_running);
    if (!m_canBeChanged) {
        if (auto &app = ws().gHostApp)
            app->ShowCantChangeMsg(m_cantChangeMsg);
        return;
    }
    QString reason;
    // Set before the event, since handlers only clear it; an earlier refusal would otherwise last.
    allowed = true;
    (site().*raise)(m_menuRow, reason);
    site().processEvents();
    // The script is asked only when the event handler has not refused, and it can put its own
    // reason in the second argument.
    if (allowed && customHook) {
        QVariantList args{m_menuRow, reason};
        bool refused = false;
        runHook(hook, args, &refused);
        if (refused) {
            allowed = false;
            reason = args.value(1).toString();
        }
    }
    // A refusal shows its message even with an empty reason, whereas OpenCellEditor stays silent
    // then.
    if (allowed)
        change();
    else if (auto &ui = ws().gHostUI)
        ui->ShowSorryMsg(reason, refusalTitle);
}

// ---- Editors

bool TavoGridCore::askCanEditCol(int row, int col, QString &reason)
{
    // Starts from allowed and asks the event handler, then the script if the answer is still yes.
    // The reason comes back through the parameter and showing it is left to the caller.
    m_canEditCol = true;
    site().raiseMyCanEditCol(row, col, reason);
    site().processEvents();
    if (m_canEditCol && CustomMyCanEditCol) {
        QVariantList args{row, col, reason};
        bool refused = false;
        runHook("_MyCanEditCol", args, &refused);
        if (refused) {
            m_canEditCol = false;
            reason = args.value(2).toString();
        }
    }
    return m_canEditCol;
}

// The quick checks go first, so no handler is asked about a cell that cannot be written anyway.
// The reason is dropped, so a refusal here is silent.
bool TavoGridCore::mayWrite(int row, int col)
{
    if (!m_canBeChanged || !inGrid(row, col) || cellDisabled(row, col))
        return false;
    QString reason;
    return askCanEditCol(row, col, reason);
}

void TavoGridCore::OpenCellEditor()
{
    // A handler of the checks below may open a dialog and let events run: a second opening waits for
    // this one, and the keys typed meanwhile queue in PendingKeys.
    if (m_editorOpening)
        return;
    m_editorOpening = true;
    try {
        if (!m_canBeChanged) {
            if (auto &app = ws().gHostApp)
                app->ShowCantChangeMsg(m_cantChangeMsg);
        } else if (inGrid(m_row, m_col) && m_col >= m_fixedCols && !cellDisabled(m_row, m_col) && ColWidth(m_col) > 0) {
            m_validRow = true;
            if (isDataRow(m_row)) {
                // Data goes in only below a valid row: opening a cell in row 5 has row 4 checked
                // first. On the first data row the number passed is that of the row above it, the
                // heading when there is one.
                site().raiseValidateRow(m_row - 1);
                CheckCustomValidateRow(m_row - 1, false);
                site().processEvents();
            }
            if (m_validRow) {
                QString reason;
                if (askCanEditCol(m_row, m_col, reason)) {
                    // A column without an editor opens nothing, even when the handlers allow it.
                    if (site().editorOf(m_col)) {
                        if (!RowIsVisible(m_row))
                            setTopRow(m_row);
                        // The editor must lie over its own cell: a column the user scrolled away comes back.
                        if (m_col < m_leftCol || (m_clientWidth > 0 && cellLeft(m_col) + ColWidth(m_col) > m_clientWidth))
                            setLeftCol(m_col);
                        // Taken and cleared before the editor opens, so the keys are handed over
                        // once. The scrolling above must be finished by now, because cellLeft and
                        // cellTop depend on it.
                        const QString keys = m_pendingKeys;
                        m_pendingKeys.clear();
                        site().showEditor(m_col, cellLeft(m_col), cellTop(m_row), TextMatrix(m_row, m_col),
                                          m_dontChangeFontOfTextBox, keys);
                    }
                } else if (!blank(reason)) {
                    if (auto &app = ws().gHostApp)
                        app->ShowCantChangeMsg(reason);
                }
            }
        }
    } catch (...) {
        // Left set, the flag would stop each later opening and keyPress would only queue what is
        // typed.
        m_editorOpening = false;
        throw;
    }
    m_editorOpening = false;
}

void TavoGridCore::ColEntryDone(int row, int col)
{
    // In find mode a finished entry means the next search step, so no entry event is raised.
    if (site().findPanelVisible() && m_findMode) {
        FindInGrid();
        return;
    }
    site().raiseMyColEntryDone(row, col);
    if (CustomMyColEntryDone) {
        QVariantList args{row, col};
        runHook("_MyColEntryDone", args);
    }
}

// Return on the grid ends up here: it checks the column, reports the entry and moves to the next
// cell. A failed check opens the editor of the same cell again instead.
void TavoGridCore::columnCheck()
{
    m_validCol = true;
    site().raiseValidateCol(m_row, m_col);
    CheckCustomValidateCol(m_row, m_col, false);
    if (!m_validCol) {
        m_pendingKeys.clear();
        OpenCellEditor();
        return;
    }
    if (site().findPanelVisible() && m_findMode) {
        FindInGrid();
        return;
    }
    site().raiseMyColEntryDone(m_row, m_col);
    if (CustomMyColEntryDone) {
        QVariantList args{m_row, m_col};
        runHook("_MyColEntryDone", args);
    }
    // The next column may be hidden or disabled; cellChange below walks on from it. After the last
    // shown column the cell goes to the start of the next row.
    if (m_col < GetLastVisibleCol()) {
        setCurrent(m_row, m_col + 1);
    } else if (m_row < m_rows - 1) {
        setCurrent(m_row + 1, m_fixedCols);
        if (!RowIsVisible(m_row))
            setTopRow(m_topRow + 1);
    } else {
        // The last cell of the last row has nowhere further to go, so the site is asked to move
        // the focus.
        site().moveFocus(true);
        return;
    }
    cellChange(false);
}

// ---- Focus

void TavoGridCore::SetFocus()
{
    site().focusGrid();
}

void TavoGridCore::gotFocus()
{
    m_keyRow = m_row;
    m_keyCol = m_col;
    site().hideEditors();
    // Marks the row as entered, so that a move within it does not report it again. The -1 passed
    // as the old row tells handlers that the focus came from outside.
    m_lastRow = std::max(1, m_keyRow);
    site().raiseMyRowChanged(m_lastRow, -1);
    site().raiseMyGotFocus();
    if (CustomGotFocus) {
        QVariantList args;
        runHook("_GotFocus", args);
    }
    if (!m_dontStartDataEntryOnFocus)
        autoOpen();
    // The flag holds back the automatic opening for one arrival of the focus only.
    m_dontStartDataEntryOnFocus = false;
}

void TavoGridCore::lostFocus()
{
    try {
        site().raiseMyLostFocus();
        // Focus passing to one of the grid's own editors does not count as leaving, so the row
        // stays entered.
        if (!site().focusGoesToEditor()) {
            m_lastRow = -1;
            site().hideEditors();
            site().raiseMyGridLeave();
        }
    } catch (...) {
        // Losing the focus goes on whatever a handler did.
    }
}

void TavoGridCore::FocusShiftingToNewControl(QWidget *control)
{
    if (site().isGridOrEditor(control))
        return;
    // Read before the event, which tells handlers the row that was left, with -1 as the new one.
    // lostFocus raises no such row event.
    const int old = m_lastRow;
    site().raiseMyRowChanged(-1, old);
    m_lastRow = -1;
    site().hideEditors();
    site().raiseMyGridLeave();
}

// ---- Keys

void TavoGridCore::keyPress(int &keyAscii)
{
    if (m_usedForUnicode)
        return;
    // While finding, all keys but Return are swallowed; Return goes on through columnCheck to the
    // next hit.
    if (m_findMode && keyAscii != keys::Return) {
        keyAscii = 0;
        return;
    }
    if (m_editorOpening) {
        // An editor is on its way but not yet open, so the key waits in the queue that
        // OpenCellEditor hands over.
        m_pendingKeys += literalKey(QChar(char16_t(keyAscii)));
        keyAscii = 0;
        return;
    }
    if (keyAscii == keys::Back) {
        site().moveFocus(false);
    } else if (keyAscii == keys::Return) {
        columnCheck();
    } else if (m_skipNextKey) {
        // Set by a paste of more than one value; it drops a single key and is then spent. Return
        // and Back are handled above and leave it set.
        m_skipNextKey = false;
        keyAscii = 0;
        return;
    } else if (keyAscii >= 32) {
        // Replaces the queue instead of adding to it, so the editor starts with just this
        // character. Codes below 32 open nothing.
        m_pendingKeys = literalKey(QChar(char16_t(keyAscii)));
        OpenCellEditor();
    }
    // Comes after the grid's own rules, so the early returns above keep a key from the script
    // altogether.
    if (CustomGrdKeyPress)
        CheckGrdCustomKeyPress(m_script, keyAscii);
}

void TavoGridCore::keyDown(qint16 &keyCode, qint16 &shift)
{
    // Any other key closes the find panel and is used up by that; it has to be pressed again to
    // act on the grid.
    if (m_findMode && keyCode != keys::Return && keyCode != keys::PageUp && keyCode != keys::PageDown
        && keyCode != keys::Escape) {
        setFindMode(false);
        keyCode = 0;
        return;
    }
    // The rules below look at the cell the key went down on (the view moves only after them).
    m_keyRow = m_row;
    m_keyCol = m_col;
    // Unlike in keyPress, the script comes first here and may change the key and the shift state
    // that the rules below then see.
    if (CustomGrdKeyDown)
        CheckGrdCustomKeyDown(m_script, keyCode, shift);
    constexpr qint16 F7 = 118, F9 = 120, KeyC = 67, KeyM = 77, KeyR = 82, KeyS = 83, KeyV = 86;
    if (shift == 0) {
        switch (keyCode) {
        case F9:
            // A zero key code marks the key as used, so none of the later tests match it.
            keyCode = 0;
            rowChangeFromKey(QStringLiteral("You don't have rights to delete this row."), &TavoGridCore::rowDeletion);
            break;
        case keys::Insert:
            keyCode = 0;
            rowChangeFromKey(QStringLiteral("You don't have rights to insert row in this grid."), &TavoGridCore::rowInsertion);
            break;
        case keys::F10:
            keyCode = 0;
            calculatorKey();
            break;
        case keys::F3:
            keyCode = 0;
            addMasterKey();
            break;
        case keys::Up:
            if (m_keyRow == m_fixedRows && m_exitFromUpArrowKey) {
                keyCode = 0;
                site().moveFocus(false);
            }
            break;
        case keys::Left:
            // Left in the first column goes to the end of the row above: from row 5 to the last
            // shown column of row 4.
            if (m_keyRow > m_fixedRows && m_keyCol == m_fixedCols) {
                keyCode = 0;
                // A row with nothing to show has no column to go to: the cell stays.
                if (m_row > m_fixedRows && lastShownCol(m_row - 1) >= m_fixedCols) {
                    if (m_row == m_topRow && m_topRow != 1)
                        setTopRow(m_topRow - 1);
                    setCurrent(m_row - 1, lastShownCol(m_row - 1));
                    cellChange(false);
                }
            }
            break;
        case keys::Right:
            // Right in the last shown column goes to the start of the next row, where cellChange
            // passes over columns that cannot be entered.
            if (m_keyRow < m_rows - 1 && m_keyCol == GetLastVisibleCol()) {
                keyCode = 0;
                setCurrent(m_row + 1, m_fixedCols);
                cellChange(false);
            }
            break;
        default:
            break;
        }
    }
    if (keyCode != 0 && !m_dontRepeat && ((keyCode == F7 && shift == 0) || (keyCode == KeyR && shift == keys::AltMask)))
        repeatFromAbove();
    if (keyCode == KeyM && shift == keys::AltMask) {
        keyCode = 0;
        modifyMasterKey();
    }
    if (keyCode == KeyC && shift == keys::CtrlMask) {
        keyCode = 0;
        CopySelection();
    } else if (keyCode == KeyV && shift == keys::CtrlMask) {
        keyCode = 0;
        paste();
    } else if (keyCode == KeyS && shift == (keys::CtrlMask | keys::AltMask)) {
        if (!site().findPanelVisible()) {
            keyCode = 0;
            site().processEvents();
            openFindPanel();
        }
    }
    // Later calls compare against where the rules left the cell, not where the key found it.
    m_keyRow = m_row;
    m_keyCol = m_col;
}

// Holds the plain moves of the arrow, page, Home and End keys. The target may be a hidden or
// disabled column; cellChange settles that.
void TavoGridCore::moveKey(qint16 keyCode)
{
    const int page = std::max(1, (m_clientHeight - m_fixedRows * m_fixedRowHeight) / m_rowHeight);
    int row = m_row, col = m_col;
    switch (keyCode) {
    case keys::Up: row = std::max(m_fixedRows, row - 1); break;
    case keys::Down: row = std::min(m_rows - 1, row + 1); break;
    case keys::Left: col = std::max(m_fixedCols, col - 1); break;
    case keys::Right: col = std::min(m_cols - 1, col + 1); break;
    case keys::PageUp:
        row = std::max(m_fixedRows, row - page);
        // The view moves a page along with the row, and setTopRow keeps it within range.
        setTopRow(m_topRow - page);
        break;
    case keys::PageDown:
        row = std::min(m_rows - 1, row + page);
        setTopRow(m_topRow + page);
        break;
    case keys::Home: col = m_fixedCols; break;
    case keys::End: col = m_cols - 1; break;
    default: return;
    }
    // At the edge nothing moves and therefore no event is raised.
    if (row == m_row && col == m_col)
        return;
    setCurrent(row, col);
    cellChange(false);
}

void TavoGridCore::clickCell(int row, int col, bool extend)
{
    if (!isDataRow(row) || col < m_fixedCols || col >= m_cols)
        return;
    if (extend) {
        // Only the end of the selection moves: no cell change is reported and no editor opens.
        setSelectionEnd(row, col);
        return;
    }
    if (row == m_row && col == m_col)
        return;
    setCurrent(row, col);
    cellChange(false);
}

void TavoGridCore::doubleClickCell(int row, int col)
{
    // The row and column only decide whether the click counts; the editor opens on the current
    // cell.
    if (!isDataRow(row) || col < m_fixedCols || col >= m_cols)
        return;
    m_pendingKeys.clear();
    OpenCellEditor();
}

void TavoGridCore::rowHeaderPressed(int row)
{
    if (!isDataRow(row))
        return;
    site().focusGrid();
    setCurrent(row, m_col);
    cellChange(false);
    // Taken from the pressed row, not from m_row, which cellChange or its handlers may have moved
    // on. rowDeletion and rowInsertion read it.
    m_menuRow = row;
    if (!m_restrictDeleteOnF9)
        site().showRowMenu(row);
}

void TavoGridCore::repeatFromAbove()
{
    // Row 1 has no data row above it to repeat.
    if (m_row <= 1 || !inGrid(m_row, m_col) || m_col < m_fixedCols)
        return;
    const QString above = TextMatrix(m_row - 1, m_col);
    // A blank cell above changes nothing, and the permission handlers are not asked for it.
    if (blank(above) || !mayWrite(m_row, m_col))
        return;
    SetGridText(m_row, m_col, above);
}

void TavoGridCore::calculatorKey()
{
    const double value = site().showCalculator();
    TavoTextCore *editor = site().editorOf(m_col);
    // A result of 0 leaves the cell as it was, and only number columns take a value.
    if (value != 0 && m_canBeChanged && editor && editor->BoxType() == TavoTextCore::Number && !cellDisabled(m_row, m_col)) {
        QString reason;
        if (askCanEditCol(m_row, m_col, reason) && ws().gCommonLibrary)
            SetGridText(m_row, m_col, ws().gCommonLibrary->FormatNum(value, editor->MaxChar(), editor->MaxDecimal(), true, false));
    }
    site().focusGrid();
}

namespace {
// A missing editor counts as no list, so callers may pass what editorOf returned without a test.
bool listKind(const TavoTextCore *editor)
{
    return editor
        && (editor->BoxType() == TavoTextCore::MasterList || editor->BoxType() == TavoTextCore::FreeText
            || editor->BoxType() == TavoTextCore::StaticList);
}
} // namespace

void TavoGridCore::addMasterKey()
{
    site().setBusyPointer(true);
    try {
        TavoTextCore *editor = site().editorOf(m_col);
        auto &app = ws().gHostApp;
        if (listKind(editor) && editor->Mastertype() != 0 && app) {
            bool added = false;
            const qint16 type = editor->Mastertype();
            QString name = app->AddMaster(type, 1, added, true);
            // For these two types the name counts only if the call reports that something was
            // added; the other types take the name as returned.
            if ((type == 2 || type == 6) && !added)
                name.clear();
            if (!name.trimmed().isEmpty() && m_canBeChanged && !cellDisabled(m_row, m_col)) {
                QString reason;
                if (askCanEditCol(m_row, m_col, reason)) {
                    SetGridText(m_row, m_col, name);
                    // Acts as if the user had pressed Return, so the new name goes through the
                    // same check and move as a typed one.
                    int enter = keys::Return;
                    keyPress(enter);
                }
            }
        } else if (app) {
            app->AddMaster(0);
        }
    } catch (...) {
        // The focus and the pointer are put back before the error goes on; otherwise the busy
        // pointer would stay.
        site().focusGrid();
        site().setBusyPointer(false);
        throw;
    }
    site().focusGrid();
    site().setBusyPointer(false);
}

void TavoGridCore::modifyMasterKey()
{
    site().setBusyPointer(true);
    try {
        TavoTextCore *editor = site().editorOf(m_col);
        if (listKind(editor) && editor->Mastertype() != 0 && ws().gHostApp) {
            bool flag = false;
            QString newName;
            ws().gHostApp->ModifyMasterByNameDuringDataEntry(editor->Mastertype(), TextMatrix(m_row, m_col), flag, newName);
        }
    } catch (...) {
        site().focusGrid();
        site().setBusyPointer(false);
        throw;
    }
    site().focusGrid();
    site().setBusyPointer(false);
}

// ---- Find panel

QString TavoGridCore::SearchType2Str(qint16 searchType)
{
    switch (searchType) {
    case 2: return QStringLiteral("Exact Match");
    case 3: return QStringLiteral("Having (Any Word)");
    case 4: return QStringLiteral("Having (All Word)");
    // Unknown types, and type 1, read as the plain search, the same fallback as in cellMatches.
    default: return kAsItIs;
    }
}

QString TavoGridCore::findLabel() const
{
    // The heading comes from row 0 of the current column, so a column headed Item gives: Search
    // "Item" : . Without a fixed row the name is left empty.
    const QString heading = m_fixedRows > 0 && inGrid(0, m_col) ? TextMatrix(0, m_col) : QString();
    return QStringLiteral("Search \"") + heading + QStringLiteral("\" :");
}

void TavoGridCore::openFindPanel()
{
    site().showFindPanel(findLabel(), true);
    m_findMode = true;
}

void TavoGridCore::setFindMode(bool on)
{
    if (on) {
        openFindPanel();
    } else {
        m_findMode = false;
        site().hideFindPanel();
    }
}

void TavoGridCore::setFindInputs(const QString &text, bool matchCase, const QString &typeText)
{
    // Only kept here; FindInGrid compares them with the running search to see whether a new one
    // begins.
    m_findInputText = text;
    m_findInputMatchCase = matchCase;
    m_findInputType = typeText;
}

// Type 2 compares the whole text, 3 looks for any of the words and 4 for all of them, and the rest
// look for the text anywhere in the cell. The word searches need gOtherServices1; without it they
// match nothing.
bool TavoGridCore::cellMatches(const QString &cell) const
{
    const FindSeries &f = m_findText;
    switch (f.type) {
    case 2:
        return compareText(cell, f.text, !f.ignoreCase) == 0;
    case 3:
    case 4:
        if (auto &other = ws().gOtherServices1)
            return other->WildSearch(f.text, cell, f.ignoreCase, f.type == 4) != 0;
        return false;
    default:
        return cell.contains(f.text, f.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
}

void TavoGridCore::scrollToFoundRow(bool paging)
{
    if (paging) {
        const int cell = std::max(1, m_rowHeight);
        // Two rows less than the rounded height: 300 with rows of 20 gives 15 - 2 = 13.
        const int page = std::max(1, int(std::lround(double(m_clientHeight) / cell)) - 2);
        // Page Up, as often as it takes, as direct moves of the row and of the view.
        int row = m_row;
        // With a page of 13, row 40 goes to 27, 14 and then 1. A row already within the first page
        // keeps its place, and only the view goes to the top.
        while (row != 1 && row > page) {
            row -= page;
            if (row < page)
                row = 1;
            setTopRow(m_topRow - page);
        }
        if (isDataRow(row))
            setCurrent(row, m_col);
        setTopRow(m_fixedRows);
    }
    ensureRowVisible(m_row);
}

// Each call goes to the next hit in the current column. With hits in rows 3 and 8, the first
// search calls stop at 3 and 8, the one after reports the end, and the following one starts again
// from the top.
void TavoGridCore::FindInGrid()
{
    if (m_findInputText.trimmed().isEmpty())
        return;
    const bool ignoreCase = !m_findInputMatchCase;
    qint16 type = 1;
    if (auto &lib = ws().gCommonLibrary)
        type = lib->SearchStr2Type(m_findInputType);
    const FindSeries wanted{m_findInputText, ignoreCase, type, m_col};
    const FindSeries &was = m_findText;
    // A change of text, case, type or column makes it a new search, which starts again at the
    // first row.
    if (wanted.text != was.text || wanted.ignoreCase != was.ignoreCase || wanted.type != was.type || wanted.col != was.col) {
        m_findNextRow = 1;
        m_findText = wanted;
        site().showFindPanel(findLabel(), false);
        if (!inGrid(m_row, m_col) || m_cells[size_t(index(m_row, m_col))].trimmed().isEmpty())
            return;
        site().focusGrid();
        scrollToFoundRow(true);
        m_findHit = false;
    }
    site().showFindPanel(findLabel(), false);
    for (int r = std::max(m_findNextRow, m_fixedRows); r < m_rows; ++r) {
        if (cellMatches(m_cells[size_t(index(r, m_col))])) {
            m_findHit = true;
            setCurrent(r, m_col);
            m_findNextRow = r + 1;
            site().focusGrid();
            scrollToFoundRow(false);
            // Set again in case the focus or scroll calls in between moved the current cell.
            setCurrent(r, m_col);
            return;
        }
    }
    if (auto &ui = ws().gHostUI) {
        // An earlier hit means that the search has run through; without one the text was not found
        // at all.
        if (m_findHit)
            ui->showhappymsg(QStringLiteral("Specified Text has been searched."), QStringLiteral("Search Complete !!"));
        else
            ui->ShowSorryMsg(QStringLiteral("Search Text not found."), QStringLiteral("Invalid Data !!"));
    }
    m_findNextRow = 1;
    if (inGrid(m_row, m_col) && !m_cells[size_t(index(m_row, m_col))].isEmpty())
        site().focusGrid();
}

// ---- Copy and paste

QString TavoGridCore::GetSelectedText() const
{
    // The selection may have been drawn in any direction, so its corners are put in order first.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    QString out;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            // Hidden columns are left out together with their tab, so the copied columns are the
            // ones the user sees.
            if (ColWidth(c) == 0)
                continue;
            out += TextMatrix(r, c);
            if (c != c2)
                out += u'\t';
        }
        if (r != r2)
            out += QStringLiteral("\r\n");
    }
    return out;
}

void TavoGridCore::CopySelection()
{
    const QString text = GetSelectedText();
    // A blank selection only beeps and leaves the clipboard as it was.
    if (!blank(text))
        shell::current().setClipboardText(text);
    else
        controls::Beep();
}

void TavoGridCore::paste()
{
    // A paste lets events run between its cells: a second Ctrl+V meanwhile is not run.
    if (m_running)
        return;
    const RunGuard guard(m_running);
    site().setBusyPointer(true);
    site().raiseStartCopyPaste();
    // Lets no exception out, so the end event and the normal pointer follow even after a failed
    // paste.
    PasteClipboard();
    site().raiseEndCopyPaste();
    site().setBusyPointer(false);
}

void TavoGridCore::PasteClipboard()
{
    try {
        const QList<QStringList> lines = pasteLines(shell::current().clipboardText());
        // Kept in locals because the loop below moves the current cell.
        const int startRow = m_row, startCol = m_col;
        const int lastNeeded = startRow + int(lines.size()) - 1;
        // Five lines from row 8 need rows up to 12. The grid adds none itself: it asks the screen,
        // and pastePlan drops the lines that still do not fit.
        if (lastNeeded > m_rows - 1) {
            site().raiseAddRowsForCopyPaste(lastNeeded);
            site().processEvents();
        }
        const bool single = lines.size() == 1 && lines.first().size() == 1;
        // The shape is read after the screen had its chance to add rows.
        const QList<PasteTarget> plan = pastePlan(lines, startRow, startCol, m_rows, m_cols, m_colWidths);
        bool continuePaste = false;
        for (const PasteTarget &t : plan) {
            // A handler may have shrunk the grid since the plan was made.
            if (!inGrid(t.row, t.col))
                continue;
            if (!single)
                m_skipNextKey = true;
            setCurrent(t.row, t.col);
            ensureRowVisible(t.row);
            // Paste writes only where typing could.
            if (!m_canBeChanged || cellDisabled(t.row, t.col) || !isDataRow(t.row) || t.col < m_fixedCols)
                continue;
            m_canEditCol = true;
            if (!m_forceCopyPaste) {
                QString reason;
                if (!askCanEditCol(t.row, t.col, reason))
                    continue;
            }
            QString value = t.text;
            if (TavoTextCore *editor = site().editorOf(t.col)) {
                // List and free-text columns cut the value to their maximum length, and a limit of
                // 0 or less leaves it empty. Other kinds are not cut.
                const qint16 kind = editor->BoxType();
                if (kind == TavoTextCore::FreeText || kind == TavoTextCore::StaticList || kind == TavoTextCore::MasterList)
                    value = value.left(std::max<int>(0, editor->MaxChar()));
            }
            // Case counts: a paste that changes only the letter case still changes the cell.
            if (compareText(value, TextMatrix(t.row, t.col), true) != 0)
                SetGridText(t.row, t.col, value);
            if (m_actionAfterCopyPaste) {
                site().raiseActionAterCopyPaste(t.row, t.col, continuePaste);
                site().processEvents();
                // The flag starts false and keeps what the handler last set, so a handler has to
                // set it to true for the paste to go beyond the first written cell.
                if (!continuePaste)
                    return;
            }
            setCurrent(t.row, t.col);
        }
    } catch (...) {
        // A failure ends the paste where it is; the cells written stay.
    }
}

// ---- Script hooks

bool TavoGridCore::runHook(const char *suffix, QVariantList &args, bool *refused)
{
    if (refused)
        *refused = false;
    if (!m_script)
        return false;
    try {
        const QVariant result = m_script->Run(m_controlName + QLatin1String(suffix), args);
        // Only a real Boolean False refuses. No answer, a number or a failed script leaves the
        // action allowed.
        if (refused)
            *refused = result.isValid() && result.typeId() == QMetaType::Bool && !result.toBool();
        return true;
    } catch (...) {
        // A script's errors are its own.
        return false;
    }
}

bool TavoGridCore::CheckCustomValidateRow(int row, bool force)
{
    // The script is not asked when the event handler has already refused, unless force is set. A
    // result of true thus means that the script did not refuse, not that the row is valid.
    if (!CustomValidateRow || !(m_validRow || force))
        return true;
    QVariantList args{row};
    bool refused = false;
    runHook("_ValidateRow", args, &refused);
    if (refused)
        m_validRow = false;
    return !refused;
}

bool TavoGridCore::CheckCustomValidateCol(int row, int col, bool force)
{
    // The same rule as for rows, kept in m_validCol, which columnCheck sets to true beforehand.
    if (!CustomValidateCol || !(m_validCol || force))
        return true;
    QVariantList args{row, col};
    bool refused = false;
    runHook("_ValidateCol", args, &refused);
    if (refused)
        m_validCol = false;
    return !refused;
}

void TavoGridCore::CheckGrdCustomKeyDown(IScriptHost *script, qint16 &keyCode, qint16 &shift)
{
    if (!script)
        return;
    // runHook works with m_script, so the given script takes its place for one call. runHook
    // catches script errors, so the line that puts the own script back is reached.
    IScriptHost *own = m_script;
    m_script = script;
    QVariantList args{keyCode, shift};
    // The key and shift state are taken back from the arguments only if the script ran; after an
    // error they stay as they were.
    if (runHook("_KeyDown", args)) {
        keyCode = qint16(args.value(0).toInt());
        shift = qint16(args.value(1).toInt());
    }
    m_script = own;
}

void TavoGridCore::CheckGrdCustomKeyPress(IScriptHost *script, int &keyAscii)
{
    if (!script)
        return;
    IScriptHost *own = m_script;
    m_script = script;
    QVariantList args{keyAscii};
    // The script may change the character or set it to 0, and the caller sees the result through
    // the reference.
    if (runHook("_KeyPress", args))
        keyAscii = args.value(0).toInt();
    m_script = own;
}

} // namespace vendora
