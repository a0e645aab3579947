/*
 * Answers the account and marketplace-link codes of a web service from lists held in memory.
 * installAccountCodes creates one store, registers the handlers on the marketplace path and
 * returns the store, so its caller and the handlers work on the same data. Except for code 3039, a
 * request first passes the client credential check; then a member of AccountCodes validates its
 * headers, reads or changes the store and builds the reply. Store methods lock for one operation
 * and hand out copies, so a handler making several calls does not hold the lock between them.
 */
#include "account_codes.h"

#include "server.h"
#include "state/service_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vendora::makerweb {

// ---- the store

qint32 AccountStore::addAccount(StoredAccount account)
{
    // UID 0 asks for a new number; another UID is kept, and the counter is moved past it so that a
    // later new account cannot collide with it. With the counter at 12, storing UID 40 makes the
    // next new account 41, while storing UID 5 leaves the counter at 12.
    std::lock_guard lock(m_mutex);
    if (account.UID == 0)
        account.UID = m_nextUid++;
    else
        m_nextUid = qMax(m_nextUid, account.UID + 1);
    // An account with a known UID is replaced as a whole, in its old position; nothing of the
    // previous record is merged in.
    for (StoredAccount &a : m_accounts) {
        if (a.UID == account.UID) {
            a = account;
            return account.UID;
        }
    }
    m_accounts.append(account);
    return account.UID;
}

std::optional<StoredAccount> AccountStore::account(qint32 uid) const
{
    // The result is a copy, so it stays valid when the list changes, and changing it does not
    // touch the store. An unknown UID gives nullopt.
    std::lock_guard lock(m_mutex);
    for (const StoredAccount &a : m_accounts) {
        if (a.UID == uid)
            return a;
    }
    return std::nullopt;
}

QList<StoredAccount> AccountStore::accounts() const
{
    // Callers loop over this snapshot without holding the lock; accounts added meanwhile do not
    // appear in it.
    std::lock_guard lock(m_mutex);
    return m_accounts;
}

void AccountStore::putLink(StoredLink link)
{
    // A link is identified by UID and EEMarketplaceID together, so two accounts can each have a
    // link with the same marketplace id. Saving a known pair replaces the link in place, and a new
    // pair is appended. A valid integration date in the argument wins over the stored one; an
    // invalid one means "keep what is there".
    std::lock_guard lock(m_mutex);
    for (StoredLink &l : m_links) {
        if (l.UID == link.UID && l.EEMarketplaceID == link.EEMarketplaceID) {
            // The integration date is that of the first save.
            if (!link.IntegrationDate.isValid())
                link.IntegrationDate = l.IntegrationDate;
            l = link;
            return;
        }
    }
    m_links.append(link);
}

std::optional<StoredLink> AccountStore::link(qint32 uid, int eeMarketplaceId) const
{
    std::lock_guard lock(m_mutex);
    for (const StoredLink &l : m_links) {
        if (l.UID == uid && l.EEMarketplaceID == eeMarketplaceId)
            return l;
    }
    return std::nullopt;
}

QList<StoredLink> AccountStore::links(qint32 uid) const
{
    // The links come in the order they were first saved, since a later save replaces a link where
    // it stands. An account without links gives an empty list.
    std::lock_guard lock(m_mutex);
    QList<StoredLink> found;
    for (const StoredLink &l : m_links) {
        if (l.UID == uid)
            found.append(l);
    }
    return found;
}

void AccountStore::removeLink(qint32 uid, int eeMarketplaceId)
{
    // Removing a link that is not stored changes nothing. The account itself stays.
    std::lock_guard lock(m_mutex);
    m_links.removeIf([&](const StoredLink &l) { return l.UID == uid && l.EEMarketplaceID == eeMarketplaceId; });
}

QList<TrackingEntry> AccountStore::tracking() const
{
    std::lock_guard lock(m_mutex);
    return m_tracking;
}

void AccountStore::setClientCredentials(const QString &clientId, const QString &clientSecret)
{
    // Once a pair is set here, refuseClient compares with it instead of the service settings,
    // unless both of its parts are empty.
    std::lock_guard lock(m_mutex);
    m_client = std::make_pair(clientId, clientSecret);
}

void AccountStore::setRequiredPluginVersion(const QString &minimum, const QString &latestFileVersion)
{
    std::lock_guard lock(m_mutex);
    m_minimumVersion = minimum;
    m_latestFileVersion = latestFileVersion;
}

void AccountStore::setServerDate(const QDateTime &date)
{
    // From here on serverDate() answers this fixed moment; it does not advance with the clock.
    std::lock_guard lock(m_mutex);
    m_serverDate = date;
}

// ---- the codes

namespace {

const QString AccountNotFound = QStringLiteral("Account not found.");

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool isTrue(const QString &text)
{
    // "True" is accepted in any letter case, along with 1 and -1. Other text counts as false,
    // including an empty header and "True" with spaces around it, because nothing is trimmed.
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
        || text == QLatin1String("-1");
}

bool sameEmail(const QString &a, const QString &b)
{
    // Blank addresses never match, not even each other; without this, a request with an empty
    // address would find the first account that has none stored. Spaces around the address and
    // letter case are ignored.
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The handlers behind the request codes. The struct holds nothing but a shared pointer to the
// store, so copying it is cheap and its copies act on the same data.
struct AccountCodes
{
    std::shared_ptr<AccountStore> store;

    // The client headers, compared with the expected pair. The refusal never repeats what was sent.
    std::optional<Reply> refuseClient(const ServiceRequest &r) const
    {
        QString id, secret;
        {
            // The inner block ends the lock once the pair is copied, so the settings lookup and
            // the header comparison run without it.
            std::lock_guard lock(store->m_mutex);
            if (store->m_client) {
                id = store->m_client->first;
                secret = store->m_client->second;
            }
        }
        // The service settings step in when no pair was set on the store, or when both parts of it
        // are empty.
        if (id.isEmpty() && secret.isEmpty()) {
            const auto &s = services::serviceSettings();
            id = s.ClientID;
            secret = s.ClientSecret;
        }
        // Both headers must match exactly, including letter case. The message is the same
        // whichever one differs.
        if (r.header(QStringLiteral("ClientID")) != id || r.header(QStringLiteral("ClientSecret")) != secret)
            return Reply::refusal(QStringLiteral("Invalid client credentials."));
        return std::nullopt;
    }

    // Wraps a handler with the client check.
    Handler client(std::function<Reply(const ServiceRequest &)> body) const
    {
        // The handler captures a copy of this object rather than a pointer to it, because it
        // outlives the call that made it; the copy's shared pointer also keeps the store alive.
        // The body does not run when the check refuses.
        return [self = *this, body = std::move(body)](const ServiceRequest &r) {
            if (auto refusal = self.refuseClient(r))
                return *refusal;
            return body(r);
        };
    }

    QDateTime serverDate() const
    {
        // This takes the store's mutex itself, so call it without holding that lock.
        std::lock_guard lock(store->m_mutex);
        return store->m_serverDate ? *store->m_serverDate : QDateTime::currentDateTime();
    }

    // 3012: stores the account. InputMode 1 with UID 0 creates it and answers its new "UID"; InputMode 1
    // with a known UID, or 2, updates it.
    Reply saveAccount(const ServiceRequest &r) const
    {
        const auto uid = r.number(QStringLiteral("UID"));
        const auto mode = r.number(QStringLiteral("InputMode"));
        // A UID header that yields no number is refused here, apart from a well-formed UID that is
        // merely unknown, which gets "Account not found." below.
        if (!uid || *uid < 0)
            return Reply::refusal(QStringLiteral("Invalid UID."));
        if (!mode || (*mode != 1 && *mode != 2))
            return Reply::refusal(QStringLiteral("Invalid input mode."));
        // Mode 1 with UID 0 is the one case that creates. Mode 1 with UID 7 is an update, so
        // account 7 must already be stored; a caller cannot pick the number of a new account.
        const bool create = *mode == 1 && *uid == 0;
        if (!create && !store->account(*uid))
            return Reply::refusal(AccountNotFound);
        // The record is built from this request's headers alone, and addAccount replaces the
        // stored one with it. An update must therefore send the complete account, not just the
        // changed fields.
        StoredAccount a;
        // Passing 0 makes addAccount draw the next free UID, which is returned in the reply.
        a.UID = create ? 0 : *uid;
        a.EEUser = isTrue(r.header(QStringLiteral("EEUser")));
        a.CompGUID = r.header(QStringLiteral("CompGUID"));
        a.CompName = r.header(QStringLiteral("CompName"));
        a.GSTIN = r.header(QStringLiteral("GSTIN")).trimmed();
        a.TDEPID = r.header(QStringLiteral("TDEPID")).trimmed();
        a.EmailID = r.header(QStringLiteral("EmailID")).trimmed();
        a.EE_EmailID = r.header(QStringLiteral("EE_EmailID"));
        a.EE_Password = r.header(QStringLiteral("EE_Password"));
        a.EE_LocationID = r.header(QStringLiteral("EE_LocationID"));
        a.X_API_KEY = r.header(QStringLiteral("X_API_KEY"));
        const qint32 stored = store->addAccount(a);
        return Reply::success().withHeader(QStringLiteral("UID"), QString::number(stored));
    }

    // 3013: the account as a list of one object.
    Reply restoreAccount(const ServiceRequest &r) const
    {
        const auto uid = r.number(QStringLiteral("UID"));
        // A UID that cannot be read and one that is not stored lead to the same refusal.
        const auto a = uid ? store->account(*uid) : std::nullopt;
        if (!a)
            return Reply::refusal(AccountNotFound);
        QJsonObject o;
        o.insert(QStringLiteral("EmailID"), a->EmailID);
        o.insert(QStringLiteral("EE_EmailID"), a->EE_EmailID);
        o.insert(QStringLiteral("EE_Password"), a->EE_Password);
        o.insert(QStringLiteral("EE_LocationID"), a->EE_LocationID);
        o.insert(QStringLiteral("EEUser"), boolText(a->EEUser));
        o.insert(QStringLiteral("X_API_KEY"), a->X_API_KEY);
        return Reply::json(QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact));
    }

    // 3014: the account of an aggregator login (and company). Unknown: UID 0 and InputMode 1, so the
    // add-on's next save creates it.
    Reply identity(const ServiceRequest &r) const
    {
        const QString guid = r.header(QStringLiteral("CompGUID"));
        const QString eeEmail = r.header(QStringLiteral("EE_EmailID"));
        std::optional<StoredAccount> found;
        for (const StoredAccount &a : store->accounts()) {
            // The login must match, but the company narrows the search only when both sides have
            // one: a blank CompGUID in the request, or an empty one in the account, matches any
            // company. The first fitting account in stored order wins, even if a later one has the
            // exact company.
            if (sameEmail(a.EE_EmailID, eeEmail) && (guid.trimmed().isEmpty() || a.CompGUID.isEmpty()
                                                     || a.CompGUID.compare(guid, Qt::CaseInsensitive) == 0)) {
                found = a;
                break;
            }
        }
        // Not finding an account is still a success. The InputMode sent back is the one to use in
        // the next 3012 call: 2 updates the UID given, 1 with UID 0 creates.
        return Reply::success()
            .withHeader(QStringLiteral("UID"), QString::number(found ? found->UID : 0))
            .withHeader(QStringLiteral("EMailID"), found ? found->EmailID : QString())
            .withHeader(QStringLiteral("InputMode"), found ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // 3015: stores one link of a known account.
    Reply saveLink(const ServiceRequest &r) const
    {
        const auto uid = r.number(QStringLiteral("UID"));
        // Checking the account first keeps links from being saved under a UID that no account has.
        if (!uid || !store->account(*uid))
            return Reply::refusal(AccountNotFound);
        const auto marketplace = r.number(QStringLiteral("Marketplace"));
        if (!marketplace || *marketplace < 1 || *marketplace > 4)
            return Reply::refusal(QStringLiteral("Invalid marketplace."));
        const auto id = r.number(QStringLiteral("EEMarketplaceID"));
        if (!id || *id <= 0)
            return Reply::refusal(QStringLiteral("Invalid EEMarketplaceID."));
        const QString oauth = r.header(QStringLiteral("LastOAuthDate"));
        // The date is parsed just to validate it, and the text is stored as sent. 2024-03-05
        // passes; 2024-02-30 and 05-03-2024 are refused.
        if (!QDate::fromString(oauth, QStringLiteral("yyyy-MM-dd")).isValid())
            return Reply::refusal(QStringLiteral("Invalid LastOAuthDate."));
        StoredLink l;
        l.UID = *uid;
        l.Marketplace = *marketplace;
        l.EEMarketplaceID = *id;
        l.Nickname = r.header(QStringLiteral("Nickname"));
        l.CredentialID = r.header(QStringLiteral("CredentialID"));
        l.Loc_EmailID = r.header(QStringLiteral("Loc_EmailID"));
        l.Loc_Password = r.header(QStringLiteral("Loc_Password"));
        l.Loc_LocationID = r.header(QStringLiteral("Loc_LocationID"));
        l.LocationName = r.header(QStringLiteral("LocationName"));
        l.LastOAuthDate = oauth;
        l.Active = isTrue(r.header(QStringLiteral("Active")));
        // S1 to S3 are shared slots whose meaning depends on the marketplace: Flipkart's username,
        // password and seller id for 2, Shopify's domain, key and token for 3. For 1 and 4 they
        // stay empty. restoreLinks and readLink unpack them in this same order, so a change here
        // has to be made there too.
        if (l.Marketplace == 2) {
            l.S1 = r.header(QStringLiteral("Flipkart_Username"));
            l.S2 = r.header(QStringLiteral("Flipkart_Password"));
            l.S3 = r.header(QStringLiteral("Flipkart_SellerID"));
        } else if (l.Marketplace == 3) {
            l.S1 = r.header(QStringLiteral("Shopify_ShopDomain"));
            l.S2 = r.header(QStringLiteral("Shopify_APIKey"));
            l.S3 = r.header(QStringLiteral("Shopify_AccessToken"));
        }
        // The first save sets the integration date to midnight of the service's day: 2024-03-05
        // 14:20 becomes 2024-03-05 00:00. On a later save the date is left invalid, which tells
        // putLink to keep the stored one.
        if (!store->link(l.UID, l.EEMarketplaceID)) {
            const QDateTime now = serverDate();
            l.IntegrationDate = QDateTime(now.date(), QTime(0, 0));
        }
        store->putLink(l);
        return Reply::success();
    }

    // 3017: every link of the account as a JSON list; "F" only for an unknown account.
    Reply restoreLinks(const ServiceRequest &r) const
    {
        const auto uid = r.number(QStringLiteral("UID"));
        if (!uid || !store->account(*uid))
            return Reply::refusal(AccountNotFound);
        // A known account without links answers an empty list, which is a valid result and not a
        // refusal.
        QJsonArray list;
        for (const StoredLink &l : store->links(*uid)) {
            QJsonObject o;
            o.insert(QStringLiteral("Nickname"), l.Nickname);
            o.insert(QStringLiteral("CredentialID"), l.CredentialID);
            // This id is written as JSON text, whereas Marketplace below is written as a JSON
            // number; a reader has to expect both forms.
            o.insert(QStringLiteral("EEMarketplaceID"), QString::number(l.EEMarketplaceID));
            o.insert(QStringLiteral("IntegrationDate"), l.IntegrationDate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            o.insert(QStringLiteral("Loc_EmailID"), l.Loc_EmailID);
            o.insert(QStringLiteral("Loc_Password"), l.Loc_Password);
            o.insert(QStringLiteral("Loc_LocationID"), l.Loc_LocationID);
            o.insert(QStringLiteral("Marketplace"), l.Marketplace);
            o.insert(QStringLiteral("LocationName"), l.LocationName);
            o.insert(QStringLiteral("Active"), boolText(l.Active));
            if (l.Marketplace == 2) {
                o.insert(QStringLiteral("Flipkart_Username"), l.S1);
                o.insert(QStringLiteral("Flipkart_Password"), l.S2);
                o.insert(QStringLiteral("Flipkart_SellerID"), l.S3);
            } else if (l.Marketplace == 3) {
                o.insert(QStringLiteral("Shopify_ShopDomain"), l.S1);
                o.insert(QStringLiteral("Shopify_APIKey"), l.S2);
                o.insert(QStringLiteral("Shopify_AccessToken"), l.S3);
            }
            list.append(o);
        }
        return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
    }

    // 3022: whether an add-on user registered with this e-mail, and the user's id.
    Reply emailRegistered(const ServiceRequest &r) const
    {
        const QString email = r.header(QStringLiteral("EmailID"));
        if (email.trimmed().isEmpty())
            return Reply::refusal(QStringLiteral("EmailID is required."));
        // 0 stands for "nobody found" and is what the UID header then carries; EmailIDExists is
        // derived from it.
        qint32 uid = 0;
        for (const StoredAccount &a : store->accounts()) {
            if (sameEmail(a.EmailID, email)) {
                uid = a.UID;
                break;
            }
        }
        return Reply::success()
            .withHeader(QStringLiteral("UID"), QString::number(uid))
            .withHeader(QStringLiteral("EmailIDExists"), boolText(uid != 0));
    }

    // 3036: whether an aggregator login is already the primary login of an account.
    Reply primaryEmailInUse(const ServiceRequest &r) const
    {
        const QString email = r.header(QStringLiteral("EmailID"));
        if (email.trimmed().isEmpty())
            return Reply::refusal(QStringLiteral("EmailID is required."));
        bool exists = false;
        // The request's EmailID is compared with the stored EE_EmailID here, not with the
        // account's own EmailID as in emailRegistered.
        for (const StoredAccount &a : store->accounts())
            exists = exists || sameEmail(a.EE_EmailID, email);
        return Reply::success().withHeader(QStringLiteral("EmailIDExists"), boolText(exists));
    }

    // 3023: the stored link, with the credential headers named without underscores.
    Reply readLink(const ServiceRequest &r) const
    {
        const auto uid = r.number(QStringLiteral("UID"));
        if (!uid || !store->account(*uid))
            return Reply::refusal(AccountNotFound);
        const auto id = r.number(QStringLiteral("EEMarketplaceID"));
        const auto l = id ? store->link(*uid, *id) : std::nullopt;
        // An unknown link, or an id that cannot be read, is a successful answer with "False" and
        // no further headers. Only an unknown account is refused.
        if (!l)
            return Reply::success().withHeader(QStringLiteral("EEMarketplaceIDExists"), QStringLiteral("False"));
        Reply reply = Reply::success();
        reply.withHeader(QStringLiteral("EEMarketplaceIDExists"), QStringLiteral("True"))
            .withHeader(QStringLiteral("Nickname"), l->Nickname)
            .withHeader(QStringLiteral("LastOAuthDate"), l->LastOAuthDate);
        // For marketplaces other than 2 and 3 no credential headers are added.
        if (l->Marketplace == 2) {
            reply.withHeader(QStringLiteral("FlipkartUsername"), l->S1)
                .withHeader(QStringLiteral("FlipkartPassword"), l->S2)
                .withHeader(QStringLiteral("FlipkartSellerID"), l->S3);
        } else if (l->Marketplace == 3) {
            reply.withHeader(QStringLiteral("ShopifyShopDomain"), l->S1)
                .withHeader(QStringLiteral("ShopifyAPIKey"), l->S2)
                .withHeader(QStringLiteral("ShopifyAccessToken"), l->S3);
        }
        return reply;
    }

    // 3024: "T" while the add-on's version is at least the minimum; otherwise "F" with the version to get.
    Reply forcedUpgrade(const ServiceRequest &r) const
    {
        QString minimum, latest;
        {
            // Both texts are copied under one lock, so the minimum and the file version come from
            // the same setRequiredPluginVersion call.
            std::lock_guard lock(store->m_mutex);
            minimum = store->m_minimumVersion;
            latest = store->m_latestFileVersion;
        }
        bool ok = false;
        const double version = r.header(QStringLiteral("PluginVersion")).trimmed().toDouble(&ok);
        // Versions are compared as decimal numbers: with a minimum of 2.5, 2.75 passes and 2.25 is
        // refused. Text that is not a single number, such as 1.2.3, fails to parse and is refused
        // whatever the minimum. An empty minimum reads as 0.
        if (ok && version >= minimum.toDouble())
            return Reply::success().withHeader(QStringLiteral("FileVersion"), latest);
        return Reply::refusal(QStringLiteral("Pelan %1 is required to go on.").arg(latest))
            .withHeader(QStringLiteral("FileVersion"), latest);
    }

    // 3025: one usage record.
    Reply track(const ServiceRequest &r) const
    {
        TrackingEntry e;
        e.ParentID = r.header(QStringLiteral("ParentID"));
        e.ModuleName = r.header(QStringLiteral("ModuleName"));
        e.ModuleSubName = r.header(QStringLiteral("ModuleSubName"));
        const auto ctr = r.number(QStringLiteral("Ctr"));
        // A record is appended only after both checks pass, so a refused request leaves no trace
        // in the list. The count must be above zero.
        if (!ctr || *ctr <= 0)
            return Reply::refusal(QStringLiteral("Invalid count."));
        if (e.ModuleName.trimmed().isEmpty())
            return Reply::refusal(QStringLiteral("ModuleName is required."));
        e.Ctr = *ctr;
        {
            std::lock_guard lock(store->m_mutex);
            store->m_tracking.append(e);
        }
        return Reply::success();
    }

    // 3037: the service's date and time.
    Reply date(const ServiceRequest &) const
    {
        return Reply::success().withHeader(QStringLiteral("ServerDate"),
                                           serverDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
};

std::shared_ptr<AccountStore> installAccountCodes(Server &server)
{
    auto store = std::make_shared<AccountStore>();
    // The handlers below capture copies of this object, so they stay usable after this function
    // has returned.
    const AccountCodes codes{store};
    const QString &path = Server::MarketplacePath;
    // Ties a code to a member function and puts the client check in front of it. The outer lambda
    // may capture by reference because it is used only within this function; the inner one is kept
    // by the server and therefore captures by value.
    auto on = [&](int code, Reply (AccountCodes::*member)(const ServiceRequest &) const) {
        server.registerCode(path, code, codes.client([codes, member](const ServiceRequest &r) {
            return (codes.*member)(r);
        }));
    };
    on(3012, &AccountCodes::saveAccount);
    on(3013, &AccountCodes::restoreAccount);
    on(3014, &AccountCodes::identity);
    on(3015, &AccountCodes::saveLink);
    on(3017, &AccountCodes::restoreLinks);
    on(3022, &AccountCodes::emailRegistered);
    on(3023, &AccountCodes::readLink);
    on(3024, &AccountCodes::forcedUpgrade);
    on(3025, &AccountCodes::track);
    on(3036, &AccountCodes::primaryEmailInUse);
    on(3037, &AccountCodes::date);
    // The start-up call carries no client headers; any answer with a "Result" will do.
    server.registerCode(path, 3039, [](const ServiceRequest &) { return Reply::success(); });
    // The caller can use this pointer to prepare accounts, credentials, versions or a fixed date,
    // and to read back what requests stored; the handlers see such changes on their next request.
    return store;
}

} // namespace vendora::makerweb
