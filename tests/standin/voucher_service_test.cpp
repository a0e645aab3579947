// The stand-in host's voucher service, account creation from XML, mapping screen and voucher-series-group
// condition, over a sample company (years 2023 and 2024, 2024 open) on both servers.

#include "support/company_fixture.h"
#include "tavo/mapping_screen.h"
#include "tavo/master_entry.h"
#include "tavo/voucher_service.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace vendora;
using namespace vendora::standin;

namespace {

std::string s(const QString &t)
{
    return t.toStdString();
}

// A sale as the add-on writes it: two items of the sample company, a bill sundry, billing details.
const QString kSale = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Sale><VchSeriesName>Main</VchSeriesName><Date>15-6-2024</Date>"
    "<VchNo>IN-1</VchNo><STPTName>GST Local 18%</STPTName><MasterName1>Amazon Receivable</MasterName1>"
    "<MasterName2>Main Store</MasterName2><InputType>1</InputType><EcomOrderID>402-1</EcomOrderID><Cancelled>False</Cancelled>"
    "<BillingDetails><PartyName>A &amp; B</PartyName><Address1>New Delhi</Address1><Address2>110001</Address2><Address3></Address3>"
    "<Address4></Address4><tmpStateName>delhi</tmpStateName><MobileNo></MobileNo><Email></Email><GSTNo></GSTNo><GSTRepBasis>1"
    "</GSTRepBasis><TypeOfDealer>0</TypeOfDealer></BillingDetails><VchOtherInfoDetails><OFInfo></OFInfo></VchOtherInfoDetails>"
    "<ItemEntries><ItemDetail><SrNo>1</SrNo><ItemName>Cotton T-Shirt</ItemName><UnitName>Pcs</UnitName><Qty>2</Qty>"
    "<QtyMainUnit>2</QtyMainUnit><QtyAltUnit>0</QtyAltUnit><Price>100</Price><ListPrice>100</ListPrice><Amt>236</Amt>"
    "<NettAmount>200</NettAmount><STAmount>36</STAmount><STPercent>9</STPercent><TaxBeforeSurcharge>18</TaxBeforeSurcharge>"
    "<STPercent1>9</STPercent1><TaxBeforeSurcharge1>18</TaxBeforeSurcharge1><EcomOrderItemID>402-1-1</EcomOrderItemID>"
    "<ItemDescInfo></ItemDescInfo></ItemDetail><ItemDetail><SrNo>2</SrNo><ItemName>usb cable</ItemName><UnitName></UnitName>"
    "<Qty>1</Qty><QtyMainUnit>0</QtyMainUnit><QtyAltUnit>0</QtyAltUnit><Price>50</Price><ListPrice>50</ListPrice><Amt>50</Amt>"
    "<NettAmount>50</NettAmount><STAmount>0</STAmount><STPercent>0</STPercent><TaxBeforeSurcharge>0</TaxBeforeSurcharge>"
    "<STPercent1>0</STPercent1><TaxBeforeSurcharge1>0</TaxBeforeSurcharge1><EcomOrderItemID>402-1-2</EcomOrderItemID>"
    "<Exempted>True</Exempted><ItemDescInfo></ItemDescInfo></ItemDetail></ItemEntries>"
    "<BillSundries><BSDetail><SrNo>1</SrNo><BSName>Freight</BSName><Amt>40</Amt></BSDetail></BillSundries></Sale>");

// The number is empty, so the service has to give one. The second line carries blanks around its
// account, type and amount, and the tests expect it to be read as if they were not there. The
// blank after the credit amount also lets a test change the credit without touching the debit,
// which has the same figure.
const QString kJournal = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Journal><VchSeriesName>Main</VchSeriesName><Date>1-4-2024</Date><VchType>16</VchType>"
    "<VchNo></VchNo><VchOtherInfoDetails><Narration1>Settlement Reference Number : S&amp;1</Narration1></VchOtherInfoDetails>"
    "<AccEntries><AccDetail><SrNo>1</SrNo><AccountName>HDFC Bank</AccountName><AmountType>1</AmountType><AmtMainCur>1250.5"
    "</AmtMainCur></AccDetail><AccDetail><SrNo>2</SrNo><AccountName> Amazon Receivable</AccountName><AmountType> 2 </AmountType>"
    "<AmtMainCur>1250.5 </AmtMainCur></AccDetail></AccEntries></Journal>");

class HostVoucherService : public test::CompanyOnServer
{
protected:
    dao::Database &db() { return *co().companyDB(); }
    // Gives one string for each record, its fields joined by " | ", so a whole result compares
    // with a literal list. An empty value leaves nothing between two separators. The records come
    // in the server's order, so a query that may return several needs an ORDER BY.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto rs = db().OpenRecordset(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                // Values are brought to one spelling for both servers. Fifteen significant digits
                // drop binary noise and trailing zeros (a stored 1250.50 reads "1250.5"), a date
                // loses its time part, and a boolean becomes 1 or 0 instead of true or false.
                f << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                      : v.typeId() == QMetaType::QDateTime ? v.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                      : v.typeId() == QMetaType::Bool      ? QString::number(int(v.toBool()))
                                                           : v.toString());
            }
            out << f.join(QStringLiteral(" | "));
        }
        return out;
    }
    // How many rows every table the service writes holds.
    QString counts()
    {
        // The counts stand in the order of the table list below, so "1 1 0 0 0" is one voucher,
        // one line and nothing in the other three tables. Changing the list changes that literal
        // too.
        QStringList c;
        for (const char *t : {"tran1", "tran2", "billingdet", "vchgstsumitemwise", "externaldata"})
            c << QString::number(db().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)))->Fields(0).toLong());
        return c.join(QLatin1Char(' '));
    }
    // Holds the remaining arguments constant, so a test varies just the type and the XML. On
    // success code receives the new voucher's code; after a refusal the tests expect 0 there and
    // the reason in err.
    bool save(qint16 type, const QString &xml, QString &err, qint32 &code) { return co().ui->SaveVchFromXML(type, xml, err, false, 5, code, 13); }
};

TEST_P(HostVoucherService, ASaleIsWrittenWithTheColumnsTheReportsRead)
{
    QString err;
    qint32 code = 0;
    ASSERT_TRUE(save(9, kSale, err, code)) << s(err);
    EXPECT_EQ(code, 2); // the sample sale holds code 1
    // The voucher total 326 is both items with tax plus the sundry: 236 + 50 + 40. The sales
    // amount 250 is the items' taxable values alone, 200 + 50.
    EXPECT_EQ(rows(QStringLiteral("SELECT vchtype, date, vchno, cancelled, external, vchamtbasecur, vchsalepurcamt, ecomorderid, "
                                  "vchseriescode, mastercode1 FROM tran1 WHERE vchcode = 2")),
              QStringList{QStringLiteral("9 | 2024-06-15 | IN-1 | 0 | 0 | 326 | 250 | 402-1 | 701 | 26")});
    // Goods leave on a sale, so quantity and taxable value are negative (-2, -200) while d5 keeps
    // the positive gross amount, 236. The second item names no unit and gets 0 in cm3. The
    // sundry's serial number starts again at 1, which is why the order is by rectype first.
    EXPECT_EQ(rows(QStringLiteral("SELECT rectype, srno, mastercode1, mastercode2, d1, d2, d5, value1, value3, cm3, ecomorderitemid, "
                                  "vchno, date FROM tran2 WHERE vchcode = 2 ORDER BY rectype, srno")),
              (QStringList{QStringLiteral("2 | 1 | 501 | 3 | -2 | 100 | 236 | -2 | -200 | 40 | 402-1-1 | IN-1 | 2024-06-15"),
                           QStringLiteral("2 | 2 | 502 | 3 | -1 | 50 | 50 | -1 | -50 | 0 | 402-1-2 | IN-1 | 2024-06-15"),
                           QStringLiteral("3 | 1 | 950 | 0 | 0 | 0 | 40 | 0 | 0 | 0 |  | IN-1 | 2024-06-15")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT address1, address2 FROM billingdet WHERE vchcode = 2")),
              QStringList{QStringLiteral("New Delhi | 110001")});
    // The seller's state (the company's) and the buyer's.
    EXPECT_EQ(rows(QStringLiteral("SELECT partystatecode, bdstatecode FROM vchgstsumitemwise WHERE vchcode = 2")),
              QStringList{QStringLiteral("101 | 101")});

    // A return brings goods in; a sale order's lines are of their own kind; a cancelled order has no lines.
    QString ret = kSale;
    // "Sale>" ends both the opening and the closing root tag, so one replacement renames the pair.
    // The sundries are hidden by renaming their element: their first line would also have serial
    // number 1 and would add a second row to the query below.
    ret.replace(QStringLiteral("Sale>"), QStringLiteral("SaleReturn>")).replace(QStringLiteral("<BillSundries>"), QStringLiteral("<x>"));
    ret.replace(QStringLiteral("</BillSundries>"), QStringLiteral("</x>"));
    ASSERT_TRUE(save(3, ret, err, code)) << s(err);
    EXPECT_EQ(rows(QStringLiteral("SELECT rectype, d1, d5, value1, value3 FROM tran2 WHERE vchcode = %1 AND srno = 1").arg(code)),
              QStringList{QStringLiteral("2 | 2 | 236 | 2 | 200")});
    QString order = kSale;
    order.replace(QStringLiteral("Sale>"), QStringLiteral("SaleOrder>")).replace(QStringLiteral("<VchNo>IN-1</VchNo>"), QStringLiteral("<VchNo>402-1</VchNo>"));
    ASSERT_TRUE(save(12, order, err, code)) << s(err);
    // Both item lines must be of kind 4, which DISTINCT shows as a single row. The sundry is still
    // in this voucher, so its line is left out by its master, 950.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT rectype FROM tran2 WHERE vchcode = %1 AND mastercode1 <> 950").arg(code)),
              QStringList{QStringLiteral("4")});
    QString cancelled = order;
    cancelled.replace(QStringLiteral("<VchNo>402-1</VchNo>"), QStringLiteral("<VchNo>402-2</VchNo>"))
        .replace(QStringLiteral("<Cancelled>False</Cancelled>"), QStringLiteral("<Cancelled>True</Cancelled>"));
    // Cutting from the items to the end also removes the sundries and the closing root tag, which
    // is put back to keep the XML readable. Without the cancelled mark a voucher with no items is
    // refused, as the NoItems row below shows for a sale.
    cancelled = cancelled.left(cancelled.indexOf(QStringLiteral("<ItemEntries>"))) + QStringLiteral("</SaleOrder>");
    ASSERT_TRUE(save(12, cancelled, err, code)) << s(err);
    EXPECT_EQ(rows(QStringLiteral("SELECT cancelled, vchamtbasecur FROM tran1 WHERE vchcode = %1").arg(code)), QStringList{QStringLiteral("1 | 0")});
}

// One way to spoil the good sale: replace one text by another, save the result under the given
// type and expect the given message.
struct Refusal
{
    const char *name;
    qint16 type;
    // An empty from leaves the sale as it is, so the type alone is the reason for the refusal.
    // Where a bare word occurs elsewhere too, the text includes its tag: "Main" is also in "Main
    // Store" and in QtyMainUnit.
    const char *from, *to;
    // The beginning of the message. Null means that the test itself holds the whole text.
    const char *error;
};

// Each row spoils one thing, so the expected message does not depend on the order of the service's
// checks. The sums: 200 + 36 is 236, so 237 is refused; 18 + 17 is 35, not the 36 in STAmount. The
// date 15-3-2024 lies before 1-4-2024, which the journal below uses with success. A new row needs
// a text that really occurs in kSale, or the unchanged sale is saved.
const Refusal kRefusals[] = {
    {"NotXml", 9, "</Sale>", "", "The voucher XML cannot be read"},
    {"UnknownRoot", 9, "Sale>", "Invoice>", "'Invoice' is not a voucher the host can save."},
    {"OtherType", 3, "", "", "The voucher XML is a Sales voucher, not Sales Return."},
    {"UnknownSeries", 9, "<VchSeriesName>Main", "<VchSeriesName>Mian", "Voucher series 'Mian' does not exist for Sales."},
    {"DateOutsideTheYear", 9, "15-6-2024", "15-3-2024", "Date should lie within the current financial year."},
    {"DateInAnotherForm", 9, "15-6-2024", "2024-06-15", "'2024-06-15' is not a voucher date (day-month-year)."},
    {"UnknownParty", 9, "Amazon Receivable", "Amazon Recievable", "Account 'Amazon Recievable' does not exist."},
    {"NoParty", 9, "<MasterName1>Amazon Receivable", "<MasterName1>", "The voucher names no party account."},
    {"UnknownSaleType", 9, "GST Local 18%", "GST Local 28%", "Sale type 'GST Local 28%' does not exist."},
    {"NoMaterialCentre", 9, "<MasterName2>Main Store", "<MasterName2>", "The voucher names no material centre."},
    {"UnknownState", 9, "delhi", "Dehli", "State 'Dehli' does not exist."},
    {"UnknownItem", 9, "Cotton T-Shirt", "Cotton Tshirt", "Item 'Cotton Tshirt' does not exist."},
    {"UnknownUnit", 9, "<UnitName>Pcs", "<UnitName>Dozen", "Item 1 ('Cotton T-Shirt'): unit 'Dozen' does not exist."},
    {"AmountsDoNotAddUp", 9, "<Amt>236</Amt>", "<Amt>237</Amt>", "Item 1 ('Cotton T-Shirt'): the amount 237 is not the taxable value 200 and the tax 36."},
    {"TaxPartsDoNotAddUp", 9, "<TaxBeforeSurcharge1>18", "<TaxBeforeSurcharge1>17", "Item 1 ('Cotton T-Shirt'): the tax 36 is not the sum of its parts 18 and 17."},
    {"ExemptedWithTax", 9, "<Exempted>True</Exempted>", "", nullptr},
    {"NumberWithAComma", 9, "<Qty>2</Qty>", "<Qty>2,5</Qty>", "Item 1: '2,5' in Qty is not a number."},
    {"UnknownBillSundry", 9, "Freight", "Frieght", "Bill sundry 'Frieght' does not exist."},
    {"NoItems", 9, "<ItemEntries>", "<x><ItemEntries>", "The voucher has no items."},
};

TEST_P(HostVoucherService, ARefusedVoucherWritesNothing)
{
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(r.name);
        QString xml = kSale;
        if (*r.from)
            xml.replace(QString::fromUtf8(r.from), QString::fromUtf8(r.to));
        // The table's replacement has put an <x> before the items. Here the items' own tags give
        // way to that one pair, so the XML stays well formed and the missing items are the reason
        // for the refusal.
        if (QByteArray(r.name) == "NoItems")
            xml.replace(QStringLiteral("<x><ItemEntries>"), QStringLiteral("<x>")).replace(QStringLiteral("</ItemEntries>"), QStringLiteral("</x>"));
        // The table has taken the mark off the second item, which carries no tax; here the first
        // item, with a tax of 36, gets it. The text replaced includes the start of a next item, so
        // it matches at the end of the first item and nowhere else.
        if (QByteArray(r.name) == "ExemptedWithTax")
            xml.replace(QStringLiteral("<ItemDescInfo></ItemDescInfo></ItemDetail><ItemDetail>"),
                        QStringLiteral("<Exempted>True</Exempted><ItemDescInfo></ItemDescInfo></ItemDetail><ItemDetail>"));
        const QString before = counts();
        QString err;
        // 99 is there to be overwritten: a 0 afterwards shows that the service cleared the code,
        // not that it left it alone.
        qint32 code = 99;
        EXPECT_FALSE(save(r.type, xml, err, code));
        EXPECT_EQ(code, 0);
        if (r.error)
            EXPECT_TRUE(err.startsWith(QString::fromUtf8(r.error))) << s(err);
        else
            EXPECT_EQ(s(err), "Item 1 ('Cotton T-Shirt'): an exempted item carries tax.");
        // A voucher given up halfway would leave its first rows behind and change one of the
        // counts.
        EXPECT_EQ(s(counts()), s(before));
    }
}

TEST_P(HostVoucherService, NumbersAreTheVouchersOwnOrTheSeriesNext)
{
    QString err;
    qint32 code = 0;
    ASSERT_TRUE(save(9, kSale, err, code));
    EXPECT_FALSE(save(9, kSale, err, code));
    EXPECT_EQ(s(err), "Voucher number IN-1 already exists in series 'Main'.");

    QString blank = kSale;
    blank.replace(QStringLiteral("<VchNo>IN-1</VchNo>"), QStringLiteral("<VchNo> </VchNo>"));
    ASSERT_TRUE(save(9, blank, err, code)) << s(err);
    // A number of blanks counts as none, and the series supplies one. It already holds the sample
    // sale and IN-1, so 3 is next; the refused second IN-1 has used up nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT vchno FROM tran1 WHERE vchcode = %1").arg(code)), QStringList{QStringLiteral("3")});
    // Switches the series to numbering by hand directly in the table. The next save must notice,
    // so the setting cannot be kept from the earlier saves.
    db().Execute(QStringLiteral("UPDATE config SET i1 = 2 WHERE rectype = 6 AND l1 = 701"));
    EXPECT_FALSE(save(9, blank, err, code));
    EXPECT_EQ(s(err), "Series 'Main' numbers its vouchers by hand: the voucher has no number.");
}

TEST_P(HostVoucherService, AVoucherIsReplacedUnderItsCodeAndDeletedWithItsRows)
{
    QString err;
    qint32 code = 0;
    ASSERT_TRUE(save(9, kSale, err, code));
    // Set by hand, since a saved voucher starts with external 0. The replacement must keep the
    // mark, so it cannot reset that column to the value a new voucher gets.
    db().Execute(QStringLiteral("UPDATE tran1 SET external = TRUE WHERE vchcode = %1").arg(code));
    db().Execute(QStringLiteral("INSERT INTO externaldata (keytype, keycode, appname) VALUES (1, %1, 'TAVO Pelan')").arg(code));

    QString changed = kSale;
    changed.replace(QStringLiteral("<Qty>2</Qty><QtyMainUnit>2</QtyMainUnit>"), QStringLiteral("<Qty>4</Qty><QtyMainUnit>4</QtyMainUnit>"));
    changed.replace(QStringLiteral("<VchNo>IN-1</VchNo>"), QStringLiteral("<VchNo>IN-1A</VchNo>"));
    EXPECT_TRUE(co().ui->ModifyVchFromXMLByCode(9, code, changed, err, false, 13)) << s(err);
    EXPECT_EQ(rows(QStringLiteral("SELECT vchno, external FROM tran1 WHERE vchcode = %1").arg(code)), QStringList{QStringLiteral("IN-1A | 1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT d1 FROM tran2 WHERE vchcode = %1 AND srno = 1 AND rectype = 2").arg(code)),
              QStringList{QStringLiteral("-4")});
    // Two items and one sundry: the old lines must give way to the new ones, or there would be
    // six.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tran2 WHERE vchcode = %1").arg(code)), QStringList{QStringLiteral("3")});
    // Its own number is no duplicate; another voucher's is.
    EXPECT_TRUE(co().ui->ModifyVchFromXMLByCode(9, code, changed, err, false, 13)) << s(err);
    QString other = kSale;
    other.replace(QStringLiteral("<VchNo>IN-1</VchNo>"), QStringLiteral("<VchNo>SMP/2024/1</VchNo>"));
    EXPECT_FALSE(co().ui->ModifyVchFromXMLByCode(9, code, other, err, false, 13));
    EXPECT_EQ(s(err), "Voucher number SMP/2024/1 already exists in series 'Main'.");
    EXPECT_FALSE(co().ui->ModifyVchFromXMLByCode(9, 404, changed, err, false, 13));
    EXPECT_EQ(s(err), "Voucher 404 does not exist.");

    const QString before = counts();
    EXPECT_TRUE(co().ui->DeleteVchByCode(code, err)) << s(err);
    // What is left is the sample company's own voucher with its one line. The next check shows
    // that the deletion had something to remove.
    EXPECT_EQ(s(counts()), "1 1 0 0 0");
    EXPECT_NE(s(before), s(counts()));
    EXPECT_FALSE(co().ui->DeleteVchByCode(code, err));
    EXPECT_EQ(s(err), QStringLiteral("Voucher %1 does not exist.").arg(code).toStdString());
}

TEST_P(HostVoucherService, AccountingVouchersMustBalance)
{
    QString err;
    qint32 code = 0;
    ASSERT_TRUE(save(16, kJournal, err, code)) << s(err);
    // The voucher amount is one side of the entry, 1250.5, not the 2501 that both lines add up to
    // without their signs.
    EXPECT_EQ(rows(QStringLiteral("SELECT vchno, vchamtbasecur FROM tran1 WHERE vchcode = %1").arg(code)),
              QStringList{QStringLiteral("1 | 1250.5")});
    // Amount type 1, a debit, is stored with a positive value1 and type 2, a credit, with a
    // negative one, so the lines of a balanced voucher add up to zero. d5 holds the amount
    // unsigned in both.
    EXPECT_EQ(rows(QStringLiteral("SELECT rectype, mastercode1, d5, value1 FROM tran2 WHERE vchcode = %1 ORDER BY srno").arg(code)),
              (QStringList{QStringLiteral("1 | 30 | 1250.5 | 1250.5"), QStringLiteral("1 | 26 | 1250.5 | -1250.5")}));

    QString unbalanced = kJournal;
    unbalanced.replace(QStringLiteral("<AmtMainCur>1250.5 </AmtMainCur>"), QStringLiteral("<AmtMainCur>1250 </AmtMainCur>"));
    EXPECT_FALSE(save(16, unbalanced, err, code));
    EXPECT_EQ(s(err), "The voucher does not balance: debits 1250.5, credits 1250.");
    // Each line counts at the company's two decimals: what balances after that rounding is accepted, a last
    // digit off is not.
    struct Amounts
    {
        const char *debit, *credit;
        bool balances;
    };
    // 1250.504 and 1250.496 both round to 1250.50 and balance. 1250.506 rounds to 1250.51, so it
    // is refused just like a plain 1250.51.
    for (const Amounts &a : {Amounts{"1250.504", "1250.5", true}, Amounts{"1250.496", "1250.5", true},
                             Amounts{"1250.51", "1250.5", false}, Amounts{"1250.506", "1250.5", false}}) {
        SCOPED_TRACE(a.debit);
        QString rounded = kJournal;
        rounded.replace(QStringLiteral("<AmtMainCur>1250.5</AmtMainCur>"),
                        QStringLiteral("<AmtMainCur>%1</AmtMainCur>").arg(QLatin1String(a.debit)));
        rounded.replace(QStringLiteral("<AmtMainCur>1250.5 </AmtMainCur>"),
                        QStringLiteral("<AmtMainCur>%1 </AmtMainCur>").arg(QLatin1String(a.credit)));
        // Accepted vouchers stay in the company, so each gets a number made from its own debit,
        // such as R-1250.504.
        rounded.replace(QStringLiteral("<VchNo></VchNo>"), QStringLiteral("<VchNo>R-%1</VchNo>").arg(QLatin1String(a.debit)));
        EXPECT_EQ(save(16, rounded, err, code), a.balances) << s(err);
    }
    // Three lines of a third each are 33.33 three times in the books: not the 100 credited.
    const QString thirds = QStringLiteral(
        "<Journal><VchSeriesName>Main</VchSeriesName><Date>1-4-2024</Date><VchType>16</VchType><VchNo>T-1</VchNo><AccEntries>"
        "<AccDetail><AccountName>HDFC Bank</AccountName><AmountType>1</AmountType><AmtMainCur>33.333</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>HDFC Bank</AccountName><AmountType>1</AmountType><AmtMainCur>33.333</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>HDFC Bank</AccountName><AmountType>1</AmountType><AmtMainCur>33.334</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>Cash</AccountName><AmountType>2</AmountType><AmtMainCur>100</AmtMainCur></AccDetail>"
        "</AccEntries></Journal>");
    // Added up before rounding, the three debits are exactly 100 and would pass. The refusal thus
    // tells rounding line by line from rounding the total.
    EXPECT_FALSE(save(16, thirds, err, code));
    EXPECT_EQ(s(err), "The voucher does not balance: debits 99.99, credits 100.");

    QString badType = kJournal;
    badType.replace(QStringLiteral("<AmountType> 2 </AmountType>"), QStringLiteral("<AmountType>3</AmountType>"));
    EXPECT_FALSE(save(16, badType, err, code));
    EXPECT_EQ(s(err), "Account 'Amazon Receivable': amount type 3 is neither debit (1) nor credit (2).");

    // A note names its party and carries its GST summary's states.
    const QString note = QStringLiteral(
        "<DrNote><VchSeriesName>Main</VchSeriesName><Date>20-6-2024</Date><VchType>17</VchType><VchNo>IN-1</VchNo>"
        "<MasterName1>Flipkart Receivable</MasterName1><GSTRectype>51</GSTRectype><AccEntries>"
        "<AccDetail><AccountName>Flipkart Receivable</AccountName><AmountType> 1 </AmountType><AmtMainCur>500 </AmtMainCur></AccDetail>"
        "<AccDetail><AccountName> Sales</AccountName><AmountType> 2 </AmountType><AmtMainCur>423.73</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>IGST</AccountName><AmountType> 2 </AmountType><AmtMainCur>76.27</AmtMainCur></AccDetail>"
        "</AccEntries><VchGstSumAcc><BDStateCode>103</BDStateCode><PartyStateCode>101</PartyStateCode></VchGstSumAcc></DrNote>");
    ASSERT_TRUE(save(17, note, err, code)) << s(err);
    EXPECT_EQ(rows(QStringLiteral("SELECT partystatecode, bdstatecode FROM vchgstsumitemwise WHERE vchcode = %1").arg(code)),
              QStringList{QStringLiteral("101 | 103")});
    // A state code no state master can have is refused, not cut to an integer.
    for (const char *bad : {"1e63", "101.5", "-3"}) {
        QString badState = note;
        // A plain conversion would go wrong without notice: 101.5 would be cut to the real code
        // 101, and 1e63 is far beyond the integer types. The message has to quote the text as it
        // was written.
        badState.replace(QStringLiteral("<PartyStateCode>101<"), QStringLiteral("<PartyStateCode>%1<").arg(QLatin1String(bad)));
        EXPECT_FALSE(save(17, badState, err, code)) << bad;
        EXPECT_EQ(s(err), QStringLiteral("'%1' in PartyStateCode is not a state code.").arg(QLatin1String(bad)).toStdString());
    }
}

TEST_P(HostVoucherService, AccountsFromXml)
{
    dao::Database &d = db();
    QString err;
    const QString account = QStringLiteral(
        "<Account><Name>Ravi &amp; Sons</Name><PrintName>Ravi</PrintName><ParentGroup>Sundry Debtors</ParentGroup>"
        "<TypeOfDealerGST>Un-Registered</TypeOfDealerGST><Address><Address1>1 Road</Address1><StateName>Gujarat</StateName>"
        "</Address></Account>");
    ASSERT_TRUE(co().ui->addmasterfromxml(2, account, err)) << s(err);
    EXPECT_EQ(rows(QStringLiteral("SELECT name, cm1, cm2, c2 FROM master1 WHERE mastertype = 2 AND name = 'Ravi & Sons'")),
              QStringList{QStringLiteral("Ravi & Sons | 10 | 105 | 1 Road")});
    // In the accounts' name list and in the party list of the setup screens.
    EXPECT_EQ(rows(QStringLiteral("SELECT rectype, nameoralias FROM help1 WHERE namealias = 'Ravi & Sons' ORDER BY rectype")),
              (QStringList{QStringLiteral("1 | 1"), QStringLiteral("104 | 1")}));
    EXPECT_TRUE(co().ui->addmasterfromxml(2, account, err)); // exists: left as it is
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM master1 WHERE name = 'Ravi & Sons'")), QStringList{QStringLiteral("1")});

    struct Row
    {
        qint16 type;
        QString xml;
        const char *error;
    };
    // This array hides the fixture's rows() for the rest of the test, hence the direct queries
    // below. The first entry is a good account, so its type alone is refused, and the name of 41
    // letters is one over the limit.
    const Row rows[] = {
        {6, account, "Masters of type 6 cannot be created from XML."},
        {2, QStringLiteral("<Account><Name>x"), "The account XML cannot be read."},
        {2, QStringLiteral("<Account><Name> </Name></Account>"), "The account has no name."},
        {2, QStringLiteral("<Account><Name>%1</Name></Account>").arg(QString(41, QLatin1Char('a'))),
         "The account name 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' is longer than 40 characters."},
        {2, QStringLiteral("<Account><Name>New One</Name><ParentGroup>Nowhere</ParentGroup></Account>"),
         "Account group 'Nowhere' does not exist."},
    };
    const qint64 masters = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM master1"))->Fields(0).toLong();
    for (const Row &r : rows) {
        EXPECT_FALSE(co().ui->addmasterfromxml(r.type, r.xml, err));
        EXPECT_EQ(s(err), r.error);
    }
    EXPECT_EQ(d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM master1"))->Fields(0).toLong(), masters);
}

// One UdtGeneral row of the mapping screen.
QString mappingRow(const QString &name, const QString &group = QString(), const QString &tax = QString())
{
    // The values go in unescaped, so a name must not contain & or <. All three are filled in one
    // call, so a percent sign in a value, as in "GST 12%", is not taken for a placeholder. S8 is
    // the same in each row and is expected in c1 of a master made from it.
    return QStringLiteral("<UdtGeneral><S1>%1</S1><S3>%2</S3><S7>%3</S7><S8>6109</S8><UdtGen1/><UdtGen2/></UdtGeneral>").arg(name, group, tax);
}

TEST_P(HostVoucherService, TheMappingScreenStoresWhatTheUserChose)
{
    Collection<QString> rowsXml;
    rowsXml.Add(mappingRow(QStringLiteral("TSHIRT-BLK-M")));
    rowsXml.Add(mappingRow(QStringLiteral("MUG-CER-350")));
    // A row whose name is blank is to be left out: the screen built below has two rows, not three.
    rowsXml.Add(QStringLiteral("<UdtGeneral><S1> </S1></UdtGeneral>"));
    // An earlier, unmapped entry in other letter case. Storing must find and overwrite it, since
    // the result expected below has one row for this name, in the spelling of the XML.
    db().Execute(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, 'tshirt-blk-m', 0)"));

    // Answers are queued beforehand in place of a user, and each showing of the screen takes one.
    // The false here makes the screen come back unconfirmed.
    co().app->answerMapping({}, false);
    EXPECT_FALSE(co().app->ShowForMappingFromXML(6, rowsXml, nullptr));
    co().app->answerMapping({{QStringLiteral("tshirt-blk-m"), QStringLiteral("Cotton T-Shirt")}});
    EXPECT_TRUE(co().app->ShowForMappingFromXML(6, rowsXml, nullptr));
    // The answer covered one row. The other is stored all the same, with master code 0 for not
    // mapped.
    EXPECT_EQ(rows(QStringLiteral("SELECT i1, c1, mastercode1 FROM tran10 WHERE rectype = 29 ORDER BY c1")),
              (QStringList{QStringLiteral("6 | MUG-CER-350 | 0"), QStringLiteral("6 | TSHIRT-BLK-M | 501")}));
    co().app->answerMapping({{QStringLiteral("NOT-A-ROW"), QStringLiteral("Cotton T-Shirt")}});
    // An answer for a row the screen does not have is an error, not something to ignore. It is
    // used up even so: the next call finds no answer, and none is pending.
    EXPECT_THROW(co().app->ShowForMappingFromXML(6, rowsXml, nullptr), RuntimeError);
    EXPECT_THROW(co().app->ShowForMappingFromXML(6, rowsXml, nullptr), RuntimeError); // nothing queued
    EXPECT_EQ(co().app->pendingMappingAnswers(), 0);

    // A new item made from the row: its group and tax category by name.
    MappingScreen screen(co().core, 6, rowsXml);
    ASSERT_EQ(screen.rows().size(), 2);
    screen.rows()[1].choice = MappingScreen::NewMaster;
    screen.rows()[1].group = QStringLiteral("Electronics");
    screen.rows()[1].taxCategory = QStringLiteral("GST 12%");
    screen.store();
    // The join goes through the mapping, so it shows two things at once: the master was made under
    // the row's name, and the entry that held 0 now points to it.
    EXPECT_EQ(rows(QStringLiteral("SELECT m.name, m.cm5, m.cm8, m.c1, t.i1 FROM master1 AS m, tran10 AS t WHERE t.c1 = 'MUG-CER-350' "
                                  "AND m.code = t.mastercode1")),
              QStringList{QStringLiteral("MUG-CER-350 | 402 | 802 | 6109 | 6")});
}

TEST_P(HostVoucherService, TheMappingDialogIsDrivenByKeysAndAPicture)
{
    Collection<QString> rowsXml;
    rowsXml.Add(mappingRow(QStringLiteral("WH1")));
    rowsXml.Add(mappingRow(QStringLiteral("WH2")));
    MappingScreen screen(co().core, 11, rowsXml);
    // The dialog works on the screen it is given: after OK the choices are read from there, and
    // storing them is a separate call. The screen is declared first so that it outlives the
    // dialog.
    MappingDialog dialog(screen);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox *first = dialog.mapTo(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), QStringLiteral("MapTo0"));
    // "<< Not Mapped >>", "<< Create New >>", "Main Store", "Mumbai Warehouse"
    first->setFocus();
    // From the first entry, two steps down pass "<< Create New >>" and stop at "Main Store". The
    // second box gets one step and so stays on "<< Create New >>".
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_EQ(first->currentText(), QStringLiteral("Main Store"));
    QTest::keyClick(dialog.mapTo(1), Qt::Key_Down);

    const QString dir = QStringLiteral(VENDORA_SCREENSHOT_DIR "/screenshots/standin");
    QDir().mkpath(dir);
    // The picture's name includes the server kind, so the runs on the two servers do not overwrite
    // each other's picture.
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/mapping-dialog-%1.png").arg(QString::fromStdString(test::KindName({GetParam(), 0})))));

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A choice is either a master's code, here 3 for Main Store, or a mark such as NewMaster.
    EXPECT_EQ(screen.rows()[0].choice, 3);
    EXPECT_EQ(screen.rows()[1].choice, MappingScreen::NewMaster);
    screen.store();
    EXPECT_EQ(rows(QStringLiteral("SELECT t.c1, m.name FROM tran10 AS t, master1 AS m WHERE m.code = t.mastercode1 AND t.i1 = 11 "
                                  "ORDER BY t.c1")),
              (QStringList{QStringLiteral("WH1 | Main Store"), QStringLiteral("WH2 | WH2")}));
}

INSTANTIATE_TEST_SUITE_P(Standin, HostVoucherService, test::ServerKinds(), test::KindName);

} // namespace
