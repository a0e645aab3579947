#pragma once

#include "records/general_records.h"
#include "records/store_records.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QString>

// The fees a seller expects a marketplace to charge (ExpenseConfig): commission (expense type 1), closing
// (2) and courier (3) rules of a linked account, each valid from an effective date, and the courier geography
// of a marketplace (4 state to region, 5 Uttar Pradesh city to zone); the items or item groups of an account
// that take the exception closing fee (ItemFCException); and the courier type of a shipment.
//
// "Account" below is the EEMarketplaceID of the nickname (kept in the rule rows' Marketplace column);
// "marketplace" is the marketplace code (1 Amazon, 2 Flipkart), which the geography rows carry. Effective
// dates are stored as the calendar day. A failing statement raises to the caller.
namespace vendora::CCommonFunctions {

// Replaces the rules of the head's nickname, expense type, effective date and category (6 item, 5 item group)
// with the rows, in one transaction. The marketplace code chooses the closing-fee columns. Returns "".
QString SaveConfig4Expense(const udtExpensConfig &Head, qint16 InputMode, const Collection<udtExpensConfig> &Rows,
                           qint16 Marketplace);
// Removes those rules; answers False.
bool DeleteConfig4Expense(const QString &Nickname, qint16 ExpenseType, const QDateTime &EffectiveDate, qint16 Rectype);
// Those rules as the configuration grid shows them (the key fields left empty).
Collection<udtExpensConfig> LoadConfig4Expense(const QString &Nickname, qint16 ExpenseType,
                                               const QDateTime &EffectiveDate, qint16 Rectype, qint16 Marketplace);
// 2 (modify) when the account has rules of the type from that date, else 1 (add).
qint16 GetInputMode(const QString &Nickname, const QDateTime &Date, qint16 ExpenseType);
// The latest effective date of the account's rules of the type (of the category too, except for closing
// fees): "Last updated on: " and the date, or "" without one; and as a date, the books' beginning without
// one.
QString GetMaxDate4ExpenseConfig(const QString &Nickname, qint16 ExpenseType, qint16 Rectype);
QDateTime GetMaxDate4ExpenseConfigtxt(const QString &Nickname, qint16 ExpenseType, qint16 Rectype);

// The default closing fees (four Amazon slabs, one Flipkart row) from the date, written once: False, and
// nothing written, when the account already has rules of the type.
bool SaveDefaultValues(const QString &Nickname, qint16 ExpenseType, qint16 Marketplace, const QDateTime &Date);
// Every rule of the account and type, by the marketplace's closing-fee columns.
Collection<udtExpensConfig> LoadDefaultVal(const QString &Nickname, qint16 ExpenseType, qint16 Marketplace);

// The default regions of Amazon's and Flipkart's states, and Amazon's Uttar Pradesh zones, each written when
// the marketplace has no such rows yet. A state the company lacks is stored with code 0.
void SaveDefaultRegions(qint16 Marketplace);
void SaveDefaultZone(qint16 Marketplace);
// Geography rows (udtgeneral: I1 marketplace, I3 expense type 4 or 5, L1 state code, I2 region, L2 city
// code, I4 zone). Saving adds one row and returns ""; deleting removes every row of the marketplace and type.
QString SaveRegion(const udtgeneral &Region);
QString SaveZone(const udtgeneral &Zone);
void DeleteRegion(const udtgeneral &Region);
void DeleteZone(const udtgeneral &Zone);
// The rows with the state's name (S1) and region text (S2); zones also the city (S3) and zone text (S4).
Collection<udtgeneral> LoadRegion(qint16 Marketplace);
Collection<udtgeneral> LoadZone(qint16 Marketplace);

// Excepted items and item groups (udtgeneral: S2 nickname, I1 master type, L1 master code; loading also S1
// the master's name). Saving returns "", deleting (every row of the nickname and master type) False.
QString SaveFCExpense(const udtgeneral &Exception);
Collection<udtgeneral> LoadFCExpense(const QString &Nickname, qint16 MasterType);
bool DeleteFCExpense(qint16 MasterType, const QString &Nickname);

// The courier region and zone of a place: in Uttar Pradesh by its city (region 1, zone 1 for a city the
// marketplace has no row of); elsewhere by the state's region row (zone 0), False when there is none or
// when the state is unknown (code 0) and the outputs keep their values. The nickname is not used. A database
// error raises.
bool GetRegionAndZone(const QString &Nickname, qint32 Marketplace, qint32 StateCode, const QString &City,
                      qint16 &Region, qint16 &Zone);
// "LOCAL", "REGIONAL" or "NATIONAL" for a shipment of an Amazon (1) or Flipkart (2) seller, "" for another
// marketplace. Two places share a region only when both have one. A database error raises, so that it is
// never mistaken for an answer.
QString GetCourierType(const QString &Nickname, qint32 Marketplace, qint32 SellerStateCode, const QString &SellerCity,
                       qint32 BuyerStateCode, const QString &BuyerCity);

} // namespace vendora::CCommonFunctions
