#pragma once

#include "records/config_records.h"
#include "records/store_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QString>

// The add-on's record of every marketplace document posted as a host voucher (EcomOrderHeader, one row per
// voucher, and EcomOrderBody, one row per order line), the host's external-data row and external flag of
// such a voucher, the look-ups that read them back (existing vouchers, last order dates, item names and
// order amounts), and the physical verification of returned goods.
//
// Statements go through the host's query services in the host's flavour; rows are written through its
// query generator. Text values enter a statement only as the host's quoted literals.
namespace vendora::CCommonFunctions {

// The external-data row of a voucher (key type 1) as the posting screens write it.
inline constexpr qint16 ExternalKeyVoucher = 1;

// Records one posted voucher: replaces the voucher's header row and its line rows (lines with a blank order
// item id get none). The replacement is one transaction: when a statement fails nothing changes and the
// failure reaches the caller.
void SaveInvVchMetaData(const udtEEInvVchData &VchData, const udtMPConfig &Config, const QString &VchJSON,
                        qint32 VchCode);

// Inserts or updates the host's external-data row of the key.
void SaveExternalData(qint16 KeyType, qint32 KeyCode, const udtExternalData &Data);

// The external-data row the posting screens write for a voucher posted by the add-on.
udtExternalData PostedVoucherExternalData(qint32 VchCode);

// Sets the host's external flag of a voucher; returns an empty text.
QString UpdateExternalDataFlagInTran1(qint32 VchCode, bool Flag);

// Whether the order already has a voucher of that type for that account at that location: a sale order by
// its order id, every other type by its order id and document number (the marketplace invoice or credit-note
// number). A blank id or number answers False at once. Found: the voucher's code, number (trimmed), date
// and cancelled flag.
bool CheckIfVchExists(const QString &OrderID, const QString &MPInvNo, qint16 VchType, udtEEVchDet &VchDet,
                      qint16 EEMarketplaceID, const QString &LocationKey);

// The latest stored order date of the account in the open year (returns count: their date is stored as the
// order date); without one, found is False and the result is the start of the open year.
QDateTime GetLastOrderDate4Nickname(qint16 EEMarketplaceID, bool &Found);
// The same for sale returns only.
QDateTime GetLastReturnDate4Nickname(qint16 EEMarketplaceID, bool &Found);

// The host item name of a posted order line, searched in the open year and then year by year; "" when no
// posted voucher has the line.
QString GetItemNameFromOrderDet(const QString &OrderID, const QString &OrderItemID, const udtEEMPDet &MPDet);

// Totals of one order (or one order line when an order-item id is given) over all financial years: sales,
// refunds, settlement expenses and settled amounts, each only when asked for, and the expenses without TDS
// and TCS (with or without their GST).
void GetSaleRefundExpenseSettledAmt4Order(double &SaleAmt, double &RefundAmt, double &ExpenseAmt, double &SettledAmt,
                                          bool IncludeSale, bool IncludeReturn, bool IncludeExpense,
                                          bool IncludeSettled, bool TaxInclusive, const udtEEMPDet &MPDet,
                                          const QString &OrderID, const QString &OrderItemID,
                                          double &ExpenseAmtWithoutTdsTcs, bool IncludeGST);

// The returned order lines of an account within the period for physical verification, filtered by the
// ticked entry types (none ticked: every line) and the voucher-series group, ordered by return date and
// voucher.
Collection<udtPhyGoodsRet> GetGoodsReturnVerificationCol(const udtEEMPDet &MPDet, const QDateTime &StartDate,
                                                          const QDateTime &EndDate, bool FullyAdjusted, bool Lost,
                                                          bool PendingForVerify, qint32 VchSeriesGrpCode);

// Stores the verification of one returned line (received and lost quantities, remarks, who and when). A
// failure is shown through the host's message object and not raised.
void SaveGoodsReturnVerificationCol(const udtPhyGoodsRet &Line);

} // namespace vendora::CCommonFunctions

namespace vendora::store {

// What follows a successful post of a marketplace voucher, in the order the posting screens keep: the
// voucher marked as external, its external-data row, then its header and line rows; one transaction, so a
// failure (which raises) leaves none of them.
void recordPostedVoucher(const udtEEInvVchData &VchData, const udtMPConfig &Config, const QString &VchJSON, qint32 VchCode);

} // namespace vendora::store
