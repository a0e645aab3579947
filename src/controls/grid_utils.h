#pragma once

#include <QString>
#include <QStringList>

#include <QList>

class QTreeWidget;
class QWidget;

namespace vendora {
class TavoGrid;
class TavoText;
} // namespace vendora

// The procedures the screens share around their grids, lists and folders. None keeps state between calls.
namespace vendora::MainModule {

// Prepares each editor for its column of the grid (editor i edits the i-th non-fixed column): bound to the
// grid in grid mode, hidden, with the grid's colours when not selected, 295 high and a point larger.
void BindEditorsToGrid(const QList<TavoText *> &editors, TavoGrid &grid);
// The grid's column widths from the editors' (10 wider; an editor 30 wide or less hides its column), the
// grid's width as the sum of the shown columns, and every data row as high as the first editor + 20.
void SizeGridToEditors(TavoGrid &grid, const QList<TavoText *> &editors);

// One text of a list row as a spreadsheet should take it: an apostrophe in front of a number (an optional
// sign, digits and at most one decimal point, after trimming), so that it stays text, and in front of a
// text that begins with "=", "+", "-" or "@", so that it never becomes a formula; a Tab, CR or LF inside
// the text becomes a blank, so that it cannot shift the columns or rows.
QString spreadsheetCell(const QString &text);
// The clipboard text of the rows: each row's cells Tab-separated and ended by CR LF.
QString spreadsheetRows(const QList<QStringList> &rows);

// Replaces the clipboard text with the list's selected rows, in list order: each row's item text and every
// sub-item it holds (also those without a column). No selected row leaves an empty clipboard text.
void CopyListViewToClipboard(QTreeWidget &listView);

// Lets the user pick a folder, starting at startFolder when it is given; "" when cancelled. In the host's
// online mode no dialog opens: the refusal is shown and the result is "". An empty title reads
// "Select Folder". (The owner and the dialog style of the desktop picker are the shell's.)
QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder, bool newDialogStyle);

} // namespace vendora::MainModule
