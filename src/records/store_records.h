#pragma once

#include "runtime/text.h"

#include <QDateTime>
#include <QString>

// Records of the add-on's stores: posted vouchers and the host's external-data row, returned goods under
// verification, settlements with their lines and expenses, and the expected-fee rules. Field names, types
// and order are those of the public records.
namespace vendora {

// A host voucher found for an order or a settlement.
struct udtEEVchDet
{
    qint32 VchCode = 0;
    QDateTime VchDate = zeroDate();
    QString VchNo; // trimmed
    bool Cancelled = false;
};

// The host's external-data row that marks a voucher as written by the add-on.
struct udtExternalData
{
    bool DataFound = false;
    QString AppName;
    bool CanEditKeyData = false;
    bool CanDeleteKeyData = false;
    QString C1;
    bool B1 = false;
    qint16 I1 = 0;
    qint32 L1 = 0;
    double D1 = 0;
    QDateTime DT1 = zeroDate();
    bool Connected = false;
    qint32 tmpConnectedCode = 0;
    qint16 tmpKeyType = 0;
    qint32 tmpKeyCode = 0;
    qint16 WarningType = 0;
    QString C2;
};

// One returned order line under physical verification.
struct udtPhyGoodsRet
{
    qint32 VchCode = 0;
    QDateTime OrderDate = zeroDate();
    QString OrderID;
    QString OrderItemID;
    QString ItemName;
    double Qty = 0;
    double Amt = 0;
    QDateTime ReturnDate = zeroDate();
    double PhyQty = 0;
    double LostQty = 0;
    QString Remarks;
    QString VchNo;
    qint16 Days = 0;
};

// One settlement (a payment the marketplace transferred) and its totals.
struct udtPymtSum
{
    qint32 VchCode = 0; // the posted settlement journal; 0 until posted
    QString SettlementID;
    QDateTime SettlementDate = zeroDate();
    double SettledAmt = 0;
    QString EEPaymentID;
    QString jsonSum;
    QString jsonDet;
    double NetSales = 0;
    double ExpAmt = 0;
    double TDSAmt = 0;
    double TCSIGSTAmt = 0;
    double TCSCGSTAmt = 0;
    double TCSSGSTAmt = 0;
    double ServiceExp = 0;
    double MiscInc = 0;
    double PrevHoldAmt = 0;
    double CurrHoldAmt = 0;
    double ShortAndExcessAmt = 0;
    double CommissionExp = 0;
    double CourierExp = 0;
    double FixedFeeExp = 0;
    double CollectionFeeExp = 0;
    double OtherExp = 0;
    double Pybl2Amazon = 0;
};

// One settlement line of an order item.
struct udtPymtDet
{
    QString SettlementID;
    QString EEPaymentID;
    QString OrderID;
    QDateTime OrderDate = zeroDate();
    QString OrderItemID;
    double SaleAmt = 0;
    QString Type;
    double SettledAmt = 0;
    double TaxableExp = 0;
    double CGSTAmt = 0;
    double SGSTAmt = 0;
    double IGSTAmt = 0;
    double TDSAmt = 0;
    double TCSIGSTAmt = 0;
    double TCSCGSTAmt = 0;
    double TCSSGSTAmt = 0;
    double MiscInc = 0;
    double RefundAmt = 0;
};

// One named expense of a settlement (no order id) or of one order-item line.
struct udtExpense
{
    QString SettlementID;
    QString EEPaymentID;
    QString OrderID;
    QString OrderDate; // as text
    QString OrderItemID;
    QString ExpenseName;
    double ExpenseAmt = 0;
};

// One expected-fee rule as the configuration grid shows it; also the head of a save.
struct udtExpensConfig
{
    QString Nickname;
    qint16 Marketplace = 0; // the account's EEMarketplaceID, not the marketplace code
    qint16 ExpenseType = 0;
    qint16 Category = 0; // 6 item, 5 item group
    QDateTime Date = zeroDate();
    QString Item;
    double Commission = 0;
    double PriceFrom = 0;
    double PriceUpto = 0;
    double EasyShipPrice = 0;
    double SelfShipPrice = 0;
    double FBAPrice = 0;
    double FCExceptionPrice = 0;
    QString FullfillmentType; // shipping-type text
    double Local = 0;
    double Regional = 0;
    double National = 0;
    double FBF = 0;
    double NonFBF = 0;
    double Exception = 0;
};

} // namespace vendora

namespace vendora::CCommonFunctions {

// Each reset sets every field of its record to zero, the zero date or empty text.
void InitUdtPhyGoodsRet(udtPhyGoodsRet &udtGoodsRet);
void InitPymtSumUDT(udtPymtSum &udtSum);
void InitPymtDetUDT(udtPymtDet &udtDet);
void InitUDTExpense(udtExpense &udtExp);

} // namespace vendora::CCommonFunctions
