#include "sample_company.h"

#include "host_schema.h"
#include "voucher_members.h"

#include "host/host_object.h"
#include "state/working_state.h"

#include <algorithm>

namespace vendora::standin {

namespace {

void ensureDatabase(const dao::ServerAddress &address, const QString &name)
{
    if (!dao::serverDatabaseExists(address, name))
        dao::createServerDatabase(address, name);
}

QStringList companyDatabaseNames(const QString &prefix, const QList<qint16> &years)
{
    QStringList names;
    for (qint16 y : years)
        names << CompanyCore::yearDatabaseName(prefix, y);
    names << CompanyCore::reportDatabaseName(prefix) << CompanyCore::secondDatabaseName(prefix);
    return names;
}

} // namespace

SampleCompany::~SampleCompany()
{
    unregisterProgIds();
    if (m_dropOnClose && !m_dropped) {
        try {
            drop();
        } catch (const RuntimeError &) {
            // A database left behind lives only as long as the throw-away server.
        }
    }
}

QStringList SampleCompany::databaseNames() const
{
    return companyDatabaseNames(core->prefix(), core->years());
}

void SampleCompany::registerProgIds()
{
    const qint16 v = core->hostVersion;
    auto reg = [this, v](const QString &cls, host::Factory f) {
        const QString id = host::progId(v, cls);
        host::Runtime::Register(id, std::move(f));
        m_registered << id;
    };
    const CorePtr c = core;
    reg(QStringLiteral("CCompany"), [o = company] { return o; });
    reg(QStringLiteral("CMasterServices"), [o = masterServices] { return o; });
    reg(QStringLiteral("CTranServices"), [o = tranServices] { return o; });
    reg(QStringLiteral("COtherServices"), [o = otherServices] { return o; });
    reg(QStringLiteral("COtherServices1"), [o = otherServices1] { return o; });
    reg(QStringLiteral("CCommonLibrary"), [o = library] { return o; });
    reg(QStringLiteral("CConduit"), [o = conduit] { return o; });
    reg(QStringLiteral("CQG"), [c] { return std::make_shared<StandinQG>(c); });
    reg(QStringLiteral("CShortMast"), [c] { return std::make_shared<StandinShortMast>(c); });
    reg(QStringLiteral("CDataManager"), [c] { return std::make_shared<StandinDataManager>(c); });
}

void SampleCompany::unregisterProgIds()
{
    for (const QString &id : std::as_const(m_registered))
        host::Runtime::Unregister(id);
    m_registered.clear();
}

void SampleCompany::drop()
{
    unregisterProgIds();
    const dao::ServerAddress address = core->address();
    const QString prefix = core->prefix();
    const QList<qint16> years = core->years();
    // Close every session on the databases first: a server does not drop a database that is in use.
    company.reset();
    masterServices.reset();
    tranServices.reset();
    otherServices.reset();
    otherServices1.reset();
    library.reset();
    qg.reset();
    shortMast.reset();
    conduit.reset();
    dataManager.reset();
    app.reset();
    ui.reset();
    core.reset();
    m_dropped = true;
    dropCompanyDatabases(address, prefix, years);
}

void activateWorkingState(SampleCompany &co)
{
    resetWorkingState();
    WorkingState &w = ws();
    w.gCompanyDB = co.companyDB();
    w.gCompanyConn = co.companyConnection();
    w.gSecondDB = co.secondDB();
    w.gSecondConn = co.secondConnection();
    w.gReportDB = co.reportDB();
    w.gDBType = qint16(co.kind());
    w.gHostUI = co.ui;
    w.gHostApp = co.app;
    w.gHostVersion = co.core->hostVersion;
    w.gCompanyCode = co.core->prefix();
    w.gCompany = co.company;
    w.gMasterServices = co.masterServices;
    w.gTranServices = co.tranServices;
    w.gOtherServices = co.otherServices;
    w.gOtherServices1 = co.otherServices1;
    w.gCommonLibrary = co.library;
    w.gConduit = co.conduit;
}

void dropCompanyDatabases(const dao::ServerAddress &address, const QString &prefix, const QList<qint16> &years)
{
    for (const QString &name : companyDatabaseNames(prefix, years))
        if (dao::serverDatabaseExists(address, name))
            dao::dropServerDatabase(address, name);
}

std::unique_ptr<SampleCompany> openSampleCompany(const dao::ServerAddress &address, const QString &prefix,
                                                 const SampleCompanyOptions &options)
{
    if (options.years.isEmpty())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("A company needs at least one financial year"));
    const qint16 openYear = options.openYear != 0 ? options.openYear
                                                  : *std::max_element(options.years.cbegin(), options.years.cend());
    if (!options.years.contains(openYear))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The company has no financial year %1").arg(openYear));

    std::unique_ptr<SampleCompany> co(new SampleCompany);
    co->m_dropOnClose = options.dropOnClose;
    // From here on a failure drops what was created when the company is a throw-away one.
    co->core = std::make_shared<CompanyCore>(address, prefix, options.years, openYear);
    CompanyCore &core = *co->core;
    if (!options.settingsPath.isEmpty())
        core.settings() = HostSettings(options.settingsPath);
    core.scripted = options.scripted;
    core.hostVersion = qint16(core.settings().number(HostSettings::HostVersion));

    for (qint16 year : options.years) {
        ensureDatabase(address, CompanyCore::yearDatabaseName(prefix, year));
        dao::Database &db = *core.yearPair(year).database;
        createHostTables(db);
        seedSampleCompany(db, year, options.companyName);
    }
    ensureDatabase(address, CompanyCore::reportDatabaseName(prefix));
    ensureDatabase(address, CompanyCore::secondDatabaseName(prefix));
    core.openAuxiliary();
    core.loadInfo();
    core.signIn(options.userName);

    const CorePtr &c = co->core;
    co->company = std::make_shared<StandinCompany>(c);
    co->masterServices = std::make_shared<StandinMasterServices>(c);
    co->tranServices = std::make_shared<StandinTranServices>(c);
    co->otherServices = std::make_shared<StandinOtherServices>(c);
    co->otherServices1 = std::make_shared<StandinOtherServices1>(c);
    co->library = std::make_shared<StandinCommonLibrary>(c);
    co->qg = std::make_shared<StandinQG>(c);
    co->shortMast = std::make_shared<StandinShortMast>(c);
    co->conduit = std::make_shared<StandinConduit>();
    co->dataManager = std::make_shared<StandinDataManager>(c);
    co->app = std::make_shared<StandinHostApp>(c);
    co->ui = std::make_shared<StandinMessageObject>(c, options.scripted ? StandinHostUI::Mode::Scripted
                                                                        : StandinHostUI::Mode::Interactive);
    co->app->setMessageObject(co->ui);
    return co;
}

std::unique_ptr<SampleCompany> openSampleCompany(dao::Kind kind, const QString &prefix, const SampleCompanyOptions &options)
{
    dao::ServerAddress address;
    QString missing;
    if (!dao::ServerAddress::fromEnvironment(kind, address, missing))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("Tavo"),
                           QStringLiteral("The database server is not set up (%1 is missing)").arg(missing));
    return openSampleCompany(address, prefix, options);
}

} // namespace vendora::standin
