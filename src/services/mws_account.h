#pragma once

#include "records/config_records.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The maker service's copy of the account and its links (kept under the account's user id), and the small
// service calls of start-up and the screens: forced upgrade, the start-up call, the server date, usage
// tracking, and the e-mail format check.
namespace vendora::CCommonFunctions {

// Stores the working account (1 new, 2 update); a new account receives its user id.
bool SaveAccDetInMWS(qint16 InputMode, QString &ErrStr);
// Fills the working account from the service and makes its token; failures are shown ("Error !").
bool RestoreAccDetFromMWS(QString &ErrStr);
// User id and e-mail of the working account; InputMode for the next save.
bool GetEmailIDAndUIDFromMWS(qint16 &InputMode, QString &ErrStr);
// Whether the e-mail is registered; the working account's user id comes from the reply.
bool CheckIfEmailIDExistsInMWS(const QString &EmailID, bool &EmailIDExists, QString &ErrStr);
// Whether the e-mail is in use as a primary address; the account is not changed.
bool CheckIfPrimaryEmailIDExists(const QString &EmailID, bool &EmailIDExists, QString &ErrStr);
// Stores one link.
bool SaveMPDetInMWS(const udtEEMPDet &udtData, QString &ErrStr);
// The JSON list of the links stored for the user id; a run-time failure is shown ("Error !").
bool RestoreMPDetFromMWS(QString &jsonStr, QString &ErrStr);
// Whether the service still has the link and, when it has, its stored nickname, date and credentials.
bool GetMPDet4EEMarketplaceIDFromMWS(udtEEMPDet &udtMPDet, bool &EEMarketplaceIDExistsOnMWS, QString &ErrStr);
// True when no upgrade of the add-on is required; otherwise tells the user (and offers the download).
bool ValidateForceUpgradeVersion(QString &ErrStr);
// The start-up call: True when the service answers.
bool GetShopifyDirectIntegrationFromMWS(QString &ErrStr);
bool GetServerDateFromMWS(QDateTime &Date, QString &ErrStr);
// One usage record; a count of 0 sends nothing and gives False.
bool SaveTrackingDetInMWS(const QString &ModuleName, const QString &ModuleSubName, qint32 Ctr, QString &ErrStr);
// An address with an "@" (not first) followed later by a "." (not last).
bool ValidateEmail(const QString &Email, QString &ErrMsg);

} // namespace vendora::CCommonFunctions

namespace vendora::services {

// Opens the product-update screen modally (the forced-upgrade offer). The setup screens install it; until
// then accepting the offer only records the latest version.
using ScreenOpener = std::function<void()>;
ScreenOpener setProductUpdatesOpener(ScreenOpener opener);

// A date text of the service ("yyyy-mm-dd", with or without a time after a blank or "T", or "dd-mm-yyyy");
// blank gives the zero date. Anything else raises 13 (type mismatch).
QDateTime serviceDate(const QString &text);

} // namespace vendora::services
