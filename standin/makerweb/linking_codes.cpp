#include "linking_codes.h"

#include "account_codes.h"
#include "aggregator_codes.h"
#include "server.h"

#include <QUrl>
#include <QUrlQuery>

namespace vendora::makerweb {

LinkingStandin::LinkingStandin(std::shared_ptr<AggregatorStandin> aggregator, std::shared_ptr<AccountStore> accounts)
    : m_aggregator(std::move(aggregator)), m_accounts(std::move(accounts))
{
}

QStringList LinkingStandin::shortened() const
{
    std::lock_guard lock(m_mutex);
    return m_long;
}

QStringList LinkingStandin::shortenerQueries() const
{
    std::lock_guard lock(m_mutex);
    return m_queries;
}

void LinkingStandin::setShortenerFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    m_shortenerFails = fails;
}

QStringList LinkingStandin::oauthVisits() const
{
    std::lock_guard lock(m_mutex);
    return m_visits;
}

QStringList LinkingStandin::successPages() const
{
    std::lock_guard lock(m_mutex);
    return m_successPages;
}

bool LinkingStandin::isAuthorised(const QString &credentialId) const
{
    std::lock_guard lock(m_mutex);
    return m_authorised.contains(credentialId);
}

void LinkingStandin::setFailOAuth(bool fail)
{
    std::lock_guard lock(m_mutex);
    m_failOAuth = fail;
}

void LinkingStandin::refuseCredential(qint16 marketplace, const QString &value)
{
    StoredLink taken;
    taken.UID = OtherUserUID;
    taken.Marketplace = marketplace;
    {
        std::lock_guard lock(m_mutex);
        // Ids far above the aggregator's, one per refused value, so the other user's links never meet ours.
        taken.EEMarketplaceID = 30000 + ++m_refusedLinks;
    }
    taken.Nickname = QStringLiteral("Elsewhere %1").arg(taken.EEMarketplaceID);
    (marketplace == 2 ? taken.S3 : taken.S1) = value;
    if (!m_accounts->account(OtherUserUID)) {
        StoredAccount other;
        other.UID = OtherUserUID;
        other.EmailID = QStringLiteral("other.user@example.invalid");
        m_accounts->addAccount(other);
    }
    m_accounts->putLink(taken);
}

namespace {

QByteArray page(const QString &title, const QString &text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body><p>%2</p></body></html>")
        .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

Reply html(const QString &title, const QString &text, int status = 200)
{
    Reply r = Reply::text(page(title, text), status);
    r.contentType = "text/html; charset=utf-8";
    return r;
}

Reply redirect(const QString &to)
{
    Reply r = Reply::text(QByteArray(), 302);
    r.headers.append({QStringLiteral("Location"), to});
    return r;
}

QString queryValue(const ServiceRequest &r, const QString &key)
{
    return QUrlQuery(r.rawQuery()).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

struct LinkingCodes
{
    std::shared_ptr<LinkingStandin> state;

    // The shortener: the whole long link is the one query value "url".
    Reply shorten(const ServiceRequest &r) const
    {
        const QString link = queryValue(r, QStringLiteral("url"));
        std::lock_guard lock(state->m_mutex);
        state->m_queries.append(r.rawQuery());
        if (state->m_shortenerFails)
            return Reply::text("Internal Server Error", 500);
        const QUrl u(link, QUrl::StrictMode);
        if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")) || u.host().isEmpty())
            return Reply::text("Invalid URL", 400);
        state->m_long.append(link);
        return Reply::text((QStringLiteral("http://") + r.header(QStringLiteral("Host")) + QStringLiteral("/s?c=")
                            + QString::number(state->m_long.size()))
                               .toUtf8());
    }

    Reply follow(const ServiceRequest &r) const
    {
        bool ok = false;
        const int n = queryValue(r, QStringLiteral("c")).toInt(&ok);
        std::lock_guard lock(state->m_mutex);
        if (!ok || n < 1 || n > state->m_long.size())
            return html(QStringLiteral("Not found"), QStringLiteral("This short link does not exist."), 404);
        return redirect(state->m_long.at(n - 1));
    }

    // The seller consented: the channel of the credential is switched on at the aggregator.
    Reply oauth(const ServiceRequest &r) const
    {
        const QString credential = queryValue(r, QStringLiteral("credential_id"));
        const QString success = queryValue(r, QStringLiteral("success_url"));
        bool fail = false;
        {
            std::lock_guard lock(state->m_mutex);
            state->m_visits.append(credential);
            state->m_successPages.append(success);
            fail = state->m_failOAuth;
        }
        if (fail)
            return html(QStringLiteral("OAuth"), QStringLiteral("The authorisation could not be completed."));
        if (!activate(credential))
            return html(QStringLiteral("OAuth"), QStringLiteral("Unknown credential."), 400);
        {
            std::lock_guard lock(state->m_mutex);
            state->m_authorised.append(credential);
        }
        const QUrl to(success, QUrl::StrictMode);
        if (to.isValid() && (to.scheme() == QLatin1String("http") || to.scheme() == QLatin1String("https")))
            return redirect(success);
        return html(QStringLiteral("OAuth"), QStringLiteral("OAuth verification completed."));
    }

    // The aggregator names a credential "CR", its marketplace id and its location key.
    bool activate(const QString &credential) const
    {
        for (const AggregatorLocation &l : state->m_aggregator->locations()) {
            for (const AggregatorLocation::Channel &ch : l.channels) {
                if (QStringLiteral("CR%1%2").arg(ch.eeMarketplaceId).arg(l.key) == credential)
                    return state->m_aggregator->setChannelStatus(l.key, ch.eeMarketplaceId, QStringLiteral("Active"));
            }
        }
        return false;
    }
};

std::shared_ptr<LinkingStandin> installLinkingCodes(Server &server, std::shared_ptr<AggregatorStandin> aggregator,
                                                    std::shared_ptr<AccountStore> accounts)
{
    auto state = std::make_shared<LinkingStandin>(std::move(aggregator), std::move(accounts));
    const LinkingCodes codes{state};
    server.handlePath(Server::ShortenerPath, [codes](const ServiceRequest &r) { return codes.shorten(r); });
    server.handlePath(QStringLiteral("/s"), [codes](const ServiceRequest &r) { return codes.follow(r); });
    const auto oauth = [codes](const ServiceRequest &r) { return codes.oauth(r); };
    server.handlePath(QStringLiteral("/Amazon/RefreshIntegration"), oauth);
    server.handlePath(QStringLiteral("/flipkart/refreshIntegration"), oauth);
    server.handlePath(QStringLiteral("/tavoamz.html"), [](const ServiceRequest &) {
        return html(QStringLiteral("TAVO Pelan"), QStringLiteral("OAuth verification completed. You may close this page."));
    });
    return state;
}

} // namespace vendora::makerweb
