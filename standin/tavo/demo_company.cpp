#include "demo_company.h"

#include "sample_company.h"

#include "platform/http/request.h"
#include "platform/shell/shell.h"
#include "recordxml/udt2xml.h"
#include "runtime/text.h"
#include "services/aggregator_requests.h"
#include "services/marketplace_linking.h"
#include "services/mws_account.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/data_manager.h"
#include "store/fin_year_walk.h"
#include "store/posted_orders.h"
#include "vouchers/order_builder.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"
#include "vouchers/voucher_lookups.h"
#include "vouchers/voucher_xml.h"

#include <QMap>

namespace vendora::standin {

namespace CF = CCommonFunctions;

namespace {

const QString kSource = QStringLiteral("Demo company");

[[noreturn]] void fail(const QString &what, const QString &why)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, kSource, what + QStringLiteral(": ") + why);
}

// The seller's browser while the demo's links are made: follows the OAuth page to its end, which is the
// seller giving consent.
class ConsentingBrowser final : public shell::Shell
{
public:
    ConsentingBrowser() : m_previous(shell::setCurrent(this)) {}
    ~ConsentingBrowser() override { shell::setCurrent(m_previous); }
    ConsentingBrowser(const ConsentingBrowser &) = delete;
    ConsentingBrowser &operator=(const ConsentingBrowser &) = delete;

    bool openUrl(const QString &url) override
    {
        auto r = http::createSimpleRequest();
        r->Open(QStringLiteral("GET"), url);
        r->Send();
        return r->Status() == 200;
    }
    bool openFile(const QString &) override { return false; }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    void setClipboardText(const QString &) override {}
    QString clipboardText() override { return {}; }

private:
    shell::Shell *m_previous;
};

// The sample company's masters an order configuration names (standin/tavo/README.md).
namespace Sample {
constexpr qint32 SalesSeries = 701, ReturnSeries = 702, OrderSeries = 703, DebitNoteSeries = 705,
                 CreditNoteSeries = 706;
constexpr qint32 LocalSaleType = 601, CentralSaleType = 602;
constexpr qint32 MainStore = 3;
constexpr qint32 Cash = 20, AmazonReceivable = 26, FlipkartReceivable = 27;
constexpr qint32 SundryDebtors = 10;
constexpr qint32 Freight = 950;
} // namespace Sample

udtEEMPDet newLink(qint16 marketplace, const QDateTime &today)
{
    udtEEMPDet d;
    d.Marketplace = marketplace;
    d.IntegrationDate = today;
    d.LastOAuthDate = today;
    if (marketplace == MarketplaceCode::Amazon) {
        d.Nickname = QStringLiteral("Sample Amazon");
    } else {
        d.Nickname = QStringLiteral("Sample Flipkart");
        d.S1 = QStringLiteral("seller@sampletraders.in");
        d.S2 = QStringLiteral("Flipkart-Demo-1");
        d.S3 = QStringLiteral("SAMPLETRADERS01");
    }
    return d;
}

// The demo's configuration of a link: the warehouse of each order is its material centre, and shipping is
// charged as Freight.
udtMPConfig configFor(const udtEEMPDet &link)
{
    udtMPConfig c = sampleOrderConfig(link.Marketplace);
    c.EEMarketplaceID = link.EEMarketplaceID;
    c.Nickname = link.Nickname;
    c.LocationKey = link.Loc_LocationID;
    c.MCType = 1;
    c.ShippingMasterCode = Sample::Freight;
    return c;
}

// The sample company's item a seller's SKU is mapped to, and the material centre of a warehouse.
QString itemForSku(const QString &sku)
{
    if (sku.startsWith(u"CABLE") || sku.startsWith(u"LAMP"))
        return QStringLiteral("USB Cable");
    if (sku.startsWith(u"BOTTLE") || sku.startsWith(u"MUG"))
        return QStringLiteral("Steel Bottle");
    return QStringLiteral("Cotton T-Shirt");
}

QString centreForWarehouse(const QString &warehouse)
{
    return warehouse == u"WH2" ? QStringLiteral("Mumbai Warehouse") : QStringLiteral("Main Store");
}

// Every order of the link dated within the period, page by page through the relay.
QList<CJsonPtr> downloadOrders(const udtEEMPDet &link, const QDateTime &from, const QDateTime &to)
{
    QList<CJsonPtr> orders;
    services::AggregatorPager pager(services::PageKind::Orders);
    QString err;
    const bool ok = pager.run(
        [&](const QString &next, QString &json, QString &e) { return CF::GetAllOrders(from, to, link, json, e, next); },
        [&](const CJson &reply) {
            // The rows are the first member of "data".
            const CJsonPtr data = reply.Item("data").toObject();
            const CJsonPtr rows = data && !data->IsArray() && data->Count() > 0 ? data->Item(1).toObject() : CJsonPtr();
            for (qint32 i = 1; rows && i <= rows->Count(); ++i)
                orders.append(rows->Item(i).toObject());
        },
        err);
    if (!ok)
        fail(QStringLiteral("The orders of %1 could not be downloaded").arg(link.Nickname), err);
    return orders;
}

// One posting pass over the link's orders of the period, as the posting screen runs it; returns the
// vouchers posted.
int postOrders(SampleCompany &co, const udtEEMPDet &link, const udtMPConfig &config, const QDateTime &from,
               const QDateTime &to)
{
    const QList<CJsonPtr> orders = downloadOrders(link, from, to);
    Collection<QString> items;
    Collection<QString> centres;
    mapOrderMasters(co, orders, config, items, centres);
    const vouchers::LookupMemo pass;
    int posted = 0;
    for (const CJsonPtr &order : orders) {
        const QString json = order->JSON();
        const udtEEInvVchData v = CF::JSON2VchData4Order(json, items, centres, config);
        const QString xml = CF::GetInvVchUDT2XML(v, config, 1);
        QString err;
        qint32 code = 0;
        if (!ws().hostUI().SaveVchFromXML(v.VchType, xml, err, false, 5, code, 13))
            fail(QStringLiteral("Order %1 was not posted").arg(vouchers::textOf(order, QStringLiteral("reference_code"))), err);
        store::recordPostedVoucher(v, config, json, code);
        ++posted;
    }
    return posted;
}

} // namespace

udtMPConfig sampleOrderConfig(qint16 marketplace)
{
    udtMPConfig c;
    c.Marketplace = marketplace;
    c.B2BSaleVchSeriesCode = c.B2CSaleVchSeriesCode = Sample::SalesSeries;
    c.B2BReturnVchSeriesCode = c.B2CReturnVchSeriesCode = Sample::ReturnSeries;
    c.OrderVchSeriesCode = Sample::OrderSeries;
    c.DebitNoteVchSeriesCode = Sample::DebitNoteSeries;
    c.CreditNoteVchSeriesCode = Sample::CreditNoteSeries;
    c.CentralSTCode = Sample::CentralSaleType;
    c.LocalSTCode = Sample::LocalSaleType;
    c.MCCode = Sample::MainStore;
    c.PartyCode = marketplace == MarketplaceCode::Amazon     ? Sample::AmazonReceivable
                  : marketplace == MarketplaceCode::Flipkart ? Sample::FlipkartReceivable
                                                             : Sample::Cash;
    c.AccGrpCode = Sample::SundryDebtors;
    c.OrderIDReq = c.MPInvNoReq = c.OrderDateReq = c.OrderItemIDReq = c.SKUReq = true;
    c.OrderIDVal = QStringLiteral("OF1");
    c.MPInvNoVal = QStringLiteral("OF2");
    c.OrderDateVal = QStringLiteral("OF3");
    c.OrderItemIDVal = QStringLiteral("Description1");
    c.SKUVal = QStringLiteral("Description2");
    return c;
}

void mapOrderMasters(SampleCompany &co, const QList<CJsonPtr> &orders, const udtMPConfig &c, Collection<QString> &items,
                     Collection<QString> &centres)
{
    Collection<udtEEItemData> skus;
    Collection<QString> warehouses;
    for (const CJsonPtr &o : orders) {
        const QString warehouse = text::cut(vouchers::warehouseName(o, VchType::Sale, c), 40);
        if (!warehouses.Exists(warehouse))
            warehouses.Add(warehouse, warehouse);
        const CJsonPtr lines = vouchers::linesOf(o, VchType::Sale);
        for (qint32 i = 1; lines && i <= lines->Count(); ++i) {
            udtEEItemData item;
            item.Name = text::cut(vouchers::textOf(lines->Item(i).toObject(), QStringLiteral("marketplace_sku")), 40);
            if (!skus.Exists(item.Name))
                skus.Add(item, item.Name);
        }
    }
    CF::RemoveMastersPresentInTAVO(MasterType::Item, skus, items);
    CF::RemoveMastersPresentInTAVO(MasterType::MaterialCentre, warehouses, centres);

    auto showMapping = [&co](qint16 type, const QStringList &names, const std::function<QString(const QString &)> &to) {
        if (names.isEmpty())
            return;
        Collection<QString> rows;
        QMap<QString, QString> choices;
        for (const QString &name : names) {
            udtgeneral g;
            g.S1 = name;
            rows.Add(udt2Xml().UdtGeneralUdt2XML(g));
            choices.insert(name, to(name));
        }
        // The screen is answered here, as a user choosing the masters would.
        const bool wasScripted = std::exchange(co.core->scripted, true);
        co.app->answerMapping(choices);
        const bool mapped = ws().gHostApp->ShowForMappingFromXML(type, rows, nullptr);
        co.core->scripted = wasScripted;
        if (!mapped)
            fail(QStringLiteral("The mapping screen"), QStringLiteral("nothing was mapped"));
    };
    QStringList skuNames;
    for (const udtEEItemData &i : skus)
        skuNames << i.Name;
    showMapping(MasterType::Item, skuNames, itemForSku);
    CF::UpdateMasterMappingColAfterMapping(MasterType::Item, skus, items);
    QStringList warehouseNames;
    for (const QString &w : warehouses)
        warehouseNames << w;
    showMapping(MasterType::MaterialCentre, warehouseNames, centreForWarehouse);
    CF::UpdateMasterMappingColAfterMapping(MasterType::MaterialCentre, warehouses, centres);
}

void upgradeEveryYear(SampleCompany &co)
{
    WorkingState &w = ws();
    const dao::DatabasePtr openDb = w.gCompanyDB;
    const dao::ConnectionPtr openConn = w.gCompanyConn;
    // The upgrade works on the working state's database and the host's current one: both go to the year.
    struct Back
    {
        WorkingState &w;
        dao::DatabasePtr db;
        dao::ConnectionPtr conn;
        ~Back()
        {
            w.gCompanyDB = db;
            w.gCompanyConn = conn;
            w.gOtherServices->RestoreCurrentDB(db, conn);
            w.gDataVersion = CDataManager::CurrentDataVersion;
        }
    } back{w, openDb, openConn};
    for (qint16 year : co.core->years()) {
        const dao::ServerDatabase &pair = co.core->yearPair(year);
        w.gCompanyDB = pair.database;
        w.gCompanyConn = pair.connection;
        w.gDataVersion = 0;
        w.gOtherServices->ChangeDB(year);
        QString err;
        if (!UpgradeCompanyData(err))
            fail(QStringLiteral("The add-on's tables of %1").arg(year), err);
    }
}

namespace {

DemoCompanySeed seedCompany(SampleCompany &co, const DemoCompanyOptions &options)
{
    WorkingState &s = ws();
    s.gUserProfile.Name = co.core->user().name;
    s.gUserProfile.SuperUser = true;

    upgradeEveryYear(co);

    // Registration: the address the user gave, not known to the service yet.
    QString err;
    s.gEEAccDet.EmailID = options.emailID;
    bool known = false;
    if (!CF::CheckIfEmailIDExistsInMWS(options.emailID, known, err))
        fail(QStringLiteral("The maker services could not be asked about %1").arg(options.emailID), err);
    if (known)
        fail(QStringLiteral("The maker services know %1 already").arg(options.emailID),
             QStringLiteral("they keep it until they are started again"));

    // The links, each as the marketplace-account screen makes it; the first also records the account.
    DemoCompanySeed seed;
    {
        const ConsentingBrowser browser;
        services::MarketplaceLinker linker;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        for (qint16 marketplace : {MarketplaceCode::Amazon, MarketplaceCode::Flipkart}) {
            udtEEMPDet link = newLink(marketplace, today);
            // Integrated since the first year, so that the orders the demo posts in every year can be
            // downloaded again.
            link.IntegrationDate = QDateTime(QDate(co.core->years().first(), 4, 1), QTime(0, 0));
            if (!linker.ValidateMPDet(link, CF::InsertMode, udtEEMPDet(), err) || !linker.LinkAccount(link, err))
                fail(QStringLiteral("%1 could not be linked").arg(link.Nickname), err);
            seed.links << link;
        }
    }
    seed.uid = s.gEEAccDet.UID;

    // The company's sale types in use and Freight an additive absolute amount, as an order configuration
    // needs them; numbering and billing details the configuration checks switch on when asked.
    for (qint16 year : co.core->years()) {
        FinYearWalk walk;
        walk.open(year);
        for (const char *sql : {"UPDATE master1 SET b3 = TRUE WHERE mastertype = 13", "UPDATE master1 SET i2 = 0 WHERE code = 950"})
            s.otherServices().ExecuteQuery(QLatin1String(sql));
        walk.restore();
    }

    // The order configurations, as the configuration screen saves them.
    QList<udtMPConfig> configs;
    for (const udtEEMPDet &link : seed.links) {
        configs << configFor(link);
        CF::SaveMPConfig(configs.last(), CF::InsertMode);
    }

    // The orders of a few days in each financial year, each year's posted into its own database.
    for (qint16 year : co.core->years()) {
        FinYearWalk walk;
        walk.open(year);
        const QDateTime from(QDate(year, 6, 10), QTime(0, 0));
        const QDateTime to(QDate(year, 6, 10).addDays(options.orderDays - 1), QTime(23, 59, 59));
        for (int i = 0; i < seed.links.size(); ++i)
            seed.posted[year] += postOrders(co, seed.links.at(i), configs.at(i), from, to);
        walk.restore();
    }
    return seed;
}

} // namespace

DemoCompanySeed seedDemoCompany(SampleCompany &co, const DemoCompanyOptions &options)
{
    activateWorkingState(co);
    // What the add-on would tell the user is kept, not shown: nobody is at the screen yet.
    const StandinHostUI::Mode mode = co.ui->mode();
    co.ui->setMode(StandinHostUI::Mode::Scripted);
    co.ui->clearRecords();
    struct Reset
    {
        SampleCompany &co;
        StandinHostUI::Mode mode;
        ~Reset()
        {
            resetWorkingState();
            co.ui->setMode(mode);
            co.ui->clearRecords();
        }
    } reset{co, mode};
    try {
        return seedCompany(co, options);
    } catch (const RuntimeError &e) {
        QStringList told;
        for (const StandinHostUI::Shown &m : co.ui->shown())
            told << m.text;
        if (told.isEmpty())
            throw;
        throw RuntimeError(e.number(), e.source(), e.description() + QStringLiteral(" (") + told.join(QStringLiteral("; ")) + u')');
    }
}

} // namespace vendora::standin
