#pragma once

// For tests that link makerweb_standin: the maker service's answers that loading a stored setup needs (the
// account's token, registration and save, and each link's details and save), with the links it knows
// given by the test.

#include "makerweb/server.h"

#include <QMap>
#include <QMutex>

namespace vendora::test {

// What the maker service keeps of one link.
struct ServiceLink
{
    QString nickname;
    QString s1, s2, s3;
};

class ServiceLinks
{
public:
    // Answers codes 5000 (token), 3014 (registration: UID 42), 3012 and 3015 (saves) and 3023 (a link's
    // details, from the links it was told of) on the server's marketplace service.
    void install(makerweb::Server &web)
    {
        const QString path = makerweb::Server::MarketplacePath;
        web.registerCode(path, 5000, [](const makerweb::ServiceRequest &) {
            return makerweb::Reply::text("jwt-token").withHeader(QStringLiteral("Result"), QStringLiteral("T"));
        });
        web.registerCode(path, 3014, [](const makerweb::ServiceRequest &) {
            return makerweb::Reply::success()
                .withHeader(QStringLiteral("UID"), QStringLiteral("42"))
                .withHeader(QStringLiteral("EMailID"), QStringLiteral("owner@example.com"))
                .withHeader(QStringLiteral("InputMode"), QStringLiteral("2"));
        });
        web.registerCode(path, 3012, [](const makerweb::ServiceRequest &) { return makerweb::Reply::success(); });
        web.registerCode(path, 3015, [](const makerweb::ServiceRequest &) { return makerweb::Reply::success(); });
        web.registerCode(path, 3023, [this](const makerweb::ServiceRequest &r) {
            QMutexLocker lock(&m_mutex);
            const auto it = m_known.constFind(qint16(r.header(QStringLiteral("EEMarketplaceID")).toInt()));
            if (it == m_known.cend())
                return makerweb::Reply::success().withHeader(QStringLiteral("EEMarketplaceIDExists"), QStringLiteral("False"));
            return makerweb::Reply::success()
                .withHeader(QStringLiteral("EEMarketplaceIDExists"), QStringLiteral("True"))
                .withHeader(QStringLiteral("Nickname"), it->nickname)
                .withHeader(QStringLiteral("LastOAuthDate"), QStringLiteral("2025-04-01"))
                .withHeader(QStringLiteral("FlipkartUsername"), it->s1)
                .withHeader(QStringLiteral("FlipkartPassword"), it->s2)
                .withHeader(QStringLiteral("FlipkartSellerID"), it->s3)
                .withHeader(QStringLiteral("ShopifyShopDomain"), it->s1)
                .withHeader(QStringLiteral("ShopifyAPIKey"), it->s2)
                .withHeader(QStringLiteral("ShopifyAccessToken"), it->s3);
        });
    }

    void knows(qint16 id, ServiceLink link)
    {
        QMutexLocker lock(&m_mutex);
        m_known.insert(id, std::move(link));
    }

private:
    QMutex m_mutex;
    QMap<qint16, ServiceLink> m_known;
};

} // namespace vendora::test
