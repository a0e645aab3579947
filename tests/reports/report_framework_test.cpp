// The report wrapper and the event relay over a report class of the test's own, without a database: what
// the wrapper forwards and converts, the members a class may lack, the row collections the engine's
// grouping, hiding and user-defined columns work on, the relay's rows, and usage tracking that fails.

#include "recordxml/report_host_double.h"

#include "reports/csr.h"
#include "reports/scr_rep_events.h"

#include "recordxml/udt2xml.h"
#include "support/maker_services.h"

#include <functional>

using namespace vendora;
using namespace vendora::test;

namespace {

// A report class that records the contract members it was called with; the optional members only when
// asked for.
class FakeReport : public ReportClass
{
public:
    // With the default, SavePos, SeekPos and UpdateInfoInDB go on to the base class, which raises
    // error 438; with true the class has them and records them like its other members.
    explicit FakeReport(bool optionalMembers = false) : m_optional(optionalMembers) {}

    // The calls in the order they arrived. The tests compare the whole list, so a member that
    // starts or stops recording itself changes what they must expect.
    QStringList calls;
    // The options last handed over, kept so that a test can see they arrived even when usage
    // tracking failed.
    udtRepOptions options;
    // What the next generation hands out. It is read anew each time, so a test may change it
    // between two generations.
    QList<udtSRRepData> rows;

    // CSRName must answer this text, and it is also the source of the 438 errors for the optional
    // members.
    QString className() const override { return QStringLiteral("CSR_Fake"); }
    host::TempRecordsetPtr CSR_GetRST() override
    {
        calls << QStringLiteral("GetRST");
        return nullptr;
    }
    void CSR_QuitRep() override { calls << QStringLiteral("QuitRep"); }
    void CSR_UpdateRepOpt(const udtRepOptions &o) override
    {
        options = o;
        calls << QStringLiteral("UpdateRepOpt ") + o.RepTitle;
    }
    Collection<udtSRFieldInfo> CSR_GetFieldsInfo() override
    {
        calls << QStringLiteral("GetFieldsInfo");
        Collection<udtSRFieldInfo> f;
        udtSRFieldInfo c;
        c.Heading = QStringLiteral("Order ID");
        c.Width = 2500;
        c.Alignment = 3;
        f.Add(c);
        return f;
    }
    void CSR_UpdateInfoInDB(QVariant &info) override
    {
        // The base's error leaves the method here, so a class without the member records nothing.
        if (!m_optional)
            ReportClass::CSR_UpdateInfoInDB(info);
        calls << QStringLiteral("UpdateInfoInDB ") + info.toString();
    }
    // The moves report True, so that the wrapper's own False shows.
    bool CSR_GoBottom() override { return record(QStringLiteral("GoBottom")); }
    bool CSR_GoTop() override { return record(QStringLiteral("GoTop")); }
    bool CSR_ValidRecord() override { return record(QStringLiteral("ValidRecord")); }
    bool CSR_TempRep() override { return record(QStringLiteral("TempRep")); }
    void CSR_SavePos() override
    {
        if (!m_optional)
            ReportClass::CSR_SavePos();
        calls << QStringLiteral("SavePos");
    }
    bool CSR_SeekPos() override
    {
        // SeekPos has a result, so the base's is returned; in practice its error ends the call
        // before anything is recorded.
        if (!m_optional)
            return ReportClass::CSR_SeekPos();
        return record(QStringLiteral("SeekPos"));
    }
    udtSRRepData CSR_GetSRRepData() override { return udtSRRepData(); }
    // Plays a whole generation: Starting, one call per row, then Closing. An error from the relay
    // is not caught, so after a row that fails neither the remaining rows nor Closing are sent.
    void CSR_GenerateRep(CScrRepEvents &events) override
    {
        calls << QStringLiteral("GenerateRep");
        events.Starting(QStringLiteral("Checking Records"));
        for (const udtSRRepData &r : std::as_const(rows))
            events.GetSRRepData(r);
        host::ReportTotals totals;
        // Shows up as the 7 in the screen's "Closing [ ] 7".
        totals[1] = 7;
        events.Closing(QStringLiteral(" "), totals);
    }
    void CSR_GetReady() override { calls << QStringLiteral("GetReady"); }
    void CSR_UpdateFormLabelsInfo(udtRepLabelsInfo &l) override
    {
        // Recording TopLabel1 proves that the caller's labels reached the class. It is then left
        // alone, while the title and the extra line are set, so the test can tell changed labels
        // from kept ones.
        calls << QStringLiteral("UpdateFormLabelsInfo ") + l.TopLabel1;
        l.RepTitle = QStringLiteral("Fake Report");
        l.AddInfo[3] = QStringLiteral("Tax Exclusive Amount");
    }
    void CSR_UpdateFormTotalsInfo(udtRepLabelsInfo &l) override
    {
        calls << QStringLiteral("UpdateFormTotalsInfo");
        l.Totals[1] = QStringLiteral("7.00");
    }

private:
    // Notes the call and answers True, so that an override can do both in one expression.
    bool record(const QString &call)
    {
        calls << call;
        return true;
    }
    bool m_optional;
};

// The report screen's events object: records every call; the row call can be made to fail.
class FakeEvents : public host::ReportEvents
{
public:
    QStringList calls;
    // While true, a row raises error 440 and is not recorded; the other calls go on as usual.
    bool failRows = false;

    void Starting(const QString &msg) override { calls << QStringLiteral("Starting ") + msg; }
    void Loading(const QString &msg, double percent) override { calls << QStringLiteral("Loading %1 %2").arg(msg).arg(percent); }
    void Loaded(const QString &msg) override { calls << QStringLiteral("Loaded ") + msg; }
    void Closing(const QString &msg, host::ReportTotals &totals) override
    {
        calls << QStringLiteral("Closing [%1] %2").arg(msg).arg(totals[1]);
    }
    // The row arrives as XML and is turned back into a record, so the entry shows the text of its
    // first field: a row "r2" is recorded as "Row r2". The failure comes first, which is why a
    // refused row leaves no entry.
    void GetSRRepDataWithXML(const QString &xml) override
    {
        if (failRows)
            throw RuntimeError(440, QStringLiteral("ReportScreen"), QStringLiteral("The grid is full."));
        calls << QStringLiteral("Row ") + udt2Xml().SRRepDataXML2Udt(xml).RepFields.Item(1).toString();
    }
    void ExportToExcel(qint32 row, qint16 sub) override { calls << QStringLiteral("ExportToExcel %1 %2").arg(row).arg(sub); }
    void ExportToXML() override { calls << QStringLiteral("ExportToXML"); }
    void UnloadScreenAfterPrinting(bool v) override { calls << QStringLiteral("UnloadScreenAfterPrinting %1").arg(v); }
    void StartExport(qint16 t) override { calls << QStringLiteral("StartExport %1").arg(t); }
    void EndExport() override { calls << QStringLiteral("EndExport"); }
    void UpdateRepOptForEReturn(const QString &xml) override
    {
        // The options also come as XML; their title is enough to show that they survived the way
        // through the relay.
        calls << QStringLiteral("UpdateRepOptForEReturn ") + udt2Xml().RepOptXML2Udt(xml, false).RepTitle;
    }
    void GenerateRepForEReturn() override { calls << QStringLiteral("GenerateRepForEReturn"); }
};

// A row of one field. The record number ties the rows of one order together, and the parent flag
// marks the row that stands for the order.
udtSRRepData row(const QString &text, qint32 recordNo, bool parent)
{
    udtSRRepData r;
    r.RepFields.Add(text);
    r.OnEnterInfo.RecordNo = recordNo;
    r.OnEnterInfo.IsParent = parent;
    return r;
}

// A collection of rows as "text" per row, "*" after a parent row.
QString texts(const Collection<udtSRRepData> &rows)
{
    QStringList out;
    // A group heading has no fields, so its text is left empty instead of asking for Item(1). It
    // is a parent, so it appears as a lone "*", while a parent row "r1" appears as "r1*".
    for (const udtSRRepData &r : rows)
        out << (r.RepFields.isEmpty() ? QString() : r.RepFields.Item(1).toString()) + (r.OnEnterInfo.IsParent ? QStringLiteral("*") : QString());
    return out.join(u' ');
}

// Joins the three parts the tests look at: a report class with four known rows, the wrapper that
// holds it, and the events object of the screen that receives the rows. Nothing is generated in
// SetUp, so a test can first change the rows, make the screen fail or call the wrapper alone.
class ReportFramework : public ReportXmlTest
{
protected:
    void SetUp() override
    {
        ReportXmlTest::SetUp();
        report = std::make_shared<FakeReport>();
        // Two orders of two rows each: the first row of each is its parent.
        report->rows = {row(QStringLiteral("r1"), 1, true), row(QStringLiteral("r2"), 1, false),
                        row(QStringLiteral("r3"), 2, true), row(QStringLiteral("r4"), 2, false)};
        csr = std::make_shared<CSR>();
        // The wrapper must hold a report before it is used; without one even CSRName raises an
        // error.
        csr->UpdateCSR(report);
        events = std::make_shared<FakeEvents>();
    }

    // Runs the class through the wrapper and a relay, which fills the row collection and the
    // screen's calls.
    void generate() { csr->GenerateRep(events); }

    std::shared_ptr<FakeReport> report;
    std::shared_ptr<CSR> csr;
    std::shared_ptr<FakeEvents> events;
};

// What the engine's grouping, hiding and user-defined columns do to the row collections, from the four rows
// of one generation.
TEST_F(ReportFramework, GroupHiddenAndCustomColumnRows)
{
    struct Case
    {
        const char *name;
        std::function<void(CSR &)> act;
        // The expected rows, group rows and custom column rows after the action, in the notation
        // of texts().
        const char *rows, *group, *custom;
    };
    // Makes a step that adds one row to the group rows. The key is the number of the row to copy,
    // and an empty key makes a heading instead; custom takes the row from the custom column rows
    // rather than from the generated ones. The position counts only in stuff mode.
    auto group = [](const char *key, bool stuff, qint32 pos, bool custom) {
        return [=](CSR &w) {
            // The wrapper takes its arguments by reference, and what a lambda captures by value is
            // const, so each run hands over fresh local copies.
            qint32 org = 99, p = pos;
            QString k = QString::fromLatin1(key);
            bool s = stuff, c = custom;
            w.UpdateSRRepDataForGroup(org, k, s, p, c);
        };
    };
    // Makes a step that adds one row to the custom column rows. For a user-defined column rc is
    // compared with record numbers, not row positions: 2 finds r3, the parent of record 2, though
    // r2 is the second row.
    auto customCol = [](bool userDefined, qint32 rc) {
        return [=](CSR &w) {
            bool u = userDefined;
            qint32 r = rc;
            w.UpdateSRRepDataCol4CustomCol(u, r);
        };
    };
    // Runs two steps on the same wrapper, the first one's result being the start of the second;
    // nested, it gives three steps.
    auto then = [](std::function<void(CSR &)> a, std::function<void(CSR &)> b) {
        return [=](CSR &w) {
            a(w);
            b(w);
        };
    };
    // For example, key "3" copies r3* into the group rows as plain r3, while the generated row
    // keeps its parent mark. With r2 already in the group, stuffing r4 at 1 gives "r4 r2", and at
    // 9, past the only row, it gives "r2 r4". An rc of 3 is within the four rows but no record has
    // that number, so nothing is added; 9 is past them, so the last row, r4, is copied.
    const Case cases[] = {
        {"RowOfTheKeyJoinsTheGroupAsAChild", group("3", false, 0, false), "r1* r2 r3* r4", "r3", ""},
        {"NoKeyMakesAGroupHeading", group("", false, 0, false), "r1* r2 r3* r4", "*", ""},
        {"StuffModeInsertsAtThePosition", then(group("2", false, 0, false), group("4", true, 1, false)), "r1* r2 r3* r4", "r4 r2", ""},
        {"StuffModePastTheEndAppends", then(group("2", false, 0, false), group("4", true, 9, false)), "r1* r2 r3* r4", "r2 r4", ""},
        {"UserDefinedRowCopiesTheParentOfItsRecordAsAChild", customCol(true, 2), "r1* r2 r3* r4", "", "r3"},
        {"UserDefinedRowWithoutAParentAddsNothing", customCol(true, 3), "r1* r2 r3* r4", "", ""},
        {"NotUserDefinedCopiesTheLastRowWhateverRC", customCol(false, 1), "r1* r2 r3* r4", "", "r4"},
        {"RCPastTheRowsCopiesTheLastRow", customCol(true, 9), "r1* r2 r3* r4", "", "r4"},
        {"GroupRowsFromTheCustomColumns", then(customCol(false, 0), group("1", false, 0, true)), "r1* r2 r3* r4", "r4", "r4"},
        {"DeleteSubDetailRemovesAGroupRow",
         then(then(group("1", false, 0, false), group("2", false, 0, false)),
              [](CSR &w) {
                  // Positions start at 1: of the group rows r1 and r2, the first goes and r2
                  // stays.
                  qint32 pos = 1;
                  w.DeleteSubDetailEntryFromGrpCol(pos);
              }),
         "r1* r2 r3* r4", "r2", ""},
        {"InitEmptiesTheGroupAndCustomRows",
         then(then(group("1", false, 0, false), customCol(false, 0)),
              [](CSR &w) {
                  // Group rows and custom column rows are separate collections, each with its own
                  // call to empty it; the generated rows stay.
                  w.InitSRRepDataGrpCol();
                  w.InitSRRepDataGrpCol4CustomCol();
              }),
         "r1* r2 r3* r4", "", ""},
        {"HiddenRowShownAgainAtItsPlace",
         [](CSR &w) {
             qint32 at = 2;
             QString key = QStringLiteral("K2");
             bool c = false;
             // Hiding stores the row under its key but leaves it in the collection, and a second
             // call takes it out. The order matters: after the removal, position 2 would already
             // be r3.
             w.HideEntry(at, key, c);
             w.RemoveEntryFromSRRepData(at, c);
             EXPECT_EQ(texts(w.GetSRRepDataCol()), u"r1* r3* r4") << "removed";
             w.ShowEntry(at, key, c);
             // The key is gone from the hidden rows now.
             EXPECT_THROW(w.ShowEntry(at, key, c), RuntimeError);
         },
         "r1* r2 r3* r4", "", ""},
        {"ShownAtAnotherPlace",
         [](CSR &w) {
             // Once r1 is removed three rows are left, so position 4 is just past the end and the
             // row comes back as the last one.
             qint32 row = 1, at = 4;
             QString key = QStringLiteral("K1");
             bool c = false;
             w.HideEntry(row, key, c);
             w.RemoveEntryFromSRRepData(row, c);
             w.ShowEntry(at, key, c);
         },
         "r2 r3* r4 r1*", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The collections live in the wrapper, so each case gets a new one and a generation of its
        // own; rows grouped or hidden by an earlier case cannot leak into it.
        csr = std::make_shared<CSR>();
        csr->UpdateCSR(report);
        generate();
        c.act(*csr);
        EXPECT_EQ(texts(csr->GetSRRepDataCol()), QLatin1String(c.rows));
        EXPECT_EQ(texts(csr->GetSRRepDataColGrp()), QLatin1String(c.group));
        EXPECT_EQ(texts(csr->GetSRRepDataCol4CustomCol()), QLatin1String(c.custom));
    }
}

TEST_F(ReportFramework, ShowingAKeyThatWasNeverHiddenFails)
{
    generate();
    qint32 at = 1;
    QString key = QStringLiteral("never");
    bool c = false;
    try {
        csr->ShowEntry(at, key, c);
        FAIL() << "a key that is not hidden has position 0";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
    }
    // The failed call must not have touched the rows.
    EXPECT_EQ(texts(csr->GetSRRepDataCol()), u"r1* r2 r3* r4");
    // Hiding is kept per generation's preparation: GetReady forgets the hidden rows.
    key = QStringLiteral("K");
    // The row is only stored here, not removed. The key is therefore known until GetReady, and the
    // error below can come only from GetReady having dropped it.
    csr->HideEntry(at, key, c);
    csr->GetReady();
    EXPECT_THROW(csr->ShowEntry(at, key, c), RuntimeError);
}

// The engine's calls reach the class by the member's name and come back converted; the moves answer False
// whatever the class did, the optional members a class lacks raise 438.
TEST_F(ReportFramework, WrapperForwardsToTheClass)
{
    EXPECT_EQ(csr->CSRName(), u"CSR_Fake");
    EXPECT_FALSE(csr->GoTop());
    EXPECT_FALSE(csr->GoBottom());
    // Unlike the moves, these two pass on the class's own answer.
    EXPECT_TRUE(csr->ValidRecord());
    EXPECT_TRUE(csr->TempRep());
    csr->QuitRep();
    EXPECT_EQ(csr->GetRST(), nullptr);
    csr->GetReady();

    // The wrapper returns the columns as XML, so they are read back before they are compared.
    const udtSRFieldInfo column = udt2Xml().SRFieldInfoXML2Col(csr->GetFieldsInfo()).Item(1);
    EXPECT_EQ(column.Heading, u"Order ID");
    EXPECT_EQ(column.Width, 2500);

    udtRepLabelsInfo in;
    in.TopLabel1 = QStringLiteral("From");
    // One string serves both ways: it goes in as the labels' XML, and the wrapper replaces it with
    // the XML of what the class made of them. The totals call further down continues with the same
    // string.
    QString labels = udt2Xml().RepLabelsInfoUdt2XML(in);
    csr->UpdateFormLabelsInfo(labels);
    const udtRepLabelsInfo out = udt2Xml().RepLabelsInfoXML2Udt(labels);
    EXPECT_EQ(out.RepTitle, u"Fake Report");
    EXPECT_EQ(out.AddInfo[3], u"Tax Exclusive Amount");
    EXPECT_EQ(out.TopLabel1, u"From") << "what the class did not change comes back";
    csr->UpdateFormTotalsInfo(labels);
    EXPECT_EQ(udt2Xml().RepLabelsInfoXML2Udt(labels).Totals[1], u"7.00");

    // The wrapper's own row: nothing fills it.
    EXPECT_TRUE(udt2Xml().SRRepDataXML2Udt(csr->GetSRRepData()).RepFields.isEmpty());
    // Exactly the calls made above, in their order. CSRName is missing because the fake class does
    // not record being asked for its name.
    EXPECT_EQ(report->calls, QStringList({"GoTop", "GoBottom", "ValidRecord", "TempRep", "QuitRep", "GetRST", "GetReady",
                                          "GetFieldsInfo", "UpdateFormLabelsInfo From", "UpdateFormTotalsInfo"}));

    QVariant info = QStringLiteral("x");
    for (const auto &[name, call] : std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"SavePos", [&] { csr->SavePos(); }},
             {"SeekPos", [&] { csr->SeekPos(); }},
             {"UpdateInfoInDB", [&] { csr->UpdateInfoInDB(info); }}}) {
        try {
            call();
            // Does not leave the test as FAIL would, so the remaining members are still tried.
            ADD_FAILURE() << name << " reached a class without it";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), 438) << name;
            EXPECT_EQ(e.source(), u"CSR_Fake") << name;
        }
    }
    auto full = std::make_shared<FakeReport>(true);
    // The same wrapper can be given another report; from here on its calls go to the new one.
    csr->UpdateCSR(full);
    csr->SavePos();
    EXPECT_FALSE(csr->SeekPos()) << "the class's True is not passed on";
    csr->UpdateInfoInDB(info);
    EXPECT_EQ(full->calls, QStringList({"SavePos", "SeekPos", "UpdateInfoInDB x"}));

    auto empty = std::make_shared<CSR>();
    EXPECT_THROW(empty->CSRName(), RuntimeError) << "no report held";
    // The rows belong to the relay of a generation, so before the first one there is no collection
    // to return, not even an empty one.
    EXPECT_THROW(empty->GetSRRepDataCol(), RuntimeError) << "no generation yet";
}

// The relay keeps a row before it hands it on, so a row the screen failed to take is still row n.
TEST_F(ReportFramework, RelayKeepsTheRowWhenTheScreenFails)
{
    events->failRows = true;
    try {
        generate();
        FAIL() << "the screen's failure reaches the report";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 440);
    }
    // r1 was kept before the screen refused it, and r2 was never sent because the error ended the
    // generation.
    EXPECT_EQ(texts(csr->GetSRRepDataCol()), u"r1*");
    // No row, as the refusal came before the entry, and no Closing either.
    EXPECT_EQ(events->calls, QStringList({"Starting Checking Records"}));

    // A generation has a relay of its own: the next one holds only its rows.
    events->failRows = false;
    // Without r1 in the new generation, a row left over from the failed one would show at once.
    report->rows.removeFirst();
    generate();
    EXPECT_EQ(texts(csr->GetSRRepDataCol()), u"r2 r3* r4");
    // Skips the Starting entry of the failed generation, since the screen's list runs on across
    // both.
    EXPECT_EQ(events->calls.mid(1),
              QStringList({"Starting Checking Records", "Row r2", "Row r3", "Row r4", "Closing [ ] 7"}));
}

TEST_F(ReportFramework, RelayForwardsAndIgnoresWhatItShould)
{
    // The relay is used on its own here, without a wrapper or a report class behind it.
    CScrRepEvents relay;
    relay.UpdateEvents(events);
    relay.Loading(QStringLiteral("Generating List of Orders"), 12.5);
    relay.Loaded(QStringLiteral("done"));
    relay.ExportToExcel(3, 1);
    relay.ExportToXML();
    relay.UnloadScreenAfterPrinting(true);
    relay.StartExport(2);
    relay.EndExport();
    udtRepOptions o = defaults();
    o.RepTitle = QStringLiteral("List of Orders");
    relay.UpdateRepOptForEReturn(o);
    relay.GenerateRepForEReturn();
    // This call and the next must leave no entry in the list compared below.
    relay.RaiseError(QStringLiteral("ignored"));
    relay.CustomRepActionOnEnter(4, o);
    EXPECT_EQ(events->calls,
              QStringList({"Loading Generating List of Orders 12.5", "Loaded done", "ExportToExcel 3 1", "ExportToXML",
                           "UnloadScreenAfterPrinting 1", "StartExport 2", "EndExport", "UpdateRepOptForEReturn List of Orders",
                           "GenerateRepForEReturn"}));
    // Only rows handed to the relay are kept; the calls it merely forwards add none.
    EXPECT_TRUE(relay.GetSRRepDataCol().isEmpty());

    CScrRepEvents notAScreen;
    // An object that is not a report screen is accepted at first; the error comes with the first
    // call that needs a member of the screen.
    notAScreen.UpdateEvents(std::make_shared<FakeReport>());
    try {
        notAScreen.Starting(QStringLiteral("x"));
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 438);
    }
}

// UpdateRepOpt sends one usage-tracking call, and a failing tracking service changes nothing for the report.
class ReportTracking : public ReportFramework
{
protected:
    void SetUp() override
    {
        ReportFramework::SetUp();
        ws().gEEAccDet.EE_EmailID = QStringLiteral("ee@example.in");
    }

    // UpdateRepOpt takes the options as XML, so the record is converted here.
    QString options(const QString &title)
    {
        udtRepOptions o = defaults();
        o.RepTitle = title;
        o.tmpGeneralList1 = QStringLiteral("<<-ALL->>");
        return udt2Xml().RepOptUdt2XML(o);
    }

    // Must stay above the two references, which are bound to its members: members are initialized
    // in the order they are declared.
    MakerServicesOnLoopback maker;
    makerweb::Server &server = maker.server;
    std::shared_ptr<makerweb::AccountStore> &store = maker.store;
};

TEST_F(ReportTracking, OneCallPerOptionsAndNoneOfItsFailuresStopTheReport)
{
    csr->UpdateRepOpt(options(QStringLiteral("List of Orders")));
    // Ends the test if nothing was tracked, because first() needs a list that is not empty.
    ASSERT_EQ(store->tracking().size(), 1);
    EXPECT_EQ(store->tracking().first().ModuleName, u"Reports");
    EXPECT_EQ(store->tracking().first().ModuleSubName, u"List of Orders");
    EXPECT_EQ(store->tracking().first().Ctr, 1);
    // The angle brackets must come through the XML unchanged.
    EXPECT_EQ(csr->GetRepOpt().tmpGeneralList1, u"<<-ALL->>");

    for (makerweb::Fault fault : {makerweb::Fault::ServerError, makerweb::Fault::BlockingPage}) {
        server.setFault(makerweb::Server::MarketplacePath, 3025, fault);
        EXPECT_NO_THROW(csr->UpdateRepOpt(options(QStringLiteral("Top Selling SKU"))));
        EXPECT_EQ(report->options.RepTitle, u"Top Selling SKU") << "the class has the options all the same";
    }
    // Still the one call from before the faults: the two that failed were not stored.
    EXPECT_EQ(store->tracking().size(), 1);
    EXPECT_TRUE(ui->shown().isEmpty()) << "nothing is told to the user";
    // The report also still runs after the failures and gives its four rows.
    generate();
    EXPECT_EQ(csr->GetSRRepDataCol().Count(), 4);
}

} // namespace
