#pragma once

#include "controls/form_look_rules.h"
#include "runtime/collection.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace vendora {
class TavoTextHooks;
}

// The form-look and key procedures every screen uses, on widgets (the rules are in form_look_rules.h).
namespace vendora::MainModule {

// Styles every control of the form by its kind and Tag, in creation order, and then the form; first writes
// the palette of the colour-scheme type into gColorComponents (type 0: the record's CurCSType, handed back
// through the argument). Turns the form's key preview on.
//
// Kinds: QGroupBox is a frame, QLabel a label, QCheckBox a check box, QRadioButton an option button,
// QListView (QListWidget) a list box, QTreeView (QTreeWidget) a list view, QPushButton a command button,
// a plain QFrame a shape; the own controls by TavoControlType. Plain buttons lose Qt's auto-default.
void SetFormLook(QWidget *form, qint16 &csType);
// The back colour, fore colour and font of a label or check box by its Tag.
void ApplyLabelStyle(QWidget *control);

// "TavoText", "TavoGrid", "TavoFHF", "TavoCommand", or "" for any other control.
QString GetTavoControlType(QWidget *control);
bool IsTavoText(QWidget *control);
TavoTextHooks *tavoText(QWidget *control);

// F2 on a form: when the active control is an entry box, commits and validates it; the key code becomes
// 0 when the box stays active and invalid, or when its own commit failed (a refused date or number, which it
// has replaced by its old value), so the screen's F2 never saves what the user did not enter. An error on the
// way leaves the key as it was.
void ValidateActiveTavoText(qint16 &keyCode, qint16 shift, QWidget *form);
// The first step of every form's KeyDown: F2's validation, then the host's global keys to the host
// (gHostApp.GlobalKeyDownHandler, which may zero the code). extra may be null.
void HandleFormKeyDown(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra);
// The entry box's own position and its TabIndex.
void SetTabOrder(QWidget *control, qint16 number);
// The keys of a key string to the active window. "{TAB}" and "+{TAB}" move the focus by TabIndex;
// other keys go to the focused control through the key model, at once with wait, else once the present
// event has been handled. No key event reaches the system.
void SendKeyStrokes(const QString &keyString, bool &wait);

} // namespace vendora::MainModule
