/*
 * Builds XML text by appending to one string while a stack of open group names supplies the end
 * tags. Values pass through escaped() on their way into an element, so callers hand over raw text.
 * open() and close() must follow the nesting order, because close() ends the most recently opened
 * group.
 */
#include "vouchers/xml_text.h"

#include <QLocale>

#include <cmath>

namespace vendora::vouchers {

QString XmlText::declaration()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

XmlText &XmlText::element(QLatin1StringView name, const QString &value)
{
    m_text += QLatin1Char('<') + name + QLatin1Char('>') + escaped(value) + QStringLiteral("</") + name
              + QLatin1Char('>');
    return *this;
}

XmlText &XmlText::element(const QString &fixedName, const QString &value)
{
    m_text += QLatin1Char('<') + fixedName + QLatin1Char('>') + escaped(value) + QStringLiteral("</") + fixedName
              + QLatin1Char('>');
    return *this;
}

XmlText &XmlText::open(QLatin1StringView name)
{
    m_text += QLatin1Char('<') + name + QLatin1Char('>');
    m_open.append(QString(name));
    return *this;
}

XmlText &XmlText::close()
{
    // With no group open this does nothing, so a surplus close() leaves the text as it was.
    if (!m_open.isEmpty())
        m_text += QStringLiteral("</") + m_open.takeLast() + QLatin1Char('>');
    return *this;
}

QString XmlText::text() const
{
    // The missing end tags go onto a copy, innermost first, so the writer keeps its groups open
    // and can take more elements afterwards.
    QString t = m_text;
    for (auto it = m_open.crbegin(); it != m_open.crend(); ++it)
        t += QStringLiteral("</") + *it + QLatin1Char('>');
    return t;
}

QString XmlText::numberText(double value)
{
    // NaN and the infinities have no decimal text, so they are written as 0.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits first (what a double holds reliably), then the shortest plain decimal
    // text of that value, so 0.1 + 0.2 is written 0.3 and 1e-05 as 0.00001.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    QString t = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    if (t == u"-0")
        t = QStringLiteral("0");
    return t;
}

QString XmlText::escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied as a unit and the index moves past its second half;
        // taken singly, both halves would be dropped by the test below.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D))
            continue;
        switch (u) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'\r':
            // A raw carriage return would be read back as a line feed.
            out += QStringLiteral("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString optionalFieldElement(const QString &configured)
{
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= 20; ++i)
            n << QStringLiteral("OF%1").arg(i);
        for (int i = 1; i <= 20; ++i)
            n << QStringLiteral("Description%1").arg(i);
        return n;
    }();
    // The match is exact after trimming: " OF3 " gives OF3, while "of3" and "OF21" give an empty
    // string.
    const QString t = configured.trimmed();
    for (const QString &n : names)
        if (n == t)
            return n;
    return QString();
}

} // namespace vendora::vouchers
