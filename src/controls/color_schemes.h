#pragma once

#include "runtime/collection.h"

#include <QString>

namespace vendora {

// A font as the host describes it.
struct udtFont
{
    QString Name;
    qint16 Size = 0;
    bool Bold = false;
    bool Italic = false;
};

// The colours and fonts every screen and control takes its look from; one instance lives in the working
// state (gColorComponents). Colours are the host's 0x00BBGGRR values (255 is red).
struct udtColorComponents
{
    qint32 BackColor = 0;
    qint32 BackColorDisabledArea = 0;
    QString MainFormImage;
    QString TavoLogoResName;
    qint32 Label_FG = 0;
    qint32 Label_Disabled_FG = 0;
    udtFont Label_Font;
    qint32 TxtBox_Selected_FG = 0;
    qint32 TxtBox_Selected_BG = 0;
    udtFont TxtBox_Selected_Font;
    qint32 TxtBox_UnSelected_FG = 0;
    qint32 TxtBox_UnSelected_BG = 0;
    udtFont TxtBox_UnSelected_Font;
    qint32 TxtBox_CantChange_FG = 0;
    qint32 TxtBox_CantChange_BG = 0;
    udtFont TxtBox_CantChange_Font;
    qint32 Msgbox_FG = 0;
    udtFont MsgBox_Font;
    qint32 Std_Button_FG = 0;
    qint32 Std_Button_BG = 0;
    udtFont std_Button_Font;
    qint32 ListBox_BG = 0;
    qint32 ListBox_FG = 0;
    udtFont ListBox_Font;
    qint32 Treeview_BG = 0;
    qint32 Treeview_FG = 0;
    qint32 Frame_FG = 0;
    udtFont Frame_Font;
    qint32 Heading_FG = 0;
    udtFont Heading_Font;
    qint32 Heading_RHS_FG = 0;
    udtFont Heading_RHS_Font;
    qint32 Rep_Heading_FG = 0;
    udtFont Rep_Heading_Font;
    qint32 Rep_Label_FG = 0;
    udtFont Rep_Label_Font;
    qint32 Rep_Label1_FG = 0;
    udtFont Rep_Label1_Font;
    qint32 Rep_MSG_FG = 0;
    udtFont Rep_MSG_Font;
    qint32 CTR_Msg_FG = 0;
    udtFont CTR_Msg_Font;
    qint32 SPL_Label_FG = 0;
    udtFont SPL_Label_Font;
    qint32 Grid_FG = 0;
    qint32 Grid_BG = 0;
    udtFont Grid_Font;
    qint32 Grid_Fixed_FG = 0;
    qint32 Grid_Fixed_BG = 0;
    udtFont Grid_Fixed_Font;
    qint32 Grid_Lines = 0;
    qint32 Grid_Lines_Fixed = 0;
    qint32 RepGrid_FG = 0;
    qint32 RepGrid_BG = 0;
    udtFont RepGrid_Font;
    udtFont RepGrid_Small_Font;
    qint32 RepGrid_Fixed_FG = 0;
    qint32 RepGrid_Fixed_BG = 0;
    udtFont RepGrid_Fixed_Font;
    udtFont RepGrid_Fixed_Small_Font;
    qint32 RepGrid_Lines = 0;
    qint32 RepGrid_Lines_Fixed = 0;
    qint32 RepGrid_SplEffect_Heading = 0;
    udtFont RepGrid_SplEffect_Heading_Font;
    qint32 RepGrid_SplEffect_SubDetail = 0;
    udtFont RepGrid_SplEffect_SubDetail_Font;
    qint32 ReverseCaption_BG = 0;
    qint32 ReverseCaption_FG = 0;
    qint32 ProgressBar_Color = 0;
    qint32 TavoFHF_Title_BG = 0;
    qint32 TavoFHF_Title_FG = 0;
    qint32 TavoFHF_Status_BG = 0;
    qint32 TavoFHF_Status_FG = 0;
    udtFont TavoFHF_Title_Font;
    qint32 TavoFHF_Command_Selected_FG = 0;
    qint32 TavoFHF_Command_FG = 0;
    qint32 TavoFHF_Border = 0;
    qint32 TavoFHF_Progress_BG = 0;
    qint32 TavoFHF_Progress_FG = 0;
    // Title colours by voucher type; nothing fills it.
    Collection<qint32> TavoFHFVchTitleColorCol;
    bool IfDefaultDataEntryFont = false;
    bool IfDefaultReportFont = false;
    bool IfDefaultButtonFont = false;
    qint16 CurCSType = 0;
    bool RemoveTavoBGImage = false;
};

// The host's colour value of red, green and blue parts (0 to 255 each).
constexpr qint32 RGB(int red, int green, int blue)
{
    return qint32(red & 0xFF) | qint32(green & 0xFF) << 8 | qint32(blue & 0xFF) << 16;
}

namespace ColorSchemes {

// A fresh record with the standard scheme (BuildColorComponents).
udtColorComponents GetDefaultColorComponents();
// The record of SetStandardScheme with the disabled-area and message colours set.
udtColorComponents BuildColorComponents();
// The standard scheme's colours, the two picture names and its fonts; fields the scheme leaves at 0 or
// empty keep those values.
udtColorComponents SetStandardScheme();
// Sets name, size and bold of the standard scheme's fonts on the record and returns it.
udtColorComponents SetSchemeFontRecords(udtColorComponents record);
// Sets the three font flags, the small report font and the two picture names of gColorComponents (which
// must be set).
void SetSchemeFonts();

} // namespace ColorSchemes

} // namespace vendora
