#include "update_codes.h"

#include "server.h"

#include <QDateTime>
#include <QHash>

namespace vendora::makerweb {

namespace UpdateStandin {

QByteArray installerBytes()
{
    // Large enough to arrive in several pieces; a byte pattern that a cut or reordering would change.
    QByteArray bytes(300 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + i / 251) & 0xFF);
    return bytes;
}

QByteArray releaseDocBytes()
{
    QByteArray doc("%PDF-1.4\n% Product release notes\n");
    for (int i = 1; i <= 200; ++i)
        doc += "Release note line " + QByteArray::number(i) + "\n";
    doc += "%%EOF\n";
    return doc;
}

QByteArray worldClockReply(const QDateTime &utc)
{
    const QDateTime eastern = utc.toUTC().addSecs(-5 * 3600);
    const QByteArray value = eastern.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "-05:00";
    return "{\"$id\":\"1\",\"currentDateTime\":\"" + value
           + "\",\"utcOffset\":\"-05:00:00\",\"isDayLightSavingsTime\":false,\"dayOfTheWeek\":\""
           + eastern.toString(QStringLiteral("dddd")).toLatin1() + "\",\"timeZoneName\":\"Eastern Standard Time\"}";
}

} // namespace UpdateStandin

namespace {

// The address of a file on this server, as the client reached it.
QString fileAddress(const ServiceRequest &request, const QString &path)
{
    return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + path;
}

// State codes by PIN code: a few head-office PIN codes of states with one- and two-digit codes.
const QHash<QString, std::pair<QString, QString>> &statesByPin()
{
    static const QHash<QString, std::pair<QString, QString>> states{
        {QStringLiteral("180001"), {QStringLiteral("Jammu and Kashmir"), QStringLiteral("1")}},
        {QStringLiteral("110001"), {QStringLiteral("Delhi"), QStringLiteral("7")}},
        {QStringLiteral("302001"), {QStringLiteral("Rajasthan"), QStringLiteral("8")}},
        {QStringLiteral("700001"), {QStringLiteral("West Bengal"), QStringLiteral("19")}},
        {QStringLiteral("380001"), {QStringLiteral("Gujarat"), QStringLiteral("24")}},
        {QStringLiteral("400001"), {QStringLiteral("Maharashtra"), QStringLiteral("27")}},
        {QStringLiteral("560001"), {QStringLiteral("Karnataka"), QStringLiteral("29")}},
        {QStringLiteral("600001"), {QStringLiteral("Tamil Nadu"), QStringLiteral("33")}},
    };
    return states;
}

} // namespace

void installUpdateCodes(Server &server)
{
    using namespace UpdateStandin;

    server.registerCode(Server::UpdatePath, 11, [](const ServiceRequest &) {
        return Reply::success().withHeader(QStringLiteral("PelanLatestVersion"), LatestVersion);
    });
    server.registerCode(Server::UpdatePath, 12, [](const ServiceRequest &request) {
        return Reply::success().withHeader(QStringLiteral("PelanLatestExePath"), fileAddress(request, InstallerPath));
    });
    server.registerCode(Server::UpdatePath, 13, [](const ServiceRequest &request) {
        return Reply::success().withHeader(QStringLiteral("PelanPRDocPath"), fileAddress(request, ReleaseDocPath));
    });

    // The state of a PIN code: a JSON array of one entry, or the body "F" for a PIN code it does not know
    // or a caller that did not say who it is.
    server.registerCode(Server::HostProductPath, 3005, [](const ServiceRequest &request) {
        const auto found = statesByPin().constFind(request.header(QStringLiteral("PinCode")).trimmed());
        if (request.header(QStringLiteral("ClientID")).isEmpty()
            || request.header(QStringLiteral("ClientSecret")).isEmpty() || found == statesByPin().constEnd())
            return Reply::text("F");
        Reply r = Reply::text("[{\"PinCode\":\"" + found.key().toUtf8() + "\",\"StateName\":\""
                              + found->first.toUtf8() + "\",\"TIN\":\"" + found->second.toUtf8() + "\"}]");
        r.contentType = "application/json; charset=utf-8";
        return r;
    });

    server.serveFile(InstallerPath, installerBytes());
    server.serveFile(ReleaseDocPath, releaseDocBytes());
    server.handlePath(WorldClockPath, [](const ServiceRequest &) {
        Reply r = Reply::text(worldClockReply(QDateTime::currentDateTimeUtc()));
        r.contentType = "application/json; charset=utf-8";
        return r;
    });
}

} // namespace vendora::makerweb
