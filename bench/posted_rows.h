#pragma once

// The baseline of the posting benchmarks: the rows a run wrote into the tables of a posting, taken out as
// INSERT statements, so that the baseline writes the very same rows directly.

#include "platform/dao/dao.h"

#include "tavo/sql_translator.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVariant>

namespace vendora::bench {

// What a posting writes, table by table.
inline const char *const kPostedTables[] = {"tran1", "tran2", "billingdet", "vchgstsumitemwise", "externaldata",
                                            "ecomorderheader", "ecomorderbody"};

inline QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return standin::hostBoolLiteral(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toString();
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return standin::hostDateTimeLiteral(v.toDateTime());
    default:
        return standin::hostTextLiteral(v.toString());
    }
}

// The rows the run added (all rows but the sample company's own voucher), as INSERT statements, then
// removed again so that the baseline writes them into the same tables.
inline QStringList takeRows(dao::Database &db)
{
    QStringList inserts;
    for (const char *table : kPostedTables) {
        const QString where = QByteArray(table).startsWith("tran") ? QStringLiteral(" WHERE vchcode > 1") : QString();
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1%2").arg(QLatin1String(table), where));
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(QLatin1String(table), rs->names().join(QLatin1Char(',')));
        for (const QVariantList &row : rs->rows()) {
            QStringList values;
            for (const QVariant &v : row)
                values << literal(v);
            inserts << head + values.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        db.Execute(QStringLiteral("DELETE FROM %1%2").arg(QLatin1String(table), where));
    }
    return inserts;
}

// The statements in one transaction; the seconds they took.
inline double insertDirectly(dao::Database &db, const QStringList &rows)
{
    QElapsedTimer timer;
    timer.start();
    dao::Transaction<dao::Database> tx(db);
    for (const QString &sql : rows)
        db.Execute(sql);
    tx.commit();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace vendora::bench
