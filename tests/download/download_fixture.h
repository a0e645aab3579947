#pragma once

// The download screen's rules over a sample company on each server and the maker services on loopback:
// linked accounts of the working account with their order configurations, a recording view, and helpers to
// read what a download and a posting left.

#include "download/frm_download_tran_logic.h"

#include "recordxml/udt2xml.h"
#include "services/aggregator_requests.h"
#include "services/error_log.h"
#include "vouchers/order_json.h"
#include "vouchers/order_lookups.h"
#include "state/service_settings.h"
#include "store/config_rows.h"
#include "vouchers/voucher_fixture.h"

#include "makerweb/account_codes.h"
#include "makerweb/aggregator_codes.h"
#include "makerweb/server.h"
#include "platform/shell/shell.h"
#include "support/addon_tables.h"
#include "support/aggregator_link.h"
#include "support/test_settings.h"

#include <QDir>
#include <QTemporaryDir>

namespace vendora::test {

// What the rules asked of the screen, in order.
class RecordingView : public download::DownloadView
{
public:
    QStringList events;
    QList<double> progress;
    int pumps = 0;
    // Runs at the n-th pump of events (1-based), as a key pressed during the run would.
    std::function<void(int)> onPump;

    void rowAdded(int row) override { events << QStringLiteral("row %1").arg(row); }
    void rowsCleared() override { events << QStringLiteral("cleared"); }
    void rowsRemoved(const QList<int> &rows) override { events << QStringLiteral("removed %1").arg(rows.size()); }
    void setProgress(double p) override { progress << p; }
    void setProgressText(const QString &t) override
    {
        if (!t.isEmpty())
            events << t;
    }
    void enableControls(bool on) override { events << (on ? QStringLiteral("enabled") : QStringLiteral("disabled")); }
    void focusField(download::DownloadField f) override { events << QStringLiteral("focus %1").arg(int(f)); }
    void pumpEvents() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
};

// The shell of the tests: records the files it is asked to open.
class RecordingShell final : public shell::Shell
{
public:
    RecordingShell() : m_previous(shell::setCurrent(this)) {}
    ~RecordingShell() override { shell::setCurrent(m_previous); }
    RecordingShell(const RecordingShell &) = delete;
    RecordingShell &operator=(const RecordingShell &) = delete;
    QStringList opened;
    bool openUrl(const QString &) override { return true; }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    void setClipboardText(const QString &t) override { clipboard = t; }
    QString clipboardText() override { return clipboard; }
    QString clipboard;

private:
    shell::Shell *m_previous;
};

class DownloadCompany : public VoucherCompany
{
protected:
    makerweb::Server server;
    std::shared_ptr<makerweb::AccountStore> store;
    std::shared_ptr<makerweb::AggregatorStandin> agg;
    TestSettings settings;
    QTemporaryDir logDir;
    QString previousFolder;
    qint32 uid = 0;
    static constexpr qint16 AmazonId = 8, FlipkartId = 2, ShopifyId = 26;
    static inline const QString SecondGstin = QStringLiteral("29ABCDE1234F1Z5");

    void SetUp() override
    {
        VoucherCompany::SetUp();
        if (HasFatalFailure())
            return;
        createAddOnTablesInEveryYear(co());
        passConfigurationChecks(db());
        server.start();
        server.setStallLimit(4000);
        store = makerweb::installAccountCodes(server);
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath));
        settings.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("20000"));
        settings.set("VENDORA_AGGREGATOR_MASTEREMAIL", QStringLiteral("master@maker.test"));
        settings.set("VENDORA_AGGREGATOR_MAILDOMAIN", QStringLiteral("maker.test"));
        services::reloadServiceSettings();
        agg = makerweb::installAggregatorCodes(server, store);
        agg->data().sellerGstin = co().company->GSTNo();
        agg->data().ordersPerDay = 10;
        uid = test::storedWorkingAccount(*store, co().company->CompName());
        previousFolder = services::setAddOnFolder(logDir.path());
        ws().gUserProfile.SuperUser = true;
        ws().gGSTINs.Add(co().company->GSTNo(), QStringLiteral("1"));
        ws().gGSTINs.Add(SecondGstin, QStringLiteral("2"));
    }

    void TearDown() override
    {
        server.stop();
        services::setAddOnFolder(previousFolder);
        settings.restore();
        VoucherCompany::TearDown();
    }

    // The sale types in use, the series numbered manually with billing details, freight an additive
    // absolute amount: the configurations pass their checks in that year's database.
    static void passConfigurationChecks(dao::Database &year)
    {
        for (const char *sql : {"UPDATE master1 SET b3 = TRUE WHERE mastertype = 13", "UPDATE config SET i1 = 2 WHERE rectype = 6",
                                "UPDATE config SET b4 = TRUE WHERE rectype = 1", "UPDATE master1 SET i2 = 0 WHERE code = 950"})
            year.Execute(QLatin1String(sql));
    }

    // A linked account in gMarketplaces with its configuration (of the first GSTIN when it keeps several).
    udtEEMPDet addLink(qint16 id, bool severalGstins = false, bool cashback = false)
    {
        udtEEMPDet l = storedLinkWithToken(*store, uid, id);
        l.MaintainMultipleGSTIN = severalGstins;
        l.IntegrationDate = day(2024, 4, 1);
        ws().gMarketplaces->Add(l, QString::number(id));
        udtMPConfig c = configFor(l.Marketplace);
        c.EEMarketplaceID = id;
        c.Nickname = l.Nickname;
        c.LocationKey = l.Loc_LocationID;
        c.MCType = 1;
        c.ShippingMasterCode = Seed::Freight;
        c.CashbackRequired = cashback;
        c.GSTINID = severalGstins ? 1 : 0;
        ws().gMPConfigs->Add(c, CCommonFunctions::MPConfigKey(c));
        return l;
    }

    // The rules with the account chosen as the user does in the nickname box, and the period.
    void choose(download::frmDownloadTranLogic &logic, const udtEEMPDet &l, QDate from, QDate to)
    {
        if (logic.nicknames().isEmpty())
            logic.loadAccounts();
        ASSERT_TRUE(logic.AcceptNickname(l.Nickname, logic.st.MPDet.EEMarketplaceID != 0));
        logic.startDate = from;
        logic.endDate = to;
    }

    static QMap<QString, QString> itemChoices()
    {
        QMap<QString, QString> items;
        for (const char *sku : {"TSHIRT-BLK-M", "TSHIRT-WHT-L", "MUG-CER-350", "BOTTLE-STL-1L", "BAG-JUTE-SM", "LAMP-LED-DESK",
                                "CABLE-USBC-1M", "NOTEBOOK-A5"})
            items.insert(QLatin1String(sku), standinItemFor(QLatin1String(sku)));
        return items;
    }
    static QMap<QString, QString> warehouseChoices()
    {
        return {{QStringLiteral("WH1"), QStringLiteral("Main Store")}, {QStringLiteral("WH2"), QStringLiteral("Mumbai Warehouse")}};
    }

    // Maps every SKU and warehouse the next download meets, as a user on the host's mapping screens (the
    // download must meet new SKUs and new warehouses, so that both screens show).
    void answerMappings(bool warehouses = true)
    {
        co().app->answerMapping(itemChoices(), true, true);
        if (warehouses)
            co().app->answerMapping(warehouseChoices(), true, true);
    }

    // Every SKU and warehouse of the stand-in's orders mapped beforehand, as an earlier download left them:
    // no mapping screen shows.
    void premapAll()
    {
        for (const auto &[type, choices] : {std::pair{MasterType::Item, itemChoices()}, std::pair{MasterType::MaterialCentre, warehouseChoices()}}) {
            Collection<QString> rows;
            for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
                udtgeneral g;
                g.S1 = it.key();
                rows.Add(udt2Xml().UdtGeneralUdt2XML(g));
            }
            co().app->answerMapping(choices);
            ASSERT_TRUE(ws().gHostApp->ShowForMappingFromXML(type, rows, nullptr));
        }
    }
    static QString standinItemFor(const QString &sku)
    {
        if (sku.startsWith(u"CABLE") || sku.startsWith(u"LAMP"))
            return QStringLiteral("USB Cable");
        if (sku.startsWith(u"BOTTLE") || sku.startsWith(u"MUG"))
            return QStringLiteral("Steel Bottle");
        return QStringLiteral("Cotton T-Shirt");
    }

    // What the message object showed, "member: text" a line, and then forgotten.
    QStringList shown()
    {
        QStringList out;
        for (const auto &s : co().ui->shown())
            out << s.member + QStringLiteral(": ") + s.text;
        co().ui->clearRecords();
        return out;
    }

    // Vouchers of an order id of that type in the open year.
    qint64 vouchersOf(const QString &orderId, qint16 type)
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM tran1 WHERE vchtype = %1 AND ecomorderid = '%2'").arg(type).arg(orderId));
    }
    // Order ids with more than one voucher of a type.
    qint64 doublePosted()
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM (SELECT vchtype, ecomorderid, vchno FROM tran1 GROUP BY vchtype, "
                                     "ecomorderid, vchno HAVING COUNT(*) > 1) AS d"));
    }
};

} // namespace vendora::test
