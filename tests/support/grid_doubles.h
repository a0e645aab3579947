#pragma once

// A double of what surrounds the grid's rules (TavoGridCore): every event and view call written into a log
// ("MyRowChanged 2 1"), handlers a test sets for the permission and check events, and column editors that
// are plain entry-box rules (kind and length only). The grid then runs without widgets (tests and the
// fuzz target).

#include "controls/tavo_grid_core.h"
#include "controls/tavo_text_core.h"
#include "entry_box_doubles.h"

#include <functional>
#include <memory>
#include <vector>

namespace vendora::test {

class GridSiteDouble : public TavoGridSite
{
public:
    explicit GridSiteDouble(TavoGridCore &grid) : m_grid(grid) { grid.attachSite(this); }
    ~GridSiteDouble() override { m_grid.attachSite(nullptr); }

    // One editor per non-fixed column, all free-text boxes of 40 characters unless a test changes them.
    void addEditors(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto core = std::make_unique<TavoTextCore>();
            auto box = std::make_unique<PlainTextBox>(*core);
            editors.push_back(std::move(core));
            boxes.push_back(std::move(box));
        }
    }

    void raiseMyGridTextChanged(int row, int col, QString &text) override { note(QStringLiteral("MyGridTextChanged %1 %2 %3").arg(row).arg(col).arg(text)); }
    void raiseMyColEntryDone(int row, int col) override { note(QStringLiteral("MyColEntryDone %1 %2").arg(row).arg(col)); }
    void raiseValidateRow(int row) override
    {
        note(QStringLiteral("ValidateRow %1").arg(row));
        if (refuseRow)
            m_grid.setValidRow(false);
    }
    void raiseValidateCol(int row, int col) override
    {
        note(QStringLiteral("ValidateCol %1 %2").arg(row).arg(col));
        if (refuseCol)
            m_grid.setValidCol(false);
    }
    void raiseMyRowDeleted(int row) override { note(QStringLiteral("MyRowDeleted %1").arg(row)); }
    void raiseMyRowInserted(int row) override { note(QStringLiteral("MyRowInserted %1").arg(row)); }
    void raiseMyRowChanged(int newRow, int oldRow) override { note(QStringLiteral("MyRowChanged %1 %2").arg(newRow).arg(oldRow)); }
    void raiseMyGridLeave() override { note(QStringLiteral("MyGridLeave")); }
    void raiseMyCanDeleteRow(int row, QString &reason) override
    {
        note(QStringLiteral("MyCanDeleteRow %1").arg(row));
        if (onCanDelete)
            onCanDelete();
        if (!deleteRefusal.isNull()) {
            m_grid.setCanDeleteRow(false);
            reason = deleteRefusal;
        }
    }
    void raiseMyCanInsertRow(int row, QString &reason) override
    {
        note(QStringLiteral("MyCanInsertRow %1").arg(row));
        if (!insertRefusal.isNull()) {
            m_grid.setCanInsertRow(false);
            reason = insertRefusal;
        }
    }
    void raiseMyCanEditCol(int row, int col, QString &reason) override
    {
        if (logEditChecks)
            note(QStringLiteral("MyCanEditCol %1 %2").arg(row).arg(col));
        if (refuseEdit && refuseEdit(row, col)) {
            m_grid.setCanEditCol(false);
            reason = editRefusal;
        }
    }
    void raiseMyNewRowAdded() override { note(QStringLiteral("MyNewRowAdded")); }
    void raiseActionAterCopyPaste(int row, int col, bool &continuePaste) override
    {
        note(QStringLiteral("ActionAterCopyPaste %1 %2 %3").arg(row).arg(col).arg(continuePaste));
        continuePaste = continueAfter > 0 && continueAfter--;
    }
    void raiseAddRowsForCopyPaste(int lastRowNeeded) override
    {
        note(QStringLiteral("AddRowsForCopyPaste %1").arg(lastRowNeeded));
        if (addRows)
            m_grid.setRows(lastRowNeeded + 1);
    }

    TavoTextCore *editorOf(int col) override
    {
        const int i = col - m_grid.FixedCols();
        return i >= 0 && i < int(editors.size()) ? editors[size_t(i)].get() : nullptr;
    }
    void showEditor(int col, int left, int top, const QString &text, bool, const QString &keys) override
    {
        note(QStringLiteral("showEditor %1 at %2,%3 \"%4\" keys \"%5\"").arg(col).arg(left).arg(top).arg(text, keys));
    }
    void hideEditors() override {}
    bool isGridOrEditor(QWidget *control) const override { return control == gridHandle; }
    bool focusGoesToEditor() const override { return false; }
    void focusGrid() override {}
    void moveFocus(bool forward) override { note(forward ? QStringLiteral("{TAB}") : QStringLiteral("+{TAB}")); }

    void note(const QString &line) { log << line; }

    QStringList log;
    bool logEditChecks = false;
    bool refuseRow = false;
    bool refuseCol = false;
    std::function<bool(int, int)> refuseEdit;
    std::function<void()> onCanDelete;
    QString editRefusal;
    QString deleteRefusal;
    QString insertRefusal;
    int continueAfter = 0;
    bool addRows = false;
    QWidget *gridHandle = nullptr;
    std::vector<std::unique_ptr<TavoTextCore>> editors;
    std::vector<std::unique_ptr<PlainTextBox>> boxes;

private:
    TavoGridCore &m_grid;
};

} // namespace vendora::test
