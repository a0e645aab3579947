/*
 * Checks trimming, cutting and case-blind comparison of texts, and the zero date of 30 December
 * 1899, mostly at the edges of their rules.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

using namespace vendora;

TEST(Text, TrimRemovesBlanksOnly)
{
    // Only spaces count as blanks: a tab stops the trimming and keeps a text from being blank.
    struct
    {
        QString in, out;
    } cases[] = {
        {QStringLiteral("  ab c  "), QStringLiteral("ab c")},
        {QStringLiteral("\tab\t"), QStringLiteral("\tab\t")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::trim(c.in), c.out) << c.in.toStdString();
    EXPECT_TRUE(text::isBlank(QStringLiteral("   ")));
    EXPECT_FALSE(text::isBlank(QStringLiteral(" \t ")));
}

TEST(Text, CutCountsUtf16Units)
{
    const QString s = QStringLiteral("अमेज़न"); // Devanagari: one unit per character here
    EXPECT_EQ(text::cut(s, 3), s.left(3));
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80z"); // a surrogate pair in the middle
    // The emoji takes the second and third of four units, so a cut at 2 keeps "a" and half of the
    // pair.
    EXPECT_EQ(text::cut(emoji, 2).size(), 2);
    EXPECT_EQ(text::cut(QStringLiteral("abc"), 40), u"abc");
    EXPECT_TRUE(text::cut(QStringLiteral("abc"), 0).isEmpty());
    EXPECT_TRUE(text::cut(QStringLiteral("abc"), -1).isEmpty());
}

TEST(Text, CaseBlindCompare)
{
    EXPECT_TRUE(text::equalsNoCase(QStringLiteral("Amazon"), QStringLiteral("AMAZON")));
    EXPECT_FALSE(text::equalsNoCase(QStringLiteral("Amazon"), QStringLiteral("Amazon ")));
    // By character code "B" (66) would come before "a" (97); without regard to case it comes
    // after.
    EXPECT_EQ(text::compareNoCase(QStringLiteral("a"), QStringLiteral("B")), -1);
    EXPECT_EQ(text::compareNoCase(QStringLiteral("b"), QStringLiteral("A")), 1);
}

TEST(Text, ZeroDate)
{
    EXPECT_EQ(zeroDate(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_TRUE(isZeroDate(zeroDate()));
    // A null date-time counts as the zero date too.
    EXPECT_TRUE(isZeroDate(QDateTime()));
    EXPECT_FALSE(isZeroDate(QDateTime(QDate(2024, 4, 1), QTime(0, 0))));
}
