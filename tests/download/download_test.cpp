// The download screen's rules on both servers, with the stand-in maker services: the account's defaults,
// the checks before a download, the paging with its filters and texts, the faults of a page, and aborts.

#include "download_fixture.h"

#include "services/aggregator_requests.h"
#include "services/error_log.h"

#include <QFile>

using namespace vendora;
using namespace vendora::test;
using download::frmDownloadTranLogic;
using Fault = makerweb::AggregatorStandin::PageFault;

namespace {

class Download : public DownloadCompany
{
protected:
    RecordingView view;
    // Holds on to view, which must therefore stay declared before it: members are constructed in
    // order of declaration and destroyed in reverse.
    frmDownloadTranLogic logic{view};

    QStringList column(int n) const
    {
        QStringList out;
        for (const download::ListRow &r : logic.st.rows)
            out << r.values.value(n - 1);
        return out;
    }
    // Picks the texts of the error boxes out of everything the message object recorded. Reading
    // does not clear the record, so a test with several steps calls clearRecords between them.
    QStringList errors()
    {
        QStringList out;
        for (const auto &s : co().ui->shown())
            if (s.member == u"ShowSorryMsg" && s.title == u"Error !")
                out << s.text;
        return out;
    }
};

TEST_P(Download, AccountDefaultsFollowThePostedOrdersAndTheYear)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    const udtEEMPDet shopify = addLink(ShopifyId);
    // The open year (2024) is over, so the end date takes the start date.
    logic.loadAccounts();
    // The second argument tells whether an account was already chosen, as choose() also passes it:
    // false here, true when Shopify follows Amazon below.
    ASSERT_TRUE(logic.AcceptNickname(amazon.Nickname, false));
    // With no order saved yet, the start date is the integration date that addLink stores, 1 April
    // 2024, and there is no last order to show.
    EXPECT_EQ(logic.startDate, QDate(2024, 4, 1));
    EXPECT_EQ(logic.endDate, QDate(2024, 4, 1));
    EXPECT_TRUE(logic.lastOrderDateText().isEmpty());
    EXPECT_TRUE(logic.returnsEnabled);

    // Both accounts get a saved order of the same day, 10 June, so the different start dates below
    // come from the marketplace alone: Amazon goes on at 11 June, Shopify begins again at 10 June.
    exec(QStringLiteral("INSERT INTO ecomorderheader (vchcode, eemarketplaceid, locationkey, orderid, orderdate) VALUES "
                        "(9001, %1, 'x', 'A1', '2024-06-10 00:00:00'), (9002, %2, 'x', 'S1', '2024-06-10 00:00:00')")
             .arg(AmazonId)
             .arg(ShopifyId));
    // Works the defaults out again for the account already chosen, now that a saved order exists.
    logic.ApplyAccount();
    EXPECT_EQ(logic.startDate, QDate(2024, 6, 11));
    EXPECT_EQ(str(logic.lastOrderDateText()), "Orders / Returns Saved Till : " + str(ws().commonLibrary().formatDate(day(2024, 6, 10), true)));

    ASSERT_TRUE(logic.AcceptNickname(shopify.Nickname, true));
    EXPECT_EQ(logic.startDate, QDate(2024, 6, 10));
    // Shopify offers no returns, so the option is both disabled and unticked, and the text speaks
    // of orders only.
    EXPECT_FALSE(logic.returnsEnabled);
    EXPECT_FALSE(logic.returnsTicked);
    EXPECT_TRUE(str(logic.lastOrderDateText()).starts_with("Orders Saved Till : "));
    ASSERT_EQ(logic.columns().size(), 5);
    EXPECT_EQ(str(logic.columns().at(3).caption), "Item Details");
}

struct CheckCase
{
    // Names the case in the trace of a failed check.
    const char *name;
    QDate from, to;
    // ownAccount becomes gEEAccDet.EEUser, which lifts the integration date check. configsValid
    // decides whether the configuration validator passes or reports "Series missing".
    bool orders, returns, ownAccount, configsValid;
    const char *message; // "" when the checks pass
};

TEST_P(Download, ChecksBeforeADownloadStopAtTheFirstFailure)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    // The limit is on the difference between the dates, not on the days covered: 1 to 8 June
    // differ by 7 and pass, 1 to 9 June differ by 8 and fail. The integration date is 1 April, so
    // a start on 31 March is one day too early.
    const CheckCase cases[] = {
        {"EightCalendarDays", QDate(2024, 6, 1), QDate(2024, 6, 8), true, true, false, true, ""},
        {"NineCalendarDays", QDate(2024, 6, 1), QDate(2024, 6, 9), true, true, false, true,
         "Difference between Start Date and End Date should not be greater than 7 days."},
        {"StartAfterEnd", QDate(2024, 6, 5), QDate(2024, 6, 4), true, true, false, true, "Start Date cannot be greater than End Date."},
        {"BlankStart", QDate(), QDate(2024, 6, 4), true, true, false, true, "Start Date cannot be blank."},
        {"BlankEnd", QDate(2024, 6, 4), QDate(), true, true, false, true, "End Date cannot be blank."},
        {"BeforeIntegration", QDate(2024, 3, 31), QDate(2024, 4, 2), true, true, false, true,
         "Start Date cannot be less than Integration Date of this nickname i.e. "},
        {"OwnAccountBeforeIntegration", QDate(2024, 3, 31), QDate(2024, 4, 2), true, true, true, true, ""},
        {"NothingTicked", QDate(2024, 6, 1), QDate(2024, 6, 2), false, false, false, true,
         "Please tick atleast one option from Orders or Returns to download data."},
        {"ConfigurationIncomplete", QDate(2024, 6, 1), QDate(2024, 6, 2), true, true, false, false, "Series missing"},
    };
    int opened = 0;
    // This failing validator is the default, and a case with valid configurations swaps in a
    // passing one for its own run.
    logic.validateConfigs = [&](udtEEMPDet &, QString &err) {
        err = QStringLiteral("Series missing");
        return false;
    };
    // Returning false stands for a user who leaves the configuration without completing it, so the
    // check still fails.
    logic.openConfig = [&](udtEEMPDet &) {
        ++opened;
        return false;
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        choose(logic, amazon, c.from, c.to);
        logic.ordersTicked = c.orders;
        logic.returnsTicked = c.returns;
        ws().gEEAccDet.EEUser = c.ownAccount;
        const auto validator = logic.validateConfigs;
        if (c.configsValid)
            logic.validateConfigs = [](udtEEMPDet &, QString &) { return true; };
        // Cleared after the account is chosen, so that only messages of the validation are
        // counted.
        co().ui->clearRecords();
        const bool ok = logic.ValidateDownloadInputs();
        // Put back at once, so that the next case starts from the failing validator again.
        logic.validateConfigs = validator;
        const QStringList e = errors();
        if (*c.message == 0) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(e.isEmpty()) << str(e.join(u'\n'));
        } else {
            EXPECT_FALSE(ok);
            // Exactly one message proves that the checks stop at the first failure. The text is
            // compared by its beginning because the integration message goes on with a date.
            ASSERT_EQ(e.size(), 1);
            EXPECT_TRUE(str(e.first()).starts_with(c.message)) << str(e.first());
        }
    }
    ws().gEEAccDet.EEUser = false;
    EXPECT_EQ(opened, 1); // the super user is offered the configuration once, for the failing one
}

TEST_P(Download, AmazonOrdersThenReturnsAreListedMappedAndTicked)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 10;
    // 10 to 17 June are 8 days, which at 10 orders a day give the 80 orders expected below.
    choose(logic, amazon, QDate(2024, 6, 10), QDate(2024, 6, 17));
    answerMappings();
    logic.DownloadTransactions();
    EXPECT_TRUE(errors().isEmpty()) << str(errors().join(u'\n'));

    const download::DownloadState &s = logic.st;
    EXPECT_EQ(s.OrderRowCount, 80);
    EXPECT_EQ(s.OrderCount, 80);
    EXPECT_EQ(s.ReturnRowCount, 8);
    EXPECT_EQ(s.rows.size(), 88);
    // Fatal, because the loop indexes this list by row number.
    ASSERT_EQ(s.VchJSONArr.size(), 88);
    // Row n holds JSON n: the returns follow the orders, and every row shows its own ids.
    for (int r = 1; r <= s.rows.size(); ++r) {
        // r counts from 1 like the rows on the screen, while both lists count from 0.
        const CJsonPtr doc = vouchers::parseJson(s.VchJSONArr.at(r - 1));
        ASSERT_EQ(str(s.rows.at(r - 1).values.at(1)), str(vouchers::textOf(doc, QStringLiteral("reference_code")))) << r;
        // A credit note number marks a return, so it must be missing in rows 1 to 80 and present
        // in rows 81 to 88.
        EXPECT_EQ(!vouchers::textOf(doc, QStringLiteral("credit_note_number")).isEmpty(), r > 80) << r;
        EXPECT_TRUE(s.rows.at(r - 1).ticked);
    }
    EXPECT_EQ(logic.tickedCount(), 88);
    // The summary's amounts are the rounded sums of the rows.
    double orders = 0;
    for (int r = 1; r <= 80; ++r)
        orders += vouchers::rounded(vouchers::numberOf(vouchers::textOf(vouchers::parseJson(s.VchJSONArr.at(r - 1)), QStringLiteral("total_amount"))));
    EXPECT_NEAR(s.OrderAmt, orders, 0.001);
    // Every SKU once, cut to 40, with the 18 % category found from the fraction 0.18.
    EXPECT_EQ(s.ItemDataCol.Count(), 8);
    EXPECT_TRUE(s.ItemMappingCol.Exists(QStringLiteral("TSHIRT-BLK-M")));
    EXPECT_EQ(s.MCDataCol.Count(), 2);
    EXPECT_EQ(str(s.MCMappingCol.Item(QStringLiteral("WH2"))), "Mumbai Warehouse");
    // Columns and texts of an Amazon order row.
    const download::ListRow &first = s.rows.first();
    ASSERT_EQ(first.values.size(), 8);
    EXPECT_EQ(str(first.values.at(4)), str(ws().otherServices().VchType2ShortName(VchType::Sale)));
    EXPECT_TRUE(first.values.at(5).contains(QStringLiteral(" ; Qty : "))) << str(first.values.at(5));
    EXPECT_EQ(str(first.values.at(7)), str(co().company->GSTNo()));
    // The progress ran to 100 on every page, and the list is left in front of the user.
    EXPECT_EQ(view.progress.count(100.0), 3); // two order pages and one return page
    EXPECT_TRUE(view.events.endsWith(QStringLiteral("focus %1").arg(int(download::DownloadField::List))));
}

TEST_P(Download, FlipkartKeepsTheConfiguredGstinAndItsCashbackNotes)
{
    agg->data().secondSellerGstin = SecondGstin;
    // Two days at 30 orders make 60, part of them sold under the second GSTIN. addLink gives the
    // account a configuration for the first one only.
    agg->data().secondGstinEvery = 4;
    agg->data().ordersPerDay = 30;
    const udtEEMPDet flipkart = addLink(FlipkartId, true, true);
    choose(logic, flipkart, QDate(2024, 6, 10), QDate(2024, 6, 11));
    // With everything mapped beforehand no mapping screen appears, so no answers have to be queued
    // for either of the two downloads.
    premapAll();
    const qint64 logBefore = QFile(CCommonFunctions::ErrorLogPath()).size();
    logic.DownloadTransactions();
    EXPECT_TRUE(errors().isEmpty()) << str(errors().join(u'\n'));

    // A reference to the live state, not a copy: after the second download it reads the new
    // figures.
    const download::DownloadState &s = logic.st;
    // Every fourth order was sold under the second GSTIN, which has no configuration: those rows are gone.
    makerweb::AggregatorChannel channel;
    channel.locationKey = flipkart.Loc_LocationID;
    channel.eeMarketplaceId = FlipkartId;
    int firstGstin = 0;
    for (const CJsonPtr &o : agg->data().orders(channel, QDate(2024, 6, 10), QDate(2024, 6, 11), true))
        firstGstin += vouchers::sellerGstin(o, VchType::Sale) == co().company->GSTNo() ? 1 : 0;
    // Guards the test itself: if no order fell under the second GSTIN, the filter would have
    // nothing to drop and the next check would prove little.
    EXPECT_LT(firstGstin, 60);
    EXPECT_EQ(s.OrderRowCount, firstGstin);
    // Rows dropped for want of a configuration are a normal outcome, so the error log must not
    // grow.
    EXPECT_EQ(QFile(CCommonFunctions::ErrorLogPath()).size(), logBefore);
    for (const download::ListRow &r : s.rows)
        EXPECT_EQ(str(r.values.at(7)), str(co().company->GSTNo()));
    ASSERT_EQ(logic.columns().size(), 9);
    // The seller GSTIN is at index 8 of the columns but at index 7 of a row's values, so the two
    // lists are one apart.
    EXPECT_EQ(str(logic.columns().last().caption), "Seller GSTIN");
    // The cashback orders are listed as debit notes and leave the order figures alone.
    EXPECT_GT(s.DebitNoteCount, 0);
    // Each listed row is counted either as an order or as a debit note, never as both.
    EXPECT_EQ(s.OrderCount + s.DebitNoteCount, s.OrderRowCount);
    const QString note = ws().otherServices().VchType2ShortName(VchType::DebitNote);
    int notes = 0;
    for (const download::ListRow &r : s.rows)
        notes += r.values.at(4) == note ? 1 : 0;
    EXPECT_EQ(notes, s.DebitNoteCount);

    // Without cashback notes in the configuration, the cashback rows are dropped.
    ws().gMPConfigs->Item(1).CashbackRequired = false;
    // Queued beforehand, because the second download asks about the rows still listed before it
    // fetches.
    co().ui->answerYesNo(true); // the rows listed go
    logic.DownloadTransactions();
    EXPECT_EQ(logic.st.DebitNoteCount, 0);
    EXPECT_EQ(logic.st.OrderRowCount, s.OrderCount);
}

TEST_P(Download, NoDataFoundOnlyWhenEveryFetchSucceeded)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    // No orders also means no returns, so both fetches succeed with nothing to list.
    agg->data().ordersPerDay = 0;
    choose(logic, amazon, QDate(2024, 6, 10), QDate(2024, 6, 11));
    logic.DownloadTransactions();
    EXPECT_EQ(errors(), QStringList{QStringLiteral("No Data Found.")});
    ASSERT_FALSE(store->tracking().isEmpty());
    EXPECT_TRUE(str(store->tracking().last().ModuleName).starts_with("No Data Found - "));

    co().ui->clearRecords();
    // 5001 stands for the order pages and 5011 for the return pages. There is still no data, but
    // after a failed fetch that is not known, so only the fetch's own message may show.
    agg->setPageFault(5001, 1, Fault::Unauthorized);
    logic.DownloadTransactions();
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Unauthorized")});
}

TEST_P(Download, EscDuringADownloadKeepsTheRowsSoFar)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    choose(logic, amazon, QDate(2024, 6, 10), QDate(2024, 6, 17));
    // Counts the questions answered so far. Events are pumped many times at the same number of
    // rows, and without this count the same question would come up again and again.
    int asked = 0;
    // Events also run while a page is awaited, so the keys go by the rows listed, not by the pumps.
    view.onPump = [&](int) {
        const qsizetype rows = logic.st.rows.size();
        if (asked == 0 && rows == 10) {
            // The answer must be queued before QuitScreen asks. QuitScreen returns false for
            // either answer while the download runs: Yes ends the run, not the screen.
            co().ui->answerYesNo(false); // No: the download goes on
            EXPECT_FALSE(logic.QuitScreen());
            ++asked;
        }
        if (asked == 1 && rows == 20) {
            co().ui->answerYesNo(true);
            EXPECT_FALSE(logic.QuitScreen());
            ++asked;
        }
    };
    premapAll();
    logic.DownloadTransactions();
    EXPECT_EQ(asked, 2);
    // Yes stopped it before the next row; the rows so far were mapped and are ticked, returns not fetched.
    EXPECT_GT(logic.st.rows.size(), 10);
    EXPECT_LT(logic.st.rows.size(), 25);
    EXPECT_EQ(logic.tickedCount(), logic.st.rows.size());
    // Stopping during the orders also cancels the returns, so no return page was ever requested.
    EXPECT_EQ(agg->pageRequests(5011), 0);
    EXPECT_TRUE(errors().isEmpty()) << str(errors().join(u'\n'));
    EXPECT_FALSE(logic.inRun());
}

TEST_P(Download, ARefusedMappingEmptiesTheListAndTheState)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    choose(logic, amazon, QDate(2024, 6, 10), QDate(2024, 6, 10));
    // The second argument refuses the mapping. Rows without a mapping cannot be posted, so the
    // rows, their JSON, the counts and the collected items must all go together.
    co().app->answerMapping({}, false);
    logic.DownloadTransactions();
    EXPECT_TRUE(logic.st.rows.isEmpty());
    EXPECT_TRUE(logic.st.VchJSONArr.isEmpty());
    EXPECT_EQ(logic.st.OrderCount, 0);
    EXPECT_EQ(logic.st.ItemDataCol.Count(), 0);
}

// ---- Faults of a page

struct PageFaultCase
{
    const char *name;
    bool orders; // the fault is on the order pages (else on the return pages)
    Fault fault;
    // The fault starts at this page, counted from 1, so a value of 2 lets the first page through.
    int fromPage;
    makerweb::AggregatorStandin::PagingFault paging;
    // Rows that must still be listed, and ticked, after the fault.
    int rowsListed;
    const char *message; // "" when any clear text will do
};

using PagingFault = makerweb::AggregatorStandin::PagingFault;

// A full page has 50 rows, so a fault on page 1 leaves 0 and one on page 2 leaves 50. A next link
// that repeats is noticed only after both pages are read, which leaves all 80 orders or 64
// returns. A next link to a foreign host is not followed, which leaves 50.
const PageFaultCase kPageFaults[] = {
    {"Orders500First", true, Fault::ServerError, 1, PagingFault::None, 0, ""},
    {"Orders500Later", true, Fault::ServerError, 2, PagingFault::None, 50, ""},
    {"OrdersBlockingFirst", true, Fault::BlockingPage, 1, PagingFault::None, 0, ""},
    {"OrdersBlockingLater", true, Fault::BlockingPage, 2, PagingFault::None, 50, ""},
    {"OrdersStallLater", true, Fault::Stall, 2, PagingFault::None, 50, ""},
    {"OrdersMalformedFirst", true, Fault::MalformedJson, 1, PagingFault::None, 0, ""},
    {"OrdersMalformedLater", true, Fault::MalformedJson, 2, PagingFault::None, 50, ""},
    {"Orders401First", true, Fault::Unauthorized, 1, PagingFault::None, 0, "Unauthorized"},
    {"Orders401Later", true, Fault::Unauthorized, 2, PagingFault::None, 50, "Unauthorized"},
    {"OrdersRepeatingNext", true, Fault::None, 1, PagingFault::RepeatingNext, 80, ""},
    {"OrdersForeignNext", true, Fault::None, 1, PagingFault::ForeignHost, 50, ""},
    {"Returns500Later", false, Fault::ServerError, 2, PagingFault::None, 50, ""},
    {"ReturnsBlockingLater", false, Fault::BlockingPage, 2, PagingFault::None, 50, ""},
    {"ReturnsStallFirst", false, Fault::Stall, 1, PagingFault::None, 0, ""},
    {"ReturnsMalformedLater", false, Fault::MalformedJson, 2, PagingFault::None, 50, ""},
    {"Returns401First", false, Fault::Unauthorized, 1, PagingFault::None, 0, "Unauthorized"},
    {"Returns401Later", false, Fault::Unauthorized, 2, PagingFault::None, 50, "Unauthorized"},
    {"ReturnsRepeatingNext", false, Fault::None, 1, PagingFault::RepeatingNext, 64, ""},
};

TEST_P(Download, APageFaultEndsTheFetchWithOneMessageAndKeepsTheRows)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    premapAll();
    for (const PageFaultCase &c : kPageFaults) {
        SCOPED_TRACE(c.name);
        // Orders: 80 on two pages. Returns alone: 64 on two pages.
        agg->data().ordersPerDay = c.orders ? 10 : 80;
        agg->setPageFault(5001, 1, Fault::None);
        agg->setPageFault(5011, 1, Fault::None);
        agg->setPageFault(c.orders ? 5001 : 5011, c.fromPage, c.fault);
        agg->setPagingFault(c.paging);
        const bool stall = c.fault == Fault::Stall;
        // A stalled page is meant to end by the caller's timeout, so 700 ms is set, well below the
        // fixture's stall limit of 4000. The other cases get the long timeout back, so that a slow
        // answer is not taken for a fault.
        settings.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", stall ? QStringLiteral("700") : QStringLiteral("20000"));
        services::reloadServiceSettings();
        // A new view and new rules for each case, so that no rows of the last one are counted or
        // asked about.
        RecordingView v;
        frmDownloadTranLogic l(v);
        choose(l, amazon, QDate(2024, 6, 10), QDate(2024, 6, 17));
        // Returns stay ticked in the order cases, which gives the check for unrequested return
        // pages its meaning.
        l.ordersTicked = c.orders;
        co().ui->clearRecords();
        l.DownloadTransactions();

        // Unlike errors(), this takes every sorry message whatever its title, so an extra one
        // under another title would also break the count of one.
        QStringList e;
        for (const auto &s : co().ui->shown())
            if (s.member == u"ShowSorryMsg")
                e << s.title + u' ' + s.text;
        ASSERT_EQ(e.size(), 1) << str(e.join(u'\n'));
        EXPECT_TRUE(e.first().startsWith(QStringLiteral("Error ! ")));
        // The prefix "Error ! " is 8 characters long, so more than 12 asks for at least 5
        // characters of text after it.
        EXPECT_GT(e.first().size(), 12) << str(e.first());
        if (*c.message)
            EXPECT_EQ(str(e.first()), std::string("Error ! ") + c.message);
        EXPECT_EQ(int(l.st.rows.size()), c.rowsListed);
        EXPECT_EQ(l.tickedCount(), c.rowsListed);
        if (c.orders)
            EXPECT_EQ(agg->pageRequests(5011), 0) << "returns fetched after a failed order fetch";
        EXPECT_EQ(co().app->pendingMappingAnswers(), 0);
    }
    agg->setPagingFault(PagingFault::None);
}

INSTANTIATE_TEST_SUITE_P(Downloads, Download, ServerKinds(), KindName);

} // namespace
