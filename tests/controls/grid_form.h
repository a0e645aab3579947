/*
 * Builds its controls in the constructor and leaves their setup to two hooks: Load gives captions,
 * tab order and list columns, and FormLoaded gives the grid its size, headings and editors.
 * Handlers connected in the constructor write the grid's signals into one shared list of strings,
 * so a test can compare the order of events. The refusal fields are read at the moment a signal
 * arrives, so a test can change them between two actions. fill() loops over the rows that
 * FormLoaded has set, so the form has to be loaded first.
 */
#pragma once

// A test screen with an editable grid (an item, a quantity, a code column whose editor is too narrow to
// show, a note), a list view and two buttons. The grid is set up as the screens do it, and every grid event
// goes into the form's log; the permission and check handlers refuse what the test names.

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/grid_utils.h"
#include "controls/key_codes.h"
#include "controls/list_view.h"
#include "controls/look_units.h"
#include "controls/screen_form.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_grid.h"
#include "controls/tavo_text.h"

#include <QMap>
#include <QSet>

namespace vendora::test {

class GridForm : public ScreenForm
{
public:
    GridForm()
    {
        setObjectName(QStringLiteral("frmGridSample"));
        resize(600, 420);
        frame = new TavoFHF(this);
        grid = new TavoGrid(this);
        grid->setObjectName(QStringLiteral("grdItems"));
        grid->setGeometry(12, 44, 560, 184);
        // The form is the parent of every box made here, so Qt deletes them with it and the raw
        // pointers need no cleanup.
        const auto editor = [this](const QString &name, int width) {
            auto *b = new TavoText(this);
            b->setObjectName(name);
            b->resize(width, 20);
            return b;
        };
        txtItem = editor(QStringLiteral("txtItem"), 180);
        txtQty = editor(QStringLiteral("txtQty"), 90);
        txtCode = editor(QStringLiteral("txtCode"), 2);
        txtNote = editor(QStringLiteral("txtNote"), 160);
        list = new ListView(this);
        list->setObjectName(QStringLiteral("ListView1"));
        list->setGeometry(12, 240, 560, 110);
        cmdSave = new TavoCommand(this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        cmdSave->setGeometry(12, 370, 90, 26);
        cmdQuit = new TavoCommand(this);
        cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
        cmdQuit->setGeometry(112, 370, 90, 26);

        // The returned handler keeps only the pointer to the event name, so the name must outlive
        // the connection; string literals do.
        const auto logged = [this](const char *event) { return [this, event] { log << QString::fromLatin1(event); }; };
        // The text arrives by reference but is only read, so logging leaves the entry as typed. It
        // is filled in last, so a text such as "%1" is not taken for a placeholder.
        connect(grid, &TavoGrid::MyGridTextChanged, this, [this](int r, int c, QString &t) {
            log << QStringLiteral("MyGridTextChanged %1 %2 %3").arg(r).arg(c).arg(t);
        });
        connect(grid, &TavoGrid::MyColEntryDone, this, [this](int r, int c) { log << QStringLiteral("MyColEntryDone %1 %2").arg(r).arg(c); });
        // The row is logged before it is refused, so a refused row still leaves its ValidateRow
        // entry.
        connect(grid, &TavoGrid::ValidateRow, this, [this](int r) {
            log << QStringLiteral("ValidateRow %1").arg(r);
            if (refuseRow)
                grid->setValidRow(false);
        });
        connect(grid, &TavoGrid::ValidateCol, this, [this](int r, int c) { log << QStringLiteral("ValidateCol %1 %2").arg(r).arg(c); });
        connect(grid, &TavoGrid::MyRowDeleted, this, [this](int r) { log << QStringLiteral("MyRowDeleted %1").arg(r); });
        connect(grid, &TavoGrid::MyRowInserted, this, [this](int r) { log << QStringLiteral("MyRowInserted %1").arg(r); });
        connect(grid, &TavoGrid::MyRowChanged, this, [this](int n, int o) { log << QStringLiteral("MyRowChanged %1 %2").arg(n).arg(o); });
        connect(grid, &TavoGrid::MyGridLeave, this, logged("MyGridLeave"));
        connect(grid, &TavoGrid::StartCopyPaste, this, logged("StartCopyPaste"));
        connect(grid, &TavoGrid::EndCopyPaste, this, logged("EndCopyPaste"));
        connect(grid, &TavoGrid::MyCanEditCol, this, [this](int r, int c, QString &reason) {
            log << QStringLiteral("MyCanEditCol %1 %2").arg(r).arg(c);
            const QString key = QStringLiteral("%1,%2").arg(r).arg(c);
            // Runs after the log entry and before the lookup, so the callback can still add or
            // remove a refusal for the very cell being asked about.
            if (onCanEdit)
                onCanEdit();
            // The key for row 2, column 3 is "2,3", without a space. Testing for the key rather
            // than for a reason lets a test refuse a cell with an empty reason.
            if (refuseEdit.contains(key)) {
                grid->setCanEditCol(false);
                reason = refuseEdit.value(key);
            }
        });
        // Deleting and inserting rows is only logged; these two handlers leave the grid's answer
        // and the reason untouched.
        connect(grid, &TavoGrid::MyCanDeleteRow, this, [this](int r, QString &) { log << QStringLiteral("MyCanDeleteRow %1").arg(r); });
        connect(grid, &TavoGrid::MyCanInsertRow, this, [this](int r, QString &) { log << QStringLiteral("MyCanInsertRow %1").arg(r); });
    }

    // Rows 1 to 5 with items, quantities, codes and notes.
    void fill()
    {
        // Row 0 holds the headings, so filling starts at 1; the quantities run from 10 to 50.
        for (int r = 1; r < grid->Rows(); ++r) {
            grid->SetGridText(r, 1, QStringLiteral("Item %1").arg(r));
            grid->SetGridText(r, 2, QString::number(r * 10));
            grid->SetGridText(r, 3, QStringLiteral("C%1").arg(r));
            grid->SetGridText(r, 4, QStringLiteral("note %1").arg(r));
        }
        // Drops whatever was logged up to here, so a test's log starts with its own actions.
        log.clear();
    }

    QStringList log;
    QMap<QString, QString> refuseEdit; // "row,col" -> reason
    bool refuseRow = false;
    // May be left empty; it is tested before the call because calling an empty std::function
    // throws.
    std::function<void()> onCanEdit;
    TavoFHF *frame = nullptr;
    TavoGrid *grid = nullptr;
    TavoText *txtItem = nullptr;
    TavoText *txtQty = nullptr;
    TavoText *txtCode = nullptr;
    TavoText *txtNote = nullptr;
    ListView *list = nullptr;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdQuit = nullptr;

protected:
    void Load() override
    {
        frame->setTitle(QStringLiteral("TAVO Pelan | Rel. 2.0"));
        frame->setStatusText(QStringLiteral("F9 => Delete Row    Ins => Insert Row    Ctrl+Alt+S => Find"));
        cmdSave->setCaption(QStringLiteral("Save"));
        cmdQuit->setCaption(QStringLiteral("Quit"));
        // The four editors take the same number as the grid, 0, so the list, Save and Quit follow
        // as 1, 2 and 3.
        controls::setTabIndex(grid, 0);
        for (TavoText *b : {txtItem, txtQty, txtCode, txtNote})
            MainModule::SetTabOrder(b, 0);
        controls::setTabIndex(list, 1);
        controls::setTabIndex(cmdSave, 2);
        controls::setTabIndex(cmdQuit, 3);
        list->setMultiSelect(true);
        list->setCheckboxes(true);
        list->addColumn(QString(), 250);
        list->addColumn(QStringLiteral("Order ID"), 1500, Qt::AlignHCenter);
        list->addColumn(QStringLiteral("Marketplace"), 1800);
        list->addColumn(QStringLiteral("Amount"), 1350, Qt::AlignRight);
    }

    void FormLoaded() override
    {
        // After the form look, which resets every box's grid binding.
        grid->setRows(6);
        // Column 0 carries the row number, and columns 1 to 4 belong to the four editors. The
        // count must match the headings below.
        grid->setCols(5);
        const QStringList headings{QStringLiteral("S.No"), QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Code"),
                                   QStringLiteral("Note")};
        for (int c = 0; c < headings.size(); ++c)
            grid->setTextMatrix(0, c, headings[c]);
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, 0, QString::number(r));
        grid->setColWidth(0, 600);
        grid->setColAlignment(2, 7);
        // The order is that of the headings from column 1: Item, Qty, Code, Note. The same list
        // goes to all three calls that follow, so a new column needs its box at the matching
        // place.
        const QList<TavoText *> editors{txtItem, txtQty, txtCode, txtNote};
        MainModule::BindEditorsToGrid(editors, *grid);
        grid->UpDateControlArray(editors);
        MainModule::SizeGridToEditors(*grid, editors);
        // Reads the width after the grid has been sized to its editors, so the 24 pixels come on
        // top of that result.
        grid->resize(grid->width() + 24, grid->height());
        // These are copies of the position in twips, taken once; moving the widget later does not
        // update them here.
        grid->LeftPos = controls::pixelsToTwips(grid->x());
        grid->TopPos = controls::pixelsToTwips(grid->y());
        txtItem->setMaxChar(10);
        txtQty->setBoxType(TavoTextCore::Number);
        txtQty->setMaxDecimal(0);
    }

    void ControlKeyDown(QWidget *control, qint16 &keyCode, qint16 shift) override
    {
        // The shift state is compared as a whole, so Ctrl+Shift+C does not copy, nor does Ctrl+C
        // in another control.
        if (control == list && keyCode == 'C' && shift == keys::CtrlMask) {
            MainModule::CopyListViewToClipboard(*list);
            // The key code is a reference: the caller sees 0 once the copy is done, and every
            // other key comes back unchanged.
            keyCode = 0;
        }
    }
};

} // namespace vendora::test
