#pragma once

#include "controls/screen_form.h"
#include "controls/screens.h"
#include "setup/frm_add_gstin_logic.h"

#include <functional>
#include <memory>

class QLabel;

namespace vendora {

class TavoCommand;
class TavoFHF;
class TavoText;

// The GSTIN dialog as the order configuration screen opens it.
class GSTINDialog : public ModalScreen
{
public:
    virtual void setInputMode(qint16 mode) = 0; // 1 add, 2 modify
    virtual void setGSTINID(qint16 id) = 0;
    virtual qint16 GSTINID() const = 0; // after an add: the new id
    virtual bool GSTINAdded() const = 0;
    virtual bool GSTINDeleted() const = 0;
};
using GSTINDialogMaker = std::function<std::unique_ptr<GSTINDialog>()>;

// "Add GSTIN": adds a seller GSTIN, changes one, or deletes one (F8, modify mode). Its rules are
// frmAddGSTINLogic's.
class frmAddGSTIN : public ScreenFormOf<GSTINDialog>
{
public:
    explicit frmAddGSTIN(QWidget *parent = nullptr);
    ~frmAddGSTIN() override;

    void setInputMode(qint16 mode) override { m_logic.setInputMode(mode); }
    void setGSTINID(qint16 id) override { m_logic.setGSTINID(id); }
    qint16 GSTINID() const override { return m_logic.GSTINID(); }
    bool GSTINAdded() const override { return m_logic.GSTINAdded(); }
    bool GSTINDeleted() const override { return m_logic.GSTINDeleted(); }

    TavoFHF *TavoFHF1 = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblGSTIN = nullptr;
    TavoText *txtGSTIN = nullptr;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdQuit = nullptr;

protected:
    void Load() override;
    void KeyDown(qint16 &keyCode, qint16 &shift) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SaveGSTIN();

    frmAddGSTINLogic m_logic;
};

} // namespace vendora
