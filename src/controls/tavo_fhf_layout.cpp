#include "controls/tavo_fhf_layout.h"

#include <algorithm>
#include <cmath>

namespace vendora {

TavoFHFLayout::Title TavoFHFLayout::title() const
{
    Title t;
    const int barWidth = width - 2 * px - (showSK && placeSKOnTop ? kPanelWidth : 0);
    t.bar = {px, px, barWidth, kTitleBarHeight};
    const int kept = showMinButton ? kCloseWidth + kMinWidth + kToggleWidth + 240 : kCloseWidth + kToggleWidth + 180;
    t.label = {0, 30, std::max(0, barWidth - kept), kLabelHeight};
    // The panel toggle takes the right edge; the close button stands to its left.
    const int closeLeft = barWidth - (kCloseWidth + 60) - (showSK ? kToggleWidth : 0);
    t.close = {closeLeft, -px, kCloseWidth, kLabelHeight};
    t.closeFrame = {closeLeft - 15, 30, kCloseWidth + 30, kLabelHeight - 30};
    if (showMinButton)
        t.minimise = {closeLeft - kMinWidth - 60, px, kMinWidth, kLabelHeight};
    if (showSK)
        t.toggle = {barWidth - kToggleWidth, px + 25, kToggleWidth, 215};
    return t;
}

TavoFHFLayout::Commands TavoFHFLayout::commands(const Title &title) const
{
    Commands c;
    c.title = title.label;
    const int count = std::min<int>(commandCount, int(commandSlots.size()));
    if (!showCommands || count <= 0)
        return c;
    c.laidOut = true;

    int sum = 0;
    int visible = 0;
    int visibleSum = 0;
    for (int i = 0; i < count; ++i) {
        sum += commandSlots[i].width;
        if (commandSlots[i].visible) {
            ++visible;
            visibleSum += commandSlots[i].width;
        }
    }
    c.fit = !parentKnown || sum <= formWidth * 5.0 / 6.0;
    // With one visible slot there is nothing to share the room with: divide by 1, not by 0.
    const int divisor = std::max(1, visible - 1);
    c.commonWidth = std::min(1340, int(std::floor(width * 2.0 / 3.0 / divisor)) - 90);
    int w = c.fit ? (visible > 0 ? visibleSum / visible : 0) : c.commonWidth;
    w = std::max(0, w / px * px); // whole pixels
    c.title.width = title.label.width - visible * (w + 30);

    // Slot 1 is the ">>" label at the left; the title moves right of it.
    c.labels = QList<TwipRect>(count);
    c.labels[0] = {40, 45, 300, kLabelHeight};
    c.title.left = 390;
    c.title.width -= 90;

    int cursor = title.bar.width - (showMinButton ? kCloseWidth + kMinWidth + 270
                                    : showSK      ? kToggleWidth + kCloseWidth + 130
                                                  : kCloseWidth + 210);
    for (int i = count - 1; i >= 1; --i) {
        if (!commandSlots[i].visible) {
            c.labels[i] = {cursor, 45, 0, kLabelHeight};
            continue;
        }
        const int slotWidth = c.fit ? commandSlots[i].width : c.commonWidth;
        c.labels[i] = {cursor - slotWidth, 45, slotWidth, kLabelHeight};
        cursor = c.labels[i].left - 45;
    }
    c.title.width = std::max(0, c.title.width);
    return c;
}

TavoFHFLayout::Status TavoFHFLayout::status() const
{
    Status s;
    s.bar = {px, height - px - kStatusBarHeight, width - 2 * px, kStatusBarHeight};
    const bool panelBeside = showSK && !placeSKOnTop;
    const int messageWidth = s.bar.width - (panelBeside ? kPanelWidth + 15 : 0);
    s.message = {px, 30, messageWidth, kLabelHeight};
    const int third = messageWidth / 3;
    s.progress = {third - 60, px, third + 120, kStatusBarHeight - px};
    s.track = {60, 2 * px, third, s.progress.height - 4 * px};
    return s;
}

int TavoFHFLayout::progressWidth(double percent, int trackWidth)
{
    if (!std::isfinite(percent))
        return 0;
    const double w = percent * trackWidth / 100.0;
    return int(std::lround(std::clamp(w, 0.0, double(trackWidth))));
}

QString TavoFHFLayout::percentCaption(double percent)
{
    if (!std::isfinite(percent))
        return QStringLiteral("0%");
    return QString::number(qint64(std::floor(percent))) + QLatin1Char('%');
}

} // namespace vendora
