/*
 * Builds SQL text that suits the current database kind, and writes single rows by collecting typed
 * columns in a host query generator until run() executes the generated statement.
 */
#include "store/host_sql.h"

#include "state/working_state.h"

namespace vendora::store {

QString upperQry(const QString &expr)
{
    return (ws().gDBType == 1 ? QStringLiteral("UCASE(") : QStringLiteral("UPPER(")) + expr + QLatin1Char(')');
}

QString equalsNoCaseQry(const QString &column, const QString &value)
{
    return upperQry(column) + QLatin1Char('=') + upperQry(ws().commonLibrary().MakeQueryStr(value));
}

QString firstRowQry(const QString &columns, const QString &rest)
{
    const qint16 kind = ws().gDBType;
    if (kind == 3 || kind == 4)
        return QStringLiteral("select ") + columns + QLatin1Char(' ') + rest + QStringLiteral(" LIMIT 1");
    return QStringLiteral("select top 1 ") + columns + QLatin1Char(' ') + rest;
}

HostRowWriter::HostRowWriter(const QString &table, qint16 mode, const QString &where)
    : m_qg(host::Runtime::Create<host::CQG>(ws().hostProgId(QStringLiteral("CQG"))))
{
    m_qg->ClearFieldsList();
    // An insert drops the condition even if one was passed; an update uses it as given.
    m_qg->TableDetails(table, mode, mode == host::CQG::Insert ? QString() : where);
}

HostRowWriter &HostRowWriter::add(const char *column, qint16 code, const QVariant &v)
{
    // Nothing reaches the database here. Copies of a writer share one generator, so a column added
    // through one copy appears in the other.
    m_qg->AddFld(QString::fromLatin1(column), code, v);
    return *this;
}

void HostRowWriter::run()
{
    ws().otherServices().ExecuteQuery(m_qg->GenQuery());
}

} // namespace vendora::store
