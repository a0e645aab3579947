#pragma once

#include "runtime/collection.h"

#include <QString>
#include <QStringView>

// The add-on's small vocabularies: integer codes to the texts shown in lists, grids and reports and back,
// the aggregator's state codes, and the list texts of the host's voucher optional fields and item
// descriptions. Every comparison is exact (case and blanks count). Screens, reports and stores call these
// instead of writing the texts out, so each vocabulary has one source.
namespace vendora::CCommonFunctions {

// Marketplaces: 1 "Amazon", 2 "Flipkart", 3 "Shopify", 4 "EasyEcom"; other codes give "", other texts 0.
QString MarketplaceInt2Str(qint32 Code);
qint16 MarketplaceStr2Int(const QString &Str);

// Order settlement status: 1 "Reconciled", 2 "Payment Awaited", 3 "Partially Reconciled" (the two words of
// the third joined by a no-break space, U+00A0); other codes give "", other texts 0.
QString OrderStatusInt2Str(qint32 Code);
qint16 OrderStatusStr2Int(const QString &Str);

// Goods-return entry types: 1 "Pending For Verification", 2 "Lost", 3 "Fully Adjusted"; others "" and 0.
QString GoodsReturnEntryTypeInt2Str(qint32 Code);
qint16 GoodsReturnEntryTypeStr2Int(const QString &Str);

// Expense types: 1 "Commission-fees", 2 "Closing-fees", 3 "Courier-fees"; others "" and 0.
QString GetExpenseCode2Str(qint16 Code);
qint16 GetExpenseStr2Code(const QString &Str);

// Shipping types of the fee rules: 1 "EasyShip", 3 "FBA"; others "" and 0 (self-shipping has no code here).
QString GetShippingTypeCode2Str(qint16 Code);
qint16 GetShippingTypeStr2Code(const QString &Str);

// Courier regions: 1 to 4 "Region-1" to "Region-4". Any other code reads as "Region-4" and any other text
// as 4: a state outside the first three regions counts as the fourth.
QString GetRegionCode2Str(qint16 Code);
qint16 GetRegionStr2Code(const QString &Str);

// Courier zones: 1 "Zone-A", 2 "Zone-B"; any other code reads as "Zone-B", any other text as 2.
QString GetZoneCode2Str(qint16 Code);
qint16 GetZoneStr2Code(const QString &Str);

// Fee checks: 1 "Overcharged", 2 "Undercharged"; any other code reads as "Undercharged", any other text as 2.
QString GetOverUnderChargeCode2Str(qint16 Code);
qint16 GetOverUnderChargeStr2Code(const QString &Str);

// Courier cities of Uttar Pradesh: 1 "Ayodhya" ... 8 "Varanasi"; others "" and 0.
QString GetCityCode2Str(qint16 Code);
qint16 GetCityStr2Code(const QString &Str);

// The order-aggregation service's two-letter code of a state name; any name not in the table gives "DL".
// Fine for display and look-ups; never use it to create an account or a location, where an unknown state
// would silently register the seller in Delhi.
QString GetEEStateCode(const QString &StateName);

// The same table, but a name not in it gives empty text, so that whoever creates an account or a location
// from a state name can refuse an unknown state instead of sending another state's code.
QString GetEEStateCodeIfKnown(const QString &StateName);

// For creating an account or a location at the order-aggregation service: the state's code, or false with an
// error text that names the unknown state, for the caller to show instead of creating anything.
bool GetEEStateCode4NewAccount(const QString &StateName, QString &StateCode, QString &ErrStr);

// Host voucher optional field "OF" + n <-> list text "Voucher Optional Field " + n; host item description
// "Description" + n <-> list text "Item Description " + n. Blank input gives empty text.
QString VchOFTavo2ListVal(const QString &TavoVal);
QString VchOFList2TavoVal(const QString &ListVal);
QString ItemDescTavo2ListVal(const QString &TavoVal);
QString ItemDescList2TavoVal(const QString &ListVal);

// New collections of the 20 list texts "Voucher Optional Field 1" ... "20" and "Item Description 1" ... "20".
Collection<QString> GetVchOFCol();
Collection<QString> GetItemDescCol();

} // namespace vendora::CCommonFunctions

namespace vendora::ShippingText {

// The fulfilment types as stored with a posted order (its courier column) and compared by the fee checks.
inline constexpr QStringView EasyShip = u"EasyShip";
inline constexpr QStringView SelfShip = u"SelfShip";
inline constexpr QStringView FBA = u"FBA";

} // namespace vendora::ShippingText
