#include "download/frm_download_tran_logic.h"

#include "runtime/runtime_error.h"
#include "services/mws_account.h"
#include "services/mws_client.h"
#include "state/code_maps.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/posted_orders.h"

namespace vendora::download {

namespace CF = CCommonFunctions;

namespace {

const QString Confirmation = QStringLiteral("Confirmation");

bool ask(const QString &text)
{
    return ws().hostUI().AskYesNo(text, false, true, Confirmation);
}

} // namespace

frmDownloadTranLogic::frmDownloadTranLogic(DownloadView &view, ConfigScreenMaker makeConfig) : m_view(view)
{
    validateConfigs = [makeConfig](udtEEMPDet &mpDet, QString &err) { return ValidateOrderConfigs(mpDet, err, makeConfig); };
    openConfig = [makeConfig](udtEEMPDet &mpDet) { return OpenOrderConfig(mpDet, makeConfig); };
    // A posted voucher is recorded by the store in one transaction.
    recordPosted = [](const udtEEInvVchData &v, const udtMPConfig &c, const QString &json, qint32 code) {
        store::recordPostedVoucher(v, c, json, code);
    };
    const QDate today = QDate::currentDate();
    startDate = endDate = today;
}

void frmDownloadTranLogic::showError(const QString &text) const
{
    ws().hostUI().ShowSorryMsg(text, QStringLiteral("Error !"));
}

void frmDownloadTranLogic::setRunning(bool on)
{
    st.ProcessRunning = on;
}

bool frmDownloadTranLogic::running()
{
    return st.ProcessRunning;
}

// ---- Set-up and the account

bool frmDownloadTranLogic::loadAccounts()
{
    m_nicknames.clear();
    for (const QString &n : CF::GetMPNicknamesCol(false, false))
        m_nicknames << n;
    if (m_nicknames.size() != 1)
        return false;
    const qint16 id = CF::GetEEMarketplaceIDFromNickname(m_nicknames.first());
    st.MPDet = ws().gMarketplaces->Item(QString::number(id));
    nicknameText = st.MPDet.Nickname;
    ApplyAccount();
    return true;
}

bool frmDownloadTranLogic::AcceptNickname(const QString &text, bool hadValueOnEntry)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    if (!m_nicknames.isEmpty() && lib.blankstr(text)) {
        showError(QStringLiteral("Nickname cannot be blank."));
        return false;
    }
    const qint16 id = CF::GetEEMarketplaceIDFromNickname(text.trimmed());
    const bool changed = (lib.comparestr(text.trimmed(), st.MPDet.Nickname) != 0 && id != st.MPDet.EEMarketplaceID)
                         || (!hadValueOnEntry && !lib.blankstr(text));
    if (!changed || id == 0 || !ws().gMarketplaces->Exists(QString::number(id))) {
        nicknameText = text;
        return true;
    }
    if (!st.rows.isEmpty()) {
        if (!ask(QStringLiteral("Previously downloaded data will be removed. Do you want to continue ?"))) {
            nicknameText = st.MPDet.Nickname;
            return false;
        }
        st.rows.clear();
        m_view.rowsCleared();
        ClearDownloadedData();
    }
    st.MPDet = ws().gMarketplaces->Item(QString::number(id));
    nicknameText = st.MPDet.Nickname;
    ApplyAccount();
    return true;
}

void frmDownloadTranLogic::ApplyAccount()
{
    WorkingState &w = ws();
    host::CCommonLibrary &lib = w.commonLibrary();
    const bool shopify = isShopify();
    returnsEnabled = !shopify;
    returnsTicked = !shopify;

    bool found = false;
    const QDate last = CF::GetLastOrderDate4Nickname(st.MPDet.EEMarketplaceID, found).date();
    const QDate yearStart = w.company().CurFY().date();
    startDate = shopify || last == yearStart ? last : last.addDays(1);

    QString err;
    const QDate today = QDate::currentDate();
    const bool endInYear = endDate.isValid()
                           && w.otherServices().ValidDateInCurFY(QDateTime(endDate, QTime(0, 0)), QString(), err);
    endDate = endInYear ? (shopify ? today : today.addDays(-1)) : startDate;

    m_lastOrderText = found ? (shopify ? QStringLiteral("Orders Saved Till : ") : QStringLiteral("Orders / Returns Saved Till : "))
                                  + lib.formatDate(QDateTime(last, QTime(0, 0)), true)
                            : QString();
    SetListColumns();
    m_view.accountApplied();
}

bool frmDownloadTranLogic::ValidateStartDate()
{
    if (!startDate.isValid()) {
        showError(QStringLiteral("Start Date cannot be blank."));
        return false;
    }
    const QDate integration = st.MPDet.IntegrationDate.date();
    if (!ws().gEEAccDet.EEUser && startDate < integration) {
        showError(QStringLiteral("Start Date cannot be less than Integration Date of this nickname i.e. ")
                  + ws().commonLibrary().formatDate(QDateTime(integration, QTime(0, 0)), true));
        return false;
    }
    return true;
}

bool frmDownloadTranLogic::ValidateEndDate()
{
    if (!endDate.isValid()) {
        showError(QStringLiteral("End Date cannot be blank."));
        return false;
    }
    if (startDate.isValid() && startDate > endDate) {
        showError(QStringLiteral("Start Date cannot be greater than End Date."));
        return false;
    }
    if (startDate.isValid() && startDate.daysTo(endDate) >= 8) {
        showError(QStringLiteral("Difference between Start Date and End Date should not be greater than 7 days."));
        return false;
    }
    return true;
}

// ---- The list

QList<ListColumn> frmDownloadTranLogic::listColumns(qint16 marketplace, bool severalGstins)
{
    const bool amazon = marketplace == MarketplaceCode::Amazon;
    switch (marketplace) {
    case MarketplaceCode::Amazon:
    case MarketplaceCode::Flipkart: {
        QList<ListColumn> c{{QString(), 250, 'L'},
                            {QStringLiteral("Order Date"), 1500, 'C'},
                            {QStringLiteral("Order ID"), amazon ? 2750 : 3000, 'C'},
                            {QStringLiteral("Inv. Date"), 1500, 'C'},
                            {QStringLiteral("Inv. No."), amazon ? 1700 : 2500, 'C'},
                            {QStringLiteral("Type"), 1000, 'C'},
                            {QStringLiteral("Item Details"), amazon ? (severalGstins ? 4550 : 6950) : (severalGstins ? 3600 : 5950), 'L'},
                            {QStringLiteral("Amount"), 1350, 'R'}};
        if (severalGstins)
            c.append({QStringLiteral("Seller GSTIN"), 2400, 'C'});
        return c;
    }
    case MarketplaceCode::Shopify:
        return {{QString(), 250, 'L'},
                {QStringLiteral("Order Date"), 1500, 'C'},
                {QStringLiteral("Order ID"), 1500, 'C'},
                {QStringLiteral("Item Details"), 12500, 'L'},
                {QStringLiteral("Amount"), 1350, 'R'}};
    default:
        return {};
    }
}

void frmDownloadTranLogic::SetListColumns()
{
    m_columns = listColumns(st.MPDet.Marketplace, keepsSeveralGstins());
    st.rows.clear();
    m_view.rowsCleared();
    m_view.columnsSet();
}

void frmDownloadTranLogic::setTicked(int row, bool on)
{
    if (row < 1 || row > st.rows.size() || st.rows[row - 1].ticked == on)
        return;
    st.rows[row - 1].ticked = on;
    m_view.tickChanged(row);
}

void frmDownloadTranLogic::tickAll(bool on)
{
    for (int r = 1; r <= st.rows.size(); ++r)
        setTicked(r, on);
}

int frmDownloadTranLogic::tickedCount() const
{
    int n = 0;
    for (const ListRow &r : st.rows)
        n += r.ticked ? 1 : 0;
    return n;
}

// ---- Download

void frmDownloadTranLogic::ClearDownloadedData()
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    st.VchJSONArr.clear();
    m_gstinIds.clear();
    lib.flushcol(st.ItemDataCol);
    lib.flushcol(st.ItemMappingCol);
    lib.flushcol(st.MCDataCol);
    lib.flushcol(st.MCMappingCol);
    st.OrderRowCount = st.ReturnRowCount = st.OrderCount = st.ReturnCount = 0;
    st.DebitNoteCount = st.CreditNoteCount = 0;
    st.OrderAmt = st.ReturnAmt = 0;
    ShowSummary();
}

bool frmDownloadTranLogic::orderProcessingReady()
{
    WorkingState &w = ws();
    if (!isShopify() || w.company().OrderProcessing())
        return true;
    if (!ask(QStringLiteral("'Order Processing' feature needs to be enabled for integrating Shopify account. Do you "
                            "want to enable it now ?")))
        return false;
    requireHost(w.gHostApp, "gHostApp").ShowCompConfigInventory(QStringLiteral("Enable Order Processing"));
    w.company().Load(QString());
    return w.company().OrderProcessing();
}

bool frmDownloadTranLogic::configsValid()
{
    QString err;
    if (validateConfigs(st.MPDet, err))
        return true;
    if (!ws().commonLibrary().blankstr(err))
        showError(err);
    if (ws().gUserProfile.SuperUser && openConfig(st.MPDet) && ws().gMarketplaces->Exists(QString::number(st.MPDet.EEMarketplaceID)))
        st.MPDet = ws().gMarketplaces->Item(QString::number(st.MPDet.EEMarketplaceID));
    return false;
}

bool frmDownloadTranLogic::ValidateDownloadInputs()
{
    WorkingState &w = ws();
    host::CCommonLibrary &lib = w.commonLibrary();
    w.company().Load(QString());
    if (lib.blankstr(nicknameText)) {
        showError(QStringLiteral("Nickname cannot be blank."));
        m_view.focusField(DownloadField::Nickname);
        return false;
    }
    if (!st.rows.isEmpty()) {
        if (!ask(QStringLiteral("Previously downloaded data will be removed and new data would be downloaded. Do you "
                                "want to continue ?")))
            return false;
        // The summary must not go on counting rows that are gone, whatever a later check decides.
        st.rows.clear();
        m_view.rowsCleared();
        ClearDownloadedData();
    }
    SetListColumns();
    if (!orderProcessingReady())
        return false;
    if (!startDate.isValid()) {
        showError(QStringLiteral("Start Date cannot be blank."));
        m_view.focusField(DownloadField::StartDate);
        return false;
    }
    if (!endDate.isValid()) {
        showError(QStringLiteral("End Date cannot be blank."));
        m_view.focusField(DownloadField::EndDate);
        return false;
    }
    if (startDate > endDate) {
        showError(QStringLiteral("Start Date cannot be greater than End Date."));
        m_view.focusField(DownloadField::StartDate);
        return false;
    }
    if (startDate.daysTo(endDate) >= 8) {
        showError(QStringLiteral("Difference between Start Date and End Date should not be greater than 7 days."));
        return false;
    }
    const QDate integration = st.MPDet.IntegrationDate.date();
    if (!w.gEEAccDet.EEUser && startDate < integration) {
        showError(QStringLiteral("Start Date cannot be less than Integration Date of this nickname i.e. ")
                  + lib.formatDate(QDateTime(integration, QTime(0, 0)), true));
        m_view.focusField(DownloadField::StartDate);
        return false;
    }
    if (!ordersTicked && !(returnsTicked && returnsEnabled)) {
        showError(QStringLiteral("Please tick atleast one option from Orders or Returns to download data."));
        m_view.focusField(DownloadField::Orders);
        return false;
    }
    if (!configsValid())
        return false;
    if (!CF::IsInternetAvailable()) {
        showError(QStringLiteral("Please check your internet connection and ensure that it is stable and active. Once "
                                 "your internet connection is restored, you can try again."));
        return false;
    }
    return true;
}

void frmDownloadTranLogic::DownloadTransactions()
{
    if (m_inRun)
        return;
    m_inRun = true;
    // A fault inside one step is shown and the next step runs, so the screen always comes back usable.
    auto step = [this](auto &&body) {
        try {
            body();
        } catch (const RuntimeError &e) {
            if (!e.description().trimmed().isEmpty())
                showError(e.description());
        }
    };
    m_view.runStarted();
    m_view.setProgressText(QStringLiteral("Starting Download. Please wait ..."));
    setRunning(false);
    bool valid = false;
    step([&] { valid = ValidateDownloadInputs(); });
    if (valid) {
        step([&] {
            m_view.enableControls(false);
            ClearDownloadedData();
            setRunning(true);
        });
        bool fetched = true;
        if (ordersTicked) {
            step([&] {
                m_view.setProgressText(QStringLiteral("Downloading Orders. Please wait ..."));
                m_view.pumpEvents();
                fetched = FetchOrders();
            });
        }
        if (!isShopify() && fetched && returnsTicked && returnsEnabled) {
            step([&] {
                m_view.setProgressText(QStringLiteral("Downloading Returns. Please wait ..."));
                m_view.pumpEvents();
                fetched = FetchReturns();
            });
        }
        if (fetched && st.rows.isEmpty()) {
            step([&] {
                host::CCommonLibrary &lib = ws().commonLibrary();
                QString err;
                CF::SaveTrackingDetInMWS(QStringLiteral("No Data Found - ") + lib.formatDate(QDateTime(startDate, QTime(0, 0)), true)
                                             + QStringLiteral(" to ") + lib.formatDate(QDateTime(endDate, QTime(0, 0)), true),
                                         CF::MarketplaceInt2Str(st.MPDet.Marketplace), 1, err);
                showError(QStringLiteral("No Data Found."));
            });
        }
        if (!st.rows.isEmpty()) {
            step([&] {
                m_view.setProgressText(QStringLiteral("Mapping Masters. Please wait ..."));
                m_view.pumpEvents();
                if (!MapItems() || !MapMaterialCentres()) {
                    st.rows.clear();
                    m_view.rowsCleared();
                    ClearDownloadedData();
                } else {
                    m_view.setSelectAll(true);
                    tickAll(true);
                }
            });
        }
        step([&] {
            m_view.enableControls(true);
            m_view.focusField(DownloadField::List);
        });
    }
    m_view.setProgressText(QString());
    m_view.runEnded();
    setRunning(false);
    m_inRun = false;
}

// ---- Quit and close

bool frmDownloadTranLogic::QuitScreen()
{
    if (m_inRun) {
        if (st.ProcessRunning && ask(QStringLiteral("Are you sure you want to abort the process ?")))
            setRunning(false);
        return false;
    }
    if (st.rows.isEmpty())
        return true;
    return ws().hostUI().AskYesNo(QStringLiteral("Are you sure you want to quit ?"), false, false, Confirmation);
}

bool frmDownloadTranLogic::closeRequested()
{
    if (!m_inRun)
        return true;
    if (st.ProcessRunning && ask(QStringLiteral("Are you sure you want to abort the process ?")))
        setRunning(false);
    return false;
}

} // namespace vendora::download
