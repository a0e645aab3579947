/*
 * Works out what may be typed into an entry box and what the typed text is worth, on plain strings
 * alone. Letter positions count from 1, so 0 means absent and a position can be tested as true or
 * false. The number functions take their letters from unitLetters, so one flag switches keys,
 * order check and amount together. amountWithUnitLetters relies on the order that
 * unitLettersInOrder tests, so that check belongs before it. The case and time rules stand apart.
 */
#include "controls/tavo_text_rules.h"

#include "host/common_library.h"

#include <QStringList>

#include <cmath>

namespace vendora::TavoTextRules {

namespace {

// Only ASCII digits count; digits of other scripts are refused.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// 1-based position of the letter, 0 when absent.
qsizetype pos(const QString &text, QChar letter)
{
    return text.indexOf(letter, 0, Qt::CaseInsensitive) + 1;
}

} // namespace

UnitLetters unitLetters(bool millionsFormat)
{
    if (millionsFormat)
        return {u'K', u'M', u'B', 1000000, 1000000000};
    return {};
}

bool acceptNumberKey(const QString &text, int caret, QChar key, bool millionsFormat, int maxDecimal, bool allowNegative,
                     QChar &entered)
{
    const UnitLetters u = unitLetters(millionsFormat);
    const QChar up = key.toUpper();
    // Set before any test, so entered holds the raw key even when the answer is false.
    entered = key;
    const bool hasK = pos(text, u.thousand) > 0;
    const bool hasMiddle = pos(text, u.middle) > 0;
    const bool hasLargest = pos(text, u.largest) > 0;
    if (isDigit(key))
        return true;
    if (key == u'.')
        return !text.contains(u'.') && maxDecimal > 0 && !hasK && !hasMiddle && !hasLargest;
    if (key == u'-')
        return !text.contains(u'-') && allowNegative && caret == 0;
    entered = up;
    if (up == u.thousand)
        return !hasK;
    if (up == u.middle)
        return !hasK && !hasMiddle;
    if (up == u.largest)
        return !hasK && !hasMiddle && !hasLargest;
    return false;
}

bool hasUnitLetter(const QString &text, bool millionsFormat)
{
    const UnitLetters u = unitLetters(millionsFormat);
    return pos(text, u.thousand) || pos(text, u.middle) || pos(text, u.largest);
}

bool unitLettersInOrder(const QString &text, bool millionsFormat)
{
    const UnitLetters u = unitLetters(millionsFormat);
    const UnitLetters other = unitLetters(!millionsFormat);
    // K belongs to both systems, so only the other two foreign letters are looked for.
    if (pos(text, other.middle) || pos(text, other.largest))
        return false;
    const qsizetype k = pos(text, u.thousand);
    const qsizetype m = pos(text, u.middle);
    const qsizetype c = pos(text, u.largest);
    // With m and c at 0 this still refuses K in position 1, so a letter needs something before it.
    // In "2C5L3K" the positions are 2, 4 and 6, which passes; "2CK" has K at 3, below 2 + 2, and
    // fails.
    if (k && (k < m + 2 || k < c + 2))
        return false;
    if (m && m < c + 2)
        return false;
    return true;
}

double amountWithUnitLetters(const QString &text, bool millionsFormat, host::CCommonLibrary &lib)
{
    const UnitLetters u = unitLetters(millionsFormat);
    const qsizetype k = pos(text, u.thousand);
    const qsizetype m = pos(text, u.middle);
    const qsizetype c = pos(text, u.largest);
    // A part: the text between the nearest earlier letter (or the start) and its own letter.
    const auto part = [&](qsizetype at, qsizetype from) { return lib.Text2Dbl(text.mid(from, at - 1 - from)); };
    double sum = 0;
    if (c)
        sum += std::round(part(c, 0) * u.largestValue);
    if (m)
        sum += std::round(part(m, c) * u.middleValue);
    // In "1C50L2K" the parts are "1", "50" and "2", giving 10000000 + 5000000 + 2000 = 15002000.
    // Without a middle letter the part starts after the largest one.
    if (k)
        sum += std::round(part(k, m ? m : c) * 1000);
    return sum;
}

QString amountText(double amount)
{
    // Format 'f' keeps large amounts out of exponent notation.
    return QString::number(amount, 'f', 0);
}

QString titleCase(const QString &text)
{
    static const QStringList small = {QStringLiteral("OF"),   QStringLiteral("ON"),   QStringLiteral("AT"),
                                      QStringLiteral("BY"),   QStringLiteral("TO"),   QStringLiteral("AS"),
                                      QStringLiteral("IN"),   QStringLiteral("FOR"),  QStringLiteral("THE"),
                                      QStringLiteral("BUT"),  QStringLiteral("PER"),  QStringLiteral("FROM"),
                                      QStringLiteral("THEN"), QStringLiteral("THAN"), QStringLiteral("INTO")};
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &w : words) {
        // Runs of blanks split into empty words; skipping them protects w[0], and the join puts
        // the same blanks back.
        if (w.trimmed().isEmpty() || small.contains(w.toUpper()))
            continue;
        w[0] = w[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QString applyTextType(const QString &text, int textTypeAfterExit)
{
    switch (textTypeAfterExit) {
    case 2: return text.toUpper();
    // The rest of the text keeps its case.
    case 3: return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
    case 4: return titleCase(text);
    default: return text;
    }
}

bool acceptTimeKey(const QString &text, QChar key)
{
    if (text.isEmpty())
        return isDigit(key);
    static const QString others = QStringLiteral(": aApPmM-./");
    return isDigit(key) || others.contains(key);
}

} // namespace vendora::TavoTextRules
