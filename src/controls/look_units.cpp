/*
 * Converts colours, lengths and fonts between the host's form and Qt's, and applies host colours
 * to a widget's palette.
 */
#include "controls/look_units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vendora::controls {

QColor hostColor(qint32 colour)
{
    // The lowest byte is red: 65535 (0x00FFFF) gives red 255, green 255, blue 0, which is yellow.
    // The top byte is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

qint32 hostColorValue(const QColor &colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

int twipsPerPixel()
{
    double dpi = 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchX();
    if (!(dpi > 0))
        dpi = 96;
    // The result is a whole number, 12 at 120 dots per inch, and at least 1, so twipsToPixels
    // never divides by zero.
    return std::max(1, int(std::lround(1440.0 / dpi)));
}

int twipsToPixels(double twips)
{
    // Rounding makes the trip back inexact: at 15 per pixel, 1000 becomes 67 pixels, which
    // pixelsToTwips turns into 1005.
    return int(std::lround(twips / twipsPerPixel()));
}

int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel();
}

QFont qFont(QFont font, const MainModule::FontSpec &wanted)
{
    // An empty name or a size of 0 or less keeps the font's own; bold, italic and underline are
    // overwritten either way.
    if (!wanted.Name.isEmpty())
        font.setFamily(wanted.Name);
    if (wanted.Size > 0)
        font.setPointSizeF(wanted.Size);
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    font.setUnderline(wanted.Underline);
    return font;
}

QFont qFont(const MainModule::FontSpec &wanted)
{
    return qFont(QFont(), wanted);
}

MainModule::FontSpec fontSpecOf(const QFont &font)
{
    return {font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline()};
}

void setColour(QWidget *widget, QPalette::ColorRole role, qint32 colour)
{
    QPalette p = widget->palette();
    p.setColor(role, hostColor(colour));
    widget->setPalette(p);
}

void setBackColour(QWidget *widget, qint32 colour)
{
    QPalette p = widget->palette();
    const QColor c = hostColor(colour);
    // Widgets paint their background from different roles, entry fields from Base and buttons from
    // Button, so all three are set.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setForeColour(QWidget *widget, qint32 colour)
{
    QPalette p = widget->palette();
    const QColor c = hostColor(colour);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
}

} // namespace vendora::controls
