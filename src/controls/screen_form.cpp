/*
 * Carries a screen through opening, key handling and closing, running the screen's overridable
 * steps under controls::guarded. Two flags steer it: m_processRunning holds a close back while a
 * run is under way, and m_activated limits the first-show work to one time.
 */
#include "controls/screen_form.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_preview.h"
#include "controls/tavo_fhf.h"
#include "state/working_state.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vendora {

ScreenForm::ScreenForm(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    KeyPreview::install();
}

ScreenForm::~ScreenForm() = default;

bool ScreenForm::load()
{
    return controls::guarded([this] {
        Load();
        qint16 csType = 0;
        MainModule::SetFormLook(this, csType);
        FormLoaded();
        if (TavoFHF *f = frame())
            f->parentLoaded();
    });
}

bool ScreenForm::runModal()
{
    if (!load())
        return false;
    exec();
    return true;
}

bool ScreenForm::askToAbortProcess(bool defaultYes)
{
    if (!m_processRunning)
        return true;
    if (ws().hostUI().AskYesNo(QStringLiteral("Are you sure you want to abort the process ?"), false, defaultYes,
                               QStringLiteral("Confirmation")))
        m_processRunning = false;
    // The flag is returned, not the answer, so a run that ended by itself while the question was
    // open also gives true.
    return !m_processRunning;
}

TavoFHF *ScreenForm::frame() const
{
    // Only direct children are searched, so a frame placed inside another container is not found.
    return findChild<TavoFHF *>(QString(), Qt::FindDirectChildrenOnly);
}

void ScreenForm::formKeyDown(qint16 &keyCode, qint16 &shift)
{
    // Code and shift are passed by reference down the chain, so each step sees what the one before
    // left in them.
    MainModule::HandleFormKeyDown(keyCode, shift, this, nullptr);
    if (keyCode == 0)
        return;
    KeyDown(keyCode, shift);
    if (keyCode == 0)
        return;
    if (TavoFHF *f = frame())
        f->parentKeyDown(keyCode, shift);
}

void ScreenForm::keyPressEvent(QKeyEvent *event)
{
    // What the controls leave ends here: QDialog would reject on Esc and click a default button on Enter.
    event->accept();
}

void ScreenForm::closeEvent(QCloseEvent *event)
{
    // Starting from false keeps the form open when QueryUnload raises an error.
    bool allow = false;
    controls::guarded([&] {
        if (m_processRunning) {
            // A window never closes while a run is under way; the run ends at its next step.
            askToAbortProcess();
            return;
        }
        allow = QueryUnload();
    });
    if (!allow) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ScreenForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before Activate() runs, so a show event that arrives during it does not start it again.
    // Focus is placed first, which lets Activate() move it elsewhere.
    m_activated = true;
    const QList<QWidget *> order = controls::tabOrder(this);
    if (!order.isEmpty())
        order.first()->setFocus(Qt::OtherFocusReason);
    controls::guarded([this] { Activate(); });
}

} // namespace vendora
