#pragma once

#include "vouchers/order_lookups.h"

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"
#include "services/cjson.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vendora::CCommonFunctions {

// One downloaded order (JSON text) as a voucher record: a sale (9) for an Amazon or Flipkart account, a sale
// order (12) for a Shopify account. The mapping collections give the host item of a marketplace SKU and the
// host material centre of a warehouse id (each keyed by its first 40 characters). Never fails and shows no
// message: a step whose JSON or host call fails leaves its fields empty and the next step runs. On the way
// it may create a state master the company lacks and, for Shopify, the billing party.
udtEEInvVchData JSON2VchData4Order(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                   const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet);

} // namespace vendora::CCommonFunctions

namespace vendora::vouchers {

// The step runner of the builders: runs one step and swallows a run-time failure of it, so the record keeps
// what the step had not filled and the next step runs.
template<typename F>
void step(F &&body)
{
    try {
        body();
    } catch (const RuntimeError &) {
    }
}

// The voucher's name of a master code ("" when no master has it), and a series' text as vouchers show it.
QString nameOfCode(qint32 code);
QString seriesText(qint32 seriesCode);
// Whether the buyer's state code is the company's own: the host's GST digits of the company's state
// compared with it; a company state without digits counts as local.
bool isLocalByState(const QString &buyerStateCode);
// The host item of a marketplace SKU by the mapping (looked up by its first 40 characters), else the SKU;
// cut to 40 characters.
QString itemNameOf(const QString &sku, const Collection<QString> &itemMapping);
// What a line's amounts give: TaxableAmt as NetAmt less both taxes, the price per unit (of the amount with
// tax when the supply's sale type includes tax, else of the taxable amount) and the exemption of a line
// without tax.
void finishLine(udtEEItemData &line, bool taxInclusive);

// The first facts of a line of an order or return: its order-item id, SKU, host item (by the mapping),
// unit and quantities; gives the item's facts for the line's taxes.
ItemFacts startItemLine(udtEEItemData &line, const CJsonPtr &src, const char *skuKey, const char *qtyKey,
                        const Collection<QString> &itemMapping);
// The calendar day of a date text of the service (the time of day dropped), as the host puts dates
// together.
QDateTime calendarDate(const QString &dateText);
// A custom field of a line (custom-field list or meta object, by the kind) as a number.
double customNumber(const CJsonPtr &fields, const char *name, qint16 kind);
// The supply test of a line's own tax fields: the integrated tax above 0 means inter-state, else the central
// tax above 0 intra-state; no answer when both are 0.
std::optional<bool> taxTest(const CJsonPtr &fields, qint16 kind, const char *integratedKey, const char *centralKey);
// The material centre of a downloaded order or return: with material centres kept and a per-warehouse
// configuration, the warehouse (the own account's top-level id, else the first line's, cut to 40) as mapped,
// or the warehouse id itself; otherwise the configured material centre.
QString materialCentreOf(const CJsonPtr &doc, qint16 kind, const udtMPConfig &c, bool ownAccount,
                         const Collection<QString> &mcMapping);

// The keys of the buyer's details: those of an order, or those of the forward shipment of a return.
struct BuyerKeys
{
    const char *billingCity, *city, *billingPin, *pin, *customerName, *billingAddress1, *billingAddress2, *address1,
        *address2;
};
extern const BuyerKeys OrderBuyerKeys;
extern const BuyerKeys ReturnBuyerKeys;
// The buyer's details of an Amazon or Flipkart document: the bill-to address for a B2B buyer when the
// configuration asks for it, else the delivery address; the GSTIN and dealer type of a B2B buyer. Other
// marketplaces get nothing here.
void marketplaceBuyer(udtEEInvVchData &v, const CJsonPtr &doc, const udtMPConfig &c, const BuyerKeys &k);

} // namespace vendora::vouchers
