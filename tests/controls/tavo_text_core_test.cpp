// The entry box's rules without widgets: keys in, the text, the typed value and whether the commit read the
// entry out; the moves and events of leaving; the grid moves of a column editor; the script hooks.

#include "entry_box_fixture.h"

#include "controls/script_host.h"
#include "controls/tavo_text_rules.h"

#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <functional>

using namespace vendora;
using namespace vendora::test;

namespace {

using Setup = std::function<void(TavoTextCore &, CompanySettings &)>;
using Check = std::function<void(TavoTextCore &)>;

// One row of the key table. Rows are brace lists filled by position, so a new field belongs at the
// end with a default; a row that stops early gets a commit that read the entry, no beeps and no
// extra check.
struct KeyCase
{
    const char *name;
    qint16 kind;
    Setup setup;          // after the kind is set, before the focus comes
    QString keys;         // typed after the focus came
    QString typed;        // the text after the keys
    QString committed;    // the text after leaving forward ("" : not checked)
    bool inHouse = true;  // the commit read the entry
    int beeps = 0;        // for refused keys and a failed commit
    // Runs last, after the box was left, so it sees the committed value and not the typed one.
    Check check = {};
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

// Leaves the box with the text its kind gave it, "0" for a number or "N" for yes/no.
Setup noSetup = [](TavoTextCore &, CompanySettings &) {};

Setup withText(const QString &text)
{
    // The text is captured by value because the lambda runs in the test body, long after this
    // function's argument is gone.
    return [text](TavoTextCore &e, CompanySettings &) { e.ForceText(text); };
}

// Changes the company and not the box: the same keys then follow the K, M, B letters instead of K,
// L, C.
Setup millions = [](TavoTextCore &, CompanySettings &c) { c.millionsFormat = true; };

Setup decimals(qint16 n)
{
    return [n](TavoTextCore &e, CompanySettings &) { e.setMaxDecimal(n); };
}

Setup negative = [](TavoTextCore &e, CompanySettings &) { e.setAllowNegative(true); };

Check value(double expected)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so a value such as 1.23 need not
    // match bit for bit.
    return [expected](TavoTextCore &e) { EXPECT_DOUBLE_EQ(e.DoubleVal(), expected); };
}

// Midnight matters: the checks compare whole QDateTime values, so a date value that carried a time
// of day would fail.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

std::vector<KeyCase> keyCases()
{
    using K = TavoTextCore;
    // How the sums work: 2L5K is 2 x 100000 + 5 x 1000 = 205000, shown in lakh grouping as
    // 2,05,000, and 3M250K is 3 x 1000000 + 250 x 1000 = 3250000. 300C is 300 x 10000000 =
    // 3000000000, above the 2147483647 a signed 32-bit integer holds. In 2L5K3 the last 3 is
    // accepted as a key but adds nothing. A refused key costs one beep and leaves no character, so
    // 5K2L stays 5K2 and commits as 5000.
    return {
        // Numbers with unit letters, lakh system.
        {"LakhLettersTypedInCapitals", K::Number, noSetup, "2l5k", "2L5K", "2,05,000", true, 0, value(205000)},
        {"LAfterKIsRefused", K::Number, noSetup, "5K2L", "5K2", "5,000", true, 1, value(5000)},
        {"KFirstTypesButFailsTheCommit", K::Number, noSetup, "K5", "K5", "K5", false, 1, value(0)},
        {"CroreSumBeyond32BitsIsAReal", K::Number, noSetup, "300C", "300C", "3,00,00,00,000", true, 0, value(3000000000.0)},
        {"CroreWithDecimals", K::Number, decimals(2), "1.5C", "1.5C", "1,50,00,000.00", true, 0, value(15000000)},
        {"DigitsAfterTheLastLetterDoNotCount", K::Number, noSetup, "2L5K3", "2L5K3", "2,05,000", true, 0, value(205000)},
        {"ALetterTwice", K::Number, noSetup, "2L3L", "2L3", "2,00,000", true, 1, value(200000)},
        {"LettersWithoutDigitsBetween", K::Number, noSetup, "2LK", "2LK", "2LK", false, 1},
        // Millions system.
        {"MillionsTakeMAndB", K::Number, millions, "3m250k", "3M250K", "", true, 0, value(3250000)},
        {"MillionsBillionsSum", K::Number, millions, "2b5m", "2B5M", "", true, 0, value(2005000000.0)},
        {"MillionsRefuseLAndC", K::Number, millions, "2l3c", "23", "23", true, 2, value(23)},
        {"LakhRefusesMAndB", K::Number, noSetup, "2m3b", "23", "23", true, 2, value(23)},
        // The "." and "-" rules.
        {"PointRefusedWithNoDecimals", K::Number, noSetup, "1.5", "15", "15", true, 1, value(15)},
        {"PointOnceWithDecimals", K::Number, decimals(2), "1.2.3", "1.23", "1.23", true, 1, value(1.23)},
        {"PointNotAfterAUnitLetter", K::Number, decimals(2), "2L.5", "2L5", "2,00,000.00", true, 1, value(200000)},
        {"MinusRefusedWithoutAllowNegative", K::Number, noSetup, "-5", "5", "5", true, 1, value(5)},
        {"MinusFirstAndOnceWithAllowNegative", K::Number, negative, "-5-", "-5", "-5", true, 1, value(-5)},
        {"MinusNotAfterDigits", K::Number, negative, "5-", "5", "5", true, 1, value(5)},
        {"LettersOtherThanUnitsRefused", K::Number, noSetup, "1x2", "12", "12", true, 1, value(12)},
        // Yes/no and debit/credit.
        {"YesKey", K::YesNo, noSetup, "y", "Y", "Y", true, 0, [](TavoTextCore &e) { EXPECT_TRUE(e.BoolVal()); }},
        {"BlankToggles", K::YesNo, noSetup, "y ", "N", "N", true, 0, [](TavoTextCore &e) { EXPECT_FALSE(e.BoolVal()); }},
        {"OtherKeysDoNothingAndDoNotBeep", K::YesNo, noSetup, "x7", "N", "N"},
        {"BackspaceNeverDeletes", K::YesNo, withText("Y"), "{BS}", "Y", "Y"},
        {"CreditKey", K::DebitCredit, noSetup, "c", "C", "C", true, 0, [](TavoTextCore &e) { EXPECT_EQ(e.DCVal(), 2); }},
        {"DebitCreditBlankToggles", K::DebitCredit, withText("C"), " ", "D", "D", true, 0,
         [](TavoTextCore &e) { EXPECT_EQ(e.DCVal(), 1); }},
        // Dates through the host's library.
        {"DateTyped", K::Date, noSetup, "15-4-24", "15-4-24", "15-04-2024", true, 0,
         [](TavoTextCore &e) { EXPECT_EQ(e.DateVal(), day(2024, 4, 15)); }},
        {"DateRefusesLetters", K::Date, noSetup, "1a5.4.2024", "15.4.2024", "15-04-2024", true, 1},
        {"UnreadableDateWithBlankOldValIs1980", K::Date, withText(""), "31-02-2024", "31-02-2024", "01-01-1980", false, 1,
         [](TavoTextCore &e) { EXPECT_EQ(e.DateVal(), day(1980, 1, 1)); }},
        {"UnreadableDateGoesBackToOldVal", K::Date, withText("10-05-2024"), "99", "99", "10-05-2024", false, 1,
         [](TavoTextCore &e) { EXPECT_EQ(e.DateVal(), day(2024, 5, 10)); }},
        // Month and year.
        {"MonthYearReadsNumbers", K::MonthYear, noSetup, "4-2024", "4-2024", "Apr-2024", true, 0,
         [](TavoTextCore &e) { EXPECT_EQ(e.DateVal(), day(2024, 4, 1)); }},
        {"UnreadableMonthYearWithBlankOldValIsJanuary1980", K::MonthYear, noSetup, "13-2024", "13-2024", "Jan-1980", false, 1,
         [](TavoTextCore &e) { EXPECT_EQ(e.MonYrVal(), "Jan-1980"); }},
        // Times.
        {"TimeTwelveHour", K::TimeOfDay, noSetup, "9:30 pm", "9:30 pm", "21:30", true, 0,
         [](TavoTextCore &e) { EXPECT_EQ(e.TimeVal().time(), QTime(21, 30)); }},
        {"TimeFirstKeyADigit", K::TimeOfDay, noSetup, "p9:5", "9:5", "09:05", true, 1},
        {"UnreadableTimeShowsNow", K::TimeOfDay, noSetup, "25:00", "25:00", "", false, 1,
         [](TavoTextCore &e) { EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(e.Text()).hasMatch()) << e.Text().toStdString(); }},
        {"BlankTimeIsNoTime", K::TimeOfDay, withText(""), "", "", "", true, 0,
         [](TavoTextCore &e) { EXPECT_TRUE(isNoTime(e.TimeVal())); }},
        // One character of a choice.
        {"ChoiceRefusesOthers", K::OneOfChoice, [](TavoTextCore &e, CompanySettings &) { e.setChoice("ABC"); }, "d", "", "", true, 1},
        {"ChoiceTakesItsCharacters", K::OneOfChoice, [](TavoTextCore &e, CompanySettings &) { e.setChoice("ABC"); }, "B", "B", "B"},
        // Free text: case on commit of new text, replace on type, editing in place.
        {"TitleCaseOfNewText", K::FreeText, noSetup, "state bank of india", "state bank of india", "State Bank of India"},
        {"SmallWordsStayAsTypedAtTheStart", K::FreeText, noSetup, "the hindu", "the hindu", "the Hindu"},
        {"OldTextKeepsItsCase", K::FreeText, withText("old"), "{END} value", "old value", "old value"},
        {"AllCapsTypesCapitals", K::FreeText, [](TavoTextCore &e, CompanySettings &) { e.setMakeTextAllCaps(true); }, "gst 18{%}",
         "GST 18%", "GST 18%"},
        {"FirstTypedKeyReplaces", K::FreeText, withText("Cotton"), "x", "x", "X"},
        {"AfterEndKeysEditInPlace", K::FreeText, withText("Cotton"), "{END}x", "Cottonx", "Cottonx"},
        {"AfterHomeKeysEditInPlace", K::FreeText, withText("Cotton"), "{HOME}x", "xCotton", "xCotton"},
        {"AfterRightKeysEditInPlace", K::FreeText, withText("Cotton"), "{RIGHT}x", "Cxotton", "Cxotton"},
        {"AfterDeleteKeysEditInPlace", K::FreeText, withText("Cotton"), "{DEL}x", "xotton", "xotton"},
        {"AfterACtrlKeyKeysEditInPlace", K::FreeText, withText("Cotton"), "^{HOME}x", "xCotton", "xCotton"},
        {"MaxCharStopsTyping", K::FreeText, [](TavoTextCore &e, CompanySettings &) { e.setMaxChar(5); }, "abcdefg", "abcde", "Abcde",
         true, 2},
        {"CtrlUUpperCasesTheText", K::FreeText, withText("cotton shirt"), "^u", "COTTON SHIRT", "COTTON SHIRT"},
        {"ACommittedTextIsCutToMaxChar", K::FreeText,
         [](TavoTextCore &e, CompanySettings &) {
             // The text goes in before the limit, so the box starts with 18 characters against a
             // limit of 6. The full text is still expected while the box has the focus, and only
             // leaving cuts it to "a much".
             e.ForceText("a much longer text");
             e.setMaxChar(6);
         },
         "", "a much longer text", "a much"},
    };
}

using KeysIn = EntryBoxTable<KeyCase>;

// Runs one row through a whole visit to the box: kind, setup, focus, keys, leaving. The text is
// compared twice, before and after the commit, because the commit may reformat it, as 15-4-24
// becomes 15-04-2024.
TEST_P(KeysIn, GiveTheTextTheValueAndTheCommit)
{
    const KeyCase &c = GetParam();
    // The kind comes before the setup because setting it resets limits and text; a MaxDecimal or a
    // text set earlier would be lost.
    entry.setBoxType(c.kind);
    c.setup(entry, *company);
    box.focusIn();
    // Drops the GotFocus event, so the log compared at the end holds only what the keys and the
    // leaving caused.
    box.log.clear();
    box.pressKeys(c.keys);
    EXPECT_EQ(entry.Text(), c.typed);
    box.focusOut(5);
    // Rows leave this blank where the text is not fixed, such as the time box that falls back to
    // the current time; that row matches a pattern in its check instead.
    if (!c.committed.isEmpty()) {
        EXPECT_EQ(entry.Text(), c.committed);
    }
    EXPECT_EQ(entry.InHouseValidated(), c.inHouse);
    // The count runs over keys and commit together: typing abcdefg into a box of 5 characters
    // gives 2, one each for f and g, while 31-02-2024 types silently and gives 1 on leaving.
    EXPECT_EQ(box.beeps, c.beeps);
    if (c.check)
        c.check(entry);
    // A commit that could not read the entry keeps the focus, and no event tells the screen of the move.
    if (!c.inHouse) {
        // The whole list is compared, so a stray ValidateEntry or LostFocus after a failed commit
        // fails the row too.
        EXPECT_EQ(box.log, QStringList({"keepFocus"}));
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, KeysIn, ::testing::ValuesIn(keyCases()),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// ---- Unit letters as rules

struct OrderCase
{
    QString text;
    bool millions;
    bool inOrder;
};

TEST(UnitLetters, StandInTheirOrder)
{
    // The larger unit stands first, C, L, K or B, M, K, and each letter needs digits before it:
    // 2L5K passes, 5K2L and 2LK do not. A letter of the other system fails even alone, as 2L does
    // in millions, and a number without letters passes.
    const QList<OrderCase> cases = {
        {"2L5K", false, true}, {"1C2L3K", false, true}, {"K5", false, false}, {"5K2L", false, false},
        {"2LK", false, false}, {"3C", false, true},     {"2M", false, false}, {"3M250K", true, true},
        {"1B2M3K", true, true}, {"2L", true, false},     {"M5", true, false},   {"250", false, true},
    };
    // The text is added to the message because the loop goes on after a mismatch, and the values
    // alone would not tell which case failed.
    for (const OrderCase &c : cases)
        EXPECT_EQ(TavoTextRules::unitLettersInOrder(c.text, c.millions), c.inOrder) << c.text.toStdString();
}

// ---- Values and properties

TEST_F(EntryBoxTest, IntValAndLongValKeepToTheirRanges)
{
    entry.setBoxType(TavoTextCore::Number);
    // A value outside the range gives 0 and is not clamped: 3e9 gives 0 for both. For IntVal the
    // top is exclusive, so 32767 gives 0 although a qint16 could hold it, while 32766 and -32768
    // come back unchanged.
    const QList<std::tuple<double, qint16, qint32>> cases = {
        {32767, 0, 32767}, {32766, 32766, 32766}, {-32768, -32768, -32768}, {3e9, 0, 0}, {-5, -5, -5}};
    for (const auto &[v, i, l] : cases) {
        entry.setDoubleVal(v);
        EXPECT_EQ(entry.IntVal(), i) << v;
        EXPECT_EQ(entry.LongVal(), l) << v;
    }
}

TEST_F(EntryBoxTest, KindSetsLimitsAndValues)
{
    // Set before the kind on purpose: the 0 expected below shows that choosing the number kind
    // discards it.
    entry.setMaxDecimal(3);
    entry.setBoxType(TavoTextCore::Number);
    EXPECT_EQ(entry.MaxChar(), 16);
    EXPECT_EQ(entry.MaxDecimal(), 0);
    EXPECT_EQ(entry.Text(), "0");
    entry.setBoxType(TavoTextCore::YesNo);
    EXPECT_EQ(entry.Text(), "N");
    entry.setBoxType(TavoTextCore::Date);
    // The expected text comes from the same library the box uses, so the test does not fix a date
    // format of its own.
    EXPECT_EQ(entry.Text(), lib->formatDate(QDateTime::currentDateTime()));
    // Setting MaxChar on a date box does nothing; CustomBoxType keeps the value.
    entry.setMaxChar(30);
    EXPECT_EQ(entry.MaxChar(), 10);
    // Unlike setBoxType, this takes over the number kind's limit of 16 but leaves the date text
    // standing.
    entry.setCustomBoxType(TavoTextCore::Number);
    EXPECT_EQ(entry.MaxChar(), 16);
    EXPECT_EQ(entry.Text(), lib->formatDate(QDateTime::currentDateTime()));
    entry.setBoxType(TavoTextCore::TimeOfDay);
    EXPECT_EQ(entry.MaxChar(), 11);
}

TEST_F(EntryBoxTest, ABoxThatCannotBeChangedRefusesEveryEdit)
{
    entry.setBoxType(TavoTextCore::Date);
    // The date has to be in place before the box is locked, and it is the text that must survive
    // the edits below.
    entry.ForceDateVal(day(2024, 5, 10));
    entry.setCanBeChanged(false);
    entry.setCantChangeMsg("Posted voucher");
    entry.setDateType(2); // ignored while the box cannot be changed
    EXPECT_EQ(entry.DateType(), 0);
    box.focusIn();
    box.log.clear();
    box.pressKeys("1{DEL}");
    entry.setText("11-05-2024");
    EXPECT_EQ(entry.Text(), "10-05-2024");
    // One message for each of the two keys and one for setText. The ignored setDateType above adds
    // none.
    EXPECT_EQ(hostApp->calls, QStringList({"ShowCantChangeMsg(Posted voucher)", "ShowCantChangeMsg(Posted voucher)",
                                           "ShowCantChangeMsg(Posted voucher)"}));
    // Enter still leaves, and ForceText still writes.
    box.enter();
    // The log was cleared before the refused keys, so this also shows that refusals raise no
    // events of the box.
    EXPECT_EQ(box.log, QStringList({"EntryDone", "keys {TAB}"}));
    entry.ForceText("12-05-2024");
    EXPECT_EQ(entry.Text(), "12-05-2024");
    // With DontShowCantChangeMsg the refusal is a beep.
    entry.setDontShowCantChangeMsg(true);
    box.pressKeys("x");
    // The count covers the whole test, so the three refusals shown as messages did not beep as
    // well.
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(hostApp->calls.size(), 3);
}

TEST_F(EntryBoxTest, F10OpensTheCalculatorForANumberBox)
{
    entry.setBoxType(TavoTextCore::Number);
    entry.setMaxDecimal(2);
    // The value the fixture's calculator hands back when the box opens it.
    box.calculatorValue = 1234.5;
    box.focusIn();
    box.log.clear();
    box.press(keys::F10);
    EXPECT_EQ(box.log, QStringList({"calculator"}));
    // The result is formatted at once, without leaving the box: 1234.5 with two decimals becomes
    // 1,234.50.
    EXPECT_EQ(entry.Text(), "1,234.50");
}

// ---- Dates of a Nepali company: the box only hands the host's library its arguments

// The stand-in library, recording how the box asks it to read dates and answering from a script.
class RecordingDates : public standin::StandinCommonLibrary
{
public:
    RecordingDates() : StandinCommonLibrary(nullptr) {}
    using StandinCommonLibrary::formatDate;
    // Looks the answer up under "text|form", for example "1-1-80|0". A pair the row does not list
    // gives zeroDate(), which stands for an unreadable date, so a row lists only the readings that
    // succeed. The default date passed in is not used.
    QDateTime CheckDate(const QString &text, const QDateTime &, qint16 form) override
    {
        calls << QStringLiteral("CheckDate(%1,%2)").arg(text).arg(form);
        return answers.value(QStringLiteral("%1|%2").arg(text).arg(form), zeroDate());
    }
    // Records the call and lets the base class do the formatting, so the text is real. Overriding
    // one overload hides the others of that name, hence the using declaration above. The flag is
    // passed on but not recorded.
    QString formatDate(const QDateTime &date, bool flag, qint16 dateType) override
    {
        calls << QStringLiteral("formatDate(%1,%2)").arg(date.date().toString(Qt::ISODate)).arg(dateType);
        return StandinCommonLibrary::formatDate(date, flag, dateType);
    }
    QStringList calls;
    QMap<QString, QDateTime> answers;
};

// One row for a box in a company of country 3: the box's own country and date form, the company's
// date type, the scripted readings, and the library calls expected in exact order while leaving.
struct NepaliCase
{
    const char *name;
    // 0 leaves the box with the company's country; the last row sets 1 to make it a box of another
    // country.
    qint16 defaultCountry;
    qint16 defaultDate;
    qint16 companyDateType;
    QMap<QString, QDateTime> answers;
    QStringList calls;
    QString text;
    bool inHouse;
    int beeps;
};

void PrintTo(const NepaliCase &c, std::ostream *os)
{
    *os << c.name;
}

using NepaliDates = EntryBoxTable<NepaliCase>;

// The entry is the same in each row, 1-1-80, so the differences in calls and text come from the
// settings and the scripted answers alone.
TEST_P(NepaliDates, PassTheirArgumentsToTheLibrary)
{
    const NepaliCase &c = GetParam();
    // Shared ownership lets the test read the recorded calls while the workspace uses the same
    // object as its library.
    auto dates = std::make_shared<RecordingDates>();
    dates->answers = c.answers;
    // Installed before the kind is set, because a date box asks the library to format today's date
    // at that moment.
    ws().gCommonLibrary = dates;
    company->country = 3;
    company->dateType = c.companyDateType;
    entry.setBoxType(TavoTextCore::Date);
    entry.setDefaultCountry(c.defaultCountry);
    entry.setDefaultDate(c.defaultDate);
    entry.ForceText("1-1-80");
    box.focusIn();
    // Forgets the calls made by the setup and the focus, leaving only those of the commit.
    dates->calls.clear();
    box.focusOut(5);
    EXPECT_EQ(dates->calls, c.calls);
    EXPECT_EQ(entry.Text(), c.text);
    EXPECT_EQ(entry.InHouseValidated(), c.inHouse);
    EXPECT_EQ(box.beeps, c.beeps);
}

// First row traced: 1-1-80 read in form 0 gives 2037-01-01, date type 1 shows it as 01-01-2037,
// and reading that in form 2 gives 2037-09-17, shown as 17-09-2037. In the second row form 0
// fails, the zero date formats as blank, the blank fails in form 2, and the typed text is read in
// form 1 without a beep. In the third the form 1 reading succeeds with a beep, so a beep does not
// imply a failed commit.
INSTANTIATE_TEST_SUITE_P(
    Country3, NepaliDates,
    ::testing::Values(
        // Date form 1: the date read, shown in the company's form and read again in form 2.
        NepaliCase{"Form1ReadsTheShownDateInForm2", 0, 1, 1, {{"1-1-80|0", day(2037, 1, 1)}, {"01-01-2037|2", day(2037, 9, 17)}},
                   {"CheckDate(1-1-80,0)", "formatDate(2037-01-01,1)", "CheckDate(01-01-2037,2)", "formatDate(2037-09-17,0)"},
                   "17-09-2037", true, 0},
        NepaliCase{"Form1FallsBackToForm1", 0, 1, 1, {{"1-1-80|1", day(1980, 1, 1)}},
                   {"CheckDate(1-1-80,0)", "formatDate(1899-12-30,1)", "CheckDate(,2)", "CheckDate(1-1-80,1)", "formatDate(1980-01-01,0)"},
                   "01-01-1980", true, 0},
        // Another form: an unreadable date of a Nepali company in date type 2 is read in form 1, with a beep.
        NepaliCase{"Type2CompanyReadsForm1", 0, 2, 2, {{"1-1-80|1", day(1980, 1, 1)}},
                   {"CheckDate(1-1-80,0)", "CheckDate(1-1-80,1)", "formatDate(1980-01-01,0)"}, "01-01-1980", true, 1},
        // Another country: an unreadable date fails the commit and goes back to what the box held.
        NepaliCase{"ABoxOfAnotherCountryFailsItsCommit", 1, 0, 1, {}, {"CheckDate(1-1-80,0)", "CheckDate(1-1-80,0)"}, "1-1-80",
                   false, 1}),
    [](const ::testing::TestParamInfo<NepaliCase> &info) { return std::string(info.param.name); });

// ---- Leaving the box: validation on forward moves only

struct MoveCase
{
    const char *name;
    qint16 kind;
    QString keys;
    // Above 3 is a forward move and below 3 a backward one.
    int toTabIndex;   // the box's TabOrder is 3
    // The tag of the control that gets the focus; NV lets the user reach it without validation.
    QString tag;
    // False when the focus went to another window, where the tab index has no say.
    bool formActive;
    bool reject;      // the screen's ValidateEntry handler refuses
    QStringList log;
};

void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

using Leaving = EntryBoxTable<MoveCase>;

// Leaves a box at tab position 3 towards different targets and compares the full list of events,
// so a missing event and an extra one both fail.
TEST_P(Leaving, ValidatesOnForwardMovesOnly)
{
    const MoveCase &c = GetParam();
    entry.setBoxType(c.kind);
    entry.setTabOrder(3);
    box.onValidate = [&] {
        // The screen refuses by clearing ValidEntry from inside the ValidateEntry event; the box
        // looks at it afterwards and keeps the focus.
        if (c.reject)
            entry.setValidEntry(false);
    };
    box.focusIn();
    box.log.clear();
    box.pressKeys(c.keys);
    box.focusOut(c.toTabIndex, c.tag, c.formActive);
    EXPECT_EQ(box.log, c.log);
}

// The in-house commit comes before the screen's handler: the invalid date going forward gives
// keepFocus and no ValidateEntry. A backward move, an NV target or another window raises nothing,
// not even LostFocus, and an invalid date does not hold the user back. Index 9 is a forward move
// by number, so in the NV rows the tag decides.
INSTANTIATE_TEST_SUITE_P(
    Moves, Leaving,
    ::testing::Values(
        MoveCase{"Forward", TavoTextCore::FreeText, "abc", 4, "", true, false, {"ValidateEntry", "LostFocus"}},
        MoveCase{"Backward", TavoTextCore::FreeText, "abc", 2, "", true, false, {}},
        MoveCase{"ToAQuitButtonTaggedNV", TavoTextCore::FreeText, "abc", 9, "NV", true, false, {}},
        MoveCase{"ToAnotherWindow", TavoTextCore::FreeText, "abc", 9, "", false, false, {}},
        MoveCase{"RefusedByTheScreen", TavoTextCore::FreeText, "abc", 4, "", true, true, {"ValidateEntry", "keepFocus", "keepFocus"}},
        MoveCase{"InvalidDateForward", TavoTextCore::Date, "99", 4, "", true, false, {"keepFocus"}},
        MoveCase{"InvalidDateBackward", TavoTextCore::Date, "99", 1, "", true, false, {}},
        MoveCase{"InvalidDateToQuit", TavoTextCore::Date, "99", 9, "NV", true, false, {}}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST_F(EntryBoxTest, EnterRaisesEntryDoneThenMovesThenCommitsAndValidates)
{
    entry.setBoxType(TavoTextCore::Number);
    // Plays the form's part: the box only sends a Tab key, and this turns it into the loss of
    // focus. It runs while Enter is still being handled, so the events of leaving land in the log
    // right after the Tab.
    box.onKeys = [&](const QString &keys) {
        if (keys == u"{TAB}")
            box.focusOut(1);
    };
    // Logs the text as the screen's handler sees it; 2,05,000 instead of 2L5K shows that the
    // commit is done by then.
    box.onValidate = [&] { box.log << "text " + entry.Text(); };
    box.focusIn();
    box.log.clear();
    box.pressKeys("2l5k~");
    EXPECT_EQ(box.log, QStringList({"EntryDone", "keys {TAB}", "ValidateEntry", "text 2,05,000", "LostFocus"}));
}

TEST_F(EntryBoxTest, UpAndBackspaceAtTheStartLeaveBackwards)
{
    entry.setBoxType(TavoTextCore::FreeText);
    entry.ForceText("ab");
    box.focusIn();
    box.pressKeys("{UP}{BS}");
    // The log is not cleared after the focus came, so GotFocus leads it. The fixture only records
    // the Shift+Tab keys, so the box still has the focus for the second key.
    EXPECT_EQ(box.log, QStringList({"GotFocus", "keys +{TAB}", "keys +{TAB}"}));
    // With both exits off the same two keys send nothing, and together they cause one beep.
    entry.setExitFromBS(false);
    entry.setExitFromUpArrowKey(false);
    box.log.clear();
    box.pressKeys("{UP}{BS}");
    EXPECT_EQ(box.log, QStringList());
    EXPECT_EQ(box.beeps, 1);
}

// ---- A column editor of a grid

struct GridCase
{
    const char *name;
    // Row 0 and column 0 are the fixed ones, so the cells that can be edited run from 1,1 to 2,2.
    int row, col;   // the cell edited (the grid has 3 rows and 3 columns, one of each fixed)
    QString keys;
    QStringList grid;
    QStringList box;
};

void PrintTo(const GridCase &c, std::ostream *os)
{
    *os << c.name;
}

using GridMoves = EntryBoxTable<GridCase>;

// Types in a box that serves as the editor of one grid column and compares two logs: what it did
// to the grid and what it raised itself.
TEST_P(GridMoves, GoThroughTheGrid)
{
    const GridCase &c = GetParam();
    GridDouble grid(3, 3);
    grid.row = c.row;
    grid.col = c.col;
    entry.setBoxType(TavoTextCore::FreeText);
    entry.UpdateTavoGrid(&grid);
    entry.setUseInGrid(1);
    // The box counts columns without the fixed ones, so grid column 1 is its column 0.
    entry.UpdateColNo(qint16(c.col - grid.FixedCols()));
    // The mark to look for in the grid's log: SetGridText followed by the cell and x shows the
    // editor's text was written back.
    entry.ForceText("x");
    box.focusIn();
    box.log.clear();
    box.pressKeys(c.keys);
    EXPECT_EQ(grid.log, c.grid);
    EXPECT_EQ(box.log, c.box);
}

// Forward from 1,1 goes to 1,2, from 1,2 to 2,1, and from 2,2 out of the grid by a Tab. The text
// is written and the grid focused before ColEntryDone, and the cell moves last. Backward moves
// write the text too, but raise neither ValidateEntry nor ColEntryDone; from 1,1 they leave by
// Shift+Tab without focusing the grid.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridMoves,
    ::testing::Values(
        GridCase{"EnterToTheNextColumn", 1, 1, "~",
                 {"SetGridText 1,1 x", "SetFocus", "ColEntryDone 1,1", "RowColChangedByCode 1,2"}, {"ValidateEntry"}},
        GridCase{"EnterInTheLastColumnToTheNextRow", 1, 2, "~",
                 {"SetGridText 1,2 x", "SetFocus", "ColEntryDone 1,2", "RowColChangedByCode 2,1"}, {"ValidateEntry"}},
        GridCase{"EnterInTheLastCellLeavesTheGrid", 2, 2, "~", {"SetGridText 2,2 x", "SetFocus", "ColEntryDone 2,2"},
                 {"ValidateEntry", "keys {TAB} (queued)"}},
        GridCase{"DownToTheNextCell", 1, 1, "{DOWN}",
                 {"SetGridText 1,1 x", "SetFocus", "ColEntryDone 1,1", "RowColChangedByCode 1,2"}, {"ValidateEntry", "takeFocus"}},
        GridCase{"BackspaceToThePreviousColumn", 1, 2, "{BS}", {"SetGridText 1,2 x", "SetFocus", "RowColChangedByCode 1,1"}, {}},
        GridCase{"UpFromTheFirstColumnToTheRowAbove", 2, 1, "{UP}", {"SetGridText 2,1 x", "SetFocus", "RowColChangedByCode 1,1"}, {}},
        GridCase{"BackspaceInTheFirstCellLeavesTheGrid", 1, 1, "{BS}", {"SetGridText 1,1 x"}, {"keys +{TAB}"}},
        GridCase{"F10GoesToTheGrid", 1, 1, "{F10}", {"SetGridText 1,1 x", "SetFocus"}, {"keys {F10} (queued)"}}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

TEST_F(EntryBoxTest, AGridEditorThatFailsItsCommitGoesBackToItsRow)
{
    GridDouble grid(3, 3);
    // The row the editor belongs to when it gets the focus, and the one it must return to.
    grid.row = 2;
    entry.setBoxType(TavoTextCore::Date);
    entry.UpdateTavoGrid(&grid);
    entry.setUseInGrid(1);
    box.focusIn();
    box.pressKeys("99");
    grid.row = 1; // the user clicked another row
    box.focusOut(9);
    EXPECT_EQ(grid.row, 2);
    // No SetGridText here: the unreadable 99 is not written to either row.
    EXPECT_EQ(grid.log, QStringList({"SetFocus"}));
}

// ---- Script hooks

class RecordingScript : public IScriptHost
{
public:
    // Stands in for the user's scripts. The arguments come by reference, and the box reads them
    // back after the call, which is how a script changes or drops a key.
    QVariant Run(const QString &procedure, QVariantList &args) override
    {
        QStringList parts;
        for (const QVariant &a : args)
            parts << a.toString();
        // Recorded before the changes below, so the list shows what the box passed and not what
        // the script made of it.
        calls << procedure + "(" + parts.join(",") + ")";
        // The character code is the last argument of a KeyPress script; any typed character
        // becomes Z.
        if (procedure.endsWith("_KeyPress") && !args.isEmpty())
            args.last() = int('Z');
        // The key code stands next to last, before the shift state; 0 drops the key. The size
        // check keeps the index from going below zero.
        if (procedure.endsWith("_KeyDown") && args.size() >= 2 && args[args.size() - 2].toInt() == 'Q')
            args[args.size() - 2] = 0;
        // Returns before the failure switch is looked at, so fail affects the other hooks but not
        // Validate.
        if (procedure.endsWith("_Validate"))
            return validateResult;
        if (fail)
            throw RuntimeError(5, "script", "script failed");
        return {};
    }
    QStringList calls;
    // Starts as an invalid QVariant, which means the script gave no value.
    QVariant validateResult;
    bool fail = false;
};

// A hook's name is the control's name, an underscore and the event, and the control array index is
// its first argument. Each hook also needs its own switch on the box.
TEST_F(EntryBoxTest, ScriptHooksRunByNameAndMayChangeKeysOrRefuse)
{
    RecordingScript script;
    entry.setBoxType(TavoTextCore::FreeText);
    entry.setTextTypeAfterExit(0);
    entry.SetScriptControlObject(&script);
    entry.setControlName("txtParty");
    entry.setControlArrIndex(2);
    entry.setCustomGotFocus(true);
    entry.setCustomKeyPress(true);
    entry.setCustomKeyDown(true);
    entry.setCustomValidate(true);
    entry.setCustomLostFocus(true);
    box.focusIn();
    box.pressKeys("aq");
    // The KeyPress script types Z for a; the KeyDown script drops Q.
    EXPECT_EQ(entry.Text(), "Z");
    script.validateResult = false;
    box.focusOut(5);
    // 65 and 81 are the key codes of A and Q, 97 the character a. There is no KeyPress for the
    // dropped Q, and no LostFocus because the Validate script returned false.
    EXPECT_EQ(script.calls, QStringList({"txtParty_GotFocus(2)", "txtParty_KeyDown(2,65,0)", "txtParty_KeyPress(2,97)",
                                         "txtParty_KeyDown(2,81,0)", "txtParty_Validate(2,)"}));
    EXPECT_FALSE(entry.ValidEntry());
    // A script that gives no value lets the entry stand; its errors are ignored.
    script.calls.clear();
    script.validateResult = QVariant();
    // GotFocus and LostFocus now throw, yet the box takes and loses the focus as usual, and
    // ValidEntry is true again after the earlier refusal.
    script.fail = true;
    box.focusIn();
    box.focusOut(5);
    EXPECT_TRUE(entry.ValidEntry());
    EXPECT_EQ(script.calls, QStringList({"txtParty_GotFocus(2)", "txtParty_Validate(2,)", "txtParty_LostFocus(2)"}));
    // At saving, a grid editor's Validate script does not run.
    GridDouble grid(3, 3);
    entry.UpdateTavoGrid(&grid);
    entry.setUseInGrid(1);
    script.calls.clear();
    // The true argument stands for saving. The check passes without asking the script, although
    // CustomValidate is still switched on.
    EXPECT_TRUE(entry.CheckCustomValidate(true));
    EXPECT_TRUE(script.calls.isEmpty());
}

} // namespace
