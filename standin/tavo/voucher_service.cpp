/*
 * Turns voucher XML into rows of the voucher tables, and removes such rows again. Saving and
 * modifying share one path: parse the XML, collect the names of the masters it uses, load those in
 * one query, run the checks, settle code and number, then write inside a transaction. The checks
 * come before the first write because the writing part dereferences looked-up masters without
 * testing them again. Failures come back as false with a text in errStr, and a RuntimeError raised
 * during the database work is caught and reported the same way.
 */
#include "voucher_service.h"

#include "host_objects.h"
#include "host_schema.h"
#include "sql_translator.h"

#include "records/voucher_records.h"

#include "runtime/text.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace vendora::standin {

namespace {

using namespace vendora::MasterType;
constexpr qint16 UnitType = 8; // the stand-in's own master type of units
constexpr qint16 AccountType = Account;
constexpr qint16 ItemType = Item;
constexpr qint16 SaleTypeType = SaleType;
constexpr qint16 SeriesType = Series;
constexpr qint16 StateType = State;
constexpr qint16 ManualNumbering = 2;

QString typeName(qint16 vchType)
{
    const QString name = voucherTypeName(vchType);
    return name.isEmpty() ? QString::number(vchType) : name;
}

// The form under which names are compared. Masters puts both the wanted and the loaded names
// through it, so ' Cash ' in the XML finds the master 'cash'.
QString key(const QString &name)
{
    return text::trim(name).toLower();
}

// The masters a voucher names, read in one statement.
class Masters
{
public:
    struct Master
    {
        qint32 code = 0;
        qint16 type = 0;
        qint16 i1 = 0;
    };

    // Collects names before load(). Blank names are skipped, so an optional field left empty adds
    // nothing to the query, and find() returns null for it.
    void want(qint16 type, const QString &name)
    {
        if (!text::isBlank(name)) {
            m_names.insert(key(name));
            m_types.insert(type);
        }
    }

    // Call once, after the last want() and before the first find(). Types and names go in as two
    // separate lists, so the result may hold a name under a type that did not ask for it; find()
    // sorts that out by checking the type.
    void load(dao::Database &db)
    {
        if (m_names.isEmpty())
            return;
        // The lists enter the query through one arg() call that takes all four values, so a name
        // that contains %1 is not taken for a placeholder.
        QStringList names, types;
        for (const QString &n : std::as_const(m_names))
            names << hostTextLiteral(n);
        for (qint16 t : std::as_const(m_types))
            types << QString::number(t);
        // A voucher names its series by the series text, which series of other voucher types share.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT code, CASE WHEN mastertype = %4 THEN %3 ELSE name END, mastertype, i1 "
                                                  "FROM master1 WHERE mastertype IN (%1) AND (LOWER(name) IN (%2) OR "
                                                  "(mastertype = %4 AND LOWER(%3) IN (%2))) ORDER BY code")
                                       .arg(types.join(QLatin1Char(',')), names.join(QLatin1Char(',')), kSeriesText,
                                            QString::number(SeriesType)));
        for (; !rs->EOF_(); rs->MoveNext())
            m_found.insert(key(rs->Fields(1).toText()),
                           {qint32(rs->Fields(0).toLong()), qint16(rs->Fields(2).toLong()), qint16(rs->Fields(3).toLong())});
    }

    // The master of the type with that name (of that i1 when one is given); null when none.
    const Master *find(qint16 type, const QString &name, int i1 = -1) const
    {
        // One name can belong to masters of several types, hence the multi-hash and the filter.
        // Among equal matches the lowest code wins, which makes the answer independent of hash
        // order.
        const auto range = m_found.equal_range(key(name));
        const Master *first = nullptr;
        for (auto it = range.first; it != range.second; ++it)
            if (it->type == type && (i1 < 0 || it->i1 == i1) && (!first || it->code < first->code))
                first = &*it;
        // Points into m_found, so it holds only while this object lives and load() is not run
        // again.
        return first;
    }

private:
    QSet<QString> m_names;
    QSet<qint16> m_types;
    QMultiHash<QString, Master> m_found;
};

// Fifteen significant digits drop binary noise: 0.1 + 0.2 is written as 0.3, not
// 0.30000000000000004.
QString num(double v)
{
    return QString::number(v, 'g', 15);
}

// A row of SQL literals; built by joining, never by substitution, so that no value is read as a placeholder.
QString values(const QStringList &literals)
{
    return QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

bool VoucherService::save(qint16 vchType, const QString &xml, QString &errStr, qint32 &vchCode)
{
    vchCode = 0;
    return post(vchType, xml, errStr, vchCode, false);
}

bool VoucherService::modify(qint16 vchType, qint32 vchCode, const QString &xml, QString &errStr)
{
    return post(vchType, xml, errStr, vchCode, true);
}

// Common path of save() and modify(). With replacing set, vchCode is input and must name a stored
// voucher of vchType; otherwise it is output, set just before the inserts.
bool VoucherService::post(qint16 vchType, const QString &xml, QString &errStr, qint32 &vchCode, bool replacing)
{
    errStr.clear();
    VoucherXml v;
    if (!readVoucherXml(xml, v, errStr))
        return false;
    auto refuse = [&errStr](const QString &why) {
        errStr = why;
        return false;
    };
    // The XML's type comes from its root element, so a Journal document sent with type 9 stops
    // here, before the database is touched.
    if (v.vchType != vchType)
        return refuse(QStringLiteral("The voucher XML is a %1 voucher, not %2.").arg(typeName(v.vchType), typeName(vchType)));

    try {
        dao::Database &db = *m_core->current().database;
        const CompanyInfo &company = m_core->info();
        // One unit of the last decimal, plus a little for floating-point error. With two decimals
        // it is 0.010000001, so a difference of 0.01 passes and 0.02 does not.
        const double tolerance = std::pow(10.0, -company.curDecimal) + 1e-9;

        // A replacement keeps the voucher's code and its external flag.
        bool external = false;
        // Must be read before the old rows are deleted further down: the new tran1 row takes its
        // external value from here.
        if (replacing) {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT vchtype, external FROM tran1 WHERE vchcode = %1").arg(vchCode));
            if (rs->EOF_())
                return refuse(QStringLiteral("Voucher %1 does not exist.").arg(vchCode));
            if (rs->Fields(0).toLong() != vchType)
                return refuse(QStringLiteral("Voucher %1 is not a %2 voucher.").arg(vchCode).arg(typeName(vchType)));
            external = rs->Fields(1).toBool();
        }

        // Whatever the checks and the line building look up later has to be asked for here; a name
        // left out would be reported as not existing.
        Masters masters;
        masters.want(SeriesType, v.series);
        masters.want(AccountType, v.party);
        masters.want(SaleTypeType, v.saleType);
        masters.want(MaterialCentre, v.materialCentre);
        masters.want(StateType, v.stateName);
        for (const auto &i : std::as_const(v.items)) {
            masters.want(ItemType, i.name);
            masters.want(UnitType, i.unit);
        }
        for (const auto &s : std::as_const(v.sundries))
            masters.want(BillSundry, s.name);
        for (const auto &a : std::as_const(v.accounts))
            masters.want(AccountType, a.name);
        masters.load(db);

        // The voucher type is passed as i1, so a series of the same text that belongs to another
        // type does not match.
        const Masters::Master *series = masters.find(SeriesType, v.series, vchType);
        if (!series)
            return refuse(QStringLiteral("Voucher series '%1' does not exist for %2.").arg(v.series, typeName(vchType)));
        const qint16 year = m_core->currentYear();
        // The year runs from 1 April to 31 March: 2024 accepts 2024-04-01 to 2025-03-31, both
        // included. A currentYear() of 0 turns the check off.
        if (year != 0 && (v.date < QDate(year, 4, 1) || v.date > QDate(year + 1, 3, 31)))
            return refuse(outsideYearText());
        const Masters::Master *party = masters.find(AccountType, v.party);
        // A journal (16) may go without a party and then stores 0 as its mastercode1; the other
        // types, notes included, need one.
        if (vchType != 16 && !party)
            return refuse(text::isBlank(v.party) ? QStringLiteral("The voucher names no party account.")
                                                 : QStringLiteral("Account '%1' does not exist.").arg(v.party));

        const Masters::Master *mc = nullptr;
        if (v.isInventory()) {
            if (!masters.find(SaleTypeType, v.saleType))
                return refuse(text::isBlank(v.saleType) ? QStringLiteral("The voucher names no sale type.")
                                                        : QStringLiteral("Sale type '%1' does not exist.").arg(v.saleType));
            mc = masters.find(MaterialCentre, v.materialCentre);
            // With multiGodown off a blank material centre is accepted and the lines store 0; a
            // centre that is named must exist either way.
            if (!mc && (company.multiGodown || !text::isBlank(v.materialCentre)))
                return refuse(text::isBlank(v.materialCentre)
                                  ? QStringLiteral("The voucher names no material centre.")
                                  : QStringLiteral("Material centre '%1' does not exist.").arg(v.materialCentre));
            if (!text::isBlank(v.stateName) && !masters.find(StateType, v.stateName))
                return refuse(QStringLiteral("State '%1' does not exist.").arg(v.stateName));
            // A cancelled voucher may be empty, which is why the tran2 insert below has to cope
            // with no lines.
            if (!v.cancelled && v.items.isEmpty())
                return refuse(QStringLiteral("The voucher has no items."));
            for (int n = 0; n < v.items.size(); ++n) {
                const VoucherXml::Item &i = v.items.at(n);
                const QString line = QStringLiteral("Item %1 ('%2'): ").arg(n + 1).arg(i.name);
                if (!masters.find(ItemType, i.name))
                    return refuse(text::isBlank(i.name) ? QStringLiteral("Item %1 has no name.").arg(n + 1)
                                                        : QStringLiteral("Item '%1' does not exist.").arg(i.name));
                if (!text::isBlank(i.unit) && !masters.find(UnitType, i.unit))
                    return refuse(line + QStringLiteral("unit '%1' does not exist.").arg(i.unit));
                // The two tax parts must add up to the whole, such as 9 and 9 for a tax of 18.
                if (std::fabs(i.taxAmt + i.taxAmt1 - i.tax) > tolerance)
                    return refuse(line + QStringLiteral("the tax %1 is not the sum of its parts %2 and %3.")
                                             .arg(num(i.tax), num(i.taxAmt), num(i.taxAmt1)));
                if (std::fabs(i.taxable + i.tax - i.amount) > tolerance)
                    return refuse(line + QStringLiteral("the amount %1 is not the taxable value %2 and the tax %3.")
                                             .arg(num(i.amount), num(i.taxable), num(i.tax)));
                if (i.exempted && std::fabs(i.tax) > tolerance)
                    return refuse(line + QStringLiteral("an exempted item carries tax."));
            }
            for (const auto &s : std::as_const(v.sundries))
                if (!masters.find(BillSundry, s.name))
                    return refuse(QStringLiteral("Bill sundry '%1' does not exist.").arg(s.name));
        } else {
            if (v.accounts.isEmpty())
                return refuse(QStringLiteral("The voucher has no account lines."));
            // The host keeps amounts to the company's decimals: each line is rounded so, and the rounded
            // debits must equal the rounded credits exactly (no tolerance of a last digit).
            double debit = 0, credit = 0;
            for (const auto &a : std::as_const(v.accounts)) {
                if (!masters.find(AccountType, a.name))
                    return refuse(QStringLiteral("Account '%1' does not exist.").arg(text::trim(a.name)));
                // Rounding each line first matters: at two decimals, debits of 10.004 and 10.004
                // against a credit of 20.01 count as 20.00 and 20.01 and are refused, though the
                // raw sums differ by just 0.002.
                const double amount = roundToDecimals(a.amount, company.curDecimal);
                if (a.amountType == 1)
                    debit += amount;
                else if (a.amountType == 2)
                    credit += amount;
                else
                    return refuse(QStringLiteral("Account '%1': amount type %2 is neither debit (1) nor credit (2).")
                                      .arg(text::trim(a.name), QString::number(a.amountType)));
            }
            // Adding doubles brings back tiny errors, so the sums and their difference are rounded
            // again before the test against zero.
            debit = roundToDecimals(debit, company.curDecimal);
            credit = roundToDecimals(credit, company.curDecimal);
            if (roundToDecimals(debit - credit, company.curDecimal) != 0)
                return refuse(QStringLiteral("The voucher does not balance: debits %1, credits %2.").arg(num(debit), num(credit)));
        }

        // The number: given, or the series' next one when the series numbers its vouchers itself. One read
        // gives whether the number is taken, the next free code and the series' numbering.
        const QString vchNo = text::trim(v.vchNo);
        const QString ofSeries = QStringLiteral("FROM tran1 WHERE vchtype = ") + QString::number(vchType)
                                 + QStringLiteral(" AND vchseriescode = ") + QString::number(series->code);
        // Joined with + because the number is free text from the XML and could hold a %1 that
        // arg() would fill. When replacing, the voucher's own code is left out of the count, so it
        // can keep its number.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT (SELECT COUNT(*) ") + ofSeries + QStringLiteral(" AND vchno = ")
                                   + hostTextLiteral(vchNo) + QStringLiteral(" AND vchcode <> ")
                                   + QString::number(replacing ? vchCode : 0)
                                   + QStringLiteral("), (SELECT COALESCE(MAX(vchcode), 0) + 1 FROM tran1), (SELECT i1 FROM "
                                                    "config WHERE rectype = 6 AND l1 = ")
                                   + QString::number(series->code) + QStringLiteral(" ORDER BY i1 LIMIT 1)"));
        const bool taken = rs->Fields(0).toLong() > 0;
        const qint32 nextCode = qint32(rs->Fields(1).toLong());
        const bool manual = rs->Fields(2).toLong() == ManualNumbering;
        QString number = vchNo;
        if (vchNo.isEmpty()) {
            if (manual)
                return refuse(QStringLiteral("Series '%1' numbers its vouchers by hand: the voucher has no number.").arg(v.series));
            // The count of the series' vouchers of this type plus one: three stored vouchers give
            // number 4.
            number = QString::number(db.OpenRecordset(QStringLiteral("SELECT COUNT(*) ") + ofSeries)->Fields(0).toLong() + 1);
        } else if (taken) {
            return refuse(QStringLiteral("Voucher number %1 already exists in series '%2'.").arg(vchNo, v.series));
        }

        // The last refusal check is behind us. The deletes and inserts from here on belong to one
        // transaction, which ends with the commit below.
        dao::Transaction<dao::Database> tx(db);
        if (replacing) {
            // The old rows go out completely and are inserted afresh under the same code.
            // externaldata is not in this list, so a replaced voucher keeps its row there, unlike
            // one that is removed.
            for (const char *table : {"tran1", "tran2", "billingdet", "vchgstsumitemwise"})
                db.Execute(QStringLiteral("DELETE FROM %1 WHERE vchcode = %2").arg(QLatin1String(table)).arg(vchCode));
        } else {
            vchCode = nextCode;
        }

        const QString code = QString::number(vchCode);
        const QString type = QString::number(vchType);
        const QString date = hostDateLiteral(QDateTime(v.date, QTime(0, 0)));
        const QString no = hostTextLiteral(number);
        // Sales and sale orders take goods out: their quantities and values are negative.
        const double direction = vchType == 3 ? 1 : -1;
        double total = 0, taxable = 0;
        QStringList lines;
        // Builds one tran2 row. The order must match the column list of the tran2 insert below; d6
        // repeats d2 and d8 is a fixed 1.
        auto line = [&](int rectype, int srNo, qint32 master, qint32 mc, double d1, double d2, double d5, double value1,
                        double value3, qint32 unit, const QString &orderItemId) {
            lines << values({code, type, QString::number(rectype), QString::number(srNo), date, no, QString::number(master),
                             QString::number(mc), num(d1), num(d2), num(d5), num(d2), QStringLiteral("1"), num(value1),
                             num(value3), QString::number(unit), hostTextLiteral(orderItemId)});
        };
        if (v.isInventory()) {
            const qint16 rectype = vchType == 12 ? 4 : 2;
            for (int n = 0; n < v.items.size(); ++n) {
                const VoucherXml::Item &i = v.items.at(n);
                const Masters::Master *unit = masters.find(UnitType, i.unit);
                // A main-unit quantity of 0, which is also what a missing element gives, falls
                // back to the plain quantity.
                const double mainQty = i.qtyMain != 0 ? i.qtyMain : i.qty;
                // The sign comes from direction and not from the XML: a quantity of 5 or -5 is
                // stored as -5 on a sale and 5 on a sale return. The item lookup cannot be null,
                // as the checks above refused unknown items.
                line(rectype, n + 1, masters.find(ItemType, i.name)->code, mc ? mc->code : 0, direction * std::fabs(i.qty),
                     i.price, std::fabs(i.amount), direction * std::fabs(mainQty), direction * std::fabs(i.taxable),
                     unit ? unit->code : 0, i.orderItemId);
                total += i.amount;
                taxable += i.taxable;
            }
            for (int n = 0; n < v.sundries.size(); ++n) {
                const VoucherXml::Sundry &s = v.sundries.at(n);
                line(3, n + 1, masters.find(BillSundry, s.name)->code, 0, 0, 0, std::fabs(s.amount), 0, 0, 0, QString());
                // The line stores the size, the total takes the sign: items of 118 and a sundry of
                // -18 give 100.
                total += s.amount;
            }
        } else {
            for (int n = 0; n < v.accounts.size(); ++n) {
                const VoucherXml::Account &a = v.accounts.at(n);
                // Debits are stored positive and credits negative, and the total counts debits
                // alone: 100 debit against 100 credit gives values 100 and -100 and a total of
                // 100.
                const double signedAmount = a.amountType == 1 ? a.amount : -a.amount;
                line(1, n + 1, masters.find(AccountType, a.name)->code, 0, 0, 0, std::fabs(a.amount), signedAmount, 0, 0, QString());
                if (a.amountType == 1)
                    total += a.amount;
            }
        }

        db.Execute(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, date, vchno, cancelled, external, vchamtbasecur, "
                                  "vchsalepurcamt, ecomorderid, vchseriescode, mastercode1) VALUES ")
                   + values({code, type, date, no, hostBoolLiteral(v.cancelled), hostBoolLiteral(external), num(total),
                             num(taxable), hostTextLiteral(v.orderId), QString::number(series->code),
                             QString::number(party ? party->code : 0)}));
        // A cancelled voucher without items or sundries has no lines, and an INSERT with an empty
        // VALUES list would fail.
        if (!lines.isEmpty())
            db.Execute(QStringLiteral("INSERT INTO tran2 (vchcode, vchtype, rectype, srno, date, vchno, mastercode1, mastercode2, "
                                      "d1, d2, d5, d6, d8, value1, value3, cm3, ecomorderitemid) VALUES ")
                       + lines.join(QLatin1Char(',')));
        if (v.isInventory()) {
            db.Execute(QStringLiteral("INSERT INTO billingdet (vchcode, address1, address2, address3, address4) VALUES ")
                       + values({code, hostTextLiteral(v.address[0]), hostTextLiteral(v.address[1]),
                                 hostTextLiteral(v.address[2]), hostTextLiteral(v.address[3])}));
        }
        // The GST summary: a note's own, else the seller's state (the company's) and the buyer's.
        const Masters::Master *buyerState = masters.find(StateType, v.stateName);
        // A code of 0 or more from the XML wins; -1 means it gave none. The company's state and
        // the master code of the buyer's state then step in, with 0 if no buyer's state was found.
        const qint32 partyState = v.partyStateCode >= 0 ? v.partyStateCode : company.state;
        const qint32 billingState = v.billingStateCode >= 0 ? v.billingStateCode : (buyerState ? buyerState->code : 0);
        db.Execute(QStringLiteral("INSERT INTO vchgstsumitemwise (vchcode, partystatecode, bdstatecode) VALUES (%1,%2,%3)")
                       .arg(code, QString::number(partyState), QString::number(billingState)));
        tx.commit();
        return true;
    } catch (const RuntimeError &e) {
        // vchCode may already hold the new code when an insert fails, and a caller must not get a
        // code for a voucher that was not saved. When replacing, the code stays as given.
        if (!replacing)
            vchCode = 0;
        return refuse(QStringLiteral("The voucher could not be saved: ") + e.description());
    }
}

bool VoucherService::remove(qint32 vchCode, QString &errStr)
{
    errStr.clear();
    try {
        dao::Database &db = *m_core->current().database;
        // Without this test an unknown code would pass as a successful delete of nothing.
        if (db.OpenRecordset(QStringLiteral("SELECT vchcode FROM tran1 WHERE vchcode = %1").arg(vchCode))->EOF_()) {
            errStr = QStringLiteral("Voucher %1 does not exist.").arg(vchCode);
            return false;
        }
        dao::Transaction<dao::Database> tx(db);
        for (const char *table : {"tran1", "tran2", "billingdet", "vchgstsumitemwise"})
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE vchcode = %2").arg(QLatin1String(table)).arg(vchCode));
        // Tied to the voucher through keytype 1 and its code; rows of other key types that share
        // the number stay.
        db.Execute(QStringLiteral("DELETE FROM externaldata WHERE keytype = 1 AND keycode = %1").arg(vchCode));
        tx.commit();
        return true;
    } catch (const RuntimeError &e) {
        errStr = QStringLiteral("The voucher could not be deleted: ") + e.description();
        return false;
    }
}

} // namespace vendora::standin
