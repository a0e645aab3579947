#include "runtime/text.h"

namespace vendora::text {

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString trim(const QString &s)
{
    return trimRight(trimLeft(s));
}

bool equalsNoCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int compareNoCase(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString cut(const QString &s, qsizetype n)
{
    if (n <= 0)
        return {};
    return s.left(n);
}

bool isBlank(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

} // namespace vendora::text

namespace vendora {

QDateTime zeroDate()
{
    // Made once: every record with a date field starts from it, and making a local date-time asks the C
    // library for the time zone (which reads its file again each time when TZ is not set).
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

bool isZeroDate(const QDateTime &d)
{
    return !d.isValid() || d == zeroDate();
}

} // namespace vendora
