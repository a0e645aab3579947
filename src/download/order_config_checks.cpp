#include "download/order_config_checks.h"

#include "records/voucher_records.h"
#include "runtime/text.h"
#include "runtime/wait_cursor.h"
#include "store/config_rows.h"
#include "vouchers/voucher_lookups.h"

namespace vendora::download {

namespace CF = CCommonFunctions;

namespace {

const QChar KeySeparator(253);
const QString kConfirmation = QStringLiteral("Confirmation");
// The blank before "Entries" is a no-break space, as the option's caption writes it.
const QString kBillToNoEInvoice = QStringLiteral("Pick 'Bill To' details only for B2B") + QChar(0x00A0)
                                  + QStringLiteral("Entries option can not be enabled if e-Invoice is not enabled in GST Configuration.");

bool isAmazonOrFlipkart(qint16 marketplace)
{
    return marketplace == MarketplaceCode::Amazon || marketplace == MarketplaceCode::Flipkart;
}

bool masterExists(qint32 code)
{
    return !text::isBlank(requireHost(ws().gMasterServices, "gMasterServices").mastercode2nameifexist(code));
}

bool contains(const Collection<qint32> &codes, qint32 code)
{
    for (qint32 c : codes)
        if (c == code)
            return true;
    return false;
}

// Administration, its Configuration and the Voucher Configuration below it: the rights the host asks for
// before its series settings may be changed.
bool hasVoucherConfigRight()
{
    const udtUserProfile &u = ws().gUserProfile;
    return u.Admin && u.AdminDet.Configuration && u.AdminDet.ConfigDet.VoucherConfig;
}

// How a configuration is named in a message: by its nickname, and its GSTIN when the account keeps several.
QString configLabel(const MPConfigCol &configs, int pos, const QString &nicknameWord)
{
    const udtMPConfig &c = configs.Item(pos);
    QString label = nicknameWord + QStringLiteral(" - '") + c.Nickname + QStringLiteral("'");
    const QString key = ws().commonLibrary().GetItemKeyFromIndexInCol(pos, configs);
    const qsizetype at = key.indexOf(KeySeparator);
    if (at >= 0) {
        const QString *gstin = ws().gGSTINs.Find(key.mid(at + 1));
        label += QStringLiteral(" and GSTIN - '") + (gstin ? *gstin : QString()) + QStringLiteral("'");
    }
    return label;
}

// The account's configurations; empty when it has none (for an account with one GSTIN, none under its id).
MPConfigCol configsOf(qint16 eeMarketplaceID)
{
    const QString id = QString::number(eeMarketplaceID);
    const udtEEMPDet &link = ws().gMarketplaces->Item(id);
    if (!link.MaintainMultipleGSTIN && !ws().gMPConfigs->Exists(id))
        return {};
    return CF::GetConfigCol4EEMarketplaceID(eeMarketplaceID);
}

// The series whose numbering is tested, in the order they are switched.
QList<qint32> numberedSeries(const udtMPConfig &c)
{
    if (isAmazonOrFlipkart(c.Marketplace)) {
        QList<qint32> series{c.B2BSaleVchSeriesCode, c.B2CSaleVchSeriesCode, c.B2BReturnVchSeriesCode, c.B2CReturnVchSeriesCode};
        if (c.Marketplace == MarketplaceCode::Flipkart && c.CashbackRequired)
            series << c.DebitNoteVchSeriesCode << c.CreditNoteVchSeriesCode;
        return series;
    }
    if (c.Marketplace == MarketplaceCode::Shopify)
        return {c.OrderVchSeriesCode};
    return {};
}

// Every configuration's series numbered manually: the question for the first configuration, a switch
// without one for the later configurations.
bool checkManualNumbering(const MPConfigCol &configs, QString &errText)
{
    bool answeredYes = false;
    for (int pos = 1; pos <= configs.Count(); ++pos) {
        const udtMPConfig &c = configs.Item(pos);
        QList<qint32> notManual;
        for (qint32 code : numberedSeries(c))
            if (CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering && !notManual.contains(code))
                notManual << code;
        if (notManual.isEmpty())
            continue;
        const QString rule = c.Marketplace == MarketplaceCode::Shopify
                                 ? QStringLiteral("Only 'Manual' numbering type is allowed for voucher series configured in plugin.")
                                 : QStringLiteral("Only 'Manual' numbering type is allowed for all voucher series configured in plugin.");
        // The switch changes the host's series settings, which needs the right to change them.
        if (!hasVoucherConfigRight()) {
            errText = rule;
            return false;
        }
        if (pos == 1) {
            if (!ws().hostUI().AskYesNo(rule + QStringLiteral(" Do you want to set numbering type as 'Manual' for them ?"), false,
                                        true, QStringLiteral("Invalid Data !"))) {
                errText.clear();
                return false;
            }
            answeredYes = true;
        }
        for (qint32 code : notManual) {
            QString err;
            // The switch counts only when the series reads manual afterwards.
            if (!CF::SetVchNumberingAsManual(code, err) || CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering) {
                errText = QStringLiteral("Unable to set numbering type for voucher series configured in plugin to 'Manual'.");
                return false;
            }
        }
    }
    if (answeredYes)
        ws().hostUI().showhappymsg(QStringLiteral("Numbering type for voucher series configured in plugin has been set to 'Manual.'"),
                                   QStringLiteral("Success !"));
    return true;
}

// Billing and shipping details on the sale and return series of the configuration.
bool checkBillingShipping(const udtMPConfig &c, QString &errText)
{
    struct Series
    {
        qint32 code;
        qint16 vchType;
        const char *kind;
    };
    const Series series[] = {{c.B2CSaleVchSeriesCode, VchType::Sale, "B2C Sales"},
                             {c.B2BSaleVchSeriesCode, VchType::Sale, "B2B Sales"},
                             {c.B2CReturnVchSeriesCode, VchType::SaleReturn, "B2C Return"},
                             {c.B2BReturnVchSeriesCode, VchType::SaleReturn, "B2B Return"}};
    for (const Series &s : series) {
        if (CF::ValidateBillingShippingDetInVS(s.code))
            continue;
        const QString start = QStringLiteral("Billing/Shipping Details not enabled or incorrect GST Report Basis for ")
                              + QLatin1String(s.kind) + QStringLiteral(" Series.");
        if (!hasVoucherConfigRight()) {
            errText = start + QStringLiteral(" Cannot select.");
            return false;
        }
        errText.clear();
        if (!ws().hostUI().AskYesNo(start + QStringLiteral(" Enable now?"), false, true, kConfirmation))
            return false;
        {
            WaitCursor wait;
            const QString name = requireHost(ws().gMasterServices, "gMasterServices").mastercode2nameifexist(s.code);
            requireHost(ws().gHostApp, "gHostApp").ShowVchNumParentInVch(s.vchType, ws().otherServices().MasterName2Series(name));
        }
        if (!CF::ValidateBillingShippingDetInVS(s.code))
            return false;
    }
    return true;
}

// The bill-to option for B2B entries needs e-invoicing.
bool checkBillToDetails(const udtMPConfig &c, QString &errText)
{
    host::CCompany &company = ws().company();
    if (!c.BilledToDet4B2B || company.EInvoiceReq())
        return true;
    host::HostApp &app = requireHost(ws().gHostApp, "gHostApp");
    if (!app.ChkUserRightsForGSTConfiguration()) {
        errText = kBillToNoEInvoice;
        return false;
    }
    errText.clear();
    if (!ws().hostUI().AskYesNo(kBillToNoEInvoice + QStringLiteral(" Do you want to enable it now ?"), false, true, kConfirmation))
        return false;
    {
        WaitCursor wait;
        app.ShowCompConfigVAT();
        company.Load(QString());
    }
    return company.EInvoiceReq();
}

// No sale or order series tagged to a cloud-sync user.
bool checkCloudSyncTagging(const MPConfigCol &configs, QString &errText)
{
    host::CTranServices &tran = requireHost(ws().gTranServices, "gTranServices");
    const QString tail = QStringLiteral("' and hence transactions cannot be feeded in this series.");
    for (int pos = 1; pos <= configs.Count(); ++pos) {
        const udtMPConfig &c = configs.Item(pos);
        const QString label = configLabel(configs, pos, QStringLiteral("Nickname"));
        QList<std::pair<qint32, QString>> series;
        if (isAmazonOrFlipkart(c.Marketplace))
            series = {{c.B2BSaleVchSeriesCode, QStringLiteral("Sale Voucher Series (") + label + QStringLiteral(") for B2B transactions")},
                      {c.B2CSaleVchSeriesCode, QStringLiteral("Sale Voucher Series (") + label + QStringLiteral(") for B2C transactions")}};
        else if (c.Marketplace == MarketplaceCode::Shopify)
            series = {{c.OrderVchSeriesCode, QStringLiteral("Order Voucher Series (") + label + QStringLiteral(")")}};
        for (const auto &[code, what] : series) {
            QString user;
            if (tran.CheckCSUserTagging(code, user, false)) {
                errText = what + QStringLiteral(" is tagged with Cloud Sync User '") + user + tail;
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool OpenOrderConfig(udtEEMPDet &mpDet, const ConfigScreenMaker &makeConfig)
{
    WaitCursor wait;
    if (!ws().gUserProfile.SuperUser) {
        ws().hostUI().ShowSorryMsg(QStringLiteral("Only Super User is allowed to set the configurations."), QStringLiteral("Error !"));
        return false;
    }
    std::unique_ptr<ConfigScreen> screen = makeConfig ? makeConfig() : nullptr;
    if (!screen) {
        ws().hostUI().ShowSorryMsg(kScreenNotAvailableText, kScreenNotAvailableTitle);
        return false;
    }
    screen->setEEMarketplaceID(mpDet.EEMarketplaceID);
    screen->showModal();
    if (!screen->ConfigSaved())
        return false;
    mpDet = ws().gMarketplaces->Item(QString::number(mpDet.EEMarketplaceID));
    return true;
}

bool ValidateOrderConfigs(udtEEMPDet &mpDet, QString &errText, const ConfigScreenMaker &makeConfig)
{
    errText.clear();
    MPConfigCol configs = configsOf(mpDet.EEMarketplaceID);
    if (configs.isEmpty()) {
        if (!ws().hostUI().AskYesNo(QStringLiteral("No configurations found for this nickname. Do you want to configure it now ?"),
                                    false, true, kConfirmation))
            return false;
        {
            WaitCursor wait;
            OpenOrderConfig(mpDet, makeConfig);
        }
        configs = configsOf(mpDet.EEMarketplaceID);
        if (configs.isEmpty())
            return false;
    }
    if (!ValidateConfigMasters(configs, errText))
        return false;
    if (!checkManualNumbering(configs, errText))
        return false;
    // The last configuration stands for the account in the series and bill-to checks.
    const udtMPConfig &last = configs.Item(configs.Count());
    if (isAmazonOrFlipkart(last.Marketplace)) {
        if (!checkBillingShipping(last, errText) || !checkBillToDetails(last, errText))
            return false;
    }
    return checkCloudSyncTagging(configs, errText);
}

bool ValidateConfigMasters(const MPConfigCol &configs, QString &errText)
{
    const Collection<qint32> centralTypes = CF::GetSaleTypeCol(1);
    const Collection<qint32> localTypes = CF::GetSaleTypeCol(0);
    const bool multiGodown = ws().company().MultiGodown();
    for (int pos = 1; pos <= configs.Count(); ++pos) {
        const udtMPConfig &c = configs.Item(pos);
        const QString label = configLabel(configs, pos, QStringLiteral("nickname"));
        const auto fail = [&](const QString &what, const QString &tail = QStringLiteral(" does not exist.")) {
            errText = what + QStringLiteral(" configured for ") + label + tail;
            return false;
        };
        if (!masterExists(c.CentralSTCode))
            return fail(QStringLiteral("Central Sale Type"));
        if (!contains(centralTypes, c.CentralSTCode))
            return fail(QStringLiteral("Central Sale Type"), QStringLiteral(" is no longer either Central, Item-Wise or Inclusive in nature."));
        if (!masterExists(c.LocalSTCode))
            return fail(QStringLiteral("Local Sale Type"));
        if (!contains(localTypes, c.LocalSTCode))
            return fail(QStringLiteral("Local Sale Type"), QStringLiteral(" is no longer either Local, Item-Wise or Inclusive in nature."));
        if (multiGodown && !masterExists(c.MCCode))
            return fail(QStringLiteral("Material Centre"));
        if (isAmazonOrFlipkart(c.Marketplace)) {
            const std::pair<qint32, const char *> series[] = {
                {c.B2BSaleVchSeriesCode, "Sale Voucher Series for B2B transactions"},
                {c.B2CSaleVchSeriesCode, "Sale Voucher Series for B2C transactions"},
                {c.B2BReturnVchSeriesCode, "Return Voucher Series for B2B transactions"},
                {c.B2CReturnVchSeriesCode, "Return Voucher Series for B2C transactions"}};
            for (const auto &[code, what] : series)
                if (!masterExists(code))
                    return fail(QLatin1String(what));
            if (!masterExists(c.PartyCode))
                return fail(QStringLiteral("Party"));
        } else if (c.Marketplace == MarketplaceCode::Shopify) {
            if (!masterExists(c.OrderVchSeriesCode))
                return fail(QStringLiteral("Order Voucher Series"));
            if (!masterExists(c.ShippingMasterCode))
                return fail(c.ChargeShippingTax ? QStringLiteral("Shipping Item") : QStringLiteral("Shipping Bill Sundry"));
            if (!c.ChargeShippingTax && !contains(CF::GetBSCol4Shipping(), c.ShippingMasterCode))
                return fail(QStringLiteral("Shopify Bill Sundry"),
                            QStringLiteral(" should be calculated on 'Absolute Amount' and 'Additive' type."));
            if (c.CreateBill2Party ? !masterExists(c.AccGrpCode) : !masterExists(c.PartyCode))
                return fail(c.CreateBill2Party ? QStringLiteral("Account Group") : QStringLiteral("Party"));
        }
    }
    return true;
}

} // namespace vendora::download
