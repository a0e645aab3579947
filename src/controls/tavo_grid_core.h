#pragma once

#include "controls/tavo_text_ports.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vendora {

class IScriptHost;
class TavoTextCore;

// What the grid's rules see of the things around them: the events to the screen, the column editors, the
// view, the focus and the host's window. TavoGrid implements it over Qt; tests and the fuzz target over
// plain doubles. By-reference arguments are the events' by-reference values.
class TavoGridSite
{
public:
    virtual ~TavoGridSite() = default;

    // ---- Events, in the order the screen sees them documented in TavoGrid.
    virtual void raiseMyGridTextChanged(int row, int col, QString &text) { (void)row, (void)col, (void)text; }
    virtual void raiseMyColEntryDone(int row, int col) { (void)row, (void)col; }
    virtual void raiseValidateRow(int row) { (void)row; }
    virtual void raiseValidateCol(int row, int col) { (void)row, (void)col; }
    virtual void raiseMyGotFocus() {}
    virtual void raiseMyLostFocus() {}
    virtual void raiseScroll() {}
    virtual void raiseMyRowDeleted(int row) { (void)row; }
    virtual void raiseMyRowInserted(int row) { (void)row; }
    virtual void raiseMyRowChanged(int newRow, int oldRow) { (void)newRow, (void)oldRow; }
    virtual void raiseRowColChange() {}
    virtual void raiseMyGridLeave() {}
    virtual void raiseMyCanDeleteRow(int row, QString &reason) { (void)row, (void)reason; }
    virtual void raiseMyCanInsertRow(int row, QString &reason) { (void)row, (void)reason; }
    virtual void raiseMyCanEditCol(int row, int col, QString &reason) { (void)row, (void)col, (void)reason; }
    virtual void raiseMyNewRowAdded() {}
    virtual void raiseActionAterCopyPaste(int row, int col, bool &continuePaste) { (void)row, (void)col, (void)continuePaste; }
    virtual void raiseAddRowsForCopyPaste(int lastRowNeeded) { (void)lastRowNeeded; }
    virtual void raiseStartCopyPaste() {}
    virtual void raiseEndCopyPaste() {}

    // Lets pending events run (a handler may have opened a dialog).
    virtual void processEvents() {}

    // ---- The column editors (column c has the editor c - FixedCols; null when it has none).
    virtual TavoTextCore *editorOf(int col) = 0;
    // Lays the editor of the column over the cell (position in 1/1440 inch, from the grid control's own left
    // and top: LeftPos + TopPos are added by the site), shows it with the text and, when it may take the
    // focus (visible, enabled, on the active, enabled form), focuses it and then types the keys into it.
    virtual void showEditor(int col, int left, int top, const QString &text, bool dontChangeFont, const QString &keys) = 0;
    virtual void hideEditors() = 0;
    // True for the grid itself (its inner grid) or one of its editors.
    virtual bool isGridOrEditor(QWidget *control) const = 0;
    // During the inner grid's focus-out: the control that gets the focus is one of the editors.
    virtual bool focusGoesToEditor() const = 0;

    // ---- The view and the focus.
    // The cells, the current cell or the scroll position changed; the view shows what the rules hold.
    virtual void cellsChanged(int row, int col) { (void)row, (void)col; }
    virtual void shapeChanged() {}
    virtual void currentChanged() {}
    virtual void scrolled() {}
    virtual void focusGrid() = 0;
    // Moves the focus to the next (or the previous) control of the form by TabIndex.
    virtual void moveFocus(bool forward) = 0;
    virtual void setBusyPointer(bool busy) { (void)busy; }
    // The host's calculator over the grid's form: the value taken, 0 for none.
    virtual double showCalculator() { return 0; }
    // The row menu ("Grid Options") for the row; the chosen action runs through the grid.
    virtual void showRowMenu(int row) { (void)row; }
    // The find panel: shown with the label text, or hidden; its find text box gets the focus on opening.
    virtual void showFindPanel(const QString &label, bool focusText) { (void)label, (void)focusText; }
    virtual void hideFindPanel() {}
    virtual bool findPanelVisible() const { return false; }
    virtual void beep() {}
};

// Where the clipboard values of a paste go: the cell of each value, in the order they are written.
struct PasteTarget
{
    int line = 0;  // the clipboard line, from 0
    int value = 0; // the value in the line, from 0
    int row = 0;
    int col = 0;
    QString text;
    bool operator==(const PasteTarget &) const = default;
};

// The clipboard text cut into lines and values: CR LF and then LF become CR, lines at CR, values at Tab.
// A break after the last line makes one more (empty) line.
QList<QStringList> pasteLines(const QString &clipboard);
// The cells the values of the lines go to from the start cell, in a grid of rows x cols whose columns of
// width 0 are hidden: each value goes one column further than the one before; a hidden target moves on to
// the next shown column to its right, and the rest of its line continues after that. Values that fall
// beyond the last row or column are left out.
QList<PasteTarget> pastePlan(const QList<QStringList> &lines, int startRow, int startCol, int rows, int cols,
                             const std::vector<int> &colWidths);

// The rules of the add-on's editable grid, without widgets: the cell texts in one flat array (row r, column
// c at r x Cols + c; row 0 and column 0 are the fixed heading row and serial-number column), the current
// cell and the selection's other corner, the moves that skip disabled cells and hidden (width 0) columns,
// the scroll position the view follows, the editors laid over the cells, keys, row deletion and insertion
// with their permission events, repeat-from-above, the calculator and add-master keys, the find panel's
// search, and copy and paste. Lengths are in 1/1440 inch. TavoGrid is the widget over it.
class TavoGridCore : public TavoTextGrid
{
public:
    explicit TavoGridCore(TavoGridSite *site = nullptr);
    ~TavoGridCore() override;
    TavoGridCore(const TavoGridCore &) = delete;
    TavoGridCore &operator=(const TavoGridCore &) = delete;

    void attachSite(TavoGridSite *site) { m_site = site; }

    // ---- Shape (the inner grid's)
    int Rows() const override { return m_rows; }
    void setRows(int rows);
    int Cols() const { return m_cols; }
    void setCols(int cols);
    int FixedRows() const override { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const override { return m_fixedCols; }
    void setFixedCols(int n);
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
    int RowHeight(int row) const;
    // Data rows share one height; the fixed rows have their own.
    void setRowHeight(int row, int height);
    int ColAlignment(int col) const;
    // 1 left, 4 centre, 7 right (the flex grid's codes for the middle of the cell).
    void setColAlignment(int col, int alignment);
    // The inner grid's client size (the fixed row and column included).
    int clientWidth() const { return m_clientWidth; }
    int clientHeight() const { return m_clientHeight; }
    void setClientSize(int width, int height);

    // ---- Cells
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    void SetGridText(int row, int col, const QString &text) override;
    QString GetGridText(int row, int col) const { return TextMatrix(row, col); }

    // ---- Current cell, selection and scroll position
    int Row() const override { return m_row; }
    void setRow(int row) override;
    int Col() const override { return m_col; }
    void setCol(int col) override;
    // The selection's other corner (the current cell is the first).
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setSelectionEnd(int row, int col);
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    int LeftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    // The last top row at which the rows still fill the client height.
    int maxTopRow() const;
    bool RowIsVisible(int row) const;
    // The cell's left and top in the client area (its left edge is the fixed column's).
    int cellLeft(int col) const;
    int cellTop(int row) const;

    // ---- Properties
    bool CanBeChanged() const { return m_canBeChanged; }
    void setCanBeChanged(bool on) { m_canBeChanged = on; }
    QString CantChangeMsg() const { return m_cantChangeMsg; }
    void setCantChangeMsg(const QString &text) { m_cantChangeMsg = text; }
    bool CanDeleteRow() const { return m_canDeleteRow; }
    void setCanDeleteRow(bool on) { m_canDeleteRow = on; }
    bool CanInsertRow() const { return m_canInsertRow; }
    void setCanInsertRow(bool on) { m_canInsertRow = on; }
    bool CanEditCol() const { return m_canEditCol; }
    void setCanEditCol(bool on) { m_canEditCol = on; }
    bool ValidRow() const { return m_validRow; }
    void setValidRow(bool on) { m_validRow = on; }
    bool ValidCol() const { return m_validCol; }
    void setValidCol(bool on) { m_validCol = on; }
    bool AddNewRowsWhileInserting() const { return m_addNewRowsWhileInserting; }
    void setAddNewRowsWhileInserting(bool on) { m_addNewRowsWhileInserting = on; }
    bool RestrictDeleteonF9() const { return m_restrictDeleteOnF9; }
    void setRestrictDeleteonF9(bool on) { m_restrictDeleteOnF9 = on; }
    bool ExitFromUpArrowKey() const { return m_exitFromUpArrowKey; }
    void setExitFromUpArrowKey(bool on) { m_exitFromUpArrowKey = on; }
    bool DontRepeat() const { return m_dontRepeat; }
    void setDontRepeat(bool on) { m_dontRepeat = on; }
    qint16 BarCodeColNo() const { return m_barCodeColNo; }
    void setBarCodeColNo(qint16 col) { m_barCodeColNo = col; }
    bool ActionAfterCopyPaste() const { return m_actionAfterCopyPaste; }
    void setActionAfterCopyPaste(bool on) { m_actionAfterCopyPaste = on; }
    bool ForceCopyPaste() const { return m_forceCopyPaste; }
    void setForceCopyPaste(bool on) { m_forceCopyPaste = on; }
    bool UsedForUnicode() const { return m_usedForUnicode; }
    void setUsedForUnicode(bool on) { m_usedForUnicode = on; }
    bool DontStartDataEntryOnFocus() const { return m_dontStartDataEntryOnFocus; }
    void setDontStartDataEntryOnFocus(bool on) { m_dontStartDataEntryOnFocus = on; }
    void DontChangeFontOfTextBox(bool on) { m_dontChangeFontOfTextBox = on; }
    // The grid control's left and top on its form.
    qint32 LeftPos = 0;
    qint32 TopPos = 0;

    // ---- Working state
    int LastRow() const { return m_lastRow; }
    int LastCol() const { return m_lastCol; }
    int KeyRow() const { return m_keyRow; }
    int KeyCol() const { return m_keyCol; }
    int MenuRow() const { return m_menuRow; }
    void setMenuRow(int row) { m_menuRow = row; }
    bool EditorOpening() const { return m_editorOpening; }
    QString PendingKeys() const { return m_pendingKeys; }
    bool SkipNextKey() const { return m_skipNextKey; }
    // The keys of the disabled cells ("row,col"), in row and column order.
    QStringList DisabledCells() const;

    // ---- Operations
    void ColEntryDone(int row, int col) override;
    void RowColChangedByCode() override;
    void FocusShiftingToNewControl(QWidget *control) override;
    void SetFocus() override;
    // Shifts the later rows up; the last row becomes empty; MyRowDeleted in every case.
    void DeleteRow(int row);
    // Shifts the rows from the given one down and empties it; false (and nothing moves) when the last row
    // holds text and no row may be appended.
    bool InsertRow(int row);
    void DisableCol(int row, int col);
    void EnableCol(int row, int col);
    bool IfColDisabled(int col) const;
    bool cellDisabled(int row, int col) const;
    int GetFirstVisibleCol();
    int GetLastVisibleCol() override;
    // The fore colour of the row's cells from column 1 on (0x00BBGGRR), -1 for the grid's own.
    qint32 rowForeColor(int row) const;
    void ChangeRowColor(int row);
    void ChangeRowColor2Default(int row);
    QString GetSelectedText() const;
    static QString SearchType2Str(qint16 searchType);
    void OpenCellEditor();
    // The row menu's two actions on MenuRow.
    void rowDeletion();
    void rowInsertion();

    // ---- What the widget hands on
    void gotFocus();
    void lostFocus();
    void keyDown(qint16 &keyCode, qint16 &shift);
    void keyPress(int &keyAscii);
    // A move of the view's keys (arrows, pages, Home, End): the cell moves and the cell-change rules run.
    void moveKey(qint16 keyCode);
    // A click on a data cell makes it current; with extend the selection grows to it instead.
    void clickCell(int row, int col, bool extend);
    void doubleClickCell(int row, int col);
    // A right-button press on the fixed column of a row.
    void rowHeaderPressed(int row);
    // The user scrolled the view to this top row.
    void viewScrolled(int topRow, int leftCol);

    // ---- Find panel and clipboard
    bool FindMode() const { return m_findMode; }
    void setFindMode(bool on);
    // What the find panel holds: its text, the Match Case tick and the type list's text.
    void setFindInputs(const QString &text, bool matchCase, const QString &typeText);
    void FindInGrid();
    QString findLabel() const;
    int FindNextRow() const { return m_findNextRow; }
    bool FindHit() const { return m_findHit; }
    void CopySelection();
    // Ctrl+V: StartCopyPaste, the paste, EndCopyPaste.
    void paste();
    void PasteClipboard();

    // ---- Script hooks
    void setControlName(const QString &name) { m_controlName = name; }
    QString ControlName() const { return m_controlName; }
    void SetScriptControlObject(IScriptHost *script) { m_script = script; }
    bool CustomMyColEntryDone = false;
    bool CustomValidateRow = false;
    bool CustomValidateCol = false;
    bool CustomMyGridTextChanged = false;
    bool CustomMyCanDeleteRow = false;
    bool CustomMyCanEditCol = false;
    bool CustomMyCanInsertRow = false;
    bool CustomGrdKeyDown = false;
    bool CustomGrdKeyPress = false;
    bool CustomGotFocus = false;
    bool CheckCustomValidateRow(int row, bool force);
    bool CheckCustomValidateCol(int row, int col, bool force);
    void CheckGrdCustomKeyDown(IScriptHost *script, qint16 &keyCode, qint16 &shift);
    void CheckGrdCustomKeyPress(IScriptHost *script, int &keyAscii);

private:
    TavoGridSite &site() const;
    int index(int row, int col) const { return row * m_cols + col; }
    bool inGrid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    void checkCell(int row, int col) const;
    bool isDataRow(int row) const { return row >= m_fixedRows && row < m_rows; }
    bool shownCol(int row, int col) const;
    int firstShownCol(int row) const;
    int lastShownCol(int row) const;
    bool rowHasText(int row) const;
    void setCurrent(int row, int col);
    void cellChange(bool rowChangedAlready);
    void keepCurrentVisible();
    void ensureRowVisible(int row);
    void autoOpen();
    bool rowsAboveFilled(int col) const;
    void columnCheck();
    bool askCanEditCol(int row, int col, QString &reason);
    bool mayWrite(int row, int col);
    void repeatFromAbove();
    void calculatorKey();
    void addMasterKey();
    void modifyMasterKey();
    void openFindPanel();
    void scrollToFoundRow(bool paging);
    bool cellMatches(const QString &cell) const;
    bool runHook(const char *suffix, QVariantList &args, bool *refused = nullptr);
    void rowChangeFromKey(const QString &refusal, void (TavoGridCore::*change)());
    // A row deleted or inserted from the row menu: the permission event and hook, then the change or the refusal.
    void rowChangeFromMenu(bool &allowed, void (TavoGridSite::*raise)(int, QString &), bool customHook, const char *hook,
                           const QString &refusalTitle, const std::function<void()> &change);

    TavoGridSite *m_site = nullptr;
    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<QString> m_cells;
    std::vector<int> m_colWidths;
    std::vector<int> m_colAlignments;
    int m_fixedRowHeight = 285;
    int m_rowHeight = 285;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    QSet<qint64> m_disabled;
    bool m_disabledStarted = false;
    QHash<int, qint32> m_rowColours;

    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_topRow = 1;
    int m_leftCol = 1;

    bool m_canBeChanged = true;
    QString m_cantChangeMsg;
    bool m_canDeleteRow = false;
    bool m_canInsertRow = false;
    bool m_canEditCol = false;
    bool m_validRow = false;
    bool m_validCol = false;
    bool m_addNewRowsWhileInserting = false;
    bool m_restrictDeleteOnF9 = false;
    bool m_exitFromUpArrowKey = true;
    bool m_dontRepeat = false;
    qint16 m_barCodeColNo = -1;
    bool m_actionAfterCopyPaste = false;
    bool m_forceCopyPaste = false;
    bool m_usedForUnicode = false;
    bool m_dontStartDataEntryOnFocus = false;
    bool m_dontChangeFontOfTextBox = false;

    int m_lastRow = -1;
    int m_lastCol = -1;
    int m_keyRow = 1;
    int m_keyCol = 1;
    int m_menuRow = 1;
    bool m_editorOpening = false;
    QString m_pendingKeys;
    bool m_skipNextKey = false;
    // A row deletion, insertion or paste is under way.
    bool m_running = false;

    bool m_findMode = false;
    QString m_findInputText;
    bool m_findInputMatchCase = false;
    QString m_findInputType = QStringLiteral("Having (As it is)");
    struct FindSeries
    {
        QString text;
        bool ignoreCase = true;
        qint16 type = 0;
        int col = -1;
    } m_findText;
    int m_findNextRow = 1;
    bool m_findHit = false;

    QString m_controlName;
    IScriptHost *m_script = nullptr;
};

} // namespace vendora
