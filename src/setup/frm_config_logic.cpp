/*
 * Holds the rules behind the order configuration screen: it loads a linked account's stored
 * configuration into ConfigEntries, says which controls to show and where, checks the entries,
 * then saves or deletes them. m_mpDet (the account's link), m_config (its configuration),
 * m_inputMode and m_removeAll carry state between calls, so an account has to be loaded before
 * anything is checked or saved. Names and list texts exist on the entry side and codes on the
 * stored side; ShowConfigDet translates one way and FillConfigUDT the other. A save runs
 * ValidateConfig, FillConfigUDT and writeRows in that order, and a failed write puts the memory
 * state back.
 */
#include "setup/frm_config_logic.h"

#include "records/voucher_records.h"
#include "runtime/text.h"
#include "runtime/wait_cursor.h"
#include "state/code_maps.h"
#include "store/company_lock.h"
#include "store/config_rows.h"
#include "vouchers/voucher_lookups.h"

namespace vendora {

namespace CF = CCommonFunctions;

namespace {

// Joins account id and GSTIN id in the keys of gMPConfigs: account 7 with GSTIN 2 gives "7", this
// character, "2". Keys built here and keys looked up have to use the same character, or a stored
// configuration is not found.
const QChar KeySeparator(253);
const QString kError = QStringLiteral("Error");
const QString kConfirmation = QStringLiteral("Confirmation");
// The blank before "Entries" is a no-break space, as the option's caption writes it.
const QString kBillToNoEInvoice = QStringLiteral("Pick 'Bill To' details only for B2B") + QChar(0x00A0)
                                  + QStringLiteral("Entries option can not be enabled if e-Invoice is not enabled in GST Configuration.");

host::CMasterServices &masters()
{
    return requireHost(ws().gMasterServices, "gMasterServices");
}

// Code 0 stands for "nothing chosen" in the stored records, so it becomes an empty box without a
// lookup.
QString nameOf(qint32 code)
{
    return code == 0 ? QString() : masters().mastercode2nameifexist(code);
}

// The counterpart of nameOf: a blank name gives 0, and the callers also read 0 as "no such
// master". The name is trimmed first, so surrounding blanks typed in a box do not make it unknown.
qint32 codeOf(const QString &name, qint16 masterType)
{
    return text::isBlank(name) ? 0 : masters().MasterName2CodeIfExist(text::trim(name), masterType);
}

bool contains(const Collection<qint32> &codes, qint32 code)
{
    for (qint32 c : codes)
        if (c == code)
            return true;
    return false;
}

// The list texts of stored additional-data values and back.
ConfigEntries::AdditionalData vchField(bool req, const QString &val)
{
    return {req, CF::VchOFTavo2ListVal(val)};
}

ConfigEntries::AdditionalData itemField(bool req, const QString &val)
{
    return {req, CF::ItemDescTavo2ListVal(val)};
}

// Restores what a failed save changed in memory: the account's link and the configurations.
class MemorySnapshot
{
public:
    // Has to be built before the first change to the shared collections. It copies the whole
    // configuration collection, because a save or delete may touch several of the account's rows,
    // but just the one link that it is given.
    explicit MemorySnapshot(const QString &linkKey) : m_linkKey(linkKey)
    {
        WorkingState &s = ws();
        m_configs = *s.gMPConfigs;
        if (const udtEEMPDet *l = s.gMarketplaces->Find(linkKey))
            m_link = *l;
    }
    // Called from the catch blocks of save and delete. The data store undoes its own rows; this
    // undoes the matching changes in working memory, so the two agree again.
    void restore() const
    {
        WorkingState &s = ws();
        // In place: for an own aggregator account the location's collection is the same object.
        *s.gMPConfigs = m_configs;
        // The link is looked up again instead of keeping a pointer from the constructor, since
        // replaceLink may have exchanged the element in between.
        if (udtEEMPDet *l = s.gMarketplaces->Find(m_linkKey))
            *l = m_link;
    }

private:
    QString m_linkKey;
    MPConfigCol m_configs;
    udtEEMPDet m_link;
};

// Puts the changed link into the shared collection under its account id, at the position where
// that key is found. Both callers run it inside changeCompanyData with a MemorySnapshot already
// taken, so a later failure can be undone.
void replaceLink(const udtEEMPDet &link)
{
    WorkingState &s = ws();
    const QString key = QString::number(link.EEMarketplaceID);
    s.commonLibrary().ReplaceItemInColWithKey(*s.gMarketplaces, link, key, s.commonLibrary().FindItemKeyInCol(key, *s.gMarketplaces));
}

// For the user's own aggregator account, the location's links are the current ones again.
void keepLocationLinks(const udtEEMPDet &link)
{
    WorkingState &s = ws();
    if (!s.gEEAccDet.EEUser || text::isBlank(link.Loc_LocationID))
        return;
    // The key has to be free before the Add, so an entry already held for this location is taken
    // out first.
    if (s.gLocations.Exists(link.Loc_LocationID))
        s.gLocations.Remove(link.Loc_LocationID);
    s.gLocations.Add(s.gMarketplaces, link.Loc_LocationID);
}

} // namespace

namespace ConfigSeries {

// Two steps lie between a series text and its code: the text and voucher type give the master's
// full name, and that name gives the code. Blank text, or a text that leads to no master name,
// gives 0. The voucher type matters, because the same text looked up as Sale and as SaleReturn
// goes through different lookups.
qint32 code(qint16 vchType, const QString &text)
{
    if (text::isBlank(text))
        return 0;
    const QString name = ws().otherServices().Series2MasterName(vchType, text::trim(text));
    return text::isBlank(name) ? 0 : masters().MasterName2CodeIfExist(name, MasterType::Series);
}

// The way back from a code to the text of a series box. No voucher type is needed, as the text is
// taken from the master name itself; code 0 ends as an empty text.
QString text(qint32 code)
{
    const QString name = nameOf(code);
    return text::isBlank(name) ? QString() : ws().otherServices().MasterName2Series(name);
}

} // namespace ConfigSeries

// ---- Lists

QStringList frmConfigLogic::nicknames()
{
    QStringList out;
    for (const QString &n : CF::GetMPNicknamesCol(false, true))
        out << n;
    return out;
}

QStringList frmConfigLogic::gstins()
{
    QStringList out;
    for (const QString &g : ws().gGSTINs)
        out << g;
    return out;
}

QStringList frmConfigLogic::saleTypeNames(qint16 locType)
{
    QStringList out;
    for (qint32 code : CF::GetSaleTypeCol(locType))
        out << nameOf(code);
    return out;
}

// The flag picks caption, note and master type together. ValidateConfig and FillConfigUDT make the
// same choice between Item and BillSundry when they turn the shipping name into a code, so a
// change here has to be made there too.
ShippingSource frmConfigLogic::shippingSource(bool chargeTax)
{
    if (chargeTax)
        return {QStringLiteral("Specify Shipping Item"),
                QStringLiteral("Tax calculation for shipping will be based on the tax rate defined in the selected item master below "
                               "and will be displayed as a separate item on the invoice."),
                3, MasterType::Item};
    const QChar nbsp(0x00A0);
    return {QStringLiteral("Specify Shipping Bill Sundry"),
            QStringLiteral("There will be no tax applied to the shipping expense. The shipping amount will be directly posted as a bill "
                           "sundry in invoice. Kindly select 'Additive' bill sundry type and 'Absolute Amount'")
                + nbsp + QStringLiteral("feeding") + nbsp + QStringLiteral("nature."),
            9, MasterType::BillSundry};
}

// ---- Loading

bool frmConfigLogic::isAmazonOrFlipkart() const
{
    return m_mpDet.Marketplace == MarketplaceCode::Amazon || m_mpDet.Marketplace == MarketplaceCode::Flipkart;
}

// The GSTIN part is added just for accounts whose link says that they keep several GSTINs. Account
// 7 with GSTIN 2 has the key "7" while the flag is off and "7", separator, "2" while it is on, so
// turning the flag changes the key of the same configuration.
QString frmConfigLogic::configKey(qint16 gstinId) const
{
    QString key = QString::number(m_mpDet.EEMarketplaceID);
    if (m_mpDet.MaintainMultipleGSTIN)
        key += KeySeparator + QString::number(gstinId);
    return key;
}

// If no account was set beforehand, the first link of the collection is taken; an account given
// through setEEMarketplaceID is kept.
void frmConfigLogic::start(ConfigEntries &e)
{
    if (m_config.EEMarketplaceID == 0 && ws().gMarketplaces->Count() > 0)
        m_config.EEMarketplaceID = ws().gMarketplaces->Item(1).EEMarketplaceID;
    LoadMPDet(e);
}

// Makes the account in m_config the current one and fills the entries from its stored
// configuration, or clears them if it has none. m_inputMode records which happened: 1 for nothing
// stored, 2 for a configuration found. DeleteConfigDet acts on mode 2 alone, and writeRows passes
// the mode on when it saves.
void frmConfigLogic::LoadMPDet(ConfigEntries &e)
{
    m_configSaved = false;
    const qint16 id = m_config.EEMarketplaceID;
    m_mpDet = ws().gMarketplaces->Item(QString::number(id));
    m_config.EEMarketplaceID = id;
    // A nickname already in the box is left as it is, since NicknameChanged arrives here with the
    // text the user has just chosen.
    if (text::isBlank(e.Nickname))
        e.Nickname = m_mpDet.Nickname;
    e.MultiGSTIN = m_mpDet.MaintainMultipleGSTIN && isAmazonOrFlipkart();
    if (m_mpDet.MaintainMultipleGSTIN) {
        // With several GSTINs, the account alone does not identify a configuration. Until a GSTIN
        // is chosen the screen shows cleared entries in mode 1, and GSTINChanged does the lookup
        // later.
        if (text::isBlank(e.GSTIN)) {
            m_inputMode = 1;
            ClearConfigDet(e);
            return;
        }
        m_config.GSTINID = CF::GetGSTINIDFromName(e.GSTIN);
    }
    const QString key = configKey(m_config.GSTINID);
    if (const udtMPConfig *found = ws().gMPConfigs->Find(key)) {
        m_inputMode = 2;
        // The stored record is copied, so later edits in m_config do not reach the shared
        // collection before a save succeeds.
        m_config = *found;
        ShowConfigDet(e);
    } else {
        m_inputMode = 1;
        ClearConfigDet(e);
    }
}

// Works out the screen from the account's marketplace, the company's settings and the current
// entries, without changing any state. The result has to be worked out again whenever an entry it
// reads changes, such as CashbackRequired, MultiGSTIN, BillToParty or one of the Req flags.
ConfigLayout frmConfigLogic::layout(const ConfigEntries &e) const
{
    ConfigLayout l;
    const bool flipkart = m_mpDet.Marketplace == MarketplaceCode::Flipkart;
    l.flipkartPositions = flipkart;
    // Each call gives a group of controls one top position, the second number being used for
    // Flipkart and the first for other marketplaces.
    const auto top = [&](std::initializer_list<const char *> names, int standard, int forFlipkart) {
        for (const char *n : names)
            l.tops.insert(QLatin1String(n), flipkart ? forFlipkart : standard);
    };
    top({"lblNickname", "txtNickname"}, 960, 840);
    top({"lblMP"}, 1080, 960);
    top({"lblMultiGSTIN", "txtMultiGSTIN", "lblGSTIN", "txtGSTIN", "cmdAddGSTIN"}, 1560, 1360);
    top({"lblNote"}, 2040, 1820);
    top({"fraVchSeries"}, 2520, 2220);
    // This entry is a height, not a top, and shares the map under a name of its own. Flipkart's
    // frame starts 300 higher and is 400 taller, which makes room for the two cashback rows and
    // moves its lower edge from 2520 + 1695 = 4215 to 2220 + 2095 = 4315.
    top({"fraVchSeries.height"}, 1695, 2095);
    top({"lblB2C", "lblB2B"}, 240, 140);
    top({"lblSaleVchSeries", "lblOrderVchSeries", "txtSaleVchSeries_B2C", "txtOrderVchSeries", "txtSaleVchSeries_B2B"}, 720, 520);
    top({"lblReturnVchSeries", "txtReturnVchSeries_B2C", "txtReturnVchSeries_B2B"}, 1200, 950);
    if (flipkart) {
        top({"lblDebitNoteSeries", "lblCreditNoteSeries"}, 0, 1325);
        top({"lblCashBackRequired", "txtCashbackRequired", "txtDebitNoteSeries", "txtCreditNoteSeries"}, 0, 1700);
    }
    l.marketplaceCaption = QStringLiteral("(") + CF::MarketplaceInt2Str(m_mpDet.Marketplace) + QStringLiteral(")");

    const auto show = [&](std::initializer_list<const char *> names, bool on) {
        for (const char *n : names)
            l.visible.insert(QLatin1String(n), on);
    };
    host::CCompany &company = ws().company();
    const bool multiGodown = company.MultiGodown();
    show({"lblMC", "txtMC"}, multiGodown);
    // The cashback row belongs to Flipkart alone, its note series boxes to Cashback Required Yes.
    show({"lblCashBackRequired", "txtCashbackRequired", "lblDebitNoteSeries", "lblCreditNoteSeries"}, flipkart);
    // The two boxes need both conditions, while their labels stay visible for Flipkart even with
    // cashback set to No.
    show({"txtDebitNoteSeries", "txtCreditNoteSeries"}, flipkart && e.CashbackRequired);

    const qint16 mp = m_mpDet.Marketplace;
    // For another marketplace the result ends here: it has positions, the caption and the material
    // centre and cashback visibility, but no entries for the controls below.
    if (mp != MarketplaceCode::Amazon && mp != MarketplaceCode::Flipkart && mp != MarketplaceCode::Shopify)
        return l;
    const bool shopify = mp == MarketplaceCode::Shopify;
    const bool af = !shopify;
    show({"lblMultiGSTIN", "txtMultiGSTIN"}, af);
    show({"lblGSTIN", "txtGSTIN", "cmdAddGSTIN"}, af && e.MultiGSTIN);
    show({"lblB2C", "lblB2B", "lblSaleVchSeries", "txtSaleVchSeries_B2C", "txtSaleVchSeries_B2B", "lblReturnVchSeries",
          "txtReturnVchSeries_B2C", "txtReturnVchSeries_B2B"},
         af);
    show({"lblOrderVchSeries", "txtOrderVchSeries"}, shopify);
    show({"fraMCType", "optMCSpecifyHere", "optMCMPJson", "lblMCTypeNote"}, af && multiGodown);
    show({"lblBillToParty", "txtBillToParty", "lblAccGrp"}, shopify);
    show({"txtAccGrp"}, shopify && e.BillToParty);
    l.enabled.insert(QStringLiteral("lblAccGrp"), shopify && e.BillToParty);
    // Party and account group exclude each other. Amazon and Flipkart always use a party; Shopify
    // uses one unless BillToParty is on, and then txtAccGrp is shown instead. ValidateConfig makes
    // the same choice when it decides which of the two has to be filled.
    const bool party = af || !e.BillToParty;
    show({"txtParty"}, party);
    l.enabled.insert(QStringLiteral("lblParty"), party);
    show({"lblAD_OrderItemID", "txtAD_OrderItemID_Req"}, af);
    // A value box appears once its Req flag is on. This matches checkAdditionalData, which demands
    // a value under the same condition, so the user is not asked to fill a hidden box.
    show({"txtAD_OrderItemID_Val"}, af && e.OrderItemID.Req);
    show({"txtAD_OrderID_Val"}, e.OrderID.Req);
    show({"txtAD_OrderDate_Val"}, e.OrderDate.Req);
    show({"txtAD_MPInvNo_Val"}, e.MPInvNo.Req);
    show({"txtAD_SKU_Val"}, e.SKU.Req);
    // Shopify uses the same MPInvNo entry and stored fields for the payment mode; the caption is
    // what differs, and checkAdditionalData words its messages accordingly.
    l.mpInvNoCaption = shopify ? QStringLiteral("Payment Mode") : QStringLiteral("MP Inv. / Cr. Note No.");
    l.orderDateCaption = shopify ? QStringLiteral("Order Date") : QStringLiteral("Order / Return Date");
    show({"lblNote"}, af);
    show({"lblChargeShipping", "txtChargeShipping", "lblShipping", "txtShipping", "lblShippingNote"}, shopify);
    show({"lblBilledToDet4B2B", "txtBilledToDet4B2B"}, af && company.EInvoiceReq());
    show({"lblCity", "txtCity", "lblCityNote"}, af);
    return l;
}

// Counts the boxes the focus may pass over when there is nothing to choose. Several accounts give
// 0, as the nickname has to be picked. A single account gives 1, or 2 for Amazon and Flipkart,
// which also have the multiple-GSTIN box, or 3 if several GSTINs are maintained but just one is on
// file.
int frmConfigLogic::focusSkipsAtLoad() const
{
    if (ws().gMarketplaces->Count() != 1)
        return 0;
    if (!isAmazonOrFlipkart())
        return 1;
    return ws().gGSTINs.Count() == 1 && m_mpDet.MaintainMultipleGSTIN ? 3 : 2;
}

// Returns false for a nickname that leads to no linked account, with the loaded account and the
// entries left as they were. Otherwise the account is loaded afresh, and tabs is one less than
// focusSkipsAtLoad gives for a single account of the same kind: 2, 1 or 0.
bool frmConfigLogic::NicknameChanged(ConfigEntries &e, int &tabs)
{
    tabs = 0;
    const qint16 id = CF::GetEEMarketplaceIDFromNickname(e.Nickname);
    if (id == 0 || !ws().gMarketplaces->Exists(QString::number(id)))
        return false;
    m_config.EEMarketplaceID = id;
    LoadMPDet(e);
    if (isAmazonOrFlipkart())
        tabs = ws().gGSTINs.Count() == 1 && m_mpDet.MaintainMultipleGSTIN ? 2 : 1;
    return true;
}

void frmConfigLogic::GSTINChanged(ConfigEntries &e)
{
    m_config.GSTINID = CF::GetGSTINIDFromName(e.GSTIN);
    // The GSTIN part is always in this key, whereas configKey adds it by the link's stored flag.
    // The user may have just switched to several GSTINs on the screen, and the link does not learn
    // of that before FillConfigUDT.
    const QString key = QString::number(m_mpDet.EEMarketplaceID) + KeySeparator + QString::number(m_config.GSTINID);
    if (const udtMPConfig *found = ws().gMPConfigs->Find(key)) {
        m_inputMode = 2;
        m_config = *found;
        ShowConfigDet(e);
    } else {
        m_inputMode = 1;
        ClearConfigDet(e);
    }
}

// Takes over the result of the GSTIN dialog. If added is set it wins over deleted; a deletion
// empties the GSTIN box and leaves the other entries and the input mode as they are.
void frmConfigLogic::GSTINDialogClosed(ConfigEntries &e, bool added, bool deleted, qint16 gstinId, qint16 dialogMode)
{
    if (added) {
        m_config.GSTINID = gstinId;
        const QString *gstin = ws().gGSTINs.Find(QString::number(gstinId));
        e.GSTIN = gstin ? *gstin : QString();
        // In dialog mode 1 the entries start blank and are saved as a new configuration, without a
        // lookup for the id.
        if (dialogMode == 1) {
            ClearConfigDet(e);
            m_inputMode = 1;
        } else {
            // A changed text keeps its id: the configuration of that id is the one shown and saved.
            GSTINChanged(e);
        }
    } else if (deleted) {
        e.GSTIN.clear();
    }
}

// Fills the entries from m_config, translating codes into names and stored values into list texts.
// Nickname, MultiGSTIN and GSTIN are not touched, because they say which configuration is shown
// and are set by the callers.
void frmConfigLogic::ShowConfigDet(ConfigEntries &e) const
{
    const udtMPConfig &c = m_config;
    host::CCompany &company = ws().company();
    e.CentralST = nameOf(c.CentralSTCode);
    e.LocalST = nameOf(c.LocalSTCode);
    if (company.MultiGodown())
        e.MC = nameOf(c.MCCode);
    e.OrderID = vchField(c.OrderIDReq, c.OrderIDVal);
    e.OrderDate = vchField(c.OrderDateReq, c.OrderDateVal);
    e.MPInvNo = vchField(c.MPInvNoReq, c.MPInvNoVal);
    e.SKU = itemField(c.SKUReq, c.SKUVal);
    if (isAmazonOrFlipkart()) {
        e.SaleVchSeries_B2B = ConfigSeries::text(c.B2BSaleVchSeriesCode);
        e.SaleVchSeries_B2C = ConfigSeries::text(c.B2CSaleVchSeriesCode);
        e.ReturnVchSeries_B2B = ConfigSeries::text(c.B2BReturnVchSeriesCode);
        e.ReturnVchSeries_B2C = ConfigSeries::text(c.B2CReturnVchSeriesCode);
        if (m_mpDet.Marketplace == MarketplaceCode::Flipkart) {
            e.CashbackRequired = c.CashbackRequired;
            e.DebitNoteSeries = ConfigSeries::text(c.DebitNoteVchSeriesCode);
            e.CreditNoteSeries = ConfigSeries::text(c.CreditNoteVchSeriesCode);
        }
        if (company.MultiGodown())
            e.MCMPJson = c.MCType != 0;
        e.Party = nameOf(c.PartyCode);
        // The option is shown as on if the company has e-invoicing as well, so a stored Yes reads
        // as No while e-invoicing is off. FillConfigUDT applies the same condition on the way
        // back.
        e.BilledToDet4B2B = company.EInvoiceReq() && c.BilledToDet4B2B;
        e.OrderItemID = itemField(c.OrderItemIDReq, c.OrderItemIDVal);
        e.City = c.City;
    } else if (m_mpDet.Marketplace == MarketplaceCode::Shopify) {
        e.OrderVchSeries = ConfigSeries::text(c.OrderVchSeriesCode);
        // One of the two boxes is filled, by the stored flag; the other keeps the text it had.
        e.BillToParty = c.CreateBill2Party;
        if (c.CreateBill2Party)
            e.AccGrp = nameOf(c.AccGrpCode);
        else
            e.Party = nameOf(c.PartyCode);
        e.ChargeShipping = c.ChargeShippingTax;
        e.Shipping = nameOf(c.ShippingMasterCode);
    }
}

// Empties the entries but not m_config, which keeps its last values until FillConfigUDT writes
// over them. The marketplace decides which further boxes are reset, so m_mpDet has to be the right
// account before this is called.
void frmConfigLogic::ClearConfigDet(ConfigEntries &e) const
{
    for (QString *box : {&e.SaleVchSeries_B2C, &e.SaleVchSeries_B2B, &e.ReturnVchSeries_B2C, &e.ReturnVchSeries_B2B, &e.OrderVchSeries,
                         &e.LocalST, &e.CentralST, &e.MC, &e.Party, &e.AccGrp})
        box->clear();
    e.MCMPJson = false;
    e.BillToParty = e.BilledToDet4B2B = false;
    for (ConfigEntries::AdditionalData *ad : {&e.OrderID, &e.OrderDate, &e.MPInvNo, &e.SKU, &e.OrderItemID})
        *ad = {};
    if (m_mpDet.Marketplace == MarketplaceCode::Shopify) {
        e.ChargeShipping = false;
        e.Shipping.clear();
    } else {
        e.City.clear();
    }
    if (m_mpDet.Marketplace == MarketplaceCode::Flipkart) {
        e.CashbackRequired = false;
        e.DebitNoteSeries.clear();
        e.CreditNoteSeries.clear();
    }
}

// ---- Checks

bool frmConfigLogic::fail(const QString &text, const QString &box, QString &focus, const QString &title)
{
    if (!text.isEmpty())
        ws().hostUI().ShowSorryMsg(text, title);
    focus = box;
    return false;
}

// Tells a blank text from an unknown one, which ConfigSeries::code alone cannot do because it
// gives 0 for both.
bool frmConfigLogic::checkSeries(const QString &text, qint16 vchType, const QString &what, const QString &box, QString &focus)
{
    if (text::isBlank(text))
        return fail(what + QStringLiteral(" cannot be blank."), box, focus);
    if (ConfigSeries::code(vchType, text) == 0)
        return fail(what + QStringLiteral(" does not exist."), box, focus);
    return true;
}

bool frmConfigLogic::checkMaster(const QString &text, qint16 masterType, const QString &what, const QString &box, QString &focus)
{
    if (text::isBlank(text))
        return fail(what + QStringLiteral(" cannot be blank."), box, focus);
    if (codeOf(text, masterType) == 0)
        return fail(what + QStringLiteral(" does not exist."), box, focus);
    return true;
}

// Reads the numbering type of each configured series and offers to switch those that are not
// manual. It relies on checkSeries having accepted the texts, so that the codes are real ones. The
// switch is made here, during validation and ahead of the transaction that writes the
// configuration.
bool frmConfigLogic::checkNumbering(const ConfigEntries &e, QString &focus)
{
    QList<qint32> series{ConfigSeries::code(VchType::Sale, e.SaleVchSeries_B2C), ConfigSeries::code(VchType::Sale, e.SaleVchSeries_B2B),
                         ConfigSeries::code(VchType::SaleReturn, e.ReturnVchSeries_B2C),
                         ConfigSeries::code(VchType::SaleReturn, e.ReturnVchSeries_B2B)};
    if (m_mpDet.Marketplace == MarketplaceCode::Flipkart && e.CashbackRequired)
        series << ConfigSeries::code(VchType::DebitNote, e.DebitNoteSeries) << ConfigSeries::code(VchType::CreditNote, e.CreditNoteSeries);
    // Each series is listed once even if several boxes name it. With the same automatic series for
    // B2C and B2B sales, the four codes give one entry, and the series is switched once.
    QList<qint32> notManual;
    for (qint32 code : series)
        if (CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering && !notManual.contains(code))
            notManual << code;
    if (notManual.isEmpty())
        return true;
    if (!ws().hostUI().AskYesNo(QStringLiteral("Only 'Manual' numbering type is allowed for all the voucher series configured in plugin. "
                                               "Do you want to set numbering type as 'Manual' for all of them ?"),
                                false, true, QStringLiteral("Invalid Data !")))
        return fail(QString(), QString(), focus);
    for (qint32 code : notManual) {
        QString err;
        // The switch counts only when the series reads manual afterwards.
        if (!CF::SetVchNumberingAsManual(code, err) || CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering)
            return fail(QStringLiteral("Unable to set numbering type for voucher series configured in plugin to 'Manual'."), QString(), focus);
    }
    return true;
}

// Goes through the four series in box order and stops at the first one that cannot be accepted,
// putting the focus on its box. A user with the rights may correct the series in the host's own
// screen; other users just get the message.
bool frmConfigLogic::checkBillingShipping(const ConfigEntries &e, QString &focus)
{
    struct Series
    {
        const QString *text;
        qint16 vchType;
        const char *kind;
        const char *box;
    };
    const Series series[] = {{&e.SaleVchSeries_B2C, VchType::Sale, "B2C Sales", "txtSaleVchSeries_B2C"},
                             {&e.SaleVchSeries_B2B, VchType::Sale, "B2B Sales", "txtSaleVchSeries_B2B"},
                             {&e.ReturnVchSeries_B2C, VchType::SaleReturn, "B2C Return", "txtReturnVchSeries_B2C"},
                             {&e.ReturnVchSeries_B2B, VchType::SaleReturn, "B2B Return", "txtReturnVchSeries_B2B"}};
    const udtUserProfile &u = ws().gUserProfile;
    // All three flags are needed: being an administrator is not enough without the configuration
    // right and, within it, the voucher right.
    const bool mayConfigure = u.Admin && u.AdminDet.Configuration && u.AdminDet.ConfigDet.VoucherConfig;
    for (const Series &s : series) {
        const qint32 code = ConfigSeries::code(s.vchType, *s.text);
        if (CF::ValidateBillingShippingDetInVS(code))
            continue;
        const QString start = QStringLiteral("Billing/Shipping Details not enabled or incorrect GST Report Basis for ")
                              + QLatin1String(s.kind) + QStringLiteral(" Series '") + text::trim(*s.text) + QStringLiteral("'.");
        if (!mayConfigure)
            return fail(start + QStringLiteral(" Cannot select."), QLatin1String(s.box), focus);
        if (!ws().hostUI().AskYesNo(start + QStringLiteral(" Enable now?"), false, true, kConfirmation))
            return fail(QString(), QLatin1String(s.box), focus);
        {
            // The inner block ends the wait cursor as soon as the host's screen returns, before
            // the result is checked.
            WaitCursor wait;
            requireHost(ws().gHostApp, "gHostApp").ShowVchNumParentInVch(s.vchType, text::trim(*s.text));
        }
        // The user may close the host's screen without enabling anything, so the series itself is
        // asked again instead of taking the call as success.
        if (!CF::ValidateBillingShippingDetInVS(code))
            return fail(QString(), QLatin1String(s.box), focus);
    }
    return true;
}

// Accepts at once if the option is off or the company already has e-invoicing. Otherwise a user
// with the right may enable it in the host's configuration screen, and the entry is accepted if
// e-invoicing is on afterwards.
bool frmConfigLogic::checkBillTo(const ConfigEntries &e, QString &focus)
{
    host::CCompany &company = ws().company();
    if (!e.BilledToDet4B2B || company.EInvoiceReq())
        return true;
    const QString box = QStringLiteral("txtBilledToDet4B2B");
    host::HostApp &app = requireHost(ws().gHostApp, "gHostApp");
    if (!app.ChkUserRightsForGSTConfiguration())
        return fail(kBillToNoEInvoice, box, focus);
    if (!ws().hostUI().AskYesNo(kBillToNoEInvoice + QStringLiteral(" Do you want to enable it now ?"), false, true, kConfirmation))
        return fail(QString(), box, focus);
    {
        WaitCursor wait;
        app.ShowCompConfigVAT();
        // The company is loaded again so that EInvoiceReq below reflects what was changed in the
        // configuration screen.
        company.Load(QString());
    }
    return company.EInvoiceReq() || fail(QString(), box, focus);
}

// Comparisons stay within a kind: order id, order date and invoice number use optional voucher
// fields, while SKU and order item id use item description fields. Two entries clash if both are
// required and hold the same text. If OrderID and OrderDate both name one field the save stops;
// with OrderDate's Req off, the same texts pass.
bool frmConfigLogic::checkAdditionalData(const ConfigEntries &e, QString &focus)
{
    const bool shopify = m_mpDet.Marketplace == MarketplaceCode::Shopify;
    const auto blank = [](const ConfigEntries::AdditionalData &ad) { return ad.Req && text::isBlank(ad.Val); };
    const auto same = [](const ConfigEntries::AdditionalData &a, const ConfigEntries::AdditionalData &b) {
        return a.Req && b.Req && a.Val == b.Val;
    };
    const QString invoice = shopify ? QStringLiteral("Payment Mode") : QStringLiteral("Marketplace Invoice / Credit Note No.");
    // The blank checks come before the comparisons, so two required but empty values are reported
    // as blank and not as the same field.
    if (blank(e.OrderID))
        return fail(QStringLiteral("Order ID field cannot be blank."), QStringLiteral("txtAD_OrderID_Val"), focus);
    if (blank(e.OrderDate))
        return fail(QStringLiteral("Order Date field cannot be blank."), QStringLiteral("txtAD_OrderDate_Val"), focus);
    if (blank(e.MPInvNo))
        return fail(invoice + QStringLiteral(" field cannot be blank."), QStringLiteral("txtAD_MPInvNo_Val"), focus);
    // Shopify has no order item id box, so the entry is left out here and in the last comparison.
    if (!shopify && blank(e.OrderItemID))
        return fail(QStringLiteral("Order Item ID field cannot be blank."), QStringLiteral("txtAD_OrderItemID_Val"), focus);
    if (blank(e.SKU))
        return fail(QStringLiteral("SKU field cannot be blank."), QStringLiteral("txtAD_SKU_Val"), focus);
    if (same(e.OrderID, e.OrderDate))
        return fail(QStringLiteral("Order ID and Order Date cannot have the same Optional Field configured."),
                    QStringLiteral("txtAD_OrderID_Req"), focus);
    if (same(e.OrderID, e.MPInvNo))
        return fail(QStringLiteral("Order ID and ") + invoice + QStringLiteral(" cannot have the same Optional Field configured."),
                    QStringLiteral("txtAD_OrderID_Req"), focus);
    if (same(e.OrderDate, e.MPInvNo))
        return fail(QStringLiteral("Order Date and ") + invoice + QStringLiteral(" cannot have the same Optional Field configured."),
                    QStringLiteral("txtAD_OrderDate_Val"), focus);
    if (!shopify && same(e.SKU, e.OrderItemID))
        return fail(QStringLiteral("SKU and Order Item ID fields cannot have the same Item Description Field configured."),
                    QStringLiteral("txtAD_SKU_Val"), focus);
    return true;
}

// Runs the checks in a fixed order and stops at the first failure, with focus naming the box to
// return to, or empty if the failure belongs to no single box. It can also change voucher series
// and company settings after asking the user, so it is more than a reading of the entries.
bool frmConfigLogic::ValidateConfig(const ConfigEntries &e, QString &focus)
{
    focus.clear();
    // Worked out for this save of this account alone.
    m_removeAll = false;
    if (text::isBlank(e.Nickname))
        return fail(QStringLiteral("Nickname cannot be blank."), QStringLiteral("txtNickname"), focus);
    host::CTranServices &tran = requireHost(ws().gTranServices, "gTranServices");
    const bool shopify = m_mpDet.Marketplace == MarketplaceCode::Shopify;
    if (isAmazonOrFlipkart()) {
        if (e.MultiGSTIN && text::isBlank(e.GSTIN))
            return fail(QStringLiteral("GSTIN cannot be blank if multiple GSTINs are maintained."), QStringLiteral("txtGSTIN"), focus);
        if (m_mpDet.Marketplace == MarketplaceCode::Flipkart && e.CashbackRequired) {
            if (!checkSeries(e.DebitNoteSeries, VchType::DebitNote, QStringLiteral("Debit Note Series for Cashback Required Transactions"),
                             QStringLiteral("txtDebitNoteSeries"), focus)
                || !checkSeries(e.CreditNoteSeries, VchType::CreditNote,
                                QStringLiteral("Credit Note Series for Cashback Required Transactions"), QStringLiteral("txtCreditNoteSeries"),
                                focus))
                return false;
        }
        // True unless the account kept several GSTINs before and still does. Going from one
        // configuration to several, or back, changes the form of the key, so the old rows are
        // removed and the new one inserted. It has to be worked out here, because FillConfigUDT
        // overwrites the old flag that it compares with.
        m_removeAll = !m_mpDet.MaintainMultipleGSTIN || !e.MultiGSTIN;
        if (!checkSeries(e.SaleVchSeries_B2C, VchType::Sale, QStringLiteral("Sales Voucher Series for B2C Transactions"),
                         QStringLiteral("txtSaleVchSeries_B2C"), focus)
            || !checkSeries(e.SaleVchSeries_B2B, VchType::Sale, QStringLiteral("Sales Voucher Series for B2B Transactions"),
                            QStringLiteral("txtSaleVchSeries_B2B"), focus)
            || !checkSeries(e.ReturnVchSeries_B2C, VchType::SaleReturn, QStringLiteral("Return Voucher Series for B2C Transactions"),
                            QStringLiteral("txtReturnVchSeries_B2C"), focus)
            || !checkSeries(e.ReturnVchSeries_B2B, VchType::SaleReturn, QStringLiteral("Return Voucher Series for B2B Transactions"),
                            QStringLiteral("txtReturnVchSeries_B2B"), focus))
            return false;
        const std::pair<const QString *, const char *> sales[] = {{&e.SaleVchSeries_B2C, "B2C"}, {&e.SaleVchSeries_B2B, "B2B"}};
        for (const auto &[series, kind] : sales) {
            QString user;
            // A true result refuses the series, and user then supplies the name for the message.
            // Of the Amazon and Flipkart series, the two sales series are tested.
            if (tran.CheckCSUserTagging(ConfigSeries::code(VchType::Sale, *series), user, false))
                return fail(QStringLiteral("Sales Voucher Series for %1 Transactions '").arg(QLatin1String(kind)) + text::trim(*series)
                                + QStringLiteral("' is tagged with Cloud Sync User '") + user + QStringLiteral("' and hence cannot be selected."),
                            QStringLiteral("txtSaleVchSeries_") + QLatin1String(kind), focus);
        }
        // These three follow the series checks because they look the series up again and need
        // texts that lead to real codes. They also come one after another on purpose: each may ask
        // the user something, and a No ends the save before the next question.
        if (!checkNumbering(e, focus) || !checkBillingShipping(e, focus) || !checkBillTo(e, focus))
            return false;
        if (text::isBlank(e.City))
            return fail(QStringLiteral("City cannot be blank."), QStringLiteral("txtCity"), focus);
    } else if (shopify) {
        const QString box = QStringLiteral("txtOrderVchSeries");
        if (!checkSeries(e.OrderVchSeries, VchType::SaleOrder, QStringLiteral("Order Voucher Series"), box, focus))
            return false;
        const qint32 code = ConfigSeries::code(VchType::SaleOrder, e.OrderVchSeries);
        QString user;
        if (tran.CheckCSUserTagging(code, user, false))
            return fail(QStringLiteral("Order Voucher Series '") + text::trim(e.OrderVchSeries) + QStringLiteral("' is tagged with Cloud Sync User '")
                            + user + QStringLiteral("' and hence cannot be selected."),
                        box, focus);
        if (CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering) {
            if (!ws().hostUI().AskYesNo(QStringLiteral("Voucher series numbering type cannot be 'Automatic' or 'Not Required' for Order "
                                                       "Voucher Series. Do you want to set it to 'Manual' ?"),
                                        false, true, QStringLiteral("Invalid Data !")))
                return fail(QString(), box, focus);
            QString err;
            // The series is read again after the switch, so a call that reports success without
            // making it manual still counts as a failure.
            if (!CF::SetVchNumberingAsManual(code, err) || CF::GetVchSeriesNumberingType(code) != CF::ManualNumbering)
                return fail(QStringLiteral("Unable to set numbering type for Order Voucher Series to 'Manual' - ") + err, box, focus);
        }
    }
    if (!checkMaster(e.CentralST, MasterType::SaleType, QStringLiteral("Central Sale Type"), QStringLiteral("txtCentralST"), focus)
        || !checkMaster(e.LocalST, MasterType::SaleType, QStringLiteral("Local Sale Type"), QStringLiteral("txtLocalST"), focus))
        return false;
    if (shopify) {
        const QString box = QStringLiteral("txtShipping");
        if (text::isBlank(e.Shipping))
            return fail(QStringLiteral("Shipping cannot be blank."), box, focus);
        // The same name is looked up as an item or as a bill sundry, depending on whether tax is
        // charged on shipping. A name that fitted one setting is therefore checked anew after the
        // setting is changed.
        const qint32 code = codeOf(e.Shipping, e.ChargeShipping ? MasterType::Item : MasterType::BillSundry);
        if (code == 0)
            return fail(e.ChargeShipping ? QStringLiteral("Shipping Item does not exist.") : QStringLiteral("Shipping Bill Sundry does not exist."),
                        box, focus);
        // An existing bill sundry is not enough: it also has to be among those that
        // GetBSCol4Shipping offers. Items have no such limit.
        if (!e.ChargeShipping && !contains(CF::GetBSCol4Shipping(), code))
            return fail(QStringLiteral("Shopify Bill Sundry configured should be calculated on 'Absolute Amount' and 'Additive' type."), box,
                        focus);
    }
    if (ws().company().MultiGodown()
        && !checkMaster(e.MC, MasterType::MaterialCentre, QStringLiteral("Material Centre"), QStringLiteral("txtMC"), focus))
        return false;
    // Shopify with BillToParty needs an account group. All other cases, Shopify without it
    // included, fall to the party check in the else branch.
    if (shopify && e.BillToParty) {
        if (!checkMaster(e.AccGrp, MasterType::AccountGroup, QStringLiteral("Account Group"), QStringLiteral("txtAccGrp"), focus))
            return false;
    } else if (!checkMaster(e.Party, MasterType::Account, QStringLiteral("Party"), QStringLiteral("txtParty"), focus)) {
        return false;
    }
    return checkAdditionalData(e, focus);
}

// ---- Save

void frmConfigLogic::FillConfigUDT(const ConfigEntries &e)
{
    udtMPConfig &c = m_config;
    host::CCompany &company = ws().company();
    const bool af = isAmazonOrFlipkart();
    // Set first, because the GSTIN id below is taken from this flag: with the flag off the id is
    // stored as 0, whatever text the GSTIN box still holds.
    if (af)
        m_mpDet.MaintainMultipleGSTIN = e.MultiGSTIN;
    c.EEMarketplaceID = m_mpDet.EEMarketplaceID;
    c.Marketplace = m_mpDet.Marketplace;
    c.Nickname = m_mpDet.Nickname;
    c.LocationKey = m_mpDet.Loc_LocationID;
    c.CentralSTCode = codeOf(e.CentralST, MasterType::SaleType);
    c.LocalSTCode = codeOf(e.LocalST, MasterType::SaleType);
    c.IsCentralSTIncl = CF::IsSTInclusive(c.CentralSTCode);
    c.IsLocalSTIncl = CF::IsSTInclusive(c.LocalSTCode);
    // Without several material centres the box is hidden and not checked, so the fixed code 201 is
    // stored instead of its text.
    c.MCCode = company.MultiGodown() ? codeOf(e.MC, MasterType::MaterialCentre) : 201;
    c.OrderIDReq = e.OrderID.Req;
    c.OrderIDVal = CF::VchOFList2TavoVal(e.OrderID.Val);
    c.OrderDateReq = e.OrderDate.Req;
    c.OrderDateVal = CF::VchOFList2TavoVal(e.OrderDate.Val);
    c.MPInvNoReq = e.MPInvNo.Req;
    c.MPInvNoVal = CF::VchOFList2TavoVal(e.MPInvNo.Val);
    c.SKUReq = e.SKU.Req;
    c.SKUVal = CF::ItemDescList2TavoVal(e.SKU.Val);
    if (af) {
        c.GSTINID = m_mpDet.MaintainMultipleGSTIN ? CF::GetGSTINIDFromName(e.GSTIN) : 0;
        c.B2BSaleVchSeriesCode = ConfigSeries::code(VchType::Sale, e.SaleVchSeries_B2B);
        c.B2CSaleVchSeriesCode = ConfigSeries::code(VchType::Sale, e.SaleVchSeries_B2C);
        c.B2BReturnVchSeriesCode = ConfigSeries::code(VchType::SaleReturn, e.ReturnVchSeries_B2B);
        c.B2CReturnVchSeriesCode = ConfigSeries::code(VchType::SaleReturn, e.ReturnVchSeries_B2C);
        if (m_mpDet.Marketplace == MarketplaceCode::Flipkart) {
            c.CashbackRequired = e.CashbackRequired;
            // With cashback off both note series are stored as 0, even if the hidden boxes still
            // hold names. ValidateConfig does not check them in that case.
            c.DebitNoteVchSeriesCode = e.CashbackRequired ? ConfigSeries::code(VchType::DebitNote, e.DebitNoteSeries) : 0;
            c.CreditNoteVchSeriesCode = e.CashbackRequired ? ConfigSeries::code(VchType::CreditNote, e.CreditNoteSeries) : 0;
        }
        c.MCType = company.MultiGodown() && e.MCMPJson ? 1 : 0;
        c.City = e.City;
        c.PartyCode = codeOf(e.Party, MasterType::Account);
        c.BilledToDet4B2B = company.EInvoiceReq() && e.BilledToDet4B2B;
        c.OrderItemIDReq = e.OrderItemID.Req;
        c.OrderItemIDVal = CF::ItemDescList2TavoVal(e.OrderItemID.Val);
    } else if (m_mpDet.Marketplace == MarketplaceCode::Shopify) {
        c.OrderVchSeriesCode = ConfigSeries::code(VchType::SaleOrder, e.OrderVchSeries);
        c.ChargeShippingTax = e.ChargeShipping;
        c.ShippingMasterCode = codeOf(e.Shipping, e.ChargeShipping ? MasterType::Item : MasterType::BillSundry);
        c.CreateBill2Party = e.BillToParty;
        if (e.BillToParty)
            c.AccGrpCode = codeOf(e.AccGrp, MasterType::AccountGroup);
        else
            c.PartyCode = codeOf(e.Party, MasterType::Account);
    }
}

// The body of the save's transaction. It expects FillConfigUDT to have run and a MemorySnapshot to
// exist, because replaceLink changes working memory before the rows are known to be written.
void frmConfigLogic::writeRows()
{
    // The link carries whether the account keeps several GSTINs, which the configuration row's key
    // follows: it is the new one while the rows are written.
    replaceLink(m_mpDet);
    CF::SaveMPDetInLocalDB(m_mpDet, CF::UpdateMode);
    qint16 mode = m_inputMode;
    if (m_removeAll) {
        CF::RemoveAllConfig4EEMarketplaceID(m_mpDet.EEMarketplaceID);
        // After the account's rows are removed there is nothing left to update, so the
        // configuration is inserted even if it was loaded from a stored one.
        mode = CF::InsertMode;
    }
    CF::SaveMPConfig(m_config, mode);
}

// Returns true once rows and working memory both hold the new configuration. On a failed check
// nothing has been put into m_config or m_mpDet; on a failed write both are set back, so the
// screen can try again from the same state.
bool frmConfigLogic::SaveConfigDet(const ConfigEntries &e, QString &focus)
{
    m_configSaved = false;
    if (!ValidateConfig(e, focus))
        return false;
    // Copied before FillConfigUDT changes the two members. MemorySnapshot covers the shared
    // collections and not these, so the catch block needs both.
    const udtEEMPDet mpDet = m_mpDet;
    const udtMPConfig config = m_config;
    FillConfigUDT(e);
    const MemorySnapshot before(QString::number(m_mpDet.EEMarketplaceID));
    try {
        // The account row and the configuration rows apply together or not at all.
        store::changeCompanyData([this] { writeRows(); });
    } catch (const RuntimeError &err) {
        before.restore();
        m_mpDet = mpDet;
        m_config = config;
        ws().hostUI().ShowSorryMsg(err.description(), QStringLiteral("Error !"));
        return false;
    }
    if (m_removeAll)
        m_inputMode = CF::InsertMode;
    WorkingState &s = ws();
    // Memory outside the transaction is brought up to date from here on, after the rows have been
    // written. A RuntimeError raised in this part is not caught by the handler above.
    keepLocationLinks(m_mpDet);
    // The key is taken from the saved record, so a changed GSTIN or multiple-GSTIN setting gives
    // the new key. An entry under it is removed first, as the collection cannot hold the same key
    // twice.
    const QString key = CF::MPConfigKey(m_config);
    if (s.gMPConfigs->Exists(key))
        s.gMPConfigs->Remove(key);
    s.gMPConfigs->Add(m_config, key);
    // For the user's own aggregator account the configurations are also reachable by location.
    // Position 0 means that the location has no entry yet, so one is added; otherwise the existing
    // entry is replaced.
    if (s.gEEAccDet.EEUser && !text::isBlank(m_config.LocationKey)) {
        const QString location = m_config.LocationKey;
        const qint32 pos = s.commonLibrary().FindItemKeyInCol(location, s.gLocationMPConfigs);
        if (pos != 0)
            s.commonLibrary().ReplaceItemInColWithKey(s.gLocationMPConfigs, s.gMPConfigs, location, pos);
        else
            s.gLocationMPConfigs.Add(s.gMPConfigs, location);
    }
    s.hostUI().showhappymsg(QStringLiteral("Configurations updated successfully."), QStringLiteral("Success"));
    m_configSaved = true;
    return true;
}

// Removes the loaded configuration after a confirmation. False is returned if none was loaded, the
// user said No or the write failed, and the entries are then unchanged.
bool frmConfigLogic::DeleteConfigDet(ConfigEntries &e, QString &focus)
{
    focus.clear();
    if (m_inputMode != 2)
        return false;
    // The configuration that was loaded is the one deleted, whatever the GSTIN box holds now.
    const bool several = m_mpDet.MaintainMultipleGSTIN;
    const QString *loaded = several ? ws().gGSTINs.Find(QString::number(m_config.GSTINID)) : nullptr;
    const QString gstin = loaded ? *loaded : QString();
    QString subject = QStringLiteral("Nickname '") + m_mpDet.Nickname + QStringLiteral("'");
    if (!gstin.isEmpty())
        subject += QStringLiteral(" and GSTIN '") + gstin + QStringLiteral("'");
    if (!ws().hostUI().AskYesNo(QStringLiteral("Delete configuration linked to ") + subject + QStringLiteral(" ? "), false, true,
                                QStringLiteral("Delete ?")))
        return false;
    qint16 count = 0;
    CF::CheckIfConfigExists4EEMarketplaceID(m_mpDet.EEMarketplaceID, count);
    // Deleting the last configuration also ends the multiple-GSTIN setting of the account. With
    // two stored, count is 2 and the setting stays; with one, it is turned off along with the
    // delete.
    const bool lastOfSeveral = several && count <= 1;
    // The change is made on a copy, so m_mpDet still describes the stored account if the
    // transaction fails. It takes over the copy further down, once the delete has gone through.
    udtEEMPDet mpDet = m_mpDet;
    if (lastOfSeveral)
        mpDet.MaintainMultipleGSTIN = false;
    const MemorySnapshot before(QString::number(mpDet.EEMarketplaceID));
    try {
        store::changeCompanyData([&] {
            if (lastOfSeveral) {
                CF::SaveMPDetInLocalDB(mpDet, CF::UpdateMode);
                replaceLink(mpDet);
            }
            // The GSTIN is empty for an account with a single configuration, so the nickname alone
            // names what is to be deleted.
            CF::DeleteConfig(mpDet.Nickname, gstin);
        });
    } catch (const RuntimeError &err) {
        before.restore();
        ws().hostUI().ShowSorryMsg(err.description(), QStringLiteral("Error !"));
        return false;
    }
    m_mpDet = mpDet;
    if (lastOfSeveral) {
        keepLocationLinks(m_mpDet);
        e.MultiGSTIN = false;
        e.GSTIN.clear();
        // The multiple-GSTIN box has just been changed from Yes to No by the program, so the focus
        // goes there. After other deletions focus stays empty.
        focus = QStringLiteral("txtMultiGSTIN");
    }
    // Nothing stored belongs to the entries any more, so the next save starts in mode 1 and a
    // second delete returns at once.
    m_inputMode = 1;
    ClearConfigDet(e);
    return true;
}

} // namespace vendora
