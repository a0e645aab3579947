#pragma once

#include "platform/dao/dao.h"
#include "support/tabledef_model.h"

#include <QRegularExpression>

namespace vendora::test {

// A database and a connection with no engine behind them, for the kinds that have none here (the file
// database and SQL Server). Both objects write to one log of the statements they were asked to run
// (saying which object ran each), answer queries from scripted recordsets, and fail the statements they
// are told to fail, filling the engine's error list as a real engine does.
class RecordingLink
{
public:
    explicit RecordingLink(dao::Kind kind = dao::Kind::SqlServer, QString name = QStringLiteral("Company"));

    struct Call
    {
        QString via; // "Database", "Connection" or "Transaction"
        QString sql;
    };

    struct Failure
    {
        QRegularExpression pattern;
        dao::EngineError error;
        int remaining;
    };

    struct Answer
    {
        QRegularExpression pattern;
        dao::Recordset rows;
    };

    struct State
    {
        void run(const QString &via, const QString &sql);
        dao::RecordsetPtr query(const QString &via, const QString &sql);

        dao::Kind kind = dao::Kind::SqlServer;
        QString name;
        QString connect;
        QList<Call> calls;
        QList<Answer> answers;
        QList<Failure> failures;
        InMemoryTableDefs defs;
    };

    // Queries whose text matches the pattern (a regular expression, case-blind) get these rows.
    void answer(const QString &pattern, dao::Recordset rows);
    // Statements whose text matches fail with this error; `times` < 0 fails them every time.
    void fail(const QString &pattern, dao::EngineError error, int times = -1);

    const QList<Call> &calls() const { return m_state->calls; }
    QStringList statements() const;
    void clearCalls() { m_state->calls.clear(); }

    InMemoryTableDefs &model() { return m_state->defs; }
    void setConnect(const QString &connect) { m_state->connect = connect; }

    dao::DatabasePtr database() const { return m_database; }
    dao::ConnectionPtr connection() const { return m_connection; }

private:
    std::shared_ptr<State> m_state;
    dao::DatabasePtr m_database;
    dao::ConnectionPtr m_connection;
};

} // namespace vendora::test
