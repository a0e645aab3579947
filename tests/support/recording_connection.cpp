#include "support/recording_connection.h"

namespace vendora::test {

namespace {

class RecordingDatabase : public dao::Database
{
public:
    explicit RecordingDatabase(std::shared_ptr<RecordingLink::State> s) : m_s(std::move(s)) {}
    QString Name() const override { return m_s->name; }
    dao::Kind kind() const override { return m_s->kind; }
    void Execute(const QString &sql) override { m_s->run(QStringLiteral("Database"), sql); }
    dao::RecordsetPtr OpenRecordset(const QString &sql) override { return m_s->query(QStringLiteral("Database"), sql); }
    dao::TableDefs &tableDefs() override { return m_s->defs; }
    void BeginTrans() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("BEGIN")}); }
    void CommitTrans() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("COMMIT")}); }
    void Rollback() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("ROLLBACK")}); }

private:
    std::shared_ptr<RecordingLink::State> m_s;
};

class RecordingConnection : public dao::Connection
{
public:
    explicit RecordingConnection(std::shared_ptr<RecordingLink::State> s) : m_s(std::move(s)) {}
    QString Connect() const override { return m_s->connect; }
    void Execute(const QString &sql) override { m_s->run(QStringLiteral("Connection"), sql); }
    dao::RecordsetPtr OpenRecordset(const QString &sql) override { return m_s->query(QStringLiteral("Connection"), sql); }
    void BeginTrans() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("BEGIN")}); }
    void CommitTrans() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("COMMIT")}); }
    void Rollback() override { m_s->calls.append({QStringLiteral("Transaction"), QStringLiteral("ROLLBACK")}); }

private:
    std::shared_ptr<RecordingLink::State> m_s;
};

} // namespace

RecordingLink::RecordingLink(dao::Kind kind, QString name) : m_state(std::make_shared<State>())
{
    m_state->kind = kind;
    m_state->name = std::move(name);
    m_state->connect = QStringLiteral("ODBC;DRIVER={SQL Server};SERVER=recording;DATABASE=%1;").arg(m_state->name);
    m_database = std::make_shared<RecordingDatabase>(m_state);
    m_connection = std::make_shared<RecordingConnection>(m_state);
}

void RecordingLink::answer(const QString &pattern, dao::Recordset rows)
{
    m_state->answers.append({QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), std::move(rows)});
}

void RecordingLink::fail(const QString &pattern, dao::EngineError error, int times)
{
    m_state->failures.append(
        {QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), std::move(error), times});
}

QStringList RecordingLink::statements() const
{
    QStringList out;
    for (const Call &c : m_state->calls)
        if (c.via != u"Transaction")
            out << c.sql;
    return out;
}

void RecordingLink::State::run(const QString &via, const QString &sql)
{
    calls.append({via, sql});
    for (Failure &f : failures) {
        if (f.remaining == 0 || !f.pattern.match(sql).hasMatch())
            continue;
        if (f.remaining > 0)
            --f.remaining;
        dao::DBEngineErrors().Set({f.error});
        throw RuntimeError(f.error.Number, QStringLiteral("DAO.%1").arg(via), f.error.Description);
    }
    // The file engine changes its catalogue by statement too.
    if (kind == dao::Kind::Access)
        defs.alterColumn(sql);
}

dao::RecordsetPtr RecordingLink::State::query(const QString &via, const QString &sql)
{
    run(via, sql);
    for (const Answer &a : answers)
        if (a.pattern.match(sql).hasMatch())
            return std::make_shared<dao::Recordset>(a.rows);
    return std::make_shared<dao::Recordset>();
}

} // namespace vendora::test
