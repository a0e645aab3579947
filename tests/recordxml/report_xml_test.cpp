/*
 * Writes report rows, columns, effects, labels and drill-down keys as XML through udt2Xml(), reads
 * the text back and compares the two records. The expected side of a round trip goes through
 * carried() where the conversion drops or changes fields, so a comparison fails only on a loss
 * that is not expected. Message boxes collect in shown(), and a test that expects no error checks
 * at its end that the list is empty. The hooks on lib let a test watch the nodes being made or
 * make one of them fail. The damaged-text cases run once for each entry of a table of readers, and
 * the last tests tell the writers that show a box from those that throw.
 */
#include "host_double.h"
#include "report_values.h"

#include "recordxml/record_xml.h"
#include "recordxml/udt2xml.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

namespace {

// ---- Report rows

TEST_F(RecordXmlTest, ReportRowTakesTheHostsShape)
{
    udtSRRepData row;
    row.ControlCode = 42;
    // Three cells cover plain text, an empty text that must still produce its own RepField, and
    // markup characters that have to be escaped on writing to come back unchanged from text().
    row.RepFields.Add(QStringLiteral("A-1"));
    row.RepFields.Add(QStringLiteral(""));
    row.RepFields.Add(QStringLiteral("3 <&>"));
    row.ToolTipCol.Add(QStringLiteral("tip"));
    const xml::Element root = rootOf(udt2Xml().SRRepDataUdt2XML(row));
    EXPECT_EQ(root.name(), u"SRRepData");
    // The lists are compared in order, so an element that moves fails here just as a missing one
    // does.
    EXPECT_EQ(childNames(root), QStringList({"RepFields", "ControlCode", "ApplySEToRow", "ApplySpecialEffects",
                                             "tmpRecFound", "RowIDStr", "SpecialEffects", "tmpBookMark", "ToolTipCol",
                                             "OnEnterInfo"}));
    const QList<xml::Element> cells = root.selectNodes(QStringLiteral("RepFields/RepField"));
    ASSERT_EQ(cells.size(), 3);
    const QStringList texts = {"A-1", "", "3 <&>"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(childNames(cells[i]), QStringList({"Value"})) << "each cell holds one value";
        EXPECT_EQ(cells[i].text(), texts[i]);
    }
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("ControlCode")).text(), u"42");
    // No effects: the container holds the effects writer's empty root.
    EXPECT_EQ(childNames(root.selectSingleNode(QStringLiteral("SpecialEffects"))), QStringList({"SpecialEffectsCol"}));
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("SpecialEffects/SpecialEffectsCol")).childElements().isEmpty());
    // Tool tips sit as Value elements directly under their container, while each report cell is
    // wrapped in a RepField of its own.
    EXPECT_EQ(childNames(root.selectSingleNode(QStringLiteral("ToolTipCol"))), QStringList({"Value"}));

    // No cells at all: an empty container.
    udtSRRepData empty;
    EXPECT_TRUE(rootOf(udt2Xml().SRRepDataUdt2XML(empty)).selectSingleNode(QStringLiteral("RepFields")).childElements().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RecordXmlTest, ReportRowsComeBackFromTheirText)
{
    udtSRRepData plain;
    plain.RepFields.Add(QStringLiteral("only"));
    udtSRRepData numbers = filledRow(3);
    // The filled cells are swapped for two numeric ones; the rest of the record keeps its filled
    // values, so the mixed row is still compared field by field.
    numbers.RepFields = VariantCol();
    numbers.RepFields.Add(1178.82);     // cells the report left as numbers come back as their text
    numbers.RepFields.Add(qint32(-7));
    numbers.ControlCode = QStringLiteral("77"); // a key held as digits is a Long on the way back
    for (const udtSRRepData &row : {udtSRRepData(), plain, filledRow(1), numbers}) {
        const QString text = udt2Xml().SRRepDataUdt2XML(row);
        const udtSRRepData back = udt2Xml().SRRepDataXML2Udt(text);
        expectSame(carried(row), back, "report row");
        // Comparing the second text with the first also covers the element order and layout, which
        // the field listing does not see. The assertion stops at the first row that differs.
        ASSERT_EQ(udt2Xml().SRRepDataUdt2XML(back), text) << "writing what was read gives the same text";
    }
    // Collections count from 1, so Item(1) is the cell added as the number 1178.82, and it returns
    // as the text "1178.82".
    EXPECT_EQ(udt2Xml().SRRepDataXML2Udt(udt2Xml().SRRepDataUdt2XML(numbers)).RepFields.Item(1).toString(), u"1178.82");
    EXPECT_TRUE(shown().isEmpty());
}

// ---- Columns and effects

TEST_F(RecordXmlTest, ColumnsAndEffectsComeBackInTheirOrder)
{
    // Zero entries checks that a bare root reads back as an empty collection, and three that the
    // order is kept, since each entry is filled from its own position.
    for (int count : {0, 1, 3}) {
        Collection<udtSRFieldInfo> columns;
        Collection<udtSpecialEffects> effects;
        for (int i = 1; i <= count; ++i) {
            columns.Add(filledColumn(i));
            effects.Add(filledEffect(i));
        }
        const QString columnsText = udt2Xml().SRFieldInfoCol2XML(columns);
        const xml::Element root = rootOf(columnsText);
        EXPECT_EQ(root.name(), u"SRFieldInfo");
        EXPECT_EQ(root.selectNodes(QStringLiteral("SRFld")).size(), count);
        const Collection<udtSRFieldInfo> columnsBack = udt2Xml().SRFieldInfoXML2Col(columnsText);
        // The count is asserted rather than expected because the loop below calls Item(i) up to
        // count, which needs that many entries to be there.
        ASSERT_EQ(columnsBack.Count(), count);
        for (int i = 1; i <= count; ++i) {
            expectSame(carried(columns.Item(i)), columnsBack.Item(i), "column");
            // Entries come back without a key, so they can be reached by position only.
            EXPECT_TRUE(columnsBack.Key(i).isEmpty());
        }

        const QString effectsText = udt2Xml().SRSpecialEffectsCol2XML(effects);
        EXPECT_EQ(rootOf(effectsText).name(), u"SpecialEffectsCol");
        EXPECT_EQ(rootOf(effectsText).selectNodes(QStringLiteral("SpecialEffect")).size(), count);
        const Collection<udtSpecialEffects> effectsBack = udt2Xml().SRSpecialEffectsXML2Col(effectsText);
        ASSERT_EQ(effectsBack.Count(), count);
        for (int i = 1; i <= count; ++i)
            expectSame(effects.Item(i), effectsBack.Item(i), "effect");
    }
    EXPECT_TRUE(shown().isEmpty());
}

// ---- Labels and totals

TEST_F(RecordXmlTest, LabelsCarryTheirFirst150Totals)
{
    const udtRepLabelsInfo labels = filledLabels(2);
    const QString text = udt2Xml().RepLabelsInfoUdt2XML(labels);
    const xml::Element root = rootOf(text);
    EXPECT_EQ(root.name(), u"RepLabelsInfo");
    QStringList expected = {"NoTopLabels", "TopLabel1", "TopLabel2", "RepTitle", "FormCaption"};
    for (int i = 1; i <= 5; ++i)
        for (const char *n : {"AddInfo", "AddInfoReq", "AddInfoTag", "PicID", "AddInfoDisableOnFilter"})
            expected << QString::fromLatin1(n) + QString::number(i);
    // The two series alternate: Totals-1, Totals1-1, Totals-2, Totals1-2 and so on. With 5 leading
    // names and 5 groups of 5, the whole list has 5 + 25 + 300 = 330 names.
    for (int i = 1; i <= 150; ++i)
        expected << QStringLiteral("Totals-%1").arg(i) << QStringLiteral("Totals1-%1").arg(i);
    EXPECT_EQ(childNames(root), expected);
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("Totals-1")).text(), labels.Totals[1]) << "the first total is index 1";

    const udtRepLabelsInfo back = udt2Xml().RepLabelsInfoXML2Udt(text);
    expectSame(carried(labels), back, "labels");
    // Index 150 is the last total carried; index 151 exists in the array but has to stay empty
    // after reading.
    EXPECT_EQ(back.Totals1[150], labels.Totals1[150]);
    EXPECT_TRUE(back.Totals[151].isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

// ---- Drill-down keys

TEST_F(RecordXmlTest, DrillDownKeysComeBackWithTheFlagHandedOverAsAnInteger)
{
    QStringList written;
    // Records the name and type code of each node made directly under OnEnterInfo, for example
    // "Date1 6". The lambda holds a reference to the local list, so it is taken off again right
    // after the one write it is meant to observe.
    lib->onMakeNode = [&](const QString &parent, const QString &name, qint16 code) {
        if (parent == u"OnEnterInfo")
            written << name + u' ' + QString::number(code);
    };
    const udtSROnEnterInfo info = filledOnEnterInfo(5);
    const QString text = udt2Xml().SROnEnterInfoUdt2XML(info);
    lib->onMakeNode = nullptr;
    EXPECT_TRUE(written.contains(u"MasterSrNoFlag 2")) << "the flag goes with the Integer code";
    EXPECT_TRUE(written.contains(u"CustomRepOnEnter 1"));
    EXPECT_TRUE(written.contains(u"Date1 6"));

    const xml::Element root = rootOf(text);
    const QStringList names = childNames(root);
    EXPECT_EQ(names.first(), u"ApplySE");
    EXPECT_EQ(names.last(), u"VchCode");
    // The distance of 127 shows that the 128 array elements stand in one unbroken run. If both
    // names were missing, indexOf would give -1 twice and the check would still fail, as 126 is
    // not -1.
    EXPECT_EQ(names.indexOf(u"SEConstArr1") + 127, names.indexOf(u"SEConstArr128"));
    EXPECT_LT(names.indexOf(u"SEConstArr128"), names.indexOf(u"SeekKey"));
    for (const char *n : {"str1", "str2", "str3", "str4", "str5"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n << ": the text elements are in lower case";
    EXPECT_FALSE(names.contains(u"Str6"));

    const udtSROnEnterInfo back = udt2Xml().SROnEnterInfoXML2Udt(text);
    expectSame(carried(info), back, "drill-down keys");
    EXPECT_TRUE(back.MasterSrNoFlag);

    // A text spelling the element "Str2" does not fill Str2.
    QString wrongCase = text;
    // Both the opening and the closing tag are renamed so the text stays well formed. Changing one
    // alone would also leave Str2 empty, but through a parse error, and the box it raises would
    // show up in the final check.
    wrongCase.replace(QStringLiteral("<str2>"), QStringLiteral("<Str2>")).replace(QStringLiteral("</str2>"), QStringLiteral("</Str2>"));
    EXPECT_TRUE(udt2Xml().SROnEnterInfoXML2Udt(wrongCase).Str2.isEmpty());

    // Empty lists of texts: empty containers, and empty collections back.
    const xml::Element bare = rootOf(udt2Xml().SROnEnterInfoUdt2XML(udtSROnEnterInfo()));
    EXPECT_TRUE(bare.selectSingleNode(QStringLiteral("RetCol")).childElements().isEmpty());
    EXPECT_EQ(udt2Xml().SROnEnterInfoXML2Udt(bare.xml()).RetCol.Count(), 0);
    EXPECT_TRUE(shown().isEmpty());
}

// ---- Damaged texts: the run-time error box and the empty result; blank text or another record quietly empty.

struct ReaderRow
{
    // Becomes the last part of the test name, so it must be unique in the table and made of
    // characters GoogleTest accepts there.
    const char *name;
    // Reads the text; true when the result is the empty one.
    std::function<bool(const QString &)> readsEmpty;
    // A well-formed text of the record, cut short and damaged by the test.
    std::function<QString()> sample;
};

class DamagedText : public RecordXmlTest, public ::testing::WithParamInterface<ReaderRow>
{
};

TEST_P(DamagedText, EndsInTheRunTimeErrorBox)
{
    const ReaderRow &row = GetParam();
    const QString good = row.sample();
    // Without this check a sample that reads as empty anyway would let the damaged cases below
    // pass without proving anything.
    ASSERT_FALSE(row.readsEmpty(good)) << "the sample reads as a record";
    ui->clearRecords();

    // In order: cut in half, the final ">" missing, a second root element after the first, no
    // markup at all, and the opening "<" missing.
    const QString damaged[] = {good.left(good.size() / 2), good.left(good.size() - 1), good + QStringLiteral("<extra/>"),
                               QStringLiteral("not XML at all"), good.mid(1)};
    for (const QString &text : damaged) {
        EXPECT_TRUE(row.readsEmpty(text)) << str(text.right(60));
        const QStringList boxes = shown();
        ASSERT_EQ(boxes.size(), 1) << str(text.right(60));
        EXPECT_TRUE(boxes.first().startsWith(u"MsgBox: Run Time Error-31001-The XML text could not be read: "))
            << str(boxes.first());
        // Each text must raise exactly one box, so the list is emptied before the next one is
        // read.
        ui->clearRecords();
    }
    // Nothing here counts as an error: no text, white space only, and well-formed XML whose root
    // belongs to another record.
    for (const QString &text : {QString(), QStringLiteral("  \n "), QStringLiteral("<OtherRecord><Name>x</Name></OtherRecord>")}) {
        EXPECT_TRUE(row.readsEmpty(text)) << str(text);
        EXPECT_TRUE(shown().isEmpty()) << str(text);
    }
}

// Shared by the column sample and by the test of the writers that throw.
Collection<udtSRFieldInfo> twoColumns()
{
    Collection<udtSRFieldInfo> c;
    c.Add(filledColumn(1));
    c.Add(filledColumn(2));
    return c;
}

// Each reader judges emptiness by one sign: no entries for the collections, no cells for a row, a
// blank RepTitle for labels and a zero VchCode for drill-down keys. The filled samples must
// therefore set these fields.
const ReaderRow kReaderRows[] = {
    {"Rows", [](const QString &t) { return udt2Xml().SRRepDataXML2Udt(t).RepFields.Count() == 0; },
     [] { return udt2Xml().SRRepDataUdt2XML(filledRow(1)); }},
    {"Columns", [](const QString &t) { return udt2Xml().SRFieldInfoXML2Col(t).Count() == 0; },
     [] { return udt2Xml().SRFieldInfoCol2XML(twoColumns()); }},
    {"Effects", [](const QString &t) { return udt2Xml().SRSpecialEffectsXML2Col(t).Count() == 0; },
     [] {
         Collection<udtSpecialEffects> e;
         e.Add(filledEffect(1));
         return udt2Xml().SRSpecialEffectsCol2XML(e);
     }},
    {"Labels", [](const QString &t) { return udt2Xml().RepLabelsInfoXML2Udt(t).RepTitle.isEmpty(); },
     [] { return udt2Xml().RepLabelsInfoUdt2XML(filledLabels(1)); }},
    {"DrillDown", [](const QString &t) { return udt2Xml().SROnEnterInfoXML2Udt(t).VchCode == 0; },
     [] { return udt2Xml().SROnEnterInfoUdt2XML(filledOnEnterInfo(1)); }},
};

INSTANTIATE_TEST_SUITE_P(ReportXml, DamagedText, ::testing::ValuesIn(kReaderRows),
                         [](const ::testing::TestParamInfo<ReaderRow> &i) { return std::string(i.param.name); });

// ---- Which writers trap.

[[noreturn]] void raise(qint32 n, const char *d)
{
    throw RuntimeError(n, QStringLiteral("CCommonLibrary"), QString::fromLatin1(d));
}

TEST_F(RecordXmlTest, ARowIsWrittenWithoutThePartWhoseWriterFailed)
{
    // FontName breaks the effects writer and SeekKey the drill-down writer, both called while the
    // row is written. Each traps its own error, which is why two identical boxes are expected and
    // the five cells are still in the text.
    lib->onMakeNodeValue = [](const QString &n) {
        if (n == u"FontName" || n == u"SeekKey")
            raise(5, "Invalid procedure call or argument");
    };
    const xml::Element root = rootOf(udt2Xml().SRRepDataUdt2XML(filledRow(1)));
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("SpecialEffects")).childElements().isEmpty())
        << "the effects container stays, empty";
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("OnEnterInfo")).isNull());
    EXPECT_EQ(root.selectNodes(QStringLiteral("RepFields/RepField")).size(), 5);
    EXPECT_EQ(shown(), QStringList({"MsgBox: Run Time Error-5-Invalid procedure call or argument",
                                    "MsgBox: Run Time Error-5-Invalid procedure call or argument"}));
}

TEST_F(RecordXmlTest, RowColumnAndLabelWritersLeaveErrorsToTheirCaller)
{
    // With the library object gone, using it raises error 91, the number checked in the catch
    // below.
    ws().gCommonLibrary.reset();
    const std::function<void()> writers[] = {
        [] { udt2Xml().SRRepDataUdt2XML(filledRow(1)); },
        [] { udt2Xml().SRFieldInfoCol2XML(twoColumns()); },
        [] { udt2Xml().RepLabelsInfoUdt2XML(filledLabels(1)); },
    };
    for (const auto &write : writers) {
        try {
            write();
            // Reached only when the writer did not throw; without it a writer that swallowed the
            // error would pass unnoticed.
            ADD_FAILURE() << "the writer returned";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
    EXPECT_TRUE(shown().isEmpty());
    // The trapping ones show the box instead.
    EXPECT_TRUE(udt2Xml().SROnEnterInfoUdt2XML(udtSROnEnterInfo()).isEmpty());
    EXPECT_EQ(shown().size(), 1);
}

} // namespace
