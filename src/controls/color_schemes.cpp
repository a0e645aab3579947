#include "controls/color_schemes.h"

#include "state/working_state.h"

namespace vendora::ColorSchemes {

namespace {

udtFont font(const char *name, qint16 size, bool bold)
{
    udtFont f;
    f.Name = QString::fromLatin1(name);
    f.Size = size;
    f.Bold = bold;
    return f;
}

bool sameName(const QString &a, const char *b)
{
    const QString other = QString::fromLatin1(b);
    if (auto &lib = ws().gCommonLibrary)
        return lib->comparestr(a, other) == 0;
    return a.trimmed().compare(other, Qt::CaseInsensitive) == 0;
}

bool isFont(const udtFont &f, const char *name, qint16 size)
{
    return sameName(f.Name, name) && f.Size == size && f.Bold && !f.Italic;
}

const char *const kLogo = "ICO_TAVOLOGO_STANDARD";
const char *const kBackground = "BG_STANDARD.JPG";

} // namespace

udtColorComponents GetDefaultColorComponents()
{
    udtColorComponents c;
    c.BackColor = 16777215;
    c.BackColorDisabledArea = 15724527;
    c.MainFormImage = QString::fromLatin1(kBackground);
    c.TavoLogoResName = QString::fromLatin1(kLogo);
    c.Label_FG = 16384;
    c.Label_Font = font("Arial", 9, false);
    c.std_Button_Font = font("Tahoma", 8, true);
    c.Msgbox_FG = 1973790;
    c.Grid_Font = font("MS Sans Serif", 10, true);
    c.RepGrid_Font = font("Tahoma", 10, true);
    c.RemoveTavoBGImage = false;
    return c;
}

void SetSchemeFonts()
{
    udtColorComponents &c = *ws().gColorComponents;
    c.IfDefaultDataEntryFont = isFont(c.Grid_Font, "MS Sans Serif", 10);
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
