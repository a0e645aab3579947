#include "vouchers/voucher_xml.h"

#include "state/working_state.h"
#include "store/query_executor.h"

namespace vendora::vouchers {

namespace {

using L = QLatin1StringView;

struct InventoryKind
{
    L root;
    QDateTime date;
    QString number;
    QString documentNo; // the value of the configured document-number field
    QDateTime orderDate;
};

InventoryKind kindOf(const udtEEInvVchData &v)
{
    switch (v.VchType) {
    case VchType::Sale:
        return {L("Sale"), v.MPInvDate, v.MPInvNo, v.MPInvNo, v.OrderDate};
    case VchType::SaleReturn:
        return {L("SaleReturn"), v.MPCrNoteDate, v.MPCrNoteNo, v.MPCrNoteNo, v.ReturnDate};
    case VchType::SaleOrder:
        return {L("SaleOrder"), v.OrderDate, v.OrderID, v.PaymentMode, v.OrderDate};
    default:
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonFunctions"),
                           QStringLiteral("Voucher type %1 has no inventory voucher XML").arg(v.VchType));
    }
}

// Writes an optional field under the element the configuration names, when that is one of the host's.
void optionalField(XmlText &x, bool wanted, const QString &configured, const QString &value)
{
    if (!wanted)
        return;
    const QString element = optionalFieldElement(configured);
    if (!element.isEmpty())
        x.element(element, value);
}

void writeItem(XmlText &x, const udtEEItemData &item, int srNo, const udtMPConfig &c)
{
    x.open(L("ItemDetail"))
        .integer(L("SrNo"), srNo)
        .element(L("ItemName"), item.Name)
        .element(L("UnitName"), item.UnitName)
        .number(L("Qty"), item.Qty)
        .number(L("QtyMainUnit"), item.QtyMainUnit)
        .number(L("QtyAltUnit"), item.QtyAltUnit)
        .number(L("Price"), item.Price)
        .number(L("ListPrice"), item.Price)
        .number(L("Amt"), item.NetAmt)
        .number(L("NettAmount"), item.TaxableAmt)
        .number(L("STAmount"), item.TaxAmt + item.TaxAmt1)
        .number(L("STPercent"), item.TaxRate)
        .number(L("TaxBeforeSurcharge"), item.TaxAmt)
        .number(L("STPercent1"), item.TaxRate1)
        .number(L("TaxBeforeSurcharge1"), item.TaxAmt1)
        .element(L("EcomOrderItemID"), item.OrderItemID);
    if (item.Exempted)
        x.boolean(L("Exempted"), true);
    x.open(L("ItemDescInfo"));
    optionalField(x, c.OrderItemIDReq, c.OrderItemIDVal, item.OrderItemID);
    optionalField(x, c.SKUReq, c.SKUVal, item.SKU);
    x.close().close();
}

} // namespace

QString otherDateText(const QDateTime &date)
{
    return ws().commonLibrary().formatDate(date);
}

void writeOptionalFields(XmlText &x, const udtMPConfig &config, const QString &orderId, const QString &documentNo,
                         const QDateTime &orderDate)
{
    x.open(L("OFInfo"));
    optionalField(x, config.OrderIDReq, config.OrderIDVal, orderId);
    optionalField(x, config.MPInvNoReq, config.MPInvNoVal, documentNo);
    if (config.OrderDateReq)
        optionalField(x, true, config.OrderDateVal, otherDateText(orderDate));
    x.close();
}

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

using namespace vouchers;
using L = QLatin1StringView;

QString GetDateStr4XML(const QDateTime &p_Date)
{
    const QDate d = p_Date.date();
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
}

bool CheckIfTransportDetReqdInVS(qint32 p_VSCode)
{
    host::COtherServices &other = ws().otherServices();
    const dao::RecordsetPtr rs =
        other.GetRecordset(QStringLiteral("select B8 from config where RECTYPE = 1 and L1 = ") + QString::number(p_VSCode));
    return hasRow(rs) && other.GetFldVal(rs->Fields(QStringLiteral("B8"))).toBool();
}

QString GetInvVchUDT2XML(const udtEEInvVchData &p_udtVchData, const udtMPConfig &p_udtConfig, qint16 p_InputMode)
{
    const udtEEInvVchData &v = p_udtVchData;
    const udtMPConfig &c = p_udtConfig;
    const auto kind = kindOf(v);
    const bool isOrder = v.VchType == VchType::SaleOrder;
    const bool isReturn = v.VchType == VchType::SaleReturn;
    const udtShippingDet &d = v.ShippingDet;

    XmlText x;
    x.open(kind.root)
        .element(L("VchSeriesName"), v.VchSeries)
        .element(L("Date"), GetDateStr4XML(kind.date))
        .element(L("VchNo"), kind.number)
        .element(L("STPTName"), v.STPTName)
        .element(L("MasterName1"), v.PartyName)
        .element(L("MasterName2"), v.MaterialCentre)
        .integer(L("InputType"), p_InputMode)
        .element(L("EcomOrderID"), v.OrderID)
        .boolean(L("Cancelled"), v.Cancelled);

    x.open(L("BillingDetails"))
        .element(L("PartyName"), d.CustomerName)
        .element(L("Address1"), d.Address1)
        .element(L("Address2"), d.Address2)
        .element(L("Address3"), d.Address3)
        .element(L("Address4"), d.Address4)
        .element(L("tmpStateName"), d.State)
        .element(L("MobileNo"), d.ContactNum)
        .element(L("Email"), d.Email)
        .element(L("GSTNo"), d.GSTIN);
    if (!isOrder)
        x.integer(L("GSTRepBasis"), 1).integer(L("TypeOfDealer"), d.TypeOfDealer);
    x.close();

    if (isReturn) {
        const EEudtOrgSalePurcDet &o = v.OrgSalePurcDet;
        x.boolean(L("OrgSalePurcDetProvided"), true)
            .open(L("OrgSalePurcDet"))
            .element(L("VchNo"), o.VchNo)
            .element(L("VchDate"), otherDateText(o.VchDate))
            .number(L("TaxableAmt"), o.TaxableAmt)
            .number(L("TaxAmt"), o.TaxAmt)
            .number(L("TaxAmt1"), o.TaxAmt1)
            .close();
    }

    x.open(L("VchOtherInfoDetails"));
    writeOptionalFields(x, c, v.OrderID, kind.documentNo, kind.orderDate);
    if (!isOrder && v.IsB2B && ws().company().EInvoiceReq()
        && CheckIfTransportDetReqdInVS(isReturn ? c.B2BReturnVchSeriesCode : c.B2BSaleVchSeriesCode)) {
        x.boolean(L("EInvoiceReq"), true)
            .element(L("PINCode"), d.Pincode)
            .element(L("Station"), d.City.left(30));
    }
    x.close();

    if (!v.Cancelled) {
        x.open(L("ItemEntries"));
        int srNo = 0;
        for (const udtEEItemData &item : v.ItemDataEntries)
            writeItem(x, item, ++srNo, c);
        x.close();
        if (c.Marketplace == MarketplaceCode::Shopify && !v.BSDataEntries.isEmpty()) {
            x.open(L("BillSundries"));
            srNo = 0;
            for (const udtEEBSData &bs : v.BSDataEntries)
                x.open(L("BSDetail")).integer(L("SrNo"), ++srNo).element(L("BSName"), bs.Name).number(L("Amt"), bs.Amt).close();
            x.close();
        }
    }
    return XmlText::declaration() + x.text();
}

} // namespace vendora::CCommonFunctions
