// Linking marketplace accounts end to end: a sample company on each database server, the stand-in maker
// services with their aggregator, shortener and OAuth pages on loopback, and a browser that follows the link
// it is given. After every failed run nothing may be recorded as linked: not at the maker service, not in the
// company's rows, not in the working state.

#include "services/marketplace_linking.h"

#include "account_codes.h"
#include "aggregator_codes.h"
#include "linking_codes.h"
#include "server.h"
#include "support/company_fixture.h"
#include "support/test_settings.h"

#include "platform/http/request.h"
#include "platform/shell/shell.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "store/config_rows.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;
using makerweb::Server;

namespace {

// Plain strings let the checks compare with literals and print readable text.
std::string s(const QString &t)
{
    return t.toStdString();
}

// The user's browser: opens the link it is given and follows its redirects, as a person would.
class FollowingBrowser final : public shell::Shell
{
public:
    // Becomes the current shell for as long as the object lives and keeps the one it replaces,
    // which the destructor puts back. Such objects must therefore be destroyed in the reverse
    // order of their making.
    FollowingBrowser() : m_previous(shell::setCurrent(this)) {}
    ~FollowingBrowser() override { shell::setCurrent(m_previous); }

    bool openUrl(const QString &url) override
    {
        // Noted before the request is sent, so a visit that fails still counts as an opened page.
        opened << url;
        try {
            auto r = http::createSimpleRequest();
            r->Open(QStringLiteral("GET"), url);
            r->Send();
            // Only a final status of 200 counts as opened; another status, or a RuntimeError from
            // the request, gives false.
            return r->Status() == 200;
        } catch (const RuntimeError &) {
            return false;
        }
    }
    bool openFile(const QString &) override { return false; }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    void setClipboardText(const QString &) override {}
    QString clipboardText() override { return {}; }

    QStringList opened;

private:
    shell::Shell *m_previous;
};

class LinkingFlow : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        // The server has to run first, because the settings below are built from its addresses.
        web.start();
        // requestsOf() counts recorded requests, so without recording its checks for zero would
        // pass for nothing.
        web.setRecording(true);
        set("VENDORA_MAKERSERVICE_ADDRESS", web.serviceUrl(Server::MarketplacePath));
        set("VENDORA_AGGREGATOR_MASTEREMAIL", QStringLiteral("master@maker.test"));
        set("VENDORA_AGGREGATOR_MAILDOMAIN", QStringLiteral("maker.test"));
        set("VENDORA_AGGREGATOR_WEBAPPADDRESS", web.baseUrl());
        set("VENDORA_LINKING_OAUTHSUCCESSPAGE", web.baseUrl() + QStringLiteral("/tavoamz.html"));
        set("VENDORA_LINKSHORTENER_ADDRESS", web.baseUrl() + QStringLiteral("/api-create.php"));
        // Comes after the last set() and before the company is set up, so that what follows works
        // with the loopback addresses.
        services::reloadServiceSettings();

        CompanyOnServer::SetUp();
        // A fatal failure in the base class ends only the base's SetUp(). Without this check the
        // lines below would go on with a company that was not set up.
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        fresh();
    }

    // A new run: the service and its aggregator start empty, the company has no rows of the add-on, and the
    // working state is as after the host's activation.
    void fresh()
    {
        accounts = makerweb::installAccountCodes(web);
        agg = makerweb::installAggregatorCodes(web, accounts);
        linking = makerweb::installLinkingCodes(web, agg, accounts);
        // Counts such as requestsOf() then cover the present run alone, which the tests that loop
        // over rows rely on.
        web.clearRequests();
        browser.opened.clear();
        retryQuestions.clear();
        co().companyDB()->Execute(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
        // Activated once the old rows are deleted, so the working state does not start beside
        // links from an earlier run.
        activateWorkingState();
        // This is the user's own address. EE_EmailID is a different field, and that is the one
        // expectNothingRecorded() wants empty.
        ws().gEEAccDet.EmailID = QStringLiteral("owner@example.com");
    }

    // Goes back from the inside out: working state, company, web server, then the settings. The
    // former shell returns later, when the browser member is destroyed with the fixture.
    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
        web.stop();
        m_settings.restore();
    }

    // Goes through m_settings so that the restore() in TearDown() covers it. Callers reload the
    // service settings afterwards to put the new value to use.
    void set(const char *name, const QString &value) { m_settings.set(name, value); }

    // Counts the add-on's rows, narrowed by a piece of SQL if one is given: rows("type = 1") asks
    // for rectype = 129 AND type = 1. The text is joined as it stands, so a condition with OR
    // needs its own brackets.
    int rows(const QString &where = QString())
    {
        auto rs = co().companyDB()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM config WHERE rectype = 129")
                                                  + (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where));
        return rs->Fields(0).toText().toInt();
    }

    // Links the service keeps for users of this company (the other user of a refused credential aside).
    int serviceLinks() const
    {
        int n = 0;
        for (const auto &a : ownAccounts())
            n += accounts->links(a.UID).size();
        return n;
    }

    QList<makerweb::StoredAccount> ownAccounts() const
    {
        QList<makerweb::StoredAccount> own = accounts->accounts();
        own.removeIf([](const auto &a) { return a.UID == makerweb::LinkingStandin::OtherUserUID; });
        return own;
    }

    // Matches the SC header, and ActualSC too when it is given. So requestsOf("3027") counts all
    // requests with that code, while adding "5004" counts just those that carry this inner code.
    int requestsOf(const QString &sc, const QString &actualSc = QString()) const
    {
        int n = 0;
        for (const auto &r : web.requests())
            n += r.header(QStringLiteral("SC")) == sc
                && (actualSc.isEmpty() || r.header(QStringLiteral("ActualSC")) == actualSc);
        return n;
    }

    // Checks the three places where a link could be left: the service, the company's rows and the
    // working state. EXPECT is used throughout, so one run reports all that was left. The
    // aggregator is not looked at, since a location may have been made there before the failure.
    void expectNothingRecorded(const char *why)
    {
        SCOPED_TRACE(why);
        EXPECT_TRUE(ownAccounts().isEmpty()) << "an account reached the service";
        EXPECT_EQ(serviceLinks(), 0);
        EXPECT_EQ(rows(), 0) << "the company has rows of the add-on";
        EXPECT_EQ(ws().gMarketplaces->Count(), 0);
        EXPECT_EQ(ws().gEEAccDet.UID, 0);
        EXPECT_TRUE(ws().gEEAccDet.EE_EmailID.isEmpty()) << "the working account kept a login made by the run";
        EXPECT_TRUE(ws().gEEAccDet.JWT.isEmpty());
        EXPECT_FALSE(ws().gEEAccDet.EEUser);
    }

    // Fills in what a user would enter. Marketplace 1 gets no S values; for 2 the seller id is in
    // S3, and for 3 the shop domain is in S1. The ids stay unset here, and the tests read them
    // from the same object after LinkAccount().
    static udtEEMPDet newLink(qint16 marketplace, const QString &nickname)
    {
        udtEEMPDet d;
        d.Marketplace = marketplace;
        d.Nickname = nickname;
        d.IntegrationDate = QDateTime(QDate(2025, 5, 2), QTime(0, 0));
        d.LastOAuthDate = d.IntegrationDate;
        if (marketplace == 2) {
            d.S1 = QStringLiteral("seller@example.in");
            d.S2 = QStringLiteral("flip-pass");
            d.S3 = QStringLiteral("FK-SELLER-1");
        } else if (marketplace == 3) {
            d.S1 = QStringLiteral("shop.example.com");
            d.S2 = QStringLiteral("shop-key");
            d.S3 = QStringLiteral("shop-token");
        }
        return d;
    }

    Server web;
    std::shared_ptr<makerweb::AccountStore> accounts;
    std::shared_ptr<makerweb::AggregatorStandin> agg;
    std::shared_ptr<makerweb::LinkingStandin> linking;
    FollowingBrowser browser;
    // The error texts with which the linker asked whether to repeat the OAuth step, in order; the
    // size tells how often it asked.
    QStringList retryQuestions;

private:
    TestSettings m_settings;
};

enum class Fault {
    None,
    CredentialTaken,         // the service's credential check refuses the seller id or shop domain
    CredentialsRequestFails, // the aggregator's credentials request fails after the location was made
    CredentialRefused,       // the aggregator answers the credentials request with a refusal
    OAuthFails,              // the seller's OAuth does not go through, and the user gives up
    OAuthFailsOnce,          // ... and the user tries again, which goes through
};

struct FlowCase
{
    const char *name;
    qint16 marketplace;
    Fault fault;
    // Also decides the expected result: an empty text means that the run must succeed, any other
    // that it must fail with exactly this message.
    const char *err; // "" for a run that links
};

// The same fault can give a different message per marketplace, as the two OAuthFails rows show.
// Marketplace 3 has no OAuth rows because its link is made without opening a page.
const FlowCase FlowCases[] = {
    {"Amazon", 1, Fault::None, ""},
    {"Flipkart", 2, Fault::None, ""},
    {"Shopify", 3, Fault::None, ""},
    {"FlipkartSellerIdTaken", 2, Fault::CredentialTaken, "These credentials are already linked to an account."},
    {"ShopifyDomainTaken", 3, Fault::CredentialTaken, "These credentials are already linked to an account."},
    {"AmazonCredentialsFail", 1, Fault::CredentialsRequestFails, "TAVO Service not available."},
    {"ShopifyCredentialsFail", 3, Fault::CredentialsRequestFails, "TAVO Service not available."},
    {"FlipkartCredentialRefused", 2, Fault::CredentialRefused, "Invalid marketplace credentials"},
    {"ShopifyCredentialRefused", 3, Fault::CredentialRefused, "Invalid marketplace credentials"},
    {"AmazonOAuthFails", 1, Fault::OAuthFails, "Validate Marketplace Integration Service Not Available."},
    {"FlipkartOAuthFails", 2, Fault::OAuthFails, "OAuth verification could not be validated."},
    {"AmazonOAuthRetried", 1, Fault::OAuthFailsOnce, ""},
};

TEST_P(LinkingFlow, EachKindIsLinkedOrLeavesNothingRecorded)
{
    for (const FlowCase &c : FlowCases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own clean start, because SetUp() runs once for the whole loop.
        fresh();
        udtEEMPDet d = newLink(c.marketplace, QStringLiteral("main store"));
        if (c.fault == Fault::CredentialTaken)
            linking->refuseCredential(c.marketplace, c.marketplace == 2 ? d.S3 : d.S1);
        if (c.fault == Fault::CredentialsRequestFails)
            agg->failFirstRequests(5005, 3);
        if (c.fault == Fault::CredentialRefused)
            agg->setCredentialRefusals(1);
        // The "once" case starts out failing as well; the prompt below lifts the fault when it is
        // asked.
        if (c.fault == Fault::OAuthFails || c.fault == Fault::OAuthFailsOnce)
            linking->setFailOAuth(true);

        services::LinkPrompts prompts;
        // Plays the user at the retry question. False gives up and lets the run fail. In the
        // OAuthFailsOnce row it first makes OAuth work again and then answers true, so the second
        // round goes through.
        prompts.retryOAuth = [&](const QString &err) {
            retryQuestions << err;
            if (c.fault != Fault::OAuthFailsOnce)
                return false;
            linking->setFailOAuth(false);
            return true;
        };
        services::MarketplaceLinker linker(prompts);
        QString err;
        // LinkAccount() runs only if the check passed, and both write to the same err. On success
        // d also carries the ids and the status that the checks below read.
        const bool ok = linker.ValidateMPDet(d, CF::InsertMode, udtEEMPDet(), err) && linker.LinkAccount(d, err);
        // !*c.err is true for the empty text, so ok must be true exactly for the rows without a
        // message. A mismatch ends the whole test, since the checks below depend on which way the
        // run went.
        ASSERT_EQ(ok, !*c.err) << s(err);
        EXPECT_EQ(s(err), c.err);

        const bool oauth = c.marketplace != 3;
        if (!ok) {
            expectNothingRecorded(c.name);
            // Refused before anything was made: no account or location at the aggregator either.
            if (c.fault == Fault::CredentialTaken) {
                EXPECT_EQ(requestsOf(QStringLiteral("3027")), 0);
            }
            if (c.fault == Fault::OAuthFails) {
                // Asked once and answered with no, so the linker must not ask again.
                EXPECT_EQ(retryQuestions.size(), 1);
            }
            // A refusal is an answer: asked once, no OAuth page, and no channel at the aggregator.
            if (c.fault == Fault::CredentialRefused) {
                EXPECT_EQ(requestsOf(QStringLiteral("3027"), QStringLiteral("5005")), 1);
                EXPECT_TRUE(browser.opened.isEmpty());
                // A location may remain after the refusal, but none may hold a channel. The loop
                // also passes when there is no location.
                for (const auto &l : agg->locations())
                    EXPECT_TRUE(l.channels.isEmpty()) << s(l.key);
            }
            continue;
        }

        // Linked: the service keeps the account and the link, the company has their rows, and the link is
        // in the working state with its channel active.
        const qint32 uid = ws().gEEAccDet.UID;
        // 0 is what an account that is not registered has, as expectNothingRecorded() shows, so
        // the lookups below need another value.
        ASSERT_NE(uid, 0);
        // Must hold before the next line reads through the result.
        ASSERT_TRUE(accounts->account(uid));
        EXPECT_EQ(accounts->account(uid)->EE_EmailID, ws().gEEAccDet.EE_EmailID);
        const auto stored = accounts->link(uid, d.EEMarketplaceID);
        ASSERT_TRUE(stored);
        EXPECT_EQ(s(stored->Nickname), "main store");
        EXPECT_EQ(stored->Loc_LocationID, d.Loc_LocationID);
        EXPECT_EQ(stored->CredentialID, d.CredentialID);
        EXPECT_EQ(rows(QStringLiteral("type = 1")), 1);
        // The link's row is found by the marketplace id in i2, so a row stored under another id
        // would not count.
        EXPECT_EQ(rows(QStringLiteral("type = 2 AND i2 = ") + QString::number(d.EEMarketplaceID)), 1);
        ASSERT_TRUE(ws().gMarketplaces->Exists(QString::number(d.EEMarketplaceID)));
        EXPECT_EQ(s(d.StatusStr), "Active");
        EXPECT_TRUE(d.Active);
        EXPECT_EQ(d.CredentialID.isEmpty(), !oauth) << "Amazon and Flipkart keep the aggregator's credential id";
        // One location made, even when the OAuth step was repeated.
        EXPECT_EQ(requestsOf(QStringLiteral("3027"), QStringLiteral("5004")), 1);
        // The retry uses the same credential again, so this count is 1 in the AmazonOAuthRetried
        // row too, although the page was opened twice.
        EXPECT_EQ(requestsOf(QStringLiteral("3027"), QStringLiteral("5005")), 1);

        if (!oauth) {
            EXPECT_TRUE(browser.opened.isEmpty());
            continue;
        }
        // One question lies between two rounds: the retried row opens the page twice and asks
        // once, the others open it once and ask nothing.
        const int rounds = c.fault == Fault::OAuthFailsOnce ? 2 : 1;
        EXPECT_EQ(retryQuestions.size(), rounds - 1);
        ASSERT_EQ(browser.opened.size(), rounds);
        // The browser got the short link; the shortener got the whole OAuth link, URL-encoded.
        const QString longLink = CF::OAuthURL(d);
        EXPECT_TRUE(browser.opened.last().startsWith(web.baseUrl() + QStringLiteral("/s?c=")));
        EXPECT_EQ(linking->shortened().last(), longLink);
        // Compared in its encoded form: "://" has to arrive as "%3A%2F%2F". Left bare, an "&"
        // inside the long link would end the url parameter early.
        EXPECT_EQ(linking->shortenerQueries().last(), QStringLiteral("url=") + QUrl::toPercentEncoding(longLink));
        EXPECT_EQ(linking->oauthVisits().last(), d.CredentialID);
        EXPECT_EQ(linking->successPages().last(), web.baseUrl() + QStringLiteral("/tavoamz.html"));
    }
}

// A login of the user's own is checked and then held in the working state alone; neither the
// accepted row nor the refused ones may leave a company row or a link at the service.
TEST_P(LinkingFlow, OwnAggregatorAccountIsProvedByItsLoginAndNotWrittenUntilRegistration)
{
    makerweb::AggregatorLocation own;
    own.key = QStringLiteral("OWN-HQ");
    own.companyKey = own.key;
    own.email = QStringLiteral("seller@own.example");
    own.password = QStringLiteral("own-pass");
    struct Row
    {
        const char *name;
        QString password;
        QString alreadyRegistered; // an account of the service whose aggregator login is this one
        const char *err;
    };
    // The last row uses the right password, so its refusal can only come from the e-mail address
    // being registered already.
    const Row table[] = {
        {"accepted", own.password, {}, ""},
        {"wrongPassword", QStringLiteral("guess"), {}, "Invalid login credentials."},
        {"linkedElsewhere", own.password, own.email,
         "The specified EasyEcom Email ID is already linked to some other Email ID registered with TAVO Pelan."},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        fresh();
        // Has to follow fresh(), as that replaces the aggregator and its locations.
        agg->addLocation(own);
        if (!row.alreadyRegistered.isEmpty()) {
            makerweb::StoredAccount other;
            other.EE_EmailID = row.alreadyRegistered;
            // This leaves an account at the service before the run starts, so the checks below
            // count links and rows rather than calling expectNothingRecorded(), which wants no
            // account at all.
            accounts->addAccount(other);
        }
        udtEEAccDet entered;
        entered.EE_EmailID = own.email;
        entered.EE_Password = row.password;
        entered.X_API_KEY = QStringLiteral("own-api-key");
        entered.EE_LocationID = own.key;
        services::MarketplaceLinker linker;
        QString err;
        const bool ok = linker.ValidateEEUserAccount(entered, err) && linker.SaveEEUserAccount(entered, CF::InsertMode, err);
        EXPECT_EQ(ok, !*row.err);
        EXPECT_EQ(s(err), row.err);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(serviceLinks(), 0);
        const udtEEAccDet &acc = ws().gEEAccDet;
        // Success fills these fields and a refusal leaves them empty, so a rejected login cannot
        // be picked up by a later link.
        EXPECT_EQ(acc.EEUser, ok);
        EXPECT_EQ(acc.JWT.isEmpty(), !ok);
        EXPECT_EQ(acc.EE_EmailID, ok ? own.email : QString());
        EXPECT_EQ(acc.X_API_KEY, ok ? QStringLiteral("own-api-key") : QString());
    }
}

TEST_P(LinkingFlow, RemovalDeletesAtTheServiceFirstAndKeepsTheRowWhenTheServiceRefuses)
{
    udtEEMPDet d = newLink(1, QStringLiteral("to remove"));
    services::MarketplaceLinker linker;
    QString err;
    ASSERT_TRUE(linker.LinkAccount(d, err)) << s(err);
    const qint32 uid = ws().gEEAccDet.UID;
    const QString idWhere = QStringLiteral("type = 2 AND i2 = ") + QString::number(d.EEMarketplaceID);
    ASSERT_EQ(rows(idWhere), 1);

    // The location id has to belong to the link. With a wrong one the removal is refused, and the
    // row, the service's link and the entry in the working state must all still be there.
    EXPECT_FALSE(CF::DeleteMarketplace(d.EEMarketplaceID, QStringLiteral("another location"), err));
    EXPECT_EQ(s(err), "Marketplace account not found.");
    EXPECT_EQ(rows(idWhere), 1);
    EXPECT_TRUE(accounts->link(uid, d.EEMarketplaceID));
    EXPECT_TRUE(ws().gMarketplaces->Exists(QString::number(d.EEMarketplaceID)));

    // With the link's own location id the same three places are emptied together.
    ASSERT_TRUE(CF::DeleteMarketplace(d.EEMarketplaceID, d.Loc_LocationID, err)) << s(err);
    EXPECT_EQ(rows(idWhere), 0);
    EXPECT_FALSE(accounts->link(uid, d.EEMarketplaceID));
    EXPECT_FALSE(ws().gMarketplaces->Exists(QString::number(d.EEMarketplaceID)));
    EXPECT_EQ(rows(QStringLiteral("type = 1")), 1) << "the account stays";
}

TEST_P(LinkingFlow, UpdatingShopifyCredentialsReachesTheAggregatorTheServiceAndTheRow)
{
    udtEEMPDet d = newLink(3, QStringLiteral("shop"));
    services::MarketplaceLinker linker;
    QString err;
    ASSERT_TRUE(linker.LinkAccount(d, err)) << s(err);
    // Only the nickname and S2 change. S1, the shop domain, stays the same, which is what makes
    // the check for 3020 below meaningful.
    d.Nickname = QStringLiteral("renamed shop");
    d.S2 = QStringLiteral("new-key");
    // The working state still holds the values from before the edit, and they are passed as the
    // old version to compare with. LinkAccount() was called above without ValidateMPDet(), so the
    // count that follows concerns this call alone.
    ASSERT_TRUE(linker.ValidateMPDet(d, CF::UpdateMode, ws().gMarketplaces->Item(QString::number(d.EEMarketplaceID)), err))
        << s(err);
    EXPECT_EQ(requestsOf(QStringLiteral("3020")), 0) << "an unchanged shop domain is not checked again";
    ASSERT_TRUE(linker.UpdateAccount(d, err)) << s(err);
    EXPECT_EQ(requestsOf(QStringLiteral("3027"), QStringLiteral("5006")), 1);
    const auto stored = accounts->link(ws().gEEAccDet.UID, d.EEMarketplaceID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(s(stored->Nickname), "renamed shop");
    EXPECT_EQ(s(stored->S2), "new-key");
    EXPECT_EQ(s(ws().gMarketplaces->Item(QString::number(d.EEMarketplaceID)).Nickname), "renamed shop");
    // The nickname is kept in c21 of the link's row. Exactly one match shows that the row was
    // changed and not added a second time.
    EXPECT_EQ(rows(QStringLiteral("type = 2 AND c21 = 'renamed shop'")), 1);
}

TEST_P(LinkingFlow, ReauthorisationTurnsAnInactiveChannelActiveAgain)
{
    QStringList retries;
    services::LinkPrompts prompts;
    // Always declines, so a failing round opens the page once and asks once.
    prompts.retryOAuth = [&](const QString &err) {
        retries << err;
        return false;
    };
    services::MarketplaceLinker linker(prompts);
    udtEEMPDet d = newLink(1, QStringLiteral("amazon store"));
    QString err;
    ASSERT_TRUE(linker.LinkAccount(d, err)) << s(err);

    // The seller's consent ran out: the aggregator lists the channel as inactive.
    for (makerweb::AggregatorLocation l : agg->locations()) {
        // Only the location of this link is changed; others keep their channels as they are.
        if (l.key != d.Loc_LocationID)
            continue;
        for (auto &ch : l.channels)
            ch.status = QStringLiteral("Inactive");
        // l is a copy, so the changed status reaches the aggregator only when the location is
        // handed back.
        agg->addLocation(l);
    }
    linking->setFailOAuth(true);
    d.Active = false;
    EXPECT_FALSE(linker.ReverifyOAuth(d, err));
    EXPECT_EQ(s(err), "OAuth verification could not be validated.");
    // The user was asked once, with the same text that the call then returned.
    EXPECT_EQ(retries, QStringList({err}));
    EXPECT_EQ(s(d.StatusStr), "Inactive");

    linking->setFailOAuth(false);
    EXPECT_TRUE(linker.ReverifyOAuth(d, err)) << s(err);
    EXPECT_EQ(s(d.StatusStr), "Active");
    EXPECT_TRUE(d.Active);
    // One page for the first link, one for the refused round and one for the successful round.
    EXPECT_EQ(browser.opened.size(), 3);
    // All three visits carry the same credential id: authorising again renews the existing
    // credential and does not make a new one.
    EXPECT_EQ(linking->oauthVisits(), QStringList({d.CredentialID, d.CredentialID, d.CredentialID}));
}

// The host's query services, failing the statements the test arms them for.
class FailingOtherServices final : public host::COtherServices
{
public:
    // Wraps the real services and shares their ownership, so they stay alive while this object
    // stands in for them. Apart from a statement that is made to fail, calls are passed straight
    // on.
    explicit FailingOtherServices(std::shared_ptr<host::COtherServices> real) : m_real(std::move(real)) {}

    QString failFirstContaining; // case-blind; cleared once it has failed a statement

    dao::RecordsetPtr GetRecordset(const QString &sql) override { return m_real->GetRecordset(sql); }
    QVariant GetFldVal(const dao::FieldValue &field) override { return m_real->GetFldVal(field); }
    void ExecuteQuery(const QString &sql) override
    {
        // The test for an empty text is needed because contains() is true for an empty string,
        // which would make every statement fail while nothing is armed.
        if (!failFirstContaining.isEmpty() && sql.contains(failFirstContaining, Qt::CaseInsensitive)) {
            // Cleared before the throw, so that the statements of the clean-up go through and the
            // test can tell that the fault was used.
            failFirstContaining.clear();
            // Thrown before the statement is passed on, so it never reaches the database.
            throw RuntimeError(3146, QStringLiteral("ODBC"), QStringLiteral("ODBC--call failed."));
        }
        m_real->ExecuteQuery(sql);
    }
    bool RecordExist(const QString &sql) override { return m_real->RecordExist(sql); }
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn) override
    {
        return m_real->GetRecordsetFromDatabase(sql, db, conn);
    }
    QString GetDBNameFromConnectString(const QString &connect) override { return m_real->GetDBNameFromConnectString(connect); }
    void SaveCurrentDB(dao::DatabasePtr &db, dao::ConnectionPtr &conn) override { m_real->SaveCurrentDB(db, conn); }
    void ChangeDB(qint16 year) override { m_real->ChangeDB(year); }
    void RestoreCurrentDB(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn) override
    {
        m_real->RestoreCurrentDB(db, conn);
    }
    void BeginTrans() override { m_real->BeginTrans(); }
    void CommitTrans() override { m_real->CommitTrans(); }
    void Rollback() override { m_real->Rollback(); }
    void SortCollection(Collection<QString> &col) override { m_real->SortCollection(col); }
    QString MasterName2Series(const QString &name) override { return m_real->MasterName2Series(name); }
    QString VchType2FullName(qint16 vchType) override { return m_real->VchType2FullName(vchType); }
    QString VchType2ShortName(qint16 vchType) override { return m_real->VchType2ShortName(vchType); }
    void InitUserUDT(udtUserProfile &up, udtUserProfile1 &up1) override { m_real->InitUserUDT(up, up1); }
    QString StatePDCode2Name(qint32 stateCode, qint16 country) override { return m_real->StatePDCode2Name(stateCode, country); }

private:
    std::shared_ptr<host::COtherServices> m_real;
};

TEST_P(LinkingFlow, ALinkWhoseRowCannotBeWrittenIsTakenBackAtTheService)
{
    services::MarketplaceLinker linker;
    udtEEMPDet first = newLink(3, QStringLiteral("first shop"));
    QString err;
    // The first link goes through with the real services. It leaves an account and its row behind,
    // so the insert that fails later is that of the second link.
    ASSERT_TRUE(linker.LinkAccount(first, err)) << s(err);
    const qint32 uid = ws().gEEAccDet.UID;

    auto failing = std::make_shared<FailingOtherServices>(ws().gOtherServices);
    failing->failFirstContaining = QStringLiteral("insert into config");
    // Location logins are made from the clock's second; another mail domain keeps the second one apart.
    set("VENDORA_AGGREGATOR_MAILDOMAIN", QStringLiteral("second.maker.test"));
    services::reloadServiceSettings();
    // Set only now, around the services in use since activation, so the first link was not
    // affected.
    ws().gOtherServices = failing;
    udtEEMPDet second = newLink(2, QStringLiteral("second store"));
    // The database error must come back as false with its text in err, not as an exception.
    EXPECT_FALSE(linker.LinkAccount(second, err));
    EXPECT_EQ(s(err), "ODBC--call failed.");
    EXPECT_TRUE(failing->failFirstContaining.isEmpty()) << "the link row was never written";

    // Only the first link is recorded anywhere; the account made before stays as it was.
    ASSERT_EQ(accounts->links(uid).size(), 1);
    EXPECT_EQ(accounts->links(uid).first().EEMarketplaceID, first.EEMarketplaceID);
    EXPECT_EQ(requestsOf(QStringLiteral("3026")), 1);
    EXPECT_EQ(rows(QStringLiteral("type = 2")), 1);
    // The second link must not stay in the working state either, though its steps before the
    // failed insert had gone through.
    EXPECT_EQ(ws().gMarketplaces->Count(), 1);
    EXPECT_EQ(ws().gEEAccDet.UID, uid);
    EXPECT_EQ(rows(QStringLiteral("type = 1")), 1);
}

// Runs each of the tests above once for every server kind, with KindName supplying the suffix of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Servers, LinkingFlow, ServerKinds(), KindName);

} // namespace
