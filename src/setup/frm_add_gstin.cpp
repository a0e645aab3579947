/*
 * Shows the small dialog in which one GSTIN is typed, saved or deleted, and leaves the decisions
 * to m_logic. The caller sets the input mode and, for a change, the id before the dialog loads,
 * because Load asks m_logic for the heading and the starting text. Buttons and keys end in the
 * same calls, and a save or delete that answers true closes the dialog. The caller then reads the
 * flags and the id through the getters.
 */
#include "setup/frm_add_gstin.h"

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_text.h"
#include "state/working_state.h"

#include <QEvent>
#include <QLabel>

namespace vendora {

namespace {

// Function keys have consecutive codes, so F8 lies seven after F1.
constexpr qint16 kF8 = keys::F1 + 7;

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top), controls::twipsToPixels(width),
                   controls::twipsToPixels(height));
}

} // namespace

frmAddGSTIN::frmAddGSTIN(QWidget *parent) : ScreenFormOf<GSTINDialog>(parent)
{
    setObjectName(QStringLiteral("frmAddGSTIN"));
    setWindowTitle(QStringLiteral("Add GSTIN"));
    setFixedSize(controls::twipsToPixels(5400), controls::twipsToPixels(2700));
    TavoFHF1 = new TavoFHF(this);
    TavoFHF1->setObjectName(QStringLiteral("TavoFHF1"));
    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    place(lblHeading, 240, 480, 4920, 330);
    lblGSTIN = new QLabel(QStringLiteral("GSTIN"), this);
    lblGSTIN->setObjectName(QStringLiteral("lblGSTIN"));
    place(lblGSTIN, 480, 1140, 900, 285);
    txtGSTIN = new TavoText(this);
    txtGSTIN->setObjectName(QStringLiteral("txtGSTIN"));
    place(txtGSTIN, 1440, 1140, 3360, 285);
    cmdSave = new TavoCommand(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    place(cmdSave, 1440, 1740, 1200, 390);
    cmdQuit = new TavoCommand(this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    place(cmdQuit, 2760, 1740, 1200, 390);
    connect(cmdSave, &TavoCommand::Click, this, [this] { SaveGSTIN(); });
    connect(cmdQuit, &TavoCommand::Click, this, [this] { close(); });
    // Lets eventFilter see clicks on the caption, which puts the cursor in the box beside it.
    lblGSTIN->installEventFilter(this);
}

frmAddGSTIN::~frmAddGSTIN() = default;

void frmAddGSTIN::Load()
{
    controls::setTag(lblHeading, QStringLiteral("FHR"));
    lblHeading->setText(m_logic.heading());
    lblHeading->setAlignment(Qt::AlignCenter);
    ws().commonLibrary().SetHeadingLabelInForm(lblHeading, m_logic.heading(), this, false);
    controls::setTag(cmdQuit, QStringLiteral("NV"));
    controls::setTag(TavoFHF1, QStringLiteral("NV"));
    cmdSave->setCaption(QStringLiteral("Save"));
    cmdQuit->setCaption(QStringLiteral("Quit"));
    TavoFHF1->setTitle(QStringLiteral("TAVO Pelan") + QStringLiteral(" | Rel. ") + QStringLiteral("2.0"));
    TavoFHF1->setStatusText(ws().commonLibrary().GetSBMsg(3) + QStringLiteral("    F8 => Delete"));
    txtGSTIN->setMakeTextAllCaps(true);
    // A GSTIN is 15 characters long.
    txtGSTIN->setMaxChar(15);
    MainModule::SetTabOrder(txtGSTIN, 0);
    controls::setTabIndex(cmdSave, 1);
    controls::setTabIndex(cmdQuit, 2);
    txtGSTIN->setText(m_logic.startText());
    txtGSTIN->RefreshOldVal();
}

// keyCode is a reference, and 0 marks the key as used. It is cleared before the action runs, since
// the action may close the dialog. A key pressed together with Shift, Ctrl or Alt is left alone.
void frmAddGSTIN::KeyDown(qint16 &keyCode, qint16 &shift)
{
    if (shift != 0)
        return;
    if (keyCode == keys::F2) {
        keyCode = 0;
        SaveGSTIN();
    } else if (keyCode == keys::Escape) {
        keyCode = 0;
        close();
    } else if (keyCode == kF8) {
        keyCode = 0;
        // In add mode DeleteGSTINDet answers false without asking anything, so F8 then has no
        // effect.
        controls::guarded([this] {
            if (m_logic.DeleteGSTINDet())
                close();
        });
    }
}

bool frmAddGSTIN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblGSTIN && event->type() == QEvent::MouseButtonRelease)
        controls::guarded([this] { txtGSTIN->setFocus(); });
    // The click still goes on to the base class; setting the focus does not use it up.
    return ScreenFormOf<GSTINDialog>::eventFilter(watched, event);
}

// After a refused save the dialog stays open with the text as typed, and the cursor returns to the
// box. m_logic has shown the reason by then.
void frmAddGSTIN::SaveGSTIN()
{
    controls::guarded([this] {
        if (m_logic.SaveGSTIN(txtGSTIN->Text()))
            close();
        else
            txtGSTIN->setFocus();
    });
}

} // namespace vendora
