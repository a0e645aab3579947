/*
 * Runs the key presses and releases of a previewing form through the form's and the focused
 * control's handlers before Qt's widget may act on them. eventFilter picks the events that count
 * and hands them to keyPress or keyRelease, where a true result ends the key and a false one lets
 * Qt deliver it. typeInstead sends a replacement character, with a file-wide flag that keeps it
 * from being previewed again. sendKey makes up events that take the same path, except for Tab,
 * which moves the focus directly.
 */
#include "controls/key_preview.h"

#include "controls/focus_model.h"
#include "controls/host_calls.h"
#include "controls/screen_form.h"
#include "controls/tavo_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace vendora {

namespace {

QPointer<KeyPreview> g_filter;
// Set while a replaced character is typed: that key event is not previewed a second time.
bool g_typingInstead = false;

// The test is on the widget's own top-level window, so keys typed in a message box over a
// previewing form are left to Qt.
ScreenForm *previewingForm(QWidget *w)
{
    auto *form = qobject_cast<ScreenForm *>(w->window());
    return form && form->KeyPreview() ? form : nullptr;
}

// A key event goes first to the focused widget (or to the window when nothing in it has the focus); what
// that widget ignores travels on to its parents, through this filter again.
bool firstDelivery(const QWidget *w)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? w == focus : w->isWindow();
}

bool isArrow(qint16 code)
{
    return code >= keys::Left && code <= keys::Down;
}

// Shift only turns the direction, so it is not tested: Shift+Tab gives 1 & 6 = 0 and moves the
// focus, Ctrl+Tab gives 2 & 6 = 2 and does not.
bool movesFocus(qint16 code, qint16 shift)
{
    return code == keys::Tab && !(shift & (keys::CtrlMask | keys::AltMask));
}

QKeyEvent characterEvent(int keyAscii)
{
    switch (keyAscii) {
    case keys::Return:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case keys::Back:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case keys::Escape:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    default:
        break;
    }
    // The key is the capital's code and the text the character itself: 97 gives key 65 with the
    // text "a". When the capital lies above 0xFF the key is unknown and the text alone tells what
    // was typed.
    const QChar c = QChar(char16_t(keyAscii));
    const int key = c.toUpper().unicode() <= 0xFF ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
}

} // namespace

void KeyPreview::install()
{
    // The QPointer turns null when the application deletes the filter it owns, so a stale pointer
    // never blocks a later install.
    if (g_filter || !qApp)
        return;
    g_filter = new KeyPreview;
    g_filter->setParent(qApp);
    qApp->installEventFilter(g_filter);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (g_typingInstead || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!firstDelivery(w))
        return false;
    ScreenForm *form = previewingForm(w);
    if (!form)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // This comes before the key code is looked up, so a key without a code is claimed too;
    // keyPress then leaves it to its widget.
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so the key arrives as a key press and no shortcut or mnemonic acts before the form.
        key->accept();
        return true;
    }
    return type == QEvent::KeyPress ? keyPress(form, w, key) : keyRelease(form, w, key);
}

bool KeyPreview::keyPress(ScreenForm *form, QWidget *target, QKeyEvent *event)
{
    qint16 code = keys::keyCodeOf(event->key(), event->modifiers());
    if (code == 0)
        return false;
    qint16 shift = keys::shiftState(event->modifiers());
    int ascii = keys::keyAsciiOf(event->key(), event->text(), event->modifiers());
    // A handler may delete the widget the key was meant for; this pointer then turns null and the
    // key ends.
    const QPointer<QWidget> receiver = target;
    QWidget *control = controls::controlOf(form, target);
    TavoControl *own = controls::asTavoControl(control);

    // Both start false, so an early return from the handlers below swallows the key unless one of
    // them has been set.
    bool passOn = false;
    bool typeOther = false;
    const bool ran = controls::guarded([&] {
        form->formKeyDown(code, shift);
        if (code == 0)
            return;
        if (own)
            own->controlKeyDown(code, shift);
        if (code == 0)
            return;
        if (control)
            form->ControlKeyDown(control, code, shift);
        if (code == 0)
            return;
        if (ascii != 0) {
            const int typed = ascii;
            form->KeyPress(ascii);
            if (ascii == 0)
                return;
            if (own)
                own->controlKeyPress(ascii);
            if (ascii == 0)
                return;
            if (control)
                form->ControlKeyPress(control, ascii);
            if (ascii == 0)
                return;
            // If a handler turns 97 into 65, passOn stays false: the original "a" is swallowed and
            // typeInstead sends "A".
            typeOther = ascii != typed;
            if (typeOther)
                return;
        }
        passOn = true;
    });
    if (!ran || !receiver)
        return true;
    if (typeOther) {
        typeInstead(receiver, ascii);
        return true;
    }
    if (!passOn)
        return true;
    // What Qt would do by itself and the screens must not see: its own Tab chain, and arrows that move the
    // focus between buttons.
    if (movesFocus(code, shift)) {
        controls::moveFocus(form, !(shift & keys::ShiftMask));
        return true;
    }
    // Radio buttons are left out because Qt's arrow keys choose among the buttons of a group
    // there.
    if (isArrow(code) && qobject_cast<QAbstractButton *>(target) && !qobject_cast<QRadioButton *>(target))
        return true;
    // Qt delivers the original event, so a code changed to another nonzero value counts only for
    // the later handlers and the Tab and arrow checks above.
    return false;
}

bool KeyPreview::keyRelease(ScreenForm *form, QWidget *target, QKeyEvent *event)
{
    // The target is looked up afresh for a release: if the press moved the focus, the KeyUp
    // handlers run for the newly focused control.
    qint16 code = keys::keyCodeOf(event->key(), event->modifiers());
    if (code == 0)
        return false;
    qint16 shift = keys::shiftState(event->modifiers());
    QWidget *control = controls::controlOf(form, target);
    TavoControl *own = controls::asTavoControl(control);
    bool passOn = false;
    const bool ran = controls::guarded([&] {
        form->KeyUp(code, shift);
        if (code == 0)
            return;
        if (own)
            own->controlKeyUp(code, shift);
        if (code == 0)
            return;
        if (control)
            form->ControlKeyUp(control, code, shift);
        passOn = code != 0;
    });
    return !ran || !passOn;
}

void KeyPreview::typeInstead(QWidget *target, int keyAscii)
{
    QKeyEvent press = characterEvent(keyAscii);
    // sendEvent returns only after the event is handled, so the flag covers just this delivery.
    g_typingInstead = true;
    QApplication::sendEvent(target, &press);
    g_typingInstead = false;
}

void KeyPreview::sendKey(const keys::KeyStroke &stroke)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *window = focus ? focus->window() : QApplication::activeWindow();
    if (!window)
        return;
    if (movesFocus(stroke.code, stroke.shift)) {
        controls::moveFocus(window, !(stroke.shift & keys::ShiftMask));
        return;
    }
    // A character without a key of its own goes as itself.
    int qtKey = keys::qtKeyOf(stroke.code);
    if (qtKey == 0)
        qtKey = stroke.ascii ? stroke.ascii : int(Qt::Key_unknown);
    const QString text = stroke.ascii ? QString(QChar(char16_t(stroke.ascii))) : QString();
    const Qt::KeyboardModifiers modifiers = keys::modifiersOf(stroke.shift);
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(focus ? focus : window, &press);
    // The press may have moved the focus, and a release belongs to the widget that has it now, as
    // with a real keyboard.
    QWidget *now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(now ? now : window, &release);
}

} // namespace vendora
