#include "state/code_maps.h"

#include "runtime/text.h"

namespace vendora::CCommonFunctions {

namespace {

struct CodeText
{
    qint32 code;
    QStringView text;
};

template<std::size_t N>
QString textOf(const CodeText (&table)[N], qint32 code, QStringView otherwise = {})
{
    for (const CodeText &e : table)
        if (e.code == code)
            return e.text.toString();
    return otherwise.toString();
}

template<std::size_t N>
qint16 codeOf(const CodeText (&table)[N], const QString &text, qint16 otherwise = 0)
{
    for (const CodeText &e : table)
        if (text == e.text)
            return qint16(e.code);
    return otherwise;
}

constexpr CodeText kMarketplaces[] = {
    {1, u"Amazon"}, {2, u"Flipkart"}, {3, u"Shopify"}, {4, u"EasyEcom"}};

// The report option lists and the report rows both come from this map, so the no-break space in the third
// text makes their comparison match; a text typed with an ordinary blank is not a status.
constexpr CodeText kOrderStatuses[] = {
    {1, u"Reconciled"}, {2, u"Payment Awaited"}, {3, u"Partially\u00A0Reconciled"}};

constexpr CodeText kGoodsReturnEntryTypes[] = {
    {1, u"Pending For Verification"}, {2, u"Lost"}, {3, u"Fully Adjusted"}};

constexpr CodeText kExpenseTypes[] = {
    {1, u"Commission-fees"}, {2, u"Closing-fees"}, {3, u"Courier-fees"}};

constexpr CodeText kShippingTypes[] = {{1, ShippingText::EasyShip}, {3, ShippingText::FBA}};

constexpr CodeText kRegions[] = {
    {1, u"Region-1"}, {2, u"Region-2"}, {3, u"Region-3"}, {4, u"Region-4"}};

constexpr CodeText kZones[] = {{1, u"Zone-A"}, {2, u"Zone-B"}};

constexpr CodeText kOverUnderCharges[] = {{1, u"Overcharged"}, {2, u"Undercharged"}};

constexpr CodeText kCities[] = {
    {1, u"Ayodhya"}, {2, u"Azamgarh"}, {3, u"Basti"}, {4, u"Devipatan"},
    {5, u"Gorakhpur"}, {6, u"Mirzapur"}, {7, u"Prayagraj"}, {8, u"Varanasi"}};

struct StateCode
{
    QStringView name;
    QStringView code;
};

// State names, spelled as the host's state masters are expected to be, with the aggregator's codes.
constexpr StateCode kStates[] = {
    {u"Andhra Pradesh", u"AP"},
    {u"Arunachal Pradesh", u"AR"},
    {u"Assam", u"AS"},
    {u"Bihar", u"BR"},
    {u"Chhattisgarh", u"CG"},
    {u"Goa", u"GA"},
    {u"Gujarat", u"GJ"},
    {u"Haryana", u"HR"},
    {u"Himachal Pradesh", u"HP"},
    {u"Jammu and Kashmir", u"JK"},
    {u"Jharkhand", u"JH"},
    {u"Karnataka", u"KA"},
    {u"Kerala", u"KL"},
    {u"Madhya Pradesh", u"MP"},
    {u"Maharashtra", u"MH"},
    {u"Manipur", u"MN"},
    {u"Meghalaya", u"ML"},
    {u"Mizoram", u"MZ"},
    {u"Nagaland", u"NL"},
    {u"Odisha", u"OR"},
    {u"Punjab", u"PB"},
    {u"Rajasthan", u"RJ"},
    {u"Sikkim", u"SK"},
    {u"Tamilnadu", u"TN"},
    {u"Telangana", u"TS"},
    {u"Tripura", u"TR"},
    {u"Uttar Pradesh", u"UP"},
    {u"Uttarakhand", u"UK"},
    {u"West Bengal", u"WB"},
    {u"Delhi", u"DL"},
    {u"Puducherry", u"PY"},
    {u"Andaman and Nicobar Islands", u"AN"},
    {u"Chandigarh", u"CH"},
    {u"Dadra and Nagar Haveli", u"DN"},
    {u"Daman and Diu", u"DD"},
    {u"Lakshadweep", u"LD"},
    {u"Dadra and Nagar Haveli and Daman and Diu", u"DH"},
    {u"Ladakh", u"LA"},
};

constexpr QStringView kVchOFShort = u"OF";
constexpr QStringView kVchOFList = u"Voucher Optional Field ";
constexpr QStringView kItemDescShort = u"Description";
constexpr QStringView kItemDescList = u"Item Description ";

// prefix + input with every occurrence of `drop` removed; blank input gives empty text.
QString swapPrefix(const QString &input, QStringView drop, QStringView prefix)
{
    if (text::isBlank(input))
        return {};
    QString rest = input;
    rest.remove(drop.toString(), Qt::CaseSensitive);
    return prefix.toString() + rest;
}

Collection<QString> numberedTexts(QStringView prefix)
{
    Collection<QString> col;
    for (int n = 1; n <= 20; ++n)
        col.Add(prefix.toString() + QString::number(n));
    return col;
}

} // namespace

QString MarketplaceInt2Str(qint32 Code) { return textOf(kMarketplaces, Code); }
qint16 MarketplaceStr2Int(const QString &Str) { return codeOf(kMarketplaces, Str); }

QString OrderStatusInt2Str(qint32 Code) { return textOf(kOrderStatuses, Code); }
qint16 OrderStatusStr2Int(const QString &Str) { return codeOf(kOrderStatuses, Str); }

QString GoodsReturnEntryTypeInt2Str(qint32 Code) { return textOf(kGoodsReturnEntryTypes, Code); }
qint16 GoodsReturnEntryTypeStr2Int(const QString &Str) { return codeOf(kGoodsReturnEntryTypes, Str); }

QString GetExpenseCode2Str(qint16 Code) { return textOf(kExpenseTypes, Code); }
qint16 GetExpenseStr2Code(const QString &Str) { return codeOf(kExpenseTypes, Str); }

QString GetShippingTypeCode2Str(qint16 Code) { return textOf(kShippingTypes, Code); }
qint16 GetShippingTypeStr2Code(const QString &Str) { return codeOf(kShippingTypes, Str); }

QString GetRegionCode2Str(qint16 Code) { return textOf(kRegions, Code, u"Region-4"); }
qint16 GetRegionStr2Code(const QString &Str) { return codeOf(kRegions, Str, 4); }

QString GetZoneCode2Str(qint16 Code) { return textOf(kZones, Code, u"Zone-B"); }
qint16 GetZoneStr2Code(const QString &Str) { return codeOf(kZones, Str, 2); }

QString GetOverUnderChargeCode2Str(qint16 Code) { return textOf(kOverUnderCharges, Code, u"Undercharged"); }
qint16 GetOverUnderChargeStr2Code(const QString &Str) { return codeOf(kOverUnderCharges, Str, 2); }

QString GetCityCode2Str(qint16 Code) { return textOf(kCities, Code); }
qint16 GetCityStr2Code(const QString &Str) { return codeOf(kCities, Str); }

QString GetEEStateCodeIfKnown(const QString &StateName)
{
    for (const StateCode &s : kStates)
        if (StateName == s.name)
            return s.code.toString();
    return {};
}

QString GetEEStateCode(const QString &StateName)
{
    const QString code = GetEEStateCodeIfKnown(StateName);
    return code.isEmpty() ? QStringLiteral("DL") : code;
}

bool GetEEStateCode4NewAccount(const QString &StateName, QString &StateCode, QString &ErrStr)
{
    StateCode = GetEEStateCodeIfKnown(StateName);
    if (!StateCode.isEmpty())
        return true;
    ErrStr = QStringLiteral("The state \"%1\" of the company is unknown to the order-aggregation service. Correct the "
                            "state in the company's details and try again.")
                 .arg(StateName);
    return false;
}

QString VchOFTavo2ListVal(const QString &TavoVal) { return swapPrefix(TavoVal, kVchOFShort, kVchOFList); }
QString VchOFList2TavoVal(const QString &ListVal) { return swapPrefix(ListVal, kVchOFList, kVchOFShort); }
QString ItemDescTavo2ListVal(const QString &TavoVal) { return swapPrefix(TavoVal, kItemDescShort, kItemDescList); }
QString ItemDescList2TavoVal(const QString &ListVal) { return swapPrefix(ListVal, kItemDescList, kItemDescShort); }

Collection<QString> GetVchOFCol() { return numberedTexts(kVchOFList); }
Collection<QString> GetItemDescCol() { return numberedTexts(kItemDescList); }

} // namespace vendora::CCommonFunctions
