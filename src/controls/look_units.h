#pragma once

#include "controls/form_look_rules.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

// The host's units on Qt: its 0x00BBGGRR colours, its 1/1440-inch lengths and its fonts.
namespace vendora::controls {

// 0x00BBGGRR to a colour: 255 is red, 65280 green, 16711680 blue.
QColor hostColor(qint32 colour);
qint32 hostColorValue(const QColor &colour);

// One screen pixel in 1/1440 inch (15 at 96 dots per inch).
int twipsPerPixel();
int twipsToPixels(double twips);
int pixelsToTwips(int pixels);

QFont qFont(const MainModule::FontSpec &wanted);
// The font with the wanted name, size and attributes set on it (the rest of the font kept).
QFont qFont(QFont font, const MainModule::FontSpec &wanted);
MainModule::FontSpec fontSpecOf(const QFont &font);

// Sets a colour of the widget's palette (the back colour also fills the widget's background).
void setColour(QWidget *widget, QPalette::ColorRole role, qint32 colour);
void setBackColour(QWidget *widget, qint32 colour);
void setForeColour(QWidget *widget, qint32 colour);

} // namespace vendora::controls
