#pragma once

#include "services/cjson.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Sample data of the stand-in order-aggregation service: orders, returns and settlements of one marketplace
// channel, generated from a seed so that the same request always gives the same rows. Every row is a pure
// function of (seed, location key, aggregator marketplace id, day, number within the day), so returns and
// settlements can name the orders they belong to without storing anything.
//
// The data is consistent the way the add-on's builders and reports join it: a line's "selling_price" is its
// taxable value plus tax, an order's "total_amount" the sum of its lines, a return carries the order's ids
// and invoice, a settlement line the order's id, line id and date, and a settlement's "transferred_amount"
// the sum of its lines' "Amount Received".
namespace vendora::makerweb {

// The channel whose data is asked for.
struct AggregatorChannel
{
    QString locationKey;
    int eeMarketplaceId = 8;
    // The user's own aggregator account (asked with "marketplaceId"/"m_id"): top-level "seller_gst" and
    // "warehouseId", and the line taxes "tax_rate"/"tax" and "item_tax_rate".
    bool ownAccount = false;

    // 1 Amazon, 2 Flipkart, 3 Shopify (from the aggregator's marketplace ids; any other id counts as Amazon).
    int marketplace() const;
};

class AggregatorData
{
public:
    quint64 seed = 20240301;
    // Orders of one channel on each day.
    int ordersPerDay = 5;
    // The seller's GSTIN; its first two digits are the seller's state for the supply type.
    QString sellerGstin = QStringLiteral("09ABCDE1234F1Z5");
    // A second GSTIN of the seller (empty: none), carried by every secondGstinEvery-th order of a day (from
    // the first) and by its return.
    QString secondSellerGstin;
    int secondGstinEvery = 3;

    // Orders dated within [from, to], by day and number. With statusFilter only status 7 and 10 (the
    // Shopify channel also has cancelled orders, status 9).
    QList<CJsonPtr> orders(const AggregatorChannel &channel, QDate from, QDate to, bool statusFilter) const;
    // Returns whose credit note is dated within [from, to]: every tenth order, three days after it.
    QList<CJsonPtr> returns(const AggregatorChannel &channel, QDate from, QDate to) const;
    // Settlements paid within [from, to]: one a week, for the orders of the week that ended a week before.
    QList<CJsonPtr> settlementSummaries(const AggregatorChannel &channel, QDate from, QDate to) const;
    // The lines of one settlement of the channel; nothing for a payment id the channel does not have.
    std::optional<QList<CJsonPtr>> settlementLines(const AggregatorChannel &channel, const QString &paymentId) const;

    // Whether an order of the channel is returned (the settlement then refunds it).
    static bool isReturned(int number) { return number % 10 == 3; }
    // The day a settlement is paid on (every seventh day), and the orders it pays: [day-13, day-7].
    static bool isPaymentDay(QDate day) { return day.toJulianDay() % 7 == 0; }
};

} // namespace vendora::makerweb
