// The stand-in host's members that the screens and controls call, on both servers where they read or write
// the company, and as tables where they are text rules.

#include "controls_fixture.h"

#include "support/company_fixture.h"
#include "tavo/host_schema.h"

#include <QLabel>
#include <QListWidget>
#include <QWidget>

using namespace vendora;
using namespace vendora::test;
using namespace vendora::standin;

namespace {

class ScreensHost : public CompanyOnServer
{
protected:
    StandinOtherServices &other() { return *co().otherServices; }
    // Reads the first field of each row as text, in the order the query returns them. Numbers
    // therefore compare as strings such as "101", and a query without rows gives an empty list.
    QStringList column(const QString &sql)
    {
        QStringList out;
        for (auto rs = other().GetRecordset(sql); !rs->EOF_(); rs->MoveNext())
            out << rs->Fields(0).toText();
        return out;
    }
};

// ---------------------------------------------------------------------------------------------------
// Rights by voucher-series group.

TEST_P(ScreensHost, VoucherSeriesGroupsRestrictOnlyATaggedUser)
{
    // A sale in the group's series (701) and a sale return in another (702).
    other().ExecuteQuery(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, vchseriescode) VALUES (101, 9, 701)"));
    other().ExecuteQuery(QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, vchseriescode) VALUES (102, 3, 702)"));
    // Ends inside a where clause, so a condition that starts with " and" can be appended directly.
    // The alias t1 is the one the condition's column name uses.
    const QString base = QStringLiteral("select t1.vchcode from tran1 t1 where t1.vchcode in (101, 102)");
    struct Row
    {
        const char *user;
        qint32 group;
        QString condition;
        QStringList vouchers;
    };
    // The expected text includes its leading space, because the condition is appended to the query
    // as it stands.
    const QString north = QStringLiteral(" and t1.vchcode in (select vchcode from tran1 where vchseriescode in "
                                         "(select seriescode from vsgroupseries where groupcode in (1001)))");
    // Group 0 means no group was asked for: Admin and Clerk then see both vouchers, while Branch
    // falls back to its own group. Naming the group restricts Admin in the same way, so only
    // voucher 101 of series 701 is left.
    const Row rows[] = {
        {"Admin", 0, QString(), {"101", "102"}},
        {"Clerk", 0, QString(), {"101", "102"}},
        {"Branch", 0, north, {"101"}},
        {"Admin", SeedCode::NorthSeriesGroup, north, {"101"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.user);
        // The sign-in must come before the condition is asked for, since the same group 0 gives a
        // different answer for Branch than for Admin.
        co().core->signIn(QString::fromLatin1(r.user));
        const QString condition = other().GetVSGrpQryStr(r.group, QStringLiteral("t1.vchcode"));
        EXPECT_EQ(condition, r.condition);
        EXPECT_EQ(column(base + condition + QStringLiteral(" order by t1.vchcode")), r.vouchers);
    }
    // The column name becomes part of the SQL unquoted, so a text that is not a plain name throws.
    // It does so even here, where Admin with group 0 would get an empty condition.
    EXPECT_THROW(other().GetVSGrpQryStr(0, QStringLiteral("vchcode) or (1=1")), RuntimeError);
}

TEST_P(ScreensHost, TheTaggedUsersProfileNamesItsGroup)
{
    co().core->signIn(QStringLiteral("Branch"));
    const QString xml = co().ui->GetCurrentUserXML();
    // The flag and the code are matched as one string, so the two elements must stand next to each
    // other in this order. True is written as -1, and 1001 is the group that restricts Branch's
    // vouchers.
    EXPECT_TRUE(xml.contains(QStringLiteral("<SpecifyVchSeriesGrp>-1</SpecifyVchSeriesGrp><VchSeriesGrpCode>1001</VchSeriesGrpCode>")));
    EXPECT_FALSE(co().app->ChkUserRightsForGSTConfiguration());
    co().core->signIn(QStringLiteral("Admin"));
    EXPECT_TRUE(co().app->ChkUserRightsForGSTConfiguration());
}

// ---------------------------------------------------------------------------------------------------
// Dates of the open year (1 April 2024 to 31 March 2025).

TEST_P(ScreensHost, ValidDateInCurFYKeepsToTheOpenYear)
{
    struct Row
    {
        QDateTime date;
        const char *caption;
        bool valid;
        const char *error;
    };
    // Both end days belong to the year. 31 March 2025 at 23:59 is valid, so the time of day must
    // not push the last day out. An empty caption becomes "Date" in the message, and an invalid
    // QDateTime is refused like a date outside the year.
    const Row rows[] = {
        {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "", true, ""},
        {QDateTime(QDate(2025, 3, 31), QTime(23, 59)), "", true, ""},
        {QDateTime(QDate(2024, 3, 31), QTime(12, 0)), "", false, "Date should lie within the current financial year."},
        {QDateTime(QDate(2025, 4, 1), QTime(0, 0)), "Order Date", false, "Order Date should lie within the current financial year."},
        {QDateTime(), "From", false, "From should lie within the current financial year."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.date.toString(Qt::ISODate).toStdString());
        // Fresh for each row, so a valid date is also checked to leave the message empty.
        QString err;
        EXPECT_EQ(other().ValidDateInCurFY(r.date, QString::fromLatin1(r.caption), err), r.valid);
        EXPECT_EQ(err, QString::fromLatin1(r.error));
    }
}

// ---------------------------------------------------------------------------------------------------
// Temp tables of the report database.

TEST_P(ScreensHost, TempTablesAreReservedEmptyAndKeepTheirRowsInOrder)
{
    // The number returned is the suffix of the table's name: 1 reserves Temp1 and 2 reserves
    // Temp2.
    const qint16 first = other().LockTempTabel();
    const qint16 second = other().LockTempTabel();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    host::TempRecordsetPtr rs = other().GetTempRST(QStringLiteral("Temp1"));
    EXPECT_EQ(rs->RecordCount(), 0);
    // Zeta before Alpha tells insertion order from sorted order, and the apostrophe in O'Brien has
    // to survive being stored.
    const QStringList names = {QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("O'Brien")};
    for (int i = 0; i < names.size(); ++i) {
        rs->AddNew();
        rs->setField(QStringLiteral("C1"), names[i]);
        // Gives 10.5, 21 and 31.5. Fields are written and read in differing case, d1 here and D1
        // below, so names must match without regard to case.
        rs->setField(QStringLiteral("d1"), 10.5 * (i + 1));
        rs->setField(QStringLiteral("B1"), i == 1);
        rs->setField(QStringLiteral("Date1"), QDateTime(QDate(2024, 5, 1 + i), QTime(0, 0)));
        EXPECT_EQ(rs->Fields(QStringLiteral("c1")).toText(), names[i]) << "the new row reads back before Update";
        // I1 is never assigned, so a field left alone in a new row has to read as 0.
        EXPECT_EQ(rs->Fields(QStringLiteral("I1")).toLong(), 0);
        rs->Update();
    }
    // A row shown and not kept, as the reports do with their output rows.
    rs->AddNew();
    rs->setField(QStringLiteral("C1"), QStringLiteral("dropped"));
    // An unknown field throws while the row is still being added, and the row can be cancelled
    // afterwards as usual.
    EXPECT_THROW(rs->setField(QStringLiteral("NoSuchField"), 1), RuntimeError);
    rs->CancelUpdate();
    EXPECT_THROW(rs->Update(), RuntimeError) << "no row is being added";

    // Reads the table again, so the count of 3 shows what was really stored, without the cancelled
    // row.
    rs->Requery();
    ASSERT_EQ(rs->RecordCount(), 3);
    QStringList read;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        read << rs->Fields(QStringLiteral("C1")).toText();
    EXPECT_EQ(read, names);
    rs->MoveFirst();
    // Moves to the second row, whose values were 10.5 * 2 = 21, true, and 2 May.
    rs->MoveNext();
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("D1")).toDouble(), 21.0);
    EXPECT_TRUE(rs->Fields(QStringLiteral("B1")).toBool());
    EXPECT_EQ(rs->Fields(QStringLiteral("Date1")).toDate().date(), QDate(2024, 5, 2));
    // One of three rows lies before the current one, so the position is 100 / 3, not 200 / 3.
    EXPECT_NEAR(rs->PercentPosition(), 100.0 / 3, 1e-9);
    // Temp1 holds three rows by now, so an empty Temp2 shows that rows do not leak between the
    // tables. It can be opened only because the second lock reserved it.
    EXPECT_EQ(other().GetTempRST(QStringLiteral("Temp2"))->RecordCount(), 0) << "each table is its own";
    other().ReleaseTempTabel(first);
    other().ReleaseTempTabel(second);
}

TEST_P(ScreensHost, ATempTableIsEmptiedWhenItIsReservedAgain)
{
    // The names below are built from the number returned, so the test does not depend on which
    // table it gets.
    const qint16 n = other().LockTempTabel();
    auto rs = other().GetTempRST(QStringLiteral("Temp%1").arg(n));
    rs->AddNew();
    rs->setField(QStringLiteral("C1"), QStringLiteral("left over"));
    rs->Update();
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 1);
    // The reports also read their tables through the report database, in the host's flavour.
    auto direct = co().reportDB()->OpenRecordset(QStringLiteral("select top 1 C1 from Temp%1").arg(n));
    EXPECT_EQ(direct->Fields(0).toText(), "left over");

    other().ReleaseTempTabel(n);
    // Release takes the table's name out of use at once; opening it needs a new reservation.
    EXPECT_THROW(other().GetTempRST(QStringLiteral("Temp%1").arg(n)), RuntimeError) << "released";
    // The freed number is handed out again. The next check relies on this: with another number,
    // this table would still be unreserved and could not be opened.
    EXPECT_EQ(other().LockTempTabel(), n);
    EXPECT_EQ(other().GetTempRST(QStringLiteral("Temp%1").arg(n))->RecordCount(), 0);
    // The whole name has to be a temp table's name; starting with a reserved one is not enough.
    EXPECT_THROW(other().GetTempRST(QStringLiteral("Temp1; DROP TABLE config")), RuntimeError);
}

// ---------------------------------------------------------------------------------------------------
// Library texts that reach SQL.

TEST_P(ScreensHost, MakeLikeQryStrMatchesItsWildcardsLiterally)
{
    // Most texts come with a near twin that an unescaped pattern would also find: 50% would match
    // "500 off", a_b would match "axb", and [x] read as a character set would match "x box".
    const QStringList texts = {QStringLiteral("50% off"), QStringLiteral("500 off"), QStringLiteral("a_b"), QStringLiteral("axb"),
                               QStringLiteral("[x] box"), QStringLiteral("x box"), QStringLiteral("Previous Year"),
                               QStringLiteral("it's here")};
    // The position goes into i1 for the later sort, and record type 78 keeps the query to these
    // rows.
    for (int i = 0; i < texts.size(); ++i)
        other().ExecuteQuery(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1) VALUES (78, %1, %2)")
                                 .arg(i)
                                 .arg(co().library->MakeQueryStr(texts[i])));
    struct Row
    {
        QString word;
        QStringList found;
    };
    // Each word finds one text only. "previous" also shows that case is ignored, and "'s" that the
    // quote is doubled inside the SQL string.
    const Row rows[] = {
        {QStringLiteral("50%"), {QStringLiteral("50% off")}},
        {QStringLiteral("a_b"), {QStringLiteral("a_b")}},
        {QStringLiteral("[x]"), {QStringLiteral("[x] box")}},
        {QStringLiteral("previous"), {QStringLiteral("Previous Year")}},
        {QStringLiteral("'s"), {QStringLiteral("it's here")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.word.toStdString());
        EXPECT_EQ(column(QStringLiteral("select c1 from tran10 where rectype = 78 and c1 like %1 order by i1")
                             .arg(co().library->MakeLikeQryStr(r.word))),
                  r.found);
    }
}

TEST_P(ScreensHost, CompanySettingsComeFromTheCompanysRows)
{
    StandinCompany &company = *co().company;
    EXPECT_FALSE(company.MillionsFormat());
    EXPECT_TRUE(company.EnableEndOfList());
    EXPECT_EQ(company.IntelliSenseType(), 0);
    EXPECT_EQ(company.TimeFormat(), 0);
    // With the millions format off, digits are grouped in lakhs: the last three, then pairs.
    EXPECT_EQ(co().library->FormatNum(1234567.5, 16, 2, true), "12,34,567.50");

    co().companyDB()->Execute(QStringLiteral("UPDATE compinfo SET millionsformat = TRUE, enableendoflist = FALSE, "
                                             "intellisensetype = 9, timeformat = 1"));
    // The company object keeps its own copy of the settings, so changed rows show only after
    // loading again.
    company.Load(QString());
    EXPECT_TRUE(company.MillionsFormat());
    EXPECT_FALSE(company.EnableEndOfList());
    EXPECT_EQ(company.IntelliSenseType(), 9);
    EXPECT_EQ(company.TimeFormat(), 1);
    // The library follows the company's setting: the same call as above now groups by threes.
    EXPECT_EQ(co().library->FormatNum(1234567.5, 16, 2, true), "1,234,567.50");
}

TEST_P(ScreensHost, SeriesOfAVoucherType)
{
    // The series text is shared by the voucher types; each type's series master has a name of its own,
    // which turns back into the text.
    EXPECT_EQ(other().Series2MasterName(9, QStringLiteral(" main ")), "Main (Sales)");
    EXPECT_EQ(other().Series2MasterName(3, QStringLiteral("Main")), "Main (Sales Return)");
    EXPECT_EQ(other().Series2MasterName(16, QStringLiteral("Main")), "Main (Journal)");
    // An unknown series and an unknown voucher type both give an empty name instead of an error.
    EXPECT_EQ(other().Series2MasterName(9, QStringLiteral("Other")), "");
    EXPECT_EQ(other().Series2MasterName(99, QStringLiteral("Main")), "");
    // The name built from type and series leads to the master's code: "Main (Sales Return)" is
    // series 702.
    EXPECT_EQ(co().masterServices->MasterName2CodeIfExist(other().Series2MasterName(3, QStringLiteral("Main")), 21), 702);
    EXPECT_EQ(other().MasterName2Series(QStringLiteral("Main (Sales Return)")), "Main");
    // In this direction an unknown name comes back as it was given, unlike the empty text above.
    EXPECT_EQ(other().MasterName2Series(QStringLiteral("No Such Series")), "No Such Series");
    QListWidget list;
    // An entry from before the call shows that the list is cleared first; otherwise the count
    // would be 2.
    list.addItem(QStringLiteral("stale"));
    co().app->UpdateVchSeriesListBox(&list, 9);
    // Stops the test on a wrong count, because item(0) is null for an empty list and the next line
    // uses it.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "Main");
}

// ---------------------------------------------------------------------------------------------------
// The host's dialogs, scripted.

TEST_P(ScreensHost, AddMasterSavesTheAnsweredNameInTheListsOfItsType)
{
    StandinHostApp &app = *co().app;
    // Starts as true so that the false checked after the cancelled call must have been written by
    // it.
    bool added = true;
    EXPECT_EQ(app.AddMaster(2, 1, added, true), "") << "no answer: the user cancelled";
    EXPECT_FALSE(added);

    // The spaces around the answer are trimmed before the name is saved, returned and looked up.
    app.script().answerNewMaster(QStringLiteral("  Flipkart Fees "));
    EXPECT_EQ(app.AddMaster(2, 1, added, true), "Flipkart Fees");
    EXPECT_TRUE(added);
    const qint32 code = co().masterServices->MasterName2CodeIfExist(QStringLiteral("Flipkart Fees"), 2);
    EXPECT_NE(code, 0);
    // Accounts are listed under the account record type of the master lists.
    EXPECT_EQ(column(QStringLiteral("select rectype from help1 where code = %1").arg(code)), QStringList({"1"}));

    // The call passes type 0 and the answer brings type 11, so the new master is found under the
    // answer's type.
    app.script().answerNewMaster(QStringLiteral("Pune Store"), 11);
    EXPECT_EQ(app.AddMaster(0), "Pune Store");
    EXPECT_NE(co().masterServices->MasterName2CodeIfExist(QStringLiteral("Pune Store"), 11), 0);

    // Differs from the saved name only in case, and that is enough to count as the same name.
    app.script().answerNewMaster(QStringLiteral("flipkart fees"));
    EXPECT_EQ(app.AddMaster(2, 1, added, false), "") << "an existing name is refused";
    EXPECT_FALSE(added);
    EXPECT_TRUE(co().core->calls().contains(QStringLiteral("AddMaster(2,Alt+N)")));
}

TEST_P(ScreensHost, TheSeriesDialogAppliesTheAnsweredSettings)
{
    StandinHostApp &app = *co().app;
    app.ShowVchNumParentInVch(9, QStringLiteral("Main")); // no answer: nothing changes
    EXPECT_EQ(column(QStringLiteral("select i1 from config where rectype = 6 and l1 = 701")), QStringList({"1"}));

    // Applied to "main", which finds the series in spite of its case. Afterwards i1 of record type
    // 6 has gone from 1 to 2, and in record type 1 i23 is 2 and b4 is true.
    app.script().answerSeriesSettings({2, true, false, 2});
    app.ShowVchNumParentInVch(9, QStringLiteral("main"));
    EXPECT_EQ(column(QStringLiteral("select i1 from config where rectype = 6 and l1 = 701")), QStringList({"2"}));
    EXPECT_EQ(column(QStringLiteral("select i23 from config where rectype = 1 and l1 = 701")), QStringList({"2"}));
    auto b4 = other().GetRecordset(QStringLiteral("select b4 from config where rectype = 1 and l1 = 701"));
    EXPECT_TRUE(b4->Fields(0).toBool());
    // The sale return series stays as it was.
    EXPECT_EQ(column(QStringLiteral("select i1 from config where rectype = 6 and l1 = 702")), QStringList({"1"}));
}

TEST_P(ScreensHost, TheCompanyConfigurationChangesShowAfterLoad)
{
    StandinHostApp &app = *co().app;
    StandinCompany &company = *co().company;
    // The rest depends on these starting values: e-invoicing has to be off so that turning it over
    // gives true, and order processing has to be on.
    ASSERT_FALSE(company.EInvoiceReq());
    ASSERT_TRUE(company.OrderProcessing());
    app.ShowCompConfigVAT(); // no answer: the setting turns over
    // Queued after the first dialog, so that one runs without an answer and this one goes to the
    // inventory dialog.
    app.script().answerCompanySetting(true);
    app.ShowCompConfigInventory(QStringLiteral("Order processing is needed for Shopify."));
    EXPECT_FALSE(company.EInvoiceReq()) << "seen only after CCompany.Load";
    company.Load(QString());
    EXPECT_TRUE(company.EInvoiceReq());
    // Was true and was answered with true. Had the dialog ignored the answer and turned the
    // setting over, it would now be false.
    EXPECT_TRUE(company.OrderProcessing());
}

TEST_P(ScreensHost, ScriptedQuestionsAndNoticesAreRecorded)
{
    StandinHostApp &app = *co().app;
    Collection<QString> options;
    options.Add(QStringLiteral("English"));
    options.Add(QStringLiteral("Hindi"));
    // One answer serves one call: the first question returns 2, and the second finds none left and
    // returns 0.
    app.script().answerOption(2);
    EXPECT_EQ(app.ShowYouTubeMsgWithMultipleOptions(QStringLiteral("Watch now ?"), options, false, true, QStringLiteral("Help Video !"),
                                                    false, true, true),
              2);
    EXPECT_EQ(app.ShowYouTubeMsgWithMultipleOptions(QStringLiteral("Again ?"), options, false, true, QStringLiteral("Help Video !"),
                                                    false, true, true),
              0);
    // Starts as true to show that a call without an answer sets it to false and hands back the old
    // text.
    bool ok = true;
    EXPECT_EQ(app.GetDropDownFilterText(QStringLiteral("old"), ok), "old");
    EXPECT_FALSE(ok);
    app.script().answerFilterText(QStringLiteral("cable"));
    EXPECT_EQ(app.GetDropDownFilterText(QStringLiteral("old"), ok), "cable");
    EXPECT_TRUE(ok);
    app.ShowCantChangeMsg(QStringLiteral("This value cannot be changed."));
    bool flag = false;
    QString newName;
    // No answer is scripted, so the new name is simply the name passed in.
    app.ModifyMasterByNameDuringDataEntry(6, QStringLiteral("USB Cable"), flag, newName);
    EXPECT_EQ(newName, "USB Cable");
    // The two access questions are granted and leave no entry in the call list compared below.
    EXPECT_TRUE(app.UserHaveAccess2Voucher(9));
    EXPECT_TRUE(app.UserHaveAccess2VoucherAction(9, 6));
    // Compares the complete list in order, so an extra, lost or swapped call fails. Unanswered
    // calls are recorded like answered ones.
    EXPECT_EQ(co().core->calls(), QStringList({"ShowYouTubeMsgWithMultipleOptions(Watch now ? | Help Video !)",
                                               "ShowYouTubeMsgWithMultipleOptions(Again ? | Help Video !)",
                                               "GetDropDownFilterText(old)", "GetDropDownFilterText(old)",
                                               "ShowCantChangeMsg(This value cannot be changed.)",
                                               "ModifyMasterByNameDuringDataEntry(6,USB Cable)"}));

    QWidget form;
    form.setObjectName(QStringLiteral("frmConfig"));
    co().ui->answerCalculator(12.5);
    // The answer is used up by this call, so the next one returns 0.
    EXPECT_EQ(co().ui->ShowCalculator(&form), 12.5);
    EXPECT_EQ(co().ui->ShowCalculator(&form), 0.0);
    // Must stop the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(co().ui->shown().size(), 2);
    EXPECT_EQ(co().ui->shown()[0].member, "ShowCalculator");
    EXPECT_EQ(co().ui->shown()[0].text, "frmConfig");
}

// Runs each ScreensHost test once for every kind from ServerKinds(), with KindName supplying the
// suffix of the test's name. Without this line the TEST_P bodies would not run.
INSTANTIATE_TEST_SUITE_P(Servers, ScreensHost, ServerKinds(), KindName);

// ---------------------------------------------------------------------------------------------------
// Text rules of the library, without a company.

TEST(ScreensLibrary, FormatNumGroupsInLakhsAndNeverCuts)
{
    // Works without a company; grouping then falls back to lakhs.
    StandinCommonLibrary lib(nullptr);
    struct Row
    {
        double value;
        int decimals;
        bool grouping;
        const char *text;
    };
    // 123456789012 splits from the right into 012, 89, 67, 45, 23 and 1. The double nearest to
    // 1.005 lies just below it, so plain formatting would print 1.00, and 2.5 must round up to 3,
    // not to the even 2. -0.001 rounds to zero and loses its sign.
    const Row rows[] = {
        {0, 2, true, "0.00"},          {999, 0, true, "999"},           {1000, 0, true, "1,000"},
        {123456, 2, true, "1,23,456.00"}, {-1234567.891, 2, true, "-12,34,567.89"}, {1234567.891, 2, false, "1234567.89"},
        {1.005, 2, false, "1.01"},     {-0.001, 2, true, "0.00"},       {123456789012.0, 0, true, "1,23,45,67,89,012"},
        {2.5, 0, false, "3"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.value);
        // The width of 4 is shorter than most results; "-12,34,567.89" has 13 characters and must
        // still come out whole.
        const QString t = lib.FormatNum(r.value, 4, r.decimals, r.grouping);
        EXPECT_EQ(t, QString::fromLatin1(r.text));
        // Compares with the rounded value because the text has lost the further digits:
        // 1234567.891 reads back as 1234567.89. Text2Dbl also has to skip the commas.
        EXPECT_DOUBLE_EQ(lib.Text2Dbl(t), lib.RoundNumwithdecimal(r.value, r.decimals)) << "reads back";
    }
}

TEST(ScreensLibrary, SmallTexts)
{
    StandinCommonLibrary lib(nullptr);
    EXPECT_EQ(lib.GetSBMsg(3), "F2 => Save    Esc => Quit");
    EXPECT_EQ(lib.GetSBMsg(1), "");
    // The time of 15:30 is dropped, so the literal names the day alone.
    EXPECT_EQ(lib.DateQryStr(QDateTime(QDate(2024, 7, 9), QTime(15, 30))), "'2024-07-09'");
    // The outer percent signs are the wildcards that match anywhere in a text. The typed one is
    // put in brackets so that it matches itself, and the apostrophe is doubled for the SQL string.
    EXPECT_EQ(lib.MakeLikeQryStr(QStringLiteral("it's 5%")), "'%it''s 5[%]%'");
    EXPECT_EQ(lib.formatDate(zeroDate()), "");
    EXPECT_EQ(lib.formatDate(QDateTime(QDate(2024, 7, 9), QTime(0, 0)), true, 2), "09-07-2024");
    // Dividing by zero gives 0 instead of infinity.
    EXPECT_EQ(lib.DivideNum(5, 0, -1), 0.0);
}

TEST(ScreensLibrary, WildSearchFindsAnyOrEveryWord)
{
    StandinOtherServices1 other(nullptr);
    struct Row
    {
        const char *pattern;
        const char *text;
        bool ignoreCase;
        bool allWords;
        qint32 found;
    };
    // The order of the words does not matter: "cable usb" finds "USB Cable 1m". With "cable
    // bottle" one word is absent, so the result is 0 when all words are needed and 1 when any will
    // do. A pattern of blanks holds no word and finds nothing.
    const Row rows[] = {
        {"cable usb", "USB Cable 1m", true, false, 1}, {"cable usb", "USB Cable 1m", true, true, 1},
        {"cable bottle", "USB Cable 1m", true, true, 0}, {"cable bottle", "USB Cable 1m", true, false, 1},
        {"cable", "USB Cable", false, false, 0},       {"  ", "anything", true, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(other.WildSearch(QString::fromLatin1(r.pattern), QString::fromLatin1(r.text), r.ignoreCase, r.allWords), r.found);
    }
}

TEST(ScreensLibrary, TheHeadingIsCentredOverTheForm)
{
    StandinCommonLibrary lib(nullptr);
    QWidget form;
    // The width has to be set before the call, as the heading's place is worked out from it.
    form.resize(600, 400);
    QLabel heading(&form);
    heading.setGeometry(10, 20, 200, 24);
    lib.SetHeadingLabelInForm(&heading, QStringLiteral("Order Configuration"), &form, false);
    EXPECT_EQ(heading.text(), "Order Configuration");
    EXPECT_TRUE(heading.font().bold());
    // The left edge moves from 10 to (600 - 200) / 2 = 200, while top, width and height stay as
    // they were.
    EXPECT_EQ(heading.geometry(), QRect(200, 20, 200, 24));
    EXPECT_EQ(heading.alignment(), Qt::AlignCenter);
}

} // namespace
