#include "services/update_services.h"

#include "platform/http/download.h"
#include "platform/http/request.h"
#include "platform/shell/shell.h"
#include "runtime/text.h"
#include "services/cjson.h"
#include "services/mws_client.h"
#include "state/service_settings.h"
#include "state/working_state.h"

#include <QRegularExpression>

namespace vendora::services {

namespace {

const QString kSource = QStringLiteral("CCommonFunctions");

// One question to the update service: "SC" names it and the answer comes in one reply header. The update
// service takes no client headers.
bool askUpdateService(const QString &code, const QString &answerHeader, QString &answer, QString &ErrStr)
{
    const bool ok = guardedCall(ErrStr, [&] {
        auto r = http::createRequest();
        r->Open(QStringLiteral("GET"), CCommonFunctions::GetWebServiceURLForPWS());
        applyCallLimits(*r);
        r->SetRequestHeader(QStringLiteral("SC"), code);
        r->SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        r->Send();
        if (r->Status() != 200) {
            ErrStr = MwsText::ServiceNotAvailable;
            return false;
        }
        // A reply without "Result" (a page some proxy served instead) raises, and its text is reported.
        if (r->GetResponseHeader(QStringLiteral("Result")) == QLatin1String("T")) {
            answer = r->GetResponseHeader(answerHeader);
            return true;
        }
        ErrStr = r->GetResponseHeader(QStringLiteral("Description"));
        return false;
    });
    if (!ok && ErrStr.isEmpty())
        ErrStr = MwsText::ServiceNotAvailable;
    return ok;
}

// The address of a file to download, as the update service gives it. The file is saved and opened
// afterwards, so only an absolute http or https address is taken: another scheme (file:, a local path)
// would read or open something on this machine instead.
bool askDownloadAddress(const QString &code, const QString &answerHeader, QString &address, QString &ErrStr)
{
    QString answer;
    if (!askUpdateService(code, answerHeader, answer, ErrStr))
        return false;
    if (!shell::isWebLink(answer)) {
        ErrStr = QStringLiteral("Invalid download address.");
        return false;
    }
    address = answer;
    return true;
}

// The world-clock reply's time: "YYYY-MM-DDTHH:MM", optionally with seconds and a UTC offset.
QDateTime indianTimeFromClockValue(const QString &value)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch m = form.match(value.trimmed());
    const auto part = [&m](int i) { return m.captured(i).toInt(); };
    const QDate date = m.hasMatch() ? QDate(part(1), part(2), part(3)) : QDate();
    const QTime time = m.hasMatch() ? QTime(part(4), part(5), part(6)) : QTime();
    if (!date.isValid() || !time.isValid())
        throw RuntimeError(ErrorNumber::TypeMismatch, kSource,
                           QStringLiteral("The time service's answer is not a date and time."));

    QDateTime wall(date, time, Qt::UTC);
    const QString offset = m.captured(7);
    QDateTime indian;
    if (offset.isEmpty()) {
        // No offset given: the service's Eastern time under daylight saving, 9:30 behind India.
        indian = wall.addSecs(9 * 3600 + 30 * 60);
    } else {
        // Through UTC, so that the answer is right in winter (Eastern standard time) as well.
        qint64 offsetSecs = 0;
        if (offset != QLatin1String("Z")) {
            offsetSecs = offset.mid(1, 2).toInt() * 3600 + offset.mid(4, 2).toInt() * 60;
            if (offset.startsWith(u'-'))
                offsetSecs = -offsetSecs;
        }
        indian = wall.addSecs(-offsetSecs + 5 * 3600 + 30 * 60);
    }
    // A Date carries no zone: the wall-clock time in India.
    return QDateTime(indian.date(), indian.time());
}

} // namespace

} // namespace vendora::services

namespace vendora::CCommonFunctions {

using services::MwsText::ServiceNotAvailable;

QString GetWebServiceURLForPWS()
{
    return services::serviceSettings().UpdateServiceAddress;
}

bool GetPelanLatestVersionFromPWS(QString &ErrStr)
{
    QString version;
    if (!services::askUpdateService(QStringLiteral("11"), QStringLiteral("PelanLatestVersion"), version, ErrStr))
        return false;
    return services::guardedCall(ErrStr, [&] {
        ws().gPelanLatestVersion = ws().commonLibrary().Text2Dbl(version);
        return true;
    });
}

bool GetPelanLatestExePathFromPWS(QString &ExePath, QString &ErrStr)
{
    return services::askDownloadAddress(QStringLiteral("12"), QStringLiteral("PelanLatestExePath"), ExePath, ErrStr);
}

bool GetPelanPRDocPathFromPWS(QString &PRDocPath, QString &ErrStr)
{
    return services::askDownloadAddress(QStringLiteral("13"), QStringLiteral("PelanPRDocPath"), PRDocPath, ErrStr);
}

QString GetWebServiceURLForTWS()
{
    return services::serviceSettings().HostProductServiceAddress;
}

bool IsTWSAvailable()
{
    return services::serviceAnswersT(GetWebServiceURLForTWS(), QStringLiteral("15"),
                                     services::serviceSettings().AvailabilityTimeoutMs);
}

QString GetStateCodeFromTWS(const QString &PinCode, QString &ErrStr)
{
    QString stateCode;
    services::guardedCall(ErrStr, [&] {
        const services::ServiceSettings &s = services::serviceSettings();
        auto r = http::createRequest();
        r->Open(QStringLiteral("GET"), GetWebServiceURLForTWS());
        services::applyCallLimits(*r);
        r->SetRequestHeader(QStringLiteral("SC"), QStringLiteral("3005"));
        r->SetRequestHeader(QStringLiteral("ClientID"), s.ClientID);
        r->SetRequestHeader(QStringLiteral("ClientSecret"), s.ClientSecret);
        r->SetRequestHeader(QStringLiteral("PinCode"), PinCode);
        r->SetRequestHeader(QStringLiteral("Country"), QStringLiteral("India"));
        r->SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        r->Send();
        const QString body = r->ResponseText();
        if (r->Status() != 200 || body == QLatin1String("F") || text::isBlank(body)) {
            ErrStr = ServiceNotAvailable;
            return false;
        }
        CJson reply;
        reply.setJSON(body);
        const CJsonPtr first = reply.Item(1).toObject();
        if (!first)
            throw RuntimeError(424, services::kSource, QStringLiteral("Object required"));
        QString tin = first->Item("TIN").toText();
        // State codes are two digits; the service sends the first nine without their leading zero.
        if (tin.size() == 1)
            tin.prepend(u'0');
        stateCode = tin;
        return true;
    });
    return stateCode;
}

QString GetWebServiceURLForGWS()
{
    return services::serviceSettings().GWSServiceAddress;
}

bool DownloadFile(const QString &URL, const QString &LocalFileName, QString &ErrStr)
{
    return services::guardedCall(ErrStr, [&] {
        const services::ServiceSettings &s = services::serviceSettings();
        const http::DownloadResult result = http::downloadToFile(
            URL, LocalFileName, services::callLimits(s.DownloadTimeoutMs), services::megabytes(s.MaxDownloadMB));
        if (result.saved)
            return true;
        ws().hostUI()
            .MsgBox(QStringLiteral("HTTP request failed: ") + QString::number(result.status) + QStringLiteral(" - ")
                    + result.statusText);
        return false;
    });
}

void OpenHelpVideo(const QString &URL)
{
    if (ws().gOnlineMode) {
        ws().hostUI()
            .ShowSorryMsg(services::kOnlineRestrictedText, services::kOnlineRestrictedTitle);
        return;
    }
    // The shell opens web links only: a link that names a program or a local file is not started.
    shell::current().openUrl(URL);
}

QDateTime GetInternetDateTime()
{
    auto r = http::createRequest();
    r->Open(QStringLiteral("GET"), services::serviceSettings().TimeServiceAddress);
    services::applyCallLimits(*r);
    r->Send();
    // The time comes near the start of the reply; more than this is never read.
    const QString text = QString::fromUtf8(r->ResponseBody().left(256));
    static const QRegularExpression key(QStringLiteral("\"currentDateTime\"\\s*:\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch m = key.match(text);
    if (!m.hasMatch())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, services::kSource,
                           QStringLiteral("The time service's answer holds no current time."));
    return services::indianTimeFromClockValue(m.captured(1));
}

bool CheckTavoNetLibDLL(const QString &Msg, const QString &Title)
{
    // Registering the library meant writing batch files and running them with raised rights; neither is
    // done here, on any platform.
    ws().hostUI().ShowMsg(Msg + services::kNetLibNotAvailableText, Title);
    return false;
}

bool IsDLLRegistered(const QString &ProgID, QString &ErrStr, bool PlainName)
{
    try {
        const host::ObjectPtr object =
            host::Runtime::CreateObject(PlainName ? ProgID : ProgID + QStringLiteral(".ITavoWin"));
        return bool(object);
    } catch (const RuntimeError &) {
        ErrStr = QStringLiteral("DLL ( ") + ProgID + QStringLiteral(" ) not Registered.");
        return false;
    }
}

qint16 GetNetLibCompatibilityVer()
{
    // No object of this platform answers the version question.
    return 0;
}

} // namespace vendora::CCommonFunctions
