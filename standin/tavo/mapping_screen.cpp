#include "mapping_screen.h"

#include "master_entry.h"
#include "sql_translator.h"
#include "voucher_xml_reader.h"

#include "records/voucher_records.h"
#include "runtime/text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vendora::standin {

namespace {

constexpr qint16 ItemType = MasterType::Item;
constexpr qint16 MaterialCentreType = MasterType::MaterialCentre;
constexpr qint16 ItemGroupType = MasterType::ItemGroup;
constexpr qint16 TaxCategoryType = MasterType::TaxCategory;
constexpr qint16 UnitType = 8; // the stand-in's own master type of units
constexpr qint32 DefaultItemGroup = 401;

QString typeCaption(qint16 type)
{
    return type == ItemType ? QStringLiteral("Items") : type == MaterialCentreType ? QStringLiteral("Material Centres")
                                                                                   : QStringLiteral("Masters");
}

} // namespace

MappingScreen::MappingScreen(CorePtr core, qint16 masterType, const Collection<QString> &rowsXml)
    : m_core(std::move(core)), m_type(masterType)
{
    for (const QString &text : rowsXml) {
        xml::Document doc;
        if (!doc.loadXML(text) || doc.documentElement().name() != u"UdtGeneral")
            continue;
        const xml::Element r = doc.documentElement();
        MappingRow row;
        row.outsideName = childText(r, "S1");
        row.group = childText(r, "S3");
        row.extra = childText(r, "S4");
        row.taxCategory = childText(r, "S7");
        row.hsn = childText(r, "S8");
        if (!text::isBlank(row.outsideName))
            m_rows.append(row);
    }
    auto rs = m_core->current().database->OpenRecordset(
        QStringLiteral("SELECT code, name FROM master1 WHERE mastertype = %1 ORDER BY name, code").arg(m_type));
    for (; !rs->EOF_(); rs->MoveNext())
        m_masters.append({qint32(rs->Fields(0).toLong()), rs->Fields(1).toText()});
}

bool MappingScreen::canCreate() const
{
    return m_type == ItemType || m_type == MaterialCentreType;
}

QString MappingScreen::details(const MappingRow &row) const
{
    if (m_type == MaterialCentreType)
        return row.extra;
    QStringList parts;
    for (const QString &p : {row.group, row.taxCategory, row.hsn.isEmpty() ? QString() : QStringLiteral("HSN ") + row.hsn})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral(", "));
}

bool MappingScreen::choose(const QString &outsideName, const QString &masterName)
{
    for (MappingRow &row : m_rows) {
        if (!text::equalsNoCase(text::trim(row.outsideName), text::trim(outsideName)))
            continue;
        for (const Master &m : std::as_const(m_masters))
            if (text::equalsNoCase(m.name, text::trim(masterName))) {
                row.choice = m.code;
                return true;
            }
        return false;
    }
    return false;
}

void MappingScreen::store()
{
    dao::Database &db = *m_core->current().database;
    dao::Transaction<dao::Database> tx(db);
    for (MappingRow &row : m_rows) {
        qint32 code = row.choice;
        if (code == NewMaster && canCreate()) {
            const QString name = text::cut(text::trim(row.outsideName), 40);
            code = masterCodeByName(db, m_type, name);
            if (code == 0 && m_type == ItemType) {
                qint32 group = masterCodeByName(db, ItemGroupType, row.group);
                if (group == 0)
                    group = DefaultItemGroup;
                auto unit = db.OpenRecordset(QStringLiteral("SELECT MIN(code) FROM master1 WHERE mastertype = %1").arg(UnitType));
                code = insertMaster(db, ItemType, name,
                                    {QStringLiteral("cm5"), QStringLiteral("cm1"), QStringLiteral("cm8"), QStringLiteral("c1")},
                                    {QString::number(group), QString::number(unit->Fields(0).toLong()),
                                     QString::number(masterCodeByName(db, TaxCategoryType, row.taxCategory)),
                                     hostTextLiteral(row.hsn)});
            } else if (code == 0) {
                code = insertMaster(db, m_type, name);
            }
        }
        if (code < 0)
            code = 0;
        db.Execute(QStringLiteral("DELETE FROM tran10 WHERE rectype = 29 AND i1 = ") + QString::number(m_type)
                   + QStringLiteral(" AND LOWER(c1) = LOWER(") + hostTextLiteral(row.outsideName) + QLatin1Char(')'));
        db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29,") + QString::number(m_type)
                   + QLatin1Char(',') + hostTextLiteral(row.outsideName) + QLatin1Char(',') + QString::number(code)
                   + QLatin1Char(')'));
        row.choice = code;
    }
    tx.commit();
}

MappingDialog::MappingDialog(MappingScreen &screen, QWidget *parent) : QDialog(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("frmMapping"));
    setWindowTitle(QStringLiteral("Master Mapping"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Map the new %1 to the masters of the company").arg(typeCaption(screen.masterType())), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(heading);

    m_grid = new QTableWidget(int(screen.rows().size()), 3, this);
    m_grid->setObjectName(QStringLiteral("grdMapping"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Details"), QStringLiteral("Map To")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < screen.rows().size(); ++r) {
        const MappingRow &row = screen.rows().at(r);
        m_grid->setItem(r, 0, new QTableWidgetItem(row.outsideName));
        m_grid->setItem(r, 1, new QTableWidgetItem(screen.details(row)));
        auto *box = new QComboBox(m_grid);
        box->setObjectName(QStringLiteral("MapTo%1").arg(r));
        box->addItem(QStringLiteral("<< Not Mapped >>"), 0);
        if (screen.canCreate())
            box->addItem(QStringLiteral("<< Create New >>"), MappingScreen::NewMaster);
        for (const MappingScreen::Master &m : screen.masters())
            box->addItem(m.name, m.code);
        const int at = box->findData(row.choice);
        box->setCurrentIndex(at < 0 ? 0 : at);
        m_grid->setCellWidget(r, 2, box);
    }
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_grid->setMinimumWidth(640);
    layout->addWidget(m_grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("cmdButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QComboBox *MappingDialog::mapTo(int row) const
{
    return qobject_cast<QComboBox *>(m_grid->cellWidget(row, 2));
}

void MappingDialog::accept()
{
    for (int r = 0; r < m_screen.rows().size(); ++r)
        if (QComboBox *box = mapTo(r))
            m_screen.rows()[r].choice = box->currentData().toInt();
    QDialog::accept();
}

} // namespace vendora::standin
