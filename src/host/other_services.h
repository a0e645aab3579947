#pragma once

#include "host/host_object.h"
#include "host/temp_recordset.h"
#include "platform/dao/dao.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QVariant>

namespace vendora {
struct udtMastConfig;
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

    // The month of the financial year (1 for the month the year starts in) of a calendar month.
    virtual qint16 Actual2FinMonth(qint16 month, const QDateTime &curFY)
    {
        (void)month, (void)curFY;
        notSupported("COtherServices.Actual2FinMonth");
    }
    // What the company calls its brokers, and the name of a sales-tax type (option captions).
    virtual QString BrokerSMNameString() { notSupported("COtherServices.BrokerSMNameString"); }
    virtual QString GetSalesTaxTypeNo2Str(qint16 salesTaxType)
    {
        (void)salesTaxType;
        notSupported("COtherServices.GetSalesTaxTypeNo2Str");
    }
    // ---- The screens' and reports' services.
    // Reserves the report database's table "Temp" + n, empty, until ReleaseTempTabel(n).
    virtual qint16 LockTempTabel() { notSupported("COtherServices.LockTempTabel"); }
    virtual void ReleaseTempTabel(qint16 n)
    {
        (void)n;
        notSupported("COtherServices.ReleaseTempTabel");
    }
    // A recordset on a reserved temp table.
    virtual TempRecordsetPtr GetTempRST(const QString &table)
    {
        (void)table;
        notSupported("COtherServices.GetTempRST");
    }
    // The name of the series master of the voucher type that the series text names, "" when none.
    virtual QString Series2MasterName(qint16 vchType, const QString &series)
    {
        (void)vchType, (void)series;
        notSupported("COtherServices.Series2MasterName");
    }
    // The condition (" and " ...) that keeps the vouchers of a voucher-series group; group 0 means the
    // signed-in user's own groups. "" for no restriction.
    virtual QString GetVSGrpQryStr(qint32 groupCode, const QString &field)
    {
        (void)groupCode, (void)field;
        notSupported("COtherServices.GetVSGrpQryStr");
    }
    // True when the date lies in the open financial year; otherwise err tells why.
    virtual bool ValidDateInCurFY(const QDateTime &date, const QString &caption, QString &err)
    {
        (void)date, (void)caption, (void)err;
        notSupported("COtherServices.ValidDateInCurFY");
    }
    // The tool tip of a label or check box of the help id.
    virtual QString GetToolTipText(qint32 helpId)
    {
        (void)helpId;
        notSupported("COtherServices.GetToolTipText");
    }

    // ---- Sale returns and cashback notes: the sale a return or note refers to.
    // Looks up the sale voucher (type 9) of that number and party for a voucher of the series and type that
    // refers to it, and fills its code, total tax, taxable amount and date, and the item code, unit name and
    // HSN code of its first item line. Outputs the host finds nothing for keep what they held.
    virtual bool CheckVchNo4SalePurcRetValidation(qint32 seriesCode, const QString &vchNo, qint16 vchType,
                                                  qint32 partyCode, qint32 &vchCode, double &totalTax,
                                                  double &taxableAmt, QDateTime &vchDate, bool flag,
                                                  qint32 &itemCode, QString &unitName, QString &hsnCode)
    {
        (void)seriesCode, (void)vchNo, (void)vchType, (void)partyCode, (void)vchCode, (void)totalTax, (void)taxableAmt;
        (void)vchDate, (void)flag, (void)itemCode, (void)unitName, (void)hsnCode;
        notSupported("COtherServices.CheckVchNo4SalePurcRetValidation");
    }
    // ---- The master lists.
    // The master type of a record type of the master index (HELP1).
    virtual qint16 GetMasterTypeFromRecType(qint16 recType)
    {
        (void)recType;
        notSupported("COtherServices.GetMasterTypeFromRecType");
    }
    // Whether masters of the type are tied to master-series groups.
    virtual bool IfMasterSeriesTaggingEnableInMasterType(qint16 masterType)
    {
        (void)masterType;
        notSupported("COtherServices.IfMasterSeriesTaggingEnableInMasterType");
    }
    // The width of the additional-information column of the code (0: none), and its position.
    virtual qint16 GetAddnInfoLength(const udtMastConfig &mastConfig, qint16 columnCode, qint16 &position)
    {
        (void)mastConfig, (void)columnCode, (void)position;
        notSupported("COtherServices.GetAddnInfoLength");
    }
    // ---- The reports' services.
    // Whether the user keeps a format of user-defined columns for the report (and sub-report); a drill-down
    // then opens through the options screen.
    virtual bool CheckForCustomColRepOpt(qint16 repId, qint16 repSubId, Collection<QVariant> &col)
    {
        (void)repId, (void)repSubId, (void)col;
        notSupported("COtherServices.CheckForCustomColRepOpt");
    }
};

class COtherServices1 : public Object
{
public:
    virtual QString StatePDCode2TinNoDigit(qint32 stateCode) = 0; // raises when the state has no code

    // ---- The screens' services.
    // Non-zero when the text holds a word of the pattern (every word with allWords).
    virtual qint32 WildSearch(const QString &pattern, const QString &text, bool ignoreCase, bool allWords = false)
    {
        (void)pattern, (void)text, (void)ignoreCase, (void)allWords;
        notSupported("COtherServices1.WildSearch");
    }
};

// Rolls the open database's transaction back unless it was committed.
using HostTransaction = dao::Transaction<COtherServices>;

} // namespace vendora::host
