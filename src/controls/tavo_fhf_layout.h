#pragma once

#include <QList>
#include <QString>

// The arithmetic of the screen frame's layout, in the form's unit (1/1440 inch), without widgets: where the
// title bar, its label and buttons, the command slots, the status bar and the progress track go, and how
// wide the progress bar is. TavoFHF turns the results into pixels.
namespace vendora {

struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    bool operator==(const TwipRect &) const = default;
};

// One command slot of the title bar (1 to 10).
struct FhfSlot
{
    QString text;
    QString key;
    QString toolTip;
    int width = 1250;
    bool enabled = true;
    bool visible = true;
};

class TavoFHFLayout
{
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kTitleBarHeight = 315;
    static constexpr int kStatusBarHeight = 270;
    static constexpr int kLabelHeight = 240;
    static constexpr int kCloseWidth = 255;
    static constexpr int kMinWidth = 255;
    static constexpr int kToggleWidth = 240;
    static constexpr int kPanelWidth = 1545;
    // The size the frame takes when its form is not known.
    static constexpr int kDesignWidth = 1035;
    static constexpr int kDesignHeight = 630;

    // Inputs. px is one screen pixel in the form's unit.
    int px = 15;
    int width = kDesignWidth;
    int height = kDesignHeight;
    int formWidth = kDesignWidth;
    bool parentKnown = false;
    bool showMinButton = false;
    bool showSK = false;
    bool placeSKOnTop = true;
    bool showCommands = false;
    int commandCount = 0;
    QList<FhfSlot> commandSlots = QList<FhfSlot>(kSlotCount); // slot n at index n - 1

    struct Title
    {
        TwipRect bar;
        TwipRect label;
        TwipRect close;
        TwipRect closeFrame;
        TwipRect minimise;
        TwipRect toggle;
    };
    Title title() const;

    struct Commands
    {
        bool laidOut = false;   // ShowCommands with at least one slot
        bool fit = true;        // the slots keep their own widths
        int commonWidth = 0;    // the width every slot gets when they do not fit
        QList<TwipRect> labels; // slots 1 to commandCount; an invisible slot has width 0
        TwipRect title;         // the title label after the slots took their room
    };
    // The command slots over the title bar of title().
    Commands commands(const Title &title) const;

    struct Status
    {
        TwipRect bar;
        TwipRect message;  // within the bar
        TwipRect progress; // the progress area within the bar
        TwipRect track;    // within the progress area
    };
    Status status() const;

    // The bar's width on a track of the width at the percent (never outside the track).
    static int progressWidth(double percent, int trackWidth);
    // The percentage caption: the whole part of the percent and "%" (33.7 gives "33%").
    static QString percentCaption(double percent);
};

} // namespace vendora
