#include "services/mws_client.h"

#include "platform/http/request.h"
#include "platform/xml/dom.h"
#include "state/service_settings.h"
#include "state/working_state.h"

namespace vendora::services {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

thread_local ScopedTransferProgress *t_progress = nullptr;

} // namespace

ScopedTransferProgress::ScopedTransferProgress(std::function<bool()> progress)
    : m_progress(std::move(progress)), m_outer(t_progress)
{
    t_progress = this;
}

ScopedTransferProgress::~ScopedTransferProgress()
{
    t_progress = m_outer;
}

ScopedTransferProgress *ScopedTransferProgress::current()
{
    return t_progress;
}

std::function<bool()> ScopedTransferProgress::forRequest()
{
    return [this] {
        if (m_stopped || !m_progress())
            m_stopped = true;
        return !m_stopped;
    };
}

bool transferStopped()
{
    return t_progress && t_progress->stopped();
}

http::Timeouts callLimits(int wholeMs)
{
    http::Timeouts t;
    t.connectMs = serviceSettings().ConnectTimeoutMs;
    t.callMs = wholeMs;
    return t;
}

qint64 megabytes(int mb)
{
    return qint64(mb) * 1024 * 1024;
}

void applyCallLimits(http::Request &r)
{
    http::applyTimeouts(r, callLimits(serviceSettings().CallTimeoutMs));
    r.SetMaxReplySize(megabytes(serviceSettings().MaxReplyMB));
}

bool serviceAnswersT(const QString &url, const QString &serviceCode, int timeoutMs)
{
    try {
        auto r = http::createRequest();
        applyCallLimits(*r);
        // The four limits each bound their own phase: a service that takes the request and then says
        // nothing is given up timeoutMs later, not after the four added up.
        r->SetTimeouts(timeoutMs, timeoutMs, timeoutMs, timeoutMs);
        r->Open(QStringLiteral("GET"), url);
        r->SetRequestHeader(QStringLiteral("SC"), serviceCode);
        r->Send();
        return r->ResponseText() == QLatin1String("T");
    } catch (const RuntimeError &) {
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

MwsCall::MwsCall() = default;
MwsCall::~MwsCall() = default;

MwsCall::MwsCall(qint32 serviceCode, const QString &method)
{
    open(method);
    add(QStringLiteral("SC"), QString::number(serviceCode));
    add(QStringLiteral("ClientID"), serviceSettings().ClientID);
    add(QStringLiteral("ClientSecret"), serviceSettings().ClientSecret);
}

std::unique_ptr<MwsCall> MwsCall::bare(const QString &method)
{
    std::unique_ptr<MwsCall> call(new MwsCall());
    call->open(method);
    return call;
}

void MwsCall::open(const QString &method)
{
    try {
        m_request = http::createRequest();
        m_request->Open(method, CCommonFunctions::GetWebServiceURLForMWS());
        applyCallLimits(*m_request);
        if (ScopedTransferProgress *progress = ScopedTransferProgress::current())
            m_request->SetProgress(progress->forRequest());
    } catch (const RuntimeError &e) {
        m_buildError = e.description();
    }
}

void MwsCall::add(const QString &name, const QString &value)
{
    if (m_buildError)
        return;
    try {
        m_request->SetRequestHeader(name, value);
    } catch (const RuntimeError &e) {
        // The request object's text names the header, never its value (which may be a password).
        m_buildError = e.description();
    }
}

void MwsCall::addIfNotBlank(const QString &name, const QString &value)
{
    if (!blank(value))
        add(name, value);
}

bool MwsCall::run(QString &errStr, Success rule, bool contentType, const std::optional<QByteArray> &body)
{
    if (contentType)
        add(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    m_failure = Failure::None;
    if (m_buildError) {
        errStr = *m_buildError;
        m_failure = Failure::Transport;
        return false;
    }
    try {
        if (body)
            m_request->Send(*body);
        else
            m_request->Send();
        m_replied = true;
        if (m_request->Status() != 200) {
            errStr = MwsText::ServiceNotAvailable;
            m_failure = Failure::Status;
            return false;
        }
        // A reply without "Result" is a failure, reported with the request object's own text.
        const QString result = m_request->GetResponseHeader(QStringLiteral("Result"));
        bool ok = false;
        switch (rule) {
        case Success::ResultIsT:
            ok = result == QLatin1String("T");
            break;
        case Success::ResultNotF:
            ok = result != QLatin1String("F");
            break;
        case Success::StatusOnly:
            ok = true;
            break;
        }
        if (!ok) {
            m_failure = Failure::Refused;
            // A refusal without a description gives an empty text; callers put their own in its place.
            try {
                errStr = m_request->GetResponseHeader(QStringLiteral("Description"));
            } catch (const RuntimeError &) {
                errStr.clear();
            }
        }
        return ok;
    } catch (const RuntimeError &e) {
        errStr = e.description();
        m_failure = Failure::Transport;
        return false;
    }
}

bool MwsCall::blocked() const
{
    if (!m_replied)
        return false;
    try {
        return CCommonFunctions::IsBlockingPage(m_request->ResponseText());
    } catch (const RuntimeError &) {
        return false;
    }
}

QString MwsCall::header(const QString &name) const
{
    return m_request->GetResponseHeader(name);
}

QString MwsCall::body() const
{
    return m_request->ResponseText();
}

} // namespace vendora::services

namespace vendora::CCommonFunctions {

using services::MwsCall;
using services::MwsText::RequestBlocked;

QString GetWebServiceURLForMWS()
{
    return services::serviceSettings().MarketplaceServiceAddress;
}

bool IsMWSAvailable()
{
    const auto &s = services::serviceSettings();
    const int t = ws().gOnlineMode ? s.OnlineAvailabilityTimeoutMs : s.AvailabilityTimeoutMs;
    return services::serviceAnswersT(GetWebServiceURLForMWS(), QStringLiteral("3028"), t);
}

bool IsInternetAvailable()
{
    return IsMWSAvailable();
}

bool IsBlockingPage(const QString &ResponseStr)
{
    return ResponseStr.contains(QLatin1String("malwarebytes")) && ResponseStr.contains(QLatin1String("block"));
}

namespace {

// Ends a failed aggregator call: a blocking page in the failed reply replaces the error text.
bool failed(const MwsCall &call, QString &ErrStr)
{
    if (call.blocked())
        ErrStr = RequestBlocked;
    return false;
}

} // namespace

bool CallAPIFromMWS(qint16 ActualSC, const QString &URL, const QString &ReqMethod, const QString &ReqHeaderXML,
                    const QString &BodyStr, QString &RespHeaderXML, QString &ResponseStr, QString &ErrStr)
{
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        MwsCall call(3027);
        call.add(QStringLiteral("URL"), URL);
        call.add(QStringLiteral("ReqMethod"), ReqMethod);
        call.add(QStringLiteral("ReqHeaderXML"), ReqHeaderXML);
        call.add(QStringLiteral("ActualSC"), QString::number(ActualSC));
        if (ActualSC == 5005)
            call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        // The aggregator body travels in this header only; the HTTP body stays empty.
        call.addIfNotBlank(QStringLiteral("BodyStr"), BodyStr);
        if (!call.run(ErrStr))
            return failed(call, ErrStr);
        RespHeaderXML = call.header(QStringLiteral("RespHeaderXML"));
        ResponseStr = call.body();
        return true;
    });
}

bool GenerateJWTFromMWS(const QString &BodyStr, QString &JWT, QString &ErrStr)
{
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        MwsCall call(5000);
        call.add(QStringLiteral("BodyStr"), BodyStr);
        if (!call.run(ErrStr))
            return failed(call, ErrStr);
        JWT = call.body();
        return true;
    });
}

namespace {

const QByteArray EmptyObjectBody = QByteArrayLiteral("{}");

} // namespace

bool GetAllOrdersFromMWS(const udtEEMPDet &udtMPDet, const QString &URL, const QString &ReqHeaderXML,
                         bool IsNextURLCase, QString &ResponseStr, QString &ErrStr)
{
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        MwsCall call(5001, QStringLiteral("POST"));
        call.add(QStringLiteral("IsNextURLCase"), MwsCall::boolText(IsNextURLCase));
        call.add(QStringLiteral("URL"), URL);
        call.add(QStringLiteral("ReqHeaderXML"), ReqHeaderXML);
        call.add(QStringLiteral("Marketplace"), QString::number(udtMPDet.Marketplace));
        call.add(QStringLiteral("EEMarketplaceID"), QString::number(udtMPDet.EEMarketplaceID));
        call.add(QStringLiteral("LocationKey"), udtMPDet.Loc_LocationID);
        call.add(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        if (udtMPDet.Marketplace == 3) {
            call.add(QStringLiteral("Shopify_ShopDomain"), udtMPDet.S1);
            call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        }
        if (!call.run(ErrStr, MwsCall::Success::ResultIsT, false, EmptyObjectBody))
            return failed(call, ErrStr);
        ResponseStr = call.body();
        return true;
    });
}

bool GetPaymentsSummaryFromMWS(const udtEEMPDet &udtMPDet, const QString &URL, const QString &ReqHeaderXML,
                               bool IsNextURLCase, QString &ResponseStr, QString &ErrStr)
{
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        MwsCall call(5002, QStringLiteral("POST"));
        call.add(QStringLiteral("URL"), URL);
        call.add(QStringLiteral("ReqHeaderXML"), ReqHeaderXML);
        call.add(QStringLiteral("Marketplace"), QString::number(udtMPDet.Marketplace));
        call.add(QStringLiteral("EEMarketplaceID"), QString::number(udtMPDet.EEMarketplaceID));
        call.add(QStringLiteral("LocationKey"), udtMPDet.Loc_LocationID);
        call.add(QStringLiteral("IsNextURLCase"), MwsCall::boolText(IsNextURLCase));
        if (!call.run(ErrStr, MwsCall::Success::ResultIsT, true, EmptyObjectBody))
            return failed(call, ErrStr);
        ResponseStr = call.body();
        return true;
    });
}

QString MakeHeaderXMLStr(const Collection<QString> &HeaderCol, const Collection<QString> &HeaderValCol)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("Headers"));
    doc.setDocumentElement(root);
    for (int i = 1; i <= HeaderCol.Count(); ++i) {
        xml::Element header = root.appendChild(doc.createElement(QStringLiteral("Header")));
        lib.MakeNodeValue(doc, header, QStringLiteral("HeaderCaption"), HeaderCol.Item(i), 1, true);
        lib.MakeNodeValue(doc, header, QStringLiteral("HeaderValue"), HeaderValCol.Item(i), 1, true);
    }
    // Compact: the text travels as one header value, which may not hold a line break.
    return root.xml();
}

void ReadHeaderXMLStr(const QString &XMLStr, Collection<QString> &HeaderCol, Collection<QString> &HeaderValCol)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    lib.flushcol(HeaderCol);
    lib.flushcol(HeaderValCol);
    xml::Document doc;
    if (!doc.loadXML(XMLStr))
        return;
    for (const xml::Element &h : doc.selectNodes(QStringLiteral("Headers/Header"))) {
        HeaderCol.Add(lib.GetNodeValue(h, QStringLiteral("HeaderCaption"), 1).toString());
        HeaderValCol.Add(lib.GetNodeValue(h, QStringLiteral("HeaderValue"), 1).toString());
    }
}

} // namespace vendora::CCommonFunctions
