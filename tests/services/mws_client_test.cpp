// Every operation of the marketplace-service client against the stand-in on loopback: the request as it
// arrives (method, headers in order with their values, body), success, and each way a call can fail.

#include "mws_fixture.h"

#include "services/aggregator_jwt.h"
#include "services/mws_account.h"
#include "services/mws_client.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

namespace vendora::testing {
namespace {

namespace CF = CCommonFunctions;
using makerweb::Fault;
using makerweb::Reply;
using makerweb::Server;

// The same value feeds the expected ClientSecret header and the leak check, so a test that sends
// the secret also looks for it in every text shown.
const QString Secret = QString::fromLatin1(TestSecret);
// Written on one line without blanks, in the form MakeHeaderXMLStr produces, because it travels as
// the value of the ReqHeaderXML header.
const QString HeaderXml = QStringLiteral("<Headers><Header><HeaderCaption>x-api-key</HeaderCaption>"
                                         "<HeaderValue>key-1</HeaderValue></Header></Headers>");
// The .invalid top-level domain is reserved and never resolves, so a request sent directly to this
// address could not reach a real host.
const QString Agg = QStringLiteral("https://api.aggregator.invalid");

// LastOAuthDate stays unset here, and the expected lists show what the client sends then:
// 1899-12-30. S1 to S3 arrive as Flipkart_Username, Flipkart_Password and Flipkart_SellerID.
udtEEMPDet flipkartLink()
{
    udtEEMPDet l;
    l.Marketplace = 2;
    l.EEMarketplaceID = 8;
    l.Nickname = QStringLiteral("Ñandú Store");
    l.S1 = QStringLiteral("fk-user");
    // The blank, comma and quotes must arrive unchanged in one header value; the non-ASCII
    // nickname does the same for encoding.
    l.S2 = QStringLiteral("fk pass, \"quoted\"");
    l.S3 = QStringLiteral("SELL-9");
    l.Loc_EmailID = QStringLiteral("loc8@example.in");
    l.Loc_Password = QStringLiteral("locpw");
    l.Loc_LocationID = QStringLiteral("LOC8");
    l.LocationName = QStringLiteral("Flipkart-8-loc8@example.in");
    l.Active = true;
    return l;
}

// Nickname, LocationName, Loc_EmailID and Loc_Password stay empty, and none of them appears in the
// SaveShopifyLink row. Active is not set either and is expected as False.
udtEEMPDet shopifyLink()
{
    udtEEMPDet l;
    l.Marketplace = 3;
    l.EEMarketplaceID = 26;
    l.CredentialID = QStringLiteral("CRED-26");
    l.S1 = QStringLiteral("shop.example");
    l.S2 = QStringLiteral("api-key");
    l.S3 = QStringLiteral("access-token");
    l.Loc_LocationID = QStringLiteral("LOC26");
    // Only the date part is sent: 10:15 on 1 March 2024 arrives as 2024-03-01.
    l.LastOAuthDate = QDateTime(QDate(2024, 3, 1), QTime(10, 15));
    return l;
}

// One client operation: how to call it, what must arrive, and how it reports the service's faults.
enum Trait : unsigned {
    Bare = 1,        // no client headers: the fields are the whole list
    BlockAware = 2,  // a blocking page gives "Request was blocked."
    RefusalIsOk = 4, // status 200 alone is success
    RefusalAsks = 8, // a refusal is answered with a question, not an error text
};

// One row of the operation table. Both parameterized tests share it, and the fault test calls run
// four times in a row, so each lambda makes its own locals and keeps nothing between calls.
struct OpCase
{
    // Body and traits have defaults, so a plain GET row ends after its header list. A row with
    // traits but no body has to pass {} in the body's place.
    OpCase(const char *name, int code, const char *method, std::function<bool(QString &)> run, QStringList headers,
           QByteArray body = {}, unsigned traits = 0)
        : name(name), code(code), method(method), run(std::move(run)), headers(std::move(headers)),
          body(std::move(body)), traits(traits)
    {
    }
    // Tests one bit of the mask. StartupCall has Bare | RefusalIsOk = 1 | 4 = 5, so
    // has(RefusalIsOk) gives 5 & 4 = 4, true, and has(BlockAware) gives 5 & 2 = 0, false.
    bool has(Trait t) const { return traits & t; }

    const char *name;
    int code;
    const char *method;
    std::function<bool(QString &err)> run;
    QStringList headers; // after SC, ClientID, ClientSecret unless Bare
    QByteArray body;
    unsigned traits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OpCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const OpCase &op, std::ostream *os)
{
    *os << op.name;
}

// Puts the three client headers in front of the row's own fields. For code 3037 with only the
// content type, the result is SC=3037, ClientID=TAVO, ClientSecret=...,
// Content-Type=application/json. The order counts, because the lists are compared whole.
QStringList withClient(int code, QStringList fields)
{
    QStringList all{QStringLiteral("SC=%1").arg(code), QStringLiteral("ClientID=TAVO"), QStringLiteral("ClientSecret=") + Secret};
    all += fields;
    return all;
}

// Builds the table when GoogleTest registers the tests, before any SetUp has run. Expected values
// are therefore literals, such as UID=1001, and have to agree with what SetUp stores. A code may
// occur in several rows, as 3015 does, but names must differ because they become test names.
std::vector<OpCase> operations()
{
    const QString ct = QStringLiteral("Content-Type=application/json");
    std::vector<OpCase> ops;
    // An empty field is still sent: TDEPID has no value yet keeps its place in the list.
    ops.push_back({"SaveAccount", 3012, "POST", [](QString &e) { return CF::SaveAccDetInMWS(1, e); },
                   {"UID=1001", "InputMode=1", "EEUser=False", "CompGUID={6F1C2A9E-0000-4000-8000-00000000C0DE}",
                    "CompName=Sample Traders", "GSTIN=09ABCDE1234F1Z5", "TDEPID=", "EmailID=owner@example.in",
                    "EE_EmailID=ee@example.in", "EE_Password=pw", "EE_LocationID=LOC1", "X_API_KEY=key-1", ct}});
    ops.push_back({"RestoreAccount", 3013, "GET", [](QString &e) { return CF::RestoreAccDetFromMWS(e); },
                   {"UID=1001", ct}});
    // No UID is sent here; the account is named by company GUID and EE_EmailID instead.
    ops.push_back({"AccountIdentity", 3014, "GET",
                   [](QString &e) {
                       qint16 mode = 0;
                       return CF::GetEmailIDAndUIDFromMWS(mode, e);
                   },
                   {"CompGUID={6F1C2A9E-0000-4000-8000-00000000C0DE}", "EE_EmailID=ee@example.in", ct}});
    ops.push_back({"SaveFlipkartLink", 3015, "POST", [](QString &e) { return CF::SaveMPDetInMWS(flipkartLink(), e); },
                   {"UID=1001", "Marketplace=2", "EEMarketplaceID=8", "Loc_EmailID=loc8@example.in",
                    "Loc_Password=locpw", "Loc_LocationID=LOC8", "Nickname=Ñandú Store",
                    "LocationName=Flipkart-8-loc8@example.in", "LastOAuthDate=1899-12-30", "Active=True",
                    "Flipkart_Username=fk-user", "Flipkart_Password=fk pass, \"quoted\"", "Flipkart_SellerID=SELL-9", ct}});
    // Same code as the Flipkart row, but S1 to S3 go out under Shopify_ names and CredentialID is
    // added.
    ops.push_back({"SaveShopifyLink", 3015, "POST", [](QString &e) { return CF::SaveMPDetInMWS(shopifyLink(), e); },
                   {"UID=1001", "Marketplace=3", "EEMarketplaceID=26", "Loc_LocationID=LOC26", "CredentialID=CRED-26",
                    "LastOAuthDate=2024-03-01", "Active=False", "Shopify_ShopDomain=shop.example",
                    "Shopify_APIKey=api-key", "Shopify_AccessToken=access-token", ct}});
    // The copied link still has S1 to S3 filled, yet none of them may appear among the fields for
    // marketplace 1.
    ops.push_back({"SaveAmazonLink", 3015, "POST",
                   [](QString &e) {
                       udtEEMPDet l = flipkartLink();
                       l.Marketplace = 1;
                       l.Nickname = QStringLiteral("Amz");
                       return CF::SaveMPDetInMWS(l, e);
                   },
                   {"UID=1001", "Marketplace=1", "EEMarketplaceID=8", "Loc_EmailID=loc8@example.in",
                    "Loc_Password=locpw", "Loc_LocationID=LOC8", "Nickname=Amz",
                    "LocationName=Flipkart-8-loc8@example.in", "LastOAuthDate=1899-12-30", "Active=True", ct}});
    ops.push_back({"RestoreLinks", 3017, "GET",
                   [](QString &e) {
                       QString json;
                       return CF::RestoreMPDetFromMWS(json, e);
                   },
                   {"UID=1001", ct}});
    ops.push_back({"EmailRegistered", 3022, "GET",
                   [](QString &e) {
                       bool exists = false;
                       return CF::CheckIfEmailIDExistsInMWS(QStringLiteral("owner@example.in"), exists, e);
                   },
                   {"EmailID=owner@example.in", ct}});
    // Marketplace ID 8 matches the link that SetUp stores for this account.
    ops.push_back({"ReadLink", 3023, "POST",
                   [](QString &e) {
                       udtEEMPDet l = flipkartLink();
                       bool exists = false;
                       return CF::GetMPDet4EEMarketplaceIDFromMWS(l, exists, e);
                   },
                   {"UID=1001", "EEMarketplaceID=8", ct}});
    // The empty braces stand for the body, so that the trait lands in its own parameter.
    ops.push_back({"ForcedUpgrade", 3024, "GET", [](QString &e) { return CF::ValidateForceUpgradeVersion(e); },
                   {"PluginVersion=2.0", ct}, {}, RefusalAsks});
    ops.push_back({"Tracking", 3025, "GET",
                   [](QString &e) {
                       return CF::SaveTrackingDetInMWS(QStringLiteral("Tasks"), QStringLiteral("Started TAVO Pelan"), 1, e);
                   },
                   {"ParentID=ee@example.in", "ModuleName=Tasks", "ModuleSubName=Started TAVO Pelan", "Ctr=1", ct}});
    ops.push_back({"PrimaryEmail", 3036, "GET",
                   [](QString &e) {
                       bool exists = false;
                       return CF::CheckIfPrimaryEmailIDExists(QStringLiteral("ee@example.in"), exists, e);
                   },
                   {"EmailID=ee@example.in", ct}});
    ops.push_back({"ServerDate", 3037, "GET",
                   [](QString &e) {
                       QDateTime d;
                       return CF::GetServerDateFromMWS(d, e);
                   },
                   {ct}});
    // The one row whose list is complete as written: the content type comes before SC, and neither
    // client ID nor secret is sent.
    ops.push_back({"StartupCall", 3039, "GET", [](QString &e) { return CF::GetShopifyDirectIntegrationFromMWS(e); },
                   {ct, "SC=3039"}, {}, Bare | RefusalIsOk});
    // The method and body meant for the aggregator travel as the headers ReqMethod and BodyStr.
    // The call to the service itself stays a GET with an empty body, even though ReqMethod says
    // POST.
    ops.push_back({"RelayWithBody", 3027, "GET",
                   [](QString &e) {
                       QString respXml, resp;
                       return CF::CallAPIFromMWS(5005, Agg + QStringLiteral("/Credentials/addMPCredentials?"),
                                                 QStringLiteral("POST"), HeaderXml, QStringLiteral(R"({"m_id":8})"),
                                                 respXml, resp, e);
                   },
                   {"URL=" + Agg + "/Credentials/addMPCredentials?", "ReqMethod=POST", "ReqHeaderXML=" + HeaderXml,
                    "ActualSC=5005", "UID=1001", R"(BodyStr={"m_id":8})", ct},
                   {}, BlockAware});
    // A body of two blanks counts as no body: no BodyStr header is expected, and no UID either.
    ops.push_back({"RelayWithoutBody", 3027, "GET",
                   [](QString &e) {
                       QString respXml, resp;
                       return CF::CallAPIFromMWS(5007, Agg + QStringLiteral("/getAllLocation"), QStringLiteral("GET"),
                                                 HeaderXml, QStringLiteral("  "), respXml, resp, e);
                   },
                   {"URL=" + Agg + "/getAllLocation", "ReqMethod=GET", "ReqHeaderXML=" + HeaderXml, "ActualSC=5007", ct},
                   {}, BlockAware});
    // The credentials JSON goes in the BodyStr header of a GET, not in the request body.
    ops.push_back({"Token", 5000, "GET",
                   [](QString &e) {
                       QString jwt;
                       return CF::GenerateJWTFromMWS(
                           QStringLiteral(R"({"email":"ee@example.in","password":"pw","location_key":"LOC1"})"), jwt, e);
                   },
                   {R"(BodyStr={"email":"ee@example.in","password":"pw","location_key":"LOC1"})", ct}, {}, BlockAware});
    // The page codes POST a fixed body of "{}" and carry their arguments as headers. LocationKey
    // is the link's Loc_LocationID, and the false argument arrives as IsNextURLCase=False.
    ops.push_back({"OrdersPage", 5001, "POST",
                   [](QString &e) {
                       QString resp;
                       return CF::GetAllOrdersFromMWS(flipkartLink(), Agg + QStringLiteral("/orders/V2/getAllOrders?limit=50"),
                                                      HeaderXml, false, resp, e);
                   },
                   {"IsNextURLCase=False", "URL=" + Agg + "/orders/V2/getAllOrders?limit=50", "ReqHeaderXML=" + HeaderXml,
                    "Marketplace=2", "EEMarketplaceID=8", "LocationKey=LOC8", ct},
                   "{}", BlockAware});
    // For a Shopify link the shop domain and the UID follow the content type, so here that header
    // is not the last one.
    ops.push_back({"ShopifyOrdersNextPage", 5001, "POST",
                   [](QString &e) {
                       QString resp;
                       return CF::GetAllOrdersFromMWS(shopifyLink(), Agg + QStringLiteral("/orders/V2/getAllOrders?cursor=2"),
                                                      HeaderXml, true, resp, e);
                   },
                   {"IsNextURLCase=True", "URL=" + Agg + "/orders/V2/getAllOrders?cursor=2", "ReqHeaderXML=" + HeaderXml,
                    "Marketplace=3", "EEMarketplaceID=26", "LocationKey=LOC26", ct, "Shopify_ShopDomain=shop.example",
                    "UID=1001"},
                   "{}", BlockAware});
    // Takes the same kinds of argument as the orders page, but IsNextURLCase stands near the end
    // of the list instead of at its head.
    ops.push_back({"SettlementsPage", 5002, "POST",
                   [](QString &e) {
                       QString resp;
                       return CF::GetPaymentsSummaryFromMWS(flipkartLink(), Agg + QStringLiteral("/getPaymentsData?m_id=8"),
                                                            HeaderXml, true, resp, e);
                   },
                   {"URL=" + Agg + "/getPaymentsData?m_id=8", "ReqHeaderXML=" + HeaderXml, "Marketplace=2",
                    "EEMarketplaceID=8", "LocationKey=LOC8", "IsNextURLCase=True", ct},
                   "{}", BlockAware});
    return ops;
}

class MwsClient : public MwsFixture
{
protected:
    void SetUp() override
    {
        MwsFixture::SetUp();
        installAggregatorDoubles();
        makerweb::StoredAccount a;
        a.EmailID = QStringLiteral("owner@example.in");
        a.EE_EmailID = QStringLiteral("ee@example.in");
        a.EE_Password = QStringLiteral("pw");
        a.EE_LocationID = QStringLiteral("LOC1");
        a.X_API_KEY = QStringLiteral("key-1");
        const qint32 uid = store->addAccount(a);
        // The operation table has UID=1001 written into it. If the store numbered the account
        // differently, this stops the test here instead of letting many header comparisons fail.
        ASSERT_EQ(uid, 1001);
        makerweb::StoredLink l;
        l.UID = uid;
        l.Marketplace = 2;
        l.EEMarketplaceID = 8;
        l.LastOAuthDate = QStringLiteral("2024-03-01");
        store->putLink(l);
        // A reference, so the assignments below change the workspace that the client functions
        // read.
        udtEEAccDet &acc = ws().gEEAccDet;
        acc.UID = uid;
        acc.EmailID = a.EmailID;
        acc.EE_EmailID = a.EE_EmailID;
        acc.EE_Password = a.EE_Password;
        acc.EE_LocationID = a.EE_LocationID;
        acc.X_API_KEY = a.X_API_KEY;
        // Switched on as the last step, because the tests count requests exactly: one for an
        // operation, two for the availability test.
        server.setRecording(true);
    }

    // Neither an error text nor a message shown may carry the client secret.
    void expectSecretKept(const QString &err) const
    {
        // Called after successes and after failures alike, since an error text built from the
        // request could carry its headers along.
        EXPECT_FALSE(err.contains(Secret)) << err.toStdString();
        for (const auto &m : ui->shown)
            EXPECT_FALSE(m.text.contains(Secret) || m.title.contains(Secret)) << m.text.toStdString();
    }
};

class MwsOperation : public MwsClient, public ::testing::WithParamInterface<OpCase>
{
};

TEST_P(MwsOperation, SendsItsFieldsInOrderAndSucceeds)
{
    const OpCase &op = GetParam();
    QString err;
    EXPECT_TRUE(op.run(err)) << err.toStdString();
    const auto sent = requestsOf(op.code);
    // Exactly one request also means no silent repeat. It has to be an ASSERT, because first()
    // below needs a list that is not empty.
    ASSERT_EQ(sent.size(), 1);
    const auto &r = sent.first();
    EXPECT_EQ(r.method, QLatin1String(op.method));
    // The target ends at the question mark: the fields go in headers, and nothing is added to the
    // query.
    EXPECT_EQ(r.target, Server::MarketplacePath + u'?');
    EXPECT_EQ(sentHeaders(r), op.has(Bare) ? op.headers : withClient(op.code, op.headers));
    // Rows without a body hold an empty array, so for them this checks that nothing was sent.
    EXPECT_EQ(r.body, op.body);
    expectSecretKept(err);
}

// Puts an operation through three injected faults and then a refusal by the service. The checks
// inside the loop are EXPECTs, so a failed one does not skip the remaining faults or the reset at
// the end of each pass.
TEST_P(MwsOperation, ReportsEachFaultOfTheService)
{
    const OpCase &op = GetParam();
    struct Row
    {
        Fault fault;
        const char *label;
    };
    for (const Row row : {Row{Fault::ServerError, "status 500"}, Row{Fault::BlockingPage, "blocking page"},
                          Row{Fault::Stall, "time-out"}}) {
        SCOPED_TRACE(row.label);
        // Drops the messages of the previous pass, so that the secret check concerns this fault
        // alone.
        ui->shown.clear();
        // The fault is tied to path and code, so it is set for the operation under test only.
        server.setFault(Server::MarketplacePath, op.code, row.fault);
        QString err;
        EXPECT_FALSE(op.run(err));
        switch (row.fault) {
        case Fault::ServerError:
            // The text is the same for every operation, whatever its traits; even a row with
            // RefusalIsOk fails on status 500.
            EXPECT_EQ(err, QStringLiteral("TAVO Service not available."));
            break;
        case Fault::BlockingPage:
            // Without the page test, the missing "Result" header is what fails.
            if (op.has(BlockAware))
                EXPECT_EQ(err, QStringLiteral("Request was blocked."));
            else
                EXPECT_TRUE(!err.isEmpty() && err != QStringLiteral("Request was blocked.")) << err.toStdString();
            break;
        default:
            // This is the stall. The call comes back only when the client's own time limit ends
            // it, so each operation waits that long here.
            EXPECT_TRUE(err.contains(QStringLiteral("timed out"))) << err.toStdString();
            break;
        }
        expectSecretKept(err);
        // Back to None, so that the stall of the last pass is not left in place for the refusal
        // below.
        server.setFault(Server::MarketplacePath, op.code, Fault::None);
    }

    // The service's own refusal.
    ui->shown.clear();
    server.registerCode(Server::MarketplacePath, op.code, [](const makerweb::ServiceRequest &) {
        return Reply::refusal(QStringLiteral("Refused: the stand-in says no."));
    });
    QString err;
    const bool ok = op.run(err);
    // Three outcomes for the same reply: success where the status alone decides, failure without a
    // look at the text where a question is asked, and failure with the service's text otherwise.
    if (op.has(RefusalIsOk)) {
        EXPECT_TRUE(ok) << err.toStdString();
    } else if (op.has(RefusalAsks)) {
        EXPECT_FALSE(ok);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(err, QStringLiteral("Refused: the stand-in says no."));
    }
}

// The generator turns row names into test names, such as
// AllCodes/MwsOperation.ReportsEachFaultOfTheService/Token. GoogleTest accepts only letters,
// digits and underscores there, and no duplicates.
INSTANTIATE_TEST_SUITE_P(AllCodes, MwsOperation, ::testing::ValuesIn(operations()),
                         [](const ::testing::TestParamInfo<OpCase> &info) { return std::string(info.param.name); });

// ---- the availability test

struct AvailabilityCase
{
    const char *name;
    Reply reply;
    bool available;
};

class MwsAvailability : public MwsClient, public ::testing::WithParamInterface<AvailabilityCase>
{
};

TEST_P(MwsAvailability, DependsOnTheBodyAlone)
{
    const Reply reply = GetParam().reply;
    // The reply is captured by value and given to both calls below, so the two functions judge the
    // same answer.
    server.registerCode(Server::MarketplacePath, 3028, [reply](const makerweb::ServiceRequest &) { return reply; });
    EXPECT_EQ(CF::IsMWSAvailable(), GetParam().available);
    EXPECT_EQ(CF::IsInternetAvailable(), GetParam().available);
    const auto sent = requestsOf(3028);
    // Two calls, two requests: the second function asks the service again instead of reusing the
    // first answer, and neither tries twice when the answer is no.
    ASSERT_EQ(sent.size(), 2);
    // SC is the whole list: no client ID, no secret and no content type.
    EXPECT_EQ(sentHeaders(sent.first()), QStringList{QStringLiteral("SC=3028")});
    EXPECT_EQ(sent.first().method, QStringLiteral("GET"));
}

// Only a body of exactly "T" counts. It is accepted even with status 500, while a trailing blank
// or a lower-case letter makes the service unavailable.
INSTANTIATE_TEST_SUITE_P(Bodies, MwsAvailability,
                         ::testing::Values(AvailabilityCase{"T", Reply::text("T"), true},
                                           AvailabilityCase{"TWithStatus500", Reply::text("T", 500), true},
                                           AvailabilityCase{"TWithBlank", Reply::text("T "), false},
                                           AvailabilityCase{"LowerT", Reply::text("t"), false},
                                           AvailabilityCase{"Refusal", Reply::refusal(QStringLiteral("no")), false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A stalled service holds the test for its limit (one of the four, which bound their phases each on its
// own), normally and in the host's online mode, and no longer.
TEST_F(MwsClient, AvailabilityFailsOnAStallAtItsLimitOrAClosedPort)
{
    // Differs from the 400 ms of normal mode, so the limits can be told apart: if online mode
    // ended at 400 ms, it would miss the lower bound of 600 - 50 = 550.
    setSetting("VENDORA_MAKERSERVICE_ONLINEAVAILABILITYTIMEOUTMS", QStringLiteral("600"));
    services::reloadServiceSettings();
    server.setFault(Server::MarketplacePath, 3028, Fault::Stall);
    for (const auto &[online, limitMs] : {std::pair{false, 400}, std::pair{true, 600}}) {
        SCOPED_TRACE(online ? "online" : "normal");
        ws().gOnlineMode = online;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(CF::IsMWSAvailable());
        // The 50 ms allow for a timer that fires a little early.
        EXPECT_GE(clock.elapsed(), limitMs - 50);
        // At 400 ms the bound is 800, whereas four limits one after another would take 1600.
        EXPECT_LT(clock.elapsed(), 2 * limitMs) << "a stall ends at the limit, not at the four limits added up";
    }
    // Has to come last, since nothing listens afterwards: the call now meets a closed port instead
    // of a stall.
    server.stop();
    EXPECT_FALSE(CF::IsMWSAvailable());
}

// ---- replies that break the convention, and the secret

TEST_F(MwsClient, ReplyWithoutResultFailsWithTheClientsText)
{
    // The date is present but the Result header is not, so the call must fail although the value
    // it wants has arrived.
    server.registerCode(Server::MarketplacePath, 3037, [](const makerweb::ServiceRequest &) {
        return Reply::text("").withHeader(QStringLiteral("ServerDate"), QStringLiteral("2024-03-01"));
    });
    QDateTime d;
    QString err;
    EXPECT_FALSE(CF::GetServerDateFromMWS(d, err));
    EXPECT_FALSE(err.isEmpty());
    // Status 200 without Result must be told apart from a failing status, which has this text.
    EXPECT_NE(err, QStringLiteral("TAVO Service not available."));
}

// A reply larger than the size setting ends the call with a message instead of being taken whole; one of
// exactly that size is taken.
TEST_F(MwsClient, ReplyOverTheSizeSettingFailsWithAMessage)
{
    setSetting("VENDORA_MAKERSERVICE_MAXREPLYMB", QStringLiteral("1"));
    services::reloadServiceSettings();
    // One byte over the limit, 1048577, and then the limit itself, 1048576. With the larger one
    // first, the second pass also shows that a call works again after one was cut off.
    for (const qsizetype size : {qsizetype(1024 * 1024 + 1), qsizetype(1024 * 1024)}) {
        server.registerCode(Server::MarketplacePath, 3027, [size](const makerweb::ServiceRequest &) {
            // Blanks are one byte and one character each, so the length of the response can be
            // compared with the byte count. It also shows that the body is not trimmed.
            return Reply::json(QByteArray(size, ' '))
                .withHeader(QStringLiteral("RespHeaderXML"), QStringLiteral("<Headers/>"));
        });
        QString respHeaders, response, err;
        const bool ok = CF::CallAPIFromMWS(5007, QStringLiteral("https://api.example/getAllLocation"),
                                           QStringLiteral("GET"), QStringLiteral("<Headers/>"), QString(), respHeaders,
                                           response, err);
        const bool over = size > 1024 * 1024;
        EXPECT_EQ(ok, !over);
        EXPECT_EQ(err, over ? QStringLiteral("The reply is larger than 1 MB and was not taken.") : QString());
        // An oversized reply leaves the response empty; no partial text is handed over.
        EXPECT_EQ(response.size(), over ? 0 : size);
    }
}

TEST_F(MwsClient, RefusalWithoutDescriptionGivesAnEmptyText)
{
    server.registerCode(Server::MarketplacePath, 3037, [](const makerweb::ServiceRequest &) {
        return Reply::text("").withHeader(QStringLiteral("Result"), QStringLiteral("F"));
    });
    QDateTime d;
    // Filled beforehand to show that the call overwrites the text: a refusal without a description
    // must not leave an older message standing.
    QString err = QStringLiteral("left over");
    EXPECT_FALSE(CF::GetServerDateFromMWS(d, err));
    EXPECT_EQ(err, QString());
}

TEST_F(MwsClient, SecretThatCannotBeSentIsRefusedWithoutBeingShown)
{
    // A line break cannot be part of a header value. The halves on either side of it are looked
    // for separately below, so a message quoting only one line of the secret is caught too.
    setSetting("VENDORA_MAKERSERVICE_CLIENTSECRET", QStringLiteral("top\nsecret"));
    services::reloadServiceSettings();
    QString err;
    QDateTime d;
    EXPECT_FALSE(CF::GetServerDateFromMWS(d, err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(err.contains(QStringLiteral("top")) || err.contains(QStringLiteral("secret"))) << err.toStdString();
    // The call gives up before sending, so the service sees no request at all.
    EXPECT_TRUE(requestsOf(3037).isEmpty());
}

TEST_F(MwsClient, WrongSecretIsRefusedByTheService)
{
    // Changes what the service expects, not what the client sends; the refusal text therefore
    // comes from the service.
    store->setClientCredentials(QStringLiteral("TAVO"), QStringLiteral("another"));
    QDateTime d;
    QString err;
    EXPECT_FALSE(CF::GetServerDateFromMWS(d, err));
    EXPECT_EQ(err, QStringLiteral("Invalid client credentials."));
}

// ---- the relay and the page codes hand back the aggregator's reply

TEST_F(MwsClient, RelayAndPagesGiveTheAggregatorsReply)
{
    QString respXml, resp, err;
    ASSERT_TRUE(CF::CallAPIFromMWS(5007, Agg + QStringLiteral("/getAllLocation"), QStringLiteral("GET"), HeaderXml,
                                   QString(), respXml, resp, err));
    EXPECT_EQ(respXml, QStringLiteral("<Headers/>"));
    // The reply repeats the address, which shows that the URL header reached the aggregator double
    // unchanged.
    EXPECT_EQ(resp, QStringLiteral(R"({"code":200,"url":"https://api.aggregator.invalid/getAllLocation"})"));
    ASSERT_TRUE(CF::GetAllOrdersFromMWS(flipkartLink(), Agg, HeaderXml, false, resp, err));
    EXPECT_EQ(resp, QStringLiteral(R"({"code":200,"message":"Success","data":[]})"));

    QString jwt;
    // Takes the three values separately and builds the JSON itself, unlike GenerateJWTFromMWS in
    // the Token row, which is given the finished text.
    ASSERT_TRUE(CF::GenerateJWT(QStringLiteral("ee@example.in"), QStringLiteral("pw"), QStringLiteral("LOC1"), jwt, err));
    EXPECT_EQ(jwt, QStringLiteral("jwt-ee@example.in"));
    // Compared as text, so key order and the absence of blanks matter: it must equal the string
    // the Token row passes by hand.
    EXPECT_EQ(requestsOf(5000).first().header(QStringLiteral("BodyStr")),
              QStringLiteral(R"({"email":"ee@example.in","password":"pw","location_key":"LOC1"})"));
}

TEST_F(MwsClient, BlockingPageBehindAStatus500IsStillABlock)
{
    // The page has both words and status 500. The page test must win over the status test, which
    // would give "TAVO Service not available."
    server.registerCode(Server::MarketplacePath, 5002, [](const makerweb::ServiceRequest &) {
        return Reply::text("<p>malwarebytes has blocked this page</p>", 500);
    });
    QString resp, err;
    EXPECT_FALSE(CF::GetPaymentsSummaryFromMWS(flipkartLink(), Agg, HeaderXml, false, resp, err));
    EXPECT_EQ(err, QStringLiteral("Request was blocked."));
}

// ---- texts

TEST(MwsBlockingPage, NeedsBothWordsInTheirCase)
{
    struct Row
    {
        const char *text;
        bool blocked;
    } rows[] = {
        {"malwarebytes web protection: block", true},
        {"This site was blocked by malwarebytes", true},
        {"Malwarebytes has blocked this page", false},
        {"malwarebytes", false},
        {"block", false},
        {"MALWAREBYTES BLOCK", false},
        {"", false},
    };
    // "blocked" counts because it contains "block", and the two words may come in either order. A
    // capital M or all capitals is no match.
    for (const Row &r : rows)
        EXPECT_EQ(CF::IsBlockingPage(QString::fromUtf8(r.text)), r.blocked) << r.text;
}

TEST_F(MwsClient, HeaderXmlKeepsOrderOnOneLineAndReadsBack)
{
    Collection<QString> names, values;
    names.Add(QStringLiteral("x-api-key"));
    // Holds the characters XML treats specially. <, > and & must be escaped, while quotes stay as
    // they are, which is valid in element text.
    values.Add(QStringLiteral("k<1>&\"2\""));
    names.Add(QStringLiteral("Authorization"));
    values.Add(QStringLiteral("Bearer tok.en"));
    const QString xml = CF::MakeHeaderXMLStr(names, values);
    EXPECT_EQ(xml, QStringLiteral("<Headers><Header><HeaderCaption>x-api-key</HeaderCaption><HeaderValue>k&lt;1&gt;"
                                  "&amp;\"2\"</HeaderValue></Header><Header><HeaderCaption>Authorization</HeaderCaption>"
                                  "<HeaderValue>Bearer tok.en</HeaderValue></Header></Headers>"));
    // A line break would make the text unusable as a header value, which is how the relay and page
    // calls send it.
    EXPECT_FALSE(xml.contains(u'\n') || xml.contains(u'\r'));

    Collection<QString> readNames, readValues;
    // Reading must empty both collections first; otherwise the count below would be 3 instead of
    // 2.
    readNames.Add(QStringLiteral("stale"));
    CF::ReadHeaderXMLStr(xml, readNames, readValues);
    ASSERT_EQ(readNames.Count(), 2);
    ASSERT_EQ(readValues.Count(), 2);
    // Collection counts from 1, so the loop runs from 1 to 2.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(readNames.Item(i), names.Item(i));
        EXPECT_EQ(readValues.Item(i), values.Item(i));
    }
    EXPECT_EQ(CF::MakeHeaderXMLStr({}, {}), QStringLiteral("<Headers/>"));
    // XML that breaks off gives no pairs at all. The collections still hold the two read above, so
    // a sum of 0 shows that they were cleared.
    CF::ReadHeaderXMLStr(QStringLiteral("<Headers><Header>"), readNames, readValues);
    EXPECT_EQ(readNames.Count() + readValues.Count(), 0);
}

// ---- the settings the client reads

// Built-in defaults are verified https addresses with explicit time-outs; a settings file changes them and
// the environment overrides the file; a time-out that is not a positive number keeps the one before it.
TEST(MwsSettings, DefaultsThenFileThenEnvironment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("vendora.ini"));
    test::TestSettings env;
    // The file does not exist yet, so the first reload finds nothing in it and yields the built-in
    // values.
    env.set("VENDORA_SETTINGS", ini);
    const char *envKeys[] = {"VENDORA_MAKERSERVICE_ADDRESS", "VENDORA_MAKERSERVICE_CLIENTSECRET",
                             "VENDORA_MAKERSERVICE_CONNECTTIMEOUTMS", "VENDORA_MAKERSERVICE_CALLTIMEOUTMS"};
    // The environment overrides everything else, so values already set for the test process would
    // hide the defaults.
    for (const char *k : envKeys)
        qunsetenv(k);

    services::reloadServiceSettings();
    // A copy, not a reference: the settings are reloaded later, and the last check compares the
    // new values with these.
    const services::ServiceSettings builtIn = services::serviceSettings();
    for (const QString &address : {builtIn.MarketplaceServiceAddress, builtIn.UpdateServiceAddress,
                                   builtIn.HostProductServiceAddress, builtIn.AggregatorApiBaseAddress,
                                   builtIn.AggregatorWebAppAddress, builtIn.OAuthSuccessPage,
                                   builtIn.LinkShortenerAddress})
        EXPECT_TRUE(address.startsWith(u"https://")) << address.toStdString();
    EXPECT_TRUE(builtIn.MarketplaceServiceAddress.endsWith(u"MWSServices.ashx?"));
    // The limits are in milliseconds: 15 seconds to connect, 2 minutes for a call and 30 minutes
    // for a download.
    EXPECT_EQ(builtIn.ConnectTimeoutMs, 15000);
    EXPECT_EQ(builtIn.CallTimeoutMs, 120000);
    EXPECT_EQ(builtIn.DownloadTimeoutMs, 1800000);
    EXPECT_EQ(builtIn.MaxReplyMB, 256);
    EXPECT_EQ(builtIn.MaxDownloadMB, 256);
    EXPECT_EQ(builtIn.ClientID, u"TAVO");
    EXPECT_FALSE(builtIn.ClientSecret.isEmpty());

    {
        // The inner scope matters: QSettings writes pending changes when it is destroyed, so the
        // file is complete before the reload below reads it.
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("MakerService/Address"), QStringLiteral("http://127.0.0.1:9/MWSServices.ashx?"));
        file.setValue(QStringLiteral("MakerService/ClientSecret"), QStringLiteral("from the file"));
        file.setValue(QStringLiteral("MakerService/ConnectTimeoutMs"), QStringLiteral("2500"));
        file.setValue(QStringLiteral("MakerService/CallTimeoutMs"), QStringLiteral("soon"));
    }
    // The variable name is the file key in capitals after VENDORA_, with an underscore for the
    // slash. This key is set in both places, so the two sources compete.
    env.set("VENDORA_MAKERSERVICE_CLIENTSECRET", QStringLiteral("from the environment"));
    env.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("-5"));
    services::reloadServiceSettings();
    const services::ServiceSettings &s = services::serviceSettings();
    EXPECT_EQ(s.MarketplaceServiceAddress, u"http://127.0.0.1:9/MWSServices.ashx?");
    EXPECT_EQ(s.ClientSecret, u"from the environment");
    EXPECT_EQ(s.ConnectTimeoutMs, 2500);
    // Both attempts are turned down: "soon" in the file is no number and -5 in the environment is
    // not positive, so the default of 120000 stands. ConnectTimeoutMs takes its 2500 from the
    // file, as no variable is set for it.
    EXPECT_EQ(s.CallTimeoutMs, 120000);
    // A key named in neither source keeps its default after the reload.
    EXPECT_EQ(s.UpdateServiceAddress, builtIn.UpdateServiceAddress);
}

} // namespace
} // namespace vendora::testing
