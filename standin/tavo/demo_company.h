#pragma once

#include "records/config_records.h"
#include "runtime/collection.h"
#include "services/cjson.h"

#include <QList>
#include <QMap>
#include <QString>

namespace vendora::standin {

class SampleCompany;

struct DemoCompanyOptions
{
    // The address the add-on's account is registered with.
    QString emailID = QStringLiteral("owner@sampletraders.in");
    // Days of orders posted in each financial year, from 10 June of the year it starts in.
    int orderDays = 2;
};

// What the demo company was given.
struct DemoCompanySeed
{
    qint32 uid = 0;
    QList<udtEEMPDet> links;
    // The vouchers posted, by financial year.
    QMap<qint16, int> posted;
};

// Makes a new company the demo company, as a user would through the add-on: the add-on's tables in every
// financial year (the data-version upgrade), the add-on's account registered at the maker services that
// the add-on's settings name, an Amazon and a Flipkart account linked to it (the aggregator account, its
// location, the credentials and the seller's OAuth consent, followed in place of a browser), an order
// configuration for each link, and in each financial year the orders of a few days downloaded through the
// relay, their SKUs and warehouses mapped on the host's mapping screen, built, written as voucher XML,
// posted through the host's voucher service and recorded in the add-on's store. Every row comes from the
// add-on's and the host's own code; the maker services hold the account and its links afterwards, so the
// two agree. Uses the working state (reset again at the end, also after a failure); raises RuntimeError
// with what failed. The company must be new: the maker services must not know the address yet.
DemoCompanySeed seedDemoCompany(SampleCompany &company, const DemoCompanyOptions &options = {});

// An order configuration of an account of the marketplace over the sample company (as the order
// configuration screen would save it): its sales, return, order, debit and credit note series, its local and
// central sale types, Main Store, the marketplace's receivable account (Cash for others), Sundry Debtors, and
// the order's ids kept in the voucher's optional fields 1 to 3 and the item descriptions 1 and 2. The
// account's id, nickname and location are left for the caller.
udtMPConfig sampleOrderConfig(qint16 marketplace);

// What the download screen does before posting the orders: the SKUs of their lines and their warehouses
// that the company does not know go to the host's mapping screen, answered here as the demo's user would
// (T-shirts, bags and notebooks to Cotton T-Shirt, mugs and bottles to Steel Bottle, lamps and cables to USB
// Cable; WH2 to Mumbai Warehouse, any other warehouse to Main Store), and the mappings come back into the
// two collections the order builder reads. Raises when the screen maps nothing.
void mapOrderMasters(SampleCompany &company, const QList<CJsonPtr> &orders, const udtMPConfig &config,
                     Collection<QString> &items, Collection<QString> &centres);

// Brings the add-on's tables up to the current data version in every financial year of the company, as
// the upgrade does when the company is first opened in each year, on the working state activated over the
// company; the open year is the current one again afterwards. Raises with the upgrade's error text.
void upgradeEveryYear(SampleCompany &company);

} // namespace vendora::standin
