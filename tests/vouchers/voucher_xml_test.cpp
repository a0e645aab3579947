// The inventory voucher XML: what differs by voucher kind, the transport block, optional fields, escaping
// and encoding, over a sample company on both servers (series settings and company flags come from it).

#include "voucher_fixture.h"

#include "vouchers/voucher_xml.h"

#include "platform/xml/dom.h"

#include <QXmlStreamReader>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// A complete sale whose values can be told apart in the XML. Its four dates all differ: order 14
// June, invoice 15 June, return 1 July, credit note 2 July. The amounts agree with each other: 2
// pieces at 100 make 200, two taxes of 6.25% make 12.5 each, and the total is 225.
udtEEInvVchData saleRecord()
{
    udtEEInvVchData v;
    v.VchType = VchType::Sale;
    v.VchSeries = QStringLiteral("Main");
    v.OrderID = QStringLiteral("402-1");
    v.OrderDate = QDateTime(QDate(2024, 6, 14), QTime(0, 0));
    v.MPInvNo = QStringLiteral("IN-1");
    v.MPInvDate = QDateTime(QDate(2024, 6, 15), QTime(0, 0));
    v.MPCrNoteNo = QStringLiteral("CN-1");
    v.MPCrNoteDate = QDateTime(QDate(2024, 7, 2), QTime(0, 0));
    v.ReturnDate = QDateTime(QDate(2024, 7, 1), QTime(0, 0));
    v.PaymentMode = QStringLiteral("COD");
    v.PartyName = QStringLiteral("Amazon Receivable");
    v.STPTName = QStringLiteral("GST Local 18%");
    v.MaterialCentre = QStringLiteral("Main Store");
    v.ShippingDet.CustomerName = QStringLiteral("A & B <Traders>");
    // At 34 characters this is longer than the station field takes, which the transport test
    // relies on.
    v.ShippingDet.City = QStringLiteral("Thiruvananthapuram Cantonment East");
    v.ShippingDet.Pincode = QStringLiteral("695001");
    v.ShippingDet.State = QStringLiteral("Delhi");
    v.ShippingDet.TypeOfDealer = 1;
    udtEEItemData item;
    item.Name = QStringLiteral("Cotton T-Shirt");
    item.UnitName = QStringLiteral("Pcs");
    item.Qty = item.QtyMainUnit = 2;
    item.Price = 100;
    item.NetAmt = 225;
    item.TaxableAmt = 200;
    item.TaxRate = item.TaxRate1 = 6.25;
    item.TaxAmt = item.TaxAmt1 = 12.5;
    item.OrderItemID = QStringLiteral("402-1-1");
    item.SKU = QStringLiteral("TSHIRT-BLK-M");
    v.ItemDataEntries.Add(item);
    udtEEBSData bs;
    bs.Name = QStringLiteral("Freight");
    bs.Amt = 40;
    v.BSDataEntries.Add(bs);
    return v;
}

// The text of the first element the path reaches from the root.
QString at(const QString &xmlText, const QString &path)
{
    // Paths start below the root element, so the root's name is left out. Broken XML and a missing
    // element give two different marker texts, so a test can expect absence and still fail on a
    // voucher that does not parse.
    xml::Document doc;
    if (!doc.loadXML(xmlText))
        return QStringLiteral("<not XML>");
    const xml::Element e = doc.documentElement().selectSingleNode(path);
    return e.isNull() ? QStringLiteral("<none>") : e.text();
}

using VoucherXml = VoucherCompany;

// One record passes through sale, return, order, cancelled order and debit note in turn. Changes
// made for one step stay in force for the next, so the order of the blocks matters.
TEST_P(VoucherXml, EachKindTakesItsOwnDateNumberAndFields)
{
    const udtMPConfig config = configFor(MarketplaceCode::Amazon);
    udtEEInvVchData v = saleRecord();
    QString x = CF::GetInvVchUDT2XML(v, config, 1);
    EXPECT_TRUE(x.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Sale><VchSeriesName>Main</VchSeriesName>"
                                            "<Date>15-6-2024</Date><VchNo>IN-1</VchNo>")))
        << str(x);
    // OF3 writes its date as 14-06-2024, with leading zeros, while the header's Date has none. The
    // two formats are separate and must stay so.
    EXPECT_EQ(str(at(x, QStringLiteral("VchOtherInfoDetails/OFInfo/OF2"))), "IN-1");
    EXPECT_EQ(str(at(x, QStringLiteral("VchOtherInfoDetails/OFInfo/OF3"))), "14-06-2024");
    EXPECT_EQ(str(at(x, QStringLiteral("BillingDetails/TypeOfDealer"))), "1");
    EXPECT_EQ(str(at(x, QStringLiteral("OrgSalePurcDet/VchNo"))), "<none>");
    // The item's tax amount is the sum of both taxes, 12.5 + 12.5.
    EXPECT_EQ(str(at(x, QStringLiteral("ItemEntries/ItemDetail/STAmount"))), "25");
    EXPECT_EQ(str(at(x, QStringLiteral("BillSundries"))), "<none>"); // not a Shopify configuration

    // A return takes number and date from the credit note, and its OF3 from ReturnDate, a day
    // earlier than the header. The reference to the original sale is compared as one unbroken
    // text, so it must stand directly before VchOtherInfoDetails.
    v.VchType = VchType::SaleReturn;
    v.OrgSalePurcDet.VchNo = QStringLiteral("IN-1");
    v.OrgSalePurcDet.VchDate = v.MPInvDate;
    v.OrgSalePurcDet.TaxableAmt = 200;
    v.OrgSalePurcDet.TaxAmt = v.OrgSalePurcDet.TaxAmt1 = 12.5;
    x = CF::GetInvVchUDT2XML(v, config, 2);
    EXPECT_TRUE(x.contains(QStringLiteral("<SaleReturn><VchSeriesName>Main</VchSeriesName><Date>2-7-2024</Date><VchNo>CN-1</VchNo>")));
    EXPECT_TRUE(x.contains(QStringLiteral("<InputType>2</InputType>")));
    EXPECT_TRUE(x.contains(QStringLiteral("<OrgSalePurcDetProvided>True</OrgSalePurcDetProvided><OrgSalePurcDet><VchNo>IN-1</VchNo>"
                                          "<VchDate>15-06-2024</VchDate><TaxableAmt>200</TaxableAmt><TaxAmt>12.5</TaxAmt>"
                                          "<TaxAmt1>12.5</TaxAmt1></OrgSalePurcDet><VchOtherInfoDetails>")));
    EXPECT_EQ(str(at(x, QStringLiteral("VchOtherInfoDetails/OFInfo/OF2"))), "CN-1");
    EXPECT_EQ(str(at(x, QStringLiteral("VchOtherInfoDetails/OFInfo/OF3"))), "01-07-2024");

    // An order is dated and numbered by the order itself, and OF2 now holds the payment mode.
    // TypeOfDealer is still 1 in the record but must not be written for this kind. The
    // configuration changes as well, which is why the freight appears as a bill sundry this time.
    v.VchType = VchType::SaleOrder;
    x = CF::GetInvVchUDT2XML(v, configFor(MarketplaceCode::Shopify), 1);
    EXPECT_TRUE(x.contains(QStringLiteral("<SaleOrder><VchSeriesName>Main</VchSeriesName><Date>14-6-2024</Date><VchNo>402-1</VchNo>")));
    EXPECT_EQ(str(at(x, QStringLiteral("VchOtherInfoDetails/OFInfo/OF2"))), "COD");
    EXPECT_EQ(str(at(x, QStringLiteral("BillingDetails/GSTRepBasis"))), "<none>");
    EXPECT_EQ(str(at(x, QStringLiteral("BillingDetails/TypeOfDealer"))), "<none>");
    EXPECT_TRUE(x.contains(QStringLiteral("<BillSundries><BSDetail><SrNo>1</SrNo><BSName>Freight</BSName><Amt>40</Amt></BSDetail>"
                                          "</BillSundries></SaleOrder>")));

    // A cancelled voucher keeps its header and optional fields, and has neither items nor bill sundries.
    v.Cancelled = true;
    x = CF::GetInvVchUDT2XML(v, configFor(MarketplaceCode::Shopify), 1);
    EXPECT_TRUE(x.endsWith(QStringLiteral("</OFInfo></VchOtherInfoDetails></SaleOrder>"))) << str(x);
    EXPECT_TRUE(x.contains(QStringLiteral("<Cancelled>True</Cancelled>")));

    // Notes have a writer of their own, so this one throws for them, even on a record that is
    // marked as cancelled.
    v.VchType = VchType::DebitNote;
    EXPECT_THROW(CF::GetInvVchUDT2XML(v, config, 1), RuntimeError);
}

TEST_P(VoucherXml, TransportDetailsOnlyForB2BSalesAndReturnsOfAnEInvoicingCompany)
{
    // The flag is changed in the table, and the Load after it brings the company object up to
    // date. The same pair at the end of the test switches the flag off again.
    exec(QStringLiteral("UPDATE compinfo SET einvoicereq = TRUE"));
    ws().gCompany->Load(QString());
    // Only the sales and return series get the flag. The order series is left alone and serves
    // below as the series without transport.
    exec(QStringLiteral("UPDATE config SET b8 = TRUE WHERE rectype = 1 AND l1 IN (%1, %2)").arg(Seed::SalesSeries).arg(Seed::ReturnSeries));
    struct Row
    {
        const char *name;
        qint16 type;
        bool b2b;
        qint32 b2bSeries; // the configured B2B series of the kind
        bool transport;
    };
    // The two rows that expect the block meet every condition: B2B, a sale or a return, and a
    // series with the flag. Each of the others lacks at least one. Series 9999 has no settings at
    // all, which must mean no transport and not an error.
    const Row rows[] = {
        {"B2B sale", VchType::Sale, true, Seed::SalesSeries, true},
        {"B2C sale", VchType::Sale, false, Seed::SalesSeries, false},
        {"B2B return", VchType::SaleReturn, true, Seed::ReturnSeries, true},
        {"B2B sale order", VchType::SaleOrder, true, Seed::OrderSeries, false},
        {"series without transport", VchType::Sale, true, Seed::OrderSeries, false},
        {"series without a settings row", VchType::Sale, true, 9999, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        udtEEInvVchData v = saleRecord();
        v.VchType = r.type;
        v.IsB2B = r.b2b;
        udtMPConfig config = configFor(MarketplaceCode::Flipkart);
        // Both codes get the row's series, so the row need not say which of them its kind reads.
        config.B2BSaleVchSeriesCode = config.B2BReturnVchSeriesCode = r.b2bSeries;
        const QString x = CF::GetInvVchUDT2XML(v, config, 1);
        // The station is the city cut to 30 characters: "Thiruvananthapuram" has 18, a blank,
        // "Cantonment" 10 and one more blank. That last blank is kept and "East" is lost.
        if (r.transport)
            EXPECT_TRUE(x.contains(QStringLiteral("</OFInfo><EInvoiceReq>True</EInvoiceReq><PINCode>695001</PINCode>"
                                                  "<Station>Thiruvananthapuram Cantonment </Station></VchOtherInfoDetails>")))
                << str(x);
        else
            EXPECT_FALSE(x.contains(QStringLiteral("EInvoiceReq"))) << str(x);
    }
    exec(QStringLiteral("UPDATE compinfo SET einvoicereq = FALSE"));
    ws().gCompany->Load(QString());
    // With the company flag off, being B2B is not enough to bring the block back.
    udtEEInvVchData v = saleRecord();
    v.IsB2B = true;
    EXPECT_FALSE(CF::GetInvVchUDT2XML(v, configFor(MarketplaceCode::Amazon), 1).contains(QStringLiteral("EInvoiceReq")));
}

TEST_P(VoucherXml, OptionalFieldsOnlyUnderTheHostsFieldNames)
{
    udtMPConfig config = configFor(MarketplaceCode::Amazon);
    // With all five switches off, the two containers are still written, only empty.
    config.OrderIDReq = config.MPInvNoReq = config.OrderDateReq = config.OrderItemIDReq = config.SKUReq = false;
    QString x = CF::GetInvVchUDT2XML(saleRecord(), config, 1);
    EXPECT_TRUE(x.contains(QStringLiteral("<VchOtherInfoDetails><OFInfo></OFInfo></VchOtherInfoDetails>")));
    EXPECT_TRUE(x.contains(QStringLiteral("<ItemDescInfo></ItemDescInfo>")));

    // A configured name is looked up, never pasted in: one that is not the host's gives no element.
    config = configFor(MarketplaceCode::Amazon);
    // Pasted in as a tag, this name would close OF1 and add a second VchNo to the voucher. The
    // lookup finds no such field, so the order number is left out and the real VchNo still reads
    // IN-1.
    config.OrderIDVal = QStringLiteral("OF1></OF1><VchNo>X</VchNo><OF1");
    config.SKUVal = QStringLiteral("Description2 evil");
    // OF9 is one of the host's names, so the invoice number moves there. The order date keeps its
    // place in OF3, which shows that one rejected name does not disturb the other fields.
    config.MPInvNoVal = QStringLiteral("OF9");
    x = CF::GetInvVchUDT2XML(saleRecord(), config, 1);
    EXPECT_EQ(str(at(x, QStringLiteral("VchNo"))), "IN-1");
    EXPECT_TRUE(x.contains(QStringLiteral("<OFInfo><OF9>IN-1</OF9><OF3>14-06-2024</OF3></OFInfo>"))) << str(x);
    EXPECT_TRUE(x.contains(QStringLiteral("<ItemDescInfo><Description1>402-1-1</Description1></ItemDescInfo>")));
}

TEST_P(VoucherXml, ValuesAreEscapedAndTheDeclarationNamesTheEncoding)
{
    udtEEInvVchData v = saleRecord();
    // Devanagari lies outside Latin-1, so a wrong encoding anywhere on the way would change the
    // text read back below.
    v.ShippingDet.Address1 = QStringLiteral("हिन्दी भवन, 5 <Rd>");
    // Unescaped, this name would end its element early and open a second one. Reading it back
    // unchanged shows that it stayed plain text.
    v.ItemDataEntries.Item(1).Name = QStringLiteral("Tee </ItemName><ItemName>Free");
    const QString x = CF::GetInvVchUDT2XML(v, configFor(MarketplaceCode::Amazon), 1);
    EXPECT_TRUE(x.contains(QStringLiteral("<PartyName>A &amp; B &lt;Traders&gt;</PartyName>")));
    EXPECT_EQ(at(x, QStringLiteral("BillingDetails/PartyName")), v.ShippingDet.CustomerName);
    EXPECT_EQ(at(x, QStringLiteral("ItemEntries/ItemDetail/ItemName")), v.ItemDataEntries.Item(1).Name);
    // The voucher is one line of text, with no line breaks between its elements.
    EXPECT_FALSE(x.contains(QLatin1Char('\n')));

    // The bytes of the text are what the declaration says they are.
    QXmlStreamReader reader(x.toUtf8());
    QString address, encoding;
    // The reader gets UTF-8 bytes and not the QString, because only with bytes does it have to
    // decode by the declared encoding. The loop also ends on a parse error, so hasError has to be
    // asked afterwards.
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument)
            encoding = reader.documentEncoding().toString();
        else if (token == QXmlStreamReader::StartElement && reader.name() == u"Address1")
            address = reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << str(reader.errorString());
    EXPECT_EQ(str(encoding), "UTF-8");
    EXPECT_EQ(address, v.ShippingDet.Address1);
}

// Each test above runs once for each server kind the fixture lists, with the kind in its name.
INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherXml, ServerKinds(), KindName);

} // namespace
