#pragma once

#include "platform/dao/server.h"

#include <gtest/gtest.h>

namespace vendora::test {

// A database of its own on a real server, created for one test and dropped afterwards, so tests can run
// in parallel. The servers come from the environment that scripts/test exports; when it is missing the
// test fails (it never skips).
class ScratchDatabase
{
public:
    explicit ScratchDatabase(dao::Kind kind, const QString &prefix = QStringLiteral("vt"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }
    const QString &name() const { return m_name; }
    const dao::ServerAddress &address() const { return m_address; }
    dao::DatabasePtr database() const { return m_db.database; }
    dao::ConnectionPtr connection() const { return m_db.connection; }

    // Another database on the same server, dropped with this one.
    QString createSibling(const QString &suffix);

private:
    dao::ServerAddress m_address;
    QString m_name;
    QStringList m_siblings;
    dao::ServerDatabase m_db;
    bool m_ok = false;
    QString m_error;
};

// A unique name for a scratch database: prefix, process id and a counter.
QString scratchName(const QString &prefix);

// Fixture for tests that run on both server kinds: TEST_P(..., ...) with INSTANTIATE_TEST_SUITE_P(...,
// ServerKinds(), KindName).
class OnServer : public ::testing::TestWithParam<dao::Kind>
{
protected:
    void SetUp() override;
    void TearDown() override { m_scratch.reset(); }

    dao::Kind kind() const { return GetParam(); }
    ScratchDatabase &scratch() { return *m_scratch; }
    dao::Database &db() { return *m_scratch->database(); }
    dao::Connection &conn() { return *m_scratch->connection(); }

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

inline auto ServerKinds()
{
    return ::testing::Values(dao::Kind::PostgreSQL, dao::Kind::MySQL);
}

std::string KindName(const ::testing::TestParamInfo<dao::Kind> &info);

} // namespace vendora::test
