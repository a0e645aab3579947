// The checks of an account's order configurations before a download, over a sample company on both
// servers: the masters, manual numbering, billing details, the bill-to option and cloud-sync tagging, with
// the host's questions and dialogs scripted.

#include "download/order_config_checks.h"

#include "records/voucher_records.h"
#include "store/config_rows.h"
#include "support/active_company.h"
#include "vouchers/voucher_lookups.h"

#include "tavo/demo_company.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// Feeds accounts and their order configurations to ValidateOrderConfigs and compares the verdict,
// the error text and the dialogs shown. SetUp() puts the company in a state that passes every
// check, so a test spoils one thing, in the database, in the configuration record or in the user's
// rights, and sees only that check answer. link() comes before configure(), which copies the
// account's id and nickname, and scripted answers are queued before validate(). A refusal takes
// two forms: false with a text for the caller to show, or false with an empty text when the user
// has already declined or been told on screen.
constexpr qint32 SalesSeries = 701, ReturnSeries = 702, OrderSeries = 703, DebitNoteSeries = 705;
// Masters of the sample company. Two tests put the local type in the central field and the
// reverse, which gives a code that exists but is of the wrong nature, unlike 9999, which does not
// exist at all.
constexpr qint32 LocalSaleType = 601, CentralSaleType = 602, Freight = 950;
// Joins the account id and the GSTIN id in a configuration's key: account 8 with GSTIN 2 is "8",
// character 253, "2".
const QChar Sep(253);

// The configuration screen as the download screen opens it: what it does while shown is the test's.
class FakeConfigScreen : public ConfigScreen
{
public:
    // The callback stands for the user's work in the screen: it receives the account id, may add a
    // configuration, and its return value becomes ConfigSaved().
    explicit FakeConfigScreen(std::function<bool(qint16)> onShow) : m_onShow(std::move(onShow)) {}
    void setEEMarketplaceID(qint16 id) override { m_id = id; }
    bool ConfigSaved() const override { return m_saved; }
    // Until the screen has been shown, ConfigSaved() answers false.
    void showModal() override { m_saved = m_onShow(m_id); }

private:
    std::function<bool(qint16)> m_onShow;
    qint16 m_id = 0;
    bool m_saved = false;
};

class OrderConfigChecks : public ActiveCompany
{
protected:
    void SetUp() override
    {
        ActiveCompany::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so without this test the
        // statements below would run against a company that never opened.
        if (HasFatalFailure())
            return;
        // The sale types in use; the series numbered manually with billing details: every check passes.
        exec(QStringLiteral("UPDATE master1 SET b3 = TRUE WHERE mastertype = 13"));
        // In the rows of rectype 6, i1 is the numbering type of the series in l1, where 2 is
        // manual and 1 automatic.
        exec(QStringLiteral("UPDATE config SET i1 = 2 WHERE rectype = 6"));
        // In the rows of rectype 1, b4 is the billing details switch that
        // BillingDetailsAreOfferedToTheRightUser turns off for one series.
        exec(QStringLiteral("UPDATE config SET b4 = TRUE WHERE rectype = 1"));
        grantVoucherConfig(true);
        // Needed for the offer to open the configuration screen, which is refused to anyone else
        // even after a Yes.
        ws().gUserProfile.SuperUser = true;
    }

    static void grantVoucherConfig(bool on)
    {
        udtUserProfile &u = ws().gUserProfile;
        // Sets the right together with the levels above it, so a grant is complete and a
        // withdrawal leaves none of them on.
        u.Admin = u.AdminDet.Configuration = u.AdminDet.ConfigDet.VoucherConfig = on;
    }

    // A link of the marketplace (id 8, "Shop" + code) in gMarketplaces.
    udtEEMPDet &link(qint16 marketplace, bool severalGSTINs = false)
    {
        udtEEMPDet l;
        l.Marketplace = marketplace;
        // Every account takes id 8 and key "8", so a test that links a second marketplace clears
        // gMarketplaces and gMPConfigs first.
        l.EEMarketplaceID = 8;
        l.Nickname = QStringLiteral("Shop%1").arg(marketplace);
        l.MaintainMultipleGSTIN = severalGSTINs;
        ws().gMarketplaces->Add(l, QStringLiteral("8"));
        // Hands out the entry inside the collection, not the local copy, so changes made through
        // the reference are what the checks read.
        return ws().gMarketplaces->Item(QStringLiteral("8"));
    }

    // A configuration of the link in gMPConfigs (of the GSTIN id when not 0); the sample masters.
    udtMPConfig &configure(const udtEEMPDet &l, qint16 gstinId = 0)
    {
        // Starts from the sample configuration for the marketplace and ties it to the account; the
        // caller can spoil single fields through the returned reference.
        udtMPConfig c = standin::sampleOrderConfig(l.Marketplace);
        c.EEMarketplaceID = l.EEMarketplaceID;
        c.Nickname = l.Nickname;
        c.GSTINID = gstinId;
        c.ShippingMasterCode = Freight;
        // With shipping tax charged the shipping code is tested as an item, otherwise as a bill
        // sundry. Freight passes as the first and fails as the second.
        c.ChargeShippingTax = true;
        QString key = QString::number(l.EEMarketplaceID);
        if (gstinId != 0) {
            // GSTIN id 3 gives the key "8", character 253, "3" and registers the number
            // 07AAACX3Z5, which the error labels quote. Id 0 leaves the plain key "8".
            key += Sep + QString::number(gstinId);
            // A test may configure the same GSTIN id more than once, while its number is added a
            // single time.
            if (!ws().gGSTINs.Exists(QString::number(gstinId)))
                ws().gGSTINs.Add(QStringLiteral("07AAACX%1Z5").arg(gstinId), QString::number(gstinId));
        }
        ws().gMPConfigs->Add(c, key);
        return ws().gMPConfigs->Item(key);
    }

    void setNumbering(qint32 series, qint16 type)
    {
        // Changes an existing row only; a series without a numbering row stays without one.
        exec(QStringLiteral("UPDATE config SET i1 = %1 WHERE rectype = 6 AND l1 = %2").arg(type).arg(series));
    }

    bool validate(udtEEMPDet &l, QString &err, const download::ConfigScreenMaker &maker = {})
    {
        // Filled beforehand so that an empty text after the call proves that the check cleared it,
        // rather than never having touched it. Without a maker argument the checks get an empty
        // function, that is, no configuration screen.
        err = QStringLiteral("stale");
        return download::ValidateOrderConfigs(l, err, maker);
    }

    QStringList shown() const
    {
        QStringList out;
        // The cast is there because co() is not const; the records are only read. Each entry reads
        // "member: text | title", in the order shown, so one comparison covers which dialogs came,
        // their wording and their number.
        for (const auto &s : const_cast<OrderConfigChecks *>(this)->co().ui->shown())
            out << s.member + QStringLiteral(": ") + s.text + QStringLiteral(" | ") + s.title;
        return out;
    }
};

TEST_P(OrderConfigChecks, SoundConfigurationsPassWithoutAQuestion)
{
    for (qint16 m : {MarketplaceCode::Amazon, MarketplaceCode::Flipkart, MarketplaceCode::Shopify}) {
        ws().gMarketplaces->Clear();
        ws().gMPConfigs->Clear();
        udtEEMPDet &l = link(m);
        // Cashback brings the note series into the checks as well; a Flipkart configuration
        // without it leaves them out.
        configure(l).CashbackRequired = true;
        QString err;
        EXPECT_TRUE(validate(l, err)) << m << " " << str(err);
        EXPECT_TRUE(err.isEmpty());
    }
    EXPECT_TRUE(shown().isEmpty()) << str(shown().join('\n'));
}

// One broken master a row: the first failing test names it, with the configuration's label.
struct MasterCase
{
    const char *name;
    qint16 marketplace;
    // Receives the record held in gMPConfigs, so the damage is seen by the check.
    std::function<void(udtMPConfig &)> breakIt;
    // An empty text marks a case that must pass in spite of the broken field.
    const char *text;
};

TEST_P(OrderConfigChecks, EachMasterTestGivesItsText)
{
    const QList<MasterCase> cases = {
        {"central missing", MarketplaceCode::Amazon, [](udtMPConfig &c) { c.CentralSTCode = 9999; },
         "Central Sale Type configured for nickname - 'Shop1' does not exist."},
        {"central now local", MarketplaceCode::Amazon, [](udtMPConfig &c) { c.CentralSTCode = LocalSaleType; },
         "Central Sale Type configured for nickname - 'Shop1' is no longer either Central, Item-Wise or Inclusive in nature."},
        {"local missing", MarketplaceCode::Flipkart, [](udtMPConfig &c) { c.LocalSTCode = 9999; },
         "Local Sale Type configured for nickname - 'Shop2' does not exist."},
        {"local now central", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.LocalSTCode = CentralSaleType; },
         "Local Sale Type configured for nickname - 'Shop3' is no longer either Local, Item-Wise or Inclusive in nature."},
        {"B2C sale series", MarketplaceCode::Amazon, [](udtMPConfig &c) { c.B2CSaleVchSeriesCode = 9999; },
         "Sale Voucher Series for B2C transactions configured for nickname - 'Shop1' does not exist."},
        {"B2B return series", MarketplaceCode::Flipkart, [](udtMPConfig &c) { c.B2BReturnVchSeriesCode = 0; },
         "Return Voucher Series for B2B transactions configured for nickname - 'Shop2' does not exist."},
        {"party", MarketplaceCode::Amazon, [](udtMPConfig &c) { c.PartyCode = 9999; },
         "Party configured for nickname - 'Shop1' does not exist."},
        {"order series", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.OrderVchSeriesCode = 9999; },
         "Order Voucher Series configured for nickname - 'Shop3' does not exist."},
        {"shipping item", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.ShippingMasterCode = 9999; },
         "Shipping Item configured for nickname - 'Shop3' does not exist."},
        {"shipping bill sundry", MarketplaceCode::Shopify,
         [](udtMPConfig &c) {
             // Turning the tax off moves the test from the item to the bill sundry, so the same
             // missing code 9999 is reported under the other name.
             c.ChargeShippingTax = false;
             c.ShippingMasterCode = 9999;
         },
         "Shipping Bill Sundry configured for nickname - 'Shop3' does not exist."},
        // Freight is calculated on a percentage.
        {"bill sundry on a percentage", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.ChargeShippingTax = false; },
         "Shopify Bill Sundry configured for nickname - 'Shop3' should be calculated on 'Absolute Amount' and 'Additive' type."},
        {"account group", MarketplaceCode::Shopify,
         [](udtMPConfig &c) {
             // The group is tested along with the option that creates parties.
             c.CreateBill2Party = true;
             c.AccGrpCode = 9999;
         },
         "Account Group configured for nickname - 'Shop3' does not exist."},
        {"Shopify party", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.PartyCode = 9999; },
         "Party configured for nickname - 'Shop3' does not exist."},
        // The note series are not tested here, nor the series of the other marketplace.
        {"note series", MarketplaceCode::Flipkart, [](udtMPConfig &c) { c.DebitNoteVchSeriesCode = 9999; }, ""},
        {"Shopify's sale series", MarketplaceCode::Shopify, [](udtMPConfig &c) { c.B2BSaleVchSeriesCode = 9999; }, ""},
        {"aggregator's party", MarketplaceCode::EasyEcom, [](udtMPConfig &c) { c.PartyCode = 9999; }, ""},
    };
    for (const MasterCase &k : cases) {
        // Both collections are emptied on each turn because all cases share key "8".
        ws().gMarketplaces->Clear();
        ws().gMPConfigs->Clear();
        udtEEMPDet &l = link(k.marketplace);
        // The nickname is "Shop" and the marketplace code, which is why the texts say Shop1 for
        // Amazon, Shop2 for Flipkart and Shop3 for Shopify.
        k.breakIt(configure(l));
        QString err;
        // Calls the master test alone, so numbering, billing and tagging cannot interfere. The
        // comparison with 0 looks at the first character: an empty text means that true is
        // expected.
        EXPECT_EQ(download::ValidateConfigMasters(CF::GetConfigCol4EEMarketplaceID(8), err), *k.text == 0) << k.name;
        EXPECT_EQ(str(err), k.text) << k.name;
    }
}

TEST_P(OrderConfigChecks, MaterialCentreCountsOnlyWithSeveralGodowns)
{
    udtEEMPDet &l = link(MarketplaceCode::Amazon, true);
    configure(l, 1);
    // Only the second configuration is spoilt, so the error must carry GSTIN 3 and not 1.
    configure(l, 3).MCCode = 9999;
    exec(QStringLiteral("UPDATE compinfo SET multigodown = FALSE"));
    // The company's settings are kept in memory, so an UPDATE counts only after they are loaded
    // again.
    ws().company().Load(QString());
    QString err;
    EXPECT_TRUE(download::ValidateConfigMasters(CF::GetConfigCol4EEMarketplaceID(8), err)) << str(err);
    exec(QStringLiteral("UPDATE compinfo SET multigodown = TRUE"));
    ws().company().Load(QString());
    EXPECT_FALSE(download::ValidateConfigMasters(CF::GetConfigCol4EEMarketplaceID(8), err));
    // The label of a configuration of one of several GSTINs names the GSTIN too.
    EXPECT_EQ(str(err), "Material Centre configured for nickname - 'Shop1' and GSTIN - '07AAACX3Z5' does not exist.");
}

TEST_P(OrderConfigChecks, WithoutConfigurationTheScreenIsOffered)
{
    udtEEMPDet &l = link(MarketplaceCode::Amazon);
    QString err;
    // Shared by both screen makers: it goes up only when a screen is really shown.
    int opened = 0;
    // The screen saves a configuration: the checks go on with it, and the account is read again.
    const download::ConfigScreenMaker saving = [&] {
        return std::make_unique<FakeConfigScreen>([&](qint16 id) {
            // Runs while the modal screen is up, so the configuration has to be in gMPConfigs by
            // the time the validation looks again.
            ++opened;
            EXPECT_EQ(id, 8);
            configure(ws().gMarketplaces->Item(QStringLiteral("8")));
            ws().gMarketplaces->Item(QStringLiteral("8")).Nickname = QStringLiteral("Renamed");
            return true;
        });
    };
    co().ui->answerYesNo(true);
    EXPECT_TRUE(validate(l, err, saving));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(str(l.Nickname), "Renamed");

    // Left without saving, declined, or refused to a user who is not the super user: false, and nothing
    // more is shown.
    ws().gMPConfigs->Clear();
    const download::ConfigScreenMaker leaving = [&] {
        // The comma expression counts the opening and then reports that nothing was saved.
        return std::make_unique<FakeConfigScreen>([&](qint16) { return ++opened, false; });
    };
    // Drops the question of the successful call, so the list at the end covers just the four
    // refusals that follow.
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    EXPECT_FALSE(validate(l, err, leaving));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(opened, 2);
    co().ui->answerYesNo(false);
    EXPECT_FALSE(validate(l, err, leaving));
    EXPECT_TRUE(err.isEmpty());
    // A No must not open the screen, so the count stays at 2.
    EXPECT_EQ(opened, 2);
    ws().gUserProfile.SuperUser = false;
    co().ui->answerYesNo(true);
    // The question comes first and the super user test after the Yes. The saving maker would have
    // added a configuration, yet the count stays at 2.
    EXPECT_FALSE(validate(l, err, saving));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(opened, 2);
    // A missing screen says so.
    ws().gUserProfile.SuperUser = true;
    co().ui->answerYesNo(true);
    // An empty maker means that there is no screen to open, and the user hears of it only after
    // saying Yes.
    EXPECT_FALSE(validate(l, err, {}));
    const QString q = QStringLiteral("AskYesNo: No configurations found for this nickname. Do you want to configure it now ? | Confirmation");
    // Four calls, four questions: leaving and declining add nothing, while the other two are each
    // followed by their message.
    EXPECT_EQ(shown(), (QStringList{q, q, q, QStringLiteral("ShowSorryMsg: Only Super User is allowed to set the configurations. | Error !"), q,
                                    QStringLiteral("ShowSorryMsg: This screen is not available yet. | Not Available !")}));
}

TEST_P(OrderConfigChecks, NumberingIsSwitchedOnYes)
{
    udtEEMPDet &l = link(MarketplaceCode::Amazon);
    configure(l);
    // A single automatic series is enough to raise the question, though its wording speaks of all
    // configured series.
    setNumbering(SalesSeries, 1);
    QString err;
    co().ui->answerYesNo(false);
    EXPECT_FALSE(validate(l, err));
    // The user has just said No, so the caller gets no text to show, and the numbering is left as
    // it was.
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(CF::GetVchSeriesNumberingType(SalesSeries), 1);

    co().ui->answerYesNo(true);
    EXPECT_TRUE(validate(l, err)) << str(err);
    EXPECT_EQ(CF::GetVchSeriesNumberingType(SalesSeries), 2);
    const QString q = QStringLiteral("AskYesNo: Only 'Manual' numbering type is allowed for all voucher series configured in plugin. Do "
                                     "you want to set numbering type as 'Manual' for them ? | Invalid Data !");
    EXPECT_EQ(shown(), (QStringList{q, q,
                                    QStringLiteral("showhappymsg: Numbering type for voucher series configured in plugin has been set "
                                                   "to 'Manual.' | Success !")}));

    // Shopify's question, and a switch that does not take (the series has no numbering row).
    ws().gMarketplaces->Clear();
    ws().gMPConfigs->Clear();
    udtEEMPDet &s = link(MarketplaceCode::Shopify);
    configure(s);
    // Without the row there is nothing to update, so even after a Yes the order series cannot
    // become manual.
    exec(QStringLiteral("DELETE FROM config WHERE rectype = 6 AND l1 = %1").arg(OrderSeries));
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    EXPECT_FALSE(validate(s, err));
    // The failed switch comes back as a text for the caller; the only dialog shown is the question
    // itself.
    EXPECT_EQ(str(err), "Unable to set numbering type for voucher series configured in plugin to 'Manual'.");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("AskYesNo: Only 'Manual' numbering type is allowed for voucher series configured in "
                                                  "plugin. Do you want to set numbering type as 'Manual' for them ? | Invalid Data !")});
}

TEST_P(OrderConfigChecks, LaterGSTINsAreSwitchedWithoutAQuestion)
{
    udtEEMPDet &l = link(MarketplaceCode::Flipkart, true);
    configure(l, 1);
    udtMPConfig &second = configure(l, 2);
    // The first GSTIN keeps its manual series, so the one fault sits in the second configuration.
    second.B2BSaleVchSeriesCode = 707; // another series, numbered automatically
    exec(QStringLiteral("UPDATE master1 SET i1 = 9 WHERE code = 707"));
    setNumbering(707, 1);
    // A Flipkart configuration without cashback leaves its note series alone.
    setNumbering(DebitNoteSeries, 1);
    QString err;
    // No answer is queued: the automatic series of the second GSTIN is switched silently and the
    // account still passes.
    EXPECT_TRUE(validate(l, err)) << str(err);
    EXPECT_EQ(CF::GetVchSeriesNumberingType(707), 2);
    EXPECT_EQ(CF::GetVchSeriesNumberingType(DebitNoteSeries), 1);
    EXPECT_TRUE(shown().isEmpty()) << str(shown().join('\n'));

    // Without the right to change series settings nothing is switched.
    setNumbering(707, 1);
    grantVoucherConfig(false);
    EXPECT_FALSE(validate(l, err));
    // Without the right the rule comes back as plain text, with no offer to change the numbering.
    EXPECT_EQ(str(err), "Only 'Manual' numbering type is allowed for all voucher series configured in plugin.");
    EXPECT_EQ(CF::GetVchSeriesNumberingType(707), 1);
}

TEST_P(OrderConfigChecks, BillingDetailsAreOfferedToTheRightUser)
{
    udtEEMPDet &l = link(MarketplaceCode::Amazon);
    configure(l);
    // Only the return series loses its switch, which is why the texts name the B2C Return Series.
    exec(QStringLiteral("UPDATE config SET b4 = FALSE WHERE rectype = 1 AND l1 = %1").arg(ReturnSeries));
    QString err;
    grantVoucherConfig(false);
    EXPECT_FALSE(validate(l, err));
    // The same fault has two endings: a user without the right gets this text, one with the right
    // gets a question instead.
    EXPECT_EQ(str(err), "Billing/Shipping Details not enabled or incorrect GST Report Basis for B2C Return Series. Cannot select.");

    grantVoucherConfig(true);
    co().ui->answerYesNo(false);
    EXPECT_FALSE(validate(l, err));
    EXPECT_TRUE(err.isEmpty());
    // Yes opens the host's series settings; left unchanged, the check fails without a message.
    co().ui->answerYesNo(true);
    EXPECT_FALSE(validate(l, err));
    EXPECT_TRUE(err.isEmpty());
    standin::SeriesSettings on;
    on.billingDetails = true;
    // The script makes the host's settings screen turn the switch on. Without it, as in the call
    // before, the series is unchanged when it is checked again.
    co().app->script().answerSeriesSettings(on);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(validate(l, err)) << str(err);
    const QString q = QStringLiteral("AskYesNo: Billing/Shipping Details not enabled or incorrect GST Report Basis for B2C Return "
                                     "Series. Enable now? | Confirmation");
    // Three questions for the three calls made with the right; the first call and the failed
    // attempts showed nothing.
    EXPECT_EQ(shown(), (QStringList{q, q, q}));
    EXPECT_TRUE(co().core->calls().contains(QStringLiteral("ShowVchNumParentInVch(3,Main)")));
}

TEST_P(OrderConfigChecks, BillToDetailsNeedEInvoicing)
{
    udtEEMPDet &l = link(MarketplaceCode::Flipkart);
    // The option only matters for a configuration that has it on, so it is set on the stored
    // record.
    configure(l).BilledToDet4B2B = true;
    // The message holds a no-break space between "B2B" and "Entries"; an ordinary space in the
    // expected text would not match.
    const QString rule = QStringLiteral("Pick 'Bill To' details only for B2B") + QChar(0x00A0)
                         + QStringLiteral("Entries option can not be enabled if e-Invoice is not enabled in GST Configuration.");
    QString err;
    co().ui->answerYesNo(false);
    EXPECT_FALSE(validate(l, err));
    EXPECT_TRUE(err.isEmpty());
    // The user says Yes, but the host's setting is then left off, so the check fails quietly, just
    // as after a No.
    co().app->script().answerCompanySetting(false);
    co().ui->answerYesNo(true);
    EXPECT_FALSE(validate(l, err));
    EXPECT_TRUE(err.isEmpty());
    co().app->script().answerCompanySetting(true);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(validate(l, err)) << str(err);
    // Shows that the company data in memory took over the new setting, not only that the check
    // passed.
    EXPECT_TRUE(ws().company().EInvoiceReq());
    const QString q = QStringLiteral("AskYesNo: ") + rule + QStringLiteral(" Do you want to enable it now ? | Confirmation");
    EXPECT_EQ(shown(), (QStringList{q, q, q}));

    // A user who may not change the GST configuration is told.
    exec(QStringLiteral("UPDATE compinfo SET einvoicereq = FALSE"));
    // The successful call above left e-invoicing on, so it is turned off again and reloaded to
    // bring the fault back.
    ws().company().Load(QString());
    co().core->signIn(QStringLiteral("Clerk"));
    EXPECT_FALSE(validate(l, err));
    // Here the rule stands alone, without the offer that is added to it in the question.
    EXPECT_EQ(err, rule);
}

TEST_P(OrderConfigChecks, TaggedSeriesNameTheConfigurationAndTheUser)
{
    udtEEMPDet &l = link(MarketplaceCode::Amazon, true);
    // Only GSTIN 1 uses series 707, so the text must name that configuration and not the second
    // one.
    configure(l, 1).B2CSaleVchSeriesCode = 707;
    exec(QStringLiteral("UPDATE master1 SET i1 = 9 WHERE code = 707"));
    configure(l, 2);
    co().tranServices->tagSeriesToCloudUser(707, QStringLiteral("sync1"));
    QString err;
    EXPECT_FALSE(validate(l, err));
    EXPECT_EQ(str(err), "Sale Voucher Series (Nickname - 'Shop1' and GSTIN - '07AAACX1Z5') for B2C transactions is tagged with Cloud "
                        "Sync User 'sync1' and hence transactions cannot be feeded in this series.");
    // The B2B sale series is tested first, the order series for Shopify.
    co().tranServices->tagSeriesToCloudUser(SalesSeries, QStringLiteral("sync2"));
    EXPECT_FALSE(validate(l, err));
    EXPECT_EQ(str(err), "Sale Voucher Series (Nickname - 'Shop1' and GSTIN - '07AAACX1Z5') for B2B transactions is tagged with Cloud "
                        "Sync User 'sync2' and hence transactions cannot be feeded in this series.");
    ws().gMarketplaces->Clear();
    ws().gMPConfigs->Clear();
    udtEEMPDet &s = link(MarketplaceCode::Shopify);
    // An account with a single GSTIN is labelled by its nickname alone. The earlier tags remain,
    // yet the text names the order series.
    configure(s);
    co().tranServices->tagSeriesToCloudUser(OrderSeries, QStringLiteral("sync3"));
    EXPECT_FALSE(validate(s, err));
    EXPECT_EQ(str(err), "Order Voucher Series (Nickname - 'Shop3') is tagged with Cloud Sync User 'sync3' and hence transactions "
                        "cannot be feeded in this series.");
}

// Runs each test once for every server kind, since the fixture changes its sample company with SQL
// statements that must work on all of them.
INSTANTIATE_TEST_SUITE_P(Servers, OrderConfigChecks, ServerKinds(), KindName);

} // namespace
