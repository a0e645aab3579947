#pragma once

#include "host/host_object.h"
#include "host/voucher_services.h"
#include "platform/dao/dao.h"
#include "runtime/collection.h"

namespace vendora::host {

// The host application object.
class HostApp : public Object, public HostAppMapping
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
};

} // namespace vendora::host
