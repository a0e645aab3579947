#pragma once

#include <QDialog>

namespace vendora {

class KeyPreview;
class TavoFHF;

// The base of every screen of the add-on: a dialog that runs the screen's Load, the host's look and key
// preview, and takes its keys through the one key model (KeyPreview).
//
// Opening (load(), runModal()):
// 1. Load(): the screen sets its labels' Tag codes, its captions, the frame's Title and StatusText;
// 2. the form look (MainModule::SetFormLook with scheme type 0), which also turns key preview on;
// 3. FormLoaded(): what the screen does once its controls have their look;
// 4. the frame sets the mouse pointer back (unless its DontChangeMousePointer).
// An error in these steps is shown under "Error !" and the form does not open. On showing, the focus goes
// to the lowest TabIndex, then Activate() runs.
//
// Keys: KeyDown is the screen's own keys (F2 saves, Esc closes, F8 deletes...); HandleFormKeyDown has
// already run before it, and a code it zeroed never arrives. ControlKeyDown and friends are the screen's
// handlers of one control's keys. Set the code or character to 0 to end a key.
//
// Closing: the frame's close button, Alt+F4, the window's close button and the screen's Esc or Quit all
// call close(). While ProcessRunning holds, a close asks "Are you sure you want to abort the process ?",
// clears ProcessRunning on Yes, and the form stays open (the run ends at its next step); otherwise
// QueryUnload() may refuse. Nothing deletes a form while it is open.
class ScreenForm : public QDialog
{
    Q_OBJECT
public:
    explicit ScreenForm(QWidget *parent = nullptr);
    ~ScreenForm() override;

    // Steps 1 to 4 above; false when the form must not open (the error was shown).
    bool load();
    // load(), then the form modally until it closes; false when it did not open.
    bool runModal();

    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    bool ProcessRunning() const { return m_processRunning; }
    void setProcessRunning(bool running) { m_processRunning = running; }
    // While a run holds: asks whether to abort it (AskYesNo, title "Confirmation") and clears ProcessRunning
    // on Yes. True when no run holds afterwards.
    bool askToAbortProcess(bool defaultYes = true);

    // The form's frame (the TavoFHF placed on it), null when it has none.
    TavoFHF *frame() const;

protected:
    virtual void Load() {}
    virtual void FormLoaded() {}
    virtual void Activate() {}
    virtual void KeyDown(qint16 &keyCode, qint16 &shift)
    {
        (void)keyCode, (void)shift;
    }
    virtual void KeyPress(int &keyAscii) { (void)keyAscii; }
    virtual void KeyUp(qint16 &keyCode, qint16 &shift)
    {
        (void)keyCode, (void)shift;
    }
    virtual void ControlKeyDown(QWidget *control, qint16 &keyCode, qint16 shift)
    {
        (void)control, (void)keyCode, (void)shift;
    }
    virtual void ControlKeyPress(QWidget *control, int &keyAscii)
    {
        (void)control, (void)keyAscii;
    }
    virtual void ControlKeyUp(QWidget *control, qint16 &keyCode, qint16 shift)
    {
        (void)control, (void)keyCode, (void)shift;
    }
    // False refuses a close (when no run holds).
    virtual bool QueryUnload() { return true; }

    // No key reaches QDialog's own handling: Esc does not reject, Enter clicks no default button.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class KeyPreview;
    // The form's KeyDown: HandleFormKeyDown, the screen's KeyDown, the frame's keys.
    void formKeyDown(qint16 &keyCode, qint16 &shift);

    bool m_keyPreview = false;
    bool m_processRunning = false;
    bool m_activated = false;
};

// A screen that implements one of the screen interfaces (controls/screens.h):
// class frmConfig : public ScreenFormOf<ConfigScreen> { ... }.
template<class Screen>
class ScreenFormOf : public ScreenForm, public Screen
{
public:
    using ScreenForm::ScreenForm;
    void showModal() override { runModal(); }
};

} // namespace vendora
