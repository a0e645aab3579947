/*
 * Compares the writers that put integers, whole doubles, dates and date-times into a caller's char
 * buffer with the text Qt or printf makes of the same value. A writer returns the size of its
 * text, and a negative size means that it wrote none. Fixed edge values come first, then long runs
 * of generated ones from engines with fixed seeds, so a failure can be repeated.
 */
#include "runtime/number_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace vendora;

namespace {

// Takes the length from the size and so needs no terminating zero. The text for a negative size
// equals no number, so a refused value shows up as a mismatch.
QString written(int size, const char *buffer)
{
    return size < 0 ? QStringLiteral("(none)") : QString::fromLatin1(buffer, size);
}

// Random values of every size and sign: whole numbers, money amounts, fractions and raw bit patterns.
template<typename Check>
void overManyDoubles(Check check)
{
    const double fixed[] = {0.0, -0.0, 1, -1, 0.5, -0.5, 2.5, 1e14, -1e14, 999999999999999.0, -999999999999999.0,
                            1e15, -1e15, 1e16, 123456789012345.0, 1178.82, -1178.82, 1e-5, 5e-324,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double d : fixed)
        check(d);
    std::mt19937_64 rng(20);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    for (int i = 0; i < 200000; ++i) {
        check(std::round(amounts(rng)));
        check(std::round(amounts(rng) * 100) / 100);
        // The shift by 0 to 63 bits spreads the values over all lengths; unshifted, nearly all of
        // them would have 18 or 19 digits.
        check(double(qint64(rng()) >> (rng() % 64)));
        const quint64 bits = rng();
        double raw = 0;
        // Copying the bits also yields denormals, infinities and NaN, which the arithmetic above
        // does not produce.
        std::memcpy(&raw, &bits, sizeof raw);
        check(raw);
    }
}

} // namespace

TEST(NumberText, IntegersAsQtWritesThem)
{
    std::mt19937_64 rng(7);
    const qint64 fixed[] = {0, 1, -1, 9, 10, -10, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint32>::min(), std::numeric_limits<qint16>::max()};
    char buffer[text::kNumberTextSize];
    for (qint64 n : fixed)
        EXPECT_EQ(written(text::integerText(n, buffer), buffer), QString::number(n));
    for (int i = 0; i < 200000; ++i) {
        const qint64 n = qint64(rng()) >> (rng() % 64);
        ASSERT_EQ(written(text::integerText(n, buffer), buffer), QString::number(n)) << n;
    }
}

TEST(NumberText, WholeDoublesAsQtWritesThemAndNothingElse)
{
    int whole = 0;
    overManyDoubles([&whole](double d) {
        char buffer[text::kNumberTextSize];
        const int size = text::wholeDoubleText(d, buffer);
        // The limit is 15 digits: 999999999999999 is written, while 1e15 is refused, because 'g'
        // with 15 digits would turn to an exponent there.
        const bool expectWhole = std::isfinite(d) && std::fabs(d) < 1e15 && d == std::trunc(d);
        ASSERT_EQ(size >= 0, expectWhole) << d;
        if (size >= 0) {
            ++whole;
            ASSERT_EQ(written(size, buffer), QString::number(d, 'g', 15)) << d;
        }
    });
    // Keeps the test from passing on refusals alone: the rounded amounts give 200000 whole values
    // and the fixed list adds more.
    EXPECT_GT(whole, 200000);
}

TEST(NumberText, DatesAsQtWritesThem)
{
    char buffer[text::kNumberTextSize];
    const QString format = QStringLiteral("dd-MM-yyyy");
    for (const QDate &d : {QDate(1899, 12, 30), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(2024, 3, 5), QDate(999, 10, 9)})
        EXPECT_EQ(written(text::dayMonthYearText(d, buffer), buffer), d.toString(format));
    // The range holds 1900, which is no leap year, and 2000, which is one.
    for (QDate d(1890, 1, 1); d.year() < 2110; d = d.addDays(1))
        ASSERT_EQ(written(text::dayMonthYearText(d, buffer), buffer), d.toString(format));
    for (const QDate &d : {QDate(), QDate(-5, 1, 1), QDate(10000, 1, 1)})
        EXPECT_EQ(text::dayMonthYearText(d, buffer), -1);
}

TEST(NumberText, DateTimesAsPrintfWritesThem)
{
    char buffer[text::kNumberTextSize];
    const auto printed = [](const QDate &d, const QTime &t) {
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    };
    std::mt19937 rng(3);
    for (QDate d(1890, 1, 1); d.year() < 2110; d = d.addDays(1)) {
        const QTime t = QTime::fromMSecsSinceStartOfDay(int(rng() % (24 * 3600 * 1000)));
        ASSERT_EQ(written(text::isoDateTimeText(d, t, buffer), buffer), printed(d, t));
    }
    for (const QDate &d : {QDate(1, 1, 1), QDate(999, 1, 2), QDate(9999, 12, 31)})
        EXPECT_EQ(written(text::isoDateTimeText(d, QTime(23, 59, 59), buffer), buffer), printed(d, QTime(23, 59, 59)));
    // Qt has no year 0, so that date is invalid; the year 10000 is valid but needs five digits.
    for (const QDate &d : {QDate(), QDate(0, 1, 1), QDate(10000, 1, 1)})
        EXPECT_EQ(text::isoDateTimeText(d, QTime(0, 0), buffer), -1);
    // A valid date does not make up for an invalid time.
    EXPECT_EQ(text::isoDateTimeText(QDate(2024, 1, 1), QTime(), buffer), -1);
}
