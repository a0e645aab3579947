/*
 * Drives the record writer and reader against each other and against the exact text that passes
 * between them. Small local records are described by field tables, and one table serves both
 * directions: writeFields turns a record into child elements of a Writer's root, and readFields
 * fills a default record from a Reader's root. The printer configuration takes the same trip
 * through the public conversions. RecordXmlTest puts a fresh host library and message object in
 * the working state before a test, and the failure rows then break or remove them. A conversion
 * that traps an error is expected to show one message box, if there is a message object, and to
 * return its empty result.
 */
#include "host_double.h"

#include "recordxml/record_xml.h"
#include "recordxml/udt2xml.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::recordxml;
using namespace vendora::test;

namespace {

// A record with one field of each type.
struct AllTypes
{
    QString S;
    qint16 I = 0;
    qint32 L = 0;
    double D = 0;
    // Starts as the zero date, not as an unset QDateTime, because an unset date is written as
    // 30-12-1899 and comes back as that date. A default record therefore equals one read from an
    // empty document.
    QDateTime Dt = zeroDate();
    bool B = false;
};

// The order of the entries is the order of the child elements, so moving one changes the text and
// breaks the checks by position in the type code test. The table is built on the first call and
// then shared by reference.
const FieldTable<AllTypes> &allTypesFields()
{
    using A = AllTypes;
    static const FieldTable<A> t = {field("S", &A::S), field("I", &A::I), field("L", &A::L),
                                    field("D", &A::D), field("Dt", &A::Dt), field("B", &A::B)};
    return t;
}

// A record holding a collection of records that hold a collection of texts.
struct Line
{
    QString Sku;
    qint16 Qty = 0;
    Collection<QString> Tags;
};

struct Order
{
    qint32 Id = 0;
    Collection<Line> Lines;
};

// For a repeated text the first name is the container and the second the item: the tags red and xl
// become <Tags><Tag>red</Tag><Tag>xl</Tag></Tags>.
FieldTable<Line> lineFields()
{
    return {field("Sku", &Line::Sku), field("Qty", &Line::Qty), values("Tags", "Tag", &Line::Tags)};
}

const FieldTable<Order> &orderFields()
{
    // The table of the inner record is handed to items(), which is how one writeFields call
    // descends from an order through its lines to their tags. The result has the shape
    // Order/Lines/Line/Tags/Tag.
    static const FieldTable<Order> t = {field("Id", &Order::Id), items("Lines", "Line", &Order::Lines, lineFields())};
    return t;
}

// The Writer is given the root name and the fields land under it; the text is taken once they are
// all written.
QString write(const AllTypes &a)
{
    Writer w(library(), QStringLiteral("AllTypes"));
    writeFields(w, a, allTypesFields());
    return w.text();
}

// Reading begins with a default record, so a field without a matching element shows its zero
// value. The root is asked for by name, and a document with another root yields nothing to read.
AllTypes read(const QString &text)
{
    Reader rd(library(), text);
    AllTypes a;
    readFields(rd, rd.root(QStringLiteral("AllTypes")), a, allTypesFields());
    return a;
}

QString writeOrder(const Order &o)
{
    Writer w(library(), QStringLiteral("Order"));
    writeFields(w, o, orderFields());
    return w.text();
}

Order readOrder(const QString &text)
{
    Reader rd(library(), text);
    Order o;
    readFields(rd, rd.root(QStringLiteral("Order")), o, orderFields());
    return o;
}

// The time defaults to midnight because that is what a date has after a trip through the document.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// ---- Type codes: what each is written as, and what comes back.

struct TypeRow
{
    // Becomes part of the generated test name, so it has to be unique among the rows and made of
    // letters and digits.
    const char *name;
    AllTypes in;
    QStringList texts; // S, I, L, D, Dt, B as they stand in the document
    // Kept apart from the input because some values change on the way: 05-03-2024 13:45 returns as
    // 05-03-2024 00:00, and an unset date returns as the zero date.
    AllTypes back;
};

class TypeCodes : public RecordXmlTest, public ::testing::WithParamInterface<TypeRow>
{
};

TEST_P(TypeCodes, WrittenInTheHostsFormAndReadBack)
{
    const TypeRow &row = GetParam();
    const QString text = write(row.in);

    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text)) << str(text);
    // Nothing may precede the root, not even an XML declaration, and the root carries no
    // attributes. A nested record's text is grafted into a parent document in this same form.
    EXPECT_TRUE(text.startsWith(u"<AllTypes>")) << "the text is the root element alone: " << str(text);
    const QList<xml::Element> children = doc.documentElement().childElements();
    // These names, the entries of the field table and the texts of a row are matched by index, so
    // all three have to stay in the same order.
    const QStringList names = {"S", "I", "L", "D", "Dt", "B"};
    ASSERT_EQ(children.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(children[i].name(), names[i]) << "children follow the table's order";
        EXPECT_EQ(children[i].text(), row.texts[i]) << str(names[i]);
        // The type code given when a value is written leaves no trace in the element; the reader
        // has to know the type from its own table.
        EXPECT_FALSE(children[i].hasAttribute(QStringLiteral("type")));
    }

    const AllTypes b = read(text);
    EXPECT_EQ(b.S, row.back.S);
    EXPECT_EQ(b.I, row.back.I);
    EXPECT_EQ(b.L, row.back.L);
    EXPECT_DOUBLE_EQ(b.D, row.back.D);
    EXPECT_EQ(b.Dt, row.back.Dt);
    EXPECT_EQ(b.B, row.back.B);
    EXPECT_TRUE(shown().isEmpty());
}

// The smallest qint32 is spelled as -2147483647 - 1 because the literal 2147483648 does not fit an
// int before the minus sign applies. Very small and very large doubles appear in exponent form, so
// -0.000001 becomes -1e-06 and 1e15 becomes 1e+15, and the reader must accept both.
const TypeRow kTypeRows[] = {
    {"Typical",
     {QStringLiteral("Caf\u00e9 & <b> \"q\""), -123, 2000000000, 1234.5678, at(2024, 3, 5, 13, 45), true},
     {QStringLiteral("Caf\u00e9 & <b> \"q\""), "-123", "2000000000", "1234.5678", "05-03-2024", "-1"},
     // A date travels as its day: the time of day is lost.
     {QStringLiteral("Caf\u00e9 & <b> \"q\""), -123, 2000000000, 1234.5678, at(2024, 3, 5), true}},
    {"Extremes",
     {QStringLiteral("  padded  "), -32768, -2147483647 - 1, -0.000001, at(9999, 12, 31, 23, 59), false},
     {"  padded  ", "-32768", "-2147483648", "-1e-06", "31-12-9999", "0"},
     {QStringLiteral("  padded  "), -32768, -2147483647 - 1, -0.000001, at(9999, 12, 31), false}},
    {"Maximums",
     {QStringLiteral("x"), 32767, 2147483647, 1e15, at(2000, 2, 29), true},
     {"x", "32767", "2147483647", "1e+15", "29-02-2000", "-1"},
     {QStringLiteral("x"), 32767, 2147483647, 1e15, at(2000, 2, 29), true}},
    // Line breaks of every kind, carriage returns alone among them, come back as they were.
    {"LineBreaks",
     {QStringLiteral("a\r\nb\rc\td\n"), 1, 1, 1, at(2024, 1, 1), true},
     {"a\r\nb\rc\td\n", "1", "1", "1", "01-01-2024", "-1"},
     {QStringLiteral("a\r\nb\rc\td\n"), 1, 1, 1, at(2024, 1, 1), true}},
    // A date that is not set is written as the zero date's day.
    {"ZeroValues", {}, {"", "0", "0", "0", "30-12-1899", "0"}, {}},
    {"UnsetDate",
     {QString(), 0, 0, 0, QDateTime(), false},
     {"", "0", "0", "0", "30-12-1899", "0"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(RecordXml, TypeCodes, ::testing::ValuesIn(kTypeRows),
                         [](const ::testing::TestParamInfo<TypeRow> &i) { return std::string(i.param.name); });

// ---- Booleans: written "-1"/"0", read from the host's and the usual spellings.

TEST_F(RecordXmlTest, BooleansReadFromEverySpelling)
{
    // The last row has no B element at all, which gives <AllTypes></AllTypes>. It must read the
    // same as an empty B, as <B/> and as the spelled-out false values.
    const struct
    {
        const char *element; // the B child, or nothing for a missing one
        bool expected;
    } rows[] = {{"<B>-1</B>", true}, {"<B>1</B>", true},     {"<B>True</B>", true}, {"<B>true</B>", true},
                {"<B>0</B>", false}, {"<B>False</B>", false}, {"<B>false</B>", false}, {"<B></B>", false},
                {"<B/>", false},     {"", false}};
    for (const auto &r : rows) {
        const QString text = QStringLiteral("<AllTypes>%1</AllTypes>").arg(QLatin1String(r.element));
        EXPECT_EQ(read(text).B, r.expected) << r.element;
    }
    // The reader's own conversion of what a host may give as text agrees.
    for (const char *t : {"-1", "1", "True", "true"})
        EXPECT_TRUE(toBoolean(QVariant(QString::fromLatin1(t)))) << t;
    for (const char *t : {"0", "False", "false", ""})
        EXPECT_FALSE(toBoolean(QVariant(QString::fromLatin1(t)))) << t;
}

// ---- Missing elements, other roots, letter case, malformed text: zero values, never an error or a box.

TEST_F(RecordXmlTest, MissingOrUnreadableDataGivesZeroValues)
{
    // Three kinds of text are mixed here: documents that load but lack the wanted names, a
    // document whose root is another record, and texts that do not load. The Reader has to treat
    // them alike and raise nothing.
    const char *texts[] = {
        "<AllTypes/>",
        "<AllTypes><Other>1</Other></AllTypes>",
        "<AllTypes><s>x</s><i>5</i><b>-1</b></AllTypes>", // names are case-sensitive
        "<Other><S>x</S><I>5</I><B>-1</B></Other>",       // another root
        "",
        "not xml at all",
        "<AllTypes><S>x</S><I>5</I>",                     // malformed: unclosed
        "<AllTypes><S>x</AllTypes>",
    };
    for (const char *t : texts) {
        const AllTypes a = read(QString::fromLatin1(t));
        EXPECT_TRUE(a.S.isEmpty()) << t;
        EXPECT_EQ(a.I, 0) << t;
        EXPECT_EQ(a.L, 0) << t;
        EXPECT_EQ(a.D, 0) << t;
        EXPECT_TRUE(isZeroDate(a.Dt)) << t;
        EXPECT_FALSE(a.B) << t;

        // No text in the list has Order or Lines as its root, so these two readers meet a foreign
        // root or an unloadable text in every pass and must give empty collections.
        const Order o = readOrder(QString::fromLatin1(t));
        EXPECT_EQ(o.Lines.Count(), 0) << t;
        Reader rd(library(), QString::fromLatin1(t));
        EXPECT_EQ(readCollection(rd, QStringLiteral("Lines"), QStringLiteral("Line"), lineFields()).Count(), 0) << t;
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RecordXmlTest, AMissingElementInsideAPathIsZeroToo)
{
    // Two A elements stand side by side to show which one a path picks: A/B gives 7 from the first
    // and not 8 from the second. A break at the last step, at the first step or in a null starting
    // element gives 0.
    Reader rd(library(), QStringLiteral("<R><A><B>7</B></A><A><B>8</B></A></R>"));
    const xml::Element root = rd.root(QStringLiteral("R"));
    EXPECT_EQ(rd.field<qint16>(root, QStringLiteral("A/B")), 7) << "with several matches the first wins";
    EXPECT_EQ(rd.field<qint16>(root, QStringLiteral("A/C")), 0);
    EXPECT_EQ(rd.field<qint16>(root, QStringLiteral("X/B")), 0);
    EXPECT_EQ(rd.field<qint16>(xml::Element(), QStringLiteral("A/B")), 0);
}

// ---- Collections.

TEST_F(RecordXmlTest, EmptyCollectionWritesAnEmptyContainer)
{
    Order o;
    o.Id = 7;
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(writeOrder(o)));
    const xml::Element lines = doc.selectSingleNode(QStringLiteral("Order/Lines"));
    // The container has to exist even with nothing in it; a reader leaves a collection alone when
    // its container is missing, so an absent element would not say the same as an empty one.
    ASSERT_FALSE(lines.isNull());
    EXPECT_TRUE(lines.childElements().isEmpty());

    // A collection that is the root: the root with no children.
    Writer w(library(), QStringLiteral("Lines"));
    // With writeCollection the items go directly under the Writer's root, so the root takes the
    // part that the Lines container has inside an order.
    writeCollection(w, QStringLiteral("Line"), Collection<Line>(), lineFields());
    EXPECT_TRUE(doc.loadXML(w.text()));
    EXPECT_EQ(doc.documentElement().name(), u"Lines");
    EXPECT_TRUE(doc.documentElement().childElements().isEmpty());

    const Order back = readOrder(writeOrder(o));
    EXPECT_EQ(back.Id, 7);
    EXPECT_EQ(back.Lines.Count(), 0);
}

TEST_F(RecordXmlTest, NestedCollectionsRoundTripAndEachItemStartsFresh)
{
    Order o;
    o.Id = 42;
    auto line = [](const char *sku, qint16 qty, QStringList tags) {
        Line l;
        l.Sku = QString::fromLatin1(sku);
        l.Qty = qty;
        for (const QString &t : tags)
            l.Tags.Add(t);
        return l;
    };
    o.Lines.Add(line("A-1", 3, {"red", "xl"}));
    // The line without tags stands between two that have some. A reader that used one Line object
    // for all items would leave red and xl in it.
    o.Lines.Add(line("B-2", 0, {})); // no tags: must not inherit the first line's
    o.Lines.Add(line("C-3", 5, {"blue"}));

    const QString text = writeOrder(o);
    const Order back = readOrder(text);
    ASSERT_EQ(back.Lines.Count(), 3) << str(text);
    const QList<QStringList> tags = {{"red", "xl"}, {}, {"blue"}};
    // Collection items count from 1 and the list of expected tags from 0, hence the i - 1 below.
    for (int i = 1; i <= 3; ++i) {
        const Line &l = back.Lines.Item(i);
        EXPECT_EQ(l.Sku, o.Lines.Item(i).Sku);
        EXPECT_EQ(l.Qty, o.Lines.Item(i).Qty);
        QStringList got;
        for (const QString &t : l.Tags)
            got << t;
        EXPECT_EQ(got, tags[i - 1]) << "line " << i;
        // The count is tested first because the second line has no member 1 whose key could be
        // asked for.
        EXPECT_TRUE(l.Tags.Count() == 0 || l.Tags.Key(1).isEmpty()) << "members are added without keys";
    }

    // The same lines written as a collection of their own, root "Lines".
    Writer w(library(), QStringLiteral("Lines"));
    writeCollection(w, QStringLiteral("Line"), o.Lines, lineFields());
    Reader rd(library(), w.text());
    const Collection<Line> col = readCollection(rd, QStringLiteral("Lines"), QStringLiteral("Line"), lineFields());
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(2).Tags.Count(), 0);
    EXPECT_EQ(col.Item(3).Tags.Item(1), u"blue");
}

TEST_F(RecordXmlTest, RepeatedValuesReplaceTheCollectionOnlyWhenPresent)
{
    Reader rd(library(), QStringLiteral("<R><Tags><Tag>a</Tag><Tag>b</Tag><Tag>c</Tag></Tags></R>"));
    Collection<QString> col;
    // The earlier member tells the two outcomes apart: a missing container leaves it in place, and
    // a present one replaces it. Appending would give four members where three are expected.
    col.Add(QStringLiteral("initial"));
    rd.values(rd.root(QStringLiteral("R")), QStringLiteral("Missing"), QStringLiteral("Tag"), col);
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item(1), u"initial");
    rd.values(rd.root(QStringLiteral("R")), QStringLiteral("Tags"), QStringLiteral("Tag"), col);
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(1), u"a");
    EXPECT_EQ(col.Item(3), u"c");
}

TEST_F(RecordXmlTest, NestedRecordIsGraftedOnlyWhenItsTextLoads)
{
    // Grafts go in at the current position of the Writer: the printer record under Parent, Inner
    // under Box. The broken text adds no element and does not stop the writing that follows it.
    Writer w(library(), QStringLiteral("Parent"));
    w.field(QStringLiteral("Before"), QStringLiteral("1"));
    w.graft(udt2Xml().PrinterConfigUdt2XML(udtPrinterConfig()));
    w.graft(QStringLiteral("<broken>"));
    w.beginContainer(QStringLiteral("Box"));
    w.graft(QStringLiteral("<Inner><X>2</X></Inner>"));
    // Steps back from Box to Parent; without it After would end up as a child of Box and not
    // beside it.
    w.endContainer();
    w.field(QStringLiteral("After"), QStringLiteral("3"));

    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(w.text()));
    QStringList names;
    for (const xml::Element &e : doc.documentElement().childElements())
        names << e.name();
    EXPECT_EQ(names, QStringList({"Before", "tmpPriterConfig", "Box", "After"}));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("Parent/Box/Inner/X")).text(), u"2");
}

// ---- Unwanted characters go from values, never from the finished text.

TEST_F(RecordXmlTest, UnwantedCharactersAreRemovedFromValuesOnly)
{
    AllTypes a;
    // The control characters 1, 2 and 11 and the code point U+FFFF are not allowed in XML 1.0,
    // even escaped, so a single one left in the value would keep the document from loading. The
    // markup characters are legal once escaped and have to survive.
    a.S = QStringLiteral("A\x01\x02<&>\x0B") + QChar(0xFFFF) + QStringLiteral("Z");
    QString text = write(a);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text)) << str(text);
    EXPECT_EQ(read(text).S, u"A<&>Z");

    // A host whose filter drops markup characters must still get well-formed text back: had the finished
    // text been filtered, the tags would be gone.
    lib->filter = [](const QString &t) {
        QString out = t;
        out.remove(u'<').remove(u'>');
        return out;
    };
    a.S = QStringLiteral("A<&>Z");
    text = write(a);
    ASSERT_TRUE(doc.loadXML(text)) << str(text);
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("AllTypes/S")).text(), u"A&Z");
    // A field beside the filtered one still reads as 0, which shows that the structure around the
    // value is whole.
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("AllTypes/I")).text(), u"0");
}

// ---- The run-time error box and what a trapping conversion returns after it.

struct FailureRow
{
    const char *name;
    // Runs inside the test body, after the fixture has installed its library and message object,
    // so it can hook or remove them. The fixture is new for each row and no hook carries over.
    std::function<void(RecordXmlTest &)> arrange;
    // Runs the conversion; true when it returned its empty result.
    std::function<bool()> convert;
    // The boxes expected, in the form that RecordXmlTest::shown() gives: the member, a colon and
    // the text.
    QStringList shown;
};

udtPrinterConfig samplePrinter()
{
    udtPrinterConfig p;
    p.DosDrvName = QStringLiteral("LPT1");
    p.LeftMargin = 1.5;
    p.WinDrvName = QStringLiteral("HP LaserJet");
    p.LinesPerPage = 66;
    return p;
}

// Looks at the five fields that kPrinterXml fills with non-zero values. A result that kept any of
// them after a failure would be told from the empty record.
bool isEmpty(const udtPrinterConfig &p)
{
    return p.DosDrvName.isEmpty() && p.WinDrvName.isEmpty() && p.LeftMargin == 0 && p.LinesPerPage == 0 &&
           !p.AlwaysCreateSpoolFile;
}

// LeftMargin stands after two other filled elements, so a failure there could leave a half-filled
// record if the conversion returned what it had.
const QString kPrinterXml = QStringLiteral(
    "<tmpPriterConfig><AlwaysCreateSpoolFile>-1</AlwaysCreateSpoolFile><DosDrvName>LPT1</DosDrvName>"
    "<LeftMargin>1.5</LeftMargin><LinesPerPage>66</LinesPerPage><WinDrvName>HP</WinDrvName></tmpPriterConfig>");

// Throws as the host library would from inside one of its members. The number and the description
// make up the text of the box, so raise(13, "Type mismatch") shows as Run Time Error-13-Type
// mismatch; the source name does not appear.
[[noreturn]] void raise(qint32 n, const char *d)
{
    throw RuntimeError(n, QStringLiteral("CCommonLibrary"), QString::fromLatin1(d));
}

class RunTimeErrors : public RecordXmlTest, public ::testing::WithParamInterface<FailureRow>
{
};

TEST_P(RunTimeErrors, ShowTheBoxAndReturnTheEmptyResult)
{
    const FailureRow &row = GetParam();
    row.arrange(*this);
    EXPECT_TRUE(row.convert());
    EXPECT_EQ(shown(), row.shown);
}

const FailureRow kFailureRows[] = {
    {"ReaderFailsMidway",
     [](RecordXmlTest &t) {
         t.lib->onGetNodeValue = [](const QString &n) {
             if (n == u"LeftMargin")
                 raise(13, "Type mismatch");
         };
     },
     [] { return isEmpty(udt2Xml().PrinterConfigXML2Udt(kPrinterXml)); },
     {"MsgBox: Run Time Error-13-Type mismatch"}},
    {"WriterFailsMidway",
     [](RecordXmlTest &t) {
         t.lib->onMakeNodeValue = [](const QString &n) {
             if (n == u"LinesPerPage")
                 raise(5, "Invalid procedure call or argument");
         };
     },
     [] { return udt2Xml().PrinterConfigUdt2XML(samplePrinter()).isEmpty(); },
     {"MsgBox: Run Time Error-5-Invalid procedure call or argument"}},
    {"NoHostLibrary", [](RecordXmlTest &) { ws().gCommonLibrary.reset(); },
     [] { return isEmpty(udt2Xml().PrinterConfigXML2Udt(kPrinterXml)); },
     {"MsgBox: Run Time Error-91-Object variable or With block variable not set"}},
    {"NoMessageObjectEither",
     [](RecordXmlTest &) {
         // Clears the working state's pointers only. The fixture still holds its own pointer to
         // the message object, so shown() can be called afterwards and must give an empty list.
         ws().gCommonLibrary.reset();
         ws().gHostUI.reset();
     },
     [] { return udt2Xml().PrinterConfigUdt2XML(samplePrinter()).isEmpty(); },
     {}},
    // A collection reader that fails on its second item gives an empty collection, not a partial one.
    {"CollectionReaderFails",
     [](RecordXmlTest &t) {
         // The counter is shared because the hook outlives this function and a plain captured int
         // could not be changed in a const lambda. The first Sku makes it 1 and passes, the second
         // makes it 2 and raises, when one line has already been read.
         auto calls = std::make_shared<int>(0);
         t.lib->onGetNodeValue = [calls](const QString &n) {
             if (n == u"Sku" && ++*calls == 2)
                 raise(9, "Subscript out of range");
         };
     },
     [] {
         // trapped() runs the first argument and, when that raises, shows the box and returns the
         // second. The readers of whole records above do this inside the conversion itself.
         const Collection<Line> col = trapped(
             [] {
                 Reader rd(library(), QStringLiteral("<Lines><Line><Sku>a</Sku></Line><Line><Sku>b</Sku></Line></Lines>"));
                 return readCollection(rd, QStringLiteral("Lines"), QStringLiteral("Line"), lineFields());
             },
             Collection<Line>());
         return col.Count() == 0;
     },
     {"MsgBox: Run Time Error-9-Subscript out of range"}},
};

INSTANTIATE_TEST_SUITE_P(RecordXml, RunTimeErrors, ::testing::ValuesIn(kFailureRows),
                         [](const ::testing::TestParamInfo<FailureRow> &i) { return std::string(i.param.name); });

TEST_F(RecordXmlTest, ConversionOfAValueOutsideItsTypeRaises)
{
    EXPECT_EQ(toInteger(QVariant(QStringLiteral("-32768"))), -32768);
    EXPECT_EQ(toInteger(QVariant(2.5)), 2) << "halves go to the even neighbour";
    EXPECT_EQ(toLong(QVariant(QString())), 0);
    // The numeric rows are one step outside the range: 32768 and -32769 for qint16, 2147483648 for
    // qint32. They raise number 6, while a text that is no number raises 13.
    const struct
    {
        QVariant v;
        bool integer; // toInteger, else toLong
        qint32 number;
    } rows[] = {{QVariant(32768), true, 6},
                {QVariant(QStringLiteral("-32769")), true, 6},
                {QVariant(qint64(2147483648LL)), false, 6},
                {QVariant(QStringLiteral("twelve")), false, 13}};
    for (const auto &r : rows) {
        try {
            r.integer ? toInteger(r.v) : toLong(r.v);
            // Reached only when the conversion did not raise, so a value that is silently cut to
            // size fails the test.
            ADD_FAILURE() << str(r.v.toString()) << " converted";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), r.number) << str(r.v.toString());
        }
    }
    // February has no day 31, and the date has to be refused, not rolled over into March.
    EXPECT_THROW(toDate(QVariant(QStringLiteral("31-02-2024"))), RuntimeError);
    EXPECT_EQ(toDate(QVariant(QStringLiteral("05-03-2024"))), at(2024, 3, 5));
}

// ---- The printer configuration.

TEST_F(RecordXmlTest, PrinterConfigurationRoundTripsWithoutPageType)
{
    // All fifteen fields get a value other than their zero, so one that is dropped on the way
    // shows up below. The fractions are exact in binary, which lets plain equality be used for
    // them.
    udtPrinterConfig p;
    p.AlwaysCreateSpoolFile = true;
    p.DosDrvName = QStringLiteral("LPT1");
    p.FileNameBasis = 2;
    p.FilePath = QStringLiteral("/var/spool/tavo");
    p.LeftMargin = 0.75;
    p.LinesPerPage = 66;
    p.LinesPerPageLandscape = 44;
    p.MultiplierLandscape = 1.25;
    p.MultiplierNormal = 0.5;
    p.PageLen = 72;
    p.PageType = 3;
    p.PrintType = 1;
    p.TopMargin = 0.25;
    p.WinDrvName = QStringLiteral("HP LaserJet");
    p.WinFontType = 4;

    const QString text = udt2Xml().PrinterConfigUdt2XML(p);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(text));
    EXPECT_EQ(doc.documentElement().name(), u"tmpPriterConfig");
    // Fourteen elements for fifteen fields: PageType is the one left out, and it reads back as 0
    // although 3 was set.
    EXPECT_EQ(doc.documentElement().childElements().size(), 14);
    EXPECT_TRUE(doc.selectSingleNode(QStringLiteral("tmpPriterConfig/PageType")).isNull());

    const udtPrinterConfig b = udt2Xml().PrinterConfigXML2Udt(text);
    EXPECT_TRUE(b.AlwaysCreateSpoolFile);
    EXPECT_EQ(b.DosDrvName, p.DosDrvName);
    EXPECT_EQ(b.FileNameBasis, p.FileNameBasis);
    EXPECT_EQ(b.FilePath, p.FilePath);
    EXPECT_EQ(b.LeftMargin, p.LeftMargin);
    EXPECT_EQ(b.LinesPerPage, p.LinesPerPage);
    EXPECT_EQ(b.LinesPerPageLandscape, p.LinesPerPageLandscape);
    EXPECT_EQ(b.MultiplierLandscape, p.MultiplierLandscape);
    EXPECT_EQ(b.MultiplierNormal, p.MultiplierNormal);
    EXPECT_EQ(b.PageLen, p.PageLen);
    EXPECT_EQ(b.PageType, 0) << "not carried";
    EXPECT_EQ(b.PrintType, p.PrintType);
    EXPECT_EQ(b.TopMargin, p.TopMargin);
    EXPECT_EQ(b.WinDrvName, p.WinDrvName);
    EXPECT_EQ(b.WinFontType, p.WinFontType);

    // The root name is part of the format exactly as spelled, tmpPriterConfig. A text under the
    // name PrinterConfig is a foreign record: it reads as empty and shows no box.
    EXPECT_TRUE(isEmpty(udt2Xml().PrinterConfigXML2Udt(QStringLiteral("<PrinterConfig><DosDrvName>LPT1</DosDrvName></PrinterConfig>"))));
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
