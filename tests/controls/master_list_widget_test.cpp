// A master list of the sample company's accounts in the entry box, driven offscreen with real keys on both
// servers: one page per key, paging that keeps the lines listed, Down on the last master without a query, a
// failed query reported and the list kept, the last chosen value of a grid column, and a picture of the
// open list.

#include "entry_form.h"

#include "controls/br_help1.h"
#include "controls/color_schemes.h"
#include "controls/host_calls.h"
#include "support/company_fixture.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QTest>

using namespace vendora;
using namespace vendora::test;

namespace {

// The host's query services, counting the statements that reach them.
class CountingServices : public host::COtherServices
{
public:
    // Shares ownership of the wrapped services and passes each call on to them, so the program
    // behaves as it would without the counter.
    explicit CountingServices(std::shared_ptr<host::COtherServices> inner) : m_inner(std::move(inner)) {}
    dao::RecordsetPtr GetRecordset(const QString &sql) override
    {
        // Counted before the call is passed on, so a statement that throws is counted as well.
        ++statements;
        return m_inner->GetRecordset(sql);
    }
    bool RecordExist(const QString &sql) override
    {
        ++statements;
        return m_inner->RecordExist(sql);
    }
    QVariant GetFldVal(const dao::FieldValue &f) override { return m_inner->GetFldVal(f); }
    // Passed on without counting, as is GetRecordsetFromDatabase. An unchanged count therefore
    // speaks only for GetRecordset and RecordExist.
    void ExecuteQuery(const QString &sql) override { m_inner->ExecuteQuery(sql); }
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &c) override
    {
        return m_inner->GetRecordsetFromDatabase(sql, db, c);
    }
    QString GetDBNameFromConnectString(const QString &c) override { return m_inner->GetDBNameFromConnectString(c); }
    void SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &c) override { m_inner->SaveCurrentDB(db, c); }
    void ChangeDB(qint16 year) override { m_inner->ChangeDB(year); }
    void RestoreCurrentDB(const dao::DatabasePtr &db, const dao::ConnectionPtr &c) override { m_inner->RestoreCurrentDB(db, c); }
    void BeginTrans() override { m_inner->BeginTrans(); }
    void CommitTrans() override { m_inner->CommitTrans(); }
    void Rollback() override { m_inner->Rollback(); }
    void SortCollection(Collection<QString> &col) override { m_inner->SortCollection(col); }
    QString VchType2FullName(qint16 t) override { return m_inner->VchType2FullName(t); }
    QString VchType2ShortName(qint16 t) override { return m_inner->VchType2ShortName(t); }
    void InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1) override { m_inner->InitUserUDT(up, up1); }
    QString StatePDCode2Name(qint32 s, qint16 c) override { return m_inner->StatePDCode2Name(s, c); }
    qint16 GetMasterTypeFromRecType(qint16 r) override { return m_inner->GetMasterTypeFromRecType(r); }
    bool IfMasterSeriesTaggingEnableInMasterType(qint16 t) override { return m_inner->IfMasterSeriesTaggingEnableInMasterType(t); }

    // A running total that nothing sets back; a test notes it before a key and compares
    // afterwards.
    int statements = 0;

private:
    std::shared_ptr<host::COtherServices> m_inner;
};

// A grid of one item column whose editor is a master-list box: moving to a cell shows the editor there
// with the cell's text.
class ItemGrid : public QWidget, public TavoTextGrid
{
public:
    explicit ItemGrid(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("grdItems"));
        setFocusPolicy(Qt::StrongFocus);
    }
    // Only stores the text. The editor takes up a cell's text when RowColChangedByCode runs.
    void SetGridText(int row, int col, const QString &text) override { cells[{row, col}] = text; }
    void ColEntryDone(int, int) override {}
    // Column 1 is both the first column after the fixed one and the last visible one, so a
    // finished entry has no further column to go to and moves down a row.
    int GetLastVisibleCol() override { return 1; }
    // Needs editor to be set. The text is put in before the focus moves, so the box already holds
    // the cell's text when it gets the focus; a cell never written gives an empty text.
    void RowColChangedByCode() override
    {
        editor->ForceText(cells.value({m_row, m_col}));
        editor->setFocus();
    }
    void FocusShiftingToNewControl(QWidget *) override {}
    int Row() const override { return m_row; }
    void setRow(int row) override { m_row = row; }
    int Col() const override { return m_col; }
    void setCol(int col) override { m_col = col; }
    // With one fixed row this leaves rows 1 to 3 for data.
    int Rows() const override { return 4; }
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    void SetFocus() override { setFocus(); }

    // Not owned by the grid: it points at the form's own entry box and is set by the test.
    TavoText *editor = nullptr;
    // Keyed by row and column, and holding only the cells that were written.
    QMap<std::pair<int, int>, QString> cells;
    int m_row = 1;
    int m_col = 1;
};

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Puts the counting services into the working state and prepares one source of accounts with pages
// of six, which each test hands to its form.
class MasterListBox : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        activateWorkingState();
        ws().gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
        counting = std::make_shared<CountingServices>(co().otherServices);
        // Assigned after activateWorkingState(), so it replaces whatever services that call
        // stored. The company's own otherServices stays the uncounted object.
        ws().gOtherServices = counting;
        accounts = std::make_shared<CBrHelp1>();
        accounts->setMaxElmt(6);
        accounts->setRecType(1);
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the working state is reset while the company still exists,
        // and only then does the base class take its part down.
        resetWorkingState();
        CompanyOnServer::TearDown();
    }

    // Joins member and text, so a test can check in one string which kind of message was shown and
    // what it said.
    QStringList shown()
    {
        QStringList out;
        for (const auto &m : co().ui->shown())
            out << m.member + ": " + m.text;
        return out;
    }

    std::shared_ptr<CountingServices> counting;
    std::shared_ptr<CBrHelp1> accounts;
};

// Names and aliases stand in one list, sorted without regard to case: "Cash" comes before "CGST"
// because a comes before g.
const QStringList kFirstPage = {"Amazon Receivable", "AMZ Receivable", "Cash", "CGST", "Flipkart Receivable", "HDFC Bank"};
const QStringList kSecondPage = {"IGST", "Marketplace Fees", "Purchase", "Sales", "SGST", "Shipping Charges"};

TEST_P(MasterListBox, PagesOnAndStopsAtTheLastMaster)
{
    EntryForm form(accounts);
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtAccount", [&] { form.txtAccount->setShowListAtStartup(true); }));
    EXPECT_EQ(items(form.lstAccounts), kFirstPage);
    EXPECT_TRUE(form.lstAccounts->isVisible());
    // The first PgDn only moves to the last listed line, row 5. The second has no line left to go
    // to, so the next six are fetched and added below, and the selection ends on row 11.
    driver.press(Qt::Key_PageDown);
    EXPECT_EQ(form.lstAccounts->currentRow(), 5);
    driver.press(Qt::Key_PageDown);
    EXPECT_EQ(items(form.lstAccounts), kFirstPage + kSecondPage);
    EXPECT_EQ(form.lstAccounts->currentRow(), 11);
    // The last master: Down asks nothing and adds nothing.
    const int before = counting->statements;
    driver.press(Qt::Key_Down);
    EXPECT_EQ(counting->statements, before);
    EXPECT_EQ(form.lstAccounts->count(), 12);
    // PgUp goes back a page within the lines already listed.
    driver.press(Qt::Key_PageUp);
    // From row 11 the selection goes up five rows to 6, so the six lines from 6 to 11 make up the
    // page.
    EXPECT_EQ(form.lstAccounts->currentRow(), 6);
    EXPECT_EQ(counting->statements, before);
}

TEST_P(MasterListBox, EveryKeyShowsThePageForTheText)
{
    EntryForm form(accounts);
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtAccount"));
    driver.type("s");
    // Three accounts begin with s, and the rest of the page is filled with accounts that hold an s
    // further in. "Marketplace Fees" and "Purchase" would match too, but the page is full at six.
    EXPECT_EQ(items(form.lstAccounts), QStringList({"Sales", "SGST", "Shipping Charges", "Cash", "CGST", "IGST"}));
    EXPECT_TRUE(form.lstAccounts->isVisible());
    driver.screenshot("controls", "frmEntry", "master-list-open");
    driver.type("h");
    EXPECT_EQ(items(form.lstAccounts), QStringList({"Shipping Charges", "Cash"}));
    // A key no account can follow is refused; the list stays.
    const int beeps = controls::beepCount();
    driver.type("q");
    EXPECT_EQ(form.txtAccount->Text(), "sh");
    EXPECT_EQ(controls::beepCount() - beeps, 1);
    EXPECT_EQ(items(form.lstAccounts), QStringList({"Shipping Charges", "Cash"}));
    // Drops the events of the typing, so the log below holds only what the Return key sets off.
    form.log.clear();
    driver.press(Qt::Key_Return);
    ASSERT_TRUE(driver.waitForFocus("txtNote"));
    EXPECT_EQ(form.txtAccount->Text(), "Shipping Charges");
    // The order matters: validation runs with the focus already on txtNote, and LostFocus and
    // GotFocus are raised only after it.
    EXPECT_EQ(form.log, QStringList({"txtAccount.EntryDone", "txtAccount.ValidateEntry Shipping Charges focus=txtNote",
                                     "txtAccount.LostFocus", "txtNote.GotFocus"}));
    EXPECT_FALSE(form.lstAccounts->isVisible());
}

TEST_P(MasterListBox, AnAliasLineGivesTheAccountsName)
{
    EntryForm form(accounts);
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtAccount"));
    driver.type("amz");
    // The list shows the alias as it was typed for; the account's name replaces it only when Tab
    // commits the entry.
    EXPECT_EQ(items(form.lstAccounts), QStringList({"AMZ Receivable"}));
    driver.press(Qt::Key_Tab);
    ASSERT_TRUE(driver.waitForFocus("txtNote"));
    EXPECT_EQ(form.txtAccount->Text(), "Amazon Receivable");
}

TEST_P(MasterListBox, AFailedQueryIsReportedAndTheListStays)
{
    EntryForm form(accounts);
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtAccount"));
    driver.type("ca");
    EXPECT_EQ(items(form.lstAccounts), QStringList({"Cash"}));
    // Makes the query for the next key fail. "cas" would otherwise still find "Cash", so the
    // refused letter below is due to the failure alone.
    co().companyDB()->Execute("DROP TABLE help1");
    driver.type("s");
    const QStringList messages = shown();
    // Fatal, because the checks that follow read the first message.
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().startsWith("ShowSorryMsg: ")) << messages.first().toStdString();
    EXPECT_EQ(co().ui->shown().first().title, "Error !");
    EXPECT_EQ(items(form.lstAccounts), QStringList({"Cash"}));
    EXPECT_EQ(form.txtAccount->Text(), "ca");
    EXPECT_TRUE(form.isVisible());
    // Comes last, since the checks above read the same records.
    co().ui->clearRecords();
}

TEST_P(MasterListBox, AnEmptyCellOpensAtTheAccountChosenLastInTheColumn)
{
    EntryForm form(accounts);
    // The form is its parent and deletes it, so the test doesn't.
    auto *grid = new ItemGrid(&form);
    grid->setGeometry(360, 50, 140, 120);
    TavoText *editor = form.txtAccount;
    ScreenDriver driver(&form);
    ASSERT_TRUE(showWithFocus(form, driver, "txtAccount", [&] {
        grid->editor = editor;
        editor->UpdateTavoGrid(grid);
        editor->setUseInGrid(1);
        editor->setShowListAtStartup(true);
    }));
    EXPECT_EQ(items(form.lstAccounts).first(), "Amazon Receivable");
    driver.type("cas");
    driver.press(Qt::Key_Return);
    ASSERT_TRUE(driver.waitForFocus("txtAccount"));
    // Lets events still waiting in the queue run before the cells and the list are checked.
    QApplication::processEvents();
    EXPECT_EQ(grid->cells.value({1, 1}), "Cash");
    EXPECT_EQ(grid->m_row, 2);
    EXPECT_EQ(editor->Text(), "");
    // Row 2 is empty, yet the list opens at "Cash", the value just chosen in row 1 of this column,
    // and not at the top.
    EXPECT_EQ(items(form.lstAccounts).first(), "Cash");
    EXPECT_TRUE(form.lstAccounts->isVisible());
    // Back on the first data row a new entry starts at the top.
    grid->cells.clear();
    // Sets the row directly, which tells nobody; the call to RowColChangedByCode below brings the
    // editor to the cell.
    grid->m_row = 1;
    // Takes the focus off the entry box first, so that giving it back is a real change of focus.
    grid->setFocus();
    grid->RowColChangedByCode();
    ASSERT_TRUE(driver.waitForFocus("txtAccount"));
    EXPECT_EQ(items(form.lstAccounts).first(), "Amazon Receivable");
}

INSTANTIATE_TEST_SUITE_P(Servers, MasterListBox, ServerKinds(), KindName);

} // namespace
