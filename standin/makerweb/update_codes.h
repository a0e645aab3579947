#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vendora::makerweb {

class Server;

// The update service (latest version 11, installer address 12, release-document address 13), the
// host-product service's state code of a PIN code (3005), the files those addresses name, and the
// world-clock reply.
void installUpdateCodes(Server &server);

namespace UpdateStandin {
inline const QString LatestVersion = QStringLiteral("2.1");
inline const QString InstallerPath = QStringLiteral("/Downloads/Pelan_Setup.exe");
inline const QString ReleaseDocPath = QStringLiteral("/Downloads/ProductRelease.pdf");
inline const QString WorldClockPath = QStringLiteral("/api/json/est/now");

// The bytes served at InstallerPath and ReleaseDocPath (deterministic; not a program).
QByteArray installerBytes();
QByteArray releaseDocBytes();
// The world-clock reply for a moment: Eastern standard time with seconds and its UTC offset.
QByteArray worldClockReply(const QDateTime &utc);
} // namespace UpdateStandin

} // namespace vendora::makerweb
