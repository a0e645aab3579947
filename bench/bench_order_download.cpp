// Downloading and posting marketplace orders through the download screen's rules, on each database server:
// 10,000 orders of an Amazon account (1,250 a day over 8 days, 200 pages of 50 from the stand-in maker
// services on loopback) are paged into the list, mapped (their SKUs and warehouses were mapped before, so no
// mapping screen shows) and posted in one Save, as a user does with F5 and F2. The baseline inserts every row
// that road wrote (vouchers, lines, billing details, GST summaries, external data, order headers and lines)
// directly, in one transaction. The figure is the ratio of the two times.
//
// It needs the servers the tests use: run it through scripts/with-servers (see bench/README.md).
// VENDORA_BENCH_ORDERS_PER_DAY changes the orders of each of the 8 days (default 1250).
// VENDORA_BENCH_VCHCODE_INDEXES=1 adds an index on VchCode to EcomOrderHeader and EcomOrderBody before the run,
// which their definitions do not have, to show what the store's replacement by voucher code costs without one.
#include "download/frm_download_tran_logic.h"

#include "records/voucher_records.h"
#include "services/aggregator_jwt.h"
#include "services/aggregator_requests.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/data_manager.h"

#include "posted_rows.h"

#include "makerweb/account_codes.h"
#include "makerweb/aggregator_codes.h"
#include "makerweb/server.h"
#include "tavo/demo_company.h"
#include "tavo/sample_company.h"
#include "tavo/standin_host_ui.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vendora;
namespace CF = vendora::CCommonFunctions;

namespace {

constexpr qint16 OpenYear = 2024;
constexpr qint16 AmazonId = 8;

int ordersPerDay()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VENDORA_BENCH_ORDERS_PER_DAY", &ok);
    return ok && n > 0 ? n : 1250;
}

[[noreturn]] void fail(const QString &why)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("bench"), why);
}

// The maker services on loopback with the add-on's account and one Amazon link with its token, as start-up
// leaves them; the link is the working state's only account, with its order configuration.
struct Services
{
    makerweb::Server server;
    std::shared_ptr<makerweb::AccountStore> accounts;
    std::shared_ptr<makerweb::AggregatorStandin> aggregator;

    void start(standin::SampleCompany &co)
    {
        server.start();
        accounts = makerweb::installAccountCodes(server);
        qputenv("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath).toUtf8());
        qputenv("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", "60000");
        qputenv("VENDORA_AGGREGATOR_MASTEREMAIL", "master@maker.test");
        qputenv("VENDORA_AGGREGATOR_MAILDOMAIN", "maker.test");
        services::reloadServiceSettings();
        aggregator = makerweb::installAggregatorCodes(server, accounts);
        aggregator->data().sellerGstin = co.company->GSTNo();
        aggregator->data().ordersPerDay = ordersPerDay();

        makerweb::StoredAccount a;
        a.CompName = co.company->CompName();
        a.EE_EmailID = QStringLiteral("ec01032024101500@maker.test");
        a.EE_Password = QStringLiteral("Acc0untPassw0rd1");
        a.EE_LocationID = QStringLiteral("ec00000100");
        a.X_API_KEY = services::serviceSettings().DefaultEEApiKey;
        udtEEAccDet &acc = ws().gEEAccDet;
        acc.UID = accounts->addAccount(a);
        acc.EE_EmailID = a.EE_EmailID;
        acc.EE_Password = a.EE_Password;
        acc.EE_LocationID = a.EE_LocationID;
        acc.X_API_KEY = a.X_API_KEY;

        udtEEMPDet l;
        l.EEMarketplaceID = AmazonId;
        l.Marketplace = MarketplaceCode::Amazon;
        l.Nickname = QStringLiteral("Bench Amazon");
        l.Loc_EmailID = QStringLiteral("loc8@maker.test");
        l.Loc_Password = QStringLiteral("LocPassw0rd8");
        l.Loc_LocationID = QStringLiteral("lc00000008");
        l.IntegrationDate = QDateTime(QDate(OpenYear, 4, 1), QTime(0, 0));
        makerweb::StoredLink s;
        s.UID = acc.UID;
        s.Marketplace = l.Marketplace;
        s.EEMarketplaceID = l.EEMarketplaceID;
        s.Nickname = l.Nickname;
        s.Loc_EmailID = l.Loc_EmailID;
        s.Loc_Password = l.Loc_Password;
        s.Loc_LocationID = l.Loc_LocationID;
        accounts->putLink(s);
        QString err;
        if (!CF::GenerateJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, l.JWT, err))
            fail(err);
        ws().gMarketplaces->Add(l, QString::number(AmazonId));

        udtMPConfig c = standin::sampleOrderConfig(MarketplaceCode::Amazon);
        c.EEMarketplaceID = AmazonId;
        c.Nickname = l.Nickname;
        c.LocationKey = l.Loc_LocationID;
        c.MCType = 1;
        c.ShippingMasterCode = 950;
        ws().gMPConfigs->Add(c, CF::MPConfigKey(c));
    }
};

// The company as its order configuration needs it (sale types in use, series numbered manually with billing
// details, freight an additive absolute amount), and the SKUs and warehouses of the stand-in's orders mapped
// on the host's mapping table (not timed).
void prepare(dao::Database &db)
{
    for (const char *sql : {"UPDATE master1 SET b3 = TRUE WHERE mastertype = 13", "UPDATE config SET i1 = 2 WHERE rectype = 6",
                            "UPDATE config SET b4 = TRUE WHERE rectype = 1", "UPDATE master1 SET i2 = 0 WHERE code = 950"})
        db.Execute(QLatin1String(sql));
    for (const char *sku : {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                            "CABLE-USBC-1M", "NOTEBOOK-A5"})
        db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, '%1', %2)")
                       .arg(QLatin1String(sku))
                       .arg(QByteArray(sku).startsWith("CABLE") ? 502 : QByteArray(sku).startsWith("BOTTLE") ? 503 : 501));
    db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'WH1', 3), (29, 11, 'WH2', 4)"));
}

void downloadAndPost(benchmark::State &state, dao::Kind kind)
{
    for (auto _ : state) {
        standin::SampleCompanyOptions options;
        options.years = {OpenYear};
        options.openYear = OpenYear;
        options.dropOnClose = true;
        options.scripted = true;
        std::unique_ptr<standin::SampleCompany> co;
        try {
            co = standin::openSampleCompany(kind, QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid()), options);
            co->registerProgIds();
            standin::activateWorkingState(*co);
            ws().gUserProfile.SuperUser = true;
            QString err;
            if (!UpgradeCompanyData(err))
                fail(err);
        } catch (const RuntimeError &e) {
            state.SkipWithError(e.description().toUtf8().constData());
            return;
        }
        dao::Database &db = *co->companyDB();
        Services services;
        download::DownloadView view;
        download::frmDownloadTranLogic logic(view);
        double seconds[2] = {};
        try {
            prepare(db);
            if (qEnvironmentVariable("VENDORA_BENCH_VCHCODE_INDEXES") == u"1") {
                db.Execute(QStringLiteral("CREATE INDEX bench_header_vchcode ON ecomorderheader (vchcode)"));
                db.Execute(QStringLiteral("CREATE INDEX bench_body_vchcode ON ecomorderbody (vchcode)"));
            }
            services.start(*co);
            logic.loadAccounts();
            logic.startDate = QDate(OpenYear, 6, 10);
            logic.endDate = logic.startDate.addDays(7);
            logic.returnsTicked = false;

            QElapsedTimer timer;
            timer.start();
            logic.DownloadTransactions();
            seconds[0] = double(timer.nsecsElapsed()) / 1e9;
            timer.restart();
            co->ui->answerYesNo(true); // "Do you want to save the selected vouchers ?"
            logic.Save();
            seconds[1] = double(timer.nsecsElapsed()) / 1e9;
        } catch (const RuntimeError &e) {
            state.SkipWithError(e.description().toUtf8().constData());
            return;
        }
        QStringList told;
        for (const auto &m : co->ui->shown())
            told << m.text;
        const qint64 posted = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ecomorderheader"))->Fields(0).toLong();
        if (posted != 8 * ordersPerDay() || !logic.st.rows.isEmpty()) {
            state.SkipWithError(QStringLiteral("%1 of %2 orders posted, %3 rows left: %4")
                                    .arg(posted)
                                    .arg(8 * ordersPerDay())
                                    .arg(logic.st.rows.size())
                                    .arg(told.join(QStringLiteral("; ")))
                                    .toUtf8()
                                    .constData());
            return;
        }
        const double road = seconds[0] + seconds[1];
        const QStringList rows = bench::takeRows(db);
        const double direct = bench::insertDirectly(db, rows);

        state.SetIterationTime(road);
        state.counters["orders"] = double(posted);
        state.counters["rows"] = double(rows.size());
        state.counters["download_s"] = seconds[0];
        state.counters["save_s"] = seconds[1];
        state.counters["direct_s"] = direct;
        state.counters["ratio"] = direct > 0 ? road / direct : 0;
        std::printf("%s: %lld orders downloaded in %.2f s and posted in %.2f s; their %d rows inserted directly in %.2f s; "
                    "ratio %.2f\n",
                    kind == dao::Kind::PostgreSQL ? "PostgreSQL" : "MariaDB", posted, seconds[0], seconds[1], int(rows.size()),
                    direct, direct > 0 ? road / direct : 0.0);
        services.server.stop();
        resetWorkingState();
        co->unregisterProgIds();
    }
}

void BM_DownloadAndPost_PostgreSQL(benchmark::State &state)
{
    downloadAndPost(state, dao::Kind::PostgreSQL);
}
void BM_DownloadAndPost_MariaDB(benchmark::State &state)
{
    downloadAndPost(state, dao::Kind::MySQL);
}

BENCHMARK(BM_DownloadAndPost_PostgreSQL)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DownloadAndPost_MariaDB)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
