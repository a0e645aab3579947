/*
 * Checks the XML tree that the rest of the program builds and reads its documents with. Documents
 * are made by hand or parsed from text, changed through element handles, and compared with their
 * printed form. Most of the rules concern those handles: whom an element belongs to, when it is
 * moved or copied, and what a handle still reads after its tree was replaced. Failures are
 * compared by number, where ErrorNumber is the XML library's own set and RuntimeNumber the general
 * one. The last tests use very deep and very wide input to hold the parser to loops and linear
 * time.
 */
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

using vendora::RuntimeError;
using namespace vendora::xml;
namespace RuntimeNumber = vendora::ErrorNumber;

// Readable failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Returns 0 when the call throws nothing, so an expected error that never came shows up as 0.
// Exceptions of other types pass through and fail the test by themselves.
qint32 errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

// Uses load, which throws on bad XML, so a mistake in a test's own input ends that test at once.
Document parsed(const QString &text)
{
    Document doc;
    doc.load(text);
    return doc;
}

TEST(XmlDom, BuildsADocumentFromUnattachedElements)
{
    Document doc;
    EXPECT_TRUE(doc.documentElement().isNull());
    Element root = doc.createElement("Voucher");
    Element head = doc.createElement("Header");
    Element body = doc.createElement("Body");
    // Text and attribute values are given plain and escaped only when printed. In an attribute the
    // quotes are escaped as well, and an element without content prints as a single tag.
    head.setText("H & <1>");
    head.setAttribute("Type", "\"Sale\"");
    EXPECT_TRUE(head.parent().isNull());
    root.appendChild(head);
    root.appendChild(body);
    doc.setDocumentElement(root);
    EXPECT_EQ(head.parent(), root);
    EXPECT_EQ(doc.xml(), "<Voucher><Header Type=\"&quot;Sale&quot;\">H &amp; &lt;1&gt;</Header><Body/></Voucher>");

    // Appending an attached element moves it.
    body.appendChild(head);
    EXPECT_EQ(root.childElements().size(), 1);
    EXPECT_EQ(head.parent(), body);
    // By now head lies inside body, so putting body into head would close a ring that no walk of
    // the tree could leave.
    EXPECT_EQ(errorOf([&] { head.appendChild(body); }), RuntimeNumber::InvalidProcedureCall) << "a cycle";
    EXPECT_EQ(errorOf([&] { doc.createElement("1st"); }), ErrorNumber::InvalidName);
    EXPECT_EQ(errorOf([&] { doc.createElement("a b"); }), ErrorNumber::InvalidName);
    EXPECT_EQ(errorOf([&] { root.setAttribute("", "x"); }), ErrorNumber::InvalidName);
}

TEST(XmlDom, GraftsACopyFromAnotherDocument)
{
    Document source = parsed("<Rec><Item Code=\"7\"><Name>Pen</Name></Item></Rec>");
    Document target = parsed("<List/>");
    Element item = source.selectSingleNode("Rec/Item");

    // Elements cannot simply change documents. appendCopy copies and attaches in one step, while
    // importNode gives an unattached copy that still has to be appended.
    EXPECT_EQ(errorOf([&] { target.documentElement().appendChild(item); }), ErrorNumber::WrongDocument);
    Element copy = target.documentElement().appendCopy(item);
    Element imported = target.importNode(item);
    EXPECT_TRUE(imported.parent().isNull());
    target.documentElement().appendChild(imported);

    // The source is changed after the copying, in a child as well as in an attribute. The target
    // keeps "Pen" and 7, so the copies are deep and share nothing with the original.
    item.selectSingleNode("Name").setText("Changed");
    item.setAttribute("Code", "8");
    EXPECT_EQ(target.xml(), "<List><Item Code=\"7\"><Name>Pen</Name></Item><Item Code=\"7\"><Name>Pen</Name></Item></List>");
    EXPECT_EQ(copy.ownerDocument().xml(), target.xml());
    EXPECT_EQ(source.xml(), "<Rec><Item Code=\"8\"><Name>Changed</Name></Item></Rec>");
}

TEST(XmlDom, MalformedTextGivesAClearErrorAndAnEmptyDocument)
{
    struct Case
    {
        QString text;
        int line;
    };
    const std::vector<Case> cases = {
        {"<a>", 1},
        {"<a>\n<b></c>\n</a>", 2},
        {"", 1},
        {"just text", 1},
        {"<a/><b/>", 1},
        {"<a x=\"1\" x=\"2\"/>", 1},
        {"<a>\n\n&bogus;</a>", 3},
    };
    for (const Case &c : cases) {
        // The document starts with content, so the checks below show that a failed load empties it
        // and does not leave the old tree in place.
        Document doc = parsed("<old/>");
        EXPECT_FALSE(doc.loadXML(c.text)) << c.text.toStdString();
        EXPECT_TRUE(doc.parseError().isError());
        EXPECT_EQ(doc.parseError().line, c.line) << c.text.toStdString();
        EXPECT_TRUE(doc.documentElement().isNull()) << "what was there before is gone";
        EXPECT_EQ(doc.xml(), "");
        try {
            // The same text goes through load, which throws where loadXML returns false. The
            // error's description must name the line too, since a caller who only logs the
            // exception has no parseError at hand.
            doc.load(c.text);
            ADD_FAILURE() << "loaded " << c.text.toStdString();
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::LoadFailed);
            EXPECT_TRUE(e.description().contains(QStringLiteral("line %1").arg(c.line))) << e.description().toStdString();
        }
    }
    Document doc;
    EXPECT_TRUE(doc.loadXML("<a>ok</a>"));
    EXPECT_FALSE(doc.parseError().isError()) << "a good load clears the previous error";
}

TEST(XmlDom, ChildPathWalksChildByChild)
{
    Document doc = parsed("<R><A><B><C>1</C><C>2</C></B><C>no</C></A><A><B><C>3</C></B></A><X><A><B><C>deep</C></B></A></X></R>");
    Element root = doc.documentElement();
    EXPECT_EQ(root.selectSingleNode("A/B/C").text(), "1");
    QStringList all;
    // The path follows each matching A and not just the first, which is how "3" is found. The "no"
    // sits directly under an A, and "deep" hangs below X, so neither is reached.
    for (const Element &e : root.selectNodes("A/B/C"))
        all.append(e.text());
    EXPECT_EQ(all, (QStringList{"1", "2", "3"})) << "direct children only, in document order";
    EXPECT_EQ(doc.selectSingleNode("R/A/C").text(), "no");
    EXPECT_TRUE(root.selectSingleNode("A/B/D").isNull());
    EXPECT_TRUE(root.selectSingleNode("a/b/c").isNull()) << "names match with their letter case";
    EXPECT_TRUE(doc.selectSingleNode("A").isNull()) << "from the document the first step is the root";
    EXPECT_TRUE(root.selectNodes("Q").isEmpty());
    EXPECT_EQ(errorOf([&] { root.selectSingleNode("A//C"); }), RuntimeNumber::InvalidProcedureCall);
    // A null element would raise NullElement on name(), so the number expected here shows that the
    // empty path itself is refused.
    EXPECT_EQ(errorOf([&] { root.selectSingleNode("").name(); }), RuntimeNumber::InvalidProcedureCall);

    // A path that leads nowhere gives a null element without an error. The error comes when that
    // element is read, so callers should test isNull first.
    Element missing = root.selectSingleNode("Nope");
    EXPECT_EQ(errorOf([&] { missing.text(); }), ErrorNumber::NullElement);
}

TEST(XmlDom, ElementTextAndRawSerialisationOfOneElement)
{
    Document doc = parsed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n  <Name>A &amp; B&#233;&#x41; <![CDATA[<raw & co>]]><!-- a & b --></Name>\n"
                          "  <Blank> </Blank>\n  <P><Q>x</Q>y<Q>z</Q></P>\n  <U>Ünïcödé ऋ</U>\n</R>");
    // The text joins what stands around the comment: entities and character references are
    // decoded, &#233; to é and &#x41; to A, CDATA is taken literally, and the comment adds
    // nothing.
    EXPECT_EQ(doc.selectSingleNode("R/Name").text(), QStringLiteral("A & BéA <raw & co>"));
    EXPECT_EQ(doc.selectSingleNode("R/Blank").text(), " ") << "a lone blank is a field's value";
    EXPECT_EQ(doc.selectSingleNode("R/P").text(), "xyz");
    EXPECT_EQ(doc.selectSingleNode("R/U").text(), "Ünïcödé ऋ");

    EXPECT_EQ(doc.selectSingleNode("R/P").xml(), "<P><Q>x</Q>y<Q>z</Q></P>");
    EXPECT_EQ(doc.selectSingleNode("R/U").xml(), "<U>Ünïcödé ऋ</U>");
    const QString whole = doc.xml();
    EXPECT_TRUE(whole.startsWith("<?xml")) << whole.toStdString();
    // The line breaks that separated the elements in the source are not kept, although the lone
    // blank in Blank was.
    EXPECT_FALSE(whole.contains(u'\n'));
    EXPECT_FALSE(doc.documentElement().xml().startsWith("<?xml"));

    // The handle to Q is taken before setText, which removes all children of P, so that the
    // removed child can still be examined.
    Element p = doc.selectSingleNode("R/P");
    Element q = p.selectSingleNode("Q");
    p.setText("");
    EXPECT_EQ(p.xml(), "<P/>");
    EXPECT_TRUE(q.parent().isNull()) << "a removed child stays usable, unattached";
    EXPECT_EQ(q.text(), "x");
}

TEST(XmlDom, HandlesStayUsableAcrossALoad)
{
    Document doc = parsed("<A><B>1</B></A>");
    // A handle holds on to its element: load and setDocumentElement swap the tree, but B and later
    // C can still be read.
    Element b = doc.selectSingleNode("A/B");
    doc.load("<C/>");
    EXPECT_EQ(b.text(), "1");
    EXPECT_EQ(doc.xml(), "<C/>");
    Element c = doc.documentElement();
    doc.setDocumentElement(doc.createElement("D"));
    EXPECT_EQ(doc.xml(), "<D/>");
    EXPECT_EQ(c.name(), "C");

    // A copy is the same element and keeps the document alive; a handle moved from is null.
    Element copy = c;
    EXPECT_TRUE(copy == c);
    Element moved = std::move(c);
    EXPECT_TRUE(c.isNull()); // NOLINT(bugprone-use-after-move): what a moved-from handle reads as
    EXPECT_EQ(moved.name(), "C");
    // Assigned inside the block and read after it, when the document variable is gone. The handle
    // alone keeps the element alive.
    Element kept;
    {
        Document other = parsed("<E><F>text</F></E>");
        kept = other.selectSingleNode("E/F");
    }
    EXPECT_EQ(kept.text(), "text");
    // The two bytes C3 BC are "ü" in UTF-8, so the value must be decoded and not taken byte by
    // byte. The call returns the new element, and the text already in F stays in front of it.
    EXPECT_EQ(kept.appendTextElement("G", QUtf8StringView("\xC3\xBC & <")).xml(), "<G>\u00FC &amp; &lt;</G>");
    EXPECT_EQ(kept.xml(), "<F>text<G>\u00FC &amp; &lt;</G></F>");
}


// Elements nested one in the other, depth levels deep, the innermost holding the text; extra goes on the
// innermost element's tag.
QString nested(int depth, const QString &innermostAttributes = QString())
{
    // Each level costs seven characters, three for the opening tag and four for the closing one,
    // hence the reserve. A depth of 2 gives <e><e>deep</e></e>.
    QString text;
    text.reserve(depth * 7 + 64);
    for (int i = 0; i < depth - 1; ++i)
        text += QStringLiteral("<e>");
    text += QStringLiteral("<e") + innermostAttributes + QStringLiteral(">deep</e>");
    for (int i = 0; i < depth - 1; ++i)
        text += QStringLiteral("</e>");
    return text;
}

// Every walk of the tree runs in a loop, so depth costs memory, never stack: a million levels load, read,
// print, copy and select, and a fault at the bottom is still found.
TEST(XmlDom, AMillionLevelsDeepLoadsAndWalksWithoutRecursion)
{
    constexpr int depth = 1000000;
    const QString text = nested(depth);
    Document doc;
    ASSERT_TRUE(doc.loadXML(text)) << doc.parseError().toString().toStdString();
    Element root = doc.documentElement();
    EXPECT_EQ(root.text(), "deep");
    EXPECT_EQ(root.xml(), text);
    EXPECT_EQ(doc.selectSingleNode("e/e/e").childElements().size(), 1);

    Document other;
    Element copy = other.importNode(root);
    other.setDocumentElement(copy);
    EXPECT_EQ(other.xml().size(), text.size());
    EXPECT_EQ(other.documentElement().text(), "deep");
    root.setText("shallow"); // the million levels below go to the holding node, still alive
    EXPECT_EQ(doc.xml(), "<e>shallow</e>");

    // The duplicate attribute and the unknown entity at the bottom are refused with their place (the
    // innermost element's name, the entity's "&").
    const int innermost = (depth - 1) * 3;
    const struct
    {
        QString text;
        qint64 offset;
    } faults[] = {{nested(depth, QStringLiteral(" a=\"1\" a=\"2\"")), innermost + 1},
                  {QString(nested(depth)).replace(QStringLiteral("deep"), QStringLiteral("&bogus;")), innermost + 3}};
    for (const auto &fault : faults) {
        EXPECT_FALSE(doc.loadXML(fault.text));
        EXPECT_EQ(doc.parseError().line, 1);
        EXPECT_EQ(doc.parseError().offset, fault.offset) << doc.parseError().toString().toStdString();
    }
}

// An element with very many attributes is checked for a repeated name in linear time.
TEST(XmlDom, ManyAttributesOnOneElement)
{
    QString attributes;
    for (int i = 0; i < 200000; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    Document doc;
    EXPECT_TRUE(doc.loadXML(QStringLiteral("<e%1/>").arg(attributes)));
    EXPECT_EQ(doc.documentElement().attribute("a199999"), "");
    // The attribute's value is empty and an empty text also equals a null one, so it takes
    // hasAttribute to show that the name is really there.
    EXPECT_TRUE(doc.documentElement().hasAttribute("a199999"));
    // The first a77 stands near the start and its repeat at the very end, so comparing neighbours
    // would not find it. Offset 4 is the name of the element, after "<r>" and "<", not the place
    // of the repeated attribute.
    EXPECT_FALSE(doc.loadXML(QStringLiteral("<r><e%1 a77=\"x\"/></r>").arg(attributes)));
    EXPECT_EQ(doc.parseError().reason, "An attribute is given twice on one element");
    EXPECT_EQ(doc.parseError().offset, 4);
}

} // namespace
