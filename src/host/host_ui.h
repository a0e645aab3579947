#pragma once

#include "host/host_object.h"
#include "host/voucher_services.h"
#include "runtime/collection.h"

class QWidget;

namespace vendora::host {

// The host's message object: every box the add-on shows goes through it.
class HostUI : public Object, public HostUIVoucherServices
{
public:
    // The signed-in user as record XML (root "UserProfile").
    virtual QString GetCurrentUserXML() = 0;
    virtual void ShowSorryMsg(const QString &text, const QString &title = QString()) = 0;
    virtual void showhappymsg(const QString &text, const QString &title = QString()) = 0;
    virtual void ShowMsg(const QString &text, const QString &title = QString()) = 0;
    virtual void FieldInvalidMsg(const QString &text, const QString &title = QStringLiteral("Error !")) = 0;
    virtual bool AskYesNo(const QString &text, bool flag, bool defaultYes, const QString &title) = 0;
    // 1 or 2; 0 on cancel.
    virtual int GetOption2(const QString &text, const QString &option1, const QString &option2, const QString &title) = 0;
    virtual int GetOption3(const QString &text, const QString &o1, const QString &o2, const QString &o3, const QString &title)
    {
        (void)text, (void)o1, (void)o2, (void)o3, (void)title;
        notSupported("GetOption3");
    }
    virtual int GetOptions(const QString &text, const Collection<QString> &options, const QString &title)
    {
        (void)text, (void)options, (void)title;
        notSupported("GetOptions");
    }
    // A plain OK-only box (the run-time error box of the record XML conversions).
    virtual void MsgBox(const QString &text) = 0;

    // ---- The screens' services.
    // The host's calculator over the form; the value taken, 0 for none.
    virtual double ShowCalculator(QWidget *form)
    {
        (void)form;
        notSupported("HostUI.ShowCalculator");
    }
};

} // namespace vendora::host
