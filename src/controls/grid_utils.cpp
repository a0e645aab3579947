#include "controls/grid_utils.h"

#include "controls/list_view.h"
#include "platform/shell/shell.h"
#include "state/working_state.h"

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
