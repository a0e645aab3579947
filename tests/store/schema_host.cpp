/*
 * Supplies in-process services to the code under test and puts them, with the database handles,
 * into the shared state that ws() returns. The constructor clears that state, stores the handles
 * and then installs the service objects; the destructor clears it again. A call that reaches a
 * service gets a fixed or simply computed answer, runs on a database handle, or leaves a trace in
 * the host's events and hostStatements lists. Members that these tests do not expect to reach end
 * in unused(). Services that need the host's lists or settings keep a reference to it, so they may
 * be called only while the SchemaHost lives.
 */
#include "schema_host.h"

#include "runtime/text.h"

#include <QDir>

#include <cmath>

namespace vendora::test {

namespace {

// Because it is [[noreturn]], an override that must return a value can consist of this one call,
// with no dummy result after it. The name passed on tells which member was reached.
[[noreturn]] void unused(const char *member)
{
    host::notSupported(member);
}

class Company : public host::CCompany
{
public:
    explicit Company(SchemaHost &h) : m_h(h) {}
    void Load(const QString &) override {}
    bool ApplicableGSTIndia() const override { return true; }
    // Midnight on 1 April 2026, which agrees with 2026 as the last year that GetAllFinYears lists.
    QDateTime CurFY() const override { return QDateTime(QDate(2026, 4, 1), QTime(0, 0)); }
    QDateTime BegDate() const override { return CurFY(); }
    qint16 CurDecimal() const override { return 2; }
    qint16 QtyDecimal() const override { return 2; }
    qint16 PriceDecimal() const override { return 2; }
    qint16 DateType() const override { return 1; }
    // Read from the host at each call, so a test can change country after construction and the
    // next call sees it.
    qint16 Country() const override { return m_h.country; }
    QString CompName() const override { return QStringLiteral("Test Traders"); }
    QString Guid() const override { return QStringLiteral("{guid}"); }
    QString GSTNo() const override { return {}; }
    QString TDEPID() const override { return {}; }
    qint32 State() const override { return 0; }
    QString CompPincode() const override { return {}; }
    bool MultiGodown() const override { return false; }
    bool EInvoiceReq() const override { return false; }
    bool OrderProcessing() const override { return false; }
    qint16 SalesTaxType() const override { return 0; }

private:
    SchemaHost &m_h;
};

class App : public host::HostApp
{
public:
    explicit App(SchemaHost &h) : m_h(h) {}
    QString GetRevisionNo() override { return QStringLiteral("11.4.2"); }
    Collection<qint16> GetAllFinYears() override
    {
        Collection<qint16> years;
        years.Add(2025);
        years.Add(2026);
        return years;
    }
    QString GetAppPathForExport() override { return m_h.logDir(); }
    bool GetNepalRestriction() override { return m_h.nepalRestriction; }
    void DisableTriggerForNepal(dao::DatabasePtr &, dao::ConnectionPtr &) override
    {
        m_h.events << QStringLiteral("DisableTrigger");
    }
    void EnableTriggerForNepal(dao::DatabasePtr &, dao::ConnectionPtr &) override
    {
        m_h.events << QStringLiteral("EnableTrigger");
    }
    void RefreshSQLconnection() override
    {
        // Recorded before the callback, so the event stays in the list even if onRefresh throws.
        // The check below is needed because calling an empty std::function throws
        // std::bad_function_call.
        m_h.events << QStringLiteral("RefreshSQLconnection");
        if (m_h.onRefresh)
            m_h.onRefresh();
    }
    void openDocument(const QString &) override {}

private:
    SchemaHost &m_h;
};

class Other : public host::COtherServices
{
public:
    explicit Other(SchemaHost &h) : m_h(h) {}

    dao::RecordsetPtr GetRecordset(const QString &sql) override
    {
        // Noted before it runs, so a statement that fails is in the list too.
        m_h.hostStatements << sql;
        WorkingState &s = ws();
        // With gDBType 1 the database object takes the statement, with any other kind the
        // connection does. Kind and handles are read from ws() at each call, so a test that
        // replaces them there redirects later statements.
        return s.gDBType == 1 ? s.gCompanyDB->OpenRecordset(sql) : s.gCompanyConn->OpenRecordset(sql);
    }
    QVariant GetFldVal(const dao::FieldValue &field) override
    {
        // A null becomes a variant holding an empty string, so callers that read text need no null
        // check of their own.
        return field.IsNull() ? QVariant(QString()) : field.Value();
    }
    void ExecuteQuery(const QString &sql) override
    {
        m_h.hostStatements << sql;
        WorkingState &s = ws();
        if (s.gDBType == 1)
            s.gCompanyDB->Execute(sql);
        else
            s.gCompanyConn->Execute(sql);
    }
    bool RecordExist(const QString &sql) override
    {
        // Goes through GetRecordset, so the probe also appears in hostStatements. A null recordset
        // counts as no record.
        dao::RecordsetPtr rs = GetRecordset(sql);
        return rs && !rs->EOF_();
    }
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db,
                                               dao::ConnectionPtr &conn) override
    {
        // Runs on the handles passed in, but still chooses between them by the working state's
        // kind, so both databases must be of the same kind. Unlike GetRecordset it leaves no entry
        // in hostStatements.
        return ws().gDBType == 1 ? db->OpenRecordset(sql) : conn->OpenRecordset(sql);
    }
    QString GetDBNameFromConnectString(const QString &connect) override
    {
        // For "Driver=X; Database = comp1" the second part has its first '=' at 10; the trimmed
        // key matches in any letter case and "comp1" is returned. Requiring eq > 0 skips parts
        // with no '=' (-1) or no key (0). The first match wins, and a value may itself contain
        // '='.
        for (const QString &part : connect.split(QLatin1Char(';'))) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            if (eq > 0 && part.left(eq).trimmed().compare(u"DATABASE", Qt::CaseInsensitive) == 0)
                return part.mid(eq + 1).trimmed();
        }
        return {};
    }
    void SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &conn) override
    {
        m_h.events << QStringLiteral("SaveCurrentDB");
        db = ws().gCompanyDB;
        conn = ws().gCompanyConn;
    }
    // Only the event is recorded: the handles in ws() stay as they are, so statements that follow
    // still run on the same company database and RestoreCurrentDB has nothing to put back.
    void ChangeDB(qint16 year) override { m_h.events << QStringLiteral("ChangeDB %1").arg(year); }
    void RestoreCurrentDB(const dao::DatabasePtr &, const dao::ConnectionPtr &) override
    {
        m_h.events << QStringLiteral("RestoreCurrentDB");
    }
    void BeginTrans() override { unused("COtherServices.BeginTrans"); }
    void CommitTrans() override { unused("COtherServices.CommitTrans"); }
    void Rollback() override { unused("COtherServices.Rollback"); }
    void SortCollection(Collection<QString> &) override { unused("COtherServices.SortCollection"); }
    QString VchType2FullName(qint16) override { unused("COtherServices.VchType2FullName"); }
    QString VchType2ShortName(qint16) override { unused("COtherServices.VchType2ShortName"); }
    void InitUserUDT(udtUserProfile &, udtUserProfile1 &) override { unused("COtherServices.InitUserUDT"); }
    QString StatePDCode2Name(qint32, qint16) override { unused("COtherServices.StatePDCode2Name"); }

private:
    SchemaHost &m_h;
};

class Library : public host::CCommonLibrary
{
public:
    bool blankstr(const QString &t) override { return t.trimmed().isEmpty(); }
    int comparestr(const QString &a, const QString &b, bool matchCase) override
    {
        // Surrounding blanks do not count. QString::compare promises only the sign of its result,
        // so the next line reduces it to exactly -1, 0 or 1.
        const int c = QString::compare(a.trimmed(), b.trimmed(), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    QString MakeQueryStr(const QString &t) override
    {
        QString doubled = t;
        // Doubling the quote keeps it inside the SQL literal: O'Brien becomes 'O''Brien'.
        doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + doubled + QLatin1Char('\'');
    }
    QString Datestr(const QDateTime &d) override { return d.toString(QStringLiteral("'yyyy-MM-dd'")); }
    QString Bool2IntQry(bool flag) override { return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
    // The file database and SQL Server take bracketed names; the other engines names as they stand.
    QString FldNameQryStr(const QString &name, bool) override
    {
        const qint16 kind = ws().gDBType;
        return kind == 3 || kind == 4 ? name : QLatin1Char('[') + name + QLatin1Char(']');
    }
    QDateTime GetZeroDate() override { return zeroDate(); }
    QString ComputerName() override { return QStringLiteral("TESTPC"); }
    // Half of the second decimal is the limit: 0.004 and -0.004 count as zero, 0.01 does not.
    bool IfZero(double x) override { return std::fabs(x) < 0.005; }
    double RoundNumwithdecimal(double x, int) override { return x; }
    double DivideNum(double a, double b, int) override { return b == 0 ? 0 : a / b; }
    double Text2Dbl(const QString &t) override { return t.toDouble(); }
    // toInt gives 0 for text that is not a whole number, so "" and "12.5" both come back as 0.
    qint32 text2long(const QString &t) override { return t.toInt(); }
    qint16 text2int(const QString &t) override { return qint16(t.toInt()); }
    // Only "-1" and "true" in any letter case are true; "1" is false, and blanks around the text
    // are not removed.
    bool text2BOOL(const QString &t) override { return t == u"-1" || t.compare(u"true", Qt::CaseInsensitive) == 0; }
    QString FilterJunkCharInStr(const QString &t) override { return t; }
    QString GetEncryptedText(const QString &, const QString &, const QString &, int) override
    {
        unused("CCommonLibrary.GetEncryptedText");
    }
    QString GetDecryptedText(const QString &, const QString &, const QString &, int, bool, int) override
    {
        unused("CCommonLibrary.GetDecryptedText");
    }
    QString formatDate(const QDateTime &d) override { return d.toString(QStringLiteral("dd-MM-yyyy")); }
    QDateTime Convert2Date(int day, int month, int year, int) override
    {
        return QDateTime(QDate(year, month, day), QTime(0, 0));
    }
    xml::Element MakeNodeValue(xml::Document &, xml::Element &, const QString &, const QVariant &, qint16, bool) override
    {
        unused("CCommonLibrary.MakeNodeValue");
    }
    QVariant GetNodeValue(const xml::Element &, const QString &, qint16) override
    {
        unused("CCommonLibrary.GetNodeValue");
    }
};

class Masters : public host::CMasterServices
{
public:
    QString mastercode2name(const QVariant &code) override { return QStringLiteral("Master %1").arg(code.toString()); }
    QString mastercode2nameifexist(const QVariant &code) override { return mastercode2name(code); }
    qint32 mastername2code(const QString &, qint16) override { return 0; }
    qint32 MasterName2CodeIfExist(const QString &, qint16) override { return 0; }
    QString GetActualMasterName(const QString &name, qint16) override { return name; }
    QString StateCode2TinDigit(qint32) override { return {}; }
};

} // namespace

SchemaHost::SchemaHost(dao::Kind kind, dao::DatabasePtr companyDB, dao::ConnectionPtr companyConn,
                       dao::DatabasePtr secondDB, dao::ConnectionPtr secondConn)
{
    // Clears first, so nothing set by an earlier test is left in members that this constructor
    // does not fill.
    resetWorkingState();
    WorkingState &s = ws();
    s.gDBType = qint16(kind);
    s.gCompanyDB = std::move(companyDB);
    s.gCompanyConn = std::move(companyConn);
    s.gSecondDB = std::move(secondDB);
    s.gSecondConn = std::move(secondConn);
    s.gCompanyCode = QStringLiteral("COMP0001");
    s.gQueryLogNumber = 7;
    s.gUserProfile.Name = QStringLiteral("Admin");
    // This and the next two services keep a reference to *this, which is why the host can be
    // neither copied nor moved.
    s.gHostApp = std::make_shared<App>(*this);
    s.gCompany = std::make_shared<Company>(*this);
    s.gOtherServices = std::make_shared<Other>(*this);
    s.gCommonLibrary = std::make_shared<Library>();
    s.gMasterServices = std::make_shared<Masters>();
}

SchemaHost::~SchemaHost()
{
    // Runs before the members are destroyed, so the services leave the working state while the
    // lists and the temporary directory they refer to still exist.
    resetWorkingState();
    // The engine's error list lives outside the host; clearing it keeps one test's failures from
    // showing up in the next.
    dao::DBEngineErrors().Clear();
}

QString SchemaHost::queryLogPath() const
{
    // Lies in the directory that GetAppPathForExport hands out. That directory is temporary and
    // belongs to this host, so each host starts without a log.
    return QDir(logDir()).filePath(QStringLiteral("QueryLog.Txt"));
}

} // namespace vendora::test
