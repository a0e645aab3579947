// The stand-in host's report engine over a sample company on both servers: the temp tables' batched
// writes, the options screen's rules and its window, and the report screen driving a wrapper of the test's
// own through real keys (abort while generating, generate again, Enter on a row, a failing member).

#include "support/active_company.h"
#include "support/screen_driver.h"
#include "tavo/report_engine.h"
#include "tavo/standin_host_ui.h"

#include "host/report_engine.h"
#include "platform/xml/dom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace vendora;
using namespace vendora::standin;

namespace {

class ReportEngine : public test::ActiveCompany
{
protected:
    // The queue's length is not part of the general database interface, hence the cast; being a
    // cast to a reference, it throws if the report database is of another class.
    ReportDatabase &reportDb() { return dynamic_cast<ReportDatabase &>(*co().reportDB()); }
    qint64 rowsSeenElsewhere(const QString &table)
    {
        // The server's own connection: what another reader of the table sees, without the queue written.
        return co().reportConnection()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table)->Fields(0).toLong();
    }
};

// Added rows wait in the report database's queue and are written together before the next statement: a
// report's thousands of rows cost a statement per hundreds of rows, and every read sees them.
TEST_P(ReportEngine, TempRowsAreWrittenTogetherBeforeTheNextRead)
{
    // The lock yields a number that names the table, so 7 would mean Temp7, and the same number is
    // handed back at the end to release it.
    const qint16 n = co().otherServices->LockTempTabel();
    const QString table = QStringLiteral("Temp%1").arg(n);
    host::TempRecordsetPtr rs = co().otherServices->GetTempRST(table);
    for (int i = 1; i <= 1200; ++i) {
        rs->AddNew();
        rs->setField(QStringLiteral("C1"), QStringLiteral("order %1").arg(i));
        rs->setField(QStringLiteral("D1"), i * 1.5);
        rs->Update();
    }
    // This has to be checked before anything is read through the report database, because such a
    // read empties the queue.
    EXPECT_EQ(reportDb().queuedRows(), 1200);
    EXPECT_EQ(rowsSeenElsewhere(table), 0) << "nothing written yet";
    // A read through the report database writes the queue first, in one transaction.
    auto sum = co().reportDB()->OpenRecordset(QStringLiteral("select top 1 count(*) as n, sum(d1) as s from ") + table);
    EXPECT_EQ(sum->Fields(QStringLiteral("n")).toLong(), 1200);
    // The sum of 1 to 1200 is 720600, and times 1.5 that makes 1080900. Multiples of one half are
    // exact in a double, so no rounding blurs a lost or doubled row.
    EXPECT_DOUBLE_EQ(sum->Fields(QStringLiteral("s")).toDouble(), 1.5 * 1200 * 1201 / 2);
    EXPECT_EQ(reportDb().queuedRows(), 0);
    EXPECT_EQ(rowsSeenElsewhere(table), 1200);
    // The recordset reads them back in the order they were added.
    rs->Requery();
    ASSERT_EQ(rs->RecordCount(), 1200);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("C1")).toText(), u"order 1200");
    co().otherServices->ReleaseTempTabel(n);
}

// A batch the engine refuses is written not at all, and the failure reaches the statement that wrote it.
TEST_P(ReportEngine, ARefusedBatchWritesNothing)
{
    const qint16 n = co().otherServices->LockTempTabel();
    const QString table = QStringLiteral("Temp%1").arg(n);
    host::TempRecordsetPtr rs = co().otherServices->GetTempRST(table);
    // Only the middle row is too long. The good rows on both sides of it show that neither the
    // part before the failure nor the part after it is kept.
    for (const QString &text : {QStringLiteral("fits"), QString(300, u'x'), QStringLiteral("fits too")}) {
        rs->AddNew();
        rs->setField(QStringLiteral("C1"), text);
        rs->Update();
    }
    // Update() merely queues, so the error appears here, at the first read, and not at the row
    // that caused it.
    EXPECT_THROW(rs->RecordCount(), RuntimeError) << "the read writes the queue first, and the text is too long";
    // If the bad row stayed in the queue, the Requery() below would try to write it again and fail
    // in the same way.
    EXPECT_EQ(reportDb().queuedRows(), 0) << "the refused rows are dropped";
    EXPECT_EQ(rowsSeenElsewhere(table), 0);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 0);
    co().otherServices->ReleaseTempTabel(n);
}

// ---- The options screen

// Options XML as a launcher writes it (the elements the screen reads).
QString launcherOptions()
{
    // The escaped entries read as <<-ALL->> once parsed. Yes/no values are stored as -1 and 0, and
    // months as numbers counted from April, so StartMonth 1 is April.
    return QStringLiteral(
        "<RepOptions><RepID>0</RepID><Caption>List of Orders</Caption><DLLName>Vendora.ITavoWin</DLLName>"
        "<AnyStartDate>01-04-2023</AnyStartDate><AnyEndDate>15-04-2024</AnyEndDate><strAnyStartDate>Starting Date</strAnyStartDate>"
        "<strAnyEndDate>Ending Date</strAnyEndDate><tmpGeneralList1>&lt;&lt;-ALL-&gt;&gt;</tmpGeneralList1>"
        "<strGeneralList1>Select Nickname</strGeneralList1><GeneralList1Col><GenItem1>&lt;&lt;-ALL-&gt;&gt;</GenItem1>"
        "<GenItem1>Amazon Store</GenItem1></GeneralList1Col><Chs1>O</Chs1><tmpChsList>OoVv</tmpChsList>"
        "<strChs1>Consider MP Order Date / Vch. Date (O / V)</strChs1><Bool1>0</Bool1><strBool1>Include Sale Return</strBool1>"
        "<Bool2>-1</Bool2><strBool2>Show 'Item Amt.' as Tax Inclusive Amt.</strBool2><tmpBranchCode>0</tmpBranchCode>"
        "<strBranchName>Select Branch</strBranchName><tmpVchSeriesGrpCode>0</tmpVchSeriesGrpCode>"
        "<strVchSeriesGrp>Select Voucher Series Group</strVchSeriesGrp><StartMonth>1</StartMonth><EndMonth>1</EndMonth>"
        "<strStartMonthName>From</strStartMonthName><strEndMonthName>To</strEndMonthName><Int1>5</Int1>"
        "<strInt1>Show Top Selling Items Upto</strInt1></RepOptions>");
}

// Keeps the order of the list, which is also the order in which the screen offers the options.
Collection<qint16> ids(std::initializer_list<qint16> list)
{
    Collection<qint16> c;
    for (qint16 id : list)
        c.Add(id);
    return c;
}

// A missing element gives "(none)" and not an empty text, so a test expecting an empty BranchName
// fails if the element was never written.
QString element(const QString &xml, const char *name)
{
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(xml));
    const xml::Element e = doc.documentElement().selectSingleNode(QLatin1String(name));
    return e ? e.text() : QStringLiteral("(none)");
}

TEST_P(ReportEngine, OptionsScreenOffersTheIdsInOrderAndWritesTheAnswersIntoTheXml)
{
    // The ids are deliberately out of numeric order, to show that the caller's order wins. 999
    // stands for an id the editor does not know: it is still listed, with a made-up prompt and no
    // value.
    ReportOptionsEditor editor(co().core, ids({294, 275, 336, 4, 5, 351, 400, 401, 262, 266, 57, 999}), launcherOptions());
    QStringList offered;
    for (const ReportOption &o : editor.options())
        offered << QStringLiteral("%1 %2 = %3 [%4]").arg(o.id).arg(o.prompt, o.value, o.choices.join(u','));
    // North does not occur in the options XML, while Amazon Store does: the choices of 275 are not
    // limited to what the launcher wrote.
    EXPECT_EQ(offered, QStringList({"294 Select Branch = <<-ALL->> [<<-ALL->>]", "275 Select Voucher Series Group = <<-ALL->> [<<-ALL->>,North]",
                                    "336 Select Nickname = <<-ALL->> [<<-ALL->>,Amazon Store]", "4 Starting Date = 01-04-2023 []",
                                    "5 Ending Date = 15-04-2024 []", "351 Consider MP Order Date / Vch. Date (O / V) = O [O,o,V,v]",
                                    "400 Include Sale Return = No []", "401 Show 'Item Amt.' as Tax Inclusive Amt. = Yes []",
                                    "262 From = April [April,May,June,July,August,September,October,November,December,January,February,March]",
                                    "266 To = April [April,May,June,July,August,September,October,November,December,January,February,March]",
                                    "57 Show Top Selling Items Upto = 5 []", "999 Option 999 =  []"}));

    struct Refusal
    {
        qint16 id;
        const char *text;
    };
    // Several of these are near misses: 31-02-2024 has the right form but is no real day,
    // 2024-04-01 is a real day in the wrong order, OV joins two letters that are valid singly, and
    // Apr is not the full month name.
    for (const Refusal &r : {Refusal{4, "31-02-2024"}, Refusal{4, "2024-04-01"}, Refusal{336, "Flipkart Store"}, Refusal{351, "X"},
                             Refusal{351, "OV"}, Refusal{400, "maybe"}, Refusal{57, "five"}, Refusal{262, "Apr"}, Refusal{999, "1"}}) {
        QString err;
        EXPECT_FALSE(editor.setValueOf(r.id, QLatin1String(r.text), err)) << r.id << " " << r.text;
        EXPECT_FALSE(err.isEmpty());
    }
    QString err;
    // Input is taken more loosely than it is written: 5-6-2023 is read day first and comes out as
    // 05-06-2023, and a lower-case "no" is accepted.
    for (const auto &[id, text] : std::initializer_list<std::pair<qint16, const char *>>{
             {275, "North"}, {336, "Amazon Store"}, {4, "5-6-2023"}, {351, "v"}, {400, "Yes"}, {401, "no"}, {262, "June"}, {266, "March"}, {57, "10"}})
        EXPECT_TRUE(editor.setValueOf(id, QLatin1String(text), err)) << id << " " << err.toStdString();
    // The report id given here replaces the RepID 0 of the launcher's XML.
    const QString xml = editor.xml(4504);
    EXPECT_EQ(element(xml, "RepID"), u"4504");
    // A picked entry is written as both code and name. The branch, left at <<-ALL->>, is written
    // as code 0 with an empty name, not with the text shown on the screen.
    EXPECT_EQ(element(xml, "tmpVchSeriesGrpCode"), u"1001");
    EXPECT_EQ(element(xml, "VchSeriesGrpName"), u"North");
    EXPECT_EQ(element(xml, "tmpBranchCode"), u"0");
    EXPECT_EQ(element(xml, "BranchName"), u"");
    EXPECT_EQ(element(xml, "tmpGeneralList1"), u"Amazon Store");
    EXPECT_EQ(element(xml, "AnyStartDate"), u"05-06-2023");
    EXPECT_EQ(element(xml, "AnyEndDate"), u"15-04-2024");
    EXPECT_EQ(element(xml, "Chs1"), u"v");
    EXPECT_EQ(element(xml, "Bool1"), u"-1");
    EXPECT_EQ(element(xml, "Bool2"), u"0");
    // Counted from April as 1, June is 3 and March is 12; calendar numbers would give 6 and 3.
    EXPECT_EQ(element(xml, "StartMonth"), u"3");
    EXPECT_EQ(element(xml, "StartMonthName"), u"June");
    EXPECT_EQ(element(xml, "EndMonth"), u"12");
    EXPECT_EQ(element(xml, "EndMonthName"), u"March");
    EXPECT_EQ(element(xml, "Int1"), u"10");
    EXPECT_EQ(element(xml, "Caption"), u"List of Orders") << "what the screen does not offer stays";

    // The root element is checked in the constructor, so XML of another kind fails before a screen
    // can be shown.
    EXPECT_THROW(ReportOptionsEditor(co().core, ids({4}), QStringLiteral("<NotOptions/>")), RuntimeError);
}

// The window: a box per option in order, keys change them, a refused value is told on the screen and the
// focus goes to its box; OK writes the answers.
TEST_P(ReportEngine, OptionsWindowTakesTheAnswersFromTheKeyboard)
{
    ReportOptionsEditor editor(co().core, ids({336, 4, 351, 400}), launcherOptions());
    ReportOptionsDialog dialog(editor, QStringLiteral("List of Orders"));
    test::ScreenDriver d(&dialog);
    ASSERT_TRUE(d.show());
    // The boxes are named "Option" plus the id. Keys sent before the first box has the focus would
    // be lost or land elsewhere, so the test waits for it.
    ASSERT_TRUE(d.waitForFocus(QStringLiteral("Option336")));
    d.press(Qt::Key_Down); // the next nickname
    d.press(Qt::Key_Tab);
    d.type(QStringLiteral("31-13-2023")); // Tab selected the date, so typing replaces it
    d.press(Qt::Key_Tab);
    d.type(QStringLiteral("v"));
    d.press(Qt::Key_Tab);
    // Space ticks the check box, turning the launcher's Bool1 from 0 to -1.
    d.press(Qt::Key_Space);
    d.screenshot(QStringLiteral("standin"), QStringLiteral("report-options"), QStringLiteral("answered"));
    // Month 13 got through the typing and the Tab key; it is refused only when OK collects the
    // answers.
    d.click(QStringLiteral("cmdOK"));
    EXPECT_TRUE(dialog.isVisible()) << "the date is refused";
    EXPECT_TRUE(d.find<QLabel>(QStringLiteral("lblError"))->text().contains(u"is not a date")) << d.find<QLabel>(QStringLiteral("lblError"))->text().toStdString();
    EXPECT_TRUE(d.waitForFocus(QStringLiteral("Option4")));
    d.screenshot(QStringLiteral("standin"), QStringLiteral("report-options"), QStringLiteral("refused"));
    // Selecting the whole text first makes the typed date replace the refused one, whether or not
    // the returning focus selected it.
    d.press(Qt::Key_A, Qt::ControlModifier);
    d.type(QStringLiteral("01-12-2023"));
    d.press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString xml = editor.xml(4504);
    // The nickname, letter and tick were entered before the refusal and must survive it without
    // being entered again.
    EXPECT_EQ(element(xml, "tmpGeneralList1"), u"Amazon Store");
    EXPECT_EQ(element(xml, "AnyStartDate"), u"01-12-2023");
    EXPECT_EQ(element(xml, "Chs1"), u"v");
    EXPECT_EQ(element(xml, "Bool1"), u"-1");
}

// ---- The report screen

// A wrapper of the test's own: rows handed over one by one with progress after each, so a key can come in
// the middle; it records what the screen called.
class SlowWrapper : public host::Object, public host::ReportWrapper
{
public:
    // Holds the calls in the order they came, some with their argument, so that the tests can
    // check both sequence and number.
    QStringList calls;
    int rowsPerRun = 400;
    bool failReady = false;
    // Set by QuitRep() while GenerateRep() is still on the stack of the same thread, and looked at
    // before the next row. A plain bool is enough because no second thread takes part.
    bool quit = false;
    // Three getters return a reference to this one empty collection, so it has to live as long as
    // the wrapper.
    Collection<udtSRRepData> none;

    QString CSRName() const override { return QStringLiteral("CSR_Slow"); }
    Collection<udtSRRepData> &GetSRRepDataCol() override { return none; }
    Collection<udtSRRepData> &GetSRRepDataColGrp() override { return none; }
    Collection<udtSRRepData> &GetSRRepDataCol4CustomCol() override { return none; }
    udtRepOptions GetRepOpt() const override { return {}; }
    host::TempRecordsetPtr GetRST() override { return nullptr; }
    void QuitRep() override
    {
        calls << QStringLiteral("QuitRep");
        quit = true;
    }
    void UpdateRepOpt(const QString &xml) override { calls << QStringLiteral("UpdateRepOpt ") + element(xml, "RepID"); }
    QString GetFieldsInfo() override
    {
        calls << QStringLiteral("GetFieldsInfo");
        return QStringLiteral("<SRFieldInfo><SRFld><Heading>Order ID</Heading><Width>2500</Width><Alignment>3</Alignment></SRFld>"
                              "<SRFld><Heading>Item Name</Heading><Width>1800</Width><Alignment>1</Alignment></SRFld>"
                              "<SRFld><Heading>Item Amt.</Heading><Width>1800</Width><Alignment>2</Alignment>"
                              "<ShowTotal>-1</ShowTotal><DataType>5</DataType></SRFld></SRFieldInfo>");
    }
    void UpdateInfoInDB(QVariant &) override {}
    bool GoBottom() override { return false; }
    bool GoTop() override { return false; }
    bool ValidRecord() override { return true; }
    bool TempRep() override { return true; }
    void SavePos() override {}
    bool SeekPos() override { return false; }
    QString GetSRRepData() override { return QString(); }
    void GenerateRep(const host::ObjectPtr &events) override
    {
        calls << QStringLiteral("GenerateRep");
        // Without this reset a run started after an abort would stop before its first row.
        quit = false;
        auto &e = dynamic_cast<host::ReportEvents &>(*events);
        e.Starting(QStringLiteral("Checking Records"));
        for (int i = 1; i <= rowsPerRun && !quit; ++i) {
            // Both places of %1 are filled by the first arg and %2 by the second: row 3 gets
            // ORD-3, the amount 30.00 and RecordNo 3.
            e.GetSRRepDataWithXML(QStringLiteral("<SRRepData><RepFields><RepField><Value>ORD-%1</Value></RepField><RepField><Value>USB "
                                                 "Cable</Value></RepField><RepField><Value>%2.00</Value></RepField></RepFields>"
                                                 "<OnEnterInfo><RecordNo>%1</RecordNo></OnEnterInfo></SRRepData>")
                                      .arg(i)
                                      .arg(i * 10));
            // Time passes without the window's messages running: only the screen lets them run.
            QThread::usleep(300);
            // Passes a percentage, so row 100 of 400 reports 25. The screen may let waiting
            // messages run inside this call, so a key can lead to QuitRep() before it returns.
            // With 400 rows the sleeps alone add up to at least 120 ms, which leaves time for
            // that.
            e.Loading(QStringLiteral("Generating List of Orders"), 100.0 * i / rowsPerRun);
        }
        host::ReportTotals totals;
        // Reached after an abort too, so the screen is told of the end of a run in both cases.
        e.Closing(QStringLiteral(" "), totals);
    }
    void GetReady() override
    {
        // The call is recorded before the throw, so the list also shows a member that failed.
        calls << QStringLiteral("GetReady");
        if (failReady)
            throw RuntimeError(3265, QStringLiteral("Class : CSR_Slow  ;  Module : GetReady"), QStringLiteral("Item not found in this collection."));
    }
    void UpdateFormLabelsInfo(QString &xml) override
    {
        // The text is both input and output: what the screen sent is recorded first, then replaced
        // as a whole.
        calls << QStringLiteral("UpdateFormLabelsInfo ") + xml;
        xml = QStringLiteral("<RepLabelsInfo><RepTitle>List of Orders</RepTitle><FormCaption>List of Orders</FormCaption>"
                             "<NoTopLabels>2</NoTopLabels><TopLabel1>From 01-04-2024 to 31-03-2025 (Order Date)</TopLabel1>"
                             "<TopLabel2>Nickname : Amazon Store ; Marketplace : Amazon</TopLabel2><AddInfo3>Tax Exclusive Amount</AddInfo3>"
                             "<AddInfoReq3>-1</AddInfoReq3></RepLabelsInfo>");
    }
    void UpdateFormTotalsInfo(QString &xml) override
    {
        calls << QStringLiteral("UpdateFormTotalsInfo");
        // Puts the total in front of the closing tag of the labels written above; without that tag
        // nothing would be added. The amount is fixed text equal to 10 times the sum of 1 to 400,
        // and stays the same in the shorter second run.
        xml.replace(QStringLiteral("</RepLabelsInfo>"), QStringLiteral("<Totals-1>802000.00</Totals-1></RepLabelsInfo>"));
    }
    void HideEntry(qint32 &, QString &, bool &) override {}
    void RemoveEntryFromSRRepData(qint32 &, bool &) override {}
    void ShowEntry(qint32 &, QString &, bool &) override {}
    void InitSRRepDataGrpCol() override {}
    void UpdateSRRepDataForGroup(qint32 &, QString &, bool &, qint32 &, bool &) override {}
    void UpdateSRRepDataCol4CustomCol(bool &, qint32 &) override {}
    void InitSRRepDataGrpCol4CustomCol() override {}
    void DeleteSubDetailEntryFromGrpCol(qint32 &) override {}
};

// The entry object of the options' DLLName: records ActionOnEnter.
class RecordingEntry : public host::Object, public host::ReportCallbacks
{
public:
    // Static because the object is made by the factory registered with the runtime, so the test
    // has no pointer to it. The list therefore outlives a test and is cleared before use.
    static inline QStringList calls;
    void ActionOnEnter(qint16 &id, qint32 &row, host::ObjectPtr &csr, bool &grp, bool &custom) override
    {
        // The cast tells whether the object handed over is the test's own wrapper; the two flags
        // are written as 0 or 1.
        calls << QStringLiteral("ActionOnEnter %1 %2 %3 %4 %5").arg(id).arg(row).arg(dynamic_cast<SlowWrapper *>(csr.get()) ? "wrapper" : "?").arg(grp).arg(custom);
    }
    void HideEntry(qint32 &, QString &, host::ObjectPtr &, bool &) override {}
    QVariant RemoveEntryFromSRRepData(qint32 &, host::ObjectPtr &, bool &) override { return {}; }
    void ShowEntry(qint32 &, QString &, host::ObjectPtr &, bool &) override {}
    QVariant InitSRRepDataGrpCol(host::ObjectPtr &) override { return {}; }
    QVariant UpdateSRRepDataForGroup(qint32 &, QString &, bool &, qint32 &, host::ObjectPtr &, bool &) override { return {}; }
    QVariant UpdateSRRepDataCol4CustomCol(bool &, qint32 &, host::ObjectPtr &) override { return {}; }
    QVariant InitSRRepDataCol4CustomCol(host::ObjectPtr &) override { return {}; }
    QVariant DeleteSubDetailEntryFromGrpCol(qint32 &, host::ObjectPtr &) override { return {}; }
    QVariant UpdateBigNum(bool &) override { return {}; }
};

QString reportOptions()
{
    // The DLLName has to equal the name registered with the runtime, since that is how the entry
    // object is found.
    return QStringLiteral("<RepOptions><RepID>0</RepID><DLLName>Test.ReportEntry</DLLName></RepOptions>");
}

TEST_P(ReportEngine, ReportScreenTakesItsKeysWhileAndAfterGenerating)
{
    host::Runtime::Register(QStringLiteral("Test.ReportEntry"), [] { return std::make_shared<RecordingEntry>(); });
    RecordingEntry::calls.clear();
    auto wrapper = std::make_shared<SlowWrapper>();
    ReportRun run(4504, reportOptions(), wrapper, co().ui);
    ReportScreenDialog screen(run);
    bool abortedMidway = false, regenerated = false;
    // The generation runs inside the screen's own handler and lets window messages run now and then: a timer
    // queued behind its start fires in the middle of it, as a key pressed by a user is taken then.
    std::function<void()> afterAbort = [&] {
        // The abort takes effect only when the running loop gets control back, so this looks again
        // every 10 ms until the generation has ended.
        if (run.generating()) {
            QTimer::singleShot(10, &screen, afterAbort);
            return;
        }
        test::ScreenDriver d(&screen);
        EXPECT_TRUE(screen.isVisible()) << "Esc while generating does not close";
        // Fewer rows than a full run is the proof that Esc stopped it midway and that it had not
        // simply finished.
        EXPECT_LT(run.rows().size(), wrapper->rowsPerRun);
        wrapper->rowsPerRun = 40;
        // The second generation runs inside this key press, so the 40 rows can be counted right
        // after it without waiting.
        d.press(Qt::Key_F5);
        regenerated = true;
        EXPECT_EQ(run.rows().size(), 40);
        // Two steps down from the first row lead to the third, which is the 3 in the recorded
        // ActionOnEnter.
        d.press(Qt::Key_Down);
        d.press(Qt::Key_Down);
        d.press(Qt::Key_Return);
        d.screenshot(QStringLiteral("standin"), QStringLiteral("report-screen"), QStringLiteral("generated"));
        // With no generation running, Esc closes the screen and lets exec() below return.
        d.press(Qt::Key_Escape);
    };
    QTimer::singleShot(0, &screen, [&] {
        // A timer started from inside the first one is queued later than the screen's own start,
        // so it fires once rows are already arriving; the checks below confirm that.
        QTimer::singleShot(0, &screen, [&] {
            test::ScreenDriver d(&screen);
            EXPECT_TRUE(run.generating());
            EXPECT_FALSE(run.rows().isEmpty());
            d.screenshot(QStringLiteral("standin"), QStringLiteral("report-screen"), QStringLiteral("generating"));
            d.press(Qt::Key_Escape);
            abortedMidway = true;
            // This code runs on top of the generation's own stack, so what follows the abort is
            // posted for later and not called here.
            QTimer::singleShot(0, &screen, afterAbort);
        });
    });
    screen.exec();
    // The checks in afterAbort count only if it got that far; a screen that closed early would
    // skip them without a failure.
    EXPECT_TRUE(regenerated);
    // Only the Esc during the generation reaches QuitRep(); the one that closes the idle screen
    // does not.
    EXPECT_EQ(wrapper->calls.count(u"QuitRep"), 1);
    EXPECT_EQ(wrapper->calls.count(u"GenerateRep"), 2);
    // The wrapper receives the options, then gets ready, and is asked for columns and labels
    // before any row is made. RepID is still 0 here: the options are passed on as they were given.
    EXPECT_EQ(wrapper->calls.mid(0, 4), QStringList({"UpdateRepOpt 0", "GetReady", "GetFieldsInfo", "UpdateFormLabelsInfo <RepLabelsInfo/>"}));
    // The id is the 4504 given to ReportRun, not the RepID 0 of the options.
    EXPECT_EQ(RecordingEntry::calls, QStringList({"ActionOnEnter 4504 3 wrapper 0 0"}));
    EXPECT_EQ(run.labels().totals, QStringList({"802000.00"}));
    EXPECT_EQ(run.labels().addInfo, QStringList({"Tax Exclusive Amount"}));
    host::Runtime::Unregister(QStringLiteral("Test.ReportEntry"));
}

// A member that fails is shown with its number, source and description, and the screen closes.
TEST_P(ReportEngine, AFailingMemberIsShownAndClosesTheScreen)
{
    auto wrapper = std::make_shared<SlowWrapper>();
    wrapper->failReady = true;
    ReportRun run(4504, reportOptions(), wrapper, co().ui);
    ReportScreenDialog screen(run);
    // No key is sent in this test, so exec() returns only if the screen closes by itself after the
    // failure.
    EXPECT_EQ(screen.exec(), QDialog::Rejected);
    EXPECT_FALSE(wrapper->calls.contains(u"GenerateRep"));
    ASSERT_EQ(co().ui->shown().size(), 1);
    EXPECT_EQ(co().ui->shown().first().text,
              u"Run-time error 3265\nClass : CSR_Slow  ;  Module : GetReady\n\nItem not found in this collection.");
    EXPECT_EQ(co().ui->shown().first().title, u"Error !");
    // The failed attempt still counts as one generation, with no rows.
    EXPECT_EQ(run.rowsPerGeneration(), QList<int>({0}));
}

INSTANTIATE_TEST_SUITE_P(Standin, ReportEngine, test::ServerKinds(), test::KindName);

} // namespace
