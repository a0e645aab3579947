#pragma once

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"
#include "services/cjson.h"

#include <QString>

namespace vendora::CCommonFunctions {

// A Flipkart cashback on an order (its JSON text) as a debit note (17), and one on a return as a credit note
// (18): amount-only lines (the order line's "Order_Value", else its selling price; the return line's
// "Return_Value") with their GST split out, the sale type's accounts, the sale the note refers to and the
// note's GST summary. The mapping collections are accepted and not used. Never fails and shows no message.
udtEEInvVchData JSON2VchData4DRNOte(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet);
udtEEInvVchData JSON2VchData4CRNote(const QString &p_VchJSONStr, const Collection<QString> &p_ItemMappingCol,
                                    const Collection<QString> &p_MCMappingCol, const udtMPConfig &p_udtConfigDet);

// "True" or "False": for an order line's custom-field list (kind 9), whether an entry is named exactly so;
// for a return (kind 3) always "True"; for any other kind "False".
QString CheckOrderValueExists(const QString &p_jsonStr, const QString &p_FldName, qint16 p_Vchtype);

// The marketplace invoice number (trimmed) under which the order was posted as a sale through the add-on;
// empty when it was not.
QString GetOrgInvNo4Order(const QString &p_OrderID);

} // namespace vendora::CCommonFunctions

namespace vendora::vouchers {

// What the host gives of the sale a return or note refers to, beyond the record's own fields.
struct SaleLink
{
    bool found = false; // the order was posted as a sale and the host was asked for it
    double totalTax = 0;
    qint32 itemCode = 0;
    QString unitName;
    QString hsnCode;
};

// Ties the record to the sale of its order: the sale's invoice number with the code, taxable amount and date
// the host gives for it; for an order never posted as a sale through the add-on, the record's own invoice
// number and date and no amounts. The record's OrderID, MPInvNo and MPInvDate must be filled.
SaleLink linkToSale(udtEEInvVchData &v, qint32 seriesCode, qint32 partyCode);

// The credit note of a return: its date, the return's date, the returned sale's invoice number and date, and
// the marketplace credit-note number (else the aggregator's).
void creditNoteHeader(udtEEInvVchData &v, const CJsonPtr &ret);

// CheckOrderValueExists on a parsed custom-field list or meta object.
bool hasCustomField(const CJsonPtr &fields, const QString &name, qint16 kind);

} // namespace vendora::vouchers
