/*
 * Builds the voucher record of a debit note from an order's JSON, or of a credit note from a
 * return's, through one routine steered by a small table per kind. It fills the header first, then
 * decides between integrated tax and the central and state pair, ties the note to the earlier
 * sale, adds the amount lines and at last copies from these into the GST summary. Later stages
 * read what earlier ones stored in the record, so their order matters.
 */
#include "vouchers/note_builders.h"

#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"

#include "runtime/text.h"
#include "state/working_state.h"
#include "store/query_executor.h"

#include <cmath>

namespace vendora::vouchers {

namespace {

// What tells a debit note from a credit note while they are built.
struct NoteKind
{
    qint16 type;
    qint16 fieldsKind; // the kind of JSON: an order's custom-field lists or a return's meta objects
    qint16 gstRecType;
    const char *integrated, *central, *state; // the tax amount keys of a line
    const char *stateCodeKey, *stateNameKey;
};

// The entries are positional. A debit note is made from an order, so its lines are read with the
// Sale kind although the voucher itself is a DebitNote. The tax keys of the two tables differ in
// letter case ("Igst amount", "Igst Amount") and the state keys differ altogether, so neither
// table can stand in for the other.
const NoteKind DebitNote = {VchType::DebitNote, VchType::Sale, 51, "Igst amount", "Cgst amount", "Sgst amount",
                            "state_code", "state"};
const NoteKind CreditNote = {VchType::CreditNote, VchType::SaleReturn, 52, "Igst Amount", "Cgst Amount", "Sgst Amount",
                             "forward_shipment_customer_state_code", "forward_shipment_customer_state"};

// The host code of the state of an account: the account master's state. 0 when the account has none.
qint32 accountStateCode(qint32 accountCode)
{
    host::COtherServices &other = ws().otherServices();
    const dao::RecordsetPtr rs = other.GetRecordset(QStringLiteral("select cm2 from master1 where code=")
                                                    + QString::number(accountCode) + QStringLiteral(" and mastertype=")
                                                    + QString::number(MasterType::Account));
    return hasRow(rs) ? qint32(other.GetFldVal(rs->Fields(QStringLiteral("cm2"))).toLongLong()) : 0;
}

// One amount-only line of a note.
udtEEItemData noteLine(const CJsonPtr &line, const NoteKind &k, bool interState)
{
    const CJsonPtr fields = lineFieldsOf(line, k.fieldsKind);
    auto custom = [&](const char *name) { return customNumber(fields, name, k.fieldsKind); };
    udtEEItemData item;
    step([&] {
        // A return value is taken without its sign: -118 becomes 118. For an order the presence of
        // the field decides, not its value, so an Order_Value of 0 is kept and does not fall back
        // to selling_price.
        if (k.type == VchType::CreditNote)
            item.NetAmt = rounded(std::fabs(custom("Return_Value")));
        else if (hasCustomField(fields, QStringLiteral("Order_Value"), k.fieldsKind))
            item.NetAmt = rounded(custom("Order_Value"));
        else
            item.NetAmt = rounded(numberOf(textOf(line, QStringLiteral("selling_price"))));
    });
    step([&] {
        // An inter-state line has one tax, kept in TaxRate and TaxAmt. A local one has two: the
        // central part goes into that pair and the state part into TaxRate1 and TaxAmt1.
        if (interState) {
            item.TaxRate = rounded(custom("Igst Rate"));
            item.TaxAmt = rounded(std::fabs(custom(k.integrated)));
        } else {
            // An order's local rates are taken as the marketplace gives them.
            item.TaxRate = k.type == VchType::CreditNote ? rounded(custom("Cgst Rate")) : custom("Cgst Rate");
            item.TaxRate1 = k.type == VchType::CreditNote ? rounded(custom("Sgst Rate")) : custom("Sgst Rate");
            item.TaxAmt = rounded(std::fabs(custom(k.central)));
            item.TaxAmt1 = rounded(std::fabs(custom(k.state)));
        }
    });
    // The net amount includes the tax, so the taxable part is what is left: 118 with taxes of 9
    // and 9 gives 100.
    item.TaxableAmt = rounded(item.NetAmt - item.TaxAmt - item.TaxAmt1);
    // A line whose taxes come to zero counts as exempted, and its rates are cleared so that it
    // does not carry a rate without a tax amount.
    item.Exempted = ws().commonLibrary().IfZero(item.TaxAmt + item.TaxAmt1);
    if (item.Exempted)
        item.TaxRate = item.TaxRate1 = 0;
    return item;
}

udtEEInvVchData buildNote(const QString &json, const udtMPConfig &c, const NoteKind &k)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    const bool credit = k.type == VchType::CreditNote;
    const qint32 noteSeries = credit ? c.CreditNoteVchSeriesCode : c.DebitNoteVchSeriesCode;
    udtEEInvVchData v;
    v.VchType = k.type;
    v.GSTRectype = k.gstRecType;
    const CJsonPtr doc = parseJson(json);
    auto key = [&](const char *name) { return textOf(doc, QString::fromLatin1(name)); };

    // Has to be set before linkToSale and the OrgVchNo look-up, which find the sale by this value.
    step([&] { v.OrderID = key("reference_code"); });
    if (credit) {
        creditNoteHeader(v, doc);
    } else {
        step([&] { v.MPInvDate = calendarDate(key("invoice_date")); });
        step([&] { v.OrderDate = calendarDate(key("order_date")); });
        step([&] {
            v.MPInvNo = key("marketplace_invoice_num");
            if (lib.blankstr(v.MPInvNo))
                v.MPInvNo = key("invoice_number");
        });
    }
    step([&] { v.PartyName = codeName(c.PartyCode, false); });
    step([&] { v.VchSeries = seriesText(noteSeries); });

    udtShippingDet &d = v.ShippingDet;
    // The code comes first: the state's name, the local or inter-state fallback and the summary's
    // BDStateTinDigit are derived from it.
    step([&] { d.stateCode = key(k.stateCodeKey); });
    step([&] { d.State = CCommonFunctions::GetStateNameFromStateCode(d.stateCode, key(k.stateNameKey)); });
    d.GSTRepBasis = 1;
    d.TypeOfDealer = 0;

    // The notes have no own-account branch: the line's tax amounts decide first, then the state.
    step([&] {
        // The first line decides for the whole note, and noteLine then splits each line the same
        // way. A non-zero integrated amount makes the note central, else a non-zero central amount
        // makes it local; with neither, the buyer's state is compared with the company's.
        const CJsonPtr fields = lineFieldsOf(firstLineOf(doc, k.fieldsKind), k.fieldsKind);
        const auto inter = taxTest(fields, k.fieldsKind, k.integrated, k.central);
        v.IsCentral = inter ? *inter : !isLocalByState(d.stateCode);
    });
    step([&] { v.STPTName = nameOfCode(v.IsCentral ? c.CentralSTCode : c.LocalSTCode); });
    step([&] {
        CCommonFunctions::GetSTPTAccDetails(v.STPTName, MasterType::SaleType, v.tmpSTPTMast.SalePurcAccName,
                                            v.tmpSTPTMast.TaxAccName, v.tmpSTPTMast.TaxAccName1);
    });

    // A debit note refers to its sale through the return series, as the host's sale look-up asks of it.
    SaleLink link;
    step([&] { link = linkToSale(v, credit ? c.CreditNoteVchSeriesCode : c.B2CReturnVchSeriesCode, c.PartyCode); });
    // linkToSale writes the sale's taxable amount and date into the record itself but hands the
    // total tax back apart. It is 0 for an order that has no posted sale.
    v.OrgSalePurcDet.TaxAmt = link.totalTax;

    step([&] {
        const CJsonPtr lines = linesOf(doc, k.fieldsKind);
        for (qint32 i = 1; lines && i <= lines->Count(); ++i)
            v.ItemDataEntries.Add(noteLine(lines->Item(i).toObject(), k, v.IsCentral));
    });

    udtEEVchGstSum &g = v.VchGSTSum;
    step([&] { g.BDStateCode = masters().mastername2code(d.State, MasterType::State); });
    g.BDStateTinDigit = d.stateCode;
    g.LocType = v.IsCentral ? 1 : 0;
    g.PartyCode = c.PartyCode;
    g.PartyName = v.PartyName;
    // The state of the party is the party account's own, not anything made of its name.
    step([&] { g.PartyStateCode = accountStateCode(c.PartyCode); });
    step([&] { g.PartyStateTinDigit = masters().StateCode2TinDigit(g.PartyStateCode); });
    g.DrCrReason = 1;
    // The summary carries the note's own number and date. Its record type is the debit notes' for both kinds of
    // note: the host tells the kind by the note's GSTRectype.
    g.RecType = 51;
    g.VchType = v.VchType;
    g.VchSeriesCode = noteSeries;
    // The record has no separate number for a debit note, so its invoice number and date serve
    // here.
    g.VchNo = credit ? v.MPCrNoteNo : v.MPInvNo;
    g.VchDate = credit ? v.MPCrNoteDate : v.MPInvDate;
    g.POSStateCode = g.BDStateCode;
    g.POSStateTinDigit = g.BDStateTinDigit;

    udtEEItemGSTDet &gl = g.ItemGSTDet;
    if (!v.ItemDataEntries.isEmpty()) {
        const udtEEItemData &last = v.ItemDataEntries.Item(v.ItemDataEntries.Count());
        gl.ActualSaleAmt = last.TaxableAmt;
        gl.TaxableAmt = last.TaxableAmt;
        gl.TaxAmt = last.TaxAmt;
        gl.TaxAmt1 = last.TaxAmt1;
        gl.TaxPercent = last.TaxRate;
        gl.TaxPercent1 = last.TaxRate1;
    }
    gl.HSNCode = link.hsnCode;
    gl.ItemCode = link.itemCode;
    gl.UnitName = link.unitName;
    // The lines name no item, so the sale type's account, fetched by GetSTPTAccDetails above, is
    // named here.
    gl.tmpItemName = v.tmpSTPTMast.SalePurcAccName;
    // Looked up afresh and not copied from OrgSalePurcDet: that number falls back to the note's
    // MPInvNo when the order was not posted, while this one then stays empty.
    step([&] { gl.OrgVchNo = CCommonFunctions::GetOrgInvNo4Order(v.OrderID); });
    gl.OrgVchDate = v.MPInvDate;
    gl.ItemSrNo = 1;
    gl.ITCEligibility = 1;
    gl.DCNoteSection = 2;
    return v;
}

} // namespace

void creditNoteHeader(udtEEInvVchData &v, const CJsonPtr &ret)
{
    auto key = [&](const char *name) { return textOf(ret, QString::fromLatin1(name)); };
    step([&] { v.ReturnDate = calendarDate(key("return_date")); });
    step([&] { v.MPInvDate = calendarDate(key("invoice_date")); });
    step([&] { v.MPCrNoteDate = calendarDate(key("credit_note_date")); });
    step([&] { v.MPInvNo = key("marketplace_invoice_num"); });
    step([&] {
        // In this header the credit-note number has a second source; the invoice number above
        // stays as the marketplace gives it.
        v.MPCrNoteNo = key("marketplace_credit_note_num");
        if (ws().commonLibrary().blankstr(v.MPCrNoteNo))
            v.MPCrNoteNo = key("credit_note_number");
    });
}

bool hasCustomField(const CJsonPtr &fields, const QString &name, qint16 kind)
{
    // Answered by the kind alone, even for null fields or a name that is not there.
    if (kind == VchType::SaleReturn)
        return true;
    if (kind != VchType::Sale || !fields || !fields->IsArray())
        return false;
    for (qint32 i = 1; i <= fields->Count(); ++i) {
        const CJsonPtr entry = fields->Item(i).toObject();
        // The match is exact, letter case included: "order_value" does not find "Order_Value". A
        // null entry is passed over.
        if (entry && textOf(entry, QStringLiteral("field_name")) == name)
            return true;
    }
    return false;
}

SaleLink linkToSale(udtEEInvVchData &v, qint32 seriesCode, qint32 partyCode)
{
    SaleLink link;
    EEudtOrgSalePurcDet &o = v.OrgSalePurcDet;
    step([&] { o.VchNo = CCommonFunctions::GetOrgInvNo4Order(v.OrderID); });
    // Starts as true so that a blank test which does not complete leads to the fallback and not to
    // a host call with an unchecked number.
    bool blank = true;
    step([&] { blank = ws().commonLibrary().blankstr(o.VchNo); });
    if (blank) {
        o.VchNo = v.MPInvNo;
        o.VchDate = v.MPInvDate;
        return link;
    }
    step([&] {
        ws().otherServices().CheckVchNo4SalePurcRetValidation(seriesCode, o.VchNo, VchType::SaleReturn, partyCode,
                                                             o.VchCode, link.totalTax, o.TaxableAmt, o.VchDate, true,
                                                             link.itemCode, link.unitName, link.hsnCode);
        // Reached only when the host call returns normally, so found stays false if it throws.
        link.found = true;
    });
    return link;
}

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

udtEEInvVchData JSON2VchData4DRNOte(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet)
{
    Q_UNUSED(p_ItemMappingCol);
    Q_UNUSED(p_MCMappingCol);
    return vouchers::buildNote(p_VchJSONStr, p_udtConfigDet, vouchers::DebitNote);
}

udtEEInvVchData JSON2VchData4CRNote(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet)
{
    Q_UNUSED(p_ItemMappingCol);
    Q_UNUSED(p_MCMappingCol);
    return vouchers::buildNote(p_VchJSONStr, p_udtConfigDet, vouchers::CreditNote);
}

QString CheckOrderValueExists(const QString &p_jsonStr, const QString &p_FldName, qint16 p_Vchtype)
{
    // The text is parsed only for an order, as the other kinds are answered without looking at the
    // fields.
    const bool exists = vouchers::hasCustomField(p_Vchtype == VchType::Sale ? vouchers::parseJson(p_jsonStr) : CJsonPtr(),
                                                 p_FldName, p_Vchtype);
    return exists ? QStringLiteral("True") : QStringLiteral("False");
}

QString GetOrgInvNo4Order(const QString &p_OrderID)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    // The join with tran1 keeps just those orders whose voucher exists there with type Sale. One
    // row is read, and the query asks for no ordering.
    const dao::RecordsetPtr rs = other.GetRecordset(
        QStringLiteral("select ech.mpinvno as invvno from ecomorderheader as ech, tran1 as t1 where t1.vchcode=ech.vchcode "
                       "and t1.vchtype=")
        + QString::number(VchType::Sale) + QStringLiteral(" and ech.orderid=") + s.commonLibrary().MakeQueryStr(p_OrderID));
    return hasRow(rs) ? text::trim(other.GetFldVal(rs->Fields(QStringLiteral("invvno"))).toString()) : QString();
}

} // namespace vendora::CCommonFunctions
