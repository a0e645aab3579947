#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// The pieces of linking a browser sees, beside the aggregator's requests (aggregator_codes.h):
// - the link shortener: "/api-create.php?url=<link>" answers a short link "<base>/s?c=<n>", whose visit
//   redirects to the long link;
// - the aggregator web application's OAuth pages "/Amazon/RefreshIntegration" and
//   "/flipkart/refreshIntegration" (query "success_url" and "credential_id"): a visit authorises the seller's
//   channel of that credential, so that its channel status turns "Active", and redirects to the success
//   page; "/tavoamz.html" is that success page.
// Switches: the shortener can fail (status 500), the OAuth check can fail (a visit authorises nothing and
// the channel stays "Inactive"), and a marketplace credential can be refused (the marketplace service's
// credential check answers that it is linked elsewhere).
namespace vendora::makerweb {

class Server;
class AccountStore;
class AggregatorStandin;

class LinkingStandin
{
public:
    LinkingStandin(std::shared_ptr<AggregatorStandin> aggregator, std::shared_ptr<AccountStore> accounts);

    // Every long link asked to be shortened (decoded), and each shortening request's query as it arrived.
    QStringList shortened() const;
    QStringList shortenerQueries() const;
    void setShortenerFails(bool fails);

    // OAuth pages visited: the credential ids in order, and the success pages they named (decoded).
    QStringList oauthVisits() const;
    QStringList successPages() const;
    // Whether a visit authorised that credential.
    bool isAuthorised(const QString &credentialId) const;

    // A visit to an OAuth page authorises nothing.
    void setFailOAuth(bool fail);
    // The credential check refuses this Flipkart seller id (marketplace 2) or Shopify shop domain (3): the
    // service holds it for a link of another user.
    void refuseCredential(qint16 marketplace, const QString &value);
    // The user id of that other user (an account of the service, with the refused values as its links).
    static constexpr qint32 OtherUserUID = 999999;

private:
    friend struct LinkingCodes;
    std::shared_ptr<AggregatorStandin> m_aggregator;
    std::shared_ptr<AccountStore> m_accounts;
    mutable std::mutex m_mutex;
    QStringList m_long;
    QStringList m_queries;
    QStringList m_visits;
    QStringList m_successPages;
    QStringList m_authorised;
    bool m_shortenerFails = false;
    bool m_failOAuth = false;
    int m_refusedLinks = 0;
};

// Mounts the shortener, its short links, the OAuth pages and the success page on the server over the given
// aggregator and account store, and returns the shared state. Calling it again starts over.
std::shared_ptr<LinkingStandin> installLinkingCodes(Server &server, std::shared_ptr<AggregatorStandin> aggregator,
                                                    std::shared_ptr<AccountStore> accounts);

} // namespace vendora::makerweb
