/*
 * Drives the HTTP request object against a local server and compares both ends: what the caller
 * gets back and what the server recorded. A typical test opens a request, sets an "SC" header
 * whose value selects the reply or fault registered on the server, sends, and then reads the reply
 * members and the recorded requests. Failures arrive as RuntimeError, and the tests compare their
 * numbers, with 0 standing for a call that went through. The certificate test works without the
 * shared fixture, because it needs an openssl process as its peer.
 */
#include "platform/http/request.h"

#include "server.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vendora;
using vendora::makerweb::Reply;
using vendora::makerweb::Server;
using vendora::makerweb::ServiceRequest;

namespace {

// GoogleTest builds a new fixture for each test, so handlers, faults and recorded requests set in
// one test never reach another.
class RequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests read server.requests() after sending, so recording is switched on here, before
        // the first request goes out.
        server.start();
        server.setRecording(true);
    }

    // Returns a request that is opened but not sent, owned by the caller. The defaults suit the
    // service calls, which choose their reply through the "SC" header; redirect and file tests
    // pass their own path and method.
    std::unique_ptr<http::Request> open(const QString &path = Server::MarketplacePath, const QString &method = "POST")
    {
        auto request = http::createRequest();
        request->Open(method, server.serviceUrl(path));
        return request;
    }

    // Starts another server on its own port; both answer "/landing" with "landed".
    void landOnBoth(Server &other)
    {
        other.start();
        other.setRecording(true);
        // Both servers give the same text, so a test can't tell from the reply which one answered;
        // it has to look at the recorded requests of each.
        for (Server *s : {&server, &other})
            s->handlePath("/landing", [](const ServiceRequest &) { return Reply::text("landed"); });
    }

    // Turns a raised error into its number so that it can be compared in one line. 0 means the
    // call returned normally. Only RuntimeError is caught; an exception of another type passes
    // through and fails the test.
    static qint32 errorOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const RuntimeError &e) {
            return e.number();
        }
        return 0;
    }

    Server server;
};

TEST_F(RequestTest, HeadersArriveInTheOrderTheyWereSet)
{
    auto request = open();
    // The names are deliberately not in alphabetical order: a request that kept its headers in a
    // sorted map would send Alpha first and fail the comparison below.
    const QStringList names = {"SC", "Zeta", "Alpha", "Authorization", "Mid", "Empty"};
    const QStringList values = {"3028", "z", "a", "Bearer x", "ünïcode", ""};
    for (int i = 0; i < names.size(); ++i)
        request->SetRequestHeader(names[i], values[i]);
    request->SetRequestHeader("zeta", "second"); // replaced in place, keeps its position
    request->Send();
    ASSERT_EQ(request->Status(), 200);

    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 1);
    QStringList arrived;
    // The transport adds headers of its own, such as Host, so only the names set above are
    // collected. The filter ignores case but the comparison after it does not: if setting "zeta"
    // had changed the stored spelling, it would be collected here and then differ from "Zeta".
    for (const QString &name : recorded[0].headerNames()) {
        if (names.contains(name, Qt::CaseInsensitive))
            arrived.append(name);
    }
    EXPECT_EQ(arrived, names);
    EXPECT_EQ(recorded[0].header("Zeta"), "second");
    EXPECT_EQ(recorded[0].header("Mid"), "ünïcode");
    EXPECT_TRUE(recorded[0].hasHeader("Empty")) << "a header with an empty value must still be sent";
    EXPECT_EQ(recorded[0].header("Empty"), "");
    // libcurl can add "Expect: 100-continue" to a request with a body and then wait for an interim
    // answer; the request must not send that header.
    EXPECT_FALSE(recorded[0].hasHeader("Expect"));
}

TEST_F(RequestTest, BodyArrivesAsSent)
{
    const QString text = QStringLiteral("{\"name\":\"Ünïcödé ऋ\"}");
    // The explicit length keeps what follows the embedded zero, where a plain string constructor
    // would stop after "a". The 8 bytes are the seven written ones plus the literal's closing
    // zero, so the body also ends in a zero byte.
    const QByteArray binary("a\0b\xff\r\nc", 8);
    struct Case { QString method; bool asText; };
    for (const Case &c : {Case{"POST", true}, Case{"POST", false}, Case{"PUT", false}}) {
        // Without clearing, the second case would find two recorded requests and the size check
        // below would fail.
        server.clearRequests();
        auto request = open(Server::MarketplacePath, c.method);
        request->SetRequestHeader("SC", "3028");
        if (c.asText)
            request->Send(text);
        else
            request->Send(binary);
        const auto recorded = server.requests();
        ASSERT_EQ(recorded.size(), 1) << c.method.toStdString();
        EXPECT_EQ(recorded[0].method, c.method);
        // Text must arrive as its UTF-8 bytes, while a byte array must arrive untouched, including
        // the zero, the 0xFF and the line break.
        EXPECT_EQ(recorded[0].body, c.asText ? text.toUtf8() : binary);
    }
}

TEST_F(RequestTest, AbsentResponseHeaderRaisesAndPresentOneIsFoundInAnyCase)
{
    // The code registered here has to match the "SC" header set below, as that is how the server
    // picks this handler.
    server.registerCode(Server::MarketplacePath, 7001, [](const ServiceRequest &) {
        return Reply::success().withHeader("X-Order-Count", "12");
    });
    auto request = open();
    request->SetRequestHeader("SC", "7001");
    request->Send();
    EXPECT_EQ(request->GetResponseHeader("x-order-count"), "12");
    EXPECT_EQ(request->GetResponseHeader("RESULT"), "T");
    // An absent header raises instead of giving an empty string, so a caller can tell it from a
    // header that was sent empty.
    EXPECT_EQ(errorOf([&] { request->GetResponseHeader("Description"); }), http::ErrorNumber::HeaderNotFound);
    EXPECT_TRUE(request->GetAllResponseHeaders().contains("X-Order-Count: 12\r\n"));
}

TEST_F(RequestTest, ReplyMembersRaiseBeforeAReplyHasArrived)
{
    auto request = open();
    // The request is open but unsent, and each member must refuse separately. The calls are
    // wrapped in functions so that they run one at a time inside errorOf, not while the list is
    // built.
    const std::vector<std::function<void()>> members = {
        [&] { request->Status(); },           [&] { request->StatusText(); },
        [&] { request->ResponseText(); },     [&] { request->ResponseBody(); },
        [&] { request->GetResponseHeader("Result"); },
    };
    for (const auto &member : members)
        EXPECT_EQ(errorOf(member), http::ErrorNumber::NotSent);
    // A request that was never opened is a different state with its own number: Send gives NotOpen
    // here, while the reply members above give NotSent.
    auto unopened = http::createRequest();
    EXPECT_EQ(errorOf([&] { unopened->Send(); }), http::ErrorNumber::NotOpen);
}

TEST_F(RequestTest, StatusTextAndBodyOfTheReply)
{
    struct Case
    {
        const char *what;
        Reply reply;
        int status;
        QString text;
    };
    // Four bytes, the last being 0xE9, which is "é" in ISO-8859-1 but not valid UTF-8 on its own.
    // The text comes out right only if the charset of the content type is used.
    const QByteArray latin1("caf\xe9", 4);
    Reply latin = Reply::text(latin1);
    latin.contentType = "text/plain; charset=ISO-8859-1";
    Reply noCharset = Reply::text(QStringLiteral("çå ऋ").toUtf8());
    noCharset.contentType = "application/octet-stream";
    const std::vector<Case> cases = {
        {"utf-8 text", Reply::text(QStringLiteral("Ünïcödé ऋ").toUtf8()), 200, QStringLiteral("Ünïcödé ऋ")},
        {"latin-1 charset", latin, 200, QStringLiteral("café")},
        {"no charset reads as utf-8", noCharset, 200, QStringLiteral("çå ऋ")},
        {"server error", Reply::text("Internal Server Error", 500), 500, "Internal Server Error"},
        {"empty body", Reply::text(QByteArray(), 204), 204, ""},
    };
    int code = 7100;
    for (const Case &c : cases) {
        // Each case gets its own code, 7101 to 7105, so no case can be answered by the handler of
        // an earlier one. The handler holds a copy of the reply because the server outlives the
        // local list of cases.
        server.registerCode(Server::MarketplacePath, ++code, [reply = c.reply](const ServiceRequest &) { return reply; });
        auto request = open();
        request->SetRequestHeader("SC", QString::number(code));
        request->Send();
        // A status of 500 is still a reply: Send does not raise, and status, text and body stay
        // readable. The same holds for the 404 below.
        EXPECT_EQ(request->Status(), c.status) << c.what;
        EXPECT_EQ(request->ResponseText(), c.text) << c.what;
        // The body is the raw bytes, independent of the charset: the latin-1 case gives "café" as
        // text but the original four bytes here.
        EXPECT_EQ(request->ResponseBody(), c.reply.body) << c.what;
    }

    auto missing = open("/no-such-path", "GET");
    missing->Send();
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_EQ(missing->StatusText(), "Not Found");
}

// The four limits bound their phases each on its own: a service that takes the request and then says
// nothing is given up at the receive limit, not at the four added up; the whole-call limit ends a call too.
TEST_F(RequestTest, StalledReplyEndsAtItsPhaseLimit)
{
    server.setStallLimit(20000);
    // The fault is tied to code 3028, the "SC" value that the requests below send.
    server.setFault(Server::MarketplacePath, 3028, makerweb::Fault::Stall);
    struct Case
    {
        const char *what;
        int phaseMs;
        int callMs;
        qint64 endsAtMs;
    };
    // In the first case each phase may take 400 ms, 1600 ms added up, and the call limit is too
    // far away to matter. In the second the phase limits are 0, meaning none, so only the call
    // limit of 400 ms can end the wait.
    for (const Case &c : {Case{"receive limit", 400, 120000, 400}, Case{"whole-call limit", 0, 400, 400}}) {
        SCOPED_TRACE(c.what);
        auto request = open();
        request->SetRequestHeader("SC", "3028");
        request->SetTimeouts(c.phaseMs, c.phaseMs, c.phaseMs, c.phaseMs);
        request->SetCallTimeout(c.callMs);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(errorOf([&] { request->Send(); }), http::ErrorNumber::Timeout);
        const qint64 elapsed = timer.elapsed();
        // The accepted window is 350 to 800 ms. The 50 ms below the limit allow for timer
        // rounding; the upper bound is half of the four phases added up.
        EXPECT_GE(elapsed, c.endsAtMs - 50);
        EXPECT_LT(elapsed, 2 * c.endsAtMs) << "the call must end at its limit, not at the four limits added up";
        EXPECT_EQ(errorOf([&] { request->Status(); }), http::ErrorNumber::NotSent);
    }
}

// The progress call-back runs while a service says nothing: answering false ends the call at once with
// Cancelled and keeps no reply; an exception it raises leaves Send as it was raised; one that goes on
// changes nothing of the reply.
TEST_F(RequestTest, ProgressCallBackRunsDuringAStallAndStopsTheCall)
{
    server.setStallLimit(20000);
    server.setFault(Server::MarketplacePath, 3028, makerweb::Fault::Stall);
    auto request = open();
    request->SetRequestHeader("SC", "3028");
    QElapsedTimer timer;
    int calls = 0;
    // Reads the timer by reference, so the timer must be started before Send. It answers true for
    // the first 300 ms and false from then on, which should end the call.
    request->SetProgress([&] {
        ++calls;
        return timer.elapsed() < 300;
    });
    timer.start();
    EXPECT_EQ(errorOf([&] { request->Send(); }), http::ErrorNumber::Cancelled);
    EXPECT_LT(timer.elapsed(), 1500);
    // Five calls within about 300 ms mean the call-back has to run roughly every 60 ms or more
    // often, even with no data arriving.
    EXPECT_GE(calls, 5) << "the call-back must keep running while nothing arrives";
    EXPECT_EQ(errorOf([&] { request->Status(); }), http::ErrorNumber::NotSent);

    // A type of the test's own, so that EXPECT_THROW passes only if Send lets this very exception
    // through, not one translated into a RuntimeError.
    struct Failure : std::runtime_error
    {
        Failure() : std::runtime_error("raised in the call-back") {}
    };
    request->SetProgress([] () -> bool { throw Failure(); });
    EXPECT_THROW(request->Send(), Failure);

    // The same request object is sent a third time, without another Open, after a cancelled and a
    // failed Send. It must still carry its "SC" header and deliver a normal reply.
    server.clearFaults();
    request->SetProgress([&] { return true; });
    request->Send();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->ResponseText(), "T");
}

// A reply larger than the request takes is refused as it arrives; one of exactly the limit is taken.
TEST_F(RequestTest, ReplyOverTheSizeLimitIsRefused)
{
    server.serveFile("/big.bin", QByteArray(5000, 'b'));
    struct Case
    {
        qint64 limit;
        qint32 error;
    };
    // The two limits sit on either side of the boundary: with 5000 bytes served, 4999 must refuse
    // and 5000 must accept.
    for (const Case &c : {Case{4999, http::ErrorNumber::ReplyTooLarge}, Case{5000, 0}}) {
        auto request = open("/big.bin", "GET");
        request->SetMaxReplySize(c.limit);
        try {
            request->Send();
            // Reached only when Send did not raise, so this fails the 4999 case if its reply was
            // taken. In the same way, the handler below fails the 5000 case if an error was
            // raised.
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(request->ResponseBody().size(), 5000);
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), QStringLiteral("The reply is larger than 4999 bytes and was not taken."));
            EXPECT_EQ(errorOf([&] { request->ResponseBody(); }), http::ErrorNumber::NotSent);
        }
    }
    // Zero is refused as an argument; it does not mean "no limit".
    EXPECT_EQ(errorOf([&] { open()->SetMaxReplySize(0); }), ErrorNumber::InvalidProcedureCall);
}

TEST_F(RequestTest, HeaderValueWithALineBreakIsRefusedBeforeSending)
{
    // Carriage return, line feed and the zero character are each tried alone, since any one of
    // them is enough for refusal. The length passed to fromUtf16 keeps the character after the
    // embedded zero.
    const std::vector<QString> values = {
        "a\rb", "a\nb", "secret\r\nX-Injected: 1", QString::fromUtf16(u"a\0b", 3), "\n",
    };
    for (const QString &value : values) {
        server.clearRequests();
        auto request = open();
        request->SetRequestHeader("SC", "3028");
        try {
            request->SetRequestHeader("Token", value);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), http::ErrorNumber::InvalidHeader);
            EXPECT_FALSE(e.description().contains("secret")) << "the error text must not repeat the value";
        }
        // The refusal comes from SetRequestHeader itself, before Send, so the server has seen
        // nothing yet.
        EXPECT_TRUE(server.requests().isEmpty());

        // The refused header is not kept: what goes out afterwards carries no trace of it.
        request->Send();
        const auto recorded = server.requests();
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_FALSE(recorded[0].hasHeader("Token"));
        EXPECT_FALSE(recorded[0].hasHeader("X-Injected"));
    }
}

TEST_F(RequestTest, InvalidHeaderNamesAreRefused)
{
    auto request = open();
    // An empty name, a space, a colon, a non-ASCII letter and a line break. A colon ends the name
    // on the wire, so "a:b" would arrive as header "a" with a different value.
    for (const QString &name : {QString(), QString("Two Words"), QString("a:b"), QString("Naïve"), QString("x\r\ny")})
        EXPECT_EQ(errorOf([&] { request->SetRequestHeader(name, "v"); }), http::ErrorNumber::InvalidHeader)
            << name.toStdString();
}

TEST_F(RequestTest, OnlyHttpAddressesOpen)
{
    auto request = http::createRequest();
    // Covers other schemes, an address without a host, text that is no address, and a line break
    // that would start a header line of its own.
    const QStringList refused = {"ftp://127.0.0.1/x", "file:///etc/passwd", "http://", "not a url",
                                 "http://127.0.0.1/a\r\nHost: evil", "gopher://127.0.0.1/"};
    for (const QString &url : refused)
        EXPECT_EQ(errorOf([&] { request->Open("GET", url); }), http::ErrorNumber::InvalidUrl) << url.toStdString();
    // The address is valid here; the space in the method causes the refusal, which shares the
    // InvalidUrl number.
    EXPECT_EQ(errorOf([&] { request->Open("GE T", server.baseUrl()); }), http::ErrorNumber::InvalidUrl);
}

TEST_F(RequestTest, InvalidTimeoutsAreRefused)
{
    auto request = open();
    EXPECT_EQ(errorOf([&] { request->SetTimeouts(-1, 1000, 0, 1000); }), ErrorNumber::InvalidProcedureCall);
    // Zero is allowed for a phase but not for the whole call, so a request can't be left without
    // any time limit.
    EXPECT_EQ(errorOf([&] { request->SetCallTimeout(0); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { request->SetTimeouts(0, 0, 0, 0); }), 0) << "0: no limit of the phase's own";
    const http::Timeouts defaults;
    EXPECT_GT(defaults.connectMs, 0);
    EXPECT_EQ(defaults.callMs, 120000);
}

TEST_F(RequestTest, TransportFailuresHaveTheirNumbers)
{
    server.serveFile("/cut.bin", QByteArray(100000, 'x'), 1000);
    auto cut = open("/cut.bin", "GET");
    // A transfer that breaks off after the connection was made has a different number from the
    // case below, where no connection comes about.
    EXPECT_EQ(errorOf([&] { cut->Send(); }), http::ErrorNumber::ConnectionError);

    // The address is taken while the server still runs; once it has stopped, nothing listens on
    // that port and connecting fails.
    const QString address = server.serviceUrl(Server::MarketplacePath);
    server.stop();
    auto refused = http::createRequest();
    refused->Open("POST", address);
    refused->SetTimeouts(0, 2000, 0, 2000);
    EXPECT_EQ(errorOf([&] { refused->Send(); }), http::ErrorNumber::CannotConnect);
}

// Request headers carry the client secret and tokens: a redirect keeps them only on the same origin (scheme,
// host and port), so a reply that points elsewhere never receives them.
TEST_F(RequestTest, RedirectCarriesTheHeadersOnlyToTheSameOrigin)
{
    Server other;
    landOnBoth(other);
    struct Case
    {
        const char *what;
        Server *target;
        bool keepsHeaders;
    };
    for (const Case &c : {Case{"same origin", &server, true}, Case{"another port", &other, false}}) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        other.clearRequests();
        const QString location = c.target->baseUrl() + "/landing";
        // Registered again on each pass so that "/moved" points to the target of the current case.
        server.handlePath("/moved", [location](const ServiceRequest &) {
            return Reply::text("moved", 302).withHeader("Location", location);
        });
        auto request = open("/moved", "GET");
        request->SetRequestHeader("ClientSecret", "s3cr3t");
        request->SetRequestHeader("SC", "3005");
        request->Send();
        // Send follows the redirect itself, so the caller sees the final 200 and never the 302.
        EXPECT_EQ(request->Status(), 200);
        EXPECT_EQ(request->ResponseText(), "landed");
        const auto arrived = c.target->requests();
        ASSERT_FALSE(arrived.isEmpty());
        // With the same origin, one server records both "/moved" and "/landing", so the last
        // request is the one to check.
        EXPECT_EQ(arrived.last().path, "/landing");
        EXPECT_EQ(arrived.last().hasHeader("ClientSecret"), c.keepsHeaders);
        EXPECT_EQ(arrived.last().hasHeader("SC"), c.keepsHeaders);
    }
    server.handlePath("/elsewhere", [](const ServiceRequest &) {
        return Reply::text("moved", 302).withHeader("Location", "ftp://127.0.0.1/file");
    });
    auto request = open("/elsewhere", "GET");
    // The address rule of Open also holds for redirect targets: a Location with another scheme
    // raises the same error.
    EXPECT_EQ(errorOf([&] { request->Send(); }), http::ErrorNumber::InvalidUrl);
}

// 307 and 308 repeat a request with its body: a POST's body (a password, a token) follows such a redirect
// on its own origin only; to another origin the redirect is refused and nothing reaches it. A GET carries
// nothing and may go there.
TEST_F(RequestTest, RedirectRepeatingABodyStaysOnTheOrigin)
{
    Server other;
    landOnBoth(other);
    struct Case
    {
        int status;
        const char *method;
        bool sameOrigin;
        bool follows;
    };
    // The PUT row shows that the rule is not limited to POST, and the GET row that crossing to
    // another origin is allowed when there is no body to repeat.
    const std::vector<Case> cases = {
        {307, "POST", false, false}, {308, "POST", false, false}, {307, "PUT", false, false},
        {307, "POST", true, true},   {308, "POST", true, true},   {307, "GET", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.status).arg(c.method).arg(c.sameOrigin).toStdString());
        server.clearRequests();
        other.clearRequests();
        const QString location = (c.sameOrigin ? server.baseUrl() : other.baseUrl()) + "/landing";
        server.handlePath("/moved", [location, status = c.status](const ServiceRequest &) {
            return Reply::text("moved", status).withHeader("Location", location);
        });
        auto request = open("/moved", c.method);
        request->SetRequestHeader("SC", "5001");
        const bool get = QString::compare(c.method, "GET") == 0;
        const QByteArray body = get ? QByteArray() : QByteArray("{\"password\":\"pw\"}");
        if (body.isEmpty())
            EXPECT_EQ(errorOf([&] { request->Send(); }), 0);
        else
            EXPECT_EQ(errorOf([&] { request->Send(body); }), c.follows ? 0 : http::ErrorNumber::InvalidUrl);
        const auto landed = (c.sameOrigin ? server : other).requests();
        // A request recorded at the origin may be just "/moved", so the path is checked as well.
        // The empty check comes first because last() needs at least one element.
        const bool reached = !landed.isEmpty() && landed.last().path == "/landing";
        EXPECT_EQ(reached, c.follows);
        if (reached) {
            // The method must survive along with the body; a POST turned into a GET, as clients
            // commonly do on a 302, would fail here.
            EXPECT_EQ(landed.last().method, QString::fromLatin1(c.method));
            EXPECT_EQ(landed.last().body, body);
            EXPECT_EQ(request->ResponseText(), "landed");
        } else {
            // After a refused redirect, not even the 307 or 308 itself is kept as a reply.
            EXPECT_EQ(errorOf([&] { request->Status(); }), http::ErrorNumber::NotSent);
        }
    }
}

TEST_F(RequestTest, InstalledFactoryReplacesTheRealObject)
{
    int made = 0;
    {
        // The factory is in force only while this object lives. The simple request made inside the
        // block is counted and the one made after it is not, so the count stays at 1.
        http::ScopedRequestFactory scope([&](http::RequestKind kind) {
            ++made;
            EXPECT_EQ(kind, http::RequestKind::Simple);
            return http::createCurlRequest(kind);
        });
        http::createSimpleRequest();
    }
    http::createRequest();
    EXPECT_EQ(made, 1);
}

// A TLS server whose certificate no authority signed: a client that verifies certificates must refuse it
// (one that did not would get the server's status page).
TEST(RequestTls, UnverifiableCertificateIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    // The certificate names the loopback address the client connects to, so a mismatched name
    // can't be the cause of the refusal; only the missing authority is left. "-nodes" leaves the
    // key unencrypted, so the server starts without asking for a passphrase.
    ASSERT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                            cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                            "subjectAltName=IP:127.0.0.1"}),
              0);
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system choose a free port, which is then read from the server's ACCEPT line.
    server.start("openssl", {"s_server", "-accept", "127.0.0.1:0", "-cert", cert, "-key", key, "-www"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QString port;
    const QRegularExpression accept(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
    QString output;
    // Output may arrive in pieces, so it is collected and searched as a whole each time. The loop
    // ends when the port is found, or when nothing more arrives within 10 seconds.
    while (port.isEmpty() && server.waitForReadyRead(10000)) {
        output += QString::fromLatin1(server.readAll());
        const auto match = accept.match(output);
        if (match.hasMatch())
            port = match.captured(1);
    }
    ASSERT_FALSE(port.isEmpty()) << output.toStdString();

    auto request = http::createRequest();
    request->Open("GET", QStringLiteral("https://127.0.0.1:%1/").arg(port));
    request->SetTimeouts(0, 5000, 0, 5000);
    qint32 number = 0;
    try {
        request->Send();
    } catch (const RuntimeError &e) {
        number = e.number();
    }
    // If the certificate had been accepted, the number would still be 0 and this would fail.
    EXPECT_EQ(number, http::ErrorNumber::SecureFailure);
    // The openssl server runs until it is killed. Waiting for its end keeps it from outliving the
    // process object and the temporary directory that holds its key.
    server.kill();
    server.waitForFinished();
}

} // namespace
