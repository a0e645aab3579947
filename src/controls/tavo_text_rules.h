#pragma once

#include <QString>

namespace vendora::host {
class CCommonLibrary;
}

// The entry box's text rules that need neither the box nor the host's widgets: which number keys a box
// takes, the order and value of the unit letters, title case and the time keys. Tested as tables.
namespace vendora::TavoTextRules {

// The unit letters of the company's system: K thousand, L lakh, C crore; with MillionsFormat K, M million,
// B billion.
struct UnitLetters
{
    QChar thousand = u'K';
    QChar middle = u'L';  // L or M
    QChar largest = u'C'; // C or B
    double middleValue = 100000;
    double largestValue = 10000000;
};
UnitLetters unitLetters(bool millionsFormat);

// Whether a number box takes the key at the caret; entered becomes the character to type (a unit letter in
// upper case). Digits always; "." once, with decimals and before any unit letter; "-" once, at the start,
// with allowNegative; K at any time, L (M) while there is no K, C (B) while there is neither; never a
// letter twice.
bool acceptNumberKey(const QString &text, int caret, QChar key, bool millionsFormat, int maxDecimal, bool allowNegative,
                     QChar &entered);

// True when the unit letters stand in order: K at least two places after L (M) and C (B), L (M) at least
// two after C (B), and only the letters of the active system. A text without letters is in order.
bool unitLettersInOrder(const QString &text, bool millionsFormat);
bool hasUnitLetter(const QString &text, bool millionsFormat);
// The amount the letters stand for: the parts between them read by the host's Text2Dbl, each times its
// unit and rounded to a whole number, summed as a real (so 300C is 3000000000); digits after the last
// letter do not count.
double amountWithUnitLetters(const QString &text, bool millionsFormat, host::CCommonLibrary &lib);
// The amount as the box's text: the locale-free digits of the whole number.
QString amountText(double amount);

// Title case of a text split at single blanks: every word gets its first character in upper case, except
// the small words (of, on, at, by, to, as, in, for, the, but, per, from, then, than, into), which stay as
// typed.
QString titleCase(const QString &text);
// The case a text box gives new text on commit: 2 upper case, 3 first letter capital, 4 title case.
QString applyTextType(const QString &text, int textTypeAfterExit);

// A time box takes digits, ":", blank, a, p, m (either case), "-", "." and "/"; an empty box a digit first.
bool acceptTimeKey(const QString &text, QChar key);

} // namespace vendora::TavoTextRules
