/*
 * Stores, replaces, deletes and looks up downloaded settlements in four tables through the host's
 * query services. The helpers in the unnamed namespace write or delete rows and let a failure
 * raise; the Save functions wrap one helper each in shownOnFailure, which turns the failure into a
 * message and False. replaceSettlement runs the same helpers under a single wrapper and a single
 * transaction, so the first failure stops the rest. The lookups build their SQL by hand, with each
 * text value passed through quoted().
 */
#include "store/settlements.h"

#include "store/host_sql.h"
#include "store/query_executor.h"

#include "state/working_state.h"

#include <optional>

namespace vendora::CCommonFunctions {

namespace {

using store::HostRowWriter;

// Drives deleteSettlement, line expenses first and the settlement row last. A table that gains
// rows of a settlement must be listed here too, or a replaced settlement would keep its old rows
// beside the new ones. The names go into the SQL unquoted, so they must stay constants.
const char *const SettlementTables[] = {"EcomSettlementItemExp", "EcomSettlementItem", "EcomSettlementExp",
                                        "EcomSettlement"};

// The result already carries the host's delimiters, so the SQL around it adds no quotes of its
// own.
QString quoted(const QString &text)
{
    return ws().commonLibrary().MakeQueryStr(text);
}

// A stored date: the calendar day, whatever time of day the settlement data carried.
QDateTime storedDay(const QDateTime &when)
{
    // For example, 5 March 14:30 becomes 5 March 00:00, while the zero date stays the zero date
    // and keeps meaning "no date".
    return isZeroDate(when) ? zeroDate() : QDateTime(when.date(), QTime(0, 0));
}

// An order date that the settlement lines give as text, read the way the service writes dates; a text in no
// known form is stored as the zero date rather than guessed at.
QDateTime storedDay(const QString &when)
{
    QDateTime d;
    // The parsed value goes through the other overload, so a time of day in the text is dropped as
    // well.
    return readDateText(when, d) ? storedDay(d) : zeroDate();
}

// A new row of a settlement table with the account's columns (after the journal's code, for a settlement).
HostRowWriter accountRow(const char *table, const udtEEMPDet &mp, std::optional<qint32> vchCode = std::nullopt)
{
    // The row is only prepared here; nothing reaches the database until the caller has added its
    // columns and called run().
    HostRowWriter row(QString::fromLatin1(table), host::CQG::Insert);
    // Of the four settlement tables only EcomSettlement has a VchCode column, so the other writers
    // leave the argument out.
    if (vchCode)
        row.longValue("VchCode", *vchCode);
    // EEMarketplaceID and LocationKey, together with the EEPaymentID each writer adds, are what
    // deleteSettlement matches on. A row written without them could not be removed again.
    row.integer("Marketplace", mp.Marketplace).integer("EEMarketplaceID", mp.EEMarketplaceID).text("LocationKey", mp.Loc_LocationID);
    return row;
}

void writeSettlement(const udtPymtSum &s, const udtEEMPDet &mp)
{
    accountRow("EcomSettlement", mp, s.VchCode)
        .text("SettlementID", s.SettlementID)
        .date("SettlementDate", storedDay(s.SettlementDate))
        .number("SettledAmt", s.SettledAmt)
        .text("EEPaymentID", s.EEPaymentID)
        .text("jsonSum", s.jsonSum)
        .run();
}

// The table and ofLine must agree: EcomSettlementItemExp has the three order columns and takes
// true, EcomSettlementExp lacks them and takes false.
void writeExpense(const char *table, const udtExpense &e, const udtEEMPDet &mp, bool ofLine)
{
    HostRowWriter row = accountRow(table, mp);
    row.text("SettlementID", e.SettlementID).text("EEPaymentID", e.EEPaymentID);
    if (ofLine)
        row.text("OrderID", e.OrderID).date("OrderDate", storedDay(e.OrderDate)).text("OrderItemID", e.OrderItemID);
    row.text("ExpenseName", e.ExpenseName).number("ExpenseAmt", e.ExpenseAmt).run();
}

void writeExpenses(const Collection<udtExpense> &expenses, const udtEEMPDet &mp)
{
    for (const udtExpense &e : expenses)
        writeExpense("EcomSettlementExp", e, mp, false);
}

// Each row takes its SettlementID and EEPaymentID from the line itself, not from the settlement's
// summary. The two must agree, because a later delete by the summary's payment id finds only lines
// that carry the same one. Amounts are stored as given; nothing is totalled or checked here.
void writeLines(const Collection<udtPymtDet> &lines, const udtEEMPDet &mp)
{
    for (const udtPymtDet &d : lines) {
        accountRow("EcomSettlementItem", mp)
            .text("SettlementID", d.SettlementID)
            .text("EEPaymentID", d.EEPaymentID)
            .text("OrderID", d.OrderID)
            .date("OrderDate", storedDay(d.OrderDate))
            .text("OrderItemID", d.OrderItemID)
            .number("SaleAmt", d.SaleAmt)
            .number("RefundAmt", d.RefundAmt)
            .text("Type", d.Type)
            .number("SettledAmt", d.SettledAmt)
            .number("TaxableExp", d.TaxableExp)
            .number("IGSTAmt", d.IGSTAmt)
            .number("CGSTAmt", d.CGSTAmt)
            .number("SGSTAmt", d.SGSTAmt)
            .number("TDSAmt", d.TDSAmt)
            .number("TCS_IGSTAmt", d.TCSIGSTAmt)
            .number("TCS_CGSTAmt", d.TCSCGSTAmt)
            .number("TCS_SGSTAmt", d.TCSSGSTAmt)
            .number("MiscInc", d.MiscInc)
            .run();
    }
}

// The nesting is not stored: an expense is tied to its line only by its own OrderID and
// OrderItemID. A line without expenses is an empty inner collection and writes nothing.
void writeLineExpenses(const Collection<Collection<udtExpense>> &lineExpenses, const udtEEMPDet &mp)
{
    for (const Collection<udtExpense> &expenses : lineExpenses)
        for (const udtExpense &e : expenses)
            writeExpense("EcomSettlementItemExp", e, mp, true);
}

// Matches payment id, account and location together, so the same payment id under another location
// is kept. It opens no transaction itself; both callers hold one around it, since a failure at the
// third table would otherwise leave the first two emptied.
void deleteSettlement(const QString &paymentId, qint16 account, const QString &location)
{
    host::COtherServices &other = ws().otherServices();
    for (const char *table : SettlementTables)
        other.ExecuteQuery(QStringLiteral("delete from ") + QLatin1String(table) + QStringLiteral(" where EEPaymentID = ")
                           + quoted(paymentId) + QStringLiteral(" and EEMarketplaceID = ") + QString::number(account)
                           + QStringLiteral(" and LocationKey = ") + quoted(location));
}

// Runs a writer with the writers' failure rule: the error's description shown, False answered.
template<typename F>
bool shownOnFailure(F &&write)
{
    // Only RuntimeError becomes False; an exception of another type passes on to the caller.
    try {
        write();
        return true;
    } catch (const RuntimeError &e) {
        // An error with a blank description shows no message, but the answer is still False.
        if (!e.description().trimmed().isEmpty())
            ws().hostUI().ShowSorryMsg(e.description());
        return false;
    }
}

} // namespace

// Like the other three Save functions it opens no transaction, so a caller that needs several of
// them to succeed or fail together must hold one, or use replaceSettlement.
bool SaveDataInEcomSettlement(const udtPymtSum &PymtSum, const udtEEMPDet &MPDet)
{
    return shownOnFailure([&] { writeSettlement(PymtSum, MPDet); });
}

bool SaveDataInEcomSettlementExpenses(const Collection<udtExpense> &Expenses, const udtEEMPDet &MPDet)
{
    return shownOnFailure([&] { writeExpenses(Expenses, MPDet); });
}

bool SaveDataInEcomSettlementItem(const Collection<udtPymtDet> &Lines, const udtEEMPDet &MPDet)
{
    return shownOnFailure([&] { writeLines(Lines, MPDet); });
}

bool SaveDataInEcomSettlementItemExpenses(const Collection<Collection<udtExpense>> &LineExpenses,
                                          const udtEEMPDet &MPDet)
{
    return shownOnFailure([&] { writeLineExpenses(LineExpenses, MPDet); });
}

QString DeleteAllData4EEPaymentID(const QString &EEPaymentID, qint16 EEMarketplaceID, const QString &LocationKey)
{
    // All four tables or none: a settlement half deleted would still count as stored.
    host::HostTransaction tx(ws().otherServices());
    // A failure raises past the commit and out of the function, without the message that the Save
    // functions show.
    deleteSettlement(EEPaymentID, EEMarketplaceID, LocationKey);
    tx.commit();
    return QString();
}

// Searches by SettlementID, whereas deletion and the journal lookup go by EEPaymentID.
bool CheckIfSettlementExistsInDB(const QString &SettlementID, qint16 EEMarketplaceID)
{
    return hasRow(ws().otherServices().GetRecordset(
        QStringLiteral("select top 1 settlementid from ecomsettlement where settlementid=") + quoted(SettlementID)
        + QStringLiteral(" and eemarketplaceid=") + QString::number(EEMarketplaceID)));
}

bool CheckIfSettlementJVExists(const QString &EEPaymentID, udtEEVchDet &VchDet, qint16 EEMarketplaceID)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    // The result is reset before the query, so a False answer leaves code 0, an empty number and
    // the zero date rather than values of an earlier call.
    VchDet.VchCode = 0;
    VchDet.VchNo.clear();
    VchDet.VchDate = s.commonLibrary().GetZeroDate();
    // The journal must still be present in tran1: a settlement whose VchCode has no row there
    // counts as having none. If several vouchers match, the lowest code is taken.
    const dao::RecordsetPtr rs = other.GetRecordset(
        QStringLiteral("select top 1 vchcode, vchno, date from tran1 where vchcode in (select vchcode from ecomsettlement "
                       "where eepaymentid=")
        + quoted(EEPaymentID) + QStringLiteral(" and eemarketplaceid=") + QString::number(EEMarketplaceID)
        + QStringLiteral(") order by vchcode"));
    if (!hasRow(rs))
        return false;
    VchDet.VchCode = qint32(other.GetFldVal(rs->Fields(QStringLiteral("vchcode"))).toLongLong());
    VchDet.VchNo = other.GetFldVal(rs->Fields(QStringLiteral("vchno"))).toString().trimmed();
    const QDateTime d = other.GetFldVal(rs->Fields(QStringLiteral("date"))).toDateTime();
    // An unreadable date does not undo the match; the journal is still reported, with the zero
    // date.
    VchDet.VchDate = d.isValid() ? d : zeroDate();
    return true;
}

QDateTime GetLastSettlementDate4Nickname(qint16 EEMarketplaceID, bool &Found)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    const dao::RecordsetPtr rs = other.GetRecordset(
        QStringLiteral("select top 1 SettlementDate from EcomSettlement where EEMarketplaceID=")
        + QString::number(EEMarketplaceID) + QStringLiteral(" order by SettlementDate desc"));
    Found = hasRow(rs);
    // A row alone is not enough: if its date is invalid or zero, Found goes back to False and the
    // caller gets CurFY() as when there is no row.
    if (Found) {
        const QDateTime d = other.GetFldVal(rs->Fields(QStringLiteral("SettlementDate"))).toDateTime();
        if (d.isValid() && !isZeroDate(d))
            return d;
        Found = false;
    }
    return s.company().CurFY();
}

} // namespace vendora::CCommonFunctions

namespace vendora::store {

bool replaceSettlement(const udtPymtSum &PymtSum, const Collection<udtExpense> &Expenses,
                       const Collection<udtPymtDet> &Lines, const Collection<Collection<udtExpense>> &LineExpenses,
                       const udtEEMPDet &MPDet)
{
    namespace CF = CCommonFunctions;
    // The transaction stands outside shownOnFailure, so an error raised by opening or committing
    // it reaches the caller as an exception, not as False.
    host::HostTransaction tx(ws().otherServices());
    // Calls the raising helpers rather than the Save functions: those would catch a failure
    // themselves, and the steps after it would still run and be committed.
    const bool written = CF::shownOnFailure([&] {
        // The delete has to come first. The new rows carry the same payment id, account and
        // location, so deleting afterwards would remove them too.
        CF::deleteSettlement(PymtSum.EEPaymentID, MPDet.EEMarketplaceID, MPDet.Loc_LocationID);
        CF::writeSettlement(PymtSum, MPDet);
        CF::writeExpenses(Expenses, MPDet);
        CF::writeLines(Lines, MPDet);
        CF::writeLineExpenses(LineExpenses, MPDet);
    });
    if (!written)
        return false; // rolled back: the old rows stand
    tx.commit();
    return true;
}

} // namespace vendora::store
