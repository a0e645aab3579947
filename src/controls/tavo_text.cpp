/*
 * Puts the entry rules of TavoTextCore on a real line edit. Three adapters carry the core's
 * requests to the widgets: one for the inner edit, one for a list box and one for an information
 * box, converting between pixels and twips on the way. In the other direction an event filter
 * turns focus and mouse events of the inner edit into core calls, with the matching mouse signals
 * sent after them. Text changes reach the core through a signal connection. The adapters are owned
 * here, while the list and information widgets stay with the form.
 */
#include "controls/tavo_text.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "state/working_state.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <cmath>

namespace vendora {

namespace {

// The inner box. Qt selects the whole text when Tab brings the focus; the entry box instead keeps the
// caret at the start (where leaving put it), and its first typed key replaces the text (ReplaceOnType).
class InnerEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // The base class makes the Tab selection, so it has to run before that selection is
        // dropped.
        QLineEdit::focusInEvent(event);
        // A click chooses its own caret position and keeps it; Tab and focus set by code start at
        // 0.
        if (event->reason() != Qt::MouseFocusReason) {
            deselect();
            setCursorPosition(0);
        }
    }
};

// Buttons outside these three, such as back and forward, give 0, and MouseDown and MouseUp are
// still sent for them.
qint16 buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

// ---- The ports over Qt's widgets

class TavoText::Site : public TavoTextSite
{
public:
    // Only the reference is stored. The methods look up m_edit when they are called, so the site
    // can be built before m_edit exists.
    explicit Site(TavoText &box) : m_box(box) {}

    QString text() const override { return m_box.m_edit->text(); }
    void setText(const QString &text) override
    {
        // QLineEdit::setText moves the caret to the end and drops the selection even for equal
        // text, so unchanged text is not written again.
        if (m_box.m_edit->text() != text)
            m_box.m_edit->setText(text);
    }
    int cursorPosition() const override { return m_box.m_edit->cursorPosition(); }
    void setCursorPosition(int position) override { m_box.m_edit->setCursorPosition(position); }
    int selectionStart() const override { return m_box.m_edit->selectionStart(); }
    int selectionLength() const override { return m_box.m_edit->selectionLength(); }
    void setSelection(int start, int length) override { m_box.m_edit->setSelection(start, length); }
    // The line edit gets no limit of its own: keyPress refuses keys at the limit and
    // UpdateTextBoxVals cuts longer text at commit.
    void setMaxLength(int) override {}
    // isVisible() is also false when a parent is hidden, so a box on a hidden page does not pull
    // the focus back.
    bool innerVisible() const override { return m_box.m_edit->isVisible(); }
    int innerWidth() const override { return controls::pixelsToTwips(m_box.m_edit->width()); }
    void setToolTip(const QString &text) override { m_box.m_edit->setToolTip(text); }
    bool hasPasswordChar() const override { return m_box.m_edit->echoMode() != QLineEdit::Normal; }
    void applyState(qint32 backColor, qint32 foreColor, const udtFont *font) override
    {
        controls::setColour(m_box.m_edit, QPalette::Base, backColor);
        controls::setColour(m_box.m_edit, QPalette::Text, foreColor);
        // A null font or an empty name leaves the font alone. Otherwise family, bold and italic
        // change and the size stays, so a focus change does not alter the size applyLook gave.
        if (font && !font->Name.isEmpty()) {
            QFont f = m_box.m_edit->font();
            f.setFamily(font->Name);
            f.setBold(font->Bold);
            f.setItalic(font->Italic);
            m_box.m_edit->setFont(f);
        }
    }
    void beep() override { controls::Beep(); }
    void sendKeys(const QString &keys, bool wait) override { MainModule::SendKeyStrokes(keys, wait); }
    void keepFocus() override { controls::queueFocus(&m_box); }
    void takeFocus() override { m_box.setFocus(Qt::OtherFocusReason); }
    FocusTarget focusTarget() const override
    {
        FocusTarget t;
        QWidget *form = m_box.window();
        t.control = controls::controlOf(form, QApplication::focusWidget());
        t.tabIndex = controls::TabIndex(t.control);
        t.tag = controls::Tag(t.control);
        // False when another window or program has become active; forwardMove then does not count
        // the move as forward.
        t.formActive = QApplication::activeWindow() == form;
        return t;
    }
    double showCalculator() override { return ws().hostUI().ShowCalculator(m_box.window()); }
    void processEvents() override { QCoreApplication::processEvents(); }
    void raiseChange() override { emit m_box.Change(); }
    void raiseEntryDone() override { emit m_box.EntryDone(); }
    void raiseValidateEntry() override { emit m_box.ValidateEntry(); }
    void raiseGotFocus() override { emit m_box.GotFocus(); }
    void raiseLostFocus() override { emit m_box.LostFocus(); }

private:
    TavoText &m_box;
};

// Holds a bare pointer and does not delete the widget, so the widget has to outlive this adapter
// or be released first with UpdateListBox(nullptr).
class TavoText::ListBox : public TavoTextListBox
{
public:
    explicit ListBox(QListWidget *list) : m_list(list)
    {
        // The box keeps the focus while the list is used: a click picks a line without taking it.
        m_list->setFocusPolicy(Qt::NoFocus);
    }
    QListWidget *widget() const { return m_list; }

    int ListCount() const override { return m_list->count(); }
    QString List(int index) const override
    {
        // item() is null for an index outside the list, which gives an empty string here.
        const QListWidgetItem *item = m_list->item(index);
        return item ? item->text() : QString();
    }
    int ListIndex() const override { return m_list->currentRow(); }
    void setListIndex(int index) override
    {
        // An index of -1 leaves no current row, and there is then no item to scroll to.
        m_list->setCurrentRow(index);
        if (QListWidgetItem *item = m_list->item(index))
            m_list->scrollToItem(item);
    }
    void Clear() override { m_list->clear(); }
    void AddItem(const QString &line, int index) override
    {
        // A negative index appends; others insert before that row.
        if (index < 0)
            m_list->addItem(line);
        else
            m_list->insertItem(index, line);
    }
    // isHidden() reads the list's own flag, so an opened list counts as open even while its form
    // is not on the screen.
    bool Visible() const override { return !m_list->isHidden(); }
    void setVisible(bool visible) override
    {
        if (visible) {
            // The lines may have changed since the height was set, so the size is worked out again
            // before the list appears.
            fitWholeLines();
            m_list->raise();
        }
        m_list->setVisible(visible);
    }
    int Left() const override { return controls::pixelsToTwips(m_list->x()); }
    int Width() const override { return controls::pixelsToTwips(m_list->width()); }
    void setWidth(int width) override { m_list->resize(controls::twipsToPixels(width), m_list->height()); }
    void setHeight(int height) override
    {
        // Kept in twips so that setVisible can fit the list again later.
        m_height = height;
        fitWholeLines();
    }
    void setTag(const QString &tag) override { controls::setTag(m_list, tag); }
    void setToolTip(const QString &text) override { m_list->setToolTip(text); }
    void setForeColor(qint32 colour) override { controls::setColour(m_list, QPalette::Text, colour); }
    void Refresh() override { m_list->update(); }

private:
    // The height asked for, in whole lines of the list's font: the lines of a page are sized for the host's
    // fonts, and a substitute font must not cut the last one in half.
    void fitWholeLines()
    {
        if (m_height <= 0)
            return;
        const int frame = 2 * m_list->frameWidth();
        // An empty list has no row to measure, so the font's height plus 2 pixels stands in for
        // one.
        const int line = m_list->count() > 0 ? m_list->sizeHintForRow(0) : QFontMetrics(m_list->font()).height() + 2;
        const int asked = controls::twipsToPixels(m_height) - frame;
        // Rounds to the nearest whole line, at least one. With 104 pixels asked, a frame of 2 and
        // lines of 16, 102 / 16 is 6.4, so 6 lines give a height of 98; the inner max keeps the
        // divisor above zero.
        const int lines = std::max(1, int(std::lround(double(asked) / std::max(line, 1))));
        m_list->resize(m_list->width(), lines * line + frame);
    }

    QListWidget *m_list;
    int m_height = 0;
};

class TavoText::InfoBox : public TavoTextInfoBox
{
public:
    explicit InfoBox(QPlainTextEdit *box) : m_box(box) {}
    void prepare() override
    {
        m_box->hide();
        // Without a focus policy, a click on the information does not take the focus from the
        // entry and so does not start its leave rules.
        m_box->setFocusPolicy(Qt::NoFocus);
        m_box->setReadOnly(true);
        m_box->resize(m_box->width(), controls::twipsToPixels(1050));
        controls::setTag(m_box, QStringLiteral("AIB"));
        m_box->setFrameShape(QFrame::Box);
        m_box->setFrameShadow(QFrame::Plain);
        m_box->clear();
    }
    bool Visible() const override { return !m_box->isHidden(); }
    void setVisible(bool visible) override
    {
        m_box->setVisible(visible);
        if (visible)
            m_box->raise();
    }
    void setText(const QString &text) override { m_box->setPlainText(text); }
    void setLeft(int left) override { m_box->move(controls::twipsToPixels(left), m_box->y()); }
    int Width() const override { return controls::pixelsToTwips(m_box->width()); }
    void setWidth(int width) override { m_box->resize(controls::twipsToPixels(width), m_box->height()); }
    void setToolTip(const QString &text) override { m_box->setToolTip(text); }
    void setForeColor(qint32 colour) override { controls::setColour(m_box, QPalette::Text, colour); }

private:
    QPlainTextEdit *m_box;
};

// ---- The box

TavoText::TavoText(QWidget *parent) : QWidget(parent), m_site(std::make_unique<Site>(*this))
{
    m_edit = new InnerEdit(this);
    m_edit->setObjectName(QStringLiteral("Text1"));
    m_edit->setFrame(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the control lands on m_edit, which is why the filter watches m_edit for focus
    // events.
    setFocusProxy(m_edit);
    // Follows the creation of m_edit, because the site's methods use it without a null test.
    attachSite(m_site.get());
    controls::setColour(m_edit, QPalette::Base, look().BackColorWhenNotSelected);
    controls::setColour(m_edit, QPalette::Text, look().ForeColorWhenNotSelected);
    m_edit->installEventFilter(this);
    // textChanged also fires for text set by code; the core tells the two apart with
    // m_settingText.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { controls::guarded([this] { textChanged(); }); });
}

// Detaches in the body because the adapters are destroyed right after it, while the TavoTextCore
// base that was given pointers to them still exists.
TavoText::~TavoText()
{
    // The list source and the bound widgets are let go with the box.
    attachSite(nullptr);
}

void TavoText::controlKeyDown(qint16 &keyCode, qint16 shift)
{
    keyDown(keyCode, shift);
}

void TavoText::controlKeyPress(int &keyAscii)
{
    keyPress(keyAscii);
}

void TavoText::applyLook(const MainModule::TextBoxLook &l)
{
    StateLook &s = look();
    s.BackColorWhenSelected = l.BackColorWhenSelected;
    s.ForeColorWhenSelected = l.ForeColorWhenSelected;
    s.BackColorWhenNotSelected = l.BackColorWhenNotSelected;
    s.ForeColorWhenNotSelected = l.ForeColorWhenNotSelected;
    s.BackColorWhenCantChange = l.BackColorWhenCantChange;
    s.ForeColorWhenCantChange = l.ForeColorWhenCantChange;
    s.FontWhenSelected = l.FontWhenSelected;
    s.FontWhenNotSelected = l.FontWhenNotSelected;
    s.FontWhenCantChange = l.FontWhenCantChange;
    m_edit->setFont(controls::qFont(m_edit->font(), l.Font));
    resize(width(), controls::twipsToPixels(l.Height));
    // Comes last because it paints from the look values copied above.
    showState(m_edit->hasFocus());
}

// The core receives the adapter, not the widget. A null widget passes null on, which leaves the
// list kinds without a list.
void TavoText::UpdateListBox(QListWidget *listBox)
{
    m_listBox = listBox ? std::make_unique<ListBox>(listBox) : nullptr;
    TavoTextCore::UpdateListBox(m_listBox.get());
}

QListWidget *TavoText::listWidget() const
{
    return m_listBox ? m_listBox->widget() : nullptr;
}

void TavoText::UpdateTextBoxBt(QPlainTextEdit *textBox)
{
    m_infoBox = textBox ? std::make_unique<InfoBox>(textBox) : nullptr;
    TavoTextCore::UpdateTextBoxBt(m_infoBox.get());
}

int TavoText::SelStart() const
{
    // selectionStart() is -1 without a selection, so the caret stands in for it.
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

void TavoText::setSelStart(int start)
{
    // Moving the caret drops the selection, so the start has to be set before the length: start 2
    // and then length 3 selects positions 2 to 4.
    m_edit->setCursorPosition(start);
}

int TavoText::SelLength() const
{
    return m_edit->selectionLength();
}

void TavoText::setSelLength(int length)
{
    m_edit->setSelection(SelStart(), length);
}

QString TavoText::SelText() const
{
    return m_edit->selectedText();
}

void TavoText::setSelText(const QString &text)
{
    // Replaces the selection, or inserts at the caret without one. It runs without m_settingText,
    // so textChanged treats it like typing and undoes it in a box that cannot be changed.
    m_edit->insert(text);
}

void TavoText::setPasswordChar(const QString &c)
{
    // The character itself is not used; a non-empty one switches to Qt's own password display.
    m_edit->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

qint32 TavoText::BackColor() const
{
    return controls::hostColorValue(m_edit->palette().color(QPalette::Base));
}

void TavoText::setBackColor(qint32 colour)
{
    controls::setColour(m_edit, QPalette::Base, colour);
}

qint32 TavoText::Forecolor() const
{
    return controls::hostColorValue(m_edit->palette().color(QPalette::Text));
}

void TavoText::setForecolor(qint32 colour)
{
    controls::setColour(m_edit, QPalette::Text, colour);
}

qint64 TavoText::hwnd() const
{
    return qint64(reinterpret_cast<quintptr>(m_edit));
}

void TavoText::Refresh()
{
    m_edit->update();
}

// The filter only observes m_edit: it returns false, so the edit handles the event itself after
// the core's rules have run.
bool TavoText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        controls::guarded([this] { gotFocus(); });
        break;
    case QEvent::FocusOut:
        // A context menu of the box is no move; a leave rule that opens a box of the host does not run
        // the leave rule again.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !m_leaving) {
            m_leaving = true;
            lostFocus();
            // Reached even when a leave rule fails, because lostFocus catches its exceptions
            // itself; otherwise later leaves would be ignored.
            m_leaving = false;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(event);
        const qint16 shift = keys::shiftState(m->modifiers());
        // The position is relative to m_edit, which fills the control without margins.
        const QPoint at = m->position().toPoint();
        const int x = controls::pixelsToTwips(at.x());
        const int y = controls::pixelsToTwips(at.y());
        controls::guarded([&] {
            if (event->type() == QEvent::MouseButtonPress) {
                clicked();
                emit MouseDown(buttonOf(m->button()), shift, x, y);
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                clicked();
                emit DblClick();
            } else if (event->type() == QEvent::MouseButtonRelease) {
                mouseUp();
                emit MouseUp(buttonOf(m->button()), shift, x, y);
                if (m->button() == Qt::LeftButton)
                    emit Click();
            } else {
                // Only the left button is reported during a move; with others held the value is 0.
                emit MouseMove(qint16(m->buttons() & Qt::LeftButton ? 1 : 0), shift, x, y);
            }
        });
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace vendora
