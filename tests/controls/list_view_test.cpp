// The list copy for a spreadsheet and the folder picker, and the list view they work on, shown offscreen and
// selected with real clicks.

#include "controls/grid_utils.h"
#include "controls/list_view.h"
#include "controls_fixture.h"
#include "platform/shell/shell.h"

#include <QHeaderView>
#include <QTest>

namespace vendora::test {
namespace {

struct CellCase
{
    // Shown only when a case fails, to tell which text went wrong.
    const char *name;
    QString text;
    QString cell;
};

// A number or a leading =, +, - or @ gets an apostrophe in front, so a spreadsheet takes the cell
// as text. Padding does not hide a number and is kept: " -7.5 " becomes "' -7.5 ". Neither "1.2.3"
// nor "." counts as a number. A Tab, a CR and an LF each turn into one blank, so "\r\n" leaves
// two.
TEST(SpreadsheetCell, KeepsNumbersAndFormulaStartsAsTextAndSeparatorsOut)
{
    const CellCase cases[] = {
        {"whole number", QStringLiteral("12"), QStringLiteral("'12")},
        {"decimal", QStringLiteral("2500.50"), QStringLiteral("'2500.50")},
        {"signed, padded", QStringLiteral(" -7.5 "), QStringLiteral("' -7.5 ")},
        {"two points", QStringLiteral("1.2.3"), QStringLiteral("1.2.3")},
        {"point only", QStringLiteral("."), QStringLiteral(".")},
        {"word", QStringLiteral("Amazon"), QStringLiteral("Amazon")},
        {"empty", QString(), QString()},
        {"formula", QStringLiteral("=SUM(A1)"), QStringLiteral("'=SUM(A1)")},
        {"plus", QStringLiteral("+91 98"), QStringLiteral("'+91 98")},
        {"minus text", QStringLiteral("-abc"), QStringLiteral("'-abc")},
        {"at", QStringLiteral("@home"), QStringLiteral("'@home")},
        {"tab and breaks", QStringLiteral("a\tb\r\nc"), QStringLiteral("a b  c")},
        {"blank before equals", QStringLiteral(" =1"), QStringLiteral(" =1")},
    };
    for (const CellCase &c : cases)
        EXPECT_EQ(MainModule::spreadsheetCell(c.text), c.cell) << c.name;
}

// gtest builds a new fixture for each test, so each one starts with an empty list of three columns
// and a fresh recording shell.
class ListViewTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Owned by window as its Qt parent, which deletes it; the fixture only keeps the pointer.
        list = new ListView(&window);
        list->setObjectName(QStringLiteral("ListView1"));
        list->setGeometry(0, 0, 500, 200);
        list->setCheckboxes(true);
        list->setMultiSelect(true);
        // Column 0 holds the tick box and the row's own text, so sub-item 1 appears under "Order
        // ID" and sub-item 2 under "Amount".
        list->addColumn(QString(), 250);
        list->addColumn(QStringLiteral("Order ID"), 1500, Qt::AlignHCenter);
        list->addColumn(QStringLiteral("Amount"), 1350, Qt::AlignRight);
        window.resize(500, 200);
    }

    // A click on the row's first sub-item (away from the tick box), with the modifiers held.
    void clickRow(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The height comes from the row and the position across from the start of column 1. Both
        // are viewport coordinates, so the click goes to the viewport and not to the list.
        const QRect r = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, QPoint(list->header()->sectionPosition(1) + 5, r.center().y()));
    }

    QWidget window;
    ListView *list = nullptr;
    // Not handed to the code under test, yet its clipboard and folder calls end up here, so no
    // real clipboard or dialog is involved.
    shell::RecordingShell shellDouble;
};

TEST_F(ListViewTest, CopiesTheSelectedRowsWithEverySubItemForASpreadsheet)
{
    // The third sub-item has no column (a seller GSTIN kept without one); a text holds a Tab.
    list->addItem(QString(), {QStringLiteral("12"), QStringLiteral("Amazon"), QStringLiteral("2500.50")});
    list->addItem(QString(), {QStringLiteral("X-2"), QStringLiteral("not selected")});
    list->addItem(QString(), {QStringLiteral("=SUM(A1)"), QStringLiteral("Blue\tShirt"), QStringLiteral("-")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The plain click selects row 0 alone; the Ctrl click then adds row 2 and leaves out the row
    // between them.
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    ASSERT_EQ(list->selectedRows(), (QList<int>{0, 2}));
    EXPECT_FALSE(list->isChecked(0)) << "a click beside the tick box selects without ticking";

    // Each line begins with a Tab because the row's own text is empty, and ends with CR LF. The
    // third sub-item is copied although it has no column, and the Tab inside "Blue\tShirt" becomes
    // a blank, as it would otherwise split the cell in two.
    MainModule::CopyListViewToClipboard(*list);
    EXPECT_EQ(shellDouble.clipboard, QStringLiteral("\t'12\tAmazon\t'2500.50\r\n"
                                                    "\t'=SUM(A1)\tBlue Shirt\t'-\r\n"));
}

TEST_F(ListViewTest, CopyWithNothingSelectedEmptiesTheClipboard)
{
    list->addItem(QString(), {QStringLiteral("12")});
    // Filled beforehand, so an empty clipboard afterwards proves that the copy wrote to it.
    shellDouble.clipboard = QStringLiteral("old");
    MainModule::CopyListViewToClipboard(*list);
    EXPECT_EQ(shellDouble.clipboard, QString());
}

TEST_F(ListViewTest, RowsKeepTheirTicksAlignmentAndSubItemsBeyondTheColumns)
{
    list->setSubItemToolTips(true);
    QTreeWidgetItem *row = list->addItem(QString(), {QStringLiteral("A1")});
    // Writing sub-item 5 stretches the row to six texts, 0 to 5, the unset ones between being
    // empty. Reading sub-item 9, past the end, gives an empty string.
    ListView::setSubItem(row, 5, QStringLiteral("hidden"));
    EXPECT_EQ(row->toolTip(1), QStringLiteral("A1"));
    EXPECT_EQ(ListView::subItem(row, 5), QStringLiteral("hidden"));
    EXPECT_EQ(ListView::subItem(row, 9), QString());
    EXPECT_EQ(ListView::rowTexts(row).size(), 6);
    EXPECT_EQ(list->columnCount(), 3) << "a sub-item beyond the columns adds no column";
    // The mask takes off the vertical part of the alignment, which is not compared.
    EXPECT_EQ(row->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    list->setChecked(0, true);
    EXPECT_TRUE(list->isChecked(0));
    // The last argument is the position: the new row goes in at the top and the ticked one moves
    // to 1, so item(0) below is the new row.
    list->addItem(QStringLiteral("first"), {}, 0);
    EXPECT_EQ(list->item(0)->text(0), QStringLiteral("first"));
    EXPECT_EQ(list->item(0)->checkState(0), Qt::Unchecked) << "a row added later gets its tick box too";
}

TEST_F(ListViewTest, FolderPickerStartsAtTheFolderAndIsRefusedOnline)
{
    shellDouble.folderAnswer = QStringLiteral("/data/updates");
    EXPECT_EQ(MainModule::BrowseForFolder(&window, QString(), QStringLiteral("/data"), false), QStringLiteral("/data/updates"));
    EXPECT_EQ(shellDouble.folderTitles, QStringList{QStringLiteral("Select Folder")});
    EXPECT_EQ(shellDouble.folderStarts, QStringList{QStringLiteral("/data")});

    // An empty answer from the shell stands for a cancelled dialog and comes back as an empty
    // path.
    shellDouble.folderAnswer.clear();
    EXPECT_EQ(MainModule::BrowseForFolder(&window, QStringLiteral("Pick"), QString(), true), QString()) << "cancelled";

    // The title count stays at two, from the calls before this line, so the third call stops
    // before the shell is asked and shows a message instead.
    ws().gOnlineMode = true;
    EXPECT_EQ(MainModule::BrowseForFolder(&window, QString(), QString(), false), QString());
    EXPECT_EQ(shellDouble.folderTitles.size(), 2) << "no dialog opens online";
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ShowSorryMsg: This feature is currently unavailable in 'Tavo Online mode'.")});
}

} // namespace
} // namespace vendora::test
