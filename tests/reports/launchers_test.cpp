// What every report launcher hands the engine: the option ids in order, with the prompts and defaults the
// options screen shows from the options XML, the report id and the common fields; the Return Analysis loop;
// the drill-down launchers; and a report whose class is not built yet.

#include "report_fixture.h"

#include "platform/xml/dom.h"
#include "reports/report_class.h"
#include "reports/scr_rep_events.h"

using namespace vendora;
using namespace vendora::test;

namespace {

// A report class of a report not built yet, for the launchers' sake: it takes the options, has no columns
// and no rows.
class StubReport : public ReportClass
{
public:
    StubReport(QString name, udtRepOptions *seen) : m_name(std::move(name)), m_seen(seen) {}

    QString className() const override { return m_name; }
    host::TempRecordsetPtr CSR_GetRST() override { return nullptr; }
    void CSR_QuitRep() override {}
    void CSR_UpdateRepOpt(const udtRepOptions &o) override { *m_seen = o; }
    Collection<udtSRFieldInfo> CSR_GetFieldsInfo() override { return {}; }
    bool CSR_GoBottom() override { return false; }
    bool CSR_GoTop() override { return false; }
    bool CSR_ValidRecord() override { return true; }
    bool CSR_TempRep() override { return true; }
    udtSRRepData CSR_GetSRRepData() override { return {}; }
    void CSR_GenerateRep(CScrRepEvents &events) override
    {
        host::ReportTotals totals;
        events.Closing(QStringLiteral(" "), totals);
    }
    void CSR_GetReady() override {}
    void CSR_UpdateFormLabelsInfo(udtRepLabelsInfo &l) override { l.RepTitle = m_seen->RepTitle; }
    void CSR_UpdateFormTotalsInfo(udtRepLabelsInfo &) override {}

private:
    QString m_name;
    udtRepOptions *m_seen;
};

const char *const kStubClasses[] = {"CSR_PaymentReco",    "CSR_SettlementSum", "CSR_SettlementSum_OnEnter",
                                    "CSR_MPWiseSales",    "CSR_TopPerformingSKU", "CSR_OrderHistory",
                                    "CSR_Profitability",  "CSR_GoodsReturnVerification", "CSR_ReturnAnalysis",
                                    "CSR_ExpenseReco"};

class Launchers : public ReportCompany
{
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        for (const char *name : kStubClasses)
            reportClasses().install(QLatin1String(name),
                                    [this, n = QString::fromLatin1(name)] { return std::make_shared<StubReport>(n, &seen); });
    }
    void TearDown() override
    {
        for (const char *name : kStubClasses)
            reportClasses().remove(QLatin1String(name));
        ReportCompany::TearDown();
    }

    // An element of the options XML.
    static QString field(const QString &xml, const char *name)
    {
        xml::Document doc;
        if (!doc.loadXML(xml))
            return QStringLiteral("(not XML)");
        const xml::Element e = doc.documentElement().selectSingleNode(QLatin1String(name));
        return e ? e.text() : QStringLiteral("(none)");
    }

    // What the options screen offered, "id prompt = value".
    static QStringList offered(const standin::ReportOptionsShown &s)
    {
        QStringList out;
        for (const standin::ReportOption &o : s.options)
            out << QStringLiteral("%1 %2 = %3").arg(o.id).arg(o.prompt, o.value);
        return out;
    }

    udtRepOptions seen;
};

struct LauncherCase
{
    const char *name;
    void (*launch)();
    qint16 repId;
    const char *title;
    QStringList offered; // in order
    bool smallFont;
};

// The defaults of the sample company: its books begin on 1 April 2022 and its last voucher of the open year
// is dated 15 April 2024.
TEST_P(Launchers, EachHandsTheEngineItsOptionIdsPromptsAndDefaults)
{
    const QString upto = QStringLiteral("659 Ignore Diff. of Amt upto Rs. = 1");
    const LauncherCase cases[] = {
        {"PaymentReco", ScrReps::ShowPaymentRecoRep, 4500, "Payment Reconciliation",
         {"294 Select Branch = <<-ALL->>", "275 Select Voucher Series Group = <<-ALL->>", "336 Select Nickname = Amazon Store",
          "4 Order Start Date = 01-04-2022", "5 Order End Date = 15-04-2024", "277 Type of Entries to be considered = <<-ALL->>",
          "400 Show Item = No", "401 Show Expense Break-up = No", upto},
         true},
        {"SettlementSummary", ScrReps::ShowSettlementSummaryRep, 4501, "Settlement Summary",
         {"336 Select Nickname = Amazon Store", "1 Payment Start Date = 01-04-2022", "2 Payment End Date = 15-04-2024"}, false},
        {"OrdersListing", ScrReps::ShowOrdersListingRep, 4504, "List of Orders",
         {"294 Select Branch = <<-ALL->>", "275 Select Voucher Series Group = <<-ALL->>", "336 Select Nickname = <<-ALL->>",
          "4 Starting Date = 01-04-2022", "5 Ending Date = 15-04-2024", "351 Consider MP Order Date / Vch. Date (O / V) = O",
          "400 Include Sale Return = No", "401 Show 'Item Amt.' as Tax Inclusive Amt. = No"},
         false},
        {"MPWiseSales", ScrReps::ShowMPWiseSalesRep, 4505, "Marketplace - Item Wise Sales",
         {"4 Starting Date = 01-04-2022", "5 Ending Date = 15-04-2024", "351 Consider MP Order Date / Vch. Date (O / V) = O",
          "400 Include Sale Return = No", "401 Show 'Item Amt.' as Tax Inclusive Amt. = No"},
         false},
        {"TopSellingSKU", ScrReps::ShowTopSellingSKURep, 4506, "Top Selling SKU",
         {"336 Select Nickname = Amazon Store", "4 Starting Date = 01-04-2022", "5 Ending Date = 15-04-2024",
          "351 Consider MP Order Date / Vch. Date (O / V) = O", "400 Include Sale Return = No",
          "352 Top SKU Basis : Qty / Amt - (Q / A) = Q", "401 Show 'Item Amt.' as Tax Inclusive Amt. = No",
          "57 Show Top Selling Items Upto = 5"},
         false},
        {"OrderIDHistory", ScrReps::ShowOrderIDHistoryRep, 4507, "Order ID History", {"302 Order ID = "}, false},
        {"Profitability", ScrReps::ShowProfitabilityRep, 4508, "Order Item Wise Profitability",
         {"336 Select Nickname = Amazon Store", "1 Starting Date = 01-04-2022", "2 Ending Date = 15-04-2024",
          "351 Consider MP Order Date / Vch. Date (O / V) = O", "400 Include Sale Return = No", "401 Include GST Amt = No",
          "295 Item's Cost Price Basis = Weighted Average", upto},
         true},
        {"GoodsReturnVerification", ScrReps::ShowGoodsReturnVerificationRep, 4509, "Goods Returned Verification",
         {"294 Select Branch = <<-ALL->>", "275 Select Voucher Series Group = <<-ALL->>", "336 Select Nickname = Amazon Store",
          "277 Type of Entries to be considered = <<-ALL->>", "1 Return Start Date = 01-04-2022", "2 Return End Date = 15-04-2024",
          "400 Show User Details = No"},
         true},
        {"ExpenseReco", ScrReps::ShowExpenseRecoRep, 4515, "Expense Reconciliation",
         {"336 Select Nickname = Amazon Store", "4 Starting Date = 01-04-2022", "5 Ending Date = 15-04-2024",
          "277 Expense Type = <<-ALL->>"},
         false},
    };
    for (const LauncherCase &c : cases) {
        SCOPED_TRACE(c.name);
        engine().clearRecords();
        c.launch(); // no answer queued: the user cancels the options screen
        ASSERT_EQ(engine().optionScreens.size(), 1);
        EXPECT_TRUE(engine().reportScreens.isEmpty());
        const standin::ReportOptionsShown &s = engine().optionScreens.first();
        EXPECT_EQ(s.repId, c.repId);
        EXPECT_EQ(offered(s), c.offered);
        const QString &x = s.xmlIn;
        EXPECT_EQ(field(x, "RepID"), QString::number(c.repId)) << "the launcher writes the report id";
        EXPECT_EQ(field(x, "Caption"), QLatin1String(c.title));
        EXPECT_EQ(field(x, "RepTitle"), QLatin1String(c.title));
        EXPECT_EQ(field(x, "DLLName"), u"Vendora.ITavoWin");
        for (const char *flag : {"ShowOnLV", "lvwAllowSorting", "UsedForScrRepOnly", "ExternalReport", "PluginReport", "DirectPrintFromGrid"})
            EXPECT_EQ(field(x, flag), u"-1") << flag;
        EXPECT_EQ(field(x, "SmallFont"), c.smallFont ? u"-1" : u"0");
        EXPECT_EQ(field(x, "ForceSmallFont"), c.smallFont ? u"-1" : u"0");
    }
    EXPECT_TRUE(co().ui->shown().isEmpty());
}

// The lists behind the list options: nicknames sorted, "<<-ALL->>" first where it is offered, Shopify left out
// of the payment reports, disabled accounts left out; the status, entry-type and expense lists.
TEST_P(Launchers, ListOptionsOfferTheirEntries)
{
    udtEEMPDet shopify;
    shopify.EEMarketplaceID = 26;
    shopify.Marketplace = MarketplaceCode::Shopify;
    shopify.Nickname = QStringLiteral("Another Shop");
    ws().gMarketplaces->Add(shopify, QStringLiteral("26"));
    udtEEMPDet disabled = shopify;
    disabled.EEMarketplaceID = 9;
    disabled.Marketplace = MarketplaceCode::Amazon;
    disabled.Nickname = QStringLiteral("Old Amazon");
    disabled.Disabled = true;
    ws().gMarketplaces->Add(disabled, QStringLiteral("9"));

    auto choices = [&](void (*launch)(), qint16 id) {
        engine().clearRecords();
        launch();
        for (const standin::ReportOption &o : engine().optionScreens.value(0).options)
            if (o.id == id)
                return o.choices;
        return QStringList{QStringLiteral("(no option)")};
    };
    EXPECT_EQ(choices(ScrReps::ShowOrdersListingRep, 336), QStringList({"<<-ALL->>", "Amazon Store", "Another Shop", "Flipkart Store"}));
    EXPECT_EQ(choices(ScrReps::ShowPaymentRecoRep, 336), QStringList({"Amazon Store", "Flipkart Store"}));
    EXPECT_EQ(choices(ScrReps::ShowTopSellingSKURep, 336), QStringList({"Amazon Store", "Another Shop", "Flipkart Store"}));
    EXPECT_EQ(choices(ScrReps::ShowPaymentRecoRep, 277),
              QStringList({"<<-ALL->>", "Reconciled", "Payment Awaited", QStringLiteral("Partially\u00a0Reconciled")}));
    EXPECT_EQ(choices(ScrReps::ShowGoodsReturnVerificationRep, 277),
              QStringList({"<<-ALL->>", "Pending For Verification", "Lost", "Fully Adjusted"}));
    EXPECT_EQ(choices(ScrReps::ShowExpenseRecoRep, 277), QStringList({"<<-ALL->>", "Commission-fees", "Closing-fees", "Courier-fees"}));
    EXPECT_EQ(choices(ScrReps::ShowOrdersListingRep, 351), QStringList({"O", "o", "V", "v"}));
    EXPECT_EQ(choices(ScrReps::ShowOrdersListingRep, 275), QStringList({"<<-ALL->>", "North"}));

    // With no link at all the nickname stays empty.
    *ws().gMarketplaces = MarketplaceCol();
    engine().clearRecords();
    ScrReps::ShowSettlementSummaryRep();
    ASSERT_EQ(engine().optionScreens.size(), 1);
    EXPECT_EQ(offered(engine().optionScreens.first()).first(), u"336 Select Nickname = ");
}

// The question is asked again after each report until it is cancelled; one options record serves every pass,
// so a field an earlier pass set stays set.
TEST_P(Launchers, ReturnAnalysisAsksAgainUntilCancelled)
{
    for (int answer : {1, 3, 0})
        co().ui->answerOption(answer);
    ScrReps::ShowReturnAnalysisRep();
    ASSERT_EQ(engine().optionScreens.size(), 2);
    const standin::ReportOptionsShown &dateWise = engine().optionScreens.at(0);
    const standin::ReportOptionsShown &marketplaceWise = engine().optionScreens.at(1);
    EXPECT_EQ(dateWise.repId, 4512);
    EXPECT_EQ(dateWise.ids, QList<qint16>({294, 275, 336, 1, 2, 400}));
    EXPECT_EQ(offered(dateWise).at(2), u"336 Select Nickname = <<-ALL->>");
    EXPECT_EQ(offered(dateWise).at(5), u"400 Show Value of Items = No");
    EXPECT_EQ(field(dateWise.xmlIn, "Caption"), u"Date-Wise Return Analysis");
    EXPECT_EQ(field(dateWise.xmlIn, "Chs1"), u"V");
    EXPECT_EQ(field(dateWise.xmlIn, "SmallFont"), u"0");
    EXPECT_EQ(marketplaceWise.repId, 4514);
    EXPECT_EQ(marketplaceWise.ids, QList<qint16>({294, 275, 262, 266}));
    EXPECT_EQ(offered(marketplaceWise).mid(2), QStringList({"262 From = April", "266 To = April"}));
    EXPECT_EQ(field(marketplaceWise.xmlIn, "RepID"), u"4514");
    EXPECT_EQ(field(marketplaceWise.xmlIn, "Caption"), u"Marketplace-Wise Return Ratio");
    EXPECT_EQ(field(marketplaceWise.xmlIn, "Chs1"), u"V") << "kept from the date-wise pass";
    EXPECT_EQ(field(marketplaceWise.xmlIn, "tmpChsList"), u"V");
    EXPECT_EQ(field(marketplaceWise.xmlIn, "SmallFont"), u"-1");
    ASSERT_EQ(co().ui->shown().size(), 3);
    EXPECT_EQ(co().ui->shown().first().text, u"Return Analysis to be shown ?");
    EXPECT_EQ(co().ui->shown().first().title, u"Return Analysis");

    // The report chosen: its options screen, then its report screen, then the question again.
    engine().clearRecords();
    co().ui->answerOption(2);
    co().ui->answerOption(0);
    engine().answerOptions({{{262, QStringLiteral("June")}, {266, QStringLiteral("August")}}, true});
    ScrReps::ShowReturnAnalysisRep();
    ASSERT_EQ(engine().reportScreens.size(), 1);
    EXPECT_EQ(engine().reportScreens.first().repId, 4513);
    EXPECT_EQ(seen.RepID, 4513);
    EXPECT_EQ(seen.StartMonth, 3);
    EXPECT_EQ(seen.StartMonthName, u"June");
    EXPECT_EQ(seen.EndMonth, 5);
    EXPECT_EQ(seen.EndMonthName, u"August");
}

TEST_P(Launchers, AReportNotBuiltYetIsNotOpened)
{
    reportClasses().remove(QStringLiteral("CSR_PaymentReco"));
    ScrReps::ShowPaymentRecoRep();
    // Inside the Return Analysis loop the message ends the loop: nothing more is asked.
    reportClasses().remove(QStringLiteral("CSR_ReturnAnalysis"));
    co().ui->answerOption(1);
    ScrReps::ShowReturnAnalysisRep();
    EXPECT_TRUE(engine().optionScreens.isEmpty());
    EXPECT_TRUE(engine().reportScreens.isEmpty());
    QStringList told;
    for (const auto &s : co().ui->shown())
        told << s.member + u' ' + s.title + u' ' + s.text;
    EXPECT_EQ(told, QStringList({"ShowSorryMsg Not Available ! This screen is not available yet.",
                                 "GetOption3 Return Analysis Return Analysis to be shown ?",
                                 "ShowSorryMsg Not Available ! This screen is not available yet."}));
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
}

// A drill-down launcher changes the id and the title of the row's options and opens the report screen at once.
TEST_P(Launchers, DrillDownsOpenTheNextReportAtOnce)
{
    udtRepOptions o;
    CCommonFunctions::InitUdtRepOpt(o, false);
    o.DLLName = QStringLiteral("Vendora.ITavoWin");
    o.SmallFont = o.ForceSmallFont = true;
    o.Bool1 = true;
    ScrReps::ShowOrderIDHistoryOnEnter(o);
    EXPECT_EQ(seen.RepID, 4502);
    EXPECT_EQ(seen.Caption, u"Order Item ID History");
    EXPECT_EQ(seen.RepTitle, seen.Caption);
    EXPECT_FALSE(seen.SmallFont || seen.ForceSmallFont);
    o.Bool1 = false;
    ScrReps::ShowOrderIDHistoryOnEnter(o);
    EXPECT_EQ(seen.Caption, u"Order ID History");
    ScrReps::ShowSettlementDetailsOnEnter(o);
    EXPECT_EQ(seen.RepID, 4503);
    EXPECT_EQ(seen.RepTitle, u"Settlement Details");
    ScrReps::ShowMonthWiseReturnOnEnter(o);
    EXPECT_EQ(seen.RepID, 4513);
    EXPECT_EQ(seen.Caption, u"Month-Wise Return Analysis");
    ASSERT_EQ(engine().reportScreens.size(), 4);
    EXPECT_EQ(engine().reportScreens.at(2).csrName, u"CSR_SettlementSum_OnEnter");
    EXPECT_EQ(engine().reportScreens.at(3).csrName, u"CSR_ReturnAnalysis");
    EXPECT_TRUE(engine().optionScreens.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, Launchers, ServerKinds(), KindName);

} // namespace
