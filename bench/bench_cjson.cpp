// CJson reading an orders page of 50 orders (alone, and with every member then read as the download reads
// it), a 5 MB document of orders and 1 MB of numeric arrays, beside Qt's JSON reader doing the same; and CJson
// reading an object whose keys all come twice beside one of as many distinct keys. Both readers start from the
// UTF-8 bytes of the reply, as they arrive from the service: CJson's time includes turning them into a QString.
// After the runs, one line per pair gives the time of the first over the second, and then the peak heap of one
// read of the 5 MB document by each.
#include "services/cjson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <malloc.h>
#include <unistd.h>

using vendora::CJson;

// ---- heap counting --------------------------------------------------------------------------------------------
//
// This program's own malloc family, over glibc's, so that every allocation is seen: Qt's containers allocate
// through malloc, not operator new. While counting is on, the bytes in use are tracked from the sizes of the
// blocks as the allocator gives them out, and their highest point is kept. A build with the address sanitizer
// brings its own allocator; there the heap is not measured.
#if defined(__SANITIZE_ADDRESS__)
#define VENDORA_COUNT_HEAP 0
#else
#define VENDORA_COUNT_HEAP 1
#endif

namespace heap {

using Bytes = long long;

std::atomic<bool> counting{false};
std::atomic<Bytes> inUse{0};
std::atomic<Bytes> peak{0};

#if VENDORA_COUNT_HEAP
void added(void *p)
{
    if (!p || !counting.load(std::memory_order_relaxed))
        return;
    const Bytes size = Bytes(malloc_usable_size(p));
    const Bytes now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    Bytes high = peak.load(std::memory_order_relaxed);
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
}

void removed(void *p)
{
    if (p && counting.load(std::memory_order_relaxed))
        inUse.fetch_sub(Bytes(malloc_usable_size(p)), std::memory_order_relaxed);
}
#endif

// The highest heap in use, above what was in use when it started, while f runs.
template<typename F>
Bytes peakOf(F &&f)
{
    inUse = 0;
    peak = 0;
    counting = true;
    f();
    counting = false;
    return peak;
}

} // namespace heap

#if VENDORA_COUNT_HEAP
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    heap::added(p);
    return p;
}

void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    heap::added(p);
    return p;
}

void *realloc(void *old, size_t n)
{
    const heap::Bytes before = old && heap::counting ? heap::Bytes(malloc_usable_size(old)) : 0;
    void *p = __libc_realloc(old, n);
    // A failed realloc leaves the old block as it was; a size of 0 frees it.
    if (p || n == 0)
        heap::inUse.fetch_sub(before, std::memory_order_relaxed);
    heap::added(p);
    return p;
}

void free(void *p)
{
    heap::removed(p);
    __libc_free(p);
}

void *memalign(size_t alignment, size_t n)
{
    void *p = __libc_memalign(alignment, n);
    heap::added(p);
    return p;
}

void *aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void **out, size_t alignment, size_t n)
{
    void *p = memalign(alignment, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void *valloc(size_t n)
{
    return memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}

void *pvalloc(size_t n)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return memalign(page, (n + page - 1) / page * page);
}
}
#endif

namespace {

// ---- documents ------------------------------------------------------------------------------------------------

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

// Rows of figures as a report or a settlement sends them: amounts with paise, quantities, rates, negative
// adjustments, long ids and now and then an exponent.
QByteArray numericArrays(qsizetype minBytes)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QString out = u"{\"rows\":["_qs;
    for (int r = 0; out.size() < minBytes; ++r) {
        if (r)
            out += u',';
        out += u'[';
        for (int k = 0; k < 16; ++k) {
            if (k)
                out += u',';
            switch (k % 8) {
            case 0:
                out += QString::number(1 + pick(50));
                break;
            case 1:
            case 2:
                out += QString::number(pick(100000)) + u'.' + QString::number(10 + pick(90));
                break;
            case 3:
                out += u"-"_qs + QString::number(pick(5000)) + u".5"_qs;
                break;
            case 4:
                out += u"0."_qs + QString::number(pick(30));
                break;
            case 5:
                out += QString::number(9000000000000LL + pick(1000000));
                break;
            case 6:
                out += QString::number(pick(1000)) + u"e-2"_qs;
                break;
            default:
                out += u"0"_qs;
            }
        }
        out += u']';
    }
    out += u"]}"_qs;
    return out.toUtf8();
}

// An object of 80,000 members with keys of one length: every key twice (all of them, then all again with new
// values), or 80,000 distinct keys.
QByteArray keyedObject(bool repeated)
{
    constexpr int members = 80000;
    QString out = u"{"_qs;
    for (int i = 0; i < members; ++i) {
        if (i)
            out += u',';
        const int key = repeated ? i % (members / 2) : i;
        out += u"\"k"_qs + QString::number(key).rightJustified(5, u'0') + u"\":"_qs + QString::number(i);
    }
    out += u'}';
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

const QByteArray &numbers1MB()
{
    static const QByteArray text = numericArrays(1024 * 1024);
    return text;
}

const QByteArray &repeatedKeys()
{
    static const QByteArray text = keyedObject(true);
    return text;
}

const QByteArray &distinctKeys()
{
    static const QByteArray text = keyedObject(false);
    return text;
}

// ---- the runs -------------------------------------------------------------------------------------------------

#if VENDORA_COUNT_HEAP
std::unique_ptr<CJson> parseCJson(const QByteArray &bytes)
{
    auto doc = std::make_unique<CJson>();
    doc->setJSON(QString::fromUtf8(bytes));
    return doc;
}

QJsonDocument parseQt(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        std::abort();
    return doc;
}
#endif

// The members of an order and of its lines that the voucher builders read, texts and numbers apart.
const char *const orderTexts[] = {"reference_code", "order_date",    "invoice_date",   "marketplace_invoice_num",
                                  "invoice_number", "order_type",    "marketplace",    "awb_number",
                                  "state_code",     "state",         "customer_name",  "address_line_1",
                                  "address_line_2", "city",          "pin_code",       "buyer_gst",
                                  "seller_gst"};
const char *const orderNumbers[] = {"total_amount", "order_status_id", "warehouseId"};
const char *const lineTexts[] = {"suborder_num", "marketplace_sku", "selling_price"};
const char *const lineNumbers[] = {"suborder_quantity", "tax_rate", "tax"};

// Reads every order of a page as the voucher builders do: the members by key, then each line and its
// custom fields by position. Returns something of everything read, so that nothing is left out.
double readOrders(const CJson &page)
{
    double seen = 0;
    auto read = [&](const vendora::CJsonPtr &object, const auto &texts, const auto &numbers) {
        for (const char *key : texts)
            seen += double(object->Item(key).toText().size());
        for (const char *key : numbers)
            seen += object->Item(key).toDouble();
    };
    const vendora::CJsonPtr orders = page.Item("data").toObject()->Item("orders").toObject();
    for (qint32 o = 1; o <= orders->Count(); ++o) {
        const vendora::CJsonPtr order = orders->Item(o).toObject();
        read(order, orderTexts, orderNumbers);
        const vendora::CJsonPtr lines = order->Item("suborders").toObject();
        for (qint32 l = 1; l <= lines->Count(); ++l) {
            const vendora::CJsonPtr line = lines->Item(l).toObject();
            read(line, lineTexts, lineNumbers);
            const vendora::CJsonPtr fields = line->Item("custom_fields").toObject();
            for (qint32 f = 1; f <= fields->Count(); ++f) {
                const vendora::CJsonPtr field = fields->Item(f).toObject();
                seen += double(field->Item("field_name").toText().size() + field->Item("field_value").toText().size());
            }
        }
    }
    return seen;
}

double readOrders(const QJsonDocument &page)
{
    double seen = 0;
    auto read = [&](const QJsonObject &object, const auto &texts, const auto &numbers) {
        for (const char *key : texts)
            seen += double(object.value(QLatin1String(key)).toString().size());
        for (const char *key : numbers)
            seen += object.value(QLatin1String(key)).toDouble();
    };
    const QJsonArray orders = page.object().value(u"data").toObject().value(u"orders").toArray();
    for (const QJsonValue &o : orders) {
        const QJsonObject order = o.toObject();
        read(order, orderTexts, orderNumbers);
        for (const QJsonValue &l : order.value(u"suborders").toArray()) {
            const QJsonObject line = l.toObject();
            read(line, lineTexts, lineNumbers);
            for (const QJsonValue &f : line.value(u"custom_fields").toArray()) {
                const QJsonObject field = f.toObject();
                const QJsonValue value = field.value(u"field_value");
                seen += double(field.value(u"field_name").toString().size())
                    + (value.isString() ? double(value.toString().size()) : value.toDouble());
            }
        }
    }
    return seen;
}

// Each iteration reads the text and frees the document again: a reply is read, used and dropped.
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

// Reading the page after parsing it, as the download does: the whole cost of a reply to its reader.
void BM_CJsonParseRead(benchmark::State &state, const QByteArray &(*text)())
{
    const QByteArray &bytes = text();
    for (auto _ : state) {
        CJson doc;
        doc.setJSON(QString::fromUtf8(bytes));
        benchmark::DoNotOptimize(readOrders(doc));
    }
}

void BM_QtParseRead(benchmark::State &state, const QByteArray &(*text)())
{
    const QByteArray &bytes = text();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(readOrders(doc));
    }
}

BENCHMARK_CAPTURE(BM_CJsonParse, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtParse, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CJsonParse, 5MB, &fiveMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QtParse, 5MB, &fiveMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CJsonParse, numbers1MB, &numbers1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QtParse, numbers1MB, &numbers1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CJsonParseRead, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QtParseRead, page50, &page50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CJsonParse, repeatedKeys, &repeatedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CJsonParse, distinctKeys, &distinctKeys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vendora::bench::runWithTimes(argc, argv, [](const vendora::bench::TimesReporter &t) {
        // "label  first 1.0 us  against second 2.0 us  first/second 0.50", when both ran.
        auto printRatio = [&](const char *label, const std::string &first, const std::string &second, const char *names) {
            const double x = t.seconds(first), y = t.seconds(second);
            if (x > 0 && y > 0)
                std::printf("ratio %-13s %12.1f us against %12.1f us  %s %.2f\n", label, x * 1e6, y * 1e6, names, x / y);
        };
        for (const char *document : {"page50", "5MB", "numbers1MB"})
            printRatio(document, std::string("BM_CJsonParse/") + document, std::string("BM_QtParse/") + document,
                       "CJson/Qt");
        printRatio("page50 read", "BM_CJsonParseRead/page50", "BM_QtParseRead/page50", "CJson/Qt");
        printRatio("repeatedKeys", "BM_CJsonParse/repeatedKeys", "BM_CJsonParse/distinctKeys", "repeated/distinct");

#if VENDORA_COUNT_HEAP
        // One read each, the document kept until the end of the count (the peak is reached at the end of the read).
        const QByteArray &five = fiveMegabytes();
        const heap::Bytes cjson = heap::peakOf([&] { benchmark::DoNotOptimize(parseCJson(five)); });
        const heap::Bytes qt = heap::peakOf([&] { benchmark::DoNotOptimize(parseQt(five)); });
        std::printf("peak heap 5MB  CJson %.1f MB  Qt %.1f MB  CJson/Qt %.2f\n", double(cjson) / 1048576.0,
                    double(qt) / 1048576.0, double(cjson) / double(qt));
#else
        std::printf("peak heap: not measured in a build with the address sanitizer\n");
#endif
    });
}
