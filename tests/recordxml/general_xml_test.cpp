// The all-purpose record as the host's mapping screen takes it.

#include "host_double.h"

#include "recordxml/udt2xml.h"

#include "platform/xml/dom.h"

using namespace vendora;
using namespace vendora::test;

namespace {

// Names are gathered in document order with repeats kept, so one list comparison checks presence,
// order and count together. Calls in this unnamed namespace find this function ahead of the one
// with the same name in vendora::test.
QStringList childNames(const xml::Element &e)
{
    QStringList names;
    for (const xml::Element &c : e.childElements())
        names << c.name();
    return names;
}

TEST_F(RecordXmlTest, GeneralRecordWithOneTextGivesEveryScalarThenTwoEmptyContainers)
{
    // The ampersand in S1 would make the text unloadable if it were written unescaped. The other
    // fields keep their defaults, which is what the later value checks rely on.
    udtgeneral g;
    g.S1 = QStringLiteral("TSHIRT-BLK-M & Co");
    const QString text = udt2Xml().UdtGeneralUdt2XML(g);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text)) << str(text);
    const xml::Element root = doc.documentElement();
    ASSERT_EQ(root.name(), u"UdtGeneral");

    // The expected names follow the order of the elements: grouped by type prefix and numbered
    // from 1 within each group. The upper limits are those of the written slots, not of the
    // record, which also has I8, L10 and S20.
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("B%1").arg(i);
    for (int i = 1; i <= 15; ++i)
        expected << QStringLiteral("D%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("Date%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        expected << QStringLiteral("I%1").arg(i);
    for (int i = 1; i <= 9; ++i)
        expected << QStringLiteral("L%1").arg(i);
    for (int i = 1; i <= 16; ++i)
        expected << QStringLiteral("S%1").arg(i);
    // Guards the list itself before it is used: 10 + 15 + 5 + 7 + 9 + 16 = 62 scalars, to which
    // the two containers are added.
    EXPECT_EQ(expected.size(), 62);
    expected << QStringLiteral("UdtGen1") << QStringLiteral("UdtGen2");
    EXPECT_EQ(childNames(root), expected);

    EXPECT_EQ(root.selectSingleNode(QStringLiteral("S1")).text(), g.S1);
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("B1")).text(), QStringLiteral("0"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("D15")).text(), QStringLiteral("0"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("Date3")).text(), QStringLiteral("30-12-1899"));
    // The name comparison above has already proved that S2 and both containers are present, so
    // emptiness here cannot stand for a missing element.
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("S2")).text(), QString());
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("UdtGen1")).childElements().isEmpty());
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("UdtGen2")).childElements().isEmpty());
}

TEST_F(RecordXmlTest, GeneralRecordWritesItsCollectionsInOrderAndLeavesTheUnwrittenSlotsOut)
{
    // I7, L9 and S16 are the last written slots of their groups; I8 and L10 lie just past the
    // limit and S20 further on.
    udtgeneral g;
    g.B2 = true;
    g.D3 = 12.5;
    g.Date1 = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    g.I7 = 3;
    g.I8 = 8;
    g.L9 = 90000;
    g.L10 = 10;
    g.S16 = QStringLiteral("last");
    g.S20 = QStringLiteral("never");
    g.col1.Add(QStringLiteral("first"));
    g.col1.Add(QStringLiteral("second"));
    g.col2.Add(QStringLiteral("only"));
    const QString text = udt2Xml().UdtGeneralUdt2XML(g);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text));
    const xml::Element root = doc.documentElement();
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("B2")).text(), QStringLiteral("-1"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("D3")).text(), QStringLiteral("12.5"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("Date1")).text(), QStringLiteral("05-03-2024"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("I7")).text(), QStringLiteral("3"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("L9")).text(), QStringLiteral("90000"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("S16")).text(), QStringLiteral("last"));
    // A null node means that the element is absent, which is stricter than finding it empty.
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("I8")).isNull());
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("L10")).isNull());
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("S20")).isNull());
    // Searching the raw text also rules out that the value of S20 went out under some other name.
    EXPECT_FALSE(text.contains(QStringLiteral("never")));

    // Items of a collection repeat one unnumbered name, Col1, so their position is carried by
    // document order alone.
    QStringList col1;
    for (const xml::Element &e : root.selectNodes(QStringLiteral("UdtGen1/Col1")))
        col1 << e.text();
    EXPECT_EQ(col1, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("UdtGen2/Col2")).text(), QStringLiteral("only"));
}

} // namespace
