/*
 * Answers the aggregator side of the marketplace service from memory: logins, order, return and
 * settlement pages, account and location creation, and the checks made while a marketplace is
 * linked. A request passes the client check first; codes 5001 and 5002, and the calls relayed by
 * 3027, then go through one routine that checks the address, the route and the bearer token before
 * a handler builds the JSON. Code 5000 must therefore come first, since a token is accepted only
 * if it was issued there. Locations, channels, tokens, counters and planned faults live in one
 * AggregatorStandin that the handlers share under its mutex, while accounts and links are read
 * from the AccountStore. The setters change what later requests meet, and the list getters show
 * what has happened so far.
 */
#include "aggregator_codes.h"

#include "account_codes.h"
#include "server.h"
#include "state/service_settings.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <functional>

#include <optional>

namespace vendora::makerweb {

const QString AggregatorStandin::ForeignHost = QStringLiteral("https://elsewhere.invalid");

// Shares ownership of the account store, so the store lives at least as long as this object and
// the handlers that hold it.
AggregatorStandin::AggregatorStandin(std::shared_ptr<AccountStore> accounts) : m_accounts(std::move(accounts)) {}

void AggregatorStandin::setBaseAddress(const QString &address)
{
    std::lock_guard lock(m_mutex);
    m_base = address;
}

QString AggregatorStandin::baseAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_base.isEmpty() ? services::serviceSettings().AggregatorApiBaseAddress : m_base;
}

// Replaces the whole location of the same key, its channels included, so a key stands in the list
// at most once. Pass the full channel list when changing a location this way, or its channels are
// lost.
void AggregatorStandin::addLocation(const AggregatorLocation &location)
{
    std::lock_guard lock(m_mutex);
    for (AggregatorLocation &l : m_locations) {
        if (l.key == location.key) {
            l = location;
            return;
        }
    }
    m_locations.append(location);
}

// Returns a snapshot, which the caller can read without the lock; changing it does not change the
// stored locations.
QList<AggregatorLocation> AggregatorStandin::locations() const
{
    std::lock_guard lock(m_mutex);
    return m_locations;
}

// Changes only a channel that is already there and adds none. The result is false when the
// location is unknown or has no channel of that id.
bool AggregatorStandin::setChannelStatus(const QString &locationKey, int eeMarketplaceId, const QString &status)
{
    std::lock_guard lock(m_mutex);
    for (AggregatorLocation &l : m_locations) {
        if (l.key != locationKey)
            continue;
        for (AggregatorLocation::Channel &ch : l.channels) {
            if (ch.eeMarketplaceId == eeMarketplaceId) {
                ch.status = status;
                return true;
            }
        }
    }
    return false;
}

// Applies to tokens issued from now on, because issueToken fixes the expiry when it makes the
// token. With 0 or a negative number a new token is refused at once, since bearer wants an expiry
// later than now.
void AggregatorStandin::setTokenLifeSeconds(qint64 seconds)
{
    std::lock_guard lock(m_mutex);
    m_tokenLife = seconds;
}

// Counts expired tokens too: bearer refuses them but leaves them in the map.
int AggregatorStandin::tokensIssued() const
{
    std::lock_guard lock(m_mutex);
    return int(m_tokens.size());
}

// Sets the count rather than adding to it, and 0 ends the failures. A relayed request is counted
// under its actual code, such as 5007, not under 3027. With a count of 2, the first two requests
// get status 500 and the third is answered normally.
void AggregatorStandin::failFirstRequests(int code, int count)
{
    std::lock_guard lock(m_mutex);
    m_failures[code] = count;
}

// Pages are counted from this call on, because the counter goes back to 0. With fromPage 3, the
// first two requests pass and each one from the third on meets the fault, until another fault is
// set for the code. Codes 5001 and 5011 are the ones that look at it.
void AggregatorStandin::setPageFault(int code, int fromPage, PageFault fault)
{
    std::lock_guard lock(m_mutex);
    m_pageFaults[code] = {fromPage, fault};
    m_pageRequests[code] = 0;
}

// Includes the requests that met a page fault, but not those that failNow ended with status 500,
// since that check comes before the counting.
int AggregatorStandin::pageRequests(int code) const
{
    std::lock_guard lock(m_mutex);
    return m_pageRequests.value(code);
}

// Stays in force until it is changed, and affects the link to the next page in order, return and
// settlement replies alike.
void AggregatorStandin::setPagingFault(PagingFault fault)
{
    std::lock_guard lock(m_mutex);
    m_pagingFault = fault;
}

// The next count account creations with a valid body are told that the account exists, even when
// the e-mail is new. Creating a location does not use up any of these replies.
void AggregatorStandin::setAccountExistsReplies(int count)
{
    std::lock_guard lock(m_mutex);
    m_existsReplies = count;
}

// One count serves both adding and updating credentials. Each refusal is a 400 reply in the
// aggregator's format with this message, and changes no channel.
void AggregatorStandin::setCredentialRefusals(int count, const QString &message)
{
    std::lock_guard lock(m_mutex);
    m_credentialRefusals = count;
    m_credentialRefusal = message;
}

// Lists the full addresses in the order they came. An address is recorded before its route and
// token are checked, so requests answered with 404 or 401 are here as well, while those off the
// base address are not.
QStringList AggregatorStandin::performed() const
{
    std::lock_guard lock(m_mutex);
    return m_performed;
}

// Each entry is the e-mail address, one blank and the link.
QStringList AggregatorStandin::mails() const
{
    std::lock_guard lock(m_mutex);
    return m_mails;
}

namespace {

// An aggregator address split the way the add-on writes it: the query is cut at "&" and each pair at its
// first "=". The pairs are kept as written (the links to further pages repeat them); a value read is
// decoded from its %XX escapes (the add-on escapes only the payment id).
struct AggUrl
{
    QString path;
    // In the order of the address and still escaped. A key that occurs twice is kept twice, but
    // has and value stop at the first one.
    QList<QPair<QString, QString>> query;

    // For example, "/x?limit=50&&flag" gives the path "/x" and the pairs (limit, 50) and (flag,
    // empty). Empty pieces between two "&" are dropped, and without a "?" the whole text is the
    // path.
    static AggUrl parse(const QString &pathAndQuery)
    {
        AggUrl u;
        const qsizetype q = pathAndQuery.indexOf(u'?');
        u.path = q < 0 ? pathAndQuery : pathAndQuery.left(q);
        if (q >= 0) {
            for (const QString &pair : pathAndQuery.mid(q + 1).split(u'&', Qt::SkipEmptyParts)) {
                const qsizetype eq = pair.indexOf(u'=');
                u.query.append(eq < 0 ? qMakePair(pair, QString()) : qMakePair(pair.left(eq), pair.mid(eq + 1)));
            }
        }
        return u;
    }
    bool has(const QString &key) const
    {
        for (const auto &[k, v] : query) {
            if (k == key)
                return true;
        }
        return false;
    }
    // Returns an empty string both for a missing key and for a key without a value; use has to
    // tell them apart. A "+" stays a "+", because only %XX escapes are decoded.
    QString value(const QString &key) const
    {
        for (const auto &[k, v] : query) {
            if (k == key)
                return QUrl::fromPercentEncoding(v.toUtf8());
        }
        return QString();
    }
    // The path and query without the paging key, for building the links to further pages.
    QString withoutCursor() const
    {
        // The old cursor has to go because page appends the new one at the end and value reads the
        // first match. If both were there, each link would lead back to the page it came from.
        QStringList pairs;
        for (const auto &[k, v] : query) {
            if (k != QLatin1String("cursor"))
                pairs.append(k + u'=' + v);
        }
        return path + u'?' + pairs.join(u'&');
    }
};

// "2024-3-1 00:00:00" (or with leading zeros): the date part.
QDate apiDate(const QString &text)
{
    // Both "2024-3-1 00:00:00" and "2024-03-01" give 1 March 2024. Text without exactly three
    // parts gives a null date, and a part that is not a number counts as 0, which makes the date
    // invalid.
    const QStringList parts = text.section(u' ', 0, 0).split(u'-');
    if (parts.size() != 3)
        return QDate();
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// Collects the Header elements into a map keyed by the caption in lower case, so look-ups must use
// names such as "authorization". A caption that comes twice keeps its last value. Malformed XML
// ends the loop, and the headers completed before that point are kept.
QHash<QString, QString> readHeaderXml(const QString &xml)
{
    QHash<QString, QString> headers;
    QXmlStreamReader r(xml);
    QString caption, value;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("Header")) {
                // Both are cleared for each header, so one without a value does not take over the
                // value of the header before it.
                caption.clear();
                value.clear();
            } else if (r.name() == QLatin1String("HeaderCaption")) {
                caption = r.readElementText();
            } else if (r.name() == QLatin1String("HeaderValue")) {
                value = r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("Header")) {
            headers.insert(caption.toLower(), value);
        }
    }
    return headers;
}

// The result code is part of the JSON body, so an aggregator error such as 401 travels as an
// ordinary answer and the caller has to read "code". Without a data argument the "data" key is
// left out altogether.
QByteArray reply(int code, const QString &message, CJsonValue data = CJsonValue())
{
    CJson j;
    j.setItem("code", code);
    j.setItem("message", message);
    if (data.type() != CJsonValue::Type::Empty)
        j.setItem("data", std::move(data));
    return j.JSON().toUtf8();
}

QByteArray refusedToken(const QString &why)
{
    return reply(401, why);
}

// Uses "-" and "_" in place of "+" and "/" and drops the "=" padding, as the parts of a JSON Web
// Token require.
QString base64url(const QByteArray &b)
{
    return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The id is first mapped to its marketplace by AggregatorChannel; whatever is neither 2 nor 3
// there is named "Amazon.in".
const char *marketplaceName(int eeMarketplaceId)
{
    AggregatorChannel c;
    c.eeMarketplaceId = eeMarketplaceId;
    switch (c.marketplace()) {
    case 2:
        return "Flipkart";
    case 3:
        return "Shopify";
    default:
        return "Amazon.in";
    }
}

// The order matters: availableId offers the first id that is not used, so a user's first Shopify
// link gets 26, then 111, 112, 151 and 170 to 180. An unknown marketplace gives an empty list,
// which callers treat as an invalid request.
QList<int> marketplaceIds(int marketplace)
{
    switch (marketplace) {
    case 1:
        return {8, 321, 383};
    case 2:
        return {2, 323, 384, 610, 611, 612};
    case 3: {
        QList<int> ids{26, 111, 112, 151};
        for (int i = 170; i <= 180; ++i)
            ids.append(i);
        return ids;
    }
    default:
        return {};
    }
}

} // namespace

// The handlers. Each takes the aggregator's lock only around its own state, never around a call into the
// account store.
struct AggregatorCodes
{
    // Handlers hold copies of this struct, and the shared pointer makes the copies work on the
    // same state and keeps it alive.
    std::shared_ptr<AggregatorStandin> agg;

    // ---- client check and transient failures

    static std::optional<Reply> refuseClient(const ServiceRequest &r)
    {
        // The settings are read for each request. No value in the result means that the client is
        // accepted and the request may go on.
        const auto &s = services::serviceSettings();
        if (r.header(QStringLiteral("ClientID")) != s.ClientID || r.header(QStringLiteral("ClientSecret")) != s.ClientSecret)
            return Reply::refusal(QStringLiteral("Invalid client."));
        return std::nullopt;
    }

    // Uses up one planned failure. The test and the decrement happen under one lock, so two
    // requests at the same time cannot both take the last one.
    bool failNow(int code) const
    {
        std::lock_guard lock(agg->m_mutex);
        auto it = agg->m_failures.find(code);
        if (it == agg->m_failures.end() || it.value() <= 0)
            return false;
        --it.value();
        return true;
    }

    // Wraps a handler in the checks that come before it. The client check is first, so a request
    // with wrong client headers does not use up a planned failure.
    Handler client(int code, std::function<Reply(const ServiceRequest &)> body) const
    {
        // The struct is captured by value because the handler stays registered after
        // installAggregatorCodes has returned and its local copy is gone.
        return [self = *this, code, body = std::move(body)](const ServiceRequest &r) {
            if (auto refusal = refuseClient(r))
                return *refusal;
            // The relay is left out because it calls failNow itself, under the code it relays. A
            // failure count set for 3027 therefore has no effect.
            if (code != 3027 && self.failNow(code))
                return Reply::text("Internal Server Error", 500);
            return body(r);
        };
    }

    // ---- logins and tokens

    // The location a login opens, registering accounts and links of the account store on first use.
    std::optional<AggregatorLocation> login(const QString &email, const QString &password, const QString &key) const
    {
        const auto &s = services::serviceSettings();
        // The master location is built here and not added to the list, so bearer later has to
        // rebuild it from its key.
        if (email == s.MasterEmail && password == s.MasterPassword && key == s.MasterLocationKey)
            return AggregatorLocation{key, QStringLiteral("Master"), email, password, key, {}};
        {
            // This block releases the lock before the account store is asked and before
            // addLocation, which takes the same lock itself.
            std::lock_guard lock(agg->m_mutex);
            for (const AggregatorLocation &l : agg->m_locations) {
                if (l.key != key)
                    continue;
                // The location's own login is tried first, then that of its company. For example,
                // a location whose companyKey is "ec00000001" also opens with the e-mail and
                // password of the location "ec00000001".
                if (l.email == email && l.password == password)
                    return l;
                // An own account opens each of its locations with the account's login.
                for (const AggregatorLocation &company : agg->m_locations) {
                    if (company.key == l.companyKey && company.email == email && company.password == password)
                        return l;
                }
            }
        }
        // Reached only when no known location accepts the login. A match is added to the list, so
        // the next login finds it there. An account's own location is its own company, which makes
        // it the head of the locations below it.
        for (const StoredAccount &a : agg->m_accounts->accounts()) {
            if (a.EE_EmailID == email && a.EE_Password == password && a.EE_LocationID == key) {
                AggregatorLocation l{key, a.CompName, email, password, key, {}};
                agg->addLocation(l);
                return l;
            }
            for (const StoredLink &link : agg->m_accounts->links(a.UID)) {
                if (link.Loc_EmailID == email && link.Loc_Password == password && link.Loc_LocationID == key) {
                    // The company is the account's location, so allLocations lists both together.
                    // The channel status is taken from the link once; later changes to the link's
                    // Active flag are not read while this location accepts the login.
                    AggregatorLocation l{key, link.LocationName, email, password, a.EE_LocationID, {}};
                    l.channels.append({link.EEMarketplaceID, link.Active ? QStringLiteral("Active")
                                                                         : QStringLiteral("Inactive")});
                    agg->addLocation(l);
                    return l;
                }
            }
        }
        return std::nullopt;
    }

    QString issueToken(const AggregatorLocation &l) const
    {
        // Bearer finds a token by its whole text and takes the location and the expiry from the
        // map, not from the payload. The lock is held from counting to inserting, so each token
        // gets its own "jti": the first has 1, the second 2. That keeps two logins to one location
        // within the same second from getting the same payload.
        std::lock_guard lock(agg->m_mutex);
        const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(agg->m_tokenLife);
        CJson payload;
        payload.setItem("location_key", l.key);
        payload.setItem("email", l.email);
        payload.setItem("exp", CJsonValue(qint64(expiry.toSecsSinceEpoch())));
        payload.setItem("jti", int(agg->m_tokens.size() + 1));
        const QString token = base64url(R"({"alg":"HS256","typ":"JWT"})") + u'.' + base64url(payload.JSON().toUtf8())
            + u'.' + base64url(QByteArray::number(qHash(payload.JSON()), 16).repeated(3));
        agg->m_tokens.insert(token, {l.key, expiry});
        return token;
    }

    // 5000: the token of a login, as the whole body.
    Reply token(const ServiceRequest &r) const
    {
        // The login arrives as JSON in the BodyStr header. A body that cannot be parsed and a
        // login that matches nothing are both refused, with different messages, and no token is
        // made.
        CJson body;
        try {
            body.setJSON(r.header(QStringLiteral("BodyStr")));
        } catch (const RuntimeError &) {
            return Reply::refusal(QStringLiteral("Invalid token request."));
        }
        const auto l = login(body.Item("email").toText(), body.Item("password").toText(),
                             body.Item("location_key").toText());
        if (!l)
            return Reply::refusal(QStringLiteral("Invalid login credentials."));
        return Reply::text(issueToken(*l).toUtf8()).withHeader(QStringLiteral("Result"), QStringLiteral("T"));
    }

    // The location of a bearer token, or the aggregator's 401 reply.
    std::optional<AggregatorLocation> bearer(const QHash<QString, QString> &headers, QByteArray &refusal) const
    {
        // The checks run in a fixed order: the scheme, whether the token is known, its expiry,
        // then the x-api-key header. An expired token without an API key is therefore answered
        // with 401, not 403. When nothing is returned, refusal holds the reply to send.
        const QString auth = headers.value(QStringLiteral("authorization"));
        if (!auth.startsWith(QLatin1String("Bearer "))) {
            refusal = refusedToken(QStringLiteral("Authorization token missing"));
            return std::nullopt;
        }
        std::lock_guard lock(agg->m_mutex);
        // Seven characters are cut off, the length of "Bearer " with its blank.
        const auto it = agg->m_tokens.constFind(auth.mid(7));
        if (it == agg->m_tokens.cend()) {
            refusal = refusedToken(QStringLiteral("Invalid token"));
            return std::nullopt;
        }
        if (it->expiry <= QDateTime::currentDateTimeUtc()) {
            refusal = refusedToken(QStringLiteral("Token expired"));
            return std::nullopt;
        }
        if (headers.value(QStringLiteral("x-api-key")).isEmpty()) {
            refusal = reply(403, QStringLiteral("x-api-key missing"));
            return std::nullopt;
        }
        // The location is looked up again for each request, so a channel added after the token was
        // issued is visible without a new login.
        for (const AggregatorLocation &l : agg->m_locations) {
            if (l.key == it->locationKey)
                return l;
        }
        // A token whose location is not in the list, as with the master login, still gets a
        // location holding its key. That is enough for create, which compares the key with the
        // master's.
        return AggregatorLocation{it->locationKey, QString(), QString(), QString(), it->locationKey, {}};
    }

    // ---- the aggregator requests

    struct Request
    {
        QString method;
        AggUrl url;
        QString address; // the whole URL as sent; url is its part after the base address
        // The names are in lower case, as readHeaderXml stores them.
        QHash<QString, QString> headers;
        QString body;
        int eeMarketplaceId = 0; // from the page codes' headers
    };

    // Picks the marketplace id in this order: marketplaceId or m_id in the address, the id header
    // of a page code, the location's first channel. Only an id in the address marks an own
    // account. With "m_id=26" in the address and 8 in the header, the result is 26 and an own
    // account. If none is given, the id keeps the default of AggregatorChannel.
    AggregatorChannel channelOf(const Request &req, const AggregatorLocation &l) const
    {
        AggregatorChannel c;
        c.locationKey = l.key;
        const QString own = req.url.has(QStringLiteral("marketplaceId")) ? req.url.value(QStringLiteral("marketplaceId"))
                                                                         : req.url.value(QStringLiteral("m_id"));
        if (!own.isEmpty()) {
            c.ownAccount = true;
            c.eeMarketplaceId = own.toInt();
        } else if (req.eeMarketplaceId > 0) {
            c.eeMarketplaceId = req.eeMarketplaceId;
        } else if (!l.channels.isEmpty()) {
            c.eeMarketplaceId = l.channels.first().eeMarketplaceId;
        }
        return c;
    }

    // One page of rows and the link to the next, as the paging fault says.
    std::pair<QList<CJsonPtr>, QString> page(const QList<CJsonPtr> &rows, const AggUrl &url) const
    {
        // The cursor is the number of rows to skip, not a page number. With 120 rows and a limit
        // of 50 the cursors are 0, 50 and 100, and the last page has 20 rows. A missing limit
        // means 50, a limit below 1 becomes 1, and a negative or unreadable cursor starts at row
        // 0.
        const int limit = qMax(1, url.has(QStringLiteral("limit")) ? url.value(QStringLiteral("limit")).toInt() : 50);
        const int from = qMax(0, url.value(QStringLiteral("cursor")).toInt());
        const QList<CJsonPtr> slice = rows.mid(from, limit);
        QString next;
        std::lock_guard lock(agg->m_mutex);
        const QString rest = url.withoutCursor() + QStringLiteral("&cursor=");
        // The repeating link ignores the current position: with a limit of 50 it is always
        // cursor=50, so the second page links to itself and the paging never ends. Otherwise a
        // link is given only while rows remain, and it starts at the path, without a host, unless
        // the foreign host is put in front.
        if (agg->m_pagingFault == AggregatorStandin::PagingFault::RepeatingNext)
            next = rest + QString::number(limit);
        else if (from + limit < rows.size())
            next = (agg->m_pagingFault == AggregatorStandin::PagingFault::ForeignHost ? AggregatorStandin::ForeignHost
                                                                                      : QString())
                + rest + QString::number(from + limit);
        return {slice, next};
    }

    static CJsonPtr array(const QList<CJsonPtr> &rows)
    {
        CJsonPtr a = CJson::createArray();
        for (const CJsonPtr &row : rows)
            a->setItem(nullptr, row);
        return a;
    }

    // Orders and returns: the rows first in "data", the link after them.
    QByteArray rowsPage(const char *rowsKey, const QList<CJsonPtr> &rows, const AggUrl &url) const
    {
        // A period without rows gets an empty "data" object, with neither the rows key nor a link,
        // and the paging fault does not apply to it.
        if (rows.isEmpty())
            return reply(200, QStringLiteral("No Data Found"), CJson::create());
        const auto [slice, next] = page(rows, url);
        CJsonPtr data = CJson::create();
        data->setItem(rowsKey, array(slice));
        data->setItem("nextUrl", next);
        return reply(200, QStringLiteral("Success"), data);
    }

    // The rows of a period, generated once for all its pages: a download of 200 pages would otherwise
    // generate the whole period 200 times. The key holds everything the rows depend on, the generator's
    // settings too, which tests change between downloads.
    QList<CJsonPtr> periodRows(const char *kind, const AggregatorChannel &c, QDate from, QDate to, bool filter,
                               const std::function<QList<CJsonPtr>()> &generate) const
    {
        // When the rows come to depend on another generator setting, add it to this key as well,
        // or a download after a change of that setting gets the rows of the previous one.
        const AggregatorData &g = agg->m_data;
        const QString key = QStringList{QLatin1String(kind), c.locationKey, QString::number(c.eeMarketplaceId),
                                        QString::number(c.ownAccount), from.toString(Qt::ISODate), to.toString(Qt::ISODate),
                                        QString::number(filter), QString::number(g.seed), QString::number(g.ordersPerDay),
                                        g.sellerGstin, g.secondSellerGstin, QString::number(g.secondGstinEvery)}
                                .join(u'|');
        {
            std::lock_guard lock(agg->m_mutex);
            const auto it = agg->m_rowMemo.constFind(key);
            if (it != agg->m_rowMemo.constEnd())
                return it.value();
        }
        // Generating happens outside the lock, so other requests need not wait for it. Two
        // requests for the same new period may both generate it; the later insert then replaces
        // the earlier.
        const QList<CJsonPtr> rows = generate();
        std::lock_guard lock(agg->m_mutex);
        // Keeps at most eight periods. The ninth empties the memo before it is stored, which
        // leaves one entry; lists already returned to other requests stay valid, because they are
        // held by value.
        if (agg->m_rowMemo.size() >= 8)
            agg->m_rowMemo.clear();
        agg->m_rowMemo.insert(key, rows);
        return rows;
    }

    QByteArray orders(const Request &req, const AggregatorLocation &l) const
    {
        const AggregatorChannel c = channelOf(req, l);
        // Only exactly "7,10" switches the filter on. The value is decoded first, so "7%2C10"
        // counts as well; a missing or different status_id means no filter.
        const bool filter = req.url.value(QStringLiteral("status_id")) == QLatin1String("7,10");
        const QDate from = apiDate(req.url.value(QStringLiteral("start_date")));
        const QDate to = apiDate(req.url.value(QStringLiteral("end_date")));
        const auto rows = periodRows("orders", c, from, to, filter, [&] { return agg->m_data.orders(c, from, to, filter); });
        return rowsPage("orders", rows, req.url);
    }

    QByteArray returns(const Request &req, const AggregatorLocation &l) const
    {
        // Returns are selected by the dates of their credit notes. The kind "returns" in the memo
        // key keeps them apart from the orders of the same channel and period.
        const AggregatorChannel c = channelOf(req, l);
        const QDate from = apiDate(req.url.value(QStringLiteral("credit_note_start_date")));
        const QDate to = apiDate(req.url.value(QStringLiteral("credit_note_end_date")));
        const auto rows = periodRows("returns", c, from, to, false, [&] { return agg->m_data.returns(c, from, to); });
        return rowsPage("returns", rows, req.url);
    }

    // Settlement summaries: "data" an array, the link beside it.
    QByteArray summaries(const Request &req, const AggregatorLocation &l) const
    {
        // The rows are generated anew for each page, without the memo. Unlike rowsPage, a period
        // without rows still has "data" as an array, which is then empty, and a "nextUrl" key.
        const AggregatorChannel c = channelOf(req, l);
        const auto rows = agg->m_data.settlementSummaries(c, apiDate(req.url.value(QStringLiteral("payment_start_date"))),
                                                          apiDate(req.url.value(QStringLiteral("payment_end_date"))));
        const auto [slice, next] = page(rows, req.url);
        CJson j;
        j.setItem("code", 200);
        j.setItem("message", rows.isEmpty() ? QStringLiteral("No Data Found") : QStringLiteral("Success"));
        j.setItem("data", array(slice));
        j.setItem("nextUrl", next);
        return j.JSON().toUtf8();
    }

    // Settlement details: the lines in "data"."paymentData", the link " nextUrl" (with its leading blank).
    QByteArray details(const Request &req, const AggregatorLocation &l) const
    {
        // The request names the payment alone. An own account's location has several channels, and the
        // payment id tells which one paid it, so every aggregator id is tried at the token's location.
        const QString paymentId = req.url.value(QStringLiteral("payment_id"));
        // The channel the request points to is tried first. In the search after it only the id
        // changes, while the location and the own-account mark stay as they are.
        AggregatorChannel c = channelOf(req, l);
        auto lines = agg->m_data.settlementLines(c, paymentId);
        // Stops at the first id that knows the payment; the inner break leaves the id list and the
        // test of lines ends the outer loop. A payment known only to Flipkart id 323 is found
        // after 8, 321, 383 and 2 have been tried.
        for (int marketplace = 1; !lines && marketplace <= 3; ++marketplace) {
            for (int id : marketplaceIds(marketplace)) {
                c.eeMarketplaceId = id;
                if ((lines = agg->m_data.settlementLines(c, paymentId)))
                    break;
            }
        }
        // No value means that no channel knows the payment. A payment that is known but has no
        // lines is a success with an empty page instead.
        if (!lines)
            return reply(400, QStringLiteral("Invalid payment id"));
        const auto [slice, next] = page(*lines, req.url);
        CJsonPtr data = CJson::create();
        data->setItem("paymentData", array(slice));
        data->setItem(" nextUrl", next);
        return reply(200, QStringLiteral("Success"), data);
    }

    // Lists the locations that share the token's company key, so the token of a single location
    // also sees its account and the other locations of that account.
    QByteArray allLocations(const AggregatorLocation &l) const
    {
        std::lock_guard lock(agg->m_mutex);
        CJsonPtr a = CJson::createArray();
        for (const AggregatorLocation &loc : agg->m_locations) {
            if (loc.companyKey != l.companyKey)
                continue;
            CJsonPtr o = CJson::create();
            o->setItem("location_key", loc.key);
            o->setItem("location_name", loc.name);
            a->setItem(nullptr, o);
        }
        return reply(200, QStringLiteral("Success"), a);
    }

    // Works without the lock because the location is the copy that bearer made for this request.
    QByteArray channelStatus(const AggregatorLocation &l) const
    {
        CJsonPtr a = CJson::createArray();
        for (const auto &ch : l.channels) {
            CJsonPtr o = CJson::create();
            o->setItem("marketplace_id", ch.eeMarketplaceId);
            o->setItem("marketplace_name", marketplaceName(ch.eeMarketplaceId));
            o->setItem("status", ch.status);
            a->setItem(nullptr, o);
        }
        return reply(200, QStringLiteral("Success"), a);
    }

    // Pads the number to eight digits: the prefix "lc" and the number 12 give "lc00000012".
    // Accounts and locations draw from the same counter, so a number is not used twice.
    QString newKey(const char *prefix) const
    {
        std::lock_guard lock(agg->m_mutex);
        return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(agg->m_nextKey++, 8, 10, QLatin1Char('0'));
    }

    // Upper and lower case are treated as equal. The search covers the locations in the list and
    // does not ask the account store.
    bool emailTaken(const QString &email) const
    {
        std::lock_guard lock(agg->m_mutex);
        for (const AggregatorLocation &l : agg->m_locations) {
            if (l.email.compare(email, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    // The address must be an object with a state code, and its country must be exactly "India"; a
    // missing address fails.
    static bool hasAddress(const CJson &body, const char *key)
    {
        const CJsonPtr a = body.Item(key).toObject();
        return a && !a->Item("state_code").toText().isEmpty() && a->Item("country").toText() == QLatin1String("India");
    }

    // 5003 (with the master token) and 5004 (with an account's token).
    QByteArray create(const Request &req, const AggregatorLocation &by, bool account) const
    {
        const auto &s = services::serviceSettings();
        CJson body;
        try {
            body.setJSON(req.body);
        } catch (const RuntimeError &) {
            return reply(400, QStringLiteral("Invalid request body"));
        }
        // Here by is the location of the token, so an account can be created only with a token of
        // the master login.
        if (account && by.key != s.MasterLocationKey)
            return reply(403, QStringLiteral("Not allowed to create accounts"));
        const QString email = body.Item("email").toText();
        const QString password = body.Item("password").toText();
        // These are conditions for accounts and locations alike: an e-mail, a password of at least
        // eight characters, the branding client id and both addresses.
        if (email.isEmpty() || password.size() < 8 || body.Item("client_id").toText() != s.BrandingClientID
            || !hasAddress(body, "shipping_address") || !hasAddress(body, "billing_address"))
            return reply(400, QStringLiteral("Invalid request body"));
        if (account) {
            // The planned reply is taken only after the body has proved valid. The lock ends with
            // this block, because emailTaken, newKey and addLocation below each take it
            // themselves.
            std::lock_guard lock(agg->m_mutex);
            if (agg->m_existsReplies > 0) {
                --agg->m_existsReplies;
                return reply(201, QStringLiteral("Account already exists with the same email"));
            }
        }
        // A duplicate is reported with code 201 and a creation with 200, so the caller must
        // compare the exact code and not just test for the 200 range.
        if (emailTaken(email))
            return reply(201, account ? QStringLiteral("Account already exists with the same email")
                                      : QStringLiteral("Location already exists with the same email"));
        AggregatorLocation l;
        l.key = newKey(account ? "ec" : "lc");
        l.name = account ? QStringLiteral("Account ") + email : body.Item("company_name").toText();
        l.email = email;
        l.password = password;
        // An account is its own company, and a location joins the company of the token that
        // creates it. With a token of "ec00000001" the new "lc00000002" gets the company key
        // "ec00000001", so the account's login opens it too.
        l.companyKey = account ? l.key : by.companyKey;
        agg->addLocation(l);
        CJsonPtr data = CJson::create();
        // Despite its name, this value is the key of the new location, not a bearer token. The
        // caller sends it as location_key to code 5000 to get one.
        data->setItem("token", l.key);
        return reply(200, account ? QStringLiteral("Account created") : QStringLiteral("Location created"), data);
    }

    // 5005 adds a channel to the token's location (Amazon and Flipkart wait for their OAuth); 5006 updates one.
    QByteArray credentials(const Request &req, const AggregatorLocation &l, bool add) const
    {
        CJson body;
        try {
            body.setJSON(req.body);
        } catch (const RuntimeError &) {
            return reply(400, QStringLiteral("Invalid request body"));
        }
        {
            std::lock_guard lock(agg->m_mutex);
            if (agg->m_credentialRefusals > 0) {
                --agg->m_credentialRefusals;
                return reply(400, agg->m_credentialRefusal);
            }
        }
        const int id = int(body.Item("m_id").toDouble());
        // Serves only to find the marketplace of the id. The id must then be in that marketplace's
        // list, so an id unknown to marketplaceIds is refused before any location is touched.
        AggregatorChannel probe;
        probe.eeMarketplaceId = id;
        if (marketplaceIds(probe.marketplace()).indexOf(id) < 0)
            return reply(400, QStringLiteral("Invalid marketplace id"));
        {
            // The stored location is changed in place under the lock: a copy written back would undo a
            // channel that another request added or authorised meanwhile.
            std::lock_guard lock(agg->m_mutex);
            auto stored = std::find_if(agg->m_locations.begin(), agg->m_locations.end(),
                                       [&](const AggregatorLocation &loc) { return loc.key == l.key; });
            // Covers a token whose location is not in the list yet, so the new channel has a place
            // to go. Appending may move the elements, so the iterator is taken again afterwards.
            if (stored == agg->m_locations.end()) {
                agg->m_locations.append(l);
                stored = agg->m_locations.end() - 1;
            }
            auto &channels = stored->channels;
            const auto it = std::find_if(channels.begin(), channels.end(),
                                         [id](const auto &ch) { return ch.eeMarketplaceId == id; });
            // An update needs an existing channel and leaves its status alone. Adding an id that
            // is already there also changes nothing and still succeeds, so a repeated request
            // neither makes a second channel nor resets an active one.
            if (!add && it == channels.end())
                return reply(400, QStringLiteral("Marketplace not integrated"));
            if (add && it == channels.end())
                channels.append({id, probe.marketplace() == 3 ? QStringLiteral("Active") : QStringLiteral("Inactive")});
        }
        CJsonPtr data = CJson::create();
        // The id is built from the marketplace id and the location key, so a repeated request gets
        // the same one: 26 at "lc00000002" gives "CR26lc00000002". An update answers with an empty
        // "data" object.
        if (add)
            data->setItem("credential_id", QStringLiteral("CR%1%2").arg(id).arg(l.key));
        return reply(200, QStringLiteral("Success"), data);
    }

    // Performs one aggregator request: the address must be on the base address, and the request is only
    // answered when it is the one its code stands for.
    std::optional<QByteArray> perform(int code, Request req, QString &refusal) const
    {
        const QString base = agg->baseAddress();
        const QString url = req.address;
        if (!url.startsWith(base + u'/')) {
            refusal = QStringLiteral("The address is not the aggregator's.");
            return std::nullopt;
        }
        {
            std::lock_guard lock(agg->m_mutex);
            agg->m_performed.append(url);
        }
        req.url = AggUrl::parse(url.mid(base.size()));

        struct Route
        {
            int code;
            const char *path;
            const char *method;
        };
        // A null method means that the method is not checked; pageCode sets GET itself for 5001
        // and 5002. Codes 5008 and 5009 share a path and an answer.
        static const Route routes[] = {
            {5001, "/orders/V2/getAllOrders", nullptr}, {5002, "/getPaymentsData", nullptr},
            {5003, "/company/V2/create", "POST"},       {5004, "/createLocation", "POST"},
            {5005, "/Credentials/addMPCredentials", "POST"}, {5006, "/Credentials/updateMPCredentials", "POST"},
            {5007, "/getAllLocation", "GET"},           {5008, "/current-channel-status", "GET"},
            {5009, "/current-channel-status", "GET"},   {5010, "/getDetailedPaymentsData", "GET"},
            {5011, "/orders/getAllReturns", "GET"},
        };
        const auto route = std::find_if(std::begin(routes), std::end(routes),
                                        [&](const Route &r) { return r.code == code; });
        // The path must match exactly, upper and lower case included. This comes before the token
        // check, so a request with the wrong address for its code gets 404 even when its token has
        // expired.
        if (route == std::end(routes) || req.url.path != QLatin1String(route->path)
            || (route->method && req.method != QLatin1String(route->method)))
            return reply(404, QStringLiteral("Unknown request"));

        QByteArray refused;
        const auto l = bearer(req.headers, refused);
        if (!l)
            return refused;
        switch (code) {
        case 5001:
            return orders(req, *l);
        case 5002:
            return summaries(req, *l);
        case 5003:
            return create(req, *l, true);
        case 5004:
            return create(req, *l, false);
        case 5005:
            return credentials(req, *l, true);
        case 5006:
            return credentials(req, *l, false);
        case 5007:
            return allLocations(*l);
        case 5008:
        case 5009:
            return channelStatus(*l);
        case 5010:
            return details(req, *l);
        // Only 5011 is left here, because the table has already turned away unknown codes. A route
        // added to the table needs its own case, or it is answered with returns.
        default:
            return returns(req, *l);
        }
    }

    // The fault a page request of an order or return code meets now, if any (the request is counted).
    std::optional<Reply> pageFault(int code, bool relayed) const
    {
        AggregatorStandin::PageFault fault = AggregatorStandin::PageFault::None;
        {
            std::lock_guard lock(agg->m_mutex);
            // The count goes up whether or not a fault is set, and the first request is number 1,
            // which matches fromPage counting from 1.
            const int n = ++agg->m_pageRequests[code];
            const auto it = agg->m_pageFaults.constFind(code);
            if (it != agg->m_pageFaults.constEnd() && n >= it->fromPage)
                fault = it->fault;
        }
        // A relayed reply has to carry the response header XML, just as the normal replies of
        // relay do; the page codes send none.
        auto wrap = [relayed](const QByteArray &body) {
            Reply r = Reply::json(body);
            return relayed ? r.withHeader(QStringLiteral("RespHeaderXML"), QStringLiteral("<Headers/>")) : r;
        };
        switch (fault) {
        case AggregatorStandin::PageFault::ServerError:
            return Reply::text("Internal Server Error", 500);
        case AggregatorStandin::PageFault::BlockingPage: {
            Reply r = Reply::text(QByteArrayLiteral("<html><head><title>Website blocked</title></head><body><h1>Website blocked</h1>"
                                                       "<p>This page was blocked by malwarebytes web protection because it may "
                                                       "be unsafe.</p></body></html>"));
            r.contentType = "text/html; charset=utf-8";
            return r;
        }
        case AggregatorStandin::PageFault::Stall: {
            Reply r = wrap(QByteArrayLiteral(R"({"code":200,"message":"Success","data":{}})"));
            r.cutAfterBytes = 0;
            r.stallAtCut = true;
            return r;
        }
        case AggregatorStandin::PageFault::MalformedJson:
            // The text breaks off inside a string, so parsing it fails instead of giving an order
            // list that is merely short.
            return wrap(QByteArrayLiteral(R"({"code":200,"message":"Success","data":{"orders":[{"reference_code":"A)"));
        case AggregatorStandin::PageFault::Unauthorized:
            // The 401 stands in the body of an otherwise normal JSON reply, the same way bearer's
            // refusals reach the caller.
            return wrap(QByteArrayLiteral(R"({"code":401,"message":"Unauthorized"})"));
        case AggregatorStandin::PageFault::None:
            break;
        }
        return std::nullopt;
    }

    // 3027: the relay.
    Reply relay(const ServiceRequest &r) const
    {
        // A missing or unreadable number becomes 0 and is refused. Codes 5001 and 5002 are outside
        // the range because they are registered as codes of their own.
        const int actual = r.number(QStringLiteral("ActualSC")).value_or(0);
        if (actual < 5003 || actual > 5011)
            return Reply::refusal(QStringLiteral("Invalid ActualSC."));
        // Planned failures come before page faults, so a request that ends here is not counted as
        // a page of returns.
        if (failNow(actual))
            return Reply::text("Internal Server Error", 500);
        if (actual == 5011)
            if (auto fault = pageFault(actual, true))
                return *fault;
        // The relayed request arrives packed in headers of the outer one: the method, the full
        // address, the headers as XML and the body.
        Request req;
        req.method = r.header(QStringLiteral("ReqMethod"));
        req.address = r.header(QStringLiteral("URL"));
        req.headers = readHeaderXml(r.header(QStringLiteral("ReqHeaderXML")));
        req.body = r.header(QStringLiteral("BodyStr"));
        if (actual == 5005 && r.header(QStringLiteral("UID")).isEmpty())
            return Reply::refusal(QStringLiteral("UID is required."));
        QString refusal;
        const auto body = perform(actual, req, refusal);
        if (!body)
            return Reply::refusal(refusal);
        // Aggregator errors such as 401, 403 or 404 leave here like any answer, as a JSON body
        // with the header XML. Only an address off the base address is refused by the service
        // itself.
        return Reply::json(*body).withHeader(QStringLiteral("RespHeaderXML"), QStringLiteral("<Headers/>"));
    }

    // 5001 and 5002: a page of orders or settlements.
    Reply pageCode(int code, const ServiceRequest &r) const
    {
        // Only order pages are counted and can meet a page fault here; pages of settlements go
        // straight on.
        if (code == 5001)
            if (auto fault = pageFault(code, false))
                return *fault;
        // The header must be one of the two words in exactly this spelling, but it does not choose
        // the page: that follows from the cursor in the address.
        const QString next = r.header(QStringLiteral("IsNextURLCase"));
        if (next != QLatin1String("True") && next != QLatin1String("False"))
            return Reply::refusal(QStringLiteral("IsNextURLCase must be True or False."));
        Request req;
        req.method = QStringLiteral("GET");
        req.address = r.header(QStringLiteral("URL"));
        req.headers = readHeaderXml(r.header(QStringLiteral("ReqHeaderXML")));
        // A missing id becomes 0, which channelOf skips. An id in the address takes precedence
        // over this one.
        req.eeMarketplaceId = r.number(QStringLiteral("EEMarketplaceID")).value_or(0);
        QString refusal;
        const auto body = perform(code, req, refusal);
        if (!body)
            return Reply::refusal(refusal);
        return Reply::json(*body);
    }

    // ---- the linking codes

    // 3018: "T" when the user has no link of that nickname.
    Reply nicknameFree(const ServiceRequest &r) const
    {
        const auto id = r.number(QStringLiteral("UID"));
        const QString nickname = r.header(QStringLiteral("Nickname")).trimmed();
        if (!id || nickname.isEmpty())
            return Reply::refusal(QStringLiteral("Nickname and UID are required."));
        // Blanks at the ends and upper or lower case make no difference, so " shop a" clashes with
        // "Shop A". Only the links of this user are compared.
        for (const StoredLink &l : agg->m_accounts->links(*id)) {
            if (l.Nickname.trimmed().compare(nickname, Qt::CaseInsensitive) == 0)
                return Reply::refusal(QStringLiteral("This nickname already exists."));
        }
        return Reply::success();
    }

    // 3019: an aggregator marketplace id of the marketplace that the user has not used yet.
    Reply availableId(const ServiceRequest &r) const
    {
        const auto id = r.number(QStringLiteral("UID"));
        const QList<int> ids = marketplaceIds(r.number(QStringLiteral("Marketplace")).value_or(0));
        if (!id || ids.isEmpty())
            return Reply::refusal(QStringLiteral("Marketplace and UID are required."));
        QList<int> used;
        // The links are read before the lock is taken, so the account store is not called while it
        // is held.
        for (const StoredLink &l : agg->m_accounts->links(*id))
            used.append(l.EEMarketplaceID);
        std::lock_guard lock(agg->m_mutex);
        // Ids offered earlier count as used even when no link has been saved with them, so two
        // linkings under way at once get different ids. A user without links gets 8, 321 and 383
        // for Amazon on three calls, and the fourth is refused.
        used += agg->m_handedOutIds.value(*id);
        for (int candidate : ids) {
            if (!used.contains(candidate)) {
                agg->m_handedOutIds[*id].append(candidate);
                return Reply::text(QByteArray::number(candidate)).withHeader(QStringLiteral("Result"), QStringLiteral("T"));
            }
        }
        return Reply::refusal(QStringLiteral("No more accounts of this marketplace can be linked."));
    }

    // 3020: "T" when no link of any user has that Flipkart seller id or Shopify shop domain.
    Reply credentialFree(const ServiceRequest &r) const
    {
        const int marketplace = r.number(QStringLiteral("Marketplace")).value_or(0);
        const QString value = r.header(QStringLiteral("MPCredentialVal")).trimmed();
        if ((marketplace != 2 && marketplace != 3) || value.isEmpty())
            return Reply::refusal(QStringLiteral("Invalid credentials."));
        for (const StoredAccount &a : agg->m_accounts->accounts()) {
            for (const StoredLink &l : agg->m_accounts->links(a.UID)) {
                // The field that identifies the shop depends on the marketplace: the seller id is
                // in S3 for Flipkart, the shop domain in S1 for Shopify. Links of other
                // marketplaces are skipped, as the same fields mean something else there.
                const QString linked = marketplace == 2 ? l.S3 : l.S1;
                if (l.Marketplace == marketplace && linked.trimmed().compare(value, Qt::CaseInsensitive) == 0)
                    return Reply::refusal(QStringLiteral("These credentials are already linked to an account."));
            }
        }
        return Reply::success();
    }

    // 3026: removes the user's link of that id at that location.
    Reply deleteLink(const ServiceRequest &r) const
    {
        const auto id = r.number(QStringLiteral("UID"));
        const int mp = r.number(QStringLiteral("EEMarketplaceID")).value_or(0);
        const QString key = r.header(QStringLiteral("LocationKey"));
        const auto link = id ? agg->m_accounts->link(*id, mp) : std::nullopt;
        // The location key has to match as well, so a marketplace id alone does not remove a link.
        // Only the link in the account store goes; the location and its channels stay in the
        // aggregator's list.
        if (!link || link->Loc_LocationID != key)
            return Reply::refusal(QStringLiteral("Marketplace account not found."));
        agg->m_accounts->removeLink(*id, mp);
        return Reply::success();
    }

    // 3032: the OAuth link mailed to the user (recorded).
    Reply oauthMail(const ServiceRequest &r) const
    {
        const QString email = r.header(QStringLiteral("EmailID")).trimmed();
        const QString url = r.header(QStringLiteral("URL")).trimmed();
        if (email.isEmpty() || url.isEmpty())
            return Reply::refusal(QStringLiteral("EmailID and URL are required."));
        std::lock_guard lock(agg->m_mutex);
        agg->m_mails.append(email + u' ' + url);
        return Reply::success();
    }
};

// Each call makes a new, empty aggregator state around the given account store. The returned
// pointer refers to the object the handlers use, so a setting changed through it applies to the
// next request.
std::shared_ptr<AggregatorStandin> installAggregatorCodes(Server &server, std::shared_ptr<AccountStore> accounts)
{
    auto agg = std::make_shared<AggregatorStandin>(std::move(accounts));
    const AggregatorCodes codes{agg};
    const QString &path = Server::MarketplacePath;
    // Registers a handler behind the client check. The function type takes both member pointers,
    // which are called on the captured copy, and lambdas. The server is captured by reference,
    // which is fine because this helper is used only within the function.
    auto on = [&](int code, std::function<Reply(const AggregatorCodes &, const ServiceRequest &)> member) {
        server.registerCode(path, code, codes.client(code, [codes, member](const ServiceRequest &r) {
            return member(codes, r);
        }));
    };
    on(3018, &AggregatorCodes::nicknameFree);
    on(3019, &AggregatorCodes::availableId);
    on(3020, &AggregatorCodes::credentialFree);
    on(3026, &AggregatorCodes::deleteLink);
    // This one registration serves codes 5003 to 5011, which arrive in the ActualSC header.
    on(3027, &AggregatorCodes::relay);
    on(3032, &AggregatorCodes::oauthMail);
    on(5000, &AggregatorCodes::token);
    // The two page codes share one member function, so a lambda has to pass it the code number.
    on(5001, [](const AggregatorCodes &c, const ServiceRequest &r) { return c.pageCode(5001, r); });
    on(5002, [](const AggregatorCodes &c, const ServiceRequest &r) { return c.pageCode(5002, r); });
    return agg;
}

} // namespace vendora::makerweb
