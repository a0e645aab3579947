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

bool readDateText(const QString &text, QDateTime &date)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        date = zeroDate();
        return true;
    }
    for (const char *form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(form));
        if (d.isValid()) {
            date = d;
            return true;
        }
    }
    // Fractions of a second or a zone after the time: the day is what counts.
    const QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid() && t.size() > 10 && (t.at(10) == QLatin1Char('T') || t.at(10) == QLatin1Char(' '))) {
        date = QDateTime(day, QTime(0, 0));
        return true;
    }
    return false;
}

QDateTime noTime()
{
    return QDateTime(QDate(1899, 12, 29), QTime(0, 0));
}

bool isNoTime(const QDateTime &d)
{
    return d.isValid() && d == noTime();
}

} // namespace vendora
