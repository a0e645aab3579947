#pragma once

#include "host/query_generator.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

// Small pieces of the statements the add-on hands to the host's query services: case-blind comparisons,
// a one-row limit in the database kind's own form, and row writes through the host's query generator.
namespace vendora::store {

// The expression upper-cased: "UCASE(x)" on the file database (kind 1), "UPPER(x)" elsewhere.
QString upperQry(const QString &expr);
// "UPPER(column)=UPPER('value')": a comparison without regard to letter case, the value quoted by the host.
QString equalsNoCaseQry(const QString &column, const QString &value);
// A select of its first row only: "select top 1 <columns> <rest>" on the file database and SQL Server,
// "select <columns> <rest> LIMIT 1" on PostgreSQL and MySQL.
QString firstRowQry(const QString &columns, const QString &rest);

// One insert (mode 1) or update (mode 2) of a table through a new query generator of the host, column by
// column; run() hands the statement to the host's query service. Type codes: 1 text, 2 Integer, 3 Long,
// 5 Double, 6 Date, 7 Boolean.
class HostRowWriter
{
public:
    HostRowWriter(const QString &table, qint16 mode, const QString &where = QString());

    HostRowWriter &text(const char *column, const QString &v) { return add(column, 1, v); }
    HostRowWriter &integer(const char *column, qint16 v) { return add(column, 2, int(v)); }
    HostRowWriter &longValue(const char *column, qint32 v) { return add(column, 3, v); }
    HostRowWriter &number(const char *column, double v) { return add(column, 5, v); }
    HostRowWriter &date(const char *column, const QDateTime &v) { return add(column, 6, v); }
    HostRowWriter &flag(const char *column, bool v) { return add(column, 7, v); }
    // Runs the statement; a failure raises.
    void run();

private:
    HostRowWriter &add(const char *column, qint16 code, const QVariant &v);
    std::shared_ptr<host::CQG> m_qg;
};

} // namespace vendora::store
