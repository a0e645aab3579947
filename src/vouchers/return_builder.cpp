#include "vouchers/return_builder.h"

#include "vouchers/note_builders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"

#include "state/working_state.h"

#include <cmath>

namespace vendora::vouchers {

namespace {

using namespace MarketplaceCode;

// Inter-state supply of a return: for a marketplace account the first line's tax amounts, then the buyer's
// state; for the own aggregator account the state alone; other marketplaces are local.
bool isInterState(const CJsonPtr &ret, qint16 marketplace, bool ownAccount, const QString &buyerState)
{
    if (!ownAccount) {
        if (marketplace != Amazon && marketplace != Flipkart)
            return false;
        const CJsonPtr fields = lineFieldsOf(firstLineOf(ret, VchType::SaleReturn), VchType::SaleReturn);
        const bool amazon = marketplace == Amazon;
        if (const auto inter = taxTest(fields, VchType::SaleReturn, amazon ? "Igst Tax" : "Igst Amount",
                                       amazon ? "Cgst Tax" : "Cgst Amount"))
            return *inter;
    }
    return !isLocalByState(buyerState);
}

// The amounts and taxes of one return line: the credit note's amount with tax, the rates and taxes by the
// marketplace's way of giving them. Tax amounts are taken whole (absolute) before they are halved or rounded.
void lineAmounts(udtEEItemData &line, const CJsonPtr &item, qint16 marketplace, bool ownAccount, bool interState,
                 const ItemFacts &facts)
{
    const CJsonPtr meta = lineFieldsOf(item, VchType::SaleReturn);
    auto metaNumber = [&](const char *name) { return customNumber(meta, name, VchType::SaleReturn); };
    auto value = [&](const char *name) { return numberOf(textOf(item, QString::fromLatin1(name))); };

    line.NetAmt = rounded(value("credit_note_total_item_tax") + value("credit_note_total_item_excluding_tax"));
    if (marketplace != Amazon && marketplace != Flipkart)
        return;
    if (ownAccount || marketplace == Amazon) {
        double tax = 0;
        if (ownAccount) {
            const double rate = value("item_tax_rate");
            line.TaxRate = rounded(interState ? rate : rate / 2);
            line.TaxRate1 = interState ? 0 : line.TaxRate;
            tax = std::fabs(value("credit_note_total_item_tax"));
        } else {
            // A marketplace account's return carries no rates: they are those of the item's tax category.
            if (facts.found)
                taxRates(facts.centralRate, facts.integratedRate, interState ? 1 : 0, line.TaxRate, line.TaxRate1);
            tax = std::fabs(metaNumber("total_tax_amount"));
        }
        line.TaxAmt = rounded(interState ? tax : tax / 2);
        line.TaxAmt1 = interState ? 0 : line.TaxAmt;
    } else if (interState) {
        line.TaxRate = rounded(metaNumber("Igst Rate"));
        line.TaxAmt = rounded(std::fabs(metaNumber("Igst Amount")));
    } else {
        line.TaxRate = rounded(metaNumber("Cgst Rate"));
        line.TaxRate1 = rounded(metaNumber("Sgst Rate"));
        line.TaxAmt = rounded(std::fabs(metaNumber("Cgst Amount")));
        line.TaxAmt1 = rounded(std::fabs(metaNumber("Sgst Amount")));
    }
}

} // namespace

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

using namespace vouchers;
using namespace MarketplaceCode;

udtEEInvVchData JSON2VchData4Return(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet)
{
    WorkingState &s = ws();
    const udtMPConfig &c = p_udtConfigDet;
    const bool own = s.gEEAccDet.EEUser;
    const bool amazonOrFlipkart = c.Marketplace == Amazon || c.Marketplace == Flipkart;
    udtEEInvVchData v;
    v.VchType = VchType::SaleReturn;
    const CJsonPtr ret = parseJson(p_VchJSONStr);
    auto key = [&](const char *name) { return textOf(ret, QString::fromLatin1(name)); };

    step([&] { v.PartyName = codeName(c.PartyCode, false); });
    step([&] { v.OrderID = key("reference_code"); });
    creditNoteHeader(v, ret);
    step([&] { v.MaterialCentre = materialCentreOf(ret, VchType::SaleReturn, c, own, p_MCMappingCol); });
    step([&] { v.IsB2B = key("order_type") == u"B2B"; });

    QString buyerState;
    step([&] {
        buyerState = amazonOrFlipkart && c.BilledToDet4B2B && v.IsB2B ? key("forward_shipment_billing_state_code")
                                                                      : key("forward_shipment_customer_state_code");
    });
    step([&] { v.IsCentral = vouchers::isInterState(ret, c.Marketplace, own, buyerState); });
    const qint32 returnSeries = v.IsB2B ? c.B2BReturnVchSeriesCode : c.B2CReturnVchSeriesCode;
    step([&] { v.VchSeries = seriesText(returnSeries); });
    step([&] { v.STPTName = nameOfCode(v.IsCentral ? c.CentralSTCode : c.LocalSTCode); });
    step([&] { v.ShippingDet.State = GetStateNameFromStateCode(buyerState, key("forward_shipment_customer_state")); });
    step([&] { marketplaceBuyer(v, ret, c, ReturnBuyerKeys); });

    // The sale being returned; its tax is split like the return's own.
    SaleLink link;
    step([&] { link = linkToSale(v, returnSeries, c.PartyCode); });
    if (link.found) {
        EEudtOrgSalePurcDet &o = v.OrgSalePurcDet;
        o.TaxAmt = v.IsCentral ? rounded(link.totalTax) : rounded(link.totalTax / 2);
        o.TaxAmt1 = v.IsCentral ? 0 : rounded(link.totalTax - o.TaxAmt);
    }

    const bool taxInclusive = v.IsCentral ? c.IsCentralSTIncl : c.IsLocalSTIncl;
    step([&] {
        const CJsonPtr lines = linesOf(ret, VchType::SaleReturn);
        for (qint32 i = 1; lines && i <= lines->Count(); ++i) {
            const CJsonPtr item = lines->Item(i).toObject();
            udtEEItemData line;
            const ItemFacts facts = startItemLine(line, item, "sku", "returned_item_quantity", p_ItemMappingCol);
            step([&] { lineAmounts(line, item, c.Marketplace, own, v.IsCentral, facts); });
            if (amazonOrFlipkart) {
                step([&] { finishLine(line, taxInclusive); });
            } else {
                // Other marketplaces give no tax and no taxable value: the line is exempt at nothing.
                line.Exempted = true;
            }
            v.ItemDataEntries.Add(line);
        }
    });
    return v;
}

} // namespace vendora::CCommonFunctions
