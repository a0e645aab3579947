// The Save command on both servers: downloaded rows posted pass by pass through the stand-in host's voucher
// service, the replace decision for orders posted before, aborts and cancels, and a record that could not
// be written after the host accepted its voucher.

#include "download_fixture.h"

#include <QFile>

using namespace vendora;
using namespace vendora::test;
using download::frmDownloadTranLogic;

namespace {

class Posting : public DownloadCompany
{
protected:
    RecordingView view;
    frmDownloadTranLogic logic{view};
    RecordingShell shell;

    QStringList messages(const char *member)
    {
        QStringList out;
        for (const auto &s : co().ui->shown())
            if (s.member == QLatin1String(member))
                out << s.text;
        return out;
    }

    void download(const udtEEMPDet &l, QDate from, QDate to, bool returns = true)
    {
        if (!logic.st.rows.isEmpty())
            co().ui->answerYesNo(true); // the rows listed go
        choose(logic, l, from, to);
        logic.returnsTicked = returns;
        logic.DownloadTransactions();
    }

    // Save with Yes to "Do you want to save the selected vouchers ?".
    void save()
    {
        co().ui->answerYesNo(true);
        logic.Save();
    }

    QHash<qint16, qint64> seeded;
    void SetUp() override
    {
        DownloadCompany::SetUp();
        if (HasFatalFailure())
            return;
        for (qint16 t : {VchType::Sale, VchType::SaleReturn, VchType::SaleOrder, VchType::DebitNote, VchType::CreditNote})
            seeded[t] = count(t);
    }
    qint64 count(qint16 type) { return number(QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE vchtype = %1").arg(type)); }
    // The vouchers posted here (the sample company has vouchers of its own).
    qint64 vouchers(qint16 type) { return count(type) - seeded.value(type); }
    // The error log (UTF-16 with its byte-order mark).
    QString logText()
    {
        QFile f(CCommonFunctions::ErrorLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray b = f.readAll().mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
    }
};

TEST_P(Posting, AmazonOrdersAndReturnsPostedThenSkippedThenOverwritten)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 10;
    premapAll();
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 12));
    ASSERT_EQ(logic.st.OrderRowCount, 30);
    const int returns = logic.st.ReturnRowCount;
    ASSERT_GT(returns, 0);
    co().ui->clearRecords();
    save();
    EXPECT_EQ(messages("ShowSorryMsg"), QStringList());
    EXPECT_EQ(messages("showhappymsg"), QStringList{QStringLiteral(" voucher saving completed.")});
    EXPECT_EQ(vouchers(VchType::Sale), 30);
    EXPECT_EQ(vouchers(VchType::SaleReturn), returns);
    // Every row left the list; the state matches the empty list.
    EXPECT_TRUE(logic.st.rows.isEmpty());
    EXPECT_TRUE(logic.st.VchJSONArr.isEmpty());
    EXPECT_EQ(logic.st.OrderRowCount + logic.st.ReturnRowCount + logic.st.OrderCount + logic.st.ReturnCount, 0);
    EXPECT_NEAR(logic.st.OrderAmt, 0, 0.001);
    EXPECT_NEAR(logic.st.ReturnAmt, 0, 0.001);
    // Usage counts the new vouchers of each pass.
    int tracked = 0;
    for (const auto &t : store->tracking())
        if (t.ModuleName == ws().otherServices().VchType2FullName(VchType::Sale))
            tracked += t.Ctr;
    EXPECT_EQ(tracked, 30);

    // The same period again, "Skip All" in each pass: nothing is posted, every row leaves the list.
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 12));
    ASSERT_EQ(logic.st.rows.size(), 30 + returns);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    co().ui->answerOption(2); // sales
    co().ui->answerOption(2); // sale returns: the choice held for one pass only
    logic.Save();
    EXPECT_EQ(messages("GetOptions").size(), 2);
    EXPECT_TRUE(messages("GetOptions").first().contains(QStringLiteral("' and Invoice No. '"))) << str(messages("GetOptions").first());
    EXPECT_TRUE(messages("GetOptions").last().contains(QStringLiteral("' and Credit Note No. '")));
    EXPECT_TRUE(logic.st.rows.isEmpty());
    EXPECT_EQ(vouchers(VchType::Sale), 30);

    // "Overwrite All": every voucher replaced in place, none posted twice.
    const qint64 maxCode = number(QStringLiteral("SELECT MAX(vchcode) FROM tran1"));
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 12));
    co().ui->answerYesNo(true);
    co().ui->answerOption(4);
    co().ui->answerOption(4);
    logic.Save();
    EXPECT_EQ(vouchers(VchType::Sale), 30);
    EXPECT_EQ(vouchers(VchType::SaleReturn), returns);
    EXPECT_EQ(number(QStringLiteral("SELECT MAX(vchcode) FROM tran1")), maxCode);
    EXPECT_EQ(doublePosted(), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE external = %1").arg(kind() == dao::Kind::PostgreSQL ? "true" : "1")),
              30 + returns);
    EXPECT_TRUE(logic.st.rows.isEmpty());
}

TEST_P(Posting, FlipkartWithTwoGstinsAndCashbackNotes)
{
    agg->data().secondSellerGstin = SecondGstin;
    agg->data().secondGstinEvery = 4;
    agg->data().ordersPerDay = 30;
    const udtEEMPDet flipkart = addLink(FlipkartId, true, true);
    premapAll();
    download(flipkart, QDate(2024, 6, 10), QDate(2024, 6, 11));
    const int orders = logic.st.OrderCount;
    const int notes = logic.st.DebitNoteCount;
    const int returns = logic.st.ReturnCount;
    const int creditNotes = logic.st.CreditNoteCount;
    ASSERT_GT(notes, 0);
    save();
    EXPECT_EQ(messages("showhappymsg").size(), 1) << str(messages("ShowSorryMsg").join(u'\n'));
    EXPECT_EQ(vouchers(VchType::Sale), orders);
    EXPECT_EQ(vouchers(VchType::DebitNote), notes);
    EXPECT_EQ(vouchers(VchType::SaleReturn), returns);
    EXPECT_EQ(vouchers(VchType::CreditNote), creditNotes);
    EXPECT_TRUE(logic.st.rows.isEmpty());
    // Nothing of the second GSTIN was logged: its rows never reached the list.
    EXPECT_FALSE(logText().contains(QStringLiteral("Configuration not found")));
}

TEST_P(Posting, ShopifySkipSavedOrdersAndCancelledOrders)
{
    agg->data().ordersPerDay = 20;
    const udtEEMPDet shopify = addLink(ShopifyId);
    premapAll();
    download(shopify, QDate(2024, 6, 10), QDate(2024, 6, 11));
    int red = 0;
    for (const download::ListRow &r : logic.st.rows)
        red += r.red ? 1 : 0;
    ASSERT_GT(red, 0) << str(messages("ShowSorryMsg").join(u'\n')) << str(messages("AskYesNo").join(u'\n'));
    const int listed = logic.st.rows.size();
    save();
    EXPECT_EQ(vouchers(VchType::SaleOrder), listed);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE vchtype = 12 AND cancelled = %1")
                         .arg(kind() == dao::Kind::PostgreSQL ? "true" : "1")),
              red);

    // With "Skip Saved Orders" every posted order stays out: no row survives.
    co().ui->clearRecords();
    download(shopify, QDate(2024, 6, 10), QDate(2024, 6, 11));
    EXPECT_EQ(messages("ShowSorryMsg"), QStringList{QStringLiteral("No Data Found.")});
    // Without it every order is listed, and a sale order is found by its order id alone.
    logic.skipSavedTicked = false;
    download(shopify, QDate(2024, 6, 10), QDate(2024, 6, 11));
    EXPECT_EQ(logic.st.rows.size(), listed);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    co().ui->answerOption(2);
    logic.Save();
    ASSERT_EQ(messages("GetOptions").size(), 1);
    EXPECT_TRUE(messages("GetOptions").first().endsWith(QStringLiteral("'. Do you want to ?")));
    EXPECT_FALSE(messages("GetOptions").first().contains(QStringLiteral("Invoice No.")));
    EXPECT_EQ(vouchers(VchType::SaleOrder), listed);
}

TEST_P(Posting, EscAfterNVouchersLeavesExactlyNPostedAndTheRestTicked)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 10;
    premapAll();
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 10), false);
    ASSERT_EQ(logic.st.rows.size(), 10);
    view.onPump = [&](int) {
        if (!view.events.isEmpty() && view.events.last().startsWith(QStringLiteral("Saving ")) && view.events.last().contains(u" 5 of 10")) {
            view.events << QStringLiteral("Esc");
            co().ui->answerYesNo(true);
            logic.QuitScreen();
        }
    };
    co().ui->clearRecords();
    save();
    view.onPump = nullptr;
    EXPECT_EQ(vouchers(VchType::Sale), 4);
    EXPECT_EQ(logic.st.rows.size(), 6);
    EXPECT_EQ(logic.tickedCount(), 6);
    EXPECT_EQ(logic.st.OrderRowCount, 6);
    EXPECT_TRUE(messages("showhappymsg").isEmpty()); // an aborted pass is no success
    // Save again posts the rest, without a question.
    save();
    EXPECT_EQ(vouchers(VchType::Sale), 10);
    EXPECT_TRUE(logic.st.rows.isEmpty());
    EXPECT_EQ(doublePosted(), 0);
}

TEST_P(Posting, ClosedOptionsAskToCancelAndTheNextPassStillRuns)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 10;
    premapAll();
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 12));
    const int returns = logic.st.ReturnRowCount;
    // Post three orders only.
    logic.tickAll(false);
    for (int r = 1; r <= 3; ++r)
        logic.setTicked(r, true);
    save();
    ASSERT_EQ(vouchers(VchType::Sale), 3);

    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 12));
    co().ui->clearRecords();
    co().ui->answerYesNo(true); // save
    co().ui->answerOption(1);   // order 1: Skip
    co().ui->answerOption(0);   // order 2: the box closed
    co().ui->answerYesNo(false); // do not cancel: asked again
    co().ui->answerOption(3);   // Overwrite
    co().ui->answerOption(0);   // order 3: closed again
    co().ui->answerYesNo(true); // cancel
    logic.Save();
    EXPECT_EQ(messages("GetOptions").size(), 4);
    EXPECT_EQ(messages("ShowSorryMsg"), QStringList{QStringLiteral("Voucher saving process has been cancelled.")});
    EXPECT_TRUE(messages("showhappymsg").isEmpty());
    // The skipped and the replaced order left the list; the cancelled pass kept the rest; returns were posted.
    EXPECT_EQ(vouchers(VchType::Sale), 3);
    EXPECT_EQ(vouchers(VchType::SaleReturn), returns);
    EXPECT_EQ(logic.st.OrderRowCount, 28);
    EXPECT_EQ(logic.st.ReturnRowCount, 0);
    EXPECT_EQ(logic.st.rows.size(), 28);
}

TEST_P(Posting, AFailedRecordAfterAPostIsLoggedAndTheOrderIsFoundAgain)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 10;
    premapAll();
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 10), false);
    ASSERT_EQ(logic.st.rows.size(), 10);
    const QString second = logic.st.rows.at(1).values.at(1);
    const QString secondInvoice = logic.st.rows.at(1).values.at(3);
    int calls = 0;
    const auto real = logic.recordPosted;
    logic.recordPosted = [&](const udtEEInvVchData &v, const udtMPConfig &c, const QString &json, qint32 code) {
        if (++calls == 2)
            throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Test"), QStringLiteral("Header row refused"));
        real(v, c, json, code);
    };
    co().ui->clearRecords();
    co().ui->answerYesNo(true);  // save
    co().ui->answerYesNo(true);  // open the log
    logic.Save();
    EXPECT_EQ(vouchers(VchType::Sale), 10);
    EXPECT_TRUE(logic.st.rows.isEmpty()); // the host holds all ten: every row left the list
    const QStringList asked = messages("AskYesNo");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(str(asked.last()), "1 transactions could not be saved. Details saved in Error Log. Do you want to open it now ?");
    EXPECT_EQ(shell.opened, QStringList{CCommonFunctions::ErrorLogPath()});
    EXPECT_TRUE(logText().contains(QStringLiteral("Orders / Returns Saving ; Amazon ; ") + amazon.Nickname + QStringLiteral(" ; ")
                                   + secondInvoice + QStringLiteral(" ; Header row refused")))
        << str(logText());
    EXPECT_TRUE(messages("showhappymsg").isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomorderheader WHERE orderid = '%1'").arg(second)), 0);

    // The same day again: the order without its record is found by its voucher, and Skip All posts nothing.
    logic.recordPosted = real;
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 10), false);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    co().ui->answerOption(2);
    logic.Save();
    EXPECT_EQ(vouchers(VchType::Sale), 10);
    EXPECT_EQ(vouchersOf(second, VchType::Sale), 1);
    EXPECT_EQ(doublePosted(), 0);
    // Overwrite gives it its record back.
    download(amazon, QDate(2024, 6, 10), QDate(2024, 6, 10), false);
    co().ui->answerYesNo(true);
    co().ui->answerOption(4);
    logic.Save();
    EXPECT_EQ(vouchersOf(second, VchType::Sale), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomorderheader WHERE orderid = '%1'").arg(second)), 1);
}

TEST_P(Posting, ARefusedVoucherStaysTickedAndIsLogged)
{
    const udtEEMPDet amazon = addLink(AmazonId);
    agg->data().ordersPerDay = 5;
    choose(logic, amazon, QDate(2024, 6, 10), QDate(2024, 6, 10));
    logic.returnsTicked = false;
    // The user confirms the mapping screens without choosing anything: the SKUs stay unknown to the host.
    co().app->answerMapping({});
    co().app->answerMapping({});
    logic.DownloadTransactions();
    ASSERT_EQ(logic.st.rows.size(), 5);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    co().ui->answerYesNo(false); // do not open the log
    logic.Save();
    EXPECT_EQ(vouchers(VchType::Sale), 0);
    EXPECT_EQ(logic.st.rows.size(), 5);
    EXPECT_EQ(logic.tickedCount(), 5);
    EXPECT_EQ(str(messages("AskYesNo").last()), "5 transactions could not be saved. Details saved in Error Log. Do you want to open it now ?");
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("does not exist.")));
}

// The host posts into the year of its current database, and posted orders are looked for in that year
// only: orders posted while the earlier year was current, downloaded again in the open year, are refused by
// the host with its year text and logged, never posted a second time.
TEST_P(Posting, OrdersPostedInAnEarlierYearAreLoggedNotPostedAgain)
{
    udtEEMPDet amazon = addLink(AmazonId);
    amazon.IntegrationDate = day(2023, 4, 1);
    ws().gMarketplaces->Remove(QString::number(AmazonId));
    ws().gMarketplaces->Add(amazon, QString::number(AmazonId));
    agg->data().ordersPerDay = 3;
    dao::Database &earlier = *co().core->yearPair(2023).database;
    passConfigurationChecks(earlier);
    auto postedIn = [](dao::Database &year, const QStringList &ids) {
        return year.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE vchtype = %1 AND ecomorderid IN ('%2')")
                                      .arg(VchType::Sale)
                                      .arg(ids.join(QStringLiteral("','"))))
            ->Fields(0)
            .toLong();
    };

    // Posted while the earlier year is the host's current one.
    ws().otherServices().ChangeDB(2023);
    premapAll();
    download(amazon, QDate(2024, 3, 20), QDate(2024, 3, 20), false);
    ASSERT_EQ(logic.st.rows.size(), 3);
    QStringList ids;
    for (const auto &row : logic.st.rows)
        ids << row.values.at(1);
    co().ui->clearRecords();
    save();
    ASSERT_EQ(postedIn(earlier, ids), 3) << str(messages("AskYesNo").join(u'\n'));
    ASSERT_TRUE(logic.st.rows.isEmpty());

    // The same day downloaded again in the open year.
    ws().otherServices().ChangeDB(2024);
    premapAll();
    download(amazon, QDate(2024, 3, 20), QDate(2024, 3, 20), false);
    ASSERT_EQ(logic.st.rows.size(), 3);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    co().ui->answerYesNo(false); // do not open the log
    logic.Save();
    EXPECT_EQ(postedIn(earlier, ids), 3);
    EXPECT_EQ(postedIn(db(), ids), 0);
    EXPECT_EQ(logic.tickedCount(), 3);
    EXPECT_EQ(str(messages("AskYesNo").last()), "3 transactions could not be saved. Details saved in Error Log. Do you want to open it now ?");
    EXPECT_EQ(logText().count(QStringLiteral("Date should lie within the current financial year.")), 3) << str(logText());
    EXPECT_TRUE(messages("showhappymsg").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Downloads, Posting, ServerKinds(), KindName);

} // namespace
