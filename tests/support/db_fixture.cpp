/*
 * Creates uniquely named databases on a real server for tests and drops them when their owner is
 * destroyed. Setup errors are kept as text instead of thrown, and the fixture turns them into a
 * fatal failure, so the test body does not run.
 */
#include "support/db_fixture.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace vendora::test {

QString scratchName(const QString &prefix)
{
    static QAtomicInt counter;
    // The counter separates calls within one process, the process id separates parallel processes:
    // the first call with "vt" in process 4711 gives vt_4711_0_ and a number below 100000.
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(100000));
}

ScratchDatabase::ScratchDatabase(dao::Kind kind, const QString &prefix)
{
    QString missing;
    if (!dao::ServerAddress::fromEnvironment(kind, m_address, missing)) {
        m_error = QStringLiteral("The test database servers are not set up (%1 is missing). "
                                 "Run the tests through scripts/test.")
                      .arg(missing);
        return;
    }
    // Set before creation, so the destructor also drops a database that was created but could not
    // be opened.
    m_name = scratchName(prefix);
    try {
        dao::createServerDatabase(m_address, m_name);
        m_db = dao::openServerDatabase(m_address, m_name);
        m_ok = true;
    } catch (const RuntimeError &e) {
        m_error = QStringLiteral("Cannot create a scratch database on %1: %2").arg(m_address.describe(), e.description());
    }
}

QString ScratchDatabase::createSibling(const QString &suffix)
{
    const QString name = m_name + QStringLiteral("_") + suffix;
    dao::createServerDatabase(m_address, name);
    // Recorded only once created; a creation error goes to the caller.
    m_siblings << name;
    return name;
}

ScratchDatabase::~ScratchDatabase()
{
    // Releases this object's handles first, as PostgreSQL refuses to drop a database with open
    // sessions.
    m_db = {};
    if (m_name.isEmpty())
        return;
    try {
        for (const QString &s : m_siblings)
            dao::dropServerDatabase(m_address, s);
        dao::dropServerDatabase(m_address, m_name);
    } catch (const RuntimeError &) {
        // A database left behind by a failed drop lives only as long as the throw-away server.
    }
}

void OnServer::SetUp()
{
    m_scratch = std::make_unique<ScratchDatabase>(GetParam());
    ASSERT_TRUE(m_scratch->ok()) << m_scratch->error().toStdString();
}

std::string KindName(const ::testing::TestParamInfo<dao::Kind> &info)
{
    return info.param == dao::Kind::MySQL ? "MariaDB" : "PostgreSQL";
}

} // namespace vendora::test
