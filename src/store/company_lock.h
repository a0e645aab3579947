#pragma once

#include "host/other_services.h"
#include "platform/dao/dao.h"
#include "runtime/runtime_error.h"
#include "state/working_state.h"

#include <QString>

// Several users of one company start the add-on and save its rows at the same moment. Work that reads the
// add-on's tables or rows and then changes them (the upgrade, the copy of last year's setup, a first save,
// a change of several statements) runs under one lock of the company database, so that the second user
// finds the first one's work done instead of doing it again; every lock wait inside is bounded.
namespace vendora::store {

// The error raised when another user holds the company's data for longer than the lock wait (the number
// the file database engine gives a record locked by another user).
inline constexpr qint32 CompanyDataLockedError = 3260;
// Its text, shown to the user as it stands.
QString companyDataLockedText();

// The company-wide lock, held from construction to destruction. While one user holds it, no other user of
// the add-on gets it on the same company database, and every lock wait of the holder's statements ends
// after the Database/LockWaitMs setting.
//
// On the servers it is a session lock of the company connection (gCompanyConn), which the host keeps open
// while the add-on runs and on whose session its query services work: it stays held whatever transactions
// begin and end meanwhile, and the server gives it up if the add-on ends without doing so. The file
// database has no such lock; there it is a row of a lock table, and a row older than the
// Database/FileLockStaleAfterMs setting was left by an add-on that ended and is taken over.
//
// A lock taken while the same user holds it already only joins the outer one.
class CompanyLock
{
public:
    // Waits at most the lock wait; raises CompanyDataLockedError when another user keeps the lock longer.
    CompanyLock();
    // Gives the lock back and puts the session's lock waits back as they were.
    ~CompanyLock();
    CompanyLock(const CompanyLock &) = delete;
    CompanyLock &operator=(const CompanyLock &) = delete;

    // False for a lock that only joined an outer one.
    bool outermost() const { return m_outermost; }

private:
    void takeSessionLock(int waitMs);
    void takeLockRow(int waitMs);
    void ensureLockTable();
    void restoreLockWaits();
    dao::RecordsetPtr query(const QString &sql);
    void run(const QString &sql);

    bool m_outermost = false;
    qint16 m_kind = 0;
    std::shared_ptr<host::COtherServices> m_other;
    dao::DatabasePtr m_db;
    dao::ConnectionPtr m_conn;
    QString m_dbName;
    QString m_holder;
    dao::RecordsetPtr m_savedWaits;
    bool m_waitsBounded = false;
};

// For a catch block of work done under the lock: a lock wait that ran out because another user held a
// table or a row becomes CompanyDataLockedError, with the clear text in place of the database's; any
// other failure is raised again as it is.
[[noreturn]] void raiseLockWaitAsLocked();

// Runs a change of the add-on's rows under the company-wide lock, as one transaction of the host's query
// services: every statement applies, or none does. Inside another such change it joins that one.
template<typename Change>
void changeCompanyData(Change &&change)
{
    CompanyLock lock;
    if (!lock.outermost()) {
        change();
        return;
    }
    host::HostTransaction tx(ws().otherServices());
    try {
        change();
        tx.commit();
    } catch (const RuntimeError &) {
        raiseLockWaitAsLocked();
    }
}

} // namespace vendora::store
