#include "store/posted_orders.h"

#include "store/fin_year_walk.h"
#include "store/host_sql.h"
#include "store/query_executor.h"

#include "state/working_state.h"

namespace vendora::CCommonFunctions {

namespace {

using store::HostRowWriter;

const QString ProductName = QStringLiteral("TAVO Pelan");

QString quoted(const QString &text)
{
    return ws().commonLibrary().MakeQueryStr(text);
}

QString num(qint64 n)
{
    return QString::number(n);
}

QVariant field(const dao::RecordsetPtr &rs, const char *name)
{
    return ws().otherServices().GetFldVal(rs->Fields(QString::fromLatin1(name)));
}

QDateTime dateField(const dao::RecordsetPtr &rs, const char *name)
{
    const QDateTime d = field(rs, name).toDateTime();
    return d.isValid() ? d : zeroDate();
}

// The condition of an account's rows at its location.
QString accountRows(const udtEEMPDet &mp)
{
    return QStringLiteral(" and oh.eemarketplaceid=") + num(mp.EEMarketplaceID) + QStringLiteral(" and oh.locationkey=")
           + quoted(mp.Loc_LocationID);
}

// Runs a one-row select in the open year and then, while it finds nothing, in each financial year; the
// walk is left standing in the year where the row was found, so the caller can read on there.
bool findInAnyYear(FinYearWalk &walk, const QString &sql, dao::RecordsetPtr &rs)
{
    WorkingState &s = ws();
    rs = s.otherServices().GetRecordset(sql);
    if (hasRow(rs))
        return true;
    const Collection<qint16> years = s.gHostApp->GetAllFinYears();
    for (qint16 year : years) {
        walk.open(year);
        rs = s.otherServices().GetRecordset(sql);
        if (hasRow(rs))
            return true;
    }
    return false;
}

QDateTime lastDate(const QString &sql, bool &found)
{
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(sql);
    found = hasRow(rs);
    if (found) {
        const QDateTime d = dateField(rs, "orderdate");
        if (!isZeroDate(d))
            return d;
        found = false;
    }
    return ws().company().CurFY();
}

// The sum of the first field of a statement's row; an empty sum reads 0.
double sumOf(const QString &sql)
{
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(sql);
    if (!hasRow(rs))
        return 0;
    return ws().otherServices().GetFldVal(rs->Fields(0)).toDouble();
}

// The header and line rows of a voucher replaced, inside the caller's transaction.
void replaceVoucherRows(const udtEEInvVchData &VchData, const udtMPConfig &Config, const QString &VchJSON, qint32 VchCode)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    host::CCommonLibrary &lib = s.commonLibrary();
    other.ExecuteQuery(QStringLiteral("delete from ecomorderheader where vchcode = ") + num(VchCode));
    other.ExecuteQuery(QStringLiteral("delete from ecomorderbody where vchcode = ") + num(VchCode));

    HostRowWriter header(QStringLiteral("ecomorderheader"), host::CQG::Insert);
    header.longValue("vchcode", VchCode)
        .integer("marketplace", Config.Marketplace)
        .integer("eemarketplaceid", Config.EEMarketplaceID)
        .text("LocationKey", Config.LocationKey)
        .text("orderid", VchData.OrderID)
        .text("jsondata", VchJSON)
        .text("courier", VchData.Courier);
    switch (VchData.VchType) {
    case VchType::SaleOrder:
    case VchType::Sale:
    case VchType::DebitNote:
        header.date("OrderDate", VchData.OrderDate)
            .text("MPInvNo", VchData.MPInvNo)
            .date("MPInvDate", VchData.MPInvDate)
            .text("PaymentMode", VchData.PaymentMode)
            .text("PaymentGateway", VchData.PaymentGateway);
        break;
    case VchType::SaleReturn:
    case VchType::CreditNote:
        header.date("OrderDate", VchData.ReturnDate)
            .text("MPInvNo", VchData.MPCrNoteNo)
            .date("MPInvDate", VchData.MPCrNoteDate);
        break;
    default:
        break;
    }
    header.run();

    for (const udtEEItemData &item : VchData.ItemDataEntries) {
        if (lib.blankstr(item.OrderItemID))
            continue;
        HostRowWriter(QStringLiteral("ecomorderbody"), host::CQG::Insert)
            .longValue("vchcode", VchCode)
            .text("orderitemid", item.OrderItemID)
            .number("phyqtyrcvd", 0)
            .text("phyqtyremarks", QString())
            .text("phyqtylastmodifiedby", QString())
            .date("phyqtylastmodifieddate", lib.GetZeroDate())
            .number("phyqtylost", 0)
            .text("sku", item.SKU)
            .run();
    }
}

} // namespace

void SaveInvVchMetaData(const udtEEInvVchData &VchData, const udtMPConfig &Config, const QString &VchJSON,
                        qint32 VchCode)
{
    // Delete and insert apply together: a voucher must never be left without its header, since the header
    // is what tells the next download that the order is posted.
    host::HostTransaction tx(ws().otherServices());
    replaceVoucherRows(VchData, Config, VchJSON, VchCode);
    tx.commit();
}

void SaveExternalData(qint16 KeyType, qint32 KeyCode, const udtExternalData &Data)
{
    host::COtherServices &other = ws().otherServices();
    const QString key = QStringLiteral("KEYTYPE = ") + num(KeyType) + QStringLiteral(" AND KEYCODE = ") + num(KeyCode);
    const bool exists = other.RecordExist(QStringLiteral("SELECT KEYTYPE FROM EXTERNALDATA WHERE ") + key);
    HostRowWriter row(QStringLiteral("EXTERNALDATA"), exists ? host::CQG::Update : host::CQG::Insert,
                      QStringLiteral("WHERE ") + key);
    row.integer("KeyType", KeyType)
        .longValue("KeyCode", KeyCode)
        .text("AppName", Data.AppName)
        .flag("CanEditKeyData", Data.CanEditKeyData)
        .flag("CanDeleteKeyData", Data.CanDeleteKeyData)
        .number("D1", Data.D1)
        .text("C1", Data.C1)
        .integer("I1", Data.I1)
        .longValue("L1", Data.L1)
        .flag("B1", Data.B1)
        .date("DT1", Data.DT1)
        .flag("Connected", Data.Connected)
        .longValue("ConnectedCode", Data.tmpConnectedCode)
        .text("C2", Data.C2)
        .integer("WarningType", Data.WarningType)
        .run();
}

udtExternalData PostedVoucherExternalData(qint32 VchCode)
{
    udtExternalData d;
    d.AppName = ProductName;
    d.CanEditKeyData = true;
    d.CanDeleteKeyData = true;
    d.Connected = true;
    d.tmpConnectedCode = VchCode;
    d.WarningType = 2;
    d.C2 = QStringLiteral("Since this voucher is saved through the ") + ProductName
           + QStringLiteral(", modifying or deleting may disturb your ") + ProductName + QStringLiteral(" data.");
    return d;
}

QString UpdateExternalDataFlagInTran1(qint32 VchCode, bool Flag)
{
    WorkingState &s = ws();
    s.otherServices().ExecuteQuery(QStringLiteral("update tran1 set [external]=") + s.commonLibrary().Bool2IntQry(Flag)
                                   + QStringLiteral(" where vchcode = ") + num(VchCode));
    return QString();
}

bool CheckIfVchExists(const QString &OrderID, const QString &MPInvNo, qint16 VchType, udtEEVchDet &VchDet,
                      qint16 EEMarketplaceID, const QString &LocationKey)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    VchDet.VchCode = 0;
    VchDet.VchNo.clear();
    VchDet.VchDate = lib.GetZeroDate();
    const bool isOrder = VchType == VchType::SaleOrder;
    if (isOrder ? lib.blankstr(OrderID) : lib.blankstr(MPInvNo))
        return false;

    // The voucher type, the account and its location are part of the match: a cashback note carries the
    // order id and invoice number of its sale, and the same account id may be linked at two locations. The
    // statement selects by the order id alone, so that the engine looks the order up by its index (the
    // account and location columns have indexes of their own that match thousands of rows), and the rest of
    // the match is made here.
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(
        QStringLiteral("select t1.vchcode, t1.vchno, t1.date, t1.cancelled, oh.eemarketplaceid, oh.locationkey, oh.mpinvno "
                       "from tran1 as t1, ecomorderheader as oh where t1.vchcode=oh.vchcode and t1.vchtype=")
        + num(VchType) + QStringLiteral(" and oh.orderid=") + quoted(OrderID) + QStringLiteral(" order by t1.vchcode"));
    for (; hasRow(rs); rs->MoveNext()) {
        if (field(rs, "eemarketplaceid").toInt() != EEMarketplaceID || field(rs, "locationkey").toString() != LocationKey
            || (!isOrder && field(rs, "mpinvno").toString() != MPInvNo))
            continue;
        VchDet.VchCode = qint32(field(rs, "vchcode").toLongLong());
        VchDet.VchNo = field(rs, "vchno").toString().trimmed();
        VchDet.VchDate = dateField(rs, "date");
        VchDet.Cancelled = field(rs, "cancelled").toBool();
        return true;
    }
    return false;
}

QDateTime GetLastOrderDate4Nickname(qint16 EEMarketplaceID, bool &Found)
{
    return lastDate(QStringLiteral("select top 1 orderdate from ecomorderheader where eemarketplaceid=")
                        + num(EEMarketplaceID) + QStringLiteral(" order by orderdate desc"),
                    Found);
}

QDateTime GetLastReturnDate4Nickname(qint16 EEMarketplaceID, bool &Found)
{
    return lastDate(QStringLiteral("select top 1 oh.orderdate from ecomorderheader as oh, tran1 as t1 where "
                                   "oh.vchcode=t1.vchcode and t1.vchtype=")
                        + num(VchType::SaleReturn) + QStringLiteral(" and oh.eemarketplaceid=") + num(EEMarketplaceID)
                        + QStringLiteral(" order by oh.orderdate desc"),
                    Found);
}

QString GetItemNameFromOrderDet(const QString &OrderID, const QString &OrderItemID, const udtEEMPDet &MPDet)
{
    host::COtherServices &other = ws().otherServices();
    const QString sql = QStringLiteral("select top 1 oh.vchcode from ecomorderheader as oh, ecomorderbody as ob where "
                                       "oh.vchcode=ob.vchcode and oh.eemarketplaceid=")
                        + num(MPDet.EEMarketplaceID) + QStringLiteral(" and oh.orderid=") + quoted(OrderID)
                        + QStringLiteral(" and ob.orderitemid=") + quoted(OrderItemID)
                        + QStringLiteral(" and oh.locationkey=") + quoted(MPDet.Loc_LocationID);
    QString name;
    FinYearWalk walk;
    dao::RecordsetPtr rs;
    if (findInAnyYear(walk, sql, rs)) {
        const qint64 code = field(rs, "vchcode").toLongLong();
        rs = other.GetRecordset(QStringLiteral("select m1.name as itemname from master1 as m1, tran2 as t2 where "
                                               "t2.ecomorderitemid=")
                                + quoted(OrderItemID) + QStringLiteral(" and m1.code=t2.mastercode1 and m1.mastertype=")
                                + num(MasterType::Item) + QStringLiteral(" and t2.rectype IN (2,4) and t2.vchcode=")
                                + num(code));
        if (hasRow(rs))
            name = field(rs, "itemname").toString();
    }
    walk.restore();
    return name;
}

void GetSaleRefundExpenseSettledAmt4Order(double &SaleAmt, double &RefundAmt, double &ExpenseAmt, double &SettledAmt,
                                          bool IncludeSale, bool IncludeReturn, bool IncludeExpense,
                                          bool IncludeSettled, bool TaxInclusive, const udtEEMPDet &MPDet,
                                          const QString &OrderID, const QString &OrderItemID,
                                          double &ExpenseAmtWithoutTdsTcs, bool IncludeGST)
{
    WorkingState &s = ws();
    SaleAmt = RefundAmt = ExpenseAmt = SettledAmt = ExpenseAmtWithoutTdsTcs = 0;
    const bool lineLevel = !s.commonLibrary().blankstr(OrderItemID);
    const QString amount = lineLevel ? (TaxInclusive ? QStringLiteral("t2.d5") : QStringLiteral("abs(t2.value3)"))
                                     : (TaxInclusive ? QStringLiteral("t1.vchamtbasecur") : QStringLiteral("t1.vchsalepurcamt"));
    auto voucherSum = [&](qint16 type, const char *alias) {
        if (lineLevel)
            return QStringLiteral("select sum(") + amount + QStringLiteral(") as ") + QLatin1String(alias)
                   + QStringLiteral(" from ecomorderheader as oh, ecomorderbody as ob, tran2 as t2 where t2.vchtype=")
                   + num(type) + QStringLiteral(" and t2.rectype=2 and oh.vchcode=ob.vchcode and t2.vchcode=oh.vchcode")
                   + QStringLiteral(" and oh.orderid=") + quoted(OrderID) + accountRows(MPDet)
                   + QStringLiteral(" and ob.orderitemid=") + quoted(OrderItemID)
                   + QStringLiteral(" and ob.orderitemid=t2.ecomorderitemid");
        return QStringLiteral("select sum(") + amount + QStringLiteral(") as ") + QLatin1String(alias)
               + QStringLiteral(" from ecomorderheader as oh, tran1 as t1 where t1.vchtype=") + num(type)
               + QStringLiteral(" and t1.vchcode=oh.vchcode and oh.orderid=") + quoted(OrderID) + accountRows(MPDet);
    };
    QString settled = QStringLiteral(" from ecomsettlementitem where orderid=") + quoted(OrderID)
                      + QStringLiteral(" and eemarketplaceid=") + num(MPDet.EEMarketplaceID)
                      + QStringLiteral(" and locationkey=") + quoted(MPDet.Loc_LocationID);
    if (lineLevel)
        settled += QStringLiteral(" and orderitemid=") + quoted(OrderItemID);
    const QString withoutTdsTcs = IncludeGST ? QStringLiteral("taxableexp + cgstamt + sgstamt + igstamt - miscinc")
                                             : QStringLiteral("taxableexp - miscinc");

    FinYearWalk walk;
    const Collection<qint16> years = s.gHostApp->GetAllFinYears();
    for (qint16 year : years) {
        walk.open(year);
        if (IncludeSale)
            SaleAmt += sumOf(voucherSum(VchType::Sale, "saleamt"));
        if (IncludeReturn)
            RefundAmt += sumOf(voucherSum(VchType::SaleReturn, "refundamt"));
        if (IncludeExpense) {
            ExpenseAmt += sumOf(QStringLiteral("select sum(taxableexp + cgstamt + sgstamt + igstamt + tdsamt + "
                                               "tcs_igstamt + tcs_cgstamt + tcs_sgstamt - miscinc) as ExpenseAmt")
                                + settled);
            ExpenseAmtWithoutTdsTcs += sumOf(QStringLiteral("select sum(") + withoutTdsTcs
                                             + QStringLiteral(") as ExpenseAmtWithoutTdsTcs") + settled);
        }
        if (IncludeSettled)
            SettledAmt += sumOf(QStringLiteral("select sum(settledamt) as settledamt1") + settled);
    }
    walk.restore();
}

Collection<udtPhyGoodsRet> GetGoodsReturnVerificationCol(const udtEEMPDet &MPDet, const QDateTime &StartDate,
                                                          const QDateTime &EndDate, bool FullyAdjusted, bool Lost,
                                                          bool PendingForVerify, qint32 VchSeriesGrpCode)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    QString sql = QStringLiteral(
        "select oh.orderid, oh.vchcode, ob.orderitemid, t2.vchno, (select name from master1 where code=t2.mastercode1) "
        "as itemname, abs(t2.d1) as qty, abs(t2.d5) as amt, oh.orderdate as returndate, ob.phyqtyrcvd as phyqty, "
        "ob.PhyQtyLost as lostqty, ob.phyqtyremarks as remarks from ecomorderheader as oh, ecomorderbody as ob, "
        "tran2 as t2 where ob.vchcode=oh.vchcode and ob.vchcode=t2.vchcode and t2.ecomorderitemid=ob.orderitemid "
        "and t2.rectype=2 and t2.vchtype=");
    sql += num(VchType::SaleReturn) + accountRows(MPDet) + QStringLiteral(" and oh.orderdate >= ")
           + lib.Datestr(StartDate) + QStringLiteral(" and oh.orderdate <= ") + lib.Datestr(EndDate)
           + s.otherServices().GetVSGrpQryStr(VchSeriesGrpCode, QStringLiteral("oh.VchCode"));
    // Quantities may be fractional: what is still open is compared with a tolerance, not with = 0.
    const QString open = QStringLiteral("abs(abs(t2.d1) - ob.phyqtyrcvd - ob.PhyQtyLost)");
    QStringList kinds;
    if (FullyAdjusted)
        kinds << open + QStringLiteral(" < 0.000001");
    if (Lost)
        kinds << QStringLiteral("ob.PhyQtyLost > 0");
    if (PendingForVerify)
        kinds << open + QStringLiteral(" >= 0.000001");
    if (!kinds.isEmpty())
        sql += QStringLiteral(" and (") + kinds.join(QStringLiteral(" or ")) + QLatin1Char(')');
    sql += QStringLiteral(" order by oh.orderdate, oh.vchcode");

    Collection<udtPhyGoodsRet> lines;
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(sql);
    for (; hasRow(rs); rs->MoveNext()) {
        udtPhyGoodsRet line;
        InitUdtPhyGoodsRet(line);
        line.VchCode = qint32(field(rs, "vchcode").toLongLong());
        line.OrderID = field(rs, "orderid").toString();
        line.OrderItemID = field(rs, "orderitemid").toString();
        line.ItemName = field(rs, "itemname").toString();
        line.Qty = field(rs, "qty").toDouble();
        line.Amt = field(rs, "amt").toDouble();
        line.ReturnDate = dateField(rs, "returndate");
        line.PhyQty = field(rs, "phyqty").toDouble();
        line.LostQty = field(rs, "lostqty").toDouble();
        line.Remarks = field(rs, "remarks").toString();
        line.VchNo = field(rs, "vchno").toString().trimmed();
        lines.Add(line);
    }
    return lines;
}

void SaveGoodsReturnVerificationCol(const udtPhyGoodsRet &Line)
{
    WorkingState &s = ws();
    try {
        HostRowWriter(QStringLiteral("EcomOrderBody"), host::CQG::Update,
                      QStringLiteral("WHERE vchcode = ") + num(Line.VchCode) + QStringLiteral(" AND orderitemid = ")
                          + quoted(Line.OrderItemID))
            .number("PhyQtyRcvd", Line.PhyQty)
            .number("PhyQtyLost", Line.LostQty)
            .text("PhyQtyRemarks", Line.Remarks)
            .text("PhyQtyLastModifiedBy", s.gUserProfile.Name)
            .date("PhyQtyLastModifiedDate", QDateTime(QDate::currentDate(), QTime(0, 0)))
            .run();
    } catch (const RuntimeError &e) {
        if (!e.description().isEmpty())
            s.hostUI().ShowSorryMsg(e.description());
    }
}

} // namespace vendora::CCommonFunctions

namespace vendora::store {

void recordPostedVoucher(const udtEEInvVchData &VchData, const udtMPConfig &Config, const QString &VchJSON, qint32 VchCode)
{
    // One transaction: the voucher is recorded whole or not at all.
    host::HostTransaction tx(ws().otherServices());
    CCommonFunctions::UpdateExternalDataFlagInTran1(VchCode, true);
    CCommonFunctions::SaveExternalData(CCommonFunctions::ExternalKeyVoucher, VchCode,
                                       CCommonFunctions::PostedVoucherExternalData(VchCode));
    CCommonFunctions::replaceVoucherRows(VchData, Config, VchJSON, VchCode);
    tx.commit();
}

} // namespace vendora::store
