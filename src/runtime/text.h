#pragma once

#include <QDateTime>
#include <QString>

// Language-level helpers the add-on keeps needing. Text is UTF-16 (QString), so lengths and cuts count
// UTF-16 units, as the stored data and the host do.
namespace vendora::text {

// Removes leading and trailing blanks (spaces only: tabs and line breaks are data).
QString trim(const QString &s);
QString trimLeft(const QString &s);
QString trimRight(const QString &s);

// Case-blind equality and ordering of two texts.
bool equalsNoCase(const QString &a, const QString &b);
int compareNoCase(const QString &a, const QString &b);

// The first n UTF-16 units of s (all of s when it is shorter; nothing for n <= 0).
QString cut(const QString &s, qsizetype n);

// A text made of blanks only, or empty.
bool isBlank(const QString &s);

} // namespace vendora::text

namespace vendora {

// Day 0 of the date type: 30 December 1899, midnight. Unset dates in records hold it.
QDateTime zeroDate();
bool isZeroDate(const QDateTime &d);

// A date text of the marketplace services ("yyyy-mm-dd", with or without a time after a blank or "T", or
// "dd-mm-yyyy"; a time with fractions of a second or a zone keeps its day): true with the date and time it
// names, blank text giving the zero date; false for any other text.
bool readDateText(const QString &text, QDateTime &date);
// Day -1 of the date type (29 December 1899, midnight): what a time entry holds for "no time".
QDateTime noTime();
bool isNoTime(const QDateTime &d);

} // namespace vendora
