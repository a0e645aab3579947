// Aggregator requests against the stand-in marketplace service and its in-process aggregator: paging,
// next-page links, retries, tokens, the shapes of returns and settlements, account and location creation.

#include "support/aggregator_link.h"
#include "aggregator_codes.h"
#include "mws_fixture.h"

#include "host/other_services.h"
#include "records/store_records.h"
#include "services/mws_client.h"
#include "services/aggregator_jwt.h"
#include "services/aggregator_requests.h"
#include "services/cjson.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <functional>

// Failure messages show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace vendora::testing {

// Host services that answer nothing but the name of the company's state, which account and
// location creation put into their requests. The other methods do nothing or return null, False or
// an empty value, so a test needs no company database.
class StateOnlyOtherServices : public host::COtherServices
{
public:
    // A test may change the name between two calls. "Uttar Pradesh" leaves as state code UP in the
    // creation body, while a name the aggregator has no code for must stop the creation.
    QString stateName = QStringLiteral("Uttar Pradesh");

    dao::RecordsetPtr GetRecordset(const QString &) override { return nullptr; }
    QVariant GetFldVal(const dao::FieldValue &) override { return {}; }
    void ExecuteQuery(const QString &) override {}
    bool RecordExist(const QString &) override { return false; }
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &, dao::DatabasePtr &, dao::ConnectionPtr &) override
    {
        return nullptr;
    }
    QString GetDBNameFromConnectString(const QString &) override { return {}; }
    void SaveCurrentDB(dao::DatabasePtr &, dao::ConnectionPtr &) override {}
    void ChangeDB(qint16) override {}
    void RestoreCurrentDB(const dao::DatabasePtr &, const dao::ConnectionPtr &) override {}
    void BeginTrans() override {}
    void CommitTrans() override {}
    void Rollback() override {}
    void SortCollection(Collection<QString> &) override {}
    QString VchType2FullName(qint16) override { return {}; }
    QString VchType2ShortName(qint16) override { return {}; }
    void InitUserUDT(udtUserProfile &, udtUserProfile1 &) override {}
    // Ignores both arguments, so a test sets the state by name without knowing its number.
    QString StatePDCode2Name(qint32, qint16) override { return stateName; }
};

// Adds an in-process aggregator, a stored working account and paging helpers to the service
// fixture. Tests call the real request functions and then look at two sides: the requests the
// service recorded, and what the aggregator says it performed.
class AggregatorFixture : public MwsFixture
{
protected:
    std::shared_ptr<makerweb::AggregatorStandin> agg;
    // The global ws() shares this object, so a change a test makes to stateName is seen by the
    // request code at once.
    std::shared_ptr<StateOnlyOtherServices> other = std::make_shared<StateOnlyOtherServices>();
    qint32 uid = 0;

    static inline const QString Master = QStringLiteral("master@maker.test");

    // The base class has to go first, because server, store and the settings helper used below
    // come from it.
    void SetUp() override
    {
        MwsFixture::SetUp();
        // A page is made from the whole period; leave it time on a busy machine.
        setSetting("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("20000"));
        setSetting("VENDORA_AGGREGATOR_MASTEREMAIL", Master);
        setSetting("VENDORA_AGGREGATOR_MAILDOMAIN", QStringLiteral("maker.test"));
        // Stands behind the last setSetting, so that the reload finds all the values together.
        services::reloadServiceSettings();
        agg = makerweb::installAggregatorCodes(server, store);
        ws().gOtherServices = other;

        uid = test::storedWorkingAccount(*store, QStringLiteral("Sample Traders"));
        // Recording is switched on as the last step, so the requests a test counts are those made
        // after the setup.
        server.setRecording(true);
    }

    // A link of the account, stored at the service, with its token.
    udtEEMPDet link(qint16 eeMarketplaceId) { return test::storedLinkWithToken(*store, uid, eeMarketplaceId); }

    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    // The rows of every page of one download, as the pager hands them over.
    using Fetch = services::AggregatorPager::Fetch;
    // Runs the pager and collects the rows of the pages it hands over. An empty result can mean a
    // failure or a period without rows; err tells the two apart. The page count is passed on after
    // a failure too, and pages may be null.
    QList<CJsonPtr> pageAll(services::PageKind kind, const Fetch &fetch, QString &err, int *pages = nullptr)
    {
        QList<CJsonPtr> rows;
        services::AggregatorPager pager(kind);
        const bool ok = pager.run(
            fetch,
            [&](const CJson &reply) {
                // The rows lie in a different place for each kind. A payment summary has them
                // directly in data, details have them in paymentData, and orders and returns have
                // them in the first member of data, taken by position whatever its name.
                const CJsonPtr data = reply.Item("data").toObject();
                CJsonPtr list = data;
                if (data && !data->IsArray())
                    list = kind == services::PageKind::PaymentsDetails ? data->Item("paymentData").toObject()
                                                                      : data->Item(1).toObject();
                // Items count from 1, and a null list ends the loop before its first round.
                for (int i = 1; list && i <= list->Count(); ++i)
                    rows.append(list->Item(i).toObject());
            },
            err);
        if (pages)
            *pages = pager.pages();
        // A broken download gives no part of its rows: if the third page of 50 fails, the 100 rows
        // already collected are dropped.
        if (!ok)
            rows.clear();
        return ok ? rows : QList<CJsonPtr>{};
    }

    // Both days belong to the period, so 1 to 4 March covers four days. The invalid QTime stands
    // for midnight, and the request replaces the time by the start or the end of the day anyway.
    QList<CJsonPtr> allOrders(const udtEEMPDet &l, QDate from, QDate to, QString &err, int *pages = nullptr)
    {
        return pageAll(
            services::PageKind::Orders,
            [&](const QString &next, QString &json, QString &e) {
                return CCommonFunctions::GetAllOrders(QDateTime(from, QTime()), QDateTime(to, QTime()), l, json, e, next);
            },
            err, pages);
    }

    // The URL header of every recorded request of a code (3027: of one relayed code).
    QStringList urlsOf(int code, int actualSc = 0) const
    {
        QStringList urls;
        // Requests relayed under one service code are told apart by their ActualSC header; 0 skips
        // that test and takes them all.
        for (const auto &r : requestsOf(code)) {
            if (actualSc == 0 || r.header(QStringLiteral("ActualSC")) == QString::number(actualSc))
                urls.append(r.header(QStringLiteral("URL")));
        }
        return urls;
    }
};

namespace {

namespace CF = CCommonFunctions;
using makerweb::AggregatorStandin;
using services::PageKind;
namespace Text = services::AggregatorText;

// The top-level name "invalid" is reserved and never resolves, so a request that left the process
// by mistake would reach no host.
const QString Base = QStringLiteral("https://api.aggregator.invalid");

// The aggregator headers of the working account with a token, as the relay carries them.
QString MakeAggregatorHeaders(const QString &jwt)
{
    // Names and values belong together by position, so the two collections have to be filled in
    // step: the second value is the one for Authorization.
    Collection<QString> names, values;
    names.Add(QStringLiteral("x-api-key"));
    // The key is read from the working account at the time of the call, so the account has to be
    // set up before the headers are made.
    values.Add(ws().gEEAccDet.X_API_KEY);
    names.Add(QStringLiteral("Authorization"));
    values.Add(QStringLiteral("Bearer ") + jwt);
    return CF::MakeHeaderXMLStr(names, values);
}

// A null object gives 0 instead of a crash, so a reply without the expected part fails at the
// comparison that reads it.
double num(const CJsonPtr &o, const char *key)
{
    return o ? o->Item(key).toDouble() : 0.0;
}

QString text(const CJsonPtr &o, const char *key)
{
    return o ? o->Item(key).toText() : QString();
}

// Null goes in and out, so calls can be nested, as in members(child(order, "suborders")), without
// a test at each level.
CJsonPtr child(const CJsonPtr &o, const char *key)
{
    return o ? o->Item(key).toObject() : nullptr;
}

// Turns an array that counts from 1 into a list for range-for. A null array gives an empty list,
// so a loop over it does nothing; tests that need rows check for them separately.
QList<CJsonPtr> members(const CJsonPtr &array)
{
    QList<CJsonPtr> list;
    for (int i = 1; array && i <= array->Count(); ++i)
        list.append(array->Item(i).toObject());
    return list;
}

// ---- dates, paths, the pager on its own

TEST(AggregatorDates, HaveNoLeadingZerosAndTheTimeOfTheirEnd)
{
    struct Case
    {
        QDate date;
        bool end;
        const char *text;
    } cases[] = {
        {QDate(2024, 3, 1), false, "2024-3-1 00:00:00"},
        {QDate(2024, 3, 7), true, "2024-3-7 23:59:59"},
        {QDate(2024, 12, 25), false, "2024-12-25 00:00:00"},
    };
    // The 15:45 passed in must not show in the text: the flag alone decides between the first and
    // the last second of the day.
    for (const Case &c : cases)
        EXPECT_EQ(CF::GetAPIDateStr(QDateTime(c.date, QTime(15, 45)), c.end), QLatin1String(c.text));
}

TEST(AggregatorPath, OnlyAPathOnTheBaseAddressIsFollowed)
{
    // The path is appended to the base address, so it has to begin with exactly one slash. A plain
    // blank is accepted, since the dates in the query contain one, but tabs and line ends are
    // refused.
    struct Case
    {
        const char *path;
        bool ok;
    } cases[] = {
        {"/orders/V2/getAllOrders?start_date=2024-3-1 00:00:00&cursor=50", true},
        {"/getDetailedPaymentsData?payment_id=P1&limit=50&cursor=100", true},
        {"", false},
        {"orders/V2/getAllOrders", false},            // would run into the host name
        {"@elsewhere.invalid/orders", false},         // would make the base address a user name
        {"https://elsewhere.invalid/orders", false},  // a scheme and a host
        {"//elsewhere.invalid/orders", false},        // a host without a scheme
        {"/orders\r\nHost: elsewhere.invalid", false}, // a header smuggled into the relay
        {"/orders\n", false},
        {"/orders\t?x=1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(services::IsAggregatorPath(QString::fromLatin1(c.path)), c.ok) << c.path;
}

// Pages scripted in memory: how the pager ends.
struct PagerCase
{
    // Also becomes the name of the test instance, so it may hold only letters, digits and
    // underscores, and no two cases may share it.
    const char *name;
    PageKind kind;
    QStringList pages; // replies in order; a page that is asked for beyond them fails the fetch
    bool ok;
    int rowsSeen;      // pages handed over
    // Null means that the text is not compared, as for the parser's own message; an empty text
    // would be compared.
    QString error;
};
// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const PagerCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorPagerEnds : public ::testing::TestWithParam<PagerCase>
{
};

TEST_P(AggregatorPagerEnds, AsTheRepliesSay)
{
    const PagerCase &c = GetParam();
    services::AggregatorPager pager(c.kind);
    // Pages asked for and pages handed over are counted apart, because a refused page is fetched
    // but never reaches the row handler.
    int asked = 0;
    int handed = 0;
    QString err;
    const bool ok = pager.run(
        [&](const QString &, QString &json, QString &e) {
            // A pager that runs on past the last scripted page gets a failed fetch here, so its
            // result turns false and the case fails.
            if (asked >= c.pages.size()) {
                e = QStringLiteral("asked too often");
                return false;
            }
            json = c.pages.at(asked++);
            return true;
        },
        [&](const CJson &) { ++handed; }, err);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(handed, c.rowsSeen);
    if (!c.error.isNull()) {
        EXPECT_EQ(err, c.error);
    }
}

// The code may be a number or a text, 200 or "200". "No data found" ends orders with success
// without handing over that page, so two fetches give one page. The link may be absent or empty at
// the end, and for details its key may start with a blank.
INSTANTIATE_TEST_SUITE_P(
    Scripted, AggregatorPagerEnds,
    ::testing::Values(
        PagerCase{"NoDataFoundInAnyCaseEndsOrdersQuietly", PageKind::Orders,
                  {R"({"code":200,"message":"","data":{"orders":[{}],"nextUrl":"/o?cursor=50"}})",
                   R"({"code":"200","message":"no data found","data":{}})"},
                  true, 1, QString()},
        PagerCase{"RefusedPageEndsWithItsMessage", PageKind::Returns,
                  {R"({"code":200,"data":{"returns":[],"nextUrl":"/r?cursor=50"}})",
                   R"({"code":401,"message":"Token expired"})"},
                  false, 1, QStringLiteral("Token expired")},
        PagerCase{"RefusalWithoutMessageGetsTheOperationsText", PageKind::PaymentsSummary,
                  {R"({"code":500})"}, false, 0, Text::PaymentsSummaryNotAvailable},
        PagerCase{"ReplyThatIsNotJsonEndsWithTheParsersText", PageKind::Orders, {R"({"code":200,"data":{"orders":[)"},
                  false, 0, QString()},
        PagerCase{"DetailLinkWithOrWithoutItsBlankIsFollowed", PageKind::PaymentsDetails,
                  {R"({"code":200,"data":{"paymentData":[]," nextUrl":"/d?cursor=50"}})",
                   R"({"code":200,"data":{"paymentData":[],"nextUrl":"/d?cursor=100"}})",
                   R"({"code":200,"data":{"paymentData":[]}})"},
                  true, 3, QString()},
        PagerCase{"SummaryLinkIsBesideTheData", PageKind::PaymentsSummary,
                  {R"({"code":200,"data":[],"nextUrl":"/s?cursor=50"})", R"({"code":200,"data":[],"nextUrl":""})"},
                  true, 2, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AggregatorPager, StopsAfterTenThousandPages)
{
    services::AggregatorPager pager(PageKind::PaymentsSummary);
    int asked = 0;
    QString err;
    // Each reply names a new link, so the check for repeated links cannot end the run first. The
    // last permitted page still points to another one, and that has to be an error: a quiet end
    // would pass off a part as the whole.
    EXPECT_FALSE(pager.run(
        [&](const QString &, QString &json, QString &) {
            json = QStringLiteral(R"({"code":200,"data":[],"nextUrl":"/p?n=%1"})").arg(++asked);
            return true;
        },
        [](const CJson &) {}, err));
    // The limit is tested before the next fetch, so no page beyond it is asked for.
    EXPECT_EQ(asked, services::AggregatorPager::MaxPages);
    EXPECT_EQ(err, Text::TooManyPages);
}

// ---- against the stand-in

struct OrdersCase
{
    const char *name;
    // The aggregator's own marketplace number, which differs from the program's: Amazon is 8 here
    // but 1 in the linking codes.
    qint16 eeMarketplaceId;
    // The one case with true expects a query that ends in marketplaceId=2.
    bool ownAccount;
    const char *firstPage; // path and query of the first page
};
void PrintTo(const OrdersCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorOrders : public AggregatorFixture, public ::testing::WithParamInterface<OrdersCase>
{
};

TEST_P(AggregatorOrders, ThousandOrdersComeInTwentyPagesEachOnceWithOneToken)
{
    const OrdersCase &c = GetParam();
    // The request code reads the account from ws() and does not get it as an argument, so the flag
    // is set there before the download.
    ws().gEEAccDet.EEUser = c.ownAccount;
    // 250 orders on each of four days make 1000, and at 50 to a page that is 20 pages.
    agg->data().ordersPerDay = 250;
    const udtEEMPDet l = link(c.eeMarketplaceId);
    // Read after link(), so a token request made there is not counted; the whole download must
    // then manage without another one.
    const qsizetype tokensAsked = requestsOf(5000).size();

    QString err;
    int pages = 0;
    const QList<CJsonPtr> rows = allOrders(l, QDate(2024, 3, 1), QDate(2024, 3, 4), err, &pages);
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_EQ(pages, 20);
    ASSERT_EQ(rows.size(), 1000);
    // 1000 rows could still hold an order twice and lack another at a page border; 1000 different
    // codes rule that out.
    QSet<QString> ids;
    for (const CJsonPtr &o : rows) {
        ids.insert(text(o, "reference_code"));
        // The order's total has to equal the sum of its lines, which shows that the nested lines
        // arrived whole.
        double lines = 0;
        for (const CJsonPtr &s : members(child(o, "suborders")))
            lines += num(s, "selling_price");
        EXPECT_NEAR(num(o, "total_amount"), lines, 0.001) << text(o, "reference_code").toStdString();
    }
    EXPECT_EQ(ids.size(), 1000);

    const auto requests = requestsOf(5001);
    ASSERT_EQ(requests.size(), 20);
    EXPECT_EQ(requests.first().header(QStringLiteral("URL")), Base + QLatin1String(c.firstPage));
    // The first request is built from the period, and the following ones use the link of the page
    // before. The header tells the service which kind it gets, and the same token goes along with
    // all 20.
    for (qsizetype i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].header(QStringLiteral("IsNextURLCase")), i == 0 ? "False" : "True");
        EXPECT_TRUE(requests[i].header(QStringLiteral("ReqHeaderXML")).contains(QStringLiteral("Bearer ") + l.JWT));
    }
    EXPECT_EQ(requestsOf(5000).size(), tokensAsked);
}

// The addresses are compared as whole texts, so the order of the query keys counts. Marketplace 26
// expects neither status_id nor include_custom_fields.
INSTANTIATE_TEST_SUITE_P(
    Links, AggregatorOrders,
    ::testing::Values(
        OrdersCase{"Amazon", 8, false,
                   "/orders/V2/getAllOrders?start_date=2024-3-1 00:00:00&end_date=2024-3-4 23:59:59&limit=50"
                   "&order_type=1&status_id=7,10&include_custom_fields=1"},
        OrdersCase{"FlipkartOfAnOwnAccount", 2, true,
                   "/orders/V2/getAllOrders?start_date=2024-3-1 00:00:00&end_date=2024-3-4 23:59:59&limit=50"
                   "&order_type=1&status_id=7,10&include_custom_fields=1&marketplaceId=2"},
        OrdersCase{"Shopify", 26, false,
                   "/orders/V2/getAllOrders?start_date=2024-3-1 00:00:00&end_date=2024-3-4 23:59:59&limit=50"
                   "&order_type=1"}),
    [](const auto &info) { return std::string(info.param.name); });

// A next-page link the aggregator should not have given.
struct PagingFaultCase
{
    const char *name;
    AggregatorStandin::PagingFault fault;
    PageKind kind;
    // Has to give more than one page, since the fault sits in the link to the next one: 50 a day
    // over four days are 200 orders, or four pages.
    int ordersPerDay;
    QString error;
    // Pages the pager counted until it stopped, including the good page whose link was at fault.
    int pages;
};
void PrintTo(const PagingFaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorPagingFault : public AggregatorFixture, public ::testing::WithParamInterface<PagingFaultCase>
{
};

TEST_P(AggregatorPagingFault, EndsWithAnErrorAndNothingGoesToAnotherHost)
{
    const PagingFaultCase &c = GetParam();
    agg->data().ordersPerDay = c.ordersPerDay;
    const udtEEMPDet l = link(8);
    const QDateTime from = day(2024, 3, 1);
    const QDateTime to = day(2024, 3, 4);
    QString paymentId;
    // Details are asked for by payment id, so this case first takes a real one from a summary.
    if (c.kind == PageKind::PaymentsDetails) {
        QString json, err;
        ASSERT_TRUE(CF::GetPaymentsSummaryData(day(2024, 3, 1), day(2024, 3, 7), l, json, err));
        CJson summary;
        summary.setJSON(json);
        paymentId = text(summary.Item("data").toObject()->Item(1).toObject(), "payment_id");
        ASSERT_FALSE(paymentId.isEmpty());
    }
    // Set after the summary request above, so the fault can touch nothing but the download under
    // test.
    agg->setPagingFault(c.fault);
    const Fetch fetch = [&](const QString &next, QString &json, QString &e) {
        switch (c.kind) {
        case PageKind::Orders:
            return CF::GetAllOrders(from, to, l, json, e, next);
        case PageKind::Returns:
            return CF::GetAllReturns(from, to, l, json, e, next);
        case PageKind::PaymentsSummary:
            // Uses the whole year instead of from and to, so that the summaries run to a second
            // page and the first one carries a link.
            return CF::GetPaymentsSummaryData(day(2024, 1, 1), day(2024, 12, 31), l, json, e, next);
        case PageKind::PaymentsDetails:
            return CF::GetPaymentsDetailedData(paymentId, l.JWT, json, e, next);
        }
        // Reached by none of the kinds above; it gives the lambda a result for any other value.
        return false;
    };
    QString err;
    int pages = 0;
    // The first page was good, but pageAll gives up its rows as well when the download fails.
    EXPECT_TRUE(pageAll(c.kind, fetch, err, &pages).isEmpty());
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(pages, c.pages);
    for (const auto &r : server.requests())
        EXPECT_FALSE(r.header(QStringLiteral("URL")).contains(QLatin1String("elsewhere.invalid")));
    // The slash behind the base address matters: without it, a longer host name that merely begins
    // with the same text would pass.
    for (const QString &url : agg->performed())
        EXPECT_TRUE(url.startsWith(Base + u'/')) << url.toStdString();
}

using Fault = AggregatorStandin::PagingFault;
// A repeated link shows on the second page, which names the link that led to it, so two pages are
// counted. A foreign link is refused when the first page hands it over, before it is fetched, so
// one page is counted.
INSTANTIATE_TEST_SUITE_P(
    Links, AggregatorPagingFault,
    ::testing::Values(
        PagingFaultCase{"OrdersRepeating", Fault::RepeatingNext, PageKind::Orders, 50, Text::RepeatedNextPage, 2},
        PagingFaultCase{"OrdersOnAnotherHost", Fault::ForeignHost, PageKind::Orders, 50, Text::BadNextPage, 1},
        PagingFaultCase{"ReturnsRepeating", Fault::RepeatingNext, PageKind::Returns, 200, Text::RepeatedNextPage, 2},
        PagingFaultCase{"ReturnsOnAnotherHost", Fault::ForeignHost, PageKind::Returns, 200, Text::BadNextPage, 1},
        PagingFaultCase{"SummariesOnAnotherHost", Fault::ForeignHost, PageKind::PaymentsSummary, 1, Text::BadNextPage, 1},
        PagingFaultCase{"DetailsRepeating", Fault::RepeatingNext, PageKind::PaymentsDetails, 10, Text::RepeatedNextPage, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AggregatorFixture, NextPageOnAnotherHostIsNeverSent)
{
    const udtEEMPDet l = link(8);
    QString json, err;
    // The link goes directly to the request function here, without a pager, so the function has to
    // check it by itself.
    EXPECT_FALSE(CF::GetAllOrders(day(2024, 3, 1), day(2024, 3, 1), l, json, err,
                                  QStringLiteral("https://elsewhere.invalid/orders/V2/getAllOrders?cursor=50")));
    EXPECT_EQ(err, Text::BadNextPage);
    EXPECT_FALSE(CF::GetAllReturns(day(2024, 3, 1), day(2024, 3, 1), l, json, err, QStringLiteral("@elsewhere.invalid/x")));
    EXPECT_EQ(err, Text::BadNextPage);
    // Orders would go out under their own code and returns through the relay code 3027, so both
    // lists are needed to show that nothing was sent.
    EXPECT_TRUE(requestsOf(5001).isEmpty());
    EXPECT_TRUE(urlsOf(3027).isEmpty());
}

TEST_F(AggregatorFixture, RelayPerformsOnlyOnTheAggregatorsAddress)
{
    const udtEEMPDet l = link(8);
    // CallAPIFromMWS takes a whole address instead of a path, so the path check of the paging
    // functions does not cover this way.
    QString respHeaders, json, err;
    EXPECT_FALSE(CF::CallAPIFromMWS(5011, QStringLiteral("https://elsewhere.invalid/orders/getAllReturns?limit=50"),
                                    QStringLiteral("GET"), QString(), QString(), respHeaders, json, err));
    EXPECT_EQ(err, QStringLiteral("The address is not the aggregator's."));
    // An error text alone could also follow a call that was carried out; the empty list shows that
    // the aggregator performed none.
    EXPECT_TRUE(agg->performed().isEmpty());
}

// One operation tried against a relay that fails now and then.
struct RetryCase
{
    const char *name;
    int code;    // counted by the stand-in (relayed requests by their ActualSC)
    int sc;      // the service code the requests arrive with
    // Makes one call with the link's login or token, and reports the text of a failure through
    // err.
    std::function<bool(const udtEEMPDet &, QString &err)> run;
    // The operation's own text, expected when the service refuses without saying why.
    QString fallback;
};
void PrintTo(const RetryCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorRetry : public AggregatorFixture, public ::testing::WithParamInterface<RetryCase>
{
protected:
    // Relayed requests share the code 3027 and have to be sorted by the code inside them, while
    // the others are counted by their own. Returns are thus counted as 5011 within 3027, and
    // orders as 5001.
    qsizetype requestsSoFar() const
    {
        const RetryCase &c = GetParam();
        return c.sc == 3027 ? urlsOf(3027, c.code).size() : requestsOf(c.sc).size();
    }
};

TEST_P(AggregatorRetry, SucceedsOnTheThirdAttempt)
{
    const RetryCase &c = GetParam();
    const udtEEMPDet l = link(8);
    // Taken after link(), so that a token request made there does not count as an attempt, which
    // matters for the Token case.
    const qsizetype before = requestsSoFar();
    // Two failures and one success make three requests; a fourth would mean that the loop goes on
    // after a good reply.
    agg->failFirstRequests(c.code, 2);
    QString err;
    EXPECT_TRUE(c.run(l, err)) << err.toStdString();
    EXPECT_EQ(requestsSoFar() - before, 3);
}

TEST_P(AggregatorRetry, GivesUpAfterThreeAttemptsWithTheLastText)
{
    const RetryCase &c = GetParam();
    const udtEEMPDet l = link(8);
    const qsizetype before = requestsSoFar();
    // Three failures use up all attempts, so the text of the last one reaches the caller.
    agg->failFirstRequests(c.code, 3);
    QString err;
    EXPECT_FALSE(c.run(l, err));
    EXPECT_EQ(err, QStringLiteral("TAVO Service not available."));
    EXPECT_EQ(requestsSoFar() - before, 3);

    // Refusals without a description leave the operation's own text.
    server.registerCode(makerweb::Server::MarketplacePath, c.sc,
                        [](const makerweb::ServiceRequest &) { return makerweb::Reply::refusal(QString()); });
    // err still holds the text of the run before, so finding the fallback in it shows that it was
    // written anew.
    EXPECT_FALSE(c.run(l, err));
    EXPECT_EQ(err, c.fallback);
}

// Token, orders and payment summary go out under service codes of their own; returns and payment
// details go through the relay. That is why code and sc differ in two of the cases.
INSTANTIATE_TEST_SUITE_P(
    Downloads, AggregatorRetry,
    ::testing::Values(
        RetryCase{"Token", 5000, 5000,
                  [](const udtEEMPDet &l, QString &err) {
                      QString jwt;
                      return CF::GenerateJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, jwt, err);
                  },
                  QStringLiteral("JWT generation service not available.")},
        RetryCase{"Orders", 5001, 5001,
                  [](const udtEEMPDet &l, QString &err) {
                      QString json;
                      return CF::GetAllOrders(QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 1), QTime()),
                                              l, json, err);
                  },
                  Text::OrdersNotAvailable},
        RetryCase{"Returns", 5011, 3027,
                  [](const udtEEMPDet &l, QString &err) {
                      QString json;
                      return CF::GetAllReturns(QDateTime(QDate(2024, 3, 1), QTime()),
                                               QDateTime(QDate(2024, 3, 1), QTime()), l, json, err);
                  },
                  Text::ReturnsNotAvailable},
        RetryCase{"PaymentsSummary", 5002, 5002,
                  [](const udtEEMPDet &l, QString &err) {
                      QString json;
                      return CF::GetPaymentsSummaryData(QDateTime(QDate(2024, 3, 1), QTime()),
                                                        QDateTime(QDate(2024, 3, 7), QTime()), l, json, err);
                  },
                  Text::PaymentsSummaryNotAvailable},
        RetryCase{"PaymentsDetails", 5010, 3027,
                  [](const udtEEMPDet &l, QString &err) {
                      QString json;
                      return CF::GetPaymentsDetailedData(QStringLiteral("P20240303-000000"), l.JWT, json, err);
                  },
                  Text::PaymentsDetailedNotAvailable}),
    [](const auto &info) { return std::string(info.param.name); });

// A progress call-back that stops a stalled page ends the download at once: that page is not asked again,
// the pager says it was stopped, and service calls after the download run without the call-back.
TEST_F(AggregatorFixture, AStoppedPageIsNotAskedAgain)
{
    const udtEEMPDet l = link(8);
    server.setStallLimit(20000);
    agg->setPageFault(5001, 1, AggregatorStandin::PageFault::Stall);
    QElapsedTimer clock;
    int calls = 0;
    services::AggregatorPager pager(PageKind::Orders);
    pager.setProgress([&] {
        ++calls;
        // False asks the transfer to stop, here once 300 ms have passed. The page itself stalls,
        // so nothing else ends the wait that early.
        return clock.elapsed() < 300;
    });
    QString err;
    // An elapsed time may be read only from a started timer, and the call-back reads it, so the
    // start has to come before run().
    clock.start();
    const bool ok = pager.run(
        [&](const QString &next, QString &json, QString &e) {
            return CF::GetAllOrders(day(2024, 3, 1), day(2024, 3, 1), l, json, e, next);
        },
        [](const CJson &) { ADD_FAILURE() << "no page arrives"; }, err);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(pager.stopped());
    // The fixture allows a call 20000 ms, so an end within 3000 ms does not come from that
    // timeout.
    EXPECT_LT(clock.elapsed(), 3000);
    // More than one call shows that the call-back is asked again and again during the wait, not
    // just once at its start.
    EXPECT_GT(calls, 1);
    // A failed request is normally tried three times; after a stop the count has to stay at one.
    EXPECT_EQ(agg->pageRequests(5001), 1);
    EXPECT_FALSE(err.isEmpty());
    // The call-back refers to local variables of this test, so it must not stay installed once the
    // run is over.
    EXPECT_EQ(services::ScopedTransferProgress::current(), nullptr);

    agg->setPageFault(5001, 1, AggregatorStandin::PageFault::None);
    // Remembers the count, so that the plain request below can show it runs without the call-back.
    const int before = calls;
    QString json;
    EXPECT_TRUE(CF::GetAllOrders(day(2024, 3, 1), day(2024, 3, 1), l, json, err)) << err.toStdString();
    EXPECT_EQ(calls, before);
}

// The payment id comes from the aggregator's reply: whatever it holds, it stays one query value and
// cannot add keys of its own (here a page size) to the request.
TEST_F(AggregatorFixture, PaymentIdStaysOneQueryValue)
{
    udtEEMPDet l = link(8);
    QString json, err;
    // The result is ignored on purpose, as the test is about the request that leaves and not about
    // its answer.
    CF::GetPaymentsDetailedData(QStringLiteral("P1&limit=1#x y"), l.JWT, json, err);
    const QStringList sent = urlsOf(3027, 5010);
    ASSERT_FALSE(sent.isEmpty());
    // In the value, & becomes %26, = becomes %3D, # becomes %23 and the blank becomes %20, so the
    // text "limit=1" stays data. The request's own limit=50 follows as the one real key of that
    // name.
    EXPECT_TRUE(sent.first().endsWith(QStringLiteral("/getDetailedPaymentsData?payment_id=P1%26limit%3D1%23x%20y&limit=50")))
        << sent.first().toStdString();
}

TEST_F(AggregatorFixture, TokenIsReusedWithinItsLifeAndRenewedAfterIt)
{
    udtEEMPDet l = link(8);
    const QString live = l.JWT;
    const auto expiry = services::JWTExpiry(live);
    ASSERT_TRUE(expiry.has_value());
    EXPECT_GT(*expiry, QDateTime::currentDateTime().addSecs(3000));
    // The base for the counts below: a live token adds nothing, the forced login adds one, and the
    // renewal adds a second.
    const qsizetype asked = requestsOf(5000).size();
    QString err;
    // Gets the token by reference and leaves it as it is while it is live, so neither the text nor
    // the number of requests may change.
    ASSERT_TRUE(services::EnsureJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, l.JWT, err));
    EXPECT_EQ(l.JWT, live);
    EXPECT_EQ(requestsOf(5000).size(), asked);

    // A token past its life is refused by the aggregator; no page logs in again by itself.
    agg->setTokenLifeSeconds(-10);
    // GenerateJWT asks for a token in any case, unlike EnsureJWT. With a life of -10 seconds the
    // new one has expired when it arrives.
    ASSERT_TRUE(CF::GenerateJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, l.JWT, err));
    const QString expired = l.JWT;
    QString json;
    // True means that a reply came, not that the aggregator agreed: the refusal is the code 401
    // inside the reply, so a caller has to read that as well.
    ASSERT_TRUE(CF::GetAllOrders(day(2024, 3, 1), day(2024, 3, 1), l, json, err));
    CJson reply;
    reply.setJSON(json);
    EXPECT_EQ(reply.Item("code").toText(), QStringLiteral("401"));
    // Still one login more than at the start: the refused page did not ask for a token of its own.
    EXPECT_EQ(requestsOf(5000).size(), asked + 1);

    agg->setTokenLifeSeconds(3600);
    // The same call as above now finds an expired token and replaces it, which makes the second
    // extra request.
    ASSERT_TRUE(services::EnsureJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, l.JWT, err));
    EXPECT_NE(l.JWT, expired);
    EXPECT_EQ(requestsOf(5000).size(), asked + 2);
    ASSERT_TRUE(CF::GetAllOrders(day(2024, 3, 1), day(2024, 3, 1), l, json, err));
    reply.setJSON(json);
    EXPECT_EQ(reply.Item("code").toText(), QStringLiteral("200"));
}

// Returns and settlements of one marketplace, read the way the download screens read them.
class AggregatorRecords : public AggregatorFixture, public ::testing::WithParamInterface<qint16>
{
};

TEST_P(AggregatorRecords, ReturnsCarryTheirCreditNotesAndTheirOrders)
{
    const qint16 id = GetParam();
    agg->data().ordersPerDay = 20;
    const udtEEMPDet l = link(id);
    QString err;
    // Keyed by reference code, so a return finds its order directly, and an order delivered twice
    // would show as a size below 140.
    QHash<QString, CJsonPtr> orders;
    for (const CJsonPtr &o : allOrders(l, QDate(2024, 3, 1), QDate(2024, 3, 7), err))
        orders.insert(text(o, "reference_code"), o);
    // 20 orders a day over seven days are 140. The check has to stop the test, since the returns
    // below are looked up among them.
    ASSERT_EQ(orders.size(), 140) << err.toStdString();

    const QList<CJsonPtr> returns = pageAll(
        PageKind::Returns,
        [&](const QString &next, QString &json, QString &e) {
            // The returns are asked for three days later than the orders, 4 to 10 March against 1
            // to 7 March, and yet each of the 14 must belong to one of those orders.
            return CF::GetAllReturns(day(2024, 3, 4), day(2024, 3, 10), l, json, e, next);
        },
        err);
    ASSERT_EQ(returns.size(), 14) << err.toStdString();
    for (const CJsonPtr &r : returns) {
        const CJsonPtr order = orders.value(text(r, "reference_code"));
        ASSERT_TRUE(order) << text(r, "reference_code").toStdString();
        EXPECT_EQ(text(r, "marketplace_invoice_num"), text(order, "marketplace_invoice_num"));
        EXPECT_EQ(text(r, "invoice_date"), text(order, "invoice_date"));
        EXPECT_FALSE(text(r, "marketplace_credit_note_num").isEmpty());
        EXPECT_FALSE(text(r, "credit_note_date").isEmpty());
        EXPECT_FALSE(text(r, "forward_shipment_customer_state_code").isEmpty());
        QSet<QString> lines;
        // Collects the order's line numbers, so that a returned item can be tied to a line that
        // was really sold.
        for (const CJsonPtr &s : members(child(order, "suborders")))
            lines.insert(text(s, "suborder_num"));
        // The amounts at the head of the credit note must equal the sums over its items, without
        // tax and tax kept apart.
        double excl = 0, tax = 0;
        for (const CJsonPtr &it : members(child(r, "items"))) {
            EXPECT_TRUE(lines.contains(text(it, "suborder_num")));
            EXPECT_GT(num(it, "returned_item_quantity"), 0);
            excl += num(it, "credit_note_total_item_excluding_tax");
            tax += num(it, "credit_note_total_item_tax");
            const CJsonPtr meta = child(it, "meta");
            EXPECT_FALSE(text(meta, "seller_gstin").isEmpty());
            // The tax key in meta depends on the marketplace: total_tax_amount for 8, and Igst
            // Amount for 2.
            EXPECT_TRUE(meta && meta->Exists(id == 8 ? "total_tax_amount" : "Igst Amount"));
        }
        EXPECT_NEAR(num(r, "credit_note_amount"), excl, 0.001);
        EXPECT_NEAR(num(r, "credit_note_tax_amount"), tax, 0.001);
        // Two sums of zero would also agree, so the amount has to be above zero.
        EXPECT_GT(excl, 0);
    }
}

TEST_P(AggregatorRecords, SettlementsBalanceAndNameTheirOrders)
{
    const qint16 id = GetParam();
    const udtEEMPDet l = link(id);
    QString err;
    QList<udtPymtSum> sums;
    for (const CJsonPtr &s : pageAll(
             PageKind::PaymentsSummary,
             [&](const QString &next, QString &json, QString &e) {
                 return CF::GetPaymentsSummaryData(day(2024, 3, 1), day(2024, 3, 31), l, json, e, next);
             },
             err)) {
        udtPymtSum sum;
        // A text in another form gives an invalid date-time, which the check at the start of the
        // loop below stops at.
        sum.SettlementDate = QDateTime::fromString(text(s, "payment_date"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        sum.SettlementID = text(s, "settlement_number");
        sum.EEPaymentID = text(s, "payment_id");
        sum.SettledAmt = num(s, "transferred_amount");
        sum.jsonSum = s->JSON();
        sums.append(sum);
    }
    ASSERT_GE(sums.size(), 4) << err.toStdString();

    bool pagedDetails = false;
    for (const udtPymtSum &sum : sums) {
        ASSERT_TRUE(sum.SettlementDate.isValid());
        const QDate payDay = sum.SettlementDate.date();
        QSet<QString> orderIds;
        // A settlement pays for the seven days that end a week before its pay day: for a pay day
        // of 20 March, these are the orders of 7 to 13 March.
        for (const CJsonPtr &o : allOrders(l, payDay.addDays(-13), payDay.addDays(-7), err))
            orderIds.insert(text(o, "reference_code"));
        ASSERT_FALSE(orderIds.isEmpty());

        int pages = 0;
        QList<udtPymtDet> lines;
        QList<udtExpense> expenses;
        for (const CJsonPtr &line : pageAll(
                 PageKind::PaymentsDetails,
                 [&](const QString &next, QString &json, QString &e) {
                     return CF::GetPaymentsDetailedData(sum.EEPaymentID, l.JWT, json, e, next);
                 },
                 err, &pages)) {
            udtPymtDet d;
            d.SettlementID = sum.SettlementID;
            d.EEPaymentID = sum.EEPaymentID;
            d.OrderID = text(line, "Order ID");
            d.OrderItemID = text(line, "Suborder Num");
            d.Type = text(line, "Amount Description");
            d.SettledAmt = num(line, "Amount Received");
            // Present in Flipkart's lines and null in the others. With it, the amounts come from
            // its own fields; without it, the line's type decides whether Item Amount is a sale or
            // a refund.
            const CJsonPtr fk = child(line, "Flipkart Transactions");
            d.SaleAmt = fk ? num(fk, "Sale Amount (Rs.)") : (d.Type == QLatin1String("Order") ? num(line, "Item Amount") : 0);
            // Flipkart's figure changes its sign here: -100 becomes 100, which the balance below
            // then subtracts.
            d.RefundAmt = fk ? -num(fk, "Refund (Rs.)") : (d.Type == QLatin1String("Refund") ? num(line, "Item Amount") : 0);
            d.MiscInc = fk ? num(fk, "Protection Fund (Rs.)") : 0;
            double charged = 0;
            const CJsonPtr exp = child(line, "Expenses");
            // NewEnum gives the names of the members, which are the names of the charges. A line
            // without Expenses has an empty list and nothing charged.
            for (const QString &name : exp ? exp->NewEnum() : QStringList()) {
                const double amount = exp->Item(name).toDouble();
                EXPECT_FALSE(name.contains(u',') || name.contains(u':'));
                // Filled by position, so the values have to follow the order of udtExpense's
                // members. The date stays a text, as it came.
                expenses.append({sum.SettlementID, sum.EEPaymentID, d.OrderID, text(line, "Order Date"), d.OrderItemID,
                                 name, amount});
                charged += amount;
            }
            // A line without an order id belongs to no order, so it is left out of these checks,
            // but it still counts in the settlement's sum.
            if (!d.OrderID.isEmpty()) {
                EXPECT_TRUE(orderIds.contains(d.OrderID)) << d.OrderID.toStdString();
                EXPECT_TRUE(d.OrderItemID.startsWith(d.OrderID));
                // For the remaining types, the money received is the sale less refund and charges,
                // plus the protection fund: a sale of 1000 with charges of 150 has to bring 850.
                if (d.Type != QLatin1String("MP-Rebate") && d.Type != QLatin1String("Refund")) {
                    EXPECT_NEAR(d.SettledAmt, d.SaleAmt - d.RefundAmt + d.MiscInc - charged, 0.001);
                }
            }
            lines.append(d);
        }
        ASSERT_FALSE(lines.isEmpty()) << err.toStdString();
        // One settlement with more than one page of details is enough; the check after the loop
        // makes sure that paging took place at all.
        pagedDetails = pagedDetails || pages > 1;
        double received = 0;
        for (const udtPymtDet &d : lines)
            received += d.SettledAmt;
        // All lines together must give the amount transferred, including those without an order.
        // The tolerance stays below one hundredth.
        EXPECT_NEAR(received, sum.SettledAmt, 0.005) << sum.SettlementID.toStdString();
        // Looks for a part of the name in capitals, since the marketplaces spell and extend the
        // names of their charges differently.
        const auto named = [&](const char *part) {
            return std::any_of(expenses.begin(), expenses.end(),
                               [&](const udtExpense &e) { return e.ExpenseName.toUpper().contains(QLatin1String(part)); });
        };
        EXPECT_TRUE(named("TDS"));
        EXPECT_TRUE(named("TCS"));
        EXPECT_TRUE(named("COMMISSION"));
    }
    EXPECT_TRUE(pagedDetails);
}

INSTANTIATE_TEST_SUITE_P(Marketplaces, AggregatorRecords, ::testing::Values(qint16(8), qint16(2)),
                         [](const auto &info) { return info.param == 8 ? "Amazon" : "Flipkart"; });

// Account creation while the aggregator says the address exists.
struct CreationCase
{
    const char *name;
    // How many creation requests the aggregator answers with "exists" before it accepts one.
    int existsReplies;
    bool ok;
    // One more than the refusals as long as creation succeeds: 0 gives 1 and 1 gives 2. With 1000
    // refusals the tries end at four.
    int requests;
};
void PrintTo(const CreationCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorAccountCreation : public AggregatorFixture, public ::testing::WithParamInterface<CreationCase>
{
};

TEST_P(AggregatorAccountCreation, TriesNewAddressesAFewTimesAtMost)
{
    const CreationCase &c = GetParam();
    // An account with nothing but its UID, so that any address, location or token found later was
    // put there by the creation.
    udtEEAccDet fresh;
    fresh.UID = uid;
    ws().gEEAccDet = fresh;
    agg->setAccountExistsReplies(c.existsReplies);
    QString err;
    EXPECT_EQ(CF::CreateEEAccount(err), c.ok) << err.toStdString();

    QStringList emails;
    for (const auto &r : requestsOf(3027)) {
        // Creation goes through the relay, so other relayed calls, such as those for locations,
        // have to be skipped.
        if (r.header(QStringLiteral("ActualSC")) != QLatin1String("5003"))
            continue;
        EXPECT_EQ(r.header(QStringLiteral("URL")), Base + QStringLiteral("/company/V2/create?"));
        CJson body;
        body.setJSON(r.header(QStringLiteral("BodyStr")));
        // Compares the names in their order too, so a key added to the body or moved within it
        // fails here.
        EXPECT_EQ(body.NewEnum(), QStringList({"phone", "company_name", "client_id", "branding_user_id",
                                               "confirm_without_inventory", "shipping_address", "billing_address",
                                               "email", "password"}));
        EXPECT_EQ(text(body.Item("shipping_address").toObject(), "state_code"), QStringLiteral("UP"));
        EXPECT_EQ(body.Item("phone").toText(), QStringLiteral("9999999999"));
        emails.append(body.Item("email").toText());
    }
    EXPECT_EQ(emails.size(), c.requests);
    // A set as large as the list means that no try used an address again.
    EXPECT_EQ(QSet<QString>(emails.begin(), emails.end()).size(), emails.size());

    const udtEEAccDet &acc = ws().gEEAccDet;
    if (c.ok) {
        // The address kept has to be the last one sent, as the ones before it were refused.
        EXPECT_EQ(acc.EE_EmailID, emails.last());
        EXPECT_TRUE(acc.EE_EmailID.startsWith(QLatin1String("ec")) && acc.EE_EmailID.endsWith(QLatin1String("@maker.test")));
        EXPECT_EQ(acc.EE_Password.size(), 16);
        EXPECT_FALSE(acc.EE_LocationID.isEmpty());
        EXPECT_FALSE(acc.JWT.isEmpty());
        EXPECT_EQ(acc.X_API_KEY, services::serviceSettings().DefaultEEApiKey);
        EXPECT_TRUE(ui->shown.isEmpty());
    } else {
        // A failed creation leaves no half-filled account behind: neither the last address tried
        // nor a token, and the user sees one message.
        EXPECT_TRUE(acc.EE_EmailID.isEmpty());
        EXPECT_TRUE(acc.JWT.isEmpty());
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown[0].title, QStringLiteral("Error !"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, AggregatorAccountCreation,
    ::testing::Values(CreationCase{"FirstAddressIsFree", 0, true, 1},
                      CreationCase{"TakenAddressIsTriedAgainWithANewOne", 1, true, 2},
                      CreationCase{"AddressesTakenForeverEndTheTries", 1000, false, 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AggregatorFixture, NewLocationGetsAnIdALoginAndAToken)
{
    udtEEAccDet fresh;
    fresh.UID = uid;
    ws().gEEAccDet = fresh;
    QString err;
    // A location is created inside an account, so the account has to come first.
    ASSERT_TRUE(CF::CreateEEAccount(err)) << err.toStdString();

    udtEEMPDet l;
    // The one field the caller fills in; AddNewLocation sets the aggregator's marketplace number,
    // the name, the location id and the token.
    l.Marketplace = 2;
    ASSERT_TRUE(CF::AddNewLocation(l, err)) << err.toStdString();
    EXPECT_EQ(l.EEMarketplaceID, 2);
    EXPECT_TRUE(l.LocationName.startsWith(QStringLiteral("Flipkart-2-loc")));
    EXPECT_FALSE(l.Loc_LocationID.isEmpty());
    EXPECT_FALSE(l.JWT.isEmpty());
    const auto created = urlsOf(3027, 5004);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0], Base + QStringLiteral("/createLocation?"));

    QString json;
    ASSERT_TRUE(CF::GetAllLocations(json, err)) << err.toStdString();
    CJson reply;
    reply.setJSON(json);
    QStringList keys;
    for (const CJsonPtr &loc : members(reply.Item("data").toObject()))
        keys.append(text(loc, "location_key"));
    // The account brings a location of its own, which comes first in the list, and the new one
    // follows it.
    EXPECT_EQ(keys, QStringList({ws().gEEAccDet.EE_LocationID, l.Loc_LocationID}));

    // The new location has no channel until credentials are added; Flipkart's waits for its OAuth.
    const auto channels = [&] {
        QString reply;
        // Asks with the location's token, not the account's, so the list is that of the new
        // location.
        EXPECT_TRUE(CF::GetAllMP4LocationFromEE(l.JWT, reply, err)) << err.toStdString();
        CJson j;
        j.setJSON(reply);
        QStringList list;
        for (const CJsonPtr &ch : members(j.Item("data").toObject()))
            list.append(text(ch, "marketplace_id") + u' ' + text(ch, "status"));
        return list;
    };
    EXPECT_TRUE(channels().isEmpty());
    QString respHeaders;
    // Sends the credentials through the relay with headers made by hand. They carry the location's
    // token, which ties the channel to this location.
    ASSERT_TRUE(CF::CallAPIFromMWS(5005, Base + QStringLiteral("/Credentials/addMPCredentials?"), QStringLiteral("POST"),
                                   MakeAggregatorHeaders(l.JWT), QStringLiteral(R"({"cp_auto_create":1,"m_id":2})"),
                                   respHeaders, json, err))
        << err.toStdString();
    reply.setJSON(json);
    EXPECT_FALSE(text(reply.Item("data").toObject(), "credential_id").isEmpty());
    EXPECT_EQ(channels(), QStringList({"2 Inactive"}));

    // A second location made at once gets a login of its own (the aggregator refuses a login in use).
    udtEEMPDet second;
    second.Marketplace = 1;
    ASSERT_TRUE(CF::AddNewLocation(second, err)) << err.toStdString();
    EXPECT_NE(second.Loc_EmailID, l.Loc_EmailID);
    EXPECT_NE(second.Loc_LocationID, l.Loc_LocationID);
}

// A company state the aggregator has no code for never becomes another state's code: neither the account
// nor a location is created, nothing is sent, and the caller gets the reason naming the state.
TEST_F(AggregatorFixture, UnknownCompanyStateCreatesNoAccountOrLocation)
{
    udtEEAccDet fresh;
    fresh.UID = uid;
    ws().gEEAccDet = fresh;
    QString err;
    ASSERT_TRUE(CF::CreateEEAccount(err)) << err.toStdString(); // the account a location belongs to
    // Keeps the created account, because the account case below empties the global one and the
    // location case needs it back.
    const udtEEAccDet account = ws().gEEAccDet;
    const qsizetype locationsBefore = agg->locations().size();
    // Drops what the preparation may have shown, before the state is changed.
    ui->shown.clear();
    other->stateName = QStringLiteral("Atlantis");

    struct Case
    {
        const char *name;
        int actualSc;
        std::function<bool(QString &)> run;
        // The count differs by caller: one message for the account and none for the location,
        // whose err has to be shown by the code that called it.
        qsizetype boxes; // account creation tells the user itself; a location's caller does
    } cases[] = {
        {"account", 5003,
         [&](QString &e) {
             ws().gEEAccDet = fresh;
             const bool ok = CF::CreateEEAccount(e);
             EXPECT_TRUE(ws().gEEAccDet.EE_EmailID.isEmpty() && ws().gEEAccDet.JWT.isEmpty());
             return ok;
         },
         1},
        {"location", 5004,
         [&](QString &e) {
             // Restores the account first; without it, the failure could come from the lack of an
             // account instead of the unknown state.
             ws().gEEAccDet = account;
             udtEEMPDet l;
             l.Marketplace = 2;
             const bool ok = CF::AddNewLocation(l, e);
             EXPECT_TRUE(l.Loc_LocationID.isEmpty() && l.JWT.isEmpty());
             return ok;
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui->shown.clear();
        // The preparation has already sent one account request, so the check compares with the
        // count before the case and not with zero.
        const qsizetype sent = urlsOf(3027, c.actualSc).size();
        // Cleared so that a state name found in it comes from this case and not from the one
        // before.
        err.clear();
        EXPECT_FALSE(c.run(err));
        EXPECT_TRUE(err.contains(QStringLiteral("\"Atlantis\""))) << err.toStdString();
        EXPECT_EQ(urlsOf(3027, c.actualSc).size(), sent) << "a creation request went out";
        EXPECT_EQ(agg->locations().size(), locationsBefore);
        ASSERT_EQ(ui->shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(ui->shown[0].text, err);
        }
    }
}

// The linking codes of the service, over the account's stored links.
struct LinkCodeCase
{
    const char *name;
    int code;
    QStringList fields; // name, value, ...; "{uid}" stands for the account's UID
    bool ok;
    QString body;
};
void PrintTo(const LinkCodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class AggregatorLinkCodes : public AggregatorFixture, public ::testing::WithParamInterface<LinkCodeCase>
{
};

TEST_P(AggregatorLinkCodes, AnswerFromTheStoredLinks)
{
    const LinkCodeCase &c = GetParam();
    // The two links are what the cases refer to: the nickname Store 8, the shop domain with 26,
    // and the locations ending in 08 and 26.
    link(8);
    link(26);
    services::MwsCall call(c.code);
    // Takes the fields in pairs; the bound i + 1 keeps a last name without a value from being read
    // past the end. The UID is known only at run time, so it is put in here.
    for (qsizetype i = 0; i + 1 < c.fields.size(); i += 2)
        call.add(c.fields[i], QString(c.fields[i + 1]).replace(QLatin1String("{uid}"), QString::number(uid)));
    QString err;
    EXPECT_EQ(call.run(err), c.ok) << err.toStdString();
    // A null body is not compared, so a case can leave it open.
    if (!c.body.isNull()) {
        EXPECT_EQ(call.body(), c.body);
    }
}

// Nicknames and shop domains are compared without regard to case. A deletion needs the location
// and the marketplace to match: marketplace 8 is refused at the location of 26. A mail address of
// one blank counts as none.
INSTANTIATE_TEST_SUITE_P(
    Codes, AggregatorLinkCodes,
    ::testing::Values(
        LinkCodeCase{"NicknameTakenInAnyCase", 3018, {"Nickname", "STORE 8", "UID", "{uid}"}, false, QString()},
        LinkCodeCase{"NicknameFree", 3018, {"Nickname", "Store 9", "UID", "{uid}"}, true, QString()},
        LinkCodeCase{"AmazonIdNotYetUsed", 3019, {"Marketplace", "1", "UID", "{uid}"}, true, QStringLiteral("321")},
        LinkCodeCase{"ShopifyIdNotYetUsed", 3019, {"Marketplace", "3", "UID", "{uid}"}, true, QStringLiteral("111")},
        LinkCodeCase{"ShopDomainAlreadyLinked", 3020, {"Marketplace", "3", "MPCredentialVal", "SHOP26.example"}, false,
                     QString()},
        LinkCodeCase{"ShopDomainFree", 3020, {"Marketplace", "3", "MPCredentialVal", "new.example"}, true, QString()},
        LinkCodeCase{"DeleteAtItsLocation", 3026, {"LocationKey", "lc00000008", "UID", "{uid}", "EEMarketplaceID", "8"},
                     true, QString()},
        LinkCodeCase{"DeleteAtAnotherLocation", 3026,
                     {"LocationKey", "lc00000026", "UID", "{uid}", "EEMarketplaceID", "8"}, false, QString()},
        LinkCodeCase{"OAuthMail", 3032, {"EmailID", "owner@example.in", "URL", "https://short.example/x"}, true,
                     QString()},
        LinkCodeCase{"OAuthMailWithoutAddress", 3032, {"EmailID", " ", "URL", "https://short.example/x"}, false,
                     QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AggregatorFixture, HandedOutIdsAndDeletedLinksAreRemembered)
{
    link(8);
    // A refused call empties body, so an id from an earlier call cannot be mistaken for a new one.
    const auto ask = [&](int code, QStringList fields, QString *body = nullptr) {
        services::MwsCall call(code);
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            call.add(fields[i], fields[i + 1]);
        QString err;
        const bool ok = call.run(err);
        if (body)
            *body = ok ? call.body() : QString();
        return ok;
    };
    const QString id = QString::number(uid);
    QString first, second, third;
    EXPECT_TRUE(ask(3019, {"Marketplace", "1", "UID", id}, &first));
    EXPECT_TRUE(ask(3019, {"Marketplace", "1", "UID", id}, &second));
    // An id is used up by being handed out, even though no link was made with it: the second call
    // gives another one, and the third finds none left and is refused.
    EXPECT_EQ(QStringList({first, second}), QStringList({"321", "383"}));
    EXPECT_FALSE(ask(3019, {"Marketplace", "1", "UID", id}, &third));
    EXPECT_TRUE(ask(3026, {"LocationKey", "lc00000008", "UID", id, "EEMarketplaceID", "8"}));
    // The True above could come from the answer alone; the store itself has to have lost the link.
    EXPECT_FALSE(store->link(uid, 8).has_value());
    EXPECT_TRUE(ask(3032, {"EmailID", "owner@example.in", "URL", "https://short.example/x"}));
    EXPECT_EQ(agg->mails(), QStringList({"owner@example.in https://short.example/x"}));
}

TEST(AggregatorData, SameSeedGivesTheSameRows)
{
    makerweb::AggregatorData a, b, c;
    // Differs from a in the seed alone, so a difference in the rows below can have no other cause.
    c.seed = a.seed + 1;
    const makerweb::AggregatorChannel ch{QStringLiteral("lc00000008"), 8, false};
    const auto json = [&](const makerweb::AggregatorData &g) {
        QString all;
        // Joins the JSON of two days of orders, so one changed value or a changed order of rows
        // makes the texts differ.
        for (const CJsonPtr &o : g.orders(ch, QDate(2024, 3, 1), QDate(2024, 3, 2), true))
            all += o->JSON();
        return all;
    };
    EXPECT_EQ(json(a), json(b));
    EXPECT_NE(json(a), json(c));
}

} // namespace
} // namespace vendora::testing
