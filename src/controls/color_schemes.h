#pragma once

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
// state (gColorComponents). Colours are 0x00BBGGRR values. This holds the fields start-up fills and the
// font flags; the rest of the scheme joins it with the controls that read it.
struct udtColorComponents
{
    qint32 BackColor = 0;
    qint32 BackColorDisabledArea = 0;
    QString MainFormImage;
    QString TavoLogoResName;
    qint32 Label_FG = 0;
    udtFont Label_Font;
    udtFont std_Button_Font;
    qint32 Msgbox_FG = 0;
    udtFont Grid_Font;
    udtFont RepGrid_Font;
    udtFont RepGrid_Small_Font;
    bool IfDefaultDataEntryFont = false;
    bool IfDefaultReportFont = false;
    bool IfDefaultButtonFont = false;
    qint16 CurCSType = 0;
    bool RemoveTavoBGImage = false;
};

namespace ColorSchemes {

// A fresh record with the standard scheme.
udtColorComponents GetDefaultColorComponents();
// Sets the three font flags, the small report font and the two picture names of gColorComponents (which
// must be set).
void SetSchemeFonts();

} // namespace ColorSchemes

} // namespace vendora
