/*
 * Opens the reports, either from the menu or as a drill-down from another report. A menu launcher
 * fills a fresh options record, lists the option ids to offer and passes both on with a report
 * object in a CSR wrapper; a drill-down reuses the caller's record and offers no options. Both
 * paths turn the record into XML before the host sees it, so the record must be complete by then.
 * The prompts in the record and the list of ids are set separately, and a change to an option
 * usually touches both.
 */
#include "reports/scr_reps.h"

#include "reports/csr.h"
#include "reports/report_classes.h"

#include "controls/screens.h"
#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"
#include "runtime/wait_cursor.h"
#include "state/code_maps.h"
#include "state/working_state.h"
#include "store/config_rows.h"

namespace vendora::ScrReps {

namespace {

const QString kAll = QStringLiteral("<<-ALL->>");
const QString kDLLName = QStringLiteral("Vendora.ITavoWin");

// The option ids of the host's options screen.
namespace Opt {
inline constexpr qint16 StartDate = 1, EndDate = 2, AnyStartDate = 4, AnyEndDate = 5, Int1 = 57, StartMonth = 262,
                        EndMonth = 266, Branch = 294, VchSeriesGroup = 275, CostBasis = 295, GeneralList = 277,
                        VchNo = 302, Nickname = 336, Chs1 = 351, Chs2 = 352, Bool1 = 400, Bool2 = 401,
                        RoundOffUptoAmt = 659;
} // namespace Opt

// A report object of the class in a new wrapper; none (the user told) when the class is not built.
std::shared_ptr<CSR> wrapperOf(const QString &className)
{
    // Each call makes a new report object, so two launches of the same class share no report
    // state.
    const ReportClassPtr report = reportClasses().make(className);
    if (!report) {
        ws().hostUI().ShowSorryMsg(kScreenNotAvailableText, kScreenNotAvailableTitle);
        return nullptr;
    }
    auto csr = std::make_shared<CSR>();
    // The report is put into the wrapper before the wrapper is returned, so callers get either a
    // filled wrapper or null.
    csr->UpdateCSR(report);
    return csr;
}

void setTitle(udtRepOptions &o, const QString &title)
{
    o.Caption = title;
    o.RepTitle = o.Caption;
}

// The options every menu launcher starts from.
udtRepOptions menuOptions(qint16 repId, const QString &title)
{
    // A local record returned by value: nothing a launcher sets here carries over to the next
    // launch.
    udtRepOptions o;
    CCommonFunctions::InitUdtRepOpt(o, false);
    o.ShowOnLV = o.lvwAllowSorting = o.UsedForScrRepOnly = o.ExternalReport = o.PluginReport = true;
    o.DLLName = kDLLName;
    o.DirectPrintFromGrid = true;
    setTitle(o, title);
    // The engine's options screen and the reports read the id; the menu launchers write it.
    o.RepID = repId;
    return o;
}

// Writes both font flags together, so switching off also clears a forced small font left in a
// record that is used again.
void smallFont(udtRepOptions &o, bool on)
{
    o.SmallFont = on;
    o.ForceSmallFont = on;
}

// The nicknames offered by option 336, the chosen one the first ("<<-ALL->>" when it is offered).
void nicknames(udtRepOptions &o, bool used4Pymt, bool includeDisabled, bool withAll)
{
    Collection<QString> names = CCommonFunctions::GetMPNicknamesCol(used4Pymt, includeDisabled);
    // The entry goes in at position 1, ahead of the accounts, and so becomes the chosen one. With
    // accounts A and B the list is "<<-ALL->>", A, B; without the flag it is A, B and A is chosen.
    if (withAll)
        CCommonFunctions::InsertItemAtIndex(names, kAll, 1);
    VariantCol list;
    for (const QString &n : names)
        list.Add(n);
    o.GeneralList1Col = std::move(list);
    o.strGeneralList1 = QStringLiteral("Select Nickname");
    // With no accounts and no "<<-ALL->>" entry the choice is left empty; the test keeps Item(1)
    // from being asked of an empty list.
    o.tmpGeneralList1 = names.isEmpty() ? QString() : names.Item(1);
}

// Option 277: "<<-ALL->>" and the texts, the first chosen.
void generalList(udtRepOptions &o, const QStringList &texts, const QString &prompt)
{
    VariantCol list;
    // Added first, which moves the texts down by one: the text made from code 1 is item 2 of the
    // list, and that from code 3 is item 4. A list position is therefore not the code.
    list.Add(kAll);
    for (const QString &t : texts)
        list.Add(t);
    o.GeneralListCol = std::move(list);
    o.strGenralList = prompt;
    o.tmpGeneralList = kAll;
}

// Sets up the choice between order date and voucher date, starting at "O". The list holds both
// letters in both cases. A launcher that calls this also has to put Opt::Chs1 in its ids.
void orderOrVoucherDate(udtRepOptions &o)
{
    o.strChs1 = QStringLiteral("Consider MP Order Date / Vch. Date (O / V)");
    o.Chs1 = QStringLiteral("O");
    o.tmpChsList = QStringLiteral("OoVv");
}

const QString kIncludeSaleReturn = QStringLiteral("Include Sale Return");
const QString kTaxInclusive = QStringLiteral("Show 'Item Amt.' as Tax Inclusive Amt.");

// A function, unlike the constant texts beside it, because the currency symbol belongs to the
// current company and is read when a launcher runs.
QString ignoreDiffUpto()
{
    return QStringLiteral("Ignore Diff. of Amt upto ") + ws().company().CurSymbol();
}

void launch(const QString &className, udtRepOptions &o, const Collection<qint16> &ids)
{
    const std::shared_ptr<CSR> csr = wrapperOf(className);
    // The user has already been told by wrapperOf, so the launcher just ends and the host is not
    // called.
    if (!csr)
        return;
    // The id is passed both inside the record and as an argument; taking the argument from o.RepID
    // keeps the two equal.
    CCommonFunctions::ShowRepFlexGrid(ids, o, o.RepID, csr);
}

Collection<qint16> idsOf(std::initializer_list<qint16> list)
{
    Collection<qint16> ids;
    for (qint16 id : list)
        ids.Add(id);
    return ids;
}

// A drill-down: the next report at once, with the caller's options.
void drill(const QString &className, udtRepOptions &RepOpt)
{
    const std::shared_ptr<CSR> csr = wrapperOf(className);
    if (!csr)
        return;
    // The last argument is false, so a drill-down takes ShowForm's on-enter path even when the
    // report has custom column formats.
    CCommonFunctions::ShowForm(RepOpt.RepID, RepOpt, csr, false);
}

} // namespace

void ShowPaymentRecoRep()
{
    // Each launcher follows the same order: menuOptions first, since it initialises the whole
    // record, then the report's own prompts and starting values, then launch, which hands the
    // finished record over.
    udtRepOptions o = menuOptions(RepID::PaymentReco, QStringLiteral("Payment Reconciliation"));
    smallFont(o, true);
    // No "<<-ALL->>" here: the report starts on the first account of the list.
    nicknames(o, true, false, false);
    o.strAnyStartDate = QStringLiteral("Order Start Date");
    o.strAnyEndDate = QStringLiteral("Order End Date");
    QStringList statuses;
    for (int code = 1; code <= 3; ++code)
        statuses << CCommonFunctions::OrderStatusInt2Str(code);
    generalList(o, statuses, QStringLiteral("Type of Entries to be considered"));
    o.strBool1 = QStringLiteral("Show Item");
    o.strBool2 = QStringLiteral("Show Expense Break-up");
    o.strRoundOffUptoAmt = ignoreDiffUpto();
    launch(QStringLiteral("CSR_PaymentReco"), o,
           idsOf({Opt::Branch, Opt::VchSeriesGroup, Opt::Nickname, Opt::AnyStartDate, Opt::AnyEndDate, Opt::GeneralList,
                  Opt::Bool1, Opt::Bool2, Opt::RoundOffUptoAmt}));
}

void ShowSettlementSummaryRep()
{
    udtRepOptions o = menuOptions(RepID::SettlementSummary, QStringLiteral("Settlement Summary"));
    nicknames(o, true, false, false);
    // These prompts belong to options 1 and 2. Launchers that offer options 4 and 5 use the
    // strAnyStartDate and strAnyEndDate fields instead, so the field and the id have to be changed
    // as a pair.
    o.strStartDate = QStringLiteral("Payment Start Date");
    o.strEndDate = QStringLiteral("Payment End Date");
    launch(QStringLiteral("CSR_SettlementSum"), o, idsOf({Opt::Nickname, Opt::StartDate, Opt::EndDate}));
}

void ShowOrdersListingRep()
{
    udtRepOptions o = menuOptions(RepID::OrdersListing, QStringLiteral("List of Orders"));
    nicknames(o, false, false, true);
    orderOrVoucherDate(o);
    o.strBool1 = kIncludeSaleReturn;
    o.strBool2 = kTaxInclusive;
    launch(QStringLiteral("CSR_Orders_Listing"), o,
           idsOf({Opt::Branch, Opt::VchSeriesGroup, Opt::Nickname, Opt::AnyStartDate, Opt::AnyEndDate, Opt::Chs1,
                  Opt::Bool1, Opt::Bool2}));
}

void ShowMPWiseSalesRep()
{
    // No account list is filled and option 336 is not offered, unlike in the other sales reports
    // here.
    udtRepOptions o = menuOptions(RepID::MPWiseSales, QStringLiteral("Marketplace - Item Wise Sales"));
    orderOrVoucherDate(o);
    o.strBool1 = kIncludeSaleReturn;
    o.strBool2 = kTaxInclusive;
    launch(QStringLiteral("CSR_MPWiseSales"), o, idsOf({Opt::AnyStartDate, Opt::AnyEndDate, Opt::Chs1, Opt::Bool1, Opt::Bool2}));
}

void ShowTopSellingSKURep()
{
    udtRepOptions o = menuOptions(RepID::TopSellingSKU, QStringLiteral("Top Selling SKU"));
    nicknames(o, false, false, false);
    orderOrVoucherDate(o);
    o.strBool1 = kIncludeSaleReturn;
    o.strChs2 = QStringLiteral("Top SKU Basis : Qty / Amt - (Q / A)");
    // Starts on quantity as the basis; "A" is the other letter offered by the prompt.
    o.Chs2 = QStringLiteral("Q");
    o.tmpChs2List = QStringLiteral("QqAa");
    o.strBool2 = kTaxInclusive;
    // The starting number of items, which the user can change because Opt::Int1 is among the ids.
    o.Int1 = 5;
    o.strInt1 = QStringLiteral("Show Top Selling Items Upto");
    launch(QStringLiteral("CSR_TopPerformingSKU"), o,
           idsOf({Opt::Nickname, Opt::AnyStartDate, Opt::AnyEndDate, Opt::Chs1, Opt::Bool1, Opt::Chs2, Opt::Bool2, Opt::Int1}));
}

void ShowOrderIDHistoryRep()
{
    udtRepOptions o = menuOptions(RepID::OrderIDHistory, QStringLiteral("Order ID History"));
    // False selects the history of a whole order. The drill-down reads the same flag, where true
    // gives the title for an order item.
    o.Bool1 = false;
    // The order ID is entered through the voucher number option, which only gets a different
    // prompt.
    o.strVchNo = QStringLiteral("Order ID");
    launch(QStringLiteral("CSR_OrderHistory"), o, idsOf({Opt::VchNo}));
}

void ShowProfitabilityRep()
{
    udtRepOptions o = menuOptions(RepID::Profitability, QStringLiteral("Order Item Wise Profitability"));
    smallFont(o, true);
    nicknames(o, true, false, false);
    orderOrVoucherDate(o);
    o.strBool1 = kIncludeSaleReturn;
    // The meaning of Bool2 depends on the report: in the sales listings it is the tax-inclusive
    // item amount, here it is the inclusion of GST.
    o.strBool2 = QStringLiteral("Include GST Amt");
    o.strRoundOffUptoAmt = ignoreDiffUpto();
    launch(QStringLiteral("CSR_Profitability"), o,
           idsOf({Opt::Nickname, Opt::StartDate, Opt::EndDate, Opt::Chs1, Opt::Bool1, Opt::Bool2, Opt::CostBasis,
                  Opt::RoundOffUptoAmt}));
}

void ShowGoodsReturnVerificationRep()
{
    udtRepOptions o = menuOptions(RepID::GoodsReturnVerification, QStringLiteral("Goods Returned Verification"));
    smallFont(o, true);
    nicknames(o, true, false, false);
    QStringList types;
    for (int code = 1; code <= 3; ++code)
        types << CCommonFunctions::GoodsReturnEntryTypeInt2Str(code);
    generalList(o, types, QStringLiteral("Type of Entries to be considered"));
    o.strStartDate = QStringLiteral("Return Start Date");
    o.strEndDate = QStringLiteral("Return End Date");
    o.strBool1 = QStringLiteral("Show User Details");
    launch(QStringLiteral("CSR_GoodsReturnVerification"), o,
           idsOf({Opt::Branch, Opt::VchSeriesGroup, Opt::Nickname, Opt::GeneralList, Opt::StartDate, Opt::EndDate, Opt::Bool1}));
}

void ShowExpenseRecoRep()
{
    udtRepOptions o = menuOptions(RepID::ExpenseReco, QStringLiteral("Expense Reconciliation"));
    nicknames(o, true, false, false);
    QStringList types;
    for (qint16 code = 1; code <= 3; ++code)
        types << CCommonFunctions::GetExpenseCode2Str(code);
    generalList(o, types, QStringLiteral("Expense Type"));
    launch(QStringLiteral("CSR_ExpenseReco"), o, idsOf({Opt::Nickname, Opt::AnyStartDate, Opt::AnyEndDate, Opt::GeneralList}));
}

void ShowReturnAnalysisRep()
{
    // One options record and one report object serve every pass, so a field set in one pass stays set in the
    // next. The class is made first; a class not built yet ends the loop at the first answer.
    const ReportClassPtr report = reportClasses().make(QStringLiteral("CSR_ReturnAnalysis"));
    std::shared_ptr<CSR> csr;
    if (report) {
        csr = std::make_shared<CSR>();
        csr->UpdateCSR(report);
    }
    // The id and the title are each pass's.
    udtRepOptions o = menuOptions(0, QString());
    for (;;) {
        // Built anew in each pass because the branches below append to it; kept across passes, it
        // would still offer the date options of a date-wise run in a month-wise one.
        Collection<qint16> ids = idsOf({Opt::Branch, Opt::VchSeriesGroup});
        const int answer = ws().hostUI().GetOption3(QStringLiteral("Return Analysis to be shown ?"), QStringLiteral("Date-Wise"),
                                                    QStringLiteral("Month-Wise"), QStringLiteral("Marketplace-Wise"),
                                                    QStringLiteral("Return Analysis"));
        if (answer == 0)
            break;
        // Any answer outside 0 to 3 asks the question again; only 0 leaves without a report.
        if (answer < 1 || answer > 3)
            continue;
        {
            // The inner block ends the wait cursor's life before the message or the report is
            // shown.
            WaitCursor wait;
            // The date-wise and month-wise analyses: every account or one, a period of dates or of months, the
            // value of the items or not.
            auto byAccount = [&](qint16 from, qint16 to, qint16 repId, const QString &title, bool small) {
                // Run again in each such pass, so the account list is read afresh and the choice
                // returns to "<<-ALL->>".
                nicknames(o, true, false, true);
                for (qint16 id : {Opt::Nickname, from, to})
                    ids.Add(id);
                // Opt::Chs1 is not added to the ids, so this is a fixed value and not a question
                // to the user.
                o.Chs1 = QStringLiteral("V");
                o.strBool1 = QStringLiteral("Show Value of Items");
                ids.Add(Opt::Bool1);
                setTitle(o, title);
                o.RepID = repId;
                // Set in both directions: after a month-wise pass turned the small font on, a
                // date-wise pass has to turn it off in the same record.
                smallFont(o, small);
            };
            if (answer == 1) {
                byAccount(Opt::StartDate, Opt::EndDate, RepID::DateWiseReturn, QStringLiteral("Date-Wise Return Analysis"), false);
            } else if (answer == 2) {
                byAccount(Opt::StartMonth, Opt::EndMonth, RepID::MonthWiseReturn, QStringLiteral("Month-Wise Return Analysis"), true);
            } else {
                // Only branch, series group and the two months are offered here; the account and
                // item value options are not added, even if an earlier pass filled their fields.
                ids.Add(Opt::StartMonth);
                ids.Add(Opt::EndMonth);
                o.tmpChsList = QStringLiteral("V");
                setTitle(o, QStringLiteral("Marketplace-Wise Return Ratio"));
                o.RepID = RepID::MarketplaceWiseReturn;
                smallFont(o, true);
            }
        }
        if (!csr) {
            ws().hostUI().ShowSorryMsg(kScreenNotAvailableText, kScreenNotAvailableTitle);
            break;
        }
        // A RuntimeError is shown to the user inside this call and does not leave it, so the loop
        // goes on to ask for the next analysis.
        CCommonFunctions::ShowRepFlexGrid(ids, o, o.RepID, csr);
    }
}

// Works on the caller's own record, as the other drill-downs do: the new id and titles are still
// in it after the return, so a caller that needs the old ones keeps a copy. The caller sets Bool1
// beforehand, as it decides the title.
void ShowOrderIDHistoryOnEnter(udtRepOptions &RepOpt)
{
    RepOpt.RepID = RepID::OrderIDHistoryOnEnter;
    RepOpt.Caption = RepOpt.Bool1 ? QStringLiteral("Order Item ID History") : QStringLiteral("Order ID History");
    smallFont(RepOpt, false);
    RepOpt.RepTitle = RepOpt.Caption;
    drill(QStringLiteral("CSR_OrderHistory"), RepOpt);
}

void ShowSettlementDetailsOnEnter(udtRepOptions &RepOpt)
{
    RepOpt.RepID = RepID::SettlementDetails;
    // The font flags are left as the caller had them, whereas the order history and order listing
    // drill-downs switch the small font off.
    setTitle(RepOpt, QStringLiteral("Settlement Details"));
    drill(QStringLiteral("CSR_SettlementSum_OnEnter"), RepOpt);
}

// Opens the same report class as the menu does. The report knows a drill-down by a non-zero
// ParentRepID, which is not set here, so the caller has to supply it for the listing to be limited
// to one item.
void ShowOrdersListingOnEnter(udtRepOptions &RepOpt)
{
    RepOpt.RepID = RepID::OrdersListing;
    setTitle(RepOpt, QStringLiteral("List of Orders"));
    smallFont(RepOpt, false);
    drill(QStringLiteral("CSR_Orders_Listing"), RepOpt);
}

void ShowMonthWiseReturnOnEnter(udtRepOptions &RepOpt)
{
    RepOpt.RepID = RepID::MonthWiseReturn;
    setTitle(RepOpt, QStringLiteral("Month-Wise Return Analysis"));
    drill(QStringLiteral("CSR_ReturnAnalysis"), RepOpt);
}

} // namespace vendora::ScrReps

namespace vendora::CCommonFunctions {

void ShowRepFlexGrid(const Collection<qint16> &Options, udtRepOptions &RepOpt, qint16 RepID, const host::ObjectPtr &SR)
{
    try {
        // Inside the try block, so a RuntimeError from the conversion is reported like one from
        // the host. The host gets only this text, and choices made on its screen do not come back
        // into RepOpt.
        const QString xml = udt2Xml().RepOptUdt2XML(RepOpt);
        requireHost(ws().gHostApp, "gHostApp").ShowTavoRepWithRepOptionsFromXML(Options, xml, RepID, SR);
    } catch (const RuntimeError &e) {
        // Error 438, for example, is shown as "Run Time Error-438-" followed by its description.
        // Exceptions of other types pass through to the caller.
        ws().hostUI().MsgBox(QStringLiteral("Run Time Error") + u'-' + QString::number(e.number()) + u'-' + e.description());
    }
}

// Unlike ShowRepFlexGrid it catches nothing, so errors reach the caller.
void ShowForm(qint16 RepID, udtRepOptions &RepOpt, const host::ObjectPtr &SR, bool FlagCheckUDFFormatName)
{
    WorkingState &s = ws();
    const QString xml = udt2Xml().RepOptUdt2XML(RepOpt);
    Collection<QVariant> formats;
    host::HostApp &app = requireHost(s.gHostApp, "gHostApp");
    // The check for custom columns stands first and is made even when the flag is false. Both must
    // be true for the options route, which is then called with an empty list of ids.
    if (s.otherServices().CheckForCustomColRepOpt(RepID, RepOpt.RepSubID, formats) && FlagCheckUDFFormatName)
        app.ShowTavoRepWithRepOptionsFromXML(Collection<qint16>(), xml, RepID, SR);
    else
        app.ShowOnEnterScrRepFromXML(RepID, xml, SR);
}

// Passes only the id and the options, with no report object, and makes no check for custom
// columns. Errors go to the caller here too.
void ShowOnEnterTavoRep(qint16 RepID, udtRepOptions &RepOpt)
{
    const QString xml = udt2Xml().RepOptUdt2XML(RepOpt);
    requireHost(ws().gHostApp, "gHostApp").ShowOnEnterScrRepDirectFromXML(RepID, xml);
}

} // namespace vendora::CCommonFunctions
