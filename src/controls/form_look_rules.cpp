#include "controls/form_look_rules.h"

#include "controls/key_codes.h"

#include <algorithm>
#include <initializer_list>

namespace vendora::MainModule {

namespace {

constexpr qint32 kWhite = RGB(255, 255, 255);

struct Palette
{
    std::initializer_list<int> types;
    qint32 back;
    qint32 title;
    qint32 status;
};

// The palettes of the host's colour-scheme types; each also sets the reverse-caption back colour.
const Palette kPalettes[] = {
    {{0}, RGB(235, 235, 250), RGB(64, 128, 200), RGB(55, 110, 180)},
    {{1, 5, 11, 13, 52, 151, 501, 502, 512}, RGB(210, 240, 240), RGB(64, 128, 128), RGB(55, 110, 110)},
    {{2, 6, 12, 14, 15, 51, 153, 508, 509, 513}, RGB(255, 255, 210), RGB(180, 130, 0), RGB(150, 100, 0)},
    {{3, 4, 55, 56, 503, 504, 505, 507}, RGB(255, 235, 225), RGB(128, 64, 0), RGB(110, 55, 0)},
    {{7, 54}, RGB(255, 235, 235), RGB(130, 0, 70), RGB(120, 0, 60)},
    {{8, 9, 10, 53, 152, 506, 510, 511}, RGB(220, 255, 220), RGB(100, 100, 0), RGB(90, 90, 0)},
    {{154}, RGB(204, 204, 204), RGB(49, 49, 49), RGB(40, 40, 40)},
    {{1001}, RGB(240, 240, 250), RGB(128, 128, 192), RGB(105, 105, 185)},
};

FontSpec newFont(const char *name, double size, bool bold = false, bool underline = false)
{
    return {QString::fromLatin1(name), size, bold, false, underline};
}

FontSpec withUnderline(FontSpec f)
{
    f.Underline = true;
    return f;
}

// "RTSF": the heading font, but size 8 where the heading font is 10.
FontSpec smallHeading(const udtColorComponents &c)
{
    FontSpec f = fontSpec(c.Heading_Font);
    if (c.Heading_Font.Size == 10)
        f.Size = 8;
    return f;
}

FontSpec presentWith(FontSpec f, const char *name, double size, bool bold)
{
    f.Name = QString::fromLatin1(name);
    f.Size = size;
    f.Bold = bold;
    return f;
}

} // namespace

FontSpec fontSpec(const udtFont &font)
{
    return {font.Name, double(font.Size), font.Bold, font.Italic, false};
}

FontSpec fixedPitchFont()
{
    return newFont("Consolas", 8);
}

FontSpec largeFixedPitchFont()
{
    return newFont("Consolas", 12, true);
}

void SetPalette4CSType(udtColorComponents &c, qint16 &csType)
{
    if (csType == 0)
        csType = c.CurCSType;

    c.Label_FG = RGB(64, 0, 0);
    c.TavoFHF_Progress_FG = RGB(128, 0, 255);
    c.TavoFHF_Title_FG = kWhite;
    c.Grid_BG = kWhite;
    c.Grid_FG = RGB(0, 64, 128);
    c.Grid_Fixed_BG = c.BackColorDisabledArea;
    c.Grid_Fixed_FG = RGB(30, 30, 30);
    c.RepGrid_BG = kWhite;
    c.RepGrid_FG = RGB(0, 64, 128);

    const int type = csType;
    const auto palette = std::find_if(std::begin(kPalettes), std::end(kPalettes), [type](const Palette &p) {
        return std::find(p.types.begin(), p.types.end(), type) != p.types.end();
    });
    if (palette != std::end(kPalettes)) {
        c.BackColor = palette->back;
        c.TavoFHF_Title_BG = palette->title;
        c.TavoFHF_Status_BG = palette->status;
        c.ReverseCaption_BG = RGB(195, 85, 85);
    } else if (type == 201) {
        // This type keeps the reverse-caption colour of the scheme before it.
        c.BackColor = RGB(255, 235, 220);
        c.TavoFHF_Title_BG = RGB(255, 120, 50);
        c.TavoFHF_Status_BG = RGB(255, 105, 35);
    }

    c.TxtBox_CantChange_BG = RGB(255, 0, 0);
    c.TxtBox_CantChange_FG = kWhite;
    c.TxtBox_Selected_BG = RGB(60, 60, 60);
    c.TxtBox_Selected_FG = kWhite;
    c.TxtBox_UnSelected_BG = c.BackColor;
    c.TxtBox_UnSelected_FG = RGB(30, 30, 30);
    c.TavoFHF_Status_FG = c.TavoFHF_Title_FG;
    c.ReverseCaption_FG = kWhite;
    c.ListBox_FG = RGB(15, 15, 15);
}

LabelStyle labelStyle(const QString &tag, const udtColorComponents &c, const FontSpec &present)
{
    LabelStyle s;
    s.BackColor = c.BackColor;
    auto set = [&s](qint32 fore, FontSpec font) {
        s.ForeColor = fore;
        s.Font = std::move(font);
    };
    const QString t = tag;
    if (t == u"H")
        set(c.Heading_FG, newFont("Comic Sans MS", 14));
    else if (t == u"H1")
        set(c.Heading_FG, fontSpec(c.Heading_Font));
    else if (t == u"H2")
        set(c.Heading_FG, newFont("Tahoma", 8));
    else if (t == u"H3")
        set(c.Heading_FG, newFont("Arial", 10, false, true));
    else if (t == u"H4")
        set(c.Rep_Heading_FG, withUnderline(fontSpec(c.Rep_Heading_Font)));
    else if (t == u"H5")
        set(c.Heading_FG, newFont("Arial", 10));
    else if (t == u"T1")
        set(c.Heading_FG, newFont("Arial", 12, true));
    else if (t == u"RTSF")
        set(c.Heading_FG, smallHeading(c));
    else if (t == u"RTSF1")
        set(RGB(128, 0, 0), smallHeading(c));
    else if (t == u"RHS")
        set(c.Heading_RHS_FG, fontSpec(c.Heading_RHS_Font));
    else if (t == u"RHSB")
        set(c.Heading_RHS_FG, newFont("Tahoma", 9, true));
    else if (t == u"RHSBU")
        set(c.Heading_RHS_FG, newFont("Tahoma", 9, true, true));
    else if (t == u"RHSH")
        set(c.Rep_Label1_FG, withUnderline(fontSpec(c.Rep_Label1_Font)));
    else if (t == u"RHSC")
        set(c.Heading_FG, newFont("Tahoma", 8, false, true));
    else if (t == u"RH")
        set(c.Rep_Label_FG, fontSpec(c.Rep_Label_Font));
    else if (t == u"RH1")
        set(c.Rep_Label1_FG, fontSpec(c.Rep_Label1_Font));
    else if (t == u"M1") {
        FontSpec f = present;
        f.Size = 12;
        set(c.Rep_MSG_FG, f);
    } else if (t == u"HC") {
        FontSpec f = present;
        f.Size = 10;
        f.Bold = true;
        f.Italic = true;
        set(c.CTR_Msg_FG, f);
    } else if (t == u"PF")
        set(c.Label_FG, newFont("Courier New", 10));
    else if (t == u"BH")
        set(c.Heading_FG, newFont("Tahoma", 12, true));
    else if (t == u"HL")
        set(c.Rep_Heading_FG, newFont("Arial", 9));
    else if (t == u"SPL")
        set(c.SPL_Label_FG, fontSpec(c.SPL_Label_Font));
    else if (t == u"SK" || t == u"MH") {
        s.BackColor = c.Grid_BG;
        set(RGB(30, 30, 30), presentWith(present, "Tahoma", t == u"SK" ? 7 : 8, true));
    } else if (t == u"DT") {
        // The control keeps its fore colour and font.
    } else if (t == u"FHR") {
        s.BackColor = c.ReverseCaption_BG;
        set(c.ReverseCaption_FG, newFont("Arial", 10, true));
    } else {
        set(c.Label_FG, fontSpec(c.Label_Font));
    }
    return s;
}

bool IsHostKey(qint16 keyCode, qint16 shift)
{
    const bool ctrl = shift & keys::CtrlMask;
    const bool alt = shift & keys::AltMask;
    if (keyCode == keys::F1 && shift == 0)
        return true;
    if (keyCode == keys::F3)
        return true;
    static const QString ctrlOrAltLetters = QStringLiteral("ABCDEFGIKLNQSTUV");
    const bool letter = keyCode >= 'A' && keyCode <= 'Z';
    if (ctrl || alt) {
        if (letter && ctrlOrAltLetters.contains(QChar(keyCode)))
            return true;
        if ((keyCode >= keys::F1 && keyCode <= keys::F3) || (keyCode >= 116 && keyCode <= 120))
            return true;
    }
    if (ctrl && alt && (keyCode == 'H' || keyCode == 'M' || keyCode == 'P'))
        return true;
    return false;
}

TextBoxLook textBoxLook(const udtColorComponents &c, bool proportionalFont)
{
    TextBoxLook l;
    l.Forecolor = c.TxtBox_UnSelected_FG;
    l.BackColor = c.TxtBox_UnSelected_BG;
    l.ForeColorWhenSelected = c.TxtBox_Selected_FG;
    l.BackColorWhenSelected = c.TxtBox_Selected_BG;
    l.ForeColorWhenNotSelected = c.TxtBox_UnSelected_FG;
    l.BackColorWhenNotSelected = c.TxtBox_UnSelected_BG;
    l.ForeColorWhenCantChange = c.TxtBox_CantChange_FG;
    l.BackColorWhenCantChange = c.TxtBox_CantChange_BG;
    l.Font = proportionalFont ? fixedPitchFont() : fontSpec(c.TxtBox_UnSelected_Font);
    l.FontWhenSelected = c.TxtBox_Selected_Font;
    l.FontWhenNotSelected = c.TxtBox_UnSelected_Font;
    l.FontWhenCantChange = c.TxtBox_CantChange_Font;
    return l;
}

GridLook gridLook(const udtColorComponents &c, const QString &tag)
{
    GridLook g;
    g.ForeColor = c.Grid_FG;
    g.BackColor = c.Grid_BG;
    g.ForeColorFixed = c.Grid_Fixed_FG;
    g.BackColorFixed = c.Grid_Fixed_BG;
    g.ForeColorSel = c.Grid_BG;
    g.BackColorSel = 0;
    g.GridColor = c.Grid_Lines;
    g.GridColorFixed = c.Grid_Lines_Fixed;
    g.BackColorBkg = c.Grid_BG;
    g.Font = {QStringLiteral("Calibri"), 13, c.Grid_Font.Bold, c.Grid_Font.Italic, false};
    g.FontFixed = {QStringLiteral("Calibri"), 13, c.Grid_Fixed_Font.Bold, c.Grid_Fixed_Font.Italic, false};
    if (tag == u"SF") {
        g.FontFixed = newFont("Arial", 8);
        g.Font = newFont("Tahoma", 8);
    }
    return g;
}

} // namespace vendora::MainModule
