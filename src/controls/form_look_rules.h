#pragma once

#include "controls/color_schemes.h"

#include <QString>

#include <optional>

// The rules of the form look and of the form's keys as plain functions: scheme and Tag in, colours and
// fonts out; key code and shift state in, whether the host takes the key out. form_look.h applies them to
// widgets.
namespace vendora::MainModule {

// A font as the form look sets it on a control: the record's four attributes and underline.
struct FontSpec
{
    QString Name;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const FontSpec &) const = default;
};

FontSpec fontSpec(const udtFont &font);

// Writes the fixed colours and the palette of the colour-scheme type into the record. Type 0 means the
// record's CurCSType, and the argument comes back holding it.
void SetPalette4CSType(udtColorComponents &c, qint16 &csType);

// What ApplyLabelStyle gives a label or check box of the Tag: the back colour always; the fore colour and
// the font unless the code keeps the control's own ("DT"). `present` is the control's present font, which
// "M1", "HC", "SK" and "MH" change.
struct LabelStyle
{
    qint32 BackColor = 0;
    std::optional<qint32> ForeColor;
    std::optional<FontSpec> Font;
};
LabelStyle labelStyle(const QString &tag, const udtColorComponents &c, const FontSpec &present);

// True when the key belongs to the host's global shortcuts (HandleFormKeyDown hands it to
// GlobalKeyDownHandler).
bool IsHostKey(qint16 keyCode, qint16 shift);

// The colours and fonts the form look gives an entry box (TavoText), by state.
struct TextBoxLook
{
    qint32 Forecolor = 0;
    qint32 BackColor = 0;
    qint32 ForeColorWhenSelected = 0;
    qint32 BackColorWhenSelected = 0;
    qint32 ForeColorWhenNotSelected = 0;
    qint32 BackColorWhenNotSelected = 0;
    qint32 ForeColorWhenCantChange = 0;
    qint32 BackColorWhenCantChange = 0;
    FontSpec Font;
    udtFont FontWhenSelected;
    udtFont FontWhenNotSelected;
    udtFont FontWhenCantChange;
    int Height = 245; // 1/1440 inch
};
TextBoxLook textBoxLook(const udtColorComponents &c, bool proportionalFont);

// The colours and fonts the form look gives an editable grid (TavoGrid); the Tag "SF" asks for small fonts.
// Selection fore colour is the grid's back colour on black.
struct GridLook
{
    qint32 ForeColor = 0;
    qint32 BackColor = 0;
    qint32 ForeColorFixed = 0;
    qint32 BackColorFixed = 0;
    qint32 ForeColorSel = 0;
    qint32 BackColorSel = 0;
    qint32 GridColor = 0;
    qint32 GridColorFixed = 0;
    qint32 BackColorBkg = 0;
    FontSpec Font;
    FontSpec FontFixed;
};
GridLook gridLook(const udtColorComponents &c, const QString &tag);

// The fixed-pitch fonts of the form look.
FontSpec fixedPitchFont();
FontSpec largeFixedPitchFont();

} // namespace vendora::MainModule
