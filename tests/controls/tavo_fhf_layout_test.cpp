// The frame's layout arithmetic: title, command slots and the progress track, in 1/1440 inch at 15 per
// pixel, without widgets.

#include "controls/tavo_fhf_layout.h"

#include <gtest/gtest.h>

using namespace vendora;

namespace {

// The form is as wide as the frame and its parent counts as known, so the rule whether the slots
// fit applies. A test that needs something else changes the field afterwards.
TavoFHFLayout frameOf(int width, int height)
{
    TavoFHFLayout l;
    l.px = 15;
    l.width = width;
    l.height = height;
    l.formWidth = width;
    l.parentKnown = true;
    return l;
}

TEST(FrameTitle, TheLabelLeavesRoomForTheButtons)
{
    TavoFHFLayout l = frameOf(9000, 6000);
    TavoFHFLayout::Title t = l.title();
    // The bar is set in by one pixel (15) on each side, so 9000 becomes 8970. The widths below are
    // all taken from that figure.
    EXPECT_EQ(t.bar, (TwipRect{15, 15, 9000 - 30, 315}));
    EXPECT_EQ(t.label.width, 8970 - (TavoFHFLayout::kCloseWidth + TavoFHFLayout::kToggleWidth + 180));
    EXPECT_EQ(t.close.left, 8970 - (TavoFHFLayout::kCloseWidth + 60));
    EXPECT_EQ(t.closeFrame.left, t.close.left - 15);

    l.showMinButton = true;
    t = l.title();
    // The minimise button costs the label its own width and 60 more, which turns the 180 above
    // into 240.
    EXPECT_EQ(t.label.width,
              8970 - (TavoFHFLayout::kCloseWidth + TavoFHFLayout::kMinWidth + TavoFHFLayout::kToggleWidth + 240));
    EXPECT_LT(t.minimise.right(), t.close.left);
}

TEST(FrameTitle, APanelOnTopNarrowsTheBar)
{
    TavoFHFLayout l = frameOf(9000, 6000);
    // The panel takes room from the bar only while it is placed on top, which is the default here.
    // With placeSKOnTop off, the bar has its full 8970 again, although showSK is still set.
    l.showSK = true;
    EXPECT_EQ(l.title().bar.width, 8970 - TavoFHFLayout::kPanelWidth);
    l.placeSKOnTop = false;
    EXPECT_EQ(l.title().bar.width, 8970);
}

// widths[0] belongs to slot 1. An empty `visible` shows every slot; otherwise it needs an entry
// for each width, because it is read by the same index.
TavoFHFLayout withSlots(int width, QList<int> widths, QList<bool> visible = {})
{
    TavoFHFLayout l = frameOf(width, 6000);
    l.showCommands = true;
    l.commandCount = int(widths.size());
    for (int i = 0; i < widths.size(); ++i) {
        l.commandSlots[i].width = widths[i];
        l.commandSlots[i].visible = visible.isEmpty() || visible[i];
    }
    return l;
}

TEST(FrameSlots, SlotsThatFitKeepTheirWidths)
{
    // 3 x 1250 = 3750 is at most five sixths of 9000 (7500).
    TavoFHFLayout l = withSlots(9000, {1250, 1250, 1250});
    const auto t = l.title();
    const auto c = l.commands(t);
    ASSERT_TRUE(c.laidOut);
    EXPECT_TRUE(c.fit);
    ASSERT_EQ(c.labels.size(), 3);
    EXPECT_EQ(c.labels[0], (TwipRect{40, 45, 300, 240})); // slot 1 is the ">>" label
    // The slots are laid from right to left: the last one ends at this cursor, and each earlier
    // one ends 45 left of its neighbour. Slot 1 stands apart at the left edge with a fixed 300,
    // whatever width it was given.
    const int cursor = t.bar.width - (TavoFHFLayout::kCloseWidth + 210);
    EXPECT_EQ(c.labels[2].right(), cursor);
    EXPECT_EQ(c.labels[2].width, 1250);
    EXPECT_EQ(c.labels[1].right(), c.labels[2].left - 45);
    // The title starts right of slot 1 and gives up the slots' room: 3 x (1245 + 30), then 90.
    EXPECT_EQ(c.title.left, 390);
    // With these figures the title loses 3 x 1275 + 90 = 3915. It starts 50 past slot 1, whose
    // right edge is at 40 + 300 = 340.
    EXPECT_EQ(c.title.width, t.label.width - 3 * (1245 + 30) - 90);
}

TEST(FrameSlots, SlotsThatDoNotFitShareTwoThirds)
{
    // 5 x 2000 = 10000 is more than five sixths of 9000: every slot gets 6000 / 4 - 90 = 1410, at most 1340.
    TavoFHFLayout l = withSlots(9000, {2000, 2000, 2000, 2000, 2000});
    const auto c = l.commands(l.title());
    EXPECT_FALSE(c.fit);
    EXPECT_EQ(c.commonWidth, 1340);
    EXPECT_EQ(c.labels[4].width, 1340);

    // 6000 wide: 4000 / 4 - 90 = 910.
    TavoFHFLayout narrow = withSlots(6000, {2000, 2000, 2000, 2000, 2000});
    EXPECT_EQ(narrow.commands(narrow.title()).commonWidth, 910);
}

TEST(FrameSlots, OneVisibleSlotThatDoesNotFitDividesByOne)
{
    // Two thirds of 1800, divided by 1 (not by 0, one visible slot less one), less 90.
    TavoFHFLayout l = withSlots(1800, {4000, 1250}, {true, false});
    // The visible 4000 is more than five sixths of 1800 (1500), so the common width applies. It
    // comes to 1110, below the cap of 1340.
    const auto c = l.commands(l.title());
    EXPECT_FALSE(c.fit);
    EXPECT_EQ(c.commonWidth, 1200 - 90);
    EXPECT_EQ(c.labels[1].width, 0); // the invisible slot
}

TEST(FrameSlots, WithoutAParentFormTheSlotsAlwaysFit)
{
    TavoFHFLayout l = withSlots(3000, {5000, 5000});
    // 5000 + 5000 is far more than five sixths of 3000 (2500). Only the unknown parent makes the
    // slots count as fitting.
    l.parentKnown = false;
    EXPECT_TRUE(l.commands(l.title()).fit);
}

TEST(FrameSlots, NoCommandsNoLayout)
{
    TavoFHFLayout l = withSlots(9000, {1250});
    l.showCommands = false;
    EXPECT_FALSE(l.commands(l.title()).laidOut);
    l.showCommands = true;
    l.commandCount = 0;
    EXPECT_FALSE(l.commands(l.title()).laidOut);
}

TEST(FrameProgress, TheTrackIsTheMiddleThirdOfTheStatusLine)
{
    // 9030 less 15 on each side is 9000, so a third comes out as a whole 3000.
    TavoFHFLayout l = frameOf(9030, 6000);
    const auto s = l.status();
    EXPECT_EQ(s.bar, (TwipRect{15, 6000 - 15 - 270, 9000, 270}));
    EXPECT_EQ(s.message.width, 9000);
    // The box reaches 60 beyond the middle third on both sides: it starts at 2940 and is 3120
    // wide. The track lies 60 inside it and so is the exact third.
    EXPECT_EQ(s.progress, (TwipRect{3000 - 60, 15, 3000 + 120, 255}));
    EXPECT_EQ(s.track, (TwipRect{60, 30, 3000, 255 - 60}));
}

struct ProgressRow
{
    double percent;
    int width;
    const char *caption;
};

TEST(FrameProgress, BarWidthAndCaption)
{
    // The widths are for a track of 200. The width is rounded and held between 0 and the track:
    // 33.7 gives 67.4, so 67, and 99.99 gives 200. The caption is cut instead of rounded and has
    // no limits, so 99.99 reads "99%" and 120 reads "120%".
    const ProgressRow rows[] = {
        {0, 0, "0%"}, {33.7, 67, "33%"}, {50, 100, "50%"}, {99.99, 200, "99%"}, {100, 200, "100%"}, {120, 200, "120%"}, {-5, 0, "-5%"},
    };
    for (const ProgressRow &r : rows) {
        SCOPED_TRACE(r.percent);
        EXPECT_EQ(TavoFHFLayout::progressWidth(r.percent, 200), r.width);
        EXPECT_EQ(TavoFHFLayout::percentCaption(r.percent), QString::fromLatin1(r.caption));
    }
}

} // namespace
