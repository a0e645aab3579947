#pragma once

#include <QString>

class QWidget;

// What the entry box's rules (TavoTextCore) see of the things around them, as small interfaces: the box's
// own inner text box and its form, the list box and the additional-information box that the screen hands
// it, and the grid it edits a column of. The widget TavoText implements them over Qt's widgets; tests and
// the fuzz target over plain doubles.
namespace vendora {

struct udtFont;

// Where the focus goes when the box loses it: the control that gets it (null when the window lost the
// activation), its TabIndex (-1 without one) and Tag, and whether the box's form is still the active one.
struct FocusTarget
{
    QWidget *control = nullptr;
    int tabIndex = -1;
    QString tag;
    bool formActive = false;
};

// The box's inner text box, its form and the key model.
class TavoTextSite
{
public:
    virtual ~TavoTextSite() = default;

    // The inner text box. setText raises the change rule (TavoTextCore::textChanged) as typing does.
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    // The caret, and the selection (start and length; length 0 for none).
    virtual int cursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // The longest text that typing may make.
    virtual void setMaxLength(int length) = 0;
    virtual bool innerVisible() const = 0;
    // The inner box's width in 1/1440 inch (the list takes it).
    virtual int innerWidth() const = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual bool hasPasswordChar() const = 0;
    // Colours of the state; the font's name, bold and italic unless font is null.
    virtual void applyState(qint32 backColor, qint32 foreColor, const udtFont *font) = 0;

    virtual void beep() = 0;
    // The keys of a key string ("{TAB}", "+{TAB}", "{F10}") to the focused control, at once with wait.
    virtual void sendKeys(const QString &keys, bool wait) = 0;
    // Gives the focus back to the box once the present event has been handled (a focus-out cannot be
    // refused).
    virtual void keepFocus() = 0;
    // Takes the focus now.
    virtual void takeFocus() = 0;
    // During a focus-out: where the focus went.
    virtual FocusTarget focusTarget() const = 0;
    // The host's calculator over the form: the value taken, 0 for none.
    virtual double showCalculator() = 0;
    // Lets pending events run.
    virtual void processEvents() = 0;

    // The box's events to the screen.
    virtual void raiseChange() = 0;
    virtual void raiseEntryDone() = 0;
    virtual void raiseValidateEntry() = 0;
    virtual void raiseGotFocus() = 0;
    virtual void raiseLostFocus() = 0;
};

// The form's list box bound to a box of kind 4 or 5 (lines from 0; lengths in 1/1440 inch).
class TavoTextListBox
{
public:
    virtual ~TavoTextListBox() = default;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    // The selected line, -1 for none.
    virtual int ListIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    virtual void Clear() = 0;
    // Adds the line at the end, or before the line at index.
    virtual void AddItem(const QString &line, int index = -1) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void setTag(const QString &tag) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setForeColor(qint32 colour) = 0;
    virtual void Refresh() = 0;
};

// The additional-information box bound to a master list: it shows the button texts of the selected line.
class TavoTextInfoBox
{
public:
    virtual ~TavoTextInfoBox() = default;
    // Hidden, no tab stop, locked, 1050 high, Tag "AIB", flat with a single border, empty.
    virtual void prepare() = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setText(const QString &text) = 0;
    virtual void setLeft(int left) = 0;
    virtual int Width() const = 0;
    virtual void setWidth(int width) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setForeColor(qint32 colour) = 0;
};

// What an entry box needs of the grid whose column it edits (TavoGrid implements it): the grid's own
// members, and those of its inner flex grid. Rows and columns count from 0, fixed ones included.
class TavoTextGrid
{
public:
    virtual ~TavoTextGrid() = default;
    virtual void SetGridText(int row, int col, const QString &text) = 0;
    // The entry of a cell is finished (the screen's rules for the column run).
    virtual void ColEntryDone(int row, int col) = 0;
    virtual int GetLastVisibleCol() = 0;
    // The current cell was moved by code: the grid shows the editor of the new cell.
    virtual void RowColChangedByCode() = 0;
    // The focus leaves the editor for the control (null: another window).
    virtual void FocusShiftingToNewControl(QWidget *control) = 0;

    virtual int Row() const = 0;
    virtual void setRow(int row) = 0;
    virtual int Col() const = 0;
    virtual void setCol(int col) = 0;
    virtual int Rows() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    virtual void SetFocus() = 0;
};

} // namespace vendora
