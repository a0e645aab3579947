#pragma once

#include "records/config_records.h"
#include "services/cjson.h"

#include <QString>

// Readers of a downloaded order or return. The kind of JSON is named by a voucher type: 9 (and 17 for the
// seller GSTIN) an order, whose lines are "suborders" carrying a "custom_fields" list of field_name and
// field_value pairs; 3 (and 18 for the seller GSTIN) a return, whose lines are "items" carrying a "meta"
// object. A missing key reads as empty text; text that is not JSON reads as far as it could be read.
namespace vendora::CCommonFunctions {

// A custom field of a line: kind 9, the value of the last entry of the list with exactly that name; kind
// 3, the member of the meta object; empty when absent and for any other kind.
QString GetCustomFieldsData(const QString &p_jsonStr, const QString &p_FldName, qint16 p_Vchtype);
// The seller GSTIN of the first line.
QString GetSellerGSTINFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype);
// The warehouse id of the first line; the configured material centre's name when it is blank, or "NA" in
// any letter case on a Flipkart configuration.
QString GetWarehouseNameFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype, const udtMPConfig &p_udtConfig);
// Whether the first line is flagged as cashback ("1", blanks around it ignored).
bool GetCashbackFromVchJSON(const QString &p_VchJSON, qint16 p_Vchtype);

} // namespace vendora::CCommonFunctions

// The same readers on a parsed document, for the builders, which parse an order once.
namespace vendora::vouchers {

// The text parsed into a new document; a malformed text gives what was read before the fault.
CJsonPtr parseJson(const QString &text);
// A member as text ("" when the document is null or the member missing).
QString textOf(const CJsonPtr &doc, const QString &key);
// A member that is an object or array; null when it is not one.
CJsonPtr childOf(const CJsonPtr &doc, const QString &key);
// The lines of an order (kind 9, 17: "suborders") or a return (kind 3, 18: "items"); null when not a list.
CJsonPtr linesOf(const CJsonPtr &doc, qint16 kind);
// The first line; null when there is none.
CJsonPtr firstLineOf(const CJsonPtr &doc, qint16 kind);
// The custom-field list (kind 9) or meta object (kind 3) of a line.
CJsonPtr lineFieldsOf(const CJsonPtr &line, qint16 kind);
// GetCustomFieldsData on a custom-field list or meta object.
QString customField(const CJsonPtr &fields, const QString &name, qint16 kind);
QString sellerGstin(const CJsonPtr &doc, qint16 kind);
QString warehouseName(const CJsonPtr &doc, qint16 kind, const udtMPConfig &config);
bool cashback(const CJsonPtr &doc, qint16 kind);

} // namespace vendora::vouchers
