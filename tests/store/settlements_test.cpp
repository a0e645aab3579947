// The store of downloaded settlements over a sample company with the add-on's tables, on both servers:
// stored, replaced whole, a failed replacement leaving the old rows, and the look-ups that read them.

#include "store/settlements.h"

#include "support/active_company.h"
#include "support/addon_tables.h"

#include <QRegularExpression>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// One settlement with its settlement-level expenses, its order-item lines and their expenses.
struct Settlement
{
    // The settlement-level row; its SettlementID and EEPaymentID are copied by settlement() into
    // every line and expense, so the rows of all four tables share one payment id.
    udtPymtSum sum;
    Collection<udtExpense> expenses;
    Collection<udtPymtDet> lines;
    // Runs parallel to lines: the inner collection at a position holds the expenses of the line at
    // that position, and is empty when the line has none.
    Collection<Collection<udtExpense>> lineExpenses;
};

// The defaults name the account and location most tests write to. Passing another id or location
// gives a neighbour whose rows must stay apart, even for the same payment id.
udtEEMPDet account(qint16 id = 8, const QString &location = QStringLiteral("LOC-1"))
{
    udtEEMPDet mp;
    mp.Marketplace = 1;
    mp.EEMarketplaceID = id;
    mp.Loc_LocationID = location;
    return mp;
}

// A settlement of the payment id with lines for the given order-item ids; each line has one expense per name.
Settlement settlement(const QString &paymentId, const QStringList &lineIds, const QStringList &expenseNames)
{
    Settlement s;
    s.sum.SettlementID = QStringLiteral("STL-") + paymentId;
    s.sum.EEPaymentID = paymentId;
    s.sum.SettlementDate = QDateTime(QDate(2024, 6, 14), QTime(9, 30)); // a payment time: stored as the day
    s.sum.SettledAmt = 1234.56;
    s.sum.VchCode = 41;
    s.sum.jsonSum = QStringLiteral("{\"payment_id\":\"%1\"}").arg(paymentId);
    s.sum.NetSales = 99; // totals the store does not keep
    udtExpense storage;
    storage.SettlementID = s.sum.SettlementID;
    storage.EEPaymentID = paymentId;
    storage.ExpenseName = QStringLiteral("Storage Fee");
    storage.ExpenseAmt = 60;
    s.expenses.Add(storage);
    // Makes the amounts differ per line. The line reads it before the increment and the expenses
    // after it, so the first line gets 500, 400 and expenses of 10, the second 501, 401 and
    // expenses of 20.
    int n = 0;
    for (const QString &id : lineIds) {
        udtPymtDet d;
        d.SettlementID = s.sum.SettlementID;
        d.EEPaymentID = paymentId;
        d.OrderID = QStringLiteral("402-1");
        d.OrderDate = QDateTime(QDate(2024, 6, 1), QTime(10, 15));
        d.OrderItemID = id;
        d.Type = QStringLiteral("Order");
        d.SaleAmt = 500 + n;
        d.SettledAmt = 400 + n;
        d.TaxableExp = 80;
        d.IGSTAmt = 14.4;
        d.TDSAmt = 5;
        d.TCSIGSTAmt = 4.24;
        d.MiscInc = 2.5;
        ++n;
        s.lines.Add(d);
        Collection<udtExpense> own;
        for (const QString &name : expenseNames) {
            udtExpense e;
            e.SettlementID = s.sum.SettlementID;
            e.EEPaymentID = paymentId;
            e.OrderID = d.OrderID;
            // The order date is text with a time here, unlike the QDateTime on the line, yet both
            // must end up stored as the plain day 2024-06-01.
            e.OrderDate = QStringLiteral("2024-06-01 10:15:00");
            e.OrderItemID = id;
            e.ExpenseName = name;
            e.ExpenseAmt = 10 * n;
            own.Add(e);
        }
        // Added even when no expense names were given, which keeps the positions in step with
        // lines.
        s.lineExpenses.Add(own);
    }
    return s;
}

bool replace(const Settlement &s, const udtEEMPDet &mp = account())
{
    return store::replaceSettlement(s.sum, s.expenses, s.lines, s.lineExpenses, mp);
}

// Each test gets a fresh fixture object and its own SetUp call. The tests compare whole table
// contents and the list of shown messages, so they rely on starting with no settlement rows and no
// messages.
class Settlements : public ActiveCompany
{
protected:
    void SetUp() override
    {
        ActiveCompany::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // tables would be created on a company that was not set up.
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
    }

    // Every stored row of the four tables, one line each, in a fixed order.
    QStringList stored()
    {
        // The ORDER BY clauses let two snapshots be compared as lists. The leading letter tells
        // the tables apart, and account and location stand side by side in every query so that the
        // tests can filter rows with a single pattern.
        QStringList all;
        all << rows(QStringLiteral("SELECT 'S', marketplace, eemarketplaceid, locationkey, settlementid, eepaymentid, settlementdate, "
                                   "settledamt, vchcode, jsonsum FROM ecomsettlement ORDER BY locationkey, eemarketplaceid, eepaymentid"))
            << rows(QStringLiteral("SELECT 'E', eemarketplaceid, locationkey, eepaymentid, expensename, expenseamt FROM ecomsettlementexp "
                                   "ORDER BY locationkey, eemarketplaceid, eepaymentid, expensename"))
            << rows(QStringLiteral("SELECT 'I', eemarketplaceid, locationkey, eepaymentid, orderid, orderdate, orderitemid, type, saleamt, "
                                   "settledamt, taxableexp, igstamt, tdsamt, tcs_igstamt, miscinc FROM ecomsettlementitem ORDER BY "
                                   "locationkey, eemarketplaceid, eepaymentid, orderitemid"))
            << rows(QStringLiteral("SELECT 'X', eemarketplaceid, locationkey, eepaymentid, orderid, orderdate, orderitemid, expensename, "
                                   "expenseamt FROM ecomsettlementitemexp ORDER BY locationkey, eemarketplaceid, eepaymentid, "
                                   "orderitemid, expensename"));
        return all;
    }
};

TEST_P(Settlements, ASettlementIsStoredInItsFourTablesWithTheAccountAndDays)
{
    ASSERT_TRUE(replace(settlement(QStringLiteral("P1"), {QStringLiteral("L1"), QStringLiteral("L2")},
                                   {QStringLiteral("Commission Fee"), QStringLiteral("TDS")})));
    // One settlement row, one settlement-level expense, two lines and two expenses for each line
    // make eight rows, in the table order of stored(). The payment time 09:30 is gone from the
    // date.
    EXPECT_EQ(stored(),
              (QStringList{
                  QStringLiteral("S | 1 | 8 | LOC-1 | STL-P1 | P1 | 2024-06-14 | 1234.56 | 41 | {\"payment_id\":\"P1\"}"),
                  QStringLiteral("E | 8 | LOC-1 | P1 | Storage Fee | 60"),
                  QStringLiteral("I | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L1 | Order | 500 | 400 | 80 | 14.4 | 5 | 4.24 | 2.5"),
                  QStringLiteral("I | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L2 | Order | 501 | 401 | 80 | 14.4 | 5 | 4.24 | 2.5"),
                  QStringLiteral("X | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L1 | Commission Fee | 10"),
                  QStringLiteral("X | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L1 | TDS | 10"),
                  QStringLiteral("X | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L2 | Commission Fee | 20"),
                  QStringLiteral("X | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L2 | TDS | 20"),
              }));
    // Dates are the day at midnight, so that a report's last day takes them.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomsettlement WHERE settlementdate <= '2024-06-14'")), 1);
    // Two lines with two expenses each give 4. Had the 10:15 been kept, the rows would sort after
    // midnight of that day and the count would be 0.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomsettlementitemexp WHERE orderdate <= '2024-06-01'")), 4);
}

TEST_P(Settlements, ReplacingLeavesNothingOfTheOldRowsAndTouchesNoOtherSettlement)
{
    // Each stored copy is 11 rows: one settlement, one storage fee, three lines and six line
    // expenses.
    const Settlement old = settlement(QStringLiteral("P1"), {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")},
                                      {QStringLiteral("Commission Fee"), QStringLiteral("Shipping Fee")});
    ASSERT_TRUE(replace(old));
    // The same payment id at another location of the account, and under another account.
    ASSERT_TRUE(replace(old, account(8, QStringLiteral("LOC-2"))));
    ASSERT_TRUE(replace(old, account(321)));
    // Picks the rows of both neighbours: LOC-2 under account 8, and account 321 at LOC-1. The size
    // check that follows makes sure the later comparisons are not between empty lists.
    const QStringList others = stored().filter(QRegularExpression(QStringLiteral("\\| (LOC-2|321) \\|")));
    ASSERT_EQ(others.size(), 2 * 11);

    Settlement now = settlement(QStringLiteral("P1"), {QStringLiteral("L9")}, {QStringLiteral("Fixed Closing Fee")});
    now.sum.SettledAmt = 10;
    // The new version has no settlement-level expense, so the old Storage Fee row has to disappear
    // rather than be overwritten.
    now.expenses.Clear();
    ASSERT_TRUE(replace(now));
    // Account and location must match together, because LOC-1 alone would also take the rows of
    // account 321 and 8 alone those of LOC-2.
    const QStringList mine = stored().filter(QRegularExpression(QStringLiteral("\\| 8 \\| LOC-1 \\|")));
    EXPECT_EQ(mine, (QStringList{
                        QStringLiteral("S | 1 | 8 | LOC-1 | STL-P1 | P1 | 2024-06-14 | 10 | 41 | {\"payment_id\":\"P1\"}"),
                        QStringLiteral("I | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L9 | Order | 500 | 400 | 80 | 14.4 | 5 | 4.24 | 2.5"),
                        QStringLiteral("X | 8 | LOC-1 | P1 | 402-1 | 2024-06-01 | L9 | Fixed Closing Fee | 10"),
                    }));
    EXPECT_EQ(stored().filter(QRegularExpression(QStringLiteral("\\| (LOC-2|321) \\|"))), others);

    // The delete alone takes that account's settlement at that location only.
    EXPECT_EQ(CF::DeleteAllData4EEPaymentID(QStringLiteral("P1"), 8, QStringLiteral("LOC-1")), QString());
    // With the replaced settlement deleted, the neighbours' 22 rows are all that is left in the
    // four tables.
    EXPECT_EQ(stored(), others);
}

TEST_P(Settlements, AFailureHalfWayLeavesTheOldRowsIntact)
{
    ASSERT_TRUE(replace(settlement(QStringLiteral("P1"), {QStringLiteral("L1"), QStringLiteral("L2")}, {QStringLiteral("TDS")})));
    const QStringList before = stored();

    // The last expense of the last line is wider than its column: the server refuses it after the delete and
    // every other row of the replacement went in.
    Settlement broken = settlement(QStringLiteral("P1"), {QStringLiteral("L7"), QStringLiteral("L8")}, {QStringLiteral("TDS")});
    // Item counts from one: this is the second line, L8, and its only expense. The line expenses
    // of L7 come before it, which the count at the end of this test depends on.
    broken.lineExpenses.Item(2).Item(1).ExpenseName = QString(300, QLatin1Char('x'));
    EXPECT_FALSE(replace(broken));
    EXPECT_EQ(stored(), before);
    // The failure is reported to the user exactly once, not once per table or row.
    ASSERT_EQ(co().ui->shown().size(), 1);
    EXPECT_EQ(str(co().ui->shown().first().member), "ShowSorryMsg");
    EXPECT_TRUE(co().ui->shown().first().title.isEmpty());

    // The writer on its own keeps the rows before the failure, as the screens that call it one by one expect.
    EXPECT_FALSE(CF::SaveDataInEcomSettlementItemExpenses(broken.lineExpenses, account()));
    // The failed replacement left no L7 row, as the comparison with the snapshot showed, so this
    // one comes from the direct call, which stored L7 before failing on L8.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomsettlementitemexp WHERE orderitemid = 'L7'")), 1);
}

TEST_P(Settlements, EmptyCollectionsWriteNoRowsAndALineWithoutExpensesHasNone)
{
    const Collection<udtExpense> none;
    const Collection<udtPymtDet> noLines;
    const Collection<Collection<udtExpense>> noLineExpenses;
    // Called directly, each writer treats an empty collection as success, not as a failure to
    // write.
    EXPECT_TRUE(CF::SaveDataInEcomSettlementExpenses(none, account()));
    EXPECT_TRUE(CF::SaveDataInEcomSettlementItem(noLines, account()));
    EXPECT_TRUE(CF::SaveDataInEcomSettlementItemExpenses(noLineExpenses, account()));

    Settlement s = settlement(QStringLiteral("P2"), {QStringLiteral("L1"), QStringLiteral("L2")}, {QStringLiteral("TDS")});
    // Empties the first line's expenses but keeps its place in the outer collection, so the
    // expense of L2 stays at the second position.
    s.lineExpenses.Item(1).Clear();
    ASSERT_TRUE(replace(s));
    EXPECT_EQ(rows(QStringLiteral("SELECT orderitemid FROM ecomsettlementitemexp")), QStringList{QStringLiteral("L2")});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomsettlementitem")), 2);
    EXPECT_TRUE(co().ui->shown().isEmpty());
}

TEST_P(Settlements, AStoredSettlementAndItsJournalAreFound)
{
    // Without expense names the line gets an empty expense collection. The settlement carries
    // journal code 41, which the look-ups below follow.
    ASSERT_TRUE(replace(settlement(QStringLiteral("P1"), {QStringLiteral("L1")}, {}), account(8, QStringLiteral("LOC-2"))));
    // Stored at another location of the account: the settlement number is known to the account.
    EXPECT_TRUE(CF::CheckIfSettlementExistsInDB(QStringLiteral("STL-P1"), 8));
    EXPECT_FALSE(CF::CheckIfSettlementExistsInDB(QStringLiteral("STL-P1"), 321));
    EXPECT_FALSE(CF::CheckIfSettlementExistsInDB(QStringLiteral("STL-P2"), 8));

    udtEEVchDet jv;
    // A value left over from before the call; the failed look-up must reset it to 0 instead of
    // leaving 5 behind.
    jv.VchCode = 5;
    EXPECT_FALSE(CF::CheckIfSettlementJVExists(QStringLiteral("P1"), jv, 8)); // the journal 41 was never posted
    EXPECT_EQ(jv.VchCode, 0);
    // The code matches the settlement's VchCode, which is what links the two. The blanks around
    // the number check that the look-up returns it trimmed.
    exec(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, date, vchno) VALUES (41, 16, '2024-06-14', ' JV/7  ')"));
    ASSERT_TRUE(CF::CheckIfSettlementJVExists(QStringLiteral("P1"), jv, 8));
    EXPECT_EQ(jv.VchCode, 41);
    EXPECT_EQ(str(jv.VchNo), "JV/7");
    EXPECT_EQ(jv.VchDate.date(), QDate(2024, 6, 14));
    // Journal 41 exists by now, but account 321 has no settlement P1, so the account still
    // decides.
    EXPECT_FALSE(CF::CheckIfSettlementJVExists(QStringLiteral("P1"), jv, 321));
}

TEST_P(Settlements, TheNextDownloadStartsAfterTheLastStoredSettlement)
{
    // Starts as the opposite of the expected answer, so the check proves that the call sets it.
    // With nothing stored the date returned is 1 April 2024.
    bool found = true;
    EXPECT_EQ(CF::GetLastSettlementDate4Nickname(8, found), day(2024, 4, 1));
    EXPECT_FALSE(found);

    Settlement a = settlement(QStringLiteral("P1"), {}, {});
    Settlement b = settlement(QStringLiteral("P2"), {}, {});
    // The last second of the day: the expected result is still 5 July, without the time and
    // without slipping to the next day.
    b.sum.SettlementDate = QDateTime(QDate(2024, 7, 5), QTime(23, 59, 59));
    Settlement c = settlement(QStringLiteral("P3"), {}, {});
    // The latest date of the three, but stored under account 321, so it must not affect the answer
    // for account 8.
    c.sum.SettlementDate = QDateTime(QDate(2024, 9, 1), QTime(8, 0));
    ASSERT_TRUE(replace(a));
    ASSERT_TRUE(replace(b, account(8, QStringLiteral("LOC-2"))));
    ASSERT_TRUE(replace(c, account(321)));
    // The latest date counts across the account's locations: 14 June at LOC-1 and 5 July at LOC-2
    // give 5 July.
    EXPECT_EQ(CF::GetLastSettlementDate4Nickname(8, found), day(2024, 7, 5));
    EXPECT_TRUE(found);
}

// Runs every TEST_P above once for each value from ServerKinds(), with KindName supplying the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Store, Settlements, ServerKinds(), KindName);

} // namespace
