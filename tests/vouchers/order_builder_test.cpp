// The order builder's decisions that the golden shapes do not pin down one by one: supply type, Shopify
// taxes and shipping, material centres, a missing state, failing host calls.

#include "voucher_fixture.h"

#include "vouchers/order_builder.h"
#include "vouchers/order_lookups.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// Each test runs once for every database kind from ServerKinds(), on the company that
// VoucherCompany provides.
class OrderBuilder : public VoucherCompany
{
protected:
    // Builds a record with one item mapping and no warehouse mapping. A test that needs warehouses
    // has to call JSON2VchData4Order itself.
    udtEEInvVchData build(const QString &order, const udtMPConfig &config)
    {
        Collection<QString> items;
        // The value comes first and the key second: the SKU is what an order line is looked up by,
        // the name is what the record gets.
        items.Add(QStringLiteral("Cotton T-Shirt"), QStringLiteral("TSHIRT-BLK-M"));
        return CF::JSON2VchData4Order(order, items, Collection<QString>(), config);
    }
};

// An Amazon order of an ordinary account with one line and the given tax fields and buyer state.
QString amazonOrder(const QString &igst, const QString &cgst, const QString &state)
{
    // The placeholders run state, IGST, CGST, which is not the order of the parameters. The price
    // of 236 holds the tax of 36, which leaves 200 taxable, and 18% of 200 is 36 again.
    return QStringLiteral(R"({"reference_code":"A-1","order_date":"2024-06-15","invoice_date":"2024-06-15",
        "marketplace_invoice_num":"IN-1","marketplace":"Amazon","state_code":"%1","suborders":[{"suborder_num":"A-1-1",
        "marketplace_sku":"TSHIRT-BLK-M","suborder_quantity":1,"selling_price":236,"custom_fields":[
        {"field_name":"Igst Tax","field_value":"%2"},{"field_name":"Cgst Tax","field_value":"%3"},
        {"field_name":"tax_rate","field_value":"0.18"},{"field_name":"total_tax_amount","field_value":36}]}]})")
        .arg(state, igst, cgst);
}

// Checks which source decides between local and central supply: the tax fields of the line come
// first, and the buyer's state counts only when they hold no tax.
TEST_P(OrderBuilder, AmazonSupplyTypeFromTheFirstLinesTaxesElseTheState)
{
    const udtMPConfig config = configFor(MarketplaceCode::Amazon);
    struct Row
    {
        const char *igst, *cgst, *state;
        bool central;
    };
    // The company is in Delhi (07).
    const Row rows[] = {{"0", "12.5", "27", false}, {"0", "0", "27", true}, {"0", "0", "07", false},
                        {"-36", "0", "07", true},   {"", "", "07", false}};
    // In the first row a CGST of 12.5 makes the supply local although state 27 is not the
    // company's. In the fourth an IGST of -36 makes it central although the state is, so a
    // negative amount counts as tax. Empty strings count as no tax, so the last row falls back on
    // the state.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.igst) + "/" + r.cgst + "/" + r.state);
        const udtEEInvVchData v = build(amazonOrder(QString::fromUtf8(r.igst), QString::fromUtf8(r.cgst), QString::fromUtf8(r.state)), config);
        EXPECT_EQ(v.IsCentral, r.central);
        EXPECT_EQ(str(v.STPTName), r.central ? "GST Central 18%" : "GST Local 18%");
        const udtEEItemData &line = v.ItemDataEntries.Item(1);
        // The sum is compared because it must be 36 whether the tax is split in two halves or
        // stands in one amount.
        EXPECT_DOUBLE_EQ(line.TaxAmt + line.TaxAmt1, 36);
        EXPECT_DOUBLE_EQ(line.TaxableAmt, 200);
        EXPECT_DOUBLE_EQ(line.TaxRate1, r.central ? 0 : 9);
    }
}

// Checks that the tax is worked out from the line amount and the item's rates, as these orders
// carry no tax fields. 1180 at 18% is 1180 / 1.18 = 1000 taxable and 180 tax: 90 + 90 for state
// 07, one 180 for state 27.
TEST_P(OrderBuilder, ShopifyTaxesComeOutOfTheAmountAtTheItemsRates)
{
    const QString order = QStringLiteral(R"({"reference_code":"#9","order_date":"2024-06-15","invoice_number":"S-9",
        "state_code":"%1","total_shipping_charge":0,"suborders":[{"suborder_num":"9-1","marketplace_sku":"TSHIRT-BLK-M",
        "suborder_quantity":2,"selling_price":1180,"total_shipping_charge":0},{"suborder_num":"9-2",
        "marketplace_sku":"UNKNOWN-SKU","suborder_quantity":1,"selling_price":50}]})");
    struct Row
    {
        const char *state;
        bool inclusive;
        double rate, tax, rate1, tax1, price;
    };
    // The inclusive setting changes only the price of the two pieces: 1180 / 2 = 590 with tax,
    // 1000 / 2 = 500 without. The taxable amount stays 1000 in each row.
    const Row rows[] = {{"07", true, 9, 90, 9, 90, 590}, {"07", false, 9, 90, 9, 90, 500}, {"27", false, 18, 180, 0, 0, 500}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.state) + (r.inclusive ? " inclusive" : ""));
        udtMPConfig config = configFor(MarketplaceCode::Shopify);
        // Both settings get the same value, so the row's choice holds whether the supply turns out
        // local or central.
        config.IsLocalSTIncl = config.IsCentralSTIncl = r.inclusive;
        const udtEEInvVchData v = build(order.arg(QString::fromUtf8(r.state)), config);
        ASSERT_EQ(v.ItemDataEntries.Count(), 2); // a charge of 0 adds no shipping line
        const udtEEItemData &line = v.ItemDataEntries.Item(1);
        EXPECT_DOUBLE_EQ(line.TaxRate, r.rate);
        EXPECT_DOUBLE_EQ(line.TaxAmt, r.tax);
        EXPECT_DOUBLE_EQ(line.TaxRate1, r.rate1);
        EXPECT_DOUBLE_EQ(line.TaxAmt1, r.tax1);
        EXPECT_DOUBLE_EQ(line.TaxableAmt, 1000);
        EXPECT_DOUBLE_EQ(line.Price, r.price);
        // An item the host does not know: no unit, no rates, the whole amount taxable and exempted.
        const udtEEItemData &unknown = v.ItemDataEntries.Item(2);
        // UNKNOWN-SKU has no entry in the mapping that build() passes, yet its line must stay in
        // the record with its amount of 50.
        EXPECT_TRUE(unknown.UnitName.isEmpty());
        EXPECT_TRUE(unknown.Exempted);
        EXPECT_DOUBLE_EQ(unknown.TaxableAmt, 50);
        EXPECT_DOUBLE_EQ(unknown.QtyMainUnit, 0);
        EXPECT_TRUE(v.BSDataEntries.isEmpty());
    }
}

// Checks where the material centre comes from: the line's warehouse_id, the order's own
// warehouseId or the configured centre. The order always carries WH2 at the top level, so "Mumbai
// Warehouse" can appear only when that field is read.
TEST_P(OrderBuilder, MaterialCentreByWarehouse)
{
    const QString order = QStringLiteral(R"({"reference_code":"X","state_code":"07","warehouseId":"WH2","suborders":[
        {"suborder_num":"X-1","marketplace_sku":"TSHIRT-BLK-M","suborder_quantity":1,"selling_price":100,
        "custom_fields":[{"field_name":"warehouse_id","field_value":"%1"}]}]})");
    struct Row
    {
        qint16 marketplace;
        bool own;
        qint16 mcType;
        const char *warehouse, *expected;
    };
    // The second row also shows what happens to an id without a mapping: it becomes the centre's
    // name as it stands.
    const Row rows[] = {
        {MarketplaceCode::Flipkart, false, 1, "Na", "Main Store"},      // "NA" on Flipkart: the configured one
        {MarketplaceCode::Amazon, false, 1, "NA", "NA"},                // on Amazon "NA" is a warehouse name
        {MarketplaceCode::Amazon, false, 1, "", "Main Store"},          // blank: the configured one
        {MarketplaceCode::Amazon, false, 1, "WH1", "Main Store"},       // mapped
        {MarketplaceCode::Amazon, false, 0, "WH1", "Main Store"},       // not by warehouse
        {MarketplaceCode::Amazon, true, 1, "WH1", "Mumbai Warehouse"},  // own account: the top-level id
    };
    Collection<QString> warehouses;
    // The key is lower case while the rows say WH1, so the two spellings have to count as the same
    // id.
    warehouses.Add(QStringLiteral("Main Store"), QStringLiteral("wh1"));
    warehouses.Add(QStringLiteral("Mumbai Warehouse"), QStringLiteral("WH2"));
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.warehouse) + " on " + std::to_string(r.marketplace));
        udtMPConfig config = configFor(r.marketplace);
        config.MCType = r.mcType;
        // The account kind is read from the shared working state, not from the config, so it is
        // set before each build and for each row, or the previous row's value would stay.
        ws().gEEAccDet.EEUser = r.own;
        // Called directly because build() would pass an empty warehouse mapping. The item mapping
        // is empty here, as only the centre is compared.
        const udtEEInvVchData v = CF::JSON2VchData4Order(order.arg(QString::fromUtf8(r.warehouse)), Collection<QString>(),
                                                        warehouses, config);
        EXPECT_EQ(str(v.MaterialCentre), r.expected);
    }
}

// The CGST and SGST amounts of 45 each make the supply local, so the buyer's state is the
// seller's. The first two digits of a GSTIN are the state code, here 27.
TEST_P(OrderBuilder, FlipkartLocalOrderWithoutAStateTakesItFromTheSellerGstin)
{
    const QString order = QStringLiteral(R"({"reference_code":"F","marketplace_invoice_num":"FI","state_code":"",
        "state":"","suborders":[{"suborder_num":"F-1","marketplace_sku":"TSHIRT-BLK-M","suborder_quantity":1,"selling_price":590,
        "custom_fields":[{"field_name":"Cgst amount","field_value":45},{"field_name":"Sgst amount","field_value":45},
        {"field_name":"Cgst Rate","field_value":9},{"field_name":"Sgst Rate","field_value":9},
        {"field_name":"seller_gstin","field_value":" 27ABCDE1234F1Z5"}]}]})");
    const udtEEInvVchData v = build(order, configFor(MarketplaceCode::Flipkart));
    EXPECT_FALSE(v.IsCentral);
    // The company is in Delhi, so Maharashtra can only come from the seller's GSTIN, whose leading
    // blank must not spoil the two digits.
    EXPECT_EQ(str(v.ShippingDet.State), "Maharashtra");
}

// Takes away what the builder asks the host for, one thing after another, and checks that a record
// still comes back each time.
TEST_P(OrderBuilder, AFailingHostCallLeavesItsStepEmptyAndTheRestIsBuilt)
{
    // The company's state has no GST digits: the host cannot say, so the supply counts as local.
    exec(QStringLiteral("UPDATE master1 SET c1 = '' WHERE code = 101"));
    const QString order = QStringLiteral(R"({"reference_code":"#5","order_date":"2024-06-15","invoice_number":"S-5",
        "state_code":"27","payment_mode":"COD","suborders":[{"suborder_num":"5-1","marketplace_sku":"TSHIRT-BLK-M",
        "suborder_quantity":1,"selling_price":1180}]})");
    udtEEInvVchData v = build(order, configFor(MarketplaceCode::Shopify));
    EXPECT_FALSE(v.IsCentral);
    // State 27 would otherwise be central with one tax of 180. Counted as local, 1180 splits into
    // 1000 + 90 + 90, so the second tax is 90.
    EXPECT_DOUBLE_EQ(v.ItemDataEntries.Item(1).TaxAmt1, 90);

    // Without the host's master services every look-up of names fails: those fields stay empty, the
    // JSON's own fields are still there.
    ws().gMasterServices.reset();
    // The same order again, so the differences below come only from the missing services.
    v = build(order, configFor(MarketplaceCode::Shopify));
    EXPECT_EQ(str(v.OrderID), "#5");
    EXPECT_EQ(str(v.PaymentMode), "COD");
    EXPECT_TRUE(v.PartyName.isEmpty());
    EXPECT_TRUE(v.VchSeries.isEmpty());
    EXPECT_EQ(v.ItemDataEntries.Count(), 1);
    // The item's name comes from the mapping in build(), not from the host, so it survives.
    EXPECT_EQ(str(v.ItemDataEntries.Item(1).Name), "Cotton T-Shirt");

    // Text that is not JSON: an empty record of the marketplace's type.
    v = build(QStringLiteral("<html>blocked</html>"), configFor(MarketplaceCode::Amazon));
    // The master services are still gone at this point, so the voucher type has to come from the
    // marketplace alone.
    EXPECT_EQ(v.VchType, VchType::Sale);
    EXPECT_TRUE(v.OrderID.isEmpty());
    EXPECT_TRUE(v.ItemDataEntries.isEmpty());
}

// Shows which steps do not depend on the marketplace: the tax type name and the quantity are
// filled, while voucher type, series and party stay unset. NetAmt stays 0 although the line has a
// selling price of 300.
TEST_P(OrderBuilder, AnOwnAggregatorChannelGetsOnlyTheCommonSteps)
{
    const QString order = QStringLiteral(R"({"reference_code":"E","state_code":"07","suborders":[{"suborder_num":"E-1",
        "marketplace_sku":"TSHIRT-BLK-M","suborder_quantity":3,"selling_price":300}]})");
    const udtEEInvVchData v = build(order, configFor(MarketplaceCode::EasyEcom));
    EXPECT_EQ(v.VchType, 0);
    EXPECT_TRUE(v.VchSeries.isEmpty());
    EXPECT_TRUE(v.PartyName.isEmpty());
    EXPECT_EQ(str(v.STPTName), "GST Local 18%");
    ASSERT_EQ(v.ItemDataEntries.Count(), 1);
    EXPECT_DOUBLE_EQ(v.ItemDataEntries.Item(1).QtyMainUnit, 3);
    EXPECT_DOUBLE_EQ(v.ItemDataEntries.Item(1).NetAmt, 0);
}

// Builds the same orders with and without a LookupMemo and compares the results. The remembered
// pass goes first, so that its first order meets a company without state 37.
TEST_P(OrderBuilder, APassMemoryGivesTheSameRecords)
{
    // Two orders to a state the company lacks: the first creates it, the second finds it.
    const QString order = QStringLiteral(R"({"reference_code":"%1","marketplace_invoice_num":"I%1","state_code":"37",
        "state":"Andhra Pradesh","suborders":[{"suborder_num":"%1-1","marketplace_sku":"TSHIRT-BLK-M","suborder_quantity":1,
        "selling_price":590,"custom_fields":[{"field_name":"Igst amount","field_value":90},{"field_name":"Igst Rate","field_value":18}]}]})");
    const udtMPConfig config = configFor(MarketplaceCode::Flipkart);
    QStringList plain, remembered;
    // Leaves out the order's id and invoice number, which differ from M1 to M3, and joins the
    // fields that rest on look-ups.
    auto describe = [](const udtEEInvVchData &v) {
        return v.PartyName + u'|' + v.VchSeries + u'|' + v.STPTName + u'|' + v.MaterialCentre + u'|' + v.ShippingDet.State + u'|'
               + QString::number(v.IsCentral) + u'|' + v.ItemDataEntries.Item(1).UnitName;
    };
    {
        // The memory lasts as long as this object, so the surrounding braces end it before the
        // plain builds start.
        const vouchers::LookupMemo pass;
        for (const char *id : {"M1", "M2"})
            remembered << describe(build(order.arg(QLatin1String(id)), config));
        {
            const vouchers::LookupMemo inner; // leaves the pass's memory alone
        }
        // Built after the inner object is gone, so it would show whether ending a nested memo
        // disturbs the outer one.
        remembered << describe(build(order.arg(QStringLiteral("M3")), config));
    }
    for (const char *id : {"M1", "M2", "M3"})
        plain << describe(build(order.arg(QLatin1String(id)), config));
    EXPECT_EQ(plain, remembered);
    EXPECT_EQ(str(remembered.first()), "Flipkart Receivable|Main|GST Central 18%|Main Store|Andhra Pradesh|1|Pcs");
    // Six builds must leave one row for state 37; a look-up that missed the created state would
    // add another.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 56 AND c1 = '37'")), 1);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, OrderBuilder, ServerKinds(), KindName);

} // namespace
