/*
 * Turns the voucher records into the XML text that the host's voucher service takes. Sales,
 * returns and orders share one writer, debit and credit notes have a second and settlement
 * journals a third; each appends elements to a local XmlText and returns the declaration followed
 * by its text. For the first two, kindOf picks the root element, number and dates that fit the
 * voucher type, so that the rest of the writer need not repeat the choice. Elements are opened and
 * closed by hand, so each nested open needs its own close in the right place. Nothing is posted or
 * stored here.
 */
#include "vouchers/voucher_xml.h"

#include "state/working_state.h"
#include "store/query_executor.h"

#include <QLocale>

#include <cmath>

namespace vendora::vouchers {

namespace {

using L = QLatin1StringView;

// The parts of a voucher that depend on its type, gathered once so that the header, the account
// lines and the optional fields all use the same number and date.
struct InventoryKind
{
    // A view that owns no text. It stays valid because kindOf fills it from string literals only.
    L root;
    QDateTime date;
    QString number;
    QString documentNo; // the value of the configured document-number field
    QDateTime orderDate;
};

// Returns and credit notes take the credit note's number and date and pass the return date as the
// order date; sales and debit notes take the invoice's. An order uses its own id and date, and its
// payment mode goes into the configured document-number field.
InventoryKind kindOf(const udtEEInvVchData &v)
{
    switch (v.VchType) {
    case VchType::Sale:
        return {L("Sale"), v.MPInvDate, v.MPInvNo, v.MPInvNo, v.OrderDate};
    case VchType::SaleReturn:
        return {L("SaleReturn"), v.MPCrNoteDate, v.MPCrNoteNo, v.MPCrNoteNo, v.ReturnDate};
    case VchType::SaleOrder:
        return {L("SaleOrder"), v.OrderDate, v.OrderID, v.PaymentMode, v.OrderDate};
    case VchType::DebitNote:
        return {L("DrNote"), v.MPInvDate, v.MPInvNo, v.MPInvNo, v.OrderDate};
    case VchType::CreditNote:
        return {L("CrNote"), v.MPCrNoteDate, v.MPCrNoteNo, v.MPCrNoteNo, v.ReturnDate};
    default:
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonFunctions"),
                           QStringLiteral("Voucher type %1 has no voucher XML of this kind").arg(v.VchType));
    }
}

// Marked as never returning, so a writer may go on after its type check as if the type were right.
[[noreturn]] void wrongKind(const udtEEInvVchData &v, const char *writer)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonFunctions"),
                       QStringLiteral("Voucher type %1 has no %2").arg(v.VchType).arg(QLatin1String(writer)));
}

// The GST summary of a note.
void writeGstSummary(XmlText &x, const udtEEVchGstSum &g)
{
    // The item block sits inside the summary, hence the two closes at the end: the first ends
    // ItemGstDet, the second VchGstSumAcc. Dates here use the regional short form, unlike the
    // day-month-year text of the voucher header.
    const udtEEItemGSTDet &i = g.ItemGSTDet;
    x.open(L("VchGstSumAcc"))
        .integer(L("BDStateCode"), g.BDStateCode)
        .element(L("BDStateTinDigit"), g.BDStateTinDigit)
        .integer(L("LocType"), g.LocType)
        .integer(L("PartyCode"), g.PartyCode)
        .element(L("PartyName"), g.PartyName)
        .integer(L("PartyStateCode"), g.PartyStateCode)
        .element(L("PartyStateTinDigit"), g.PartyStateTinDigit)
        .integer(L("Reason"), g.DrCrReason)
        .integer(L("RecType"), g.RecType)
        .integer(L("VchType"), g.VchType)
        .integer(L("VchSeriesCode"), g.VchSeriesCode)
        .element(L("VchNo"), g.VchNo)
        .element(L("VchDate"), regionalDateText(g.VchDate))
        .integer(L("POSStateCode"), g.POSStateCode)
        .element(L("POSStateTinDigit"), g.POSStateTinDigit)
        .open(L("ItemGstDet"))
        .number(L("ActualSaleAmt"), i.ActualSaleAmt)
        .element(L("HSNCode"), i.HSNCode)
        .integer(L("ITCEligibility"), i.ITCEligibility)
        .integer(L("ItemCode"), i.ItemCode)
        .element(L("ItemName"), i.tmpItemName)
        .integer(L("ItemSrNo"), i.ItemSrNo)
        .element(L("OrgVchDate"), regionalDateText(i.OrgVchDate))
        .element(L("OrgVchNo"), i.OrgVchNo)
        .number(L("TaxableAmt"), i.TaxableAmt)
        .number(L("TaxAmt"), i.TaxAmt)
        .number(L("TaxAmt1"), i.TaxAmt1)
        .number(L("TaxPercent"), i.TaxPercent)
        .number(L("TaxPercent1"), i.TaxPercent1)
        .element(L("UnitName"), i.UnitName)
        .integer(L("DCNoteSection"), i.DCNoteSection)
        .close()
        .close();
}

// Writes an optional field under the element the configuration names, when that is one of the host's.
void optionalField(XmlText &x, bool wanted, const QString &configured, const QString &value)
{
    // Two conditions must hold before anything is written: the field is switched on, and its
    // configured name leads to an element. A name that leads to none is skipped without an error.
    if (!wanted)
        return;
    const QString element = optionalFieldElement(configured);
    if (!element.isEmpty())
        x.element(element, value);
}

void writeItem(XmlText &x, const udtEEItemData &item, int srNo, const udtMPConfig &c)
{
    // Amt carries the amount with tax and NettAmount the taxable one, despite the names. An item
    // of 118 with 100 taxable and 9 + 9 tax gives Amt 118, NettAmount 100, STAmount 18 and 9 in
    // each TaxBeforeSurcharge element. STPercent holds the first rate only, not the sum of both.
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
    // Written only when True; a taxed item has no such element at all.
    if (item.Exempted)
        x.boolean(L("Exempted"), true);
    x.open(L("ItemDescInfo"));
    optionalField(x, c.OrderItemIDReq, c.OrderItemIDVal, item.OrderItemID);
    optionalField(x, c.SKUReq, c.SKUVal, item.SKU);
    // The first close ends ItemDescInfo, the second ItemDetail.
    x.close().close();
}

} // namespace

// Follows the default locale of the program, so the same date reads differently under other
// regional settings. The time part is dropped, and an invalid date gives an empty text.
QString regionalDateText(const QDateTime &date)
{
    return QLocale().toString(date.date(), QLocale::ShortFormat);
}

QString otherDateText(const QDateTime &date)
{
    return ws().commonLibrary().formatDate(date);
}

// Used by the inventory and the note writer alike, so a change here alters both. The OFInfo
// element is written even when no field is switched on.
void writeOptionalFields(XmlText &x, const udtMPConfig &config, const QString &orderId, const QString &documentNo,
                         const QDateTime &orderDate)
{
    x.open(L("OFInfo"));
    optionalField(x, config.OrderIDReq, config.OrderIDVal, orderId);
    optionalField(x, config.MPInvNoReq, config.MPInvNoVal, documentNo);
    // The flag is tested here because arguments are evaluated before the call: without the test
    // the host would format a date that is then not used.
    if (config.OrderDateReq)
        optionalField(x, true, config.OrderDateVal, otherDateText(orderDate));
    x.close();
}

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

using namespace vouchers;
using L = QLatin1StringView;

// Day and month have no leading zero: 5 March 2024 becomes 5-3-2024. The order is fixed and does
// not depend on the locale. An invalid date would come out as 0-0-0.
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
    // A series without such a configuration row counts as not requiring the details.
    return hasRow(rs) && other.GetFldVal(rs->Fields(QStringLiteral("B8"))).toBool();
}

QString GetInvVchUDT2XML(const udtEEInvVchData &p_udtVchData, const udtMPConfig &p_udtConfig, qint16 p_InputMode)
{
    const udtEEInvVchData &v = p_udtVchData;
    const udtMPConfig &c = p_udtConfig;
    // Tested before kindOf because that function also accepts the two note types, which have a
    // different layout and their own writer.
    if (v.VchType != VchType::Sale && v.VchType != VchType::SaleReturn && v.VchType != VchType::SaleOrder)
        wrongKind(v, "inventory voucher XML");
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
    // Orders carry neither a report basis nor a dealer type.
    if (!isOrder)
        x.integer(L("GSTRepBasis"), 1).integer(L("TypeOfDealer"), d.TypeOfDealer);
    x.close();

    // Only a return refers back to an earlier sale. The block is written even when the fields of
    // that sale are empty.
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
    // The series looked up must be the one for this direction, returns or sales. The database test
    // stands last, so it runs only for a business buyer's invoice or return in a company with
    // e-invoicing on.
    if (!isOrder && v.IsB2B && ws().company().EInvoiceReq()
        && CheckIfTransportDetReqdInVS(isReturn ? c.B2BReturnVchSeriesCode : c.B2BSaleVchSeriesCode)) {
        // The station is the city cut to 30 characters.
        x.boolean(L("EInvoiceReq"), true)
            .element(L("PINCode"), d.Pincode)
            .element(L("Station"), d.City.left(30));
    }
    x.close();

    // A cancelled voucher keeps its header, billing and optional fields but gets no items and no
    // bill sundries.
    if (!v.Cancelled) {
        x.open(L("ItemEntries"));
        int srNo = 0;
        // Serial numbers start at 1 and follow the order of the collection. The counter is set
        // back to 0 before the bill sundries, which have their own numbering.
        for (const udtEEItemData &item : v.ItemDataEntries)
            writeItem(x, item, ++srNo, c);
        x.close();
        // Sundries are written for Shopify accounts only; for another marketplace any entries in
        // the collection are left out.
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

QString GetInvVchUDT2XML4DRCRNote(const udtEEInvVchData &p_udtVchData, const udtMPConfig &p_udtConfig,
                                  qint16 p_InputMode)
{
    Q_UNUSED(p_InputMode);
    const udtEEInvVchData &v = p_udtVchData;
    if (v.VchType != VchType::DebitNote && v.VchType != VchType::CreditNote)
        wrongKind(v, "debit or credit note XML");
    const auto kind = kindOf(v);
    // The amounts of the whole note come from the first item line, so the collection must hold
    // one, and further lines would not be written.
    const udtEEItemData &first = v.ItemDataEntries.Item(1);
    const QString date = GetDateStr4XML(kind.date);
    // The party is debited by a debit note and credited by a credit note; the other lines take the other side.
    const QString party = v.VchType == VchType::DebitNote ? QStringLiteral("1") : QStringLiteral("2");
    // Side 1 is debit and 2 is credit, as in the journal writer.
    const QString other = v.VchType == VchType::DebitNote ? QStringLiteral("2") : QStringLiteral("1");
    // The account lines are the party, the sale or purchase account, the first tax and the second
    // tax, in that order, and the count cuts this list from the end. An exempt note stops after
    // two, a central one has a single tax and needs three, a local one needs all four.
    const int lines = first.Exempted ? 2 : v.IsCentral ? 3 : 4;

    XmlText x;
    x.open(kind.root)
        .element(L("VchSeriesName"), v.VchSeries)
        .element(L("Date"), date)
        .integer(L("VchType"), v.VchType)
        .element(L("VchNo"), kind.number)
        .element(L("MasterName1"), v.PartyName)
        .integer(L("GSTRectype"), v.GSTRectype);
    x.open(L("BillingDetails"))
        .element(L("PartyName"), v.PartyName)
        .element(L("tmpStateName"), v.ShippingDet.State)
        .element(L("GSTNo"), v.ShippingDet.GSTIN)
        .integer(L("GSTRepBasis"), 1)
        .integer(L("TypeOfDealer"), v.ShippingDet.TypeOfDealer)
        .close();
    x.open(L("VchOtherInfoDetails"));
    writeOptionalFields(x, p_udtConfig, v.OrderID, kind.documentNo, kind.orderDate);
    x.close();

    // The blanks around some of the values below are what the host's voucher service has always received.
    struct AccountLine
    {
        QString account, side, amount;
    };
    // The order must match the line count above. For a debit note of 118 with 100 taxable, a
    // central voucher debits the party 118 and credits 100 and 18; a local one credits 100, 9 and
    // 9.
    const AccountLine accountLines[] = {
        {v.PartyName, QLatin1Char(' ') + party + QLatin1Char(' '), XmlText::numberText(first.NetAmt) + QLatin1Char(' ')},
        {QLatin1Char(' ') + v.tmpSTPTMast.SalePurcAccName, QLatin1Char(' ') + other + QLatin1Char(' '),
         XmlText::numberText(first.TaxableAmt)},
        {v.tmpSTPTMast.TaxAccName, QLatin1Char(' ') + other + QLatin1Char(' '), XmlText::numberText(first.TaxAmt)},
        {v.tmpSTPTMast.TaxAccName1, QStringLiteral("  ") + other, XmlText::numberText(first.TaxAmt1)},
    };
    x.open(L("AccEntries"));
    // Only the first entries of the array are written, so tax accounts that do not apply never
    // reach the voucher, not even with a zero amount.
    for (int n = 0; n < lines; ++n) {
        x.open(L("AccDetail"))
            .integer(L("SrNo"), n + 1)
            .element(L("Date"), date)
            .integer(L("VchType"), v.VchType)
            .element(L("VchNo"), kind.number)
            .element(L("AccountName"), accountLines[n].account)
            .element(L("AmountType"), accountLines[n].side)
            .element(L("AmtMainCur"), accountLines[n].amount)
            .close();
    }
    x.close();
    // The summary is copied from the record as it stands; nothing here checks it against the
    // account lines, so both must be filled consistently beforehand.
    writeGstSummary(x, v.VchGSTSum);
    return XmlText::declaration() + x.text();
}

QString GetAccVchUDT2XML(const udtEEAccVchData &p_udtVchData, const QString &p_NicknameStr, qint16 p_InputMode)
{
    Q_UNUSED(p_InputMode);
    const udtEEAccVchData &v = p_udtVchData;
    XmlText x;
    // The type is fixed to journal and the number is passed on as it is, empty for a new
    // settlement journal.
    x.open(L("Journal"))
        .element(L("VchSeriesName"), v.VchSeries)
        .element(L("Date"), GetDateStr4XML(v.VchDate))
        .integer(L("VchType"), VchType::Journal)
        .element(L("VchNo"), v.VchNo)
        .open(L("VchOtherInfoDetails"))
        .element(L("Narration1"), QStringLiteral("Settlement Reference Number : ") + v.SettlementID)
        .element(L("Narration2"), QStringLiteral("Nickname : ") + p_NicknameStr)
        .close();
    x.open(L("AccEntries"));
    int srNo = 0;
    for (const udtEEAccData &line : v.AccDataEntries) {
        // The sign of the amount becomes a side and the amount itself is written without sign:
        // -250.5 gives type 2 and 250.5. A zero would count as credit, but BuildSettlementJV
        // leaves such lines out.
        x.open(L("AccDetail"))
            .integer(L("SrNo"), ++srNo)
            .element(L("AccountName"), line.Name)
            .integer(L("AmountType"), line.Amt > 0 ? 1 : 2)
            .number(L("AmtMainCur"), std::fabs(line.Amt))
            .element(L("ShortNar"), line.ShortNar)
            .close();
    }
    x.close();
    return XmlText::declaration() + x.text();
}

} // namespace vendora::CCommonFunctions
