#pragma once

#include "aggregator_data.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// The aggregator side of the stand-in marketplace service: the token code (5000), the relay (3027) with the
// aggregator requests behind it (ActualSC 5003 to 5011), the order and settlement pages (5001, 5002), and
// the linking codes around them (3018, 3019, 3020, 3026, 3032). The relay performs each request against the
// in-process aggregator below and accepts only addresses on its base address; nothing leaves the process.
namespace vendora::makerweb {

class Server;
class AccountStore;

// One location at the aggregator: its login, the account (company) it belongs to and its channels.
struct AggregatorLocation
{
    QString key; // the location key ("token" of a creation reply)
    QString name;
    QString email;
    QString password;
    QString companyKey; // the key of the account's main location; equal to key for the account itself
    struct Channel
    {
        int eeMarketplaceId = 0;
        QString status = QStringLiteral("Active");
    };
    QList<Channel> channels;
};

class AggregatorStandin
{
public:
    explicit AggregatorStandin(std::shared_ptr<AccountStore> accounts);

    // The generator of orders, returns and settlements (change it before requests arrive).
    AggregatorData &data() { return m_data; }

    // The only address the relay performs requests on (default: the add-on's own setting).
    void setBaseAddress(const QString &address);
    QString baseAddress() const;

    // Locations the token service knows besides the accounts and links of the account store.
    void addLocation(const AggregatorLocation &location);
    QList<AggregatorLocation> locations() const;
    // Sets the status of one channel of a stored location in place (requests for the same location may be
    // served at the same time); false when the location has no such channel.
    bool setChannelStatus(const QString &locationKey, int eeMarketplaceId, const QString &status);

    // How long a token lives (default an hour); a negative life hands out tokens that have expired.
    void setTokenLifeSeconds(qint64 seconds);
    int tokensIssued() const;

    // The first `count` requests of a code answer status 500; relayed requests are counted by their
    // ActualSC (5003 to 5011), the others by their SC.
    void failFirstRequests(int code, int count);

    // What the next-page links of order, return and settlement pages look like.
    enum class PagingFault {
        None,
        RepeatingNext, // every page, the last too, links to the second page: the second link repeats the first
        ForeignHost,   // every link to a further page is a full address on another host
    };
    void setPagingFault(PagingFault fault);
    static const QString ForeignHost; // "https://elsewhere.invalid"

    // Faults of the order and return pages: from the `fromPage`-th request of code 5001 (orders) or 5011
    // (returns) on, counted from now and retries included, every page request of that code answers so.
    enum class PageFault {
        None,
        ServerError,   // status 500
        BlockingPage,  // an HTML blocking page with status 200
        Stall,         // nothing until the server's stall limit has passed (or the server stops)
        MalformedJson, // a reply cut off in the middle
        Unauthorized,  // {"code":401,"message":"Unauthorized"}
    };
    void setPageFault(int code, int fromPage, PageFault fault);
    // The page requests of that code answered since the last setPageFault of it.
    int pageRequests(int code) const;

    // The first `count` account creations answer 201 "Account already exists with the same email".
    void setAccountExistsReplies(int count);

    // The next `count` credentials requests (5005 add, 5006 update) are refused: "code" 400 with `message`,
    // and the location's channels stay as they were.
    void setCredentialRefusals(int count, const QString &message = QStringLiteral("Invalid marketplace credentials"));

    // Every aggregator address the relay and the page codes performed (the whole URL), in order.
    QStringList performed() const;
    // The OAuth mails asked for (code 3032): "EmailID URL".
    QStringList mails() const;

private:
    friend struct AggregatorCodes;
    std::shared_ptr<AccountStore> m_accounts;
    AggregatorData m_data;
    mutable std::mutex m_mutex;
    QString m_base;
    QList<AggregatorLocation> m_locations;
    struct Token
    {
        QString locationKey;
        QDateTime expiry;
    };
    QHash<QString, Token> m_tokens;
    qint64 m_tokenLife = 3600;
    QHash<int, int> m_failures;
    PagingFault m_pagingFault = PagingFault::None;
    struct PageFaultAt
    {
        int fromPage = 1;
        PageFault fault = PageFault::None;
    };
    QHash<int, PageFaultAt> m_pageFaults;
    // The rows of the periods asked for lately, by everything they depend on.
    QHash<QString, QList<CJsonPtr>> m_rowMemo;
    QHash<int, int> m_pageRequests;
    int m_existsReplies = 0;
    int m_credentialRefusals = 0;
    QString m_credentialRefusal;
    int m_nextKey = 1;
    QHash<qint32, QList<int>> m_handedOutIds;
    QStringList m_performed;
    QStringList m_mails;
};

// Registers the codes on the marketplace service over the given account store and returns the aggregator,
// for tests to configure and inspect. Calling it again starts over.
std::shared_ptr<AggregatorStandin> installAggregatorCodes(Server &server, std::shared_ptr<AccountStore> accounts);

} // namespace vendora::makerweb
