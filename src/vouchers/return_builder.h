#pragma once

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"

#include <QString>

namespace vendora::CCommonFunctions {

// One downloaded return of an Amazon or Flipkart account (JSON text) as a sale return (3): the marketplace's
// credit note with its lines, the buyer of the forward shipment, and the sale being returned (the sale posted
// for the order through the add-on, with its code, date, taxable amount and tax from the host; else the
// return's own invoice number and date). The mapping collections are those of the order builder. Never
// fails and shows no message: a step whose JSON or host call fails leaves its fields empty and the next
// step runs. Every line starts from an empty line record.
udtEEInvVchData JSON2VchData4Return(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet);

} // namespace vendora::CCommonFunctions
