#pragma once

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"

#include <QString>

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

} // namespace vendora::vouchers
