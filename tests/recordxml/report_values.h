#pragma once

// Report records filled with values that differ from every default, what of them survives a trip through
// record XML, and a flat listing of a record's fields to compare two records by.

#include "records/report_options.h"
#include "records/report_records.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace vendora::test {

// ---- A flat listing: one "name=value" line per field, nested records and array entries prefixed.

inline QString show(const QString &v) { return v; }
inline QString show(qint16 v) { return QString::number(v); }
inline QString show(qint32 v) { return QString::number(v); }
inline QString show(double v) { return QString::number(v, 'g', 17); }
inline QString show(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
inline QString show(const QDateTime &v) { return v.toString(Qt::ISODate); }
inline QString show(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<VariantCol>()) {
        QStringList parts;
        for (const QVariant &m : v.value<VariantCol>())
            parts << show(m);
        return QStringLiteral("[") + parts.join(u'|') + u']';
    }
    return v.isValid() ? QString::fromLatin1(v.typeName()) + u':' + v.toString() : QStringLiteral("(empty)");
}
template<typename T>
QString show(const Collection<T> &col)
{
    QStringList parts;
    for (const T &m : col)
        parts << show(m);
    return QStringLiteral("[") + parts.join(u'|') + u']';
}

class Listing
{
public:
    explicit Listing(QString prefix = QString()) : m_prefix(std::move(prefix)) {}
    template<typename T>
    Listing &add(const char *name, const T &v)
    {
        m_lines << m_prefix + QString::fromLatin1(name) + u'=' + show(v);
        return *this;
    }
    void addLines(const QStringList &lines) { m_lines << lines; }
    const QStringList &lines() const { return m_lines; }
    const QString &prefix() const { return m_prefix; }

private:
    QString m_prefix;
    QStringList m_lines;
};

QStringList listing(const udtSRFieldInfo &f, const QString &prefix = {});
QStringList listing(const udtSpecialEffects &e, const QString &prefix = {});
QStringList listing(const udtRepLabelsInfo &l, const QString &prefix = {});
QStringList listing(const udtSROnEnterInfo &o, const QString &prefix = {});
QStringList listing(const udtSRRepData &r);
QStringList listing(const udtPrinterConfig &p, const QString &prefix = {});
QStringList listing(const udtEmailConfig &e, const QString &prefix = {});
QStringList listing(const udtContactDet &c, const QString &prefix = {});
QStringList listing(const udtVATAdjDet &v, const QString &prefix = {});
QStringList listing(const udtVATOnEnter &v, const QString &prefix = {});
QStringList listing(const udtPrintFromGrid &p, const QString &prefix = {});
// Every element of the report options' list (not the fields no conversion carries).
QStringList listing(const udtRepOptions &r);

// Fails with the first line where the two listings part, if they do.
void expectSameListing(const QStringList &expected, const QStringList &actual, const char *what);

template<typename R>
void expectSame(const R &expected, const R &actual, const char *what)
{
    expectSameListing(listing(expected), listing(actual), what);
}

// ---- Filled records: every field away from its zero value (and from the defaults), seed makes them differ.

udtSRFieldInfo filledColumn(int seed);
udtSpecialEffects filledEffect(int seed);
udtRepLabelsInfo filledLabels(int seed);
udtSROnEnterInfo filledOnEnterInfo(int seed);
udtSRRepData filledRow(int seed);
udtPrinterConfig filledPrinter(int seed);
udtEmailConfig filledEmail(int seed);
udtContactDet filledContact(int seed);
udtVATAdjDet filledVATAdj(int seed);
udtVATOnEnter filledVATOnEnter(int seed);
// Arrays with the bounds lo to lo + 2, three drill-down entries, two columns.
udtPrintFromGrid filledPrintFromGrid(int seed, qint32 lo = 1);
// Starting from the record given (the defaults, normally): every element of the list away from its value
// there; lists with members, GenListIncludesCol and ConvertOtherInfo2XML set.
void fillRepOptions(udtRepOptions &r);

// ---- What comes back of a record written and read: the fields no conversion carries at their zero value,
// texts and values read as texts, dates without their time of day.

udtSRFieldInfo carried(udtSRFieldInfo f);
udtRepLabelsInfo carried(udtRepLabelsInfo l);
udtSROnEnterInfo carried(udtSROnEnterInfo o);
udtSRRepData carried(udtSRRepData r);
udtPrinterConfig carried(udtPrinterConfig p);
udtEmailConfig carried(udtEmailConfig e);
udtContactDet carried(udtContactDet c);
udtVATAdjDet carried(udtVATAdjDet v);
udtVATOnEnter carried(udtVATOnEnter v);
udtPrintFromGrid carried(udtPrintFromGrid p);
// defaults: the record the reader starts from, whose values the fields it never reads keep.
udtRepOptions carried(udtRepOptions r, const udtRepOptions &defaults);

} // namespace vendora::test
