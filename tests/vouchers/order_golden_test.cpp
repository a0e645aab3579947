// Golden files of real order shapes: each order of tests/data/vouchers/order_cases.json is built into a
// voucher record on a fresh sample company, written as voucher XML and posted to the stand-in host; the
// record's key fields with the host's answer, and the XML, must equal the files kept beside the order.
// VENDORA_UPDATE_GOLDEN=1 writes the files instead (review the change before committing it).

#include "voucher_fixture.h"

#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/voucher_xml.h"

#include "services/cjson.h"

#include <QDir>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// Uses the number format of the voucher XML, so the field list and the XML show an amount in the
// same way.
QString n(double v)
{
    return vouchers::XmlText::numberText(v);
}

QString d(const QDateTime &date)
{
    return isZeroDate(date) ? QStringLiteral("-") : date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString b(bool v)
{
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

// The record's fields that decide the voucher, one per line.
QString keyFields(const udtEEInvVchData &v)
{
    // Each line ends up in the .fields.txt files, so adding, renaming or moving one changes the
    // golden file of every order.
    QStringList l;
    l << QStringLiteral("VchType: %1").arg(v.VchType) << QStringLiteral("VchSeries: ") + v.VchSeries
      << QStringLiteral("OrderID: ") + v.OrderID << QStringLiteral("OrderDate: ") + d(v.OrderDate)
      << QStringLiteral("MPInvNo: ") + v.MPInvNo << QStringLiteral("MPInvDate: ") + d(v.MPInvDate)
      << QStringLiteral("PartyName: ") + v.PartyName << QStringLiteral("AccGroup: ") + v.AccGroup
      << QStringLiteral("STPTName: ") + v.STPTName << QStringLiteral("MaterialCentre: ") + v.MaterialCentre
      << QStringLiteral("IsB2B: ") + b(v.IsB2B) << QStringLiteral("IsCentral: ") + b(v.IsCentral)
      << QStringLiteral("Cancelled: ") + b(v.Cancelled) << QStringLiteral("Courier: ") + v.Courier
      << QStringLiteral("PaymentMode: ") + v.PaymentMode << QStringLiteral("PaymentGateway: ") + v.PaymentGateway;
    const udtShippingDet &s = v.ShippingDet;
    // All texts go into one arg() call, which replaces the placeholders in a single pass: a
    // buyer's name that contains "%2" stays as it is.
    l << QStringLiteral("Buyer: %1 | %2 | GSTIN %3 | dealer %4 | basis %5")
             .arg(s.CustomerName, s.State, s.GSTIN, QString::number(s.TypeOfDealer), QString::number(s.GSTRepBasis))
      << QStringLiteral("Address: %1 | %2 | %3 | %4 | city %5 | PIN %6")
             .arg(s.Address1, s.Address2, s.Address3, s.Address4, s.City, s.Pincode)
      << QStringLiteral("Contact: %1 | %2").arg(s.Email, s.ContactNum);
    int i = 0;
    // The second line of an item reads as a sum that can be checked by eye: 1180 = taxable 1000 +
    // 9% 90 + 9% 90.
    for (const udtEEItemData &it : v.ItemDataEntries)
        l << QStringLiteral("Item %1: %2 | SKU %3 | line %4 | %5 %6 (main %7, alt %8) | price %9")
                 .arg(QString::number(++i), it.Name, it.SKU, it.OrderItemID, n(it.Qty), it.UnitName, n(it.QtyMainUnit),
                      n(it.QtyAltUnit), n(it.Price))
          << QStringLiteral("  amount %1 = taxable %2 + %3% %4 + %5% %6%7")
                 .arg(n(it.NetAmt), n(it.TaxableAmt), n(it.TaxRate), n(it.TaxAmt), n(it.TaxRate1), n(it.TaxAmt1),
                      it.Exempted ? QStringLiteral(" | exempted") : QString());
    for (const udtEEBSData &bs : v.BSDataEntries)
        l << QStringLiteral("Bill sundry: %1 %2").arg(bs.Name, n(bs.Amt));
    return l.join(QLatin1Char('\n'));
}

// Changes only the settings that the case names; the others keep the marketplace's values from
// configFor(). The object must not be null, so a case without changes still needs an empty one.
void applyOverrides(udtMPConfig &c, const CJsonPtr &o, const std::function<qint32(const QString &)> &itemCode)
{
    auto flag = [&](const char *k, bool &target) {
        if (o->Exists(QString::fromLatin1(k)))
            target = o->Item(QString::fromLatin1(k)).toBool();
    };
    auto code = [&](const char *k, qint32 &target) {
        if (o->Exists(QString::fromLatin1(k)))
            target = qint32(o->Item(QString::fromLatin1(k)).toDouble());
    };
    if (o->Exists(QStringLiteral("MCType")))
        c.MCType = qint16(o->Item(QStringLiteral("MCType")).toDouble());
    flag("BilledToDet4B2B", c.BilledToDet4B2B);
    flag("IsLocalSTIncl", c.IsLocalSTIncl);
    flag("IsCentralSTIncl", c.IsCentralSTIncl);
    flag("ChargeShippingTax", c.ChargeShippingTax);
    flag("CreateBill2Party", c.CreateBill2Party);
    code("ShippingMasterCode", c.ShippingMasterCode);
    code("AccGrpCode", c.AccGrpCode);
    code("PartyCode", c.PartyCode);
    // Names an item in place of a code, since the item is added to the company that was just
    // opened. It comes after ShippingMasterCode and wins when a case gives both.
    if (o->Exists(QStringLiteral("ShippingItem")))
        c.ShippingMasterCode = itemCode(o->Item(QStringLiteral("ShippingItem")).toText());
}

// A case without this key gets an empty collection. The JSON key, a SKU or a warehouse id, becomes
// the collection's key and its text the value.
Collection<QString> mappingOf(const CJsonPtr &shape, const char *key)
{
    Collection<QString> col;
    const CJsonPtr m = shape->Item(QString::fromLatin1(key)).toObject();
    if (m)
        for (const QString &k : m->NewEnum())
            col.Add(m->Item(k).toText(), k);
    return col;
}

bool updating()
{
    return qEnvironmentVariable("VENDORA_UPDATE_GOLDEN") == u"1";
}

// Compares with the golden file, or writes it when updating.
void golden(const QString &relative, const QString &actual)
{
    const QString path = QStringLiteral(VENDORA_TEST_DATA_DIR "/") + relative;
    if (updating()) {
        QFile f(path);
        // A failed ASSERT leaves only this function; the calling test goes on until it checks
        // HasFatalFailure().
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        // The line break added here is the one that the comparison takes off again, so a file
        // edited by hand must keep its last one.
        f.write(actual.toUtf8() + "\n");
        return;
    }
    QString expected = testData(relative);
    // An empty text counts as a missing file, so a new order needs its files written before it can
    // pass.
    ASSERT_FALSE(expected.isEmpty()) << "no golden file " << path.toStdString();
    expected.chop(1); // the final line break
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << relative.toStdString();
}

class OrderGolden : public VoucherCompany
{
protected:
    // Gives the next order a fresh company. The old working state is dropped before the database
    // is replaced, and the new one is activated last, once the company is open and its ProgIDs are
    // registered.
    void reopen()
    {
        resetWorkingState();
        open(options());
        co().registerProgIds();
        activateWorkingState();
    }
};

TEST_P(OrderGolden, RecordAndXmlOfEveryOrderShape)
{
    const CJsonPtr cases = vouchers::parseJson(testData(QStringLiteral("vouchers/order_cases.json")));
    // Without the count check an empty case list would pass with nothing compared.
    ASSERT_TRUE(cases && cases->IsArray() && cases->Count() > 0);
    for (qint32 i = 1; i <= cases->Count(); ++i) {
        const CJsonPtr shape = cases->Item(i).toObject();
        const QString name = shape->Item(QStringLiteral("name")).toText();
        SCOPED_TRACE(name.toStdString());
        // The first case uses the company the fixture has already opened. Later ones need their
        // own, because masters created for one order would change what the next one finds.
        if (i > 1)
            reopen();
        // Fatal failures of the whole test count here, so a golden file missing in one case stops
        // the run at the start of the next.
        ASSERT_FALSE(HasFatalFailure());

        udtMPConfig config = configFor(qint16(shape->Item(QStringLiteral("marketplace")).toDouble()));
        // Has to follow reopen(), because addItem() puts the shipping item into the company that
        // is open now.
        applyOverrides(config, shape->Item(QStringLiteral("config")).toObject(), [this](const QString &item) { return addItem(item); });
        // Also set after reopen(), which resets the working state that holds it.
        ws().gEEAccDet.EEUser = shape->Item(QStringLiteral("own")).toBool();
        const QString order = testData(QStringLiteral("vouchers/orders/") + name + QStringLiteral(".json"));
        ASSERT_FALSE(order.isEmpty());

        const udtEEInvVchData v =
            CF::JSON2VchData4Order(order, mappingOf(shape, "items"), mappingOf(shape, "warehouses"), config);
        const QString xml = CF::GetInvVchUDT2XML(v, config, 1);
        QString err;
        qint32 code = 0;
        // A refusal does not fail the test by itself: the host's message goes into the field list,
        // so an expected refusal is kept in the golden file too.
        const bool saved = ws().gHostUI->SaveVchFromXML(v.VchType, xml, err, false, 5, code, 13);
        const QString fields = keyFields(v) + QStringLiteral("\nCashback: ") + b(CF::GetCashbackFromVchJSON(order, 9))
                               + QStringLiteral("\nHost: ") + (saved ? QStringLiteral("saved") : QStringLiteral("refused: ") + err);
        // A difference is not fatal, so the XML is still compared when the fields differ, and the
        // remaining cases still run.
        golden(QStringLiteral("vouchers/orders/") + name + QStringLiteral(".fields.txt"), fields);
        golden(QStringLiteral("vouchers/orders/") + name + QStringLiteral(".xml"), xml);
    }
}

// The golden file names carry no database kind, so every kind must produce the same fields and the
// same XML.
INSTANTIATE_TEST_SUITE_P(Vouchers, OrderGolden, ServerKinds(), KindName);

} // namespace
