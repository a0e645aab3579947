#pragma once

#include "records/config_records.h"
#include "records/store_records.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QString>

// The add-on's record of downloaded settlements: one EcomSettlement row per settlement, its settlement-level
// expenses (EcomSettlementExp), its order-item lines (EcomSettlementItem) and their expenses
// (EcomSettlementItemExp). Every row carries the account (marketplace, EEMarketplaceID) and its location key;
// EEPaymentID with the account and location identifies a stored settlement. Dates are stored as the calendar
// day, so that the reports' date-only bounds take every row of their last day.
//
// Statements go through the host's query services in the host's flavour; rows are written through its
// query generator. Text values enter a statement only as the host's quoted literals.
namespace vendora::CCommonFunctions {

// Each writer inserts its rows (none for an empty collection). A failure is shown through the host's
// message object (its description alone, no title) and answers False; the rows written before it stay.
bool SaveDataInEcomSettlement(const udtPymtSum &PymtSum, const udtEEMPDet &MPDet);
bool SaveDataInEcomSettlementExpenses(const Collection<udtExpense> &Expenses, const udtEEMPDet &MPDet);
bool SaveDataInEcomSettlementItem(const Collection<udtPymtDet> &Lines, const udtEEMPDet &MPDet);
// One inner collection per order-item line, in the order of the lines.
bool SaveDataInEcomSettlementItemExpenses(const Collection<Collection<udtExpense>> &LineExpenses,
                                          const udtEEMPDet &MPDet);

// Removes the rows of one settlement of the account at the location from the four tables, all or none;
// returns an empty text. A failure raises.
QString DeleteAllData4EEPaymentID(const QString &EEPaymentID, qint16 EEMarketplaceID, const QString &LocationKey);

// Whether the account has stored a settlement of that number (at any of its locations).
bool CheckIfSettlementExistsInDB(const QString &SettlementID, qint16 EEMarketplaceID);
// Whether the settlement of that payment id of the account has a posted journal: its code, number (trimmed)
// and date.
bool CheckIfSettlementJVExists(const QString &EEPaymentID, udtEEVchDet &VchDet, qint16 EEMarketplaceID);
// The latest stored settlement date of the account in the open year; without one, found is False and the
// result is the start of the open year.
QDateTime GetLastSettlementDate4Nickname(qint16 EEMarketplaceID, bool &Found);

} // namespace vendora::CCommonFunctions

namespace vendora::store {

// Replaces one settlement of the account at its location: the old rows removed and the settlement with its
// expenses, lines and line expenses written, in one transaction. False when any statement failed (the writer
// that failed has shown why); then nothing has changed and the old rows are still there.
bool replaceSettlement(const udtPymtSum &PymtSum, const Collection<udtExpense> &Expenses,
                       const Collection<udtPymtDet> &Lines, const Collection<Collection<udtExpense>> &LineExpenses,
                       const udtEEMPDet &MPDet);

} // namespace vendora::store
