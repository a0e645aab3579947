#include "services/aggregator_requests.h"

#include "services/aggregator_jwt.h"
#include "services/cjson.h"
#include "services/marketplace_linking.h"
#include "services/mws_client.h"
#include "state/code_maps.h"
#include "state/service_settings.h"
#include "state/working_state.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QUrl>

namespace vendora::services {

namespace {

namespace Text = AggregatorText;

// Downloads are tried up to three times in a row, without a pause: the relay fails now and then on its own
// way to the aggregator, and a page asked again usually comes. The last attempt's text stands. An attempt
// the progress call-back stopped (the user aborted) is the last.
template<typename Attempt>
bool threeAttempts(Attempt &&attempt, QString &ErrStr, const QString &fallback)
{
    for (int i = 0; i < 3; ++i) {
        ErrStr.clear();
        if (attempt(ErrStr))
            return true;
        if (transferStopped())
            break;
    }
    if (ErrStr.isEmpty())
        ErrStr = fallback;
    return false;
}

// The address of a page: the first page's path and query, or the next-page path from the previous reply.
// False (with the error text) when that path could lead anywhere but the aggregator.
bool pageAddress(const QString &NextURL, const QString &firstPage, QString &url, QString &ErrStr)
{
    if (NextURL.isEmpty()) {
        url = aggregatorBase() + firstPage;
        return true;
    }
    if (!IsAggregatorPath(NextURL)) {
        ErrStr = Text::BadNextPage;
        return false;
    }
    url = aggregatorBase() + NextURL;
    return true;
}

QString period(const char *startKey, const QDateTime &start, const char *endKey, const QDateTime &end)
{
    return QString::fromLatin1(startKey) + CCommonFunctions::GetAPIDateStr(start, false) + u'&'
        + QString::fromLatin1(endKey) + CCommonFunctions::GetAPIDateStr(end, true);
}

// 16 letters and digits from the system's secure random source, for a login the add-on makes itself.
QString randomPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString p;
    for (int i = 0; i < 16; ++i)
        p.append(alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size())))));
    return p;
}

// "<prefix>ddMMyyyyhhmmss@<domain>". The clock gives one address a second; an address equal to the one
// tried last, or to the last one this run gave out, waits for the next second, so that a repeated creation
// and two locations made one after the other really ask with new addresses.
QString generatedLogin(const QString &prefix, const QString &previous = QString())
{
    static QString lastIssued;
    for (;;) {
        const QString login = prefix + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss"))
            + u'@' + serviceSettings().MailDomain;
        if (login != previous && login != lastIssued) {
            lastIssued = login;
            return login;
        }
        QThread::msleep(50);
    }
}

// The aggregator's two-letter code of the company's state; an unknown state is refused rather than sent
// as another state's code.
bool companyStateCode(QString &code, QString &ErrStr)
{
    const host::CCompany &company = ws().company();
    const QString name = ws().otherServices().StatePDCode2Name(company.State(), company.Country());
    return CCommonFunctions::GetEEStateCode4NewAccount(name, code, ErrStr);
}

CJsonPtr address(const QString &stateCode, bool withLines)
{
    CJsonPtr a = CJson::create();
    a->setItem("state_code", stateCode);
    a->setItem("country", "India");
    if (withLines) {
        a->setItem("address_line_1", "address_line_1");
        a->setItem("pin_code", ws().company().CompPincode());
    }
    return a;
}

// The token of "data" in a creation reply, or the reply's "message" as the error text.
bool createdToken(const QString &jsonStr, QString &token, QString &ErrStr)
{
    CJson reply;
    reply.setJSON(jsonStr);
    if (!isCode(reply, 200)) {
        ErrStr = reply.Item("message").toText();
        return false;
    }
    const CJsonPtr data = reply.Item("data").toObject();
    token = data ? data->Item("token").toText() : QString();
    return true;
}

// At most this many creation requests in a row while the aggregator answers that the address exists: each
// repeat needs a new second of the clock, and an aggregator that keeps answering so will not change its mind.
constexpr int MaxAccountCreationRequests = 4;

} // namespace

QString aggregatorBase()
{
    return serviceSettings().AggregatorApiBaseAddress;
}

QString aggregatorHeaders(const QString &apiKey, const QString &jwt)
{
    Collection<QString> names;
    Collection<QString> values;
    names.Add(QStringLiteral("x-api-key"));
    values.Add(apiKey);
    names.Add(QStringLiteral("Authorization"));
    values.Add(QStringLiteral("Bearer ") + jwt);
    return CCommonFunctions::MakeHeaderXMLStr(names, values);
}

bool relay(qint16 actualSc, const QString &url, const QString &method, const QString &headerXml, const QString &body,
           QString &jsonStr, QString &ErrStr)
{
    QString respHeaders;
    return CCommonFunctions::CallAPIFromMWS(actualSc, url, method, headerXml, body, respHeaders, jsonStr, ErrStr);
}

bool isCode(const CJson &reply, double code)
{
    return reply.Item("code").toDouble() == code;
}

bool IsAggregatorPath(const QString &path)
{
    if (!path.startsWith(u'/') || path.startsWith(QLatin1String("//")))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

std::optional<QDateTime> JWTExpiry(const QString &jwt)
{
    const QStringList parts = jwt.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(parts.at(1).toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                                                            | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    try {
        CJson payload;
        payload.setJSON(QString::fromUtf8(*decoded));
        if (payload.IsArray() || !payload.Exists("exp"))
            return std::nullopt;
        bool ok = false;
        const qint64 exp = payload.Item("exp").toText().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(exp);
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

bool EnsureJWT(const QString &EmailID, const QString &Password, const QString &LocationID, QString &JWT,
               QString &ErrStr)
{
    if (!JWT.isEmpty()) {
        const auto expiry = JWTExpiry(JWT);
        // A minute's margin, so that a page asked right now does not meet a token expiring on the way.
        if (!expiry || QDateTime::currentDateTime().addSecs(60) < *expiry)
            return true;
    }
    QString fresh;
    if (!CCommonFunctions::GenerateJWT(EmailID, Password, LocationID, fresh, ErrStr))
        return false;
    JWT = fresh;
    return true;
}

QString NextPageLink(const CJson &reply, PageKind kind)
{
    if (kind == PageKind::PaymentsSummary)
        return reply.Item("nextUrl").toText();
    const CJsonPtr data = reply.Item("data").toObject();
    if (!data || data->IsArray())
        return QString();
    if (kind == PageKind::PaymentsDetails) {
        // Detail pages name their link with a leading blank; one named without it is followed too, so
        // that a settlement of more than one page is never cut short.
        const QString link = data->Item(" nextUrl").toText();
        return link.isEmpty() ? data->Item("nextUrl").toText() : link;
    }
    return data->Item("nextUrl").toText();
}

bool AggregatorPager::run(const Fetch &fetch, const OnPage &onPage, QString &ErrStr)
{
    static const QString fallback[] = {Text::OrdersNotAvailable, Text::ReturnsNotAvailable,
                                       Text::PaymentsSummaryNotAvailable, Text::PaymentsDetailedNotAvailable};
    const bool endsOnNoData = m_kind == PageKind::Orders || m_kind == PageKind::Returns;
    QSet<QString> seen;
    QString next;
    ErrStr.clear();
    m_stopped = false;
    std::optional<ScopedTransferProgress> watch;
    if (m_progress)
        watch.emplace(m_progress);
    for (;;) {
        if (m_pages >= MaxPages) {
            ErrStr = Text::TooManyPages;
            return false;
        }
        QString json;
        if (!fetch(next, json, ErrStr)) {
            m_stopped = watch && watch->stopped();
            return false;
        }
        ++m_pages;
        CJson reply;
        try {
            reply.setJSON(json);
        } catch (const RuntimeError &e) {
            ErrStr = e.description();
            return false;
        }
        const QString message = reply.Item("message").toText();
        if (!isCode(reply, 200)) {
            ErrStr = message.isEmpty() ? fallback[int(m_kind)] : message;
            return false;
        }
        if (endsOnNoData && message.contains(QLatin1String("No Data Found"), Qt::CaseInsensitive))
            return true;
        onPage(reply);
        const QString link = NextPageLink(reply, m_kind);
        if (link.isEmpty())
            return true;
        if (!IsAggregatorPath(link)) {
            ErrStr = Text::BadNextPage;
            return false;
        }
        if (seen.contains(link)) {
            ErrStr = Text::RepeatedNextPage;
            return false;
        }
        seen.insert(link);
        next = link;
    }
}

} // namespace vendora::services

namespace vendora::CCommonFunctions {

using services::aggregatorHeaders;
namespace Text = services::AggregatorText;

QString GetAPIDateStr(const QDateTime &Date, bool IsEndDate)
{
    const QDate d = Date.date();
    return QStringLiteral("%1-%2-%3 %4")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(IsEndDate ? QStringLiteral("23:59:59") : QStringLiteral("00:00:00"));
}

namespace {

QString marketplaceFilter(const char *key, const udtEEMPDet &link)
{
    if (!ws().gEEAccDet.EEUser)
        return QString();
    return u'&' + QString::fromLatin1(key) + QString::number(link.EEMarketplaceID);
}

// One page of a download: the first page's path or NextURL on the aggregator base address, the working
// account's key with that token, up to three attempts of `send(url, headers, err)`.
template<typename Send>
bool onePage(const QString &NextURL, const QString &firstPage, const QString &jwt, const QString &fallback,
             QString &jsonStr, QString &ErrStr, Send &&send)
{
    jsonStr.clear();
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        QString url;
        if (!services::pageAddress(NextURL, firstPage, url, ErrStr))
            return false;
        const QString headers = aggregatorHeaders(ws().gEEAccDet.X_API_KEY, jwt);
        return services::threeAttempts([&](QString &err) { return send(url, headers, err); }, ErrStr, fallback);
    });
}

} // namespace

bool GetAllOrders(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet, QString &jsonStr,
                  QString &ErrStr, const QString &NextURL)
{
    QString first = QStringLiteral("/orders/V2/getAllOrders?")
        + services::period("start_date=", StartDate, "end_date=", EndDate) + QStringLiteral("&limit=50&order_type=1");
    if (udtMPDet.Marketplace == 1 || udtMPDet.Marketplace == 2)
        first += QStringLiteral("&status_id=7,10&include_custom_fields=1");
    first += marketplaceFilter("marketplaceId=", udtMPDet);
    const bool nextPage = !NextURL.isEmpty();
    return onePage(NextURL, first, udtMPDet.JWT, Text::OrdersNotAvailable, jsonStr, ErrStr,
                   [&](const QString &url, const QString &headers, QString &err) {
                       return GetAllOrdersFromMWS(udtMPDet, url, headers, nextPage, jsonStr, err);
                   });
}

bool GetAllReturns(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet, QString &jsonStr,
                   QString &ErrStr, const QString &NextURL)
{
    const QString first = QStringLiteral("/orders/getAllReturns?")
        + services::period("credit_note_start_date=", StartDate, "credit_note_end_date=", EndDate)
        + QStringLiteral("&limit=50") + marketplaceFilter("marketplaceId=", udtMPDet);
    return onePage(NextURL, first, udtMPDet.JWT, Text::ReturnsNotAvailable, jsonStr, ErrStr,
                   [&](const QString &url, const QString &headers, QString &err) {
                       return services::relay(5011, url, QStringLiteral("GET"), headers, QString(), jsonStr, err);
                   });
}

bool GetPaymentsSummaryData(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet,
                            QString &jsonStr, QString &ErrStr, const QString &NextURL)
{
    const QString first = QStringLiteral("/getPaymentsData?")
        + services::period("payment_start_date=", StartDate, "payment_end_date=", EndDate)
        + marketplaceFilter("m_id=", udtMPDet);
    const bool nextPage = !NextURL.isEmpty();
    return onePage(NextURL, first, udtMPDet.JWT, Text::PaymentsSummaryNotAvailable, jsonStr, ErrStr,
                   [&](const QString &url, const QString &headers, QString &err) {
                       return GetPaymentsSummaryFromMWS(udtMPDet, url, headers, nextPage, jsonStr, err);
                   });
}

bool GetPaymentsDetailedData(const QString &PaymentID, const QString &JWT, QString &jsonStr, QString &ErrStr,
                             const QString &NextURL)
{
    // The id comes from the aggregator's own reply; encoded, it stays one query value whatever it holds.
    const QString first = QStringLiteral("/getDetailedPaymentsData?payment_id=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(PaymentID)) + QStringLiteral("&limit=50");
    return onePage(NextURL, first, JWT, Text::PaymentsDetailedNotAvailable, jsonStr, ErrStr,
                   [&](const QString &url, const QString &headers, QString &err) {
                       return services::relay(5010, url, QStringLiteral("GET"), headers, QString(), jsonStr, err);
                   });
}

bool GetAllLocations(QString &jsonStr, QString &ErrStr)
{
    jsonStr.clear();
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        const udtEEAccDet &acc = ws().gEEAccDet;
        return services::relay(5007, services::aggregatorBase() + QStringLiteral("/getAllLocation"), QStringLiteral("GET"),
                               aggregatorHeaders(acc.X_API_KEY, acc.JWT), QString(), jsonStr, ErrStr);
    });
}

bool GetAllMP4LocationFromEE(const QString &LocationJWT, QString &jsonStr, QString &ErrStr)
{
    jsonStr.clear();
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        return services::relay(5008, services::aggregatorBase() + QStringLiteral("/current-channel-status"), QStringLiteral("GET"),
                               aggregatorHeaders(ws().gEEAccDet.X_API_KEY, LocationJWT), QString(), jsonStr, ErrStr);
    });
}

bool CreateEEAccount(QString &ErrStr)
{
    ErrStr.clear();
    const bool ok = services::guardedCall(ErrStr, [&] {
        const services::ServiceSettings &s = services::serviceSettings();
        QString stateCode;
        if (!services::companyStateCode(stateCode, ErrStr))
            return false;
        QString masterToken;
        if (!GenerateJWT(s.MasterEmail, s.MasterPassword, s.MasterLocationKey, masterToken, ErrStr))
            return false;
        const QString headers = aggregatorHeaders(s.DefaultEEApiKey, masterToken);

        // The account is filled in a copy and becomes the working account only once it exists with a token.
        udtEEAccDet acc = ws().gEEAccDet;
        acc.X_API_KEY = s.DefaultEEApiKey;
        QString previousLogin;
        for (int request = 1;; ++request) {
            acc.EE_EmailID = services::generatedLogin(QStringLiteral("ec"), previousLogin);
            acc.EE_Password = services::randomPassword();
            previousLogin = acc.EE_EmailID;

            CJson body;
            body.setItem("phone", CJsonValue(qint64(9999999999)));
            body.setItem("company_name", "");
            body.setItem("client_id", s.BrandingClientID);
            body.setItem("branding_user_id", s.BrandingUserID);
            body.setItem("confirm_without_inventory", 0);
            body.setItem("shipping_address", services::address(stateCode, false));
            body.setItem("billing_address", services::address(stateCode, false));
            body.setItem("email", acc.EE_EmailID);
            body.setItem("password", acc.EE_Password);

            QString jsonStr;
            if (!services::relay(5003, services::aggregatorBase() + QStringLiteral("/company/V2/create?"), QStringLiteral("POST"),
                                 headers, body.JSON(), jsonStr, ErrStr))
                return false;
            CJson reply;
            reply.setJSON(jsonStr);
            const QString message = reply.Item("message").toText();
            if (services::isCode(reply, 201) && message == QLatin1String("Account already exists with the same email")) {
                if (request < services::MaxAccountCreationRequests)
                    continue;
                ErrStr = message;
                return false;
            }
            if (!services::isCode(reply, 200)) {
                ErrStr = services::isCode(reply, 201) ? QString() : message;
                return false;
            }
            const CJsonPtr data = reply.Item("data").toObject();
            acc.EE_LocationID = data ? data->Item("token").toText() : QString();
            break;
        }
        if (!GenerateJWT(acc.EE_EmailID, acc.EE_Password, acc.EE_LocationID, acc.JWT, ErrStr))
            return false;
        ws().gEEAccDet = acc;
        return true;
    });
    if (!ok) {
        if (ErrStr.isEmpty())
            ErrStr = Text::AccountCreationNotAvailable;
        if (ws().gHostUI)
            ws().gHostUI->ShowSorryMsg(ErrStr, QStringLiteral("Error !"));
    }
    return ok;
}

bool AddNewLocation(udtEEMPDet &udtMPDet, QString &ErrStr)
{
    ErrStr.clear();
    return services::guardedCall(ErrStr, [&] {
        const services::ServiceSettings &s = services::serviceSettings();
        udtMPDet.EEMarketplaceID = GetAvailableMarketplaceID(udtMPDet, ErrStr);
        if (udtMPDet.EEMarketplaceID == 0)
            return false;
        QString stateCode;
        if (!services::companyStateCode(stateCode, ErrStr))
            return false;
        udtMPDet.Loc_EmailID = services::generatedLogin(QStringLiteral("loc"));
        udtMPDet.Loc_Password = services::randomPassword();
        udtMPDet.LocationName = MarketplaceInt2Str(udtMPDet.Marketplace) + u'-' + QString::number(udtMPDet.EEMarketplaceID)
            + u'-' + udtMPDet.Loc_EmailID;

        CJson body;
        body.setItem("phone", CJsonValue(qint64(9999999999)));
        body.setItem("company_name", udtMPDet.LocationName);
        body.setItem("email", udtMPDet.Loc_EmailID);
        body.setItem("client_id", s.BrandingClientID);
        body.setItem("branding_user_id", s.BrandingUserID);
        body.setItem("password", udtMPDet.Loc_Password);
        body.setItem("confirm_without_inventory", 0);
        body.setItem("shipping_address", services::address(stateCode, true));
        body.setItem("billing_address", services::address(stateCode, true));

        const udtEEAccDet &acc = ws().gEEAccDet;
        QString jsonStr;
        if (!services::relay(5004, services::aggregatorBase() + QStringLiteral("/createLocation?"), QStringLiteral("POST"),
                             aggregatorHeaders(acc.X_API_KEY, acc.JWT), body.JSON(), jsonStr, ErrStr))
            return false;
        if (!services::createdToken(jsonStr, udtMPDet.Loc_LocationID, ErrStr))
            return false;
        return GenerateJWT(udtMPDet.Loc_EmailID, udtMPDet.Loc_Password, udtMPDet.Loc_LocationID, udtMPDet.JWT, ErrStr);
    });
}

Collection<QString> GetEELocationsCol()
{
    Collection<QString> col;
    const auto &locations = ws().gLocations;
    for (int i = 1; i <= locations.Count(); ++i) {
        const auto &links = locations.Item(i);
        if (!links || links->Count() == 0)
            continue;
        const udtEEMPDet &first = links->Item(1);
        if (!col.Exists(first.Loc_LocationID))
            col.Add(first.LocationName, first.Loc_LocationID);
    }
    return col;
}

qint16 GetMarketplaceFromEEMarketplaceID(qint16 EEMarketplaceID)
{
    switch (EEMarketplaceID) {
    case 8:
    case 321:
    case 383:
        return 1;
    case 2:
    case 323:
    case 384:
    case 610:
    case 611:
    case 612:
        return 2;
    case 26:
    case 111:
    case 112:
    case 151:
        return 3;
    default:
        return EEMarketplaceID >= 170 && EEMarketplaceID <= 180 ? 3 : 0;
    }
}

QString GetNicknameFromEEMarketplaceID(qint16 EEMarketplaceID)
{
    const auto &links = ws().gMarketplaces;
    if (!links)
        return QString();
    for (int i = 1; i <= links->Count(); ++i) {
        if (links->Item(i).EEMarketplaceID == EEMarketplaceID)
            return links->Item(i).Nickname;
    }
    return QString();
}

} // namespace vendora::CCommonFunctions
