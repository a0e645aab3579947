#pragma once

#include "host/host_object.h"
#include "records/report_options.h"
#include "runtime/collection.h"

#include <QString>

// The report launchers. A menu launcher (the home screen's Reports menu) prepares the options record and
// the host option ids its options screen offers, and hands both with a new report in its wrapper to the
// host's report engine. A drill-down launcher opens the next report at once with the options of the row's
// report. A report whose class is not built yet is not opened: the user is told "This screen is not
// available yet." and the engine is not called.
namespace vendora::ScrReps {

// Report ids.
namespace RepID {
inline constexpr qint16 PaymentReco = 4500;
inline constexpr qint16 SettlementSummary = 4501;
inline constexpr qint16 OrderIDHistoryOnEnter = 4502;
inline constexpr qint16 SettlementDetails = 4503;
inline constexpr qint16 OrdersListing = 4504;
inline constexpr qint16 MPWiseSales = 4505;
inline constexpr qint16 TopSellingSKU = 4506;
inline constexpr qint16 OrderIDHistory = 4507;
inline constexpr qint16 Profitability = 4508;
inline constexpr qint16 GoodsReturnVerification = 4509;
inline constexpr qint16 DateWiseReturn = 4512;
inline constexpr qint16 MonthWiseReturn = 4513;
inline constexpr qint16 MarketplaceWiseReturn = 4514;
inline constexpr qint16 ExpenseReco = 4515;
} // namespace RepID

// Menu launchers, one per report of the Reports menu.
void ShowPaymentRecoRep();             // 4500 "Payment Reconciliation"
void ShowSettlementSummaryRep();       // 4501 "Settlement Summary"
void ShowOrdersListingRep();           // 4504 "List of Orders"
void ShowMPWiseSalesRep();             // 4505 "Marketplace - Item Wise Sales"
void ShowTopSellingSKURep();           // 4506 "Top Selling SKU"
void ShowOrderIDHistoryRep();          // 4507 "Order ID History"
void ShowProfitabilityRep();           // 4508 "Order Item Wise Profitability"
void ShowGoodsReturnVerificationRep(); // 4509 "Goods Returned Verification"
// Asks which of the three return analyses (4512 to 4514) to show, opens it, and asks again until the user
// cancels the question.
void ShowReturnAnalysisRep();
void ShowExpenseRecoRep();             // 4515 "Expense Reconciliation"

// Drill-down launchers: the options of the row's report, already prepared by the caller.
void ShowOrderIDHistoryOnEnter(udtRepOptions &RepOpt);   // 4502
void ShowSettlementDetailsOnEnter(udtRepOptions &RepOpt); // 4503
void ShowOrdersListingOnEnter(udtRepOptions &RepOpt);    // 4504
void ShowMonthWiseReturnOnEnter(udtRepOptions &RepOpt);  // 4513

} // namespace vendora::ScrReps

namespace vendora::CCommonFunctions {

// Hands the options (as "RepOptions" XML) with the option ids to the engine's options screen and then its
// report screen. A run-time error is shown in a plain box ("Run Time Error-" number "-" description).
void ShowRepFlexGrid(const Collection<qint16> &Options, udtRepOptions &RepOpt, qint16 RepID, const host::ObjectPtr &SR);
// Opens the report screen at once (through the options screen only when the user keeps a format of
// user-defined columns for it and the flag asks for that). Traps nothing.
void ShowForm(qint16 RepID, udtRepOptions &RepOpt, const host::ObjectPtr &SR, bool FlagCheckUDFFormatName);
// The host's own report of the id with the options; nothing in the add-on calls it.
void ShowOnEnterTavoRep(qint16 RepID, udtRepOptions &RepOpt);

} // namespace vendora::CCommonFunctions
