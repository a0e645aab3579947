// CJson reading an orders page of 50 orders and a 5 MB document, beside Qt's JSON reader doing the same.
// Both start from the UTF-8 bytes of the reply, as they arrive from the service: CJson's time includes
// turning them into a QString. After the runs, one line per document gives CJson's time over Qt's.
#include "services/cjson.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

using vendora::CJson;

namespace {

// One order as the aggregator sends it: header members, one to three lines, each with its custom fields.
class OrderWriter
{
public:
    explicit OrderWriter(quint32 seed) : m_rng(seed) {}

    void order(QString &out, int n)
    {
        const int lines = 1 + pick(3);
        const int rupees = 100 + pick(20000);
        const int paise = pick(100);
        out += u"{\"reference_code\":\"402-"_qs + QString::number(1000000 + n) + u"-"_qs
               + QString::number(7000000 + pick(999999)) + u"\","_qs;
        out += u"\"order_date\":\"2024-03-"_qs + two(1 + pick(28)) + u" "_qs + two(pick(24)) + u":"_qs
               + two(pick(60)) + u":00\",\"invoice_date\":\"2024-03-28 18:02:11\","_qs;
        out += u"\"marketplace_invoice_num\":\"IN-DEL4-"_qs + QString::number(n) + u"\",\"invoice_number\":\"\","_qs;
        out += u"\"total_amount\":"_qs + QString::number(rupees) + u"."_qs + two(paise) + u","_qs;
        out += u"\"order_status_id\":"_qs + QString::number(pick(10)) + u",\"order_type\":\""_qs
               + (pick(5) ? u"B2C"_qs : u"B2B"_qs) + u"\",\"marketplace\":\"Amazon_FBA\","_qs;
        out += u"\"awb_number\":null,\"state_code\":\"09\",\"state\":\"Uttar Pradesh\","_qs;
        out += u"\"customer_name\":\""_qs + (pick(4) ? u"Ren\\u00e9e D'Souza"_qs : u"Anil Kumar"_qs) + u"\","_qs;
        out += u"\"address_line_1\":\"Flat 12, Sector 18\",\"address_line_2\":\"Near \\\"City Mall\\\"\","_qs
               u"\"city\":\"Noida\",\"pin_code\":\"201301\",\"buyer_gst\":\"\",\"seller_gst\":\"09ABCDE1234F1Z5\","_qs;
        out += u"\"warehouseId\":"_qs + QString::number(1234567890123456789LL + n) + u",\"suborders\":["_qs;
        for (int l = 0; l < lines; ++l) {
            if (l)
                out += u',';
            const int qty = 1 + pick(4);
            out += u"{\"suborder_num\":\"402-"_qs + QString::number(n) + u"-"_qs + QString::number(l + 1) + u"\","_qs;
            out += u"\"marketplace_sku\":\"SKU-"_qs + QString::number(pick(5000)) + u"-BLU-XL\","_qs;
            out += u"\"suborder_quantity\":"_qs + QString::number(qty) + u",\"selling_price\":\""_qs
                   + QString::number(rupees / lines) + u".50\",\"tax_rate\":18,\"tax\":"_qs
                   + QString::number(rupees * 18 / 118 / lines) + u".08,\"custom_fields\":["_qs;
            out += u"{\"field_name\":\"Igst Tax\",\"field_value\":180.08},"_qs
                   u"{\"field_name\":\"Cgst Tax\",\"field_value\":\"0\"},"_qs
                   u"{\"field_name\":\"tax_rate\",\"field_value\":0.18},"_qs
                   u"{\"field_name\":\"total_tax_amount\",\"field_value\":180.08},"_qs
                   u"{\"field_name\":\"hsn_code\",\"field_value\":\"6109\"},"_qs
                   u"{\"field_name\":\"seller_gstin\",\"field_value\":\"09ABCDE1234F1Z5\"},"_qs
                   u"{\"field_name\":\"warehouse_id\",\"field_value\":\"DEL4\"}]}"_qs;
        }
        out += u"]}"_qs;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    static QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

    std::mt19937 m_rng;
};

// An orders page: {"code":200,"message":...,"data":{"orders":[...],"nextUrl":...}} with the given number of
// orders, or with as many as it takes to reach minBytes of UTF-8.
QByteArray ordersPage(int orders, qsizetype minBytes = 0)
{
    OrderWriter w(20240301);
    QString out = u"{\"code\":200,\"message\":\"Orders fetched successfully\",\"data\":{\"orders\":["_qs;
    for (int n = 0; n < orders || out.size() < minBytes; ++n) {
        if (n)
            out += u',';
        w.order(out, n);
    }
    out += u"],\"nextUrl\":\"/orders?page=2&per_page=50\"}}"_qs;
    return out.toUtf8();
}

const QByteArray &page50()
{
    static const QByteArray text = ordersPage(50);
    return text;
}

const QByteArray &fiveMegabytes()
{
    static const QByteArray text = ordersPage(0, 5 * 1024 * 1024);
    return text;
}

void BM_CJsonParse(benchmark::State &state, const QByteArray &(*text)())
{
    const QByteArray &bytes = text();
    for (auto _ : state) {
        CJson doc;
        doc.setJSON(QString::fromUtf8(bytes));
        benchmark::DoNotOptimize(doc.Count());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["bytes"] = double(bytes.size());
}

void BM_QtParse(benchmark::State &state, const QByteArray &(*text)())
{
    const QByteArray &bytes = text();
    for (auto _ : state) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError("Qt could not read the document");
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["bytes"] = double(bytes.size());
}

BENCHMARK_CAPTURE(BM_CJsonParse, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtParse, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CJsonParse, 5MB, &fiveMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QtParse, 5MB, &fiveMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vendora::bench::runWithTimes(argc, argv, [](const vendora::bench::TimesReporter &t) {
        // "BM_CJsonParse/page50": the reader, then the document.
        const std::string ours = "BM_CJsonParse/";
        for (const std::string &name : t.names()) {
            if (name.compare(0, ours.size(), ours) != 0)
                continue;
            const std::string document = name.substr(ours.size());
            const double c = t.seconds(name), q = t.seconds("BM_QtParse/" + document);
            if (q > 0)
                std::printf("ratio %-8s CJson %10.1f us  Qt %10.1f us  CJson/Qt %.2f\n", document.c_str(), c * 1e6,
                            q * 1e6, c / q);
        }
    });
}
