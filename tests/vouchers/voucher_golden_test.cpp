// Golden files of real document shapes, one driver for every kind of marketplace voucher. Each case of a
// cases file in tests/data/vouchers is built into its voucher record on a fresh sample company, written as
// voucher XML and posted to the stand-in host; the record's key fields with the host's answer, and the XML,
// must equal the files kept beside the case:
//   order_cases.json   orders/<name>.json   -> sale or sale order
//   return_cases.json  returns/<name>.json  -> sale return (after posting the sale a case names)
//   note_cases.json    notes/<name>.json or the case's "input" -> cashback debit or credit note
//   journal_cases.json the case's settlement and ledgers -> settlement journal
// VENDORA_UPDATE_GOLDEN=1 writes the files instead (review the change before committing it).

#include "voucher_fixture.h"

#include "store/posted_orders.h"
#include "vouchers/note_builders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/return_builder.h"
#include "vouchers/settlement_journal.h"
#include "vouchers/voucher_xml.h"

#include "services/cjson.h"
#include "services/mws_account.h"
#include "support/addon_tables.h"

#include <QLocale>

#include <cmath>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// Amounts go through the voucher XML's own number formatter, so a quantity or price in a fields
// file has the same text form as that helper gives the XML writer.
QString n(double v)
{
    return vouchers::XmlText::numberText(v);
}

// The zero date prints as "-", which keeps a date that was never set apart from a real one. The
// fixed pattern gives year-month-day whatever default locale RegionalDates has set, and it drops
// the time of day.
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
    QStringList l;
    // The order of these lines is the order of the golden files. Adding, renaming or moving one
    // changes the kept .fields.txt of every order, return and note case, so those files have to be
    // written anew with it.
    l << QStringLiteral("VchType: %1").arg(v.VchType) << QStringLiteral("VchSeries: ") + v.VchSeries
      << QStringLiteral("OrderID: ") + v.OrderID << QStringLiteral("OrderDate: ") + d(v.OrderDate)
      << QStringLiteral("MPInvNo: ") + v.MPInvNo << QStringLiteral("MPInvDate: ") + d(v.MPInvDate)
      << QStringLiteral("PartyName: ") + v.PartyName << QStringLiteral("AccGroup: ") + v.AccGroup
      << QStringLiteral("STPTName: ") + v.STPTName << QStringLiteral("MaterialCentre: ") + v.MaterialCentre
      << QStringLiteral("IsB2B: ") + b(v.IsB2B) << QStringLiteral("IsCentral: ") + b(v.IsCentral)
      << QStringLiteral("Cancelled: ") + b(v.Cancelled) << QStringLiteral("Courier: ") + v.Courier
      << QStringLiteral("PaymentMode: ") + v.PaymentMode << QStringLiteral("PaymentGateway: ") + v.PaymentGateway;
    // Sales and sale orders skip this block, so their files have no return lines at all rather
    // than empty ones.
    const bool returnOrNote = v.VchType == VchType::SaleReturn || v.VchType == VchType::DebitNote
                              || v.VchType == VchType::CreditNote;
    if (returnOrNote) {
        const EEudtOrgSalePurcDet &o = v.OrgSalePurcDet;
        // The placeholders are filled by one arg() call that takes strings only, which is why the
        // code and the amounts are turned into text first.
        l << QStringLiteral("ReturnDate: ") + d(v.ReturnDate) << QStringLiteral("MPCrNoteNo: ") + v.MPCrNoteNo
          << QStringLiteral("MPCrNoteDate: ") + d(v.MPCrNoteDate)
          << QStringLiteral("Returned sale: %1 of %2 | code %3 | taxable %4 + tax %5 + %6")
                 .arg(o.VchNo, d(o.VchDate), QString::number(o.VchCode), n(o.TaxableAmt), n(o.TaxAmt), n(o.TaxAmt1));
    }
    if (v.VchType == VchType::DebitNote || v.VchType == VchType::CreditNote) {
        const udtSTPTMast &m = v.tmpSTPTMast;
        const udtEEVchGstSum &g = v.VchGSTSum;
        const udtEEItemGSTDet &i = g.ItemGSTDet;
        // Each of the two long patterns has fifteen placeholders filled by two chained calls. The
        // first call takes the lowest numbers and the second the rest: eleven and then four for
        // the summary, nine and then six for the line. A value added in the middle shifts all
        // those after it.
        l << QStringLiteral("GSTRectype: %1").arg(v.GSTRectype)
          << QStringLiteral("Accounts: %1 | %2 | %3").arg(m.SalePurcAccName, m.TaxAccName, m.TaxAccName1)
          << QStringLiteral("GST summary: %1 %2 of %3 | type %4 series %5 | place %6 (%7) | party %8 %9 in state %10 (%11) | "
                            "POS %12 (%13) | loc %14 | reason %15")
                 .arg(QString::number(g.RecType), g.VchNo, d(g.VchDate), QString::number(g.VchType),
                      QString::number(g.VchSeriesCode), QString::number(g.BDStateCode), g.BDStateTinDigit,
                      QString::number(g.PartyCode), g.PartyName, QString::number(g.PartyStateCode), g.PartyStateTinDigit)
                 .arg(QString::number(g.POSStateCode), g.POSStateTinDigit, QString::number(g.LocType),
                      QString::number(g.DrCrReason))
          << QStringLiteral("GST line: %1 | item %2 %3 HSN %4 | of %5 dated %6 | taxable %7 (actual %8) + %9% %10 + %11% %12 | "
                            "sr %13 ITC %14 section %15")
                 .arg(i.tmpItemName, QString::number(i.ItemCode), i.UnitName, i.HSNCode, i.OrgVchNo, d(i.OrgVchDate),
                      n(i.TaxableAmt), n(i.ActualSaleAmt), n(i.TaxPercent))
                 .arg(n(i.TaxAmt), n(i.TaxPercent1), n(i.TaxAmt1), QString::number(i.ItemSrNo),
                      QString::number(i.ITCEligibility), QString::number(i.DCNoteSection));
    }
    const udtShippingDet &s = v.ShippingDet;
    l << QStringLiteral("Buyer: %1 | %2 | GSTIN %3 | dealer %4 | basis %5")
             .arg(s.CustomerName, s.State, s.GSTIN, QString::number(s.TypeOfDealer), QString::number(s.GSTRepBasis))
      << QStringLiteral("Address: %1 | %2 | %3 | %4 | city %5 | PIN %6")
             .arg(s.Address1, s.Address2, s.Address3, s.Address4, s.City, s.Pincode)
      << QStringLiteral("Contact: %1 | %2").arg(s.Email, s.ContactNum);
    // The line appears only when the buyer's state code is set, so files of cases without one do
    // not mention it.
    if (!s.stateCode.isEmpty())
        l << QStringLiteral("State code: ") + s.stateCode;
    int i = 0;
    // Each item takes two lines and is numbered from 1 in the record's order. The second line
    // reads like a sum, but it prints the record's own fields: nothing here checks that taxable
    // amount and taxes add up to the net amount.
    for (const udtEEItemData &it : v.ItemDataEntries)
        l << QStringLiteral("Item %1: %2 | SKU %3 | line %4 | %5 %6 (main %7, alt %8) | price %9")
                 .arg(QString::number(++i), it.Name, it.SKU, it.OrderItemID, n(it.Qty), it.UnitName, n(it.QtyMainUnit),
                      n(it.QtyAltUnit), n(it.Price))
          << QStringLiteral("  amount %1 = taxable %2 + %3% %4 + %5% %6%7")
                 .arg(n(it.NetAmt), n(it.TaxableAmt), n(it.TaxRate), n(it.TaxAmt), n(it.TaxRate1), n(it.TaxAmt1),
                      it.Exempted ? QStringLiteral(" | exempted") : QString());
    for (const udtEEBSData &bs : v.BSDataEntries)
        l << QStringLiteral("Bill sundry: %1 %2").arg(bs.Name, n(bs.Amt));
    // There is no final line break; callers add their own separator before the host's answer.
    return l.join(QLatin1Char('\n'));
}

// Turns a settlement journal into text as keyFields does for inventory vouchers. The sign of an
// amount gives its side: above zero is a debit, anything else a credit, and the amount itself is
// printed without its sign.
QString journalFields(const udtEEAccVchData &jv)
{
    QStringList l;
    l << QStringLiteral("VchSeries: ") + jv.VchSeries << QStringLiteral("VchDate: ") + d(jv.VchDate)
      << QStringLiteral("SettlementID: ") + jv.SettlementID << QStringLiteral("VchNo: ") + jv.VchNo;
    // Both totals are sums of absolute amounts. Lines of 900, 100 and -1000 give debits 1000 and
    // credits 1000.
    double debits = 0, credits = 0;
    int i = 0;
    for (const udtEEAccData &a : jv.AccDataEntries) {
        l << QStringLiteral("Line %1: %2 | %3 %4 | %5")
                 .arg(QString::number(++i), a.Name, a.Amt > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"), n(std::fabs(a.Amt)),
                      a.ShortNar);
        (a.Amt > 0 ? debits : credits) += std::fabs(a.Amt);
    }
    // The two totals are printed and not compared with each other, so a journal out of balance
    // shows only as a difference from the golden file.
    l << QStringLiteral("Debits %1, credits %2").arg(n(debits), n(credits));
    return l.join(QLatin1Char('\n'));
}

// Lays the case's "config" object over the configuration, changing just the settings whose keys
// are present. The item look-up comes in as a function because adding an item is the fixture's
// work and this is a free function.
void applyOverrides(udtMPConfig &c, const CJsonPtr &o, const std::function<qint32(const QString &)> &itemCode)
{
    if (!o)
        return;
    // The Exists test matters: without it a key the case leaves out would overwrite the value from
    // configFor instead of keeping it.
    auto flag = [&](const char *k, bool &target) {
        if (o->Exists(QString::fromLatin1(k)))
            target = o->Item(QString::fromLatin1(k)).toBool();
    };
    // JSON numbers are read as doubles and then narrowed to the master code's type.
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
    // Names the shipping item instead of giving its code, for items the sample company does not
    // have under a known code. It is applied after ShippingMasterCode, so it wins when a case has
    // both.
    if (o->Exists(QStringLiteral("ShippingItem")))
        c.ShippingMasterCode = itemCode(o->Item(QStringLiteral("ShippingItem")).toText());
}

// Reads a JSON object of outside name to master name into a keyed collection. An entry "SKU-1":
// "Steel Bottle" is added as the value "Steel Bottle" under the key "SKU-1". A case without such
// an object gives an empty collection, which means no mappings.
Collection<QString> mappingOf(const CJsonPtr &shape, const char *key)
{
    Collection<QString> col;
    const CJsonPtr m = shape->Item(QString::fromLatin1(key)).toObject();
    if (m)
        for (const QString &k : m->NewEnum())
            col.Add(m->Item(k).toText(), k);
    return col;
}

// Only the exact value 1 switches to writing; with any other value, or none, the files are
// compared.
bool updating()
{
    return qEnvironmentVariable("VENDORA_UPDATE_GOLDEN") == u"1";
}

// Compares with the golden file, or writes it when updating.
void golden(const QString &relative, const QString &actual)
{
    // The path does not name the server, so every server kind is held to the same file. When
    // updating, the kind that runs last leaves its text there, and a normal run afterwards shows
    // whether the others agree.
    const QString path = QStringLiteral(VENDORA_TEST_DATA_DIR "/") + relative;
    if (updating()) {
        QFile f(path);
        // A failed ASSERT returns from this function only. The caller goes on, so a case can still
        // report on its second file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual.toUtf8() + "\n");
        return;
    }
    QString expected = testData(relative);
    // testData returns the same empty text for a missing file and an empty one, and both fail
    // here.
    ASSERT_FALSE(expected.isEmpty()) << "no golden file " << path.toStdString();
    // Exactly one character is cut, to match the "\n" written above. A file saved by hand without
    // the final break would lose its last real character and never match.
    expected.chop(1); // the final line break
    // EXPECT rather than ASSERT, so one run shows differences in both the fields and the XML, and
    // in later cases too.
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << relative.toStdString();
}

// The note's GST summary dates are in the user's regional form: the cases are written in India's.
class RegionalDates
{
public:
    RegionalDates() { QLocale::setDefault(QLocale(QLocale::English, QLocale::India)); }
    // The default locale is global to the process. Restoring it in the destructor covers a test
    // that leaves early through an ASSERT, so tests that follow are not left with India's formats.
    ~RegionalDates() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale takes the current default. Members are initialised before the
    // constructor's body runs, so this holds the old locale by the time setDefault replaces it.
    QLocale m_previous;
};

// Drives a case from its JSON shape to its golden files. runCases gives each case a company,
// caseConfig sets up the configuration and the own-account flag, postSale puts an earlier sale in
// place where one is named, and the test then builds, writes and posts the voucher.
class VoucherGolden : public VoucherCompany
{
protected:
    // Each case on a fresh company, the add-on's tables in it when the case posts or looks up vouchers.
    void reopen(bool addOnTables)
    {
        // The working state of the last case's company is dropped before another is opened, and
        // activated again over the new one. The tables come last because they are made in the
        // company that co() gives after the opening.
        resetWorkingState();
        open(options());
        co().registerProgIds();
        activateWorkingState();
        if (addOnTables)
            createAddOnTablesInEveryYear(co());
    }

    // A refusal is a result like any other here: its message becomes part of the golden text, and
    // the test fails only if that text differs from the file. The voucher code is left out of the
    // text.
    QString post(qint16 type, const QString &xml)
    {
        QString err;
        qint32 code = 0;
        const bool saved = ws().gHostUI->SaveVchFromXML(type, xml, err, false, 5, code, 13);
        return QStringLiteral("Host: ") + (saved ? QStringLiteral("saved") : QStringLiteral("refused: ") + err);
    }

    // Runs each case of a cases file on a company of its own.
    void runCases(const char *casesFile, bool addOnTables,
                  const std::function<void(const CJsonPtr &shape, const QString &name)> &run)
    {
        const CJsonPtr cases = vouchers::parseJson(testData(QStringLiteral("vouchers/") + QLatin1String(casesFile)));
        // A cases file that is missing, unreadable as JSON or empty must fail, since a loop over
        // no cases would otherwise pass.
        ASSERT_TRUE(cases && cases->IsArray() && cases->Count() > 0) << casesFile;
        // Items of a JSON array are counted from 1 here.
        for (qint32 i = 1; i <= cases->Count(); ++i) {
            const CJsonPtr shape = cases->Item(i).toObject();
            const QString name = shape->Item(QStringLiteral("name")).toText();
            SCOPED_TRACE(name.toStdString());
            // The first case uses the company the fixture has already opened; later ones get a new
            // one. Vouchers, items and accounts made by one case are therefore not there for the
            // next.
            if (i > 1)
                reopen(addOnTables);
            else if (addOnTables)
                createAddOnTablesInEveryYear(co());
            // Fatal failures inside helpers return only from those helpers. This check sees those
            // of reopening and also those of earlier cases, so the first fatal failure ends the
            // run, while plain golden mismatches let it continue.
            ASSERT_FALSE(HasFatalFailure());
            run(shape, name);
        }
    }

    // The order configuration of a case: the marketplace's, with the case's overrides and own-account flag.
    udtMPConfig caseConfig(const CJsonPtr &shape)
    {
        udtMPConfig config = configFor(qint16(shape->Item(QStringLiteral("marketplace")).toDouble()));
        // addItem works on the company now open, so a configuration belongs to its case and cannot
        // be kept for the next one.
        applyOverrides(config, shape->Item(QStringLiteral("config")).toObject(), [this](const QString &item) { return addItem(item); });
        // The flag lives in the working state and not in the returned configuration, so this must
        // run before a voucher is built. It is set for every case, true or false.
        ws().gEEAccDet.EEUser = shape->Item(QStringLiteral("own")).toBool();
        return config;
    }

    // Posts and records the sale of the order a case names, as the posting screen does, so that the return or
    // note finds it.
    void postSale(const CJsonPtr &shape, const udtMPConfig &config)
    {
        // The name is a path under the vouchers folder without its extension, such as "orders/"
        // and a file's name. A case that names no sale posts nothing.
        const QString sale = shape->Item(QStringLiteral("sale")).toText();
        if (sale.isEmpty())
            return;
        const QString json = testData(QStringLiteral("vouchers/") + sale + QStringLiteral(".json"));
        ASSERT_FALSE(json.isEmpty()) << str(sale);
        const udtEEInvVchData v = CF::JSON2VchData4Order(json, mappingOf(shape, "items"), mappingOf(shape, "warehouses"), config);
        QString err;
        qint32 code = 0;
        // Unlike post(), a refusal here fails the test: without the saved sale the return or note
        // would have nothing to refer to.
        ASSERT_TRUE(ws().gHostUI->SaveVchFromXML(v.VchType, CF::GetInvVchUDT2XML(v, config, 1), err, false, 5, code, 13))
            << str(err);
        // The code the host gave the sale is recorded with the order's JSON. This is why the
        // return and note tests ask runCases for the add-on tables.
        store::recordPostedVoucher(v, config, json, code);
    }

    // An order or return of the case (posted after the sale it names) built into its voucher, written, posted.
    using Builder = udtEEInvVchData (*)(const QString &, const Collection<QString> &, const Collection<QString> &,
                                        const udtMPConfig &);
    // Orders and returns share this path and differ in the builder passed in. The kind is used
    // only for reading the cashback flag from the JSON; posting uses the type the builder put in
    // the record, so an order may become a sale or a sale order.
    void inventoryVoucher(const CJsonPtr &shape, const QString &name, const char *folder, qint16 kind, Builder build)
    {
        const udtMPConfig config = caseConfig(shape);
        postSale(shape, config);
        // An ASSERT in postSale does not leave this function, so its failure has to be looked for
        // here.
        ASSERT_FALSE(HasFatalFailure());
        const QString base = QStringLiteral("vouchers/") + QLatin1String(folder) + QLatin1Char('/') + name;
        const QString json = testData(base + QStringLiteral(".json"));
        ASSERT_FALSE(json.isEmpty());
        const udtEEInvVchData v = build(json, mappingOf(shape, "items"), mappingOf(shape, "warehouses"), config);
        const QString xml = CF::GetInvVchUDT2XML(v, config, 1);
        // The voucher is posted while this text is put together, so the host's answer is part of
        // the first file, and the XML compared next is the very text that was posted.
        golden(base + QStringLiteral(".fields.txt"), keyFields(v) + QStringLiteral("\nCashback: ")
                                                         + b(CF::GetCashbackFromVchJSON(json, kind)) + QLatin1Char('\n')
                                                         + post(v.VchType, xml));
        golden(base + QStringLiteral(".xml"), xml);
    }
};

TEST_P(VoucherGolden, OrdersBecomeSalesAndSaleOrders)
{
    runCases("order_cases.json", false, [&](const CJsonPtr &shape, const QString &name) {
        inventoryVoucher(shape, name, "orders", VchType::Sale, CF::JSON2VchData4Order);
    });
}

TEST_P(VoucherGolden, ReturnsBecomeSaleReturnsOfTheirSales)
{
    runCases("return_cases.json", true, [&](const CJsonPtr &shape, const QString &name) {
        inventoryVoucher(shape, name, "returns", VchType::SaleReturn, CF::JSON2VchData4Return);
    });
}

TEST_P(VoucherGolden, CashbackBecomesDebitAndCreditNotes)
{
    // The object needs a name: an unnamed one would be destroyed at the end of the statement and
    // the cases would run in the old locale.
    const RegionalDates india;
    runCases("note_cases.json", true, [&](const CJsonPtr &shape, const QString &name) {
        const udtMPConfig config = caseConfig(shape);
        // The party may come from the case's overrides, so its state is set after caseConfig. It
        // is set before the sale and the note are built, as the note's GST summary carries the
        // party's state.
        setAccountState(config.PartyCode, Seed::StateKarnataka);
        postSale(shape, config);
        ASSERT_FALSE(HasFatalFailure());
        // Several cases can share one document through "input", for instance the same JSON made
        // into a debit and a credit note. The golden files still go by the case's own name.
        const QString input = shape->Exists(QStringLiteral("input")) ? shape->Item(QStringLiteral("input")).toText()
                                                                       : QStringLiteral("notes/") + name;
        const QString json = testData(QStringLiteral("vouchers/") + input + QStringLiteral(".json"));
        ASSERT_FALSE(json.isEmpty()) << str(input);
        // Any kind other than the credit note's type makes a debit note.
        const bool credit = shape->Item(QStringLiteral("kind")).toDouble() == VchType::CreditNote;
        const Collection<QString> none;
        const udtEEInvVchData v = credit ? CF::JSON2VchData4CRNote(json, none, none, config)
                                         : CF::JSON2VchData4DRNOte(json, none, none, config);
        // Notes have their own XML writer, while the sale posted before them goes through the one
        // for inventory vouchers.
        const QString xml = CF::GetInvVchUDT2XML4DRCRNote(v, config, 1);
        golden(QStringLiteral("vouchers/notes/") + name + QStringLiteral(".fields.txt"), keyFields(v) + QLatin1Char('\n') + post(v.VchType, xml));
        golden(QStringLiteral("vouchers/notes/") + name + QStringLiteral(".xml"), xml);
    });
}

TEST_P(VoucherGolden, SettlementsBecomeJournals)
{
    runCases("journal_cases.json", false, [&](const CJsonPtr &shape, const QString &name) {
        const CJsonPtr ledgers = shape->Item(QStringLiteral("ledgers")).toObject();
        ASSERT_TRUE(ledgers);
        // A blank name gives 0, meaning no ledger is configured, and any other name gives an
        // account that is found or made. The local variable hides the fixture's method of the same
        // name, hence this->.
        auto ledger = [&](const char *key) {
            const QString account = ledgers->Item(QString::fromLatin1(key)).toText();
            return account.isEmpty() ? 0 : this->account(account);
        };
        udtPymtConfig c;
        c.Marketplace = qint16(shape->Item(QStringLiteral("marketplace")).toDouble());
        c.JrnlVSCode = Seed::JournalSeries;
        c.BankLedgerCode = ledger("Bank");
        c.PartyLedgerCode = ledger("Party");
        c.ReserveAccCode = ledger("Reserve");
        c.TCSIGSTLedgerCode = ledger("TCSIGST");
        c.TCSCGSTLedgerCode = ledger("TCSCGST");
        c.TCSSGSTLedgerCode = ledger("TCSSGST");
        c.TDSLedgerCode = ledger("TDS");
        c.MiscIncLedgerCode = ledger("MiscInc");
        c.CommissionExpLedgerCode = ledger("Commission");
        c.CourierExpLedgerCode = ledger("Courier");
        c.FixedFeeExpLedgerCode = ledger("FixedFee");
        c.CollectionFeeExpLedgerCode = ledger("CollectionFee");
        c.OtherExpLedgerCode = ledger("Other");
        c.ShortAndAccessLedgerCode = ledger("ShortAndExcess");

        const CJsonPtr amounts = shape->Item(QStringLiteral("settlement")).toObject();
        ASSERT_TRUE(amounts);
        udtPymtSum sum;
        sum.SettlementID = amounts->Item(QStringLiteral("SettlementID")).toText();
        sum.SettlementDate = services::serviceDate(amounts->Item(QStringLiteral("SettlementDate")).toText());
        sum.EEPaymentID = amounts->Item(QStringLiteral("EEPaymentID")).toText();
        // Pairs each JSON key with the address of its field in sum, so the loop below fills the
        // record directly. An amount added to the record needs a row here, or cases cannot set it.
        const std::pair<const char *, double *> fields[] = {
            {"SettledAmt", &sum.SettledAmt},     {"NetSales", &sum.NetSales},
            {"ExpAmt", &sum.ExpAmt},             {"TDSAmt", &sum.TDSAmt},
            {"TCSIGSTAmt", &sum.TCSIGSTAmt},     {"TCSCGSTAmt", &sum.TCSCGSTAmt},
            {"TCSSGSTAmt", &sum.TCSSGSTAmt},     {"ServiceExp", &sum.ServiceExp},
            {"MiscInc", &sum.MiscInc},           {"PrevHoldAmt", &sum.PrevHoldAmt},
            {"CurrHoldAmt", &sum.CurrHoldAmt},   {"ShortAndExcessAmt", &sum.ShortAndExcessAmt},
            {"CommissionExp", &sum.CommissionExp}, {"CourierExp", &sum.CourierExp},
            {"FixedFeeExp", &sum.FixedFeeExp},   {"CollectionFeeExp", &sum.CollectionFeeExp},
            {"Pybl2Amazon", &sum.Pybl2Amazon}};
        for (const auto &[key, target] : fields)
            *target = amounts->Item(QString::fromLatin1(key)).toDouble();

        const udtEEAccVchData jv = vouchers::BuildSettlementJV(sum, c);
        const QString xml = CF::GetAccVchUDT2XML(jv, shape->Item(QStringLiteral("nickname")).toText(), 1);
        golden(QStringLiteral("vouchers/journals/") + name + QStringLiteral(".fields.txt"),
               journalFields(jv) + QLatin1Char('\n') + post(VchType::Journal, xml));
        golden(QStringLiteral("vouchers/journals/") + name + QStringLiteral(".xml"), xml);
    });
}

// Runs each test once for every server kind, all against the same golden files.
INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherGolden, ServerKinds(), KindName);

} // namespace
