// The account and its links kept at the marketplace service, restored from it and compared with it, and
// the small calls of start-up and the screens, against the stand-in's in-memory store.

#include "mws_fixture.h"

#include "services/cjson.h"
#include "services/mws_account.h"
#include "services/mws_client.h"

namespace vendora::testing {
namespace {

namespace CF = CCommonFunctions;
using makerweb::Server;

class MwsAccount : public MwsFixture
{
protected:
    void SetUp() override
    {
        MwsFixture::SetUp();
        installAggregatorDoubles();
        server.setRecording(true);
    }

    udtEEAccDet &acc() { return ws().gEEAccDet; }

    void registerOwner()
    {
        acc().EmailID = QStringLiteral("owner@example.in");
        acc().EE_EmailID = QStringLiteral("ee@example.in");
        acc().EE_Password = QStringLiteral("pw");
        acc().EE_LocationID = QStringLiteral("LOC1");
        acc().X_API_KEY = QStringLiteral("key-1");
        QString err;
        ASSERT_TRUE(CF::SaveAccDetInMWS(1, err)) << err.toStdString();
    }
};

TEST_F(MwsAccount, NewAccountTakesItsIdOnceAndUpdatesKeepIt)
{
    registerOwner();
    const qint32 uid = acc().UID;
    ASSERT_GT(uid, 0);
    ASSERT_TRUE(store->account(uid));
    EXPECT_EQ(store->account(uid)->EE_Password, QStringLiteral("pw"));

    // A second "new" save with an id already set keeps the id and updates the stored account.
    acc().X_API_KEY = QStringLiteral("key-2");
    QString err;
    ASSERT_TRUE(CF::SaveAccDetInMWS(1, err)) << err.toStdString();
    EXPECT_EQ(acc().UID, uid);
    EXPECT_EQ(store->accounts().size(), 1);
    EXPECT_EQ(store->account(uid)->X_API_KEY, QStringLiteral("key-2"));

    // Even a service that answers another id cannot replace an id the account has.
    server.registerCode(Server::MarketplacePath, 3012, [](const makerweb::ServiceRequest &) {
        return makerweb::Reply::success().withHeader(QStringLiteral("UID"), QStringLiteral("9999"));
    });
    ASSERT_TRUE(CF::SaveAccDetInMWS(1, err)) << err.toStdString();
    EXPECT_EQ(acc().UID, uid);
    store = makerweb::installAccountCodes(server);
    makerweb::StoredAccount kept;
    kept.UID = uid;
    store->addAccount(kept);

    // An update of an account the service does not know is refused with its text.
    acc().UID = 4242;
    EXPECT_FALSE(CF::SaveAccDetInMWS(2, err));
    EXPECT_EQ(err, QStringLiteral("Account not found."));
    EXPECT_EQ(acc().UID, 4242);
}

TEST_F(MwsAccount, CompanyWithoutGstinAndAccountWithoutLoginSendBlanks)
{
    company->gstin.clear();
    company->guid.clear();
    acc().EmailID = QStringLiteral("solo@example.in");
    QString err;
    ASSERT_TRUE(CF::SaveAccDetInMWS(1, err)) << err.toStdString();
    const auto sent = requestsOf(3012);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sentHeaders(sent.first()),
              (QStringList{"SC=3012", "ClientID=TAVO", QStringLiteral("ClientSecret=") + QString::fromLatin1(TestSecret),
                           "UID=0", "InputMode=1", "EEUser=False", "CompName=Sample Traders", "GSTIN=", "TDEPID=",
                           "EmailID=solo@example.in", "Content-Type=application/json"}));
    EXPECT_EQ(store->account(acc().UID)->EmailID, QStringLiteral("solo@example.in"));
}

TEST_F(MwsAccount, IdentityAndEmailChecksReadTheStore)
{
    registerOwner();
    const qint32 uid = acc().UID;

    qint16 mode = 0;
    QString err;
    acc().UID = 0;
    acc().EmailID.clear();
    ASSERT_TRUE(CF::GetEmailIDAndUIDFromMWS(mode, err)) << err.toStdString();
    EXPECT_EQ(acc().UID, uid);
    EXPECT_EQ(acc().EmailID, QStringLiteral("owner@example.in"));
    EXPECT_EQ(mode, 2);

    acc().EE_EmailID = QStringLiteral("nobody@example.in");
    ASSERT_TRUE(CF::GetEmailIDAndUIDFromMWS(mode, err)) << err.toStdString();
    EXPECT_EQ(acc().UID, 0);
    EXPECT_EQ(mode, 1);

    struct Row
    {
        const char *email;
        bool registered;   // 3022: the add-on user's e-mail
        bool primaryInUse; // 3036: an aggregator login of some account
    } rows[] = {
        {"owner@example.in", true, false},
        {"OWNER@example.in", true, false},
        {"ee@example.in", false, true},
        {"stranger@example.in", false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.email);
        bool exists = !r.registered;
        acc().UID = -1;
        ASSERT_TRUE(CF::CheckIfEmailIDExistsInMWS(QString::fromLatin1(r.email), exists, err)) << err.toStdString();
        EXPECT_EQ(exists, r.registered);
        EXPECT_EQ(acc().UID, r.registered ? uid : 0);

        const udtEEAccDet before = acc();
        exists = !r.primaryInUse;
        ASSERT_TRUE(CF::CheckIfPrimaryEmailIDExists(QString::fromLatin1(r.email), exists, err)) << err.toStdString();
        EXPECT_EQ(exists, r.primaryInUse);
        EXPECT_EQ(acc().UID, before.UID);
    }

    bool exists = true;
    EXPECT_FALSE(CF::CheckIfEmailIDExistsInMWS(QString(), exists, err));
    EXPECT_FALSE(exists);
    EXPECT_EQ(err, QStringLiteral("EmailID is required."));
}

TEST_F(MwsAccount, LinksAreStoredReadBackAndRestored)
{
    registerOwner();
    store->setServerDate(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    udtEEMPDet fk;
    fk.Marketplace = 2;
    fk.EEMarketplaceID = 8;
    fk.Nickname = QStringLiteral("Main Flipkart");
    fk.S1 = QStringLiteral("fk-user");
    fk.S2 = QStringLiteral("fk-pass");
    fk.S3 = QStringLiteral("SELL-9");
    fk.Loc_LocationID = QStringLiteral("LOC8");
    fk.LastOAuthDate = QDateTime(QDate(2024, 2, 28), QTime(0, 0));
    fk.Active = true;
    udtEEMPDet sh;
    sh.Marketplace = 3;
    sh.EEMarketplaceID = 26;
    sh.Nickname = QStringLiteral("Shop");
    sh.S1 = QStringLiteral("shop.example");
    sh.S2 = QStringLiteral("api-key");
    sh.S3 = QStringLiteral("token");
    QString err;
    ASSERT_TRUE(CF::SaveMPDetInMWS(fk, err)) << err.toStdString();
    ASSERT_TRUE(CF::SaveMPDetInMWS(sh, err)) << err.toStdString();

    struct Row
    {
        udtEEMPDet asked; // what the add-on holds: marketplace, id, stale fields
        udtEEMPDet expected;
    };
    udtEEMPDet fkStale = fk;
    fkStale.Nickname = QStringLiteral("old");
    fkStale.S2 = QStringLiteral("old-pass");
    fkStale.LastOAuthDate = zeroDate();
    udtEEMPDet shStale = sh;
    shStale.S3 = QString();
    for (const Row &row : {Row{fkStale, fk}, Row{shStale, sh}}) {
        udtEEMPDet l = row.asked;
        bool exists = false;
        ASSERT_TRUE(CF::GetMPDet4EEMarketplaceIDFromMWS(l, exists, err)) << err.toStdString();
        EXPECT_TRUE(exists);
        EXPECT_EQ(l.Nickname, row.expected.Nickname);
        EXPECT_EQ(l.LastOAuthDate, row.expected.LastOAuthDate);
        EXPECT_EQ(l.S1, row.expected.S1);
        EXPECT_EQ(l.S2, row.expected.S2);
        EXPECT_EQ(l.S3, row.expected.S3);
    }

    // A link the service does not have: True, not there, and the record untouched.
    udtEEMPDet gone = fkStale;
    gone.EEMarketplaceID = 99;
    bool exists = true;
    ASSERT_TRUE(CF::GetMPDet4EEMarketplaceIDFromMWS(gone, exists, err)) << err.toStdString();
    EXPECT_FALSE(exists);
    EXPECT_EQ(gone.Nickname, QStringLiteral("old"));
    EXPECT_EQ(gone.S2, QStringLiteral("old-pass"));

    QString json;
    ASSERT_TRUE(CF::RestoreMPDetFromMWS(json, err)) << err.toStdString();
    CJson list;
    list.setJSON(json);
    ASSERT_EQ(list.Count(), 2);
    const CJsonPtr first = list.Item(1).toObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Item("EEMarketplaceID").toText(), QStringLiteral("8"));
    EXPECT_EQ(first->Item("Marketplace").toText(), QStringLiteral("2"));
    EXPECT_EQ(first->Item("Flipkart_Password").toText(), QStringLiteral("fk-pass"));
    EXPECT_EQ(first->Item("IntegrationDate").toText(), QStringLiteral("2024-03-01T00:00:00"));
    EXPECT_EQ(first->Item("Active").toText(), QStringLiteral("True"));
    EXPECT_EQ(list.Item(2).toObject()->Item("Shopify_AccessToken").toText(), QStringLiteral("token"));
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(MwsAccount, UnknownAccountIsRefusedForLinks)
{
    acc().UID = 777;
    QString json, err;
    EXPECT_FALSE(CF::RestoreMPDetFromMWS(json, err));
    EXPECT_EQ(err, QStringLiteral("Account not found."));
    // A refusal is for the caller to show; only a run-time failure is shown here.
    EXPECT_TRUE(ui->shown.isEmpty());

    udtEEMPDet l;
    l.Marketplace = 1;
    l.EEMarketplaceID = 8;
    bool exists = true;
    EXPECT_FALSE(CF::GetMPDet4EEMarketplaceIDFromMWS(l, exists, err));
    EXPECT_FALSE(exists);
    EXPECT_EQ(err, QStringLiteral("Account not found."));
    EXPECT_FALSE(CF::SaveMPDetInMWS(l, err));
    EXPECT_EQ(err, QStringLiteral("Account not found."));
}

TEST_F(MwsAccount, RestoreFillsTheAccountAndMakesItsToken)
{
    registerOwner();
    const qint32 uid = acc().UID;
    store->addAccount([&] {
        auto a = *store->account(uid);
        a.EEUser = true;
        return a;
    }());
    freshWorkingState();
    acc().UID = uid;

    QString err;
    ASSERT_TRUE(CF::RestoreAccDetFromMWS(err)) << err.toStdString();
    EXPECT_EQ(acc().EmailID, QStringLiteral("owner@example.in"));
    EXPECT_EQ(acc().EE_EmailID, QStringLiteral("ee@example.in"));
    EXPECT_EQ(acc().EE_Password, QStringLiteral("pw"));
    EXPECT_EQ(acc().EE_LocationID, QStringLiteral("LOC1"));
    EXPECT_EQ(acc().X_API_KEY, QStringLiteral("key-1"));
    EXPECT_TRUE(acc().EEUser);
    EXPECT_EQ(acc().JWT, QStringLiteral("jwt-ee@example.in"));
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(MwsAccount, RestoreFailuresAreShown)
{
    registerOwner();
    const qint32 uid = acc().UID;
    struct Row
    {
        const char *label;
        std::function<void()> arrange;
        QString expected;
    } rows[] = {
        {"unknown account", [&] { acc().UID = 555; }, QStringLiteral("Account not found.")},
        {"token refused without a text",
         [&] {
             acc().UID = uid;
             server.registerCode(Server::MarketplacePath, 5000, [](const makerweb::ServiceRequest &) {
                 return makerweb::Reply::text("").withHeader(QStringLiteral("Result"), QStringLiteral("F"));
             });
         },
         QStringLiteral("JWT generation service not available.")},
        // The parser's own text, with where the reply breaks off.
        {"malformed reply",
         [&] { server.setFault(Server::MarketplacePath, 3013, makerweb::Fault::MalformedJson); }, QString()},
        {"service unreachable",
         [&] { server.setFault(Server::MarketplacePath, 3028, makerweb::Fault::ServerError); },
         QStringLiteral("Please check your internet connection and ensure that it is stable and active. Once your "
                        "internet connection is restored, you can try again.")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.label);
        r.arrange();
        ui->shown.clear();
        QString err;
        EXPECT_FALSE(CF::RestoreAccDetFromMWS(err));
        if (r.expected.isEmpty())
            EXPECT_FALSE(err.isEmpty());
        else
            EXPECT_EQ(err, r.expected);
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown.first().kind, QStringLiteral("sorry"));
        EXPECT_EQ(ui->shown.first().text, err);
        EXPECT_EQ(ui->shown.first().title, QStringLiteral("Error !"));
    }
    EXPECT_EQ(requestsOf(5000).size(), 3); // three tries, then the fallback text
}

// A restore reply without an account in it (no first member, or one that is no object) is the restore's
// failure: the working account is left as it was and no token is asked for with a blank login.
TEST_F(MwsAccount, RestoreOfAReplyWithoutAnAccountChangesNothing)
{
    registerOwner();
    acc().JWT = QStringLiteral("jwt-before");
    for (const char *body : {"[]", "{}", "[\"x\"]", "[7]"}) {
        SCOPED_TRACE(body);
        server.registerCode(Server::MarketplacePath, 3013, [body](const makerweb::ServiceRequest &) {
            return makerweb::Reply::json(body).withHeader(QStringLiteral("Result"), QStringLiteral("T"));
        });
        server.clearRequests();
        ui->shown.clear();
        const udtEEAccDet before = acc();
        QString err;
        EXPECT_FALSE(CF::RestoreAccDetFromMWS(err));
        EXPECT_EQ(err, QStringLiteral("Unable to restore account details. Please contact support."));
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown.first().text, err);
        for (const auto &[field, now, was] : {std::tuple{"EmailID", acc().EmailID, before.EmailID},
                                              std::tuple{"EE_EmailID", acc().EE_EmailID, before.EE_EmailID},
                                              std::tuple{"EE_Password", acc().EE_Password, before.EE_Password},
                                              std::tuple{"EE_LocationID", acc().EE_LocationID, before.EE_LocationID},
                                              std::tuple{"X_API_KEY", acc().X_API_KEY, before.X_API_KEY},
                                              std::tuple{"JWT", acc().JWT, before.JWT}})
            EXPECT_EQ(now, was) << field;
        EXPECT_EQ(acc().EEUser, before.EEUser);
        EXPECT_TRUE(requestsOf(5000).isEmpty());
    }
}

// An account id in a reply that is not a whole number fails the call with a message and leaves the account
// as it was; a new account's id must be above 0.
TEST_F(MwsAccount, AccountIdThatIsNotANumberIsAFailure)
{
    struct Row
    {
        int code;
        const char *uid;
        QString expected;
    };
    const QString notANumber = QStringLiteral("The TAVO service answered an account id (UID) that is not a number.");
    const std::vector<Row> rows = {
        {3012, "abc", notANumber},
        {3012, "", notANumber},
        {3012, "12.5", notANumber},
        {3012, "0", QStringLiteral("The TAVO service gave the new account no id (UID).")},
        {3014, "x42", notANumber},
        {3022, "42abc", notANumber},
        {3022, "99999999999", notANumber},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(r.code).arg(QLatin1String(r.uid)).toStdString());
        const QString uid = QString::fromLatin1(r.uid);
        server.registerCode(Server::MarketplacePath, r.code, [uid](const makerweb::ServiceRequest &) {
            return makerweb::Reply::success()
                .withHeader(QStringLiteral("UID"), uid)
                .withHeader(QStringLiteral("EMailID"), QStringLiteral("other@example.in"))
                .withHeader(QStringLiteral("InputMode"), QStringLiteral("2"))
                .withHeader(QStringLiteral("EmailIDExists"), QStringLiteral("True"));
        });
        freshWorkingState();
        acc().EmailID = QStringLiteral("owner@example.in");
        acc().EE_EmailID = QStringLiteral("ee@example.in");
        const udtEEAccDet before = acc();
        QString err;
        qint16 mode = 0;
        bool exists = false;
        const bool ok = r.code == 3012   ? CF::SaveAccDetInMWS(1, err)
                        : r.code == 3014 ? CF::GetEmailIDAndUIDFromMWS(mode, err)
                                         : CF::CheckIfEmailIDExistsInMWS(acc().EmailID, exists, err);
        EXPECT_FALSE(ok);
        EXPECT_EQ(err, r.expected);
        EXPECT_EQ(acc().UID, before.UID);
        EXPECT_EQ(acc().EmailID, before.EmailID);
    }
}

TEST_F(MwsAccount, ForcedUpgrade)
{
    QString err;
    EXPECT_TRUE(CF::ValidateForceUpgradeVersion(err));
    EXPECT_TRUE(ui->shown.isEmpty());

    store->setRequiredPluginVersion(QStringLiteral("2.1"), QStringLiteral("2.5"));
    struct Row
    {
        bool online;
        bool yes;
        QString kind, text, title;
        double latest;
        int opened;
    } rows[] = {
        {true, false, "sorry",
         QStringLiteral("Pelan 2.5 will be available soon. For more details, pls. contact our Customer Support at")
             + QChar(0x00A0) + QStringLiteral("0522-400-4000"),
         "Upgrade Required !", 0, 0},
        {false, false, "ask", QStringLiteral("Pelan 2.5 is required to go on. Do you want to download it now ?"),
         "Confirmation", 0, 0},
        {false, true, "ask", QStringLiteral("Pelan 2.5 is required to go on. Do you want to download it now ?"),
         "Confirmation", 2.5, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.online ? "online" : (r.yes ? "offline, yes" : "offline, no"));
        ws().gOnlineMode = r.online;
        ws().gPelanLatestVersion = 0;
        ui->yes = r.yes;
        ui->shown.clear();
        int opened = 0;
        const auto previous = services::setProductUpdatesOpener([&] { ++opened; });
        EXPECT_FALSE(CF::ValidateForceUpgradeVersion(err));
        services::setProductUpdatesOpener(previous);
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown.first().kind, r.kind);
        EXPECT_EQ(ui->shown.first().text, r.text);
        EXPECT_EQ(ui->shown.first().title, r.title);
        EXPECT_EQ(ws().gPelanLatestVersion, r.latest);
        EXPECT_EQ(opened, r.opened);
    }
}

TEST_F(MwsAccount, ServerDateAndStartupCall)
{
    store->setServerDate(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    QDateTime d;
    QString err;
    ASSERT_TRUE(CF::GetServerDateFromMWS(d, err)) << err.toStdString();
    EXPECT_EQ(d, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    EXPECT_TRUE(CF::GetShopifyDirectIntegrationFromMWS(err)) << err.toStdString();
}

TEST_F(MwsAccount, TrackingSendsNothingForACountOfZero)
{
    acc().EE_EmailID = QStringLiteral("ee@example.in");
    QString err;
    EXPECT_FALSE(CF::SaveTrackingDetInMWS(QStringLiteral("Tasks"), QStringLiteral("Goods Return Verification"), 0, err));
    EXPECT_TRUE(requestsOf(3025).isEmpty());
    ASSERT_TRUE(CF::SaveTrackingDetInMWS(QStringLiteral("Settlement"), QStringLiteral("Flipkart"), 3, err))
        << err.toStdString();
    ASSERT_EQ(store->tracking().size(), 1);
    const auto e = store->tracking().first();
    EXPECT_EQ(e.ParentID, QStringLiteral("ee@example.in"));
    EXPECT_EQ(e.ModuleName, QStringLiteral("Settlement"));
    EXPECT_EQ(e.ModuleSubName, QStringLiteral("Flipkart"));
    EXPECT_EQ(e.Ctr, 3);
}

TEST(MwsValidateEmail, AcceptsAnAtThenALaterDot)
{
    struct Row
    {
        const char *email;
        bool ok;
        const char *msg;
    } rows[] = {
        {"", false, "Email address is empty"},
        {"user@example.in", true, ""},
        {"first.last@example.co.in", true, ""},
        {"a@.com", true, ""},
        {"first.last@example", false, "Invalid email format"},
        {"@example.in", false, "Invalid email format"},
        {"user@example.", false, "Invalid email format"},
        {"user.example.in", false, "Invalid email format"},
        {"user@examplein", false, "Invalid email format"},
    };
    for (const Row &r : rows) {
        QString msg = QStringLiteral("stale");
        EXPECT_EQ(CF::ValidateEmail(QString::fromLatin1(r.email), msg), r.ok) << r.email;
        EXPECT_EQ(msg, QString::fromLatin1(r.msg)) << r.email;
    }
}

TEST(MwsServiceDate, ReadsTheFormsTheServiceSends)
{
    EXPECT_EQ(services::serviceDate(QStringLiteral("2024-03-01")), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(services::serviceDate(QStringLiteral("2024-03-01T10:15:00")), QDateTime(QDate(2024, 3, 1), QTime(10, 15)));
    EXPECT_EQ(services::serviceDate(QStringLiteral("2024-03-01 10:15:00")), QDateTime(QDate(2024, 3, 1), QTime(10, 15)));
    EXPECT_EQ(services::serviceDate(QString()), zeroDate());
    EXPECT_THROW(services::serviceDate(QStringLiteral("soon")), RuntimeError);
}

} // namespace
} // namespace vendora::testing
