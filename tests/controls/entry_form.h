#pragma once

// A sample screen of entry boxes: a name, an amount, a date, a zone from a static list, an account from a
// master list (when the test hands a list source), a note, then Save and a Quit tagged "NV". Every event
// of every box goes into the form's log; a ValidateEntry line also says the box's text and where the focus
// already is.

#include "controls/focus_model.h"
#include "controls/form_look.h"
#include "controls/screen_form.h"
#include "controls/tavo_command.h"
#include "controls/tavo_fhf.h"
#include "controls/tavo_text.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>

namespace vendora::test {

class EntryForm : public ScreenForm
{
public:
    explicit EntryForm(std::shared_ptr<CBrowse> accounts = nullptr) : m_accounts(std::move(accounts))
    {
        setObjectName(QStringLiteral("frmEntry"));
        resize(520, 380);
        frame = new TavoFHF(this);
        const auto label = [this](const QString &name, const QString &caption, int y) {
            auto *l = new QLabel(caption, this);
            l->setObjectName(name);
            l->setGeometry(24, y, 96, 20);
        };
        const auto box = [this](const QString &name, int y) {
            auto *b = new TavoText(this);
            b->setObjectName(name);
            b->setGeometry(126, y, 220, 20);
            connect(b, &TavoText::GotFocus, this, [this, b] { log << b->objectName() + ".GotFocus"; });
            connect(b, &TavoText::LostFocus, this, [this, b] { log << b->objectName() + ".LostFocus"; });
            connect(b, &TavoText::EntryDone, this, [this, b] { log << b->objectName() + ".EntryDone"; });
            connect(b, &TavoText::ValidateEntry, this, [this, b] {
                QWidget *focus = controls::ActiveControl(this);
                log << QStringLiteral("%1.ValidateEntry %2 focus=%3")
                           .arg(b->objectName(), b->Text(), focus ? focus->objectName() : QStringLiteral("none"));
                if (rejects.contains(b->objectName()))
                    b->setValidEntry(false);
            });
            return b;
        };
        label(QStringLiteral("lblName"), QStringLiteral("Party Name"), 50);
        txtName = box(QStringLiteral("txtName"), 50);
        label(QStringLiteral("lblAmount"), QStringLiteral("Amount"), 76);
        txtAmount = box(QStringLiteral("txtAmount"), 76);
        label(QStringLiteral("lblDate"), QStringLiteral("Date"), 102);
        txtDate = box(QStringLiteral("txtDate"), 102);
        label(QStringLiteral("lblZone"), QStringLiteral("Zone"), 128);
        txtZone = box(QStringLiteral("txtZone"), 128);
        label(QStringLiteral("lblAccount"), QStringLiteral("Account"), 154);
        txtAccount = box(QStringLiteral("txtAccount"), 154);
        label(QStringLiteral("lblNote"), QStringLiteral("Note"), 180);
        txtNote = box(QStringLiteral("txtNote"), 180);
        // The lists lie below their boxes, over the controls that follow, as the screens place them.
        lstZones = new QListWidget(this);
        lstZones->setObjectName(QStringLiteral("lstZones"));
        lstZones->setGeometry(126, 149, 220, 60);
        lstZones->addItems({QStringLiteral("North Zone"), QStringLiteral("North-East"), QStringLiteral("South Zone")});
        lstAccounts = new QListWidget(this);
        lstAccounts->setObjectName(QStringLiteral("lstAccounts"));
        lstAccounts->setGeometry(126, 175, 220, 110);
        cmdSave = new TavoCommand(this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        cmdSave->setGeometry(126, 320, 90, 26);
        cmdQuit = new TavoCommand(this);
        cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
        cmdQuit->setGeometry(226, 320, 90, 26);
        connect(cmdSave, &TavoCommand::Click, this, [this] { log << QStringLiteral("cmdSave.Click"); });
        connect(cmdQuit, &TavoCommand::Click, this, [this] { log << QStringLiteral("cmdQuit.Click"); });
    }

    QStringList log;
    QStringList rejects;
    TavoFHF *frame = nullptr;
    TavoText *txtName = nullptr;
    TavoText *txtAmount = nullptr;
    TavoText *txtDate = nullptr;
    TavoText *txtZone = nullptr;
    TavoText *txtAccount = nullptr;
    TavoText *txtNote = nullptr;
    QListWidget *lstZones = nullptr;
    QListWidget *lstAccounts = nullptr;
    TavoCommand *cmdSave = nullptr;
    TavoCommand *cmdQuit = nullptr;

protected:
    void Load() override
    {
        frame->setTitle(QStringLiteral("TAVO Pelan | Rel. 2.0"));
        frame->setStatusText(QStringLiteral("F2 => Save    Esc => Quit"));
        cmdSave->setCaption(QStringLiteral("Save"));
        cmdQuit->setCaption(QStringLiteral("Quit"));
        controls::setTag(cmdQuit, QStringLiteral("NV"));
        int i = 0;
        for (TavoText *b : {txtName, txtAmount, txtDate, txtZone, txtAccount, txtNote})
            MainModule::SetTabOrder(b, qint16(i++));
        controls::setTabIndex(cmdSave, i++);
        controls::setTabIndex(cmdQuit, i++);
    }

    void FormLoaded() override
    {
        txtAmount->setBoxType(TavoTextCore::Number);
        txtDate->setBoxType(TavoTextCore::Date);
        txtZone->setBoxType(TavoTextCore::StaticList);
        txtZone->setMaxElementInStaticList(3);
        txtZone->UpdateListBox(lstZones);
        txtAccount->setBoxType(TavoTextCore::MasterList);
        txtAccount->setMaxChar(40);
        txtAccount->UpdateListBox(lstAccounts);
        if (m_accounts)
            txtAccount->UpdateBrowse(m_accounts);
        txtAccount->setMastertype(2);
        for (TavoText *b : {txtName, txtAmount, txtDate, txtZone, txtAccount, txtNote})
            b->RefreshOldVal();
    }

private:
    std::shared_ptr<CBrowse> m_accounts;
};

// Loads the form (then runs afterLoad), shows it and puts the focus into the named box; false when one of
// these did not happen.
inline bool showWithFocus(EntryForm &form, ScreenDriver &driver, const QString &box,
                          const std::function<void()> &afterLoad = {})
{
    if (!form.load())
        return false;
    if (afterLoad)
        afterLoad();
    if (!driver.show())
        return false;
    driver.find(box)->setFocus();
    return driver.waitForFocus(box);
}

} // namespace vendora::test
