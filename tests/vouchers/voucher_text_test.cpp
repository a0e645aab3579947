// The rules of voucher building that need no host: address layout, JSON readers, key search, and the text
// forms of the voucher XML.

#include "vouchers/note_builders.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"
#include "vouchers/xml_text.h"

#include <gtest/gtest.h>

#include "platform/xml/dom.h"

#include <QLocale>

using namespace vendora;
namespace CF = vendora::CCommonFunctions;
using vendora::vouchers::XmlText;

namespace {

// One address and the lines it must give. The lines list needs four entries, an empty string for a
// line left blank, because the test compares it with a list of four.
struct AddressRow
{
    const char *name;
    QString add1, add2, city, pin;
    QStringList lines;
};

class AddressLayout : public ::testing::TestWithParam<AddressRow>
{
};

// The function returns its result through the last four arguments. They start out as "old", so a
// line it failed to overwrite would show up as "old" where the row expects text or an empty
// string.
TEST_P(AddressLayout, WordsFillFourLinesOfForty)
{
    const AddressRow &r = GetParam();
    QString l1 = QStringLiteral("old"), l2 = l1, l3 = l1, l4 = l1;
    CF::SetJSONAddInto4Lines(r.add1, r.add2, r.city, r.pin, l1, l2, l3, l4);
    EXPECT_EQ((QStringList{l1, l2, l3, l4}), r.lines);
    for (const QString &l : {l1, l2, l3})
        EXPECT_LE(l.size(), 40);
}

// Must stay above kAddressRows. Objects of one source file are initialised in the order they are
// written, so a table placed earlier would copy a string that is not yet built.
const QString Forty = QString(40, QLatin1Char('x'));

const AddressRow kAddressRows[] = {
    // 37 characters in all: one line.
    {"ShortTextsOnOneLine", "12 Main Rd", "Sector 4", "Pune", "411001",
     {"12 Main Rd Sector 4 Pune 411001", "", "", ""}},
    {"ExactlyFortyFits", "aaaaaaaaaa bbbbbbbbbb cccccccccc", "", "ddddddd", "123456",
     {"aaaaaaaaaa bbbbbbbbbb cccccccccc ddddddd", "123456", "", ""}},
    {"BreaksBeforeTheWordThatDoesNotFit", "Flat 3B, Green Park Apartments, Block C",
     "Aurobindo Marg Opposite Metro Gate 2", "New Delhi", "110017",
     {"Flat 3B, Green Park Apartments, Block C", "Aurobindo Marg Opposite Metro Gate 2", "New Delhi 110017", ""}},
    // A word of 40 characters never fits: every line stays empty and line 4 takes city and PIN.
    {"AFortyCharacterWordLeavesTheLinesEmpty", Forty, "", "Agra", "282001", {"", "", "", "Agra, 282001"}},
    {"LeftOverWordsPutCityAndPinOnLineFour",
     "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen "
     "eighteen nineteen twenty twentyone twentytwo twentythree",
     "", "Kanpur", "208001",
     {"one two three four five six seven eight", "nine ten eleven twelve thirteen fourteen",
      "fifteen sixteen seventeen eighteen", "Kanpur, 208001"}},
    // Two blanks in a row give an empty word, which is joined with a blank of its own.
    {"DoubleBlankIsAnEmptyWord", "A  B", "", "C", "1", {"A  B C 1", "", "", ""}},
    {"EmptyAddressTextsHaveNoWords", "", "", "Delhi", "110001", {"Delhi 110001", "", "", ""}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Vouchers, AddressLayout, ::testing::ValuesIn(kAddressRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The last argument tells the reader which JSON shape to expect. With 9 it searches a list of
// field_name and field_value pairs, with 3 it reads a member of a plain object, and a list read
// with 17 gives nothing.
TEST(OrderJson, CustomFieldsTakeTheLastEntryOfANameWithExactCase)
{
    const QString list = QStringLiteral(R"([{"field_name":"Igst Rate","field_value":5},{"field_name":"Igst Rate","field_value":18},
        {"field_name":"order_value","field_value":500}])");
    // Two entries carry this name, with 5 and then 18, and the later one wins. The JSON number
    // comes back as text.
    EXPECT_EQ(CF::GetCustomFieldsData(list, QStringLiteral("Igst Rate"), 9), QStringLiteral("18"));
    // The list has "order_value", so a different letter case counts as not found. A missing name
    // gives an empty text and no error; QString() equals an empty string here, so null and empty
    // are not told apart.
    EXPECT_EQ(CF::GetCustomFieldsData(list, QStringLiteral("Order_Value"), 9), QString());
    EXPECT_EQ(CF::GetCustomFieldsData(list, QStringLiteral("Igst Rate"), 17), QString());
    const QString meta = QStringLiteral(R"({"Igst Amount":"12.50","cashback":1})");
    EXPECT_EQ(CF::GetCustomFieldsData(meta, QStringLiteral("Igst Amount"), 3), QStringLiteral("12.50"));
    EXPECT_EQ(CF::GetCustomFieldsData(meta, QStringLiteral("missing"), 3), QString());
    // Text that does not parse is answered like a missing field, so a caller cannot tell the two
    // cases apart by the result.
    EXPECT_EQ(CF::GetCustomFieldsData(QStringLiteral("{not json"), QStringLiteral("x"), 9), QString());
}

// Both readers take the voucher's whole JSON and go down to its first line themselves: suborders
// with custom_fields for an order, items with meta for a return.
TEST(OrderJson, CashbackAndSellerGstinComeFromTheFirstLine)
{
    const QString order = QStringLiteral(R"({"suborders":[
        {"custom_fields":[{"field_name":"cashback","field_value":"0"},{"field_name":"cashback","field_value":" 1 "},
                          {"field_name":"seller_gstin","field_value":"09ABCDE1234F1Z5"}]},
        {"custom_fields":[{"field_name":"seller_gstin","field_value":"27XYZ"}]}]})");
    // The first line holds cashback twice, "0" and then " 1 ". The result is true only if the
    // later entry wins and the blanks around the 1 are ignored.
    EXPECT_TRUE(CF::GetCashbackFromVchJSON(order, 9));
    // The second suborder names another GSTIN, 27XYZ, which must not be picked up. Kinds 9 and 17
    // both read the order shape, while 3 looks for items, finds none and gives an empty text.
    EXPECT_EQ(CF::GetSellerGSTINFromVchJSON(order, 9), QStringLiteral("09ABCDE1234F1Z5"));
    EXPECT_EQ(CF::GetSellerGSTINFromVchJSON(order, 17), QStringLiteral("09ABCDE1234F1Z5"));
    EXPECT_EQ(CF::GetSellerGSTINFromVchJSON(order, 3), QString());

    // In a return the cashback mark is the JSON number 1 instead of a text, and it counts just the
    // same.
    const QString ret = QStringLiteral(R"({"items":[{"meta":{"cashback":1,"seller_gstin":"07AAA"}}]})");
    EXPECT_TRUE(CF::GetCashbackFromVchJSON(ret, 3));
    EXPECT_EQ(CF::GetSellerGSTINFromVchJSON(ret, 18), QStringLiteral("07AAA"));
    // A member of the wrong type, a text where an array belongs, means no cashback and raises
    // nothing.
    EXPECT_FALSE(CF::GetCashbackFromVchJSON(QStringLiteral(R"({"suborders":"none"})"), 9));
    // The same order that gave true for 9 gives false for 12, so the kind is checked before the
    // content counts.
    EXPECT_FALSE(CF::GetCashbackFromVchJSON(order, 12));
}

TEST(VoucherLookups, StringExistsInArrayAndIsAlphabetic)
{
    // The third argument is the index where the search starts and the fourth bounds it, so entries
    // outside the range are ignored even when they match: 0, 0 searches nothing, and a start of 1
    // skips the first key. Letter case does not matter.
    const QStringList keys = {QStringLiteral("402-1;IN-1"), QStringLiteral("od-2;fa-2")};
    EXPECT_FALSE(CF::StringExistsInArray(QStringLiteral("402-1;IN-1"), keys, 0, 0));
    EXPECT_TRUE(CF::StringExistsInArray(QStringLiteral("OD-2;FA-2"), keys, 0, 2));
    EXPECT_TRUE(CF::StringExistsInArray(QStringLiteral("402-1;in-1"), keys, 0, 1));
    EXPECT_FALSE(CF::StringExistsInArray(QStringLiteral("402-1;IN-1"), keys, 1, 2));
    EXPECT_FALSE(CF::StringExistsInArray(QStringLiteral("zz"), keys, 0, 2));

    // The second argument asks for capitals only. An empty text is not alphabetic, and just the
    // plain Latin letters count, so "Ä" is refused along with digits.
    EXPECT_TRUE(CF::IsAlphabetic(QStringLiteral("AbC"), false));
    EXPECT_FALSE(CF::IsAlphabetic(QStringLiteral("AbC"), true));
    EXPECT_TRUE(CF::IsAlphabetic(QStringLiteral("ABC"), true));
    EXPECT_FALSE(CF::IsAlphabetic(QString(), false));
    EXPECT_FALSE(CF::IsAlphabetic(QStringLiteral("AB1"), false));
    EXPECT_FALSE(CF::IsAlphabetic(QStringLiteral("Ä"), false));
}

TEST(VoucherXmlText, DatesNumbersAndEscapes)
{
    // Day and month are written without leading zeros, and the time of day has no effect, whether
    // it is 23:59 or not set at all.
    EXPECT_EQ(CF::GetDateStr4XML(QDateTime(QDate(2024, 3, 5), QTime(23, 59))), QStringLiteral("5-3-2024"));
    EXPECT_EQ(CF::GetDateStr4XML(QDateTime(QDate(2024, 11, 15), QTime())), QStringLiteral("15-11-2024"));

    // One form whatever the locale: the process locale must not leak into the voucher.
    const QLocale previous;
    // German writes 1250,5 with a comma, so a conversion that followed the default locale would
    // fail below. The default is shared by the whole process and is put back after the last
    // number. The checks in between must stay EXPECT: a failing ASSERT would leave the function
    // first and pass the German locale on to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(XmlText::numberText(1250.5), QStringLiteral("1250.5"));
    // As a double the sum is 0.30000000000000004, so the text must be rounded to fewer than 17
    // significant digits. The amount 1234567890123.45 further down needs 15 of them, which sets
    // the lower limit.
    EXPECT_EQ(XmlText::numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(XmlText::numberText(12.5 + 12.5), QStringLiteral("25"));
    EXPECT_EQ(XmlText::numberText(0), QStringLiteral("0"));
    // Negative zero must lose its sign, or a zero amount could be printed as -0.
    EXPECT_EQ(XmlText::numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(XmlText::numberText(-236.04), QStringLiteral("-236.04"));
    // Very small and very large numbers are written out in full, with no exponent.
    EXPECT_EQ(XmlText::numberText(0.00001), QStringLiteral("0.00001"));
    EXPECT_EQ(XmlText::numberText(1234567890123.45), QStringLiteral("1234567890123.45"));
    EXPECT_EQ(XmlText::numberText(1e15), QStringLiteral("1000000000000000"));
    QLocale::setDefault(previous);

    // Quotes stay as they are because the result goes between tags, where XML allows them. It
    // would not do for an attribute value.
    EXPECT_EQ(XmlText::escaped(QStringLiteral("A & B <x> \"q\" 'a'")), QStringLiteral("A &amp; B &lt;x&gt; \"q\" 'a'"));
    // XML 1.0 has no way to carry the character 1, so it is dropped. A carriage return becomes a
    // character reference because a parser would turn a bare one into a line feed. The literal is
    // split in two since "\x01b" would be read as one longer hex escape.
    EXPECT_EQ(XmlText::escaped(QStringLiteral("a\x01" "b\rc\td")), QStringLiteral("ab&#13;c\td"));
    // Half of a surrogate pair is no character and is dropped, while the complete pair on the next
    // line passes unchanged.
    EXPECT_EQ(XmlText::escaped(QString(QChar(0xD800)) + QStringLiteral("ok")), QStringLiteral("ok"));
    EXPECT_EQ(XmlText::escaped(QStringLiteral("\U0001F600")), QStringLiteral("\U0001F600"));
}

TEST(VoucherXmlText, OnlyTheHostsOptionalFieldNamesBecomeElements)
{
    // A configured field name turns into a tag, so it is matched against a fixed set and not
    // escaped. Blanks around it are trimmed. Letter case, the number's range and anything after
    // the number all count, and a name that fails gives an empty text.
    EXPECT_EQ(vouchers::optionalFieldElement(QStringLiteral("OF1")), QStringLiteral("OF1"));
    EXPECT_EQ(vouchers::optionalFieldElement(QStringLiteral(" OF20 ")), QStringLiteral("OF20"));
    EXPECT_EQ(vouchers::optionalFieldElement(QStringLiteral("Description7")), QStringLiteral("Description7"));
    for (const char *bad : {"OF21", "OF0", "of1", "Description", "", "x><Evil>", "OF1/", "VchNo"})
        EXPECT_EQ(vouchers::optionalFieldElement(QString::fromUtf8(bad)), QString()) << bad;
}

TEST(NoteJson, CheckOrderValueExistsLooksForTheExactNameInAnOrdersList)
{
    const QString list = QStringLiteral(R"([{"field_name":"order_value","field_value":500},{"field_name":"Igst Rate","field_value":18}])");
    // The answer is the text "True" or "False", not a bool, so it has to be compared as text.
    EXPECT_EQ(CF::CheckOrderValueExists(list, QStringLiteral("Order_Value"), 9), QStringLiteral("False"));
    EXPECT_EQ(CF::CheckOrderValueExists(list, QStringLiteral("order_value"), 9), QStringLiteral("True"));
    // With 3 the answer is "True" although the object is empty: the name is not required there.
    // With 12 it is "False" although the list holds the name.
    EXPECT_EQ(CF::CheckOrderValueExists(QStringLiteral("{}"), QStringLiteral("Order_Value"), 3), QStringLiteral("True"));
    EXPECT_EQ(CF::CheckOrderValueExists(list, QStringLiteral("order_value"), 12), QStringLiteral("False"));
    EXPECT_EQ(CF::CheckOrderValueExists(QStringLiteral("[oops"), QStringLiteral("x"), 9), QStringLiteral("False"));
}

// A cashback note of one line (and a second whose amounts are never written) for the note writer.
udtEEInvVchData note(qint16 type, bool exempted, bool central)
{
    udtEEInvVchData v;
    v.VchType = type;
    v.GSTRectype = type == VchType::DebitNote ? 51 : 52;
    v.VchSeries = QStringLiteral("Main");
    v.OrderID = QStringLiteral("OD-1");
    v.MPInvNo = QStringLiteral("FA-1");
    // Invoice and credit note have different dates, so the XML shows which was taken: a debit note
    // uses 1 September, a credit note 12 September.
    v.MPInvDate = QDateTime(QDate(2024, 9, 1), QTime(0, 0));
    v.MPCrNoteNo = QStringLiteral("CN-1");
    v.MPCrNoteDate = QDateTime(QDate(2024, 9, 12), QTime(0, 0));
    v.PartyName = QStringLiteral("Flipkart Receivable");
    v.IsCentral = central;
    v.tmpSTPTMast.SalePurcAccName = QStringLiteral("Sales");
    v.tmpSTPTMast.TaxAccName = central ? QStringLiteral("IGST") : QStringLiteral("CGST");
    v.tmpSTPTMast.TaxAccName1 = central ? QStringLiteral("IGST") : QStringLiteral("SGST");
    // The parts add up to the net amount of 590 in each variant: 590 with no tax when exempt, 500
    // + 90 between states, 500 + 45 + 45 within one.
    udtEEItemData first;
    first.NetAmt = 590;
    first.TaxableAmt = exempted ? 590 : 500;
    first.TaxAmt = exempted ? 0 : central ? 90 : 45;
    first.TaxAmt1 = exempted || central ? 0 : 45;
    first.Exempted = exempted;
    v.ItemDataEntries.Add(first);
    udtEEItemData second;
    // A number found nowhere else in the record, so a search of the XML for 9999 shows whether
    // this second line leaked in.
    second.NetAmt = 9999;
    v.ItemDataEntries.Add(second);
    return v;
}

struct NoteLines
{
    const char *name;
    qint16 type;
    bool exempted, central;
    QStringList lines; // account | side | amount, as the host receives them
};

class NoteXmlLines : public ::testing::TestWithParam<NoteLines>
{
};

// The XML is parsed and each AccDetail folded into one text, so a failure shows the accounts side
// by side. The load is an ASSERT because nothing after it makes sense without a document.
TEST_P(NoteXmlLines, ThePartyAndTheSaleTypesAccountsFromTheFirstLine)
{
    const NoteLines &c = GetParam();
    const QString x = CF::GetInvVchUDT2XML4DRCRNote(note(c.type, c.exempted, c.central), udtMPConfig(), 1);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(x)) << x.toStdString();
    QStringList lines;
    for (const xml::Element &e : doc.documentElement().selectNodes(QStringLiteral("AccEntries/AccDetail")))
        lines << e.selectSingleNode(QStringLiteral("AccountName")).text() + u'|' + e.selectSingleNode(QStringLiteral("AmountType")).text()
                     + u'|' + e.selectSingleNode(QStringLiteral("AmtMainCur")).text();
    EXPECT_EQ(lines, c.lines);
    // Every line carries the note's own date and number.
    const QString date = c.type == VchType::DebitNote ? QStringLiteral("<Date>1-9-2024</Date>") : QStringLiteral("<Date>12-9-2024</Date>");
    // The date stands once in the header and once in each account line, so a note of four lines
    // has it five times.
    EXPECT_EQ(x.count(date), c.lines.size() + 1);
    EXPECT_FALSE(x.contains(u"9999"));
}

// The blanks inside these texts are part of what is expected: the values are compared untrimmed,
// and " Sales" or "590 " must match to the character. The party stands on side 1 for a debit note
// and on side 2 for a credit note, the other accounts opposite. A tax line appears only where
// there is tax: none when exempt, one for IGST, two for CGST and SGST.
const NoteLines kNoteLines[] = {
    {"ExemptDebitNoteHasTwoLines", VchType::DebitNote, true, false,
     {"Flipkart Receivable| 1 |590 ", " Sales| 2 |590"}},
    {"InterStateCreditNoteHasThree", VchType::CreditNote, false, true,
     {"Flipkart Receivable| 2 |590 ", " Sales| 1 |500", "IGST| 1 |90"}},
    {"IntraStateDebitNoteHasFour", VchType::DebitNote, false, false,
     {"Flipkart Receivable| 1 |590 ", " Sales| 2 |500", "CGST| 2 |45", "SGST|  2|45"}},
};

INSTANTIATE_TEST_SUITE_P(Vouchers, NoteXmlLines, ::testing::ValuesIn(kNoteLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NoteXml, TheFrameOfANote)
{
    // A default configuration asks for no optional fields, so the OFInfo element is written but
    // stays empty.
    udtMPConfig noFields;
    const QString x = CF::GetInvVchUDT2XML4DRCRNote(note(VchType::CreditNote, false, true), noFields, 2);
    EXPECT_TRUE(x.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CrNote><VchSeriesName>Main</VchSeriesName>"
                                            "<Date>12-9-2024</Date><VchType>18</VchType><VchNo>CN-1</VchNo>"
                                            "<MasterName1>Flipkart Receivable</MasterName1><GSTRectype>52</GSTRectype>")))
        << x.toStdString();
    EXPECT_TRUE(x.contains(QStringLiteral("<VchOtherInfoDetails><OFInfo></OFInfo></VchOtherInfoDetails>")));
    // The 2 passed above is written as InputType by the inventory voucher writer; a note leaves
    // the element out.
    EXPECT_FALSE(x.contains(u"InputType"));
    EXPECT_TRUE(x.endsWith(QStringLiteral("</VchGstSumAcc></CrNote>")));

    // A note without lines, and a record of another kind, have no note XML.
    udtEEInvVchData empty = note(VchType::DebitNote, false, false);
    empty.ItemDataEntries.Clear();
    // The note writer takes its amounts from the first line, so an empty record is refused with an
    // error instead of giving half a voucher. The two writers also refuse each other's kinds,
    // which means the caller has to choose by VchType.
    EXPECT_THROW(CF::GetInvVchUDT2XML4DRCRNote(empty, noFields, 1), RuntimeError);
    udtEEInvVchData sale = note(VchType::Sale, false, false);
    EXPECT_THROW(CF::GetInvVchUDT2XML4DRCRNote(sale, noFields, 1), RuntimeError);
    EXPECT_THROW(CF::GetInvVchUDT2XML(note(VchType::CreditNote, false, false), noFields, 1), RuntimeError);
}

// The sign of an amount picks its side and is then dropped: 300 is written as type 1, -1250.5 as
// type 2 with 1250.5, and zero falls on side 2.
TEST(JournalXml, SignedAmountsBecomeDebitsAndCredits)
{
    udtEEAccVchData jv;
    jv.VchSeries = QStringLiteral("Main");
    jv.VchDate = QDateTime(QDate(2024, 4, 1), QTime(9, 30));
    jv.SettlementID = QStringLiteral("S&1");
    for (const auto &[name, amount] : {std::pair{"HDFC Bank", 300.0}, {"Amazon Receivable", -1250.5}, {"Marketplace Fees", 0.0}}) {
        udtEEAccData line;
        line.Name = QString::fromLatin1(name);
        line.Amt = amount;
        jv.AccDataEntries.Add(line);
    }
    // Item counts from one, so this is the Amazon line, the one with SrNo 2 below.
    jv.AccDataEntries.Item(2).ShortNar = QStringLiteral("Current Reserve Amount");
    // The whole text is compared, which fixes the order of the elements and the fact that empty
    // ones such as VchNo are still written. The settlement number and the nickname carry markup
    // characters to show that both are escaped.
    EXPECT_EQ(CF::GetAccVchUDT2XML(jv, QStringLiteral("Shop <1>"), 1),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Journal><VchSeriesName>Main</VchSeriesName>"
                             "<Date>1-4-2024</Date><VchType>16</VchType><VchNo></VchNo><VchOtherInfoDetails>"
                             "<Narration1>Settlement Reference Number : S&amp;1</Narration1><Narration2>Nickname : Shop &lt;1&gt;"
                             "</Narration2></VchOtherInfoDetails><AccEntries>"
                             "<AccDetail><SrNo>1</SrNo><AccountName>HDFC Bank</AccountName><AmountType>1</AmountType>"
                             "<AmtMainCur>300</AmtMainCur><ShortNar></ShortNar></AccDetail>"
                             "<AccDetail><SrNo>2</SrNo><AccountName>Amazon Receivable</AccountName><AmountType>2</AmountType>"
                             "<AmtMainCur>1250.5</AmtMainCur><ShortNar>Current Reserve Amount</ShortNar></AccDetail>"
                             "<AccDetail><SrNo>3</SrNo><AccountName>Marketplace Fees</AccountName><AmountType>2</AmountType>"
                             "<AmtMainCur>0</AmtMainCur><ShortNar></ShortNar></AccDetail></AccEntries></Journal>"));
    // Unlike a note, a journal without lines is no error and gives an empty AccEntries.
    jv.AccDataEntries.Clear();
    EXPECT_TRUE(CF::GetAccVchUDT2XML(jv, QString(), 1).endsWith(QStringLiteral("<AccEntries></AccEntries></Journal>")));
}

} // namespace
