#pragma once

#include "runtime/text.h"

#include <QDateTime>
#include <QString>

// The add-on's account at the order-aggregation service, its linked marketplace accounts, their order and
// payment configurations, the seller GSTINs and the host's grid limits: the records the rows of the host's
// `config` table load into. Field names, types and order are those of the public records.
namespace vendora {

// The working account (one, kept in the working state as gEEAccDet).
struct udtEEAccDet
{
    QString EmailID;
    QString EE_LocationID;
    QString EE_EmailID;
    QString EE_Password; // in clear in memory only; stored encrypted
    QString JWT;         // made at every load, never stored
    qint32 UID = 0;      // 0 until the add-on user is registered at the maker service
    bool EEUser = false; // the user's own aggregator account, with locations
    QString X_API_KEY;
};

// One linked marketplace account.
struct udtEEMPDet
{
    qint16 Marketplace = 0; // 1 Amazon, 2 Flipkart, 3 Shopify, 4 EasyEcom
    qint16 EEMarketplaceID = 0;
    QString Nickname;
    QString CredentialID;
    QString S1; // Flipkart user name; Shopify shop domain
    QString S2; // Flipkart password; Shopify API key
    QString S3; // Flipkart seller id; Shopify access token
    QDateTime IntegrationDate = zeroDate();
    QString Loc_LocationID; // location key
    QString Loc_EmailID;
    QString Loc_Password;
    QString JWT; // made at load, never stored
    bool MaintainMultipleGSTIN = false;
    bool Disabled = false;
    QString LocationName;
    QString StatusStr; // shown by the linked-account list, not stored
    QDateTime LastOAuthDate = zeroDate();
    bool MaintainCashBackEntries = false;
    bool Active = false;
};

// One order configuration of a linked account (and of one of its GSTINs when it keeps several).
struct udtMPConfig
{
    qint16 EEMarketplaceID = 0;
    qint16 Marketplace = 0;
    QString Nickname;
    qint32 B2BSaleVchSeriesCode = 0;
    qint32 B2CSaleVchSeriesCode = 0;
    qint32 B2BReturnVchSeriesCode = 0;
    qint32 B2CReturnVchSeriesCode = 0;
    qint32 OrderVchSeriesCode = 0;
    qint32 CentralSTCode = 0;
    qint32 LocalSTCode = 0;
    qint32 MCCode = 0;
    bool CreateBill2Party = false;
    qint32 PartyCode = 0;
    qint32 AccGrpCode = 0;
    bool OrderIDReq = false;
    bool OrderDateReq = false;
    bool OrderItemIDReq = false;
    bool SKUReq = false;
    bool MPInvNoReq = false;
    qint16 MCType = 0;
    QString OrderIDVal;
    QString OrderDateVal;
    QString OrderItemIDVal;
    QString SKUVal;
    QString MPInvNoVal;
    qint16 GSTINID = 0;
    bool IsLocalSTIncl = false;
    bool IsCentralSTIncl = false;
    bool ChargeShippingTax = false;
    qint32 ShippingMasterCode = 0;
    QString LocationKey;
    bool BilledToDet4B2B = false;
    qint32 DebitNoteVchSeriesCode = 0;
    qint32 CreditNoteVchSeriesCode = 0;
    bool CashbackRequired = false;
    QString City;
};

// One payment (settlement) configuration of a linked account.
struct udtPymtConfig
{
    qint16 Marketplace = 0;
    qint16 EEMarketplaceID = 0;
    QString Nickname;
    qint32 JrnlVSCode = 0;
    qint32 PartyLedgerCode = 0;
    qint32 BankLedgerCode = 0;
    qint32 TDSLedgerCode = 0;
    qint32 TCSIGSTLedgerCode = 0;
    qint32 TCSCGSTLedgerCode = 0;
    qint32 TCSSGSTLedgerCode = 0;
    qint32 ShortAndAccessLedgerCode = 0;
    qint32 CommissionExpLedgerCode = 0;
    qint32 CourierExpLedgerCode = 0;
    qint32 FixedFeeExpLedgerCode = 0;
    qint32 CollectionFeeExpLedgerCode = 0;
    qint32 OtherExpLedgerCode = 0;
    qint32 MiscIncLedgerCode = 0;
    qint32 ReserveAccCode = 0; // Amazon only
    QString LocationKey;
};

// One seller GSTIN.
struct udtGSTINDet
{
    QString GSTIN;
    qint16 ID = 0;
};

// The host's grid limits (rectype 15): how many rows each kind of grid holds.
struct udtMaxElmtInGrid
{
    qint16 MaxItem = 0;
    qint16 MaxAcc = 0;
    qint16 MaxBill = 0;
    qint16 MaxBatch = 0;
    qint16 MaxCC = 0;
    qint16 MaxForm = 0;
    qint16 MaxOrder = 0;
    qint16 MaxBS = 0;
};

} // namespace vendora

namespace vendora::CCommonFunctions {

// Resets a link record before it is filled: numbers 0, texts empty, dates the zero date, the GSTIN and
// disabled flags false. MaintainCashBackEntries and Active are left as they are.
void InitMPDetUDT(udtEEMPDet &udtMPDet);

} // namespace vendora::CCommonFunctions
