#pragma once

#include "host/host_object.h"
#include "host/report_engine.h"
#include "host/voucher_services.h"
#include "platform/dao/dao.h"
#include "runtime/collection.h"

#include <QVariant>

class QListWidget;
class QWidget;

namespace vendora::host {

// The host application object.
class HostApp : public Object, public HostAppMapping, public HostAppReports
{
public:
    // "major.point.minor", the minor part may carry "(Beta)".
    virtual QString GetRevisionNo() = 0;
    // The company's financial years in order, each the calendar year in which it starts.
    virtual Collection<qint16> GetAllFinYears() = 0;
    // Folder of the query log.
    virtual QString GetAppPathForExport() = 0;
    virtual bool GetNepalRestriction() = 0;
    virtual void DisableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn) = 0;
    virtual void EnableTriggerForNepal(dao::DatabasePtr &db, dao::ConnectionPtr &conn) = 0;
    // Reconnects the company connection after a lost link.
    virtual void RefreshSQLconnection() = 0;
    virtual void openDocument(const QString &path) = 0;

    // ---- The screens' services: notices, masters, series, settings and keys. A member an object does
    // not have raises 438, as a late-bound call does.

    // The "cannot change" notice of a box or grid.
    virtual void ShowCantChangeMsg(const QString &text)
    {
        (void)text;
        notSupported("HostApp.ShowCantChangeMsg");
    }
    // The help-video question: the 1-based option chosen, 0 when the box is closed.
    virtual int ShowYouTubeMsgWithMultipleOptions(const QString &text, const Collection<QString> &options, bool flag1,
                                                  bool flag2, const QString &title, bool flag3, bool flag4, bool flag5)
    {
        (void)text, (void)options, (void)flag1, (void)flag2, (void)title, (void)flag3, (void)flag4, (void)flag5;
        notSupported("HostApp.ShowYouTubeMsgWithMultipleOptions");
    }
    // Adds a master of the type (0: the user chooses the type first) and gives its name; added is True
    // when one was saved. fromF3 is True on F3, False on Alt+N.
    virtual QString AddMaster(qint16 masterType, qint16 mode, bool &added, bool fromF3)
    {
        (void)masterType, (void)mode, (void)added, (void)fromF3;
        notSupported("HostApp.AddMaster");
    }
    QString AddMaster(qint16 masterType)
    {
        bool added = false;
        return AddMaster(masterType, 1, added, true);
    }
    // Opens a master for change while a box holds its name.
    virtual void ModifyMasterByNameDuringDataEntry(qint16 masterType, const QString &name, bool &flag, QString &newName)
    {
        (void)masterType, (void)name, (void)flag, (void)newName;
        notSupported("HostApp.ModifyMasterByNameDuringDataEntry");
    }
    // The filter text of a master list; ok is False when the user cancelled.
    virtual QString GetDropDownFilterText(const QString &currentFilter, bool &ok)
    {
        (void)currentFilter, (void)ok;
        notSupported("HostApp.GetDropDownFilterText");
    }
    // The host's global shortcut keys; the host consumes a key by setting the code to 0. extra may be null.
    virtual void GlobalKeyDownHandler(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra)
    {
        (void)keyCode, (void)shift, (void)form, (void)extra;
        notSupported("HostApp.GlobalKeyDownHandler");
    }
    // Whether the signed-in user may view a voucher of the type (of another year).
    virtual bool UserHaveAccess2Voucher(qint16 vchType)
    {
        (void)vchType;
        notSupported("HostApp.UserHaveAccess2Voucher");
    }
    virtual bool UserHaveAccess2VoucherAction(qint16 vchType, qint16 action)
    {
        (void)vchType, (void)action;
        notSupported("HostApp.UserHaveAccess2VoucherAction");
    }
    // Fills the list with the names of the voucher type's series.
    virtual void UpdateVchSeriesListBox(QListWidget *list, qint16 vchType)
    {
        (void)list, (void)vchType;
        notSupported("HostApp.UpdateVchSeriesListBox");
    }
    // The host's settings of a series (numbering, billing details); the caller reads them again afterwards.
    virtual void ShowVchNumParentInVch(qint16 vchType, const QString &series)
    {
        (void)vchType, (void)series;
        notSupported("HostApp.ShowVchNumParentInVch");
    }
    // The host's GST and inventory configuration; the caller then reloads the company (CCompany.Load).
    virtual void ShowCompConfigVAT() { notSupported("HostApp.ShowCompConfigVAT"); }
    virtual void ShowCompConfigInventory(const QString &prompt)
    {
        (void)prompt;
        notSupported("HostApp.ShowCompConfigInventory");
    }
    // Whether the signed-in user may change the GST configuration.
    virtual bool ChkUserRightsForGSTConfiguration() { notSupported("HostApp.ChkUserRightsForGSTConfiguration"); }
};

} // namespace vendora::host
