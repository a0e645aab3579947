#pragma once

#include "company_core.h"
#include "host_objects.h"
#include "standin_host_ui.h"

#include "platform/dao/server.h"

#include <memory>

namespace vendora::standin {

struct SampleCompanyOptions
{
    QList<qint16> years{2024, 2025}; // financial years, each the calendar year in which it starts
    qint16 openYear = 2025;          // 0: the latest of years
    QString userName = QStringLiteral("Admin"); // "Admin" is the super user, "Clerk" the normal user
    QString companyName = QStringLiteral("Sample Traders");
    bool scripted = true;           // the message object records and answers from a queue
    bool dropOnClose = false;       // tests: drop every database of the company when it is closed
    QString settingsPath;           // an INI file of its own; empty: the user's settings file
};

// One open company and every host object over it. The objects share the company core, so they stay
// usable for as long as anyone holds them; closing (destroying) this object drops the databases when it
// was opened with dropOnClose.
class SampleCompany
{
public:
    ~SampleCompany();
    SampleCompany(const SampleCompany &) = delete;
    SampleCompany &operator=(const SampleCompany &) = delete;

    CorePtr core;
    std::shared_ptr<StandinCompany> company;
    std::shared_ptr<StandinMasterServices> masterServices;
    std::shared_ptr<StandinTranServices> tranServices;
    std::shared_ptr<StandinOtherServices> otherServices;
    std::shared_ptr<StandinOtherServices1> otherServices1;
    std::shared_ptr<StandinCommonLibrary> library;
    std::shared_ptr<StandinQG> qg;
    std::shared_ptr<StandinShortMast> shortMast;
    std::shared_ptr<StandinConduit> conduit;
    std::shared_ptr<StandinDataManager> dataManager;
    std::shared_ptr<StandinHostApp> app;
    std::shared_ptr<StandinHostUI> ui;

    dao::Kind kind() const { return core->kind(); }
    // The open year's database and connection, the report database (which reads the host's SQL flavour)
    // and the second database.
    dao::DatabasePtr companyDB() const { return core->companyPair().database; }
    dao::ConnectionPtr companyConnection() const { return core->companyPair().connection; }
    dao::DatabasePtr reportDB() const { return core->reportPair().database; }
    dao::ConnectionPtr reportConnection() const { return core->reportPair().connection; }
    dao::DatabasePtr secondDB() const { return core->secondPair().database; }
    dao::ConnectionPtr secondConnection() const { return core->secondPair().connection; }

    // Every database name of the company: the years', the report database and the second database.
    QStringList databaseNames() const;

    // Registers a factory for each host class with host::Runtime under "Tavo2L" + host version + "." + the
    // class name (CCompany, CMasterServices, CTranServices, COtherServices, COtherServices1, CCommonLibrary,
    // CQG, CShortMast, CConduit, CDataManager). CQG, CShortMast and CDataManager give a new object per
    // call; the others this company's objects.
    void registerProgIds();
    void unregisterProgIds();

    // Drops every database of the company now (the objects are unusable afterwards).
    void drop();

private:
    friend std::unique_ptr<SampleCompany> openSampleCompany(const dao::ServerAddress &, const QString &,
                                                            const SampleCompanyOptions &);
    SampleCompany() = default;
    bool m_dropOnClose = false;
    bool m_dropped = false;
    QStringList m_registered;
};

// Opens the company whose databases are named from prefix (a plain identifier), creating what is missing:
// one database per financial year with the host tables and the sample company, the report database and the
// second database. Raises RuntimeError when the server refuses.
std::unique_ptr<SampleCompany> openSampleCompany(const dao::ServerAddress &address, const QString &prefix,
                                                 const SampleCompanyOptions &options = {});

// The same on the server of the kind that the environment names (VENDORA_PG_* / VENDORA_MYSQL_*), as the
// tests' servers are given; raises RuntimeError when the environment does not name it.
std::unique_ptr<SampleCompany> openSampleCompany(dao::Kind kind, const QString &prefix,
                                                 const SampleCompanyOptions &options = {});

// What the host's activation hands the add-on, put straight into the add-on's working state: the open year's
// database and connection, the second database, the report database, the kind, the message and application objects, the host
// version and the company's service objects (for tests and benchmarks, which start no entry object).
void activateWorkingState(SampleCompany &company);

// Drops every database of a company (those that exist).
void dropCompanyDatabases(const dao::ServerAddress &address, const QString &prefix, const QList<qint16> &years);

} // namespace vendora::standin
