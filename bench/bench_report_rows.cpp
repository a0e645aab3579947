// List of Orders over three financial years, on each database server: the menu launcher, the stand-in
// report engine (options answered, report screen without a window), the report wrapper, the report class
// with its two temp tables, and every row handed to the engine as record XML and read there. The baseline
// runs the report's own statement in each year through the host's query services and reads every field of
// every row, nothing more. The figures are the report's rows per second and the ratio of the two times.
//
// The orders: a few hundred per year posted as the posting screen posts them (order builder, voucher XML,
// the host's voucher service, the posted-order store), then copied under new voucher codes and order ids
// until each year holds about VENDORA_BENCH_ROWS item rows (default 20000). Not timed.
//
// It needs the servers the tests use: run it through scripts/with-servers (see bench/README.md).
// VENDORA_BENCH_VCHCODE_INDEXES=1 adds an index on VchCode to EcomOrderHeader and EcomOrderBody in every year
// before the run, which their definitions do not have: without one MariaDB joins the report's tables by
// comparing every pair of rows, and the run takes minutes at the full size.
#include "records/voucher_records.h"
#include "reports/csr_orders_listing.h"
#include "reports/scr_reps.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "store/data_manager.h"
#include "store/fin_year_walk.h"
#include "store/posted_orders.h"
#include "vouchers/order_builder.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"

#include "makerweb/account_codes.h"
#include "makerweb/aggregator_data.h"
#include "makerweb/server.h"
#include "tavo/demo_company.h"
#include "tavo/report_engine.h"
#include "tavo/sample_company.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vendora;
namespace CF = vendora::CCommonFunctions;

namespace {

const QList<qint16> kYears = {2022, 2023, 2024};
constexpr int kOrdersPosted = 150; // per year, through the posting path

int rowsPerYear()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VENDORA_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

void fail(const QString &what)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("bench"), what);
}

udtMPConfig amazonConfig()
{
    udtMPConfig m;
    m.Marketplace = MarketplaceCode::Amazon;
    m.EEMarketplaceID = 8;
    m.LocationKey = QStringLiteral("lc8");
    m.B2BSaleVchSeriesCode = m.B2CSaleVchSeriesCode = 701;
    m.CentralSTCode = 602;
    m.LocalSTCode = 601;
    m.MCCode = 3;
    m.MCType = 1;
    m.PartyCode = 26;
    m.ShippingMasterCode = 950;
    m.OrderIDReq = m.MPInvNoReq = m.OrderItemIDReq = m.SKUReq = true;
    m.OrderIDVal = QStringLiteral("OF1");
    m.MPInvNoVal = QStringLiteral("OF2");
    m.OrderItemIDVal = QStringLiteral("Description1");
    m.SKUVal = QStringLiteral("Description2");
    return m;
}

// The SKU and warehouse mappings, in the open year's mapping table and as the posting screen reads them.
void mapMasters(dao::Database &db, Collection<QString> &items, Collection<QString> &mcs)
{
    const char *const skus[] = {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                                "CABLE-USBC-1M", "NOTEBOOK-A5"};
    Collection<udtEEItemData> wanted;
    for (const char *sku : skus) {
        const QByteArray s(sku);
        db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, '%1', %2)")
                       .arg(QLatin1String(sku))
                       .arg(s.startsWith("CABLE") || s.startsWith("LAMP") ? 502 : s.startsWith("BOTTLE") || s.startsWith("MUG") ? 503 : 501));
        udtEEItemData item;
        item.Name = QString::fromLatin1(sku);
        wanted.Add(item);
    }
    db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'WH1', 3), (29, 11, 'WH2', 4)"));
    Collection<QString> warehouses;
    warehouses.Add(QStringLiteral("WH1"));
    warehouses.Add(QStringLiteral("WH2"));
    CF::RemoveMastersPresentInTAVO(MasterType::Item, wanted, items);
    CF::RemoveMastersPresentInTAVO(MasterType::MaterialCentre, warehouses, mcs);
}

// The column list of a table, with some columns given other expressions.
QString columnsOf(dao::Database &db, const char *table, const QMap<QString, QString> &replaced, bool asSelect)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(table)));
    QStringList out;
    for (const QString &name : rs->names())
        out << (asSelect ? replaced.value(name.toLower(), name) : name);
    return out.join(u',');
}

// Posts orders of one day after another in the year through the posting path, then copies the year's
// vouchers and their order rows under new codes and ids until the year has about `rows` item rows.
int fillYear(standin::SampleCompany &co, qint16 year, int rows, const Collection<QString> &items, const Collection<QString> &mcs)
{
    host::COtherServices &other = ws().otherServices();
    dao::DatabasePtr openDb;
    dao::ConnectionPtr openConn;
    other.SaveCurrentDB(openDb, openConn);
    if (year != co.core->openYear())
        other.ChangeDB(year);
    makerweb::AggregatorData data;
    data.sellerGstin = co.company->GSTNo();
    data.ordersPerDay = 10;
    makerweb::AggregatorChannel channel;
    channel.eeMarketplaceId = 8;
    channel.locationKey = QStringLiteral("lc8");
    const udtMPConfig config = amazonConfig();
    int posted = 0;
    for (QDate day(year, 5, 1); posted < kOrdersPosted; day = day.addDays(1)) {
        for (const CJsonPtr &order : data.orders(channel, day, day, false)) {
            const QString json = order->JSON();
            const udtEEInvVchData v = CF::JSON2VchData4Order(json, items, mcs, config);
            QString err;
            qint32 code = 0;
            if (!ws().gHostUI->SaveVchFromXML(v.VchType, CF::GetInvVchUDT2XML(v, config, 1), err, false, 5, code, 13))
                fail(QStringLiteral("a voucher was refused: ") + err);
            store::recordPostedVoucher(v, config, json, code);
            ++posted;
        }
    }
    dao::Database &db = *co.core->current().database;
    const auto count = [&](const char *sql) { return int(db.OpenRecordset(QLatin1String(sql))->Fields(0).toLong()); };
    const int maxCode = count("SELECT MAX(vchcode) FROM tran1");
    const int lines = count("SELECT COUNT(*) FROM ecomorderbody");
    // Copy k gets the codes k * maxCode + code and ids with "-k" behind them.
    for (int k = 1; lines * (k + 1) <= rows; ++k) {
        const QString shift = QStringLiteral("vchcode + %1").arg(k * maxCode);
        const QString tag = QStringLiteral("'-%1'").arg(k);
        const char *const tables[] = {"tran1", "tran2", "ecomorderheader", "ecomorderbody"};
        dao::Transaction<dao::Database> tx(db);
        for (const char *t : tables) {
            const QMap<QString, QString> replaced = {
                {QStringLiteral("vchcode"), shift},
                {QStringLiteral("ecomorderid"), QStringLiteral("CONCAT(ecomorderid, %1)").arg(tag)},
                {QStringLiteral("ecomorderitemid"), QStringLiteral("CONCAT(ecomorderitemid, %1)").arg(tag)},
                {QStringLiteral("orderid"), QStringLiteral("CONCAT(orderid, %1)").arg(tag)},
                {QStringLiteral("orderitemid"), QStringLiteral("CONCAT(orderitemid, %1)").arg(tag)},
            };
            db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE vchcode BETWEEN 2 AND %4")
                           .arg(QLatin1String(t), columnsOf(db, t, {}, false), columnsOf(db, t, replaced, true))
                           .arg(maxCode));
        }
        tx.commit();
    }
    other.RestoreCurrentDB(openDb, openConn);
    return count("SELECT COUNT(*) FROM ecomorderbody");
}

struct Company
{
    std::unique_ptr<standin::SampleCompany> co;
    int itemRows = 0;
};

// The companies of the run, kept between iterations and closed (their databases dropped) before the
// program ends.
std::map<int, Company> &companies()
{
    static std::map<int, Company> c;
    return c;
}

Company &company(dao::Kind kind, makerweb::Server &server)
{
    Company &c = companies()[int(kind)];
    if (c.co)
        return c;
    standin::SampleCompanyOptions options;
    options.years = kYears;
    options.openYear = 2024;
    options.dropOnClose = true;
    c.co = standin::openSampleCompany(kind, QStringLiteral("bench_rep_%1").arg(QCoreApplication::applicationPid()), options);
    c.co->registerProgIds();
    standin::activateWorkingState(*c.co);
    standin::upgradeEveryYear(*c.co);
    if (qEnvironmentVariable("VENDORA_BENCH_VCHCODE_INDEXES") == u"1") {
        for (qint16 year : kYears) {
            dao::Database &db = *c.co->core->yearPair(year).database;
            db.Execute(QStringLiteral("CREATE INDEX bench_header_vchcode ON ecomorderheader (vchcode)"));
            db.Execute(QStringLiteral("CREATE INDEX bench_body_vchcode ON ecomorderbody (vchcode)"));
        }
    }
    Q_UNUSED(server);
    udtEEMPDet link;
    link.EEMarketplaceID = 8;
    link.Marketplace = MarketplaceCode::Amazon;
    link.Nickname = QStringLiteral("Amazon Store");
    link.Loc_LocationID = QStringLiteral("lc8");
    ws().gMarketplaces->Add(link, QStringLiteral("8"));
    ws().gEEAccDet.EE_EmailID = QStringLiteral("bench@example.in");
    Collection<QString> items, mcs;
    mapMasters(*c.co->companyDB(), items, mcs);
    for (qint16 year : kYears)
        c.itemRows += fillYear(*c.co, year, rowsPerYear(), items, mcs);
    return c;
}

// The report's statement in every year, each field of each row read: what the report reads, bare.
int bareSelect()
{
    CSR_Orders_Listing report;
    udtRepOptions o;
    o.tmpGeneralList1 = QStringLiteral("<<-ALL->>");
    o.Chs1 = QStringLiteral("O");
    o.AnyStartDate = QDateTime(QDate(2022, 4, 1), QTime(0, 0));
    o.AnyEndDate = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
    report.CSR_UpdateRepOpt(o);
    const QString sql = report.querySql();
    host::COtherServices &other = ws().otherServices();
    int rows = 0;
    QVariant last;
    FinYearWalk walk;
    for (qint16 year : ws().gHostApp->GetAllFinYears()) {
        walk.open(year);
        const dao::RecordsetPtr rs = other.GetRecordset(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                last = other.GetFldVal(rs->Fields(i));
            ++rows;
        }
    }
    walk.restore();
    benchmark::DoNotOptimize(last);
    return rows;
}

void runReport(benchmark::State &state, dao::Kind kind)
{
    makerweb::Server server;
    server.start();
    const auto store = makerweb::installAccountCodes(server);
    qputenv("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath).toUtf8());
    services::reloadServiceSettings();
    Company *c = nullptr;
    try {
        c = &company(kind, server);
    } catch (const RuntimeError &e) {
        state.SkipWithError(e.description().toUtf8().constData());
        server.stop();
        return;
    }
    standin::ReportEngineScript &engine = c->co->app->reports();
    for (auto _ : state) {
        engine.clearRecords();
        engine.answerOptions({{{4, QStringLiteral("01-04-2022")}, {5, QStringLiteral("31-03-2025")}}, true});
        QElapsedTimer timer;
        timer.start();
        ScrReps::ShowOrdersListingRep();
        const double report = double(timer.nsecsElapsed()) / 1e9;
        if (engine.reportScreens.size() != 1 || !engine.reportScreens.first().error.isEmpty()) {
            state.SkipWithError("the report did not run");
            break;
        }
        const int rows = int(engine.reportScreens.first().rows.size());
        timer.restart();
        const int bareRows = bareSelect();
        const double bare = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(report);
        state.counters["rows"] = rows;
        state.counters["rows_per_s"] = rows / report;
        state.counters["report_s"] = report;
        state.counters["select_s"] = bare;
        state.counters["ratio"] = bare > 0 ? report / bare : 0;
        std::printf("%s: List of Orders, %d rows (%d item rows posted over %d years) in %.2f s: %.0f rows/s; the bare select of "
                    "its %d rows with every field read %.3f s; ratio %.1f\n",
                    kind == dao::Kind::PostgreSQL ? "PostgreSQL" : "MariaDB", rows, c->itemRows, int(kYears.size()), report,
                    rows / report, bareRows, bare, bare > 0 ? report / bare : 0.0);
    }
    server.stop();
    qunsetenv("VENDORA_MAKERSERVICE_ADDRESS");
}

void BM_OrdersListing_PostgreSQL(benchmark::State &state)
{
    runReport(state, dao::Kind::PostgreSQL);
}
void BM_OrdersListing_MariaDB(benchmark::State &state)
{
    runReport(state, dao::Kind::MySQL);
}

BENCHMARK(BM_OrdersListing_PostgreSQL)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_OrdersListing_MariaDB)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resetWorkingState();
    companies().clear();
    return 0;
}
