/*
 * Checks the CJson document class on fixed texts and on documents built in code: what it accepts
 * and writes, what it refuses, how values are read, and how stored members behave. Two tables of
 * cases feed the parameterized tests, which pass a text to setJSON and compare Count, JSON or the
 * error raised with the row. Errors are caught by one helper that turns the exception into a plain
 * record, so number, source, description and position can be compared like ordinary values. Each
 * test makes its own documents, so no state passes between tests. Member positions and character
 * positions both count from 1.
 */
#include "services/cjson.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

using namespace vendora;

namespace {

// The details of one caught error as plain values. A default-built one stands for "nothing was
// raised", so a test that expected an error and got none fails on ordinary comparisons instead of
// needing a separate check.
struct Raised
{
    // 0 means the call returned normally. The orders page test relies on this to show that 1e29 is
    // accepted outside decimal mode.
    qint32 number = 0;
    QString source;
    QString description;
    qsizetype position = -1; // -1: not a parse error
};

// Runs the call and reports what it threw. Exceptions of other types are not caught here; they
// leave the helper and fail the test through GoogleTest.
Raised raisedBy(const std::function<void()> &f)
{
    try {
        // Any value the call returns is dropped, which is why reads such as doc.JSON() can be
        // passed in just to see whether they raise.
        f();
    } catch (const CJsonParseError &e) {
        // This handler stands first because handlers are tried in order: a parse error that also
        // matches RuntimeError would otherwise be caught below and lose its position.
        return {e.number(), e.source(), e.description(), e.position()};
    } catch (const RuntimeError &e) {
        return {e.number(), e.source(), e.description(), -1};
    }
    return {};
}

// Parses into a fresh document and writes it back, so nothing left from an earlier text can affect
// the result. A text that does not parse throws out of this function.
QString roundTrip(const QString &text)
{
    CJson doc;
    doc.setJSON(text);
    return doc.JSON();
}

// A realistic orders page, as the aggregator sends it (indented, the rows first in "data").
const char *const OrdersPage = R"({
  "code": 200,
  "message": "Orders fetched",
  "data": {
    "orders": [
      {
        "reference_code": "402-1234567-7654321",
        "order_date": "2024-03-01 10:15:00",
        "total_amount": 1180.5,
        "order_status_id": 9,
        "warehouseId": 1234567890123456789,
        "customer_name": "Ren\u00e9e D'Souza",
        "suborders": [
          {
            "suborder_num": 98765432109876543210,
            "marketplace_sku": "SKU-1",
            "selling_price": "1180.50",
            "custom_fields": [
              {"field_name": "Igst Tax", "field_value": 180.05},
              {"field_name": "seller_gstin", "field_value": "09ABCDE1234F1Z5"},
              {"field_name": "Igst Tax", "field_value": "0"}
            ]
          }
        ]
      },
      {"reference_code": "402-2", "invoice_date": null, "awb_number": ""}
    ],
    "nextUrl": "/orders?page=2"
  }
})";

} // namespace

// ---- parsing: the accepted shapes and what they write back as ------------------------------------------------

struct ValidCase
{
    // Becomes the last part of the generated test name, so it must be unique within the table and
    // hold just letters, digits and underscores.
    const char *name;
    QString text;
    // The exact compact text expected from JSON(). It must itself be stable, since the test parses
    // it again and expects no further change.
    QString written;
    // Members at the top level alone, counted after repeated keys are merged: {"a":1,"b":2,"a":3}
    // gives 2, and an object holding one three-item array gives 1.
    qint32 count;
};

// Binds the parameter type and holds no state; the document under test is made inside the test
// body, so one row cannot influence the next.
class CJsonValid : public ::testing::TestWithParam<ValidCase>
{
};

// Checks Count before the text, so a member that was dropped or kept twice shows up as a count and
// not just as a long text difference.
TEST_P(CJsonValid, ParsesAndWritesCompact)
{
    const ValidCase &c = GetParam();
    CJson doc;
    doc.setJSON(c.text);
    EXPECT_EQ(doc.Count(), c.count);
    EXPECT_EQ(doc.JSON(), c.written);
    // What it writes reads back to the same text.
    EXPECT_EQ(roundTrip(doc.JSON()), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CJsonValid,
    ::testing::Values(
        ValidCase{"EmptyObject", u"{}"_qs, u"{}"_qs, 0}, ValidCase{"EmptyArray", u"[]"_qs, u"[]"_qs, 0},
        ValidCase{"LeadingBlanks", u" \t\r\n [1]"_qs, u"[1]"_qs, 1},
        ValidCase{"BlanksEverywhere", u"{ \"a\" :\n[ 1 , true ,null ] }"_qs, u"{\"a\":[1,true,null]}"_qs, 1},
        ValidCase{"RepeatedKeyMovesLast", u"{\"a\":1,\"b\":2,\"a\":3}"_qs, u"{\"b\":2,\"a\":3}"_qs, 2},
        ValidCase{"RepeatedKeysKeepTheirLastPlaces", u"{\"a\":1,\"b\":2,\"a\":3,\"c\":4,\"b\":5,\"a\":6}"_qs,
                  u"{\"c\":4,\"b\":5,\"a\":6}"_qs, 3},
        ValidCase{"EscapedKeyRepeatsThePlainOne", u"{\"a\":1,\"\\u0061\":2}"_qs, u"{\"a\":2}"_qs, 1},
        ValidCase{"RepeatedKeysInEachObjectApart", u"[{\"x\":1,\"x\":2},{\"x\":3,\"y\":4,\"x\":5}]"_qs,
                  u"[{\"x\":2},{\"y\":4,\"x\":5}]"_qs, 2},
        ValidCase{"MembersWithoutComma", u"{\"a\":1 \"b\":2}"_qs, u"{\"a\":1,\"b\":2}"_qs, 2},
        ValidCase{"RepeatedAndTrailingCommas", u"{\"a\":1,,\"b\":2,}"_qs, u"{\"a\":1,\"b\":2}"_qs, 2},
        ValidCase{"ArrayCommas", u"[,1,,2,]"_qs, u"[1,2]"_qs, 2},
        ValidCase{"LiteralsAnyCase", u"[NULL,True,FALSE,nUlL]"_qs, u"[null,true,false,null]"_qs, 4},
        ValidCase{"TextAfterTopLevelIgnored", u"[1] trailing {"_qs, u"[1]"_qs, 1},
        ValidCase{"KeysAreCaseSensitive", u"{\"Id\":1,\"id\":2}"_qs, u"{\"Id\":1,\"id\":2}"_qs, 2},
        ValidCase{"EscapedSlashWrittenBare", u"[\"a\\/b\"]"_qs, u"[\"a/b\"]"_qs, 1},
        ValidCase{"CapitalUEscape", u"[\"\\U0041\"]"_qs, u"[\"A\"]"_qs, 1},
        ValidCase{"EscapeLettersAnyCase", u"[\"\\N\\T\\B\"]"_qs, u"[\"\\n\\t\\b\"]"_qs, 1},
        ValidCase{"NamedEscapes", u"[\"\\\"\\\\\\b\\f\\n\\r\\t\"]"_qs, u"[\"\\\"\\\\\\b\\f\\n\\r\\t\"]"_qs, 1},
        ValidCase{"ControlCharsAsHex", u"[\"\\u0001\\u001f\\u007f\"]"_qs, u"[\"\\u0001\\u001F\\u007F\"]"_qs, 1},
        ValidCase{"AccentWrittenAsIs", u"[\"\\u00e9\"]"_qs, QString::fromUtf16(u"[\"\u00e9\"]"), 1},
        ValidCase{"ByteOrderMarkEscaped", QString::fromUtf16(u"[\"\uFEFF\"]"), u"[\"\\uFEFF\"]"_qs, 1},
        ValidCase{"InvisibleFormattingEscaped", QString::fromUtf16(u"[\"\u200B\u2028\u2060\uFFFD\u034F\"]"),
                  u"[\"\\u200B\\u2028\\u2060\\uFFFD\\u034F\"]"_qs, 1},
        ValidCase{"SurrogatePairEachHalfEscaped", QString::fromUtf16(u"[\"\U0001F600\"]"), u"[\"\\uD83D\\uDE00\"]"_qs, 1},
        ValidCase{"LoneSurrogateKept", u"[\"\\ud800x\"]"_qs, u"[\"\\uD800x\"]"_qs, 1},
        ValidCase{"NumbersAsWritten", u"[200,-0.5,1.50,1E5,2e-3,0]"_qs, u"[200,-0.5,1.50,1E5,2e-3,0]"_qs, 6},
        ValidCase{"LooseNumbersRewritten", u"[01,1.,-00.50]"_qs, u"[1,1,-0.5]"_qs, 3},
        ValidCase{"UnderflowReadsZero", u"[1e-400]"_qs, u"[1e-400]"_qs, 1},
        // Fifteen digits of the largest Double would overflow when read back.
        ValidCase{"LooseNumbersNextToTheLargestDouble", u"[01.7976931348623157e308,-01.7976931348623157e308]"_qs,
                  u"[1.7976931348623157e+308,-1.7976931348623157e+308]"_qs, 2},
        ValidCase{"NestedEmpty", u"{\"a\":{},\"b\":[[]]}"_qs, u"{\"a\":{},\"b\":[[]]}"_qs, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- parsing: malformed texts and where they are reported ----------------------------------------------------

struct InvalidCase
{
    const char *name;
    QString text;
    // 13 for faults in the structure or the characters, 6 for a number that is scanned to its end
    // but has no usable value, such as 1e400 or a lone minus.
    qint32 number;
    // Compared in full, so rewording a message in CJson breaks these rows. Most messages repeat
    // the position, but the one for a number cut off by the end of the text does not, and its
    // position is checked through the next field alone.
    QString description;
    // Counts from 1, and is one past the end when the text stops too early: "[1," has three
    // characters and reports 4.
    qsizetype position;
};

class CJsonInvalid : public ::testing::TestWithParam<InvalidCase>
{
};

// If the text were accepted, the record would keep number 0 and position -1, and the comparisons
// below would fail.
TEST_P(CJsonInvalid, RaisesWithPosition)
{
    const InvalidCase &c = GetParam();
    CJson doc;
    const Raised r = raisedBy([&] { doc.setJSON(c.text); });
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(r.source, u"CJson"_qs);
    EXPECT_EQ(r.description, c.description);
    EXPECT_EQ(r.position, c.position);
}

// Where a fault is reported depends on its kind. A bad escape points at its backslash, so ["a\x"]
// gives 4. A number that breaks the grammar points at the offending character, so the second point
// of [1.2.3] gives 5. A number that fails as a whole points at its first character, so [1e5+]
// gives 2 and not the place of the stray sign.
INSTANTIATE_TEST_SUITE_P(
    Faults, CJsonInvalid,
    ::testing::Values(
        InvalidCase{"NotAContainer", u"x"_qs, 13, u"Expected either { or [ at character 1"_qs, 1},
        InvalidCase{"Empty", u""_qs, 13, u"Expected either { or [ at character 1"_qs, 1},
        InvalidCase{"BlanksOnly", u"   "_qs, 13, u"Expected either { or [ at character 4"_qs, 4},
        InvalidCase{"BareValue", u"\"a\""_qs, 13, u"Expected either { or [ at character 1"_qs, 1},
        InvalidCase{"CommaBeforeFirst", u"{,\"a\":1}"_qs, 13, u"Found \",\" before first item at character 2"_qs, 2},
        InvalidCase{"NoColon", u"{\"a\" 1}"_qs, 13, u"Expected : at character 6"_qs, 6},
        InvalidCase{"UnquotedKey", u"{a:1}"_qs, 13, u"Expected , or } at character 2"_qs, 2},
        InvalidCase{"ObjectNotClosed", u"{\"a\":true"_qs, 13, u"Expected , or } at character 10"_qs, 10},
        InvalidCase{"ArrayNotClosed", u"[1,"_qs, 13, u"Bad value at character 4"_qs, 4},
        InvalidCase{"BadLiteral", u"[nul]"_qs, 13, u"Bad value at character 2"_qs, 2},
        InvalidCase{"ValueMissing", u"{\"a\":}"_qs, 13, u"Bad value at character 6"_qs, 6},
        InvalidCase{"StringNotClosed", u"[\"abc"_qs, 13, u"Expected \" at character 6"_qs, 6},
        InvalidCase{"RawControlChar", u"[\"a\nb\"]"_qs, 13, u"Invalid string character at 4"_qs, 4},
        InvalidCase{"BadEscapeLetter", u"[\"a\\x\"]"_qs, 13, u"Bad string character escape at character 4"_qs, 4},
        InvalidCase{"BackslashAtEnd", u"[\"a\\"_qs, 13, u"Bad string character escape at character 4"_qs, 4},
        InvalidCase{"ShortUnicodeEscape", u"[\"\\u12"_qs, 13, u"Bad string character escape at character 3"_qs, 3},
        InvalidCase{"NonHexUnicodeEscape", u"[\"\\u12G4\"]"_qs, 13, u"Bad string character escape at character 3"_qs, 3},
        InvalidCase{"PointAfterMinus", u"[-.5]"_qs, 13, u"Digit expected at character 3"_qs, 3},
        InvalidCase{"SecondPoint", u"[1.2.3]"_qs, 13, u"Second decimal point at character 5"_qs, 5},
        InvalidCase{"SecondExponentSign", u"[1e+-5]"_qs, 13, u"Second exponent sign at character 5"_qs, 5},
        InvalidCase{"NumberRunsOffEnd", u"[12"_qs, 13, u"Ran off end of string while parsing a number"_qs, 4},
        InvalidCase{"ExponentRunsOffEnd", u"[1e"_qs, 13, u"Ran off end of string while parsing a number"_qs, 4},
        InvalidCase{"Overflow", u"[1e400]"_qs, 6, u"Number overflow or parse error at character 2"_qs, 2},
        InvalidCase{"MinusAlone", u"[ -]"_qs, 6, u"Number overflow or parse error at character 3"_qs, 3},
        InvalidCase{"ExponentWithoutDigits", u"[1e]"_qs, 6, u"Number overflow or parse error at character 2"_qs, 2},
        InvalidCase{"SignInsideExponent", u"[1e5+]"_qs, 6, u"Number overflow or parse error at character 2"_qs, 2},
        // Positions count UTF-16 units: the emoji before the fault takes two.
        InvalidCase{"PositionInUtf16Units", QString::fromUtf16(u"[\"\U0001F600\",x]"), 13, u"Bad value at character 7"_qs, 7}),
    [](const auto &info) { return std::string(info.param.name); });

// Pins the limit from both sides: 512 open brackets are read and written back unchanged, and the
// 513th is refused at its own position.
TEST(CJson, NestingStopsAt512Levels)
{
    CJson doc;
    // The count is one level per bracket, the outermost included, so this text uses exactly the
    // whole allowance.
    const QString ok = QString(512, u'[') + QString(512, u']');
    doc.setJSON(ok);
    EXPECT_EQ(doc.JSON(), ok);

    const Raised deep = raisedBy([&] { doc.setJSON(QString(513, u'[') + QString(513, u']')); });
    EXPECT_EQ(deep.number, 13);
    EXPECT_EQ(deep.position, 513);
    EXPECT_EQ(deep.description, u"Nesting deeper than 512 levels at character 513"_qs);

    // Objects count as levels too, and a far deeper text fails the same way instead of exhausting the stack.
    QString objects;
    for (int i = 0; i < 511; ++i)
        objects += u"{\"a\":"_qs;
    // 511 objects and one array make 512 levels, the last depth accepted. The next line adds a
    // single array inside and goes over.
    doc.setJSON(objects + u"[]"_qs + QString(511, u'}'));
    EXPECT_EQ(raisedBy([&] { doc.setJSON(objects + u"[[]]"_qs + QString(511, u'}')); }).number, 13);
    // With a million brackets the fault must still be found at the 513th. A parser that first
    // descended and checked the depth later would run out of stack here.
    EXPECT_EQ(raisedBy([&] { doc.setJSON(QString(1000000, u'[')); }).position, 513);
}

TEST(CJson, MembersReadBeforeAFaultStay)
{
    // The x stands at character 17, inside the array stored under "b". That array never completes,
    // so "b" is not stored at all, not even with its first two items, and "c" is never reached.
    CJson doc;
    EXPECT_EQ(raisedBy([&] { doc.setJSON(u"{\"a\":1,\"b\":[1,2,x],\"c\":3}"_qs); }).position, 17);
    EXPECT_EQ(doc.JSON(), u"{\"a\":1}"_qs);
    // Repeated keys among them count as they would have, had the text been complete.
    EXPECT_EQ(raisedBy([&] { doc.setJSON(u"{\"a\":1,\"b\":2,\"a\":3,\"c\":{\"d\":[1,x]}}"_qs); }).position, 32);
    // "a" was repeated before the fault, so its first value is gone and it stands after "b". The
    // unfinished "c" leaves no trace, although the fault lies two levels below it.
    EXPECT_EQ(doc.JSON(), u"{\"b\":2,\"a\":3}"_qs);
    EXPECT_EQ(doc.Item("a").toText(), u"3"_qs);
    EXPECT_FALSE(doc.Exists("c"));
    // A new text replaces everything, and the top-level kind follows the text.
    doc.setJSON(u"[true]"_qs);
    EXPECT_TRUE(doc.IsArray());
    EXPECT_EQ(doc.JSON(), u"[true]"_qs);
    // The document was an array a moment ago. An empty object must turn it back, which has to come
    // from the opening brace because there are no members to judge by.
    doc.setJSON(u"{}"_qs);
    EXPECT_FALSE(doc.IsArray());
}

// ---- reading ----------------------------------------------------------------------------------------------

TEST(CJson, ReadsAnOrdersPageByKeyPositionAndPath)
{
    CJson page;
    page.setJSON(QString::fromUtf8(OrdersPage));
    EXPECT_EQ(page.Item("code").toDouble(), 200.0);
    EXPECT_EQ(page.Item("code").toText(), u"200"_qs);

    const CJsonPtr data = page.Item("data").toObject();
    ASSERT_TRUE(data);
    // The rows are the first member of "data", whatever their name.
    EXPECT_EQ(data->Name(1), u"orders"_qs);
    const CJsonPtr rows = data->Item(1).toObject();
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->IsArray());
    EXPECT_EQ(rows->Count(), 2);
    EXPECT_EQ(data->Item("nextUrl").toText(), u"/orders?page=2"_qs);

    const CJsonPtr order = rows->Item(1).toObject();
    EXPECT_EQ(order->Item("reference_code").toText(), u"402-1234567-7654321"_qs);
    EXPECT_EQ(order->Item("customer_name").toText(), QString::fromUtf16(u"Ren\u00e9e D'Souza"));
    EXPECT_EQ(order->Item("total_amount").toDouble(), 1180.5);
    EXPECT_EQ(order->Item("order_status_id").toText(), u"9"_qs);
    // Ids longer than a double holds keep their digits.
    EXPECT_EQ(order->Item("warehouseId").toText(), u"1234567890123456789"_qs);
    const CJsonPtr line = order->Item("suborders").toObject()->Item(1).toObject();
    EXPECT_EQ(line->Item("suborder_num").toText(), u"98765432109876543210"_qs);
    // selling_price is the quoted text "1180.50" in the page, unlike the bare number in
    // total_amount. Reading it as a double converts the text, so callers need not know which form
    // was sent.
    EXPECT_EQ(line->Item("selling_price").toDouble(), 1180.5);
    const CJsonPtr fields = line->Item("custom_fields").toObject();
    // Two of the three entries share the field_name "Igst Tax". They are separate objects in an
    // array, so the rule that a later key replaces an earlier one does not apply, and both values
    // stay readable.
    EXPECT_EQ(fields->Count(), 3);
    EXPECT_EQ(fields->Item(3).toObject()->Item("field_value").toText(), u"0"_qs);
    EXPECT_EQ(fields->Item(1).toObject()->Item("field_value").toText(), u"180.05"_qs);

    // Missing, null and "" all read as empty text; only Exists tells a null member from a missing one.
    const CJsonPtr second = rows->Item(2).toObject();
    // One key for each way of being empty: null, "" and missing. In Qt a null QString equals an
    // empty one, so the comparisons below accept either.
    for (const char *key : {"invoice_date", "awb_number", "marketplace_invoice_num"}) {
        EXPECT_TRUE(second->Item(key).isString()) << key;
        EXPECT_EQ(second->Item(key).toText(), QString()) << key;
        EXPECT_EQ(second->GetNodeValue(QString::fromUtf8(key)).toText(), QString()) << key;
    }
    EXPECT_TRUE(second->Exists("invoice_date"));
    EXPECT_FALSE(second->Exists("marketplace_invoice_num"));
    EXPECT_FALSE(second->Exists("Reference_code")); // exact case only
    EXPECT_EQ(second->Item("Reference_code").toText(), QString());

    // Whole numbers read as Doubles unless the document was in decimal mode; the mode passes to children.
    EXPECT_EQ(page.Item("code").type(), CJsonValue::Type::Double);
    CJson decimal;
    // Set before the text is read, since the type of the numbers is decided by the mode the
    // document was in.
    decimal.setDecimalMode(true);
    decimal.setJSON(QString::fromUtf8(OrdersPage));
    EXPECT_EQ(decimal.Item("code").type(), CJsonValue::Type::Decimal);
    EXPECT_TRUE(decimal.Item("data").toObject()->DecimalMode());
    EXPECT_EQ(decimal.Item("data").toObject()->Item(1).toObject()->Item(1).toObject()->Item("total_amount").type(),
              CJsonValue::Type::Decimal);
    // The same text under both modes: decimal mode refuses 1e29 with number 6, the number used for
    // overflow, while a document reading Doubles takes it.
    EXPECT_EQ(raisedBy([&] { decimal.setJSON(u"[1e29]"_qs); }).number, 6);
    EXPECT_EQ(raisedBy([&] { page.setJSON(u"[1e29]"_qs); }).number, 0);
}

// Nothing here is wrapped in the error helper: an exception from any of these reads would end the
// test as a failure.
TEST(CJson, ReadersNeverRaise)
{
    CJson doc;
    doc.setJSON(u"{\"a\":1,\"n\":null}"_qs);
    CJson arr;
    arr.setJSON(u"[1,2]"_qs);
    // Both documents hold two members, so 0, -1 and 3 lie outside either of them. "n" is a null
    // member in the object and a plain key text on the array, and both must read as empty.
    for (const CJsonKey &key : {CJsonKey(0), CJsonKey(-1), CJsonKey(3), CJsonKey(nullptr), CJsonKey("zz"),
                                CJsonKey(u"n"_qs)}) {
        EXPECT_EQ(doc.Item(key).toText(), QString());
        EXPECT_EQ(arr.Item(key).toText(), QString());
    }
    EXPECT_EQ(arr.Item("a").toText(), QString()); // a key text on an array
    EXPECT_EQ(arr.Item(2).toText(), u"2"_qs);
    EXPECT_EQ(doc.Item(1).toText(), u"1"_qs); // objects read by position too
    EXPECT_FALSE(arr.Exists("a"));
    // The array does have a first item, yet Exists answers false: it tests for keys, and an array
    // has none.
    EXPECT_FALSE(arr.Exists(1));
    EXPECT_EQ(arr.GetNodeValue(u"a"_qs).toText(), QString());
}

// ---- building and writing -----------------------------------------------------------------------------------

// A parsed document hands out its child documents, and they are the document: changed through any of them,
// it writes and reads as changed, whatever is changed first, and a child outlives its parent.
TEST(CJson, ParsedChildrenAreTheDocumentsItHolds)
{
    CJson page;
    page.setJSON(u"{\"data\":{\"orders\":[{\"id\":1},{\"id\":2}],\"next\":null},\"code\":200}"_qs);
    const CJsonPtr data = page.Item("data").toObject();
    ASSERT_TRUE(data);
    // Compares the pointers, not the contents. Asking by key and by position must both hand out
    // one and the same child, or a change made through one would be missed through the other.
    EXPECT_EQ(page.Item("data").toObject(), data);
    EXPECT_EQ(page.Item(1).toObject(), data);
    const CJsonPtr orders = data->Item("orders").toObject();
    // The change is made two levels below data and page is never told. The text written next must
    // still show it, so text kept from parsing cannot be written again without looking at the
    // children.
    orders->Item(2).toObject()->setItem("id", 20);
    EXPECT_EQ(page.JSON(), u"{\"data\":{\"orders\":[{\"id\":1},{\"id\":20}],\"next\":null},\"code\":200}"_qs);

    // The top changes after its children: those handed out stay the ones it holds.
    page.setItem("code", 201);
    EXPECT_EQ(page.Item("data").toObject(), data);
    data->Remove("next");
    data->AddNewArray("extra")->setItem(nullptr, true);
    // Parsing a new text into a child replaces its items in place. The child stays the one stored
    // under "orders", so page shows [3] without storing anything.
    orders->setJSON(u"[3]"_qs);
    EXPECT_EQ(page.JSON(), u"{\"data\":{\"orders\":[3],\"extra\":[true]},\"code\":201}"_qs);
    EXPECT_EQ(page.Item("data").toObject()->Item("orders").toObject()->Item(1).toText(), u"3"_qs);

    CJsonPtr kept;
    {
        CJson reply;
        reply.setJSON(u"{\"rows\":[{\"k\":\"v\"}],\"n\":1}"_qs);
        // The document that was parsed is destroyed at the closing brace, while the row taken from
        // it is used afterwards. A child must therefore own or share whatever its values depend
        // on.
        kept = reply.Item("rows").toObject()->Item(1).toObject();
    }
    EXPECT_EQ(kept->JSON(), u"{\"k\":\"v\"}"_qs);
    EXPECT_EQ(kept->Item("k").toText(), u"v"_qs);
}

// Every way of reading a parsed object large enough to be searched through an index, before and after it
// is changed.
TEST(CJson, LargeParsedObjectsFindEveryKey)
{
    // The nested object comes first, with a key that must not be found from the outside. It takes
    // position 1, so k0 is at 2 and the member k with number i is at i + 2.
    QString text = u"{\"inner\":{\"only_inner\":1}"_qs;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral(",\"k%1\":%1").arg(i);
    CJson doc;
    doc.setJSON(text + u'}');
    EXPECT_EQ(doc.Count(), 41);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(doc.Exists(QStringLiteral("k%1").arg(i))) << i;
        EXPECT_EQ(doc.Item(QStringLiteral("k%1").arg(i)).toDouble(), i) << i;
        EXPECT_EQ(doc.Name(i + 2), QStringLiteral("k%1").arg(i));
    }
    EXPECT_FALSE(doc.Exists("only_inner")) << "a key of another object of the text";
    EXPECT_FALSE(doc.Exists("K1"));
    EXPECT_EQ(doc.Item("nope").toText(), QString());

    // k5 was at position 7, so k6 moves down from 8 to 7. Storing k7 replaces it and puts it last,
    // at 40. Both changes shift positions that an index by key must follow.
    doc.Remove("k5");
    doc.setItem("k7", "seven");
    EXPECT_EQ(doc.Count(), 40);
    EXPECT_EQ(doc.Name(40), u"k7"_qs);
    EXPECT_EQ(doc.Name(7), u"k6"_qs);
    EXPECT_FALSE(doc.Exists("k5"));
    EXPECT_EQ(doc.Item("k39").toText(), u"39"_qs);
    EXPECT_EQ(doc.Item("k7").toText(), u"seven"_qs);
    EXPECT_EQ(doc.NewEnum().size(), 40);
}

// Storing keys again and again in a large object keeps the order a store gives (the key moves to the end)
// and finds every key, across the reclaiming of the places of replaced members.
TEST(CJson, ReplacingKeysOfALargeObjectInCode)
{
    // 3000 stores for 1000 keys, so 2000 of them replace a member.
    CJson doc;
    constexpr int keys = 1000;
    for (int round = 0; round < 3; ++round) {
        // Keys are stored from k999 down to k0, so the expected order differs from both sorted
        // order and number order. After the last round k999 is first with 2 * 1000 + 999 = 2999,
        // and k0 is last with 2000.
        for (int i = keys - 1; i >= 0; --i)
            doc.setItem(QStringLiteral("k%1").arg(i), round * keys + i);
    }
    EXPECT_EQ(doc.Count(), keys);
    QStringList expected;
    for (int i = keys - 1; i >= 0; --i)
        expected << QStringLiteral("k%1").arg(i);
    EXPECT_EQ(doc.NewEnum(), expected);
    EXPECT_EQ(doc.Item("k0").toDouble(), 2 * keys);
    EXPECT_EQ(doc.Item(1).toDouble(), 3 * keys - 1);
    doc.Remove(1);
    EXPECT_EQ(doc.Name(1), QStringLiteral("k%1").arg(keys - 2));
    EXPECT_FALSE(doc.Exists(QStringLiteral("k%1").arg(keys - 1)));
}

// An object of 40,000 keys each given twice reads in time linear in its size: within five times an object
// of as many distinct keys and the same length, timed in one run (it took minutes when every repeat shifted
// the members and renumbered the key index). The benchmark gives the figure; this guards the order of growth.
TEST(CJson, RepeatedKeysReadInLinearTime)
{
    constexpr int keys = 40000;
    auto object = [](bool repeated) {
        QString text = u"{"_qs;
        for (int i = 0; i < 2 * keys; ++i) {
            if (i)
                text += u',';
            // In the repeated text, key numbers start over after 39999, so k00000 comes with the
            // values 0 and 40000 and the second one must win.
            const int key = repeated ? i % keys : i;
            // Padding to five digits gives k00007 and k79999 the same length. Together with equal
            // values, this makes the two texts equally long, which the timing needs.
            text += u"\"k"_qs + QString::number(key).rightJustified(5, u'0') + u"\":"_qs + QString::number(i);
        }
        return text + u'}';
    };
    const QString repeated = object(true), distinct = object(false);
    // The ratio below says something about repeated keys only if both texts have the same length,
    // so the test stops here if they do not.
    ASSERT_EQ(repeated.size(), distinct.size());

    // Takes the best of three runs, because interruptions by other work can only make a run
    // longer. The document is created inside the loop, and the time is read before it is
    // destroyed, so freeing it is not counted.
    auto fastest = [](const QString &text) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            CJson doc;
            doc.setJSON(text);
            best = std::min(best, timer.nsecsElapsed());
        }
        return double(best);
    };
    // Dividing two timings from the same process cancels out the speed of the machine, which a
    // fixed limit in milliseconds would not.
    const double ratio = fastest(repeated) / fastest(distinct);
    EXPECT_LT(ratio, 5.0);
    RecordProperty("repeated_over_distinct", QString::number(ratio, 'f', 2).toStdString());

    CJson doc;
    doc.setJSON(repeated);
    EXPECT_EQ(doc.Count(), keys);
    EXPECT_EQ(doc.Name(1), u"k00000"_qs);
    EXPECT_EQ(doc.Name(keys), u"k39999"_qs);
    // The second pass wrote each key with a value 40000 higher than the first, so k12345 must read
    // 52345. This shows the fast path still keeps the later value.
    EXPECT_EQ(doc.Item("k00000").toText(), QString::number(keys));
    EXPECT_EQ(doc.Item("k12345").toText(), QString::number(keys + 12345));
}

// Numbers read to the double the C library's conversion gives for the same text, on both sides of the
// limits of the exact shortcut (integers past 2^53, powers of ten past 22, more than 19 digits).
TEST(CJson, NumbersReadAsTheLibraryConversionReads)
{
    // Several entries sit on either side of a limit. 9007199254740992 is 2^53 and is exact, while
    // the next integer has no double of its own and must round. 1e22 is the largest power of ten a
    // double holds exactly, and 1e23 is not. The last entry is tiny as written until its exponent
    // brings it back.
    const char *const texts[] = {
        "0", "-0", "-0.0", "7", "0.1", "0.3", "2.675", "4.35", "180.08", "-12.34E-5", "1E+2", "1.e5",
        "00012.500e-3", "9007199254740992", "9007199254740993", "9007199254740993e-3", "900719925474099.3",
        "1e22", "1e23", "123e-22", "123e-23", "0.0000000000000000000001", "12345678901234567890",
        "1234567890123456789", "3.14159265358979323846", "1.7976931348623157e308", "2.2250738585072014e-308",
        "5e-324", "1e-400", "0.000000000000000000000000000001e30"};
    for (const char *text : texts) {
        CJson doc;
        doc.setJSON(u'[' + QString::fromLatin1(text) + u']');
        const double expected = std::strtod(text, nullptr);
        const double got = doc.Item(1).toDouble();
        EXPECT_EQ(got, expected) << text;
        // 0.0 and -0.0 compare equal, so the check above would miss a lost minus in "-0"; the sign
        // bit is compared on its own.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
        // Reading as text returns the spelling of the source even for loose forms such as 1.e5,
        // although JSON() rewrites those.
        EXPECT_EQ(doc.Item(1).toText(), QString::fromLatin1(text));
    }
}

TEST(CJson, BuildsARequestBodyInTheCompactForm)
{
    CJson body;
    // Ten digits do not fit in 32 bits, so the value is passed as a 64-bit integer and must be
    // written out in full.
    body.setItem("phone", qint64(9999999999));
    body.setItem("company_name", "");
    body.setItem("client_id", u"cid"_qs);
    body.setItem("branding_user_id", "51");
    body.setItem("confirm_without_inventory", 0);
    // Children are filled after they are stored.
    CJsonPtr ship = body.AddNewObject("shipping_address");
    ship->setItem("state_code", "UP");
    ship->setItem("country", "India");
    CJsonPtr bill = body.AddNewObject("billing_address");
    bill->setItem("state_code", "UP");
    bill->setItem("country", "India");
    body.setItem("amount", 236.0);
    body.setItem("rate", 0.18);
    body.setItem("big", 1e20);
    body.setItem("flags", CJson::createArray());
    CJsonPtr list = body.AddNewArray("list");
    list->setItem(nullptr, true);
    list->setItem(5, nullptr); // a position above Count appends
    list->AddNewObject(nullptr)->setItem("k", "v");
    // This check also appends an item: the new object is left empty and is the {} that ends "list"
    // in the expected text.
    EXPECT_FALSE(list->AddNewObject(nullptr)->DecimalMode());

    EXPECT_EQ(body.JSON(),
              u"{\"phone\":9999999999,\"company_name\":\"\",\"client_id\":\"cid\",\"branding_user_id\":\"51\","
              "\"confirm_without_inventory\":0,\"shipping_address\":{\"state_code\":\"UP\",\"country\":\"India\"},"
              "\"billing_address\":{\"state_code\":\"UP\",\"country\":\"India\"},\"amount\":236,\"rate\":0.18,"
              "\"big\":1e+20,\"flags\":[],\"list\":[true,null,{\"k\":\"v\"},{}]}"_qs);

    // The empty body of the settlement and order calls.
    EXPECT_EQ(CJson().JSON(), u"{}"_qs);
}

TEST(CJson, StoringReplacingAndRemoving)
{
    CJson doc;
    doc.setItem("a", 1);
    doc.setItem("b", 2);
    doc.setItem("c", 3);
    doc.setItem("a", 4); // moves to the end
    EXPECT_EQ(doc.NewEnum(), (QStringList{u"b"_qs, u"c"_qs, u"a"_qs}));
    // Removing a key that is not there is allowed and changes nothing, and so is removing position
    // 5 below; storing at a bad position raises instead.
    doc.Remove("zz"); // nothing
    doc.Remove("c");
    EXPECT_EQ(doc.JSON(), u"{\"b\":2,\"a\":4}"_qs);
    doc.Remove(2); // the last position is removable too
    doc.Remove(5);
    EXPECT_EQ(doc.JSON(), u"{\"b\":2}"_qs);
    EXPECT_EQ(doc.Name(1), u"b"_qs);

    CJson arr;
    arr.setIsArray(true);
    for (int i = 1; i <= 3; ++i)
        arr.setItem(nullptr, i);
    // Replacing by position keeps an array item in its place, unlike storing an existing key in an
    // object, which moves the member to the end.
    arr.setItem(1, "x");
    arr.setItem(3, "z"); // replacing the last member by its position
    EXPECT_EQ(arr.JSON(), u"[\"x\",2,\"z\"]"_qs);
    arr.Remove(2);
    EXPECT_EQ(arr.JSON(), u"[\"x\",\"z\"]"_qs);

    // A large object keeps finding its keys after removals and replacements.
    CJson big;
    for (int i = 0; i < 40; ++i)
        big.setItem(QString::number(i), i);
    // The text "3" is a key and the number 1 on the next line is a position. The second call
    // removes the member "0", which stands first, not the member named "1".
    big.Remove(u"3"_qs);
    big.Remove(1);
    big.setItem(u"10"_qs, u"moved"_qs);
    // 40 members less "3" and "0" make 38. Storing "10" again replaces it, so the count stays and
    // the key takes position 38.
    EXPECT_EQ(big.Count(), 38);
    EXPECT_EQ(big.Name(1), u"1"_qs);
    EXPECT_EQ(big.Name(38), u"10"_qs);
    EXPECT_EQ(big.Item(u"39"_qs).toText(), u"39"_qs);
    EXPECT_EQ(big.Item(u"10"_qs).toText(), u"moved"_qs);
    EXPECT_FALSE(big.Exists(u"3"_qs));
    for (int i = 5; i < 40; ++i)
        EXPECT_TRUE(big.Exists(QString::number(i))) << i;
    // Each pass removes the first member by its name, so lookup and order are used together while
    // the object shrinks from large to small.
    while (big.Count() > 2)
        big.Remove(big.Name(1));
    EXPECT_EQ(big.JSON(), u"{\"39\":39,\"10\":\"moved\"}"_qs);

    doc.Clear();
    EXPECT_EQ(doc.Count(), 0);
    // Clear also forgets the kind: the former array is an object again, as a new document is.
    arr.Clear();
    EXPECT_FALSE(arr.IsArray());
}

TEST(CJson, MisuseRaisesNumberedErrors)
{
    CJson obj;
    obj.setItem("a", 1);
    CJson arr;
    arr.setIsArray(true);
    arr.setItem(nullptr, 1);

    // The calls capture the two documents by reference and run in table order on the same pair. A
    // call that changed a document before raising would therefore affect the rows after it.
    struct Row
    {
        const char *what;
        std::function<void()> call;
        qint32 number;
        QString description;
    };
    const Row rows[] = {
        {"object by index", [&] { obj.setItem(1, 2); }, 5,
         u"Object values can only be changed or added by key not by index"_qs},
        {"object by null", [&] { obj.setItem(nullptr, 2); }, 5,
         u"Object values can only be changed or added by key not by index"_qs},
        {"array by key", [&] { arr.setItem("a", 2); }, 5, u"Array values can only be changed by index or added via Null"_qs},
        {"array position 0", [&] { arr.setItem(0, 2); }, 9, u"Subscript out of range"_qs},
        {"array names", [&] { arr.Name(1); }, 5, u"Array items do not have names"_qs},
        {"name out of range", [&] { obj.Name(2); }, 9, u"Subscript out of range"_qs},
        {"array enum", [&] { arr.NewEnum(); }, 5, u"Arrays must be iterated using index values"_qs},
        {"array remove by key", [&] { arr.Remove("a"); }, 5, u"Must remove by index for arrays"_qs},
        {"IsArray after items", [&] { obj.setIsArray(true); }, 5,
         u"Cannot change IsArray setting after items have been added"_qs},
        {"AddNewObject on array by key", [&] { arr.AddNewObject("k"); }, 5,
         u"Array values can only be changed by index or added via Null"_qs},
    };
    for (const Row &r : rows) {
        const Raised got = raisedBy(r.call);
        EXPECT_EQ(got.number, r.number) << r.what;
        EXPECT_EQ(got.source, u"CJson"_qs) << r.what;
        EXPECT_EQ(got.description, r.description) << r.what;
    }
    // A refused call must leave no mark. That includes AddNewObject, which has to refuse the key
    // without leaving its new child in the array.
    EXPECT_EQ(obj.JSON(), u"{\"a\":1}"_qs);
    EXPECT_EQ(arr.JSON(), u"[1]"_qs);
    EXPECT_EQ(CJson().Version(), QStringList{u"1.6"_qs});
}

TEST(CJson, ValuesThatCannotBeWrittenRaise51)
{
    CJson doc;
    // Storing a date is accepted; the error comes when the document is written, and the message
    // starts with the key so the member can be found.
    doc.setItem("when", QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    Raised r = raisedBy([&] { doc.JSON(); });
    EXPECT_EQ(r.number, 51);
    EXPECT_EQ(r.description, u"when, unknown/unsupported type = 7"_qs);

    CJson arr;
    arr.setIsArray(true);
    arr.setItem(nullptr, std::nan(""));
    r = raisedBy([&] { arr.JSON(); });
    EXPECT_EQ(r.number, 51);
    // Array items have no key, so the message begins with the comma.
    EXPECT_EQ(r.description, u", value nan failed to serialize"_qs);

    // A document that holds itself would never end; it is refused like a too deep one.
    CJsonPtr loop = CJson::create();
    loop->setItem("self", loop);
    // Writing reports 51 here, where a text nested too deeply raises 13 on reading.
    EXPECT_EQ(raisedBy([&] { loop->JSON(); }).number, 51);
    loop->Clear(); // breaks the cycle
}

TEST(CJson, UnicodeEscapesAndSurrogatePairs)
{
    CJson doc;
    doc.setJSON(u"{\"k\\u00E9y\":\"\\ud83d\\ude00 \\u20AC \\u0000\"}"_qs);
    const QString key = QString::fromUtf16(u"k\u00e9y");
    ASSERT_TRUE(doc.Exists(key));
    const QString value = doc.Item(key).toText();
    // The zero character is appended separately because fromUtf16 without a length stops at the
    // first zero, and one inside the literal would cut off the expected text.
    EXPECT_EQ(value, QString::fromUtf16(u"\U0001F600 \u20AC ") + QChar(0));
    // Six UTF-16 units: two for the emoji, then a space, the euro sign, a space and the zero
    // character.
    EXPECT_EQ(value.size(), 6);
    EXPECT_EQ(doc.JSON(), QString::fromUtf16(u"{\"k\u00e9y\":\"\\uD83D\\uDE00 \u20AC \\u0000\"}"));
}

TEST(CJson, LongNumbersReadAsWritten)
{
    CJson doc;
    doc.setJSON(u"[1234567890123456789,-98765432109876543210.000100,1.0E+2,123456789012345678901234567890e-10]"_qs);
    EXPECT_EQ(doc.Item(1).toText(), u"1234567890123456789"_qs);
    EXPECT_EQ(doc.Item(1).toDouble(), 1234567890123456789.0);
    EXPECT_EQ(doc.Item(2).toText(), u"-98765432109876543210.000100"_qs);
    EXPECT_EQ(doc.Item(3).toText(), u"1.0E+2"_qs);
    EXPECT_EQ(doc.Item(3).toDouble(), 100.0);
    EXPECT_EQ(doc.JSON(),
              u"[1234567890123456789,-98765432109876543210.000100,1.0E+2,123456789012345678901234567890e-10]"_qs);
    // A number stored in code is written from its value.
    CJson built;
    // These have no source spelling to keep. They are written with up to fifteen significant
    // digits, so 200.0 loses its fraction and a third ends after fifteen threes.
    built.setItem("a", 200.0);
    built.setItem("b", -0.000012);
    built.setItem("c", 1.0 / 3.0);
    EXPECT_EQ(built.JSON(), u"{\"a\":200,\"b\":-1.2e-05,\"c\":0.333333333333333}"_qs);
    EXPECT_EQ(built.Item("a").toText(), u"200"_qs);
}
