#include "aggregator_data.h"

#include <QTime>

namespace vendora::makerweb {

namespace {

quint64 fnv1a(const QByteArray &bytes)
{
    quint64 h = 1469598103934665603ULL;
    for (char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return h;
}

quint64 splitmix(quint64 &state)
{
    quint64 z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The random numbers of one row: the same (seed, channel, day, number) always draws the same sequence.
class Draw
{
public:
    Draw(quint64 seed, const AggregatorChannel &c, QDate day, int number, int salt = 0)
        : m_state(seed ^ fnv1a(c.locationKey.toUtf8()) ^ (quint64(c.eeMarketplaceId) << 40)
                  ^ (quint64(day.toJulianDay()) << 16) ^ quint64(number) ^ (quint64(salt) << 56))
    {
        splitmix(m_state);
    }
    int below(int n) { return int(splitmix(m_state) % quint64(n)); }

private:
    quint64 m_state;
};

struct State
{
    const char *code, *name, *city, *pin;
};

const State States[] = {
    {"09", "Uttar Pradesh", "Lucknow", "226001"}, {"27", "Maharashtra", "Mumbai", "400001"},
    {"29", "Karnataka", "Bengaluru", "560001"},   {"07", "Delhi", "New Delhi", "110001"},
    {"33", "Tamil Nadu", "Chennai", "600001"},    {"19", "West Bengal", "Kolkata", "700001"},
};

const char *const Names[] = {"Asha Verma", "Rohan Mehta", "Kavya Iyer", "Imran Qureshi", "Neha Kulkarni",
                             "Arjun Nair", "Sunita Das", "Vikram Singh"};

const char *const Skus[] = {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM",
                            "LAMP-LED-DESK", "CABLE-USBC-1M", "NOTEBOOK-A5"};

const int Rates[] = {5, 12, 18};

struct Line
{
    QString suborderNum;
    QString sku;
    QString hsn;
    int qty = 1;
    int rate = 18;
    qint64 taxable = 0; // paise, the whole line
    qint64 tax = 0;
    qint64 shipping = 0; // Shopify: inside the selling price
    qint64 selling() const { return taxable + tax + shipping; }
};

struct Order
{
    int number = 0;
    QDate day;
    QTime time;
    int marketplace = 1;
    QString ref, invoiceNumber, mpInvoiceNumber, warehouse;
    QString gstin; // the seller GSTIN the order was sold under
    int status = 7;
    bool b2b = false;
    bool cashback = false;
    bool fba = false;
    QString fulfilment, awb, customer;
    const State *ship = nullptr;
    const State *bill = nullptr;
    bool inter = false;
    QList<Line> lines;

    qint64 total() const
    {
        qint64 t = 0;
        for (const Line &l : lines)
            t += l.selling();
        return t;
    }
    qint64 shipping() const
    {
        qint64 t = 0;
        for (const Line &l : lines)
            t += l.shipping;
        return t;
    }
    QString orderDate() const { return QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    QString invoiceDate() const
    {
        // Half an hour after the order: a late order is invoiced on the next day, never before it was placed.
        return QDateTime(day, time).addSecs(1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

CJsonValue money(qint64 paise)
{
    const qint64 a = paise < 0 ? -paise : paise;
    const QString written = QStringLiteral("%1%2.%3")
                                .arg(paise < 0 ? QStringLiteral("-") : QString())
                                .arg(a / 100)
                                .arg(a % 100, 2, 10, QLatin1Char('0'));
    return CJsonValue::parsedNumber(double(paise) / 100.0, written, false);
}

// A share of an amount in paise, rounded half up.
qint64 share(qint64 paise, int perThousand)
{
    return (paise * perThousand + 500) / 1000;
}

QString hex(quint64 v, int digits)
{
    return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).right(digits).toUpper();
}

QString channelTag(const AggregatorChannel &c)
{
    return hex(fnv1a(c.locationKey.toUtf8() + QByteArray::number(c.eeMarketplaceId)), 6);
}

Order makeOrder(const AggregatorData &g, const AggregatorChannel &c, QDate day, int number)
{
    Draw d(g.seed, c, day, number);
    Order o;
    o.number = number;
    o.day = day;
    o.time = QTime(0, 0).addSecs(number * 86400 / qMax(1, g.ordersPerDay) + d.below(60));
    o.marketplace = c.marketplace();
    const QString stamp = day.toString(QStringLiteral("yyyyMMdd"));
    const QString seq = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    const QString tag = channelTag(c);
    static const char prefix[] = {'A', 'F', 'S'};
    o.ref = QLatin1Char(prefix[o.marketplace - 1]) + stamp + u'-' + tag + u'-' + seq;
    o.invoiceNumber = QStringLiteral("INV") + stamp + tag + seq;
    o.mpInvoiceNumber = QStringLiteral("MP") + stamp + tag + seq;
    o.warehouse = QStringLiteral("WH%1").arg(1 + d.below(2));
    if (o.marketplace == 3)
        o.status = number % 17 == 5 ? 9 : 7;
    else
        o.status = number % 2 ? 10 : 7;
    o.b2b = o.marketplace != 3 && number % 10 == 4;
    o.cashback = o.marketplace == 2 && number % 25 == 7;
    switch (o.marketplace) {
    case 1:
        o.fba = number % 4 == 0;
        o.fulfilment = o.fba ? QStringLiteral("Amazon_FBA") : QStringLiteral("Amazon");
        o.awb = o.fba || number % 4 == 1 ? QString() : QStringLiteral("AWB") + stamp + seq;
        break;
    case 2:
        o.fba = number % 5 == 0;
        o.fulfilment = o.fba ? QStringLiteral("Flipkart_Advantage") : QStringLiteral("Flipkart");
        o.awb = QStringLiteral("FMPC") + stamp + seq;
        break;
    default:
        o.fulfilment = QStringLiteral("Shopify");
        o.awb = QStringLiteral("SHP") + stamp + seq;
    }
    o.customer = QString::fromLatin1(Names[d.below(std::size(Names))]);
    o.ship = &States[d.below(std::size(States))];
    o.bill = o.b2b ? &States[(o.ship - States + 1) % std::size(States)] : o.ship;
    o.gstin = !g.secondSellerGstin.isEmpty() && number % qMax(1, g.secondGstinEvery) == 1 ? g.secondSellerGstin
                                                                                         : g.sellerGstin;
    o.inter = QString::fromLatin1(o.ship->code) != o.gstin.left(2);
    const int lines = 1 + d.below(3);
    for (int i = 1; i <= lines; ++i) {
        Line l;
        l.suborderNum = o.ref + u'-' + QString::number(i);
        l.sku = QString::fromLatin1(Skus[d.below(std::size(Skus))]);
        l.hsn = QStringLiteral("6109%1").arg(d.below(100), 2, 10, QLatin1Char('0'));
        l.qty = 1 + d.below(3);
        l.rate = Rates[d.below(std::size(Rates))];
        l.taxable = qint64(l.qty) * (100 + d.below(1900)) * 100;
        l.tax = (l.taxable * l.rate + 50) / 100;
        if (o.marketplace == 3)
            l.shipping = number % 3 == 0 ? 0 : 4000;
        o.lines.append(l);
    }
    return o;
}

// What comes back of a returned order: every line in full, or (a partial return: every twentieth order from the
// thirteenth, when it has several lines) one piece of its first line. A return to origin (every twentieth order
// from the third, on even days) is the whole shipment, which never reached the buyer.
struct ReturnedLine
{
    const Line *line = nullptr;
    int qty = 0;
    qint64 taxable = 0, tax = 0, shipping = 0;
    qint64 selling() const { return taxable + tax + shipping; }
};

bool isReturnToOrigin(const Order &o)
{
    return o.number % 20 == 3 && o.day.toJulianDay() % 2 == 0;
}

QList<ReturnedLine> returnedLines(const Order &o)
{
    QList<ReturnedLine> lines;
    if (!AggregatorData::isReturned(o.number))
        return lines;
    if (o.number % 20 == 13 && o.lines.size() > 1) {
        const Line &l = o.lines.first();
        lines.append({&l, 1, l.taxable / l.qty, l.tax / l.qty, l.shipping / l.qty});
        return lines;
    }
    for (const Line &l : o.lines)
        lines.append({&l, l.qty, l.taxable, l.tax, l.shipping});
    return lines;
}

CJsonPtr customField(const char *name, CJsonValue value)
{
    CJsonPtr f = CJson::create();
    f->setItem("field_name", name);
    f->setItem("field_value", std::move(value));
    return f;
}

QString rateFraction(int rate)
{
    return QStringLiteral("0.%1").arg(rate, 2, 10, QLatin1Char('0'));
}

CJsonPtr orderJson(const AggregatorData &g, const AggregatorChannel &c, const Order &o)
{
    CJsonPtr j = CJson::create();
    j->setItem("reference_code", o.ref);
    j->setItem("order_date", o.orderDate());
    j->setItem("invoice_date", o.invoiceDate());
    j->setItem("marketplace_invoice_num", o.marketplace == 3 ? QString() : o.mpInvoiceNumber);
    j->setItem("invoice_number", o.invoiceNumber);
    j->setItem("total_amount", money(o.total()));
    j->setItem("order_status_id", o.status);
    j->setItem("order_type", o.b2b ? "B2B" : "B2C");
    j->setItem("marketplace", o.fulfilment);
    j->setItem("awb_number", o.awb);
    j->setItem("state_code", o.ship->code);
    j->setItem("state", o.ship->name);
    j->setItem("billing_state_code", o.bill->code);
    j->setItem("billing_state", o.bill->name);
    j->setItem("customer_name", o.customer);
    if (o.b2b)
        j->setItem("buyer_gst", QString::fromLatin1(o.bill->code) + QStringLiteral("AAACB1234C1Z9"));
    j->setItem("city", o.ship->city);
    j->setItem("pin_code", o.ship->pin);
    j->setItem("address_line_1", QStringLiteral("%1, Market Road").arg(10 + o.number));
    j->setItem("address_line_2", QStringLiteral("Near Clock Tower"));
    j->setItem("billing_city", o.bill->city);
    j->setItem("billing_pin_code", o.bill->pin);
    j->setItem("billing_address_1", QStringLiteral("%1, Industrial Area").arg(20 + o.number));
    j->setItem("billing_address_2", QStringLiteral("Phase 2"));
    if (o.marketplace == 3) {
        j->setItem("email", QStringLiteral("buyer%1@example.in").arg(o.number));
        j->setItem("contact_num", QStringLiteral("98%1").arg(o.number, 8, 10, QLatin1Char('0')));
        j->setItem("billing_name", o.customer);
        j->setItem("billing_mobile", QStringLiteral("98%1").arg(o.number, 8, 10, QLatin1Char('0')));
        const bool cod = o.number % 2 == 0;
        j->setItem("payment_mode", cod ? "COD" : "Prepaid");
        j->setItem("payment_gateway_name", cod ? "Cash on Delivery" : "Card");
        j->setItem("total_shipping_charge", money(o.shipping()));
    }
    if (c.ownAccount) {
        j->setItem("seller_gst", o.gstin);
        j->setItem("warehouseId", o.warehouse);
    }
    CJsonPtr subs = j->AddNewArray("suborders");
    for (const Line &l : o.lines) {
        CJsonPtr s = CJson::create();
        s->setItem("suborder_num", l.suborderNum);
        s->setItem("marketplace_sku", l.sku);
        s->setItem("suborder_quantity", l.qty);
        s->setItem("selling_price", money(l.selling()));
        if (o.marketplace == 3)
            s->setItem("total_shipping_charge", money(l.shipping));
        if (c.ownAccount) {
            s->setItem("tax_rate", l.rate);
            s->setItem("tax", money(l.tax));
        }
        if (o.marketplace == 1) {
            CJsonPtr f = s->AddNewArray("custom_fields");
            f->setItem(nullptr, customField("Igst Tax", money(o.inter ? l.tax : 0)));
            f->setItem(nullptr, customField("Cgst Tax", money(o.inter ? 0 : l.tax / 2)));
            f->setItem(nullptr, customField("tax_rate", rateFraction(l.rate)));
            f->setItem(nullptr, customField("total_tax_amount", money(l.tax)));
            f->setItem(nullptr, customField("hsn_code", l.hsn));
            f->setItem(nullptr, customField("warehouse_id", o.warehouse));
            f->setItem(nullptr, customField("seller_gstin", o.gstin));
        } else if (o.marketplace == 2) {
            const qint64 cgst = o.inter ? 0 : l.tax / 2;
            CJsonPtr f = s->AddNewArray("custom_fields");
            f->setItem(nullptr, customField("Igst amount", money(o.inter ? l.tax : 0)));
            f->setItem(nullptr, customField("Cgst amount", money(cgst)));
            f->setItem(nullptr, customField("Sgst amount", money(o.inter ? 0 : l.tax - cgst)));
            f->setItem(nullptr, customField("Igst Rate", o.inter ? CJsonValue(l.rate) : CJsonValue(0)));
            f->setItem(nullptr, customField("Cgst Rate", o.inter ? CJsonValue(0) : money(l.rate * 50)));
            f->setItem(nullptr, customField("Sgst Rate", o.inter ? CJsonValue(0) : money(l.rate * 50)));
            f->setItem(nullptr, customField("hsn_code", l.hsn));
            f->setItem(nullptr, customField("warehouse_id", o.fba ? QStringLiteral("NA") : o.warehouse));
            f->setItem(nullptr, customField("seller_gstin", o.gstin));
            f->setItem(nullptr, customField("cashback", o.cashback ? "1" : "0"));
            if (o.cashback)
                f->setItem(nullptr, customField("Order_Value", money(l.selling())));
        }
        subs->setItem(nullptr, s);
    }
    return j;
}

CJsonPtr returnJson(const AggregatorData &g, const AggregatorChannel &c, const Order &o)
{
    const QDate creditDay = o.day.addDays(3);
    const QString cn = QStringLiteral("CN") + o.invoiceNumber.mid(3);
    const QList<ReturnedLine> returned = returnedLines(o);
    qint64 excl = 0, tax = 0;
    for (const ReturnedLine &r : returned) {
        excl += r.taxable + r.shipping;
        tax += r.tax;
    }
    // A Flipkart cashback comes back as a credit note of its own kind.
    const bool cashback = o.marketplace == 2 && o.number % 50 == 13;

    CJsonPtr j = CJson::create();
    j->setItem("reference_code", o.ref);
    j->setItem("order_date", o.orderDate());
    j->setItem("return_date", QDateTime(creditDay, QTime(11, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    j->setItem("invoice_date", o.invoiceDate());
    j->setItem("marketplace_invoice_num", o.marketplace == 3 ? o.invoiceNumber : o.mpInvoiceNumber);
    j->setItem("marketplace_credit_note_num", QStringLiteral("M") + cn);
    j->setItem("credit_note_number", cn);
    j->setItem("credit_note_date", QDateTime(creditDay, QTime(12, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    j->setItem("credit_note_amount", money(excl));
    j->setItem("credit_note_tax_amount", money(tax));
    j->setItem("order_type", o.b2b ? "B2B" : "B2C");
    j->setItem("return_type", isReturnToOrigin(o) ? "RTO" : "CUSTOMER_RETURN");
    if (o.b2b)
        j->setItem("buyer_gst", QString::fromLatin1(o.bill->code) + QStringLiteral("AAACB1234C1Z9"));
    if (c.ownAccount) {
        j->setItem("seller_gst", o.gstin);
        j->setItem("warehouseId", o.warehouse);
    }
    j->setItem("forward_shipment_customer_state_code", o.ship->code);
    j->setItem("forward_shipment_customer_state", o.ship->name);
    j->setItem("forward_shipment_billing_state_code", o.bill->code);
    j->setItem("forward_shipment_customer_city", o.ship->city);
    j->setItem("forward_shipment_customer_pin_code", o.ship->pin);
    j->setItem("forward_shipment_billing_city", o.bill->city);
    j->setItem("forward_shipment_billing_pin_code", o.bill->pin);
    j->setItem("forward_shipment_customer_name", o.customer);
    j->setItem("forward_shipment_customer_address_line_1", QStringLiteral("%1, Market Road").arg(10 + o.number));
    j->setItem("forward_shipment_customer_address_line_2", QStringLiteral("Near Clock Tower"));
    j->setItem("forward_shipment_billing_address_1", QStringLiteral("%1, Industrial Area").arg(20 + o.number));
    j->setItem("forward_shipment_billing_address_2", QStringLiteral("Phase 2"));
    CJsonPtr items = j->AddNewArray("items");
    for (const ReturnedLine &r : returned) {
        const Line &l = *r.line;
        CJsonPtr it = CJson::create();
        it->setItem("suborder_num", l.suborderNum);
        it->setItem("sku", l.sku);
        it->setItem("returned_item_quantity", r.qty);
        it->setItem("credit_note_total_item_excluding_tax", money(r.taxable + r.shipping));
        it->setItem("credit_note_total_item_tax", money(r.tax));
        if (c.ownAccount)
            it->setItem("item_tax_rate", l.rate);
        if (o.marketplace != 3) {
            CJsonPtr meta = it->AddNewObject("meta");
            if (o.marketplace == 1) {
                meta->setItem("Igst Tax", money(o.inter ? r.tax : 0));
                meta->setItem("Cgst Tax", money(o.inter ? 0 : r.tax / 2));
                meta->setItem("total_tax_amount", money(r.tax));
            } else {
                const qint64 cgst = o.inter ? 0 : r.tax / 2;
                meta->setItem("Igst Amount", money(o.inter ? r.tax : 0));
                meta->setItem("Cgst Amount", money(cgst));
                meta->setItem("Sgst Amount", money(o.inter ? 0 : r.tax - cgst));
                meta->setItem("Igst Rate", o.inter ? CJsonValue(l.rate) : CJsonValue(0));
                meta->setItem("Cgst Rate", o.inter ? CJsonValue(0) : money(l.rate * 50));
                meta->setItem("Sgst Rate", o.inter ? CJsonValue(0) : money(l.rate * 50));
                meta->setItem("HSN Code", l.hsn);
                meta->setItem("cashback", cashback ? "1" : "0");
                if (cashback)
                    meta->setItem("Return_Value", money(-r.selling()));
            }
            meta->setItem("warehouse_id", o.warehouse);
            meta->setItem("seller_gstin", o.gstin);
        }
        items->setItem(nullptr, it);
    }
    return j;
}

QString paymentId(const AggregatorChannel &c, QDate day)
{
    return QStringLiteral("P") + day.toString(QStringLiteral("yyyyMMdd")) + u'-' + channelTag(c);
}

// One "Expenses" object: flat, names without commas or colons, values positive numbers.
struct Expenses
{
    CJsonPtr json = CJson::create();
    qint64 sum = 0;
    void add(const char *name, qint64 paise)
    {
        json->setItem(name, money(paise));
        sum += paise;
    }
};

CJsonPtr settlementLine(const Order &o, const Line &l, const char *description, qint64 received)
{
    CJsonPtr j = CJson::create();
    j->setItem("Order ID", o.ref);
    j->setItem("Order Date", o.orderDate());
    j->setItem("Suborder Num", l.suborderNum);
    j->setItem("Amount Description", description);
    j->setItem("Amount Received", money(received));
    return j;
}

CJsonPtr settlementLevelLine(const QString &description, qint64 received)
{
    CJsonPtr j = CJson::create();
    j->setItem("Order ID", "");
    j->setItem("Order Date", "");
    j->setItem("Suborder Num", "");
    j->setItem("Amount Description", description);
    j->setItem("Amount Received", money(received));
    return j;
}

// The fees of one sold line, with TCS on the taxable value and TDS on the whole.
Expenses lineExpenses(const Order &o, const Line &l)
{
    Expenses e;
    const qint64 sale = l.selling();
    const qint64 commission = share(sale, 80);
    switch (o.marketplace) {
    case 1:
        e.add("Commission Fee", commission);
        e.add("Commission Fee IGST", share(commission, 180));
        e.add("Fixed Closing Fee", 2000);
        if (o.fba) {
            e.add("FBA Pick & Pack Fee", 1500);
            e.add("FBA Weight Handling Fee", 3500);
        } else {
            e.add("Shipping Fee", 4500);
        }
        if (o.inter) {
            e.add("TCS IGST", share(l.taxable, 10));
        } else {
            e.add("TCS CGST", share(l.taxable, 5));
            e.add("TCS SGST", share(l.taxable, 5));
        }
        e.add("TDS", share(sale, 1));
        break;
    case 2:
        e.add("Commission (Rs.)", commission);
        e.add("Commission IGST (Rs.)", share(commission, 180));
        e.add("Closing Fee (Rs.)", 2000);
        if (o.fba)
            e.add("Pick-Pack Fee (Rs.)", 1500);
        else
            e.add("Shipping Fee (Rs.)", 4500);
        e.add("Payment Gateway Fee (Rs.)", share(sale, 20));
        e.add("TCS IGST (Rs.)", share(l.taxable, 10));
        e.add("TDS (Rs.)", share(sale, 1));
        break;
    default:
        e.add("Payment Gateway Fee", share(sale, 20));
        e.add("TDS", share(sale, 1));
    }
    return e;
}

void addSettledLines(const Order &o, QList<CJsonPtr> &lines)
{
    // Refunds are what the return credited: whole lines, or the piece of a partial return.
    const QList<ReturnedLine> returnedList = returnedLines(o);
    auto refundOf = [&](const Line &l) {
        for (const ReturnedLine &r : returnedList)
            if (r.line == &l)
                return r.selling();
        return qint64(0);
    };
    for (const Line &l : o.lines) {
        const qint64 sale = l.selling();
        const qint64 refunded = refundOf(l);
        const Expenses e = lineExpenses(o, l);
        if (o.marketplace == 2) {
            const qint64 refund = refunded;
            const qint64 protection = o.number % 7 == 2 ? 1000 : 0;
            CJsonPtr line = settlementLine(o, l, "Sale", sale - refund + protection - e.sum);
            CJsonPtr t = line->AddNewObject("Flipkart Transactions");
            t->setItem("Sale Amount (Rs.)", money(sale));
            t->setItem("Refund (Rs.)", money(-refund));
            t->setItem("Total Offer Amount (Rs.)", money(0));
            t->setItem("My share (Rs.)", money(0));
            t->setItem("Customer Add-ons Amount (Rs.)", money(0));
            t->setItem("Offer Adjustments (Rs.)", money(0));
            t->setItem("Protection Fund (Rs.)", money(protection));
            line->setItem("Expenses", e.json);
            lines.append(line);
            if (o.number % 20 == 11)
                lines.append(settlementLine(o, l, "MP-Rebate", 1500));
        } else {
            CJsonPtr line = settlementLine(o, l, "Order", sale - e.sum);
            line->setItem("Item Amount", money(sale));
            line->setItem("Expenses", e.json);
            lines.append(line);
            if (refunded != 0) {
                CJsonPtr refund = settlementLine(o, l, "Refund", -refunded);
                refund->setItem("Item Amount", money(refunded));
                refund->setItem("Expenses", CJson::create());
                lines.append(refund);
            }
        }
    }
}

QList<CJsonPtr> linesOf(const AggregatorData &g, const AggregatorChannel &c, QDate payDay)
{
    QList<CJsonPtr> lines;
    for (QDate day = payDay.addDays(-13); day <= payDay.addDays(-7); day = day.addDays(1)) {
        for (int n = 0; n < g.ordersPerDay; ++n) {
            const Order o = makeOrder(g, c, day, n);
            if (o.status != 9)
                addSettledLines(o, lines);
        }
    }
    switch (c.marketplace()) {
    case 1:
        lines.append(settlementLevelLine(QStringLiteral("Previous Reserve Amount Balance"), 50000));
        lines.append(settlementLevelLine(QStringLiteral("Current Reserve Amount"), -50000));
        lines.append(settlementLevelLine(QStringLiteral("Payable to Amazon"), -20000));
        lines.append(settlementLevelLine(QStringLiteral("Storage Fee"), -6000));
        lines.append(settlementLevelLine(QString(), -2500));
        break;
    case 2:
        lines.append(settlementLevelLine(QStringLiteral("Ads Service Fee"), -15000));
        break;
    default:
        break;
    }
    return lines;
}

qint64 paise(const CJsonValue &v)
{
    return qRound64(v.toDouble() * 100.0);
}

} // namespace

int AggregatorChannel::marketplace() const
{
    switch (eeMarketplaceId) {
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
        return eeMarketplaceId >= 170 && eeMarketplaceId <= 180 ? 3 : 1;
    }
}

QList<CJsonPtr> AggregatorData::orders(const AggregatorChannel &channel, QDate from, QDate to, bool statusFilter) const
{
    QList<CJsonPtr> rows;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1)) {
        for (int n = 0; n < ordersPerDay; ++n) {
            const Order o = makeOrder(*this, channel, day, n);
            if (statusFilter && o.status != 7 && o.status != 10)
                continue;
            rows.append(orderJson(*this, channel, o));
        }
    }
    return rows;
}

QList<CJsonPtr> AggregatorData::returns(const AggregatorChannel &channel, QDate from, QDate to) const
{
    QList<CJsonPtr> rows;
    for (QDate day = from.addDays(-3); day.isValid() && day <= to.addDays(-3); day = day.addDays(1)) {
        for (int n = 0; n < ordersPerDay; ++n) {
            if (!isReturned(n))
                continue;
            const Order o = makeOrder(*this, channel, day, n);
            if (o.status != 9)
                rows.append(returnJson(*this, channel, o));
        }
    }
    return rows;
}

QList<CJsonPtr> AggregatorData::settlementSummaries(const AggregatorChannel &channel, QDate from, QDate to) const
{
    QList<CJsonPtr> rows;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1)) {
        if (!isPaymentDay(day))
            continue;
        qint64 total = 0;
        for (const CJsonPtr &line : linesOf(*this, channel, day))
            total += paise(line->Item("Amount Received"));
        CJsonPtr s = CJson::create();
        s->setItem("payment_date", QDateTime(day, QTime(9, 30)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        s->setItem("settlement_number", QStringLiteral("STL") + day.toString(QStringLiteral("yyyyMMdd")) + channelTag(channel));
        s->setItem("payment_id", paymentId(channel, day));
        s->setItem("transferred_amount", money(total));
        s->setItem("marketplace_id", channel.eeMarketplaceId);
        s->setItem("currency", "INR");
        rows.append(s);
    }
    return rows;
}

std::optional<QList<CJsonPtr>> AggregatorData::settlementLines(const AggregatorChannel &channel,
                                                               const QString &id) const
{
    // "P" + yyyyMMdd + "-" + the channel's tag
    const QDate day = QDate::fromString(id.mid(1, 8), QStringLiteral("yyyyMMdd"));
    if (!day.isValid() || !isPaymentDay(day) || paymentId(channel, day) != id)
        return std::nullopt;
    return linesOf(*this, channel, day);
}

} // namespace vendora::makerweb
