#pragma once

#include "company_core.h"

#include "runtime/collection.h"

#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;
class QComboBox;

// The host's master-mapping screen (ShowForMappingFromXML): outside names (SKUs, warehouse ids) that the
// add-on could not match, each mapped by the user to a master of the company, or to a new master made from
// the row, and stored in the host's mapping table (tran10, rectype 29: i1 the master type, c1 the outside
// name, mastercode1 the master; 0 when left unmapped).
namespace vendora::standin {

// One row of the screen, from the "UdtGeneral" record XML the add-on sends.
struct MappingRow
{
    QString outsideName; // S1
    QString group;       // S3: an item's group
    QString extra;       // S4: a material centre's default name
    QString taxCategory; // S7
    QString hsn;         // S8
    qint32 choice = 0;   // the master chosen; 0 not mapped; NewMaster to make one from the row
};

// The rules of the screen, without drawing.
class MappingScreen
{
public:
    static constexpr qint32 NewMaster = -1;

    struct Master
    {
        qint32 code = 0;
        QString name;
    };

    MappingScreen(CorePtr core, qint16 masterType, const Collection<QString> &rowsXml);

    qint16 masterType() const { return m_type; }
    QList<MappingRow> &rows() { return m_rows; }
    const QList<MappingRow> &rows() const { return m_rows; }
    // The company's masters of the type, by name.
    const QList<Master> &masters() const { return m_masters; }
    // Items and material centres can be made from a row.
    bool canCreate() const;
    // What a row shows beside its name (an item's group, tax category and HSN code; a material centre's
    // default name).
    QString details(const MappingRow &row) const;

    // Chooses by outside name (letter case ignored) the master named so; false when either is unknown.
    bool choose(const QString &outsideName, const QString &masterName);

    // Stores every row's mapping, replacing the stored one of the same outside name, and makes the new
    // masters; one transaction on the current database.
    void store();

private:
    CorePtr m_core;
    qint16 m_type;
    QList<MappingRow> m_rows;
    QList<Master> m_masters;
};

// The screen drawn: a grid of the rows with a list of masters on each.
class MappingDialog : public QDialog
{
public:
    explicit MappingDialog(MappingScreen &screen, QWidget *parent = nullptr);

    // The row's list ("MapTo" + row number from 0).
    QComboBox *mapTo(int row) const;

    void accept() override;

private:
    MappingScreen &m_screen;
    QTableWidget *m_grid = nullptr;
};

} // namespace vendora::standin
