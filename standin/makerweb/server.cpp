#include "server.h"

#include "services.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHash>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vendora::makerweb {

const QString Server::MarketplacePath = QStringLiteral("/MWSServices.ashx");
const QString Server::UpdatePath = QStringLiteral("/PWSServices.ashx");
const QString Server::HostProductPath = QStringLiteral("/TWSServices.ashx");
const QString Server::ShortenerPath = QStringLiteral("/api-create.php");

// ---- requests and replies

bool ServiceRequest::hasHeader(const QString &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ServiceRequest::header(const QString &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QString();
}

std::optional<qint32> ServiceRequest::number(const QString &name) const
{
    bool ok = false;
    const qint32 n = header(name).toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

QStringList ServiceRequest::headerNames() const
{
    QStringList names;
    for (const auto &h : headers)
        names.append(h.first);
    return names;
}

QString ServiceRequest::rawQuery() const
{
    const qsizetype q = target.indexOf(u'?');
    return q < 0 ? QString() : target.mid(q + 1);
}

Reply &Reply::withHeader(const QString &name, const QString &value)
{
    headers.append({name, value});
    return *this;
}

Reply Reply::text(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

Reply Reply::json(const QByteArray &body)
{
    Reply r = success();
    r.body = body;
    r.contentType = "application/json; charset=utf-8";
    return r;
}

Reply Reply::success()
{
    Reply r;
    r.withHeader(QStringLiteral("Result"), QStringLiteral("T"));
    return r;
}

Reply Reply::refusal(const QString &description)
{
    Reply r;
    r.withHeader(QStringLiteral("Result"), QStringLiteral("F"));
    r.withHeader(QStringLiteral("Description"), description);
    return r;
}

namespace {

// The raw bytes of the request being served on this thread, kept by the stream below: the parsed headers
// of the HTTP library are sorted by name, so the arrival order is read from the raw head instead.
thread_local const std::string *t_rawRequest = nullptr;

HeaderList headersInArrivalOrder(const std::string &raw)
{
    HeaderList list;
    const size_t end = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, end == std::string::npos ? raw.size() : end);
    size_t pos = head.find("\r\n"); // skip the request line
    while (pos != std::string::npos) {
        const size_t start = pos + 2;
        const size_t next = head.find("\r\n", start);
        const std::string line = head.substr(start, next == std::string::npos ? std::string::npos : next - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            list.append({QString::fromLatin1(line.substr(0, colon)).trimmed(),
                         QString::fromUtf8(line.substr(colon + 1)).trimmed()});
        }
        pos = next;
    }
    return list;
}

class RecordingSocketStream final : public httplib::Stream
{
public:
    RecordingSocketStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs)
        : m_sock(sock), m_readTimeoutMs(readTimeoutMs), m_writeTimeoutMs(writeTimeoutMs)
    {
    }

    bool is_readable() const override { return waitFor(POLLIN, m_readTimeoutMs); }
    bool is_writable() const override { return waitFor(POLLOUT, m_writeTimeoutMs); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (!is_readable())
            return -1;
        const ssize_t n = ::recv(m_sock, ptr, size, 0);
        if (n > 0)
            raw.append(ptr, size_t(n));
        return n;
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        return ::send(m_sock, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { address(false, ip, port); }
    socket_t socket() const override { return m_sock; }

    std::string raw;

private:
    bool waitFor(short events, int timeoutMs) const
    {
        pollfd p{m_sock, events, 0};
        return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & events);
    }

    void address(bool remote, std::string &ip, int &port) const
    {
        sockaddr_in addr{};
        socklen_t len = sizeof(addr);
        const int rc = remote ? ::getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len)
                              : ::getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len);
        char text[INET_ADDRSTRLEN] = {};
        if (rc == 0 && ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text))) {
            ip = text;
            port = ntohs(addr.sin_port);
        }
    }

    socket_t m_sock;
    int m_readTimeoutMs;
    int m_writeTimeoutMs;
};

// One request per connection, read through the recording stream. The service's clients open a new
// connection for every call, so keep-alive is not needed.
class RecordingHttpServer final : public httplib::Server
{
private:
    bool process_and_close_socket(socket_t sock) override
    {
        RecordingSocketStream stream(sock, int(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                                     int(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
        t_rawRequest = &stream.raw;
        bool closed = false;
        const bool ok = process_request(stream, true, closed, [](httplib::Request &) {});
        t_rawRequest = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

QByteArray blockingPage()
{
    return QByteArrayLiteral("<html><head><title>Website blocked</title></head><body>"
                             "<h1>Website blocked</h1>"
                             "<p>This page was blocked by malwarebytes web protection because it may be unsafe.</p>"
                             "</body></html>");
}

} // namespace

// ---- the server

struct Server::Impl
{
    struct CodeService
    {
        QHash<int, Handler> handlers;
        QHash<int, Fault> faults;
    };

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    int stallLimitMs = 30000;

    std::map<QString, Handler> paths;
    std::map<QString, CodeService> services;

    bool recording = false;
    QList<RecordedRequest> recorded;

    std::unique_ptr<RecordingHttpServer> http;
    std::thread thread;
    quint16 port = 0;

    void mountService(const QString &path)
    {
        if (services.count(path))
            return;
        services[path];
        paths[path] = [this, path](const ServiceRequest &request) { return serveCode(path, request); };
    }

    Reply serveCode(const QString &servicePath, const ServiceRequest &request)
    {
        bool isNumber = false;
        const int code = request.header(QStringLiteral("SC")).trimmed().toInt(&isNumber);
        Handler handler;
        Fault fault = Fault::None;
        int stallMs = 0;
        {
            std::lock_guard lock(mutex);
            const CodeService &service = services[servicePath];
            if (isNumber) {
                handler = service.handlers.value(code);
                fault = service.faults.value(code, Fault::None);
            }
            stallMs = stallLimitMs;
        }
        switch (fault) {
        case Fault::ServerError:
            return Reply::text("Internal Server Error", 500);
        case Fault::BlockingPage: {
            Reply r = Reply::text(blockingPage());
            r.contentType = "text/html; charset=utf-8";
            return r;
        }
        case Fault::MalformedJson:
            return Reply::json(QByteArrayLiteral(R"({"code":200,"message":"Success","data":[{"order_id":"40)"));
        case Fault::Stall: {
            std::unique_lock lock(mutex);
            stopped.wait_for(lock, std::chrono::milliseconds(stallMs), [this] { return stopping; });
            return Reply::success();
        }
        case Fault::None:
            break;
        }
        if (!isNumber)
            return Reply::refusal(QStringLiteral("No service code was given."));
        if (!handler)
            return Reply::refusal(QStringLiteral("Unknown service code %1.").arg(code));
        return handler(request);
    }

    void serve(const httplib::Request &req, httplib::Response &res)
    {
        ServiceRequest request;
        request.method = QString::fromStdString(req.method);
        request.path = QString::fromStdString(req.path);
        request.target = QString::fromStdString(req.target);
        request.body = QByteArray::fromStdString(req.body);
        if (t_rawRequest) {
            request.headers = headersInArrivalOrder(*t_rawRequest);
        } else {
            for (const auto &[name, value] : req.headers)
                request.headers.append({QString::fromStdString(name), QString::fromStdString(value)});
        }

        Handler handler;
        {
            std::lock_guard lock(mutex);
            if (recording)
                recorded.append(request);
            auto it = paths.find(request.path);
            if (it != paths.end())
                handler = it->second;
        }

        Reply reply = handler ? handler(request) : Reply::text("Not Found", 404);
        res.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            res.set_header(name.toStdString(), value.toStdString());
        const std::string contentType = reply.contentType.toStdString();
        if (reply.cutAfterBytes < 0) {
            res.set_content(reply.body.toStdString(), contentType);
            return;
        }
        // Announces the whole length but stops after the cut: the client sees the connection end early.
        const auto body = std::make_shared<std::string>(reply.body.toStdString());
        const size_t cut = size_t(qMin<qint64>(reply.cutAfterBytes, qint64(body->size())));
        const bool stall = reply.stallAtCut;
        res.set_content_provider(body->size(), contentType,
                                 [this, body, cut, stall](size_t offset, size_t length, httplib::DataSink &sink) {
                                     if (offset >= cut) {
                                         if (stall) {
                                             std::unique_lock lock(mutex);
                                             stopped.wait_for(lock, std::chrono::milliseconds(stallLimitMs),
                                                              [this] { return stopping; });
                                         }
                                         return false;
                                     }
                                     sink.write(body->data() + offset, std::min(length, cut - offset));
                                     return true;
                                 });
    }
};

Server::Server() : d(std::make_unique<Impl>())
{
    d->mountService(MarketplacePath);
    d->mountService(UpdatePath);
    d->mountService(HostProductPath);
    installDefaultServices(*this);
}

Server::~Server()
{
    stop();
}

void Server::start(quint16 port)
{
    if (isRunning())
        return;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = false;
    }
    auto http = std::make_unique<RecordingHttpServer>();
    Impl *impl = d.get();
    const auto serve = [impl](const httplib::Request &req, httplib::Response &res) { impl->serve(req, res); };
    http->Get(".*", serve);
    http->Post(".*", serve);
    http->Put(".*", serve);
    http->Delete(".*", serve);
    http->Patch(".*", serve);
    http->set_payload_max_length(64 * 1024 * 1024);

    int bound = 0;
    if (port == 0)
        bound = http->bind_to_any_port("127.0.0.1");
    else
        bound = http->bind_to_port("127.0.0.1", port) ? port : -1;
    if (bound <= 0)
        throw std::runtime_error("makerweb: cannot listen on 127.0.0.1:" + std::to_string(port));

    d->port = quint16(bound);
    d->http = std::move(http);
    // Connections made before the loop starts wait in the backlog, but the HTTP library's stop() does
    // nothing until its loop is running: a stop() that came earlier would leave the loop serving forever
    // and the join in stop() waiting for it. So start() returns only once the loop runs (or has ended).
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    d->thread = std::thread([server = d->http.get(), ended] {
        server->listen_after_bind();
        ended->store(true);
    });
    while (!d->http->is_running() && !ended->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Server::stop()
{
    if (!d->http)
        return;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->stopped.notify_all();
    d->http->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->http.reset();
}

bool Server::isRunning() const
{
    return bool(d->http);
}

quint16 Server::port() const
{
    return d->port;
}

QString Server::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString Server::serviceUrl(const QString &path) const
{
    return baseUrl() + path + u'?';
}

void Server::handlePath(const QString &path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->paths[path] = std::move(handler);
}

void Server::registerCode(const QString &servicePath, int code, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->mountService(servicePath);
    d->services[servicePath].handlers.insert(code, std::move(handler));
}

bool Server::hasCode(const QString &servicePath, int code) const
{
    std::lock_guard lock(d->mutex);
    auto it = d->services.find(servicePath);
    return it != d->services.end() && it->second.handlers.contains(code);
}

void Server::setFault(const QString &servicePath, int code, Fault fault)
{
    std::lock_guard lock(d->mutex);
    d->mountService(servicePath);
    if (fault == Fault::None)
        d->services[servicePath].faults.remove(code);
    else
        d->services[servicePath].faults.insert(code, fault);
}

void Server::clearFaults()
{
    std::lock_guard lock(d->mutex);
    for (auto &[path, service] : d->services)
        service.faults.clear();
}

void Server::setStallLimit(int ms)
{
    std::lock_guard lock(d->mutex);
    d->stallLimitMs = ms;
}

void Server::serveFile(const QString &path, const QByteArray &bytes, qint64 cutAfterBytes)
{
    handlePath(path, [bytes, cutAfterBytes](const ServiceRequest &) {
        Reply r = Reply::text(bytes);
        r.contentType = "application/octet-stream";
        r.cutAfterBytes = cutAfterBytes;
        return r;
    });
}

void Server::setRecording(bool on)
{
    std::lock_guard lock(d->mutex);
    d->recording = on;
}

QList<RecordedRequest> Server::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->recorded;
}

void Server::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->recorded.clear();
}

} // namespace vendora::makerweb
