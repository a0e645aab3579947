// The sale-return and cashback-note builders' and the settlement journal's decisions that the golden shapes do
// not pin down one by one: lines that start empty, other marketplaces, material centres, the link to the sale,
// the ledgers of a journal.

#include "voucher_fixture.h"

#include "store/posted_orders.h"
#include "vouchers/note_builders.h"
#include "vouchers/return_builder.h"
#include "vouchers/settlement_journal.h"
#include "vouchers/xml_text.h"

#include "support/addon_tables.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// A return of two Amazon lines: a mapped SKU in two pieces, and one the company has no item for.
const QString kTwoLineReturn = QStringLiteral(R"({"reference_code":"R-1","return_date":"2024-06-20","invoice_date":"2024-06-15",
    "marketplace_invoice_num":"IN-1","marketplace_credit_note_num":"CN-1","credit_note_date":"2024-06-21",
    "forward_shipment_customer_state_code":"07","forward_shipment_customer_state":"Delhi",
    "items":[{"suborder_num":"R-1-1","sku":"TSHIRT-BLK-M","returned_item_quantity":2,"credit_note_total_item_excluding_tax":200,
              "credit_note_total_item_tax":36,"meta":{"Igst Tax":0,"Cgst Tax":18,"total_tax_amount":36,"warehouse_id":"WH2"}},
             {"suborder_num":"R-1-2","sku":"UNKNOWN-SKU","returned_item_quantity":1,"credit_note_total_item_excluding_tax":100,
              "credit_note_total_item_tax":0,"meta":{}}]})");

class ReturnsAndNotes : public VoucherCompany
{
protected:
    void SetUp() override
    {
        VoucherCompany::SetUp();
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
    }

    static Collection<QString> shirts()
    {
        Collection<QString> items;
        items.Add(QStringLiteral("Cotton T-Shirt"), QStringLiteral("TSHIRT-BLK-M"));
        return items;
    }

    // A posted voucher of the order in the open year, with the store's header row.
    void posted(qint32 code, qint16 type, const QString &orderId, const QString &mpInvNo, qint32 party = Seed::AmazonReceivable)
    {
        const auto q = [](QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("''")); };
        exec(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, date, vchno, mastercode1) VALUES (%1, %2, '2024-06-15', '%3', %4)")
                 .arg(code)
                 .arg(type)
                 .arg(q(mpInvNo))
                 .arg(party));
        exec(QStringLiteral("INSERT INTO ecomorderheader (vchcode, marketplace, eemarketplaceid, locationkey, orderid, mpinvno) "
                            "VALUES (%1, 1, 8, 'LOC-1', '%2', ' %3 ')")
                 .arg(code)
                 .arg(q(orderId), q(mpInvNo)));
    }
};

TEST_P(ReturnsAndNotes, EveryReturnLineStartsFromAnEmptyLine)
{
    const udtEEInvVchData v = CF::JSON2VchData4Return(kTwoLineReturn, shirts(), Collection<QString>(), configFor(MarketplaceCode::Amazon));
    ASSERT_EQ(v.ItemDataEntries.Count(), 2);
    const udtEEItemData &known = v.ItemDataEntries.Item(1);
    EXPECT_EQ(known.QtyMainUnit, 2);
    EXPECT_EQ(str(known.UnitName), "Pcs");
    EXPECT_EQ(known.TaxRate, 9);
    // The item the company lacks gets nothing of the line before it.
    const udtEEItemData &unknown = v.ItemDataEntries.Item(2);
    EXPECT_EQ(str(unknown.Name), "UNKNOWN-SKU");
    EXPECT_EQ(unknown.QtyMainUnit, 0);
    EXPECT_TRUE(unknown.UnitName.isEmpty());
    EXPECT_EQ(unknown.TaxRate, 0);
    EXPECT_EQ(unknown.TaxRate1, 0);
    EXPECT_TRUE(unknown.Exempted);
    EXPECT_EQ(unknown.NetAmt, 100);
}

TEST_P(ReturnsAndNotes, MaterialCentreAndOtherMarketplaces)
{
    udtMPConfig amazon = configFor(MarketplaceCode::Amazon);
    amazon.MCType = 1;
    Collection<QString> warehouses;
    warehouses.Add(QStringLiteral("Mumbai Warehouse"), QStringLiteral("WH2"));
    EXPECT_EQ(str(CF::JSON2VchData4Return(kTwoLineReturn, shirts(), warehouses, amazon).MaterialCentre), "Mumbai Warehouse");
    // Without material centres the configured one counts, whatever the return's warehouse.
    exec(QStringLiteral("UPDATE compinfo SET multigodown = FALSE"));
    co().company->Load(QString());
    EXPECT_EQ(str(CF::JSON2VchData4Return(kTwoLineReturn, shirts(), warehouses, amazon).MaterialCentre), "Main Store");

    // A configuration of another marketplace gives lines without tax and the local sale type.
    const udtEEInvVchData other = CF::JSON2VchData4Return(kTwoLineReturn, shirts(), warehouses, configFor(MarketplaceCode::Shopify));
    EXPECT_FALSE(other.IsCentral);
    EXPECT_EQ(str(other.STPTName), "GST Local 18%");
    EXPECT_TRUE(other.ShippingDet.City.isEmpty());
    EXPECT_EQ(str(other.ShippingDet.State), "Delhi");
    for (const udtEEItemData &line : other.ItemDataEntries) {
        EXPECT_TRUE(line.Exempted);
        EXPECT_EQ(line.TaxAmt + line.TaxAmt1 + line.TaxRate + line.Price, 0);
    }
    EXPECT_EQ(other.ItemDataEntries.Item(1).NetAmt, 236);

    // Items that cannot be read give a record without lines.
    QString noItems = kTwoLineReturn;
    noItems.replace(QStringLiteral("\"items\":["), QStringLiteral("\"items\":{\"x\":["));
    noItems.replace(QStringLiteral("]}"), QStringLiteral("]}}"));
    const udtEEInvVchData none = CF::JSON2VchData4Return(noItems, shirts(), warehouses, amazon);
    EXPECT_EQ(none.ItemDataEntries.Count(), 0);
    EXPECT_EQ(str(none.MPCrNoteNo), "CN-1");
}

TEST_P(ReturnsAndNotes, TheSaleOfTheOrderIsFoundByItsIdAlone)
{
    // An order id with an apostrophe, posted as a sale; its sale return and a cashback note are no sales.
    posted(60, VchType::SaleReturn, QStringLiteral("O'Neil-1"), QStringLiteral("CN-9"));
    posted(61, VchType::Sale, QStringLiteral("O'Neil-1"), QStringLiteral("IN-9"));
    posted(62, VchType::DebitNote, QStringLiteral("O'Neil-1"), QStringLiteral("IN-9X"));
    EXPECT_EQ(str(CF::GetOrgInvNo4Order(QStringLiteral("O'Neil-1"))), "IN-9");
    EXPECT_EQ(str(CF::GetOrgInvNo4Order(QStringLiteral("O'Neil-2"))), "");
    EXPECT_EQ(str(CF::GetOrgInvNo4Order(QStringLiteral("x' or '1'='1"))), "");

    // The host finds that sale by its number and party; another party's number is not the order's sale.
    udtEEInvVchData v;
    v.OrderID = QStringLiteral("O'Neil-1");
    v.MPInvNo = QStringLiteral("IN-RET");
    v.MPInvDate = day(2024, 6, 1);
    vouchers::SaleLink link = vouchers::linkToSale(v, Seed::ReturnSeries, Seed::AmazonReceivable);
    EXPECT_TRUE(link.found);
    EXPECT_EQ(v.OrgSalePurcDet.VchCode, 61);
    EXPECT_EQ(v.OrgSalePurcDet.VchDate, day(2024, 6, 15));
    v.OrgSalePurcDet = EEudtOrgSalePurcDet();
    link = vouchers::linkToSale(v, Seed::ReturnSeries, Seed::FlipkartReceivable);
    EXPECT_EQ(str(v.OrgSalePurcDet.VchNo), "IN-9");
    EXPECT_EQ(v.OrgSalePurcDet.VchCode, 0); // the host kept what it was given
    EXPECT_TRUE(isZeroDate(v.OrgSalePurcDet.VchDate));
}

TEST_P(ReturnsAndNotes, TheNotesPartyStateIsThePartyAccountsOwn)
{
    const QString order = testData(QStringLiteral("vouchers/orders/flipkart_interstate_cashback.json"));
    const udtMPConfig config = configFor(MarketplaceCode::Flipkart);
    udtEEInvVchData v = CF::JSON2VchData4DRNOte(order, Collection<QString>(), Collection<QString>(), config);
    EXPECT_EQ(v.VchGSTSum.PartyStateCode, 0); // the account has no state
    EXPECT_TRUE(v.VchGSTSum.PartyStateTinDigit.isEmpty());
    setAccountState(Seed::FlipkartReceivable, Seed::StateKarnataka);
    v = CF::JSON2VchData4DRNOte(order, Collection<QString>(), Collection<QString>(), config);
    EXPECT_EQ(v.VchGSTSum.PartyStateCode, Seed::StateKarnataka);
    EXPECT_EQ(str(v.VchGSTSum.PartyStateTinDigit), "29");
    EXPECT_EQ(str(v.VchGSTSum.PartyName), "Flipkart Receivable");
}

// A settlement's journal with one ledger per head unless a case names the same ledger for two.
class SettlementJournal : public VoucherCompany
{
protected:
    udtPymtConfig config(qint16 marketplace)
    {
        udtPymtConfig c;
        c.Marketplace = marketplace;
        c.JrnlVSCode = Seed::JournalSeries;
        c.BankLedgerCode = account(QStringLiteral("HDFC Bank"));
        c.PartyLedgerCode = Seed::AmazonReceivable;
        c.ReserveAccCode = account(QStringLiteral("Amazon Reserve"));
        c.TDSLedgerCode = account(QStringLiteral("TDS Receivable"));
        c.TCSIGSTLedgerCode = account(QStringLiteral("TCS IGST"));
        c.TCSCGSTLedgerCode = account(QStringLiteral("TCS CGST"));
        c.TCSSGSTLedgerCode = account(QStringLiteral("TCS SGST"));
        c.MiscIncLedgerCode = account(QStringLiteral("Incentives"));
        c.CommissionExpLedgerCode = account(QStringLiteral("Commission"));
        c.CourierExpLedgerCode = account(QStringLiteral("Courier"));
        c.FixedFeeExpLedgerCode = account(QStringLiteral("Closing Fees"));
        c.CollectionFeeExpLedgerCode = account(QStringLiteral("Gateway Fees"));
        c.OtherExpLedgerCode = account(QStringLiteral("Other Fees"));
        c.ShortAndAccessLedgerCode = account(QStringLiteral("Short and Excess"));
        return c;
    }

    static QStringList lines(const udtEEAccVchData &jv)
    {
        QStringList l;
        for (const udtEEAccData &a : jv.AccDataEntries)
            l << a.Name + QLatin1Char(' ') + vouchers::XmlText::numberText(a.Amt)
                     + (a.ShortNar.isEmpty() ? QString() : QStringLiteral(" (") + a.ShortNar + QLatin1Char(')'));
        return l;
    }
};

TEST_P(SettlementJournal, OnlyTheIncomeAndExpenseHeadsShareALedgersLine)
{
    udtPymtSum s;
    s.SettlementID = QStringLiteral("S-1");
    s.SettlementDate = day(2024, 6, 14);
    s.SettledAmt = 900;
    s.NetSales = 1000;
    s.MiscInc = 50;
    s.CommissionExp = 80;
    s.CourierExp = 40;
    s.ExpAmt = 150; // 30 more than the heads: other expenses
    s.ShortAndExcessAmt = 0;

    udtPymtConfig c = config(MarketplaceCode::Flipkart);
    c.CourierExpLedgerCode = c.CommissionExpLedgerCode; // one line carries both
    c.MiscIncLedgerCode = c.BankLedgerCode;             // the bank's own line is never merged into
    EXPECT_EQ(lines(vouchers::BuildSettlementJV(s, c)),
              (QStringList{QStringLiteral("HDFC Bank 900"), QStringLiteral("Amazon Receivable -1000"), QStringLiteral("HDFC Bank -50"),
                           QStringLiteral("Commission 120"), QStringLiteral("Other Fees 30")}));

    // Income and an expense on one ledger that cancel leave no line; so do heads of nothing.
    c = config(MarketplaceCode::Flipkart);
    c.MiscIncLedgerCode = c.OtherExpLedgerCode;
    s.ExpAmt = 170; // other expenses of 50 against the income of 50
    EXPECT_EQ(lines(vouchers::BuildSettlementJV(s, c)),
              (QStringList{QStringLiteral("HDFC Bank 900"), QStringLiteral("Amazon Receivable -1000"), QStringLiteral("Commission 80"),
                           QStringLiteral("Courier 40")}));
}

TEST_P(SettlementJournal, ReservesAreAmazonsAndAmountsAreRounded)
{
    udtPymtSum s;
    s.SettlementID = QStringLiteral("S-2");
    s.SettlementDate = day(2024, 6, 14);
    s.SettledAmt = 100.004;
    s.NetSales = 100.001;
    s.CurrHoldAmt = 20;
    s.PrevHoldAmt = -20;
    s.TDSAmt = 0.0004;
    const udtEEAccVchData amazon = vouchers::BuildSettlementJV(s, config(MarketplaceCode::Amazon));
    EXPECT_EQ(lines(amazon),
              (QStringList{QStringLiteral("HDFC Bank 100"), QStringLiteral("Amazon Receivable -100"),
                           QStringLiteral("Amazon Reserve 20 (Current Reserve Amount)"),
                           QStringLiteral("Amazon Reserve -20 (Previous Reserve Amount Balance)")}));
    EXPECT_EQ(str(amazon.VchSeries), "Main");
    EXPECT_TRUE(amazon.VchNo.isEmpty());
    EXPECT_EQ(lines(vouchers::BuildSettlementJV(s, config(MarketplaceCode::Flipkart))),
              (QStringList{QStringLiteral("HDFC Bank 100"), QStringLiteral("Amazon Receivable -100")}));
    EXPECT_EQ(vouchers::BuildSettlementJV(udtPymtSum(), config(MarketplaceCode::Amazon)).AccDataEntries.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, ReturnsAndNotes, ServerKinds(), KindName);
INSTANTIATE_TEST_SUITE_P(Vouchers, SettlementJournal, ServerKinds(), KindName);

} // namespace
