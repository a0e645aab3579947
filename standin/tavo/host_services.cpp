/*
 * Answers the host's company, master, voucher and query calls from the databases held by one
 * shared CompanyCore. Lookups run on the core's current database, so changing the year moves all
 * later lookups to the new year until the saved pair is put back. General queries pass through the
 * SQL translator for the core's engine kind first, while a query on a database or connection the
 * caller hands in runs as written. Insert and update statements are collected as a table plus
 * typed fields and come back as text, leaving the execution to the caller. Calls that would act on
 * the desktop or the server are also noted in the core's call list.
 */
#include "host_objects.h"

#include "master_entry.h"
#include "sql_translator.h"

#include "platform/dao/server.h"
#include "records/user_records.h"
#include "runtime/text.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace vendora::standin {

namespace {

// Midnight on 1 April of the given year, the start of a financial year: 2024 gives 2024-04-01
// 00:00.
QDateTime aprilFirst(qint16 year)
{
    return QDateTime(QDate(year, 4, 1), QTime(0, 0));
}

// Reads a 32-bit code from a number or from text. Returns false and leaves the output untouched
// when the value is no whole number or does not fit: " 501 " gives 501, "12a" is refused.
bool codeOf(const QVariant &v, qint32 &code)
{
    bool ok = false;
    const qlonglong n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
    // The range is tested before the narrowing cast, which would otherwise turn 4294967297 into
    // code 1.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    code = qint32(n);
    return true;
}

// First column of the first row as text. No row gives an empty string, which callers read as "not
// found", so a row with a blank value looks the same to them.
QString firstText(dao::Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql);
    return rs->EOF_() ? QString() : rs->Fields(0).toText();
}

} // namespace

Collection<qint16> finYearsOf(const CompanyCore &core)
{
    // Sorts a copy, so the core's own list keeps its order; 2025, 2023, 2024 come out as 2023,
    // 2024, 2025.
    QList<qint16> years = core.years();
    std::sort(years.begin(), years.end());
    Collection<qint16> col;
    for (qint16 y : years)
        col.Add(y);
    return col;
}

// ---- CCompany

void StandinCompany::Load(const QString &arg)
{
    // The argument is ignored: the company is the one the core already holds, and loading means
    // reading its settings again.
    Q_UNUSED(arg);
    m_core->loadInfo();
}

QDateTime StandinCompany::CurFY() const
{
    return aprilFirst(m_core->openYear());
}

QDateTime StandinCompany::BegDate() const
{
    // Searches for the smallest year instead of taking the first, so the list need not be sorted.
    // It must hold at least one year, as the result is dereferenced at once.
    return aprilFirst(*std::min_element(m_core->years().cbegin(), m_core->years().cend()));
}

// ---- CMasterServices

QString StandinMasterServices::mastercode2name(const QVariant &code)
{
    // Both spellings behave alike: an unknown code gives an empty name and raises nothing.
    return mastercode2nameifexist(code);
}

QString StandinMasterServices::mastercode2nameifexist(const QVariant &code)
{
    qint32 c = 0;
    // A value that is no code ends here without a query. What passes is an integer, so it can
    // stand in the SQL without quoting.
    if (!codeOf(code, c))
        return QString();
    return firstText(*m_core->current().database, QStringLiteral("SELECT name FROM master1 WHERE code = %1").arg(c));
}

qint32 StandinMasterServices::mastername2code(const QString &name, qint16 masterType)
{
    // Gives 0 when no master of that type has the name.
    return MasterName2CodeIfExist(name, masterType);
}

qint32 StandinMasterServices::MasterName2CodeIfExist(const QString &name, qint16 masterType)
{
    // Names match without regard to case or outer blanks, within one master type. If several
    // match, the lowest code wins through the ORDER BY. The name is filled in last, so a "%1"
    // typed inside it is not taken for a placeholder.
    auto rs = m_core->current().database->OpenRecordset(
        QStringLiteral("SELECT code FROM master1 WHERE mastertype = %1 AND LOWER(name) = LOWER(%2) ORDER BY code")
            .arg(masterType)
            .arg(hostTextLiteral(text::trim(name))));
    return rs->EOF_() ? 0 : qint32(rs->Fields(0).toLong());
}

QString StandinMasterServices::GetActualMasterName(const QString &nameOrAlias, qint16 masterType)
{
    // Accepts the master's own name or any alias in help1 and returns the own name. The alias
    // subquery does not filter by type; the outer mastertype test drops codes of other types, and
    // the brackets around the OR keep that test valid for both branches.
    const QString v = hostTextLiteral(text::trim(nameOrAlias));
    return firstText(*m_core->current().database,
                     QStringLiteral("SELECT name FROM master1 WHERE mastertype = %1 AND (LOWER(name) = LOWER(%2) OR code IN "
                                    "(SELECT code FROM help1 WHERE LOWER(namealias) = LOWER(%2))) ORDER BY code")
                         .arg(masterType)
                         .arg(v));
}

QString StandinMasterServices::StateCode2TinDigit(qint32 stateCode)
{
    // Reads c1 of the state's master row (type 56). A missing state gives an empty string here,
    // whereas StatePDCode2TinNoDigit raises.
    return firstText(*m_core->current().database,
                     QStringLiteral("SELECT c1 FROM master1 WHERE mastertype = 56 AND code = %1").arg(stateCode));
}

// ---- CTranServices

QDateTime StandinTranServices::GetLastVchDate()
{
    auto rs = m_core->current().database->OpenRecordset(QStringLiteral("SELECT MAX(date) FROM tran1"));
    // MAX over an empty table still returns one row, holding NULL, so the null test is the one
    // that catches a year without vouchers. The answer is then the first day of the open year.
    if (rs->EOF_() || rs->Fields(0).IsNull())
        return aprilFirst(m_core->openYear());
    return rs->Fields(0).toDate();
}

bool StandinTranServices::CheckCSUserTagging(qint32 seriesCode, QString &userName, bool flag)
{
    Q_UNUSED(flag);
    // The user name is written only when the series has a tag; otherwise the caller's variable
    // keeps its value.
    auto it = m_tags.constFind(seriesCode);
    if (it == m_tags.cend())
        return false;
    userName = *it;
    return true;
}

// ---- COtherServices

dao::Database &StandinOtherServices::current()
{
    // Looked up on each call and not kept, so a ChangeDB takes effect for the next statement.
    return *m_core->current().database;
}

dao::RecordsetPtr StandinOtherServices::GetRecordset(const QString &sql)
{
    // The caller's SQL is in the host's dialect and is rewritten for the engine in use before it
    // runs.
    return current().OpenRecordset(translateHostSql(sql, m_core->kind()));
}

QVariant StandinOtherServices::GetFldVal(const dao::FieldValue &field)
{
    // Values that are not NULL pass through unchanged, type included.
    if (!field.IsNull())
        return field.Value();
    // A NULL reads as the zero of its column's type; an untyped NULL (an empty SUM on some drivers) as 0.
    switch (field.Value().typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return QString();
    case QMetaType::Bool:
        return false;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return zeroDate();
    case QMetaType::Double:
    case QMetaType::Float:
        return 0.0;
    // Integer columns land here together with untyped NULLs, so callers can do arithmetic on the
    // result without a null test.
    default:
        return 0;
    }
}

void StandinOtherServices::ExecuteQuery(const QString &sql)
{
    current().Execute(translateHostSql(sql, m_core->kind()));
}

bool StandinOtherServices::RecordExist(const QString &sql)
{
    auto rs = GetRecordset(sql);
    return !rs->BOF() && !rs->EOF_();
}

dao::RecordsetPtr StandinOtherServices::GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    // The database wins when both handles are set. The SQL is not translated on either path, so it
    // must already suit the engine behind the handle. With neither handle the call raises error
    // 91.
    if (db)
        return db->OpenRecordset(sql);
    if (conn)
        return conn->OpenRecordset(sql);
    throw RuntimeError(91, QStringLiteral("COtherServices"), QStringLiteral("Object variable or With block variable not set"));
}

QString StandinOtherServices::GetDBNameFromConnectString(const QString &connect)
{
    // Takes the value of the first DATABASE entry, ignoring case: "ODBC;Server=x;Database=fy2024;"
    // gives "fy2024". Parts without "=" are skipped, and only the first "=" of a part separates,
    // so a value may contain more of them.
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(u"DATABASE", Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

void StandinOtherServices::SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    // Hands out the current pair so that the caller can give it to RestoreCurrentDB after a
    // ChangeDB.
    db = m_core->current().database;
    conn = m_core->current().connection;
}

void StandinOtherServices::ChangeDB(qint16 year)
{
    // Replaces the pair for every service that shares this core. The former pair is not remembered
    // here, so it has to be fetched with SaveCurrentDB beforehand.
    m_core->setCurrent(m_core->yearPair(year));
}

void StandinOtherServices::RestoreCurrentDB(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn)
{
    // Refused before anything changes, so the core is not left with a null database. The
    // connection is not tested.
    if (!db)
        throw RuntimeError(91, QStringLiteral("COtherServices"), QStringLiteral("Object variable or With block variable not set"));
    m_core->setCurrent({db, conn});
}

void StandinOtherServices::BeginTrans()
{
    // The three transaction calls act on whichever database is current at that moment. Begin and
    // its commit or rollback must therefore run with the same database current, with any ChangeDB
    // undone in between.
    current().BeginTrans();
}

void StandinOtherServices::CommitTrans()
{
    current().CommitTrans();
}

void StandinOtherServices::Rollback()
{
    current().Rollback();
}

void StandinOtherServices::SortCollection(Collection<QString> &col)
{
    QList<std::pair<QString, QString>> entries; // key, item
    // Collections count from 1. Key and item are taken out together so that each item keeps its
    // key after the sort.
    for (int i = 1; i <= col.Count(); ++i)
        entries.append({col.Key(i), col.Item(i)});
    // Orders by item, not by key, ignoring case. The sort is stable, so items equal but for case
    // keep their order: "beta", "Alpha", "ALPHA" become "Alpha", "ALPHA", "beta".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0; });
    Collection<QString> sorted;
    for (const auto &[key, item] : entries)
        sorted.Add(item, key);
    col = std::move(sorted);
}

QString voucherTypeName(qint16 vchType)
{
    // Numbers not listed give an empty string, not an error.
    switch (vchType) {
    case 2: return QStringLiteral("Purchase");
    case 3: return QStringLiteral("Sales Return");
    case 9: return QStringLiteral("Sales");
    case 12: return QStringLiteral("Sales Order");
    case 16: return QStringLiteral("Journal");
    case 17: return QStringLiteral("Debit Note");
    case 18: return QStringLiteral("Credit Note");
    default: return QString();
    }
}

QString StandinOtherServices::VchType2FullName(qint16 vchType)
{
    return voucherTypeName(vchType);
}

QString StandinOtherServices::VchType2ShortName(qint16 vchType)
{
    // Covers the same numbers as voucherTypeName; a new voucher type needs an entry in both.
    switch (vchType) {
    case 2: return QStringLiteral("Purc");
    case 3: return QStringLiteral("SRtn");
    case 9: return QStringLiteral("Sale");
    case 12: return QStringLiteral("SOrd");
    case 16: return QStringLiteral("Jrnl");
    case 17: return QStringLiteral("DrNt");
    case 18: return QStringLiteral("CrNt");
    default: return QString();
    }
}

void StandinOtherServices::InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1)
{
    // The host's initial user: every field at its zero value, so no rights and not a super user.
    up = udtUserProfile();
    // Both structures are replaced as a whole, so nothing the caller had in them survives.
    up1 = udtUserProfile1();
}

QString StandinOtherServices::StatePDCode2Name(qint32 stateCode, qint16 country)
{
    Q_UNUSED(country);
    return firstText(current(), QStringLiteral("SELECT name FROM master1 WHERE mastertype = 56 AND code = %1").arg(stateCode));
}

qint16 StandinOtherServices::Actual2FinMonth(qint16 month, const QDateTime &curFY)
{
    // A month outside 1 to 12 has no place in the year and gives 0.
    if (month < 1 || month > 12)
        return 0;
    const int start = curFY.isValid() ? curFY.date().month() : 1;
    // For a year starting in April, month 4 gives (0 + 12) % 12 + 1 = 1 and March gives (-1 + 12)
    // % 12 + 1 = 12. Adding 12 first keeps the remainder from going negative. An invalid start
    // date counts as January, so months then map to themselves.
    return qint16((month - start + 12) % 12 + 1);
}

QString StandinOtherServices::GetSalesTaxTypeNo2Str(qint16 salesTaxType)
{
    Q_UNUSED(salesTaxType);
    return QStringLiteral("GST");
}

// ---- COtherServices1

QString StandinOtherServices1::StatePDCode2TinNoDigit(qint32 stateCode)
{
    const QString tin = text::trim(firstText(*m_core->current().database,
                                             QStringLiteral("SELECT c1 FROM master1 WHERE mastertype = 56 AND code = %1").arg(stateCode)));
    // Trimmed before the test, so a code of blanks counts as missing. The caller gets either a
    // non-empty code or an error.
    if (tin.isEmpty())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("COtherServices1"),
                           QStringLiteral("State %1 has no GST state code").arg(stateCode));
    return tin;
}

// ---- CDataManager

Collection<qint16> StandinDataManager::GetAllFinYears(const QString &companyCode)
{
    Q_UNUSED(companyCode);
    return finYearsOf(*m_core);
}

// ---- gHostApp

QString StandinHostApp::GetRevisionNo()
{
    return m_core->settings().text(HostSettings::RevisionNo);
}

Collection<qint16> StandinHostApp::GetAllFinYears()
{
    return finYearsOf(*m_core);
}

QString StandinHostApp::GetAppPathForExport()
{
    QString path = QDir::fromNativeSeparators(m_core->settings().text(HostSettings::ExportPath));
    // Trailing slashes go, so callers can append "/" and a file name: "/data/out//" becomes
    // "/data/out". The size test keeps a bare "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QDir().mkpath(path);
    return path;
}

void StandinHostApp::DisableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    // Only recorded, with an empty name for a null database; no trigger is touched.
    m_core->calls().append(QStringLiteral("DisableTriggerForNepal(%1)").arg(db ? db->Name() : QString()));
    Q_UNUSED(conn);
}

void StandinHostApp::EnableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    m_core->calls().append(QStringLiteral("EnableTriggerForNepal(%1)").arg(db ? db->Name() : QString()));
    Q_UNUSED(conn);
}

void StandinHostApp::RefreshSQLconnection()
{
    m_core->calls().append(QStringLiteral("RefreshSQLconnection"));
    auto company = m_core->companyPair().database;
    dao::reconnectServerDatabase(*company);
    // The current database is often the company's own; comparing the two avoids reconnecting the
    // same one twice.
    auto current = m_core->current().database;
    if (current && current != company)
        dao::reconnectServerDatabase(*current);
}

void StandinHostApp::openDocument(const QString &path)
{
    // Recorded in both modes, but a scripted run opens nothing on the desktop.
    m_core->calls().append(QStringLiteral("openDocument(%1)").arg(path));
    if (!m_core->scripted)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ---- CQG

namespace {

// A table or column name as the generator writes it: a plain identifier, or one in brackets (which the
// query services translate for the engine). Anything else raises, so that no name can change a statement.
QString checkedName(const QString &name, const char *what)
{
    const QString n = name.trimmed();
    // The size test refuses "[]". For a bracketed name only the inner part is checked, and the
    // brackets stay in the result: "[order]" is tested as "order" and returned as "[order]".
    const bool bracketed = n.size() > 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'));
    if (dao::isPlainIdentifier(bracketed ? n.mid(1, n.size() - 2) : n))
        return n;
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CQG"),
                       QStringLiteral("Not a valid %1 name: \"%2\"").arg(QLatin1String(what), name));
}

} // namespace

void StandinQG::TableDetails(const QString &table, qint16 mode, const QString &where)
{
    m_table = checkedName(table, "table");
    m_mode = mode;
    m_where = where.trimmed();
    // The blank after WHERE is part of the pattern, so a condition on a column such as
    // "whereabouts=1" still gets the keyword. "code=5" becomes "WHERE code=5"; the rest of the
    // condition is used as given, so its values must already be literals.
    static const QRegularExpression keyword(QStringLiteral("^WHERE\\s"), QRegularExpression::CaseInsensitiveOption);
    if (!m_where.isEmpty() && !keyword.match(m_where).hasMatch())
        m_where = QStringLiteral("WHERE ") + m_where;
}

namespace {

// Turns a variant into a date and time: a plain date gets midnight, and blank or "0" gives the
// zero date.
QDateTime readDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString t = value.toString().trimmed();
    if (t.isEmpty() || t == u"0")
        return zeroDate();
    // A format must fit the whole text, and the day comes first when the year is last:
    // "05-04-2024" is 5 April. Text that fits none gives the zero date, not an error.
    for (const QString &f : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                             QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy HH:mm:ss"), QStringLiteral("dd-MM-yyyy")}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return zeroDate();
}

} // namespace

// Converts the value to an SQL literal according to the type code and queues it with its column.
// An unknown code, an overflow or a bad column name raises before the append, so a failed call
// leaves the queue as it was.
void StandinQG::AddFld(const QString &column, qint16 code, const QVariant &value)
{
    QString literal;
    switch (code) {
    case 1:
        literal = hostTextLiteral(value.toString());
        break;
    case 2:
    case 3: {
        bool ok = false;
        qlonglong n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        // Only values that are not text get this second try through a double. Text such as "12.5"
        // does not parse as a whole number and becomes 0.
        if (!ok && value.typeId() != QMetaType::QString)
            n = qlonglong(std::llround(value.toDouble(&ok)));
        if (!ok)
            n = 0;
        // An Integer holds 16 bits: a code given with the Integer type that does not fit is refused, as the
        // host's conversion refuses it, instead of being stored cut.
        if (code == 2 && (n < -32768 || n > 32767))
            throw RuntimeError(ErrorNumber::Overflow, QStringLiteral("CQG"),
                               QStringLiteral("Overflow: %1 is no Integer value for %2").arg(n).arg(column));
        literal = QString::number(n);
        break;
    }
    case 5: {
        bool ok = false;
        double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        // Infinity and NaN have no plain numeric literal, so they are written as 0, like
        // unreadable text.
        if (!ok || !std::isfinite(d))
            d = 0.0;
        // Fifteen significant digits drop binary noise: 0.1 + 0.2 is written as 0.3.
        // QString::number always uses a point, whatever the locale.
        literal = QString::number(d, 'g', 15);
        break;
    }
    case 6:
        literal = hostDateTimeLiteral(readDate(value));
        break;
    case 7: {
        // Text needs its own list because QVariant would take any non-empty text but "0" and
        // "false" as true. Here "yes" is false and "TRUE" is true.
        const bool flag = value.typeId() == QMetaType::QString
                              ? QStringList{QStringLiteral("true"), QStringLiteral("-1"), QStringLiteral("1")}.contains(
                                    value.toString().trimmed().toLower())
                              : value.toBool();
        literal = hostBoolLiteral(flag);
        break;
    }
    default:
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CQG"),
                           QStringLiteral("Unknown field type code %1 for %2").arg(code).arg(column));
    }
    m_fields.append({checkedName(column, "column"), literal});
}

QString StandinQG::GenQuery()
{
    // Both TableDetails and at least one AddFld must have run. Building does not empty the queue,
    // so a second call gives the same statement.
    if (m_table.isEmpty() || m_fields.isEmpty())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CQG"),
                           QStringLiteral("No table or no fields to build a statement from"));
    QStringList cols, values, sets;
    // Columns and values grow in step, in the order they were added. Fields code 5 and i1 2 give
    // "(code,i1) VALUES (5,2)" for an insert and "SET code=5,i1=2" for an update.
    for (const auto &[c, v] : m_fields) {
        cols << c;
        values << v;
        sets << c + QLatin1Char('=') + v;
    }
    if (m_mode == Insert)
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, cols.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    if (m_mode == Update) {
        QString sql = QStringLiteral("UPDATE %1 SET %2").arg(m_table, sets.join(QLatin1Char(',')));
        // Without a condition the UPDATE applies to the whole table.
        if (!m_where.isEmpty())
            sql += QLatin1Char(' ') + m_where;
        return sql;
    }
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CQG"), QStringLiteral("Unknown mode %1").arg(m_mode));
}

// ---- CShortMast

bool StandinShortMast::CanBeSaved(QString &err)
{
    // Fills the error text only on refusal. A name is taken when the same master type already has
    // it in any case, so "Delhi" blocks "DELHI".
    const QString name = text::trim(m_name);
    if (name.isEmpty()) {
        err = QStringLiteral("Master name cannot be blank.");
        return false;
    }
    auto rs = m_core->current().database->OpenRecordset(
        QStringLiteral("SELECT code FROM master1 WHERE mastertype = %1 AND LOWER(name) = LOWER(%2)").arg(m_type).arg(hostTextLiteral(name)));
    if (!rs->EOF_()) {
        err = QStringLiteral("Master '%1' already exists.").arg(name);
        return false;
    }
    return true;
}

bool StandinShortMast::save(QString &err)
{
    // Checked again here, so callers need not call CanBeSaved first. It stands outside the try, so
    // an error from its query reaches the caller instead of ending up in the error text.
    if (!CanBeSaved(err))
        return false;
    try {
        dao::Database &db = *m_core->current().database;
        dao::Transaction<dao::Database> tx(db);
        insertMaster(db, m_type, text::trim(m_name), {QStringLiteral("c1")}, {hostTextLiteral(text::trim(m_tin))});
        // Reached only when the insert succeeded; a RuntimeError before it becomes the error text
        // and a false result.
        tx.commit();
        return true;
    } catch (const RuntimeError &e) {
        err = e.description();
        return false;
    }
}

} // namespace vendora::standin
