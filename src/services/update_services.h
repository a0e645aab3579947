#pragma once

#include <QDateTime>
#include <QString>

// The services beside the marketplace service: the product's update service PWS (latest version, installer
// and release-document addresses), the maker's host-product service TWS (availability, the GST state code
// of a PIN code), the address of the third maker service GWS, plain file downloads, help videos opened in
// the browser, the internet time and the support-library check. Each service has one address, a setting.
namespace vendora::CCommonFunctions {

QString GetWebServiceURLForPWS();
// The latest add-on version; on success kept in gPelanLatestVersion, which is left alone on any failure.
bool GetPelanLatestVersionFromPWS(QString &ErrStr);
// Where the installer of the latest version and the release document can be downloaded from: an absolute
// http or https address, else False with "Invalid download address.".
bool GetPelanLatestExePathFromPWS(QString &ExePath, QString &ErrStr);
bool GetPelanPRDocPathFromPWS(QString &PRDocPath, QString &ErrStr);

QString GetWebServiceURLForTWS();
// Whether the host-product service answers (short time-outs, no error text).
bool IsTWSAvailable();
// The two-digit GST state code of a PIN code; "" with ErrStr on failure.
QString GetStateCodeFromTWS(const QString &PinCode, QString &ErrStr);

QString GetWebServiceURLForGWS();

// Saves what URL answers as LocalFileName. The file appears only once it is complete: an interrupted
// transfer leaves no file (and an existing one unchanged). A status other than 200 is shown to the user
// ("HTTP request failed: ...") and gives False with an empty ErrStr. The file is never opened or run here.
bool DownloadFile(const QString &URL, const QString &LocalFileName, QString &ErrStr);

// Opens a help video in the user's browser; in the host's online mode only says that it is not available.
void OpenHelpVideo(const QString &URL);

// The current time read from the world-clock service, given in Indian time. Raises when the reply lacks
// the time or is cut short.
QDateTime GetInternetDateTime();

// The host's support library cannot be registered on this platform: says so (the caller's message and
// title, followed by the reason) and answers False. Writes no file and runs nothing.
bool CheckTavoNetLibDLL(const QString &Msg, const QString &Title);
// Whether an object of that ProgID (or ProgID + ".ITavoWin" unless PlainName) can be created.
bool IsDLLRegistered(const QString &ProgID, QString &ErrStr, bool PlainName);
// The support library's version; 0 when it cannot be asked.
qint16 GetNetLibCompatibilityVer();

} // namespace vendora::CCommonFunctions

namespace vendora::services {

inline const QString kOnlineRestrictedText = QStringLiteral("This feature is restricted in Tavo Online.");
inline const QString kOnlineRestrictedTitle = QStringLiteral("Not Available !");
inline const QString kNetLibNotAvailableText =
    QStringLiteral(" The support library \"TavoNetLib\" cannot be registered on this platform.");

} // namespace vendora::services
