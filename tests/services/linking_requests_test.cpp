// The linking requests one by one, against a maker service whose relay answers as each case scripts it.

#include "services/marketplace_linking.h"

#include "linking_codes.h"
#include "mws_fixture.h"
#include "platform/shell/shell.h"
#include "state/service_settings.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <deque>
#include <mutex>

using namespace vendora;
using namespace vendora::testing;
namespace CF = vendora::CCommonFunctions;
using makerweb::Reply;
using makerweb::ServiceRequest;

namespace {

std::string s(const QString &t)
{
    return t.toStdString();
}

const QString Base = QStringLiteral("https://api.aggregator.invalid");
const QString FlipkartKey = QStringLiteral("LOC7a1f0b93c4d8e2f65a0b17c3d9e4f2a6b1");

class Linking : public MwsFixture
{
protected:
    void SetUp() override
    {
        MwsFixture::SetUp();
        setSetting("VENDORA_AGGREGATOR_BASEADDRESS", Base);
        setSetting("VENDORA_AGGREGATOR_WEBAPPADDRESS", server.baseUrl());
        setSetting("VENDORA_LINKING_OAUTHSUCCESSPAGE", server.baseUrl() + QStringLiteral("/tavoamz.html?a=1&b=2"));
        setSetting("VENDORA_LINKSHORTENER_ADDRESS", server.baseUrl() + QStringLiteral("/api-create.php"));
        services::reloadServiceSettings();
        ws().gEEAccDet.UID = 1001;
        ws().gEEAccDet.X_API_KEY = QStringLiteral("acct-key");
        server.setRecording(true);
    }

    // The relay answers from a queue: a number is an HTTP status, anything else an aggregator reply.
    void scriptRelay(QStringList replies)
    {
        auto queue = std::make_shared<std::deque<QString>>(replies.begin(), replies.end());
        auto mutex = std::make_shared<std::mutex>();
        server.registerCode(makerweb::Server::MarketplacePath, 3027, [queue, mutex](const ServiceRequest &) {
            std::lock_guard lock(*mutex);
            if (queue->empty())
                return Reply::refusal(QStringLiteral("unexpected relay call"));
            const QString next = queue->front();
            queue->pop_front();
            bool isStatus = false;
            const int status = next.toInt(&isStatus);
            if (isStatus)
                return Reply::text("Internal Server Error", status);
            return Reply::json(next.toUtf8()).withHeader(QStringLiteral("RespHeaderXML"), QStringLiteral("<Headers/>"));
        });
    }

    static udtEEMPDet link(qint16 marketplace, qint16 id)
    {
        udtEEMPDet d;
        d.Marketplace = marketplace;
        d.EEMarketplaceID = id;
        d.JWT = QStringLiteral("link-jwt");
        d.CredentialID = QStringLiteral("kept");
        if (marketplace == 2) {
            d.S1 = QStringLiteral("seller@example.in");
            d.S2 = QStringLiteral("pw;1");
            d.S3 = QStringLiteral("SID-9");
        } else if (marketplace == 3) {
            d.S1 = QStringLiteral("shop.example.com");
            d.S2 = QStringLiteral("api-key");
            d.S3 = QStringLiteral("access-token");
        }
        return d;
    }
};

// ---- credentials

struct CredentialCase
{
    const char *name;
    qint16 marketplace;
    qint16 id;
    qint16 mode;
    const char *actualSc;
    const char *path;
    QString body;
    const char *credentialAfter;
};

class CredentialBodies : public Linking, public ::testing::WithParamInterface<CredentialCase>
{
};

TEST_P(CredentialBodies, SendTheMembersOfTheirMarketplaceAndModeInOrder)
{
    const CredentialCase &c = GetParam();
    scriptRelay({QStringLiteral(R"({"code":200,"message":"Success","data":{"credential_id":"C-77"}})")});
    udtEEMPDet d = link(c.marketplace, c.id);
    QString err;
    ASSERT_TRUE(CF::AddMarketplace(d, c.mode, err)) << s(err);
    EXPECT_EQ(s(d.CredentialID), c.credentialAfter);

    const auto relayed = requestsOf(3027);
    ASSERT_EQ(relayed.size(), 1);
    const auto &r = relayed.first();
    EXPECT_EQ(s(r.header("ActualSC")), c.actualSc);
    EXPECT_EQ(s(r.header("ReqMethod")), "POST");
    EXPECT_EQ(r.header("URL"), Base + QLatin1String(c.path));
    EXPECT_EQ(s(r.header("BodyStr")), s(c.body));
    EXPECT_TRUE(r.header("ReqHeaderXML").contains("acct-key"));
    EXPECT_TRUE(r.header("ReqHeaderXML").contains("Bearer link-jwt"));
}

const QString Fk = QStringLiteral(R"("username":"seller@example.in","password":"pw;1")");

INSTANTIATE_TEST_SUITE_P(
    Linking, CredentialBodies,
    ::testing::Values(
        CredentialCase{"AmazonAdd", 1, 8, 1, "5005", "/Credentials/addMPCredentials?",
                       QStringLiteral(R"({"cp_auto_create":1,"order_inactive":1,"m_id":8})"), "C-77"},
        CredentialCase{"AmazonUpdate", 1, 8, 2, "5006", "/Credentials/updateMPCredentials?",
                       QStringLiteral(R"({"m_id":8})"), "kept"},
        CredentialCase{"FlipkartAdd", 2, 323, 1, "5005", "/Credentials/addMPCredentials?",
                       QStringLiteral(R"({"cp_auto_create":1,"order_inactive":1,"m_id":323,)") + Fk
                           + QStringLiteral(R"(,"seller_id":"SID-9","warehouse":"all","location_id":")") + FlipkartKey
                           + QStringLiteral("\"}"),
                       "C-77"},
        CredentialCase{"FlipkartUpdate", 2, 323, 2, "5006", "/Credentials/updateMPCredentials?",
                       QStringLiteral(R"({"m_id":323,)") + Fk + QStringLiteral(R"(,"location_id":")") + FlipkartKey
                           + QStringLiteral("\"}"),
                       "kept"},
        CredentialCase{"ShopifyAdd", 3, 26, 1, "5005", "/Credentials/addMPCredentials?",
                       QStringLiteral(R"({"cp_auto_create":1,"order_inactive":0,"m_id":26,"seller_id":"shop.example.com",)"
                                      R"("app_id":"api-key","app_secret":"access-token"})"),
                       "kept"},
        CredentialCase{"ShopifyUpdate", 3, 26, 2, "5006", "/Credentials/updateMPCredentials?",
                       QStringLiteral(R"({"m_id":26,"app_id":"api-key","app_secret":"access-token"})"), "kept"}),
    [](const auto &info) { return std::string(info.param.name); });

struct AttemptCase
{
    const char *name;
    qint16 marketplace;
    QStringList replies;
    bool ok;
    int relayCalls;
    const char *err; // nullptr: the JSON parser's text, whatever it says
};

class CredentialAttempts : public Linking, public ::testing::WithParamInterface<AttemptCase>
{
};

TEST_P(CredentialAttempts, OnlyShopifyRepeatsAFailedRelayAndNoAnswerIsRepeated)
{
    const AttemptCase &c = GetParam();
    scriptRelay(c.replies);
    udtEEMPDet d = link(c.marketplace, c.marketplace == 3 ? 26 : 8);
    const udtEEMPDet before = d;
    QString err;
    EXPECT_EQ(CF::AddMarketplace(d, 1, err), c.ok);
    if (c.err) {
        EXPECT_EQ(s(err), c.err);
    } else {
        EXPECT_FALSE(err.isEmpty()) << "the parser's text";
    }
    EXPECT_EQ(requestsOf(3027).size(), c.relayCalls);
    if (!c.ok) {
        EXPECT_EQ(d.CredentialID, before.CredentialID);
    }
}

const QString Ok200 = QStringLiteral(R"({"code":200,"message":"Success","data":{}})");

INSTANTIATE_TEST_SUITE_P(
    Linking, CredentialAttempts,
    ::testing::Values(
        AttemptCase{"ShopifyThirdRelaySucceeds", 3, {"500", "500", Ok200}, true, 3, ""},
        AttemptCase{"ShopifyThreeRelayFailures", 3, {"500", "500", "500"}, false, 3, "TAVO Service not available."},
        AttemptCase{"ShopifyRefusedAtOnce", 3, {R"({"code":400,"message":"Invalid access token"})", Ok200}, false, 1,
                    "Invalid access token"},
        AttemptCase{"ShopifyRefusedWithoutText", 3, {R"({"code":400})"}, false, 1,
                    "Add marketplace service not available."},
        AttemptCase{"AmazonRelayFailsOnce", 1, {"500", Ok200}, false, 1, "TAVO Service not available."},
        AttemptCase{"FlipkartRefused", 2, {R"({"code":401,"message":"Wrong password"})"}, false, 1, "Wrong password"},
        AttemptCase{"NotJson", 1, {"{\"code\":"}, false, 1, nullptr},
        AttemptCase{"OwnAggregatorAccountSendsNothing", 4, {}, false, 0, "Add marketplace service not available."}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- channel status

struct StatusCase
{
    const char *name;
    const char *reply;
    bool ok;
    bool notFound;
    const char *status;
    bool active;
    const char *err;
};

class ChannelStatus : public Linking, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(ChannelStatus, IsActiveOnlyForTheLinksOwnEntry)
{
    const StatusCase &c = GetParam();
    scriptRelay({QString::fromUtf8(c.reply)});
    udtEEMPDet d = link(1, 8);
    d.StatusStr = QStringLiteral("old");
    bool notFound = true;
    QString err;
    EXPECT_EQ(CF::ValidateMPIntegration(d, notFound, err), c.ok);
    EXPECT_EQ(notFound, c.notFound);
    EXPECT_EQ(s(d.StatusStr), c.status);
    EXPECT_EQ(d.Active, c.active);
    EXPECT_EQ(s(err), c.err);

    const auto r = requestsOf(3027).first();
    EXPECT_EQ(s(r.header("ActualSC")), "5009");
    EXPECT_EQ(s(r.header("ReqMethod")), "GET");
    EXPECT_EQ(r.header("URL"), Base + QStringLiteral("/current-channel-status?"));
    EXPECT_FALSE(r.hasHeader("BodyStr"));
}

INSTANTIATE_TEST_SUITE_P(
    Linking, ChannelStatus,
    ::testing::Values(
        StatusCase{"Active", R"({"code":200,"data":[{"marketplace_id":9,"status":"Inactive"},{"marketplace_id":8,"status":"Active"}]})",
                   true, false, "Active", true, ""},
        StatusCase{"IdAsText", R"({"code":200,"data":[{"marketplace_id":"8","status":"Active"}]})", true, false, "Active",
                   true, ""},
        StatusCase{"FirstEntryOfTheLinkDecides",
                   R"({"code":200,"data":[{"marketplace_id":8,"status":"Inactive"},{"marketplace_id":8,"status":"Active"}]})",
                   false, false, "Inactive", false, "Validate Marketplace Integration Service Not Available."},
        StatusCase{"CaseMatters", R"({"code":200,"data":[{"marketplace_id":8,"status":"active"}]})", false, false, "active",
                   false, "Validate Marketplace Integration Service Not Available."},
        StatusCase{"NotListed", R"({"code":200,"data":[{"marketplace_id":321,"status":"Active"}]})", false, true,
                   "Not Found", false, "Marketplace Integration Not Found."},
        StatusCase{"NoData", R"({"code":200,"data":[]})", false, true, "Not Found", false,
                   "Marketplace Integration Not Found."},
        StatusCase{"Refused", R"({"code":401,"message":"Invalid token"})", false, false, "old", false, "Invalid token"},
        StatusCase{"RefusedWithoutText", R"({"code":500})", false, false, "old", false,
                   "Validate Marketplace Integration Service Not Available."}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- maker-service checks

TEST_F(Linking, NicknameCountsAsTakenUnlessTheServiceSaysFree)
{
    struct Row
    {
        const char *name;
        Reply reply;
        bool taken;
        const char *err;
    };
    const Row rows[] = {
        {"free", Reply::success(), false, ""},
        {"taken", Reply::refusal(QStringLiteral("Nickname in use.")), true, "Nickname in use."},
        {"takenNoText", Reply::refusal(QString()), true, ""},
        {"status500", Reply::text("x", 500), true, "TAVO Service not available."},
    };
    for (const Row &row : rows) {
        const Reply reply = row.reply;
        server.registerCode(makerweb::Server::MarketplacePath, 3018, [reply](const ServiceRequest &) { return reply; });
        server.clearRequests();
        QString err;
        EXPECT_EQ(CF::CheckIfNicknameExists(QStringLiteral("Main Store"), err), row.taken) << row.name;
        EXPECT_EQ(s(err), row.err) << row.name;
        const auto r = requestsOf(3018);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(sentHeaders(r.first()).mid(3, 2), QStringList({"Nickname=Main Store", "UID=1001"})) << row.name;
    }
}

TEST_F(Linking, MarketplaceIdIsTheBodyWhenItIsAnInteger)
{
    struct Row
    {
        Reply reply;
        qint16 id;
        const char *err;
    };
    const Row rows[] = {
        {Reply::text("321").withHeader(QStringLiteral("Result"), QStringLiteral("T")), 321, ""},
        {Reply::text("3a").withHeader(QStringLiteral("Result"), QStringLiteral("T")), 0, "Type mismatch"},
        {Reply::text("70000").withHeader(QStringLiteral("Result"), QStringLiteral("T")), 0, "Overflow"},
        {Reply::refusal(QStringLiteral("No more ids.")), 0, "No more ids."},
    };
    for (const Row &row : rows) {
        const Reply reply = row.reply;
        server.registerCode(makerweb::Server::MarketplacePath, 3019, [reply](const ServiceRequest &) { return reply; });
        QString err;
        EXPECT_EQ(CF::GetAvailableMarketplaceID(link(2, 0), err), row.id) << row.err;
        EXPECT_EQ(s(err), row.err);
    }
}

TEST_F(Linking, DeleteReportsALocalDeleteThatFailedAfterTheServiceDeleted)
{
    server.registerCode(makerweb::Server::MarketplacePath, 3026, [](const ServiceRequest &) { return Reply::success(); });
    // No host query services: the local delete cannot run.
    QString err;
    EXPECT_FALSE(CF::DeleteMarketplace(8, QStringLiteral("LOC-1"), err));
    EXPECT_FALSE(err.isEmpty());
    const auto r = requestsOf(3026);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(sentHeaders(r.first()).mid(3, 3), QStringList({"LocationKey=LOC-1", "UID=1001", "EEMarketplaceID=8"}));
}

TEST_F(Linking, OAuthLinkMailGoesToTheAccountsAddress)
{
    server.registerCode(makerweb::Server::MarketplacePath, 3032, [](const ServiceRequest &) { return Reply::success(); });
    ws().gEEAccDet.EmailID = QStringLiteral("owner@example.com");
    QString err;
    EXPECT_TRUE(CF::SendOAuthURLMail(QStringLiteral("https://s.example/x?a=1&b=2"), err)) << s(err);
    const auto r = requestsOf(3032);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(sentHeaders(r.first()).mid(3),
              QStringList({"EmailID=owner@example.com", "URL=https://s.example/x?a=1&b=2", "Content-Type=application/json"}));
}

// ---- the OAuth link

class OAuthLink : public Linking
{
protected:
    void SetUp() override
    {
        Linking::SetUp();
        linking = makerweb::installLinkingCodes(server, nullptr, store);
    }

    QString expectedLong(const char *page, const QString &credential) const
    {
        return server.baseUrl() + QLatin1String(page) + QStringLiteral("?success_url=")
            + QUrl::toPercentEncoding(server.baseUrl() + QStringLiteral("/tavoamz.html?a=1&b=2"))
            + QStringLiteral("&credential_id=") + QUrl::toPercentEncoding(credential);
    }

    shell::RecordingShell browser;
    std::shared_ptr<makerweb::LinkingStandin> linking;
};

TEST_F(OAuthLink, IsEncodedShortenedAndOpenedInTheBrowser)
{
    struct Row
    {
        qint16 marketplace;
        const char *page;
    };
    for (const Row row : {Row{1, "/Amazon/RefreshIntegration"}, Row{2, "/flipkart/refreshIntegration"}}) {
        udtEEMPDet d = link(row.marketplace, 8);
        d.CredentialID = QStringLiteral("CR/8&x=1");
        const QString longLink = expectedLong(row.page, d.CredentialID);
        EXPECT_EQ(CF::OAuthURL(d), longLink);
        browser.openedUrls.clear();
        EXPECT_TRUE(CF::DoOAuthVerification(d));
        ASSERT_EQ(browser.openedUrls.size(), 1);
        EXPECT_TRUE(browser.openedUrls.first().startsWith(server.baseUrl() + QStringLiteral("/s?c=")));
        // The shortener received the whole link as its one query value.
        EXPECT_EQ(linking->shortenerQueries().last(), QStringLiteral("url=") + QUrl::toPercentEncoding(longLink));
        EXPECT_EQ(linking->shortened().last(), longLink);
    }
}

TEST_F(OAuthLink, GoesUnshortenedWhenTheShortenerCannotBeTrusted)
{
    struct Row
    {
        const char *name;
        QString shortener;
        bool fails;
        QByteArray answer; // empty: the stand-in's own answer
    };
    const Row rows[] = {
        {"plainHttpElsewhere", QStringLiteral("http://short.example.invalid/api-create.php"), false, {}},
        {"notAWebAddress", QStringLiteral("file:///tmp/api-create.php"), false, {}},
        {"shortenerFails", server.baseUrl() + QStringLiteral("/api-create.php"), true, {}},
        {"answersAScript", server.baseUrl() + QStringLiteral("/other-shortener.php"), false, "javascript:alert(1)"},
        {"answersPlainHttpElsewhere", server.baseUrl() + QStringLiteral("/other-shortener.php"), false,
         "http://evil.example.invalid/x"},
    };
    udtEEMPDet d = link(1, 8);
    const QString longLink = expectedLong("/Amazon/RefreshIntegration", d.CredentialID);
    for (const Row &row : rows) {
        setSetting("VENDORA_LINKSHORTENER_ADDRESS", row.shortener);
        services::reloadServiceSettings();
        linking->setShortenerFails(row.fails);
        const QByteArray answer = row.answer;
        server.handlePath(QStringLiteral("/other-shortener.php"), [answer](const ServiceRequest &) { return Reply::text(answer); });
        browser.openedUrls.clear();
        EXPECT_TRUE(CF::DoOAuthVerification(d)) << row.name;
        EXPECT_EQ(browser.openedUrls, QStringList({longLink})) << row.name;
    }
    EXPECT_TRUE(linking->shortened().isEmpty());
}

TEST_F(OAuthLink, ShopifyOpensNothingAndOnlineModeAsksTheScreen)
{
    EXPECT_EQ(CF::OAuthURL(link(3, 26)), QString());
    EXPECT_TRUE(CF::DoOAuthVerification(link(3, 26)));
    EXPECT_TRUE(browser.openedUrls.isEmpty());
    EXPECT_TRUE(linking->shortenerQueries().isEmpty());

    ws().gOnlineMode = true;
    EXPECT_FALSE(CF::DoOAuthVerification(link(1, 8))) << "no screen to confirm on";
    QStringList shown;
    services::setOAuthInfoOpener([&](const QString &url) {
        shown << url;
        return true;
    });
    EXPECT_TRUE(CF::DoOAuthVerification(link(1, 8)));
    services::setOAuthInfoOpener({});
    EXPECT_TRUE(browser.openedUrls.isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(server.baseUrl() + QStringLiteral("/s?c=")));
}

} // namespace
