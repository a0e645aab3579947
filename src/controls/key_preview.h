#pragma once

#include "controls/key_codes.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace vendora {

class ScreenForm;

// The one key and focus model of the add-on's screens: an application-level event filter, installed once,
// that acts only for ScreenForms with key preview on, and only on the first delivery of a key event (a key
// a widget ignores travels on to its parents and passes the filter again there).
//
// Order of one key (KeyPress of a key with a code):
// 1. the form's KeyDown: HandleFormKeyDown (F2's validation, the host's keys), then the screen's KeyDown,
//    then the frame's (Alt+F4);
// 2. the control's KeyDown: the own control's rules (TavoControl::controlKeyDown), then the screen's
//    handler for that control (ScreenForm::ControlKeyDown);
// 3. when the key types a character: the form's KeyPress, the control's rules, the screen's handler for
//    the control; a changed character is typed instead of the key (as a new key event that the filter
//    lets through);
// 4. then Qt's widget gets the key, except what Qt must not do by itself: Tab and Shift+Tab move the focus
//    by TabIndex; Up, Down, Left and Right never move the focus off a button; and the form swallows what
//    its controls leave, so no QDialog Esc or Enter (no default button) ever acts.
// A handler that sets the key code or the character to 0 ends the key there. Key release runs the form's
// and the control's KeyUp the same way. Every handler runs guarded (controls::guarded).
//
// Previewed keys are claimed at ShortcutOverride, so no Qt shortcut or mnemonic fires before the form's
// KeyDown.
class KeyPreview : public QObject
{
public:
    // Installs the filter on the application once.
    static void install();

    // Sends one key to the focused control through the filter, as the keyboard would; keys::Tab moves the
    // focus by TabIndex instead (no key event is made up for it).
    static void sendKey(const keys::KeyStroke &stroke);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyPreview() = default;
    bool keyPress(ScreenForm *form, QWidget *target, QKeyEvent *event);
    bool keyRelease(ScreenForm *form, QWidget *target, QKeyEvent *event);
    static void typeInstead(QWidget *target, int keyAscii);
};

} // namespace vendora
