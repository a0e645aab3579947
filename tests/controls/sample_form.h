/*
 * Gives the tests a complete screen whose behaviour they can steer through public switches and
 * read back from a single log. The form builds its controls in the constructor and sets tags, tab
 * order and captions only in Load. Keys and events reach the overridden handlers, which write them
 * to the log in the order they arrive, and the two boxes write their commit and validation calls
 * into that same log by reference. The Run button starts a loop that depends on the running flag
 * being cleared from outside while it works, which is what the Quit button's abort path is for.
 */
#pragma once

// A sample screen built as every screen is: a frame, a heading and labels of each Tag code, two entry
// boxes, a list, a frame holding a check box, and Save, Run and Quit buttons, created in another order
// than their TabIndex. Every key and event the screen sees is written into its log.

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/look_units.h"
#include "controls/screen_form.h"
#include "controls/tavo_command.h"
#include "controls/tavo_control.h"
#include "controls/tavo_fhf.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace vendora::test {

// A double of the entry box: its inner box is a plain QLineEdit; its own key rules can turn letters to
// capitals or refuse what is not a digit, and its commit and validation can be made to fail.
class TestBox : public QWidget, public TavoControl, public TavoTextHooks
{
public:
    // The log is held by reference and belongs to the form, so it must exist for as long as the
    // box can still be called.
    TestBox(QWidget *parent, const QString &name, QStringList &log) : QWidget(parent), m_log(log)
    {
        setObjectName(name);
        edit = new QLineEdit(this);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(edit);
        setFocusPolicy(Qt::StrongFocus);
        // Focus given to the box goes on to the inner edit, where the typing happens.
        setFocusProxy(edit);
    }

    QString TavoControlType() const override { return QStringLiteral("TavoText"); }
    // Changes the key in place, and the capitals rule runs first: with capitals on, b (98) becomes
    // B (66). With digitsOnly also on, that B is then refused.
    void controlKeyPress(int &keyAscii) override
    {
        if (capitals && keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        // Codes below 32 are let through, so control keys such as Backspace (8) still work in a
        // digits-only box.
        if (digitsOnly && keyAscii >= 32 && (keyAscii < '0' || keyAscii > '9')) {
            // Zero marks the key as swallowed.
            keyAscii = 0;
            controls::Beep();
        }
    }

    void InitControl() override { ++initCalls; }
    // Keeps the look for the tests to compare and applies it to the inner edit. The font is built
    // on the edit's present one.
    void applyLook(const MainModule::TextBoxLook &l) override
    {
        look = l;
        controls::setColour(edit, QPalette::Base, l.BackColor);
        controls::setColour(edit, QPalette::Text, l.Forecolor);
        edit->setFont(controls::qFont(edit->font(), l.Font));
    }
    bool ProportionalFont() const override { return proportional; }
    void setTabOrder(qint16 number) override { tabOrder = number; }
    bool ValidEntry() const override { return m_valid; }
    void setValidEntry(bool valid) override { m_valid = valid; }
    // Logs before it can throw, so a failed commit still shows in the log. When it throws, the
    // committed state keeps its former value.
    void UpdateTextBoxVals() override
    {
        m_log << objectName() + QStringLiteral(".UpdateTextBoxVals");
        if (throws)
            throw RuntimeError(5, QStringLiteral("TestBox"), QStringLiteral("commit failed"));
        m_committed = !commitFails;
    }
    bool InHouseValidated() const override { return m_committed; }
    // rejects clears the valid flag before onValidate runs, so the callback sees the rejection and
    // can still change it. Nothing here sets the flag back to true; that takes a call to
    // setValidEntry.
    void RaiseValidatEentry() override
    {
        m_log << objectName() + QStringLiteral(".ValidateEntry");
        if (rejects)
            m_valid = false;
        if (onValidate)
            onValidate();
    }

    QLineEdit *edit = nullptr;
    bool capitals = false;
    bool digitsOnly = false;
    bool commitFails = false;
    bool rejects = false;
    bool throws = false;
    bool proportional = false;
    std::function<void()> onValidate;
    int initCalls = 0;
    // Stays at -1 until setTabOrder is called, which tells an unset box from one with number 0.
    qint16 tabOrder = -1;
    MainModule::TextBoxLook look;

private:
    QStringList &m_log;
    // Both flags start out true, so a box nobody has touched counts as valid and committed.
    bool m_valid = true;
    bool m_committed = true;
};

class SampleForm : public ScreenForm
{
public:
    // Every label Tag code of the form look, one label each.
    static QStringList labelTags()
    {
        // There are 26 entries, and the last one is empty and stands for a label without a tag.
        // The constructor lays them out in two columns of 13, so more entries would start a third
        // column.
        return {QStringLiteral("H"),    QStringLiteral("H1"),  QStringLiteral("H2"),   QStringLiteral("H3"),  QStringLiteral("H4"),
                QStringLiteral("H5"),   QStringLiteral("T1"),  QStringLiteral("RTSF"), QStringLiteral("RTSF1"), QStringLiteral("RHS"),
                QStringLiteral("RHSB"), QStringLiteral("RHSBU"), QStringLiteral("RHSH"), QStringLiteral("RHSC"), QStringLiteral("RH"),
                QStringLiteral("RH1"),  QStringLiteral("M1"),  QStringLiteral("HC"),   QStringLiteral("PF"),  QStringLiteral("BH"),
                QStringLiteral("HL"),   QStringLiteral("SPL"), QStringLiteral("SK"),   QStringLiteral("MH"),  QStringLiteral("DT"),
                QString()};
    }

    // Only builds and places the controls; the buttons have no caption until Load runs.
    SampleForm()
    {
        setObjectName(QStringLiteral("frmSample"));
        resize(560, 420);
        frame = new TavoFHF(this);

        heading = new QLabel(QStringLiteral("Sample Screen"), this);
        heading->setObjectName(QStringLiteral("lblHeading"));
        heading->setGeometry(150, 30, 260, 22);

        // Created before txtName, yet after it in the tab order.
        txtDate = new TestBox(this, QStringLiteral("txtDate"), log);
        txtDate->setGeometry(110, 95, 140, 22);
        txtName = new TestBox(this, QStringLiteral("txtName"), log);
        txtName->setGeometry(110, 65, 140, 22);
        auto *lblName = new QLabel(QStringLiteral("Name"), this);
        lblName->setObjectName(QStringLiteral("lblName"));
        lblName->setGeometry(20, 65, 85, 22);
        auto *lblDate = new QLabel(QStringLiteral("Date & Time"), this);
        lblDate->setObjectName(QStringLiteral("lblDate"));
        lblDate->setGeometry(20, 95, 85, 22);

        lstItems = new QListWidget(this);
        lstItems->setObjectName(QStringLiteral("lstItems"));
        lstItems->addItems({QStringLiteral("Cotton T-Shirt"), QStringLiteral("USB Cable"), QStringLiteral("Steel Bottle")});
        lstItems->setCurrentRow(0);
        lstItems->setGeometry(20, 130, 230, 90);

        fraOptions = new QGroupBox(QStringLiteral("Options"), this);
        fraOptions->setObjectName(QStringLiteral("fraOptions"));
        fraOptions->setGeometry(20, 228, 230, 52);
        // A child of the group box, so its position counts from the corner of that box and not of
        // the form.
        chkOption = new QCheckBox(QStringLiteral("Show &details"), fraOptions);
        chkOption->setObjectName(QStringLiteral("chkOption"));
        chkOption->setGeometry(10, 20, 200, 24);

        int row = 0;
        for (const QString &tag : labelTags()) {
            auto *l = new QLabel(tag.isEmpty() ? QStringLiteral("(no tag)") : QStringLiteral("Tag ") + tag, this);
            // Load reads the tag back out of this name, so the prefix must keep its six
            // characters.
            l->setObjectName(QStringLiteral("lblTag") + (tag.isEmpty() ? QStringLiteral("None") : tag));
            l->setGeometry(275 + (row / 13) * 140, 62 + (row % 13) * 20, 135, 19);
            tagLabels << l;
            ++row;
        }

        cmdSave = new TavoCommand(this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        cmdSave->setGeometry(20, 350, 80, 26);
        cmdRun = new TavoCommand(this);
        cmdRun->setObjectName(QStringLiteral("cmdRun"));
        cmdRun->setGeometry(110, 350, 80, 26);
        cmdQuit = new TavoCommand(this);
        cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
        cmdQuit->setGeometry(200, 350, 80, 26);

        QObject::connect(cmdSave, &TavoCommand::Click, this, [this] { log << QStringLiteral("cmdSave.Click"); });
        // The loop runs inside this click handler, so the handler returns only when the run is
        // over.
        QObject::connect(cmdRun, &TavoCommand::Click, this, [this] { run(); });
        QObject::connect(cmdQuit, &TavoCommand::Click, this, [this] {
            // Logged in both cases, so a test sees the click even when the form stays open.
            log << QStringLiteral("cmdQuit.Click");
            // The abort path stays open during a run; otherwise Quit closes.
            if (ProcessRunning())
                askToAbortProcess();
            else
                close();
        });
    }

    // The long run of the Run button: progress until it is stopped (at most ten seconds).
    void run()
    {
        log << QStringLiteral("run started");
        // Must be set before the loop, which tests this flag, and it also turns Quit from closing
        // into asking to abort.
        setProcessRunning(true);
        frame->SetSKLabelsControlState(false);
        frame->StartAnimation();
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        // The loop never clears the flag itself. A call made while it works has to do so,
        // otherwise the ten-second limit ends the run.
        while (ProcessRunning() && clock.elapsed() < 10000) {
            // Dividing by 10.0 keeps the fraction: step 255 gives 25.5 and step 999 gives 99.9,
            // then step 1000 starts again at 0.
            frame->UpdateProgressBar((step % 1000) / 10.0, QStringLiteral("Step %1").arg(step));
            ++step;
        }
        frame->EndAnimation();
        frame->SetSKLabelsControlState(true);
        // Read before the flag is cleared below: a flag still set here means the time ran out, a
        // cleared one that somebody stopped the run.
        log << (ProcessRunning() ? QStringLiteral("run timed out") : QStringLiteral("run stopped"));
        setProcessRunning(false);
    }

    // Shared by the form and both boxes, so the order of entries is the order of events across the
    // whole screen. Tests may clear it between steps.
    QStringList log;
    // Off by default, so expected logs needn't list key releases.
    bool logKeyUp = false;
    bool refuseClose = false;
    // May be left empty; Load calls it only when it is set.
    std::function<void()> onLoad;

    // The controls are owned by their Qt parents, so these pointers are for access only and must
    // not be deleted through.
    TavoFHF *frame = nullptr;
    QLabel *heading = nullptr;
    TestBox *txtName = nullptr;
    TestBox *txtDate = nullptr;
    QListWidget *lstItems = nullptr;
    QGroupBox *fraOptions = nullptr;
    QCheckBox *chkOption = nullptr;
    QList<QLabel *> tagLabels;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdRun = nullptr;
    TavoCommand *cmdQuit = nullptr;

protected:
    void Load() override
    {
        controls::setTag(heading, QStringLiteral("FHR"));
        // Cuts the six letters of "lblTag" off the name: "lblTagRHSB" gives "RHSB". "lblTagNone"
        // has to be handled apart, or it would get the tag "None".
        for (QLabel *l : tagLabels)
            controls::setTag(l, l->objectName() == u"lblTagNone" ? QString() : l->objectName().mid(6));
        // The order given here differs from the order of creation, so a tab order taken from
        // creation would show up as wrong.
        MainModule::SetTabOrder(txtName, 0);
        MainModule::SetTabOrder(txtDate, 1);
        controls::setTabIndex(lstItems, 2);
        controls::setTabIndex(cmdSave, 3);
        controls::setTabIndex(cmdRun, 4);
        controls::setTabIndex(cmdQuit, 5);
        // Placed after Quit, although the check box was created before the buttons.
        controls::setTabIndex(chkOption, 6);
        controls::setTag(cmdQuit, QStringLiteral("NV"));
        cmdSave->setCaption(QStringLiteral("Save"));
        cmdRun->setCaption(QStringLiteral("Run"));
        cmdQuit->setCaption(QStringLiteral("Quit"));
        frame->setTitle(QStringLiteral("TAVO Pelan | Rel. 2.0"));
        frame->setStatusText(QStringLiteral("F2 => Save    Esc => Quit"));
        // Comes last, so a test's callback finds the finished screen and its changes aren't
        // overwritten by the lines above.
        if (onLoad)
            onLoad();
    }

    void KeyDown(qint16 &keyCode, qint16 &shift) override
    {
        // Logged before the code may be set to zero, so the log shows the key as it came in.
        log << QStringLiteral("form.KeyDown %1 %2").arg(keyCode).arg(shift);
        // Wants no modifier at all; with one held, the key is only logged and passes on unchanged.
        if (keyCode == 113 && shift == 0) {
            log << QStringLiteral("form.Save");
            keyCode = 0;
        }
    }
    void KeyPress(int &keyAscii) override { log << QStringLiteral("form.KeyPress %1").arg(keyAscii); }
    void KeyUp(qint16 &keyCode, qint16 &shift) override
    {
        if (logKeyUp)
            log << QStringLiteral("form.KeyUp %1 %2").arg(keyCode).arg(shift);
    }
    void ControlKeyDown(QWidget *control, qint16 &keyCode, qint16 shift) override
    {
        // Gives entries such as "txtName.KeyDown 65 0", with the name of the control first, which
        // tells them from the "form." entries.
        log << QStringLiteral("%1.KeyDown %2 %3").arg(control->objectName()).arg(keyCode).arg(shift);
    }
    void ControlKeyPress(QWidget *control, int &keyAscii) override
    {
        log << QStringLiteral("%1.KeyPress %2").arg(control->objectName()).arg(keyAscii);
    }
    void ControlKeyUp(QWidget *control, qint16 &keyCode, qint16 shift) override
    {
        if (logKeyUp)
            log << QStringLiteral("%1.KeyUp %2 %3").arg(control->objectName()).arg(keyCode).arg(shift);
    }
    // The attempt is logged even when refuseClose makes the answer false, so a test can count
    // refused attempts.
    bool QueryUnload() override
    {
        log << QStringLiteral("form.QueryUnload");
        return !refuseClose;
    }
};

} // namespace vendora::test
