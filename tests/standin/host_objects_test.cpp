#include "tavo/sample_company.h"

#include "support/company_fixture.h"

#include "host/host_object.h"
#include "host/query_generator.h"
#include "platform/xml/dom.h"
#include "records/user_records.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace vendora;
using namespace vendora::test;
using namespace vendora::standin;

namespace {

// Converts to std::string because googletest streams and traces take that and not a QString.
std::string s(const QString &t)
{
    return t.toStdString();
}

// The sample company (2023 and 2024, 2024 open) with the query services at hand.
class Company : public CompanyOnServer
{
protected:
    // Opens the company again under another user. It starts from options(), so settings other than
    // the user name stay as the fixture gives them, and it calls the base by its qualified name
    // because this overload hides it.
    void open(const QString &user)
    {
        auto o = options();
        o.userName = user;
        CompanyOnServer::open(o);
    }
    StandinOtherServices &other() { return *co().otherServices; }
    // Gives the first column of the first row as text; further rows are ignored. A query that
    // finds nothing gives "<no row>", so a missing row can't be mistaken for an empty text in a
    // comparison.
    QString one(const QString &sql)
    {
        auto rs = other().GetRecordset(sql);
        return rs->EOF_() ? QStringLiteral("<no row>") : rs->Fields(0).toText();
    }
};

// ---------------------------------------------------------------------------------------------------
// Texts reach SQL only through MakeQueryStr, so whatever they hold is stored and found unchanged.

TEST_P(Company, MakeQueryStrKeepsEveryTextAsData)
{
    // Each text aims at a different way of breaking a literal. A final backslash would swallow the
    // closing quote on a server that reads it as an escape, "C:\new\table\" would gain a line
    // break and a tab there, and two quotes must not shrink to one.
    const QList<QString> texts = {
        QStringLiteral("O'Brien"),
        QStringLiteral("''"),
        QStringLiteral("back\\slash"),
        QStringLiteral("ends with a backslash\\"),
        QStringLiteral("\\' or 1=1 --"),
        QStringLiteral("x'); DELETE FROM tran10; --"),
        QStringLiteral("C:\\new\\table\\"),
        QString::fromUtf8("नमस्ते दुनिया – ‘quoted’"),
        QStringLiteral("line\nbreak\ttab"),
        QStringLiteral("%_[]#"),
    };
    auto &lib = *co().library;
    // The index goes into i1 so that each row can be fetched later without comparing its text. The
    // text is the last argument filled in, so nothing it holds can be taken for a place marker of
    // a later arg().
    for (int i = 0; i < texts.size(); ++i)
        other().ExecuteQuery(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1) VALUES (77, %1, %2)")
                                 .arg(i)
                                 .arg(lib.MakeQueryStr(texts[i])));
    // Ten rows must be left. Fewer would mean that a text ran as SQL, for instance the one that
    // carries a DELETE on this same table.
    EXPECT_EQ(one(QStringLiteral("select count(*) from tran10 where rectype = 77")), QString::number(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        // Each text is checked in two ways: read back by its number, which shows what was stored,
        // and searched for by value, which shows that the literal works in a where clause too.
        SCOPED_TRACE(s(texts[i]));
        EXPECT_EQ(one(QStringLiteral("select c1 from tran10 where rectype = 77 and i1 = %1").arg(i)), texts[i]);
        EXPECT_TRUE(other().RecordExist(
            QStringLiteral("select * from tran10 where rectype = 77 and c1 = %1").arg(lib.MakeQueryStr(texts[i]))));
    }
}

// ---------------------------------------------------------------------------------------------------
// The year switch: ChangeDB reads and writes another year's database until RestoreCurrentDB.

TEST_P(Company, ChangeDBWorksOnThatYearUntilRestored)
{
    auto years = co().app->GetAllFinYears();
    ASSERT_EQ(years.Count(), 2);
    // The collection counts from 1 and runs from the oldest year to the newest.
    EXPECT_EQ(years.Item(1), 2023);
    EXPECT_EQ(years.Item(2), 2024);
    EXPECT_EQ(co().dataManager->GetAllFinYears(QString()).Count(), 2);
    // CurFY is the first day of the open year, while BegDate is the first day of the company's
    // first year, so the two differ here by one year.
    EXPECT_EQ(co().company->CurFY(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    EXPECT_EQ(co().company->BegDate(), QDateTime(QDate(2023, 4, 1), QTime(0, 0)));

    // The same statement is used throughout because the voucher number carries its year: the
    // answer tells which year's database replied.
    const QString sql = QStringLiteral("select top 1 vchno from tran1 order by vchno");
    EXPECT_EQ(one(sql), QStringLiteral("SMP/2024/1"));

    dao::DatabasePtr db;
    dao::ConnectionPtr conn;
    // Fills db and conn with what the services are on now. This has to come before ChangeDB, since
    // RestoreCurrentDB gets its way back from these two.
    other().SaveCurrentDB(db, conn);
    ASSERT_TRUE(db);
    other().ChangeDB(2023);
    EXPECT_EQ(one(sql), QStringLiteral("SMP/2023/1"));
    // A marker row written while on 2023. It is found now and must be absent after the restore,
    // which shows that writes follow the switch as well as reads.
    other().ExecuteQuery(QStringLiteral("insert into tran10 (rectype, c1) values (88, 'only in 2023')"));
    EXPECT_TRUE(other().RecordExist(QStringLiteral("select * from tran10 where rectype = 88")));

    // A year the company does not have raises and leaves the open database as it was.
    EXPECT_THROW(other().ChangeDB(1999), RuntimeError);
    // Still 2023 and not 2024: the refused year neither moved the services nor sent them back to
    // the open year.
    EXPECT_EQ(one(sql), QStringLiteral("SMP/2023/1"));

    other().RestoreCurrentDB(db, conn);
    EXPECT_EQ(one(sql), QStringLiteral("SMP/2024/1"));
    // Had the insert gone to the open year in spite of the switch, the marker would turn up here.
    EXPECT_FALSE(other().RecordExist(QStringLiteral("select * from tran10 where rectype = 88")));
    // The year's database the add-on was handed is the same one the services use.
    EXPECT_EQ(db, co().companyDB());
}

TEST_P(Company, QueryServicesReadTheHostsFlavourAndNullsAsZero)
{
    // An aggregate without GROUP BY returns one row even when no record matches, so the recordset
    // is not at its end but both columns are null. GetFldVal has to turn those nulls into 0 and an
    // empty text.
    auto rs = other().GetRecordset(QStringLiteral("select sum(d1) as total, max(vchno) as last from tran2 where rectype = 12345"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(other().GetFldVal(rs->Fields(QStringLiteral("total"))).toDouble(), 0.0);
    EXPECT_EQ(other().GetFldVal(rs->Fields(QStringLiteral("last"))).toString(), QString());
    // "top 1", the bracketed name and UCASE are the host's way of writing SQL; the services have
    // to translate them for the server in use.
    EXPECT_TRUE(other().RecordExist(QStringLiteral("select top 1 [name] from master1 where UCASE(name) = 'DELHI'")));
    EXPECT_FALSE(other().RecordExist(QStringLiteral("select * from master1 where name = 'no such master'")));
    // A statement the server rejects must come out as a RuntimeError and not pass quietly.
    EXPECT_THROW(other().ExecuteQuery(QStringLiteral("update no_such_table set x = 1")), RuntimeError);

    // The report database reads the host's flavour too.
    co().reportDB()->Execute(QStringLiteral("create table temp1 (c1 varchar(20))"));
    // Puts one row in, so that the empty result below is the work of the delete.
    co().reportDB()->Execute(QStringLiteral("insert into temp1 (c1) values ('a')"));
    // "DELETE *" is the host's form, and the table name is in another letter case than at its
    // creation; both must still reach temp1.
    co().reportDB()->Execute(QStringLiteral("DELETE * FROM Temp1"));
    EXPECT_TRUE(co().reportDB()->OpenRecordset(QStringLiteral("select top 1 c1 from temp1"))->EOF_());
}

// ---------------------------------------------------------------------------------------------------
// The statement builder: insert and update statements that run and store the values given.

TEST_P(Company, CqgInsertAndUpdateStoreTheirValues)
{
    // A new generator per save, by ProgID, as the add-on creates it.
    co().registerProgIds();
    // Creation by ProgID works only after registerProgIds has run, hence the order.
    auto qg = host::Runtime::Create<host::CQG>(host::progId(co().core->hostVersion, QStringLiteral("CQG")));
    // Holds a quote, a backslash and letters outside Latin, so the generator has to quote text as
    // carefully as MakeQueryStr does.
    const QString party = QString::fromUtf8("O'Neil \\ शर्मा");

    // A statement is built in a fixed order: empty the field list, name the table and the kind of
    // statement, add the fields, then generate.
    qg->ClearFieldsList();
    qg->TableDetails(QStringLiteral("tran1"), host::CQG::Insert, QString());
    // The second argument is the type code of the value, the same set as in the record XML tests
    // below: 1 text, 2 Integer, 3 Long, 5 Double, 6 date, 7 Boolean.
    qg->AddFld(QStringLiteral("vchcode"), 3, 4242);
    qg->AddFld(QStringLiteral("vchtype"), 2, 9);
    qg->AddFld(QStringLiteral("vchno"), 1, party);
    qg->AddFld(QStringLiteral("vchamtbasecur"), 5, 1234.56);
    // Date text is read day first: "15-08-2024" must come back as 15 August 2024.
    qg->AddFld(QStringLiteral("date"), 6, QStringLiteral("15-08-2024"));
    // The brackets are accepted around the name and are no part of it: the column is read back as
    // plain "external".
    qg->AddFld(QStringLiteral("[external]"), 7, true);
    other().ExecuteQuery(qg->GenQuery());

    auto rs = other().GetRecordset(QStringLiteral("select * from tran1 where vchcode = 4242"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(QStringLiteral("vchtype")).toLong(), 9);
    EXPECT_EQ(rs->Fields(QStringLiteral("vchno")).toText(), party);
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("vchamtbasecur")).toDouble(), 1234.56);
    EXPECT_EQ(rs->Fields(QStringLiteral("date")).toDate(), QDateTime(QDate(2024, 8, 15), QTime(0, 0)));
    EXPECT_TRUE(rs->Fields(QStringLiteral("external")).toBool());
    EXPECT_FALSE(rs->Fields(QStringLiteral("cancelled")).toBool()); // columns not named keep their zero default

    // Update: the where clause bare or with its keyword; an unreadable date gives the zero date.
    for (const QString &where : {QStringLiteral("vchcode = 4242"), QStringLiteral("WHERE vchcode = 4242")}) {
        SCOPED_TRACE(s(where));
        // The generator is used again, so the fields of the earlier statement have to be dropped
        // first or they would be written by this one too.
        qg->ClearFieldsList();
        qg->TableDetails(QStringLiteral("tran1"), host::CQG::Update, where);
        // The where text doubles as the new voucher number. It differs between the two passes, so
        // the second check can't succeed on what the first pass stored.
        qg->AddFld(QStringLiteral("vchno"), 1, where);
        qg->AddFld(QStringLiteral("date"), 6, QStringLiteral("not a date"));
        qg->AddFld(QStringLiteral("external"), 7, false);
        other().ExecuteQuery(qg->GenQuery());
        rs = other().GetRecordset(QStringLiteral("select * from tran1 where vchcode = 4242"));
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(rs->Fields(QStringLiteral("vchno")).toText(), where);
        EXPECT_TRUE(isZeroDate(rs->Fields(QStringLiteral("date")).toDate()));
        EXPECT_FALSE(rs->Fields(QStringLiteral("external")).toBool());
        EXPECT_EQ(rs->Fields(QStringLiteral("vchtype")).toLong(), 9); // untouched
    }
    // The sample voucher was not touched by the updates.
    EXPECT_EQ(one(QStringLiteral("select vchno from tran1 where vchcode = 1")), QStringLiteral("SMP/2024/1"));
}

// A new state master keeps the name and code it was given, whatever characters the name holds.
TEST_P(Company, ShortMastStoresTheNameAsGiven)
{
    // The names hold %1 to %4, which are QString::arg place markers, besides a quote and a
    // backslash. A save that filled a name in before other arguments would have parts of it
    // replaced.
    const QList<std::pair<QString, QString>> states = {
        {QStringLiteral("Ladakh %4"), QStringLiteral("38")},
        {QStringLiteral("Jammu %3 & %1 Kashmir"), QStringLiteral("01")},
        {QStringLiteral("O'Neil \\ 100%2"), QStringLiteral("97")},
    };
    for (const auto &[name, tin] : states) {
        SCOPED_TRACE(s(name));
        // A new object for each state, so nothing is carried over from the one saved before.
        StandinShortMast mast(co().core);
        mast.setMastertype(56);
        mast.setMasterName(name);
        mast.setTinDigit(tin);
        QString err;
        ASSERT_TRUE(mast.save(err)) << s(err);
        // The lookup gives the code under which the save filed the name. Zero stops the test,
        // because both reads below select by this code.
        const qint32 code = co().masterServices->MasterName2CodeIfExist(name, 56);
        ASSERT_NE(code, 0);
        // The record is spread over two tables joined by the code: the two digits are in master1
        // and the name in help1. The digits are compared as text, so the leading zero of "01" has
        // to survive.
        EXPECT_EQ(one(QStringLiteral("select c1 from master1 where mastertype = 56 and code = %1").arg(code)), tin);
        EXPECT_EQ(one(QStringLiteral("select namealias from help1 where rectype = 56 and code = %1").arg(code)), name);
        // CanBeSaved on the same, already saved object must now refuse, since its name is taken.
        EXPECT_FALSE(mast.CanBeSaved(err)) << "the name exists now";
    }
}

// ---------------------------------------------------------------------------------------------------
// The signed-in user's profile, and the scripted message object.

TEST_P(Company, CurrentUserXmlIsTheSignedInUsersProfileWithoutPassword)
{
    // SuperUser is written the way the host writes Booleans, -1 for true and 0 for false. Admin
    // has the right and Clerk does not, so a profile with fixed contents would fail one of the
    // passes.
    for (const auto &[user, superUser] : {std::pair{QStringLiteral("Admin"), QStringLiteral("-1")},
                                          std::pair{QStringLiteral("Clerk"), QStringLiteral("0")}}) {
        SCOPED_TRACE(s(user));
        // Each pass opens the company anew, because the profile is that of the user it was opened
        // with.
        open(user);
        const QString text = co().ui->GetCurrentUserXML();
        xml::Document doc;
        ASSERT_TRUE(doc.loadXML(text)) << s(doc.parseError().toString());
        const xml::Element root = doc.documentElement();
        EXPECT_EQ(root.name(), QStringLiteral("UserProfile"));
        EXPECT_EQ(root.selectSingleNode(QStringLiteral("Name")).text(), user);
        EXPECT_EQ(root.selectSingleNode(QStringLiteral("SuperUser")).text(), superUser);
        // A right several levels down is read by its path, and only Admin may have it.
        EXPECT_EQ(co().library->GetNodeBoolean(root, QStringLiteral("AdminDet/ConfigDet/VoucherConfig")), user == u"Admin");
        // Searches the whole text in any letter case, element names included, so even an empty
        // password element would fail.
        EXPECT_FALSE(text.contains(QStringLiteral("password"), Qt::CaseInsensitive));
    }
}

// In scripted mode nothing waits for a user: messages are noted down, and questions take their
// answers from a queue filled beforehand.
TEST(ScriptedHostUI, RecordsEveryMessageAndAnswersFromTheQueue)
{
    StandinHostUI ui(nullptr, StandinHostUI::Mode::Scripted);
    ui.ShowSorryMsg(QStringLiteral("Sorry"), QStringLiteral("T1"));
    ui.showhappymsg(QStringLiteral("Happy"));
    ui.ShowMsg(QStringLiteral("Note"), QStringLiteral("T3"));
    ui.FieldInvalidMsg(QStringLiteral("Bad field"));
    // Yes/no and option answers share one queue and are used in the order they were added. The
    // questions below must therefore come as yes/no, option, yes/no.
    ui.answerYesNo(false);
    ui.answerOption(2);
    ui.answerYesNo(true);
    EXPECT_FALSE(ui.AskYesNo(QStringLiteral("Go on?"), false, true, QStringLiteral("Q1")));
    EXPECT_EQ(ui.GetOption2(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Q2")), 2);
    EXPECT_TRUE(ui.AskYesNo(QStringLiteral("Sure?"), false, false, QStringLiteral("Q3")));
    // An answer left over would mean that a question was not asked or did not take its answer.
    EXPECT_EQ(ui.pendingAnswers(), 0);

    // Messages and questions land in one list in call order. A message shown without a title has
    // an empty one, but FieldInvalidMsg supplies "Error !" itself.
    const QList<std::tuple<QString, QString, QString>> expected = {
        {QStringLiteral("ShowSorryMsg"), QStringLiteral("Sorry"), QStringLiteral("T1")},
        {QStringLiteral("showhappymsg"), QStringLiteral("Happy"), QString()},
        {QStringLiteral("ShowMsg"), QStringLiteral("Note"), QStringLiteral("T3")},
        {QStringLiteral("FieldInvalidMsg"), QStringLiteral("Bad field"), QStringLiteral("Error !")},
        {QStringLiteral("AskYesNo"), QStringLiteral("Go on?"), QStringLiteral("Q1")},
        {QStringLiteral("GetOption2"), QStringLiteral("Which?"), QStringLiteral("Q2")},
        {QStringLiteral("AskYesNo"), QStringLiteral("Sure?"), QStringLiteral("Q3")},
    };
    // Stops the test on a wrong length, since the loop indexes both lists by the same number.
    ASSERT_EQ(ui.shown().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ui.shown()[i].member, std::get<0>(expected[i])) << i;
        EXPECT_EQ(ui.shown()[i].text, std::get<1>(expected[i])) << i;
        EXPECT_EQ(ui.shown()[i].title, std::get<2>(expected[i])) << i;
    }
    EXPECT_TRUE(ui.failures().isEmpty());
}

// An unanswerable question both throws and goes to the failure handler, so code that catches the
// exception does not hide the question from the test.
TEST(ScriptedHostUI, AnUnexpectedQuestionFails)
{
    StandinHostUI ui(nullptr, StandinHostUI::Mode::Scripted);
    QStringList reported;
    ui.setFailureHandler([&reported](const QString &f) { reported << f; });

    // No answer queued.
    EXPECT_THROW(ui.AskYesNo(QStringLiteral("Delete all?"), false, true, QStringLiteral("Confirm")), RuntimeError);
    // An answer of the other kind queued: it stays queued.
    ui.answerYesNo(true);
    // The queue holds a yes/no answer while an option is asked for. The mismatch counts as a
    // failure and must not use up the answer, so one is still pending.
    EXPECT_THROW(ui.GetOption2(QStringLiteral("Pick"), QStringLiteral("A"), QStringLiteral("B"), QString()), RuntimeError);
    EXPECT_EQ(ui.pendingAnswers(), 1);

    ASSERT_EQ(reported.size(), 2);
    // The report has to name the question and its title, so that a failing test tells which dialog
    // came up.
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Delete all?")));
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Confirm")));
    EXPECT_EQ(ui.failures(), reported);
    EXPECT_EQ(ui.shown().size(), 2); // the questions are recorded as well
}

// The fields get values other than their defaults first, because otherwise a method that did
// nothing would pass. Both structures are cleared, including the collection of voucher types in
// the second.
TEST(OtherServices, InitUserUDTGivesAUserWithoutRights)
{
    StandinOtherServices other(nullptr);
    udtUserProfile up;
    udtUserProfile1 up1;
    up.Name = QStringLiteral("x");
    up.SuperUser = true;
    up.CanModifyVoucher = true;
    up1.CreateFY = true;
    up1.DisallowPriceVchTypes.Add(QStringLiteral("9"));
    other.InitUserUDT(up, up1);
    EXPECT_EQ(up.Name, QString());
    EXPECT_FALSE(up.SuperUser);
    EXPECT_FALSE(up.CanModifyVoucher);
    EXPECT_FALSE(up1.CreateFY);
    EXPECT_EQ(up1.DisallowPriceVchTypes.Count(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Stored credentials.

TEST(CommonLibraryEncryption, RoundTripsAndRefusesAnotherKey)
{
    StandinCommonLibrary lib(nullptr);
    const QString k1 = QStringLiteral("first key"), k2 = QStringLiteral("second key");
    const QString secret = QString::fromUtf8("s3cr3t 'पासवर्ड' \\ ");

    // The same secret is encrypted twice with the same keys, so that the results can be compared
    // with each other and each decrypted on its own.
    const QString a = lib.GetEncryptedText(secret, k1, k2, 12);
    const QString b = lib.GetEncryptedText(secret, k1, k2, 12);
    EXPECT_FALSE(a.contains(QStringLiteral("s3cr3t")));
    EXPECT_NE(a, b); // a fresh nonce each time
    EXPECT_EQ(lib.GetDecryptedText(a, k1, k2, 12, false, 2), secret);
    EXPECT_EQ(lib.GetDecryptedText(b, k1, k2, 12, false, 2), secret);

    // One attempt that must fail: the text handed in and the two keys used on it.
    struct Wrong
    {
        const char *name;
        QString text, key1, key2;
    };
    QString altered = a;
    // Changes the character whatever it was: an 'A' becomes 'B' and anything else becomes 'A'.
    // Writing a fixed letter could leave the text as it was.
    altered[20] = altered[20] == u'A' ? u'B' : u'A'; // a byte of the nonce or the cipher text
    // In the third case the keys join to the same characters as the right pair: "first keys" +
    // "econd key" equals "first key" + "second key". It passes only if the boundary between the
    // two keys counts.
    const QList<Wrong> wrong = {
        {"other first key", a, QStringLiteral("first kez"), k2},
        {"other second key", a, k1, QStringLiteral("second")},
        {"key texts split elsewhere", a, QStringLiteral("first keys"), QStringLiteral("econd key")},
        {"keys swapped", a, k2, k1},
        {"altered text", altered, k1, k2},
        {"cut text", a.left(10), k1, k2},
    };
    // Each failed attempt gives an empty text, neither an exception nor garbled characters.
    for (const Wrong &w : wrong)
        EXPECT_EQ(lib.GetDecryptedText(w.text, w.key1, w.key2, 12, false, 2), QString()) << w.name;

    // Empty text stays empty instead of becoming an encrypted nothing.
    EXPECT_EQ(lib.GetEncryptedText(QString(), k1, k2, 12), QString());
    // Text that does not look encrypted comes back unchanged. The cut text above gives an empty
    // result instead, so ten characters must be enough to recognise an encrypted one.
    EXPECT_EQ(lib.GetDecryptedText(QStringLiteral("stored in clear"), k1, k2, 12, false, 2), QStringLiteral("stored in clear"));
}

// ---------------------------------------------------------------------------------------------------
// Record XML values: what MakeNodeValue writes for each type code and what GetNodeValue reads back.

struct NodeCase
{
    // Serves as the trace label and as the element name, so it has to be a valid XML name and
    // unique in the list: the read by name would otherwise find an earlier element.
    const char *name;
    qint16 code;
    QVariant value;
    QString text;   // written
    QVariant back;  // read back
};

TEST(CommonLibraryNodes, EachTypeCodeWritesItsTextAndReadsItBack)
{
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    // 41.5 written as a Long is rounded to 42. 0.1 + 0.2 is 0.30000000000000004 in binary, and the
    // text is the short "0.3". A date gives the same day-first text whether it comes as text or as
    // a value, and the zero date is written out as 30-12-1899.
    const QList<NodeCase> cases = {
        {"Text", 1, QString::fromUtf8("a < b & 'c' नमस्ते"), QString::fromUtf8("a < b & 'c' नमस्ते"), QString::fromUtf8("a < b & 'c' नमस्ते")},
        {"EmptyText", 1, QString(), QString(), QString()},
        {"Integer", 2, QVariant::fromValue<qint16>(-32768), QStringLiteral("-32768"), QVariant::fromValue<qint16>(-32768)},
        {"Long", 3, 2147483647, QStringLiteral("2147483647"), QVariant::fromValue<qint32>(2147483647)},
        {"LongFromDouble", 3, 41.5, QStringLiteral("42"), QVariant::fromValue<qint32>(42)},
        {"Double", 5, 1234.5678, QStringLiteral("1234.5678"), 1234.5678},
        {"DoubleNegativeSmall", 5, -0.000125, QStringLiteral("-0.000125"), -0.000125},
        {"DoubleLongFraction", 5, 0.1 + 0.2, QStringLiteral("0.3"), 0.3},
        {"DateText", 6, QStringLiteral("05-03-2024"), QStringLiteral("05-03-2024"), day},
        {"DateValue", 6, day, QStringLiteral("05-03-2024"), day},
        {"ZeroDate", 6, zeroDate(), QStringLiteral("30-12-1899"), zeroDate()},
        {"True", 7, true, QStringLiteral("-1"), true},
        {"False", 7, false, QStringLiteral("0"), false},
    };
    StandinCommonLibrary lib(nullptr);
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("Rec"));
    doc.setDocumentElement(root);
    for (const NodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The new element is added under root and also returned, so its text is checked on the
        // returned element and its value by looking it up again from root.
        const xml::Element made = lib.MakeNodeValue(doc, root, QString::fromLatin1(c.name), c.value, c.code);
        EXPECT_EQ(made.text(), c.text);
        const QVariant read = lib.GetNodeValue(root, QString::fromLatin1(c.name), c.code);
        // Doubles are compared with a small tolerance, since the value read back comes from a
        // shortened text.
        if (c.code == 5)
            EXPECT_DOUBLE_EQ(read.toDouble(), c.back.toDouble());
        else
            EXPECT_EQ(read, c.back) << s(read.toString());
    }
    // Children in call order.
    const auto children = root.childElements();
    ASSERT_EQ(children.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(children[i].name(), QString::fromLatin1(cases[i].name));
    // The text survives serialisation and a new load.
    xml::Document again;
    // Takes the route of a stored record: serialise, filter out characters XML does not allow,
    // load again. The Text case must stay first in the list, because the next check refers to it
    // by position.
    ASSERT_TRUE(again.loadXML(lib.FilterJunkCharInStr(root.xml())));
    EXPECT_EQ(lib.GetNodeText(again.documentElement(), QStringLiteral("Text")), cases[0].back.toString());
}

// One read from a fixed document. The name is only the trace label here; the path decides what is
// looked up.
struct ReadCase
{
    const char *name;
    QString path;
    qint16 code;
    QVariant expected;
};

TEST(CommonLibraryNodes, ReadingNeverRaisesAndGivesZeroForMissingData)
{
    // Laid out for the lookups: N occurs twice, C exists only under the second A, Z lies three
    // levels down, and BT/Bt and BF/Bf differ in letter case alone.
    const QString text = QStringLiteral(
        "<R><N>7</N><N>8</N><Blank/><Big>40000</Big><Junk>12abc</Junk><Frac>2.5</Frac>"
        "<BM>-1</BM><B1>1</B1><BT>True</BT><Bt>true</Bt><BF>False</BF><Bf>false</Bf><B0>0</B0><BX>yes</BX>"
        "<Bad>31-02-2024</Bad><Iso>2024-04-01</Iso>"
        "<A><B>first</B><B>second</B></A><A><B>third</B><C>deep</C></A>"
        "<X><Y><Z>3</Z></Y></X></R>");
    // 40000 does not fit 16 bits, so as an Integer it reads as 0 and not as the wrapped -25536,
    // while a Long takes it. "12abc" gives 0 and not 12, and 2.5 rounds to 3. For A/C the first A
    // has no C, so the search has to go on to the second one. A lone Z finds nothing, because only
    // direct children count.
    const QList<ReadCase> cases = {
        {"FirstOfSeveral", QStringLiteral("N"), 3, QVariant::fromValue<qint32>(7)},
        {"MissingText", QStringLiteral("Nope"), 1, QString()},
        {"MissingInteger", QStringLiteral("Nope"), 2, QVariant::fromValue<qint16>(0)},
        {"MissingLong", QStringLiteral("Nope"), 3, QVariant::fromValue<qint32>(0)},
        {"MissingDouble", QStringLiteral("Nope"), 5, 0.0},
        {"MissingDate", QStringLiteral("Nope"), 6, zeroDate()},
        {"MissingBoolean", QStringLiteral("Nope"), 7, false},
        {"EmptyElementLong", QStringLiteral("Blank"), 3, QVariant::fromValue<qint32>(0)},
        {"EmptyElementDate", QStringLiteral("Blank"), 6, zeroDate()},
        {"IntegerOutOfRange", QStringLiteral("Big"), 2, QVariant::fromValue<qint16>(0)},
        {"LongOfWideValue", QStringLiteral("Big"), 3, QVariant::fromValue<qint32>(40000)},
        {"NotANumber", QStringLiteral("Junk"), 3, QVariant::fromValue<qint32>(0)},
        {"NotADouble", QStringLiteral("Junk"), 5, 0.0},
        {"FractionToLongRoundsAway", QStringLiteral("Frac"), 3, QVariant::fromValue<qint32>(3)},
        {"BoolMinusOne", QStringLiteral("BM"), 7, true},
        {"BoolOne", QStringLiteral("B1"), 7, true},
        {"BoolTrue", QStringLiteral("BT"), 7, true},
        {"BoolLowerTrue", QStringLiteral("Bt"), 7, true},
        {"BoolFalse", QStringLiteral("BF"), 7, false},
        {"BoolLowerFalse", QStringLiteral("Bf"), 7, false},
        {"BoolZero", QStringLiteral("B0"), 7, false},
        {"BoolEmpty", QStringLiteral("Blank"), 7, false},
        {"BoolOtherText", QStringLiteral("BX"), 7, false},
        {"ImpossibleDate", QStringLiteral("Bad"), 6, zeroDate()},
        {"IsoDate", QStringLiteral("Iso"), 6, QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
        {"PathFirstMatch", QStringLiteral("A/B"), 1, QStringLiteral("first")},
        {"PathThroughLaterParent", QStringLiteral("A/C"), 1, QStringLiteral("deep")},
        {"PathThreeDeep", QStringLiteral("X/Y/Z"), 2, QVariant::fromValue<qint16>(3)},
        {"PathBrokenMidway", QStringLiteral("X/Nope/Z"), 2, QVariant::fromValue<qint16>(0)},
        {"NotADirectChild", QStringLiteral("Z"), 2, QVariant::fromValue<qint16>(0)},
        {"NamesAreCaseSensitive", QStringLiteral("n"), 3, QVariant::fromValue<qint32>(0)},
        {"EmptyPath", QString(), 1, QString()},
        {"UnreadablePath", QStringLiteral("//[@x"), 1, QString()},
    };
    StandinCommonLibrary lib(nullptr);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text));
    const xml::Element root = doc.documentElement();
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        QVariant got;
        // The assignment sits inside the check so that an exception is reported under this case's
        // name. An unreadable path has to give the zero value as well.
        ASSERT_NO_THROW(got = lib.GetNodeValue(root, c.path, c.code));
        if (c.code == 5)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(got, c.expected) << s(got.toString());
        // A null element (a record that is not in the text) reads as the zero value too.
        EXPECT_EQ(lib.GetNodeValue(xml::Element(), c.path, c.code).toString(),
                  lib.GetNodeValue(root, QStringLiteral("Nope"), c.code).toString());
    }
}

// Reading forgives bad data but writing does not. A null parent, a type code outside the set and a
// name XML does not allow are each refused.
TEST(CommonLibraryNodes, MakeNodeValueRefusesWhatItCannotWrite)
{
    StandinCommonLibrary lib(nullptr);
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("R"));
    xml::Element none;
    EXPECT_THROW(lib.MakeNodeValue(doc, none, QStringLiteral("A"), 1, 3), RuntimeError);
    EXPECT_THROW(lib.MakeNodeValue(doc, root, QStringLiteral("A"), 1, 4), RuntimeError);
    EXPECT_THROW(lib.MakeNodeValue(doc, root, QStringLiteral("not a name"), 1, 3), RuntimeError);
    // The refusals come before anything is added, so no half-made element is left under the
    // parent.
    EXPECT_TRUE(root.childElements().isEmpty());
}

// ---------------------------------------------------------------------------------------------------
// The small helpers give the same results whatever the machine's locale.

TEST(CommonLibraryHelpers, AreTheSameInEveryLocale)
{
    StandinCommonLibrary lib(nullptr);
    // German swaps the roles of comma and point in numbers, so a helper that consulted the default
    // locale would give other results there.
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Hindi, QLocale::India),
                                  QLocale::c()}) {
        SCOPED_TRACE(s(locale.name()));
        // The default locale belongs to the whole process, which is why it is set again after the
        // loop.
        QLocale::setDefault(locale);
        struct Num
        {
            const char *text;
            double value;
        };
        // Commas are dropped wherever they stand, so "1.234,5" becomes 1.2345 and not the German
        // 1234.5. A number followed by letters counts as no number at all, and "nan" and "inf"
        // give 0 too.
        for (const Num &n : {Num{"1,234.50", 1234.5}, Num{" -2.5e3 ", -2500.0}, Num{"1.234,5", 1.2345}, Num{"12abc", 0.0},
                             Num{"", 0.0}, Num{".5", 0.5}, Num{"nan", 0.0}, Num{"inf", 0.0}})
            EXPECT_EQ(lib.Text2Dbl(QString::fromLatin1(n.text)), n.value) << n.text;
        EXPECT_EQ(lib.text2long(QStringLiteral(" 2147483647 ")), 2147483647);
        // One above the largest Long gives 0 and does not wrap to a negative number.
        EXPECT_EQ(lib.text2long(QStringLiteral("2147483648")), 0);
        EXPECT_EQ(lib.text2int(QStringLiteral("-32768")), -32768);
        EXPECT_EQ(lib.text2int(QStringLiteral("40000")), 0);
        // A fraction in text gives 0 here, unlike GetNodeValue, which rounds 2.5 to 3.
        EXPECT_EQ(lib.text2int(QStringLiteral("1.5")), 0);
        for (const char *yes : {"True", "t", "Y", "1", "-1", " TRUE "})
            EXPECT_TRUE(lib.text2BOOL(QString::fromLatin1(yes))) << yes;
        // Only certain words count as true: "y" does but "yes" does not, and of the numbers 1 and
        // -1 do but 2 does not.
        for (const char *no : {"False", "0", "", "yes", "2"})
            EXPECT_FALSE(lib.text2BOOL(QString::fromLatin1(no))) << no;
        // 1.005 is stored as slightly less than it says, so plain rounding would give 1.0. Halves
        // go away from zero on both sides, hence -2.35 in the next check.
        EXPECT_EQ(lib.RoundNumwithdecimal(1.005, 2), 1.01);
        EXPECT_EQ(lib.RoundNumwithdecimal(-2.345, 2), -2.35);
        EXPECT_EQ(lib.RoundNumwithdecimal(2.5, 0), 3.0);
        // Dividing by zero gives 0 and raises nothing.
        EXPECT_EQ(lib.DivideNum(5, 0, -1), 0.0);
        EXPECT_EQ(lib.DivideNum(5, 2), 2.5);
        // Amounts this close to zero count as zero. The limit lies somewhere between 0.0000009 and
        // 0.00001.
        EXPECT_TRUE(lib.IfZero(0.0000009));
        EXPECT_FALSE(lib.IfZero(0.00001));
        EXPECT_EQ(lib.comparestr(QStringLiteral(" Straße "), QStringLiteral("STRASSE")), 1); // no folding of ß to ss
        // Surrounding blanks and letter case are ignored, also for letters outside ASCII. With
        // true as the third argument, as in the next check, case counts.
        EXPECT_EQ(lib.comparestr(QStringLiteral(" ÄBC "), QStringLiteral("äbc")), 0);
        EXPECT_NE(lib.comparestr(QStringLiteral("ÄBC"), QStringLiteral("äbc"), true), 0);
        EXPECT_EQ(lib.comparestr(QStringLiteral("a"), QStringLiteral("b")), -1);
        EXPECT_TRUE(lib.blankstr(QStringLiteral(" \t\n")));
        EXPECT_FALSE(lib.blankstr(QStringLiteral(" x ")));
        // The time of day is dropped, and the quotes are part of the result, so it can go into a
        // statement as it is.
        EXPECT_EQ(lib.Datestr(QDateTime(QDate(2024, 4, 1), QTime(13, 5))), QStringLiteral("'2024-04-01'"));
        EXPECT_EQ(lib.formatDate(QDateTime(QDate(2024, 4, 1), QTime(0, 0))), QStringLiteral("01-04-2024"));
        // For display the zero date is empty, whereas MakeNodeValue writes it out as 30-12-1899.
        EXPECT_EQ(lib.formatDate(zeroDate()), QString());
        EXPECT_EQ(lib.Convert2Date(31, 2, 2024, 1), zeroDate());
        EXPECT_EQ(lib.Bool2IntQry(true), QStringLiteral("TRUE"));
        // The quote is doubled but the backslash is left alone. That is right only on a session
        // that reads a backslash as an ordinary character, which the reconnect test below checks
        // for a new session.
        EXPECT_EQ(lib.MakeQueryStr(QStringLiteral("a'b\\")), QStringLiteral("'a''b\\'"));
    }
    QLocale::setDefault(QLocale::c());
    // Tab, line feed and carriage return stay, as XML allows them, while the other control
    // characters and U+FFFE go. D800 is half of a surrogate pair with no partner and is dropped,
    // but the complete pair of the emoji has to stay.
    EXPECT_EQ(lib.FilterJunkCharInStr(QString::fromUtf16(u"<a>x\u0001\u0008\t\n\r\uFFFEy\xD800z\U0001F600</a>")),
              QString::fromUtf16(u"<a>x\t\n\ryz\U0001F600</a>"));
}

// ---------------------------------------------------------------------------------------------------
// Names reach the generator's statements only when they are names.

TEST(CqgNames, AreRefusedUnlessTheyAreIdentifiers)
{
    StandinQG qg(nullptr);
    // Covers a second statement, a blank, a comment mark, quotes, a bracket inside brackets, an
    // empty name and a leading digit.
    for (const QString &bad : {QStringLiteral("tran1; drop table tran1"), QStringLiteral("a b"), QStringLiteral("x--"),
                               QStringLiteral("\"q\""), QStringLiteral("[a]]b]"), QString(), QStringLiteral("1abc")}) {
        SCOPED_TRACE(s(bad));
        EXPECT_THROW(qg.TableDetails(bad, host::CQG::Insert, QString()), RuntimeError);
        // Sets a valid table first, so that the exception below can come only from the field name.
        qg.TableDetails(QStringLiteral("tran1"), host::CQG::Insert, QString());
        EXPECT_THROW(qg.AddFld(bad, 1, QStringLiteral("v")), RuntimeError);
    }
    // Empties the fields but keeps the table: the statement generated below still goes to tran1
    // without a new TableDetails.
    qg.ClearFieldsList();
    EXPECT_THROW(qg.GenQuery(), RuntimeError); // nothing to write
    EXPECT_THROW(qg.AddFld(QStringLiteral("c1"), 4, 1), RuntimeError);
    qg.AddFld(QStringLiteral("c1"), 1, QStringLiteral("it's"));
    // The field refused just before left nothing behind, so c1 is the only column. Generating does
    // not empty the list either, and the fields added below join this one.
    EXPECT_EQ(qg.GenQuery(), QStringLiteral("INSERT INTO tran1 (c1) VALUES ('it''s')"));

    // An Integer holds 16 bits, as the host's conversion has it; a Long takes the rest.
    qg.AddFld(QStringLiteral("i1"), 2, -32768);
    // 32767 and the -32768 before it are the ends of the 16-bit range, and both have to be
    // accepted.
    qg.AddFld(QStringLiteral("i2"), 2, 32767);
    try {
        qg.AddFld(QStringLiteral("l1"), 2, 70001);
        // Without this line the test would pass silently if no exception came.
        ADD_FAILURE() << "an Integer of 70001 was taken";
    } catch (const RuntimeError &e) {
        // The error number is checked as well, since any other RuntimeError would be the wrong
        // refusal.
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    qg.AddFld(QStringLiteral("l1"), 3, 70001);
    // l1 appears once, with the Long value, so the overflowing attempt added no field.
    EXPECT_EQ(qg.GenQuery(), QStringLiteral("INSERT INTO tran1 (c1,i1,i2,l1) VALUES ('it''s',-32768,32767,70001)"));
}

// ---------------------------------------------------------------------------------------------------
// The company's settings, the databases handed over by name, and the members that only record or reconnect.

TEST_P(Company, CompanyAndApplicationMembersServeTheOpenCompany)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("host.ini"));
    // The folder does not exist yet, and neither does its parent, so finding it later proves that
    // it was created.
    const QString exportDir = dir.filePath(QStringLiteral("export/sub"));
    {
        // The inner block destroys the QSettings object, which writes its values to the file,
        // before the company is opened with that file.
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("Host/RevisionNo"), QStringLiteral("12.5"));
        // Ends in two separators, both of which the returned path must lose.
        file.setValue(QStringLiteral("Host/ExportPath"), exportDir + QStringLiteral("//"));
    }
    auto o = options();
    o.settingsPath = ini;
    CompanyOnServer::open(o);

    EXPECT_EQ(co().company->CompName(), QStringLiteral("Sample Traders"));
    EXPECT_EQ(co().company->Country(), 1);
    EXPECT_TRUE(co().company->ApplicableGSTIndia());
    EXPECT_EQ(co().app->GetRevisionNo(), QStringLiteral("12.5"));
    EXPECT_EQ(co().app->GetAppPathForExport(), exportDir) << "no trailing separator";
    EXPECT_TRUE(QFileInfo(exportDir).isDir()) << "the export folder is created";
    EXPECT_FALSE(co().app->GetNepalRestriction());

    auto &lib = *co().library;
    EXPECT_EQ(lib.FldNameQryStr(QStringLiteral("VchNo")), QStringLiteral("VchNo"));
    EXPECT_TRUE(isZeroDate(lib.GetZeroDate()));
    EXPECT_EQ(lib.ComputerName(), QSysInfo::machineHostName());

    // The connect string of the connection handed over names the open year's database.
    EXPECT_EQ(other().GetDBNameFromConnectString(co().companyConnection()->Connect()), co().companyDB()->Name());
    // The database name is picked out by its key from the middle of the string, and the blanks
    // around the key and the value are trimmed.
    EXPECT_EQ(other().GetDBNameFromConnectString(QStringLiteral("ODBC;DRIVER=x; database = Books ;UID=u")),
              QStringLiteral("Books"));
    // With no database key the result is empty and nothing is raised.
    EXPECT_EQ(other().GetDBNameFromConnectString(QStringLiteral("ODBC;DRIVER=x;SERVER=y;")), QString());

    // A statement on a database the add-on holds runs there, whichever year the query services are on.
    dao::DatabasePtr db = co().companyDB();
    dao::ConnectionPtr conn = co().companyConnection();
    dao::DatabasePtr none;
    dao::ConnectionPtr noConn;
    // Moves the services to 2023 while db and conn stay on 2024. Any answer numbered 2024 below
    // must then come from the objects passed in.
    other().ChangeDB(2023);
    const QString sql = QStringLiteral("select vchno from tran1 where vchcode = 1");
    EXPECT_EQ(other().GetRecordsetFromDatabase(sql, db, noConn)->Fields(0).toText(), QStringLiteral("SMP/2024/1"));
    // Either object is enough alone: the line above passes the database, this one the connection.
    // With neither of them the call raises.
    EXPECT_EQ(other().GetRecordsetFromDatabase(sql, none, conn)->Fields(0).toText(), QStringLiteral("SMP/2024/1"));
    EXPECT_EQ(db, co().companyDB()) << "the objects are left as they are";
    EXPECT_THROW(other().GetRecordsetFromDatabase(sql, none, noConn), RuntimeError);
    other().RestoreCurrentDB(db, conn);

    // The trigger switches only record; the reconnect opens a new session that still keeps texts as data.
    co().app->DisableTriggerForNepal(db, conn);
    co().app->EnableTriggerForNepal(db, conn);
    // A temporary table lives only as long as its server session, so it shows whether the session
    // was really replaced.
    db->Execute(QStringLiteral("CREATE TEMPORARY TABLE session_probe (x INT)"));
    co().app->RefreshSQLconnection();
    // The list is compared whole and in order, so an additional recorded call would fail as well.
    EXPECT_EQ(co().core->calls(), QStringList({QStringLiteral("DisableTriggerForNepal(%1)").arg(db->Name()),
                                               QStringLiteral("EnableTriggerForNepal(%1)").arg(db->Name()),
                                               QStringLiteral("RefreshSQLconnection")}));
    // The same db object now runs on the new session, where the temporary table does not exist.
    EXPECT_THROW(db->OpenRecordset(QStringLiteral("select x from session_probe")), RuntimeError)
        << "the session was not reopened";
    // A backslash before a quote and another at the end would both break the literal if the new
    // session treated backslashes as escapes.
    const QString text = QStringLiteral("after \\' reconnect\\");
    other().ExecuteQuery(QStringLiteral("INSERT INTO tran10 (rectype, c1) VALUES (79, %1)").arg(lib.MakeQueryStr(text)));
    EXPECT_EQ(one(QStringLiteral("select c1 from tran10 where rectype = 79")), text);
}

// Every host class by its ProgID: the company's own objects, and a new generator each time.
TEST_P(Company, ProgIdsCreateTheCompanysObjects)
{
    co().registerProgIds();
    // Builds the full ProgID from the company's host version and the class name: version 9 and
    // "CCompany" give "Tavo2L9.CCompany".
    auto create = [this](const char *cls) {
        return host::Runtime::CreateObject(host::progId(co().core->hostVersion, QString::fromLatin1(cls)));
    };
    // The cast brings the typed pointer to the base type that CreateObject returns. Equality then
    // means the very same object and not a copy.
    EXPECT_EQ(create("CCompany"), std::static_pointer_cast<host::Object>(co().company));
    EXPECT_EQ(create("CMasterServices"), std::static_pointer_cast<host::Object>(co().masterServices));
    EXPECT_EQ(create("CTranServices"), std::static_pointer_cast<host::Object>(co().tranServices));
    EXPECT_EQ(create("COtherServices"), std::static_pointer_cast<host::Object>(co().otherServices));
    EXPECT_EQ(create("COtherServices1"), std::static_pointer_cast<host::Object>(co().otherServices1));
    EXPECT_EQ(create("CCommonLibrary"), std::static_pointer_cast<host::Object>(co().library));
    EXPECT_EQ(create("CConduit"), std::static_pointer_cast<host::Object>(co().conduit));
    for (const char *fresh : {"CQG", "CShortMast", "CDataManager"}) {
        SCOPED_TRACE(fresh);
        // Both objects are held at once, so two different addresses prove two objects; one
        // released early could have its address used again.
        auto a = create(fresh), b = create(fresh);
        ASSERT_TRUE(a);
        EXPECT_NE(a, b);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<host::CQG>(create("CQG")));
    EXPECT_TRUE(std::dynamic_pointer_cast<host::CShortMast>(create("CShortMast")));
    EXPECT_TRUE(std::dynamic_pointer_cast<host::CHostDataManager>(create("CDataManager")));
    EXPECT_EQ(host::progId(9, QStringLiteral("CCompany")), QStringLiteral("Tavo2L9.CCompany"));
    // Once unregistered, the ProgID must no longer create anything.
    co().unregisterProgIds();
    EXPECT_THROW(create("CCompany"), RuntimeError);
}

// Runs each Company test once per entry of ServerKinds(), with KindName making the test's suffix.
INSTANTIATE_TEST_SUITE_P(Servers, Company, ServerKinds(), KindName);

} // namespace

namespace {

// Amounts as the library's number format writes them, the plain way: Qt's fixed digits, then a comma before
// the last three whole digits and before every two to their left.
QString lakhFormat(double value, int decimals, bool grouping)
{
    // Rounds the absolute value half up at the wanted decimal, with a small nudge for halves
    // stored slightly too low. 1.005 with two decimals becomes 100.49999999999999, plus 0.5 and
    // the nudge just over 101, so 1.01.
    const double f = std::pow(10.0, decimals);
    const double r = std::floor(std::fabs(value) * f + 0.5 + 1e-9) / f;
    QString digits = QString::number(r, 'f', decimals);
    // With no decimals there is no point, so the index is -1 and the whole text is the integer
    // part.
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    QString grouped = whole;
    if (grouping) {
        grouped.clear();
        qsizetype end = whole.size();
        qsizetype group = 3;
        // Works from the right, three digits first and then two at a time. For 1234567 it takes
        // ",567", then ",34", and stops with "12" left, giving 12,34,567. The strict comparison
        // keeps 999 from getting a comma in front.
        while (end > group) {
            grouped.prepend(u',' + whole.mid(end - group, group));
            end -= group;
            group = 2;
        }
        grouped.prepend(whole.left(end));
    }
    // The sign depends on the rounded amount: with two decimals -0.004 is written 0.00, but -0.005
    // becomes -0.01. The limit 1e-6 is the smallest nonzero amount at six decimals, the most these
    // tests ask for.
    const bool negative = value < 0 && r >= 1e-6;
    return (negative ? QStringLiteral("-") : QString()) + grouped + (point < 0 ? QString() : digits.mid(point));
}

} // namespace

// Compares FormatNum with the simple version above, first on chosen values and then on random
// ones.
TEST(CommonLibraryNumbers, FormatNumWritesWhatThePlainFormatWrites)
{
    StandinCommonLibrary lib(nullptr);
    // The seed is fixed, so a failing value comes up again on the next run with the same standard
    // library.
    std::mt19937_64 rng(11);
    // Draws the power of ten and not the amount, so small and large amounts get equal shares;
    // drawn directly, nearly all would be huge.
    std::uniform_real_distribution<double> exponent(-4, 17);
    // Picks the edges: both zeros, amounts around half a cent, the first comma between 999 and
    // 1000, and 99999.995, which at two decimals carries into a new digit as 1,00,000.00. The last
    // ones are near or beyond the precision of a double.
    const double fixed[] = {0, -0.0, 0.004, -0.004, 0.005, -0.005, 1, -1, 999, 1000, -1000, 99999.995, 1234567.5,
                            -1234567.5, 1e15, 1e16, -123456789012345678.0};
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (double v : fixed)
            for (bool grouping : {false, true})
                EXPECT_EQ(lib.FormatNum(v, 16, decimals, grouping), lakhFormat(v, decimals, grouping)) << v << " " << decimals;
    for (int i = 0; i < 300000; ++i) {
        const double v = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1);
        const int decimals = int(rng() % 7);
        // Three draws in four use grouping, the part with more ways to go wrong.
        const bool grouping = rng() % 4 != 0;
        // Stops at the first mismatch, as a systematic difference would otherwise be reported up
        // to 300000 times.
        ASSERT_EQ(lib.FormatNum(v, 16, decimals, grouping), lakhFormat(v, decimals, grouping)) << v << " " << decimals;
    }
}
