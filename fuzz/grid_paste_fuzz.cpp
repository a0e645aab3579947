// Pastes random clipboard texts into the grid's rules (TavoGridCore) over a random grid: its size, the
// start cell, hidden columns, disabled cells, cells the screen refuses, editors that cut to a length, and a
// screen that may or may not add the rows a paste asks for. The first eight bytes choose the grid; the rest
// is the clipboard text. Besides not crashing, every cell written must lie inside the grid's data cells, in
// a shown column, not disabled and not refused, and hold no more than its editor's length.
#include "support/grid_doubles.h"

#include "platform/shell/shell.h"
#include "state/working_state.h"
#include "tavo/host_objects.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vendora;
using namespace vendora::test;

namespace {

[[noreturn]] void fault(const char *what, int row, int col)
{
    std::fprintf(stderr, "fuzz: %s at %d,%d\n", what, row, col);
    std::abort();
}

class CheckingSite : public GridSiteDouble
{
public:
    CheckingSite(TavoGridCore &grid, uint8_t hidden, uint16_t refused, uint16_t disabled)
        : GridSiteDouble(grid), m_grid(grid), m_hidden(hidden), m_refused(refused), m_disabled(disabled)
    {
        refuseEdit = [this](int row, int col) { return isRefused(row, col); };
    }

    bool isRefused(int row, int col) const { return (m_refused >> ((row * 3 + col) % 16)) & 1; }
    bool isDisabled(int row, int col) const { return (m_disabled >> ((row * 5 + col) % 16)) & 1; }

    void raiseMyGridTextChanged(int row, int col, QString &text) override
    {
        if (row < m_grid.FixedRows() || row >= m_grid.Rows() || col < m_grid.FixedCols() || col >= m_grid.Cols())
            fault("write outside the data cells", row, col);
        if (m_grid.ColWidth(col) == 0)
            fault("write into a hidden column", row, col);
        if (m_grid.cellDisabled(row, col))
            fault("write into a disabled cell", row, col);
        if (isRefused(row, col) && !m_grid.ForceCopyPaste())
            fault("write into a refused cell", row, col);
        if (TavoTextCore *editor = editorOf(col); editor && editor->BoxType() == TavoTextCore::FreeText && text.size() > editor->MaxChar())
            fault("write longer than the editor takes", row, col);
        if (m_grid.TextMatrix(row, col) != text)
            fault("the cell does not hold what was announced", row, col);
    }

private:
    TavoGridCore &m_grid;
    uint8_t m_hidden;
    uint16_t m_refused;
    uint16_t m_disabled;
};

void setUpHost()
{
    static bool done = [] {
        ws().gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(nullptr);
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    setUpHost();
    const int rows = 2 + data[0] % 10;
    const int cols = 2 + data[1] % 7;
    const uint8_t hidden = data[2];
    const uint16_t refused = uint16_t(data[3] | (data[4] << 8));
    const uint16_t disabled = uint16_t(data[5] << 4);
    const uint8_t flags = data[6];
    const uint8_t start = data[7];

    TavoGridCore grid;
    CheckingSite site(grid, hidden, refused, flags & 8 ? disabled : 0);
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setClientSize(4000, 3000);
    site.addEditors(cols - 1);
    for (int c = 1; c < cols; ++c) {
        if ((hidden >> c) & 1)
            grid.setColWidth(c, 0);
        site.editors[size_t(c - 1)]->setMaxChar(qint16(1 + (c * 7 + flags) % 12));
        for (int r = 1; r < rows; ++r)
            if (site.isDisabled(r, c) && (flags & 8))
                grid.DisableCol(r, c);
    }
    grid.setForceCopyPaste(flags & 1);
    grid.setActionAfterCopyPaste(flags & 2);
    site.continueAfter = flags & 2 ? 1000 : 0;
    site.addRows = flags & 4;
    grid.setRow(1 + start % (rows - 1));
    grid.setCol(1 + (start / 16) % (cols - 1));

    shell::RecordingShell clip;
    clip.clipboard = QString::fromUtf8(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    grid.paste();
    if (grid.Row() < 0 || grid.Row() >= grid.Rows() || grid.Col() < 0 || grid.Col() >= grid.Cols())
        fault("the current cell left the grid", grid.Row(), grid.Col());
    return 0;
}
