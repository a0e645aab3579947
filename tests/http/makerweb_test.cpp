#include "platform/http/request.h"

#include "server.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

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
        if (!code.isNull())
            request->SetRequestHeader("SC", code);
        request->SetTimeouts(0, 2000, 0, receiveMs);
        request->Send(QString());
        return request;
    }

    Server server;
};

TEST_F(MakerWebTest, AvailabilityTestsAnswerT)
{
    for (const auto &[path, code] : {std::pair{Server::MarketplacePath, "3028"}, std::pair{Server::HostProductPath, "15"}}) {
        auto reply = call(code, path);
        EXPECT_EQ(reply->Status(), 200);
        EXPECT_EQ(reply->ResponseText(), "T") << path.toStdString();
    }
}

TEST_F(MakerWebTest, UnknownOrMissingCodeIsRefusedWithADescription)
{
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
    const std::vector<Case> cases = {
        {Fault::ServerError, 500, false},
        {Fault::BlockingPage, 200, false},
        {Fault::MalformedJson, 200, true},
    };
    for (const Case &c : cases) {
        server.setFault(Server::MarketplacePath, 3028, c.fault);
        auto reply = call("3028");
        EXPECT_EQ(reply->Status(), c.status) << int(c.fault);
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
    server.setFault(Server::MarketplacePath, 3028, Fault::ServerError);
    server.clearFaults();
    EXPECT_EQ(call("3028")->ResponseText(), "T");
}

TEST_F(MakerWebTest, StallOutlastsAShortTimeOutAndEndsAtTheStallLimit)
{
    server.setFault(Server::MarketplacePath, 3028, Fault::Stall);
    server.setStallLimit(20000);
    EXPECT_THROW(call("3028", Server::MarketplacePath, 300), RuntimeError);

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

    server.registerCode(Server::MarketplacePath, 4100, [](const ServiceRequest &request) {
        return Reply::success().withHeader("Echo", request.header("Account"));
    });
    server.handlePath("/api-create.php", [](const ServiceRequest &request) {
        return Reply::text(("short:" + request.rawQuery()).toUtf8());
    });
    EXPECT_TRUE(server.hasCode(Server::MarketplacePath, 4100));
    EXPECT_FALSE(server.hasCode(Server::UpdatePath, 4100));

    server.setRecording(true);
    auto request = http::createRequest();
    request->Open("POST", server.serviceUrl(Server::MarketplacePath));
    request->SetRequestHeader("SC", "4100");
    request->SetRequestHeader("Account", "A-17");
    request->Send(QString("body"));
    EXPECT_EQ(request->GetResponseHeader("Echo"), "A-17");

    auto shortener = http::createSimpleRequest();
    shortener->Open("GET", server.baseUrl() + "/api-create.php?url=https%3A%2F%2Fexample.org%2Fa");
    shortener->Send();
    EXPECT_EQ(shortener->ResponseText(), "short:url=https%3A%2F%2Fexample.org%2Fa");

    const auto recorded = server.requests();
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
    Server other;
    other.start();
    EXPECT_NE(other.port(), server.port());
    other.setFault(Server::MarketplacePath, 3028, Fault::ServerError);
    EXPECT_EQ(call("3028")->Status(), 200);

    server.stop();
    server.stop();
    EXPECT_FALSE(server.isRunning());
    server.start();
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(call("3028")->ResponseText(), "T");
}

} // namespace
