#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The stand-in maker web services: one HTTP server on the loopback address. Services whose operation is
// chosen by the "SC" request header (the marketplace, update and host-product services) keep a registry of
// handlers keyed by service code; other paths (the link shortener, file downloads) get a handler of their
// own. Faults can be switched on per service code, and every request can be recorded as it arrived.
namespace vendora::makerweb {

using HeaderList = QList<QPair<QString, QString>>;

// One request as it arrived: headers in arrival order, with their names as sent.
struct ServiceRequest
{
    QString method;
    QString path;   // without the query
    QString target; // the request target as sent (path, "?" and query)
    HeaderList headers;
    QByteArray body;

    bool hasHeader(const QString &name) const;
    QString header(const QString &name) const; // the first of that name, letter case ignored; "" when absent
    // A whole number in a header; nullopt when the header is missing or holds anything else.
    std::optional<qint32> number(const QString &name) const;
    QStringList headerNames() const;
    // The request target's text after the first "?", as sent (not decoded); "" when none.
    QString rawQuery() const;
};

using RecordedRequest = ServiceRequest;

struct Reply
{
    int status = 200;
    HeaderList headers; // sent in addition to Content-Type and Content-Length
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    // When 0 or more, the connection is cut after that many body bytes (an interrupted transfer).
    qint64 cutAfterBytes = -1;
    // With cutAfterBytes: instead of cutting there, the reply stops sending and waits (up to the stall
    // limit, or until the server stops) before the connection ends (a stalled transfer).
    bool stallAtCut = false;

    Reply &withHeader(const QString &name, const QString &value);

    static Reply text(const QByteArray &body, int status = 200);
    static Reply json(const QByteArray &body);
    // The service's answer convention: header "Result" "T", or "F" with a "Description".
    static Reply success();
    static Reply refusal(const QString &description);
};

using Handler = std::function<Reply(const ServiceRequest &)>;

// A fault a service code can be switched to instead of its normal answer.
enum class Fault {
    None,
    ServerError,   // status 500
    BlockingPage,  // a security product's blocking page (HTML, status 200, no "Result" header)
    Stall,         // answers only after the stall limit (or when the server stops)
    MalformedJson, // "Result" "T" with a JSON body cut off in the middle
};

class Server
{
public:
    static const QString MarketplacePath; // "/MWSServices.ashx"
    static const QString UpdatePath;      // "/PWSServices.ashx"
    static const QString HostProductPath; // "/TWSServices.ashx"
    static const QString ShortenerPath;   // "/api-create.php"

    // A server with the marketplace, update and host-product services mounted and the codes every run
    // needs registered (the availability tests).
    Server();
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Listens on 127.0.0.1 (port 0: an ephemeral port) and serves on its own thread. Raises
    // std::runtime_error when the port cannot be bound.
    void start(quint16 port = 0);
    // Stops serving; stalled replies end at once. Safe to call twice.
    void stop();
    bool isRunning() const;

    quint16 port() const;
    QString baseUrl() const;                        // "http://127.0.0.1:<port>"
    QString serviceUrl(const QString &path) const; // baseUrl() + path + "?": a service address

    // A handler for every request to that exact path (any method); replaces one there was.
    void handlePath(const QString &path, Handler handler);
    // A handler for one service code of the "SC" service at servicePath (mounted on first use).
    void registerCode(const QString &servicePath, int code, Handler handler);
    bool hasCode(const QString &servicePath, int code) const;

    void setFault(const QString &servicePath, int code, Fault fault);
    void clearFaults();
    // How long a stalled reply waits at most (default 30 s); keep it above the client's time-out.
    void setStallLimit(int ms);

    // Serves bytes at a path with status 200 (a download); cutAfterBytes >= 0 cuts the connection there.
    void serveFile(const QString &path, const QByteArray &bytes, qint64 cutAfterBytes = -1);

    void setRecording(bool on);
    QList<RecordedRequest> requests() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vendora::makerweb
