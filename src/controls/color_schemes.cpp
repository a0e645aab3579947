#include "controls/color_schemes.h"

#include "controls/host_calls.h"
#include "state/working_state.h"

namespace vendora::ColorSchemes {

namespace {

void setFont(udtFont &f, const char *name, qint16 size, bool bold)
{
    f.Name = QString::fromLatin1(name);
    f.Size = size;
    f.Bold = bold;
}

bool isFont(const udtFont &f, const char *name, qint16 size)
{
    return controls::sameText(f.Name, QString::fromLatin1(name)) && f.Size == size && f.Bold && !f.Italic;
}

const char *const kLogo = "ICO_TAVOLOGO_STANDARD";
const char *const kBackground = "BG_STANDARD.JPG";
const char *const kSansSerif = "MS Sans Serif";

} // namespace

udtColorComponents GetDefaultColorComponents()
{
    return BuildColorComponents();
}

udtColorComponents BuildColorComponents()
{
    udtColorComponents c = SetStandardScheme();
    c.BackColorDisabledArea = RGB(239, 239, 239);
    c.Msgbox_FG = RGB(30, 30, 30);
    return c;
}

udtColorComponents SetStandardScheme()
{
    udtColorComponents c;
    c.BackColor = RGB(255, 255, 255);
    c.BackColorDisabledArea = RGB(239, 239, 239);
    c.Label_FG = RGB(0, 64, 0);
    c.Label_Disabled_FG = RGB(128, 128, 128);
    c.TxtBox_Selected_FG = RGB(255, 255, 255);
    c.TxtBox_Selected_BG = RGB(63, 63, 63);
    c.TxtBox_UnSelected_FG = RGB(0, 0, 0);
    c.TxtBox_UnSelected_BG = RGB(255, 255, 255);
    c.TxtBox_CantChange_FG = RGB(255, 255, 255);
    c.TxtBox_CantChange_BG = RGB(255, 0, 0);
    c.Msgbox_FG = RGB(30, 30, 30);
    c.ListBox_BG = RGB(255, 255, 255);
    c.ListBox_FG = RGB(0, 64, 128);
    c.Frame_FG = RGB(128, 0, 128);
    c.Heading_RHS_FG = RGB(128, 0, 128);
    c.Rep_Heading_FG = RGB(0, 64, 64);
    c.Grid_FG = RGB(0, 64, 128);
    c.Grid_BG = RGB(255, 255, 255);
    c.Grid_Fixed_FG = RGB(63, 63, 63);
    c.Grid_Fixed_BG = RGB(223, 223, 223);
    c.Grid_Lines = RGB(128, 128, 128);
    c.RepGrid_FG = RGB(0, 64, 128);
    c.RepGrid_BG = RGB(255, 255, 255);
    c.RepGrid_Fixed_BG = RGB(220, 250, 220);
    c.RepGrid_Lines = RGB(128, 128, 128);
    c.RepGrid_SplEffect_Heading = RGB(64, 0, 0);
    c.RepGrid_SplEffect_SubDetail = RGB(64, 0, 0);
    c.TavoFHF_Title_BG = RGB(128, 128, 255);
    c.TavoFHF_Title_FG = RGB(255, 255, 255);
    c.TavoFHF_Status_BG = RGB(236, 236, 255);
    c.TavoFHF_Command_Selected_FG = RGB(255, 255, 0);
    c.TavoFHF_Command_FG = RGB(255, 255, 255);
    c.TavoFHF_Border = RGB(128, 128, 255);
    c.TavoFHF_Progress_BG = RGB(234, 242, 230);
    c.TavoFHF_Progress_FG = RGB(128, 0, 255);
    c.TavoLogoResName = QString::fromLatin1(kLogo);
    c.MainFormImage = QString::fromLatin1(kBackground);
    c.Label_Font.Name = QStringLiteral("Arial");
    c = SetSchemeFontRecords(std::move(c));
    c.RemoveTavoBGImage = false;
    return c;
}

udtColorComponents SetSchemeFontRecords(udtColorComponents c)
{
    setFont(c.Label_Font, "Arial", 9, false);
    setFont(c.TxtBox_Selected_Font, kSansSerif, 10, true);
    setFont(c.TxtBox_UnSelected_Font, kSansSerif, 10, true);
    setFont(c.TxtBox_CantChange_Font, kSansSerif, 10, true);
    setFont(c.std_Button_Font, "Tahoma", 8, true);
    setFont(c.ListBox_Font, kSansSerif, 10, true);
    setFont(c.Frame_Font, "Tahoma", 8, false);
    setFont(c.Heading_Font, "Tahoma", 10, true);
    setFont(c.Heading_RHS_Font, "Tahoma", 8, false);
    setFont(c.Rep_Heading_Font, "Arial", 10, true);
    setFont(c.Rep_Label_Font, "Trebuchet MS", 10, true);
    setFont(c.Rep_Label1_Font, "Arial", 10, true);
    setFont(c.SPL_Label_Font, "Arial", 10, false);
    setFont(c.Grid_Font, kSansSerif, 10, true);
    setFont(c.Grid_Fixed_Font, kSansSerif, 10, true);
    setFont(c.RepGrid_Font, "Tahoma", 10, true);
    setFont(c.RepGrid_Fixed_Font, "Tahoma", 10, true);
    setFont(c.RepGrid_SplEffect_Heading_Font, "Tahoma", 10, false);
    setFont(c.RepGrid_SplEffect_SubDetail_Font, "Arial", 10, false);
    return c;
}

void SetSchemeFonts()
{
    udtColorComponents &c = *ws().gColorComponents;
    c.IfDefaultDataEntryFont = isFont(c.Grid_Font, kSansSerif, 10);
    if (isFont(c.RepGrid_Font, "Tahoma", 10)) {
        c.RepGrid_Small_Font.Size = 8;
        c.IfDefaultReportFont = true;
    } else {
        c.RepGrid_Small_Font = c.RepGrid_Font;
        c.IfDefaultReportFont = false;
    }
    c.IfDefaultButtonFont = isFont(c.std_Button_Font, "Tahoma", 8);
    c.TavoLogoResName = QString::fromLatin1(kLogo);
    c.MainFormImage = QString::fromLatin1(kBackground);
}

} // namespace vendora::ColorSchemes
