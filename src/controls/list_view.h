#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

// The list view of the list and download screens: a report view whose rows are an item (column 0) and its
// sub-items (columns 1 on). A row may hold more sub-items than there are columns; those are kept (and
// copied) but not shown. Widths are in 1/1440 inch. The form look styles it as a list view (QTreeView).
namespace vendora {

class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // The column headings.
    void clearColumns();
    // Adds a column at the end; its alignment applies to the rows' texts in it.
    void addColumn(const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft);
    int columnWidth(int column) const;

    // The rows.
    void clearItems();
    // Adds a row at the end (index -1) or before the row at index; the item's text, then its sub-items.
    QTreeWidgetItem *addItem(const QString &text, const QStringList &subItems = {}, int index = -1);
    int count() const { return topLevelItemCount(); }
    // The row at index (0 first), null when there is none.
    QTreeWidgetItem *item(int index) const { return topLevelItem(index); }

    // Sub-item i of a row counts from 1 (0 is the item's own text); "" beyond what the row holds.
    static QString subItem(const QTreeWidgetItem *item, int i);
    static void setSubItem(QTreeWidgetItem *item, int i, const QString &text);
    // The item's text and every sub-item the row holds, shown or not.
    static QStringList rowTexts(const QTreeWidgetItem *item);
    // The fore colour (0x00BBGGRR) of the item and all its sub-items.
    static void setItemForeColor(QTreeWidgetItem *item, qint32 colour);

    // Tick boxes in column 0 of every row.
    bool checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    // Each sub-item's tool tip is its own text (set by addItem; setSubItem leaves tool tips alone).
    bool subItemToolTips() const { return m_subItemToolTips; }
    void setSubItemToolTips(bool on) { m_subItemToolTips = on; }
    // Several rows may be selected (with Ctrl and Shift), or only one.
    void setMultiSelect(bool on);
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    // The selected rows' indexes, in list order.
    QList<int> selectedRows() const;

private:
    void prepareItem(QTreeWidgetItem *item) const;

    QList<Qt::Alignment> m_alignments;
    bool m_checkboxes = false;
    bool m_subItemToolTips = false;
};

} // namespace vendora
