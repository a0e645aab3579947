#pragma once

#include "records/config_records.h"
#include "runtime/collection.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vendora::http {
class Request;
struct Timeouts;
}

// The client of the maker's marketplace web service. Every request goes to one address; the header "SC"
// names the operation and every argument travels as a further header. The service answers in the headers
// "Result" and "Description" (and the operation's own) and, for some operations, in the body. Aggregator
// requests are never sent to the aggregator directly: the service relays them (code 3027) or performs them
// under codes 5000 to 5002.
namespace vendora::CCommonFunctions {

// The marketplace service address (a setting).
QString GetWebServiceURLForMWS();

// Whether the service answers (code 3028, short time-outs). No error text.
bool IsMWSAvailable();
// The same test, wherever the add-on asks whether the internet works.
bool IsInternetAvailable();

// A security product's blocking page served instead of the reply.
bool IsBlockingPage(const QString &ResponseStr);

// The relay: one aggregator request performed by the service (code 3027).
bool CallAPIFromMWS(qint16 ActualSC, const QString &URL, const QString &ReqMethod, const QString &ReqHeaderXML,
                    const QString &BodyStr, QString &RespHeaderXML, QString &ResponseStr, QString &ErrStr);

// One token request (code 5000); BodyStr is the token request JSON.
bool GenerateJWTFromMWS(const QString &BodyStr, QString &JWT, QString &ErrStr);

// One page of orders (code 5001) and of settlements (code 5002).
bool GetAllOrdersFromMWS(const udtEEMPDet &udtMPDet, const QString &URL, const QString &ReqHeaderXML,
                         bool IsNextURLCase, QString &ResponseStr, QString &ErrStr);
bool GetPaymentsSummaryFromMWS(const udtEEMPDet &udtMPDet, const QString &URL, const QString &ReqHeaderXML,
                               bool IsNextURLCase, QString &ResponseStr, QString &ErrStr);

// The header-list XML that carries aggregator headers through the service: "Headers" holding one "Header"
// (with "HeaderCaption" and "HeaderValue") per name, in order. The collections are parallel and 1-based.
QString MakeHeaderXMLStr(const Collection<QString> &HeaderCol, const Collection<QString> &HeaderValCol);
void ReadHeaderXMLStr(const QString &XMLStr, Collection<QString> &HeaderCol, Collection<QString> &HeaderValCol);

} // namespace vendora::CCommonFunctions

namespace vendora::services {

// The reply texts every operation shares.
namespace MwsText {
inline const QString ServiceNotAvailable = QStringLiteral("TAVO Service not available.");
inline const QString RequestBlocked = QStringLiteral("Request was blocked.");
} // namespace MwsText

// One call to the marketplace service in the common shape: opened on the service address, "SC",
// "ClientID" and "ClientSecret" first, then the caller's fields in order, then (unless told otherwise)
// "Content-Type". A failure while building the request is kept and reported by run(), so an operation
// writes its fields straight down and tests once.
class MwsCall
{
public:
    enum class Success {
        ResultIsT,    // "Result" is "T"
        ResultNotF,   // "Result" is anything but "F"
        StatusOnly,   // status 200 (a "Result" header must still be there)
    };

    // A call with the client headers after "SC".
    MwsCall(qint32 serviceCode, const QString &method = QStringLiteral("GET"));
    ~MwsCall();
    MwsCall(const MwsCall &) = delete;
    MwsCall &operator=(const MwsCall &) = delete;

    // A call whose headers the caller sets entirely (codes without client headers).
    static std::unique_ptr<MwsCall> bare(const QString &method = QStringLiteral("GET"));

    void add(const QString &name, const QString &value);
    void addIfNotBlank(const QString &name, const QString &value);
    static QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

    // Sends (with "Content-Type" last unless contentType is false) and judges the reply. False with the
    // error text: "TAVO Service not available." for a status other than 200, the "Description" header when
    // the service refused, the transport's own description otherwise.
    bool run(QString &errStr, Success rule = Success::ResultIsT, bool contentType = true,
             const std::optional<QByteArray> &body = std::nullopt);

    // What went wrong in the last run().
    enum class Failure { None, Transport, Status, Refused };
    Failure failure() const { return m_failure; }

    // After a failure: whether a reply arrived and is a blocking page.
    bool blocked() const;

    // A reply header; raises (as the request object does) when it is missing.
    QString header(const QString &name) const;
    QString body() const;

private:
    MwsCall();
    void open(const QString &method);

    std::unique_ptr<http::Request> m_request;
    std::optional<QString> m_buildError;
    bool m_replied = false;
    Failure m_failure = Failure::None;
};

// The limits of an ordinary call: connecting within ConnectTimeoutMs, the whole call within CallTimeoutMs,
// a reply of at most MaxReplyMB.
void applyCallLimits(http::Request &r);
// The time-outs of another whole-call limit (a download's): connecting within ConnectTimeoutMs, the whole
// call within wholeMs.
http::Timeouts callLimits(int wholeMs);
// A size setting in megabytes as bytes.
qint64 megabytes(int mb);

// Whether the service at url works: a GET naming serviceCode in "SC", each of its four phases (resolving,
// connecting, sending, waiting for the reply) bounded by timeoutMs on its own, answered with the body "T".
// The status is not looked at; any failure is a No, never an error.
bool serviceAnswersT(const QString &url, const QString &serviceCode, int timeoutMs);

// The progress call-back every service call of this thread runs while the scope lasts (a long download's:
// it lets the window's events run and answers false once the user has aborted). A call it stops ends with
// the request object's Cancelled text; stopped() then tells the attempts that follow not to start. Scopes
// nest; the innermost one counts.
class ScopedTransferProgress
{
public:
    explicit ScopedTransferProgress(std::function<bool()> progress);
    ~ScopedTransferProgress();
    ScopedTransferProgress(const ScopedTransferProgress &) = delete;
    ScopedTransferProgress &operator=(const ScopedTransferProgress &) = delete;

    // Whether the call-back stopped a call of this scope.
    bool stopped() const { return m_stopped; }
    // The innermost scope of this thread, nullptr when there is none.
    static ScopedTransferProgress *current();
    // The call-back a request of this scope is given: it records a stop.
    std::function<bool()> forRequest();

private:
    std::function<bool()> m_progress;
    ScopedTransferProgress *m_outer;
    bool m_stopped = false;
};

// Whether the innermost scope's call-back stopped a call (false without a scope).
bool transferStopped();

// Runs an operation's body, turning a run-time failure into False with its description.
template<typename F>
bool guardedCall(QString &errStr, F &&body)
{
    try {
        return body();
    } catch (const RuntimeError &e) {
        errStr = e.description();
    } catch (const std::exception &e) {
        errStr = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace vendora::services
