/*
 * Turns the JSON of a marketplace order into a voucher record, a sale for Amazon and Flipkart and
 * a sale order for Shopify, and supplies helpers that the note builders share. The order routine
 * settles the header first, because the B2B flag picks the series and the buyer's state, and the
 * inter-state flag picks the sale type and the tax split. It then fills the buyer's details and
 * takes each line through naming, amounts, taxes and price. The marketplace code chooses the JSON
 * keys and the way tax is worked out.
 */
#include "vouchers/order_builder.h"

#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"

#include "runtime/text.h"
#include "services/mws_account.h"
#include "state/code_maps.h"
#include "state/working_state.h"

#include <cmath>

namespace vendora::vouchers {

QString nameOfCode(qint32 code)
{
    return codeName(code);
}

QString seriesText(qint32 seriesCode)
{
    return ws().otherServices().MasterName2Series(nameOfCode(seriesCode));
}

// Equal state digits mean a local supply. If reading the company's digits throws a RuntimeError,
// the supply counts as local, so the caller still gets an answer.
bool isLocalByState(const QString &buyerStateCode)
{
    try {
        return companyStateDigits() == buyerStateCode;
    } catch (const RuntimeError &) {
        return true;
    }
}

// The mapping is searched by the SKU cut to 40, so its keys must be cut the same way. An unmapped
// SKU becomes the item name itself, and either result is cut to 40.
QString itemNameOf(const QString &sku, const Collection<QString> &itemMapping)
{
    const QString *mapped = itemMapping.Find(text::cut(sku, 40));
    return text::cut(mapped ? *mapped : sku, 40);
}

// Derives the taxable amount, unit price and exemption from what the line already holds, so
// NetAmt, both taxes and Qty must be set first. With NetAmt 118, taxes of 9 and 9 and Qty 2,
// TaxableAmt is 100 and Price is 59 when the sale type includes tax, else 50.
void finishLine(udtEEItemData &line, bool taxInclusive)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    line.TaxableAmt = rounded(line.NetAmt - line.TaxAmt - line.TaxAmt1);
    line.Price = rounded(lib.DivideNum(taxInclusive ? line.NetAmt : line.TaxableAmt, line.Qty));
    if (lib.IfZero(line.TaxAmt + line.TaxAmt1)) {
        line.TaxRate = 0;
        line.TaxRate1 = 0;
        line.Exempted = true;
    } else {
        line.Exempted = false;
    }
}

// Fills the identity and quantities of a line and leaves its amounts to the caller. The steps
// build on one another: the SKU gives the item name, the name gives the facts, and the facts with
// Qty give the unit quantities. The facts are returned because shopifyTaxes needs their rates.
ItemFacts startItemLine(udtEEItemData &line, const CJsonPtr &src, const char *skuKey, const char *qtyKey,
                        const Collection<QString> &itemMapping)
{
    step([&] {
        line.OrderItemID = textOf(src, QStringLiteral("suborder_num"));
        line.SKU = textOf(src, QString::fromLatin1(skuKey));
    });
    step([&] { line.Name = itemNameOf(line.SKU, itemMapping); });
    ItemFacts facts;
    step([&] {
        facts = itemFacts(line.Name);
        line.UnitName = facts.unitName;
        line.Qty = numberOf(textOf(src, QString::fromLatin1(qtyKey)));
        itemQuantities(facts, line.Qty, line.QtyMainUnit, line.QtyAltUnit);
    });
    return facts;
}

QDateTime calendarDate(const QString &dateText)
{
    const QDate d = services::serviceDate(dateText).date();
    WorkingState &s = ws();
    return s.commonLibrary().Convert2Date(d.day(), d.month(), d.year(), s.company().DateType());
}

double customNumber(const CJsonPtr &fields, const char *name, qint16 kind)
{
    return numberOf(customField(fields, QString::fromLatin1(name), kind));
}

// Reads the supply from the tax amounts, whatever their sign. The integrated amount is tested
// first and wins if both are non-zero: -18 integrated gives true, 0 integrated with 9 central
// gives false. An empty result means neither amount tells, and the caller has to decide by the
// state.
std::optional<bool> taxTest(const CJsonPtr &fields, qint16 kind, const char *integratedKey, const char *centralKey)
{
    if (std::fabs(customNumber(fields, integratedKey, kind)) > 0)
        return true;
    if (std::fabs(customNumber(fields, centralKey, kind)) > 0)
        return false;
    return std::nullopt;
}

QString materialCentreOf(const CJsonPtr &doc, qint16 kind, const udtMPConfig &c, bool ownAccount,
                         const Collection<QString> &mcMapping)
{
    // The configured centre holds unless MultiGodown is on and MCType is 1; the document's
    // warehouse and the mapping are not consulted for it.
    if (!ws().company().MultiGodown() || c.MCType != 1)
        return codeName(c.MCCode, false);
    const QString warehouse =
        text::cut(ownAccount ? textOf(doc, QStringLiteral("warehouseId")) : warehouseName(doc, kind, c), 40);
    // The warehouse was cut to 40 above, so the mapping keys must have the same form. Without a
    // mapping the warehouse's own name is used.
    const QString *mapped = mcMapping.Find(warehouse);
    return mapped ? *mapped : warehouse;
}

// The entries are positional and must stand where ReturnBuyerKeys has their counterparts, since
// marketplaceBuyer reads both tables through the same members. The city and pin code pairs begin
// with the billing key; of the four address keys the two billing lines come first.
const BuyerKeys OrderBuyerKeys = {"billing_city",      "city",           "billing_pin_code", "pin_code",
                                  "customer_name",     "billing_address_1", "billing_address_2",
                                  "address_line_1",    "address_line_2"};
const BuyerKeys ReturnBuyerKeys = {"forward_shipment_billing_city",      "forward_shipment_customer_city",
                                   "forward_shipment_billing_pin_code",  "forward_shipment_customer_pin_code",
                                   "forward_shipment_customer_name",     "forward_shipment_billing_address_1",
                                   "forward_shipment_billing_address_2", "forward_shipment_customer_address_line_1",
                                   "forward_shipment_customer_address_line_2"};

// Leaves the record untouched for marketplaces other than Amazon and Flipkart. IsB2B must be
// settled before the call, because it decides on the billing address, the dealer type and whether
// a GSTIN is read.
void marketplaceBuyer(udtEEInvVchData &v, const CJsonPtr &doc, const udtMPConfig &c, const BuyerKeys &k)
{
    if (c.Marketplace != MarketplaceCode::Amazon && c.Marketplace != MarketplaceCode::Flipkart)
        return;
    udtShippingDet &d = v.ShippingDet;
    auto key = [&](const char *name) { return textOf(doc, QString::fromLatin1(name)); };
    const bool billTo = c.BilledToDet4B2B && v.IsB2B;
    d.City = billTo ? key(k.billingCity) : key(k.city);
    d.Pincode = billTo ? key(k.billingPin) : key(k.pin);
    d.GSTRepBasis = 1;
    d.TypeOfDealer = v.IsB2B ? 1 : 0;
    if (v.IsB2B)
        d.GSTIN = key("buyer_gst");
    if (c.Marketplace == MarketplaceCode::Amazon) {
        if (v.IsB2B)
            d.CustomerName = text::cut(key(k.customerName), 40);
        d.Address1 = d.City;
        d.Address2 = d.Pincode;
    } else {
        d.CustomerName = text::cut(key(k.customerName), 40);
        // City and Pincode are passed along too, so they have to be filled before the address is
        // laid out over the four lines.
        CCommonFunctions::SetJSONAddInto4Lines(billTo ? key(k.billingAddress1) : key(k.address1),
                                               billTo ? key(k.billingAddress2) : key(k.address2), d.City, d.Pincode,
                                               d.Address1, d.Address2, d.Address3, d.Address4);
    }
}

namespace {

using namespace MarketplaceCode;

// Inter-state supply of an order: the first line's own tax fields when the marketplace gives them, else
// the buyer's state against the company's.
bool isInterState(const CJsonPtr &order, qint16 marketplace, bool ownAccount, const QString &buyerState)
{
    // With ownAccount, or for Shopify, the tax fields are not consulted and the state alone
    // decides. Otherwise the first line speaks for the whole order, under "Igst Tax" at Amazon but
    // "Igst amount" at Flipkart.
    if (!ownAccount && (marketplace == Amazon || marketplace == Flipkart)) {
        const CJsonPtr fields = lineFieldsOf(firstLineOf(order, VchType::Sale), VchType::Sale);
        const bool amazon = marketplace == Amazon;
        if (const auto inter = taxTest(fields, VchType::Sale, amazon ? "Igst Tax" : "Igst amount",
                                       amazon ? "Cgst Tax" : "Cgst amount"))
            return *inter;
    }
    return !isLocalByState(buyerState);
}

// The amounts and taxes of one order line by the marketplace's way of giving them.
void lineAmounts(udtEEItemData &line, const CJsonPtr &sub, qint16 marketplace, bool ownAccount, bool interState)
{
    const CJsonPtr fields = lineFieldsOf(sub, VchType::Sale);
    auto custom = [&](const char *name) { return customNumber(fields, name, VchType::Sale); };
    auto value = [&](const char *name) { return numberOf(textOf(sub, QString::fromLatin1(name))); };

    if (marketplace == Amazon || marketplace == Flipkart) {
        line.NetAmt = rounded(value("selling_price"));
        if (ownAccount) {
            // Here tax_rate and tax are totals, halved for a local supply: 18 and 36 give 9 and 18
            // for each part.
            const double rate = value("tax_rate"), tax = std::fabs(value("tax"));
            line.TaxRate = rounded(interState ? rate : rate / 2);
            line.TaxAmt = rounded(interState ? tax : tax / 2);
        } else if (marketplace == Amazon) {
            // Here the rate is a fraction and becomes a percentage: 0.18 gives 18 inter-state, or
            // 9 for each half of a local supply.
            const double tax = std::fabs(custom("total_tax_amount"));
            line.TaxRate = rounded((interState ? 100 : 50) * custom("tax_rate"));
            line.TaxAmt = rounded(interState ? tax : tax / 2);
        } else if (interState) {
            line.TaxRate = rounded(custom("Igst Rate"));
            line.TaxAmt = rounded(std::fabs(custom("Igst amount")));
        } else {
            line.TaxRate = custom("Cgst Rate");
            line.TaxRate1 = custom("Sgst Rate");
            line.TaxAmt = rounded(std::fabs(custom("Cgst amount")));
            line.TaxAmt1 = rounded(std::fabs(custom("Sgst amount")));
            // Both parts were given separately, so leaving here keeps the copying below from
            // overwriting the state part with the central one.
            return;
        }
        if (!interState) {
            line.TaxRate1 = line.TaxRate;
            line.TaxAmt1 = line.TaxAmt;
        }
    } else if (marketplace == Shopify) {
        // Shipping is taken off the line because JSON2VchData4Order books it as an entry of its
        // own. The taxes follow in shopifyTaxes.
        line.NetAmt = rounded(value("selling_price") - value("total_shipping_charge"));
    }
}

// A Shopify line's taxes, out of its amount with tax at the rates of its item's tax category.
void shopifyTaxes(udtEEItemData &line, bool interState, const ItemFacts &facts)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    line.TaxRate = line.TaxRate1 = 0;
    // An item without facts keeps both rates at 0, so its tax comes to 0 and finishLine marks the
    // line exempted.
    if (facts.found)
        taxRates(facts.centralRate, facts.integratedRate, interState ? 1 : 0, line.TaxRate, line.TaxRate1);
    // Takes the tax out of an amount that includes it: 118 at rates 9 and 9 gives 11800 / 118 =
    // 100, then 9 for each part. At 18 and 0 the base is again 100 and TaxAmt is 18.
    const double base = lib.DivideNum(line.NetAmt * 100, 100 + line.TaxRate + line.TaxRate1, -1);
    line.TaxAmt = rounded(lib.DivideNum(base * line.TaxRate, 100, -1));
    line.TaxAmt1 = interState ? 0 : rounded(lib.DivideNum(base * line.TaxRate1, 100, -1));
}

// Runs after IsB2B, IsCentral, PartyName and the state's name are set, as its branches read them.
// For Shopify it may also replace PartyName or have a billing party created.
void billingDetails(udtEEInvVchData &v, const CJsonPtr &order, const udtMPConfig &c, const QString &orderText)
{
    udtShippingDet &d = v.ShippingDet;
    auto key = [&](const char *name) { return textOf(order, QString::fromLatin1(name)); };
    switch (c.Marketplace) {
    case Amazon:
        marketplaceBuyer(v, order, c, OrderBuyerKeys);
        break;
    case Flipkart:
        marketplaceBuyer(v, order, c, OrderBuyerKeys);
        // A local supply whose buyer's state is unknown takes the state of the seller's GSTIN.
        if (!(c.BilledToDet4B2B && v.IsB2B) && d.State.isEmpty() && !v.IsCentral) {
            // The first two characters serve as the state code, so a GSTIN beginning with 27 looks
            // up the name for 27. A blank GSTIN leaves the state empty.
            const QString gstin = text::trim(sellerGstin(order, VchType::Sale));
            if (!gstin.isEmpty())
                step([&] { d.State = CCommonFunctions::GetStateNameFromStateCode(gstin.left(2), QString()); });
        }
        break;
    case Shopify: {
        d.GSTRepBasis = 0;
        d.Email = key("email");
        d.City = key("city");
        d.Pincode = key("pin_code");
        d.CustomerName = text::cut(key("customer_name"), 40);
        d.ContactNum = key("contact_num");
        d.TypeOfDealer = 0;
        CCommonFunctions::SetJSONAddInto4Lines(key("address_line_1"), key("address_line_2"), d.City, d.Pincode,
                                               d.Address1, d.Address2, d.Address3, d.Address4);
        if (!c.CreateBill2Party)
            break;
        host::CCommonLibrary &lib = ws().commonLibrary();
        QString known;
        // An existing account is sought first in the party mapping and then in the account master,
        // and a found name replaces PartyName. Creating a party from the order's text is the last
        // resort, since it adds an account.
        step([&] { known = CCommonFunctions::GetPartyNameFromMappingIfExist(v.PartyName); });
        if (lib.blankstr(known))
            step([&] { known = vouchers::masters().GetActualMasterName(v.PartyName, MasterType::Account); });
        if (!lib.blankstr(known))
            v.PartyName = known;
        else
            step([&] { CCommonFunctions::CreateBillingPartyFromXML(v.PartyName, orderText, c.AccGrpCode); });
        break;
    }
    default:
        break;
    }
}

} // namespace

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

using namespace vouchers;
using namespace MarketplaceCode;

udtEEInvVchData JSON2VchData4Order(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                   const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet)
{
    WorkingState &s = ws();
    const udtMPConfig &c = p_udtConfigDet;
    const bool own = s.gEEAccDet.EEUser;
    const bool amazonOrFlipkart = c.Marketplace == Amazon || c.Marketplace == Flipkart;
    udtEEInvVchData v;
    const CJsonPtr order = parseJson(p_VchJSONStr);
    auto key = [&](const char *name) { return textOf(order, QString::fromLatin1(name)); };

    step([&] { v.OrderID = key("reference_code"); });
    step([&] { v.OrderDate = calendarDate(key("order_date")); });
    step([&] { v.MPInvDate = calendarDate(key("invoice_date")); });

    step([&] {
        // For Amazon the FBA marketplace name is tested first; otherwise a blank awb_number gives
        // the self-ship text and a filled one the easy-ship text.
        if (c.Marketplace == Amazon) {
            if (key("marketplace") == u"Amazon_FBA")
                v.Courier = ShippingText::FBA.toString();
            else
                v.Courier = (s.commonLibrary().blankstr(key("awb_number")) ? ShippingText::SelfShip : ShippingText::EasyShip)
                                .toString();
        } else if (c.Marketplace == Flipkart) {
            v.Courier = key("marketplace") == u"Flipkart_Advantage" ? QStringLiteral("FBF") : QStringLiteral("Non-FBF");
        }
    });

    step([&] { v.MaterialCentre = materialCentreOf(order, VchType::Sale, c, own, p_MCMappingCol); });

    step([&] {
        if (amazonOrFlipkart)
            v.IsB2B = key("order_type") == u"B2B";
    });
    QString buyerState;
    // The billing state counts only for a B2B order when BilledToDet4B2B is on. marketplaceBuyer
    // picks the city and pin code by the same condition, so the two must change together.
    step([&] { buyerState = amazonOrFlipkart && c.BilledToDet4B2B && v.IsB2B ? key("billing_state_code") : key("state_code"); });

    if (amazonOrFlipkart) {
        v.VchType = VchType::Sale;
        step([&] { v.PartyName = codeName(c.PartyCode, false); });
        step([&] {
            v.MPInvNo = key("marketplace_invoice_num");
            if (s.commonLibrary().blankstr(v.MPInvNo))
                v.MPInvNo = key("invoice_number");
        });
        step([&] { v.IsCentral = isInterState(order, c.Marketplace, own, buyerState); });
        step([&] { v.VchSeries = seriesText(v.IsB2B ? c.B2BSaleVchSeriesCode : c.B2CSaleVchSeriesCode); });
    } else if (c.Marketplace == Shopify) {
        v.VchType = VchType::SaleOrder;
        step([&] { v.VchSeries = seriesText(c.OrderVchSeriesCode); });
        step([&] { v.MPInvNo = key("invoice_number"); });
        step([&] {
            if (c.CreateBill2Party) {
                v.PartyName = text::cut(key("customer_name"), 40);
                v.AccGroup = nameOfCode(c.AccGrpCode);
            } else {
                v.PartyName = codeName(c.PartyCode, false);
            }
        });
        step([&] { v.IsCentral = isInterState(order, c.Marketplace, own, buyerState); });
        step([&] { v.PaymentMode = text::cut(key("payment_mode"), 20); });
        step([&] { v.PaymentGateway = text::cut(key("payment_gateway_name"), 20); });
        step([&] {
            const QString status = key("order_status_id");
            // A blank status is ruled out before it is read as a number. A cancelled order is
            // still built in full.
            v.Cancelled = !s.commonLibrary().blankstr(status) && numberOf(status) == 9;
        });
    }

    step([&] { v.STPTName = nameOfCode(v.IsCentral ? c.CentralSTCode : c.LocalSTCode); });
    // Has to come before billingDetails, whose Flipkart branch fills the state only while it is
    // still empty.
    step([&] { v.ShippingDet.State = GetStateNameFromStateCode(buyerState, key("state")); });
    step([&] { billingDetails(v, order, c, p_VchJSONStr); });

    // Follows the same flag as the sale type chosen above, and tells finishLine whether the unit
    // price comes from the net or the taxable amount.
    const bool taxInclusive = v.IsCentral ? c.IsCentralSTIncl : c.IsLocalSTIncl;
    step([&] {
        const CJsonPtr lines = linesOf(order, VchType::Sale);
        for (qint32 i = 1; lines && i <= lines->Count(); ++i) {
            const CJsonPtr sub = lines->Item(i).toObject();
            udtEEItemData line;
            const ItemFacts facts = startItemLine(line, sub, "marketplace_sku", "suborder_quantity", p_ItemMappingCol);
            step([&] {
                // The order of calls is fixed: shopifyTaxes works on the NetAmt that lineAmounts
                // leaves, and finishLine subtracts the taxes found here.
                lineAmounts(line, sub, c.Marketplace, own, v.IsCentral);
                if (c.Marketplace == Shopify)
                    shopifyTaxes(line, v.IsCentral, facts);
            });
            step([&] { finishLine(line, taxInclusive); });
            v.ItemDataEntries.Add(line);
        }
    });

    if (c.Marketplace == Shopify) {
        step([&] {
            const double charge = numberOf(key("total_shipping_charge"));
            if (charge <= 0)
                return;
            const QString name = nameOfCode(c.ShippingMasterCode);
            // Without shipping tax the charge becomes a plain amount entry and the step ends;
            // otherwise it goes on as an item line.
            if (!c.ChargeShippingTax) {
                udtEEBSData bs;
                bs.Name = name;
                bs.Amt = charge;
                v.BSDataEntries.Add(bs);
                return;
            }
            udtEEItemData line;
            line.Name = name;
            line.Qty = 1;
            ItemFacts facts;
            step([&] {
                facts = itemFacts(name);
                line.UnitName = facts.unitName;
                itemQuantities(facts, line.Qty, line.QtyMainUnit, line.QtyAltUnit);
            });
            // The charge is taken as including its tax, like a product line of quantity 1: 118 at
            // rates 9 and 9 leaves a taxable amount of 100. The rates come from the facts of the
            // item named by ShippingMasterCode.
            line.NetAmt = charge;
            step([&] { shopifyTaxes(line, v.IsCentral, facts); });
            step([&] { finishLine(line, taxInclusive); });
            v.ItemDataEntries.Add(line);
        });
    }
    return v;
}

} // namespace vendora::CCommonFunctions
