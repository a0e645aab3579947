/*
 * Tests the XML writer and reader of the report options against the host's element list, a record
 * worked out by carried(), and the defaults. A typical test takes defaults(), changes it through
 * fillRepOptions, writes it with RepOptUdt2XML and reads the text with RepOptXML2Udt. Hooks on lib
 * observe nodes as they are made or fetched, or throw at a chosen one, and stay set until replaced
 * or reset. Error boxes gather in shown() until ui->clearRecords() empties it, so a test that
 * provokes several errors clears it between them.
 */
#include "report_host_double.h"
#include "report_values.h"

#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

namespace {

// The children of the report-options element as the host expects them, one line each: "name code" for a
// value, "name list item code" for a list, "name record" for a nested record.
QStringList expectedElements()
{
    QFile f(QStringLiteral(VENDORA_TEST_DATA "/recordxml/rep_options_elements.txt"));
    // A failed open is only recorded here and the list comes back empty; the size checks in the
    // calling tests then stop them.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The text with the mail password's cipher taken out (it differs from one writing to the next).
QString withoutCipher(QString text)
{
    // The pattern stops at the next "<", which an element's text can only hold in escaped form, so
    // it takes one password and no neighbouring element.
    static const QRegularExpression cipher(QStringLiteral("<Password>[^<]*</Password>"));
    return text.replace(cipher, QStringLiteral("<Password/>"));
}

// These elements have children just as lists do, so only their names tell them apart;
// writtenElements() tests for them before it looks at the children.
const QStringList kNested = {"ContactDet", "PrintFromGridDet", "EmailConfigDet", "tmpPriterConfig", "VATAdjDetails",
                             "VATOnEnter"};

class RepOptionsTest : public ReportXmlTest
{
protected:
    // Every element of the list away from the defaults, with members in every list.
    udtRepOptions filled(bool includesCol = true)
    {
        // The defaults come first because fillRepOptions flips each boolean it finds; on another
        // starting record the result would not be sure to differ from the defaults.
        udtRepOptions r = defaults();
        fillRepOptions(r);
        // The flag and the members change together: with the flag true the writer expects lists as
        // members and ends in a type mismatch on a text.
        if (!includesCol) {
            r.GenListIncludesCol = false;
            r.GeneralListCol = VariantCol();
            r.GeneralListCol.Add(QStringLiteral("<<-ALL->>"));
            r.GeneralListCol.Add(QStringLiteral("Shipped"));
        }
        return r;
    }

    // Writes the record and describes the children of its root in the form of expectedElements().
    QStringList writtenElements(udtRepOptions r)
    {
        // A list in call order rather than a map, because some names, RepID among them, are
        // written twice under the root and both codes are needed.
        QList<std::pair<QString, qint16>> values;
        QMap<QString, qint16> itemCodes;
        // The code goes to the hook and is collected here. For a parent other than the root the
        // first code is kept as its item code; entries made by nested records are never looked up,
        // as the kNested branch comes first.
        lib->onMakeNode = [&](const QString &parent, const QString &name, qint16 code) {
            if (parent == u"RepOptions")
                values.append({name, code});
            else if (!itemCodes.contains(parent))
                itemCodes.insert(parent, code);
        };
        const QString text = udt2Xml().RepOptUdt2XML(r);
        // The hook refers to local variables of this function, so it must be gone before they are.
        lib->onMakeNode = nullptr;
        QStringList lines;
        qsizetype next = 0;
        for (const xml::Element &c : rootOf(text).childElements()) {
            const QList<xml::Element> items = c.childElements();
            if (kNested.contains(c.name())) {
                lines << c.name() + QStringLiteral(" record");
            } else if (!items.isEmpty()) {
                // The container must have members: an empty one would fall into the value branch
                // below and put the pairing with the hook's calls out of step. With lists of lists
                // the first child is a GenItemCol instead of an item, so callers compare the
                // filled(false) form.
                lines << QStringLiteral("%1 list %2 %3").arg(c.name(), items.first().name()).arg(itemCodes.value(c.name()));
            } else {
                // Children without items are paired with the hook's calls by position, and the
                // name check shows at once if the two drift apart. Past the end, value() gives an
                // empty pair instead of reading outside the list.
                EXPECT_LT(next, values.size());
                EXPECT_EQ(values.value(next).first, c.name());
                lines << QStringLiteral("%1 %2").arg(c.name()).arg(values.value(next++).second);
            }
        }
        return lines;
    }
};

// ---- The document: its children, their order and type codes.

TEST_F(RepOptionsTest, ChildrenStandInTheHostsOrderWithTheirTypeCodes)
{
    const QStringList expected = expectedElements();
    // A file that could not be read gives 0 lines and ends the test here, before the long
    // comparison.
    ASSERT_EQ(expected.size(), 837);
    expectSameListing(expected, writtenElements(filled(false)), "children of RepOptions");

    // Without ConvertOtherInfo2XML the Variant is left out.
    udtRepOptions r = filled(false);
    r.ConvertOtherInfo2XML = false;
    QStringList without = expected;
    without.removeAll(QStringLiteral("Otherinfo 1"));
    // 837 - 1 = 836 also proves that the removed line stands in the list exactly once, since
    // removeAll would take out repeats too.
    ASSERT_EQ(without.size(), 836);
    expectSameListing(without, writtenElements(r), "children without Otherinfo");
    EXPECT_TRUE(shown().isEmpty());
}

// Watches which values the reader asks for, and with which type code, instead of looking at the
// record it returns.
TEST_F(RepOptionsTest, TheReaderReadsEveryValueTheWriterWritesWithItsExceptions)
{
    // From the host's list: every value once, with the code it is written with, except that tmpTranType is
    // read as an Integer, the two category codes are not read, and BlockExportMsg is read though never written.
    QStringList expected;
    QSet<QString> names;
    for (const QString &line : expectedElements()) {
        const QStringList p = line.split(u' ');
        // A list line has four words and falls out by its size. "ContactDet record" has two words
        // like a value line, so it is dropped by its second word. A repeated name counts once, as
        // the reader asks for it once.
        if (p.size() != 2 || p[1] == u"record" || names.contains(p[0]))
            continue;
        names.insert(p[0]);
        if (p[0] == u"tmpItemCategoryCode" || p[0] == u"tmpAccCategoryCode")
            continue;
        expected << (p[0] == u"tmpTranType" ? QStringLiteral("tmpTranType 2") : line);
    }
    expected << QStringLiteral("BlockExportMsg 1");
    // The 837 children less 19 lists and 6 records leave 812 values. Three names stand twice
    // (RepID, strSTCategory, IUTAllowBoth), two category codes go and BlockExportMsg is added: 812
    // - 3 - 2 + 1 = 808.
    ASSERT_EQ(expected.size(), 808);

    udtRepOptions r = filled();
    const QString text = udt2Xml().RepOptUdt2XML(r);
    QStringList read;
    lib->onGetNode = [&](const QString &element, const QString &name, qint16 code) {
        if (element == u"RepOptions")
            read << QStringLiteral("%1 %2").arg(name).arg(code);
    };
    udt2Xml().RepOptXML2Udt(text, false);
    lib->onGetNode = nullptr;
    // Sorting leaves the order of the reader's requests out of the check, while a value asked for
    // twice or not at all still shows.
    expected.sort();
    read.sort();
    expectSameListing(expected, read, "values read from RepOptions");
}

// ---- Round trips

TEST_F(RepOptionsTest, EveryFieldComesBackAsTheWriterCarriesIt)
{
    for (bool includesCol : {true, false}) {
        udtRepOptions in = filled(includesCol);
        // Worked out before the write, because the writer takes the record by reference and can
        // change it, as it does with a blank VchPurcBillDateChs.
        const udtRepOptions expected = carried(in, defaults());
        const QString text = udt2Xml().RepOptUdt2XML(in);
        ASSERT_FALSE(text.isEmpty());
        const udtRepOptions back = udt2Xml().RepOptXML2Udt(text, false);
        expectSame(expected, back, includesCol ? "options with lists of lists" : "options with a list of texts");
        // Both results are const and the writer wants a record it may change, so it gets copies.
        udtRepOptions again = back, carriedIn = expected;
        EXPECT_EQ(withoutCipher(udt2Xml().RepOptUdt2XML(again)), withoutCipher(udt2Xml().RepOptUdt2XML(carriedIn)))
            << "what was read writes as what was carried";
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RepOptionsTest, ListsComeBackAsTextsAndEmptyOnesAsTheDefaults)
{
    udtRepOptions r = defaults();
    // The largest 32-bit number and a negative one show that the digits and the sign survive the
    // way through text; what comes back is a QString, not a number.
    r.SelectedVchCol.Add(QVariant::fromValue(qint32(2147483647)));
    r.SelectedVchCol.Add(QVariant::fromValue(qint32(-5)));
    r.tmpVchTypeCol.Add(QVariant::fromValue(qint16(9)));
    const QString text = udt2Xml().RepOptUdt2XML(r);
    const xml::Element root = rootOf(text);
    EXPECT_EQ(root.selectNodes(QStringLiteral("SelectedVchCol/VchCode")).size(), 2);

    const udtRepOptions back = udt2Xml().RepOptXML2Udt(text, false);
    // An assertion, since the lines below read items 1 and 2 of this 1-based collection.
    ASSERT_EQ(back.SelectedVchCol.Count(), 2);
    EXPECT_EQ(back.SelectedVchCol.Item(1).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(back.SelectedVchCol.Item(1).toString(), u"2147483647");
    EXPECT_EQ(back.SelectedVchCol.Item(2).toString(), u"-5");
    EXPECT_EQ(back.tmpVchTypeCol.Item(1).toString(), u"9");

    // A record whose lists are all empty: every container is there, empty.
    udtRepOptions none = defaults();
    const xml::Element noneRoot = rootOf(udt2Xml().RepOptUdt2XML(none));
    int lists = 0;
    for (const QString &line : expectedElements()) {
        if (!line.contains(u" list "))
            continue;
        ++lists;
        const QString container = line.section(u' ', 0, 0);
        const xml::Element c = noneRoot.selectSingleNode(container);
        EXPECT_FALSE(c.isNull()) << str(container);
        // A missing container has already been reported by the line above; the null test keeps it
        // from being asked for its children.
        EXPECT_TRUE(c.isNull() || c.childElements().isEmpty()) << str(container);
    }
    // The count proves that the loop met the lists; with an empty expected list it would have
    // checked nothing and still passed.
    EXPECT_EQ(lists, 19);
    // This is the record read earlier, whose document held items only in SelectedVchCol and
    // tmpVchTypeCol.
    EXPECT_EQ(back.AccRangeSelectedCol.Count(), 0) << "no items: the list stays as the defaults made it";
}

TEST_F(RepOptionsTest, GeneralListInBothForms)
{
    udtRepOptions r = filled(true);
    xml::Element root = rootOf(udt2Xml().RepOptUdt2XML(r));
    const QList<xml::Element> lists = root.selectNodes(QStringLiteral("GeneralListCol/GenItemCol"));
    // The filler puts in one list of two members and one empty list, and both must keep their own
    // GenItemCol, or the second would vanish on reading.
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].selectNodes(QStringLiteral("GenItem")).size(), 2);
    EXPECT_TRUE(lists[1].childElements().isEmpty());
    const udtRepOptions back = udt2Xml().RepOptXML2Udt(root.xml(), false);
    ASSERT_EQ(back.GeneralListCol.Count(), 2);
    EXPECT_EQ(back.GeneralListCol.Item(1).value<VariantCol>().Count(), 2);
    EXPECT_EQ(back.GeneralListCol.Item(2).value<VariantCol>().Count(), 0) << "a list without items is an empty list";

    // With the flag false the texts stand directly under GeneralListCol, without the GenItemCol
    // layer. The same record then serves for the mismatch below, where only the flag is turned.
    r = filled(false);
    root = rootOf(udt2Xml().RepOptUdt2XML(r));
    EXPECT_EQ(root.selectNodes(QStringLiteral("GeneralListCol/GenItem")).size(), 2);
    EXPECT_TRUE(root.selectNodes(QStringLiteral("GeneralListCol/GenItemCol")).isEmpty());

    // A text member where lists are expected is a type mismatch: the box, and no text.
    r.GenListIncludesCol = true;
    EXPECT_TRUE(udt2Xml().RepOptUdt2XML(r).isEmpty());
    EXPECT_EQ(shown(), QStringList({"MsgBox: Run Time Error-13-Type mismatch (a member of GeneralListCol)"}));
}

TEST_F(RepOptionsTest, WhatTheWriterChangesAndLeavesOut)
{
    udtRepOptions r = defaults();
    r.VchPurcBillDateChs = QStringLiteral("  ");
    r.ConvertOtherInfo2XML = false;
    r.OtherInfo = QStringLiteral("kept back");
    const QString text = udt2Xml().RepOptUdt2XML(r);
    EXPECT_EQ(r.VchPurcBillDateChs, u"V") << "a blank choice becomes V in the caller's record";
    const xml::Element root = rootOf(text);
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("VchPurcBillDateChs")).text(), u"V");
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("Otherinfo")).isNull());
    EXPECT_FALSE(udt2Xml().RepOptXML2Udt(text, false).OtherInfo.isValid()) << "OtherInfo stays as initialised";
    // These names occur twice among the root's children, so a lookup by name has to expect two
    // nodes.
    EXPECT_EQ(root.selectNodes(QStringLiteral("RepID")).size(), 2);
    EXPECT_EQ(root.selectNodes(QStringLiteral("strSTCategory")).size(), 2);
    const QList<xml::Element> iut = root.selectNodes(QStringLiteral("IUTAllowBoth"));
    ASSERT_EQ(iut.size(), 2);
    EXPECT_EQ(iut[0].text(), u"0");
}

TEST_F(RepOptionsTest, TheLastOfTwoNestedRecordsWins)
{
    udtRepOptions r = defaults();
    QString text = udt2Xml().RepOptUdt2XML(r);
    const QString second = udt2Xml().PrinterConfigUdt2XML(filledPrinter(2));
    // The closing tag of the root ends the text, so the extra printer record becomes the last
    // child, behind the one the writer made. Its driver name, "HP LaserJet 2", comes from seed 2.
    text.replace(QStringLiteral("</RepOptions>"), second + QStringLiteral("</RepOptions>"));
    EXPECT_EQ(udt2Xml().RepOptXML2Udt(text, false).tmpPriterConfig.WinDrvName, u"HP LaserJet 2");
}

TEST_F(RepOptionsTest, TheTwoHalvesOfTheWriter)
{
    udtRepOptions r = filled();
    xml::Document doc;
    xml::Element node = doc.createElement(QStringLiteral("RepOptions"));
    // Called directly on an empty root, the second half yields only its own children, so the first
    // and last names mark where it begins and ends.
    const xml::Element secondHalf = rootOf(udt2Xml().RepOptUdt2XML1(node, doc, r));
    EXPECT_EQ(secondHalf.childElements().first().name(), u"strItemDetails");
    EXPECT_EQ(secondHalf.childElements().last().name(), u"ExportLinkIconType");

    // A failure in the second half: one box, and no text.
    lib->onMakeNodeValue = [](const QString &n) {
        if (n == u"strIGRPName")
            throw RuntimeError(5, QStringLiteral("CCommonLibrary"), QStringLiteral("Invalid procedure call or argument"));
    };
    EXPECT_TRUE(udt2Xml().RepOptUdt2XML(r).isEmpty());
    EXPECT_EQ(shown(), QStringList({"MsgBox: Run Time Error-5-Invalid procedure call or argument"}));
    // Without this the box from the failure above would still be counted in the last check of the
    // test.
    ui->clearRecords();

    // A nested record whose writer fails is left out; the rest is written.
    lib->onMakeNodeValue = [](const QString &n) {
        if (n == u"PrintTIN")
            throw RuntimeError(5, QStringLiteral("CCommonLibrary"), QStringLiteral("Invalid procedure call or argument"));
    };
    const xml::Element root = rootOf(udt2Xml().RepOptUdt2XML(r));
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("ContactDet")).isNull());
    // One of the 837 children, ContactDet, is missing. GeneralListCol is a single child in either
    // form, so filled() with lists of lists gives the same count.
    EXPECT_EQ(root.childElements().size(), 836);
    EXPECT_EQ(shown().size(), 1);
}

// ---- What the reader gives for texts that are not report options.

TEST_F(RepOptionsTest, BlankTextGivesTheDefaultsWordedForPrintingOrShowing)
{
    for (bool printing : {false, true}) {
        const udtRepOptions r = udt2Xml().RepOptXML2Udt(QString(), printing);
        expectSame(defaults(printing), r, "defaults");
        EXPECT_EQ(r.strShowVal, printing ? QStringLiteral("Print Value of Items ?") : QStringLiteral("Show Value of Items ?"));
        EXPECT_EQ(r.PrintFromGridDet.OnEnterInfo.UBound(), 1);
    }
    // After a read, the wording shows only in a caption the document does not carry.
    udtRepOptions shownDefaults = defaults(false);
    const QString text = udt2Xml().RepOptUdt2XML(shownDefaults);
    const udtRepOptions back = udt2Xml().RepOptXML2Udt(text, true);
    // The document carries this caption, so the text's "Show" replaces the printing default. The
    // next caption is not in the document and keeps the "Print" wording set before the read, which
    // shows that the reader starts from the defaults.
    EXPECT_EQ(back.strShowVal, u"Show Value of Items ?");
    EXPECT_EQ(back.strShowReportNotesInCol, u"Print Report Notes in Column ?");
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RepOptionsTest, DamagedTextOrOtherRecordEndsInTheRunTimeErrorBox)
{
    udtRepOptions r = filled();
    const QString good = udt2Xml().RepOptUdt2XML(r);
    // The first three are not well-formed XML and give 31001. The fourth parses but has another
    // root element and gives 5.
    const QString texts[] = {good.left(good.size() / 3), good.left(good.size() - 2), QStringLiteral("RepOptions"),
                             QStringLiteral("<UserProfile><Name>x</Name></UserProfile>")};
    const char *numbers[] = {"31001", "31001", "31001", "5"};
    for (int i = 0; i < 4; ++i) {
        const udtRepOptions back = udt2Xml().RepOptXML2Udt(texts[i], false);
        // After a failure the caller gets a value-initialised record, neither the defaults nor the
        // fields read up to that point.
        expectSame(udtRepOptions(), back, "the zero record");
        ASSERT_EQ(shown().size(), 1) << i;
        EXPECT_TRUE(shown().first().startsWith(QStringLiteral("MsgBox: Run Time Error-") + QLatin1String(numbers[i])))
            << str(shown().first());
        ui->clearRecords();
    }
}

TEST_F(RepOptionsTest, WithoutTheCompanyTheReaderShowsTheBox)
{
    // Blank text leads to the defaults, and these ask the company for its dates, so the missing
    // object is met even though there is nothing to parse.
    ws().gCompany.reset();
    const udtRepOptions back = udt2Xml().RepOptXML2Udt(QString(), false);
    EXPECT_TRUE(back.strStartDate.isEmpty());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(u"MsgBox: Run Time Error-91-"));
}

// ---- The defaults

TEST_F(RepOptionsTest, DefaultsOfTheOptions)
{
    ws().gUserProfile.SuperUser = false;
    udtRepOptions r = defaults(false);
    EXPECT_EQ(r.StartDate, QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    EXPECT_EQ(r.EndDate, tran->last);
    EXPECT_EQ(r.AnyStartDate, r.StartDate);
    EXPECT_EQ(r.AnyRepDate, r.EndDate);
    EXPECT_EQ(r.AnyEndDateCr, u"20-06-2025");
    EXPECT_EQ(r.EndMonth, 3) << "June is the third month of a year from April";
    EXPECT_EQ(r.FinMonthNo, 3);
    EXPECT_EQ(r.StartMonth, 1);
    EXPECT_EQ(r.SignDate.date(), QDate::currentDate());
    EXPECT_EQ(r.SpecialCharacter.size(), 30);
    EXPECT_TRUE(r.SpecialCharacter.startsWith(u"~`!@#"));
    EXPECT_TRUE(r.SpecialCharacter.endsWith(u"\"_+="));
    EXPECT_EQ(r.NoCopies, 1);
    EXPECT_EQ(r.DaysInYear, 365);
    EXPECT_EQ(r.TranType, -1);
    EXPECT_TRUE(r.AllowTitleChange && r.AllowAllSeries && r.AllowAllUsers && r.WinFonts);
    EXPECT_EQ(r.AccOFName, u"<<-None->>");
    EXPECT_EQ(r.ReportFormatName, u"Standard");
    EXPECT_EQ(r.strIUT, u"Report to be shown in");
    EXPECT_EQ(r.StrEmployeeInfoChoice, u"Employee to be shown by");
    EXPECT_EQ(r.strBrokerRange, u"Select Broker Range");
    EXPECT_EQ(r.strShowVAT, u"Show GST Amt. ?");
    EXPECT_EQ(r.strRoundOffUptoAmt, u"Upto Rs.");
    EXPECT_EQ(r.strReconcileLedger, u"Show Reconciliation Status");
    EXPECT_EQ(r.PrintFromGridDet.ColArr.LBound(), 1);
    EXPECT_EQ(r.PrintFromGridDet.ApplyEffectsArr.UBound(), 1);

    r = defaults(true);
    EXPECT_EQ(r.strIUT, u"Report to be printed in");
    EXPECT_EQ(r.strPrintNar, u"Print Vch. Long Narration ?");
    EXPECT_EQ(r.strReconcileLedger, u"Show Reconciliation Status");
    for (bool printing : {true, false}) {
        // The profile is read when the defaults are made, so the right has to be set before the
        // call. Without it, as checked above, both wordings are "Show Reconciliation Status".
        ws().gUserProfile.CanReconcileLedger = true;
        EXPECT_EQ(defaults(printing).strReconcileLedger,
                  printing ? QStringLiteral("Print Reconciliation Status") : QStringLiteral("Enable Reconciliation"));
    }

    // The launchers' form takes the user's printer drivers.
    ws().gUserProfile.PrinterConfig.WinDrvName = QStringLiteral("PDF");
    CCommonFunctions::InitUdtRepOpt(r, false);
    EXPECT_EQ(r.WinDrvName, u"PDF");
}

TEST_F(RepOptionsTest, DefaultsOfARow)
{
    udtSRRepData row = filledRow(1);
    CCommonFunctions::InitSRRepData(row);
    EXPECT_FALSE(row.tmpRecFound || row.ApplySpecialEffects || row.ApplySEToRow);
    // Counts cannot be negative, so a sum of 0 means that all three collections are empty.
    EXPECT_EQ(row.RepFields.Count() + row.SpecialEffects.Count() + row.ToolTipCol.Count(), 0);
    expectSame(udtSROnEnterInfo(), row.OnEnterInfo, "reset drill-down keys");
    // Every Variant field, and OtherInfo1, keeps what it held: the reports set some of them once per run.
    EXPECT_EQ(row.ControlCode.toInt(), 501) << "the row key stays";
    EXPECT_EQ(row.RowIDStr.toString(), u"ROW-1");
    EXPECT_EQ(row.OtherInfo.toString(), u"other");
    EXPECT_EQ(row.OtherInfo2.toInt(), 2);
    EXPECT_EQ(row.OtherInfo3.toInt(), 3);
    EXPECT_EQ(row.tmpBookMark.toString(), u"bm1");
    ASSERT_EQ(row.OtherInfo1.Count(), 1);
    EXPECT_EQ(row.OtherInfo1.Item(1).toString(), u"x");
}

// The nickname lists put "<<-ALL->>" first this way; the position is 1-based and one past the end appends.
TEST(InsertItemAtIndex, PutsTheItemAtThePositionAndKeepsTheOthersInOrder)
{
    struct Case
    {
        QStringList before;
        qint16 at;
        QStringList after;
    };
    // Position 0 also appends: a, b with 0 gives a, b, N. Position 3 on two items is the first one
    // past the end.
    const Case cases[] = {
        {{}, 1, {"N"}},
        {{"a", "b"}, 5, {"a", "b", "N"}},
        {{"a", "b"}, 3, {"a", "b", "N"}},
        {{"a", "b", "c"}, 1, {"N", "a", "b", "c"}},
        {{"a", "b", "c"}, 2, {"a", "N", "b", "c"}},
        {{"a", "b"}, 0, {"a", "b", "N"}},
    };
    for (const Case &c : cases) {
        Collection<QString> col;
        // Items go in with keys, "a" under "ka", so that the check below can see the keys
        // disappear.
        for (const QString &t : c.before)
            col.Add(t, QStringLiteral("k") + t);
        CCommonFunctions::InsertItemAtIndex(col, QStringLiteral("N"), c.at);
        QStringList got;
        for (int i = 1; i <= col.Count(); ++i) {
            got << col.Item(i);
            EXPECT_TRUE(col.Key(i).isEmpty()) << "keys are not kept";
        }
        EXPECT_EQ(got, c.after) << c.before.join(u',').toStdString() << " at " << c.at;
    }
}

} // namespace
