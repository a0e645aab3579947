#pragma once

#include "download/download_view.h"
#include "download/order_config_checks.h"

#include "records/config_records.h"
#include "records/store_records.h"
#include "records/voucher_records.h"
#include "runtime/collection.h"
#include "services/cjson.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace vendora::download {

// One row of the order and return list: its values (sub-items, in the order of the marketplace's row
// table), its tick and whether it is drawn in red (a Shopify order cancelled since).
struct ListRow
{
    QStringList values;
    bool ticked = false;
    bool red = false;
};

// A column of the list: caption, width in 1/1440 inch and alignment ('L', 'C', 'R').
struct ListColumn
{
    QString caption;
    int width = 0;
    char align = 'L';
};

// What the download screen keeps for the life of the form (nothing survives closing).
struct DownloadState
{
    udtEEMPDet MPDet;
    // The JSON of every list row by row number (row n at index n - 1): the orders, then the returns.
    QStringList VchJSONArr;
    qint32 OrderRowCount = 0;
    qint32 ReturnRowCount = 0;
    qint32 OrderCount = 0;
    qint32 ReturnCount = 0;
    double OrderAmt = 0;
    double ReturnAmt = 0;
    qint32 DebitNoteCount = 0;
    qint32 CreditNoteCount = 0;
    Collection<udtEEItemData> ItemDataCol;
    Collection<QString> ItemMappingCol;
    Collection<QString> MCDataCol;
    Collection<QString> MCMappingCol;
    // True while a download or a posting pass runs; clearing it asks the running loop to stop.
    bool ProcessRunning = false;

    // The list itself (ListView1), row n at index n - 1.
    QList<ListRow> rows;
};

// The options of the replace question, numbered from 1 as the host returns them.
enum class ReplaceChoice { Closed = 0, Skip = 1, SkipAll = 2, Overwrite = 3, OverwriteAll = 4 };

// The rules of frmDownloadTran: the account and period with their defaults and checks, the download of
// orders and returns page by page into the list with its filters, the mapping of new items and warehouses
// on the host's mapping screen, and the posting passes with their replace decision. Questions and messages
// go through the host's message object; everything the screen draws goes through the DownloadView.
class frmDownloadTranLogic
{
public:
    // ValidateOrderConfigs of the order configuration checks: false with the error text when the account's
    // configurations are not complete.
    using ConfigValidator = std::function<bool(udtEEMPDet &mpDet, QString &errText)>;
    // Opens the order configuration screen for the account (a super user's way out of a failed check);
    // true when a configuration was saved.
    using ConfigOpener = std::function<bool(udtEEMPDet &mpDet)>;
    // What follows a successful post: the external flag, the external-data row and the order's rows.
    using PostedRecorder =
        std::function<void(const udtEEInvVchData &v, const udtMPConfig &c, const QString &json, qint32 vchCode)>;

    // The configuration screen comes from makeConfig (null: the screen is missing).
    explicit frmDownloadTranLogic(DownloadView &view, ConfigScreenMaker makeConfig = nullptr);

    DownloadState st;

    // ---- The period and the choices, as the screen's boxes hold them (a null date is a blank box).
    QString nicknameText;
    QDate startDate;
    QDate endDate;
    bool ordersTicked = true;
    bool returnsTicked = true;
    bool returnsEnabled = true;
    bool skipSavedTicked = true;

    ConfigValidator validateConfigs;
    ConfigOpener openConfig;
    PostedRecorder recordPosted;

    // ---- Set-up and the account
    // The enabled linked accounts, sorted.
    QStringList nicknames() const { return m_nicknames; }
    // Reads the nickname list; with exactly one account, applies it (the caller then moves the focus on).
    bool loadAccounts();
    // The nickname box's validation: false keeps the focus in the box (its text may have been put back).
    bool AcceptNickname(const QString &text, bool hadValueOnEntry);
    void ApplyAccount();
    QString lastOrderDateText() const { return m_lastOrderText; }
    bool isShopify() const { return st.MPDet.Marketplace == MarketplaceCode::Shopify; }
    bool keepsSeveralGstins() const { return st.MPDet.MaintainMultipleGSTIN; }

    // The date boxes' validation on leaving (the message shown under "Error !").
    bool ValidateStartDate();
    bool ValidateEndDate();

    // ---- The list
    static QList<ListColumn> listColumns(qint16 marketplace, bool severalGstins);
    QList<ListColumn> columns() const { return m_columns; }
    void SetListColumns();
    void setTicked(int row, bool on);
    void tickAll(bool on);
    int tickedCount() const;

    // ---- Download
    void DownloadTransactions();
    bool ValidateDownloadInputs();
    void ClearDownloadedData();
    void ShowSummary() { m_view.summaryChanged(); }
    bool FetchOrders();
    bool FetchReturns();
    bool MapItems();
    bool MapMaterialCentres();
    QString GetItemDetailsText(const QString &json, qint16 vchType) const;

    // ---- Save
    void Save();
    bool ValidateSaveInputs();
    void SaveVouchers4VchType(qint16 vchType);
    // The voucher type of a list row (1-based), by the table of marketplaces and kinds; 0 for none.
    qint16 rowVchType(int row) const;

    // ---- Quit and close
    // Esc and Quit: during a run asks the abort question; otherwise true when the screen is to close.
    bool QuitScreen();
    // A close of the window: during a run the abort question and false; else true.
    bool closeRequested();
    bool inRun() const { return m_inRun; }

    // Whether the last Save ran every pass without a failure, a cancel or an abort.
    bool lastSaveClean() const { return m_saveClean; }

private:
    struct Fetch;
    bool fetch(bool orders);
    bool acceptRow(Fetch &f, const CJsonPtr &doc);
    // The configuration of a row's seller GSTIN (or of the account); false when it has none.
    bool rowConfig(const QString &json, qint16 kind, udtMPConfig &config) const;
    bool rowConfigOf(const CJsonPtr &doc, qint16 kind, udtMPConfig &config) const;
    QString sellerGstinOf(const CJsonPtr &doc, qint16 kind) const;
    qint16 gstinId(const QString &gstin) const;
    QString itemDetailsOf(const CJsonPtr &doc, qint16 vchType) const;
    void gatherMasters(const CJsonPtr &doc, bool order, const QString &itemGroup);
    bool orderProcessingReady();
    bool configsValid();
    void showError(const QString &text) const;
    void setRunning(bool on);
    bool running();
    bool mapMasters(qint16 masterType);
    void logSaving(const QString &documentOrOrder, const QString &reason) const;
    bool removePostedRows(const QList<int> &rows);

    DownloadView &m_view;
    QStringList m_nicknames;
    QString m_lastOrderText;
    QList<ListColumn> m_columns;
    bool m_inRun = false;
    bool m_saveClean = true;
    // The GSTIN ids a download or a pass looked up (the seller GSTINs do not change while it runs).
    mutable QHash<QString, qint16> m_gstinIds;
};

// The duplicate key of a downloaded row: "reference_code", ";" and the document number.
QString duplicateKey(const QString &json, bool order, bool shopify);
QString duplicateKeyOf(const CJsonPtr &doc, bool order, bool shopify);
// The document number of a row for its voucher type: the marketplace invoice or credit-note number, else
// the aggregator's; a Shopify sale order's invoice number.
QString documentNumber(const QString &json, qint16 vchType);
QString documentNumberOf(const CJsonPtr &doc, qint16 vchType);

// Whether the order already has a voucher of that type for the account: the add-on's record of it, or,
// when a voucher was posted but its record could not be written, the host voucher itself (its type, the
// order id and document number it carries, and a series of one of the account's configurations).
bool FindPostedVoucher(const QString &orderId, const QString &docNo, qint16 vchType, const udtEEMPDet &mpDet,
                       udtEEVchDet &found);

} // namespace vendora::download
