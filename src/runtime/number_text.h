#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

// Number and date texts written into a caller's buffer, character for character what Qt's own formatting
// gives, without allocating: a report row is written as a couple of hundred such values.
namespace vendora::text {

// The buffer size every formatter here needs at most.
inline constexpr int kNumberTextSize = 32;

// QString::number(n). Returns the length written.
int integerText(qint64 n, char *out);

// QString::number(d, 'g', 15) for a whole number below 1e15 in size (minus zero included); -1, with nothing
// written, for any other value, which the caller formats with QString::number.
int wholeDoubleText(double d, char *out);

// QDate::toString("dd-MM-yyyy") for the years 1 to 9999; -1, with nothing written, for any other date.
int dayMonthYearText(const QDate &date, char *out);

// "yyyy-mm-dd hh:mm:ss" (seconds whole, as "%04d-%02d-%02d %02d:%02d:%02d" writes it) for the years 1 to
// 9999 and a valid time; -1, with nothing written, for anything else.
int isoDateTimeText(const QDate &date, const QTime &time, char *out);

} // namespace vendora::text
