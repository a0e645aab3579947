#include "store/config_rows.h"
#include "store/query_executor.h"

#include "support/company_fixture.h"
#include "support/test_settings.h"

#include "state/working_state.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// The add-on's configuration rows over a sample company on each server, with the host's real text
// encryption and the query log in a folder of the test's own.
class ConfigValues : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_export.isValid());
        m_settings.set("VENDORA_HOST_EXPORTPATH", m_export.path());
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        activateWorkingState();
    }

    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
        m_settings.restore();
    }

    QStringList rows()
    {
        auto rs = co().companyDB()->OpenRecordset(
            QStringLiteral("SELECT type, c21, c22, c23 FROM config WHERE rectype = 129 ORDER BY type, i1, i2"));
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1|%2|%3|%4").arg(rs->Fields(0).toText(), rs->Fields(1).toText(),
                                                     rs->Fields(2).toText(), rs->Fields(3).toText());
        return out;
    }

    QString queryLog() const
    {
        QFile f(QDir(m_export.path()).filePath(QStringLiteral("QueryLog.Txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QStringDecoder(QStringConverter::Utf16LE).decode(f.readAll().mid(2));
    }

    QTemporaryDir m_export;
    TestSettings m_settings;
};

udtEEMPDet flipkartLink()
{
    udtEEMPDet d;
    d.Marketplace = 2;
    d.EEMarketplaceID = 11;
    d.Nickname = QStringLiteral("FK Store");
    d.S1 = QStringLiteral("fk-user");
    d.S2 = QStringLiteral("fk-password-77");
    d.S3 = QStringLiteral("fk-seller-9");
    d.Loc_LocationID = QStringLiteral("L1");
    d.Loc_EmailID = QStringLiteral("loc@example.com");
    d.Loc_Password = QStringLiteral("loc-password-55");
    d.IntegrationDate = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
    return d;
}

const QString Nul = QString(QChar(0));

// A value holding U+0000 is cut by PostgreSQL and kept whole by MariaDB: every kind refuses it, naming the
// field, and writes nothing (an update leaves the stored row as it was).
TEST_P(ConfigValues, NulInAValueIsRefusedNamingTheFieldAndNothingIsWritten)
{
    WorkingState &w = ws();
    const udtEEMPDet stored = flipkartLink();
    CF::SaveMPDetInLocalDB(stored, CF::InsertMode);
    w.gMarketplaces->Add(stored, QStringLiteral("11"));
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 1);

    struct Case
    {
        const char *field;
        std::function<void()> save;
    };
    const std::vector<Case> cases = {
        {"EE_Password",
         [&] {
             w.gEEAccDet.EE_EmailID = QStringLiteral("seller@example.com");
             w.gEEAccDet.EE_Password = QStringLiteral("pass") + Nul + QStringLiteral("word");
             CF::SaveAccDetInLocalDB();
         }},
        {"Nickname",
         [&] {
             udtEEMPDet d = stored;
             d.Nickname = QStringLiteral("FK") + Nul;
             CF::SaveMPDetInLocalDB(d, CF::UpdateMode);
         }},
        {"S2",
         [&] {
             udtEEMPDet d = stored;
             d.EEMarketplaceID = 12;
             d.S2 = Nul + QStringLiteral("secret");
             CF::SaveMPDetInLocalDB(d, CF::InsertMode);
         }},
        {"City",
         [&] {
             udtMPConfig c;
             c.Marketplace = 2;
             c.EEMarketplaceID = 11;
             c.Nickname = stored.Nickname;
             c.LocationKey = stored.Loc_LocationID;
             c.City = QStringLiteral("Pune") + Nul;
             CF::SaveMPConfig(c, CF::InsertMode);
         }},
        {"LocationKey",
         [&] {
             udtPymtConfig c;
             c.Marketplace = 2;
             c.EEMarketplaceID = 11;
             c.Nickname = stored.Nickname;
             c.LocationKey = QStringLiteral("L1") + Nul;
             CF::SavePymtConfig(c, CF::InsertMode);
         }},
        {"GSTIN", [&] { CF::SaveGSTINDet(udtGSTINDet{QStringLiteral("07AAB") + Nul, 1}, CF::InsertMode); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        try {
            c.save();
            ADD_FAILURE() << "saved";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.description(), QStringLiteral("The %1 holds a NUL character (U+0000) and cannot be saved.")
                                           .arg(QLatin1String(c.field)));
        }
        EXPECT_EQ(rows(), before);
    }
}

// Neither log quotes a secret the add-on holds: the working account's password, a link's credentials, nor
// the stored (encrypted) form of one, which a failing statement may carry.
TEST_P(ConfigValues, LogsMaskTheAccountsSecretsAndTheirStoredForms)
{
    WorkingState &w = ws();
    w.gEEAccDet.EE_EmailID = QStringLiteral("seller@example.com");
    w.gEEAccDet.EE_Password = QStringLiteral("account-password-31");
    CF::SaveAccDetInLocalDB();
    const udtEEMPDet link = flipkartLink();
    CF::SaveMPDetInLocalDB(link, CF::InsertMode);
    w.gMarketplaces->Add(link, QStringLiteral("11"));
    auto rs = co().companyDB()->OpenRecordset(QStringLiteral("SELECT c22 FROM config WHERE rectype = 129 AND type = 1"));
    ASSERT_FALSE(rs->EOF_());
    const QString storedPassword = rs->Fields(0).toText();
    ASSERT_FALSE(storedPassword.isEmpty());
    ASSERT_NE(storedPassword, w.gEEAccDet.EE_Password);

    const QString sql = QStringLiteral("UPDATE NoSuchTable SET c22 = '%1', note = '%2 %3 %4'")
                            .arg(storedPassword, w.gEEAccDet.EE_Password, link.S2, link.Loc_Password);
    QString err;
    try {
        CF::ExecuteQueryOnDB(sql, w.gCompanyDB, w.gCompanyConn, true, err, false);
        FAIL() << "no error raised";
    } catch (const RuntimeError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error in Query : UPDATE NoSuchTable SET c22 = '***', "
                                                              "note = '*** *** ***'")))
            << e.description().toStdString();
    }
    const QString log = queryLog();
    EXPECT_TRUE(log.contains(QStringLiteral("SET c22 = '***', note = '*** *** ***'"))) << log.toStdString();
    for (const QString &secret : {storedPassword, w.gEEAccDet.EE_Password, link.S2, link.Loc_Password})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, ConfigValues, ServerKinds(), KindName);

} // namespace
