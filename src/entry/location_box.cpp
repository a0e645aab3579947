/*
 * Text entry that completes against a list widget handed in from outside. A typed character is let
 * through only while some line of the list continues the text, and the key handlers set the code
 * to 0 to use up a key. Enter, or Down with the list closed, checks the entry against the lines,
 * emits EntryDone and moves the focus on. Losing the focus takes over the selected line and, on a
 * forward move, emits ValidateEntry, whose handler may refuse through setValidEntry and so bring
 * the focus back.
 */
#include "entry/location_box.h"

#include "controls/focus_model.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

namespace vendora {

namespace {

// One line of a static list is this high, in 1/1440 inch.
constexpr int kListLineHeight = 350;

// Tried in this order between the text and the next character, so a plain continuation wins over
// one that needs a separator. With NEW-DELHI as the only line, the text NEW and the key D match at
// the hyphen.
const QStringList &separators()
{
    static const QStringList s = {QString(), QStringLiteral(" "), QStringLiteral("."), QStringLiteral("-"),
                                  QStringLiteral("/"), QStringLiteral("\\")};
    return s;
}

} // namespace

LocationBox::LocationBox(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Text1"));
    m_edit->setFrame(false);
    m_edit->setMaxLength(m_maxChar);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // The edit takes the focus on the box's behalf, so the box learns of focus changes only
    // through the event filter.
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
}

LocationBox::~LocationBox() = default;

void LocationBox::setMaxChar(qint16 maxChar)
{
    m_maxChar = maxChar;
    m_edit->setMaxLength(maxChar);
}

void LocationBox::UpdateListBox(QListWidget *list)
{
    // Removes the old list's click handler, and keeps a list that is passed twice from being
    // connected twice.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (!m_list)
        return;
    // The list only shows the choices: the focus stays in the box, a click chooses a line.
    m_list->setFocusPolicy(Qt::NoFocus);
    // A click fills in the text but leaves the list open and emits no EntryDone; Enter or leaving
    // the box finishes the entry.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        controls::guarded([&] {
            selectLine(m_list->row(item));
            m_edit->setText(lineText(m_list->row(item)));
        });
    });
    closeList();
}

QString LocationBox::Text() const
{
    return m_edit->text();
}

void LocationBox::setText(const QString &text)
{
    m_edit->setText(text.left(m_maxChar));
}

void LocationBox::SetFocus()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

bool LocationBox::listOpen() const
{
    return m_list && m_list->isVisible();
}

void LocationBox::InitControl()
{
    m_validEntry = true;
}

void LocationBox::applyLook(const MainModule::TextBoxLook &look)
{
    m_look = look;
    controls::setColour(m_edit, QPalette::Base, look.BackColorWhenNotSelected);
    controls::setColour(m_edit, QPalette::Text, look.ForeColorWhenNotSelected);
    m_edit->setFont(controls::qFont(m_edit->font(), look.Font));
    // The height only grows: a box already taller than the look asks for stays as it is.
    resize(width(), std::max(height(), controls::twipsToPixels(look.Height)));
}

void LocationBox::setValidEntry(bool valid)
{
    // The focus is queued, not set at once, because a ValidateEntry handler may call this while a
    // focus change is still being handled.
    m_validEntry = valid;
    if (!valid && m_edit->isVisible())
        controls::queueFocus(this);
}

// An open list wins over the typed text: with MUM typed and MUMBAI selected, the text becomes
// MUMBAI. Once Escape has closed the list, the typed text stays.
void LocationBox::UpdateTextBoxVals()
{
    if (listOpen() && m_list->currentRow() >= 0)
        m_edit->setText(lineText(m_list->currentRow()));
    closeList();
}

QString LocationBox::lineText(int row) const
{
    const QListWidgetItem *item = m_list ? m_list->item(row) : nullptr;
    return item ? item->text().left(m_maxChar) : QString();
}

// Gives the first matching row, or -1. A prefix search cuts the line to the length of the text, so
// MUM finds MUMBAI. A whole-field search cuts it to m_maxChar: MUM then fails, yet with a limit of
// 5 MUMBA matches, being all the edit can hold. Blank text is turned away first, since an empty
// prefix would fit every line.
int LocationBox::findLine(const QString &text, bool wholeField) const
{
    if (!m_list || text.trimmed().isEmpty())
        return -1;
    const int n = wholeField ? m_maxChar : int(text.size());
    for (int row = 0; row < m_list->count(); ++row)
        if (controls::sameText(m_list->item(row)->text().left(n), text))
            return row;
    return -1;
}

void LocationBox::selectLine(int row)
{
    if (m_list && row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

// Opening the list can change the entry: text that begins no line is cleared and the first line
// selected.
void LocationBox::ShowList()
{
    if (!m_list)
        return;
    const int row = findLine(m_edit->text(), false);
    if (row < 0) {
        m_edit->clear();
        selectLine(0);
    } else {
        selectLine(row);
    }
    m_list->show();
    m_list->raise();
}

void LocationBox::closeList()
{
    if (m_list)
        m_list->hide();
}

// A refused entry opens the list at the line it begins, so a half-typed MUM can be completed by a
// second Enter.
bool LocationBox::validateListEntry()
{
    m_validEntry = findLine(m_edit->text(), true) >= 0 && !m_edit->text().trimmed().isEmpty();
    if (!m_validEntry)
        ShowList();
    return m_validEntry;
}

void LocationBox::leave(bool forward)
{
    if (QWidget *next = controls::nextInTabOrder(window(), this, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void LocationBox::controlKeyDown(qint16 &keyCode, qint16 shift)
{
    // These keys show that the old text is to be edited, so the next character no longer replaces
    // it.
    if (keyCode == keys::Left || keyCode == keys::Right || keyCode == keys::Home || keyCode == keys::End
        || keyCode == keys::Delete || (shift & keys::CtrlMask))
        m_replaceOnType = false;
    if (shift != 0)
        return;
    // A visible list without lines counts as closed, which also keeps the upper bound of the clamp
    // below from falling under 0.
    const bool open = listOpen() && m_list->count() > 0;
    switch (keyCode) {
    case keys::Up:
        if (open)
            selectLine(std::max(0, m_list->currentRow() - 1));
        else
            leave(false);
        keyCode = 0;
        break;
    case keys::Down:
        if (open) {
            selectLine(std::min(m_list->count() - 1, m_list->currentRow() + 1));
        } else if (validateListEntry()) {
            emit EntryDone();
            leave(true);
        }
        keyCode = 0;
        break;
    case keys::PageUp:
    case keys::PageDown:
        if (open) {
            const int step = m_list->count() > 6 ? 6 : m_list->count();
            const int row = m_list->currentRow() + (keyCode == keys::PageUp ? -step : step);
            // With 10 lines, Page Down from row 7 aims at 13 and stops at the last row, 9.
            selectLine(std::clamp(row, 0, m_list->count() - 1));
            keyCode = 0;
        }
        break;
    default:
        break;
    }
}

void LocationBox::controlKeyPress(int &keyAscii)
{
    if (keyAscii == 10) {
        keyAscii = 0;
        return;
    }
    // The first printable character after the focus arrives replaces the old text. This precedes
    // the length check, so a full box can still be typed over.
    if (m_replaceOnType && keyAscii != 13 && keyAscii != 8 && keyAscii >= 32) {
        m_edit->clear();
        m_replaceOnType = false;
    }
    switch (keyAscii) {
    case 27:
        // Escape is used up only when there is a list to close; otherwise its code is left
        // unchanged.
        if (listOpen()) {
            closeList();
            keyAscii = 0;
        }
        return;
    case 13:
        keyAscii = 0;
        // The selected line is taken first, so that the check sees the whole line and not just its
        // typed beginning.
        if (listOpen() && m_list->currentRow() >= 0)
            m_edit->setText(lineText(m_list->currentRow()));
        if (validateListEntry()) {
            emit EntryDone();
            leave(true);
        }
        return;
    case 8: {
        keyAscii = 0;
        const int caret = m_edit->cursorPosition();
        if (caret == 0) {
            leave(false);
            return;
        }
        // Only what stands before the deleted character stays; the list opens on it again.
        m_edit->setText(m_edit->text().left(caret - 1));
        ShowList();
        return;
    }
    default:
        break;
    }
    if (keyAscii < 32)
        return;
    const QString typed = QString(QChar(keyAscii));
    const QString text = m_edit->text();
    if (text.size() >= m_maxChar) {
        keyAscii = 0;
        controls::Beep();
        return;
    }
    for (const QString &separator : separators()) {
        const int row = findLine(text + separator + typed, false);
        if (row < 0)
            continue;
        // The separator goes into the text itself, before the character the key types.
        if (!separator.isEmpty())
            m_edit->setText(text + separator);
        // The lookup took the character as following the text, so the caret must stand at the end
        // before the key types it.
        m_edit->end(false);
        selectLine(row);
        if (!listOpen()) {
            // Not done through ShowList, which would search again without the new character and
            // could select an earlier line.
            m_list->show();
            m_list->raise();
        }
        return;
    }
    keyAscii = 0;
    controls::Beep();
    if (!listOpen())
        ShowList();
}

void LocationBox::gotFocus()
{
    m_replaceOnType = true;
    controls::setColour(m_edit, QPalette::Base, m_look.BackColorWhenSelected);
    controls::setColour(m_edit, QPalette::Text, m_look.ForeColorWhenSelected);
    if (m_list) {
        // Without a set m_maxLines the height is 3 to 6 lines: 2 entries give 3, 4 give 4 and 10
        // give 6.
        const int lines = m_maxLines > 0 ? m_maxLines : (m_list->count() <= 2 ? 3 : std::min(m_list->count(), 6));
        m_list->resize(width(), controls::twipsToPixels(lines * kListLineHeight));
    }
    // Comes after the sizing and before the list opens here, so a directly connected handler can
    // still place the list.
    emit GotFocus();
    if (m_showListAtStartup)
        ShowList();
}

void LocationBox::lostFocus()
{
    // Has to come first, as it completes the text that a ValidateEntry handler will read.
    UpdateTextBoxVals();
    controls::setColour(m_edit, QPalette::Base, m_look.BackColorWhenNotSelected);
    controls::setColour(m_edit, QPalette::Text, m_look.ForeColorWhenNotSelected);
    QWidget *form = window();
    QWidget *next = controls::controlOf(form, QApplication::focusWidget());
    // Only a move to a later control in the still active window is validated; going back,
    // switching windows or entering a control tagged NV leaves the entry unchecked.
    const bool forward = next && next != this && form->isActiveWindow() && controls::TabIndex(next) > m_tabOrder
                         && controls::Tag(next) != QLatin1String("NV");
    if (!forward)
        return;
    // The entry counts as valid unless a handler objects during the signal, so the handler must be
    // connected directly for its answer to be seen below.
    m_validEntry = true;
    emit ValidateEntry();
    if (!m_validEntry) {
        m_replaceOnType = true;
        controls::queueFocus(this);
    }
}

bool LocationBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn)
            controls::guarded([this] { gotFocus(); });
        else if (event->type() == QEvent::FocusOut)
            controls::guarded([this] { lostFocus(); });
    }
    // The base filter does not consume the event, so the edit still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace vendora
