// The company-wide lock and the bounded lock waits on the real servers. Another session holds something the
// upgrade or a save needs (an open transaction that used EcomOrderHeader, a lock on a config row, the
// company-wide lock itself): the work ends within the lock wait with the clear message and leaves the rows
// as they were; once the holder is done, the next start upgrades.

#include "config_samples.h"
#include "schema_snapshot.h"

#include "state/service_settings.h"
#include "store/company_lock.h"
#include "store/data_manager.h"
#include "store/schema_dialect.h"
#include "support/company_fixture.h"
#include "support/test_settings.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

constexpr int kWaitMs = 1000;
// What the work may take beyond the wait: the statements before and after the one that waits.
constexpr int kMarginMs = 4000;

enum class Hold {
    OrderTableTransaction, // a transaction that read EcomOrderHeader, still open
    ConfigRowLock,         // the account row locked for an update, the transaction still open
    CompanyLock,           // another user's company-wide lock
};

struct HoldCase
{
    const char *name;
    Hold hold;
};

const HoldCase kHolds[] = {
    {"a transaction on EcomOrderHeader", Hold::OrderTableTransaction},
    {"a lock on the account row of config", Hold::ConfigRowLock},
    {"the company-wide lock", Hold::CompanyLock},
};

class HeldByAnother : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        m_settings.set("VENDORA_DATABASE_LOCKWAITMS", QString::number(kWaitMs));
        services::reloadServiceSettings();
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        const QString dbName = co().companyDB()->Name();
        m_holder = dao::openServerDatabase(co().core->address(), dbName);
    }

    void TearDown() override
    {
        m_holder = {};
        resetWorkingState();
        CompanyOnServer::TearDown();
        m_settings.restore();
    }

    // The old layout with its orders, an account row of data version 0 and two configured links.
    void oldCompany()
    {
        activateWorkingState();
        dao::Database &db = *co().companyDB();
        dropAddOnTables(db);
        db.Execute(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
        buildOldLayout();
        ws().gEEAccDet = account(false);
        ws().gDataVersion = 0;
        CF::SaveAccDetInLocalDB();
        saveConfiguredLinks({link(1, 5, QStringLiteral("Amazon 5"), QStringLiteral("LOC-A")),
                             link(2, 6, QStringLiteral("Flipkart 6"), QStringLiteral("LOC-B"))});
        activateWorkingState();
        ws().gDataVersion = 0;
    }

    void hold(Hold h)
    {
        dao::Connection &c = *m_holder.connection;
        switch (h) {
        case Hold::OrderTableTransaction:
            c.BeginTrans();
            c.OpenRecordset(QStringLiteral("SELECT * FROM EcomOrderHeader"));
            break;
        case Hold::ConfigRowLock:
            c.BeginTrans();
            c.OpenRecordset(QStringLiteral("SELECT * FROM config WHERE rectype = 129 AND type = 1 FOR UPDATE"));
            break;
        case Hold::CompanyLock: {
            const auto rs = c.OpenRecordset(
                SchemaDialect::forKind(qint16(kind())).takeLockSql(co().companyDB()->Name(), 0));
            ASSERT_EQ(rs->Fields(QStringLiteral("Taken")).toLong(), 1);
            break;
        }
        }
    }

    void release(Hold h)
    {
        if (h == Hold::CompanyLock)
            m_holder.connection->OpenRecordset(SchemaDialect::forKind(qint16(kind())).releaseLockSql(co().companyDB()->Name()));
        else
            m_holder.connection->Rollback();
    }

    // The add-on's rows of the open year (credentials left out: every save encrypts them anew).
    QStringList rows()
    {
        auto rs = co().companyDB()->OpenRecordset(
            QStringLiteral("SELECT type, i1, i2, i3, c21, c22, c24, b3 FROM config WHERE rectype = 129 ORDER BY type, i2, i3"));
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs->FieldCount(); ++i)
                v << (i == 5 && rs->Fields(0).toLong() == 1 ? QString() : rs->Fields(i).toText());
            out << v.join(u'|');
        }
        return out;
    }

    QString storedVersion()
    {
        auto rs = co().companyDB()->OpenRecordset(QStringLiteral("SELECT i1 FROM config WHERE rectype = 129 AND type = 1"));
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).toText();
    }

    TestSettings m_settings;
    dao::ServerDatabase m_holder;
};

TEST_P(HeldByAnother, UpgradeEndsWithinTheWaitAndTheNextStartUpgrades)
{
    for (const HoldCase &c : kHolds) {
        SCOPED_TRACE(c.name);
        oldCompany();
        const QStringList rowsBefore = rows();
        const QString layoutBefore = layoutOf(*co().companyDB());
        hold(c.hold);
        ASSERT_FALSE(HasFatalFailure());

        QString err;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(UpgradeCompanyData(err));
        EXPECT_LT(clock.elapsed(), kWaitMs + kMarginMs);
        EXPECT_EQ(err, store::companyDataLockedText());
        EXPECT_EQ(rows(), rowsBefore);
        EXPECT_EQ(storedVersion(), QStringLiteral("0"));
        // Table changes are undone with the rest on PostgreSQL; MariaDB keeps those made before the wait,
        // which the next start finds done.
        if (kind() == dao::Kind::PostgreSQL)
            EXPECT_EQ(layoutOf(*co().companyDB()), layoutBefore);

        release(c.hold);
        ws().gDataVersion = 0;
        ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
        EXPECT_EQ(storedVersion(), QStringLiteral("4"));
        CDataManager after;
        after.UpdateDatabaseInformation();
        EXPECT_TRUE(after.LayoutIsCurrent());
    }
}

// A first save while another user holds the company's rows: the clear error, and nothing written.
TEST_P(HeldByAnother, SaveEndsWithinTheWaitWithTheClearError)
{
    for (const HoldCase &c : {kHolds[1], kHolds[2]}) {
        SCOPED_TRACE(c.name);
        oldCompany();
        const QStringList rowsBefore = rows();
        hold(c.hold);
        ASSERT_FALSE(HasFatalFailure());
        ws().gEEAccDet.EE_EmailID = QStringLiteral("changed@example.com");
        QElapsedTimer clock;
        clock.start();
        try {
            CF::SaveAccDetInLocalDB();
            ADD_FAILURE() << "the save did not wait for the holder";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), store::CompanyDataLockedError);
            EXPECT_EQ(e.description(), store::companyDataLockedText());
        }
        EXPECT_LT(clock.elapsed(), kWaitMs + kMarginMs);
        release(c.hold);
        EXPECT_EQ(rows(), rowsBefore);
        CF::SaveAccDetInLocalDB();
        EXPECT_NE(rows(), rowsBefore) << "the save after the holder is done";
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, HeldByAnother, ServerKinds(), KindName);

} // namespace
