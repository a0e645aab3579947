/*
 * Parses voucher XML text into a VoucherXml with no knowledge of masters or company. The root
 * element settles the voucher type first; then the header, the repeated item, sundry and account
 * entries and an optional GST summary are copied out. A missing text element reads as an empty
 * string and a missing number as 0, while a malformed amount, state code or date ends the read
 * with a reason in errStr. Whether the values fit together is left to the caller.
 */
#include "voucher_xml_reader.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vendora::standin {

// Takes a null element too, so callers can pass an optional parent such as BillingDetails without
// testing it.
QString childText(const xml::Element &e, const char *path)
{
    const xml::Element c = e.isNull() ? xml::Element() : e.selectSingleNode(QString::fromLatin1(path));
    return c.isNull() ? QString() : c.text();
}

namespace {

// A number as the writers give it: digits with "." and an optional sign and exponent, blanks around it
// allowed; an empty element reads 0.
bool readNumber(const xml::Element &e, const char *name, double &out, QString &errStr)
{
    const QString t = childText(e, name).trimmed();
    out = 0;
    if (t.isEmpty())
        return true;
    // The pattern is stricter than QLocale, which would also take 1,000 or inf. It accepts -2.5,
    // .5, 5. and 1e3.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    bool ok = form.match(t).hasMatch();
    if (ok)
        out = QLocale::c().toDouble(t, &ok);
    // Also catches values of the right form that are too large for a double, such as 1e999.
    if (!ok || !std::isfinite(out)) {
        errStr = QStringLiteral("'%1' in %2 is not a number.").arg(t, QLatin1String(name));
        return false;
    }
    return true;
}

// A state code: a whole number a state master's code can hold.
bool readStateCode(const xml::Element &e, const char *name, qint32 &out, QString &errStr)
{
    double d = 0;
    out = 0;
    if (!readNumber(e, name, d, errStr))
        return false;
    // Checked before the cast, since converting a double outside qint32's range is undefined. 27
    // passes; 27.5 and -1 do not, which keeps -1 free to mean that no summary was given.
    if (d < 0 || d > double(std::numeric_limits<qint32>::max()) || d != std::floor(d)) {
        errStr = QStringLiteral("'%1' in %2 is not a state code.").arg(childText(e, name).trimmed(), QLatin1String(name));
        return false;
    }
    out = qint32(d);
    return true;
}

bool readFlag(const xml::Element &e, const char *name)
{
    const QString t = childText(e, name).trimmed();
    return t.compare(u"True", Qt::CaseInsensitive) == 0 || t == u"1" || t == u"-1";
}

} // namespace

qint16 voucherTypeOfRoot(const QString &root)
{
    static const QHash<QString, qint16> types = {{QStringLiteral("Sale"), 9},     {QStringLiteral("SaleReturn"), 3},
                                                 {QStringLiteral("SaleOrder"), 12}, {QStringLiteral("Journal"), 16},
                                                 {QStringLiteral("DrNote"), 17},  {QStringLiteral("CrNote"), 18}};
    return types.value(root, 0);
}

bool readVoucherXml(const QString &xmlText, VoucherXml &v, QString &errStr)
{
    // Drops what an earlier read left in v. After a false return v may be partly filled, so use it
    // only on true.
    v = VoucherXml();
    xml::Document doc;
    if (!doc.loadXML(xmlText)) {
        errStr = QStringLiteral("The voucher XML cannot be read: ") + doc.parseError().toString() + QLatin1Char('.');
        return false;
    }
    const xml::Element root = doc.documentElement();
    v.root = root.name();
    v.vchType = voucherTypeOfRoot(v.root);
    if (v.vchType == 0) {
        errStr = QStringLiteral("'%1' is not a voucher the host can save.").arg(v.root);
        return false;
    }
    v.series = childText(root, "VchSeriesName");
    const QString date = childText(root, "Date").trimmed();
    // Day first: 5-4-2024 is 5 April. A date that does not exist, such as 31-2-2024, is refused as
    // well.
    v.date = QDate::fromString(date, QStringLiteral("d-M-yyyy"));
    if (!v.date.isValid()) {
        errStr = QStringLiteral("'%1' is not a voucher date (day-month-year).").arg(date);
        return false;
    }
    v.vchNo = childText(root, "VchNo");
    v.saleType = childText(root, "STPTName");
    v.party = childText(root, "MasterName1");
    v.materialCentre = childText(root, "MasterName2");
    v.orderId = childText(root, "EcomOrderID");
    v.cancelled = readFlag(root, "Cancelled");

    const xml::Element billing = root.selectSingleNode(QStringLiteral("BillingDetails"));
    v.billingName = childText(billing, "PartyName");
    const char *addresses[] = {"Address1", "Address2", "Address3", "Address4"};
    for (int i = 0; i < 4; ++i)
        v.address[i] = childText(billing, addresses[i]);
    v.stateName = childText(billing, "tmpStateName");

    for (const xml::Element &e : root.selectNodes(QStringLiteral("ItemEntries/ItemDetail"))) {
        VoucherXml::Item item;
        item.srNo = childText(e, "SrNo").trimmed().toInt();
        item.name = childText(e, "ItemName");
        item.unit = childText(e, "UnitName");
        item.orderItemId = childText(e, "EcomOrderItemID");
        item.exempted = readFlag(e, "Exempted");
        // Pairs each element name with the field it fills, so one loop reads them all and stops at
        // the first bad one.
        const std::pair<const char *, double *> numbers[] = {
            {"Qty", &item.qty},          {"QtyMainUnit", &item.qtyMain}, {"QtyAltUnit", &item.qtyAlt},
            {"Price", &item.price},      {"Amt", &item.amount},          {"NettAmount", &item.taxable},
            {"STAmount", &item.tax},     {"STPercent", &item.rate},      {"TaxBeforeSurcharge", &item.taxAmt},
            {"STPercent1", &item.rate1}, {"TaxBeforeSurcharge1", &item.taxAmt1}};
        for (const auto &[name, target] : numbers)
            if (!readNumber(e, name, *target, errStr)) {
                // The item is appended after its numbers are read, so size() + 1 is the position
                // of the failing one, counted from 1.
                errStr = QStringLiteral("Item %1: ").arg(v.items.size() + 1) + errStr;
                return false;
            }
        v.items.append(item);
    }
    for (const xml::Element &e : root.selectNodes(QStringLiteral("BillSundries/BSDetail"))) {
        VoucherXml::Sundry s;
        s.name = childText(e, "BSName");
        if (!readNumber(e, "Amt", s.amount, errStr))
            return false;
        v.sundries.append(s);
    }
    for (const xml::Element &e : root.selectNodes(QStringLiteral("AccEntries/AccDetail"))) {
        VoucherXml::Account a;
        a.name = childText(e, "AccountName");
        // Text that is not a whole number gives 0, which the voucher service refuses as neither
        // debit nor credit.
        a.amountType = childText(e, "AmountType").trimmed().toInt();
        if (!readNumber(e, "AmtMainCur", a.amount, errStr))
            return false;
        v.accounts.append(a);
    }
    const xml::Element gst = root.selectSingleNode(QStringLiteral("VchGstSumAcc"));
    if (!gst.isNull()) {
        // Once the summary element exists, a code left out of it reads 0 and no longer -1, so the
        // service takes that 0 and does not fall back to the company's or the buyer's state.
        if (!readStateCode(gst, "PartyStateCode", v.partyStateCode, errStr)
            || !readStateCode(gst, "BDStateCode", v.billingStateCode, errStr))
            return false;
    }
    return true;
}

} // namespace vendora::standin
