#include "controls/focus_model.h"

#include "controls/tavo_control.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMetaObject>
#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace vendora::controls {

namespace {

const char *const kTag = "Tag";
const char *const kTabIndex = "TabIndex";
const char *const kHelpId = "WhatsThisHelpID";

// Widgets that only hold other controls: their children are the form's controls. The parts of any other
// widget (a list's viewport and scroll bars, a TavoText's box) are not.
bool isContainer(const QWidget *w)
{
    if (dynamic_cast<const TavoControl *>(w))
        return false;
    const QMetaObject *mo = w->metaObject();
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w) ||
           qobject_cast<const QStackedWidget *>(w);
}

void collect(const QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        out.append(w);
        if (isContainer(w))
            collect(w, out);
    }
}

bool takesTabFocus(const QWidget *form, const QWidget *c)
{
    return c->isEnabled() && c->isVisibleTo(form) && (c->focusPolicy() & Qt::TabFocus);
}

int sortIndex(const QWidget *c)
{
    const int i = TabIndex(c);
    return i < 0 ? INT_MAX : i;
}

} // namespace

QString Tag(const QWidget *control)
{
    return control ? control->property(kTag).toString() : QString();
}

void setTag(QWidget *control, const QString &tag)
{
    control->setProperty(kTag, tag);
}

int TabIndex(const QWidget *control)
{
    if (!control)
        return -1;
    bool ok = false;
    const int i = control->property(kTabIndex).toInt(&ok);
    return ok ? i : -1;
}

void setTabIndex(QWidget *control, int index)
{
    control->setProperty(kTabIndex, index);
}

int WhatsThisHelpID(const QWidget *control)
{
    return control ? control->property(kHelpId).toInt() : 0;
}

void setWhatsThisHelpID(QWidget *control, int id)
{
    control->setProperty(kHelpId, id);
}

TavoControl *asTavoControl(QWidget *widget)
{
    return dynamic_cast<TavoControl *>(widget);
}

QWidget *controlOf(const QWidget *form, QWidget *widget)
{
    if (!form || !widget || widget == form || !form->isAncestorOf(widget))
        return nullptr;
    QWidget *outer = nullptr;
    for (QWidget *w = widget; w && w != form; w = w->parentWidget()) {
        if (asTavoControl(w))
            return w;
        if (!isContainer(w))
            outer = w;
    }
    return outer;
}

QWidget *ActiveControl(const QWidget *form)
{
    return controlOf(form, QApplication::focusWidget());
}

QList<QWidget *> formControls(const QWidget *form)
{
    QList<QWidget *> out;
    if (form)
        collect(form, out);
    return out;
}

QList<QWidget *> tabOrder(const QWidget *form)
{
    QList<QWidget *> order;
    for (QWidget *c : formControls(form))
        if (!isContainer(c) && takesTabFocus(form, c))
            order.append(c);
    std::stable_sort(order.begin(), order.end(), [](const QWidget *a, const QWidget *b) { return sortIndex(a) < sortIndex(b); });
    return order;
}

QWidget *nextInTabOrder(const QWidget *form, const QWidget *from, bool forward)
{
    const QList<QWidget *> order = tabOrder(form);
    if (order.isEmpty())
        return nullptr;
    const qsizetype n = order.size();
    const qsizetype pos = order.indexOf(const_cast<QWidget *>(from));
    if (pos >= 0)
        return order.at(forward ? (pos + 1) % n : (pos - 1 + n) % n);
    const int index = sortIndex(from);
    if (forward) {
        for (QWidget *c : order)
            if (sortIndex(c) > index)
                return c;
        return order.first();
    }
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if (sortIndex(*it) < index)
            return *it;
    return order.last();
}

bool moveFocus(const QWidget *form, bool forward)
{
    QWidget *next = nextInTabOrder(form, ActiveControl(form), forward);
    if (!next)
        return false;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void queueFocus(QWidget *control)
{
    if (!control)
        return;
    QMetaObject::invokeMethod(
        control, [c = QPointer<QWidget>(control)] {
            if (c)
                c->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace vendora::controls
