#pragma once

#include "controls/form_look_rules.h"

#include <QString>

class QWidget;

namespace vendora {

// The add-on's own controls (TavoText, TavoGrid, TavoFHF, TavoCommand) besides being widgets. The form look
// finds them by TavoControlType, and the key model hands each key first to the form and then here, to the
// control's own key rules, before Qt's widget sees it. A handler that sets the key code or the character to
// 0 ends the key there; a changed character is typed in its place.
class TavoControl
{
public:
    virtual ~TavoControl() = default;
    // "TavoText", "TavoGrid", "TavoFHF" or "TavoCommand".
    virtual QString TavoControlType() const = 0;

    // The control's own key rules, after the form's KeyDown. The focused widget may be an inner part of
    // the control (a TavoText's box).
    virtual void controlKeyDown(qint16 &keyCode, qint16 shift)
    {
        (void)keyCode, (void)shift;
    }
    virtual void controlKeyPress(int &keyAscii) { (void)keyAscii; }
    virtual void controlKeyUp(qint16 &keyCode, qint16 shift)
    {
        (void)keyCode, (void)shift;
    }
};

// What the form look and the form's F2 need of an entry box (TavoText implements it).
class TavoTextHooks
{
public:
    virtual ~TavoTextHooks() = default;
    // Resets the exit flags and the grid binding; the form look calls it first.
    virtual void InitControl() = 0;
    // The colours and fonts of the scheme, by state, and the height.
    virtual void applyLook(const MainModule::TextBoxLook &look) = 0;
    virtual bool ProportionalFont() const = 0;
    // The box's own position in the tab order (SetTabOrder sets it with the TabIndex).
    virtual void setTabOrder(qint16 number) = 0;

    // Validation on F2.
    virtual bool ValidEntry() const = 0;
    virtual void setValidEntry(bool valid) = 0;
    virtual void UpdateTextBoxVals() = 0;
    virtual bool InHouseValidated() const = 0;
    virtual void RaiseValidatEentry() = 0;
};

// What the form look needs of an editable grid (TavoGrid implements it).
class TavoGridHooks
{
public:
    virtual ~TavoGridHooks() = default;
    virtual void applyLook(const MainModule::GridLook &look) = 0;
    // Binds the column editors, after the look.
    virtual void SetInputControls() = 0;
};

} // namespace vendora
