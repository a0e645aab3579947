#pragma once

#include "platform/dao/server.h"
#include "settings.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <memory>

namespace vendora::standin {

// The report database as the add-on gets it (gReportDB, and the database the temp-table recordsets write
// to). Statements in the host's flavour are translated for the engine, as the host's query services do.
// The rows the temp-table recordsets add are queued here and written together, many rows a statement in one
// transaction, before the database runs any other statement: every read sees them, and a report's
// thousands of rows do not cost a round trip each.
class ReportDatabase : public dao::Database
{
public:
    explicit ReportDatabase(dao::DatabasePtr inner) : m_inner(std::move(inner)) {}

    QString Name() const override { return m_inner->Name(); }
    dao::Kind kind() const override { return m_inner->kind(); }
    void Execute(const QString &sql) override;
    dao::RecordsetPtr OpenRecordset(const QString &sql) override;
    dao::TableDefs &tableDefs() override { return m_inner->tableDefs(); }
    void BeginTrans() override;
    void CommitTrans() override { m_inner->CommitTrans(); }
    void Rollback() override { m_inner->Rollback(); }

    // Queues one row of the table: columns is the column list "(a,b,...)" of the values "(1,'x',...)"; rows
    // one after the other that name the same table and columns go into the same statements.
    void queueRow(const QString &table, const QString &columns, QString values);
    // Writes every queued row now; on a failure nothing of them is written and the error is raised.
    void flushRows();
    int queuedRows() const;

private:
    struct Run
    {
        QString table;
        QString columns;
        QStringList rows;
    };
    dao::DatabasePtr m_inner;
    QList<Run> m_queued;
};

// The company's settings as the stand-in keeps them (table compinfo of each year).
struct CompanyInfo
{
    QString compName;
    QString guid;
    QString gstNo;
    QString tdepId;
    qint32 state = 0;
    QString pincode;
    qint16 country = 1;
    bool multiGodown = false;
    bool eInvoiceReq = false;
    bool orderProcessing = false;
    qint16 salesTaxType = 1;
    qint16 curDecimal = 2;
    qint16 qtyDecimal = 2;
    qint16 priceDecimal = 2;
    qint16 dateType = 1;
    // Settings the controls read.
    bool millionsFormat = false;
    bool enableEndOfList = true;
    qint16 intelliSenseType = 0;
    qint16 timeFormat = 0;
};

// The signed-in user as the stand-in keeps it (table hostusers).
struct HostUser
{
    QString name;
    bool superUser = false;
    bool canModifyVoucher = false;
    bool admin = false;
    bool adminConfig = false;
    bool voucherConfig = false;
    bool canReconcileLedger = false;
    qint32 branchCode = 0;
    QString executiveName;
    QString department;
    // The voucher-series groups the user is tied to (table uservsgroups); none: every series.
    QList<qint32> voucherSeriesGroups;
};

// What all host objects of one company share: the server, the databases of the years, the open year,
// the database that the query services currently use, and the signed-in user. The host objects hold it
// by shared pointer, so they stay usable for as long as the add-on keeps them.
class CompanyCore
{
public:
    CompanyCore(dao::ServerAddress address, QString prefix, QList<qint16> years, qint16 openYear);

    dao::Kind kind() const { return m_address.kind; }
    const dao::ServerAddress &address() const { return m_address; }
    const QString &prefix() const { return m_prefix; }
    const QList<qint16> &years() const { return m_years; }
    qint16 openYear() const { return m_openYear; }

    static QString yearDatabaseName(const QString &prefix, qint16 year);
    static QString reportDatabaseName(const QString &prefix);
    static QString secondDatabaseName(const QString &prefix);

    // The pair of a year's database, opened on first use; raises 5 for a year the company does not have.
    const dao::ServerDatabase &yearPair(qint16 year);
    const dao::ServerDatabase &companyPair() { return yearPair(m_openYear); }
    dao::ServerDatabase &reportPair() { return m_report; }
    dao::ServerDatabase &secondPair() { return m_second; }

    // The pair the query services run on (the open year unless ChangeDB switched it).
    dao::ServerDatabase &current() { return m_current; }
    void setCurrent(dao::ServerDatabase pair) { m_current = std::move(pair); }
    // The year of the current pair, 0 when it is a pair the add-on handed back that is no year's.
    qint16 currentYear() const;

    void openAuxiliary();
    void loadInfo();
    const CompanyInfo &info() const { return m_info; }
    void signIn(const QString &userName);
    const HostUser &user() const { return m_user; }

    HostSettings &settings() { return m_settings; }

    // Every call of a member that only records (Nepal triggers, documents opened).
    QStringList &calls() { return m_calls; }

    bool scripted = false;
    qint16 hostVersion = 9;

private:
    dao::ServerAddress m_address;
    QString m_prefix;
    QList<qint16> m_years;
    qint16 m_openYear;
    QMap<qint16, dao::ServerDatabase> m_yearPairs;
    dao::ServerDatabase m_current;
    dao::ServerDatabase m_report;
    dao::ServerDatabase m_second;
    CompanyInfo m_info;
    HostUser m_user;
    HostSettings m_settings;
    QStringList m_calls;
};

using CorePtr = std::shared_ptr<CompanyCore>;

} // namespace vendora::standin
