#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vendora {
class TavoControl;
}

// Controls of a form, their Tag and TabIndex, and focus moves by TabIndex.
//
// A form's controls are its widgets, in creation order, except the inner parts of the add-on's own controls
// (a TavoText's box belongs to the TavoText). Every control may carry a Tag text and a TabIndex (from 0
// upward); both are dynamic properties, so Qt's own widgets carry them too.
//
// Focus facts the controls rely on: during a focus-out, QApplication::focusWidget() is already the control
// that gets the focus (Tab, a click and setFocus alike; null when the window loses activation). A focus-out
// cannot be refused: a rule that keeps the focus in a box puts it back with queueFocus(), never by calling
// setFocus inside the focus-out.
namespace vendora::controls {

QString Tag(const QWidget *control);
void setTag(QWidget *control, const QString &tag);
// -1 for a control without one.
int TabIndex(const QWidget *control);
void setTabIndex(QWidget *control, int index);
// The help id of a label or check box (0: none).
int WhatsThisHelpID(const QWidget *control);
void setWhatsThisHelpID(QWidget *control, int id);

TavoControl *asTavoControl(QWidget *widget);

// The form's control that holds the widget (the nearest own control around it, else the widget itself);
// null when the widget is not inside the form, or is the form.
QWidget *controlOf(const QWidget *form, QWidget *widget);
// The control that has the focus in the form, or null.
QWidget *ActiveControl(const QWidget *form);
// Every control of the form, in creation order.
QList<QWidget *> formControls(const QWidget *form);
// The controls Tab moves through, by TabIndex (controls without one follow, in creation order): enabled,
// not hidden, and taking focus by Tab.
QList<QWidget *> tabOrder(const QWidget *form);
// The control after (or before) the given one in the tab order, wrapping round; null when none takes the
// focus. A control outside the order counts by its TabIndex.
QWidget *nextInTabOrder(const QWidget *form, const QWidget *from, bool forward);
// Moves the focus from the active control to the next (or previous) one, as Tab and Shift+Tab do.
bool moveFocus(const QWidget *form, bool forward);
// Gives the control the focus once the present event has been handled.
void queueFocus(QWidget *control);

} // namespace vendora::controls
