/*
 * Buffers report rows in memory and writes them in batches, and holds the database pairs, settings
 * and user that one company's host objects share. Queued rows reach the wrapped database through
 * flushRows, which Execute, OpenRecordset and BeginTrans call before their own work. CompanyCore
 * opens year databases lazily through yearPair; loadInfo and signIn both read from the open year
 * by that route. The report, second and current pairs are filled by openAuxiliary, so it has to
 * run before they are used.
 */
#include "company_core.h"

#include "sql_translator.h"

#include <utility>

namespace vendora::standin {

// Rows go out before the statement, so an UPDATE or DELETE on a temp table also acts on rows
// queued just before it.
void ReportDatabase::Execute(const QString &sql)
{
    flushRows();
    m_inner->Execute(translateHostSql(sql, kind()));
}

dao::RecordsetPtr ReportDatabase::OpenRecordset(const QString &sql)
{
    flushRows();
    return m_inner->OpenRecordset(translateHostSql(sql, kind()));
}

void ReportDatabase::BeginTrans()
{
    // Flushing here commits the queued rows in a transaction of their own, so a later Rollback of
    // the caller's transaction does not remove them.
    flushRows();
    m_inner->BeginTrans();
}

// Only the last run is compared, which keeps the order of arrival: rows for tables A, A, B, A make
// three runs, not two.
void ReportDatabase::queueRow(const QString &table, const QString &columns, QString values)
{
    if (m_queued.isEmpty() || m_queued.last().table != table || m_queued.last().columns != columns)
        m_queued.append({table, columns, {}});
    m_queued.last().rows.append(std::move(values));
}

int ReportDatabase::queuedRows() const
{
    int n = 0;
    for (const Run &r : m_queued)
        n += int(r.rows.size());
    return n;
}

void ReportDatabase::flushRows()
{
    // Without this exit each statement would open and commit an empty transaction.
    if (m_queued.isEmpty())
        return;
    // Taken first: a failure drops them with the transaction, instead of failing every later statement.
    const QList<Run> queued = std::exchange(m_queued, {});
    // Rows per statement: well inside both engines' statement limits for a temp table's row.
    constexpr int kRowsPerStatement = 500;
    dao::Transaction<dao::Database> tx(*m_inner);
    for (const Run &run : queued) {
        // 1200 rows give starts 0, 500 and 1000, so statements of 500, 500 and 200 rows; mid()
        // stops at the end of the list.
        for (qsizetype from = 0; from < run.rows.size(); from += kRowsPerStatement) {
            // The parts are joined unchanged and go to m_inner without translateHostSql, so
            // queueRow's callers must pass finished SQL in the engine's own flavour, with text
            // values already quoted and escaped.
            QString sql = QStringLiteral("INSERT INTO ") + run.table + u' ' + run.columns + QStringLiteral(" VALUES ");
            sql += run.rows.mid(from, kRowsPerStatement).join(QLatin1Char(','));
            m_inner->Execute(sql);
        }
    }
    tx.commit();
}

// Opens no database and does not check openYear against years; a mismatch surfaces as the error
// from the first companyPair() call.
CompanyCore::CompanyCore(dao::ServerAddress address, QString prefix, QList<qint16> years, qint16 openYear)
    : m_address(std::move(address)), m_prefix(std::move(prefix)), m_years(std::move(years)), m_openYear(openYear)
{
}

// Prefix "ABC" and year 2024 give "abc_fy2024".
QString CompanyCore::yearDatabaseName(const QString &prefix, qint16 year)
{
    return QStringLiteral("%1_fy%2").arg(prefix.toLower()).arg(year);
}

QString CompanyCore::reportDatabaseName(const QString &prefix)
{
    return prefix.toLower() + QStringLiteral("_rep");
}

QString CompanyCore::secondDatabaseName(const QString &prefix)
{
    return prefix.toLower() + QStringLiteral("_second");
}

const dao::ServerDatabase &CompanyCore::yearPair(qint16 year)
{
    if (!m_years.contains(year))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("COtherServices"),
                           QStringLiteral("The company has no financial year %1").arg(year));
    // The pair is inserted only once the open has succeeded, so a year whose open raised an error
    // is tried again on the next call.
    auto it = m_yearPairs.find(year);
    if (it == m_yearPairs.end())
        it = m_yearPairs.insert(year, dao::openServerDatabase(m_address, yearDatabaseName(m_prefix, year)));
    return *it;
}

// Matches by database handle among the years opened so far, not by name: a separately opened
// handle to the same year's database gives 0.
qint16 CompanyCore::currentYear() const
{
    for (auto it = m_yearPairs.cbegin(); it != m_yearPairs.cend(); ++it)
        if (it->database == m_current.database)
            return it.key();
    return 0;
}

void CompanyCore::openAuxiliary()
{
    auto report = dao::openServerDatabase(m_address, reportDatabaseName(m_prefix));
    // Only the database half is wrapped. Work done directly on the connection passes neither the
    // row queue nor the translation.
    m_report = {std::make_shared<ReportDatabase>(report.database), report.connection};
    m_second = dao::openServerDatabase(m_address, secondDatabaseName(m_prefix));
    // This is a copy, so setCurrent can switch m_current without touching the cached pair of the
    // open year.
    m_current = companyPair();
}

// Reads the first row from the open year, even when the current pair has been switched. An empty
// table yields the CompanyInfo defaults, and m_info is replaced only at the end, so an error on
// the way leaves the earlier settings in place.
void CompanyCore::loadInfo()
{
    auto rs = companyPair().database->OpenRecordset(QStringLiteral("SELECT * FROM compinfo"));
    CompanyInfo i;
    if (!rs->EOF_()) {
        i.compName = rs->Fields(QStringLiteral("compname")).toText();
        i.guid = rs->Fields(QStringLiteral("guid")).toText();
        i.gstNo = rs->Fields(QStringLiteral("gstno")).toText();
        i.tdepId = rs->Fields(QStringLiteral("tdepid")).toText();
        i.state = qint32(rs->Fields(QStringLiteral("state")).toLong());
        i.pincode = rs->Fields(QStringLiteral("comppincode")).toText();
        i.country = qint16(rs->Fields(QStringLiteral("country")).toLong());
        i.multiGodown = rs->Fields(QStringLiteral("multigodown")).toBool();
        i.eInvoiceReq = rs->Fields(QStringLiteral("einvoicereq")).toBool();
        i.orderProcessing = rs->Fields(QStringLiteral("orderprocessing")).toBool();
        i.salesTaxType = qint16(rs->Fields(QStringLiteral("salestaxtype")).toLong());
        i.curDecimal = qint16(rs->Fields(QStringLiteral("curdecimal")).toLong());
        i.qtyDecimal = qint16(rs->Fields(QStringLiteral("qtydecimal")).toLong());
        i.priceDecimal = qint16(rs->Fields(QStringLiteral("pricedecimal")).toLong());
        i.dateType = qint16(rs->Fields(QStringLiteral("datetype")).toLong());
        // A company made before these columns existed keeps the defaults.
        if (rs->HasField(QStringLiteral("millionsformat"))) {
            // The check for millionsformat stands for all four columns, so a database must have
            // either all of them or none.
            i.millionsFormat = rs->Fields(QStringLiteral("millionsformat")).toBool();
            i.enableEndOfList = rs->Fields(QStringLiteral("enableendoflist")).toBool();
            i.intelliSenseType = qint16(rs->Fields(QStringLiteral("intellisensetype")).toLong());
            i.timeFormat = qint16(rs->Fields(QStringLiteral("timeformat")).toLong());
        }
    }
    m_info = i;
}

// An empty userName picks the first row, which the ordering makes a superuser if there is one,
// then the lowest name. m_user changes only after both queries succeed; a failed sign-in keeps the
// previous user.
void CompanyCore::signIn(const QString &userName)
{
    auto rs = companyPair().database->OpenRecordset(QStringLiteral("SELECT * FROM hostusers ORDER BY superuser DESC, name"));
    HostUser chosen;
    bool found = false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString name = rs->Fields(QStringLiteral("name")).toText();
        if (!userName.isEmpty() && name.compare(userName, Qt::CaseInsensitive) != 0)
            continue;
        chosen.name = name;
        chosen.superUser = rs->Fields(QStringLiteral("superuser")).toBool();
        chosen.canModifyVoucher = rs->Fields(QStringLiteral("canmodifyvoucher")).toBool();
        chosen.admin = rs->Fields(QStringLiteral("admin")).toBool();
        chosen.adminConfig = rs->Fields(QStringLiteral("adminconfig")).toBool();
        chosen.voucherConfig = rs->Fields(QStringLiteral("voucherconfig")).toBool();
        chosen.canReconcileLedger = rs->Fields(QStringLiteral("canreconcileledger")).toBool();
        chosen.branchCode = qint32(rs->Fields(QStringLiteral("branchcode")).toLong());
        chosen.executiveName = rs->Fields(QStringLiteral("executivename")).toText();
        chosen.department = rs->Fields(QStringLiteral("department")).toText();
        found = true;
        break;
    }
    if (!found)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("No user named '%1' in the company").arg(userName));
    // Uses the name as stored in hostusers, since userName may be empty; LOWER on both sides lets
    // the two tables differ in case.
    auto groups = companyPair().database->OpenRecordset(
        QStringLiteral("SELECT groupcode FROM uservsgroups WHERE LOWER(username) = LOWER(%1) ORDER BY groupcode")
            .arg(hostTextLiteral(chosen.name)));
    for (; !groups->EOF_(); groups->MoveNext())
        chosen.voucherSeriesGroups.append(qint32(groups->Fields(0).toLong()));
    m_user = chosen;
}

} // namespace vendora::standin
