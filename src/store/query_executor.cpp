#include "store/query_executor.h"

#include "records/user_records.h"
#include "runtime/text.h"
#include "state/secrets.h"
#include "state/working_state.h"
#include "store/fin_year_walk.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <cmath>
#include <exception>

namespace vendora::CCommonFunctions {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool nepalCondition(const QString &sql)
{
    WorkingState &s = ws();
    return s.gCompany->Country() == 3 && s.gHostApp->GetNepalRestriction() && QryUsedForNepal(sql);
}

// The error being handled, when it is one of ours; other exceptions give the generic ODBC failure number.
qint32 pendingErrorNumber()
{
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const RuntimeError &r) {
            return r.number();
        } catch (...) {
        }
    }
    return ErrorNumber::OdbcCallFailed;
}

QString generalDateNow()
{
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return loc.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" ") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString settledItemSql(const QString &orderId, const QString &orderItemId, const udtEEMPDet &mp)
{
    host::CCommonLibrary &lib = *ws().gCommonLibrary;
    QString sql = QStringLiteral("select top 1 * from ecomsettlementitem where orderid=") + lib.MakeQueryStr(orderId)
                  + QStringLiteral(" and eemarketplaceid=") + QString::number(mp.EEMarketplaceID)
                  + QStringLiteral(" and locationkey=") + lib.MakeQueryStr(mp.Loc_LocationID);
    if (!lib.blankstr(orderItemId))
        sql += QStringLiteral(" and orderitemid=") + lib.MakeQueryStr(orderItemId);
    return sql;
}

} // namespace

void ExecuteQueryOnDB(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn, bool reportFailures,
                      QString &errStr, bool useDatabaseObject)
{
    if (text::isBlank(sql))
        return;
    WorkingState &s = ws();
    for (int retry = 0;; ++retry) {
        bool triggersOff = false;
        // The error list must describe this attempt's failure, not an earlier one.
        dao::DBEngineErrors().Clear();
        try {
            if (s.gDBType == 1 || useDatabaseObject) {
                db->Execute(sql);
                return;
            }
            if (nepalCondition(sql)) {
                s.gHostApp->DisableTriggerForNepal(db, conn);
                triggersOff = true;
            }
            // Server engines know no "DELETE *"; only the asterisk goes.
            if (s.gCommonLibrary->comparestr(sql.left(8), QStringLiteral("DELETE *")) == 0)
                conn->Execute(QStringLiteral("DELETE") + sql.mid(8));
            else
                conn->Execute(sql);
            if (nepalCondition(sql)) {
                triggersOff = false;
                s.gHostApp->EnableTriggerForNepal(db, conn);
            }
            return;
        } catch (const RuntimeError &) {
            // The host's triggers must not stay off because a statement failed.
            if (triggersOff) {
                try {
                    s.gHostApp->EnableTriggerForNepal(db, conn);
                } catch (...) {
                }
            }
            if (retry < MaxReconnectRetries && RefreshConnectionOnLinkError())
                continue;
            if (reportFailures)
                ReportQueryError(sql);
            errStr = GetLastDBErrorText();
            dao::DBEngineErrors().Clear();
            return;
        }
    }
}

QString GetLastDBErrorText()
{
    const dao::Errors &errors = dao::DBEngineErrors();
    if (errors.Count() == 0)
        return {};
    const dao::EngineError &e = errors.Item(0);
    return e.Description + QStringLiteral(" ( Error No. - ") + QString::number(e.Number) + QStringLiteral(" )");
}

bool RefreshConnectionOnLinkError()
{
    const dao::Errors &errors = dao::DBEngineErrors();
    if (errors.Count() == 0)
        return false;
    const QString description = errors.Item(0).Description;
    WorkingState &s = ws();
    if ((!description.contains(u"08S01") && !description.contains(u"01000")) || s.gDBType == 1)
        return false;
    s.gHostApp->RefreshSQLconnection();
    return true;
}

void ReportQueryError(const QString &sql)
{
    const qint32 number = pendingErrorNumber();
    QString text;
    if (!ws().gCommonLibrary->blankstr(sql))
        text = QStringLiteral("Error in Query : ") + sql + kCrLf;
    if (dao::DBEngineErrors().Count() >= 1)
        text += GetLastDBErrorText();
    // The statement may carry a credential's stored form; the caller may show the text.
    text = services::withoutSecrets(text);
    // A log that cannot be written (an unwritable folder, a full disk) must not take the statement's own
    // error away: that is raised, with the log's failure beside it.
    try {
        CreateErrorLog(text);
    } catch (const RuntimeError &logFailure) {
        text += kCrLf + QStringLiteral("The query log could not be written: ") + logFailure.description();
    }
    throw RuntimeError(number, QStringLiteral("ODBC Error"), text);
}

bool QryUsedForNepal(const QString &p_StrQry)
{
    const QString upper = p_StrQry.toUpper();
    const bool writes = upper.contains(u"UPDATE ") || upper.contains(u"DELETE ");
    const bool voucherTable = upper.contains(u"TRAN1 ") || upper.contains(u"TRAN2 ");
    return writes && voucherTable;
}

QString QueryLogPath()
{
    return QDir(ws().gHostApp->GetAppPathForExport()).filePath(QStringLiteral("QueryLog.Txt"));
}

void CreateErrorLog(const QString &p_ErrStr)
{
    WorkingState &s = ws();
    const QString line1 = generalDateNow() + QStringLiteral(" - ") + s.gCommonLibrary->ComputerName()
                          + QStringLiteral(" - ") + QString::number(3) + QStringLiteral(".") + QString::number(6)
                          + QStringLiteral(" (") + s.gHostApp->GetRevisionNo() + QStringLiteral(")");
    const QString line2 = s.gCompany->CompName() + QStringLiteral(" - ") + s.gCompanyCode + QStringLiteral(" - ")
                          + QString::number(s.gQueryLogNumber) + QStringLiteral(" - ") + s.gUserProfile.Name;
    const QString entry = services::withoutSecrets(line1 + kCrLf + line2 + kCrLf + p_ErrStr + kCrLf + kCrLf);

    // One encoding for the whole file: UTF-16 with its byte-order mark, as the file was created; an
    // entry appended in another encoding would make the file unreadable from there on.
    QFile file(QueryLogPath());
    const bool isNew = !file.exists() || file.size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RuntimeError(75, QStringLiteral("CreateErrorLog"),
                           QStringLiteral("Path/File access error (%1)").arg(file.fileName()));
    QStringEncoder encoder(QStringConverter::Utf16LE, isNew ? QStringConverter::Flag::WriteBom
                                                            : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(entry);
    // Flushed before judging: a full disk shows only when the buffered bytes go out.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        throw RuntimeError(75, QStringLiteral("CreateErrorLog"),
                           QStringLiteral("Path/File access error (%1)").arg(file.fileName()));
}

void GetSTPTAccDetails(const QString &p_Name, qint16 p_MasterType, QString &p_accname, QString &p_tax1,
                       QString &p_tax2)
{
    WorkingState &s = ws();
    if (s.gCommonLibrary->blankstr(p_Name))
        return;
    dao::RecordsetPtr rs = s.gOtherServices->GetRecordset(
        QStringLiteral("SELECT CM1, CM4, CM7 FROM MASTER1 WHERE MASTERTYPE = ") + QString::number(p_MasterType)
        + QStringLiteral(" AND NAME = ") + s.gCommonLibrary->MakeQueryStr(p_Name));
    if (!hasRow(rs))
        return;
    host::COtherServices &other = *s.gOtherServices;
    p_accname = s.gMasterServices->mastercode2name(other.GetFldVal(rs->Fields(QStringLiteral("CM1"))));
    p_tax1 = s.gMasterServices->mastercode2name(other.GetFldVal(rs->Fields(QStringLiteral("CM4"))));
    p_tax2 = s.gMasterServices->mastercode2name(other.GetFldVal(rs->Fields(QStringLiteral("CM7"))));
}

qint16 GetOrderStatus(const QString &p_OrderID, const QString &p_OrderItemID, const udtEEMPDet &p_udtMPDet,
                      qint16 p_RoundOffUptoAmt, double p_SaleAmt, double p_RefundAmt, double p_ExpenseAmt,
                      double p_AmtRcvd, double &p_BalanceAmt)
{
    WorkingState &s = ws();
    const QString sql = settledItemSql(p_OrderID, p_OrderItemID, p_udtMPDet);
    bool settled = false;
    {
        FinYearWalk walk;
        const Collection<qint16> years = s.gHostApp->GetAllFinYears();
        for (qint16 year : years) {
            walk.open(year);
            if (hasRow(s.gOtherServices->GetRecordset(sql))) {
                settled = true;
                break;
            }
        }
        walk.restore();
    }
    p_BalanceAmt = p_SaleAmt - p_RefundAmt - p_ExpenseAmt - p_AmtRcvd;
    if (!settled)
        return 2;
    if (p_RoundOffUptoAmt != 0)
        return std::fabs(p_BalanceAmt) <= double(p_RoundOffUptoAmt) ? 1 : 3;
    return s.gCommonLibrary->IfZero(p_BalanceAmt) ? 1 : 3;
}

QDateTime GetOrderDateFromOrderID(const QString &p_OrderID, const udtEEMPDet &p_udtMPDet)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = *s.gCommonLibrary;
    const QString sql = QStringLiteral("select oh.orderdate from ecomorderheader as oh, tran1 as t1 where "
                                       "oh.vchcode=t1.vchcode and t1.vchtype=")
                        + QString::number(9) + QStringLiteral(" and oh.orderid=") + lib.MakeQueryStr(p_OrderID)
                        + QStringLiteral(" and oh.eemarketplaceid=") + QString::number(p_udtMPDet.EEMarketplaceID)
                        + QStringLiteral(" and oh.locationkey=") + lib.MakeQueryStr(p_udtMPDet.Loc_LocationID);
    auto dateOf = [&](const dao::RecordsetPtr &rs) {
        return s.gOtherServices->GetFldVal(rs->Fields(QStringLiteral("OrderDate"))).toDateTime();
    };
    dao::RecordsetPtr rs = s.gOtherServices->GetRecordset(sql);
    if (hasRow(rs))
        return dateOf(rs);
    QDateTime found = zeroDate();
    {
        FinYearWalk walk;
        const Collection<qint16> years = s.gHostApp->GetAllFinYears();
        for (qint16 year : years) {
            walk.open(year);
            rs = s.gOtherServices->GetRecordset(sql);
            if (hasRow(rs)) {
                found = dateOf(rs);
                break;
            }
        }
        walk.restore();
    }
    return found;
}

} // namespace vendora::CCommonFunctions
