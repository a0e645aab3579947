#pragma once

#include "runtime/runtime_error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The HTTP request object the add-on talks to the maker's services with: one object per call, opened with a
// method and an address, headers set one by one (they go on the wire in that order), sent synchronously,
// then asked for the status, the response headers and the body.
namespace vendora::http {

// Error numbers of transport failures. They follow the original request object's numbering (the system
// error code in a failure result), so a caller that tests for a time-out keeps working.
namespace ErrorNumber {
inline constexpr qint32 Timeout = -2147012894;          // the operation timed out
inline constexpr qint32 InvalidUrl = -2147012891;       // the address is not a valid http or https address
inline constexpr qint32 NameNotResolved = -2147012889;  // the host name could not be resolved
inline constexpr qint32 CannotConnect = -2147012867;    // no connection could be made
inline constexpr qint32 ConnectionError = -2147012866;  // the connection was reset or ended early
inline constexpr qint32 HeaderNotFound = -2147012746;   // a response header that is not there was asked for
inline constexpr qint32 SecureFailure = -2147012721;    // the server's certificate or TLS handshake failed
inline constexpr qint32 NotSent = -2147012796;          // asked for a response before one was received
inline constexpr qint32 InvalidHeader = -2147012757;    // a header name or value that cannot go on the wire
inline constexpr qint32 NotOpen = -2147012817;          // sent before Open
inline constexpr qint32 ReplyTooLarge = -2147012712;    // the reply is larger than the request takes
inline constexpr qint32 Cancelled = -2147012879;        // the caller's progress call-back stopped the call
} // namespace ErrorNumber

// The largest reply a request takes unless told otherwise (SetMaxReplySize).
inline constexpr qint64 DefaultMaxReplyBytes = qint64(256) * 1024 * 1024;

// What a call may take, in milliseconds. The four phase limits are those of SetTimeouts; 0 gives a phase no
// limit of its own, so only the whole-call limit bounds it.
struct Timeouts
{
    int resolveMs = 0;     // resolving the host name
    int connectMs = 15000; // making the connection, the TLS handshake included
    int sendMs = 0;        // the longest pause while the request goes out
    int receiveMs = 0;     // the longest wait for the next bytes of the reply
    int callMs = 120000;   // the whole call, from resolving to the last byte, redirects included
};

// Called again and again while a call runs (at least every few tens of milliseconds, also while the
// service sends nothing); false stops the call at once.
using Progress = std::function<bool()>;

class Request
{
public:
    virtual ~Request() = default;

    // Prepares a synchronous call. Method: a token ("GET", "POST", ...); url: an http or https address.
    virtual void Open(const QString &method, const QString &url) = 0;

    // Adds a request header after those already set. Setting a name again replaces its value in place.
    // A name that is not a token, or a value holding CR, LF or NUL, is refused with a RuntimeError
    // (InvalidHeader) and nothing is kept; the error text never repeats the value.
    virtual void SetRequestHeader(const QString &name, const QString &value) = 0;

    // The limits of the four phases of a call, each on its own (not added up): resolving the name,
    // connecting, a pause while sending, a wait for the reply's next bytes. A service that takes the
    // request and then stalls is given up receiveMs after the last byte it sent. Values are 0 (no limit of
    // the phase's own) or positive; the defaults are those of Timeouts. Each redirect's request gets them
    // afresh.
    virtual void SetTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs) = 0;
    // The limit of the whole call, redirects included (positive; Timeouts::callMs unless set).
    virtual void SetCallTimeout(int callMs) = 0;
    // The largest reply body taken, in bytes (positive; DefaultMaxReplyBytes unless set). A longer reply
    // ends the call with ReplyTooLarge, and nothing of it is kept.
    virtual void SetMaxReplySize(qint64 bytes) = 0;

    // The call-back the next calls run while they wait (none unless set; an empty one removes it). It may
    // run the message loop. When it answers false the call ends with Cancelled, no further redirect is
    // followed, and no reply is kept.
    virtual void SetProgress(Progress progress) = 0;

    // Sends the request and waits for the whole reply. Transport failures raise RuntimeError with one of the
    // numbers above and a description that names the failure, never a header value. Redirects are followed
    // (at most 10, never from https to http); the headers set go only to the scheme, host and port of the
    // address opened, never to another one a reply points at. A 307 or 308 that would repeat a request
    // with a body (or any method but GET and HEAD) at another origin is refused (InvalidUrl): the body may
    // carry what the headers do.
    virtual void Send() = 0;
    virtual void Send(const QString &body) = 0; // sent as UTF-8
    virtual void Send(const QByteArray &body) = 0;

    // The reply. Each raises NotSent before a reply has been received.
    virtual int Status() const = 0;
    virtual QString StatusText() const = 0;
    // The first response header of that name (letter case ignored); raises HeaderNotFound when absent.
    virtual QString GetResponseHeader(const QString &name) const = 0;
    // Every response header as "Name: value" lines, each ending in CR LF, in the order received.
    virtual QString GetAllResponseHeaders() const = 0;
    // The body decoded by the charset of its Content-Type (UTF-8 when none or unknown).
    virtual QString ResponseText() const = 0;
    virtual QByteArray ResponseBody() const = 0;
};

// Which of the two request objects a caller asks for: the service request (maker web services) or the
// simpler one used for plain downloads and link shortening (follows redirects, same safety rules).
enum class RequestKind { Service, Simple };

using RequestFactory = std::function<std::unique_ptr<Request>(RequestKind kind)>;

// New request objects, from the installed factory (libcurl unless a test installed another).
std::unique_ptr<Request> createRequest();
std::unique_ptr<Request> createSimpleRequest();

// Installs a factory and returns the one it replaces; an empty factory restores the real one.
RequestFactory setRequestFactory(RequestFactory factory);

// The libcurl request object, whatever factory is installed.
std::unique_ptr<Request> createCurlRequest(RequestKind kind = RequestKind::Service);

// Applies every limit of t to a request: the four phases, then the whole call.
void applyTimeouts(Request &request, const Timeouts &t);

// Installs a factory for the lifetime of a scope (tests).
class ScopedRequestFactory
{
public:
    explicit ScopedRequestFactory(RequestFactory factory) : m_previous(setRequestFactory(std::move(factory))) {}
    ~ScopedRequestFactory() { setRequestFactory(std::move(m_previous)); }
    ScopedRequestFactory(const ScopedRequestFactory &) = delete;
    ScopedRequestFactory &operator=(const ScopedRequestFactory &) = delete;

private:
    RequestFactory m_previous;
};

} // namespace vendora::http
