#pragma once

#include "records/config_records.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace vendora {
class CJson;
}

// Requests to the order-aggregation service: tokens, orders, returns, settlement summaries and details,
// locations, account and location creation. None goes to the aggregator directly: each is handed to the
// maker service, through the relay (code 3027) or a dedicated code (5001 orders, 5002 settlement summaries).
// Addresses are the aggregator base address (a setting) followed by the operation's path and query.
namespace vendora::CCommonFunctions {

// "2024-3-1 00:00:00" (a start date) or "2024-3-7 23:59:59" (an end date): no leading zeros, time of day fixed.
QString GetAPIDateStr(const QDateTime &Date, bool IsEndDate);

// One page each. With an empty NextURL the first page of the period; otherwise the page at NextURL, a path
// on the aggregator base address taken from the previous reply (anything else is refused before sending).
// jsonStr receives the aggregator's reply unchanged; the caller tests its "code". Up to three attempts.
bool GetAllOrders(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet, QString &jsonStr,
                  QString &ErrStr, const QString &NextURL = QString());
bool GetAllReturns(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet, QString &jsonStr,
                   QString &ErrStr, const QString &NextURL = QString());
bool GetPaymentsSummaryData(const QDateTime &StartDate, const QDateTime &EndDate, const udtEEMPDet &udtMPDet,
                            QString &jsonStr, QString &ErrStr, const QString &NextURL = QString());
bool GetPaymentsDetailedData(const QString &PaymentID, const QString &JWT, QString &jsonStr, QString &ErrStr,
                             const QString &NextURL = QString());

// The locations of the working account (its token), and the channels of one location (that location's token).
bool GetAllLocations(QString &jsonStr, QString &ErrStr);
bool GetAllMP4LocationFromEE(const QString &LocationJWT, QString &jsonStr, QString &ErrStr);

// Creates the aggregator account of an add-on user who has none, filling gEEAccDet's login, key and token.
// Shows its own error message.
bool CreateEEAccount(QString &ErrStr);
// Creates the location of a new link: its aggregator marketplace id, login, location key and token.
bool AddNewLocation(udtEEMPDet &udtMPDet, QString &ErrStr);

// The working account's locations: the first link's LocationName of each, keyed by location key.
Collection<QString> GetEELocationsCol();
// 1 Amazon, 2 Flipkart, 3 Shopify for the aggregator's marketplace ids, 0 for any other.
qint16 GetMarketplaceFromEEMarketplaceID(qint16 EEMarketplaceID);
// The nickname of the first link with that id, "" when there is none.
QString GetNicknameFromEEMarketplaceID(qint16 EEMarketplaceID);

} // namespace vendora::CCommonFunctions

namespace vendora::services {

namespace AggregatorText {
inline const QString OrdersNotAvailable = QStringLiteral("Orders service not available.");
inline const QString ReturnsNotAvailable = QStringLiteral("Returns service not available.");
inline const QString PaymentsSummaryNotAvailable = QStringLiteral("Payments summary service not available.");
inline const QString PaymentsDetailedNotAvailable = QStringLiteral("Payments detailed service not available.");
inline const QString AccountCreationNotAvailable = QStringLiteral("Account creation service not available.");
inline const QString BadNextPage = QStringLiteral("The aggregator gave a next-page address that is not on its own "
                                                  "address; the download was stopped.");
inline const QString RepeatedNextPage = QStringLiteral("The aggregator gave the same next-page address twice; the "
                                                       "download was stopped.");
inline const QString TooManyPages = QStringLiteral("The aggregator gave more than 10000 pages; the download was "
                                                   "stopped.");
} // namespace AggregatorText

// The prefix of every aggregator address (a setting).
QString aggregatorBase();

// The two aggregator headers (the account's key and a token), as the header-list XML the maker service reads.
QString aggregatorHeaders(const QString &apiKey, const QString &jwt);

// One aggregator request through the relay; the response headers are not used.
bool relay(qint16 actualSc, const QString &url, const QString &method, const QString &headerXml, const QString &body,
           QString &jsonStr, QString &ErrStr);

// Whether a parsed aggregator reply carries that "code".
bool isCode(const CJson &reply, double code);

// Whether a next-page path from a reply may be appended to the aggregator base address: it must begin with
// one "/" (so that the base address's host stays the host) and hold no control character (CR, LF, ...).
bool IsAggregatorPath(const QString &path);

// The expiry ("exp") of a token, when it carries one.
std::optional<QDateTime> JWTExpiry(const QString &jwt);

// Keeps JWT while it has more than a minute to live (or carries no expiry); otherwise asks a new one for
// the login with GenerateJWT.
bool EnsureJWT(const QString &EmailID, const QString &Password, const QString &LocationID, QString &JWT,
               QString &ErrStr);

// The kinds of paged reply; each keeps its next-page link in its own place.
enum class PageKind { Orders, Returns, PaymentsSummary, PaymentsDetails };

// The next-page link of a parsed reply ("" when there is none).
QString NextPageLink(const CJson &reply, PageKind kind);

// Follows the pages of one download. Each page is fetched by `fetch` (an empty path for the first page) and
// handed to `onPage` once its "code" is 200. Paging ends with success when a page has no link, or (orders
// and returns) when its "message" says "No Data Found"; it ends with an error on a failed fetch, a reply
// that is not JSON, a "code" other than 200 (its "message"), a link that is not a path on the base address,
// a link seen before in this download, or more than MaxPages pages.
class AggregatorPager
{
public:
    static constexpr int MaxPages = 10000;

    using Fetch = std::function<bool(const QString &nextUrl, QString &jsonStr, QString &errStr)>;
    using OnPage = std::function<void(const CJson &reply)>;

    explicit AggregatorPager(PageKind kind) : m_kind(kind) {}

    // The progress call-back of every service call a fetch makes (ScopedTransferProgress): it runs while
    // a page is awaited, and false stops that page's request, with no further attempt.
    void setProgress(std::function<bool()> progress) { m_progress = std::move(progress); }

    bool run(const Fetch &fetch, const OnPage &onPage, QString &ErrStr);
    int pages() const { return m_pages; }
    // Whether the last run ended because the progress call-back stopped a request.
    bool stopped() const { return m_stopped; }

private:
    PageKind m_kind;
    int m_pages = 0;
    std::function<bool()> m_progress;
    bool m_stopped = false;
};

} // namespace vendora::services
