// End to end on both servers: orders of the stand-in aggregator, fetched page by page through the maker
// service, mapped on the stand-in host's mapping screen, built into voucher records, written as voucher XML,
// posted by the stand-in host's voucher service and recorded in the posted-order store.

#include "voucher_fixture.h"

#include "recordxml/udt2xml.h"
#include "services/aggregator_requests.h"
#include "services/aggregator_jwt.h"
#include "store/posted_orders.h"
#include "vouchers/note_builders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"
#include "vouchers/return_builder.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"

#include "makerweb/account_codes.h"
#include "makerweb/aggregator_codes.h"
#include "makerweb/server.h"
#include "support/addon_tables.h"
#include "support/aggregator_link.h"
#include "support/test_settings.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

class PostingEndToEnd : public VoucherCompany
{
protected:
    makerweb::Server server;
    std::shared_ptr<makerweb::AccountStore> store;
    std::shared_ptr<makerweb::AggregatorStandin> agg;
    TestSettings settings;
    qint32 uid = 0;

    void SetUp() override
    {
        VoucherCompany::SetUp();
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
        server.start();
        store = makerweb::installAccountCodes(server);
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath));
        settings.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("20000"));
        settings.set("VENDORA_AGGREGATOR_MASTEREMAIL", QStringLiteral("master@maker.test"));
        settings.set("VENDORA_AGGREGATOR_MAILDOMAIN", QStringLiteral("maker.test"));
        services::reloadServiceSettings();
        agg = makerweb::installAggregatorCodes(server, store);
        // The seller is the sample company, in Delhi.
        agg->data().sellerGstin = co().company->GSTNo();
        agg->data().ordersPerDay = 10;

        uid = test::storedWorkingAccount(*store, co().company->CompName());
    }

    void TearDown() override
    {
        server.stop();
        settings.restore();
        VoucherCompany::TearDown();
    }

    udtEEMPDet link(qint16 eeMarketplaceId) { return storedLinkWithToken(*store, uid, eeMarketplaceId); }

    // Every order (or return, by its credit-note date) of the period, page by page.
    QList<CJsonPtr> orders(const udtEEMPDet &l, const QDateTime &from, const QDateTime &to,
                           services::PageKind kind = services::PageKind::Orders)
    {
        QList<CJsonPtr> found;
        services::AggregatorPager pager(kind);
        QString err;
        const bool ok = pager.run(
            [&](const QString &next, QString &json, QString &e) {
                return kind == services::PageKind::Returns ? CF::GetAllReturns(from, to, l, json, e, next)
                                                           : CF::GetAllOrders(from, to, l, json, e, next);
            },
            [&](const CJson &reply) {
                // The rows are the first member of "data", whatever its name.
                const CJsonPtr data = reply.Item("data").toObject();
                const CJsonPtr list = data && !data->IsArray() ? data->Item(1).toObject() : CJsonPtr();
                for (qint32 i = 1; list && i <= list->Count(); ++i)
                    found.append(list->Item(i).toObject());
            },
            err);
        EXPECT_TRUE(ok) << str(err);
        return found;
    }

    udtMPConfig configOf(const udtEEMPDet &l)
    {
        udtMPConfig c = configFor(l.Marketplace);
        c.EEMarketplaceID = l.EEMarketplaceID;
        c.LocationKey = l.Loc_LocationID;
        c.MCType = 1;
        c.ShippingMasterCode = Seed::Freight;
        return c;
    }

    // What the download screen does before posting: the SKUs and warehouses the host does not know go to
    // its mapping screen, and the mappings come back into the collections.
    void mapMasters(const QList<CJsonPtr> &downloaded, const udtMPConfig &c, Collection<QString> &items, Collection<QString> &mcs)
    {
        try {
            standin::mapOrderMasters(co(), downloaded, c, items, mcs);
        } catch (const RuntimeError &e) {
            FAIL() << str(e.description());
        }
    }

    // Builds, writes and posts one order (kind 9) or return (3) as the posting screen does, a Flipkart one
    // flagged as cashback as a debit or credit note when the configuration keeps them; on success records it.
    bool post(const CJsonPtr &doc, const Collection<QString> &items, const Collection<QString> &mcs,
              const udtMPConfig &c, qint32 &code, QString &err, qint16 kind = VchType::Sale, udtEEInvVchData *built = nullptr)
    {
        const QString json = doc->JSON();
        const bool note = c.CashbackRequired && c.Marketplace == MarketplaceCode::Flipkart && CF::GetCashbackFromVchJSON(json, kind);
        const bool order = kind == VchType::Sale;
        const udtEEInvVchData v = note ? (order ? CF::JSON2VchData4DRNOte(json, items, mcs, c) : CF::JSON2VchData4CRNote(json, items, mcs, c))
                                       : (order ? CF::JSON2VchData4Order(json, items, mcs, c) : CF::JSON2VchData4Return(json, items, mcs, c));
        const QString xml = note ? CF::GetInvVchUDT2XML4DRCRNote(v, c, 1) : CF::GetInvVchUDT2XML(v, c, 1);
        if (built)
            *built = v;
        code = 0;
        if (!ws().gHostUI->SaveVchFromXML(v.VchType, xml, err, false, 5, code, 13))
            return false;
        store::recordPostedVoucher(v, c, json, code);
        return true;
    }

    // The rows of the tables a posting writes, counted.
    QString counts()
    {
        QStringList c;
        for (const char *t : {"tran1", "tran2", "billingdet", "vchgstsumitemwise", "externaldata", "ecomorderheader", "ecomorderbody"})
            c << QString::number(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))));
        return c.join(QLatin1Char(' '));
    }
};

TEST_P(PostingEndToEnd, OrdersArePostedRecordedAndFoundAgain)
{
    struct Channel
    {
        const char *name;
        qint16 id;
    };
    for (const Channel &ch : {Channel{"Amazon", 8}, Channel{"Flipkart", 2}, Channel{"Shopify", 26}}) {
        SCOPED_TRACE(ch.name);
        const udtEEMPDet l = link(ch.id);
        const udtMPConfig c = configOf(l);
        const QList<CJsonPtr> downloaded = orders(l, day(2024, 6, 10), day(2024, 6, 14));
        ASSERT_EQ(downloaded.size(), 50); // 10 a day
        Collection<QString> items, mcs;
        mapMasters(downloaded, c, items, mcs);
        ASSERT_FALSE(HasFatalFailure());

        const qint16 type = c.Marketplace == MarketplaceCode::Shopify ? VchType::SaleOrder : VchType::Sale;
        int cashback = 0;
        const vouchers::LookupMemo pass; // one posting pass per channel, as the download screen runs it
        for (const CJsonPtr &o : downloaded) {
            const QString ref = vouchers::textOf(o, QStringLiteral("reference_code"));
            SCOPED_TRACE(str(ref));
            const QString inv = type == VchType::SaleOrder ? vouchers::textOf(o, QStringLiteral("invoice_number"))
                                                           : vouchers::textOf(o, QStringLiteral("marketplace_invoice_num"));
            udtEEVchDet found;
            ASSERT_FALSE(CF::CheckIfVchExists(ref, inv, type, found, l.EEMarketplaceID, l.Loc_LocationID));
            qint32 code = 0;
            QString err;
            ASSERT_TRUE(post(o, items, mcs, c, code, err)) << str(err);

            // The host's voucher: the order's amount, its lines under their ids, marked as external.
            const bool cancelled = vouchers::textOf(o, QStringLiteral("order_status_id")) == u"9";
            const qint32 lines = vouchers::linesOf(o, VchType::Sale)->Count();
            EXPECT_EQ(rows(QStringLiteral("SELECT vchtype, ecomorderid, external FROM tran1 WHERE vchcode = %1").arg(code)),
                      QStringList{QStringLiteral("%1 | %2 | 1").arg(type).arg(ref)});
            if (!cancelled) {
                EXPECT_NEAR(db().OpenRecordset(QStringLiteral("SELECT vchamtbasecur FROM tran1 WHERE vchcode = %1").arg(code))
                                ->Fields(0).toDouble(),
                            vouchers::numberOf(vouchers::textOf(o, QStringLiteral("total_amount"))), 0.005);
            }
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tran2 WHERE vchcode = %1 AND rectype IN (2, 4) AND ecomorderitemid "
                                            "LIKE '%2-%%'")
                                 .arg(code)
                                 .arg(ref)),
                      cancelled ? 0 : lines);
            // The store's rows.
            EXPECT_EQ(rows(QStringLiteral("SELECT orderid, mpinvno, eemarketplaceid, locationkey FROM ecomorderheader WHERE vchcode = %1")
                               .arg(code)),
                      QStringList{QStringLiteral("%1 | %2 | %3 | %4").arg(ref, inv,
                                                                          QString::number(l.EEMarketplaceID), l.Loc_LocationID)});
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomorderbody WHERE vchcode = %1").arg(code)), lines);
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM externaldata WHERE keytype = 1 AND keycode = %1").arg(code)), 1);

            // The same order again is found; a cashback note of it is not.
            ASSERT_TRUE(CF::CheckIfVchExists(ref, inv, type, found, l.EEMarketplaceID, l.Loc_LocationID));
            EXPECT_EQ(found.VchCode, code);
            EXPECT_FALSE(CF::CheckIfVchExists(ref, inv, VchType::DebitNote, found, l.EEMarketplaceID, l.Loc_LocationID));
            if (CF::GetCashbackFromVchJSON(o->JSON(), VchType::Sale))
                ++cashback;
        }
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ecomorderheader WHERE eemarketplaceid = %1").arg(l.EEMarketplaceID)), 50);
        if (c.Marketplace == MarketplaceCode::Flipkart) {
            EXPECT_GT(cashback, 0); // the shapes include cashback orders
        }
    }
}

TEST_P(PostingEndToEnd, ARefusedVoucherLeavesNoRowAnywhere)
{
    const udtEEMPDet l = link(8);
    const udtMPConfig c = configOf(l);
    const QList<CJsonPtr> downloaded = orders(l, day(2024, 6, 10), day(2024, 6, 10));
    ASSERT_FALSE(downloaded.isEmpty());
    // Nothing mapped: the warehouse and the SKUs are no masters of the company, and the host refuses the voucher.
    const QString before = counts();
    qint32 code = 0;
    QString err;
    EXPECT_FALSE(post(downloaded.first(), Collection<QString>(), Collection<QString>(), c, code, err));
    EXPECT_TRUE(err.endsWith(QStringLiteral("' does not exist."))) << str(err);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(str(counts()), str(before));
    udtEEVchDet found;
    EXPECT_FALSE(CF::CheckIfVchExists(vouchers::textOf(downloaded.first(), QStringLiteral("reference_code")),
                                      vouchers::textOf(downloaded.first(), QStringLiteral("marketplace_invoice_num")), VchType::Sale,
                                      found, l.EEMarketplaceID, l.Loc_LocationID));
}

TEST_P(PostingEndToEnd, ReturnsArePostedAgainstTheirSales)
{
    // Enough orders a day for partial returns, returns to origin and Flipkart's cashback returns.
    agg->data().ordersPerDay = 20;
    int partial = 0, toOrigin = 0;
    for (qint16 id : {qint16(8), qint16(2)}) {
        SCOPED_TRACE(id);
        const udtEEMPDet l = link(id);
        udtMPConfig c = configOf(l);
        c.CashbackRequired = true;
        const QList<CJsonPtr> sold = orders(l, day(2024, 6, 10), day(2024, 6, 14));
        ASSERT_EQ(sold.size(), 100);
        Collection<QString> items, mcs;
        mapMasters(sold, c, items, mcs);
        ASSERT_FALSE(HasFatalFailure());
        for (const char *warehouse : {"WH1", "WH2"})
            if (!mcs.Exists(QLatin1String(warehouse)))
                mcs.Add(QLatin1String(warehouse) == u"WH2" ? QStringLiteral("Mumbai Warehouse") : QStringLiteral("Main Store"),
                        QLatin1String(warehouse));

        const vouchers::LookupMemo pass;
        QHash<QString, CJsonPtr> orderOf;
        for (const CJsonPtr &o : sold) {
            orderOf.insert(vouchers::textOf(o, QStringLiteral("reference_code")), o);
            qint32 code = 0;
            QString err;
            ASSERT_TRUE(post(o, items, mcs, c, code, err)) << str(err);
        }

        // The returns of those orders, by the credit notes' dates three days later.
        const QList<CJsonPtr> returned = orders(l, day(2024, 6, 13), day(2024, 6, 17), services::PageKind::Returns);
        ASSERT_EQ(returned.size(), 10);
        int creditNotes = 0;
        for (const CJsonPtr &r : returned) {
            const QString ref = vouchers::textOf(r, QStringLiteral("reference_code"));
            SCOPED_TRACE(str(ref));
            const CJsonPtr order = orderOf.value(ref);
            ASSERT_TRUE(order);
            qint32 code = 0;
            QString err;
            udtEEInvVchData v;
            ASSERT_TRUE(post(r, items, mcs, c, code, err, VchType::SaleReturn, &v)) << str(err);
            const bool cashback = v.VchType == VchType::CreditNote;

            // Tied to the sale posted for its order: that voucher's code, number and amounts.
            udtEEVchDet sale;
            ASSERT_TRUE(CF::CheckIfVchExists(ref, v.MPInvNo, VchType::Sale, sale, l.EEMarketplaceID, l.Loc_LocationID));
            EXPECT_EQ(v.OrgSalePurcDet.VchCode, sale.VchCode);
            EXPECT_EQ(str(v.OrgSalePurcDet.VchNo), str(sale.VchNo));
            EXPECT_NEAR(v.OrgSalePurcDet.TaxableAmt + v.OrgSalePurcDet.TaxAmt + v.OrgSalePurcDet.TaxAmt1,
                        vouchers::numberOf(vouchers::textOf(order, QStringLiteral("total_amount"))), 0.011);
            // The return is found again as what it was posted as, and only so.
            udtEEVchDet found;
            EXPECT_TRUE(CF::CheckIfVchExists(ref, v.MPCrNoteNo, v.VchType, found, l.EEMarketplaceID, l.Loc_LocationID));
            EXPECT_EQ(found.VchCode, code);
            EXPECT_FALSE(CF::CheckIfVchExists(ref, v.MPCrNoteNo, cashback ? VchType::SaleReturn : VchType::CreditNote, found,
                                              l.EEMarketplaceID, l.Loc_LocationID));
            if (cashback) {
                ++creditNotes;
                continue;
            }
            // The credit note's amounts, line by line, as the host stored them.
            const double credited = vouchers::numberOf(vouchers::textOf(r, QStringLiteral("credit_note_amount")))
                                    + vouchers::numberOf(vouchers::textOf(r, QStringLiteral("credit_note_tax_amount")));
            EXPECT_NEAR(db().OpenRecordset(QStringLiteral("SELECT vchamtbasecur FROM tran1 WHERE vchcode = %1").arg(code))->Fields(0).toDouble(),
                        credited, 0.005);
            if (v.ItemDataEntries.Count() < vouchers::linesOf(order, VchType::Sale)->Count())
                ++partial;
            if (vouchers::textOf(r, QStringLiteral("return_type")) == u"RTO")
                ++toOrigin;
        }
        if (c.Marketplace == MarketplaceCode::Flipkart) {
            EXPECT_GT(creditNotes, 0);
        }
    }
    EXPECT_GT(partial, 0);
    EXPECT_GT(toOrigin, 0);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, PostingEndToEnd, ServerKinds(), KindName);

} // namespace
