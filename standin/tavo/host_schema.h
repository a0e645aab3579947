#pragma once

#include "platform/dao/dao.h"

#include <QStringList>

namespace vendora::standin {

// Column types of the host tables, each with one zero default, so that an insert naming only some
// columns leaves the others usable (0, '', FALSE, the zero date).
enum class ColumnType { Text, Memo, Int16, Int32, Double, Bool, Timestamp };

struct HostColumn
{
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 255; // text columns only
};

struct HostTable
{
    QString name;
    QList<HostColumn> columns;
};

// Every host table of a financial-year database.
const QList<HostTable> &hostTables();

// "CREATE TABLE IF NOT EXISTS ..." for a table on the given kind.
QString createTableSql(const HostTable &table, dao::Kind kind);

// Creates the missing host tables of a financial-year database (the stand-in's own tables included).
void createHostTables(dao::Database &db);

// The master index (help1) as the master lists search it: on PostgreSQL its names are citext (case-blind)
// with a b-tree and a trigram index on lower(namealias); on both engines an index on (masterseries,
// rectype, namealias).
// Harmless when run again.
void prepareMasterIndex(dao::Database &db);

// Fills a financial-year database with the sample company, once: a database that already holds
// masters is left as it is.
void seedSampleCompany(dao::Database &db, qint16 year, const QString &companyName);

// The text of a voucher series as the user names it (a series master's c1; its name when c1 is blank), in
// SQL over master1. Series of different voucher types may share the text; their master names differ.
inline const QString kSeriesText = QStringLiteral("COALESCE(NULLIF(c1, ''), name)");

// Seed codes the tests and the demo rely on.
namespace SeedCode {
inline constexpr qint32 MainStore = 3;       // material centre
inline constexpr qint32 DefaultItemGroup = 401;
inline constexpr qint32 StateDelhi = 101;    // the company's state
inline constexpr qint32 StateMaharashtra = 104;
inline constexpr qint32 SalesSeries = 701;
inline constexpr qint32 ItemTShirt = 501;
inline constexpr qint32 Executive = 901;
inline constexpr qint32 NorthSeriesGroup = 1001; // voucher-series group holding SalesSeries
// The master lists' aliases and inactive masters.
inline constexpr qint32 AmazonReceivable = 26;
inline constexpr qint32 InactiveItem = 504;      // "Discontinued Mug", status 1
inline constexpr qint32 InactiveAccount = 31;    // "Old Suspense", status 1
} // namespace SeedCode

} // namespace vendora::standin
