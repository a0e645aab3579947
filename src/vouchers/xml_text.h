#pragma once

#include <QString>
#include <QStringList>

// Voucher XML written as text, element by element: one line, no attributes, every element with a start and
// an end tag. Element names come only from the add-on's own code (the optional-field names a configuration
// chooses are looked up in the fixed set of the host's field names, optionalFieldElement); every value is
// escaped, so no value can change the document's structure; numbers are written in one locale-free form.
namespace vendora::vouchers {

class XmlText
{
public:
    // The declaration names the encoding of the bytes the text becomes: UTF-8.
    static QString declaration();

    // <name>value</name>, the value escaped.
    XmlText &element(QLatin1StringView name, const QString &value);
    XmlText &element(QLatin1StringView name, QLatin1StringView value) { return element(name, QString(value)); }
    XmlText &number(QLatin1StringView name, double value) { return element(name, numberText(value)); }
    XmlText &integer(QLatin1StringView name, qint64 value) { return element(name, QString::number(value)); }
    XmlText &boolean(QLatin1StringView name, bool value) { return element(name, booleanText(value)); }
    // An element whose name was found in a fixed set (never a name taken from outside text).
    XmlText &element(const QString &fixedName, const QString &value);

    // A group: its start tag now, its end tag at close().
    XmlText &open(QLatin1StringView name);
    XmlText &close();

    // The text so far (every group closed).
    QString text() const;

    // The general form of a number: up to 15 significant digits, "." as the decimal point, no grouping, no
    // exponent, no trailing zeros; 0 is "0".
    static QString numberText(double value);
    static QString booleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
    // The value with "&", "<" and ">" as entity references and the characters XML cannot carry dropped.
    static QString escaped(const QString &value);

private:
    QString m_text;
    QStringList m_open;
};

// The element name of a configured optional field: "OF1" to "OF20" (voucher optional fields) and
// "Description1" to "Description20" (item descriptions) as the host names them; empty for any other text, so
// that a configuration can never make up an element of its own.
QString optionalFieldElement(const QString &configured);

} // namespace vendora::vouchers
