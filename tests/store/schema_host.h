#pragma once

#include "state/working_state.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace vendora::test {

// A host small enough for the schema work: its query services run on the company objects it is given,
// its library quotes like the host does, and its application object records the trigger switches and
// reconnects it is asked for. Installing it fills the working state; the destructor resets it.
class SchemaHost
{
public:
    SchemaHost(dao::Kind kind, dao::DatabasePtr companyDB, dao::ConnectionPtr companyConn,
               dao::DatabasePtr secondDB = nullptr, dao::ConnectionPtr secondConn = nullptr);
    ~SchemaHost();
    SchemaHost(const SchemaHost &) = delete;
    SchemaHost &operator=(const SchemaHost &) = delete;

    // What the host was asked to do, in order: "DisableTrigger", "EnableTrigger", "RefreshSQLconnection",
    // "SaveCurrentDB", "ChangeDB <year>", "RestoreCurrentDB".
    QStringList events;
    // Statements handed to ExecuteQuery / GetRecordset, in order.
    QStringList hostStatements;

    bool nepalRestriction = false;
    qint16 country = 1;
    std::function<void()> onRefresh;

    QString logDir() const { return m_dir.path(); }
    QString queryLogPath() const;

private:
    QTemporaryDir m_dir;
};

} // namespace vendora::test
