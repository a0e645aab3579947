// The Save command: one posting pass per voucher type over the ticked rows, with the replace decision for
// orders already posted, the records written after each post, and the list and summary brought up to date.

#include "download/frm_download_tran_logic.h"

#include "platform/shell/shell.h"
#include "runtime/runtime_error.h"
#include "services/error_log.h"
#include "services/mws_account.h"
#include "services/mws_client.h"
#include "state/code_maps.h"
#include "state/working_state.h"
#include "store/posted_orders.h"
#include "store/query_executor.h"
#include "vouchers/note_builders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/return_builder.h"
#include "vouchers/voucher_xml.h"

#include <algorithm>

namespace vendora::download {

namespace CF = CCommonFunctions;
using vouchers::textOf;

namespace {

const QString Confirmation = QStringLiteral("Confirmation");

bool isReturnType(qint16 t)
{
    return t == VchType::SaleReturn || t == VchType::CreditNote;
}

// The series an account's configurations give a voucher type.
QList<qint32> seriesOf(const udtEEMPDet &mpDet, qint16 vchType)
{
    // An account may have several configurations, one per seller GSTIN, so the series of all of
    // them are gathered. Sales and returns bring two series each, the note types and sale orders
    // one.
    QList<qint32> series;
    for (const udtMPConfig &c : *ws().gMPConfigs) {
        if (c.EEMarketplaceID != mpDet.EEMarketplaceID)
            continue;
        switch (vchType) {
        case VchType::Sale:
            series << c.B2BSaleVchSeriesCode << c.B2CSaleVchSeriesCode;
            break;
        case VchType::SaleReturn:
            series << c.B2BReturnVchSeriesCode << c.B2CReturnVchSeriesCode;
            break;
        case VchType::SaleOrder:
            series << c.OrderVchSeriesCode;
            break;
        case VchType::DebitNote:
            series << c.DebitNoteVchSeriesCode;
            break;
        case VchType::CreditNote:
            series << c.CreditNoteVchSeriesCode;
            break;
        default:
            break;
        }
    }
    // 0 means that no series is set. A series named by two configurations stays in twice, which
    // only repeats it in the query's list.
    series.removeAll(0);
    return series;
}

} // namespace

// Looks for the voucher in two steps: first through the add-on's own records, then among the
// host's vouchers that have no such record. On true, found describes the voucher; acceptRow uses
// it to hide saved orders and the Save command to offer a replacement.
bool FindPostedVoucher(const QString &orderId, const QString &docNo, qint16 vchType, const udtEEMPDet &mpDet,
                       udtEEVchDet &found)
{
    if (CF::CheckIfVchExists(orderId, docNo, vchType, found, mpDet.EEMarketplaceID, mpDet.Loc_LocationID))
        return true;
    WorkingState &w = ws();
    host::CCommonLibrary &lib = w.commonLibrary();
    const bool order = vchType == VchType::SaleOrder;
    // The second step searches by voucher number, which is the order ID for sale orders and the
    // document number for the rest. A blank one would compare against vouchers without a number,
    // so the search ends here.
    if (order ? lib.blankstr(orderId) : lib.blankstr(docNo))
        return false;
    const QList<qint32> series = seriesOf(mpDet, vchType);
    if (series.isEmpty())
        return false;
    // A voucher the host accepted whose record could not be written has no header row; it still carries
    // its number (the document number, or a sale order's order id), the order id and the series of the
    // account's configuration. The number is indexed, so the look-up stays cheap on a long year.
    QStringList codes;
    for (qint32 s : series)
        codes << QString::number(s);
    host::COtherServices &other = w.otherServices();
    // The left join with "oh.vchcode is null" keeps just the vouchers without a header row; those
    // with one were the first step's business. Number, type, order ID and series must all agree,
    // so a voucher numbered alike by hand in another series is not taken. Of several matches the
    // lowest vchcode is used.
    const dao::RecordsetPtr rs = other.GetRecordset(
        QStringLiteral("select t1.vchcode, t1.vchno, t1.date, t1.cancelled from tran1 as t1 left join ecomorderheader as oh "
                       "on oh.vchcode=t1.vchcode where t1.vchno=")
        + lib.MakeQueryStr(order ? orderId : docNo) + QStringLiteral(" and t1.vchtype=") + QString::number(vchType)
        + QStringLiteral(" and t1.ecomorderid=") + lib.MakeQueryStr(orderId) + QStringLiteral(" and t1.vchseriescode in (")
        + codes.join(u',') + QStringLiteral(") and oh.vchcode is null order by t1.vchcode"));
    if (hasRow(rs)) {
        const QString no = other.GetFldVal(rs->Fields(QStringLiteral("vchno"))).toString().trimmed();
        found.VchCode = qint32(other.GetFldVal(rs->Fields(QStringLiteral("vchcode"))).toLongLong());
        found.VchNo = no;
        const QDateTime d = other.GetFldVal(rs->Fields(QStringLiteral("date"))).toDateTime();
        found.VchDate = d.isValid() ? d : zeroDate();
        found.Cancelled = other.GetFldVal(rs->Fields(QStringLiteral("cancelled"))).toBool();
        return true;
    }
    return false;
}

// Works out the voucher type from the row's position and, for Flipkart, from its JSON. With 3
// order rows, row 3 is an order and row 4 a return. The result is 0 for a row number outside the
// list, a Shopify row past the orders or another marketplace.
qint16 frmDownloadTranLogic::rowVchType(int row) const
{
    if (row < 1 || row > st.VchJSONArr.size())
        return 0;
    const bool order = row <= st.OrderRowCount;
    const QString &json = st.VchJSONArr.at(row - 1);
    switch (st.MPDet.Marketplace) {
    case MarketplaceCode::Amazon:
        return order ? VchType::Sale : VchType::SaleReturn;
    case MarketplaceCode::Flipkart:
        if (order)
            return CF::GetCashbackFromVchJSON(json, VchType::Sale) ? VchType::DebitNote : VchType::Sale;
        return CF::GetCashbackFromVchJSON(json, VchType::SaleReturn) ? VchType::CreditNote : VchType::SaleReturn;
    case MarketplaceCode::Shopify:
        return order ? VchType::SaleOrder : 0;
    default:
        return 0;
    }
}

// Goes from the cheap local checks to the connection test and asks for confirmation last, so the
// user is not asked about a save that cannot start. The first failure ends it.
bool frmDownloadTranLogic::ValidateSaveInputs()
{
    WorkingState &w = ws();
    w.company().Load(QString());
    if (st.rows.isEmpty()) {
        showError(QStringLiteral("No transactions found to save."));
        return false;
    }
    if (tickedCount() == 0) {
        showError(QStringLiteral("Please select atleast 1 transaction to save."));
        return false;
    }
    if (!orderProcessingReady() || !configsValid())
        return false;
    if (!CF::IsInternetAvailable()) {
        showError(QStringLiteral("Please check your internet connection and ensure that it is stable and active. Once "
                                 "your internet connection is restored, you can try again."));
        return false;
    }
    return w.hostUI().AskYesNo(QStringLiteral("Do you want to save the selected vouchers ?"), false, true, Confirmation);
}

// Runs the passes one after another. Each pass removes its finished rows and so renumbers the
// list, which is why a pass works out its own rows afresh instead of receiving them from here.
void frmDownloadTranLogic::Save()
{
    // The passes pump window events, so a second Save command can arrive while one is still
    // working; it is dropped here.
    if (m_inRun)
        return;
    if (!ValidateSaveInputs())
        return;
    // Passes can turn this to false but not back to true, so the closing message appears only if
    // every pass went through without a failure, cancel, fault or abort.
    m_saveClean = true;
    QList<qint16> passes;
    switch (st.MPDet.Marketplace) {
    case MarketplaceCode::Amazon:
        passes = {VchType::Sale, VchType::SaleReturn};
        break;
    case MarketplaceCode::Flipkart:
        passes = {VchType::Sale, VchType::SaleReturn};
        // Cashback rows are posted as notes in passes of their own, which are added only if the
        // download counted such rows.
        if (st.DebitNoteCount > 0)
            passes << VchType::DebitNote;
        if (st.CreditNoteCount > 0)
            passes << VchType::CreditNote;
        break;
    case MarketplaceCode::Shopify:
        passes = {VchType::SaleOrder};
        break;
    default:
        break;
    }
    for (qint16 t : passes)
        SaveVouchers4VchType(t);
    if (m_saveClean)
        ws().hostUI().showhappymsg(QStringLiteral(" voucher saving completed."), QStringLiteral("Success !"));
}

void frmDownloadTranLogic::logSaving(const QString &documentOrOrder, const QString &reason) const
{
    CF::LogError(QStringLiteral("Orders / Returns Saving ; ") + CF::MarketplaceInt2Str(st.MPDet.Marketplace) + QStringLiteral(" ; ")
                 + nicknameText + QStringLiteral(" ; ") + documentOrOrder + QStringLiteral(" ; ") + reason);
}

// Takes finished rows, skipped ones included, out of the list, the JSON and the totals. With 3
// orders and 2 returns, removing rows 1 and 3 lowers OrderRowCount to 1 and keeps old rows 2, 4
// and 5 as 1, 2 and 3, so the single order still stands before the returns. The row numbers must
// be those from before the removal.
bool frmDownloadTranLogic::removePostedRows(const QList<int> &rows)
{
    // Held fixed because the loop lowers st.OrderRowCount. Compared with the live counter, row 3
    // of 3 orders would be taken for a return once row 1 had been removed.
    const qint32 orderRows = st.OrderRowCount;
    const bool flipkart = st.MPDet.Marketplace == MarketplaceCode::Flipkart;
    for (int row : rows) {
        const CJsonPtr doc = vouchers::parseJson(st.VchJSONArr.at(row - 1));
        if (row <= orderRows) {
            --st.OrderRowCount;
            // acceptRow left cashback rows out of OrderCount and OrderAmt, so they must not be
            // subtracted from them either.
            if (!(flipkart && vouchers::cashback(doc, VchType::Sale))) {
                --st.OrderCount;
                st.OrderAmt = vouchers::rounded(st.OrderAmt - vouchers::rounded(vouchers::numberOf(textOf(doc, QStringLiteral("total_amount")))));
            }
        } else {
            --st.ReturnRowCount;
            if (!(flipkart && vouchers::cashback(doc, VchType::SaleReturn))) {
                --st.ReturnCount;
                const double amount = vouchers::numberOf(textOf(doc, QStringLiteral("credit_note_amount")))
                                      + vouchers::numberOf(textOf(doc, QStringLiteral("credit_note_tax_amount")));
                st.ReturnAmt = vouchers::rounded(st.ReturnAmt - vouchers::rounded(amount));
            }
        }
    }
    m_view.setProgress(25);
    QList<int> descending = rows;
    // Highest first, so that a view deleting them one by one does not shift the numbers still to
    // come.
    std::sort(descending.begin(), descending.end(), std::greater<int>());
    // Row n keeps JSON n: both lose the same places. Rebuilt in one sweep, as a pass may remove thousands.
    const QSet<int> gone(rows.cbegin(), rows.cend());
    QList<ListRow> keptRows;
    QStringList keptJson;
    for (int r = 1; r <= st.rows.size(); ++r) {
        if (gone.contains(r))
            continue;
        keptRows.append(st.rows.at(r - 1));
        keptJson.append(st.VchJSONArr.value(r - 1));
    }
    st.rows = keptRows;
    st.VchJSONArr = keptJson;
    m_view.rowsRemoved(descending);
    m_view.setProgress(50);
    if (st.rows.isEmpty())
        st.VchJSONArr.clear();
    m_view.setProgress(75);
    return true;
}

// Posts the ticked rows of voucher type T. It first collects their row numbers, then posts them
// one at a time and removes the finished ones only after the loop, so the collected numbers stay
// valid throughout. A refused voucher is logged and the loop goes on; a RuntimeError outside the
// record writing ends the pass.
void frmDownloadTranLogic::SaveVouchers4VchType(qint16 T)
{
    WorkingState &w = ws();
    host::CCommonLibrary &lib = w.commonLibrary();
    host::HostUI &ui = w.hostUI();
    const QString fullName = w.otherServices().VchType2FullName(T);
    int failures = 0;
    int attempts = 0;
    bool cancelled = false;
    bool faulted = false;
    bool aborted = false;
    QList<int> done;

    m_inRun = true;
    // Events left over from before the pass are handled first. The flag is set again after them,
    // so an abort among them does not end the pass that is about to start.
    setRunning(false);
    m_view.pumpEvents();
    setRunning(true);
    m_gstinIds.clear();
    m_view.enableControls(false);
    m_view.runStarted();
    m_view.setProgress(0);

    // Has to run on every way out. Without it the controls would stay disabled and m_inRun would
    // stay true, which makes the next Save return at once. It reads the counters by reference, so
    // it judges the pass as it stands at the moment of the call.
    auto finish = [&] {
        m_view.enableControls(true);
        m_view.setProgressText(QString());
        m_view.runEnded();
        ShowSummary();
        setRunning(false);
        m_inRun = false;
        m_saveClean = m_saveClean && failures == 0 && !cancelled && !faulted && !aborted;
    };
    if (st.rows.isEmpty()) {
        finish();
        return;
    }

    QList<int> pass;
    try {
        // Brings the JSON list to the length of the rows, so that at(r - 1) is valid for each row
        // below.
        while (st.VchJSONArr.size() > st.rows.size())
            st.VchJSONArr.removeLast();
        while (st.VchJSONArr.size() < st.rows.size())
            st.VchJSONArr.append(QString());
        const int rowCount = st.rows.size();
        for (int r = 1; r <= rowCount && running(); ++r) {
            if (st.rows.at(r - 1).ticked && rowVchType(r) == T)
                pass << r;
            m_view.setProgress(r * 100.0 / rowCount);
        }
        // An abort during the scan may leave pass incomplete. The posting loop then does not
        // start, as it tests running() too.
        aborted = !running();
        if (pass.isEmpty()) {
            finish();
            return;
        }

        m_view.setProgress(0);
        const int N = pass.size();
        // Configurations and document fields are told apart by order and return only, so credit
        // notes are read as returns and the other types as sales.
        const qint16 kind = isReturnType(T) ? VchType::SaleReturn : VchType::Sale;
        // Both answers last for this pass. The next voucher type asks again.
        bool skipAll = false;
        bool overwriteAll = false;
        const vouchers::LookupMemo memo;
        Collection<QString> options;
        // The position in this list must agree with the ReplaceChoice values, because the answer
        // from GetOptions is cast to that enum.
        for (const char *o : {"Skip", "Skip All", "Overwrite", "Overwrite All"})
            options.Add(QString::fromLatin1(o));
        // Declared outside the loop because its final value shows afterwards whether the loop
        // ended early.
        int n = 0;
        for (; n < N && running(); ++n) {
            m_view.setProgressText(QStringLiteral("Saving ") + fullName + QStringLiteral(" Transaction ") + QString::number(n + 1)
                                   + QStringLiteral(" of ") + QString::number(N) + QStringLiteral(" ..."));
            m_view.pumpEvents();
            // An abort asked while the events ran stops before this row.
            if (!running())
                break;
            const int row = pass.at(n);
            const QString json = st.VchJSONArr.at(row - 1);
            const CJsonPtr doc = vouchers::parseJson(json);
            const QString docNo = documentNumberOf(doc, T);
            const QString orderId = textOf(doc, QStringLiteral("reference_code"));
            // A sale order is known to the user by its order ID, the other types by their document
            // number, so the error log names that one.
            const QString logKey = T == VchType::SaleOrder ? orderId : docNo;

            // 1 posts a new voucher and 2 replaces the one in found. The same value goes into the
            // XML and decides below which host call is made, so the two cannot disagree.
            qint16 mode = 1;
            bool skip = false;
            udtEEVchDet found;
            if (FindPostedVoucher(orderId, docNo, T, st.MPDet, found)) {
                if (overwriteAll) {
                    mode = 2;
                } else if (skipAll) {
                    skip = true;
                } else {
                    QString question = fullName + QStringLiteral(" (Vch. No. '") + found.VchNo + QStringLiteral("' dated ")
                                       + lib.formatDate(found.VchDate, true) + QStringLiteral(") already exists against Order ID '")
                                       + orderId;
                    if (T == VchType::Sale || T == VchType::DebitNote)
                        question += QStringLiteral("' and Invoice No. '") + docNo + QStringLiteral("'. Do you want to ?");
                    else if (isReturnType(T))
                        question += QStringLiteral("' and Credit Note No. '") + docNo + QStringLiteral("'. Do you want to ?");
                    else
                        question += QStringLiteral("'. Do you want to ?");
                    // Left only with a definite answer. Closing the question without a choice
                    // leads to the cancel question, and a No there brings the first question back.
                    for (;;) {
                        const auto choice = ReplaceChoice(ui.GetOptions(question, options, QStringLiteral("Skip or Replace Transaction")));
                        if (choice == ReplaceChoice::Skip || choice == ReplaceChoice::SkipAll) {
                            skip = true;
                            skipAll = choice == ReplaceChoice::SkipAll;
                        } else if (choice == ReplaceChoice::Overwrite || choice == ReplaceChoice::OverwriteAll) {
                            mode = 2;
                            overwriteAll = choice == ReplaceChoice::OverwriteAll;
                        } else if (ui.AskYesNo(QStringLiteral("Do you want to cancel the voucher saving process ?"), true, true,
                                               Confirmation)) {
                            cancelled = true;
                        } else {
                            continue;
                        }
                        break;
                    }
                    if (cancelled)
                        break;
                }
            }
            // A skipped row counts as done: it leaves the list at the end of the pass, but is
            // neither a failure nor an attempt.
            if (skip) {
                done << row;
                m_view.setProgress((n + 1) * 100.0 / N);
                continue;
            }

            udtMPConfig config;
            // The row is not added to done, so it stays in the list and can be saved again once
            // its configuration exists.
            if (!rowConfigOf(doc, kind, config)) {
                logSaving(logKey, QStringLiteral("Configuration not found for Seller GSTIN"));
                ++failures;
                m_view.setProgress((n + 1) * 100.0 / N);
                continue;
            }
            udtEEInvVchData v;
            QString xml;
            // Each type has its own way from JSON to voucher data, while the XML comes in two
            // forms, one for both note types and one for the rest. The default branch serves sales
            // and sale orders.
            switch (T) {
            case VchType::DebitNote:
                v = CF::JSON2VchData4DRNOte(json, st.ItemMappingCol, st.MCMappingCol, config);
                xml = CF::GetInvVchUDT2XML4DRCRNote(v, config, mode);
                break;
            case VchType::CreditNote:
                v = CF::JSON2VchData4CRNote(json, st.ItemMappingCol, st.MCMappingCol, config);
                xml = CF::GetInvVchUDT2XML4DRCRNote(v, config, mode);
                break;
            case VchType::SaleReturn:
                v = CF::JSON2VchData4Return(json, st.ItemMappingCol, st.MCMappingCol, config);
                xml = CF::GetInvVchUDT2XML(v, config, mode);
                break;
            default:
                v = CF::JSON2VchData4Order(json, st.ItemMappingCol, st.MCMappingCol, config);
                xml = CF::GetInvVchUDT2XML(v, config, mode);
                break;
            }
            QString err;
            qint32 code = 0;
            bool posted = false;
            if (mode == 2) {
                CF::UpdateExternalDataFlagInTran1(found.VchCode, false);
                posted = ui.ModifyVchFromXMLByCode(T, found.VchCode, xml, err, false, 13);
                code = found.VchCode;
                // The voucher that stays is still the add-on's.
                if (!posted)
                    CF::UpdateExternalDataFlagInTran1(found.VchCode, true);
            } else {
                posted = ui.SaveVchFromXML(T, xml, err, false, 5, code, 13);
                // Counts new vouchers offered to the host, refused ones included; replacements are
                // not counted. The total goes to SaveTrackingDetInMWS below.
                ++attempts;
            }
            if (posted) {
                // The host holds the voucher now: the row counts as posted whatever the records below do.
                done << row;
                // Caught here so that a record that cannot be written does not end the pass. Such
                // a row is both done and a failure: it leaves the list, yet the closing message
                // counts it. The second step of FindPostedVoucher can find the voucher if the
                // order is downloaded again.
                try {
                    recordPosted(v, config, json, code);
                } catch (const RuntimeError &e) {
                    logSaving(logKey, e.description());
                    ++failures;
                }
            } else {
                logSaving(logKey, err);
                ++failures;
            }
            m_view.setProgress((n + 1) * 100.0 / N);
        }
        // With 5 rows and an abort before the third, n is 2 and 2 < 5 marks the pass as aborted.
        // An abort that comes during the last row leaves n at 5 and the pass counts as complete.
        // Cancelling also leaves n short, so it is excluded.
        aborted = aborted || (!cancelled && n < N);
    } catch (const RuntimeError &e) {
        // Ends the pass but not the method: the rows already posted are still taken out of the
        // list below, so they are not offered for saving a second time.
        faulted = true;
        if (!e.description().trimmed().isEmpty())
            showError(e.description());
    }

    // A separate try block, so the tidying up runs after a fault, a cancel or an abort as well,
    // and an error within it still reaches finish().
    try {
        m_view.setProgressText(QStringLiteral("Ending process of ") + fullName + QStringLiteral(" Transaction. Please wait ..."));
        m_view.setProgress(0);
        m_view.pumpEvents();
        if (!done.isEmpty()) {
            // Rows were added in the order they were handled; removePostedRows needs no order
            // itself and sorts its own copy for the view.
            std::sort(done.begin(), done.end());
            removePostedRows(done);
            QString err;
            CF::SaveTrackingDetInMWS(fullName, CF::MarketplaceInt2Str(st.MPDet.Marketplace), attempts, err);
            m_view.setProgress(100);
        }
        if (cancelled)
            showError(QStringLiteral("Voucher saving process has been cancelled."));
        // Failures are not shown one by one during the pass; their reasons are in the log, and the
        // user is offered it once with the count.
        if (failures > 0
            && ui.AskYesNo(QString::number(failures)
                               + QStringLiteral(" transactions could not be saved. Details saved in Error Log. Do you want to open it now ?"),
                           false, true, Confirmation)) {
            CF::CreateErrorLogIfNotExist();
            shell::current().openFile(CF::ErrorLogPath());
        }
    } catch (const RuntimeError &e) {
        // Keeps the completion message away even if every voucher was posted, because the tidying
        // up did not finish.
        faulted = true;
        if (!e.description().trimmed().isEmpty())
            showError(e.description());
    }
    // Comes last so that the summary it shows is built from the counters after the removal.
    finish();
}

} // namespace vendora::download
