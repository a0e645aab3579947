#pragma once

#include "platform/dao/dao.h"
#include "records/config_records.h"

#include <QDateTime>
#include <QString>

namespace vendora {

// A recordset that stands on a row (false for none and for an empty result).
inline bool hasRow(const dao::RecordsetPtr &rs)
{
    return rs && !rs->BOF() && !rs->EOF_();
}

} // namespace vendora

// The add-on's statement runner for its own schema work, the query log "QueryLog.Txt", and three small
// look-ups through the host's recordset service.
namespace vendora::CCommonFunctions {

// How often a statement is run again after the host reconnected a lost server link.
inline constexpr int MaxReconnectRetries = 3;

// Runs a statement on the given database objects: the database object on the file database (or when
// useDatabaseObject is set), the connection otherwise, with the host's Nepal triggers off around writes of
// its voucher tables. A lost link makes the host reconnect and the statement run again (at most
// MaxReconnectRetries times). Any other failure is written to the query log and raised again with source
// "ODBC Error" when reportFailures is set; otherwise the error text receives the database's text.
// A blank statement runs nothing.
void ExecuteQueryOnDB(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn, bool reportFailures,
                      QString &errStr, bool useDatabaseObject);

// The first engine error: its description, " ( Error No. - ", its number and " )".
QString GetLastDBErrorText();
// True when the pending failure is a lost server link and the host was asked to reconnect.
bool RefreshConnectionOnLinkError();
// Writes the failed statement and the database's text to the query log and raises the pending error again
// with source "ODBC Error" (secrets masked in both). When the log cannot be written, the same error is
// raised with the log's failure added to its text. Call it while handling the failure (inside the catch
// block).
[[noreturn]] void ReportQueryError(const QString &sql);
// True when the statement updates or deletes and names the host's voucher table TRAN1 or TRAN2.
bool QryUsedForNepal(const QString &p_StrQry);
// Appends one four-line entry to the query log, every secret the add-on holds masked (state/secrets.h).
// Raises 75 "Path/File access error" when the log cannot be written.
void CreateErrorLog(const QString &p_ErrStr);
// Where the query log lives.
QString QueryLogPath();

// A sale type's sales account and its two tax accounts; the outputs keep what they held when the name is
// blank or no master has it.
void GetSTPTAccDetails(const QString &p_Name, qint16 p_MasterType, QString &p_accname, QString &p_tax1,
                       QString &p_tax2);

// 1 Reconciled, 2 Payment Awaited, 3 Partially Reconciled; the balance is always set.
qint16 GetOrderStatus(const QString &p_OrderID, const QString &p_OrderItemID, const udtEEMPDet &p_udtMPDet,
                      qint16 p_RoundOffUptoAmt, double p_SaleAmt, double p_RefundAmt, double p_ExpenseAmt,
                      double p_AmtRcvd, double &p_BalanceAmt);

// The order date of the sale voucher posted for an order, in any financial year; the zero date when none.
QDateTime GetOrderDateFromOrderID(const QString &p_OrderID, const udtEEMPDet &p_udtMPDet);

} // namespace vendora::CCommonFunctions
