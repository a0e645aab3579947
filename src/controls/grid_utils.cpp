#include "controls/grid_utils.h"

#include "controls/list_view.h"
#include "controls/look_units.h"
#include "controls/tavo_grid.h"
#include "controls/tavo_text.h"
#include "platform/shell/shell.h"
#include "state/working_state.h"

#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace vendora::MainModule {

namespace {

bool isPlainNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (t[i] == u'.' && ++points == 1)
            continue;
        else
            return false;
    }
    return digits > 0;
}

} // namespace

void BindEditorsToGrid(const QList<TavoText *> &editors, TavoGrid &grid)
{
    const QPalette p = grid.grid()->palette();
    for (int i = 0; i < editors.size(); ++i) {
        TavoText *editor = editors[i];
        editor->UpdateTavoGrid(&grid);
        editor->UpdateColNo(qint16(i));
        editor->setVisible(false);
        editor->setUseInGrid(1);
        editor->look().BackColorWhenNotSelected = controls::hostColorValue(p.color(QPalette::Base));
        editor->look().ForeColorWhenNotSelected = controls::hostColorValue(p.color(QPalette::Text));
        editor->resize(editor->width(), controls::twipsToPixels(295));
        for (QWidget *w : {static_cast<QWidget *>(editor), static_cast<QWidget *>(editor->Text1())}) {
            QFont font = w->font();
            font.setPointSizeF(font.pointSizeF() + 1);
            w->setFont(font);
        }
    }
}

void SizeGridToEditors(TavoGrid &grid, const QList<TavoText *> &editors)
{
    int width = 0;
    for (int c = 0; c < grid.FixedCols(); ++c)
        width += grid.ColWidth(c);
    for (int i = 0; i < editors.size(); ++i) {
        const int col = grid.FixedCols() + i;
        if (col >= grid.Cols())
            break;
        const int editorWidth = controls::pixelsToTwips(editors[i]->width());
        if (editorWidth > 30) {
            grid.setColWidth(col, editorWidth + 10);
            width += editorWidth + 10;
        } else {
            grid.setColWidth(col, 0);
        }
    }
    grid.resize(controls::twipsToPixels(width), grid.height());
    if (!editors.isEmpty())
        grid.setRowHeight(grid.FixedRows(), controls::pixelsToTwips(editors.first()->height()) + 20);
}

QString spreadsheetCell(const QString &text)
{
    QString cell = text;
    for (QChar &ch : cell)
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    const bool formulaStart = !cell.isEmpty()
        && (cell[0] == u'=' || cell[0] == u'+' || cell[0] == u'-' || cell[0] == u'@');
    if (formulaStart || isPlainNumber(text))
        cell.prepend(u'\'');
    return cell;
}

QString spreadsheetRows(const QList<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &text : row)
            cells.append(spreadsheetCell(text));
        out += cells.join(u'\t');
        out += QStringLiteral("\r\n");
    }
    return out;
}

void CopyListViewToClipboard(QTreeWidget &listView)
{
    QList<QStringList> rows;
    for (int i = 0; i < listView.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = listView.topLevelItem(i);
        if (item->isSelected())
            rows.append(ListView::rowTexts(item));
    }
    shell::current().setClipboardText(spreadsheetRows(rows));
}

QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder, bool newDialogStyle)
{
    (void)owner, (void)newDialogStyle;
    const WorkingState &s = ws();
    if (s.gOnlineMode) {
        if (s.gHostUI)
            s.gHostUI->ShowSorryMsg(QStringLiteral("This feature is currently unavailable in 'Tavo Online mode'."),
                                    QStringLiteral("Can't Proceed !!"));
        return QString();
    }
    const QString caption = title.isEmpty() ? QStringLiteral("Select Folder") : title;
    return shell::current().pickFolder(caption, startFolder);
}

} // namespace vendora::MainModule
