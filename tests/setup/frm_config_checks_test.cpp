// The checks of the order configuration screen before a save, over a sample company on both servers: one
// failing check a row with its message, title and focus and nothing written; the questions of the
// numbering, billing-details and bill-to checks answered as a user answers them.

#include "setup_fixture.h"

#include "tavo/dialog_script.h"
#include "vouchers/voucher_lookups.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

using ConfigChecks = SetupCompany;

// One row of the check table. change is applied to entries that are otherwise valid for the
// marketplace, so the message and focus that come back belong to that one alteration.
struct CheckCase
{
    const char *name;
    qint16 marketplace;
    // Alters a fresh copy of the entries in place, so no row sees what another row changed.
    std::function<void(ConfigEntries &)> change;
    const char *message; // "" when the save goes through
    // Name of the control that ValidateConfig hands back for the focus, or "" when the save goes
    // through.
    const char *focus;
};

// Runs the whole table through ValidateConfig, each row with its own logic object, and compares
// the return value, the focus name and the complete list of messages. Since the list must match
// exactly, a row with one fault also proves that a single message is shown.
TEST_P(ConfigChecks, EachCheckStopsTheSaveWithItsMessage)
{
    constexpr qint16 A = MarketplaceCode::Amazon, F = MarketplaceCode::Flipkart, S = MarketplaceCode::Shopify;
    // Blank means blank after trimming: a nickname of two spaces and a city of one space get the
    // "cannot be blank" message. Rows with an empty message are the counterparts that must pass,
    // such as order id and date on different optional fields.
    const QList<CheckCase> cases = {
        {"nickname", A, [](ConfigEntries &e) { e.Nickname = QStringLiteral("  "); }, "Nickname cannot be blank.", "txtNickname"},
        {"GSTIN", A,
         [](ConfigEntries &e) {
             // A blank GSTIN is refused only with multiple GSTINs on, so the row has to set both.
             e.MultiGSTIN = true;
             e.GSTIN.clear();
         },
         "GSTIN cannot be blank if multiple GSTINs are maintained.", "txtGSTIN"},
        {"B2C sale series", A, [](ConfigEntries &e) { e.SaleVchSeries_B2C.clear(); },
         "Sales Voucher Series for B2C Transactions cannot be blank.", "txtSaleVchSeries_B2C"},
        {"B2B sale series", A, [](ConfigEntries &e) { e.SaleVchSeries_B2B = QStringLiteral("Other"); },
         "Sales Voucher Series for B2B Transactions does not exist.", "txtSaleVchSeries_B2B"},
        // The text names a series of another voucher type only.
        {"B2B return series", F, [](ConfigEntries &e) { e.ReturnVchSeries_B2B = QStringLiteral("Main (Sales)"); },
         "Return Voucher Series for B2B Transactions does not exist.", "txtReturnVchSeries_B2B"},
        {"central sale type", A, [](ConfigEntries &e) { e.CentralST = QStringLiteral("GST Export"); },
         "Central Sale Type does not exist.", "txtCentralST"},
        {"local sale type", F, [](ConfigEntries &e) { e.LocalST.clear(); }, "Local Sale Type cannot be blank.", "txtLocalST"},
        {"material centre", A, [](ConfigEntries &e) { e.MC = QStringLiteral("Nowhere"); }, "Material Centre does not exist.", "txtMC"},
        {"party", A, [](ConfigEntries &e) { e.Party = QStringLiteral("Nobody"); }, "Party does not exist.", "txtParty"},
        {"city", F, [](ConfigEntries &e) { e.City = QStringLiteral(" "); }, "City cannot be blank.", "txtCity"},
        {"order id value", A, [](ConfigEntries &e) { e.OrderID.Val.clear(); }, "Order ID field cannot be blank.", "txtAD_OrderID_Val"},
        {"invoice value", A, [](ConfigEntries &e) { e.MPInvNo = {true, QString()}; },
         "Marketplace Invoice / Credit Note No. field cannot be blank.", "txtAD_MPInvNo_Val"},
        {"order id and date", A, [](ConfigEntries &e) { e.OrderDate = e.OrderID; },
         "Order ID and Order Date cannot have the same Optional Field configured.", "txtAD_OrderID_Req"},
        {"order id and date apart", A, [](ConfigEntries &e) { e.OrderDate = {true, QStringLiteral("Voucher Optional Field 2")}; }, "",
         ""},
        {"sku and order item id", F, [](ConfigEntries &e) { e.OrderItemID = e.SKU; },
         "SKU and Order Item ID fields cannot have the same Item Description Field configured.", "txtAD_SKU_Val"},
        {"debit note series", F,
         [](ConfigEntries &e) {
             // The note series are checked only when cashback is required; the row "note series
             // without cashback" passes with a series that does not exist. The credit note series
             // is filled in here so that the debit note series is the only one blank.
             e.CashbackRequired = true;
             e.CreditNoteSeries = QStringLiteral("Main");
         },
         "Debit Note Series for Cashback Required Transactions cannot be blank.", "txtDebitNoteSeries"},
        {"credit note series", F,
         [](ConfigEntries &e) {
             // The debit note series gets a valid value, which leaves the unknown credit note
             // series as the only fault.
             e.CashbackRequired = true;
             e.DebitNoteSeries = QStringLiteral("Main");
             e.CreditNoteSeries = QStringLiteral("Other");
         },
         "Credit Note Series for Cashback Required Transactions does not exist.", "txtCreditNoteSeries"},
        {"note series without cashback", F, [](ConfigEntries &e) { e.DebitNoteSeries = QStringLiteral("Other"); }, "", ""},
        {"order series", S, [](ConfigEntries &e) { e.OrderVchSeries.clear(); }, "Order Voucher Series cannot be blank.", "txtOrderVchSeries"},
        {"shipping", S, [](ConfigEntries &e) { e.Shipping.clear(); }, "Shipping cannot be blank.", "txtShipping"},
        {"shipping item", S, [](ConfigEntries &e) { e.Shipping = QStringLiteral("Freight"); }, "Shipping Item does not exist.", "txtShipping"},
        {"shipping bill sundry", S,
         [](ConfigEntries &e) {
             // With ChargeShipping off, the Shipping text is judged as a bill sundry. The same
             // "Freight" is refused as a missing item in the row above, so the flag alone decides
             // which message appears.
             e.ChargeShipping = false;
             e.Shipping = QStringLiteral("Freight");
         },
         "Shopify Bill Sundry configured should be calculated on 'Absolute Amount' and 'Additive' type.", "txtShipping"},
        {"account group", S,
         [](ConfigEntries &e) {
             // Create Bill To Party makes the account group compulsory in place of the party, so
             // the group is blanked here while the party stays valid.
             e.BillToParty = true;
             e.AccGrp.clear();
         },
         "Account Group cannot be blank.", "txtAccGrp"},
        {"bill to party leaves the party", S,
         [](ConfigEntries &e) {
             // The reverse of the row above: with BillToParty on, a blank party must not stop the
             // save.
             e.BillToParty = true;
             e.Party.clear();
         },
         "", ""},
        {"Shopify party", S, [](ConfigEntries &e) { e.Party = QStringLiteral("Nobody"); }, "Party does not exist.", "txtParty"},
        {"payment mode", S, [](ConfigEntries &e) { e.MPInvNo = {true, QString()}; }, "Payment Mode field cannot be blank.",
         "txtAD_MPInvNo_Val"},
        // Shopify has no order item id row, nor a city.
        {"Shopify order item id", S,
         [](ConfigEntries &e) {
             // Both values would stop another marketplace: a required field without a value fails
             // in the Amazon invoice row, and a blank city fails in the Flipkart row.
             e.OrderItemID = {true, QString()};
             e.City.clear();
         },
         "", ""},
    };
    // All three accounts are linked before the loop, because the rows switch between marketplaces
    // and each needs its account to be there when start runs.
    for (qint16 m : {A, F, S})
        link(m);
    for (const CheckCase &k : cases) {
        // Empties the recorded messages, so shown() below holds this row's messages alone.
        co().ui->clearRecords();
        frmConfigLogic logic;
        // The linked accounts have ids 9, 10 and 11 for Amazon, Flipkart and Shopify, which is 8
        // plus the marketplace code.
        logic.setEEMarketplaceID(qint16(8 + k.marketplace));
        ConfigEntries loaded;
        // start has to run before ValidateConfig, but what it loads is not used: the entries under
        // test come from entriesFor.
        logic.start(loaded);
        ConfigEntries e = entriesFor(k.marketplace);
        k.change(e);
        // A value that no check returns. A passing row expects "", so this shows that
        // ValidateConfig clears the focus on success as well as setting it on failure.
        QString focus = QStringLiteral("stale");
        const bool ok = logic.ValidateConfig(e, focus);
        // The first character of an empty C string is its terminating 0, so this expects true
        // exactly for the rows without a message.
        EXPECT_EQ(ok, *k.message == 0) << k.name;
        EXPECT_EQ(str(focus), k.focus) << k.name;
        const QStringList expected = *k.message ? QStringList{QStringLiteral("ShowSorryMsg: ") + QLatin1String(k.message) + QStringLiteral(" | Error")}
                                                : QStringList{};
        EXPECT_EQ(shown(), expected) << k.name;
    }
    // Checked after the loop, so it covers the passing rows too: a successful validation does not
    // itself save the configuration.
    EXPECT_TRUE(configRows().isEmpty()) << "the checks write nothing";
}

// Entries that are valid in themselves are refused because of the state of the series they name.
// The message quotes both the series and the user it is tagged with.
TEST_P(ConfigChecks, TaggedSaleSeriesIsRefused)
{
    link(MarketplaceCode::Amazon);
    // Series 701 is the one the entries name as 'Main' for B2C sales, so the tag must be in place
    // before ValidateConfig runs.
    co().tranServices->tagSeriesToCloudUser(701, QStringLiteral("sync1"));
    frmConfigLogic logic;
    logic.setEEMarketplaceID(9);
    ConfigEntries e;
    logic.start(e);
    // Replaces whatever start loaded; the order matters, as start would otherwise write over the
    // test's entries.
    e = entriesFor(MarketplaceCode::Amazon);
    QString focus;
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(str(focus), "txtSaleVchSeries_B2C");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ShowSorryMsg: Sales Voucher Series for B2C Transactions 'Main' is tagged with Cloud "
                                                  "Sync User 'sync1' and hence cannot be selected. | Error")});
}

// The steps build on each other: No must leave the numbering as it was, Yes then switches it, a
// deleted numbering row makes the switch fail, and turning cashback off takes that series out of
// the check.
TEST_P(ConfigChecks, NumberingQuestionAnsweredYesNoOrFailing)
{
    link(MarketplaceCode::Flipkart);
    // Each attempt uses a new logic object and clears the records after start, so shown() covers
    // the validation alone. The answer to the question is given before the call and has to survive
    // clearRecords.
    const auto attempt = [&](const ConfigEntries &e, QString &focus) {
        frmConfigLogic logic;
        logic.setEEMarketplaceID(10);
        ConfigEntries loaded;
        logic.start(loaded);
        co().ui->clearRecords();
        return logic.ValidateConfig(e, focus);
    };
    ConfigEntries e = entriesFor(MarketplaceCode::Flipkart);
    e.CashbackRequired = true;
    e.DebitNoteSeries = e.CreditNoteSeries = QStringLiteral("Main");
    // Two series are put on numbering type 1, yet one question and one answer cover both; after
    // Yes they read 2.
    exec(QStringLiteral("UPDATE config SET i1 = 1 WHERE rectype = 6 AND l1 IN (702, 705)"));
    const QString question = QStringLiteral("AskYesNo: Only 'Manual' numbering type is allowed for all the voucher series configured in "
                                            "plugin. Do you want to set numbering type as 'Manual' for all of them ? | Invalid Data !");
    QString focus = QStringLiteral("stale");
    co().ui->answerYesNo(false);
    EXPECT_FALSE(attempt(e, focus));
    // The focus held "stale" before the call, so No actively empties it rather than leaving the
    // variable alone.
    EXPECT_TRUE(focus.isEmpty()) << "No leaves the focus where it is";
    EXPECT_EQ(shown(), QStringList{question});
    EXPECT_EQ(CF::GetVchSeriesNumberingType(702), 1);

    co().ui->answerYesNo(true);
    // A Yes does not need a second save attempt: the same call switches the series and goes on to
    // succeed.
    EXPECT_TRUE(attempt(e, focus));
    EXPECT_EQ(CF::GetVchSeriesNumberingType(702), 2);
    EXPECT_EQ(CF::GetVchSeriesNumberingType(705), 2);

    // A series without a numbering row cannot be switched, and the save stops.
    exec(QStringLiteral("DELETE FROM config WHERE rectype = 6 AND l1 = 706"));
    co().ui->answerYesNo(true);
    // Series 702 and 705 are already on 2 by now, so the missing row of 706 alone brings the
    // question back, and the failed switch adds a second message.
    EXPECT_FALSE(attempt(e, focus));
    EXPECT_EQ(shown(), (QStringList{question, QStringLiteral("ShowSorryMsg: Unable to set numbering type for voucher series configured in "
                                                             "plugin to 'Manual'. | Error")}));

    // Without cashback the note series are neither tested nor switched.
    e.CashbackRequired = false;
    // No answer is set up here and the row of 706 is still missing, so passing without a message
    // shows that 706 is not looked at.
    EXPECT_TRUE(attempt(e, focus));
    EXPECT_TRUE(shown().isEmpty());
}

// The order series has a question of its own. Unlike the general numbering question, a No here
// puts the focus on the series' field.
TEST_P(ConfigChecks, ShopifyOrderSeriesIsSwitchedOnYes)
{
    link(MarketplaceCode::Shopify);
    exec(QStringLiteral("UPDATE config SET i1 = 1 WHERE rectype = 6 AND l1 = 703"));
    frmConfigLogic logic;
    logic.setEEMarketplaceID(11);
    ConfigEntries loaded;
    logic.start(loaded);
    const ConfigEntries e = entriesFor(MarketplaceCode::Shopify);
    QString focus;
    co().ui->answerYesNo(false);
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(str(focus), "txtOrderVchSeries");
    co().ui->answerYesNo(true);
    EXPECT_TRUE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(CF::GetVchSeriesNumberingType(703), 2);
    const QString q = QStringLiteral("AskYesNo: Voucher series numbering type cannot be 'Automatic' or 'Not Required' for Order Voucher "
                                     "Series. Do you want to set it to 'Manual' ? | Invalid Data !");
    // The records are not cleared between the two calls, so the list holds the question once for
    // the No and once for the Yes.
    EXPECT_EQ(shown(), (QStringList{q, q}));
}

// Three calls on the same entries: without the right to configure vouchers there is a refusal and
// no question, with it a No refuses, and a Yes opens the series settings, where the scripted
// answer switches the details on.
TEST_P(ConfigChecks, BillingDetailsWithAndWithoutRights)
{
    link(MarketplaceCode::Amazon);
    // Switches billing details off for return series 702 only, so the sale series gives no message
    // of its own.
    exec(QStringLiteral("UPDATE config SET b4 = FALSE WHERE rectype = 1 AND l1 = 702"));
    frmConfigLogic logic;
    logic.setEEMarketplaceID(9);
    ConfigEntries loaded;
    logic.start(loaded);
    const ConfigEntries e = entriesFor(MarketplaceCode::Amazon);
    const QString start = QStringLiteral("Billing/Shipping Details not enabled or incorrect GST Report Basis for B2C Return Series 'Main'.");
    QString focus;
    ws().gUserProfile.AdminDet.ConfigDet.VoucherConfig = false;
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(str(focus), "txtReturnVchSeries_B2C");
    ws().gUserProfile.AdminDet.ConfigDet.VoucherConfig = true;
    co().ui->answerYesNo(false);
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(str(focus), "txtReturnVchSeries_B2C");
    standin::SeriesSettings on;
    on.billingDetails = true;
    // The dialog opens inside ValidateConfig, so its answer must be queued before the call.
    co().app->script().answerSeriesSettings(on);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ShowSorryMsg: ") + start + QStringLiteral(" Cannot select. | Error"),
                                    QStringLiteral("AskYesNo: ") + start + QStringLiteral(" Enable now? | Confirmation"),
                                    QStringLiteral("AskYesNo: ") + start + QStringLiteral(" Enable now? | Confirmation")}));
    // The return series' dialog, not the sale series'.
    EXPECT_TRUE(co().core->calls().contains(QStringLiteral("ShowVchNumParentInVch(3,Main)")));
    // Asks for the setting again by series id, which shows that the dialog's change took effect
    // and not just that the call returned true.
    EXPECT_TRUE(CF::ValidateBillingShippingDetInVS(702));
}

TEST_P(ConfigChecks, BillToDetailsNeedEInvoicing)
{
    link(MarketplaceCode::Amazon);
    exec(QStringLiteral("UPDATE compinfo SET einvoicereq = FALSE"));
    // The update changes only the table; the company object must be loaded again before the checks
    // see that e-invoicing is off.
    ws().company().Load(QString());
    frmConfigLogic logic;
    logic.setEEMarketplaceID(9);
    ConfigEntries loaded;
    logic.start(loaded);
    ConfigEntries e = entriesFor(MarketplaceCode::Amazon);
    e.BilledToDet4B2B = true;
    // The text has a no-break space, U+00A0, between "B2B" and "Entries". Messages are compared
    // exactly, so an ordinary space there would fail the test.
    const QString rule = QStringLiteral("Pick 'Bill To' details only for B2B") + QChar(0x00A0)
                         + QStringLiteral("Entries option can not be enabled if e-Invoice is not enabled in GST Configuration.");
    QString focus;
    co().ui->answerYesNo(false);
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(str(focus), "txtBilledToDet4B2B");
    // Scripts the company setting that a Yes leads to. Afterwards EInvoiceReq() is true without
    // the test loading the company again.
    co().app->script().answerCompanySetting(true);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(logic.ValidateConfig(e, focus));
    EXPECT_TRUE(ws().company().EInvoiceReq());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("AskYesNo: ") + rule + QStringLiteral(" Do you want to enable it now ? | Confirmation"),
                                    QStringLiteral("AskYesNo: ") + rule + QStringLiteral(" Do you want to enable it now ? | Confirmation")}));
    // A user who may not change the GST configuration is told.
    exec(QStringLiteral("UPDATE compinfo SET einvoicereq = FALSE"));
    // The Yes above turned e-invoicing on, so it is switched off and loaded again before the
    // Clerk's attempt; otherwise the rule would not apply.
    ws().company().Load(QString());
    co().core->signIn(QStringLiteral("Clerk"));
    // Drops the two earlier questions, so the comparison shows that the Clerk gets the refusal
    // alone, without being asked.
    co().ui->clearRecords();
    EXPECT_FALSE(logic.ValidateConfig(e, focus));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ShowSorryMsg: ") + rule + QStringLiteral(" | Error")});
}


} // namespace

namespace {

// The rows by marketplace, and the top block's positions, which are absolute: a second Flipkart account
// loaded after a first moves nothing.
TEST_P(ConfigChecks, LayoutFollowsTheMarketplace)
{
    link(MarketplaceCode::Amazon);
    link(MarketplaceCode::Flipkart);
    link(MarketplaceCode::Shopify);
    // Works on a copy of the Flipkart account, changed in id and nickname only, so any difference
    // in layout could not come from its settings. The collection is keyed by the id as text.
    udtEEMPDet second = ws().gMarketplaces->Item(QStringLiteral("10"));
    second.EEMarketplaceID = 20;
    second.Nickname = QStringLiteral("Shop2b");
    ws().gMarketplaces->Add(second, QStringLiteral("20"));
    frmConfigLogic logic;
    ConfigEntries e;
    // Reuses one logic object across accounts, so a position carried over from an earlier layout
    // would show. The entries are reset first and stay in e after the call, which the bill-to
    // check at the end relies on.
    const auto layoutOf = [&](qint16 id) {
        e = ConfigEntries();
        logic.setEEMarketplaceID(id);
        logic.LoadMPDet(e);
        return logic.layout(e);
    };
    const ConfigLayout amazon = layoutOf(9);
    EXPECT_EQ(amazon.tops.value(QStringLiteral("txtNickname")), 960);
    EXPECT_EQ(amazon.tops.value(QStringLiteral("fraVchSeries.height")), 1695);
    EXPECT_FALSE(amazon.visible.value(QStringLiteral("txtCashbackRequired")));
    EXPECT_TRUE(amazon.visible.value(QStringLiteral("txtCity")));
    EXPECT_FALSE(amazon.visible.value(QStringLiteral("txtGSTIN")));
    EXPECT_FALSE(amazon.visible.value(QStringLiteral("txtOrderVchSeries")));

    const ConfigLayout flipkart = layoutOf(10);
    EXPECT_EQ(flipkart.tops.value(QStringLiteral("txtNickname")), 840);
    EXPECT_EQ(flipkart.tops.value(QStringLiteral("txtCashbackRequired")), 1700);
    EXPECT_TRUE(flipkart.visible.value(QStringLiteral("txtCashbackRequired")));
    EXPECT_FALSE(flipkart.visible.value(QStringLiteral("txtDebitNoteSeries"))) << "Cashback Required is No";
    // Account 20 is laid out straight after account 10. Were positions shifted from where they
    // stood, the second pass would move them again and the maps would differ.
    EXPECT_EQ(layoutOf(20).tops, flipkart.tops);

    const ConfigLayout shopify = layoutOf(11);
    EXPECT_EQ(str(shopify.marketplaceCaption), "(Shopify)");
    // Shopify uses the marketplace invoice field for the payment mode, which is why a blank one is
    // reported as Payment Mode with the focus on txtAD_MPInvNo_Val.
    EXPECT_EQ(str(shopify.mpInvNoCaption), "Payment Mode");
    EXPECT_EQ(str(shopify.orderDateCaption), "Order Date");
    for (const char *hidden : {"txtMultiGSTIN", "txtGSTIN", "lblB2C", "txtSaleVchSeries_B2C", "txtCashbackRequired", "txtCity",
                               "txtAD_OrderItemID_Req", "lblNote", "fraMCType"})
        EXPECT_FALSE(shopify.visible.value(QLatin1String(hidden))) << hidden;
    for (const char *shown : {"txtOrderVchSeries", "txtBillToParty", "txtParty", "txtChargeShipping", "txtShipping"})
        EXPECT_TRUE(shopify.visible.value(QLatin1String(shown))) << shown;
    // Create Bill To Party turns the party row into the account group row.
    e.BillToParty = true;
    // e still holds the Shopify entries from the last layoutOf call, so only BillToParty differs.
    // The layout follows the entries passed in, without another LoadMPDet.
    const ConfigLayout billTo = logic.layout(e);
    EXPECT_TRUE(billTo.visible.value(QStringLiteral("txtAccGrp")));
    EXPECT_FALSE(billTo.visible.value(QStringLiteral("txtParty")));
    EXPECT_FALSE(billTo.enabled.value(QStringLiteral("lblParty")));
}

} // namespace

namespace {
// Runs every ConfigChecks test once for each server kind, with KindName supplying the suffix of
// the test name. The TEST_P bodies do not run without an instantiation.
INSTANTIATE_TEST_SUITE_P(Servers, ConfigChecks, ServerKinds(), KindName);
} // namespace
