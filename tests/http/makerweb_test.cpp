/*
 * Tests the local web server that plays the online services, using the same HTTP request classes
 * as the product. The first group covers service codes, fault switches, recording and restarting.
 * The second builds on that fixture, installs the account, aggregator and linking codes, and
 * reaches the aggregator through the relay codes as the add-on does. The last test asks the data
 * generator directly, without a server.
 */
#include "platform/http/request.h"

#include "account_codes.h"
#include "aggregator_codes.h"
#include "linking_codes.h"
#include "server.h"
#include "state/service_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace vendora;
using vendora::makerweb::Fault;
using vendora::makerweb::Reply;
using vendora::makerweb::Server;
using vendora::makerweb::ServiceRequest;

namespace {

class MakerWebTest : public ::testing::Test
{
protected:
    void SetUp() override { server.start(); }

    // A call as the add-on makes it: POST to the service address with the code in "SC".
    std::unique_ptr<http::Request> call(const QString &code, const QString &path = Server::MarketplacePath,
                                        int receiveMs = 10000)
    {
        auto request = http::createRequest();
        request->Open("POST", server.serviceUrl(path));
        // A null code leaves the "SC" header out altogether, which is how the missing code is
        // tested; an empty but non-null string would still send the header.
        if (!code.isNull())
            request->SetRequestHeader("SC", code);
        // The last value is how long to wait for the answer; the stall test shortens it to 300 ms
        // to run into it.
        request->SetTimeouts(0, 2000, 0, receiveMs);
        request->Send(QString());
        return request;
    }

    Server server;
};

TEST_F(MakerWebTest, AvailabilityTestsAnswerT)
{
    // Each service path has its own availability code, and the same plain "T" is the answer on
    // both.
    for (const auto &[path, code] : {std::pair{Server::MarketplacePath, "3028"}, std::pair{Server::HostProductPath, "15"}}) {
        auto reply = call(code, path);
        EXPECT_EQ(reply->Status(), 200);
        EXPECT_EQ(reply->ResponseText(), "T") << path.toStdString();
    }
}

TEST_F(MakerWebTest, UnknownOrMissingCodeIsRefusedWithADescription)
{
    // The list covers an unknown number, a text that is no number, no header at all, and "15",
    // which is valid on the other path only. A refusal still has status 200, so the caller must
    // look at the "Result" header.
    for (const QString &code : {QString("9999"), QString("abc"), QString(), QString("15")}) {
        auto reply = call(code);
        EXPECT_EQ(reply->Status(), 200) << code.toStdString();
        EXPECT_EQ(reply->GetResponseHeader("Result"), "F") << code.toStdString();
        EXPECT_FALSE(reply->GetResponseHeader("Description").isEmpty()) << code.toStdString();
    }
}

TEST_F(MakerWebTest, EachFaultSwitchChangesOnlyItsCode)
{
    struct Case
    {
        Fault fault;
        int status;
        bool hasResult;
    };
    // Each fault is noticed in a different place: by the status, by the missing "Result" header
    // despite status 200, or only on parsing the body, as status and header both look normal.
    const std::vector<Case> cases = {
        {Fault::ServerError, 500, false},
        {Fault::BlockingPage, 200, false},
        {Fault::MalformedJson, 200, true},
    };
    for (const Case &c : cases) {
        // A fault is held for a path and code together, and a new one replaces the last, so the
        // loop need not clear it between cases.
        server.setFault(Server::MarketplacePath, 3028, c.fault);
        auto reply = call("3028");
        EXPECT_EQ(reply->Status(), c.status) << int(c.fault);
        // Reading an absent header raises, so the exception is what tells that "Result" is
        // missing.
        bool hasResult = true;
        try {
            reply->GetResponseHeader("Result");
        } catch (const RuntimeError &) {
            hasResult = false;
        }
        EXPECT_EQ(hasResult, c.hasResult) << int(c.fault);
        if (c.fault == Fault::BlockingPage) {
            EXPECT_TRUE(reply->ResponseText().contains("<html", Qt::CaseInsensitive));
        }
        if (c.fault == Fault::MalformedJson) {
            QJsonParseError error;
            QJsonDocument::fromJson(reply->ResponseBody(), &error);
            EXPECT_NE(error.error, QJsonParseError::NoError);
        }
        // Same code on another service, and another code on this one, answer as usual.
        EXPECT_EQ(call("15", Server::HostProductPath)->ResponseText(), "T");
        EXPECT_EQ(call("9999")->GetResponseHeader("Result"), "F");
    }
    server.setFault(Server::MarketplacePath, 3028, Fault::None);
    EXPECT_EQ(call("3028")->ResponseText(), "T");
    // Set once more so that clearFaults has something to remove; the lines before lifted the fault
    // singly with Fault::None.
    server.setFault(Server::MarketplacePath, 3028, Fault::ServerError);
    server.clearFaults();
    EXPECT_EQ(call("3028")->ResponseText(), "T");
}

TEST_F(MakerWebTest, StallOutlastsAShortTimeOutAndEndsAtTheStallLimit)
{
    server.setFault(Server::MarketplacePath, 3028, Fault::Stall);
    // Far longer than the client's 300 ms, so it is the client that gives up first.
    server.setStallLimit(20000);
    EXPECT_THROW(call("3028", Server::MarketplacePath, 300), RuntimeError);

    // Now the stall ends after 100 ms, well within the client's default of 10000 ms, and the
    // normal answer follows.
    server.setStallLimit(100);
    auto late = call("3028");
    EXPECT_EQ(late->Status(), 200);
    EXPECT_EQ(late->GetResponseHeader("Result"), "T");
}

TEST_F(MakerWebTest, RegisteredCodesAndPathsAndRecording)
{
    EXPECT_TRUE(server.requests().isEmpty());
    call("3028");
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing is recorded until recording is on";

    // A code is tied to one path, which is why hasCode is false for 4100 on the update path.
    // handlePath below instead takes over a whole path and needs no code.
    server.registerCode(Server::MarketplacePath, 4100, [](const ServiceRequest &request) {
        return Reply::success().withHeader("Echo", request.header("Account"));
    });
    server.handlePath("/api-create.php", [](const ServiceRequest &request) {
        return Reply::text(("short:" + request.rawQuery()).toUtf8());
    });
    EXPECT_TRUE(server.hasCode(Server::MarketplacePath, 4100));
    EXPECT_FALSE(server.hasCode(Server::UpdatePath, 4100));

    // Only requests from here on are kept, so the list later holds exactly the two that follow.
    server.setRecording(true);
    auto request = http::createRequest();
    request->Open("POST", server.serviceUrl(Server::MarketplacePath));
    request->SetRequestHeader("SC", "4100");
    request->SetRequestHeader("Account", "A-17");
    request->Send(QString("body"));
    EXPECT_EQ(request->GetResponseHeader("Echo"), "A-17");

    auto shortener = http::createSimpleRequest();
    // The handler must see the query as it was sent: the expected text still has %3A and %2F, not
    // a colon and slashes.
    shortener->Open("GET", server.baseUrl() + "/api-create.php?url=https%3A%2F%2Fexample.org%2Fa");
    shortener->Send();
    EXPECT_EQ(shortener->ResponseText(), "short:url=https%3A%2F%2Fexample.org%2Fa");

    const auto recorded = server.requests();
    // Asserted rather than expected, since the next lines index the list.
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].path, Server::MarketplacePath);
    EXPECT_EQ(recorded[0].body, "body");
    EXPECT_EQ(recorded[1].method, "GET");
    EXPECT_EQ(recorded[1].path, "/api-create.php");
    server.clearRequests();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MakerWebTest, TwoServersListenOnTheirOwnPortsAndRestart)
{
    // Faults and ports belong to one server object: the fault set on the other server must not
    // touch this one.
    Server other;
    other.start();
    EXPECT_NE(other.port(), server.port());
    other.setFault(Server::MarketplacePath, 3028, Fault::ServerError);
    EXPECT_EQ(call("3028")->Status(), 200);

    server.stop();
    // Stopping a stopped server must do nothing, so callers need not ask isRunning first.
    server.stop();
    EXPECT_FALSE(server.isRunning());
    // The same object starts again and keeps its codes. Addresses are built from the server at
    // each call, so a different port after the restart would be followed.
    server.start();
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(call("3028")->ResponseText(), "T");
}

// The in-process aggregator behind the relay, asked the way the add-on asks it.
class AggregatorStandinTest : public MakerWebTest
{
protected:
    // Only the "URL" fields are built on this address; the requests themselves go to the local
    // server, which answers for the aggregator in the same process.
    static inline const QString Base = QStringLiteral("https://api.aggregator.test");

    void SetUp() override
    {
        // The order matters: the server must be running, the account store comes first because
        // both later installs take it, and the linking codes also need the aggregator.
        MakerWebTest::SetUp();
        const auto accounts = makerweb::installAccountCodes(server);
        agg = makerweb::installAggregatorCodes(server, accounts);
        makerweb::installLinkingCodes(server, agg, accounts);
        agg->setBaseAddress(Base);
    }

    // One call with the client headers and the given fields, in order.
    std::unique_ptr<http::Request> ask(int code, const QList<std::pair<QString, QString>> &fields)
    {
        const auto &s = services::serviceSettings();
        auto request = http::createRequest();
        request->Open("POST", server.serviceUrl(Server::MarketplacePath));
        request->SetRequestHeader("SC", QString::number(code));
        request->SetRequestHeader("ClientID", s.ClientID);
        request->SetRequestHeader("ClientSecret", s.ClientSecret);
        for (const auto &[name, value] : fields)
            request->SetRequestHeader(name, value);
        request->SetTimeouts(0, 2000, 0, 20000);
        request->Send(QString());
        return request;
    }

    // Logs in with the location's own details through code 5000 and gives the reply's text, the
    // token that later calls put in their Authorization header.
    QString token(const makerweb::AggregatorLocation &l)
    {
        const QJsonObject login{{"email", l.email}, {"password", l.password}, {"location_key", l.key}};
        // The login travels as a header value, which may not contain line breaks, hence the
        // compact JSON.
        auto reply = ask(5000, {{"BodyStr", QString::fromUtf8(QJsonDocument(login).toJson(QJsonDocument::Compact))}});
        EXPECT_EQ(reply->GetResponseHeader("Result"), "T");
        return reply->ResponseText();
    }

    // The headers meant for the aggregator travel as XML inside a single header of the outer
    // request.
    static QString headerXml(const QString &jwt)
    {
        return QStringLiteral("<Headers><Header><HeaderCaption>x-api-key</HeaderCaption><HeaderValue>key</HeaderValue>"
                              "</Header><Header><HeaderCaption>Authorization</HeaderCaption><HeaderValue>Bearer %1"
                              "</HeaderValue></Header></Headers>")
            .arg(jwt);
    }

    // The aggregator's JSON reply to a page code (5001, 5002) or to a relayed GET (any other ActualSC).
    QJsonObject aggregator(int actualSc, const QString &pathAndQuery, const QString &jwt, int eeMarketplaceId = 0)
    {
        // The page codes are sent as the service code itself, with the marketplace ID. Anything
        // else goes through 3027 and names its real code in "ActualSC": 5010 becomes SC 3027 with
        // ActualSC 5010, and eeMarketplaceId is then not sent.
        const bool pageCode = actualSc == 5001 || actualSc == 5002;
        QList<std::pair<QString, QString>> fields;
        if (pageCode) {
            fields = {{"IsNextURLCase", "False"}, {"URL", Base + pathAndQuery}, {"ReqHeaderXML", headerXml(jwt)},
                      {"EEMarketplaceID", QString::number(eeMarketplaceId)}};
        } else {
            fields = {{"URL", Base + pathAndQuery}, {"ReqMethod", "GET"}, {"ReqHeaderXML", headerXml(jwt)},
                      {"ActualSC", QString::number(actualSc)}};
        }
        auto reply = ask(pageCode ? actualSc : 3027, fields);
        EXPECT_EQ(reply->GetResponseHeader("Result"), "T") << pathAndQuery.toStdString();
        // A body that is no JSON object gives an empty object here, so it shows up as missing
        // values in the caller's checks.
        return QJsonDocument::fromJson(reply->ResponseBody()).object();
    }

    // An own account's location "OWN-HQ" with the given channels, added to the aggregator.
    makerweb::AggregatorLocation ownLocation(const decltype(makerweb::AggregatorLocation::channels) &channels)
    {
        makerweb::AggregatorLocation own;
        own.key = QStringLiteral("OWN-HQ");
        own.companyKey = own.key;
        own.email = QStringLiteral("seller@own.example");
        own.password = QStringLiteral("own-pass");
        own.channels = channels;
        // The aggregator gets the location, and the caller gets a copy for logging in; later
        // changes must be read from agg, not from that copy.
        agg->addLocation(own);
        return own;
    }

    std::shared_ptr<makerweb::AggregatorStandin> agg;
};

// An own account's location holds several channels; the details request names only the payment, and each
// channel's settlements must still come with their lines.
TEST_F(AggregatorStandinTest, OwnAccountSettlementsOfEveryChannelHaveTheirDetails)
{
    const makerweb::AggregatorLocation own =
        ownLocation({{8, QStringLiteral("Active")}, {2, QStringLiteral("Active")}, {26, QStringLiteral("Active")}});
    const QString jwt = token(own);

    for (const int channel : {8, 2, 26}) {
        SCOPED_TRACE(channel);
        const QJsonObject summary = aggregator(
            5002,
            QStringLiteral("/getPaymentsData?payment_start_date=2024-3-1 00:00:00&payment_end_date=2024-3-31 23:59:59"
                           "&m_id=%1")
                .arg(channel),
            jwt, channel);
        const QJsonArray payments = summary.value("data").toArray();
        // Without a minimum, an empty list would skip the loop below and the test would pass
        // having compared nothing.
        ASSERT_GE(payments.size(), 4);
        for (const QJsonValue &p : payments) {
            const QString id = p.toObject().value("payment_id").toString();
            const QJsonObject details =
                aggregator(5010, QStringLiteral("/getDetailedPaymentsData?payment_id=%1&limit=500").arg(id), jwt);
            EXPECT_EQ(details.value("code").toInt(), 200) << id.toStdString();
            // The lines of one settlement must add up to its transferred amount. The tolerance of
            // 0.005 absorbs rounding of doubles but not a difference of 0.01.
            double received = 0;
            for (const QJsonValue &line : details.value("data").toObject().value("paymentData").toArray())
                received += line.toObject().value("Amount Received").toDouble();
            EXPECT_NEAR(received, p.toObject().value("transferred_amount").toDouble(), 0.005) << id.toStdString();
        }
    }
}

// Requests that change one location arrive at once (the server answers on several threads): credentials
// that add channels and OAuth visits that authorise others. No change is lost to another request's.
TEST_F(AggregatorStandinTest, ChangesToOneLocationAtOnceAreAllKept)
{
    // Channels that start inactive. Thread i authorises waiting[i] and adds added[i], so both
    // lists need the same length, nine here.
    const QList<int> waiting{8, 321, 383, 2, 323, 384, 610, 611, 612};
    decltype(makerweb::AggregatorLocation::channels) inactive;
    for (const int id : waiting)
        inactive.append({id, QStringLiteral("Inactive")});
    const makerweb::AggregatorLocation loc = ownLocation(inactive);
    const QString jwt = token(loc);
    const QList<int> added{26, 111, 112, 151, 170, 171, 172, 173, 174};

    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        // i is captured by value because the loop goes on changing it; the rest is taken by
        // reference and outlives the threads, as they are joined below.
        threads.emplace_back([&, i] {
            // An exception leaving a thread's function would end the whole process, so it is
            // counted here and judged after the join.
            try {
                ask(3027, {{"URL", Base + "/Credentials/addMPCredentials?"}, {"ReqMethod", "POST"},
                           {"ReqHeaderXML", headerXml(jwt)}, {"ActualSC", "5005"}, {"UID", "1001"},
                           {"BodyStr", QStringLiteral(R"({"cp_auto_create":1,"m_id":%1})").arg(added[i])}});
                // The credential ID is "CR", the channel and the location key run together, for
                // example CR8OWN-HQ for the first thread.
                auto visit = http::createSimpleRequest();
                visit->Open("GET", server.baseUrl()
                                       + QStringLiteral("/Amazon/RefreshIntegration?success_url=done&credential_id=CR%1%2")
                                             .arg(waiting[i])
                                             .arg(loc.key));
                visit->Send();
            } catch (const RuntimeError &) {
                ++failed;
            }
        });
    }
    // Every thread must have finished before the counter and the channels are read.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failed, 0);

    QStringList channels, expected;
    // Goes through all locations, so a channel that ended up at another one would also break the
    // comparison.
    for (const auto &l : agg->locations()) {
        for (const auto &ch : l.channels)
            channels.append(QStringLiteral("%1 %2").arg(ch.eeMarketplaceId).arg(ch.status));
    }
    // Both kinds of change must end as active: nine authorised and nine added channels, 18 entries
    // in all.
    for (const int id : waiting + added)
        expected.append(QStringLiteral("%1 Active").arg(id));
    // The threads finish in no fixed order, so both lists are sorted before they are compared.
    channels.sort();
    expected.sort();
    EXPECT_EQ(channels, expected);
}

// Many orders a day: the last ones are placed late in the evening, and each is invoiced after it was placed.
TEST(AggregatorData, OrdersAreInvoicedAfterTheyArePlaced)
{
    makerweb::AggregatorData data;
    // Enough orders to reach late evening, where an invoice time may pass midnight; if its date
    // did not move on as well, it would sort before the order.
    data.ordersPerDay = 250;
    for (const int channel : {8, 2, 26}) {
        const makerweb::AggregatorChannel ch{QStringLiteral("lc00000001"), channel, false};
        // First and last day are the same, which asks for exactly one day of orders.
        for (const CJsonPtr &o : data.orders(ch, QDate(2024, 3, 1), QDate(2024, 3, 1), false)) {
            // "yyyy-MM-dd HH:mm:ss" texts sort as their moments do.
            EXPECT_GE(o->Item("invoice_date").toText().toStdString(), o->Item("order_date").toText().toStdString())
                << o->Item("reference_code").toText().toStdString();
        }
    }
}

} // namespace
