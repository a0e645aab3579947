#include "controls/form_look.h"

#include "controls/focus_model.h"
#include "controls/key_preview.h"
#include "controls/look_units.h"
#include "controls/screen_form.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "state/working_state.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>

#include <memory>

namespace vendora::MainModule {

namespace {

using controls::setBackColour;
using controls::setColour;
using controls::setForeColour;
using controls::Tag;

udtColorComponents &scheme()
{
    auto &c = ws().gColorComponents;
    if (!c)
        c = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
    return *c;
}

void setFont(QWidget *w, const FontSpec &wanted)
{
    w->setFont(controls::qFont(w->font(), wanted));
}

// A font of the scheme with another face and size, keeping its bold and italic.
FontSpec face(const char *name, double size, const udtFont &like)
{
    return {QString::fromLatin1(name), size, like.Bold, like.Italic, false};
}

void flat(QFrame *frame)
{
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
}

void styleFrame(QGroupBox *box, const udtColorComponents &c)
{
    if (Tag(box) == u"DT")
        return;
    setBackColour(box, c.BackColor);
    setForeColour(box, c.Frame_FG);
    setFont(box, Tag(box) == u"BF" ? FontSpec{QStringLiteral("Tahoma"), 12, true, false, false} : fontSpec(c.Frame_Font));
}

void styleLabel(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        const QString tag = Tag(w);
        // Without a buddy, an ampersand in the caption shows as it is.
        if (tag != u"DT" && tag != u"SK" && tag != u"AM")
            label->setBuddy(nullptr);
    }
    ApplyLabelStyle(w);
    if (const int helpId = controls::WhatsThisHelpID(w))
        if (auto &other = ws().gOtherServices)
            w->setToolTip(other->GetToolTipText(helpId));
}

void styleListBox(QListView *list, const udtColorComponents &c)
{
    const QString tag = Tag(list);
    if (tag == u"DT")
        return;
    setColour(list, QPalette::Base, c.ListBox_BG);
    setColour(list, QPalette::Text, c.ListBox_FG);
    if (tag == u"P")
        setFont(list, fixedPitchFont());
    else if (tag == u"PB")
        setFont(list, largeFixedPitchFont());
    else
        setFont(list, face("Calibri", 13, c.ListBox_Font));
    if (tag == u"SF")
        setFont(list, {QStringLiteral("Tahoma"), 8, false, false, false});
    flat(list);
}

void styleListView(QAbstractItemView *view, const udtColorComponents &c)
{
    const QString tag = Tag(view);
    if (tag == u"DT")
        return;
    setColour(view, QPalette::Text, c.RepGrid_FG);
    setColour(view, QPalette::Base, c.RepGrid_BG);
    setFont(view, face("Trebuchet MS", 12, c.RepGrid_Font));
    flat(view);
    if (auto *table = qobject_cast<QTableView *>(view))
        table->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (tag == u"SF")
        setFont(view, {QStringLiteral("Tahoma"), 8, false, false, false});
}

void styleFrameControl(TavoFHF *fhf, const udtColorComponents &c, qint16 csType)
{
    fhf->setCSType(csType);
    fhf->setStatusBackColor(c.TavoFHF_Status_BG);
    fhf->setStatusForeColor(c.TavoFHF_Status_FG);
    fhf->setBackColor(c.TavoFHF_Title_BG);
    fhf->setForecolor(c.TavoFHF_Title_FG);
    fhf->setProgressBarColor(c.TavoFHF_Progress_FG);
    fhf->AllowDrag = true;
    controls::setTag(fhf, QStringLiteral("NV"));
}

void styleControl(QWidget *w, const udtColorComponents &c, qint16 csType)
{
    const QString type = GetTavoControlType(w);
    if (type == u"TavoText") {
        if (TavoTextHooks *box = tavoText(w)) {
            box->InitControl();
            box->applyLook(textBoxLook(c, box->ProportionalFont()));
        }
    } else if (type == u"TavoGrid") {
        if (auto *grid = dynamic_cast<TavoGridHooks *>(w)) {
            grid->applyLook(gridLook(c, Tag(w)));
            grid->SetInputControls();
        }
    } else if (type == u"TavoCommand") {
        auto *cmd = static_cast<TavoCommand *>(w);
        cmd->setBackColor(c.BackColorDisabledArea);
        setFont(cmd, fontSpec(c.std_Button_Font));
    } else if (type == u"TavoFHF") {
        styleFrameControl(static_cast<TavoFHF *>(w), c, csType);
    } else if (!type.isEmpty()) {
        // Another own control keeps its look.
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        styleFrame(box, c);
    } else if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w)) {
        styleLabel(w);
    } else if (qobject_cast<QRadioButton *>(w)) {
        setBackColour(w, c.BackColor);
        setForeColour(w, c.Label_FG);
        setFont(w, fontSpec(c.Label_Font));
    } else if (auto *list = qobject_cast<QListView *>(w)) {
        styleListBox(list, c);
    } else if (qobject_cast<QTreeView *>(w) || qobject_cast<QTableView *>(w)) {
        styleListView(static_cast<QAbstractItemView *>(w), c);
    } else if (auto *button = qobject_cast<QPushButton *>(w)) {
        setFont(button, fontSpec(c.std_Button_Font));
        setColour(button, QPalette::Button, c.BackColorDisabledArea);
        button->setAutoDefault(false);
        button->setDefault(false);
    } else if (w->metaObject() == &QFrame::staticMetaObject) {
        if (Tag(w) != u"DT")
            setBackColour(w, c.BackColor);
    }
}

} // namespace

void SetFormLook(QWidget *form, qint16 &csType)
{
    udtColorComponents &c = scheme();
    SetPalette4CSType(c, csType);
    if (auto *screen = qobject_cast<ScreenForm *>(form))
        screen->setKeyPreview(true);
    for (QWidget *w : controls::formControls(form))
        styleControl(w, c, csType);
    setColour(form, QPalette::Window, c.BackColor);
    setColour(form, QPalette::WindowText, c.Label_FG);
    form->setAutoFillBackground(true);
}

void ApplyLabelStyle(QWidget *control)
{
    const LabelStyle s = labelStyle(Tag(control), scheme(), controls::fontSpecOf(control->font()));
    setColour(control, QPalette::Window, s.BackColor);
    control->setAutoFillBackground(true);
    if (s.ForeColor)
        setColour(control, QPalette::WindowText, *s.ForeColor);
    if (s.Font)
        setFont(control, *s.Font);
}

QString GetTavoControlType(QWidget *control)
{
    const TavoControl *own = controls::asTavoControl(control);
    return own ? own->TavoControlType() : QString();
}

TavoTextHooks *tavoText(QWidget *control)
{
    return GetTavoControlType(control) == u"TavoText" ? dynamic_cast<TavoTextHooks *>(control) : nullptr;
}

bool IsTavoText(QWidget *control)
{
    return tavoText(control) != nullptr;
}

void ValidateActiveTavoText(qint16 &keyCode, qint16 shift, QWidget *form)
{
    (void)shift;
    QWidget *active = controls::ActiveControl(form);
    TavoTextHooks *box = tavoText(active);
    if (!box)
        return;
    try {
        const QPointer<QWidget> noted = active;
        const QString name = active->objectName();
        box->setValidEntry(true);
        box->UpdateTextBoxVals();
        // A box that could not read its entry has put its old value (or 1 January 1980) in place of it:
        // F2 must not go on and save that.
        const bool committed = box->InHouseValidated();
        box->RaiseValidatEentry();
        if (!noted)
            return;
        QWidget *now = controls::ActiveControl(form);
        const bool stillActive = now && now->objectName() == name;
        if (!committed || (stillActive && !box->ValidEntry()))
            keyCode = 0;
    } catch (...) {
        // The key stays as it was.
    }
}

void HandleFormKeyDown(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra)
{
    if (shift == 0 && keyCode == 113)
        ValidateActiveTavoText(keyCode, shift, form);
    if (keyCode == 0 || !IsHostKey(keyCode, shift))
        return;
    if (auto &app = ws().gHostApp)
        app->GlobalKeyDownHandler(keyCode, shift, form, extra);
}

void SetTabOrder(QWidget *control, qint16 number)
{
    if (TavoTextHooks *box = tavoText(control))
        box->setTabOrder(number);
    controls::setTabIndex(control, number);
}

void SendKeyStrokes(const QString &keyString, bool &wait)
{
    const QList<keys::KeyStroke> strokes = keys::parseKeyStrokes(keyString);
    for (const keys::KeyStroke &k : strokes) {
        if (wait)
            KeyPreview::sendKey(k);
        else
            QMetaObject::invokeMethod(qApp, [k] { KeyPreview::sendKey(k); }, Qt::QueuedConnection);
    }
}

} // namespace vendora::MainModule
