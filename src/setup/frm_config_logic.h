#pragma once

#include "records/config_records.h"
#include "state/working_state.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vendora {

// What the boxes of the order configuration screen hold: texts as the boxes show them, Y/N boxes as
// Booleans. The form reads its boxes into this before a rule runs and shows it again afterwards.
struct ConfigEntries
{
    struct AdditionalData
    {
        bool Req = false;
        QString Val; // the list text ("Voucher Optional Field 3", "Item Description 2"), "" for none
    };

    QString Nickname;
    bool MultiGSTIN = false;
    QString GSTIN;
    QString SaleVchSeries_B2C, SaleVchSeries_B2B, ReturnVchSeries_B2C, ReturnVchSeries_B2B, OrderVchSeries;
    bool CashbackRequired = false;
    QString DebitNoteSeries, CreditNoteSeries;
    QString LocalST, CentralST, MC;
    bool MCMPJson = false; // "As Per Marketplace Warehouse" (else "Specified Here")
    QString Party;
    bool BillToParty = false;
    QString AccGrp;
    bool BilledToDet4B2B = false;
    bool ChargeShipping = false;
    QString Shipping;
    QString City;
    AdditionalData OrderID, OrderDate, MPInvNo, SKU, OrderItemID;
};

// Which rows the screen shows for the account's marketplace, and where its top block stands.
struct ConfigLayout
{
    bool flipkartPositions = false;
    // Tops of the top block in 1/1440 inch, by control name (the voucher-series frame's own controls are
    // relative to the frame); the frame's height under "fraVchSeries.height".
    QMap<QString, int> tops;
    // Shown or hidden, by control name; a control not named keeps its state.
    QMap<QString, bool> visible;
    // Enabled or disabled captions, by control name.
    QMap<QString, bool> enabled;
    QString marketplaceCaption; // "(Amazon)"
    QString mpInvNoCaption;     // "MP Inv. / Cr. Note No." or "Payment Mode"
    QString orderDateCaption;   // "Order / Return Date" or "Order Date"
};

// The caption, note and master list of the shipping box, which follow Charge Tax on Shipping.
struct ShippingSource
{
    QString caption;
    QString note;
    qint16 recType = 0;    // the master index's record type of the list
    qint16 masterType = 0; // 6 items, 9 bill sundries
};

// The rules of the order configuration screen (frmConfig) without widgets: the account and configuration
// being edited, the input mode, the layout by marketplace, the configuration into and out of the boxes,
// the checks in their order (questions and messages through the host's message object), the save and the
// deletion. The focus a rule asks for is a control name.
class frmConfigLogic
{
public:
    // ---- Input and result
    qint16 EEMarketplaceID() const { return m_config.EEMarketplaceID; }
    void setEEMarketplaceID(qint16 id) { m_config.EEMarketplaceID = id; }
    bool ConfigSaved() const { return m_configSaved; }
    void setConfigSaved(bool saved) { m_configSaved = saved; }

    qint16 InputMode() const { return m_inputMode; }
    const udtEEMPDet &MPDet() const { return m_mpDet; }
    const udtMPConfig &Config() const { return m_config; }
    bool RemoveAll() const { return m_removeAll; }

    // ---- Lists
    // The nicknames of every linked account, disabled ones included, sorted.
    static QStringList nicknames();
    // The GSTINs of gGSTINs in collection order.
    static QStringList gstins();
    // The lines a list shows: 3 when it holds fewer, else its count.
    static int listLines(int count) { return count < 3 ? 3 : count; }
    // The names of the host's sale types of a location type (0 local, 1 central).
    static QStringList saleTypeNames(qint16 locType);
    static ShippingSource shippingSource(bool chargeTax);

    // ---- Loading
    // The account of EEMarketplaceID (0: the first linked account) with its configuration.
    void start(ConfigEntries &e);
    // Loads the working account and its configuration into the boxes.
    void LoadMPDet(ConfigEntries &e);
    ConfigLayout layout(const ConfigEntries &e) const;
    // How many Tab moves the screen makes after load (one linked account only).
    int focusSkipsAtLoad() const;
    // After a nickname was chosen: false when the text names no account (nothing changes); the Tab moves
    // to make in tabs.
    bool NicknameChanged(ConfigEntries &e, int &tabs);
    // After the GSTIN box changed: the configuration of that GSTIN, or an empty screen.
    void GSTINChanged(ConfigEntries &e);
    // After the GSTIN dialog closed: added (with the GSTIN id it gives) or deleted.
    void GSTINDialogClosed(ConfigEntries &e, bool added, bool deleted, qint16 gstinId, qint16 dialogMode);

    void ShowConfigDet(ConfigEntries &e) const;
    void ClearConfigDet(ConfigEntries &e) const;

    // ---- Save and delete
    // The checks in order; the first failure is shown (or asked) and focus names the box to go to.
    bool ValidateConfig(const ConfigEntries &e, QString &focus);
    void FillConfigUDT(const ConfigEntries &e);
    // The checks, then the account row and the configuration rows in one transaction, then the
    // collections. True when saved (the form then closes); a host or database failure is shown under
    // "Error !" and leaves rows and collections as they were.
    bool SaveConfigDet(const ConfigEntries &e, QString &focus);
    // Asks, then deletes the configuration that was loaded (input mode 2 only); focus names the box to go
    // to (the Maintain Multiple GSTIN box when it was switched off). False when nothing was deleted.
    bool DeleteConfigDet(ConfigEntries &e, QString &focus);

private:
    QString configKey(qint16 gstinId) const;
    bool isAmazonOrFlipkart() const;
    bool checkSeries(const QString &text, qint16 vchType, const QString &what, const QString &box, QString &focus);
    bool checkMaster(const QString &text, qint16 masterType, const QString &what, const QString &box, QString &focus);
    bool fail(const QString &text, const QString &box, QString &focus, const QString &title = QStringLiteral("Error"));
    bool checkNumbering(const ConfigEntries &e, QString &focus);
    bool checkBillingShipping(const ConfigEntries &e, QString &focus);
    bool checkBillTo(const ConfigEntries &e, QString &focus);
    bool checkAdditionalData(const ConfigEntries &e, QString &focus);
    void writeRows();

    udtEEMPDet m_mpDet;
    udtMPConfig m_config;
    qint16 m_inputMode = 1;
    bool m_removeAll = false;
    bool m_configSaved = false;
};

namespace ConfigSeries {
// The code of the series the text names for the voucher type, 0 when none: the series master's name
// (Series2MasterName), then its code.
qint32 code(qint16 vchType, const QString &text);
// The text of a series code: the series of its master's name.
QString text(qint32 code);
} // namespace ConfigSeries

} // namespace vendora
