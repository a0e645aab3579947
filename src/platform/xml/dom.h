#pragma once

#include "runtime/runtime_error.h"

#include <QList>
#include <QString>
#include <QUtf8StringView>

#include <memory>
#include <utility>

namespace pugi {
struct xml_node_struct;
}

// A small XML document object model: documents, elements created unattached and appended where they
// belong, text and attributes, loading text, selection by a relative path of element names, and the
// serialised text of one element or of the whole document.
namespace vendora::xml {

namespace ErrorNumber {
inline constexpr qint32 LoadFailed = 31001;       // text that is not well-formed XML
inline constexpr qint32 WrongDocument = 31002;    // an element of another document appended without a copy
inline constexpr qint32 InvalidName = 31003;      // an element or attribute name that is not an XML name
inline constexpr qint32 NullElement = 91;         // a member called on an element that does not exist
} // namespace ErrorNumber

namespace Internal {
struct DocumentData;
}

class Document;

// Where a load failed: 1-based line and column, 0-based character offset, and the reason.
struct ParseError
{
    QString reason;
    int line = 0;
    int column = 0;
    qint64 offset = -1;

    bool isError() const { return !reason.isEmpty(); }
    QString toString() const; // "reason at line L, column C"
};

// A handle on one element of a document. Copies refer to the same element; the element keeps its document
// alive. A default-constructed handle, or one returned by a selection that found nothing, is null.
class Element
{
public:
    Element();
    Element(const Element &) = default;
    Element &operator=(const Element &) = default;
    // A handle moved from is null, as a default-constructed one.
    Element(Element &&other) noexcept : m_data(std::move(other.m_data)), m_node(std::exchange(other.m_node, nullptr)) {}
    Element &operator=(Element &&other) noexcept
    {
        m_data = std::move(other.m_data);
        m_node = std::exchange(other.m_node, nullptr);
        return *this;
    }

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    bool operator==(const Element &other) const;

    QString name() const;

    // The text of the element and all its descendants, in document order.
    QString text() const;
    // Replaces the element's children with one text (none when the text is empty).
    void setText(const QString &text);

    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name) const; // "" when absent
    void setAttribute(const QString &name, const QString &value);

    // Appends child as the last child; child is moved from wherever it was in this document (unattached
    // elements included). A child of another document raises WrongDocument: graft it with appendCopy.
    Element appendChild(const Element &child);
    // Appends a deep copy of an element of any document (the graft of a record into its parent) and
    // returns the copy.
    Element appendCopy(const Element &other);
    // Appends a new element of the name holding the text (nothing when empty) as the last child, in this
    // element's document, and returns it: what createElement, setText and appendChild do, in one step.
    Element appendTextElement(const QString &name, const QString &text);
    // The same with the text given in UTF-8 (the number and date texts writers format themselves).
    Element appendTextElement(const QString &name, QUtf8StringView text);
    // Whether the element is one of the document's.
    bool belongsTo(const Document &doc) const;

    // The parent element; null for the document's root element and for unattached elements.
    Element parent() const;
    QList<Element> childElements() const;

    // Relative path of element names separated by "/", walked child by child: "A/B/C" finds the element C
    // below a child B of a child A of this element. Names match exactly (letter case included).
    Element selectSingleNode(const QString &path) const; // the first match in document order, or null
    QList<Element> selectNodes(const QString &path) const; // every match, in document order

    // The element with all its descendants as compact XML: no declaration, no line breaks, no indentation.
    QString xml() const;

    Document ownerDocument() const;

private:
    friend class Document;
    Element(std::shared_ptr<Internal::DocumentData> data, pugi::xml_node_struct *node);
    // The document and the parser's node, held in the handle itself: handles are made for every element a
    // writer appends, so they cost no allocation of their own.
    std::shared_ptr<Internal::DocumentData> m_data;
    pugi::xml_node_struct *m_node = nullptr;
};

// A document. Copies share one document (like references to one object).
class Document
{
public:
    Document();

    // A new element, not yet attached anywhere; a name that is not an XML name raises InvalidName.
    Element createElement(const QString &name);
    // A deep copy of an element of any document, owned by this document and not yet attached.
    Element importNode(const Element &other);

    // The root element, or null for an empty document.
    Element documentElement() const;
    // Makes element the root element, replacing any root there was.
    void setDocumentElement(const Element &element);

    // Replaces the content with the parsed text. On malformed text returns false, leaves the document
    // empty and keeps the position and reason in parseError().
    bool loadXML(const QString &text);
    // The same, raising RuntimeError (LoadFailed) with the reason and position on malformed text.
    void load(const QString &text);
    const ParseError &parseError() const;

    // Selection from the document: the first step of the path names the root element.
    Element selectSingleNode(const QString &path) const;
    QList<Element> selectNodes(const QString &path) const;

    // The whole document as compact XML: the declaration when the loaded text had one, then the root.
    QString xml() const;

private:
    friend class Element;
    explicit Document(std::shared_ptr<Internal::DocumentData> data);
    std::shared_ptr<Internal::DocumentData> m_data;
};

} // namespace vendora::xml
