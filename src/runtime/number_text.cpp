#include "runtime/number_text.h"

#include <charconv>
#include <cmath>

namespace vendora::text {

namespace {

void twoDigits(int n, char *out)
{
    out[0] = char('0' + n / 10);
    out[1] = char('0' + n % 10);
}

} // namespace

int integerText(qint64 n, char *out)
{
    return int(std::to_chars(out, out + kNumberTextSize, n).ptr - out);
}

int wholeDoubleText(double d, char *out)
{
    // Below 1e15 a whole number has at most 15 digits, so the 'g' form writes it without an exponent.
    if (!(std::fabs(d) < 1e15) || d != std::trunc(d))
        return -1;
    return integerText(qint64(d), out); // minus zero is written as "0" too
}

int dayMonthYearText(const QDate &date, char *out)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999)
        return -1;
    twoDigits(day, out);
    out[2] = '-';
    twoDigits(month, out + 3);
    out[5] = '-';
    twoDigits(year / 100, out + 6);
    twoDigits(year % 100, out + 8);
    return 10;
}

int isoDateTimeText(const QDate &date, const QTime &time, char *out)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || !time.isValid() || year < 1 || year > 9999)
        return -1;
    twoDigits(year / 100, out);
    twoDigits(year % 100, out + 2);
    out[4] = '-';
    twoDigits(month, out + 5);
    out[7] = '-';
    twoDigits(day, out + 8);
    out[10] = ' ';
    twoDigits(time.hour(), out + 11);
    out[13] = ':';
    twoDigits(time.minute(), out + 14);
    out[16] = ':';
    twoDigits(time.second(), out + 17);
    return 19;
}

} // namespace vendora::text
