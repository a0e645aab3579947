#pragma once

#include <QDateTime>
#include <QString>

// The add-on's error log: "Ecommerce Plugin Error Log.Txt" in the add-on's folder, the one file every screen
// writes failed postings and service errors to and opens for the user. Each entry is three lines: the date
// and time followed by " ; ", the logged text (which may hold line breaks of its own), an empty line.
// Entries are only ever appended.
namespace vendora::CCommonFunctions {

// Appends one entry, creating the log when it is missing, every secret the add-on holds masked
// (state/secrets.h). Never fails its caller: every error is swallowed.
void LogError(const QString &ErrStr);

// Creates the log, empty, when it does not exist (before the log is opened for the user). Errors are swallowed.
void CreateErrorLogIfNotExist();

// Full path of the log.
QString ErrorLogPath();

} // namespace vendora::CCommonFunctions

namespace vendora::services {

inline const QString kErrorLogFileName = QStringLiteral("Ecommerce Plugin Error Log.Txt");

// The folder of the add-on's own file (the shared object or program holding this code).
QString addOnFolder();
// Puts the add-on's folder elsewhere (tests) and returns the folder set before; "" restores the real one.
QString setAddOnFolder(const QString &folder);

// A date and time as the logs write it: the short date of the system's locale and the time as
// hours, minutes and seconds (the system's general date format).
QString generalDateTimeText(const QDateTime &when);

} // namespace vendora::services
