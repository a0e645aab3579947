#pragma once

#include "records/config_records.h"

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

// Brings the add-on's tables up to the current data version in every financial year of the company, as
// the upgrade does when the company is first opened in each year, on the working state activated over the
// company; the open year is the current one again afterwards. Raises with the upgrade's error text.
void upgradeEveryYear(SampleCompany &company);

} // namespace vendora::standin
