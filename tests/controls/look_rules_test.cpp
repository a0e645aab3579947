// The colour scheme, the palettes, the label codes and the host's keys as tables, without widgets.

#include "controls/color_schemes.h"
#include "controls/form_look_rules.h"
#include "controls/key_codes.h"

#include "state/working_state.h"

#include <gtest/gtest.h>

#include <variant>

using namespace vendora;
using namespace vendora::MainModule;

namespace {

std::string s(const QString &t)
{
    return t.toStdString();
}

// ---------------------------------------------------------------------------------------------------
// The standard scheme, field by field.

struct FontValue
{
    const char *name;
    qint16 size;
    bool bold;
};

// One field of the record with its expected value. Only one of colour and font counts, depending
// on what member points to; the other keeps its default and is not looked at.
struct SchemeField
{
    const char *field;
    // A pointer to member lets a single loop read each listed field from the record; the
    // alternative it holds also decides whether a number or a font is compared.
    std::variant<qint32 udtColorComponents::*, udtFont udtColorComponents::*> member;
    qint32 colour = 0;
    FontValue font = {"", 0, false};
};

// The field name is written once and serves both as the text in a failure and as the member
// pointer, so the two cannot drift apart. Both macros are undefined again right after the table.
#define COLOUR(f, v) SchemeField{#f, &udtColorComponents::f, v}
#define FONT(f, n, sz, b) SchemeField{#f, &udtColorComponents::f, 0, {n, sz, b}}

// Colours are plain numbers with red in the low byte: 255 is pure red, and 16384 is 64 * 256, a
// green of 64. A field is compared only if it has a line here, so a field added to the record
// needs one too.
const SchemeField kStandardScheme[] = {
    COLOUR(BackColor, 16777215),
    COLOUR(BackColorDisabledArea, 15724527),
    COLOUR(Label_FG, 16384),
    COLOUR(Label_Disabled_FG, 8421504),
    FONT(Label_Font, "Arial", 9, false),
    COLOUR(TxtBox_Selected_FG, 16777215),
    COLOUR(TxtBox_Selected_BG, 4144959),
    FONT(TxtBox_Selected_Font, "MS Sans Serif", 10, true),
    COLOUR(TxtBox_UnSelected_FG, 0),
    COLOUR(TxtBox_UnSelected_BG, 16777215),
    FONT(TxtBox_UnSelected_Font, "MS Sans Serif", 10, true),
    COLOUR(TxtBox_CantChange_FG, 16777215),
    COLOUR(TxtBox_CantChange_BG, 255),
    FONT(TxtBox_CantChange_Font, "MS Sans Serif", 10, true),
    COLOUR(Msgbox_FG, 1973790),
    FONT(MsgBox_Font, "", 0, false),
    COLOUR(Std_Button_FG, 0),
    COLOUR(Std_Button_BG, 0),
    FONT(std_Button_Font, "Tahoma", 8, true),
    COLOUR(ListBox_BG, 16777215),
    COLOUR(ListBox_FG, 8404992),
    FONT(ListBox_Font, "MS Sans Serif", 10, true),
    COLOUR(Treeview_BG, 0),
    COLOUR(Treeview_FG, 0),
    COLOUR(Frame_FG, 8388736),
    FONT(Frame_Font, "Tahoma", 8, false),
    COLOUR(Heading_FG, 0),
    FONT(Heading_Font, "Tahoma", 10, true),
    COLOUR(Heading_RHS_FG, 8388736),
    FONT(Heading_RHS_Font, "Tahoma", 8, false),
    COLOUR(Rep_Heading_FG, 4210688),
    FONT(Rep_Heading_Font, "Arial", 10, true),
    COLOUR(Rep_Label_FG, 0),
    FONT(Rep_Label_Font, "Trebuchet MS", 10, true),
    COLOUR(Rep_Label1_FG, 0),
    FONT(Rep_Label1_Font, "Arial", 10, true),
    COLOUR(Rep_MSG_FG, 0),
    FONT(Rep_MSG_Font, "", 0, false),
    COLOUR(CTR_Msg_FG, 0),
    FONT(CTR_Msg_Font, "", 0, false),
    COLOUR(SPL_Label_FG, 0),
    FONT(SPL_Label_Font, "Arial", 10, false),
    COLOUR(Grid_FG, 8404992),
    COLOUR(Grid_BG, 16777215),
    FONT(Grid_Font, "MS Sans Serif", 10, true),
    COLOUR(Grid_Fixed_FG, 4144959),
    COLOUR(Grid_Fixed_BG, 14671839),
    FONT(Grid_Fixed_Font, "MS Sans Serif", 10, true),
    COLOUR(Grid_Lines, 8421504),
    COLOUR(Grid_Lines_Fixed, 0),
    COLOUR(RepGrid_FG, 8404992),
    COLOUR(RepGrid_BG, 16777215),
    FONT(RepGrid_Font, "Tahoma", 10, true),
    FONT(RepGrid_Small_Font, "", 0, false), // SetSchemeFonts gives it size 8
    COLOUR(RepGrid_Fixed_FG, 0),
    COLOUR(RepGrid_Fixed_BG, 14482140),
    FONT(RepGrid_Fixed_Font, "Tahoma", 10, true),
    FONT(RepGrid_Fixed_Small_Font, "", 0, false),
    COLOUR(RepGrid_Lines, 8421504),
    COLOUR(RepGrid_Lines_Fixed, 0),
    COLOUR(RepGrid_SplEffect_Heading, 64),
    FONT(RepGrid_SplEffect_Heading_Font, "Tahoma", 10, false),
    COLOUR(RepGrid_SplEffect_SubDetail, 64),
    FONT(RepGrid_SplEffect_SubDetail_Font, "Arial", 10, false),
    COLOUR(ReverseCaption_BG, 0),
    COLOUR(ReverseCaption_FG, 0),
    COLOUR(ProgressBar_Color, 0),
    COLOUR(TavoFHF_Title_BG, 16744576),
    COLOUR(TavoFHF_Title_FG, 16777215),
    COLOUR(TavoFHF_Status_BG, 16772332),
    COLOUR(TavoFHF_Status_FG, 0),
    FONT(TavoFHF_Title_Font, "", 0, false),
    COLOUR(TavoFHF_Command_Selected_FG, 65535),
    COLOUR(TavoFHF_Command_FG, 16777215),
    COLOUR(TavoFHF_Border, 16744576),
    COLOUR(TavoFHF_Progress_BG, 15135466),
    COLOUR(TavoFHF_Progress_FG, 16711808),
};

#undef COLOUR
#undef FONT

TEST(StandardScheme, EveryFieldHasTheSchemesValue)
{
    const udtColorComponents c = ColorSchemes::GetDefaultColorComponents();
    for (const SchemeField &f : kStandardScheme) {
        // Puts the field's name into each failure of this round; without it the loop would report
        // bare numbers.
        SCOPED_TRACE(f.field);
        // get_if gives null when the member is a font, which sends the field to the other branch.
        if (const auto *colour = std::get_if<qint32 udtColorComponents::*>(&f.member)) {
            // Here colour points to a member pointer: the second star fetches it and ".*" applies
            // it to c.
            EXPECT_EQ(c.**colour, f.colour);
        } else {
            const udtFont &font = c.*std::get<udtFont udtColorComponents::*>(f.member);
            EXPECT_EQ(font.Name, QString::fromLatin1(f.font.name));
            EXPECT_EQ(font.Size, f.font.size);
            EXPECT_EQ(font.Bold, f.font.bold);
            // The table has no column for italics, because none of the listed fonts is italic.
            EXPECT_FALSE(font.Italic);
        }
    }
    EXPECT_EQ(c.MainFormImage, u"BG_STANDARD.JPG");
    EXPECT_EQ(c.TavoLogoResName, u"ICO_TAVOLOGO_STANDARD");
    EXPECT_EQ(c.TavoFHFVchTitleColorCol.Count(), 0);
    EXPECT_EQ(c.CurCSType, 0);
    EXPECT_FALSE(c.RemoveTavoBGImage);
}

// The last line traces a mixed colour: 128 + 128 * 256 + 255 * 65536 = 16744576, the number the
// table above lists for TavoFHF_Title_BG.
TEST(StandardScheme, RedIsTheLowByte)
{
    EXPECT_EQ(RGB(255, 0, 0), 255);
    EXPECT_EQ(RGB(0, 255, 0), 65280);
    EXPECT_EQ(RGB(0, 0, 255), 16711680);
    EXPECT_EQ(RGB(128, 128, 255), 16744576);
}

TEST(StandardScheme, FontFlagsFollowTheFonts)
{
    // SetSchemeFonts takes no argument and works on the record in the shared working state. The
    // state is reset here and again at the end, so this test neither inherits a record nor leaves
    // one behind.
    resetWorkingState();
    ws().gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
    // A reference into the shared record: changes made through c are what SetSchemeFonts reads,
    // and its flags can be read back through c.
    udtColorComponents &c = *ws().gColorComponents;
    // Each change spoils one flag: italics in the grid font clears IfDefaultDataEntryFont, and
    // size 9 in place of 8 clears IfDefaultButtonFont. No report font is touched, so
    // IfDefaultReportFont stays true.
    c.Grid_Font.Italic = true;
    c.std_Button_Font.Size = 9;
    ColorSchemes::SetSchemeFonts();
    EXPECT_FALSE(c.IfDefaultDataEntryFont);
    EXPECT_FALSE(c.IfDefaultButtonFont);
    EXPECT_TRUE(c.IfDefaultReportFont);
    // The standard record leaves this size at 0, so the 8 comes from SetSchemeFonts.
    EXPECT_EQ(c.RepGrid_Small_Font.Size, 8);

    // The host compares the names without regard to case.
    c = ColorSchemes::GetDefaultColorComponents();
    // Differs from the standard name only in case. The data entry flag was false after the first
    // call and must be true after the next, so the flags are worked out anew each time and not
    // merely cleared.
    c.Grid_Font.Name = QStringLiteral("ms sans serif");
    ColorSchemes::SetSchemeFonts();
    EXPECT_TRUE(c.IfDefaultDataEntryFont);
    resetWorkingState();
}

// ---------------------------------------------------------------------------------------------------
// Palettes of the colour-scheme types.

struct PaletteRow
{
    const char *name;
    qint16 curType;     // the record's CurCSType
    qint16 argument;    // the type passed
    qint16 used;        // the type handed back
    // The expected colours after the call. A kPrev value here means that the type leaves that
    // field as it found it.
    qint32 back, title, status, reverseBack;
};

// Four different colours put into the record before the call and used by none of the palettes
// listed below. They tell a field that was left alone from one that was set, and, being unlike
// each other, also show a mix-up between fields.
constexpr qint32 kPrevBack = RGB(1, 2, 3);
constexpr qint32 kPrevTitle = RGB(4, 5, 6);
constexpr qint32 kPrevStatus = RGB(7, 8, 9);
constexpr qint32 kPrevReverse = RGB(10, 11, 12);

class Palettes : public ::testing::TestWithParam<PaletteRow>
{
};

// Starts from the standard record, overwrites the four fields that depend on the type with marker
// colours and applies the palette. First the type handed back and those four are compared, then
// the colours that do not depend on the row.
TEST_P(Palettes, TypeSetsItsColours)
{
    const PaletteRow &r = GetParam();
    udtColorComponents c = ColorSchemes::GetDefaultColorComponents();
    c.CurCSType = r.curType;
    c.BackColor = kPrevBack;
    c.TavoFHF_Title_BG = kPrevTitle;
    c.TavoFHF_Status_BG = kPrevStatus;
    c.ReverseCaption_BG = kPrevReverse;
    // A local copy, because SetPalette4CSType writes the type it used back into its argument: with
    // 5 in the record and 0 passed, it reads 5 afterwards.
    qint16 type = r.argument;
    SetPalette4CSType(c, type);
    EXPECT_EQ(type, r.used);
    EXPECT_EQ(c.BackColor, r.back);
    EXPECT_EQ(c.TavoFHF_Title_BG, r.title);
    EXPECT_EQ(c.TavoFHF_Status_BG, r.status);
    EXPECT_EQ(c.ReverseCaption_BG, r.reverseBack);

    // Fixed for every type.
    EXPECT_EQ(c.Label_FG, RGB(64, 0, 0));
    EXPECT_EQ(c.TavoFHF_Progress_FG, RGB(128, 0, 255));
    EXPECT_EQ(c.TavoFHF_Title_FG, RGB(255, 255, 255));
    // Compared with the record's own colour for disabled areas instead of a fixed number; the two
    // must agree whatever the type.
    EXPECT_EQ(c.Grid_Fixed_BG, c.BackColorDisabledArea);
    EXPECT_EQ(c.Grid_Fixed_FG, RGB(30, 30, 30));
    EXPECT_EQ(c.TxtBox_CantChange_BG, RGB(255, 0, 0));
    EXPECT_EQ(c.TxtBox_Selected_BG, RGB(60, 60, 60));
    // Holds for type 300 as well: that type keeps the earlier BackColor, and the entry boxes still
    // take it over.
    EXPECT_EQ(c.TxtBox_UnSelected_BG, r.back); // the entry boxes follow the form's colour
    EXPECT_EQ(c.TxtBox_UnSelected_FG, RGB(30, 30, 30));
    EXPECT_EQ(c.TavoFHF_Status_FG, RGB(255, 255, 255));
    EXPECT_EQ(c.ReverseCaption_FG, RGB(255, 255, 255));
    EXPECT_EQ(c.ListBox_FG, RGB(15, 15, 15));
}

// Zero as the argument means the type in the record, and zero in both is a palette of its own. Any
// other argument here wins over the record, as 154 does over 5. Type 201 sets three of the four
// colours and keeps the reverse caption; type 300 keeps all four.
INSTANTIATE_TEST_SUITE_P(
    SetPalette4CSType, Palettes,
    ::testing::Values(
        PaletteRow{"ZeroIsTheRecordsType", 0, 0, 0, RGB(235, 235, 250), RGB(64, 128, 200), RGB(55, 110, 180), RGB(195, 85, 85)},
        PaletteRow{"ZeroHandsBackTheRecordsType", 5, 0, 5, RGB(210, 240, 240), RGB(64, 128, 128), RGB(55, 110, 110), RGB(195, 85, 85)},
        PaletteRow{"AGivenTypeWins", 5, 154, 154, RGB(204, 204, 204), RGB(49, 49, 49), RGB(40, 40, 40), RGB(195, 85, 85)},
        PaletteRow{"GroupOfTwo", 0, 54, 54, RGB(255, 235, 235), RGB(130, 0, 70), RGB(120, 0, 60), RGB(195, 85, 85)},
        PaletteRow{"Type201KeepsTheReverseCaption", 0, 201, 201, RGB(255, 235, 220), RGB(255, 120, 50), RGB(255, 105, 35), kPrevReverse},
        PaletteRow{"Type300KeepsTheColoursBeforeIt", 0, 300, 300, kPrevBack, kPrevTitle, kPrevStatus, kPrevReverse}),
    [](const ::testing::TestParamInfo<PaletteRow> &info) { return std::string(info.param.name); });

// Runs without a parameter and does not use the Palettes class. gtest lists the parameterised
// tests under SetPalette4CSType/Palettes, so the two do not collide.
TEST(Palettes, RepeatedCallsGiveTheSameRecord)
{
    udtColorComponents c = ColorSchemes::GetDefaultColorComponents();
    qint16 type = 7;
    SetPalette4CSType(c, type);
    const udtColorComponents once = c;
    // Gets the record and the type as the first call left them. The entry-box colour is taken from
    // BackColor, so a second pass must find the same starting point and change neither.
    SetPalette4CSType(c, type);
    EXPECT_EQ(c.BackColor, once.BackColor);
    EXPECT_EQ(c.TxtBox_UnSelected_BG, once.TxtBox_UnSelected_BG);
}

// ---------------------------------------------------------------------------------------------------
// Label codes: the look of a label by its Tag, on the standard scheme after the palette of type 0.

struct LabelRow
{
    const char *tag;
    // Without a value the code sets no text colour, which is different from setting colour 0,
    // black. The same goes for the font below; DT is the row with neither.
    std::optional<qint32> fore;
    std::optional<FontSpec> font;
    qint32 back = 0; // 0: the form's back colour
};

// The font the label has before its code is applied. Name and italics differ from the standard
// label font, so it shows which codes build on it: M1 and HC keep "DejaVu Sans" and the italics,
// while "PF" ends as upright Courier New.
const FontSpec kPresent{QStringLiteral("DejaVu Sans"), 9, false, true, false};

// Takes the record because most expected colours are fields of it, already changed by the palette;
// only a few, such as the RGB(128, 0, 0) of RTSF1, are fixed.
QList<LabelRow> labelRows(const udtColorComponents &c)
{
    // Bold, italic and underline are off unless given, so a row names just what its code turns on:
    // f("Arial", 10, true, false, true) is bold and underlined.
    auto f = [](const char *name, double size, bool bold = false, bool italic = false, bool underline = false) {
        return std::optional<FontSpec>(FontSpec{QString::fromLatin1(name), size, bold, italic, underline});
    };
    // A tag that is no known code, such as NV, gets the same look as an empty one: the scheme's
    // label colour and Arial 9. The lower-case h1 lands there too, while H1 gives the bold
    // heading.
    return {
        {"H", c.Heading_FG, f("Comic Sans MS", 14)},
        {"H1", c.Heading_FG, f("Tahoma", 10, true)},
        {"H2", c.Heading_FG, f("Tahoma", 8)},
        {"H3", c.Heading_FG, f("Arial", 10, false, false, true)},
        {"H4", c.Rep_Heading_FG, f("Arial", 10, true, false, true)},
        {"H5", c.Heading_FG, f("Arial", 10)},
        {"T1", c.Heading_FG, f("Arial", 12, true)},
        {"RTSF", c.Heading_FG, f("Tahoma", 8, true)},
        {"RTSF1", RGB(128, 0, 0), f("Tahoma", 8, true)},
        {"RHS", c.Heading_RHS_FG, f("Tahoma", 8)},
        {"RHSB", c.Heading_RHS_FG, f("Tahoma", 9, true)},
        {"RHSBU", c.Heading_RHS_FG, f("Tahoma", 9, true, false, true)},
        {"RHSH", c.Rep_Label1_FG, f("Arial", 10, true, false, true)},
        {"RHSC", c.Heading_FG, f("Tahoma", 8, false, false, true)},
        {"RH", c.Rep_Label_FG, f("Trebuchet MS", 10, true)},
        {"RH1", c.Rep_Label1_FG, f("Arial", 10, true)},
        {"M1", c.Rep_MSG_FG, f("DejaVu Sans", 12, false, true)},
        {"HC", c.CTR_Msg_FG, f("DejaVu Sans", 10, true, true)},
        {"PF", c.Label_FG, f("Courier New", 10)},
        {"BH", c.Heading_FG, f("Tahoma", 12, true)},
        {"HL", c.Rep_Heading_FG, f("Arial", 9)},
        {"SPL", c.SPL_Label_FG, f("Arial", 10)},
        {"SK", RGB(30, 30, 30), f("Tahoma", 7, true, true), c.Grid_BG},
        {"MH", RGB(30, 30, 30), f("Tahoma", 8, true, true), c.Grid_BG},
        {"DT", std::nullopt, std::nullopt},
        {"FHR", c.ReverseCaption_FG, f("Arial", 10, true), c.ReverseCaption_BG},
        {"", c.Label_FG, f("Arial", 9)},
        {"h1", c.Label_FG, f("Arial", 9)}, // codes compare exactly
        {"NV", c.Label_FG, f("Arial", 9)},
    };
}

TEST(LabelCodes, EachCodeGivesItsColourAndFont)
{
    udtColorComponents c = ColorSchemes::GetDefaultColorComponents();
    qint16 type = 0;
    // The palette has to be applied before the rows are built, as they copy its colours. Type 0
    // together with the record's own type 0 gives the palette of type 0.
    SetPalette4CSType(c, type);
    for (const LabelRow &r : labelRows(c)) {
        SCOPED_TRACE(r.tag);
        const LabelStyle style = labelStyle(QString::fromLatin1(r.tag), c, kPresent);
        // Zero in the row stands for the form's back colour; only SK, MH and FHR bring one of
        // their own.
        EXPECT_EQ(style.BackColor, r.back ? r.back : c.BackColor);
        // Two optionals are equal when both are empty or both hold the same value, so this also
        // checks that DT sets no colour.
        EXPECT_EQ(style.ForeColor, r.fore);
        // Has to be an ASSERT, since the lines below read the font from both sides. A mismatch
        // ends the whole test, and the remaining codes are not tried.
        ASSERT_EQ(style.Font.has_value(), r.font.has_value());
        if (r.font) {
            EXPECT_EQ(*style.Font, *r.font) << s(style.Font->Name) << " " << style.Font->Size;
        }
    }
}

// With the standard heading of size 10 the table expects size 8 for RTSF1. Here the heading is 12,
// and the code must leave it at 12.
TEST(LabelCodes, SmallHeadingOnlyShrinksATenPointHeading)
{
    udtColorComponents c = ColorSchemes::GetDefaultColorComponents();
    c.Heading_Font.Size = 12;
    EXPECT_EQ(labelStyle(QStringLiteral("RTSF1"), c, kPresent).Font->Size, 12);
}

// ---------------------------------------------------------------------------------------------------
// The host's keys.

struct HostKeyRow
{
    const char *name;
    qint16 code;
    qint16 shift;
    // True when the key goes to the host, false when it stays with the form.
    bool host;
};

class HostKeys : public ::testing::TestWithParam<HostKeyRow>
{
};

TEST_P(HostKeys, GoToTheHostOrStay)
{
    EXPECT_EQ(IsHostKey(GetParam().code, GetParam().shift), GetParam().host);
}

// Short names for the shift masks in the rows below, where a quoted 'S' is the key code of the
// letter and a bare S is the Shift mask.
constexpr qint16 S = keys::ShiftMask, C = keys::CtrlMask, A = keys::AltMask;

// The rows are best read in groups of one key under different shifts, as the whole combination
// decides. F1 goes to the host alone and with Ctrl but not with Shift; F3 goes with Shift as well.
// M stays with Ctrl or Alt alone and goes with both together, and P stays with Ctrl+Shift until
// Alt is added.
INSTANTIATE_TEST_SUITE_P(
    HandleFormKeyDown, HostKeys,
    ::testing::Values(HostKeyRow{"F1", 112, 0, true}, HostKeyRow{"ShiftF1", 112, S, false}, HostKeyRow{"CtrlF1", 112, C, true},
                      HostKeyRow{"F3", 114, 0, true}, HostKeyRow{"ShiftF3", 114, S, true}, HostKeyRow{"F2", 113, 0, false},
                      HostKeyRow{"AltF2", 113, A, true}, HostKeyRow{"CtrlF4", 115, C, false}, HostKeyRow{"CtrlF5", 116, C, true},
                      HostKeyRow{"AltF9", 120, A, true}, HostKeyRow{"CtrlF10", 121, C, false}, HostKeyRow{"CtrlS", 'S', C, true},
                      HostKeyRow{"CtrlShiftS", 'S', C | S, true}, HostKeyRow{"S", 'S', 0, false}, HostKeyRow{"ShiftS", 'S', S, false},
                      HostKeyRow{"AltV", 'V', A, true}, HostKeyRow{"CtrlJ", 'J', C, false}, HostKeyRow{"CtrlW", 'W', C, false},
                      HostKeyRow{"AltM", 'M', A, false}, HostKeyRow{"CtrlM", 'M', C, false}, HostKeyRow{"CtrlAltM", 'M', C | A, true},
                      HostKeyRow{"CtrlAltH", 'H', C | A, true}, HostKeyRow{"CtrlShiftP", 'P', C | S, false},
                      HostKeyRow{"CtrlAltShiftP", 'P', C | A | S, true}, HostKeyRow{"CtrlDigit", '1', C, false},
                      HostKeyRow{"Escape", 27, 0, false}),
    [](const ::testing::TestParamInfo<HostKeyRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Qt's keys as the host's key codes.

struct QtKeyRow
{
    const char *name;
    // An int and not a Qt::Key, because Qt also reports keys by their character, as with 0x915,
    // for which the enum has no name.
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // The text Qt delivers with the key. It matters for the character alone; the key code is
    // worked out without it.
    QString text;
    qint16 code;
    qint16 shift;
    // The character the key types, or 0 where it types none. It can lie beyond ASCII, as 0x915
    // does.
    int ascii;
};

class QtKeys : public ::testing::TestWithParam<QtKeyRow>
{
};

// The three functions are tested together on one key press, because the key code, the shift sum
// and the character follow different rules and may disagree on the same key.
TEST_P(QtKeys, MapToTheHostsCodes)
{
    const QtKeyRow &r = GetParam();
    EXPECT_EQ(keys::keyCodeOf(r.qtKey, r.modifiers), r.code);
    EXPECT_EQ(keys::shiftState(r.modifiers), r.shift);
    EXPECT_EQ(keys::keyAsciiOf(r.qtKey, r.text, r.modifiers), r.ascii);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// The keypad 5 has code 101 where the main 5 has 53, yet both type character 53. Shift+1 arrives
// from Qt as Key_Exclam and must return to code 49 with character 33. Ctrl+C comes with the text
// "c" and gives 3. Delete and Tab bring a text from Qt and still give no character, while
// Backspace gives 8. A key without a code, like the volume key, gives 0.
INSTANTIATE_TEST_SUITE_P(
    KeyCodes, QtKeys,
    ::testing::Values(
        QtKeyRow{"Letter", Qt::Key_A, kNone, "a", 65, 0, 97}, QtKeyRow{"Capital", Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        QtKeyRow{"CtrlC", Qt::Key_C, Qt::ControlModifier, "c", 67, 2, 3},
        QtKeyRow{"AltF4", Qt::Key_F4, Qt::AltModifier, "", 115, 4, 0},
        QtKeyRow{"CtrlAltShift", Qt::Key_M, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "", 77, 7, 0},
        QtKeyRow{"Digit", Qt::Key_5, kNone, "5", 53, 0, 53}, QtKeyRow{"KeypadDigit", Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53},
        QtKeyRow{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, 13},
        QtKeyRow{"Return", Qt::Key_Return, kNone, "\r", 13, 0, 13}, QtKeyRow{"Escape", Qt::Key_Escape, kNone, "\x1b", 27, 0, 27},
        QtKeyRow{"Backspace", Qt::Key_Backspace, kNone, "\b", 8, 0, 8}, QtKeyRow{"Tab", Qt::Key_Tab, kNone, "\t", 9, 0, 0},
        QtKeyRow{"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", 9, 1, 0},
        QtKeyRow{"F1", Qt::Key_F1, kNone, "", 112, 0, 0}, QtKeyRow{"F12", Qt::Key_F12, kNone, "", 123, 0, 0},
        QtKeyRow{"PageDown", Qt::Key_PageDown, kNone, "", 34, 0, 0}, QtKeyRow{"Down", Qt::Key_Down, kNone, "", 40, 0, 0},
        QtKeyRow{"Delete", Qt::Key_Delete, kNone, "\x7f", 46, 0, 0}, QtKeyRow{"Space", Qt::Key_Space, kNone, " ", 32, 0, 32},
        QtKeyRow{"ShiftedDigit", Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1, 33},
        QtKeyRow{"Minus", Qt::Key_Minus, kNone, "-", 189, 0, 45}, QtKeyRow{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, "-", 109, 0, 45},
        QtKeyRow{"Slash", Qt::Key_Slash, kNone, "/", 191, 0, 47}, QtKeyRow{"Period", Qt::Key_Period, kNone, ".", 190, 0, 46},
        QtKeyRow{"OtherScript", 0x915, kNone, QString::fromUtf8("क"), 231, 0, 0x915},
        QtKeyRow{"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, "", 16, 1, 0},
        QtKeyRow{"MediaKeyHasNoCode", Qt::Key_VolumeUp, kNone, "", 0, 0, 0}),
    [](const ::testing::TestParamInfo<QtKeyRow> &info) { return std::string(info.param.name); });

// Goes from code to Qt key and back. No modifier is passed, so the keypad codes are left out: 101
// comes back only with KeypadModifier.
TEST(KeyCodes, QtKeyOfIsTheInverseForUnshiftedKeys)
{
    // Takes the ends of the ranges for letters (65, 90), digits (48, 57) and function keys (112,
    // 121), along with editing keys and two punctuation codes.
    for (qint16 code : {8, 9, 13, 27, 32, 33, 40, 46, 65, 90, 48, 57, 112, 121, 186, 222})
        EXPECT_EQ(keys::keyCodeOf(keys::qtKeyOf(code), Qt::NoModifier), code) << code;
}

// ---------------------------------------------------------------------------------------------------
// Key strings.

struct KeyStringRow
{
    const char *name;
    QString keys;
    // Each stroke is the key code, the shift sum and the character, in that order, with 0 for no
    // character.
    QList<keys::KeyStroke> strokes;
};

class KeyStrings : public ::testing::TestWithParam<KeyStringRow>
{
};

// The whole list is compared, so a stroke too many, one missing or a wrong order fails as well.
TEST_P(KeyStrings, ReadAsStrokes)
{
    EXPECT_EQ(keys::parseKeyStrokes(GetParam().keys), GetParam().strokes);
}

using K = keys::KeyStroke;

// A +, ^ or % puts Shift, Ctrl or Alt on the next key or on a group in brackets: "+(ab)c" shifts a
// and b but not c, and the characters stay 97 and 98. A capital brings its own Shift, so B is 66
// with shift 1. A number in braces repeats the key, "{DOWN 3}" being three strokes, and braces
// also make a special sign literal: "{+}" types character 43.
INSTANTIATE_TEST_SUITE_P(
    SendKeyStrokes, KeyStrings,
    ::testing::Values(KeyStringRow{"Tab", "{TAB}", {K{9, 0, 0}}}, KeyStringRow{"ShiftTab", "+{TAB}", {K{9, 1, 0}}},
                      KeyStringRow{"Enter", "{ENTER}", {K{13, 0, 13}}}, KeyStringRow{"Tilde", "~", {K{13, 0, 13}}},
                      KeyStringRow{"PageUp", "{PGUP}", {K{33, 0, 0}}}, KeyStringRow{"F10", "{F10}", {K{121, 0, 0}}},
                      KeyStringRow{"LowerCase", "{tab}", {K{9, 0, 0}}},
                      KeyStringRow{"Repeat", "{DOWN 3}", {K{40, 0, 0}, K{40, 0, 0}, K{40, 0, 0}}},
                      KeyStringRow{"Characters", "aB1", {K{65, 0, 97}, K{66, 1, 66}, K{49, 0, 49}}},
                      KeyStringRow{"CtrlC", "^c", {K{67, 2, 0}}}, KeyStringRow{"AltF4", "%{F4}", {K{115, 4, 0}}},
                      KeyStringRow{"LiteralPlus", "{+}", {K{187, 1, 43}}}, KeyStringRow{"LiteralBrace", "{}}", {K{221, 1, 125}}},
                      KeyStringRow{"ShiftOverAGroup", "+(ab)c", {K{65, 1, 97}, K{66, 1, 98}, K{67, 0, 99}}},
                      KeyStringRow{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<KeyStringRow> &info) { return std::string(info.param.name); });

// Each text breaks one rule: a brace left open, an unknown key name, a group left open, a closing
// bracket without its group, a repeat count that is no number, and a lone closing brace. All must
// raise RuntimeError instead of giving the strokes read so far.
TEST(KeyStrings, UnreadableTextsRaise)
{
    for (const char *bad : {"{TAB", "{NOSUCHKEY}", "(ab", "ab)", "{TAB x}", "}"})
        EXPECT_THROW(keys::parseKeyStrokes(QString::fromLatin1(bad)), RuntimeError) << bad;
}

} // namespace
