#pragma once

#include "host/host_object.h"
#include "platform/dao/dao.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QVariant>

namespace vendora {
struct udtUserProfile;
struct udtUserProfile1;
} // namespace vendora

namespace vendora::host {

// The host's query services and its switch between financial-year databases. Statements are written in the
// host's SQL flavour; the host translates them for its engine.
class COtherServices : public Object
{
public:
    // Rows of the open year's database.
    virtual dao::RecordsetPtr GetRecordset(const QString &sql) = 0;
    // A field's value, usable also when it is NULL ("", 0, False or the zero date by the column's type).
    virtual QVariant GetFldVal(const dao::FieldValue &field) = 0;
    // Runs a write on the open year's database; a failure raises.
    virtual void ExecuteQuery(const QString &sql) = 0;
    virtual bool RecordExist(const QString &sql) = 0;
    // Runs a native statement on the given database objects (which the host may replace).
    virtual dao::RecordsetPtr GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn) = 0;
    virtual QString GetDBNameFromConnectString(const QString &connect) = 0;

    // Hands out the open database and connection, so they can be made current again.
    virtual void SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &conn) = 0;
    // Opens the database of a year of GetAllFinYears; GetRecordset and ExecuteQuery then use it.
    virtual void ChangeDB(qint16 year) = 0;
    virtual void RestoreCurrentDB(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn) = 0;

    // Groups of statements that must apply together run inside one transaction on the open database.
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;

    virtual void SortCollection(Collection<QString> &col) = 0;
    virtual QString MasterName2Series(const QString &seriesMasterName) { return seriesMasterName; }
    virtual QString VchType2FullName(qint16 vchType) = 0;
    virtual QString VchType2ShortName(qint16 vchType) = 0;
    virtual void InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1) = 0;
    virtual QString StatePDCode2Name(qint32 stateCode, qint16 country) = 0;

    // The condition that limits a statement to the vouchers of a voucher-series group (group 0: the signed-in
    // user's own groups, none for a user with no groups), appended as it is after the other " and ..." parts.
    virtual QString GetVSGrpQryStr(qint32 groupCode, const QString &field)
    {
        (void)groupCode, (void)field;
        notSupported("COtherServices.GetVSGrpQryStr");
    }
};

class COtherServices1 : public Object
{
public:
    virtual QString StatePDCode2TinNoDigit(qint32 stateCode) = 0; // raises when the state has no code
};

// Rolls the open database's transaction back unless it was committed.
using HostTransaction = dao::Transaction<COtherServices>;

} // namespace vendora::host
