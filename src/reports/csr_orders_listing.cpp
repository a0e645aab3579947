#include "reports/csr_orders_listing.h"

#include "reports/scr_rep_events.h"

#include "recordxml/rep_opt_defaults.h"
#include "records/voucher_records.h"
#include "state/code_maps.h"
#include "state/working_state.h"
#include "store/config_rows.h"

namespace vendora {

namespace {

const QString kAll = QStringLiteral("<<-ALL->>");
constexpr qint16 kDrillFromDateWiseReturns = 4512;
constexpr qint16 kDrillFromMonthWiseReturns = 4513;
constexpr qint16 kItemLine = 2;      // tran2 item line of a sale or return
constexpr qint16 kOrderItemLine = 4; // tran2 item line of a sale order
constexpr qint16 kItemMaster = 6;

// The amount columns of a row after its quantity, and those a return turns negative.
const QString kAmountColumns[] = {QStringLiteral("D4"), QStringLiteral("D1"), QStringLiteral("D2")};
const QString kReturnedColumns[] = {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")};

QString num(qint64 n)
{
    return QString::number(n);
}

} // namespace

CSR_Orders_Listing::CSR_Orders_Listing() : TempTableReport(2) {}

bool CSR_Orders_Listing::byOrderDate() const
{
    return m_RepOpt.Chs1.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0;
}

void CSR_Orders_Listing::CSR_UpdateRepOpt(const udtRepOptions &RepOpt)
{
    m_RepOpt = RepOpt;
    const QString &nickname = m_RepOpt.tmpGeneralList1;
    if (nickname == kAll) {
        findAccount(nickname, 0);
        return;
    }
    const bool fromReturns =
        m_RepOpt.ParentRepID == kDrillFromDateWiseReturns || m_RepOpt.ParentRepID == kDrillFromMonthWiseReturns;
    findAccount(nickname, fromReturns ? m_RepOpt.Int1 : CCommonFunctions::GetEEMarketplaceIDFromNickname(nickname));
}

void CSR_Orders_Listing::CSR_UpdateInfoInDB(QVariant &Info)
{
    Q_UNUSED(Info);
}

void CSR_Orders_Listing::CSR_GetReady()
{
    Collection<udtSRFieldInfo> f;
    ws().commonLibrary().flushcol(f);
    auto add = [&f](const QString &heading, qint32 width, qint16 alignment, bool total, qint16 type) {
        f.Add(reportColumn(heading, width, alignment, total, type, qint16(f.Count() + 1)));
    };
    add(QStringLiteral("Order ID"), 2500, 3, false, 1);
    add(m_RepOpt.Bool1 ? QStringLiteral("Order / Ret. Date") : QStringLiteral("Order Date"), 1300, 3, false, 6);
    add(QStringLiteral("Vch. Date"), 1300, 3, false, 6);
    add(QStringLiteral("Vch. No."), 1800, 3, false, 1);
    if (!drilled())
        add(QStringLiteral("Item Name"), 1800, 1, false, 1);
    add(QStringLiteral("Qty."), 1200, 2, true, 5);
    add(QStringLiteral("Price"), 1800, 2, false, 5);
    add(QStringLiteral("Item Amt."), 1800, 2, true, 5);
    add(QStringLiteral("Inv. Amt."), 1800, 2, true, 5);
    m_FieldsInfoCol = std::move(f);
    openRecordsets();
}

QString CSR_Orders_Listing::querySql() const
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    const udtRepOptions &o = m_RepOpt;
    QString sql = QStringLiteral(" select oh.orderid ") + QStringLiteral(" ,t1.date as vchdate ") + QStringLiteral(" ,oh.orderdate ")
                  + QStringLiteral(" ,t1.vchno ") + QStringLiteral(" ,t1.vchtype ") + QStringLiteral(" ,ob.orderitemid ")
                  + QStringLiteral(" ,m1.name as itemname ");
    sql += o.Bool2 ? QStringLiteral(" ,t2.d5 as saleamt ") : QStringLiteral(" ,abs(t2.value3) as saleamt ");
    sql += QStringLiteral(" ,t1.vchamtbasecur as invamt ") + QStringLiteral(" ,t1.vchcode ") + QStringLiteral(" ,abs(t2.d1) as qty ")
           + QStringLiteral(" ,abs(t2.d2) as price ");
    sql += QStringLiteral(" from ecomorderheader as oh, ecomorderbody as ob, tran1 as t1, tran2 as t2, master1 as m1 ");
    sql += QStringLiteral(" where oh.vchcode=ob.vchcode ") + QStringLiteral(" and t2.vchcode=ob.vchcode ")
           + QStringLiteral(" and t2.ecomorderitemid=ob.orderitemid ") + QStringLiteral(" and t2.rectype in (") + num(kOrderItemLine)
           + QStringLiteral(",") + num(kItemLine) + QStringLiteral(")") + QStringLiteral(" and t1.vchcode=t2.vchcode ")
           + QStringLiteral(" and t2.mastercode1=m1.code ") + QStringLiteral(" and m1.mastertype= ") + num(kItemMaster);
    if (o.ParentRepID == kDrillFromMonthWiseReturns && o.Bool3)
        sql += QStringLiteral(" and t1.vchtype in (") + num(VchType::SaleReturn) + QStringLiteral(")");
    else if (!o.Bool1)
        sql += QStringLiteral(" and t1.vchtype not in (") + num(VchType::SaleReturn) + QStringLiteral(")");
    if (o.ParentRepID == kDrillFromMonthWiseReturns)
        sql += QStringLiteral(" and t1.vchtype not in (") + num(VchType::SaleOrder) + QStringLiteral(")");
    const QString column = byOrderDate() ? QStringLiteral("oh.orderdate") : QStringLiteral("t1.date");
    sql += QStringLiteral(" and ") + column + QStringLiteral(" >= ") + lib.Datestr(o.AnyStartDate) + QStringLiteral(" and ") + column
           + QStringLiteral(" <= ") + lib.Datestr(o.AnyEndDate);
    if (drilled())
        sql += QStringLiteral(" and m1.name=") + lib.MakeQueryStr(o.Text1);
    if (o.tmpGeneralList1 != kAll) {
        sql += QStringLiteral(" and oh.EEMarketplaceID=") + num(m_MPDet.EEMarketplaceID) + QStringLiteral(" and oh.LocationKey= ")
               + lib.MakeQueryStr(m_MPDet.Loc_LocationID);
    } else if (s.gEEAccDet.EEUser) {
        sql += QStringLiteral(" and oh.locationkey=") + lib.MakeQueryStr(s.gMarketplaces->Item(1).Loc_LocationID);
    }
    sql += s.otherServices().GetVSGrpQryStr(o.tmpVchSeriesGrpCode, QStringLiteral("oh.VchCode"));
    return sql;
}

void CSR_Orders_Listing::CSR_GenerateRep(CScrRepEvents &Events)
{
    generate([&] {
        startGeneration(Events);
        const ColumnCopy columns = {
            {QStringLiteral("C1"), QStringLiteral("orderid")},     {QStringLiteral("C2"), QStringLiteral("orderitemid")},
            {QStringLiteral("C3"), QStringLiteral("vchno")},       {QStringLiteral("C4"), QStringLiteral("itemname")},
            {QStringLiteral("D1"), QStringLiteral("saleamt")},     {QStringLiteral("D2"), QStringLiteral("invamt")},
            {QStringLiteral("D3"), QStringLiteral("qty")},         {QStringLiteral("D4"), QStringLiteral("price")},
            {QStringLiteral("L1"), QStringLiteral("vchcode")},     {QStringLiteral("I1"), QStringLiteral("vchtype")},
            {QStringLiteral("Date1"), QStringLiteral("orderdate")}, {QStringLiteral("Date2"), QStringLiteral("vchdate")},
        };
        copyFromEveryYear(querySql(), columns, QStringLiteral("Generating ") + m_RepOpt.RepTitle);
        buildRows();
        Events.Closing(QStringLiteral(" "), m_Totals);
    });
}

void CSR_Orders_Listing::buildRows()
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    host::TempRecordset &out = *m_RST.at(1);
    const dao::RecordsetPtr rs = snapshot(QStringLiteral(" select c1,c2,c3,c4,d1,d2,d3,d4,i1,l1,date1,date2 ") + QStringLiteral(" FROM ")
                                          + m_TempTables.at(0) + QStringLiteral(" order by date1,c1,date2,c3,c2 "));
    QString previousOrder;
    bool firstOrder = true;
    qint64 previousVchCode = 0;
    QDateTime previousVchDate = zeroDate();
    qint32 orders = 0;
    const QString progress = QStringLiteral("Generating ") + m_RepOpt.Caption;
    for (; !rs->EOF_() && !m_QuitRep; rs->MoveNext()) {
        const qint16 vchType = qint16(rs->Fields(QStringLiteral("i1")).toLong());
        const QString orderId = rs->Fields(QStringLiteral("c1")).toText();
        const QDateTime orderDate = rs->Fields(QStringLiteral("date1")).toDate();
        const QDateTime vchDate = rs->Fields(QStringLiteral("date2")).toDate();
        const qint64 vchCode = rs->Fields(QStringLiteral("l1")).toLong();

        out.AddNew();
        out.setField(QStringLiteral("I1"), vchType);
        if (firstOrder || orderId != previousOrder) {
            firstOrder = false;
            previousOrder = orderId;
            out.setField(QStringLiteral("C1"), orderId);
            out.setField(QStringLiteral("B1"), true);
            out.setField(QStringLiteral("Date1"), orderDate);
            ++orders;
        }
        if (drilled())
            out.setField(QStringLiteral("Date1"), orderDate);
        if (vchCode != previousVchCode || vchDate != previousVchDate) {
            out.setField(QStringLiteral("C3"), rs->Fields(QStringLiteral("c3")).toText());
            out.setField(QStringLiteral("D2"), rs->Fields(QStringLiteral("d2")).toDouble());
            out.setField(QStringLiteral("Date2"), vchDate);
        }
        previousVchCode = vchCode;
        previousVchDate = vchDate;
        out.setField(QStringLiteral("D3"), rs->Fields(QStringLiteral("d3")).toDouble());
        out.setField(QStringLiteral("D4"), rs->Fields(QStringLiteral("d4")).toDouble());
        out.setField(QStringLiteral("Date3"), vchDate);
        out.setField(QStringLiteral("C2"), rs->Fields(QStringLiteral("c2")).toText());
        out.setField(QStringLiteral("C4"), rs->Fields(QStringLiteral("c4")).toText());
        out.setField(QStringLiteral("D1"), rs->Fields(QStringLiteral("d1")).toDouble());
        if (vchType == VchType::SaleReturn) {
            for (const QString &column : kReturnedColumns)
                out.setField(column, lib.negative(out.Fields(column).toDouble()));
        }
        out.setField(QStringLiteral("ControlCode"), vchCode);
        out.setField(QStringLiteral("L1"), orders);
        addToTotal(1, out.Fields(QStringLiteral("D3")).toDouble());
        addToTotal(2, out.Fields(QStringLiteral("D1")).toDouble());
        addToTotal(3, out.Fields(QStringLiteral("D2")).toDouble());
        m_Events->GetSRRepData(CSR_GetSRRepData());
        out.CancelUpdate();
        m_Events->Loading(progress, rs->PercentPosition());
    }
}

udtSRRepData CSR_Orders_Listing::CSR_GetSRRepData()
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    host::CCompany &company = s.company();
    const host::TempRecordset &out = *m_RST.at(1);
    // The column names are texts made once: the row's recordset knows a name it was given before without
    // reading it again.
    auto text = [&out](const QString &c) { return out.Fields(c).toText(); };
    auto number = [&out](const QString &c) { return out.Fields(c).toDouble(); };
    auto date = [&out](const QString &c) { return out.Fields(c).toDate(); };

    CCommonFunctions::InitSRRepData(m_SRRepData);
    VariantCol &cells = m_SRRepData.RepFields;
    cells.Add(text(QStringLiteral("C1")));
    cells.Add(lib.formatDate(date(QStringLiteral("Date1"))));
    cells.Add(lib.formatDate(date(QStringLiteral("Date2")), true));
    cells.Add(text(QStringLiteral("C3")));
    if (!drilled())
        cells.Add(text(QStringLiteral("C4")));
    cells.Add(lib.FormatNumIfNotZero(number(QStringLiteral("D3")), 16, company.QtyDecimal(), true));
    for (const QString &amount : kAmountColumns)
        cells.Add(lib.FormatNumIfNotZero(number(amount), 16, company.CurDecimal(), true));
    udtSROnEnterInfo &keys = m_SRRepData.OnEnterInfo;
    keys.RecordNo = qint32(out.Fields(QStringLiteral("L1")).toLong());
    keys.IsParent = out.Fields(QStringLiteral("B1")).toBool();
    keys.VchCode = qint32(out.Fields(QStringLiteral("ControlCode")).toLong());
    keys.Int1 = qint16(out.Fields(QStringLiteral("I1")).toLong());
    keys.Date1 = date(QStringLiteral("Date3"));
    return m_SRRepData;
}

void CSR_Orders_Listing::CSR_UpdateFormLabelsInfo(udtRepLabelsInfo &LabelsInfo)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    const udtRepOptions &o = m_RepOpt;
    LabelsInfo.RepTitle = o.RepTitle;
    LabelsInfo.FormCaption = o.RepTitle;
    LabelsInfo.NoTopLabels = 2;
    QString period = QStringLiteral("From ") + lib.formatDate(o.AnyStartDate) + QStringLiteral(" to ") + lib.formatDate(o.AnyEndDate);
    if (byOrderDate())
        period += o.Bool1 ? QStringLiteral(" (Order / Return Date)") : QStringLiteral(" (Order Date)");
    else
        period += QStringLiteral(" (Vch. Date)");
    LabelsInfo.TopLabel1 = period;
    if (o.tmpGeneralList1 == kAll)
        LabelsInfo.NoTopLabels = 1;
    else
        LabelsInfo.TopLabel2 = QStringLiteral("Nickname : ") + m_MPDet.Nickname + QStringLiteral(" ; Marketplace : ")
                               + CCommonFunctions::MarketplaceInt2Str(m_MPDet.Marketplace);
    // The report's "extra line 2" is the record's third entry, "extra line 0" its first.
    QString amounts = o.Bool2 ? QStringLiteral("Tax Inclusive Amount") : QStringLiteral("Tax Exclusive Amount");
    if (drilled())
        amounts += QStringLiteral(" ; Item Name : ") + o.Text1;
    LabelsInfo.AddInfo[3] = amounts;
    LabelsInfo.AddInfoReq[3] = true;
    if (o.tmpBranchCode != 0) {
        LabelsInfo.AddInfo[1] = QStringLiteral("Branch : ") + o.BranchName;
        LabelsInfo.AddInfoReq[1] = true;
    } else if (o.tmpVchSeriesGrpCode != 0) {
        LabelsInfo.AddInfo[1] = QStringLiteral("Voucher Series Group : ") + o.VchSeriesGrpName;
        LabelsInfo.AddInfoReq[1] = true;
    }
}

void CSR_Orders_Listing::CSR_UpdateFormTotalsInfo(udtRepLabelsInfo &LabelsInfo)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    host::CCompany &company = s.company();
    // The totals of the three columns that have one, first entry first.
    LabelsInfo.Totals[1] = lib.FormatNum(m_Totals[1], 16, company.QtyDecimal());
    LabelsInfo.Totals[2] = lib.FormatNum(m_Totals[2], 16, company.CurDecimal());
    LabelsInfo.Totals[3] = lib.FormatNum(m_Totals[3], 16, company.CurDecimal());
}

} // namespace vendora
