// The store of posted marketplace vouchers over a sample company (years 2023 and 2024, 2024 open) with
// the add-on's tables, on both servers.

#include "store/posted_orders.h"

#include "support/active_company.h"
#include "support/addon_tables.h"


#include <algorithm>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// Each test starts from the sample company with add-on tables in every year. Vouchers get into the
// store in two ways: through SaveInvVchMetaData, when saving is under test, or through posted(),
// when a test needs finished rows to search.
class PostedOrders : public ActiveCompany
{
protected:
    void SetUp() override
    {
        ActiveCompany::SetUp();
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
    }

    // The same account and location that posted() uses by default, so rows written either way
    // belong together.
    static udtMPConfig config()
    {
        udtMPConfig c;
        c.Marketplace = 1;
        c.EEMarketplaceID = 8;
        c.LocationKey = QStringLiteral("LOC-1");
        return c;
    }

    // An empty line id is allowed and gives an item without an OrderItemID, which is how a test
    // asks for a line that the store has to leave out.
    static udtEEInvVchData sale(const QStringList &lineIds)
    {
        udtEEInvVchData v;
        v.VchType = VchType::Sale;
        v.OrderID = QStringLiteral("402-1");
        v.OrderDate = day(2024, 6, 10);
        v.MPInvNo = QStringLiteral("IN-1");
        v.MPInvDate = day(2024, 6, 11);
        v.Courier = QStringLiteral("EasyShip");
        for (const QString &id : lineIds) {
            udtEEItemData item;
            item.OrderItemID = id;
            item.SKU = QStringLiteral("SKU-") + id;
            v.ItemDataEntries.Add(item);
        }
        return v;
    }

    // A posted voucher of the type in the year's database: its tran1 row and one item line per line id, with
    // header and line rows of the store.
    void posted(dao::Database &d, qint32 code, qint16 type, const QString &orderId, const QString &docNo, const QDateTime &date,
                const QList<std::pair<QString, double>> &lines, qint16 account = 8, const QString &location = QStringLiteral("LOC-1"))
    {
        // In a Qt date format two single quotes stand for one literal quote, so the text already
        // carries its SQL quotes, such as '2024-06-11'. That is why the date placeholders below
        // have none around them.
        const QString dt = date.toString(QStringLiteral("''yyyy-MM-dd''"));
        // Doubles apostrophes so that an order id like O'1 can be used. The text is taken by value
        // because replace changes it in place.
        const auto q = [](QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("''")); };
        // The voucher number is stored with blanks around it, so a function that reads it has to
        // trim it to give IN-1. Each line adds 118 to the total and 100 to the amount before tax,
        // whatever its quantity.
        d.Execute(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, date, vchno, vchamtbasecur, vchsalepurcamt) VALUES "
                                 "(%1, %2, %3, '  %4 ', %5, %6)")
                      .arg(code)
                      .arg(type)
                      .arg(dt, q(docNo))
                      .arg(118.0 * lines.size())
                      .arg(100.0 * lines.size()));
        // One date fills both the order date and the invoice date. For a return it is thus the
        // return date, and the document number is that of the credit note, as in rows written by
        // SaveInvVchMetaData.
        d.Execute(QStringLiteral("INSERT INTO ecomorderheader (vchcode, marketplace, eemarketplaceid, locationkey, orderid, "
                                 "orderdate, mpinvno, mpinvdate, jsondata, paymentmode, paymentgateway, courier) VALUES "
                                 "(%1, 1, %2, '%3', '%4', %5, '%6', %5, '', '', '', '')")
                      .arg(code)
                      .arg(account)
                      .arg(q(location), q(orderId), dt, q(docNo)));
        int srNo = 0;
        for (const auto &[id, qty] : lines) {
            // Goods going out are stored as negative quantities and values and returned goods as
            // positive ones, so readers have to drop the sign. A sale of 2 is stored as -2.
            const double sign = type == VchType::SaleReturn ? 1 : -1;
            d.Execute(QStringLiteral("INSERT INTO tran2 (vchcode, vchtype, rectype, srno, mastercode1, d1, d5, value1, value3, "
                                     "ecomorderitemid, vchno) VALUES (%1, %2, 2, %3, 501, %4, 118, %4, %5, '%6', '%7')")
                          .arg(code)
                          .arg(type)
                          .arg(++srNo)
                          .arg(sign * qty)
                          .arg(sign * 100)
                          .arg(id, q(docNo)));
            // Nothing is received or lost yet, so a new line counts as open until the verification
            // is saved for it.
            d.Execute(QStringLiteral("INSERT INTO ecomorderbody (vchcode, orderitemid, phyqtyrcvd, phyqtylost, phyqtyremarks, "
                                     "phyqtylastmodifiedby, phyqtylastmodifieddate, sku) VALUES (%1, '%2', 0, 0, '', '', %3, '')")
                          .arg(code)
                          .arg(id, dt));
        }
    }

    // Reaches the database of a given year directly, so a test can fill or damage 2023 while 2024
    // stays the open year.
    dao::Database &year(qint16 y) { return *co().core->yearPair(y).database; }
};

// Saves voucher 77 twice with different content and then voucher 78, so that both the replacement
// and its limit to one voucher can be seen.
TEST_P(PostedOrders, APostedVoucherReplacesItsHeaderAndLinesAndLinesWithoutAnIdGetNone)
{
    // The middle line has no id and has to be skipped without ending the loop: L1 and L3 are both
    // expected below.
    CF::SaveInvVchMetaData(sale({QStringLiteral("L1"), QString(), QStringLiteral("L3")}), config(), QStringLiteral("{\"a\":1}"), 77);
    EXPECT_EQ(rows(QStringLiteral("SELECT vchcode, marketplace, eemarketplaceid, locationkey, orderid, orderdate, mpinvno, mpinvdate, "
                                  "jsondata, courier FROM ecomorderheader")),
              QStringList{QStringLiteral("77 | 1 | 8 | LOC-1 | 402-1 | 2024-06-10 | IN-1 | 2024-06-11 | {\"a\":1} | EasyShip")});
    EXPECT_EQ(rows(QStringLiteral("SELECT orderitemid, sku, phyqtyrcvd, phyqtylost FROM ecomorderbody ORDER BY orderitemid")),
              (QStringList{QStringLiteral("L1 | SKU-L1 | 0 | 0"), QStringLiteral("L3 | SKU-L3 | 0 | 0")}));

    // Posted again: the rows are replaced, not added to.
    udtEEInvVchData ret = sale({QStringLiteral("L9")});
    ret.VchType = VchType::SaleReturn;
    // The return still carries the sale's own order date and IN-1 from sale(). The row must show
    // the return date and the credit note instead, in the same three columns.
    ret.ReturnDate = day(2024, 7, 1);
    ret.MPCrNoteNo = QStringLiteral("CN-1");
    ret.MPCrNoteDate = day(2024, 7, 2);
    CF::SaveInvVchMetaData(ret, config(), QString(), 77);
    EXPECT_EQ(rows(QStringLiteral("SELECT orderdate, mpinvno, mpinvdate FROM ecomorderheader")),
              QStringList{QStringLiteral("2024-07-01 | CN-1 | 2024-07-02")});
    EXPECT_EQ(rows(QStringLiteral("SELECT vchcode, orderitemid FROM ecomorderbody")), QStringList{QStringLiteral("77 | L9")});

    // An order without lines still gets its header row. The payment fields are set here because
    // the sale above leaves them empty.
    udtEEInvVchData order = sale({});
    order.VchType = VchType::SaleOrder;
    order.PaymentMode = QStringLiteral("COD");
    order.PaymentGateway = QStringLiteral("Cash on Delivery");
    CF::SaveInvVchMetaData(order, config(), QString(), 78);
    EXPECT_EQ(rows(QStringLiteral("SELECT paymentmode, paymentgateway FROM ecomorderheader WHERE vchcode = 78")),
              QStringList{QStringLiteral("COD | Cash on Delivery")});
}

TEST_P(PostedOrders, AFailedReplacementChangesNothing)
{
    CF::SaveInvVchMetaData(sale({QStringLiteral("L1"), QStringLiteral("L2")}), config(), QString(), 77);
    // A line id over the column's 100 characters fails the last insert, after the deletes.
    udtEEInvVchData bad = sale({QStringLiteral("L5"), QString(101, QLatin1Char('x'))});
    // The changed order id shows whether the header went back too, and not just the lines.
    bad.OrderID = QStringLiteral("changed");
    EXPECT_THROW(CF::SaveInvVchMetaData(bad, config(), QString(), 77), RuntimeError);
    EXPECT_EQ(rows(QStringLiteral("SELECT orderid FROM ecomorderheader")), QStringList{QStringLiteral("402-1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT orderitemid FROM ecomorderbody ORDER BY orderitemid")),
              (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
    // The database is usable afterwards: the transaction was rolled back, not left open.
    CF::SaveInvVchMetaData(sale({QStringLiteral("L4")}), config(), QString(), 77);
    // The count of 1 means that L4 took the place of both L1 and L2.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomorderbody")), 1);
}

// The second save uses the same key type and code, so it has to replace the first: a single row is
// expected, with the later warning type.
TEST_P(PostedOrders, ExternalDataRowAndFlag)
{
    udtExternalData d = CF::PostedVoucherExternalData(1);
    // The user sees this text, so it is compared word for word.
    EXPECT_EQ(str(d.C2), "Since this voucher is saved through the TAVO Pelan, modifying or deleting may disturb your TAVO Pelan data.");
    CF::SaveExternalData(CF::ExternalKeyVoucher, 1, d);
    d.WarningType = 3;
    // The apostrophe has to reach the table as one character, neither ending the SQL text early
    // nor arriving doubled.
    d.C1 = QStringLiteral("O'Brien");
    CF::SaveExternalData(CF::ExternalKeyVoucher, 1, d);
    EXPECT_EQ(rows(QStringLiteral("SELECT keytype, keycode, appname, caneditkeydata, candeletekeydata, connected, connectedcode, "
                                  "warningtype, c1 FROM externaldata")),
              QStringList{QStringLiteral("1 | 1 | TAVO Pelan | 1 | 1 | 1 | 1 | 3 | O'Brien")});

    // An empty result means success. The flag is then cleared again, so both directions are
    // covered.
    EXPECT_TRUE(CF::UpdateExternalDataFlagInTran1(1, true).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT external FROM tran1 WHERE vchcode = 1")), QStringList{QStringLiteral("1")});
    CF::UpdateExternalDataFlagInTran1(1, false);
    EXPECT_EQ(rows(QStringLiteral("SELECT external FROM tran1 WHERE vchcode = 1")), QStringList{QStringLiteral("0")});
}

// The search goes by type, account, location and order id together, and by the invoice number for
// all but sale orders.
TEST_P(PostedOrders, AnExistingVoucherMatchesItsTypeAccountAndLocation)
{
    // The sale and the debit note share their order id and invoice number, so only the voucher
    // type can tell 50 from 51.
    posted(db(), 50, VchType::Sale, QStringLiteral("402-1"), QStringLiteral("IN-1"), day(2024, 6, 11), {{QStringLiteral("L1"), 1}});
    posted(db(), 51, VchType::DebitNote, QStringLiteral("402-1"), QStringLiteral("IN-1"), day(2024, 6, 20), {});
    posted(db(), 52, VchType::SaleOrder, QStringLiteral("#7"), QStringLiteral("S-7"), day(2024, 6, 12), {});
    // A cancelled voucher still counts as existing; the search finds it and reports the state in
    // Cancelled.
    exec(QStringLiteral("UPDATE tran1 SET cancelled = TRUE WHERE vchcode = 52"));
    struct Row
    {
        const char *name, *order, *invoice;
        qint16 type, account;
        const char *location;
        // The voucher code expected, with 0 for no match.
        qint32 found;
    };
    // For a sale order the invoice is ignored: #7 is found with "whatever" in its place, while S-7
    // without an order id finds nothing. A sale with a blank invoice is not found either. This
    // name hides the rows() query helper for the rest of the test.
    const Row rows[] = {
        {"the sale", "402-1", "IN-1", VchType::Sale, 8, "LOC-1", 50},
        {"its cashback note", "402-1", "IN-1", VchType::DebitNote, 8, "LOC-1", 51},
        {"no credit note", "402-1", "IN-1", VchType::CreditNote, 8, "LOC-1", 0},
        {"another account", "402-1", "IN-1", VchType::Sale, 2, "LOC-1", 0},
        {"another location", "402-1", "IN-1", VchType::Sale, 8, "LOC-2", 0},
        {"another invoice", "402-1", "IN-2", VchType::Sale, 8, "LOC-1", 0},
        {"a blank invoice", "402-1", " ", VchType::Sale, 8, "LOC-1", 0},
        {"a sale order by its order id", "#7", "whatever", VchType::SaleOrder, 8, "LOC-1", 52},
        {"a sale order without an id", "", "S-7", VchType::SaleOrder, 8, "LOC-1", 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        udtEEVchDet det;
        // Set to true beforehand so that two things become visible: finding the sale has to turn
        // it to false, and finding nothing has to leave it alone.
        det.Cancelled = true;
        const bool found = CF::CheckIfVchExists(QString::fromUtf8(r.order), QString::fromUtf8(r.invoice), r.type, det, r.account,
                                                QString::fromUtf8(r.location));
        EXPECT_EQ(found, r.found != 0);
        // Unlike Cancelled, the code is expected to be 0 when nothing matches.
        EXPECT_EQ(det.VchCode, r.found);
        if (r.found == 50) {
            // posted() stored this number with blanks around it, so the comparison also proves the
            // trimming.
            EXPECT_EQ(str(det.VchNo), "IN-1");
            EXPECT_EQ(det.VchDate.date(), QDate(2024, 6, 11));
            EXPECT_FALSE(det.Cancelled);
        }
        if (r.found == 52 || !found) {
            EXPECT_TRUE(det.Cancelled); // the cancelled order, or left as it was
        }
    }
}

TEST_P(PostedOrders, LastOrderAndReturnDatesOfAnAccount)
{
    // Starts as true so that the false below must come from the call. The date returned then is a
    // fallback, not an order, and callers need the flag to tell the two apart.
    bool found = true;
    EXPECT_EQ(CF::GetLastOrderDate4Nickname(8, found).date(), QDate(2024, 4, 1));
    EXPECT_FALSE(found);
    posted(db(), 50, VchType::Sale, QStringLiteral("A"), QStringLiteral("IN-A"), day(2024, 6, 10), {});
    posted(db(), 51, VchType::SaleReturn, QStringLiteral("A"), QStringLiteral("CN-A"), day(2024, 7, 1), {});
    // The latest date of all, but under account 2, so it must not show in the answers for account
    // 8.
    posted(db(), 52, VchType::Sale, QStringLiteral("B"), QStringLiteral("IN-B"), day(2024, 9, 1), {}, 2);
    EXPECT_EQ(CF::GetLastOrderDate4Nickname(8, found).date(), QDate(2024, 7, 1)); // a return's date counts
    EXPECT_TRUE(found);
    EXPECT_EQ(CF::GetLastReturnDate4Nickname(8, found).date(), QDate(2024, 7, 1));
    posted(db(), 53, VchType::Sale, QStringLiteral("C"), QStringLiteral("IN-C"), day(2024, 8, 1), {});
    EXPECT_EQ(CF::GetLastOrderDate4Nickname(8, found).date(), QDate(2024, 8, 1));
    // The August sale moves the last order date but not the last return date, which counts returns
    // alone.
    EXPECT_EQ(CF::GetLastReturnDate4Nickname(8, found).date(), QDate(2024, 7, 1));
    // Account 2 has a sale but no return, so this is the fallback date again, with the flag
    // cleared.
    EXPECT_EQ(CF::GetLastReturnDate4Nickname(2, found).date(), QDate(2024, 4, 1));
    EXPECT_FALSE(found);
}

// One order is spread over two years: sold in 2023, partly returned in 2024, with a settlement row
// in each. The functions have to open the other year's database to see all of it and then go back
// to 2024.
TEST_P(PostedOrders, ItemNamesAndOrderTotalsSpanTheYearsAndTheOpenYearIsRestored)
{
    udtEEMPDet mp;
    mp.EEMarketplaceID = 8;
    mp.Loc_LocationID = QStringLiteral("LOC-1");
    posted(year(2023), 60, VchType::Sale, QStringLiteral("O'1"), QStringLiteral("IN-9"), day(2023, 9, 1),
           {{QStringLiteral("L1"), 2}, {QStringLiteral("L2"), 1}});
    posted(db(), 61, VchType::SaleReturn, QStringLiteral("O'1"), QStringLiteral("CN-9"), day(2024, 4, 5), {{QStringLiteral("L1"), 1}});
    // This row's expense is 20 + 1 + 1 + 2 + 0.5 + 0.5 less 3 of miscinc, which makes 22.
    exec(QStringLiteral("INSERT INTO ecomsettlementitem (eemarketplaceid, locationkey, orderid, orderitemid, taxableexp, cgstamt, "
                        "sgstamt, igstamt, tdsamt, tcs_igstamt, tcs_cgstamt, tcs_sgstamt, miscinc, settledamt) VALUES "
                        "(8, 'LOC-1', 'O''1', 'L1', 20, 1, 1, 0, 2, 0, 0.5, 0.5, 3, 150)"));
    // This row adds 10 + 1.8 + 1 = 12.8, so the whole order comes to 34.8.
    year(2023).Execute(QStringLiteral("INSERT INTO ecomsettlementitem (eemarketplaceid, locationkey, orderid, orderitemid, taxableexp, "
                                      "cgstamt, sgstamt, igstamt, tdsamt, tcs_igstamt, tcs_cgstamt, tcs_sgstamt, miscinc, settledamt) "
                                      "VALUES (8, 'LOC-1', 'O''1', 'L2', 10, 0, 0, 1.8, 1, 0, 0, 0, 0, 80)"));

    // L2 was sold in 2023 and does not occur in 2024, so the name can come from the other year
    // alone. The next check makes sure that a search which finds its line also restores the open
    // year.
    EXPECT_EQ(str(CF::GetItemNameFromOrderDet(QStringLiteral("O'1"), QStringLiteral("L2"), mp)), "Cotton T-Shirt");
    EXPECT_EQ(co().core->currentYear(), 2024);
    EXPECT_EQ(str(CF::GetItemNameFromOrderDet(QStringLiteral("O'1"), QStringLiteral("L7"), mp)), "");
    EXPECT_EQ(co().core->currentYear(), 2024);

    // No correct result is -1, so a value left unset would show.
    double sale = -1, refund = -1, expense = -1, settled = -1, withoutTds = -1;
    CF::GetSaleRefundExpenseSettledAmt4Order(sale, refund, expense, settled, true, true, true, true, true, mp, QStringLiteral("O'1"),
                                             QString(), withoutTds, true);
    EXPECT_DOUBLE_EQ(sale, 236);
    EXPECT_DOUBLE_EQ(refund, 118);
    EXPECT_DOUBLE_EQ(expense, 34.8);
    // 34.8 less the deducted taxes of both rows, 2 + 0.5 + 0.5 and 1.
    EXPECT_DOUBLE_EQ(withoutTds, 30.8);
    EXPECT_DOUBLE_EQ(settled, 230);
    // Now for line L1 alone and with three switches off. Sale and refund are the 100 before tax,
    // not multiplied by the quantity of 2. The expense stays at 22 with its tax, but the last
    // amount drops both the tax of 2 and the deductions of 3, giving 17. The settled amount goes
    // from 230 to 0, so a switched-off value is cleared and not kept.
    CF::GetSaleRefundExpenseSettledAmt4Order(sale, refund, expense, settled, true, true, true, false, false, mp, QStringLiteral("O'1"),
                                             QStringLiteral("L1"), withoutTds, false);
    EXPECT_DOUBLE_EQ(sale, 100);
    EXPECT_DOUBLE_EQ(refund, 100);
    EXPECT_DOUBLE_EQ(expense, 22);
    EXPECT_DOUBLE_EQ(withoutTds, 17);
    EXPECT_DOUBLE_EQ(settled, 0);
    EXPECT_EQ(co().core->currentYear(), 2024);

    // A statement that fails in the middle of the walk still leaves the open year open.
    year(2023).Execute(QStringLiteral("DROP TABLE ecomorderbody"));
    // L7 is in no year, so the search cannot stop early and must come to 2023, where the table is
    // gone. The error has to reach the caller, yet the year must be restored on the way out.
    EXPECT_THROW(CF::GetItemNameFromOrderDet(QStringLiteral("O'1"), QStringLiteral("L7"), mp), RuntimeError);
    EXPECT_EQ(co().core->currentYear(), 2024);
}

// Records what came back for some returned lines, then lists the returns of May under each filter
// and finally checks how a failed save is told.
TEST_P(PostedOrders, ReturnedGoodsVerification)
{
    udtEEMPDet mp;
    mp.EEMarketplaceID = 8;
    mp.Loc_LocationID = QStringLiteral("LOC-1");
    posted(db(), 70, VchType::SaleReturn, QStringLiteral("R1"), QStringLiteral("CN-1"), day(2024, 5, 2),
           {{QStringLiteral("full"), 2}, {QStringLiteral("tenths"), 0.3}, {QStringLiteral("open"), 3}});
    // The higher code has the earlier date, so sorting by code instead of by return date would be
    // noticed.
    posted(db(), 71, VchType::SaleReturn, QStringLiteral("R2"), QStringLiteral("CN-2"), day(2024, 5, 1), {{QStringLiteral("lost"), 1}});
    // Dated after the end of May, so it must stay out of the lists, as must the sale in voucher
    // 73, which is inside the range but no return.
    posted(db(), 72, VchType::SaleReturn, QStringLiteral("R3"), QStringLiteral("CN-3"), day(2024, 6, 30), {{QStringLiteral("later"), 1}});
    posted(db(), 73, VchType::Sale, QStringLiteral("S1"), QStringLiteral("IN-1"), day(2024, 5, 3), {{QStringLiteral("sold"), 1}});

    // The same record is used for several saves, so values carry over: remarks and quantities have
    // to be reset where the next line differs.
    udtPhyGoodsRet line;
    line.VchCode = 70;
    line.OrderItemID = QStringLiteral("full");
    line.PhyQty = 2;
    line.Remarks = QStringLiteral("ok, it's back");
    // Voucher code and line id together choose the row that is updated.
    CF::SaveGoodsReturnVerificationCol(line);
    // 0.1 + 0.2 received of 0.3: nothing is open, although the difference is not exactly 0 in binary.
    line.OrderItemID = QStringLiteral("tenths");
    line.PhyQty = 0.1;
    line.LostQty = 0.2;
    line.Remarks.clear();
    CF::SaveGoodsReturnVerificationCol(line);
    line.VchCode = 71;
    line.OrderItemID = QStringLiteral("lost");
    line.PhyQty = 0;
    line.LostQty = 1;
    CF::SaveGoodsReturnVerificationCol(line);
    EXPECT_EQ(rows(QStringLiteral("SELECT phyqtyrcvd, phyqtylost, phyqtyremarks, phyqtylastmodifiedby FROM ecomorderbody WHERE "
                                  "orderitemid = 'full'")),
              QStringList{QStringLiteral("2 | 0 | ok, it's back | Admin")});
    // The row also notes the day of the check, which is today and not the voucher's date.
    EXPECT_EQ(rows(QStringLiteral("SELECT phyqtylost, phyqtylastmodifieddate FROM ecomorderbody WHERE orderitemid = 'tenths'")),
              QStringList{QStringLiteral("0.2 | ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});

    // By return date, then voucher; the lines of one voucher in any order.
    auto list = [&](bool full, bool lost, bool pending) {
        QStringList out;
        for (const udtPhyGoodsRet &l : CF::GetGoodsReturnVerificationCol(mp, day(2024, 5, 1), day(2024, 5, 31), full, lost, pending, 0))
            out << QString::number(l.VchCode) + QLatin1Char(':') + l.OrderItemID;
        // Sorts from the first line of voucher 70 onwards, as the order inside one voucher is not
        // fixed. Voucher 71 stays where the function put it, so the order of the vouchers is still
        // tested.
        const auto second = std::find_if(out.begin(), out.end(), [](const QString &l) { return l.startsWith(u"70:"); });
        std::sort(second, out.end());
        return out.join(QLatin1Char(' '));
    };
    // With no filter chosen the list is complete, the same as with all three.
    EXPECT_EQ(str(list(false, false, false)), "71:lost 70:full 70:open 70:tenths");
    EXPECT_EQ(str(list(true, true, true)), "71:lost 70:full 70:open 70:tenths");
    // A line is full when received and lost together reach the returned quantity: 2 + 0 of 2, 0.1
    // + 0.2 of 0.3, and 0 + 1 of 1.
    EXPECT_EQ(str(list(true, false, false)), "71:lost 70:full 70:tenths");
    // Any lost quantity is enough, so a line can be under both full and lost, as "tenths" is with
    // 0.2.
    EXPECT_EQ(str(list(false, true, false)), "71:lost 70:tenths");
    EXPECT_EQ(str(list(false, false, true)), "70:open");

    const auto all = CF::GetGoodsReturnVerificationCol(mp, day(2024, 5, 1), day(2024, 5, 31), false, false, false, 0);
    // Picked by its id because its position within the voucher is not fixed. If it were missing,
    // this record would stay empty and the check of the code would fail.
    udtPhyGoodsRet first;
    for (const udtPhyGoodsRet &l : all)
        if (l.OrderItemID == u"full")
            first = l;
    EXPECT_EQ(first.VchCode, 70);
    EXPECT_EQ(str(first.OrderID), "R1");
    EXPECT_EQ(str(first.ItemName), "Cotton T-Shirt");
    EXPECT_EQ(str(first.VchNo), "CN-1");
    EXPECT_DOUBLE_EQ(first.Qty, 2);
    // The amount is that of the line as stored and is not multiplied by the quantity of 2.
    EXPECT_DOUBLE_EQ(first.Amt, 118);
    EXPECT_EQ(first.ReturnDate.date(), QDate(2024, 5, 2));
    EXPECT_DOUBLE_EQ(first.PhyQty, 2);
    EXPECT_EQ(str(first.Remarks), "ok, it's back");

    // A failure is told, not raised.
    exec(QStringLiteral("DROP TABLE ecomorderbody"));
    // Clears earlier messages so that the one counted below belongs to the failed save.
    co().ui->clearRecords();
    CF::SaveGoodsReturnVerificationCol(line);
    // Has to be fatal, since the lines below take the first message and an empty list has none.
    ASSERT_EQ(co().ui->shown().size(), 1);
    EXPECT_EQ(str(co().ui->shown().first().member), "ShowSorryMsg");
    EXPECT_FALSE(co().ui->shown().first().text.isEmpty());
}

// Runs each test above on every server kind, with KindName making the test names tell them apart.
INSTANTIATE_TEST_SUITE_P(Store, PostedOrders, ServerKinds(), KindName);

} // namespace
