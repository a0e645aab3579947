#include "platform/xml/dom.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace vendora::xml {

namespace Internal {

// One pugixml document. Elements that are not attached (new, imported, or taken out of the tree by a load,
// a setText or a new root) live under a holding node that is a child of the document but never printed or
// selected; nothing is ever freed while the document lives, so no handle can point at freed memory.
struct DocumentData
{
    DocumentData() { holding = doc.append_child(pugi::node_element); }

    pugi::xml_document doc;
    pugi::xml_node holding;
    ParseError error;

    bool isContent(const pugi::xml_node &n) const { return n != holding; }
};

} // namespace Internal

using Internal::DocumentData;

namespace {

const QString kSource = QStringLiteral("XmlDocument");

[[noreturn]] void raise(qint32 number, const QString &description)
{
    throw RuntimeError(number, kSource, description);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A text's UTF-8 bytes, zero-terminated, kept on the stack when short: element names and most values are
// short, and a writer appends hundreds of them per record.
class Utf8Text
{
public:
    explicit Utf8Text(QStringView text)
    {
        const qsizetype n = text.size();
        if (n < qsizetype(sizeof m_stack)) {
            qsizetype i = 0;
            for (; i < n && text[i].unicode() < 0x80; ++i)
                m_stack[i] = char(text[i].unicode());
            if (i == n) {
                m_stack[n] = '\0';
                m_size = size_t(n);
                return;
            }
        }
        m_heap = text.toUtf8();
        m_data = m_heap.constData();
        m_size = size_t(m_heap.size());
    }
    Utf8Text(const Utf8Text &) = delete;
    Utf8Text &operator=(const Utf8Text &) = delete;

    const char *c_str() const { return m_data; }
    size_t size() const { return m_size; }

private:
    char m_stack[128];
    QByteArray m_heap;
    const char *m_data = m_stack;
    size_t m_size = 0;
};

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Whether the code units (UTF-16 or UTF-8) spell an XML name; every unit past ASCII counts as a name
// character, so both forms of one name give the same answer.
template<typename Unit>
bool isNameUnits(const Unit *units, size_t size)
{
    const auto start = [](unsigned u) {
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':';
    };
    if (size == 0 || !start(static_cast<std::make_unsigned_t<Unit>>(units[0])))
        return false;
    for (size_t i = 0; i < size; ++i) {
        const unsigned u = static_cast<std::make_unsigned_t<Unit>>(units[i]);
        if (!(start(u) || (u >= '0' && u <= '9') || u == '-' || u == '.'))
            return false;
    }
    return true;
}

[[noreturn]] void invalidName(const QString &name)
{
    raise(ErrorNumber::InvalidName, QStringLiteral("\"%1\" is not a valid XML name.").arg(name));
}

void requireName(const QString &name)
{
    if (!isNameUnits(name.utf16(), size_t(name.size())))
        invalidName(name);
}

struct StringWriter : pugi::xml_writer
{
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

// Above this the buffer goes after the print, so that one large document leaves no large buffer behind.
constexpr size_t kKeptPrintBuffer = 1 << 20;

QString print(const pugi::xml_node &node)
{
    // One buffer for every text printed on the thread, kept at its size: a writer prints a record per
    // report row.
    thread_local StringWriter writer;
    writer.out.clear();
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    QString text = QString::fromUtf8(writer.out.data(), qsizetype(writer.out.size()));
    if (writer.out.capacity() > kKeptPrintBuffer)
        writer.out = std::string();
    return text;
}

// The node after n in document order among the descendants of top, or null past the last one. Walking with
// it follows the tree's own links, so a document of any depth is walked in a loop and never on the stack.
pugi::xml_node nextInTree(const pugi::xml_node &n, const pugi::xml_node &top)
{
    if (pugi::xml_node child = n.first_child())
        return child;
    for (pugi::xml_node at = n; at && at != top; at = at.parent()) {
        if (pugi::xml_node next = at.next_sibling())
            return next;
    }
    return pugi::xml_node();
}

void collectText(const pugi::xml_node &node, std::string &out)
{
    for (pugi::xml_node n = nextInTree(node, node); n; n = nextInTree(n, node)) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
    }
}

QStringList pathSteps(const QString &path)
{
    QStringList steps;
    for (const QString &step : path.split(u'/')) {
        if (step == u".")
            continue;
        if (step.isEmpty())
            raise(vendora::ErrorNumber::InvalidProcedureCall,
                  QStringLiteral("The path \"%1\" has an empty step.").arg(path));
        steps.append(step);
    }
    if (steps.isEmpty())
        raise(vendora::ErrorNumber::InvalidProcedureCall, QStringLiteral("The path is empty."));
    return steps;
}

// Walks the path child by child; a parent's matches come before the next parent's, so the result is in
// document order.
std::vector<pugi::xml_node> select(const DocumentData &data, const pugi::xml_node &start, const QString &path,
                                   bool firstOnly)
{
    const QStringList steps = pathSteps(path);
    std::vector<std::string> names;
    for (const QString &s : steps)
        names.push_back(utf8(s));

    // Depth-first so that the first match is found without building every intermediate level; the stack
    // holds the next child to look at on each level of the path.
    std::vector<pugi::xml_node> found;
    std::vector<pugi::xml_node> stack{start.first_child()};
    while (!stack.empty()) {
        pugi::xml_node child = stack.back();
        if (!child) {
            stack.pop_back();
            continue;
        }
        stack.back() = child.next_sibling();
        const size_t depth = stack.size() - 1;
        if (child.type() != pugi::node_element || !data.isContent(child) || names[depth] != child.name())
            continue;
        if (depth + 1 < names.size()) {
            stack.push_back(child.first_child());
            continue;
        }
        found.push_back(child);
        if (firstOnly)
            break;
    }
    return found;
}

// Line and column (1-based, in characters) of a byte offset of the UTF-8 text.
ParseError positionOf(const QByteArray &text, ptrdiff_t byteOffset, const QString &reason)
{
    ParseError error;
    error.reason = reason;
    const QByteArray before = text.left(qsizetype(qMax<ptrdiff_t>(0, byteOffset)));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    error.line = int(before.count('\n')) + 1;
    error.column = int(QString::fromUtf8(before.mid(lineStart)).size()) + 1;
    error.offset = QString::fromUtf8(before).size();
    return error;
}

// Well-formedness rules the parser lets through: every entity reference must be one of the five XML
// names or a character reference (the parser keeps any other "&name;" as literal text), and an element
// may not carry the same attribute twice. Returns the byte offset of the first fault and its reason.
bool findUnparsedFault(const QByteArray &text, ptrdiff_t &offset, QString &reason)
{
    static const char *const skips[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            for (const auto &skip : skips) {
                if (QByteArrayView(text).sliced(i).startsWith(skip[0])) {
                    const qsizetype end = text.indexOf(skip[1], i + qsizetype(qstrlen(skip[0])));
                    i = end < 0 ? text.size() : end;
                    break;
                }
            }
            continue;
        }
        if (text[i] != '&')
            continue;
        const qsizetype semi = text.indexOf(';', i);
        const QByteArray name = semi < 0 ? QByteArray() : text.mid(i + 1, semi - i - 1);
        bool known = name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
        if (!known && name.startsWith('#') && name.size() > 1) {
            bool ok = false;
            const uint code = name.startsWith("#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            known = ok && code > 0;
        }
        if (!known) {
            offset = ptrdiff_t(i);
            reason = QStringLiteral("Reference to an undefined entity");
            return true;
        }
    }
    return false;
}

// Up to this many attributes an element is checked pair by pair; above it their names go through a set, so
// that an element with a hundred thousand attributes costs no more than as many elements with one.
constexpr int PairwiseAttributeLimit = 16;

bool hasDuplicateAttribute(const pugi::xml_node &element, std::unordered_set<std::string_view> &seen)
{
    int count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a && count <= PairwiseAttributeLimit; a = a.next_attribute())
        ++count;
    if (count <= PairwiseAttributeLimit) {
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                if (std::strcmp(a.name(), b.name()) == 0)
                    return true;
            }
        }
        return false;
    }
    seen.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (!seen.insert(a.name()).second)
            return true;
    }
    return false;
}

bool findDuplicateAttribute(const pugi::xml_node &top, ptrdiff_t &offset)
{
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_node n = nextInTree(top, top); n; n = nextInTree(n, top)) {
        if (n.type() == pugi::node_element && hasDuplicateAttribute(n, seen)) {
            offset = n.offset_debug();
            return true;
        }
    }
    return false;
}

} // namespace

QString ParseError::toString() const
{
    return QStringLiteral("%1 at line %2, column %3").arg(reason).arg(line).arg(column);
}

// ---- Element

Element::Element() = default;
Element::Element(std::shared_ptr<DocumentData> data, pugi::xml_node_struct *node) : m_data(std::move(data)), m_node(node) {}

bool Element::isNull() const
{
    return !m_node;
}

bool Element::operator==(const Element &other) const
{
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    return pugi::xml_node(m_node) == pugi::xml_node(other.m_node);
}

#define VENDORA_REQUIRE_ELEMENT()                                                                                \
    do {                                                                                                         \
        if (isNull())                                                                                            \
            raise(ErrorNumber::NullElement, QStringLiteral("Object variable not set: the element does not exist.")); \
    } while (false)

QString Element::name() const
{
    VENDORA_REQUIRE_ELEMENT();
    return fromUtf8(pugi::xml_node(m_node).name());
}

QString Element::text() const
{
    VENDORA_REQUIRE_ELEMENT();
    std::string out;
    collectText(pugi::xml_node(m_node), out);
    return QString::fromStdString(out);
}

void Element::setText(const QString &text)
{
    VENDORA_REQUIRE_ELEMENT();
    pugi::xml_node node(m_node);
    // Child elements go to the holding node rather than being freed: handles may still refer to them.
    while (pugi::xml_node child = node.first_child()) {
        if (child.type() == pugi::node_element)
            m_data->holding.append_move(child);
        else
            node.remove_child(child);
    }
    if (!text.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(utf8(text).c_str());
}

bool Element::hasAttribute(const QString &name) const
{
    VENDORA_REQUIRE_ELEMENT();
    return bool(pugi::xml_node(m_node).attribute(utf8(name).c_str()));
}

QString Element::attribute(const QString &name) const
{
    VENDORA_REQUIRE_ELEMENT();
    return fromUtf8(pugi::xml_node(m_node).attribute(utf8(name).c_str()).value());
}

void Element::setAttribute(const QString &name, const QString &value)
{
    VENDORA_REQUIRE_ELEMENT();
    requireName(name);
    const std::string n = utf8(name);
    pugi::xml_attribute attr = pugi::xml_node(m_node).attribute(n.c_str());
    if (!attr)
        attr = pugi::xml_node(m_node).append_attribute(n.c_str());
    attr.set_value(utf8(value).c_str());
}

Element Element::appendChild(const Element &child)
{
    VENDORA_REQUIRE_ELEMENT();
    if (child.isNull())
        raise(ErrorNumber::NullElement, QStringLiteral("Object variable not set: the child does not exist."));
    if (child.m_data != m_data)
        raise(ErrorNumber::WrongDocument,
              QStringLiteral("The element \"%1\" belongs to another document; append a copy of it.").arg(child.name()));
    pugi::xml_node moved = pugi::xml_node(m_node).append_move(pugi::xml_node(child.m_node));
    if (!moved)
        raise(vendora::ErrorNumber::InvalidProcedureCall,
              QStringLiteral("The element \"%1\" cannot be appended below itself.").arg(child.name()));
    return child;
}

Element Element::appendCopy(const Element &other)
{
    VENDORA_REQUIRE_ELEMENT();
    if (other.isNull())
        raise(ErrorNumber::NullElement, QStringLiteral("Object variable not set: the element to copy does not exist."));
    pugi::xml_node copy = pugi::xml_node(m_node).append_copy(pugi::xml_node(other.m_node));
    return Element(m_data, copy.internal_object());
}

Element Element::appendTextElement(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return appendTextElement(name, QUtf8StringView());
    const Utf8Text bytes(text);
    return appendTextElement(name, QUtf8StringView(bytes.c_str(), qsizetype(bytes.size())));
}

Element Element::appendTextElement(const QString &name, QUtf8StringView text)
{
    VENDORA_REQUIRE_ELEMENT();
    const Utf8Text bytes(name);
    if (!isNameUnits(bytes.c_str(), bytes.size()))
        invalidName(name);
    pugi::xml_node node = pugi::xml_node(m_node).append_child(bytes.c_str());
    // The text stops at a NUL character, as a zero-terminated value does.
    if (!text.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(text.data(), qstrnlen(text.data(), size_t(text.size())));
    return Element(m_data, node.internal_object());
}

bool Element::belongsTo(const Document &doc) const
{
    return m_node && m_data == doc.m_data;
}

Element Element::parent() const
{
    VENDORA_REQUIRE_ELEMENT();
    pugi::xml_node p = pugi::xml_node(m_node).parent();
    if (!p || p.type() != pugi::node_element || p == m_data->holding)
        return Element();
    return Element(m_data, p.internal_object());
}

QList<Element> Element::childElements() const
{
    VENDORA_REQUIRE_ELEMENT();
    QList<Element> list;
    for (pugi::xml_node child = pugi::xml_node(m_node).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            list.append(Element(m_data, child.internal_object()));
    }
    return list;
}

Element Element::selectSingleNode(const QString &path) const
{
    VENDORA_REQUIRE_ELEMENT();
    const auto found = select(*m_data, pugi::xml_node(m_node), path, true);
    return found.empty() ? Element() : Element(m_data, found.front().internal_object());
}

QList<Element> Element::selectNodes(const QString &path) const
{
    VENDORA_REQUIRE_ELEMENT();
    QList<Element> list;
    for (const pugi::xml_node &n : select(*m_data, pugi::xml_node(m_node), path, false))
        list.append(Element(m_data, n.internal_object()));
    return list;
}

QString Element::xml() const
{
    VENDORA_REQUIRE_ELEMENT();
    return print(pugi::xml_node(m_node));
}

Document Element::ownerDocument() const
{
    VENDORA_REQUIRE_ELEMENT();
    return Document(m_data);
}

#undef VENDORA_REQUIRE_ELEMENT

// ---- Document

Document::Document() : m_data(std::make_shared<DocumentData>()) {}
Document::Document(std::shared_ptr<DocumentData> data) : m_data(std::move(data)) {}

Element Document::createElement(const QString &name)
{
    requireName(name);
    pugi::xml_node node = m_data->holding.append_child(utf8(name).c_str());
    return Element(m_data, node.internal_object());
}

Element Document::importNode(const Element &other)
{
    if (other.isNull())
        raise(ErrorNumber::NullElement, QStringLiteral("Object variable not set: the element to import does not exist."));
    pugi::xml_node copy = m_data->holding.append_copy(pugi::xml_node(other.m_node));
    return Element(m_data, copy.internal_object());
}

Element Document::documentElement() const
{
    for (pugi::xml_node child = m_data->doc.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && m_data->isContent(child))
            return Element(m_data, child.internal_object());
    }
    return Element();
}

void Document::setDocumentElement(const Element &element)
{
    if (element.isNull())
        raise(ErrorNumber::NullElement, QStringLiteral("Object variable not set: the element does not exist."));
    if (element.m_data != m_data)
        raise(ErrorNumber::WrongDocument, QStringLiteral("The element belongs to another document; import it first."));
    Element old = documentElement();
    if (old == element)
        return;
    if (!old.isNull())
        m_data->holding.append_move(pugi::xml_node(old.m_node));
    m_data->doc.append_move(pugi::xml_node(element.m_node));
}

bool Document::loadXML(const QString &text)
{
    m_data->error = ParseError();
    // What was there leaves the tree but stays alive: handles to it remain valid, unattached.
    for (pugi::xml_node child = m_data->doc.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (m_data->isContent(child)) {
            if (child.type() == pugi::node_element)
                m_data->holding.append_move(child);
            else
                m_data->doc.remove_child(child);
        }
        child = next;
    }

    const QByteArray bytes = text.toUtf8();
    pugi::xml_document parsed;
    // Whitespace-only text is kept when it is an element's only content (a field holding one blank reads
    // back as one blank); whitespace between elements is dropped.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = parsed.load_buffer(bytes.constData(), size_t(bytes.size()), options,
                                                             pugi::encoding_utf8);
    if (!result) {
        m_data->error = positionOf(bytes, result.offset, fromUtf8(result.description()));
        return false;
    }
    ptrdiff_t faultOffset = 0;
    QString faultReason;
    if (findUnparsedFault(bytes, faultOffset, faultReason)) {
        m_data->error = positionOf(bytes, faultOffset, faultReason);
        return false;
    }
    if (findDuplicateAttribute(parsed, faultOffset)) {
        m_data->error = positionOf(bytes, faultOffset, QStringLiteral("An attribute is given twice on one element"));
        return false;
    }
    int roots = 0;
    for (pugi::xml_node child = parsed.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && ++roots == 2) {
            m_data->error = positionOf(bytes, child.offset_debug(),
                                       QStringLiteral("Only one top level element is allowed in an XML document"));
            return false;
        }
    }
    if (roots == 0) {
        m_data->error = positionOf(bytes, bytes.size(), QStringLiteral("No document element found"));
        return false;
    }
    for (pugi::xml_node child = parsed.first_child(); child; child = child.next_sibling())
        m_data->doc.append_copy(child);
    return true;
}

void Document::load(const QString &text)
{
    if (!loadXML(text))
        raise(ErrorNumber::LoadFailed, QStringLiteral("The XML text could not be read: ") + m_data->error.toString());
}

const ParseError &Document::parseError() const
{
    return m_data->error;
}

Element Document::selectSingleNode(const QString &path) const
{
    const auto found = select(*m_data, m_data->doc, path, true);
    return found.empty() ? Element() : Element(m_data, found.front().internal_object());
}

QList<Element> Document::selectNodes(const QString &path) const
{
    QList<Element> list;
    for (const pugi::xml_node &n : select(*m_data, m_data->doc, path, false))
        list.append(Element(m_data, n.internal_object()));
    return list;
}

QString Document::xml() const
{
    QString out;
    for (pugi::xml_node child = m_data->doc.first_child(); child; child = child.next_sibling()) {
        if (m_data->isContent(child))
            out += print(child);
    }
    return out;
}

} // namespace vendora::xml
