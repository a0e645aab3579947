#include "store/company_lock.h"

#include "state/service_settings.h"
#include "store/data_manager.h"
#include "store/query_executor.h"
#include "store/schema_dialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace vendora::store {

namespace {

// How deep the current user's locks are nested (one user per process: the add-on runs on the host's
// user-interface thread).
int s_depth = 0;

[[noreturn]] void raiseLocked()
{
    throw RuntimeError(CompanyDataLockedError, QStringLiteral("TAVO Pelan"), companyDataLockedText());
}

// True when the failure being handled is a lock wait that ran out: the engine's error list holds it and it
// is the failure that was raised (the list may still hold an older one).
bool pendingIsLockWait()
{
    try {
        throw;
    } catch (const RuntimeError &e) {
        if (e.number() == CompanyDataLockedError)
            return true;
        const dao::Errors &errors = dao::DBEngineErrors();
        if (errors.Count() == 0)
            return false;
        const dao::EngineError &first = errors.Item(0);
        return SchemaDialect::forKind(ws().gDBType).isLockWaitFailure(first) && e.description().contains(first.Description);
    } catch (...) {
        return false;
    }
}

} // namespace

QString companyDataLockedText()
{
    return QStringLiteral("Another user of this company is working with the TAVO Pelan data at the moment. Please "
                          "try again in a moment.");
}

void raiseLockWaitAsLocked()
{
    if (pendingIsLockWait())
        raiseLocked();
    throw;
}

CompanyLock::CompanyLock()
{
    if (s_depth > 0) {
        ++s_depth;
        return;
    }
    WorkingState &s = ws();
    m_kind = s.gDBType;
    m_other = s.gOtherServices;
    m_db = s.gCompanyDB;
    m_conn = s.gCompanyConn;
    if (!m_other)
        raiseObjectNotSet("COtherServices");
    m_dbName = m_kind == 1 ? (m_db ? m_db->Name() : QString())
                           : (m_conn ? m_other->GetDBNameFromConnectString(m_conn->Connect()) : QString());
    const SchemaDialect &d = SchemaDialect::forKind(m_kind);
    const int waitMs = services::serviceSettings().LockWaitMs;
    try {
        // The waits are bounded first: on PostgreSQL they bound the wait for the lock itself too.
        if (const QString read = d.lockWaitsSql(); !read.isEmpty()) {
            m_savedWaits = query(read);
            for (const QString &sql : d.boundLockWaitsSql(waitMs))
                run(sql);
            m_waitsBounded = true;
        }
        if (d.lockTableName().isEmpty())
            takeSessionLock(waitMs);
        else
            takeLockRow(waitMs);
    } catch (const RuntimeError &) {
        const bool lockWait = pendingIsLockWait();
        restoreLockWaits();
        if (lockWait)
            raiseLocked();
        throw;
    }
    m_outermost = true;
    s_depth = 1;
}

CompanyLock::~CompanyLock()
{
    if (!m_outermost) {
        --s_depth;
        return;
    }
    s_depth = 0;
    const SchemaDialect &d = SchemaDialect::forKind(m_kind);
    // A lock that cannot be given back (a lost connection) goes with the session; nothing here may raise.
    try {
        if (d.lockTableName().isEmpty())
            query(d.releaseLockSql(m_dbName));
        else
            run(d.deleteLockSql(m_holder));
    } catch (...) {
    }
    restoreLockWaits();
}

dao::RecordsetPtr CompanyLock::query(const QString &sql)
{
    return m_other->GetRecordsetFromDatabase(sql, m_db, m_conn);
}

void CompanyLock::run(const QString &sql)
{
    QString errStr;
    CCommonFunctions::ExecuteQueryOnDB(sql, m_db, m_conn, true, errStr, false);
}

void CompanyLock::restoreLockWaits()
{
    if (!m_waitsBounded)
        return;
    m_waitsBounded = false;
    try {
        for (const QString &sql : SchemaDialect::forKind(m_kind).restoreLockWaitsSql(*m_savedWaits))
            run(sql);
    } catch (...) {
    }
}

void CompanyLock::takeSessionLock(int waitMs)
{
    const dao::RecordsetPtr rs = query(SchemaDialect::forKind(m_kind).takeLockSql(m_dbName, waitMs));
    if (!hasRow(rs) || m_other->GetFldVal(rs->Fields(QStringLiteral("Taken"))).toInt() != 1)
        raiseLocked();
}

void CompanyLock::takeLockRow(int waitMs)
{
    const SchemaDialect &d = SchemaDialect::forKind(m_kind);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9 ._-]"));
    QString computer = ws().gCommonLibrary ? ws().gCommonLibrary->ComputerName() : QString();
    m_holder = QStringLiteral("%1 %2 %3")
                   .arg(computer.remove(unsafe).left(64))
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    ensureLockTable();
    const int staleMs = services::serviceSettings().FileLockStaleAfterMs;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        run(d.clearStaleLockSql(staleMs));
        QString errStr;
        CCommonFunctions::ExecuteQueryOnDB(d.insertLockSql(m_holder), m_db, m_conn, false, errStr, false);
        if (errStr.isEmpty())
            return;
        // The insert fails while another user's row is there; any other failure is the database's.
        if (!hasRow(query(d.lockRowSql())))
            throw RuntimeError(ErrorNumber::OdbcCallFailed, QStringLiteral("ODBC Error"), errStr);
        if (clock.elapsed() >= waitMs)
            raiseLocked();
        QThread::msleep(200);
    }
}

void CompanyLock::ensureLockTable()
{
    const QString table = SchemaDialect::forKind(m_kind).lockTableName();
    dao::TableDefs &defs = m_db->tableDefs();
    defs.Refresh();
    if (defs.Find(table))
        return;
    TableFldCol fields;
    fields.Add(CDataManager::MakeTableFld(QStringLiteral("LockName"), 10, 64, false));
    fields.Add(CDataManager::MakeTableFld(QStringLiteral("Holder"), 10, 255, false));
    fields.Add(CDataManager::MakeTableFld(QStringLiteral("TakenAt"), 8, 0, false));
    udtTableIndex byName = CDataManager::MakeTableIndex(QStringLiteral("01"));
    byName.flds.Add(QStringLiteral("LockName"));
    byName.Unique = true;
    TableIndexCol indexes;
    indexes.Add(byName);
    try {
        CDataManager manager;
        manager.CreateTable(m_db, m_conn, table, fields);
        manager.CreateIndexes(m_db, m_conn, table, indexes, false);
    } catch (const RuntimeError &) {
        // Another user made it at the same moment.
        defs.Refresh();
        if (!defs.Find(table))
            throw;
    }
}

} // namespace vendora::store
