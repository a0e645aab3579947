/*
 * Holds the conversions between stored codes and their texts to exact spellings, in both
 * directions. vocabularies() lists pairs of conversion functions with their known values and
 * fallbacks, and the CodeMap tests run over each entry, so a further vocabulary of this kind needs
 * just an entry there. What does not fit that scheme, such as codes beyond 16 bits, is tested by
 * name. State names and the host's field names have tables of their own, since their functions
 * treat unknown or empty input in other ways.
 */
#include "state/code_maps.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace vendora;
namespace cf = vendora::CCommonFunctions;

namespace {

// One code <-> text vocabulary: its listed pairs and what each direction gives for what is not listed.
struct Vocabulary
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    std::function<QString(qint32)> code2Str;
    std::function<qint16(const QString &)> str2Code;
    std::vector<std::pair<qint16, QString>> pairs;
    // The fallback may itself be a listed code: other region texts give 4 and other zone texts
    // give 2.
    qint16 codeForOtherText;
    QString textForOtherCode;
};

// Some lambdas cut the code to 16 bits before the call. That loses nothing here, since the codes
// tried lie between -32768 and 32767. The functions called without the cast get a larger number in
// CodeMapEdges.
std::vector<Vocabulary> vocabularies()
{
    const QString nbsp(QChar(0x00A0));
    return {
        {"Marketplace", [](qint32 c) { return cf::MarketplaceInt2Str(c); }, cf::MarketplaceStr2Int,
         {{1, "Amazon"}, {2, "Flipkart"}, {3, "Shopify"}, {4, "EasyEcom"}}, 0, ""},
        {"OrderStatus", [](qint32 c) { return cf::OrderStatusInt2Str(c); }, cf::OrderStatusStr2Int,
         {{1, "Reconciled"}, {2, "Payment Awaited"}, {3, "Partially" + nbsp + "Reconciled"}}, 0, ""},
        {"GoodsReturnEntryType", [](qint32 c) { return cf::GoodsReturnEntryTypeInt2Str(c); },
         cf::GoodsReturnEntryTypeStr2Int,
         {{1, "Pending For Verification"}, {2, "Lost"}, {3, "Fully Adjusted"}}, 0, ""},
        {"Expense", [](qint32 c) { return cf::GetExpenseCode2Str(qint16(c)); }, cf::GetExpenseStr2Code,
         {{1, "Commission-fees"}, {2, "Closing-fees"}, {3, "Courier-fees"}}, 0, ""},
        {"ShippingType", [](qint32 c) { return cf::GetShippingTypeCode2Str(qint16(c)); },
         cf::GetShippingTypeStr2Code, {{1, "EasyShip"}, {3, "FBA"}}, 0, ""},
        {"Region", [](qint32 c) { return cf::GetRegionCode2Str(qint16(c)); }, cf::GetRegionStr2Code,
         {{1, "Region-1"}, {2, "Region-2"}, {3, "Region-3"}, {4, "Region-4"}}, 4, "Region-4"},
        {"Zone", [](qint32 c) { return cf::GetZoneCode2Str(qint16(c)); }, cf::GetZoneStr2Code,
         {{1, "Zone-A"}, {2, "Zone-B"}}, 2, "Zone-B"},
        {"OverUnderCharge", [](qint32 c) { return cf::GetOverUnderChargeCode2Str(qint16(c)); },
         cf::GetOverUnderChargeStr2Code, {{1, "Overcharged"}, {2, "Undercharged"}}, 2, "Undercharged"},
        {"City", [](qint32 c) { return cf::GetCityCode2Str(qint16(c)); }, cf::GetCityStr2Code,
         {{1, "Ayodhya"}, {2, "Azamgarh"}, {3, "Basti"}, {4, "Devipatan"}, {5, "Gorakhpur"}, {6, "Mirzapur"},
          {7, "Prayagraj"}, {8, "Varanasi"}},
         0, ""},
    };
}

// googletest finds this through the type's namespace and prints the name; otherwise a failure
// would show the bytes of the structure.
void PrintTo(const Vocabulary &v, std::ostream *os)
{
    *os << v.name;
}

class CodeMap : public ::testing::TestWithParam<Vocabulary>
{
};

TEST_P(CodeMap, ListedPairsRoundTrip)
{
    const Vocabulary &v = GetParam();
    for (const auto &[code, text] : v.pairs) {
        EXPECT_EQ(v.code2Str(code), text) << code;
        EXPECT_EQ(v.str2Code(text), code) << text.toStdString();
        EXPECT_EQ(v.str2Code(v.code2Str(code)), code);
    }
}

TEST_P(CodeMap, UnlistedCodesGiveTheFallback)
{
    const Vocabulary &v = GetParam();
    QSet<qint32> listed;
    for (const auto &p : v.pairs)
        listed.insert(p.first);
    // The list serves all vocabularies, so codes that the current one knows are skipped: 2 is a
    // gap between EasyShip and FBA but a listed code elsewhere, and 9 lies just past the eight
    // cities.
    for (qint32 code : {0, -1, 2, 5, 9, 100, -32768, 32767}) {
        if (listed.contains(code))
            continue;
        EXPECT_EQ(v.code2Str(code), v.textForOtherCode) << code;
    }
}

TEST_P(CodeMap, TextsMatchExactly)
{
    const Vocabulary &v = GetParam();
    EXPECT_EQ(v.str2Code(QString()), v.codeForOtherText) << "empty";
    EXPECT_EQ(v.str2Code(QStringLiteral("   ")), v.codeForOtherText) << "blanks";
    EXPECT_EQ(v.str2Code(QStringLiteral("Unknown")), v.codeForOtherText);
    for (const auto &[code, text] : v.pairs) {
        // The fall-back code itself is listed for some maps; only a changed text that lands elsewhere counts.
        for (const QString &changed : {text.toLower(), text.toUpper(), text + u' ', u' ' + text}) {
            // "FBA" in capitals is unchanged and rightly gives 3, so it must not be held to the
            // fallback.
            if (changed == text)
                continue;
            EXPECT_EQ(v.str2Code(changed), v.codeForOtherText) << changed.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vocabularies, CodeMap, ::testing::ValuesIn(vocabularies()),
                         [](const ::testing::TestParamInfo<Vocabulary> &info) { return info.param.name; });

TEST(CodeMapEdges, NamedCases)
{
    // Self-shipping has no code in the fee rules, and the spelling of the stored texts matters.
    EXPECT_EQ(cf::GetShippingTypeCode2Str(2), QString());
    EXPECT_EQ(cf::GetShippingTypeStr2Code(QStringLiteral("SelfShip")), 0);
    EXPECT_EQ(cf::GetShippingTypeStr2Code(QStringLiteral("Easyship")), 0);
    EXPECT_EQ(cf::GetShippingTypeStr2Code(ShippingText::EasyShip.toString()), 1);
    EXPECT_EQ(cf::GetShippingTypeStr2Code(ShippingText::FBA.toString()), 3);
    EXPECT_EQ(ShippingText::SelfShip, u"SelfShip");

    // A status typed with an ordinary blank is not the report's third status.
    EXPECT_EQ(cf::OrderStatusStr2Int(QStringLiteral("Partially Reconciled")), 0);
    // "Partially" fills positions 0 to 8, so position 9 is the blank, which must be the
    // non-breaking one.
    EXPECT_EQ(cf::OrderStatusInt2Str(3).at(9), QChar(0x00A0));

    EXPECT_EQ(cf::GetRegionStr2Code(QStringLiteral("Region-5")), 4);
    EXPECT_EQ(cf::GetZoneStr2Code(QString()), 2);
    EXPECT_EQ(cf::GetCityCode2Str(9), QString());
    EXPECT_EQ(cf::MarketplaceStr2Int(QStringLiteral("amazon")), 0);

    // These three take any number; one beyond 16 bits must not wrap onto a listed code.
    EXPECT_EQ(cf::MarketplaceInt2Str(65537), QString());
    // 65537 is 65536 + 1: cut to 16 bits it would be 1 and give "Reconciled".
    EXPECT_EQ(cf::OrderStatusInt2Str(65537), QString());
    EXPECT_EQ(cf::GoodsReturnEntryTypeInt2Str(65537), QString());
}

const std::vector<std::pair<const char *, const char *>> kStates = {
    {"Andhra Pradesh", "AP"}, {"Arunachal Pradesh", "AR"}, {"Assam", "AS"}, {"Bihar", "BR"},
    {"Chhattisgarh", "CG"}, {"Goa", "GA"}, {"Gujarat", "GJ"}, {"Haryana", "HR"}, {"Himachal Pradesh", "HP"},
    {"Jammu and Kashmir", "JK"}, {"Jharkhand", "JH"}, {"Karnataka", "KA"}, {"Kerala", "KL"},
    {"Madhya Pradesh", "MP"}, {"Maharashtra", "MH"}, {"Manipur", "MN"}, {"Meghalaya", "ML"},
    {"Mizoram", "MZ"}, {"Nagaland", "NL"}, {"Odisha", "OR"}, {"Punjab", "PB"}, {"Rajasthan", "RJ"},
    {"Sikkim", "SK"}, {"Tamilnadu", "TN"}, {"Telangana", "TS"}, {"Tripura", "TR"}, {"Uttar Pradesh", "UP"},
    {"Uttarakhand", "UK"}, {"West Bengal", "WB"}, {"Delhi", "DL"}, {"Puducherry", "PY"},
    {"Andaman and Nicobar Islands", "AN"}, {"Chandigarh", "CH"}, {"Dadra and Nagar Haveli", "DN"},
    {"Daman and Diu", "DD"}, {"Lakshadweep", "LD"}, {"Dadra and Nagar Haveli and Daman and Diu", "DH"},
    {"Ladakh", "LA"},
};

TEST(StateCodes, EveryListedNameHasItsOwnCode)
{
    // Collects the codes to show that no two names share one: a repeated code would leave the set
    // smaller than the table.
    QSet<QString> codes;
    for (const auto &[name, code] : kStates) {
        EXPECT_EQ(cf::GetEEStateCode(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
        EXPECT_EQ(cf::GetEEStateCodeIfKnown(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
        codes.insert(QString::fromUtf8(code));
    }
    EXPECT_EQ(codes.size(), int(kStates.size()));
}

TEST(StateCodes, UnknownNamesFallBackToDelhiButNotForCreation)
{
    // Names are compared letter for letter: "Tamil Nadu" misses the listed "Tamilnadu", and a
    // blank before or after Goa is enough to make it unknown.
    for (const char *name : {"Tamil Nadu", "tamilnadu", "GOA", " Goa", "Goa ", "", "   ", "Atlantis"}) {
        EXPECT_EQ(cf::GetEEStateCode(QString::fromUtf8(name)), u"DL") << '"' << name << '"';
        EXPECT_TRUE(cf::GetEEStateCodeIfKnown(QString::fromUtf8(name)).isEmpty()) << '"' << name << '"';
        // Starts filled, so an empty code afterwards shows that the refusal cleared it.
        QString code = QStringLiteral("XX"), err;
        EXPECT_FALSE(cf::GetEEStateCode4NewAccount(QString::fromUtf8(name), code, err)) << '"' << name << '"';
        EXPECT_TRUE(code.isEmpty()) << "no other state's code reaches the caller";
        EXPECT_TRUE(err.contains(u'"' + QString::fromUtf8(name) + u'"')) << err.toStdString();
    }
    // Delhi's code is also the fallback of GetEEStateCode. Its success here shows that a new
    // account is refused for an unknown name and not for the code DL.
    QString code, err;
    EXPECT_TRUE(cf::GetEEStateCode4NewAccount(QStringLiteral("Delhi"), code, err));
    EXPECT_EQ(code, u"DL");
    EXPECT_TRUE(err.isEmpty());
    EXPECT_TRUE(cf::GetEEStateCode4NewAccount(QStringLiteral("Ladakh"), code, err));
    EXPECT_EQ(code, u"LA");
}

struct FieldNameCase
{
    std::function<QString(const QString &)> map;
    QString in, out;
};

TEST(HostFieldNames, ShortAndListForms)
{
    // "of7" shows that the prefix is matched with its case: it is not recognised, so the whole
    // text lands after the list wording. Blank input gives an empty text in both directions rather
    // than a bare "Voucher Optional Field".
    const FieldNameCase cases[] = {
        {cf::VchOFTavo2ListVal, "OF7", "Voucher Optional Field 7"},
        {cf::VchOFTavo2ListVal, "OF20", "Voucher Optional Field 20"},
        {cf::VchOFTavo2ListVal, "of7", "Voucher Optional Field of7"},
        {cf::VchOFTavo2ListVal, "", ""},
        {cf::VchOFTavo2ListVal, "   ", ""},
        {cf::VchOFList2TavoVal, "Voucher Optional Field 7", "OF7"},
        {cf::VchOFList2TavoVal, "", ""},
        {cf::ItemDescTavo2ListVal, "Description3", "Item Description 3"},
        {cf::ItemDescTavo2ListVal, "", ""},
        {cf::ItemDescList2TavoVal, "Item Description 3", "Description3"},
        {cf::ItemDescList2TavoVal, "  ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.map(c.in), c.out) << '"' << c.in.toStdString() << '"';
}

TEST(HostFieldNames, ListCollectionsRoundTripToTheHostNames)
{
    const auto ofs = cf::GetVchOFCol();
    const auto descs = cf::GetItemDescCol();
    // Stops the test on a wrong count, since the loop below asks for items 1 to 20 by position.
    ASSERT_EQ(ofs.Count(), 20);
    ASSERT_EQ(descs.Count(), 20);
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(ofs.Item(n), QStringLiteral("Voucher Optional Field %1").arg(n));
        EXPECT_EQ(descs.Item(n), QStringLiteral("Item Description %1").arg(n));
        // The entries carry no key, so a lookup has to go by position, counted from 1.
        EXPECT_TRUE(ofs.Key(n).isEmpty());
        EXPECT_EQ(cf::VchOFList2TavoVal(ofs.Item(n)), QStringLiteral("OF%1").arg(n));
        EXPECT_EQ(cf::VchOFTavo2ListVal(QStringLiteral("OF%1").arg(n)), ofs.Item(n));
        EXPECT_EQ(cf::ItemDescList2TavoVal(descs.Item(n)), QStringLiteral("Description%1").arg(n));
        EXPECT_EQ(cf::ItemDescTavo2ListVal(QStringLiteral("Description%1").arg(n)), descs.Item(n));
    }
}

} // namespace
