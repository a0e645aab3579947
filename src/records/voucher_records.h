#pragma once

#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QString>

// The voucher record that carries one marketplace document (a sale, sale order, sale return or cashback
// note) from the builder that reads the downloaded JSON to the writer of the voucher XML and on to the store
// of posted vouchers, with its parts. Field names, types and order are those of the public records; a field
// that a builder does not fill keeps its empty value.
namespace vendora {

// The buyer's billing details.
struct udtShippingDet
{
    qint16 GSTRepBasis = 0; // 1 Amazon and Flipkart, 0 Shopify
    QString City;
    QString State; // a host state master's name
    QString Pincode;
    qint16 TypeOfDealer = 0; // 1 registered (B2B) buyer
    QString GSTIN;
    QString CustomerName; // at most 40 characters
    QString Address1;
    QString Address2;
    QString Address3;
    QString Address4;
    QString Email;
    QString ContactNum;
    QString stateCode; // two-digit GST state code (notes)
};

// One item line.
struct udtEEItemData
{
    QString Name; // host item name, at most 40 characters
    QString PrintName;
    QString Group;
    QString HSNCode;
    double Price = 0;
    QString TaxCategory;
    double TaxRate = 0;  // integrated rate, or the central half of a local rate
    double TaxAmt = 0;
    double TaxRate1 = 0; // state half of a local rate; 0 inter-state
    double TaxAmt1 = 0;
    double TaxableAmt = 0; // NetAmt less both taxes
    double Qty = 0;
    double QtyMainUnit = 0;
    double QtyAltUnit = 0;
    double CessAmt = 0;
    double NetAmt = 0; // the line's amount including tax
    QString OrderItemID; // empty for a shipping line
    QString UnitName;
    bool Exempted = false; // no tax on the line (both rates then 0)
    QString SKU;
};

// One bill-sundry line.
struct udtEEBSData
{
    QString Name;
    double Amt = 0;
};

// The sale voucher a return refers to.
struct EEudtOrgSalePurcDet
{
    QString VchNo;
    QDateTime VchDate = zeroDate();
    double TaxableAmt = 0;
    double TaxAmt = 0;
    double TaxAmt1 = 0;
    qint32 VchCode = 0;
};

// GST detail of the one line of a debit or credit note.
struct udtEEItemGSTDet
{
    double ActualSaleAmt = 0;
    double TaxableAmt = 0;
    double TaxPercent = 0;
    double TaxPercent1 = 0;
    double SchgPercent = 0;
    double AddSchgPercent = 0;
    double TaxAmt = 0;
    double TaxAmt1 = 0;
    double SchgAmt = 0;
    double AddSchgAmt = 0;
    double AdvanceAmt = 0;
    qint16 ZeroTaxType = 0;
    bool TaxOnMRP = false;
    qint32 ItemCode = 0;
    double ItemMainQty = 0;
    double ItemAltQty = 0;
    qint16 ItemSrNo = 0;
    QString HSNCode;
    qint32 VchCode = 0;
    QString UnitName;
    QString SENO;
    qint32 TaxCategoryCode = 0;
    qint16 ITCEligibility = 0;
    QString OrgVchNo;
    QDateTime OrgVchDate = zeroDate();
    qint16 RCMNature = 0;
    qint16 DCNoteSection = 0;
    qint32 tmpRCMPartyCode = 0;
    QString RCMPartyName;
    QString RCMAccName;
    QString RCMGSTIN;
    double StateCessAmt = 0;
    qint16 ITCClaimedStatus = 0;
    qint16 ITCClaimedMonth = 0;
    qint16 GSTR2BStatus = 0;
    qint16 GSTR2BMonth = 0;
    qint16 GSTR2BYear = 0;
    qint32 tmpRCMAccCode = 0;
    QString tmpItemName;
    QString tmpMainUQC;
    QString tmpAltUQC;
    qint32 tmpUnitCode = 0;
    qint32 tmpSPAccCodeForGST = 0;
};

// GST summary of a debit or credit note.
struct udtEEVchGstSum
{
    qint32 VchCode = 0;
    qint16 LocType = 0;
    qint32 STPTCode = 0;
    qint32 PartyCode = 0;
    QString PartyStateTinDigit;
    qint32 PartyStateCode = 0;
    QString BDStateTinDigit;
    qint32 BDStateCode = 0;
    QString GSTIN;
    QString OrgVchNo;
    QDateTime OrgVchDate = zeroDate();
    QDateTime VchDate = zeroDate();
    qint32 VchSeriesCode = 0;
    QString VchNo;
    qint16 VchType = 0;
    Collection<udtEEItemGSTDet> ItemGSTDetCol;
    qint16 SumBasis = 0;
    qint16 RecType = 0;
    qint16 DrCrReason = 0;
    qint16 GSTRepBasis = 0;
    QString PartyName;
    QString POSStateTinDigit;
    qint32 POSStateCode = 0;
    qint16 TypeOfDealer = 0;
    udtEEItemGSTDet ItemGSTDet;
};

// The accounts of a sale type (notes).
struct udtSTPTMast
{
    qint16 Mastertype = 0;
    QString Name;
    qint16 Type = 0;
    QString SalePurcAccName;
    QString TaxAccName;
    QString TaxAccName1;
};

// One account line of an accounting voucher: a signed amount, above zero a debit.
struct udtEEAccData
{
    QString Name;
    double Amt = 0;
    QString ShortNar;
    double AmtMainCur = 0;
};

// A journal voucher (host voucher type 16) that records one marketplace settlement.
struct udtEEAccVchData
{
    QString VchSeries; // the series text as the host shows it
    QDateTime VchDate = zeroDate();
    QString SettlementID;
    Collection<udtEEAccData> AccDataEntries; // in posting order
    QString VchNo; // empty for a new journal; the existing journal's number when it is replaced
};

// One marketplace voucher of host voucher type 9 (sale), 12 (sale order), 3 (sale return), 17 (debit note)
// or 18 (credit note).
struct udtEEInvVchData
{
    QString VchSeries;
    QString OrderID;
    QDateTime OrderDate = zeroDate();
    QString MaterialCentre;
    qint16 VchType = 0;
    QString MPInvNo;
    QDateTime MPInvDate = zeroDate();
    QString PartyName;
    QString STPTName;
    QString AccGroup;
    udtShippingDet ShippingDet;
    Collection<udtEEItemData> ItemDataEntries;
    Collection<udtEEBSData> BSDataEntries;
    QDateTime ReturnDate = zeroDate();
    QString MPCrNoteNo;
    QDateTime MPCrNoteDate = zeroDate();
    EEudtOrgSalePurcDet OrgSalePurcDet;
    QString PaymentMode;    // at most 20 characters
    QString PaymentGateway; // at most 20 characters
    bool Cancelled = false;
    bool IsB2B = false;
    bool IsCentral = false; // inter-state supply
    udtEEVchGstSum VchGSTSum;
    Collection<udtEEAccData> AccDataEntries;
    qint16 GSTRectype = 0; // 51 debit note, 52 credit note
    udtSTPTMast tmpSTPTMast;
    QString Courier;
};

// Host voucher types of the marketplace vouchers.
namespace VchType {
inline constexpr qint16 SaleReturn = 3;
inline constexpr qint16 Sale = 9;
inline constexpr qint16 SaleOrder = 12;
inline constexpr qint16 Journal = 16;
inline constexpr qint16 DebitNote = 17;
inline constexpr qint16 CreditNote = 18;
} // namespace VchType

// Host master types the voucher building reads or creates.
namespace MasterType {
inline constexpr qint16 AccountGroup = 1;
inline constexpr qint16 Account = 2;
inline constexpr qint16 ItemGroup = 5;
inline constexpr qint16 Item = 6;
inline constexpr qint16 BillSundry = 9;
inline constexpr qint16 MaterialCentre = 11;
inline constexpr qint16 SaleType = 13;
inline constexpr qint16 Series = 21;
inline constexpr qint16 TaxCategory = 25;
inline constexpr qint16 State = 56;
} // namespace MasterType

// Marketplace codes of a linked account and its configuration.
namespace MarketplaceCode {
inline constexpr qint16 Amazon = 1;
inline constexpr qint16 Flipkart = 2;
inline constexpr qint16 Shopify = 3;
inline constexpr qint16 EasyEcom = 4;
} // namespace MarketplaceCode

} // namespace vendora
