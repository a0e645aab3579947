// The report framework on a real company of three years, through the launchers and the stand-in engine: a
// failing year, an abort and the generation after it, an account that is not linked, the temp tables a
// report holds, Enter on a row, and what every launcher hands the engine.

#include "report_fixture.h"

#include "entry/itavowin.h"
#include "records/report_options.h"
#include "reports/csr.h"
#include "reports/csr_orders_listing.h"
#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"

using namespace vendora;
using namespace vendora::test;

namespace {

// A report screen's events object that takes everything and shows nothing.
class QuietEvents : public host::ReportEvents
{
public:
    void Starting(const QString &) override {}
    void Loading(const QString &, double) override {}
    void Loaded(const QString &) override {}
    void Closing(const QString &, host::ReportTotals &) override {}
    void GetSRRepDataWithXML(const QString &) override {}
};

class ReportRuns : public ReportCompanyWithOrders
{
protected:
    qint64 reportRows(const QString &table) { return co().reportDB()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table)->Fields(0).toLong(); }
    const QList<standin::StandinHostUI::Shown> &shown() { return co().ui->shown(); }
};

// A statement that fails in the middle year: the error reaches the engine with the report's class and
// module as its source, the open year is current again, and the screen closes with its temp tables freed.
TEST_P(ReportRuns, AFailingYearIsShownAndTheOpenYearRestored)
{
    co().core->yearPair(2023).database->Execute(QStringLiteral("DROP TABLE ecomorderbody"));
    const standin::ReportScreenShown r = fromMenu(threeYears());
    ASSERT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.error.contains(u"\nClass : CSR_Orders_Listing  ;  Module : GenerateRep\n")) << str(r.error);
    EXPECT_TRUE(r.rows.isEmpty());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown().first().member, u"ShowSorryMsg");
    EXPECT_EQ(shown().first().text, r.error);
    EXPECT_EQ(co().core->currentYear(), 2024) << "the open year is current again";
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
    // What was written before the failure stays in the first table: the first year's rows.
    EXPECT_EQ(reportRows(QStringLiteral("temp1")), 8);
}

// An abort ends the generation after the current row and still closes it; the next generation on the same
// objects starts from empty tables, zero totals and a cleared quit flag.
TEST_P(ReportRuns, AGenerationAfterAnAbortStartsAfresh)
{
    using A = standin::ReportScreenAction;
    const standin::ReportScreenShown r =
        fromMenu(threeYears(), {A{A::Kind::QuitAfterRows, 3}, A{A::Kind::Regenerate, 0}});
    EXPECT_TRUE(r.error.isEmpty()) << str(r.error);
    EXPECT_EQ(r.rowsPerGeneration, QList<int>({3, 25}));
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(r.labels.totals, QStringList({"56.00", "62419.99", "69365.01"})) << "the totals of one whole run";
    EXPECT_EQ(r.events.count(u"Closing:  "), 2) << "the aborted generation was closed too";
    EXPECT_EQ(r.events.count(u"Starting: Checking Records"), 2);
    EXPECT_EQ(reportRows(QStringLiteral("temp1")), 25) << "one run's rows, not two";
    EXPECT_EQ(co().core->currentYear(), 2024);
    EXPECT_TRUE(shown().isEmpty());
}

// An account that is not linked fails as the options reach the report, and the engine shows it.
TEST_P(ReportRuns, AnAccountThatIsNotLinkedIsShown)
{
    udtRepOptions o;
    CCommonFunctions::InitUdtRepOpt(o, false);
    o.DLLName = QStringLiteral("Vendora.ITavoWin");
    o.tmpGeneralList1 = QStringLiteral("Closed Store");
    o.ParentRepID = ScrReps::RepID::TopSellingSKU;
    o.Text1 = QStringLiteral("USB Cable");
    ScrReps::ShowOrdersListingOnEnter(o);
    ASSERT_EQ(engine().reportScreens.size(), 1);
    const QString error = engine().reportScreens.first().error;
    EXPECT_TRUE(error.startsWith(u"Run-time error 5\nCSR_Orders_Listing\n")) << str(error);
    EXPECT_TRUE(error.contains(u"\"Closed Store\" is not linked")) << str(error);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown().first().title, u"Error !");
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
    EXPECT_TRUE(engine().optionScreens.isEmpty()) << "a drill-down opens the report screen at once";
}

// The report holds its two temp tables from its creation to its end; the wrapper's moves answer False.
TEST_P(ReportRuns, TheReportHoldsItsTempTablesForItsLife)
{
    {
        auto report = std::make_shared<CSR_Orders_Listing>();
        EXPECT_EQ(report->tempTables(), QStringList({"Temp1", "Temp2"}));
        EXPECT_EQ(co().otherServices->lockedTempTables(), QList<qint16>({1, 2}));
        CSR csr;
        csr.UpdateCSR(report);
        EXPECT_EQ(csr.CSRName(), u"CSR_Orders_Listing");
        EXPECT_THROW(csr.GetRST(), RuntimeError) << "no recordset before GetReady";
        udtRepOptions o;
        CCommonFunctions::InitUdtRepOpt(o, false);
        o.tmpGeneralList1 = QStringLiteral("<<-ALL->>");
        o.AnyStartDate = day(2022, 4, 1);
        o.RepTitle = o.Caption = QStringLiteral("List of Orders");
        csr.UpdateRepOpt(udt2Xml().RepOptUdt2XML(o));
        csr.GetReady();
        csr.GenerateRep(std::make_shared<QuietEvents>());
        EXPECT_EQ(csr.GetSRRepDataCol().Count(), 25);
        EXPECT_EQ(csr.GetRST()->RecordCount(), 25);
        EXPECT_FALSE(csr.GoTop());
        EXPECT_FALSE(csr.GoBottom());
        EXPECT_TRUE(csr.ValidRecord() && csr.TempRep());
        QVariant info;
        EXPECT_NO_THROW(csr.UpdateInfoInDB(info)) << "List of Orders has UpdateInfoInDB";
        for (const auto &call : {std::function<void()>([&] { csr.SavePos(); }), std::function<void()>([&] { csr.SeekPos(); })}) {
            try {
                call();
                ADD_FAILURE() << "List of Orders has neither SavePos nor SeekPos";
            } catch (const RuntimeError &e) {
                EXPECT_EQ(e.number(), 438);
            }
        }
        // A second report gets tables of its own.
        CSR_Orders_Listing other;
        EXPECT_EQ(other.tempTables(), QStringList({"Temp3", "Temp4"}));
    }
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
}

// Enter on row n reaches the entry object of the options' DLLName with the report id, the row and the
// wrapper; with no drill-down installed it tells the user so.
TEST_P(ReportRuns, EnterOnARowReachesTheEntryObject)
{
    registerITavoWin();
    using A = standin::ReportScreenAction;
    const standin::ReportScreenShown r = fromMenu(with(threeYears(), {{336, QStringLiteral("Flipkart Store")}}), {A{A::Kind::Enter, 2}});
    EXPECT_TRUE(r.error.isEmpty()) << str(r.error);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown().first().text, u"This screen is not available yet.");

    qint16 seenId = 0;
    qint32 seenRow = 0;
    QString seenClass;
    const OnEnterDispatcher previous = setOnEnterDispatcher([&](qint16 &id, qint32 &row, host::ObjectPtr &csr, bool &grp, bool &custom) {
        seenId = id;
        seenRow = row;
        EXPECT_FALSE(grp || custom);
        auto *w = dynamic_cast<host::ReportWrapper *>(csr.get());
        ASSERT_NE(w, nullptr);
        seenClass = w->CSRName();
        // The wrapper's rows are the screen's: row 3 is the third order of the first year.
        EXPECT_EQ(w->GetSRRepDataCol().Item(row).RepFields.Item(1).toString(), u"A20220510-4CB59A-00002");
    });
    engine().clearRecords();
    fromMenu(threeYears(), {A{A::Kind::Enter, 3}});
    setOnEnterDispatcher(previous);
    EXPECT_EQ(seenId, 4504);
    EXPECT_EQ(seenRow, 3);
    EXPECT_EQ(seenClass, u"CSR_Orders_Listing");
    host::Runtime::Unregister(ITavoWin::ProgID);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportRuns, ServerKinds(), KindName);

} // namespace
