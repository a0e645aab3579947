/*
 * Keeps a flat table on top of QTreeWidget, with top-level items as rows and their cells as the
 * item's text and sub-items. The list of alignments doubles as the column count: addColumn extends
 * it and applies the new entry to the rows already there, while prepareItem applies the whole list
 * to a row added later. Columns and rows can therefore be set up in either order. Tick boxes work
 * the same way, through a flag that prepareItem reads and setCheckboxes spreads over existing
 * rows.
 */
#include "controls/list_view.h"

#include "controls/look_units.h"

#include <QHeaderView>

namespace vendora {

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // QTreeWidget starts with one column of its own; without this the first addColumn would not
    // start from an empty header.
    clearColumns();
}

void ListView::clearColumns()
{
    m_alignments.clear();
    setColumnCount(0);
    setHeaderLabels({});
}

void ListView::addColumn(const QString &title, int width, Qt::Alignment alignment)
{
    // With two columns present the new index is 2 and the count becomes 3. The count must grow
    // first, since a width can only be set on a column that exists.
    const int column = m_alignments.size();
    m_alignments.append(alignment);
    setColumnCount(column + 1);
    QTreeWidgetItem *head = headerItem();
    head->setText(column, title);
    head->setTextAlignment(column, int(alignment | Qt::AlignVCenter));
    setColumnWidth(column, controls::twipsToPixels(width));
    for (int i = 0; i < count(); ++i)
        item(i)->setTextAlignment(column, int(alignment | Qt::AlignVCenter));
}

int ListView::columnWidth(int column) const
{
    return controls::pixelsToTwips(QTreeWidget::columnWidth(column));
}

void ListView::clearItems()
{
    // This deletes the row items but keeps the headings, so pointers returned by addItem must not
    // be used afterwards.
    clear();
}

void ListView::prepareItem(QTreeWidgetItem *row) const
{
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (m_checkboxes ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    // Only a row with no check state gets one, so turning tick boxes on twice keeps the ticks
    // already set.
    if (m_checkboxes && row->data(0, Qt::CheckStateRole).isNull())
        row->setCheckState(0, Qt::Unchecked);
    for (int c = 0; c < m_alignments.size(); ++c)
        row->setTextAlignment(c, int(m_alignments[c] | Qt::AlignVCenter));
}

QTreeWidgetItem *ListView::addItem(const QString &text, const QStringList &subItems, int index)
{
    auto *row = new QTreeWidgetItem;
    row->setText(0, text);
    for (int i = 0; i < subItems.size(); ++i) {
        row->setText(i + 1, subItems[i]);
        if (m_subItemToolTips)
            row->setToolTip(i + 1, subItems[i]);
    }
    prepareItem(row);
    // With 3 rows, index 1 inserts before the second row, while -1, 3 or more appends. The list
    // owns the row from here on.
    if (index < 0 || index >= count())
        addTopLevelItem(row);
    else
        insertTopLevelItem(index, row);
    return row;
}

QString ListView::subItem(const QTreeWidgetItem *item, int i)
{
    return item && i >= 0 && i < item->columnCount() ? item->text(i) : QString();
}

void ListView::setSubItem(QTreeWidgetItem *item, int i, const QString &text)
{
    // Writing past the row's last cell extends the row, and index 0 replaces the item's own text.
    if (item && i >= 0)
        item->setText(i, text);
}

QStringList ListView::rowTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    if (!item)
        return texts;
    // An item always has its own text, even when no column was ever set.
    const int n = std::max(1, item->columnCount());
    for (int c = 0; c < n; ++c)
        texts.append(item->text(c));
    return texts;
}

void ListView::setItemForeColor(QTreeWidgetItem *item, qint32 colour)
{
    if (!item)
        return;
    const QBrush brush(controls::hostColor(colour));
    // Only cells the row holds now are coloured; one that setSubItem adds later keeps the default
    // colour.
    const int n = std::max(1, item->columnCount());
    for (int c = 0; c < n; ++c)
        item->setForeground(c, brush);
}

void ListView::setCheckboxes(bool on)
{
    m_checkboxes = on;
    for (int i = 0; i < count(); ++i) {
        QTreeWidgetItem *row = item(i);
        if (on)
            prepareItem(row);
        else {
            // Qt draws a tick box wherever a check state is stored, so the state itself must go,
            // not just the flag. Ticks are lost: turning the boxes on again starts unticked.
            row->setData(0, Qt::CheckStateRole, QVariant());
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
}

bool ListView::isChecked(int index) const
{
    const QTreeWidgetItem *row = item(index);
    return row && row->checkState(0) == Qt::Checked;
}

void ListView::setChecked(int index, bool checked)
{
    if (QTreeWidgetItem *row = item(index))
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListView::isSelected(int index) const
{
    const QTreeWidgetItem *row = item(index);
    return row && row->isSelected();
}

void ListView::setSelected(int index, bool selected)
{
    if (QTreeWidgetItem *row = item(index))
        row->setSelected(selected);
}

QList<int> ListView::selectedRows() const
{
    // Walking the rows by index gives list order, whatever order they were selected in.
    QList<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows.append(i);
    return rows;
}

} // namespace vendora
