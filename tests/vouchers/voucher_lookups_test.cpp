// The host look-ups of voucher building over a sample company on both servers.

#include "voucher_fixture.h"

#include "vouchers/order_lookups.h"
#include "vouchers/voucher_lookups.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

using Lookups = VoucherCompany;

// Turns the codes into text in the collection's order, so an expected list checks the order as
// well as the contents.
QStringList codes(const Collection<qint32> &col)
{
    QStringList out;
    for (qint32 c : col)
        out << QString::number(c);
    return out;
}

// Keys are put in capitals because a collection may hold them in whatever letter case they were
// added with. Positions count from 1, and the order of adding is part of what is compared.
QStringList mapping(const Collection<QString> &col)
{
    QStringList out;
    for (int i = 1; i <= col.Count(); ++i)
        out << col.Key(i).toUpper() + QStringLiteral(" -> ") + col.Item(i);
    return out;
}

TEST_P(Lookups, SeriesNumberingAndDetails)
{
    EXPECT_EQ(CF::GetVchSeriesNumberingType(Seed::SalesSeries), 1);
    // Starts with text in it to show that success clears the message of an earlier failure.
    QString err = QStringLiteral("stale");
    EXPECT_TRUE(CF::SetVchNumberingAsManual(Seed::SalesSeries, err));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(CF::GetVchSeriesNumberingType(Seed::SalesSeries), CF::ManualNumbering);
    // A series without a numbering row reads 0, and switching it cannot succeed.
    EXPECT_EQ(CF::GetVchSeriesNumberingType(9999), 0);
    EXPECT_FALSE(CF::SetVchNumberingAsManual(9999, err));
    EXPECT_EQ(str(err), "The numbering type of voucher series '9999' could not be set to 'Manual'.");

    EXPECT_FALSE(CF::ValidateBillingShippingDetInVS(Seed::SalesSeries)); // details off in the seed
    // Two columns decide: b4 switches the details on, and i23 set to 1 makes the answer false
    // again even though b4 is still true.
    exec(QStringLiteral("UPDATE config SET b4 = TRUE WHERE rectype = 1 AND l1 = %1").arg(Seed::SalesSeries));
    EXPECT_TRUE(CF::ValidateBillingShippingDetInVS(Seed::SalesSeries));
    exec(QStringLiteral("UPDATE config SET i23 = 1 WHERE rectype = 1 AND l1 = %1").arg(Seed::SalesSeries));
    EXPECT_FALSE(CF::ValidateBillingShippingDetInVS(Seed::SalesSeries));

    const udtEEVchDet found = CF::GetVchDet(1);
    EXPECT_EQ(found.VchCode, 1);
    EXPECT_EQ(str(found.VchNo), "SMP/2024/1");
    EXPECT_EQ(found.VchDate.date(), QDate(2024, 4, 15));
    // An unknown voucher still gives back the code it was asked for, so the code does not tell
    // whether it was found. The empty number and the zero date do.
    const udtEEVchDet missing = CF::GetVchDet(404);
    EXPECT_EQ(missing.VchCode, 404);
    EXPECT_TRUE(missing.VchNo.isEmpty());
    EXPECT_TRUE(isZeroDate(missing.VchDate));
}

TEST_P(Lookups, SaleTypesBillSundriesAndTaxCategories)
{
    // Only sale types marked in use (b3) of the company's sales-tax type are listed.
    EXPECT_TRUE(CF::GetSaleTypeCol(0).isEmpty());
    exec(QStringLiteral("UPDATE master1 SET b3 = TRUE WHERE mastertype = 13"));
    // This sale type is in use and has the same i1 as the local one; only its i6 differs. Its
    // absence from the first list below shows that i6 is checked too.
    exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, i1, i6, b3) VALUES (603, 'VAT Local', 13, 0, 2, TRUE)"));
    EXPECT_EQ(codes(CF::GetSaleTypeCol(0)), QStringList{QStringLiteral("601")});
    EXPECT_EQ(codes(CF::GetSaleTypeCol(1)), QStringList{QStringLiteral("602")});

    EXPECT_FALSE(CF::IsSTInclusive(Seed::LocalSaleType));
    exec(QStringLiteral("UPDATE master1 SET b13 = TRUE WHERE code = 601"));
    EXPECT_TRUE(CF::IsSTInclusive(Seed::LocalSaleType));
    // A code without a master reads as false, the same as a sale type with the setting off.
    EXPECT_FALSE(CF::IsSTInclusive(777));
    EXPECT_TRUE(CF::ValidateEcomApplicabilityOnST(Seed::CentralSaleType));
    EXPECT_FALSE(CF::ValidateEcomApplicabilityOnST(777));

    EXPECT_TRUE(CF::GetBSCol4Shipping().isEmpty()); // Freight is on a percentage (i2 1)
    // Courier has i2 at 0 where Freight has 1, so it alone is listed.
    exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, i1, i2) VALUES (951, 'Courier', 9, 1, 0)"));
    EXPECT_EQ(codes(CF::GetBSCol4Shipping()), QStringList{QStringLiteral("951")});

    EXPECT_EQ(str(CF::SenseItemTaxCategoryFromRate(18)), "GST 18%");
    EXPECT_EQ(str(CF::SenseItemTaxCategoryFromRate(12)), "GST 12%");
    // A rate that no tax category of the company has gives an empty name, not the nearest
    // category.
    EXPECT_EQ(str(CF::SenseItemTaxCategoryFromRate(28)), "");
}

TEST_P(Lookups, KnownNamesLeaveTheListAndGetTheirMappings)
{
    // An alias of USB Cable, and mappings stored earlier on the host's mapping screen (one in other
    // letter case, one unmapped).
    exec(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (3, 502, 'CABLE-ALIAS', 2)"));
    // Kind 6 is the item mapping and kind 11 the warehouse one. The same SKU is stored under both,
    // with different masters, so a look-up that ignored the kind could pick master 4 for an item.
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, 'mapped-sku', 503)"));
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, 'LATER-SKU', 0)"));
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'MAPPED-SKU', 4)"));

    Collection<udtEEItemData> names;
    // One name for each way through: an item's own name, an alias, a stored mapping, a mapping
    // without a master, an account's name, and a name with a quote that has to survive being put
    // into SQL.
    for (const char *n : {"cotton t-shirt", "CABLE-ALIAS", "MAPPED-SKU", "LATER-SKU", "Amazon Receivable", "O'NEIL-CAP"}) {
        udtEEItemData item;
        item.Name = QString::fromUtf8(n);
        names.Add(item);
    }
    // The names become a quoted list for an SQL IN clause, in capitals so that letter case does
    // not matter, with the quote inside O'NEIL-CAP doubled.
    EXPECT_EQ(str(CF::GetQueryValuesFromItemCol(6, names)),
              "'COTTON T-SHIRT','CABLE-ALIAS','MAPPED-SKU','LATER-SKU','AMAZON RECEIVABLE','O''NEIL-CAP'");

    Collection<QString> map;
    map.Add(QStringLiteral("Steel Bottle"), QStringLiteral("mapped-SKU")); // a mapping the screen already had
    // Three of the six names go. The alias adds a mapping, while the one for MAPPED-SKU is already
    // there under another letter case and is not added twice, so the map ends with two entries.
    CF::RemoveMastersPresentInTAVO(6, names, map);
    QStringList left;
    for (const udtEEItemData &i : names)
        left << i.Name;
    // The item's own name goes without a mapping (the voucher names the item so); an account's name is no
    // item, and a mapping stored without a master maps nothing.
    EXPECT_EQ(left, (QStringList{QStringLiteral("LATER-SKU"), QStringLiteral("Amazon Receivable"), QStringLiteral("O'NEIL-CAP")}));
    EXPECT_EQ(mapping(map), (QStringList{QStringLiteral("MAPPED-SKU -> Steel Bottle"), QStringLiteral("CABLE-ALIAS -> USB Cable")}));

    // After the mapping screen stored the rest.
    exec(QStringLiteral("UPDATE tran10 SET mastercode1 = 501 WHERE c1 = 'LATER-SKU'"));
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, 'o''neil-cap', 502)"));
    // Two names gain a master, which takes the map from two entries to four. "Amazon Receivable"
    // is still in the list but has no stored mapping, so it adds nothing.
    CF::UpdateMasterMappingColAfterMapping(6, names, map);
    EXPECT_EQ(map.Count(), 4);
    EXPECT_EQ(str(map.Item(QStringLiteral("LATER-SKU"))), "Cotton T-Shirt");
    EXPECT_EQ(str(map.Item(QStringLiteral("O'NEIL-CAP"))), "USB Cable");
}

TEST_P(Lookups, WarehousesMapToMaterialCentres)
{
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'wh2', 4)"));
    Collection<QString> warehouses, map;
    for (const char *w : {"Main Store", "WH2", "WH3"})
        warehouses.Add(QString::fromUtf8(w));
    // "Main Store" is a material centre's own name and leaves without a mapping, "WH2" leaves
    // through the mapping stored in small letters, and "WH3" is unknown and stays.
    CF::RemoveMastersPresentInTAVO(11, warehouses, map);
    ASSERT_EQ(warehouses.Count(), 1);
    EXPECT_EQ(str(warehouses.Item(1)), "WH3");
    EXPECT_EQ(mapping(map), QStringList{QStringLiteral("WH2 -> Mumbai Warehouse")});

    Collection<QString> none;
    // With no names left to look up, the mappings made before stay as they are.
    CF::RemoveMastersPresentInTAVO(11, none, map);
    EXPECT_EQ(map.Count(), 1);
}

TEST_P(Lookups, ItemUnitsQuantitiesAndRates)
{
    // A box of 12 bottles: quantities given in boxes (the alternate unit) or in cartons of 4 boxes.
    exec(QStringLiteral("UPDATE master1 SET cm2 = 41, d1 = 12, i27 = 2 WHERE code = 503"));
    exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, cm1, cm2, cm10, d1, d24, i27, cm8) "
                        "VALUES (504, 'Gift Set', 6, 40, 41, 42, 2, 4, 3, 802)"));
    struct Row
    {
        const char *item;
        double qty;
        const char *unit;
        double main, alt;
    };
    // With 12 to a box, 6 of the alternate unit are 6 / 12 = 0.5 main. For the gift set, 2 packs
    // of 4 are 8 main, and at 2 alternate to one main that is 16 alternate. An item without an
    // alternate unit gives 0 for it.
    const Row rows[] = {
        {"Cotton T-Shirt", 3, "Pcs", 3, 0},
        {"COTTON T-SHIRT", 1, "Pcs", 1, 0},
        {"Steel Bottle", 6, "Box", 0.5, 6},
        {"Gift Set", 2, "Kg", 8, 16},
        {"No Such Item", 5, "", -1, -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item);
        // The -1 shows what an unknown item does: both quantities keep the caller's values, so a
        // caller has to set them beforehand.
        double main = -1, alt = -1;
        CF::GetItemQty(QString::fromUtf8(r.item), r.qty, main, alt);
        EXPECT_DOUBLE_EQ(main, r.main);
        EXPECT_DOUBLE_EQ(alt, r.alt);
        EXPECT_EQ(str(CF::GetItemUnitFromName(QString::fromUtf8(r.item))), r.unit);
    }

    double rate = -1, rate1 = -1;
    // The second argument chooses how the 12% is given: with 0 it is split into 6 and 6, with 1 it
    // is 12 in the first rate and 0 in the second.
    CF::GetItemTaxRatesFromName(QStringLiteral("Steel Bottle"), 0, rate, rate1);
    EXPECT_DOUBLE_EQ(rate, 6);
    EXPECT_DOUBLE_EQ(rate1, 6);
    CF::GetItemTaxRatesFromName(QStringLiteral("Steel Bottle"), 1, rate, rate1);
    EXPECT_DOUBLE_EQ(rate, 12);
    EXPECT_DOUBLE_EQ(rate1, 0);
    // Here an unknown item sets both rates to 0, overwriting the 12 left from the call before,
    // whereas GetItemQty leaves its results untouched.
    CF::GetItemTaxRatesFromName(QStringLiteral("No Such Item"), 0, rate, rate1);
    EXPECT_DOUBLE_EQ(rate, 0);
    EXPECT_DOUBLE_EQ(rate1, 0);
}

TEST_P(Lookups, AnItemOfAnEarlierYearStillGivesItsUnitAndTheOpenYearIsRestored)
{
    // The item is put into the 2023 database only, while 2024 is the open year, so it can be found
    // only by going back a year.
    dao::Database &earlier = *co().core->yearPair(2023).database;
    earlier.Execute(QStringLiteral("INSERT INTO master1 (code, name, mastertype, cm1, i27) VALUES (590, 'Old Kettle', 6, 42, 0)"));
    EXPECT_EQ(str(CF::GetItemUnitFromName(QStringLiteral("Old Kettle"))), "Kg");
    EXPECT_EQ(co().core->currentYear(), 2024);
    EXPECT_EQ(str(CF::GetItemUnitFromName(QStringLiteral("Nothing Anywhere"))), "");
    // Checked again after a name found in no year: the search must return to the open year on a
    // miss as well as on a hit.
    EXPECT_EQ(co().core->currentYear(), 2024);
}

TEST_P(Lookups, StatesAreFoundByCodeThenNameElseCreated)
{
    // The code decides when it is known, and the name beside it is ignored.
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QStringLiteral("27"), QStringLiteral("anything"))), "Maharashtra");
    // With an unknown code the name is matched whatever its letter case, and the master's own
    // spelling comes back.
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QStringLiteral("99"), QStringLiteral("west bengal"))), "West Bengal");
    // A blank code names no state, even one whose master has no code.
    exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype) VALUES (120, 'Nowhere', 56)"));
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QString(), QStringLiteral("Goa"))), "Goa");
    EXPECT_EQ(text(QStringLiteral("SELECT c1 FROM master1 WHERE mastertype = 56 AND name = 'Goa'")), QString());

    // Both values are trimmed before use, so the new state is stored under "37" and not " 37 ". It
    // also gets its row in help1, the host's table of names.
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QStringLiteral(" 37 "), QStringLiteral(" Andhra Pradesh "))), "Andhra Pradesh");
    EXPECT_EQ(str(text(QStringLiteral("SELECT c1 FROM master1 WHERE mastertype = 56 AND name = 'Andhra Pradesh'"))), "37");
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM help1 WHERE rectype = 56 AND namealias = 'Andhra Pradesh'")), 1);

    // A name from outside is cut to the host's 40 characters before the master is made.
    const QString longName = QStringLiteral("The Union Territory of Dadra and Nagar Haveli and Daman and Diu");
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QStringLiteral("26"), longName)), str(longName.left(40)));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 56 AND c1 = '26'")), 1);
    // Blank: nothing to make.
    const qint64 states = number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 56"));
    EXPECT_EQ(str(CF::GetStateNameFromStateCode(QStringLiteral("98"), QStringLiteral("  "))), "");
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 56")), states);
}

TEST_P(Lookups, BillingPartiesAreMappedOrCreated)
{
    // Kind 2 is the mapping of parties. It is stored in small letters and still found by the
    // order's spelling.
    exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 2, 'walk-in buyer', 20)"));
    EXPECT_EQ(str(CF::GetPartyNameFromMappingIfExist(QStringLiteral("Walk-In Buyer"))), "Cash");
    EXPECT_EQ(str(CF::GetPartyNameFromMappingIfExist(QStringLiteral("Stranger"))), "");

    // The values hold "&", "<" and ">" on purpose: these have a meaning in XML, and the stored
    // account must show them as the order had them.
    const QString order = QStringLiteral(
        R"({"customer_name":"Meera Joshi & Co","billing_name":"Meera Joshi & Co","email":"m@example.in",
        "billing_state_code":"27","billing_state":"Maharashtra","billing_address_1":"5, FC Road","billing_address_2":"<Shivajinagar>",
        "billing_city":"Pune","billing_pin_code":"411001","billing_mobile":"9822000046"})");
    CF::CreateBillingPartyFromXML(QStringLiteral("Meera Joshi & Co"), order, Seed::SundryDebtors);
    // The address is the two lines, the city and the PIN joined by spaces. The state, given by its
    // code 27, is stored as the state master's code 104, and the order has no GST number, which
    // goes with "Un-Registered".
    EXPECT_EQ(rows(QStringLiteral("SELECT name, cm1, cm2, c1, c2, c6, c7, c8, c9, c10 FROM master1 WHERE mastertype = 2 AND "
                                  "name = 'Meera Joshi & Co'")),
              QStringList{QStringLiteral("Meera Joshi & Co | 10 | 104 | Meera Joshi & Co | 5, FC Road <Shivajinagar> Pune 411001 | "
                                         "Pune | 9822000046 | 411001 | m@example.in | Un-Registered")});
    const qint64 accounts = number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 2"));
    // Neither a blank name nor a name that already has an account may add one, so repeating an
    // order's party is harmless and the count stays the same.
    CF::CreateBillingPartyFromXML(QStringLiteral("  "), order, Seed::SundryDebtors);
    CF::CreateBillingPartyFromXML(QStringLiteral("Meera Joshi & Co"), order, Seed::SundryDebtors);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE mastertype = 2")), accounts);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, Lookups, ServerKinds(), KindName);

} // namespace
