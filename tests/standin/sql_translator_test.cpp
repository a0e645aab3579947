/*
 * Checks host-flavour SQL translation at two levels: the text that translateHostSql() gives, and
 * the rows that text brings back from a database server. The text tests compare exact strings for
 * PostgreSQL and MariaDB, translate each result a second time, and list statements that must raise
 * a RuntimeError. The server tests create tables in HostSqlRuns::SetUp(), insert rows through the
 * translator, then run the RunCase list in turn and compare fields as text made by render(). The
 * run cases for one server share one set of tables, so a write made by one case is visible to
 * those after it and the order of the list matters.
 */
#include "tavo/sql_translator.h"

#include "support/db_fixture.h"

#include "runtime/runtime_error.h"
#include "runtime/text.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;
using vendora::standin::hostBoolLiteral;
using vendora::standin::hostDateLiteral;
using vendora::standin::hostDateTimeLiteral;
using vendora::standin::translateHostSql;

namespace {

// ---------------------------------------------------------------------------------------------------
// The translated text of every shape, for both kinds.

struct TextCase
{
    const char *name;
    QString host;
    QString postgres;
    QString mariadb;
};

// The outer quotes and the doubled quote in O''Brien are part of the value, so it can be joined
// into a statement as a finished SQL literal. It packs text that would be rewritten outside a
// literal (IIF, top, brackets, DELETE *, a # date) next to comment openers and a backslash. A
// scanner that loses track of the quotes would change it or swallow the rest of the statement.
const QString kTricky = QString::fromUtf8(R"('IIF(a, b, c) select top 5 [x] # DELETE * FROM y UCASE( #1/2/2024# O''Brien \ नमस्ते -- /*')");

// Expected strings are exact, blanks and letter case included. TOP n moves to the end of its own
// select as LIMIT n: before a trailing blank, before a semicolon, or before the parenthesis that
// closes a sub-select. IIF arguments split only at commas of their own level, so IIF(name = 'a,
// b', concat(c1, ','), 'x,y') has three arguments, although it contains five commas.
std::vector<TextCase> textCases()
{
    // The engines part ways on bracketed names and on LIKE. PostgreSQL folds unquoted names to
    // lower case, so [Qty] has to become "qty"; as "Qty" it would no longer match a column or
    // alias written without quotes. MariaDB gets `Qty` in backticks with its case kept.
    const QString same; // empty: the text for MariaDB is the one for PostgreSQL
    // A host LIKE pattern is rewritten piece by piece: in '[[]Red] K[%]%' the class [[] becomes a
    // plain [, [%] becomes \% and the last % stays a wildcard, giving '[Red] K\%%'. A plain
    // backslash is doubled, as in 1\x. The cases with a Fetch First clause keep their pattern as
    // written, so \% is not doubled there. In those, PostgreSQL gets lower() on both sides when
    // the left side is a plain column, and ILIKE when it is a call such as UPPER(c1).
    return {
        {"TopOneOrderedDesc",
         "select top 1 SettlementDate from EcomSettlement where eemarketplaceid= 7 order by SettlementDate desc",
         "select SettlementDate from EcomSettlement where eemarketplaceid= 7 order by SettlementDate desc LIMIT 1", same},
        {"TopStarTrailingBlank", "SELECT Top 1 * FROM ecomsettlementitem where orderid='A' ",
         "SELECT * FROM ecomsettlementitem where orderid='A' LIMIT 1 ", same},
        {"TopMHelp1OrderBy", "Select Top 25 * From Help1 Where MASTERSERIES = 0 Order By NameAlias",
         "Select * From Help1 Where MASTERSERIES = 0 Order By NameAlias LIMIT 25", same},
        {"DistinctTop", "select distinct top 2 name from master1 order by name",
         "select distinct name from master1 order by name LIMIT 2", same},
        {"TopInParenthesesBeforeSemicolon", "select top (3) code from master1;", "select code from master1 LIMIT 3;", same},
        {"TopInSubSelect", "select code, (select top 1 vchno from tran1 order by vchno desc) as lastno from master1",
         "select code, (select vchno from tran1 order by vchno desc LIMIT 1) as lastno from master1", same},
        {"TopOfReportGroupedRanking",
         " select top 99 c1,sum(d1) as qty, sum(d2) as amt  FROM Temp1 group by c1  order by sum(d1) desc, c1 ",
         " select c1,sum(d1) as qty, sum(d2) as amt  FROM Temp1 group by c1  order by sum(d1) desc, c1 LIMIT 99 ", same},
        {"BracketedName", "update tran1 set [external]=TRUE where vchcode = 5",
         "update tran1 set \"external\"=TRUE where vchcode = 5", "update tran1 set `external`=TRUE where vchcode = 5"},
        {"BracketedAliasAndQualifiedName", "select sum(d1) as [Qty], t.[VchNo] from tran2 as t group by t.[VchNo]",
         R"(select sum(d1) as "qty", t."vchno" from tran2 as t group by t."vchno")",
         "select sum(d1) as `Qty`, t.`VchNo` from tran2 as t group by t.`VchNo`"},
        {"DeleteStar", "DELETE * FROM EcomFeeRule WHERE NickName = 'x'", "DELETE FROM EcomFeeRule WHERE NickName = 'x'", same},
        {"DeleteStarLowerCaseWideBlanks", "delete  *  from Temp3", "delete from Temp3", same},
        {"NestedIif", " ,SUM(IIF(t2.rectype = 2, IIF(t2.vchtype = 3, -t2.d5, t2.d5), t2.d5)) AS amt ",
         " ,SUM(CASE WHEN t2.rectype = 2 THEN CASE WHEN t2.vchtype = 3 THEN -t2.d5 ELSE t2.d5 END ELSE t2.d5 END) AS amt ",
         same},
        {"IifCommasInLiteralsAndCalls", "select IIF(name = 'a, b', concat(c1, ','), 'x,y') from master1",
         "select CASE WHEN name = 'a, b' THEN concat(c1, ',') ELSE 'x,y' END from master1", same},
        {"Ucase", "select code from master1 where UCASE(name) = 'KURTA' and ucase (c1) = 'X'",
         "select code from master1 where UPPER(name) = 'KURTA' and UPPER (c1) = 'X'", same},
        {"TextFunctionsAndToday", "select LCase(name), Len(name), Mid(name, 2, 3) from master1 where date <= Date()",
         "select LOWER(name), CHAR_LENGTH(name), SUBSTRING(name, 2, 3) from master1 where date <= CURRENT_DATE", same},
        {"AccessDateLiterals", "select * from tran1 where date >= #4/1/2024# and date <= #2024-04-30 23:59:59#",
         "select * from tran1 where date >= '2024-04-01' and date <= '2024-04-30 23:59:59'", same},
        {"LikeWithBracketClasses", "SELECT TOP 1 CODE FROM HELP1 WHERE MASTERSERIES = 0 AND NAMEALIAS  Like '[[]Red] K[%]%'",
         R"(SELECT CODE FROM HELP1 WHERE MASTERSERIES = 0 AND NAMEALIAS  ILIKE '[Red] K\%%' ESCAPE '\' LIMIT 1)",
         R"(SELECT CODE FROM HELP1 WHERE MASTERSERIES = 0 AND NAMEALIAS  LIKE '[Red] K\%%' ESCAPE '\' LIMIT 1)"},
        {"NotLikeHashUnderscoreBackslashQuote", R"(And NameAlias Not Like '[#]1\x[_]O''B%')",
         R"(And NameAlias Not ILIKE '#1\\x\_O''B%' ESCAPE '\')", R"(And NameAlias Not LIKE '#1\\x\_O''B%' ESCAPE '\')"},
        {"NativeILikeFetchFirst", "SELECT CODE FROM HELP1 WHERE NAMEALIAS  ILike 'ab%' Fetch First 1 Row Only",
         R"(SELECT CODE FROM HELP1 WHERE lower(NAMEALIAS)  LIKE lower('ab%') ESCAPE '\' Fetch First 1 Row Only)",
         R"(SELECT CODE FROM HELP1 WHERE NAMEALIAS  LIKE 'ab%' ESCAPE '\' Fetch First 1 Row Only)"},
        // PostgreSQL's own form keeps its backslash escapes, and its brackets are brackets.
        {"NativePatternsAsWritten",
         R"(Select * From Help1 Where MASTERSERIES = 0 And NameAlias like '[Red] 50\%\_a\\b%' Order By NameAlias Fetch First 3 Rows Only)",
         R"(Select * From Help1 Where MASTERSERIES = 0 And lower(NameAlias) LIKE lower('[Red] 50\%\_a\\b%') ESCAPE '\' Order By NameAlias Fetch First 3 Rows Only)",
         R"(Select * From Help1 Where MASTERSERIES = 0 And NameAlias LIKE '[Red] 50\%\_a\\b%' ESCAPE '\' Order By NameAlias Fetch First 3 Rows Only)"},
        {"NativeLowerOnPlainColumnsOnly",
         "SELECT h.code FROM help1 h WHERE h.NameAlias Not ILike 'ab%' AND UPPER(c1) ILike 'x%' Fetch First 2 Rows Only",
         R"(SELECT h.code FROM help1 h WHERE lower(h.NameAlias) Not LIKE lower('ab%') ESCAPE '\' AND UPPER(c1) ILIKE 'x%' ESCAPE '\' Fetch First 2 Rows Only)",
         R"(SELECT h.code FROM help1 h WHERE h.NameAlias Not LIKE 'ab%' ESCAPE '\' AND UPPER(c1) LIKE 'x%' ESCAPE '\' Fetch First 2 Rows Only)"},
        {"NativeCatalogueRead",
         "SELECT column_name as Column,table_name as table FROM information_schema.columns WHERE table_schema = "
         "'public' Order By table_name,column_name",
         "SELECT column_name as Column,table_name as table FROM information_schema.columns WHERE table_schema = "
         "'public' Order By table_name,column_name",
         same},
        {"NativeQuotedNames", "select `Index`, \"Top 1 [x]\" from t", "select `Index`, \"Top 1 [x]\" from t", same},
        {"LiteralsUntouched", "insert into master1 (code, name) values (1, " + kTricky + ")",
         "insert into master1 (code, name) values (1, " + kTricky + ")", same},
        {"HostLiterals",
         "Select * from config where B3 = " + hostBoolLiteral(true) + " and  rectype = 129 and date >= "
             + hostDateLiteral(QDateTime(QDate(2024, 4, 1), QTime(13, 45))),
         "Select * from config where B3 = TRUE and  rectype = 129 and date >= '2024-04-01'", same},
        {"CommentUntouched", "select 1 -- top 5 [x] IIF(", "select 1 -- top 5 [x] IIF(", same},
        {"NumbersAndPlusStay", "select sum(taxableexp + cgstamt) from t where d1 > 0.000000001 and d2 < 1e-09",
         "select sum(taxableexp + cgstamt) from t where d1 > 0.000000001 and d2 < 1e-09", same},
    };
}

// Holds no state and needs no server: each TextCase becomes a test that works on strings alone.
class TranslatedText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TranslatedText, GivesTheEngineFormAndIsStableWhenTranslatedAgain)
{
    const TextCase &c = GetParam();
    // Because empty means "same as PostgreSQL", a case cannot use this field to expect an empty
    // MariaDB text.
    const QString mariadb = c.mariadb.isEmpty() ? c.postgres : c.mariadb;
    const QString pg = translateHostSql(c.host, dao::Kind::PostgreSQL);
    const QString my = translateHostSql(c.host, dao::Kind::MySQL);
    EXPECT_EQ(pg, c.postgres);
    EXPECT_EQ(my, mariadb);
    // A second pass must find nothing left to do. This catches a rewrite whose result still looks
    // like its input: the pattern '#1\\x\_O''B%' would have its backslashes doubled again if the
    // ESCAPE clause after it did not mark it as already translated.
    EXPECT_EQ(translateHostSql(pg, dao::Kind::PostgreSQL), pg);
    EXPECT_EQ(translateHostSql(my, dao::Kind::MySQL), my);
    // The host's own kinds run the flavour as it is.
    EXPECT_EQ(translateHostSql(c.host, dao::Kind::Access), c.host);
    EXPECT_EQ(translateHostSql(c.host, dao::Kind::SqlServer), c.host);
}

// The name field becomes part of the test name, so googletest needs it to be unique in the list
// and made of letters, digits and underscores only. A new case with a blank or a hyphen in its
// name would be rejected.
INSTANTIATE_TEST_SUITE_P(Shapes, TranslatedText, ::testing::ValuesIn(textCases()),
                         [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

// Refusal has to be loud: a statement that cannot be translated faithfully raises
// InvalidProcedureCall instead of being passed on in part.
TEST(TranslateHostSql, RefusesWhatItCannotRead)
{
    // The statements cover three kinds of trouble: text that never closes, arguments of the wrong
    // number or form, and shapes for which LIMIT does not mean the same as TOP. In #13/45/2024#
    // neither 13 nor 45 fits the other's place, so it is no date with the month first or with the
    // day first.
    const QStringList bad = {
        "select 'abc",                                     // unterminated literal
        "select [abc from t",                              // unterminated name
        "select IIF(a, b) from t",                         // two arguments
        "select IIF(a, b, c, d) from t",                   // four
        "select IIF(a, b, c from t",                       // unbalanced
        "select top x from t",                             // no row count
        "select top 1.5 a from t",                         // not a row count
        "select top 10 percent * from t",                  // no translation
        "select top 1 with ties a from t order by a",      // no translation
        "select top 1 a from t union select b from u",     // LIMIT would cut the union
        "select a from t union all select top 1 b from u", // ... from its last branch too
        "select * from t where d = #13/45/2024#",          // not a date
        "select 1 # a MariaDB comment would drop the rest", // stray '#'
    };
    for (const QString &sql : bad) {
        // Each statement is refused for both engines, even where the trouble would show on one of
        // them only, such as the stray # that opens a comment in MariaDB.
        for (dao::Kind kind : {dao::Kind::PostgreSQL, dao::Kind::MySQL}) {
            try {
                translateHostSql(sql, kind);
                // Reached only when the call above returned without throwing. The failure is not
                // fatal, so the remaining statements are still tried.
                ADD_FAILURE() << "translated: " << sql.toStdString();
            } catch (const RuntimeError &e) {
                EXPECT_EQ(e.number(), ErrorNumber::InvalidProcedureCall) << sql.toStdString();
                // The message must carry the whole statement, so that the failing SQL can be found
                // from the error alone.
                EXPECT_TRUE(e.description().contains(sql)) << e.description().toStdString();
            }
        }
    }
}

// Literals go into SQL text, so their digits and separators must not follow the user's regional
// settings.
TEST(HostLiterals, HaveOneFormWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, which is shared by the whole
    // process. It is put back at the end so that later tests do not run under the Arabic setting;
    // the EXPECT checks in between do not leave the function when they fail.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // its own digits, if anything leaked
    // The time is cut off, not rounded: two seconds before midnight still gives 5 March.
    EXPECT_EQ(hostDateLiteral(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58))), u"'2024-03-05'");
    // Single-digit parts are padded to two places, so 7:08:09 becomes 07:08:09.
    EXPECT_EQ(hostDateTimeLiteral(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), u"'2024-03-05 07:08:09'");
    // An invalid QDateTime does not give an empty literal or NULL but the zero date 1899-12-30,
    // the same text that zeroDate() gives below. SetUp() uses this value as the default of its
    // date columns, so "no date" compares equal to a column that was never set.
    EXPECT_EQ(hostDateLiteral(QDateTime()), u"'1899-12-30'");
    EXPECT_EQ(hostDateTimeLiteral(QDateTime()), u"'1899-12-30 00:00:00'");
    EXPECT_EQ(hostDateLiteral(zeroDate()), u"'1899-12-30'");
    EXPECT_EQ(hostBoolLiteral(true), u"TRUE");
    EXPECT_EQ(hostBoolLiteral(false), u"FALSE");
    QLocale::setDefault(saved);
}

// ---------------------------------------------------------------------------------------------------
// The same shapes run on both servers against small host tables.

struct RunCase
{
    // Shown through SCOPED_TRACE when a check fails. The cases share one test body, so this is
    // what tells them apart in the output.
    const char *name;
    // Translated before they run, and not undone afterwards: their effect stays for the rest of
    // the list.
    QStringList setup; // host-flavour writes run first
    QString query;
    // Looked up by name in the result, in the order given here. Some differ in case from the
    // query, such as EXTERNAL for [external], so the lookup has to ignore case.
    QStringList fields;
    // Compared in sequence, so a query that returns more than one row needs an ORDER BY that
    // settles their order.
    QStringList rows; // fields joined by '|'
};

// Brings the values of both engines to one text form, so that a single list of expected rows
// serves both.
QString render(const dao::FieldValue &f)
{
    // NULL and empty text both come out as an empty string, so an expected row cannot tell them
    // apart.
    if (f.IsNull())
        return {};
    const QVariant &v = f.Value();
    switch (v.typeId()) {
    // PostgreSQL has a real BOOLEAN while the MariaDB columns are TINYINT(1), which may arrive as
    // a number. Writing 1 or 0 here makes both read alike.
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime d = v.toDateTime();
        // Midnight is shown as a bare date, so a date column and a timestamp with no time part
        // give the same text: 2024-06-10 00:00:00 becomes 2024-06-10.
        return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        break;
    }
    // Engines give sums and counts as integers, decimals or doubles: compare them as numbers.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString s = v.toString();
    // A decimal that arrives as the text 3.00 and a double 3 both become 3, and 15 significant
    // digits hide the last-place noise of doubles. The pattern test applies to text columns too: a
    // stored code of 007 would be shown as 7, which expected rows have to allow for.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || number.match(s).hasMatch())
        return QString::number(v.toDouble(), 'g', 15);
    return s;
}

// It has 13 code points, counting vowel signs and viramas, which is the length the TextFunctions
// case expects. The script has no upper or lower case, so UCASE and LCase leave it as it is.
const QString kHindi = QString::fromUtf8("नमस्ते कुर्ता");

// Two examples of why the order counts: DistinctTop expects mastertype 56, whose rows DeleteStar
// removes, and FalseLiteral expects nick A and nick C, to which BooleanWrite would add nick D with
// b2 left at its false default. When adding a case that writes, check the expected rows of those
// below it.
std::vector<RunCase> runCases()
{
    // The literals come from the same functions the host uses, so the boolean cases test literal
    // and translation together. BooleanWrite turns on b1 for nick B, whose b3 is false, and
    // inserts nick D with b1 left at its default, which gives nick B|1|0 and nick D|0|0.
    const QString yes = hostBoolLiteral(true);
    const QString no = hostBoolLiteral(false);
    // The half hour is always set, so the literal has a time to drop. For DatestrRangeDropsTime, 1
    // April 13:30 becomes '2024-04-01' and the row stored at midnight that day is found; with the
    // time kept, >= would lose it. The first expected value there, ' S/1 ', keeps its blanks, so
    // trimming would show as well.
    auto date = [](int y, int m, int d, int h = 0) { return hostDateLiteral(QDateTime(QDate(y, m, d), QTime(h, 30))); };
    // NestedIifSums can be worked out from the tran2 rows. For qty, the three rows with rectype 2
    // give 2 + 1 - 1 and the fourth gives 5, so 7. For amt, they give 118 + 59 - 59, the last one
    // negated because its vchtype is 3, and the fourth gives 10, so 128. In ReportRankingTopN, a,
    // b and c tie at 3; the second sort key c1 puts c last, and the limit of 2 cuts it off.
    return {
        {"LatestSettlement", {},
         "select top 1 SettlementDate from EcomSettlement where eemarketplaceid= 7 order by SettlementDate desc",
         {"settlementdate"}, {"2024-06-10"}},
        {"TopStarFromHelp1", {}, "Select Top 3 * From Help1 Where MASTERSERIES = 0 Order By Code desc", {"CODE", "NameAlias"},
         {"10|underXscore", "9|under_score", "8|O'Brien"}},
        {"DistinctTop", {}, "select distinct top 2 mastertype from master1 order by mastertype desc", {"mastertype"},
         {"56", "6"}},
        {"TopInScalarSubSelect", {},
         "select code, (select top 1 vchno from tran1 where vchtype = 9 order by vchcode desc) as lastno from master1 "
         "where code = 1",
         {"code", "lastno"}, {"1|S/2"}},
        {"ReportRankingTopN", {},
         " select top 2 c1,sum(d1) as qty, sum(d2) as amt  FROM Temp1 group by c1  order by sum(d1) desc, c1 ",
         {"c1", "qty", "amt"}, {"a|3|5", "b|3|11"}},
        {"BracketedExternalFlag", {"update tran1 set [external]=" + yes + " where vchcode = 2"},
         "select [VchCode], [external] from tran1 where [external] = " + yes + " order by vchcode", {"vchcode", "EXTERNAL"},
         {"2|1"}},
        {"DeleteStar", {"DELETE * FROM master1 WHERE mastertype = 56"},
         "select count(*) as n, sum(IIF(mastertype = 56, 1, 0)) as states from master1", {"n", "states"}, {"8|0"}},
        {"NestedIifSums", {},
         " select sum(IIF(t2.rectype = 2, -t2.d1, t2.d1)) as qty  ,SUM(IIF(t2.rectype = 2, IIF(t2.vchtype = 3, -t2.d5, "
         "t2.d5), t2.d5)) AS amt  from tran2 as t2",
         {"qty", "amt"}, {"7|128"}},
        {"IifWithCommasInLiterals", {},
         "select IIF(name = 'Kurta [Red]', 'a, b', IIF(code = 2, 'c,(d', 'e')) as v from master1 where code in (1, 2, 3) "
         "order by code",
         {"v"}, {"a, b", "c,(d", "e"}},
        {"UcaseCompare", {}, "select code from master1 where UCASE(name) = UPPER('kurta [red]') or UCASE(name) = '" + kHindi + "' order by code",
         {"code"}, {"1", "6"}},
        {"TextFunctions", {}, "select LCase(name) as l, Len(name) as n, Mid(name, 2, 3) as m from master1 where code in (1, 6) order by code",
         {"l", "n", "m"}, {"kurta [red]|11|urt", QString::fromUtf8("नमस्ते कुर्ता|13|मस्")}},
        {"Today", {}, "select count(*) as n from tran1 where date <= Date()", {"n"}, {"3"}},
        {"DatestrRangeDropsTime", {},
         "select vchno from tran1 where date >= " + date(2024, 4, 1, 13) + " and date <= " + date(2024, 4, 30, 9)
             + " order by vchcode",
         {"vchno"}, {" S/1 ", "S/2"}},
        {"AccessDateLiterals", {}, "select vchno from tran1 where date = #5/1/2024# or date = #2024-04-30 00:00:00# order by vchcode",
         {"vchno"}, {"S/2", "R/1"}},
        {"BooleanLiteralsOnConfig", {},
         "Select c21 from config where B3 = " + yes + " and  rectype = 129 and type = 2", {"c21"}, {"nick A"}},
        {"FalseLiteral", {}, "select c21 from config where b2 = " + no + " and rectype = 129 order by c21", {"c21"},
         {"nick A", "nick C"}},
        {"BooleanWrite", {"update config set b1 = " + yes + " where c21 = 'nick B'", "insert into config (rectype, type, c21, b3) values (129, 4, 'nick D', " + no + ")"},
         "select c21, b1, b3 from config where b1 = " + yes + " or c21 = 'nick D' order by c21", {"c21", "b1", "b3"},
         {"nick B|1|0", "nick D|0|0"}},
        {"LikeBracketOpen", {}, "SELECT TOP 1 CODE FROM HELP1 WHERE MASTERSERIES = 0 AND NAMEALIAS  Like '[[]Red] K%'",
         {"code"}, {"1"}},
        {"LikeHash", {}, "select code from help1 where namealias like '[#]1%'", {"code"}, {"2"}},
        {"LikePercentClass", {}, "select code from help1 where namealias like '50[%]%'", {"code"}, {"3"}},
        {"LikeIsCaseBlind", {}, "select code from help1 where namealias like '%KURTA%' order by code", {"code"}, {"1", "5", "6"}},
        {"LikeBackslash", {}, R"(select code from help1 where namealias like 'back\slash')", {"code"}, {"7"}},
        {"LikeQuote", {}, "select code from help1 where namealias like 'O''Brien%'", {"code"}, {"8"}},
        {"LikeUnderscoreWildcard", {}, "select code from help1 where namealias like 'under_score' order by code", {"code"},
         {"9", "10"}},
        {"LikeUnderscoreClass", {}, "select code from help1 where namealias like 'under[_]score'", {"code"}, {"9"}},
        {"NotLike", {}, "select code from help1 where namealias like '%kurta%' and NameAlias Not Like 'kurta%' order by code",
         {"code"}, {"1"}},
        {"NativeILikeFetchFirst", {},
         "SELECT CODE FROM HELP1 WHERE MASTERSERIES = 0 AND NAMEALIAS  ILike '[red%' Fetch First 1 Row Only", {"code"},
         {"1"}},
        {"NativeBackslashEscapes", {},
         R"(SELECT CODE FROM HELP1 WHERE MASTERSERIES = 0 AND (NAMEALIAS ILike '50\%%' OR NAMEALIAS ILike 'under\_score' OR NAMEALIAS ILike 'back\\s%') Order By code Fetch First 5 Rows Only)",
         {"code"}, {"3", "7", "9"}},
        {"LikeHindi", {}, "select code from help1 where namealias like '" + kHindi.left(3) + "%'", {"code"}, {"11"}},
        {"LiteralsComeBackUnchanged",
         {"insert into master1 (code, name, mastertype, c1) values (20, " + kTricky + ", 99, '[[]%')"},
         "select name, c1 from master1 where code = 20", {"name", "c1"},
         {kTricky.mid(1, kTricky.size() - 2).replace("''", "'") + "|[[]%"}},
        {"TrickyValuesFound", {},
         "select code from master1 where name in ('Kurta [Red]', 'O''Brien \\ Co', 'top 5 # deal', 'DELETE * FROM master1', "
         "'IIF(1, 2, 3)', '" + kHindi + "') order by code",
         {"code"}, {"1", "2", "3", "4", "5", "6"}},
        {"KeywordLikeNamesAndAliases", {}, "select t.[Date] as [Column], t.type from config as t where t.c21 = 'nick A'",
         {"column", "type"}, {"2024-04-01|2"}},
    };
}

// OnServer is parameterised by kind, so every shape runs in one body per kind, in order on one data set:
// a case that writes comes after the cases whose rows it would change.
class HostSqlRuns : public OnServer
{
protected:
    // Runs before each server test and uses plain CREATE TABLE, so it needs a database in which
    // these tables do not exist yet.
    void SetUp() override
    {
        OnServer::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // checked here before anything uses the connection.
        if (HasFatalFailure())
            return;
        const bool pg = kind() == dao::Kind::PostgreSQL;
        const QString dbl = pg ? "DOUBLE PRECISION" : "DOUBLE";
        // MariaDB's TIMESTAMP starts in 1970 and could not hold the 1899 default below, so
        // DATETIME is used there.
        const QString ts = pg ? "TIMESTAMP" : "DATETIME";
        const QString bl = pg ? "BOOLEAN" : "TINYINT(1)";
        const QString f = pg ? "FALSE" : "0";
        const QString zero = "'1899-12-30 00:00:00'";
        // The CREATE statements are written for each engine and run without translation. The
        // columns other than c21 are NOT NULL with a default, so inserts may leave columns out:
        // nick B and nick C get the zero date, and b1 starts as false.
        db().Execute(QString("CREATE TABLE config (rectype SMALLINT NOT NULL DEFAULT 0, type SMALLINT NOT NULL DEFAULT 0, "
                             "c1 VARCHAR(255) NOT NULL DEFAULT '', c21 TEXT, i1 SMALLINT NOT NULL DEFAULT 0, "
                             "i2 SMALLINT NOT NULL DEFAULT 0, b1 %1 NOT NULL DEFAULT %2, b2 %1 NOT NULL DEFAULT %2, "
                             "b3 %1 NOT NULL DEFAULT %2, date %3 NOT NULL DEFAULT %4)")
                         .arg(bl, f, ts, zero));
        // The name column must hold the decoded kTricky, 88 characters, for
        // LiteralsComeBackUnchanged to read it back whole.
        db().Execute("CREATE TABLE master1 (code INT NOT NULL DEFAULT 0, name VARCHAR(100) NOT NULL DEFAULT '', "
                     "mastertype SMALLINT NOT NULL DEFAULT 0, c1 VARCHAR(255) NOT NULL DEFAULT '')");
        // Tables are created in lower case while the queries also write Help1, HELP1 or
        // EcomSettlement. PostgreSQL folds such unquoted names; on MariaDB it depends on the
        // server's lower_case_table_names setting, so these tests need one that ignores case.
        db().Execute("CREATE TABLE help1 (masterseries INT NOT NULL DEFAULT 0, rectype SMALLINT NOT NULL DEFAULT 0, "
                     "code INT NOT NULL DEFAULT 0, namealias VARCHAR(100) NOT NULL DEFAULT '', "
                     "status SMALLINT NOT NULL DEFAULT 0)");
        // The column external is spelled without quotes here, so PostgreSQL stores it in lower
        // case, which is the form the translated [external] has to match.
        db().Execute(QString("CREATE TABLE tran1 (vchcode INT NOT NULL DEFAULT 0, vchtype SMALLINT NOT NULL DEFAULT 0, "
                             "date %1 NOT NULL DEFAULT %2, vchno VARCHAR(40) NOT NULL DEFAULT '', "
                             "cancelled %3 NOT NULL DEFAULT %4, external %3 NOT NULL DEFAULT %4, "
                             "vchamtbasecur %5 NOT NULL DEFAULT 0)")
                         .arg(ts, zero, bl, f, dbl));
        db().Execute(QString("CREATE TABLE tran2 (vchcode INT NOT NULL DEFAULT 0, vchtype SMALLINT NOT NULL DEFAULT 0, "
                             "rectype SMALLINT NOT NULL DEFAULT 0, date %1 NOT NULL DEFAULT %2, "
                             "mastercode1 INT NOT NULL DEFAULT 0, d1 %3 NOT NULL DEFAULT 0, d5 %3 NOT NULL DEFAULT 0, "
                             "value3 %3 NOT NULL DEFAULT 0)")
                         .arg(ts, zero, dbl));
        db().Execute(QString("CREATE TABLE ecomorderheader (vchcode INT NOT NULL DEFAULT 0, orderid VARCHAR(100) NOT NULL "
                             "DEFAULT '', eemarketplaceid INT NOT NULL DEFAULT 0, locationkey VARCHAR(255) NOT NULL "
                             "DEFAULT '', orderdate %1 NOT NULL DEFAULT %2)")
                         .arg(ts, zero));
        db().Execute(QString("CREATE TABLE ecomsettlement (eemarketplaceid INT NOT NULL DEFAULT 0, settlementdate %1 NOT "
                             "NULL DEFAULT %2)")
                         .arg(ts, zero));
        db().Execute(QString("CREATE TABLE temp1 (c1 VARCHAR(255) NOT NULL DEFAULT '', d1 %1 NOT NULL DEFAULT 0, "
                             "d2 %1 NOT NULL DEFAULT 0)")
                         .arg(dbl));

        // The rows go in through the translation too, with the host's literals.
        const QString yes = hostBoolLiteral(true);
        const QString no = hostBoolLiteral(false);
        // Rows are stored at midnight, so an equality test with a bare date literal finds them and
        // render() shows them without a time.
        auto d = [](int y, int m, int day) { return hostDateLiteral(QDateTime(QDate(y, m, day), QTime(0, 0))); };
        // Many rows come in pairs that separate a right translation from a near miss. '50% off'
        // and '50 percent' differ only if % was escaped, and under_score and underXscore only if _
        // was. The latest settlement of marketplace 7, 10 June, is inserted between two older
        // ones, so an unsorted TOP 1 is likely to miss it, and marketplace 8 has a later date that
        // only the filter keeps out. Changing a row means checking the sums, counts and lists in
        // runCases().
        const QStringList rows = {
            "insert into master1 (code, name, mastertype, c1) values (1, 'Kurta [Red]', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (2, 'O''Brien \\ Co', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (3, 'top 5 # deal', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (4, 'DELETE * FROM master1', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (5, 'IIF(1, 2, 3)', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (6, '" + kHindi + "', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (7, 'Maharashtra', 56, '27')",
            "insert into master1 (code, name, mastertype, c1) values (8, 'kurta blue', 6, '')",
            "insert into master1 (code, name, mastertype, c1) values (9, 'Gujarat', 56, '24')",
            "insert into master1 (code, name, mastertype, c1) values (10, 'Kurta Green', 6, '')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 1, '[Red] Kurta')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 2, '#1 Seller')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 3, '50% off')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 4, '50 percent')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 5, 'kurta blue')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 6, 'Kurta Green')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 7, 'back\\slash')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 8, 'O''Brien')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 9, 'under_score')",
            "insert into help1 (masterseries, rectype, code, namealias) values (0, 3, 10, 'underXscore')",
            "insert into help1 (masterseries, rectype, code, namealias) values (1, 3, 11, '" + kHindi + "')",
            "insert into tran1 (vchcode, vchtype, date, vchno, cancelled, [external], vchamtbasecur) values (1, 9, "
                + d(2024, 4, 1) + ", ' S/1 ', " + no + ", " + no + ", 100)",
            "insert into tran1 (vchcode, vchtype, date, vchno, cancelled, [external], vchamtbasecur) values (2, 9, "
                + d(2024, 4, 30) + ", 'S/2', " + no + ", " + no + ", 250.5)",
            "insert into tran1 (vchcode, vchtype, date, vchno, cancelled, [external], vchamtbasecur) values (3, 3, "
                + d(2024, 5, 1) + ", 'R/1', " + yes + ", " + no + ", 40)",
            "insert into tran2 (vchcode, vchtype, rectype, date, mastercode1, d1, d5, value3) values (1, 9, 2, "
                + d(2024, 4, 1) + ", 1, -2, 118, -100)",
            "insert into tran2 (vchcode, vchtype, rectype, date, mastercode1, d1, d5, value3) values (2, 9, 2, "
                + d(2024, 4, 30) + ", 1, -1, 59, -50)",
            "insert into tran2 (vchcode, vchtype, rectype, date, mastercode1, d1, d5, value3) values (3, 3, 2, "
                + d(2024, 5, 1) + ", 1, 1, 59, 50)",
            "insert into tran2 (vchcode, vchtype, rectype, date, mastercode1, d1, d5, value3) values (4, 12, 4, "
                + d(2024, 5, 2) + ", 1, 5, 10, 0)",
            "insert into config (rectype, type, c21, i1, i2, b2, b3, date) values (129, 2, 'nick A', 1, 11, " + no + ", "
                + yes + ", " + d(2024, 4, 1) + ")",
            "insert into config (rectype, type, c21, i1, i2, b2, b3) values (129, 2, 'nick B', 2, 12, " + yes + ", " + no + ")",
            "insert into config (rectype, type, c21, i1, i2, b2, b3) values (129, 3, 'nick C', 1, 11, " + no + ", " + yes + ")",
            "insert into ecomorderheader (vchcode, orderid, eemarketplaceid, locationkey, orderdate) values (1, 'ORD-1', "
            "7, 'LOC''1', " + d(2024, 4, 1) + ")",
            "insert into ecomsettlement (eemarketplaceid, settlementdate) values (7, " + d(2024, 4, 5) + ")",
            "insert into ecomsettlement (eemarketplaceid, settlementdate) values (7, " + d(2024, 6, 10) + ")",
            "insert into ecomsettlement (eemarketplaceid, settlementdate) values (7, " + d(2024, 5, 1) + ")",
            "insert into ecomsettlement (eemarketplaceid, settlementdate) values (8, " + d(2024, 7, 1) + ")",
            "insert into Temp1 (c1, d1, d2) values ('b', 1, 10)",
            "insert into Temp1 (c1, d1, d2) values ('a', 3, 5)",
            "insert into Temp1 (c1, d1, d2) values ('c', 3, 1)",
            "insert into Temp1 (c1, d1, d2) values ('b', 2, 1)",
            "insert into Temp1 (c1, d1, d2) values ('d', 0.5, 1)",
        };
        for (const QString &sql : rows)
            conn().Execute(translateHostSql(sql, kind()));
    }

    // Performs the setup writes, then the query, and returns one joined string per row. A failing
    // statement throws, and the caller turns that into a test failure.
    QStringList run(const RunCase &c)
    {
        for (const QString &sql : c.setup)
            conn().Execute(translateHostSql(sql, kind()));
        auto rs = conn().OpenRecordset(translateHostSql(c.query, kind()));
        QStringList out;
        // A query without matches skips the loop and returns an empty list, which then differs
        // from the expected rows in both length and content.
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            // Values are taken by field name, so column aliases are tested too: if [Column] lost
            // its name in translation, the lookup would not find it.
            for (const QString &f : c.fields)
                row << render(rs->Fields(f));
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(HostSqlRuns, EveryShapeGivesTheHostsRows)
{
    if (HasFatalFailure())
        return;
    for (const RunCase &c : runCases()) {
        // Lives until the end of the loop pass, so a failure inside is labelled with its own case
        // only.
        SCOPED_TRACE(c.name);
        // Errors are caught per case, so one statement that the server rejects does not hide the
        // results of the cases after it. If the rejected statement was a setup write, later cases
        // see the rows without it.
        try {
            EXPECT_EQ(run(c), c.rows) << translateHostSql(c.query, kind()).toStdString();
        } catch (const RuntimeError &e) {
            ADD_FAILURE() << e.description().toStdString() << "\n" << translateHostSql(c.query, kind()).toStdString();
        }
    }
}

TEST_P(HostSqlRuns, UntranslatedShapesFailWhereTheTranslationIsNeeded)
{
    // Guards the fixture: without the translation these shapes do not run on the engine, so the test above
    // would catch a translator that passed them through.
    if (HasFatalFailure())
        return;
    // One shape each for TOP, DELETE *, IIF and a bracketed name. The delete looks for code 99,
    // which no row has, so its translated form succeeds without removing anything.
    const QStringList failing = {"select top 1 code from master1", "DELETE * FROM master1 WHERE code = 99",
                                 "select IIF(code = 1, 1, 0) from master1",
                                 "select vchcode from tran1 where [external] = FALSE"};
    for (const QString &sql : failing) {
        // Both halves are needed: the raw text must be rejected, and the translated text accepted,
        // so the rejection comes from the host syntax and not from a missing table or column.
        EXPECT_THROW(conn().Execute(sql), RuntimeError) << sql.toStdString();
        EXPECT_NO_THROW(conn().Execute(translateHostSql(sql, kind()))) << sql.toStdString();
    }
}

// Both HostSqlRuns tests are repeated for each kind that ServerKinds() yields, each with its own
// SetUp(), so rows changed in one test do not come from the object of another.
INSTANTIATE_TEST_SUITE_P(Servers, HostSqlRuns, ServerKinds(), KindName);

} // namespace
