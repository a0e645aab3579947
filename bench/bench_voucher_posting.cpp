// Posting marketplace orders, on each database server: 10,000 orders of the stand-in aggregator (Amazon,
// Flipkart and Shopify in turn) are checked for an existing voucher, built into voucher records, written as
// voucher XML, posted by the stand-in host's voucher service and recorded in the posted-order store, one
// order at a time as the posting screen does. The baseline inserts the very rows that run wrote (vouchers,
// lines, billing details, GST summaries, external data, order headers and lines) directly, in one
// transaction. The figure is the ratio of the two times.
//
// It needs the servers the tests use: run it through scripts/with-servers (see bench/README.md).
// VENDORA_BENCH_ORDERS changes the number of orders (default 10000). VENDORA_BENCH_VCHCODE_INDEXES=1 adds an
// index on VchCode to EcomOrderHeader and EcomOrderBody before the run, which their definitions do not have,
// to show what the store's replacement by voucher code costs without one.
#include "records/voucher_records.h"
#include "state/working_state.h"
#include "store/data_manager.h"
#include "store/posted_orders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"

#include "posted_rows.h"

#include "makerweb/aggregator_data.h"
#include "tavo/sample_company.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vendora;
namespace CF = vendora::CCommonFunctions;

namespace {

constexpr qint16 OpenYear = 2024;

int orderCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VENDORA_BENCH_ORDERS", &ok);
    return ok && n > 0 ? n : 10000;
}

// The working state over the company, as the host's activation leaves it, with the add-on's tables.
void activate(standin::SampleCompany &co)
{
    standin::activateWorkingState(co);
    QString err;
    if (!UpgradeCompanyData(err))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("bench"), err);
}

struct Channel
{
    makerweb::AggregatorChannel aggregator;
    udtMPConfig config;
    Collection<QString> items, warehouses;
};

// A channel of each marketplace with its configuration, and its SKUs and warehouses mapped once on the
// host's mapping table beforehand (not timed).
QList<Channel> channels(dao::Database &db)
{
    QList<Channel> list;
    const qint16 ids[] = {8, 2, 26};
    for (qint16 id : ids) {
        Channel c;
        c.aggregator.locationKey = QStringLiteral("lc%1").arg(id);
        c.aggregator.eeMarketplaceId = id;
        udtMPConfig &m = c.config;
        m.Marketplace = qint16(c.aggregator.marketplace());
        m.EEMarketplaceID = id;
        m.LocationKey = c.aggregator.locationKey;
        m.B2BSaleVchSeriesCode = m.B2CSaleVchSeriesCode = 701;
        m.OrderVchSeriesCode = 703;
        m.CentralSTCode = 602;
        m.LocalSTCode = 601;
        m.MCCode = 3;
        m.MCType = 1;
        m.PartyCode = m.Marketplace == MarketplaceCode::Amazon ? 26 : m.Marketplace == MarketplaceCode::Flipkart ? 27 : 20;
        m.ShippingMasterCode = 950;
        m.OrderIDReq = m.MPInvNoReq = m.OrderItemIDReq = m.SKUReq = true;
        m.OrderIDVal = QStringLiteral("OF1");
        m.MPInvNoVal = QStringLiteral("OF2");
        m.OrderItemIDVal = QStringLiteral("Description1");
        m.SKUVal = QStringLiteral("Description2");
        list.append(c);
    }
    for (const char *sku : {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                            "CABLE-USBC-1M", "NOTEBOOK-A5"})
        db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, '%1', %2)")
                       .arg(QLatin1String(sku))
                       .arg(QByteArray(sku).startsWith("CABLE") ? 502 : QByteArray(sku).startsWith("BOTTLE") ? 503 : 501));
    db.Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'WH1', 3), (29, 11, 'WH2', 4)"));
    for (Channel &c : list) {
        Collection<udtEEItemData> skus;
        for (const char *sku : {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                                "CABLE-USBC-1M", "NOTEBOOK-A5"}) {
            udtEEItemData item;
            item.Name = QString::fromLatin1(sku);
            skus.Add(item);
        }
        Collection<QString> warehouses;
        warehouses.Add(QStringLiteral("WH1"));
        warehouses.Add(QStringLiteral("WH2"));
        CF::RemoveMastersPresentInTAVO(MasterType::Item, skus, c.items);
        CF::RemoveMastersPresentInTAVO(MasterType::MaterialCentre, warehouses, c.warehouses);
    }
    return list;
}

// The orders of the run: the three channels in turn, day by day from the start of the open year.
QList<std::pair<int, CJsonPtr>> orders(const QList<Channel> &list, int count)
{
    makerweb::AggregatorData data;
    data.sellerGstin = QStringLiteral("07AABCS1429B1Z1");
    data.ordersPerDay = 20;
    QList<std::pair<int, CJsonPtr>> out;
    for (QDate day(OpenYear, 4, 2); out.size() < count; day = day.addDays(1))
        for (int c = 0; c < list.size() && out.size() < count; ++c)
            for (const CJsonPtr &o : data.orders(list.at(c).aggregator, day, day, false))
                if (out.size() < count)
                    out.append({c, o});
    return out;
}

using bench::takeRows;

void postOrders(benchmark::State &state, dao::Kind kind)
{
    const int count = orderCount();
    for (auto _ : state) {
        standin::SampleCompanyOptions options;
        options.years = {OpenYear};
        options.openYear = OpenYear;
        options.dropOnClose = true;
        std::unique_ptr<standin::SampleCompany> co;
        try {
            co = standin::openSampleCompany(kind, QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid()), options);
        } catch (const RuntimeError &e) {
            state.SkipWithError(e.description().toUtf8().constData());
            return;
        }
        co->registerProgIds();
        activate(*co);
        dao::Database &db = *co->companyDB();
        if (qEnvironmentVariable("VENDORA_BENCH_VCHCODE_INDEXES") == u"1") {
            db.Execute(QStringLiteral("CREATE INDEX bench_header_vchcode ON ecomorderheader (vchcode)"));
            db.Execute(QStringLiteral("CREATE INDEX bench_body_vchcode ON ecomorderbody (vchcode)"));
        }
        QList<Channel> list = channels(db);
        const auto run = orders(list, count);

        // Where the time goes, per step of the posting loop.
        enum Step { Build, Exists, Xml, Host, Record, Steps };
        qint64 spent[Steps] = {};
        QElapsedTimer timer, step;
        timer.start();
        int refused = 0;
        const vouchers::LookupMemo pass;
        auto lap = [&](Step s) {
            spent[s] += step.nsecsElapsed();
            step.start();
        };
        for (const auto &[c, order] : run) {
            const Channel &ch = list.at(c);
            step.start();
            const QString json = order->JSON();
            const udtEEInvVchData v = CF::JSON2VchData4Order(json, ch.items, ch.warehouses, ch.config);
            lap(Build);
            udtEEVchDet found;
            const QString number = v.VchType == VchType::SaleOrder ? v.OrderID : v.MPInvNo;
            const bool exists =
                CF::CheckIfVchExists(v.OrderID, number, v.VchType, found, ch.config.EEMarketplaceID, ch.config.LocationKey);
            lap(Exists);
            if (exists)
                continue;
            const QString xml = CF::GetInvVchUDT2XML(v, ch.config, 1);
            lap(Xml);
            QString err;
            qint32 code = 0;
            const bool saved = ws().gHostUI->SaveVchFromXML(v.VchType, xml, err, false, 5, code, 13);
            lap(Host);
            if (!saved) {
                if (++refused == 1)
                    std::fprintf(stderr, "bench_voucher_posting: refused: %s\n", err.toUtf8().constData());
                continue;
            }
            store::recordPostedVoucher(v, ch.config, json, code);
            lap(Record);
        }
        const double posting = double(timer.nsecsElapsed()) / 1e9;

        const QStringList rows = takeRows(db);
        const double direct = bench::insertDirectly(db, rows);

        state.SetIterationTime(posting);
        state.counters["orders"] = double(run.size() - refused);
        state.counters["refused"] = refused;
        state.counters["rows"] = double(rows.size());
        state.counters["posting_s"] = posting;
        state.counters["direct_s"] = direct;
        state.counters["ms_per_order"] = 1000 * posting / std::max<qsizetype>(1, run.size());
        state.counters["ratio"] = direct > 0 ? posting / direct : 0;
        const double n = double(std::max<qsizetype>(1, run.size())) * 1e6; // ns to ms per order
        std::printf("%s: %d orders posted in %.2f s; their %d rows inserted directly in %.2f s; ratio %.2f\n"
                    "  per order: build %.2f ms, existence %.2f ms, XML %.2f ms, host's voucher service %.2f ms, "
                    "record %.2f ms; direct %.2f ms\n",
                    kind == dao::Kind::PostgreSQL ? "PostgreSQL" : "MariaDB", int(run.size()) - refused, posting,
                    int(rows.size()), direct, direct > 0 ? posting / direct : 0.0, spent[Build] / n, spent[Exists] / n,
                    spent[Xml] / n, spent[Host] / n, spent[Record] / n, direct * 1e9 / n);
        resetWorkingState();
        co->unregisterProgIds();
    }
}

void BM_PostOrders_PostgreSQL(benchmark::State &state)
{
    postOrders(state, dao::Kind::PostgreSQL);
}
void BM_PostOrders_MariaDB(benchmark::State &state)
{
    postOrders(state, dao::Kind::MySQL);
}

BENCHMARK(BM_PostOrders_PostgreSQL)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PostOrders_MariaDB)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
