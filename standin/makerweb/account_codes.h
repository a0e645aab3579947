#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

// The marketplace service's copy of add-on accounts and their marketplace links, kept in memory, and the
// small codes around them: e-mail look-ups, the forced-upgrade check, the server date, usage tracking and
// the start-up call. Every code but the start-up call wants the client identifier and secret.
namespace vendora::makerweb {

class Server;

struct StoredAccount
{
    qint32 UID = 0;
    bool EEUser = false;
    QString CompGUID;
    QString CompName;
    QString GSTIN;
    QString TDEPID;
    QString EmailID;
    QString EE_EmailID;
    QString EE_Password;
    QString EE_LocationID;
    QString X_API_KEY;
};

struct StoredLink
{
    qint32 UID = 0;
    int Marketplace = 0;
    int EEMarketplaceID = 0;
    QString Nickname;
    QString CredentialID;
    QString S1, S2, S3; // Flipkart user, password, seller id; Shopify domain, API key, access token
    QString Loc_EmailID;
    QString Loc_Password;
    QString Loc_LocationID;
    QString LocationName;
    QString LastOAuthDate; // "yyyy-mm-dd" as sent
    bool Active = true;
    QDateTime IntegrationDate; // the server date of the first save
};

struct TrackingEntry
{
    QString ParentID;
    QString ModuleName;
    QString ModuleSubName;
    qint32 Ctr = 0;
};

// Thread-safe: the handlers run on the server's threads while a test reads and seeds the store.
class AccountStore
{
public:
    // Seeds an account; UID 0 gives it the next free id. Returns its id.
    qint32 addAccount(StoredAccount account);
    std::optional<StoredAccount> account(qint32 uid) const;
    QList<StoredAccount> accounts() const;
    // Adds or replaces the link (uid, EEMarketplaceID).
    void putLink(StoredLink link);
    std::optional<StoredLink> link(qint32 uid, int eeMarketplaceId) const;
    QList<StoredLink> links(qint32 uid) const;
    void removeLink(qint32 uid, int eeMarketplaceId);
    QList<TrackingEntry> tracking() const;

    // The client identifier and secret every code but the start-up call wants. Unset, the add-on's own
    // settings are expected (the stand-in and the add-on then read the same settings file).
    void setClientCredentials(const QString &clientId, const QString &clientSecret);
    // The oldest add-on version that may run, and the version offered as its upgrade (default "2.0" both).
    void setRequiredPluginVersion(const QString &minimum, const QString &latestFileVersion);
    // The date the service reports (default: the clock, when not set).
    void setServerDate(const QDateTime &date);

private:
    friend struct AccountCodes;
    mutable std::mutex m_mutex;
    qint32 m_nextUid = 1001;
    QList<StoredAccount> m_accounts;
    QList<StoredLink> m_links;
    QList<TrackingEntry> m_tracking;
    std::optional<std::pair<QString, QString>> m_client;
    QString m_minimumVersion = QStringLiteral("2.0");
    QString m_latestFileVersion = QStringLiteral("2.0");
    std::optional<QDateTime> m_serverDate;
};

// Registers codes 3012, 3013, 3014, 3015, 3017, 3022, 3023, 3024, 3025, 3036, 3037 and 3039 on the
// marketplace service, all sharing one new store, and returns that store. Calling it again starts over
// with an empty store.
std::shared_ptr<AccountStore> installAccountCodes(Server &server);

} // namespace vendora::makerweb
