/*
 * Builds a form's frame out of child widgets: a title bar with buttons and command slots, a status
 * bar with message and progress, and a shortcut panel. layoutAll passes the form's size in twips
 * to m_layout, and SetTitleControls, SetCommands and SetDefaultStatus place the widgets by the
 * rectangles it returns. The labels have no click signals of their own, so eventFilter watches
 * them, together with the form's resizes, and turns mouse events into signals or window actions.
 * Slot data lives in m_layout and is numbered from 1, while the parallel lists m_slotLabels and
 * m_slotFrames count from 0.
 */
#include "controls/tavo_fhf.h"

#include "controls/focus_model.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

namespace vendora {

namespace {

// The system's scroll-bar colour, which a disabled slot 1 takes as its frame colour.
constexpr qint32 kDisabledSlotFrame = RGB(200, 200, 200);

QLabel *newLabel(QWidget *parent, const QString &name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(alignment);
    // Plain text shows a caption that contains markup characters as it was written.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QFrame *newFrame(QWidget *parent, const QString &name, QFrame::Shape shape = QFrame::NoFrame)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

QFont frameFont(const char *family, double size, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// The close and minimise glyphs: the style's title-bar pictures drawn in the frame's fore colour.
QPixmap glyph(const QStyle *style, QStyle::StandardPixmap which, qint32 colour, int size)
{
    QPixmap pm = style->standardIcon(which).pixmap(size, size);
    QPainter p(&pm);
    // SourceIn keeps the picture's transparency and replaces its colours, so the fill paints the
    // shape of the glyph and not a solid square.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), controls::hostColor(colour));
    return pm;
}

} // namespace

// Creates the widgets first and styles them afterwards: applyFonts and applyColours use the
// members and the slot lists without null checks, so they must run after the last widget exists.
// followParent comes at the end because it can start a full layout.
TavoFHF::TavoFHF(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TavoFHF1"));
    setFocusPolicy(Qt::NoFocus);

    m_titleBar = newFrame(this, QStringLiteral("picTitleBar"));
    m_titleBar->setAutoFillBackground(true);
    m_title = newLabel(m_titleBar, QStringLiteral("lblTitle"));
    m_title->setText(QStringLiteral("  Tavo"));
    m_closeFrame = newFrame(m_titleBar, QStringLiteral("shpClose"), QFrame::Box);
    m_close = newLabel(m_titleBar, QStringLiteral("lblClose"), Qt::AlignCenter);
    m_close->setToolTip(QStringLiteral("Close"));
    m_minimise = newLabel(m_titleBar, QStringLiteral("lblMinimize"), Qt::AlignCenter);
    m_minimise->setToolTip(QStringLiteral("Minimize"));
    m_minimise->hide();
    m_toggle = newLabel(m_titleBar, QStringLiteral("lblSKToggle"), Qt::AlignCenter);
    m_toggle->setToolTip(QStringLiteral("Shortcut Keys"));
    m_toggle->setText(QStringLiteral("<<"));
    m_toggle->hide();
    for (int i = 1; i <= TavoFHFLayout::kSlotCount; ++i) {
        auto *label = newLabel(m_titleBar, QStringLiteral("lblCommand%1").arg(i), Qt::AlignCenter);
        // The slot's outline lies over its label and lets the clicks through to it.
        auto *frame = newFrame(m_titleBar, QStringLiteral("shpCommand%1").arg(i), QFrame::Box);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->hide();
        label->hide();
        label->installEventFilter(this);
        m_slotFrames.append(frame);
        m_slotLabels.append(label);
    }
    for (QLabel *l : {m_title, m_close, m_minimise, m_toggle})
        l->installEventFilter(this);
    m_titleBar->installEventFilter(this);
    m_closeFrame->hide();

    m_statusBar = newFrame(this, QStringLiteral("picStatusBar"));
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->installEventFilter(this);
    m_message = newLabel(m_statusBar, QStringLiteral("lblMsg"));
    m_message->installEventFilter(this);
    m_progressArea = newFrame(m_statusBar, QStringLiteral("picProgress"));
    m_track = newFrame(m_progressArea, QStringLiteral("picTrack"), QFrame::Box);
    m_track->setAutoFillBackground(true);
    m_trackPercent = newLabel(m_track, QStringLiteral("lblPercent"), Qt::AlignCenter);
    m_bar = newFrame(m_track, QStringLiteral("picBar"));
    m_bar->setAutoFillBackground(true);
    // A child of the bar, not of the track, so the bar's edge clips it; SetDefaultStatus explains
    // the effect.
    m_barPercent = newLabel(m_bar, QStringLiteral("lblPercentBar"), Qt::AlignCenter);
    // The explicit list type is needed because frames and labels are mixed here.
    for (QWidget *w : std::initializer_list<QWidget *>{m_track, m_trackPercent, m_bar, m_barPercent})
        w->installEventFilter(this);
    m_progressArea->hide();

    m_progressMessage = newLabel(this, QStringLiteral("lblProgressMsg"), Qt::AlignCenter);
    m_progressMessage->setAutoFillBackground(true);
    m_progressMessage->hide();

    m_panel = newFrame(this, QStringLiteral("picSK"), QFrame::Box);
    m_panel->setAutoFillBackground(true);
    auto *panelCaption = newLabel(m_panel, QStringLiteral("lblSKCaption"), Qt::AlignCenter);
    panelCaption->setText(QStringLiteral("Shortcut Keys"));
    auto *calc1 = newLabel(m_panel, QStringLiteral("lblCalc1"), Qt::AlignCenter);
    auto *calc2 = newLabel(m_panel, QStringLiteral("lblCalc2"), Qt::AlignCenter);
    m_panelLabels = {panelCaption, calc1, calc2};
    m_panel->hide();

    setStatusText(m_statusText);
    applyFonts();
    applyColours();
    followParent();
}

TavoFHF::~TavoFHF() = default;

// ---- title and status

QString TavoFHF::Title() const
{
    return m_title->text();
}

void TavoFHF::setTitle(const QString &title)
{
    // Trimming before the two-space indent is added keeps the indent from growing when a value
    // read from Title() is set again: "  Orders" becomes "Orders" and then "  Orders" once more.
    m_title->setText(QStringLiteral("  ") + title.trimmed());
}

Qt::Alignment TavoFHF::TitleAlignment() const
{
    return m_title->alignment();
}

void TavoFHF::setTitleAlignment(Qt::Alignment alignment)
{
    m_title->setAlignment(alignment);
}

void TavoFHF::setStatusText(const QString &text)
{
    m_statusText = text;
    m_message->setText(text);
}

void TavoFHF::SaveStatusText()
{
    // A blank text is not saved, so a second call in a row keeps the text saved by the first.
    if (m_statusText.trimmed().isEmpty())
        return;
    m_savedStatusText = m_statusText;
    setStatusText(QString());
}

void TavoFHF::RestoreStatusText()
{
    // A text set since the save wins over the saved one. The saved text is not cleared, so it can
    // be restored again later.
    if (!m_savedStatusText.isEmpty() && m_statusText.trimmed().isEmpty())
        setStatusText(m_savedStatusText);
}

// ---- progress

void TavoFHF::StartAnimation()
{
    // Without a bar the message label itself carries the progress texts, so it has to be visible.
    if (!m_showProgressBar) {
        m_message->show();
        return;
    }
    m_message->hide();
    m_progressArea->show();
    m_percent = 0;
    m_bar->resize(0, m_bar->height());
    m_trackPercent->setText(QStringLiteral("0%"));
    m_barPercent->setText(QStringLiteral("0%"));
    const TavoFHFLayout::Status s = m_layout.status();
    // This label belongs to the control and not to the status bar, so it can sit one label height
    // above the bar, over the form's area. That is also why it takes the form's window colour when
    // there is a form.
    place(m_progressMessage, {s.bar.left, s.bar.top - TavoFHFLayout::kLabelHeight, s.bar.width, TavoFHFLayout::kLabelHeight});
    controls::setBackColour(m_progressMessage, m_parentForm ? controls::hostColorValue(m_parentForm->palette().color(QPalette::Window))
                                                            : m_statusBackColor);
    m_progressMessage->setVisible(m_showProgressMsg);
}

void TavoFHF::UpdateProgressBar(double percent, const QString &message)
{
    if (m_showProgressBar) {
        // Kept so that SetDefaultStatus can size the bar again when the form is resized during a
        // run.
        m_percent = percent;
        m_bar->resize(TavoFHFLayout::progressWidth(percent, m_track->width()), m_track->height());
        const QString caption = TavoFHFLayout::percentCaption(percent);
        m_trackPercent->setText(caption);
        m_barPercent->setText(caption);
        if (m_showProgressMsg)
            m_progressMessage->setText(message);
    } else if (m_showProgressMsg) {
        // Goes to the label alone: m_statusText keeps the earlier text, so SaveStatusText and
        // RestoreStatusText do not see progress messages.
        m_message->setText(message);
    }
    // A loop that reports its progress keeps the screen alive: this is where a Quit click gets through.
    QCoreApplication::processEvents();
}

void TavoFHF::EndAnimation()
{
    // With no bar nothing was swapped in, and the last progress message stays in the label.
    if (!m_showProgressBar)
        return;
    m_message->show();
    m_progressArea->hide();
    m_percent = 0;
    m_bar->resize(0, m_bar->height());
    m_trackPercent->clear();
    m_barPercent->clear();
    m_progressMessage->hide();
}

bool TavoFHF::progressShown() const
{
    // Asks for the area's own hidden flag, so the answer does not depend on whether the form is on
    // screen.
    return !m_progressArea->isHidden();
}

QString TavoFHF::progressCaption() const
{
    return m_trackPercent->text();
}

int TavoFHF::progressBarWidth() const
{
    return m_bar->width();
}

void TavoFHF::SetSKLabelsControlState(bool state)
{
    for (QLabel *l : m_panelLabels)
        l->setEnabled(state);
    // Shows the panel's new state before slot 1 changes. Waiting events are handled here too, so
    // other handlers may run before this method goes on.
    QCoreApplication::processEvents();
    if (QLabel *first = slotLabel(1)) {
        // Slot 1 shows only where the slots are laid out; elsewhere it would be an empty label on the title.
        first->setVisible(m_layout.showCommands && m_layout.commandCount > 0);
        first->setEnabled(state);
        controls::setForeColour(m_slotFrames.first(), state ? m_foreColor : kDisabledSlotFrame);
    }
    QCoreApplication::processEvents();
    m_skLabelState = state;
}

// ---- colours and fonts

void TavoFHF::setBackColor(qint32 colour)
{
    m_backColor = colour;
    applyColours();
}

void TavoFHF::setForecolor(qint32 colour)
{
    m_foreColor = colour;
    applyColours();
}

void TavoFHF::setStatusBackColor(qint32 colour)
{
    m_statusBackColor = colour;
    applyColours();
}

void TavoFHF::setStatusForeColor(qint32 colour)
{
    m_statusForeColor = colour;
    // Also puts the border back to black, so a border colour of its own must be set after this
    // call.
    m_borderColor = 0;
    applyColours();
}

void TavoFHF::setProgressBarColor(qint32 colour)
{
    m_barColor = colour;
    applyColours();
}

void TavoFHF::setProgressTrackColor(qint32 colour)
{
    m_trackColor = colour;
    applyColours();
}

void TavoFHF::setBorderColor(qint32 colour)
{
    m_borderColor = colour;
    update();
}

void TavoFHF::SetBorderColor(const QString &colour)
{
    // Text that is not a plain decimal number converts to 0, which is black.
    setBorderColor(colour.trimmed().toInt());
}

// Pushes the stored colours into the widgets. The colour setters store a value and come here, so a
// new coloured widget needs its line in this method to follow later changes.
void TavoFHF::applyColours()
{
    using controls::setBackColour;
    using controls::setForeColour;
    setBackColour(m_titleBar, m_backColor);
    for (QLabel *l : {m_title, m_close, m_minimise, m_toggle}) {
        setBackColour(l, m_backColor);
        setForeColour(l, m_foreColor);
    }
    setForeColour(m_closeFrame, m_foreColor);
    for (QLabel *l : m_slotLabels) {
        setBackColour(l, m_backColor);
        setForeColour(l, m_foreColor);
    }
    for (QFrame *f : m_slotFrames)
        setForeColour(f, m_statusForeColor);
    const int glyphSize = std::max(8, controls::twipsToPixels(TavoFHFLayout::kLabelHeight) - 2);
    // The glyphs are pictures that a palette change does not recolour, so they are drawn anew with
    // the current fore colour.
    m_close->setPixmap(glyph(style(), QStyle::SP_TitleBarCloseButton, m_foreColor, glyphSize));
    m_minimise->setPixmap(glyph(style(), QStyle::SP_TitleBarMinButton, m_foreColor, glyphSize));

    setBackColour(m_statusBar, m_statusBackColor);
    setBackColour(m_message, m_statusBackColor);
    setForeColour(m_message, m_statusForeColor);
    setForeColour(m_progressMessage, m_statusForeColor);
    setBackColour(m_track, m_trackColor);
    setForeColour(m_track, m_barColor);
    // The two percent captions use opposite colours: the bar's colour over the bare track, the
    // track's colour over the filled bar.
    setForeColour(m_trackPercent, m_barColor);
    setBackColour(m_bar, m_barColor);
    setForeColour(m_barPercent, m_trackColor);
    setBackColour(m_panel, m_statusBackColor);
    for (QLabel *l : m_panelLabels)
        setForeColour(l, RGB(30, 30, 30));
    update();
}

QFont TavoFHF::TitleFont() const
{
    return m_title->font();
}

void TavoFHF::setFrameFont(const QFont &font)
{
    // The frame keeps its own fonts whatever it is given, as the host's frame does.
    (void)font;
    applyFonts();
    layoutAll();
}

void TavoFHF::applyFonts()
{
    m_title->setFont(frameFont("Tahoma", 10, true));
    const QFont small = frameFont("Tahoma", 8, true);
    for (QLabel *l : m_slotLabels)
        l->setFont(small);
    // Slot 1 holds an arrow sign and gets its own font; this must come after the loop, which sets
    // the common one.
    m_slotLabels.first()->setFont(frameFont("Arial", 8, false));
    for (QLabel *l : {m_message, m_trackPercent, m_barPercent, m_toggle})
        l->setFont(small);
    m_progressMessage->setFont(frameFont("Tahoma", 8.25, true));
    for (QLabel *l : m_panelLabels)
        l->setFont(small);
}

// ---- visibility

void TavoFHF::setShowBorder(bool on)
{
    m_showBorder = on;
    update();
}

void TavoFHF::setShowTitleBar(bool on)
{
    m_showTitleBar = on;
    // Hides or shows the bar without a new layout, so the other parts stay where they are.
    // paintEvent also reads the flag and leaves out the dividing line.
    m_titleBar->setVisible(on);
}

void TavoFHF::setShowStatusBar(bool on)
{
    m_showStatusBar = on;
    m_statusBar->setVisible(on);
}

void TavoFHF::setShowMinButton(bool on)
{
    // The flag is kept in m_layout because SetTitleControls reads it again at each layout and sets
    // the label's visibility from it.
    m_layout.showMinButton = on;
    m_minimise->setVisible(on);
    layoutAll();
}

void TavoFHF::setEnableSKPanel(bool on)
{
    // This does more than grey the panel's labels: while the state is off, commandClicked emits no
    // CommandClick.
    m_skPanelState = on;
    for (QLabel *l : m_panelLabels)
        l->setEnabled(on);
}

// ---- command slots

FhfSlot *TavoFHF::slot(int index)
{
    // Slots are numbered from 1, and a number out of range gives null. The property getters then
    // return an empty or zero value and the setters do nothing, so callers need not check the
    // index.
    return index >= 1 && index <= TavoFHFLayout::kSlotCount ? &m_layout.commandSlots[index - 1] : nullptr;
}

const FhfSlot *TavoFHF::slot(int index) const
{
    return index >= 1 && index <= TavoFHFLayout::kSlotCount ? &m_layout.commandSlots[index - 1] : nullptr;
}

QLabel *TavoFHF::slotLabel(int index) const
{
    return index >= 1 && index <= m_slotLabels.size() ? m_slotLabels[index - 1] : nullptr;
}

QString TavoFHF::CommandText(int index) const
{
    const FhfSlot *s = slot(index);
    return s ? s->text : QString();
}

// Stores the text without touching the label; it appears when SetCommands next runs applySlot. The
// key, tool tip and width setters store in the same way.
void TavoFHF::setCommandText(int index, const QString &text)
{
    if (FhfSlot *s = slot(index))
        s->text = text;
}

QString TavoFHF::CommandKey(int index) const
{
    const FhfSlot *s = slot(index);
    return s ? s->key : QString();
}

void TavoFHF::setCommandKey(int index, const QString &key)
{
    if (FhfSlot *s = slot(index))
        s->key = key;
}

QString TavoFHF::CommandToolTipText(int index) const
{
    const FhfSlot *s = slot(index);
    return s ? s->toolTip : QString();
}

void TavoFHF::setCommandToolTipText(int index, const QString &text)
{
    if (FhfSlot *s = slot(index))
        s->toolTip = text;
}

int TavoFHF::CommandWidth(int index) const
{
    const FhfSlot *s = slot(index);
    return s ? s->width : 0;
}

void TavoFHF::setCommandWidth(int index, int width)
{
    if (FhfSlot *s = slot(index))
        s->width = width;
}

bool TavoFHF::EnableCommand(int index) const
{
    const FhfSlot *s = slot(index);
    return s && s->enabled;
}

void TavoFHF::setEnableCommand(int index, bool on)
{
    if (FhfSlot *s = slot(index)) {
        s->enabled = on;
        // Takes effect at once, unlike the text. A valid slot has a label, since the constructor
        // makes one for each slot number.
        slotLabel(index)->setEnabled(on);
    }
}

bool TavoFHF::VisibleCommand(int index) const
{
    const FhfSlot *s = slot(index);
    return s && s->visible;
}

void TavoFHF::setVisibleCommand(int index, bool on)
{
    if (FhfSlot *s = slot(index)) {
        s->visible = on;
        // A slot that is not laid out now just stores the flag, and SetCommands reads it later.
        // Showing the label here would put it at a place no layout has given it.
        if (m_layout.showCommands && index <= m_layout.commandCount) {
            slotLabel(index)->setVisible(on);
            m_slotFrames[index - 1]->setVisible(on);
        }
    }
}

int TavoFHF::GetCommandIndex(const QString &key) const
{
    // Unused slots may have an empty key, so a blank search must not be compared with them. The
    // result 0 means not found; when two slots share a key the lower number is returned.
    if (key.trimmed().isEmpty())
        return 0;
    for (int i = 1; i <= TavoFHFLayout::kSlotCount; ++i)
        if (controls::sameText(CommandKey(i), key))
            return i;
    return 0;
}

// Copies a slot's stored state to its label. The index must be valid, since neither pointer is
// checked.
void TavoFHF::applySlot(int index)
{
    QLabel *label = slotLabel(index);
    const FhfSlot &s = *slot(index);
    label->setEnabled(s.enabled);
    // Slot 1 shows the arrow whatever text was stored for it.
    label->setText(index == 1 ? QStringLiteral(">>") : s.text);
    label->setToolTip(s.toolTip);
}

void TavoFHF::commandClicked(int index)
{
    const FhfSlot *s = slot(index);
    // CommandRunning blocks a second command while one is at work. A handler that calls
    // UpdateProgressBar lets waiting clicks through, and without the flag such a click would start
    // a command inside the first.
    if (!s || !s->enabled || !s->visible || CommandRunning)
        return;
    CommandRunning = true;
    if (m_skPanelState) {
        // A local copy, so the slot's stored key stays the same whatever the handler does with its
        // argument.
        QString key = s->key;
        controls::guarded([&] { emit CommandClick(key); });
    }
    // Reached after a failing handler as well, because guarded stops the error; otherwise the
    // slots would stay blocked.
    CommandRunning = false;
}

// ---- layout

int TavoFHF::toPixels(int twips) const
{
    return controls::twipsToPixels(twips);
}

// Places a widget from a rectangle in twips, relative to the widget's parent. At 15 twips to the
// pixel, {300, 30, 600, 240} becomes position 20, 2 and size 40 by 16. A negative size, which a
// very small form can produce, becomes 0.
void TavoFHF::place(QWidget *w, const TwipRect &r, int dx, int dy) const
{
    w->setGeometry(toPixels(r.left + dx), toPixels(r.top + dy), std::max(0, toPixels(r.width)), std::max(0, toPixels(r.height)));
}

// Attaches the frame to its parent, provided that parent is a window; inside any other widget the
// frame has no form. The constructor and each change of parent come here, and an unchanged form
// needs no work.
void TavoFHF::followParent()
{
    QWidget *p = parentWidget();
    QWidget *form = p && p->isWindow() ? p : nullptr;
    if (form == m_parentForm)
        return;
    // The old form must stop sending its events here, since eventFilter handles form events for
    // the current one.
    if (m_parentForm)
        m_parentForm->removeEventFilter(this);
    m_parentForm = form;
    if (form) {
        form->installEventFilter(this);
        // The frame covers the whole form, so it has to lie under the form's other controls or it
        // would hide them and take their clicks.
        lower();
    }
    layoutAll();
}

void TavoFHF::SetTitleControls()
{
    const TavoFHFLayout::Title t = m_layout.title();
    place(m_titleBar, t.bar);
    place(m_title, t.label);
    place(m_close, t.close);
    place(m_closeFrame, t.closeFrame);
    place(m_minimise, t.minimise);
    place(m_toggle, t.toggle);
    m_minimise->setVisible(m_layout.showMinButton);
    m_toggle->setVisible(m_layout.showSK);
    // Comes last because it may move the title label placed above and clear its text.
    SetCommands();
}

// Lays the command slots over the title bar from the stored slot data. When the layout gives no
// slots it returns early, and the title keeps its text and place.
void TavoFHF::SetCommands()
{
    const TavoFHFLayout::Title t = m_layout.title();
    const TavoFHFLayout::Commands c = m_layout.commands(t);
    if (!c.laidOut)
        return;
    for (int i = 1; i <= TavoFHFLayout::kSlotCount; ++i) {
        QLabel *label = slotLabel(i);
        QFrame *frame = m_slotFrames[i - 1];
        // Slot numbers beyond the laid-out count are hidden, so lowering the count removes labels
        // shown before.
        if (i > c.labels.size()) {
            label->hide();
            frame->hide();
            continue;
        }
        const TwipRect r = c.labels[i - 1];
        place(label, r);
        // The outline starts at a fixed 30 twips from the top of the title bar, and slot 1 has a
        // fixed width of 300 twips, which is 20 pixels at 15 twips to the pixel.
        place(frame, {r.left, 30, i == 1 ? 300 : r.width, r.height + 30});
        applySlot(i);
        const bool visible = i == 1 || slot(i)->visible;
        label->setVisible(visible);
        frame->setVisible(visible);
    }
    place(m_title, c.title);
    // The slots take the title's room, so its text goes. The empty label still receives the
    // presses that move the form.
    m_title->clear();
    // Must follow the loop: applySlot sets slot 1 by its own enabled flag and would undo this.
    if (m_databaseClosed) {
        slotLabel(1)->setEnabled(false);
        controls::setForeColour(m_slotFrames.first(), kDisabledSlotFrame);
    }
}

void TavoFHF::SetDefaultStatus()
{
    const TavoFHFLayout::Status s = m_layout.status();
    place(m_statusBar, s.bar);
    place(m_message, s.message);
    place(m_progressArea, s.progress);
    place(m_track, s.track);
    // The width is taken from the track just placed, so the track has to be set first. Using the
    // stored percent keeps a running progress bar right after a resize.
    m_bar->setGeometry(0, 0, TavoFHFLayout::progressWidth(m_percent, m_track->width()), m_track->height());
    m_trackPercent->setGeometry(m_track->rect());
    // Both captions get the full track area, although this one sits inside the narrower bar. They
    // therefore lie exactly on each other, and the bar's edge cuts this one off, so a number half
    // covered by the bar changes colour at that edge.
    m_barPercent->setGeometry(m_track->rect());
    const bool panelBeside = m_layout.showSK && !m_layout.placeSKOnTop;
    m_panel->setVisible(panelBeside || (m_layout.showSK && m_layout.placeSKOnTop));
    // isVisibleTo asks whether the panel would show together with the control, so it is placed
    // correctly even before the form is on screen.
    if (m_panel->isVisibleTo(this))
        place(m_panel, {m_layout.width - TavoFHFLayout::kPanelWidth - m_layout.px, TavoFHFLayout::kTitleBarHeight + m_layout.px,
                        TavoFHFLayout::kPanelWidth, m_layout.height - TavoFHFLayout::kTitleBarHeight - TavoFHFLayout::kStatusBarHeight - 2 * m_layout.px});
}

// Recomputes the whole frame. The order matters: the control is sized first, then m_layout gets
// its measures in twips, and after that the placing methods ask it for rectangles. With no form
// the control takes its design size.
void TavoFHF::layoutAll()
{
    m_layout.px = controls::twipsPerPixel();
    if (m_parentForm) {
        setGeometry(0, 0, m_parentForm->width(), m_parentForm->height());
        m_layout.parentKnown = true;
        m_layout.formWidth = controls::pixelsToTwips(m_parentForm->width());
    } else {
        resize(toPixels(TavoFHFLayout::kDesignWidth), toPixels(TavoFHFLayout::kDesignHeight));
        m_layout.parentKnown = false;
    }
    m_layout.width = controls::pixelsToTwips(width());
    m_layout.height = controls::pixelsToTwips(height());
    SetTitleControls();
    SetDefaultStatus();
    update();
}

int TavoFHF::GetSKHeight() const
{
    // In twips, by the same sum that SetDefaultStatus uses for the panel, so the two must change
    // together. It can be negative on a very low form, where place would use 0.
    return m_layout.height - TavoFHFLayout::kTitleBarHeight - TavoFHFLayout::kStatusBarHeight - 2 * m_layout.px;
}

int TavoFHF::GetProgressBarMaxWidth() const
{
    return m_layout.status().track.width;
}

int TavoFHF::GetProgressBarHeight() const
{
    return m_layout.status().track.height;
}

int TavoFHF::GetProgressBarLeft() const
{
    const TavoFHFLayout::Status s = m_layout.status();
    // The three rectangles are nested, each relative to the one around it, so their left edges add
    // up to a position within the control.
    return s.bar.left + s.progress.left + s.track.left;
}

int TavoFHF::GetProgressBarTop() const
{
    const TavoFHFLayout::Status s = m_layout.status();
    return s.bar.top + s.progress.top + s.track.top;
}

int TavoFHF::GetSKLeft() const
{
    return m_layout.width - TavoFHFLayout::kPanelWidth - m_layout.px;
}

int TavoFHF::GetSKBottom() const
{
    // Equals the panel's top plus GetSKHeight. With a height of 6000, bars of 300 and a pixel of
    // 15, the top is 315 and the panel height 5370, which gives 5685, as does 6000 - 300 - 15.
    return m_layout.height - TavoFHFLayout::kStatusBarHeight - m_layout.px;
}

// ---- the form's events

void TavoFHF::parentKeyDown(qint16 &keyCode, qint16 shift)
{
    if (keyCode == keys::F4 && (shift & keys::AltMask) && !DontCloseOnAltF4) {
        // Set to 0 before closing, which ends the key here. With DontCloseOnAltF4 set, the key
        // goes on unchanged.
        keyCode = 0;
        if (m_parentForm)
            m_parentForm->close();
    }
}

void TavoFHF::parentLoaded()
{
    if (DontChangeMousePointer)
        return;
    // Qt stacks override cursors and each restore removes one, so the loop runs until none is
    // left, including those set elsewhere in the program.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool TavoFHF::event(QEvent *e)
{
    // Qt sends this after setParent, so a frame moved to another form follows that form's size
    // from then on.
    if (e->type() == QEvent::ParentChange)
        followParent();
    return QWidget::event(e);
}

bool TavoFHF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parentForm) {
        // A minimised form has no useful size, so the last layout is kept. The event itself always
        // goes on to the form.
        if (event->type() == QEvent::Resize && !m_parentForm->isMinimized())
            layoutAll();
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    // Qt sends the release to the widget that was pressed, even when the mouse has moved off it.
    // Checking the position lets the user cancel a click by dragging away before letting go.
    const bool inside = w && w->rect().contains(mouse->position().toPoint());

    if (type == QEvent::MouseButtonDblClick) {
        if (watched == m_titleBar || watched == m_title || watched == m_statusBar || watched == m_message)
            controls::guarded([&] { emit DblClick(); });
        else if (watched == m_track || watched == m_trackPercent || watched == m_bar || watched == m_barPercent)
            controls::guarded([&] { emit ProgressBarDblClick(); });
        return false;
    }

    // A watched object that is not a label casts to null, which is not in the list, so the index
    // is -1 and the later checks go on.
    const qsizetype slotIndex = m_slotLabels.indexOf(qobject_cast<QLabel *>(watched));
    if (slotIndex >= 0) {
        // A pressed look: the frame goes while the button is down.
        m_slotFrames[slotIndex]->setVisible(type == QEvent::MouseButtonRelease && VisibleCommand(int(slotIndex) + 1));
        if (type == QEvent::MouseButtonRelease && inside && mouse->button() == Qt::LeftButton)
            commandClicked(int(slotIndex) + 1);
        // Stops the event here, so it does not pass from the label to the title bar beneath it.
        return true;
    }
    if (watched == m_close || watched == m_minimise) {
        if (type == QEvent::MouseButtonRelease && inside && mouse->button() == Qt::LeftButton && m_parentForm) {
            if (watched == m_close)
                m_parentForm->close();
            else
                m_parentForm->showMinimized();
        }
        return true;
    }
    if (watched == m_toggle) {
        if (type == QEvent::MouseButtonRelease && inside) {
            // Flips the panel, after which the sign is chosen from the new state: a hidden panel
            // becomes visible and the sign turns to ">>".
            m_panel->setVisible(m_panel->isHidden());
            m_toggle->setText(m_panel->isHidden() ? QStringLiteral("<<") : QStringLiteral(">>"));
            controls::guarded([&] { emit SKClick(); });
        }
        return true;
    }
    if (watched == m_title && type == QEvent::MouseButtonPress && m_parentForm && !m_parentForm->isMaximized()) {
        AllowDrag = true;
        // The window system does the moving, and it needs the press that is still going on. A
        // maximised form is left out by the condition above.
        if (mouse->button() == Qt::LeftButton)
            if (QWindow *window = m_parentForm->windowHandle())
                window->startSystemMove();
        return true;
    }
    if (watched == m_message && type == QEvent::MouseButtonRelease && inside) {
        // The handler gets a local 0, and a change it makes to it is not read back.
        qint16 index = 0;
        controls::guarded([&] { emit StatusCommandClick(index); });
        return true;
    }
    return false;
}

void TavoFHF::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_showBorder)
        return;
    QPainter p(this);
    p.setPen(controls::hostColor(m_borderColor));
    // An outline one pixel wide reaches one pixel past the rectangle's size, hence the -1. For a
    // control of 200 by 100 the lines fall on columns 0 and 199 and rows 0 and 99; without it the
    // right and bottom lines would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // bottom() is the bar's last row, so a bar at the top with 20 rows ends at 19 and the line is
    // drawn on row 20, where the bar does not cover it. The status bar's line likewise lies one
    // row above its top.
    if (m_showTitleBar && !m_titleBar->isHidden())
        p.drawLine(0, m_titleBar->geometry().bottom() + 1, width(), m_titleBar->geometry().bottom() + 1);
    if (m_showStatusBar && !m_statusBar->isHidden())
        p.drawLine(0, m_statusBar->geometry().top() - 1, width(), m_statusBar->geometry().top() - 1);
}

} // namespace vendora
