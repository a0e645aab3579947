/*
 * Runs the load, save, delete and copy functions of the add-on's configuration against real
 * database servers and checks both the rows written and the collections left in memory. The
 * fixture starts a loopback service, points the service settings at it, opens a sample company
 * with two years and activates the working state. Tests usually put an account and links into the
 * working state, save them row by row, activate the state again and load, so that a value has to
 * survive the trip through the table. Links are registered with the service only where a test
 * wants them known, because loading asks the service about each stored link. Rows are compared as
 * text lines or single columns, records in memory through field-by-field comparisons.
 */
#include "config_samples.h"

#include "services/config_loading.h"
#include "store/config_rows.h"

#include "tavo/sample_company.h"

#include "makerweb/server.h"
#include "support/company_fixture.h"
#include "support/maker_links.h"
#include "support/test_settings.h"

#include "state/service_settings.h"
#include "state/working_state.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;
using namespace vendora::standin;
namespace CF = vendora::CCommonFunctions;

namespace {

// Texts are compared as std::string where a failure should print the readable text, which
// googletest does for that type.
std::string s(const QString &t)
{
    return t.toStdString();
}

constexpr qint16 OpenYear = 2025;
// The expected question in CopyFromOtherYear spells this year out as '2024', so a change here has
// to be made there too.
constexpr qint16 OtherYear = 2024;

// A sample company (years 2024 and 2025, 2025 open) on each server, wired into the working state as the
// host would, and a maker service on loopback that knows the links the test tells it of.
class ConfigRows : public CompanyOnServer
{
protected:
    SampleCompanyOptions options() const override
    {
        SampleCompanyOptions o;
        o.years = {OtherYear, OpenYear};
        o.openYear = OpenYear;
        return o;
    }

    // The service address has to be in the settings, and the settings reloaded, before anything
    // asks the service about a link. A fatal assertion in the base set-up only leaves that
    // function, so the check after it keeps co() from being used without a company.
    void SetUp() override
    {
        m_links.install(m_web);
        m_web.start();
        m_settings.set("VENDORA_MAKERSERVICE_ADDRESS", m_web.serviceUrl(makerweb::Server::MarketplacePath));
        services::reloadServiceSettings();

        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        m_co = &co();
        m_co->registerProgIds();
        activateWorkingState();
    }

    // googletest calls this even when SetUp stopped at a fatal failure, so nothing here may use
    // m_co. The working state is reset while the company it was wired to still exists, and the
    // settings are put back last.
    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
        m_web.stop();
        m_settings.restore();
    }

    // A link that is stored but not registered here counts as unknown to the service, and loading
    // then disables it.
    void knows(qint16 id, ServiceLink link) { m_links.knows(id, std::move(link)); }

    // Gives a year's own database whichever year the host has current, so one test can check the
    // open year and the other year side by side.
    dao::Database &year(qint16 y) { return *m_co->core->yearPair(y).database; }

    // One line per add-on row of a year, every column the add-on writes, in a stable order.
    QStringList snapshot(qint16 y)
    {
        // The position of a column matters to callers that filter for "|L2|": the location is in
        // c24 for link rows and in c22 for configuration rows. Both columns stand between others,
        // so their values have a bar on each side. Moved to the first or last place, the location
        // would no longer match.
        static const QStringList cols = {
            QStringLiteral("type"), QStringLiteral("i1"),  QStringLiteral("i2"),  QStringLiteral("i3"),  QStringLiteral("i4"),
            QStringLiteral("c1"),   QStringLiteral("c2"),  QStringLiteral("c7"),  QStringLiteral("c21"), QStringLiteral("c22"),
            QStringLiteral("c23"),  QStringLiteral("c24"), QStringLiteral("c27"), QStringLiteral("c28"), QStringLiteral("l1"),
            QStringLiteral("l5"),   QStringLiteral("l15"), QStringLiteral("b1"),  QStringLiteral("b2"),  QStringLiteral("b3")};
        // The same link id can occur in two locations and one link can have several GSTIN
        // configurations, so type and i2 do not settle the order. The location columns and i3
        // break those ties, and two snapshots can be compared line by line.
        auto rs = year(y).OpenRecordset(QStringLiteral("SELECT %1 FROM config WHERE rectype = 129 ORDER BY type, i2, c24, c22, i3")
                                            .arg(cols.join(QLatin1Char(','))));
        QStringList lines;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < cols.size(); ++i)
                v << rs->Fields(i).toText();
            lines << v.join(QLatin1Char('|'));
        }
        return lines;
    }

    // Gives the first column of the first matching row, and nothing orders the rows, so the
    // condition should pick out one row. The marker text keeps a missing row apart from a row
    // whose column is empty.
    QString column(qint16 y, const QString &col, const QString &where)
    {
        auto rs = year(y).OpenRecordset(QStringLiteral("SELECT %1 FROM config WHERE %2").arg(col, where));
        return rs->EOF_() ? QStringLiteral("<no row>") : rs->Fields(0).toText();
    }

    // An aggregate without grouping gives one row even when nothing matches, so no match reads as
    // "0" and the "<no row>" marker does not get in the way.
    int count(qint16 y, const QString &where)
    {
        return column(y, QStringLiteral("COUNT(*)"), where).toInt();
    }

    // Asks the host library directly instead of going through the loaders, so the stored text is
    // checked apart from the code that reads it back in LoadAllDetsFromDB.
    QString decrypted(const QString &stored)
    {
        const auto &st = services::serviceSettings();
        return m_co->library->GetDecryptedText(stored, st.CredentialKeyText1, st.CredentialKeyText2, 12, false, 2);
    }

    // Records pile up over the life of the company's UI object. A test that counts messages per
    // pass or per case therefore clears them first.
    QStringList messages(const QString &member)
    {
        QStringList out;
        for (const auto &m : m_co->ui->shown())
            if (m.member == member)
                out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }

    SampleCompany *m_co = nullptr;
    TestSettings m_settings;
    makerweb::Server m_web;
    ServiceLinks m_links;
};

// Expects a, b and the list d in the calling function and appends the field's name when the two
// values differ, so a failed comparison prints for example "Nickname" instead of two whole
// records. It expands to an if without braces, so each use has to stand as a statement of its own.
#define DIFF(f)                                                                                                        \
    if (!(a.f == b.f))                                                                                                 \
    d << QStringLiteral(#f)

// An empty list means equal in the fields named here. A field added to the record is not compared
// until it is added to this list as well. JWT is not among them: a loaded link carries the
// account's token, which the load test checks separately.
QStringList diff(const udtEEMPDet &a, const udtEEMPDet &b)
{
    QStringList d;
    DIFF(Marketplace); DIFF(EEMarketplaceID); DIFF(Nickname); DIFF(CredentialID); DIFF(S1); DIFF(S2); DIFF(S3);
    DIFF(IntegrationDate); DIFF(Loc_LocationID); DIFF(Loc_EmailID); DIFF(Loc_Password); DIFF(MaintainMultipleGSTIN);
    DIFF(Disabled); DIFF(LocationName); DIFF(LastOAuthDate); DIFF(Active);
    return d;
}

// GSTINID and LocationKey are compared too, so a configuration that came back under the wrong
// GSTIN or in the wrong location counts as a difference.
QStringList diff(const udtMPConfig &a, const udtMPConfig &b)
{
    QStringList d;
    DIFF(EEMarketplaceID); DIFF(Marketplace); DIFF(Nickname); DIFF(B2BSaleVchSeriesCode); DIFF(B2CSaleVchSeriesCode);
    DIFF(B2BReturnVchSeriesCode); DIFF(B2CReturnVchSeriesCode); DIFF(OrderVchSeriesCode); DIFF(CentralSTCode);
    DIFF(LocalSTCode); DIFF(MCCode); DIFF(CreateBill2Party); DIFF(PartyCode); DIFF(AccGrpCode); DIFF(OrderIDReq);
    DIFF(OrderDateReq); DIFF(OrderItemIDReq); DIFF(SKUReq); DIFF(MPInvNoReq); DIFF(MCType); DIFF(OrderIDVal);
    DIFF(OrderDateVal); DIFF(OrderItemIDVal); DIFF(SKUVal); DIFF(MPInvNoVal); DIFF(GSTINID); DIFF(IsLocalSTIncl);
    DIFF(IsCentralSTIncl); DIFF(ChargeShippingTax); DIFF(ShippingMasterCode); DIFF(LocationKey); DIFF(BilledToDet4B2B);
    DIFF(DebitNoteVchSeriesCode); DIFF(CreditNoteVchSeriesCode); DIFF(CashbackRequired); DIFF(City);
    return d;
}

QStringList diff(const udtPymtConfig &a, const udtPymtConfig &b)
{
    QStringList d;
    DIFF(Marketplace); DIFF(EEMarketplaceID); DIFF(Nickname); DIFF(JrnlVSCode); DIFF(PartyLedgerCode);
    DIFF(BankLedgerCode); DIFF(TDSLedgerCode); DIFF(TCSIGSTLedgerCode); DIFF(TCSCGSTLedgerCode); DIFF(TCSSGSTLedgerCode);
    DIFF(ShortAndAccessLedgerCode); DIFF(CommissionExpLedgerCode); DIFF(CourierExpLedgerCode);
    DIFF(FixedFeeExpLedgerCode); DIFF(CollectionFeeExpLedgerCode); DIFF(OtherExpLedgerCode); DIFF(MiscIncLedgerCode);
    DIFF(ReserveAccCode); DIFF(LocationKey);
    return d;
}

#undef DIFF

// ---------------------------------------------------------------------------------------------------
// Every row type saved and loaded back field by field; credentials are unreadable in the table and the
// host's decryption with the key settings gives them back.

TEST_P(ConfigRows, SavedRowsLoadBackAndCredentialsAreStoredEncrypted)
{
    // The apostrophe in the nickname has to survive being written to the row and read back, which
    // fails if the text ends an SQL literal early.
    const udtEEMPDet amazon = link(1, 11, QStringLiteral("Amazon 'Main'"), QStringLiteral("L1"));
    const udtEEMPDet flipkart = link(2, 12, QStringLiteral("Flipkart"), QStringLiteral("L1"));
    const udtEEMPDet shopify = link(3, 13, QStringLiteral("Shop"), QStringLiteral("L1"));
    // Without this the links would come back disabled, and the comparison after loading includes
    // the Disabled field.
    for (const udtEEMPDet &l : {amazon, flipkart, shopify})
        knows(l.EEMarketplaceID, serviceCopy(l));
    // Flipkart has two configurations that differ in the GSTIN id, so the link id alone cannot be
    // their key. Shopify gets no payment configuration, which makes the expected payment count 2
    // for three links.
    const QList<udtMPConfig> configs = {mpConfig(amazon, 0), mpConfig(flipkart, 1), mpConfig(flipkart, 2), mpConfig(shopify, 0)};
    const QList<udtPymtConfig> pymts = {pymtConfig(amazon), pymtConfig(flipkart)};

    ws().gEEAccDet = account(false);
    CF::SaveAccDetInLocalDB();
    putLinks({amazon, flipkart, shopify});
    for (const udtEEMPDet &l : {amazon, flipkart, shopify})
        CF::SaveMPDetInLocalDB(l, CF::InsertMode);
    for (const udtMPConfig &c : configs)
        CF::SaveMPConfig(c, CF::InsertMode);
    for (const udtPymtConfig &c : pymts)
        CF::SavePymtConfig(c, CF::InsertMode);
    // The ids are inserted out of order on purpose: GetLastGSTINID must give 3, the highest id,
    // where the last one inserted would be 2.
    for (qint16 id : {1, 3, 2})
        CF::SaveGSTINDet({QStringLiteral("07AAAAA%1A1Z5").arg(id), id}, CF::InsertMode);

    // The account row carries the data version, so the next start does not run the upgrade again.
    EXPECT_EQ(column(OpenYear, QStringLiteral("i1"), QStringLiteral("rectype=129 and type=1")), QStringLiteral("4"));
    EXPECT_EQ(column(OpenYear, QStringLiteral("c1"), QStringLiteral("rectype=129 and type=1")), QStringLiteral("TAVO Pelan"));
    // Stored credentials: not the clear text, not containing it, and the host's decryption gives it back.
    struct Stored
    {
        const char *what;
        QString col, where, clear;
    } stored[] = {
        {"account password", QStringLiteral("c22"), QStringLiteral("type=1"), account(false).EE_Password},
        {"Amazon location password", QStringLiteral("c23"), QStringLiteral("type=2 and i2=11"), amazon.Loc_Password},
        {"Flipkart password", QStringLiteral("c27"), QStringLiteral("type=2 and i2=12"), flipkart.S2},
        {"Shopify API key", QStringLiteral("c27"), QStringLiteral("type=2 and i2=13"), shopify.S2},
        {"Shopify token", QStringLiteral("c28"), QStringLiteral("type=2 and i2=13"), shopify.S3},
    };
    // The type and link id pick one row for each credential. The search for the clear text also
    // catches a password stored with something merely put around it, and the decryption shows that
    // the stored text can still be turned back.
    for (const Stored &c : stored) {
        SCOPED_TRACE(c.what);
        const QString raw = column(OpenYear, c.col, QStringLiteral("rectype=129 and ") + c.where);
        EXPECT_FALSE(raw.contains(c.clear)) << s(raw);
        EXPECT_EQ(s(decrypted(raw)), s(c.clear));
    }
    EXPECT_EQ(column(OpenYear, QStringLiteral("c28"), QStringLiteral("rectype=129 and type=2 and i2=12")), flipkart.S3)
        << "the Flipkart seller id is kept in clear";

    activateWorkingState();
    QString err;
    ASSERT_TRUE(CF::LoadAllDetsFromDB(err)) << s(err);
    const udtEEAccDet &acc = ws().gEEAccDet;
    EXPECT_EQ(s(acc.EE_Password), s(account(false).EE_Password));
    EXPECT_EQ(acc.EE_EmailID, account(false).EE_EmailID);
    EXPECT_EQ(acc.EE_LocationID, QStringLiteral("HQ"));
    EXPECT_EQ(acc.X_API_KEY, QStringLiteral("own-api-key"));
    EXPECT_EQ(acc.UID, 42);
    EXPECT_EQ(acc.JWT, QStringLiteral("jwt-token"));

    ASSERT_EQ(ws().gMarketplaces->Count(), 3);
    for (const udtEEMPDet &l : {amazon, flipkart, shopify}) {
        const udtEEMPDet &got = ws().gMarketplaces->Item(QString::number(l.EEMarketplaceID));
        EXPECT_EQ(diff(got, l), QStringList()) << l.EEMarketplaceID;
        // The token is not part of a link's saved values: the link has to receive the one loaded
        // with the account.
        EXPECT_EQ(got.JWT, QStringLiteral("jwt-token"));
    }
    ASSERT_EQ(ws().gMPConfigs->Count(), configs.size());
    for (const udtMPConfig &c : configs)
        EXPECT_EQ(diff(ws().gMPConfigs->Item(CF::MPConfigKey(c)), c), QStringList()) << s(CF::MPConfigKey(c));
    EXPECT_TRUE(ws().gMPConfigs->Exists(QStringLiteral("12") + QChar(253) + QStringLiteral("2")));
    ASSERT_EQ(ws().gPymtConfigs->Count(), pymts.size());
    for (const udtPymtConfig &c : pymts)
        EXPECT_EQ(diff(ws().gPymtConfigs->Item(QString::number(c.EEMarketplaceID)), c), QStringList());
    EXPECT_EQ(ws().gGSTINs.Count(), 3);
    EXPECT_EQ(CF::GetLastGSTINID(), 3);
    EXPECT_EQ(CF::GetGSTINIDFromName(QStringLiteral("07AAAAA2A1Z5")), 2);
    qint16 n = 0;
    // The count comes back through the second argument. Link 12 has the configurations for GSTIN 1
    // and 2, hence 2.
    EXPECT_TRUE(CF::CheckIfConfigExists4EEMarketplaceID(12, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(CF::GetConfigCol4EEMarketplaceID(12).Count(), 2);
    EXPECT_EQ(CF::GetConfigCol4EEMarketplaceID(11).Count(), 1);
    EXPECT_TRUE(CF::CheckIfConfigExists4GSTINID(2));
    // GSTIN 3 has a row of its own but no configuration uses it, so having been saved is not
    // enough to count as configured.
    EXPECT_FALSE(CF::CheckIfConfigExists4GSTINID(3));

    // Goes through QVariant because the collections compared below hold different element types,
    // and both are to be compared as text.
    auto items = [](const auto &col) {
        QStringList v;
        for (const auto &i : col)
            v << QVariant(i).toString();
        return v;
    };
    EXPECT_EQ(items(CF::GetMPNicknamesCol(true, false)), (QStringList{QStringLiteral("Amazon 'Main'"), QStringLiteral("Flipkart")}));
    EXPECT_EQ(CF::GetEEMarketplaceIDFromNickname(QStringLiteral("Shop")), 13);
    EXPECT_EQ(items(CF::GetMarketplacesCol()), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}))
        << "a registered account offers no EasyEcom link";
}

// An account without an API key of its own gets the default one in memory, never in its row.
TEST_P(ConfigRows, DefaultApiKeyIsAppliedButNotStored)
{
    // The key is emptied before the first save, so a key found in the row later can only have come
    // from the default put into memory by loading.
    udtEEAccDet a = account(false);
    a.X_API_KEY.clear();
    ws().gEEAccDet = a;
    CF::SaveAccDetInLocalDB();
    QString err;
    ASSERT_TRUE(CF::LoadAccDetFromLocalDB(err)) << s(err);
    EXPECT_EQ(ws().gEEAccDet.X_API_KEY, services::serviceSettings().DefaultEEApiKey);
    CF::SaveAccDetInLocalDB(); // an update now, with the default key in memory
    // One row means that the second save updated the account row and did not insert another. The
    // API key column c24 must still be empty after it.
    EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129 and type=1")), 1);
    EXPECT_EQ(column(OpenYear, QStringLiteral("c24"), QStringLiteral("rectype=129 and type=1")), QString());
}

// Nothing stored: the account and link loaders report "nothing configured" with an empty text.
TEST_P(ConfigRows, EmptyConfigLoadsNothing)
{
    QString err;
    EXPECT_FALSE(CF::LoadAllDetsFromDB(err));
    EXPECT_EQ(err, QString());
    EXPECT_FALSE(CF::CheckIfAccConfigExistInLocalDB());
    // 7 differs from the 4 that a saved account row carries in these tests and from zero, so
    // either a reset or a made-up version would show.
    ws().gDataVersion = 7;
    CF::GetPelanDBVersion();
    EXPECT_EQ(ws().gDataVersion, 7) << "no account row leaves the version as it was";
}

// ---------------------------------------------------------------------------------------------------
// The grid-limit row: created with the defaults when missing, one row kept, columns in their places.

TEST_P(ConfigRows, GridLimitRow)
{
    // Removes a row the sample company may already have, so the read below has to supply the
    // defaults and also store them.
    year(OpenYear).Execute(QStringLiteral("DELETE FROM config WHERE rectype = 15"));
    const udtMaxElmtInGrid d = CF::GetMaxElmtInGrid();
    EXPECT_EQ((QList<int>{d.MaxItem, d.MaxAcc, d.MaxCC, d.MaxBS, d.MaxBill, d.MaxBatch, d.MaxOrder, d.MaxForm}),
              (QList<int>{128, 128, 64, 16, 64, 64, 64, 256}));
    const QString cols = QStringLiteral("i1, i2, i3, i4, i5, i6, i7, i8");
    auto row = [&] {
        auto rs = year(OpenYear).OpenRecordset(QStringLiteral("SELECT %1 FROM config WHERE rectype = 15 AND type = 0").arg(cols));
        // Stops at the end of the recordset, so a missing row gives an empty list and a plain
        // comparison failure instead of a read past the end.
        QList<int> v;
        for (int i = 0; i < 8 && !rs->EOF_(); ++i)
            v << int(rs->Fields(i).toLong());
        return v;
    };
    EXPECT_EQ(row(), (QList<int>{128, 128, 64, 16, 64, 64, 64, 256}));

    udtMaxElmtInGrid m;
    // Each limit gets a different number, so two swapped columns cannot go unnoticed. MaxCC = 5
    // has to land in I3 and MaxBill = 3 in I5, which gives 1, 2, 5, 8, 3, 4, 7, 6 in column order.
    m.MaxItem = 1, m.MaxAcc = 2, m.MaxBill = 3, m.MaxBatch = 4, m.MaxCC = 5, m.MaxForm = 6, m.MaxOrder = 7, m.MaxBS = 8;
    CF::SaveMaxElmtInGrid(m);
    EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=15")), 1);
    // I1 MaxItem, I2 MaxAcc, I3 MaxCC, I4 MaxBS, I5 MaxBill, I6 MaxBatch, I7 MaxOrder, I8 MaxForm.
    EXPECT_EQ(row(), (QList<int>{1, 2, 5, 8, 3, 4, 7, 6}));
    // Reading back in the order of assignment must give 1 to 8 again, which shows that reading
    // uses the same column places as saving.
    const udtMaxElmtInGrid r = CF::GetMaxElmtInGrid();
    EXPECT_EQ((QList<int>{r.MaxItem, r.MaxAcc, r.MaxBill, r.MaxBatch, r.MaxCC, r.MaxForm, r.MaxOrder, r.MaxBS}),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---------------------------------------------------------------------------------------------------
// Deleting the configuration of one GSTIN of an account that keeps several: only that GSTIN's row and
// entry go, and a GSTIN text that is not known deletes nothing.

TEST_P(ConfigRows, DeleteConfigOfOneGSTIN)
{
    const udtEEMPDet flipkart = link(2, 12, QStringLiteral("Flipkart"), QStringLiteral("L1"));
    struct Case
    {
        const char *name;
        QString gstin;
        QStringList keysLeft; // GSTIN ids of the configurations left, in rows and in memory
    } cases[] = {
        {"known GSTIN", QStringLiteral("07AAAAA2A1Z5"), {QStringLiteral("1")}},
        {"unknown GSTIN", QStringLiteral("29ZZZZZ9Z9Z9"), {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases insert the same ids and add the same keys, so the rows and the collections
        // have to start empty each time.
        year(OpenYear).Execute(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
        activateWorkingState();
        ws().gEEAccDet = account(false);
        putLinks({flipkart});
        // Each GSTIN is put into the table and into memory, because the deletion has to find the
        // id from the text and then remove both the row and the entry. "07AAAAA2A1Z5" belongs to
        // id 2, so only id 1 is left in the first case.
        for (qint16 id : {1, 2}) {
            const udtGSTINDet g{QStringLiteral("07AAAAA%1A1Z5").arg(id), id};
            CF::SaveGSTINDet(g, CF::InsertMode);
            ws().gGSTINs.Add(g.GSTIN, QString::number(id));
            const udtMPConfig mc = mpConfig(flipkart, id);
            CF::SaveMPConfig(mc, CF::InsertMode);
            ws().gMPConfigs->Add(mc, CF::MPConfigKey(mc));
        }

        EXPECT_NO_THROW(CF::DeleteConfig(flipkart.Nickname, c.gstin));

        QStringList rows, inMemory;
        auto rs = year(OpenYear).OpenRecordset(
            QStringLiteral("SELECT i3 FROM config WHERE rectype = 129 AND type = 3 AND i2 = 12 ORDER BY i3"));
        for (; !rs->EOF_(); rs->MoveNext())
            rows << rs->Fields(0).toText();
        // The entries were added in the order 1, 2 and the rows are read ordered by i3, so both
        // lists can be compared with the same expected one.
        for (const udtMPConfig &mc : *ws().gMPConfigs)
            inMemory << QString::number(mc.GSTINID);
        EXPECT_EQ(rows, c.keysLeft);
        EXPECT_EQ(inMemory, c.keysLeft);
    }
}

// ---------------------------------------------------------------------------------------------------
// The same aggregator id linked in two locations: every change to one link touches only its location.

TEST_P(ConfigRows, UpdatesStayInTheLinksLocation)
{
    // Links in more than one location need an own aggregator account, which is what the true
    // stands for.
    ws().gEEAccDet = account(true);
    const udtEEMPDet first = link(2, 21, QStringLiteral("North"), QStringLiteral("L1"));
    // Only location, nickname and what follows from them tell the two links apart. A statement
    // that selects by the id 21 alone would change both.
    const udtEEMPDet second = link(2, 21, QStringLiteral("South"), QStringLiteral("L2"));
    CF::SaveAccDetInLocalDB();
    putLinks({first, second});
    for (const udtEEMPDet &l : {first, second}) {
        CF::SaveMPDetInLocalDB(l, CF::InsertMode);
        CF::SaveMPConfig(mpConfig(l, 1), CF::InsertMode);
        CF::SavePymtConfig(pymtConfig(l), CF::InsertMode);
    }
    // The second location has three rows: the link, its configuration and its payment
    // configuration. They are recorded before the first change and compared as whole lines after
    // the last one.
    const QStringList secondBefore = snapshot(OpenYear).filter(QStringLiteral("|L2|"));
    ASSERT_EQ(secondBefore.size(), 3);
    // Reads one column of the L1 row of a type. Link rows (type 2) keep the location in c24 and
    // the other two types in c22, so l1("l1", 3) selects by type=3 and c22 = 'L1'.
    auto l1 = [&](const QString &col, qint16 type) {
        return column(OpenYear, col,
                      QStringLiteral("rectype=129 and type=%1 and %2 = 'L1'").arg(type).arg(type == 2 ? "c24" : "c22"));
    };

    udtEEMPDet renamed = first;
    renamed.Nickname = QStringLiteral("North 2");
    // One save of the link has to carry the new nickname into the rows of its configurations as
    // well, which is why types 3 and 6 are checked next to type 2.
    CF::SaveMPDetInLocalDB(renamed, CF::UpdateMode);
    EXPECT_EQ(l1(QStringLiteral("c21"), 2), QStringLiteral("North 2"));
    EXPECT_EQ(l1(QStringLiteral("c21"), 3), QStringLiteral("North 2"));
    EXPECT_EQ(l1(QStringLiteral("c21"), 6), QStringLiteral("North 2"));

    udtMPConfig c = mpConfig(first, 1);
    c.B2BSaleVchSeriesCode = 777;
    CF::SaveMPConfig(c, CF::UpdateMode);
    EXPECT_EQ(l1(QStringLiteral("l1"), 3), QStringLiteral("777"));
    udtPymtConfig p = pymtConfig(first);
    p.JrnlVSCode = 888;
    CF::SavePymtConfig(p, CF::UpdateMode);
    EXPECT_EQ(l1(QStringLiteral("l1"), 6), QStringLiteral("888"));

    CF::EnableDisableNickname(true, 21); // the current location is L1
    EXPECT_TRUE(ws().gMarketplaces->Item(QStringLiteral("21")).Disabled);
    // The current collection and the location's collection must agree, otherwise switching away
    // and back would bring the old state of the link back.
    EXPECT_TRUE(ws().gLocations.Item(QStringLiteral("L1"))->Item(QStringLiteral("21")).Disabled);
    // QVariant takes a text as true unless it is empty, "0" or "false", so the check does not
    // depend on how a server spells a boolean.
    EXPECT_EQ(QVariant(l1(QStringLiteral("b2"), 2)).toBool(), true);

    EXPECT_EQ(snapshot(OpenYear).filter(QStringLiteral("|L2|")), secondBefore) << "the other location was changed";

    // L1 is still the current location here, so the deletion must follow the location passed to
    // it. All three L2 rows go, while the link row and the two configuration rows of L1 stay.
    CF::DeleteMarketplaceFromLocalDB(21, QStringLiteral("L2"));
    EXPECT_EQ(snapshot(OpenYear).filter(QStringLiteral("|L2|")), QStringList());
    EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129 and c24='L1' and type=2")), 1);
    EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129 and c22='L1' and type in (3,6)")), 2);
    EXPECT_TRUE(ws().gMarketplaces->Exists(QStringLiteral("21"))) << "the L1 link left memory";
    EXPECT_FALSE(ws().gLocations.Item(QStringLiteral("L2"))->Exists(QStringLiteral("21")));
}

// The same aggregator id linked in two locations loads as two links, each in its own location with its
// own configurations.
TEST_P(ConfigRows, SameLinkInTwoLocationsLoadsIntoEach)
{
    ws().gEEAccDet = account(true);
    const udtEEMPDet first = link(2, 21, QStringLiteral("North"), QStringLiteral("L1"));
    const udtEEMPDet second = link(2, 21, QStringLiteral("South"), QStringLiteral("L2"));
    // The service is told of links by id alone, so this one entry answers for the rows of both
    // locations.
    knows(21, serviceCopy(first));
    CF::SaveAccDetInLocalDB();
    putLinks({first, second});
    for (const udtEEMPDet &l : {first, second}) {
        CF::SaveMPDetInLocalDB(l, CF::InsertMode);
        CF::SavePymtConfig(pymtConfig(l), CF::InsertMode);
    }
    CF::SaveMPConfig(mpConfig(first, 1), CF::InsertMode);
    CF::SaveMPConfig(mpConfig(second, 1), CF::InsertMode);
    // L1 ends up with one configuration and L2 with two, so configurations loaded into the wrong
    // location change the counts. The payment configurations, one for each, are told apart by
    // their location key.
    CF::SaveMPConfig(mpConfig(second, 2), CF::InsertMode);

    activateWorkingState();
    QString err;
    ASSERT_TRUE(CF::LoadAllDetsFromDB(err)) << s(err);
    ASSERT_EQ(ws().gLocations.Count(), 2);
    for (const udtEEMPDet &l : {first, second}) {
        SCOPED_TRACE(s(l.Loc_LocationID));
        const auto &links = *ws().gLocations.Item(l.Loc_LocationID);
        ASSERT_EQ(links.Count(), 1);
        EXPECT_EQ(links.Item(QStringLiteral("21")).Loc_LocationID, l.Loc_LocationID);
        EXPECT_EQ(s(links.Item(QStringLiteral("21")).Loc_Password), s(l.Loc_Password));
    }
    // L2 is made current first and L1 after it, so the checks cover switching away from a location
    // that has collections of its own.
    CF::SwitchLocation(QStringLiteral("L2"));
    EXPECT_EQ(ws().gMPConfigs->Count(), 2);
    EXPECT_EQ(ws().gPymtConfigs->Count(), 1);
    EXPECT_EQ(ws().gPymtConfigs->Item(QStringLiteral("21")).LocationKey, QStringLiteral("L2"));
    CF::SwitchLocation(QStringLiteral("L1"));
    EXPECT_EQ(ws().gMPConfigs->Count(), 1);
    EXPECT_EQ(ws().gMarketplaces->Item(QStringLiteral("21")).Loc_LocationID, QStringLiteral("L1"));
}

// ---------------------------------------------------------------------------------------------------
// A link the service no longer knows is disabled, kept with its configurations, and the user is told
// once; the credentials it keeps come from its row.

TEST_P(ConfigRows, UnknownLinkIsDisabledAndTheUserTold)
{
    const udtEEMPDet known = link(1, 31, QStringLiteral("Kept"), QStringLiteral("L1"));
    const udtEEMPDet gone = link(3, 32, QStringLiteral("Gone shop"), QStringLiteral("L1"));
    // Link 31 is known under another name, which loading has to write into its row. Link 32 is not
    // registered, which makes it the unknown one.
    knows(31, {QStringLiteral("Kept (renamed at the service)"), {}, {}, {}});
    ws().gEEAccDet = account(false);
    CF::SaveAccDetInLocalDB();
    putLinks({known, gone});
    for (const udtEEMPDet &l : {known, gone}) {
        CF::SaveMPDetInLocalDB(l, CF::InsertMode);
        CF::SaveMPConfig(mpConfig(l, 0), CF::InsertMode);
    }

    // The first pass finds link 32 enabled, disables it and tells the user. The second finds the
    // flag already stored in the row and must stay silent, so the records are cleared before each
    // load to count only that pass's messages.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        activateWorkingState();
        m_co->ui->clearRecords();
        QString err;
        ASSERT_TRUE(CF::LoadAllDetsFromDB(err)) << s(err);
        ASSERT_EQ(ws().gMarketplaces->Count(), 2);
        const udtEEMPDet &g = ws().gMarketplaces->Item(QStringLiteral("32"));
        EXPECT_TRUE(g.Disabled);
        EXPECT_EQ(g.Nickname, gone.Nickname);
        EXPECT_EQ(s(g.S2), s(gone.S2));
        EXPECT_EQ(s(g.S3), s(gone.S3));
        EXPECT_EQ(s(g.Loc_Password), s(gone.Loc_Password));
        EXPECT_FALSE(ws().gMarketplaces->Item(QStringLiteral("31")).Disabled);
        EXPECT_EQ(CF::GetMPNicknamesCol(false, false).Count(), 1);
        // With the second flag set the disabled link is listed too, which makes 2 where the call
        // before it gives 1.
        EXPECT_EQ(CF::GetMPNicknamesCol(false, true).Count(), 2);
        EXPECT_EQ(ws().gMPConfigs->Count(), 2);
        // The two rows are the link and its configuration: an unknown link is flagged, not
        // removed.
        EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129 and i2=32")), 2) << "rows of the unknown link deleted";
        EXPECT_EQ(column(OpenYear, QStringLiteral("c21"), QStringLiteral("rectype=129 and type=2 and i2=31")),
                  QStringLiteral("Kept (renamed at the service)"));
        const QStringList told = messages(QStringLiteral("ShowMsg"));
        if (pass == 1) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QStringLiteral("'Gone shop'"))) << s(told[0]);
        } else {
            EXPECT_EQ(told, QStringList()) << "told again about a link already disabled";
        }
    }
    EXPECT_EQ(QVariant(column(OpenYear, QStringLiteral("b2"), QStringLiteral("rectype=129 and type=2 and i2=32"))).toBool(), true);
}

// ---------------------------------------------------------------------------------------------------
// Copying the setup of another year: that year is only read; this year gets every row or none.

TEST_P(ConfigRows, CopyFromOtherYear)
{
    // An own aggregator account in 2024 with links in two locations, one of them no longer known to the
    // service, and an account row of an older data version.
    const udtEEMPDet north = link(1, 41, QStringLiteral("North"), QStringLiteral("L1"));
    const udtEEMPDet south = link(2, 42, QStringLiteral("South"), QStringLiteral("L2"));
    const udtEEMPDet gone = link(1, 43, QStringLiteral("Gone"), QStringLiteral("L2"));
    knows(41, {QStringLiteral("North (service)"), {}, {}, {}});
    knows(42, serviceCopy(south));
    // Saving goes to whichever year the host has current, so the setup lands in 2024 until the
    // open year is restored below. Without that restore the cases would start in the wrong year.
    m_co->otherServices->ChangeDB(OtherYear);
    ws().gEEAccDet = account(true);
    // An older version than this year's goes into the 2024 account row, so the 4 expected after
    // the copy cannot have been taken over from there.
    ws().gDataVersion = 3;
    CF::SaveAccDetInLocalDB();
    putLinks({north, south, gone});
    for (const udtEEMPDet &l : {north, south, gone}) {
        CF::SaveMPDetInLocalDB(l, CF::InsertMode);
        CF::SavePymtConfig(pymtConfig(l), CF::InsertMode);
    }
    for (const udtMPConfig &c : {mpConfig(north, 0), mpConfig(south, 1), mpConfig(south, 2), mpConfig(gone, 0)})
        CF::SaveMPConfig(c, CF::InsertMode);
    CF::SaveGSTINDet({QStringLiteral("27BBBBB1B1Z5"), 5}, CF::InsertMode);
    m_co->otherServices->RestoreCurrentDB(m_co->companyDB(), m_co->companyConnection());
    const QStringList otherBefore = snapshot(OtherYear);
    // One account row, three links, four configurations, three payment configurations and one
    // GSTIN make 12 rows.
    ASSERT_EQ(otherBefore.size(), 1 + 3 + 4 + 3 + 1);

    struct Case
    {
        const char *name;
        bool answer;
        bool failWrite; // a statement of this year's writes fails midway
        bool result;
    } cases[] = {
        {"declined", false, false, false},
        {"copied", true, false, true},
        {"a write fails midway", true, true, false},
    };
    // The failing case has to stay last: it drops a column of the open year's table and does not
    // put it back. For the same reason the open year is checked by counting rows, since a snapshot
    // would select the dropped column.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        year(OpenYear).Execute(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
        if (c.failWrite) // the Amazon payment configurations, written after the account, links and configurations
            year(OpenYear).Execute(QStringLiteral("ALTER TABLE config DROP COLUMN l15"));
        activateWorkingState();
        m_co->ui->clearRecords();
        m_co->ui->answerYesNo(c.answer);
        QString err;
        EXPECT_EQ(CF::CheckIfConfigExistInOtherYr(err), c.result) << s(err);
        EXPECT_EQ(m_co->core->currentYear(), OpenYear) << "the open year was not restored";
        const QStringList asked = messages(QStringLiteral("AskYesNo"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(s(asked[0]), "Confirmation: Plugin has been configured in year '2024' already. In order to proceed, data "
                               "would need to be restored in current year. Do you want to continue ?");
        EXPECT_EQ(snapshot(OtherYear), otherBefore) << "the other year was written";
        if (!c.result) {
            EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129")), 0) << "a partial copy was left";
            // A declined copy and a failed one both return false. Only the failed one leaves an
            // error text, so a caller can tell the user's choice from an error.
            EXPECT_EQ(c.failWrite, !err.isEmpty());
            continue;
        }
        // This year's account row carries this year's data version, not the other year's.
        EXPECT_EQ(column(OpenYear, QStringLiteral("i1"), QStringLiteral("rectype=129 and type=1")), QStringLiteral("4"));
        // All 12 rows arrive, those of the link unknown to the service included. That link is only
        // marked disabled in this year's copy, as the check on link 43 shows.
        EXPECT_EQ(count(OpenYear, QStringLiteral("rectype=129")), otherBefore.size());
        EXPECT_EQ(column(OpenYear, QStringLiteral("c21"), QStringLiteral("rectype=129 and type=2 and i2=41")),
                  QStringLiteral("North (service)"));
        EXPECT_EQ(QVariant(column(OpenYear, QStringLiteral("b2"), QStringLiteral("rectype=129 and type=2 and i2=43"))).toBool(),
                  true);

        // Loaded back in this year, the setup is the other year's.
        activateWorkingState();
        QString loadErr;
        ASSERT_TRUE(CF::LoadAllDetsFromDB(loadErr)) << s(loadErr);
        ASSERT_EQ(ws().gLocations.Count(), 2);
        EXPECT_EQ(ws().gLocations.Item(QStringLiteral("L2"))->Count(), 2);
        CF::SwitchLocation(QStringLiteral("L2"));
        // L2 holds the links 42 and 43: two configurations for 42, one for each GSTIN id, and one
        // for the disabled link make 3.
        EXPECT_EQ(ws().gMPConfigs->Count(), 3);
        EXPECT_EQ(diff(ws().gMPConfigs->Item(CF::MPConfigKey(mpConfig(south, 2))), mpConfig(south, 2)), QStringList());
        EXPECT_EQ(diff(ws().gPymtConfigs->Item(QStringLiteral("43")), pymtConfig(gone)), QStringList());
        EXPECT_EQ(s(ws().gLocations.Item(QStringLiteral("L2"))->Item(QStringLiteral("42")).S2), s(south.S2));
        // The GSTIN keeps its id 5 instead of being numbered anew, because the copied
        // configurations refer to GSTINs by id.
        EXPECT_EQ(ws().gGSTINs.Item(QStringLiteral("5")), QStringLiteral("27BBBBB1B1Z5"));
    }
}

// No other year has a setup: nothing to copy and nothing asked.
TEST_P(ConfigRows, CopyWhenNoOtherYearHasASetup)
{
    year(OtherYear).Execute(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
    QString err;
    // Having nothing to copy counts as success, unlike a declined question, which gives false.
    EXPECT_TRUE(CF::CheckIfConfigExistInOtherYr(err));
    EXPECT_EQ(messages(QStringLiteral("AskYesNo")), QStringList());
    EXPECT_EQ(snapshot(OpenYear), QStringList());
}

// Runs each test of the fixture once for every kind that ServerKinds() gives, with the name from
// KindName in the test's name.
INSTANTIATE_TEST_SUITE_P(Servers, ConfigRows, ServerKinds(), KindName);

} // namespace
