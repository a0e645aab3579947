// The temp tables of the report database the reports fill and read: reserved by number, each a recordset
// that adds rows (written in batches by the report database, company_core.h) and reads the table back.

#include "host_objects.h"
#include "host_schema.h"
#include "sql_translator.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace vendora::standin {

namespace {

HostTable tempTable(const QString &name)
{
    HostTable t{name.toLower(), {}};
    auto add = [&t](const char *prefix, int count, ColumnType type) {
        for (int i = 1; i <= count; ++i)
            t.columns.append({QString::fromLatin1(prefix) + QString::number(i), type});
    };
    add("c", 10, ColumnType::Text);
    add("d", 20, ColumnType::Double);
    add("i", 5, ColumnType::Int16);
    add("l", 5, ColumnType::Int32);
    add("b", 5, ColumnType::Bool);
    add("date", 5, ColumnType::Timestamp);
    t.columns.append({QStringLiteral("controlcode"), ColumnType::Int32});
    // Keeps the rows in the order they were added.
    t.columns.append({QStringLiteral("tmprowno"), ColumnType::Int32});
    return t;
}

QString tempTableName(qint16 n)
{
    return QStringLiteral("temp%1").arg(n);
}

QVariant zeroOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo: return QString();
    case ColumnType::Double: return 0.0;
    case ColumnType::Bool: return false;
    case ColumnType::Timestamp: return zeroDate();
    default: return 0;
    }
}

QString literalOf(ColumnType type, const QVariant &v)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo: return hostTextLiteral(v.toString());
    case ColumnType::Double: {
        const double d = v.toDouble();
        return QString::number(std::isfinite(d) ? d : 0.0, 'g', 15);
    }
    case ColumnType::Bool: return hostBoolLiteral(v.toBool());
    case ColumnType::Timestamp: return hostDateTimeLiteral(v.toDateTime());
    default: return QString::number(v.toLongLong());
    }
}

// A temp table's columns once, with what the recordsets need of them.
struct TempLayout
{
    HostTable table;
    QHash<QString, int> index; // lower-case name -> position
    QVector<QVariant> zeros;
    int rowNoColumn = 0;

    explicit TempLayout(const QString &name) : table(tempTable(name))
    {
        for (int i = 0; i < table.columns.size(); ++i) {
            const HostColumn &c = table.columns.at(i);
            index.insert(c.name, i);
            zeros.append(zeroOf(c.type));
        }
        rowNoColumn = index.value(QStringLiteral("tmprowno"));
    }
};

// A recordset on a temp table. Added rows go to the report database's queue, which writes them before the
// next statement of any reader (this recordset's Requery included). The rows are read when a member first
// needs them, so opening or requerying a table that still holds a long earlier run costs nothing.
class StandinTempRecordset : public host::TempRecordset
{
public:
    StandinTempRecordset(dao::DatabasePtr db, const QString &name)
        : m_db(std::move(db)), m_report(dynamic_cast<ReportDatabase *>(m_db.get())), m_layout(name)
    {
        Requery();
    }

    QString Name() const override { return m_layout.table.name; }

    void AddNew() override
    {
        m_new = m_layout.zeros;
        m_set.fill(false, m_layout.zeros.size());
        m_adding = true;
    }
    void setField(const QString &name, const QVariant &value) override
    {
        requireAdding();
        const int i = column(name);
        m_new[i] = value;
        m_set[i] = true;
    }
    void Update() override
    {
        requireAdding();
        if (m_lastRow < 0)
            m_lastRow = qint32(m_db->OpenRecordset(QStringLiteral("SELECT MAX(tmprowno) FROM ") + m_layout.table.name)->Fields(0).toLong());
        m_set[m_layout.rowNoColumn] = true;
        m_new[m_layout.rowNoColumn] = ++m_lastRow;
        // Only the columns set: the others take their zero defaults, and a report's rows, which all set the
        // same columns, go out as one statement per few hundred rows.
        QString columns, values;
        values.reserve(256);
        for (int i = 0; i < m_new.size(); ++i) {
            if (!m_set.at(i))
                continue;
            columns += columns.isEmpty() ? u'(' : u',';
            columns += m_layout.table.columns.at(i).name;
            values += values.isEmpty() ? u'(' : u',';
            values += literalOf(m_layout.table.columns.at(i).type, m_new.at(i));
        }
        columns += u')';
        values += u')';
        if (m_report)
            m_report->queueRow(m_layout.table.name, columns, std::move(values));
        else
            m_db->Execute(QStringLiteral("INSERT INTO ") + m_layout.table.name + u' ' + columns + QStringLiteral(" VALUES ") + values);
        CancelUpdate();
    }
    void CancelUpdate() override { m_adding = false; }
    dao::FieldValue Fields(const QString &name) const override
    {
        if (!m_adding)
            return rows().Fields(name);
        const int i = column(name);
        return dao::FieldValue(m_layout.table.columns.at(i).name, m_new.at(i));
    }
    void Requery() override
    {
        CancelUpdate();
        m_rows.reset();
        m_pos = 0;
        m_lastRow = -1;
    }
    bool BOF() const override { return rows().BOF(); }
    bool EOF_() const override { return rows().EOF_(); }
    void MoveFirst() override
    {
        rows().MoveFirst();
        m_pos = 0;
    }
    void MoveLast() override
    {
        rows().MoveLast();
        m_pos = rows().RecordCount() - 1;
    }
    void MoveNext() override
    {
        rows().MoveNext();
        ++m_pos;
    }
    void MovePrevious() override
    {
        rows().MovePrevious();
        --m_pos;
    }
    int RecordCount() const override { return rows().RecordCount(); }
    double PercentPosition() const override
    {
        const int n = rows().RecordCount();
        return n == 0 ? 0.0 : 100.0 * std::clamp(m_pos, 0, n - 1) / n;
    }

private:
    dao::Recordset &rows() const
    {
        if (!m_rows) {
            m_rows = m_db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY tmprowno").arg(m_layout.table.name));
            m_lastRow = 0;
            const int at = int(m_rows->names().indexOf(QStringLiteral("tmprowno")));
            for (const QVariantList &row : m_rows->rows())
                m_lastRow = std::max<qint32>(m_lastRow, qint32(row.value(at).toLongLong()));
        }
        return *m_rows;
    }
    void requireAdding() const
    {
        if (!m_adding)
            throw RuntimeError(3020, QStringLiteral("DAO.Recordset"), QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
    int column(const QString &name) const
    {
        // A report names the same columns row after row, with the same texts: a text seen before is known by
        // its identity (the copy kept here holds it, so it cannot change or go), which costs no lower-casing.
        for (const auto &[seen, i] : m_seenNames)
            if (seen.constData() == name.constData() && seen.size() == name.size())
                return i;
        const auto it = m_layout.index.constFind(name.toLower());
        if (it == m_layout.index.cend())
            throw RuntimeError(ErrorNumber::ItemNotFound, QStringLiteral("DAO.Fields"),
                               QStringLiteral("Item not found in this collection (%1).").arg(name));
        if (m_seenNames.size() < kSeenNames)
            m_seenNames.append({name, *it});
        return *it;
    }

    static constexpr qsizetype kSeenNames = 64;
    mutable QList<std::pair<QString, int>> m_seenNames;

    dao::DatabasePtr m_db;
    ReportDatabase *m_report; // the same object as m_db when it is the report database
    TempLayout m_layout;
    mutable dao::RecordsetPtr m_rows;
    QVector<QVariant> m_new;
    QVector<bool> m_set;
    bool m_adding = false;
    int m_pos = 0;
    mutable qint32 m_lastRow = -1; // -1: not known until read
};

// "Temp" and a number from 1 up: the only names the temp-table members take.
qint16 tempTableNumber(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^temp([1-9][0-9]{0,3})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(name.trimmed());
    if (!m.hasMatch())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("COtherServices"),
                           QStringLiteral("Not a temp table: \"%1\"").arg(name));
    return qint16(m.captured(1).toInt());
}

} // namespace

qint16 StandinOtherServices::LockTempTabel()
{
    qint16 n = 1;
    while (m_lockedTempTables.contains(n))
        ++n;
    dao::Database &rep = *m_core->reportPair().database;
    const HostTable table = tempTable(tempTableName(n));
    rep.Execute(createTableSql(table, rep.kind()));
    rep.Execute(QStringLiteral("DELETE FROM %1").arg(table.name));
    m_lockedTempTables.append(n);
    return n;
}

void StandinOtherServices::ReleaseTempTabel(qint16 n)
{
    m_lockedTempTables.removeAll(n);
}

host::TempRecordsetPtr StandinOtherServices::GetTempRST(const QString &table)
{
    const qint16 n = tempTableNumber(table);
    if (!m_lockedTempTables.contains(n))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("COtherServices"),
                           QStringLiteral("The temp table %1 is not reserved").arg(table));
    return std::make_shared<StandinTempRecordset>(m_core->reportPair().database, tempTableName(n));
}

QList<qint16> StandinOtherServices::lockedTempTables() const
{
    return m_lockedTempTables;
}

} // namespace vendora::standin
