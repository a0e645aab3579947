#include "platform/http/request.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>

#include <exception>
#include <mutex>
#include <utility>

namespace vendora::http {

namespace {

const QString kSource = QStringLiteral("HttpRequest");

void ensureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isTokenChar(QChar c)
{
    if (c.unicode() > 126 || c.unicode() <= 32)
        return false;
    static const QString separators = QStringLiteral("()<>@,;:\\\"/[]?={}");
    return !separators.contains(c);
}

bool isToken(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

bool holdsLineBreakOrNul(const QString &text)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return true;
    }
    return false;
}

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

[[noreturn]] void raise(qint32 number, const QString &description)
{
    throw RuntimeError(number, kSource, description);
}

// The no-proxy list of the environment with the loopback names added: a call to a service on this machine
// never goes through a proxy.
QByteArray noProxyList()
{
    QByteArray list = qgetenv("no_proxy");
    if (list.isEmpty())
        list = qgetenv("NO_PROXY");
    if (list.trimmed() == "*")
        return list.trimmed();
    if (!list.isEmpty())
        list += ',';
    list += "localhost,127.0.0.1,::1";
    return list;
}

class CurlRequest final : public Request
{
public:
    CurlRequest() = default;

    void Open(const QString &method, const QString &url) override
    {
        if (!isToken(method))
            raise(ErrorNumber::InvalidUrl, QStringLiteral("The request method is not valid."));
        if (holdsLineBreakOrNul(url))
            raise(ErrorNumber::InvalidUrl, QStringLiteral("The address holds a line break or a NUL character."));
        const QUrl parsed(url, QUrl::StrictMode);
        const QString scheme = parsed.scheme().toLower();
        if (!parsed.isValid() || (scheme != u"http" && scheme != u"https") || parsed.host().isEmpty())
            raise(ErrorNumber::InvalidUrl, QStringLiteral("The address is not a valid http or https address."));
        m_method = method.toUpper();
        m_url = url.toUtf8();
        m_headers.clear();
        m_opened = true;
        resetReply();
    }

    void SetRequestHeader(const QString &name, const QString &value) override
    {
        if (!isToken(name))
            raise(ErrorNumber::InvalidHeader, QStringLiteral("The request header name \"%1\" is not valid.")
                                                  .arg(name.left(64).simplified()));
        if (holdsLineBreakOrNul(value))
            raise(ErrorNumber::InvalidHeader, QStringLiteral("The value of request header \"%1\" holds a line break or a "
                                                             "NUL character and was refused.")
                                                  .arg(name));
        for (auto &header : m_headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
                header.second = value;
                return;
            }
        }
        m_headers.append({name, value});
    }

    void SetTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs) override
    {
        if (resolveMs < 0 || connectMs < 0 || sendMs < 0 || receiveMs < 0)
            raise(vendora::ErrorNumber::InvalidProcedureCall, QStringLiteral("The time-outs are not valid."));
        m_timeouts.resolveMs = resolveMs;
        m_timeouts.connectMs = connectMs;
        m_timeouts.sendMs = sendMs;
        m_timeouts.receiveMs = receiveMs;
    }

    void SetCallTimeout(int callMs) override
    {
        if (callMs <= 0)
            raise(vendora::ErrorNumber::InvalidProcedureCall, QStringLiteral("The time-out is not valid."));
        m_timeouts.callMs = callMs;
    }

    void SetMaxReplySize(qint64 bytes) override
    {
        if (bytes <= 0)
            raise(vendora::ErrorNumber::InvalidProcedureCall, QStringLiteral("The reply size limit is not valid."));
        m_maxReplyBytes = bytes;
    }

    void SetProgress(Progress progress) override { m_progress = std::move(progress); }

    void Send() override { perform(QByteArray(), false); }
    void Send(const QString &body) override { perform(body.toUtf8(), true); }
    void Send(const QByteArray &body) override { perform(body, true); }

    int Status() const override
    {
        requireReply();
        return m_status;
    }

    QString StatusText() const override
    {
        requireReply();
        return m_statusText;
    }

    QString GetResponseHeader(const QString &name) const override
    {
        requireReply();
        for (const auto &header : m_responseHeaders) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        }
        raise(ErrorNumber::HeaderNotFound, QStringLiteral("The requested header was not found"));
    }

    QString GetAllResponseHeaders() const override
    {
        requireReply();
        QString all;
        for (const auto &header : m_responseHeaders)
            all += header.first + QStringLiteral(": ") + header.second + QStringLiteral("\r\n");
        return all;
    }

    QString ResponseText() const override
    {
        requireReply();
        QString contentType;
        for (const auto &header : m_responseHeaders) {
            if (header.first.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) == 0)
                contentType = header.second;
        }
        QByteArray charset;
        for (const QString &part : contentType.split(u';')) {
            const QString p = part.trimmed();
            if (p.startsWith(QStringLiteral("charset="), Qt::CaseInsensitive))
                charset = p.mid(8).remove(u'"').trimmed().toLatin1();
        }
        QStringDecoder decoder(charset.isEmpty() ? QByteArray("UTF-8") : charset);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        return decoder.decode(m_body);
    }

    QByteArray ResponseBody() const override
    {
        requireReply();
        return m_body;
    }

private:
    void resetReply()
    {
        m_received = false;
        m_status = 0;
        m_statusText.clear();
        m_responseHeaders.clear();
        m_body.clear();
    }

    void requireReply() const
    {
        if (!m_received)
            raise(ErrorNumber::NotSent, QStringLiteral("No reply has been received for this request."));
    }

    static size_t onBody(char *data, size_t size, size_t count, void *selfPtr)
    {
        auto *self = static_cast<CurlRequest *>(selfPtr);
        const qint64 n = qint64(size * count);
        self->m_bytesArrived += n;
        // Refused as it arrives, so a reply of any size never takes more memory than the limit.
        if (qint64(self->m_body.size()) + n > self->m_maxReplyBytes) {
            self->m_tooLarge = true;
            return 0; // libcurl ends the transfer with a write error
        }
        self->m_body.append(data, qsizetype(n));
        return size_t(n);
    }

    // libcurl calls it on every turn of the transfer loop (every 20 ms at the least, see run()), data or not.
    static int onProgress(void *selfPtr, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto *self = static_cast<CurlRequest *>(selfPtr);
        // Nothing may leave a C call-back: an exception is carried past libcurl and raised after it.
        try {
            if (!self->m_progress || self->m_progress())
                return 0;
        } catch (...) {
            self->m_progressError = std::current_exception();
        }
        self->m_cancelled = true;
        return 1; // libcurl ends the transfer with CURLE_ABORTED_BY_CALLBACK
    }

    static size_t onHeader(char *data, size_t size, size_t count, void *selfPtr)
    {
        auto *self = static_cast<CurlRequest *>(selfPtr);
        self->m_bytesArrived += qint64(size * count);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/")) {
            // A new status line (after a redirect or an interim reply): only the last reply's headers count.
            self->m_responseHeaders.clear();
            self->m_body.clear();
            const QList<QByteArray> parts = line.split(' ');
            self->m_statusText = parts.size() > 2 ? QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2))
                                                  : QString();
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            self->m_responseHeaders.append({QString::fromLatin1(line.left(colon).trimmed()),
                                            QString::fromUtf8(line.mid(colon + 1).trimmed())});
        }
        return size * count;
    }

    void perform(const QByteArray &body, bool withBody)
    {
        if (!m_opened)
            raise(ErrorNumber::NotOpen, QStringLiteral("The request has not been opened."));
        resetReply();
        ensureCurlInitialised();

        // Two header lists: the caller's headers in the order set, and none at all. A blank value goes as
        // "Name;", which is how libcurl sends a header with an empty value (a "Name:" entry would remove the
        // header instead).
        struct curl_slist *headers = nullptr;
        struct curl_slist *bare = nullptr;
        auto freeLists = qScopeGuard([&headers, &bare] {
            curl_slist_free_all(headers);
            curl_slist_free_all(bare);
        });
        bool hasExpect = false;
        for (const auto &header : m_headers) {
            QByteArray line = header.first.toLatin1();
            if (isBlank(header.second))
                line += ';';
            else
                line += ": " + header.second.toUtf8();
            headers = curl_slist_append(headers, line.constData());
            if (header.first.compare(QStringLiteral("Expect"), Qt::CaseInsensitive) == 0)
                hasExpect = true;
        }
        if (!hasExpect)
            headers = curl_slist_append(headers, "Expect:"); // no "100-continue" round trip before larger bodies
        bare = curl_slist_append(bare, "Expect:");

        // Redirects are followed here rather than by libcurl, which would send every header set to whatever
        // host a reply points at: the headers carry the client secret and tokens, so they go only to the
        // origin (scheme, host and port) the request was opened on.
        const QUrl origin(QString::fromUtf8(m_url));
        const bool secure = origin.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
        QByteArray url = m_url;
        QString method = m_method;
        QByteArray payload = body;
        bool hasPayload = withBody;
        QElapsedTimer clock;
        clock.start();
        for (int redirects = 0;; ++redirects) {
            const qint64 left = qint64(m_timeouts.callMs) - clock.elapsed();
            if (left <= 0)
                raise(ErrorNumber::Timeout, QStringLiteral("The operation timed out"));
            const bool atOrigin = sameOrigin(QUrl(QString::fromUtf8(url)), origin);
            QByteArray next;
            const int status = hop(url, method, payload, hasPayload, atOrigin ? headers : bare, left, next);
            const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
            if (!redirect || next.isEmpty()) {
                m_status = status;
                m_received = true;
                return;
            }
            if (redirects == 10) {
                resetReply();
                raise(ErrorNumber::ConnectionError, QStringLiteral("The request was redirected too many times"));
            }
            const QUrl target(QString::fromUtf8(next), QUrl::StrictMode);
            const QString scheme = target.scheme().toLower();
            // 307 and 308 repeat the request as it was, body included: the body may carry what the headers
            // do (a password, a token), so it goes to no other origin either.
            const bool repeatsBody = (status == 307 || status == 308)
                                     && (hasPayload || (method != u"GET" && method != u"HEAD"));
            if (!target.isValid() || target.host().isEmpty() || (scheme != u"https" && (secure || scheme != u"http"))
                || (repeatsBody && !sameOrigin(target, origin))) {
                resetReply();
                raise(ErrorNumber::InvalidUrl, QStringLiteral("The reply redirected the request to an address that is not allowed"));
            }
            // As browsers do: 303 asks for a GET, and a POST answered by 301 or 302 is repeated as a GET;
            // 307 and 308 repeat the request as it was.
            if ((status == 303 && method != u"HEAD") || ((status == 301 || status == 302) && method == u"POST")) {
                method = QStringLiteral("GET");
                payload.clear();
                hasPayload = false;
            }
            url = next;
        }
    }

    static bool sameOrigin(const QUrl &a, const QUrl &b)
    {
        return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
               && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
               && a.port(defaultPort(a)) == b.port(defaultPort(b));
    }

    static int defaultPort(const QUrl &url) { return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80; }

    // One request and its reply; returns the status and, for a redirect, the address it points at.
    int hop(const QByteArray &url, const QString &method, const QByteArray &body, bool withBody, curl_slist *headers,
            qint64 timeLeftMs, QByteArray &redirectUrl)
    {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        if (!curl)
            raise(ErrorNumber::CannotConnect, QStringLiteral("The HTTP client could not be started."));
        CURL *h = curl.get();

        char errorText[CURL_ERROR_SIZE] = {};
        const QByteArray noProxy = noProxyList();
        const QByteArray customMethod = method.toLatin1();

        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy.constData());
        // libcurl's own limits only bound the whole call; the phase limits are watched in run().
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeLeftMs));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(timeLeftMs));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlRequest::onBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CurlRequest::onHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
        if (m_progress) {
            curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlRequest::onProgress);
            curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
            curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        }

        if (method == u"GET" && !(withBody && !body.isEmpty())) {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        } else if (method == u"HEAD") {
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
            curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.constData());
            if (method != u"POST")
                curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, customMethod.constData());
        }

        m_tooLarge = false;
        m_cancelled = false;
        const CURLcode code = run(h, url);
        if (code != CURLE_OK) {
            m_responseHeaders.clear();
            m_body.clear();
            if (m_progressError)
                std::rethrow_exception(std::exchange(m_progressError, nullptr));
            if (m_cancelled)
                raise(ErrorNumber::Cancelled, QStringLiteral("The operation has been cancelled"));
            if (m_tooLarge)
                raise(ErrorNumber::ReplyTooLarge,
                      QStringLiteral("The reply is larger than %1 and was not taken.").arg(sizeText(m_maxReplyBytes)));
            fail(code, errorText);
        }
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        char *location = nullptr;
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
        redirectUrl = location ? QByteArray(location) : QByteArray();
        return int(status);
    }

    // Performs one transfer, watching the phase limits: resolving and connecting each within its own limit,
    // and once connected, no pause longer than the send limit while the request goes out nor a wait longer
    // than the receive limit for the reply's next bytes. libcurl has no limits of that kind (its own are for
    // connecting and for the whole transfer), hence the loop.
    CURLcode run(CURL *h, const QByteArray &url)
    {
        std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
        if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK)
            raise(ErrorNumber::CannotConnect, QStringLiteral("The HTTP client could not be started."));
        auto detach = qScopeGuard([&] { curl_multi_remove_handle(multi.get(), h); });
        const bool secure = url.startsWith("https:") || url.startsWith("HTTPS:");
        QElapsedTimer clock;
        clock.start();
        qint64 lastActivityMs = 0;
        curl_off_t lastSent = 0;
        qint64 lastArrived = m_bytesArrived;
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
                raise(ErrorNumber::ConnectionError, QStringLiteral("The HTTP request failed"));
            if (running == 0)
                break;
            const qint64 now = clock.elapsed();
            curl_off_t resolvedUs = 0, connectedUs = 0, sent = 0, toSend = -1;
            curl_easy_getinfo(h, CURLINFO_NAMELOOKUP_TIME_T, &resolvedUs);
            curl_easy_getinfo(h, secure ? CURLINFO_APPCONNECT_TIME_T : CURLINFO_CONNECT_TIME_T, &connectedUs);
            curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &sent);
            curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &toSend);
            if (sent != lastSent || m_bytesArrived != lastArrived) {
                lastSent = sent;
                lastArrived = m_bytesArrived;
                lastActivityMs = now;
            }
            bool stalled = false;
            if (connectedUs == 0 && resolvedUs == 0) {
                // Without a limit of its own, resolving counts towards connecting.
                const int limit = m_timeouts.resolveMs > 0 ? m_timeouts.resolveMs : m_timeouts.connectMs;
                stalled = limit > 0 && now > limit;
            } else if (connectedUs == 0) {
                stalled = m_timeouts.connectMs > 0 && now - resolvedUs / 1000 > m_timeouts.connectMs;
            } else {
                const bool sending = toSend > 0 && sent < toSend;
                const int limit = sending ? m_timeouts.sendMs : m_timeouts.receiveMs;
                stalled = limit > 0 && now - qMax(lastActivityMs, qint64(connectedUs / 1000)) > limit;
            }
            if (stalled)
                return CURLE_OPERATION_TIMEDOUT;
            // Short waits, so that a limit ends the call close to its time; a socket event ends one at once.
            curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
        }
        int queued = 0;
        CURLcode code = CURLE_OK;
        while (CURLMsg *msg = curl_multi_info_read(multi.get(), &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == h)
                code = msg->data.result;
        }
        return code;
    }

    static QString sizeText(qint64 bytes)
    {
        constexpr qint64 mb = 1024 * 1024;
        return bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb) : QStringLiteral("%1 bytes").arg(bytes);
    }

    // Describes a transport failure. libcurl's own text names the host, the phase and byte counts; it never
    // holds request header values, which may carry secrets.
    [[noreturn]] static void fail(CURLcode code, const char *errorText)
    {
        qint32 number = ErrorNumber::ConnectionError;
        QString what;
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            number = ErrorNumber::Timeout;
            what = QStringLiteral("The operation timed out");
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            number = ErrorNumber::NameNotResolved;
            what = QStringLiteral("The server name or address could not be resolved");
            break;
        case CURLE_COULDNT_CONNECT:
            number = ErrorNumber::CannotConnect;
            what = QStringLiteral("A connection with the server could not be established");
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            number = ErrorNumber::InvalidUrl;
            what = QStringLiteral("The address is not a valid http or https address");
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            number = ErrorNumber::SecureFailure;
            what = QStringLiteral("A security error occurred: the server's certificate could not be verified");
            break;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            what = QStringLiteral("The connection with the server was terminated abnormally");
            break;
        default:
            what = QStringLiteral("The HTTP request failed");
            break;
        }
        const QString detail = QString::fromUtf8(errorText).trimmed();
        raise(number, detail.isEmpty() ? what : what + QStringLiteral(" (") + detail + QStringLiteral(")"));
    }

    bool m_opened = false;
    QString m_method;
    QByteArray m_url;
    QList<QPair<QString, QString>> m_headers;
    Timeouts m_timeouts;
    qint64 m_maxReplyBytes = DefaultMaxReplyBytes;

    bool m_received = false;
    int m_status = 0;
    QString m_statusText;
    QList<QPair<QString, QString>> m_responseHeaders;
    QByteArray m_body;
    qint64 m_bytesArrived = 0; // header and body bytes of the transfer in progress (the receive limit's clock)
    bool m_tooLarge = false;
    Progress m_progress;
    bool m_cancelled = false; // the progress call-back stopped the transfer in progress
    std::exception_ptr m_progressError;
};

QMutex &factoryMutex()
{
    static QMutex mutex;
    return mutex;
}

RequestFactory &installedFactory()
{
    static RequestFactory factory;
    return factory;
}

std::unique_ptr<Request> create(RequestKind kind)
{
    RequestFactory factory;
    {
        QMutexLocker lock(&factoryMutex());
        factory = installedFactory();
    }
    return factory ? factory(kind) : createCurlRequest(kind);
}

} // namespace

// Both kinds behave alike here (redirects followed, certificates verified); the kind matters to factories
// that tests install.
std::unique_ptr<Request> createCurlRequest(RequestKind)
{
    return std::make_unique<CurlRequest>();
}

std::unique_ptr<Request> createRequest()
{
    return create(RequestKind::Service);
}

std::unique_ptr<Request> createSimpleRequest()
{
    return create(RequestKind::Simple);
}

void applyTimeouts(Request &request, const Timeouts &t)
{
    request.SetTimeouts(t.resolveMs, t.connectMs, t.sendMs, t.receiveMs);
    request.SetCallTimeout(t.callMs);
}

RequestFactory setRequestFactory(RequestFactory factory)
{
    QMutexLocker lock(&factoryMutex());
    RequestFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

} // namespace vendora::http
