#pragma once

// A sample company of three financial years (2022 to 2024, the last open) on each server, with an Amazon and
// a Flipkart link, the add-on's tables in every year, the stand-in maker services for the reports' usage
// tracking, and orders of the stand-in aggregator posted as the posting screen posts them: built by the order
// builder, written as voucher XML, posted by the host's voucher service and recorded in the posted-order
// store, each in the database of its own year.

#include "vouchers/voucher_fixture.h"

#include "recordxml/rep_opt_defaults.h"
#include "reports/report_classes.h"
#include "services/aggregator_requests.h"
#include "reports/scr_reps.h"
#include "store/posted_orders.h"
#include "vouchers/order_builder.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"

#include "makerweb/aggregator_data.h"
#include "support/addon_tables.h"
#include "support/maker_services.h"
#include "tavo/report_engine.h"

namespace vendora::test {

// The answers of the options screen for the period of the three years (options 4 and 5).
inline QMap<qint16, QString> threeYears()
{
    return {{4, QStringLiteral("01-04-2022")}, {5, QStringLiteral("31-03-2025")}};
}

// Answers with more answers of their own.
inline QMap<qint16, QString> with(QMap<qint16, QString> base, std::initializer_list<std::pair<qint16, QString>> more)
{
    for (const auto &[id, v] : more)
        base.insert(id, v);
    return base;
}

class ReportCompany : public VoucherCompany
{
protected:
    static constexpr qint16 Amazon = 8, Flipkart = 2;

    standin::SampleCompanyOptions options() const override
    {
        standin::SampleCompanyOptions o;
        o.years = {2022, 2023, 2024};
        o.openYear = 2024;
        return o;
    }

    void SetUp() override
    {
        VoucherCompany::SetUp();
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
        maker = std::make_unique<MakerServicesOnLoopback>();
        ws().gEEAccDet.EE_EmailID = QStringLiteral("ee@example.in");
        data.sellerGstin = co().company->GSTNo();
        for (qint16 id : {Amazon, Flipkart})
            link(id);
        mapMasters();
    }

    void TearDown() override
    {
        maker.reset();
        VoucherCompany::TearDown();
    }

    standin::ReportEngineScript &engine() { return co().app->reports(); }

    // The link of an aggregator channel in the current links, as linking leaves it.
    udtEEMPDet link(qint16 eeMarketplaceId)
    {
        udtEEMPDet l;
        l.EEMarketplaceID = eeMarketplaceId;
        l.Marketplace = CCommonFunctions::GetMarketplaceFromEEMarketplaceID(eeMarketplaceId);
        l.Nickname = l.Marketplace == MarketplaceCode::Amazon ? QStringLiteral("Amazon Store") : QStringLiteral("Flipkart Store");
        l.Loc_LocationID = QStringLiteral("lc%1").arg(eeMarketplaceId);
        if (!ws().gMarketplaces->Exists(QString::number(eeMarketplaceId)))
            ws().gMarketplaces->Add(l, QString::number(eeMarketplaceId));
        return l;
    }

    udtMPConfig configOf(qint16 eeMarketplaceId)
    {
        const udtEEMPDet l = ws().gMarketplaces->Item(QString::number(eeMarketplaceId));
        udtMPConfig c = configFor(l.Marketplace);
        c.EEMarketplaceID = l.EEMarketplaceID;
        c.LocationKey = l.Loc_LocationID;
        c.MCType = 1;
        c.ShippingMasterCode = Seed::Freight;
        return c;
    }

    // The host items and material centres the aggregator's SKUs and warehouses are mapped to, in the host's
    // mapping table, read back as the posting screen reads them.
    void mapMasters()
    {
        static const std::pair<const char *, qint32> skus[] = {
            {"TSHIRT-BLK-M", 501}, {"TSHIRT-WHT-L", 501}, {"MUG-CER-350", 503}, {"BOTTLE-STL-1L", 503},
            {"BAG-JUTE-SM", 501},  {"LAMP-LED-DESK", 502}, {"CABLE-USBC-1M", 502}, {"NOTEBOOK-A5", 501}};
        Collection<udtEEItemData> wanted;
        for (const auto &[sku, code] : skus) {
            exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 6, '%1', %2)").arg(QLatin1String(sku)).arg(code));
            udtEEItemData item;
            item.Name = QString::fromLatin1(sku);
            wanted.Add(item);
        }
        exec(QStringLiteral("INSERT INTO tran10 (rectype, i1, c1, mastercode1) VALUES (29, 11, 'WH1', 3), (29, 11, 'WH2', 4)"));
        Collection<QString> warehouses;
        warehouses.Add(QStringLiteral("WH1"));
        warehouses.Add(QStringLiteral("WH2"));
        CCommonFunctions::RemoveMastersPresentInTAVO(MasterType::Item, wanted, items);
        CCommonFunctions::RemoveMastersPresentInTAVO(MasterType::MaterialCentre, warehouses, mcs);
    }

    // The channel's orders of a day.
    QList<CJsonPtr> ordersOf(qint16 eeMarketplaceId, QDate dayOfOrders, int perDay)
    {
        makerweb::AggregatorChannel ch;
        ch.eeMarketplaceId = eeMarketplaceId;
        ch.locationKey = QStringLiteral("lc%1").arg(eeMarketplaceId);
        data.ordersPerDay = perDay;
        return data.orders(ch, dayOfOrders, dayOfOrders, false);
    }

    // Builds, writes and posts the record in the database of its voucher's year, and records it; the open
    // year's database is current again afterwards. Returns the voucher code.
    qint32 postRecord(const udtEEInvVchData &v, const udtMPConfig &c, const QString &json, qint16 year)
    {
        dao::DatabasePtr db;
        dao::ConnectionPtr conn;
        host::COtherServices &other = ws().otherServices();
        other.SaveCurrentDB(db, conn);
        if (year != co().core->openYear())
            other.ChangeDB(year);
        const QString xml = CCommonFunctions::GetInvVchUDT2XML(v, c, 1);
        QString err;
        qint32 code = 0;
        const bool saved = ws().gHostUI->SaveVchFromXML(v.VchType, xml, err, false, 5, code, 13);
        EXPECT_TRUE(saved) << str(err);
        if (saved)
            store::recordPostedVoucher(v, c, json, code);
        other.RestoreCurrentDB(db, conn);
        return code;
    }

    // A downloaded order posted as a sale; its record is kept for a return of it.
    udtEEInvVchData postOrder(const CJsonPtr &order, qint16 eeMarketplaceId, qint16 year)
    {
        const udtMPConfig c = configOf(eeMarketplaceId);
        const QString json = order->JSON();
        udtEEInvVchData v = CCommonFunctions::JSON2VchData4Order(json, items, mcs, c);
        postRecord(v, c, json, year);
        return v;
    }

    // A sale return of the first line of a posted sale, credited on the day given: the sale's record turned
    // into the return the marketplace's credit note makes of it.
    void postReturn(const udtEEInvVchData &sale, qint16 eeMarketplaceId, const QDateTime &day, qint16 year)
    {
        const udtMPConfig c = configOf(eeMarketplaceId);
        udtEEInvVchData r = sale;
        r.VchType = VchType::SaleReturn;
        r.VchSeries = vouchers::seriesText(sale.IsB2B ? c.B2BReturnVchSeriesCode : c.B2CReturnVchSeriesCode);
        r.ReturnDate = day;
        r.MPCrNoteNo = QStringLiteral("CN-") + sale.MPInvNo;
        r.MPCrNoteDate = day;
        r.OrgSalePurcDet.VchNo = sale.MPInvNo;
        r.OrgSalePurcDet.VchDate = sale.MPInvDate;
        Collection<udtEEItemData> first;
        first.Add(sale.ItemDataEntries.Item(1));
        r.ItemDataEntries = first;
        r.BSDataEntries = Collection<udtEEBSData>();
        r.OrgSalePurcDet.TaxableAmt = first.Item(1).TaxableAmt;
        r.OrgSalePurcDet.TaxAmt = first.Item(1).TaxAmt;
        r.OrgSalePurcDet.TaxAmt1 = first.Item(1).TaxAmt1;
        postRecord(r, c, QStringLiteral("{}"), year);
    }

    // Sales of both accounts in each year (some of several items), and a sale return of the first line of the
    // first sale of the last year, credited four days after it.
    void postSampleOrders()
    {
        struct Day
        {
            qint16 channel;
            QDate day;
            int orders;
        };
        const Day days[] = {{Amazon, QDate(2022, 5, 10), 3}, {Flipkart, QDate(2022, 5, 11), 2}, {Amazon, QDate(2023, 6, 12), 2},
                            {Flipkart, QDate(2023, 6, 13), 2}, {Amazon, QDate(2024, 7, 15), 3}, {Flipkart, QDate(2024, 7, 16), 2}};
        udtEEInvVchData firstSale;
        for (const Day &d : days) {
            const qint16 year = qint16(d.day.month() >= 4 ? d.day.year() : d.day.year() - 1);
            for (const CJsonPtr &o : ordersOf(d.channel, d.day, d.orders)) {
                const udtEEInvVchData sale = postOrder(o, d.channel, year);
                if (d.day == QDate(2024, 7, 15) && firstSale.OrderID.isEmpty())
                    firstSale = sale;
            }
        }
        postReturn(firstSale, Amazon, day(2024, 7, 19), 2024);
    }

    // The menu's List of Orders with the options screen's answers; what its report screen showed.
    standin::ReportScreenShown fromMenu(QMap<qint16, QString> answers, QList<standin::ReportScreenAction> actions = {})
    {
        engine().answerOptions({std::move(answers), true});
        if (!actions.isEmpty())
            engine().actOnReport(std::move(actions));
        ScrReps::ShowOrdersListingRep();
        EXPECT_EQ(engine().reportScreens.size(), 1);
        return engine().reportScreens.value(0);
    }

    std::unique_ptr<MakerServicesOnLoopback> maker; // for the usage tracking of the reports
    makerweb::AggregatorData data;
    Collection<QString> items, mcs;
};

// The same company with the sample orders of the three years posted.
class ReportCompanyWithOrders : public ReportCompany
{
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        if (!HasFatalFailure())
            postSampleOrders();
    }
};

} // namespace vendora::test
