// The stand-in library's members for the entry box and the master lists, as tables: dates, month-years,
// times, number texts and list lines.

#include "tavo/host_objects.h"

#include <gtest/gtest.h>

using namespace vendora;

namespace {

standin::StandinCommonLibrary &lib()
{
    static standin::StandinCommonLibrary l(nullptr);
    return l;
}

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

TEST(EntryBoxLibrary, CheckDateReadsDayMonthYear)
{
    const QDateTime in2023 = day(2023, 7, 1);
    const QList<std::pair<QString, QDateTime>> cases = {
        {"15-04-2024", day(2024, 4, 15)}, {"15/4/24", day(2024, 4, 15)},  {"15.4.2024", day(2024, 4, 15)},
        {"15 4 2024", day(2024, 4, 15)},  {"150424", day(2024, 4, 15)},   {"15042024", day(2024, 4, 15)},
        {"15-4", day(2023, 4, 15)},       {" 1-1-2000 ", day(2000, 1, 1)}, {"31-02-2024", zeroDate()},
        {"29-02-2023", zeroDate()},       {"1504", zeroDate()},           {"15-13-2024", zeroDate()},
        {"a-b-c", zeroDate()},            {"", zeroDate()},               {"15-4-202", zeroDate()},
    };
    for (const auto &[text, date] : cases)
        EXPECT_EQ(lib().CheckDate(text, in2023, 1), date) << text.toStdString();
    EXPECT_TRUE(lib().IfZeroDate(lib().Text2Date("99")));
    EXPECT_EQ(lib().Text2Date("15-04-2024"), day(2024, 4, 15));
    EXPECT_EQ(lib().formatDate(day(2024, 4, 15), true, 2), "15-04-2024");
    EXPECT_EQ(lib().GetDefaultNepaliDate(), zeroDate());
}

TEST(EntryBoxLibrary, MonthYears)
{
    const QDateTime in2023 = day(2023, 7, 1);
    const QList<std::pair<QString, QDateTime>> cases = {
        {"4-2024", day(2024, 4, 1)},  {"04/24", day(2024, 4, 1)}, {"Apr-2024", day(2024, 4, 1)}, {"april 2024", day(2024, 4, 1)},
        {"Apr2024", day(2024, 4, 1)}, {"042024", day(2024, 4, 1)}, {"Dec", day(2023, 12, 1)},     {"13-2024", zeroDate()},
        {"4", zeroDate()},            {"Xyz-2024", zeroDate()},   {"", zeroDate()},
    };
    for (const auto &[text, date] : cases)
        EXPECT_EQ(lib().CheckDateInMonthYear(text, in2023, 2), date) << text.toStdString();
    EXPECT_EQ(lib().ConvertDate2MonthYear(day(2024, 4, 17)), "Apr-2024");
    EXPECT_EQ(lib().ConvertDate2MonthYear(zeroDate()), "");
    EXPECT_EQ(lib().ConvertMonthYear2Date("Jan-1980", 2), day(1980, 1, 1));
}

TEST(EntryBoxLibrary, Times)
{
    const QList<std::pair<QString, QTime>> cases = {
        {"9:30", QTime(9, 30)},      {"21:05:09", QTime(21, 5, 9)}, {"9:30 pm", QTime(21, 30)}, {"12 am", QTime(0, 0)},
        {"12.15 PM", QTime(12, 15)}, {"7", QTime(7, 0)},            {"9-5 a", QTime(9, 5)},
    };
    for (const auto &[text, time] : cases) {
        const QDateTime t = lib().CheckTime(text, noTime());
        EXPECT_EQ(t.time(), time) << text.toStdString();
        EXPECT_EQ(t.date(), zeroDate().date());
    }
    for (const char *bad : {"25:00", "9:60", "13 pm", "0 am", "nine", ""})
        EXPECT_TRUE(isNoTime(lib().CheckTime(QString::fromLatin1(bad), noTime()))) << bad;
    const QDateTime evening = QDateTime(zeroDate().date(), QTime(21, 5));
    EXPECT_EQ(lib().formatTime(evening, false, true, 0), "21:05");
    EXPECT_EQ(lib().formatTime(evening, false, true, 1), "09:05 PM");
    EXPECT_EQ(lib().formatTime(noTime(), false, true, 0), "");
    EXPECT_EQ(lib().Text2Time("21:05"), evening);
}

TEST(EntryBoxLibrary, NumberTextsAndListLines)
{
    EXPECT_EQ(lib().FormatNumWithoutZeros(1234.5, 16, 3, true), "1,234.5");
    EXPECT_EQ(lib().FormatNumWithoutZeros(12, 16, 2, false), "12");
    EXPECT_EQ(lib().FormatNumWithoutZeros(120, 16, 0, false), "120");
    EXPECT_EQ(lib().FormatNumWithDC(-1500.256, 12, 2, true), "1,500.26 Cr");
    EXPECT_EQ(lib().FormatNumWithDC(80, 12, 2, true), "80.00 Dr");
    EXPECT_EQ(lib().FormatNumWithDC(0.0000001, 12, 2, true), "");
    EXPECT_EQ(lib().PadRight("Cash", 6), "Cash  ");
    EXPECT_EQ(lib().PadRight("Cash Account", 6), "Cash A");
    EXPECT_EQ(lib().PadLeft("12.5", 6), "  12.5");
    EXPECT_EQ(lib().PadLeft("123456789", 6), "123456");
    EXPECT_EQ(lib().GetEndOfListStr(), "<< End of List >>");
}

} // namespace
