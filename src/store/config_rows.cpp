#include "store/config_rows.h"

#include "host/query_generator.h"
#include "runtime/text.h"
#include "state/secrets.h"
#include "state/service_settings.h"
#include "store/company_lock.h"
#include "store/query_executor.h"

#include <algorithm>

namespace vendora::CCommonFunctions {

namespace {

constexpr qint16 PelanRecType = 129;
constexpr qint16 GridRecType = 15;

enum RowType : qint16 { AccountRow = 1, LinkRow = 2, MPConfigRow = 3, GSTINRow = 4, PymtConfigRow = 6 };

enum Marketplace : qint16 { Amazon = 1, Flipkart = 2, Shopify = 3, EasyEcom = 4 };

const QChar KeySeparator(253);

QString quoted(const QString &text)
{
    return ws().commonLibrary().MakeQueryStr(text);
}

QString num(qint64 n)
{
    return QString::number(n);
}

// The condition of the add-on's rows of one type.
QString rowsOf(qint16 type)
{
    return QStringLiteral("rectype=") + num(PelanRecType) + QStringLiteral(" and type=") + num(type);
}

QString selectRows(qint16 type)
{
    return QStringLiteral("select * from config where ") + rowsOf(type);
}

QString gridRow()
{
    return QStringLiteral("rectype=") + num(GridRecType) + QStringLiteral(" and type=0");
}

// Typed reads of the current row, NULLs reading as zero values.
class RowReader
{
public:
    explicit RowReader(const dao::RecordsetPtr &rs) : m_rs(rs) {}
    QVariant value(const char *column) const { return ws().otherServices().GetFldVal(m_rs->Fields(QString::fromLatin1(column))); }
    QString text(const char *column) const { return value(column).toString(); }
    qint16 integer(const char *column) const { return qint16(value(column).toInt()); }
    qint32 longValue(const char *column) const { return qint32(value(column).toLongLong()); }
    bool flag(const char *column) const { return value(column).toBool(); }
    QDateTime date(const char *column) const
    {
        const QVariant v = value(column);
        const QDateTime d = v.toDateTime();
        return d.isValid() ? d : zeroDate();
    }

private:
    const dao::RecordsetPtr &m_rs;
};

// One insert or update of a `config` row through the host's query generator.
class RowWriter
{
public:
    RowWriter(qint16 mode, const QString &where)
        : m_qg(host::Runtime::Create<host::CQG>(ws().hostProgId(QStringLiteral("CQG"))))
    {
        m_qg->ClearFieldsList();
        m_qg->TableDetails(QStringLiteral("config"), mode, mode == InsertMode ? QString() : where);
    }
    // What every inserted row of the add-on carries.
    void header(qint16 type)
    {
        integer("rectype", PelanRecType);
        integer("type", type);
        text("c1", QStringLiteral("TAVO Pelan"));
    }
    void text(const char *column, const QString &v) { add(column, 1, v); }
    void integer(const char *column, qint16 v) { add(column, 2, int(v)); }
    void longValue(const char *column, qint32 v) { add(column, 3, v); }
    void date(const char *column, const QDateTime &v) { add(column, 6, v); }
    void flag(const char *column, bool v) { add(column, 7, v); }
    void run() { ws().otherServices().ExecuteQuery(m_qg->GenQuery()); }

private:
    void add(const char *column, qint16 code, const QVariant &v) { m_qg->AddFld(QString::fromLatin1(column), code, v); }
    std::shared_ptr<host::CQG> m_qg;
};

// Both keep the stored form in mind, so that no log quotes it (the key texts that decrypt it are settings).
QString encrypt(const QString &text)
{
    const auto &s = services::serviceSettings();
    const QString stored = ws().commonLibrary().GetEncryptedText(text, s.CredentialKeyText1, s.CredentialKeyText2, 12);
    services::rememberStoredSecret(stored);
    return stored;
}

QString decrypt(const QString &stored)
{
    const auto &s = services::serviceSettings();
    const QString text =
        ws().commonLibrary().GetDecryptedText(stored, s.CredentialKeyText1, s.CredentialKeyText2, 12, false, 2);
    services::rememberStoredSecret(stored);
    return text;
}

// Adds an item to the collection of its location, creating that collection when the location is new.
template<typename T>
void addToLocation(Collection<std::shared_ptr<Collection<T>>> &locations, const QString &location, const T &item,
                   const QString &key)
{
    auto *col = locations.Find(location);
    if (!col) {
        locations.Add(std::make_shared<Collection<T>>(), location);
        col = locations.Find(location);
    }
    (*col)->Add(item, key);
}

// The links a configuration of that location belongs with: for an own aggregator account the location's
// own links (the current ones may be another location's), otherwise the current links.
const MarketplaceCol &linksOfLocation(const QString &location)
{
    WorkingState &s = ws();
    if (s.gEEAccDet.EEUser && !text::isBlank(location))
        if (auto *col = s.gLocations.Find(location))
            return **col;
    return *s.gMarketplaces;
}

// The part of a configuration key before the character 253 (the whole key when it has none).
QString accountPart(const QString &key)
{
    const qsizetype at = key.indexOf(KeySeparator);
    return at < 0 ? key : key.left(at);
}

void setLinkDisabledRow(qint16 id, const QString &location, bool disabled)
{
    ws().otherServices().ExecuteQuery(QStringLiteral("update config set b2=") + ws().commonLibrary().Bool2IntQry(disabled)
                                      + QStringLiteral(" where ") + rowsOf(LinkRow) + QStringLiteral(" and i2=") + num(id)
                                      + QStringLiteral(" and c24=") + quoted(location));
}

udtEEMPDet linkFromRow(const RowReader &r)
{
    udtEEMPDet d;
    InitMPDetUDT(d);
    d.Marketplace = r.integer("i1");
    d.EEMarketplaceID = r.integer("i2");
    d.IntegrationDate = r.date("date");
    // The service gives the nickname and credentials of a link it knows; the stored ones stand for a link
    // it no longer knows.
    d.Nickname = r.text("c21");
    d.Loc_EmailID = r.text("c22");
    d.Loc_Password = decrypt(r.text("c23"));
    d.Loc_LocationID = r.text("c24");
    d.CredentialID = r.text("c25");
    if (d.Marketplace == Flipkart || d.Marketplace == Shopify) {
        d.S1 = r.text("c26");
        d.S2 = decrypt(r.text("c27"));
        d.S3 = d.Marketplace == Shopify ? decrypt(r.text("c28")) : r.text("c28");
    }
    d.LocationName = r.text("c29");
    d.MaintainMultipleGSTIN = d.Marketplace == Shopify ? false : r.flag("b1");
    d.Disabled = r.flag("b2");
    d.Active = r.flag("b3");
    return d;
}

void addLoadedLink(const udtEEMPDet &link)
{
    WorkingState &s = ws();
    const QString key = num(link.EEMarketplaceID);
    // For an own aggregator account the current links become the first location's at the end, so a link
    // goes to its location only: the same id linked in two locations is two links, not a duplicate.
    if (s.gEEAccDet.EEUser && !text::isBlank(link.Loc_LocationID))
        addToLocation(s.gLocations, link.Loc_LocationID, link, key);
    else
        s.gMarketplaces->Add(link, key);
}

udtMPConfig mpConfigFromRow(const RowReader &r)
{
    udtMPConfig c;
    c.Marketplace = r.integer("i1");
    c.EEMarketplaceID = r.integer("i2");
    c.GSTINID = r.integer("i3");
    c.Nickname = r.text("c21");
    c.LocationKey = r.text("c22");
    if (c.Marketplace == Shopify) {
        c.GSTINID = 0;
        c.OrderVchSeriesCode = r.longValue("l1");
        c.CentralSTCode = r.longValue("l2");
        c.LocalSTCode = r.longValue("l3");
        c.MCCode = r.longValue("l4");
        c.CreateBill2Party = r.flag("b1");
        if (c.CreateBill2Party)
            c.AccGrpCode = r.longValue("l5");
        else
            c.PartyCode = r.longValue("l5");
        c.ShippingMasterCode = r.longValue("l6");
        c.OrderIDReq = r.flag("b2");
        c.OrderDateReq = r.flag("b3");
        c.IsCentralSTIncl = r.flag("b4");
        c.IsLocalSTIncl = r.flag("b5");
        c.ChargeShippingTax = r.flag("b6");
        c.MPInvNoReq = r.flag("b7");
        c.SKUReq = r.flag("b8");
        c.OrderIDVal = r.text("c2");
        c.OrderDateVal = r.text("c3");
        c.MPInvNoVal = r.text("c4");
        c.SKUVal = r.text("c5");
        return c;
    }
    c.B2BSaleVchSeriesCode = r.longValue("l1");
    c.B2CSaleVchSeriesCode = r.longValue("l2");
    c.B2BReturnVchSeriesCode = r.longValue("l3");
    c.B2CReturnVchSeriesCode = r.longValue("l4");
    c.CentralSTCode = r.longValue("l5");
    c.LocalSTCode = r.longValue("l6");
    c.MCCode = r.longValue("l7");
    c.PartyCode = r.longValue("l8");
    c.OrderIDReq = r.flag("b1");
    c.OrderDateReq = r.flag("b2");
    c.MPInvNoReq = r.flag("b3");
    c.OrderItemIDReq = r.flag("b4");
    c.IsCentralSTIncl = r.flag("b5");
    c.IsLocalSTIncl = r.flag("b6");
    c.SKUReq = r.flag("b7");
    c.BilledToDet4B2B = r.flag("b8");
    c.OrderIDVal = r.text("c2");
    c.OrderDateVal = r.text("c3");
    c.MPInvNoVal = r.text("c4");
    c.OrderItemIDVal = r.text("c5");
    c.SKUVal = r.text("c6");
    c.City = r.text("c7");
    c.MCType = r.integer("i4");
    if (c.Marketplace == Flipkart) {
        c.CashbackRequired = r.flag("b9");
        c.DebitNoteVchSeriesCode = r.longValue("l9");
        c.CreditNoteVchSeriesCode = r.longValue("l10");
    }
    return c;
}

void writeMPConfigColumns(RowWriter &w, const udtMPConfig &c)
{
    if (c.Marketplace == Shopify) {
        w.longValue("l1", c.OrderVchSeriesCode);
        w.longValue("l2", c.CentralSTCode);
        w.longValue("l3", c.LocalSTCode);
        w.longValue("l4", c.MCCode);
        w.longValue("l5", c.CreateBill2Party ? c.AccGrpCode : c.PartyCode);
        w.longValue("l6", c.ShippingMasterCode);
        w.flag("b1", c.CreateBill2Party);
        w.flag("b2", c.OrderIDReq);
        w.flag("b3", c.OrderDateReq);
        w.flag("b4", c.IsCentralSTIncl);
        w.flag("b5", c.IsLocalSTIncl);
        w.flag("b6", c.ChargeShippingTax);
        w.flag("b7", c.MPInvNoReq);
        w.flag("b8", c.SKUReq);
        w.text("c2", c.OrderIDVal);
        w.text("c3", c.OrderDateVal);
        w.text("c4", c.MPInvNoVal);
        w.text("c5", c.SKUVal);
        return;
    }
    w.longValue("l1", c.B2BSaleVchSeriesCode);
    w.longValue("l2", c.B2CSaleVchSeriesCode);
    w.longValue("l3", c.B2BReturnVchSeriesCode);
    w.longValue("l4", c.B2CReturnVchSeriesCode);
    w.longValue("l5", c.CentralSTCode);
    w.longValue("l6", c.LocalSTCode);
    w.longValue("l7", c.MCCode);
    w.longValue("l8", c.PartyCode);
    w.flag("b1", c.OrderIDReq);
    w.flag("b2", c.OrderDateReq);
    w.flag("b3", c.MPInvNoReq);
    w.flag("b4", c.OrderItemIDReq);
    w.flag("b5", c.IsCentralSTIncl);
    w.flag("b6", c.IsLocalSTIncl);
    w.flag("b7", c.SKUReq);
    w.flag("b8", c.BilledToDet4B2B);
    w.text("c2", c.OrderIDVal);
    w.text("c3", c.OrderDateVal);
    w.text("c4", c.MPInvNoVal);
    w.text("c5", c.OrderItemIDVal);
    w.text("c6", c.SKUVal);
    w.text("c7", c.City);
    w.integer("i4", c.MCType);
    if (c.Marketplace == Flipkart) {
        w.flag("b9", c.CashbackRequired);
        w.longValue("l9", c.DebitNoteVchSeriesCode);
        w.longValue("l10", c.CreditNoteVchSeriesCode);
    }
}

udtPymtConfig pymtConfigFromRow(const RowReader &r)
{
    udtPymtConfig c;
    c.Marketplace = r.integer("i1");
    c.EEMarketplaceID = r.integer("i2");
    c.Nickname = r.text("c21");
    c.JrnlVSCode = r.longValue("l1");
    c.PartyLedgerCode = r.longValue("l2");
    c.BankLedgerCode = r.longValue("l3");
    c.TDSLedgerCode = r.longValue("l4");
    c.TCSIGSTLedgerCode = r.longValue("l5");
    c.TCSCGSTLedgerCode = r.longValue("l6");
    c.TCSSGSTLedgerCode = r.longValue("l7");
    c.ShortAndAccessLedgerCode = r.longValue("l8");
    c.CommissionExpLedgerCode = r.longValue("l9");
    c.CourierExpLedgerCode = r.longValue("l10");
    c.FixedFeeExpLedgerCode = r.longValue("l11");
    c.CollectionFeeExpLedgerCode = r.longValue("l12");
    c.OtherExpLedgerCode = r.longValue("l13");
    c.MiscIncLedgerCode = r.longValue("l14");
    if (c.Marketplace == Amazon)
        c.ReserveAccCode = r.longValue("l15");
    c.LocationKey = r.text("c22");
    return c;
}

// The API key the account row keeps: the built-in default is a setting and is applied at every load, so
// it is never copied into the company's rows.
// A text holding U+0000 is cut short by PostgreSQL and kept whole by MariaDB (where a request made from it
// later fails): it is refused on every kind, naming the field, before any statement is built.
void refuseNul(std::initializer_list<std::pair<const char *, QString>> fields)
{
    for (const auto &[name, value] : fields)
        if (value.contains(QChar(0)))
            throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("CCommonFunctions"),
                               QStringLiteral("The %1 holds a NUL character (U+0000) and cannot be saved.")
                                   .arg(QLatin1String(name)));
}

QString storedApiKey(const udtEEAccDet &acc)
{
    if (!acc.EEUser && acc.X_API_KEY == services::serviceSettings().DefaultEEApiKey)
        return QString();
    return acc.X_API_KEY;
}

} // namespace

QString MPConfigKey(const udtMPConfig &udtConfig)
{
    QString key = num(udtConfig.EEMarketplaceID);
    if (udtConfig.GSTINID != 0)
        key += KeySeparator + num(udtConfig.GSTINID);
    return key;
}

// ---- The account

void GetPelanDBVersion()
{
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(selectRows(AccountRow));
    if (hasRow(rs))
        ws().gDataVersion = RowReader(rs).integer("I1");
}

bool CheckIfAccConfigExistInLocalDB()
{
    return ws().otherServices().RecordExist(selectRows(AccountRow));
}

namespace {

void writeAccountRow()
{
    const udtEEAccDet &acc = ws().gEEAccDet;
    refuseNul({{"EE_EmailID", acc.EE_EmailID}, {"EE_Password", acc.EE_Password}, {"EE_LocationID", acc.EE_LocationID},
               {"X_API_KEY", acc.X_API_KEY}});
    const bool exists = CheckIfAccConfigExistInLocalDB();
    RowWriter w(exists ? UpdateMode : InsertMode, rowsOf(AccountRow));
    if (!exists) {
        w.header(AccountRow);
        // The tables this row describes have the version in memory (the upgrade ran before the first
        // save); a row without it would make every later start run the upgrade again.
        w.integer("I1", ws().gDataVersion);
    }
    w.text("c21", acc.EE_EmailID);
    w.text("c22", encrypt(acc.EE_Password));
    w.text("c23", acc.EE_LocationID);
    w.text("c24", storedApiKey(acc));
    w.flag("b1", acc.EEUser);
    w.run();
}

} // namespace

void SaveAccDetInLocalDB()
{
    // Two users saving the first account at once store one row: the second updates the first's.
    store::changeCompanyData(writeAccountRow);
}

// ---- Links

namespace {

void writeLinkRow(const udtEEMPDet &udtMPDet, qint16 InputMode)
{
    const udtEEMPDet &d = udtMPDet;
    refuseNul({{"Nickname", d.Nickname}, {"Loc_EmailID", d.Loc_EmailID}, {"Loc_Password", d.Loc_Password},
               {"Loc_LocationID", d.Loc_LocationID}, {"CredentialID", d.CredentialID}, {"S1", d.S1}, {"S2", d.S2},
               {"S3", d.S3}, {"LocationName", d.LocationName}});
    const QString id = num(d.EEMarketplaceID);
    const QString location = quoted(d.Loc_LocationID);
    const bool credentials = d.Marketplace == Flipkart || d.Marketplace == Shopify;
    RowWriter w(InputMode, rowsOf(LinkRow) + QStringLiteral(" and i2=") + id + QStringLiteral(" and c24=") + location);
    if (InputMode == InsertMode) {
        w.header(LinkRow);
        w.integer("i1", d.Marketplace);
        w.integer("i2", d.EEMarketplaceID);
        w.date("date", d.IntegrationDate);
        w.text("c22", d.Loc_EmailID);
        w.text("c23", encrypt(d.Loc_Password));
        w.text("c24", d.Loc_LocationID);
        w.text("c25", d.CredentialID);
        if (credentials)
            w.text("c26", d.S1);
        if (d.Marketplace == Flipkart)
            w.text("c28", d.S3);
        w.text("c29", d.LocationName);
    }
    w.text("c21", d.Nickname);
    if (credentials)
        w.text("c27", encrypt(d.S2));
    if (d.Marketplace == Shopify)
        w.text("c28", encrypt(d.S3));
    if (d.Marketplace != EasyEcom)
        w.flag("b1", d.Marketplace == Shopify ? false : d.MaintainMultipleGSTIN);
    w.flag("b2", d.Disabled);
    w.flag("b3", d.Active);
    w.run();
    if (InputMode == UpdateMode)
        ws().otherServices().ExecuteQuery(QStringLiteral("update config set c21=") + quoted(d.Nickname)
                                          + QStringLiteral(" where rectype=") + num(PelanRecType)
                                          + QStringLiteral(" and type in (") + num(MPConfigRow) + QStringLiteral(",")
                                          + num(PymtConfigRow) + QStringLiteral(") and i2=") + id
                                          + QStringLiteral(" and c22=") + location);
}

} // namespace

void SaveMPDetInLocalDB(const udtEEMPDet &udtMPDet, qint16 InputMode)
{
    // A rename is two updates, which another user's rename must not come between.
    store::changeCompanyData([&] { writeLinkRow(udtMPDet, InputMode); });
}

void DeleteMarketplaceFromLocalDB(qint16 EEMarketplaceID, const QString &LocationKey)
{
    refuseNul({{"LocationKey", LocationKey}});
    WorkingState &s = ws();
    const QString location = quoted(LocationKey);
    s.otherServices().ExecuteQuery(QStringLiteral("DELETE * FROM config WHERE rectype=") + num(PelanRecType)
                                   + QStringLiteral(" and i2=") + num(EEMarketplaceID) + QStringLiteral(" and ((type=")
                                   + num(LinkRow) + QStringLiteral(" and c24=") + location + QStringLiteral(") or (type in (")
                                   + num(MPConfigRow) + QStringLiteral(",") + num(PymtConfigRow)
                                   + QStringLiteral(") and c22=") + location + QStringLiteral("))"));
    const QString key = num(EEMarketplaceID);
    MarketplaceCol *links = s.gMarketplaces.get();
    if (s.gEEAccDet.EEUser) {
        auto *col = s.gLocations.Find(LocationKey);
        links = col ? col->get() : nullptr;
    }
    if (!links)
        return;
    // Only the link of that location leaves memory; the same id may be linked elsewhere.
    if (const udtEEMPDet *link = links->Find(key); link && link->Loc_LocationID == LocationKey)
        links->Remove(key);
}

void EnableDisableNickname(bool Disabled, qint16 EEMarketplaceID)
{
    WorkingState &s = ws();
    udtEEMPDet &link = s.gMarketplaces->Item(num(EEMarketplaceID));
    setLinkDisabledRow(EEMarketplaceID, link.Loc_LocationID, Disabled);
    link.Disabled = Disabled;
    if (!s.gEEAccDet.EEUser || text::isBlank(link.Loc_LocationID))
        return;
    const QString location = link.Loc_LocationID;
    const qint32 pos = s.commonLibrary().FindItemKeyInCol(location, s.gLocations);
    if (pos == 0)
        s.gLocations.Add(s.gMarketplaces, location);
    else if (s.gLocations.Item(pos) != s.gMarketplaces)
        s.commonLibrary().ReplaceItemInColWithKey(s.gLocations, s.gMarketplaces, location, pos);
}

qint16 GetEEMarketplaceIDFromNickname(const QString &Nickname)
{
    for (const udtEEMPDet &link : *ws().gMarketplaces)
        if (link.Nickname == Nickname)
            return link.EEMarketplaceID;
    return 0;
}

Collection<QString> GetMPNicknamesCol(bool Used4Pymt, bool IncludeDisabled)
{
    Collection<QString> col;
    for (const udtEEMPDet &link : *ws().gMarketplaces) {
        if (Used4Pymt && link.Marketplace == Shopify)
            continue;
        if (!IncludeDisabled && link.Disabled)
            continue;
        col.Add(link.Nickname);
    }
    ws().otherServices().SortCollection(col);
    return col;
}

Collection<qint16> GetMarketplacesCol()
{
    Collection<qint16> col;
    col.Add(Amazon);
    col.Add(Flipkart);
    col.Add(Shopify);
    if (ws().gEEAccDet.UID == 0)
        col.Add(EasyEcom);
    return col;
}

// ---- Order configurations

bool LoadMPConfig(QString &ErrStr)
{
    WorkingState &s = ws();
    try {
        const dao::RecordsetPtr rs = s.otherServices().GetRecordset(selectRows(MPConfigRow));
        if (!hasRow(rs))
            return true;
        s.gMPConfigs = std::make_shared<MPConfigCol>();
        s.gLocationMPConfigs = Collection<std::shared_ptr<MPConfigCol>>();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const udtMPConfig c = mpConfigFromRow(RowReader(rs));
            const QString key = MPConfigKey(c);
            // An own aggregator account keeps its configurations per location only; the location switch
            // makes one location's current.
            if (!s.gEEAccDet.EEUser)
                s.gMPConfigs->Add(c, key);
            else if (!text::isBlank(c.LocationKey))
                addToLocation(s.gLocationMPConfigs, c.LocationKey, c, key);
        }
        return true;
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
}

void SaveMPConfig(const udtMPConfig &udtConfig, qint16 InputMode)
{
    const udtMPConfig &c = udtConfig;
    refuseNul({{"Nickname", c.Nickname}, {"LocationKey", c.LocationKey}, {"OrderIDVal", c.OrderIDVal},
               {"OrderDateVal", c.OrderDateVal}, {"MPInvNoVal", c.MPInvNoVal}, {"OrderItemIDVal", c.OrderItemIDVal},
               {"SKUVal", c.SKUVal}, {"City", c.City}});
    const udtEEMPDet &link = linksOfLocation(c.LocationKey).Item(num(c.EEMarketplaceID));
    const bool severalGSTINs = link.MaintainMultipleGSTIN && (c.Marketplace == Amazon || c.Marketplace == Flipkart);
    QString where = rowsOf(MPConfigRow) + QStringLiteral(" and i2=") + num(c.EEMarketplaceID);
    if (severalGSTINs)
        where += QStringLiteral(" and i3=") + num(c.GSTINID);
    where += QStringLiteral(" and c22=") + quoted(c.LocationKey);
    RowWriter w(InputMode, where);
    if (InputMode == InsertMode) {
        w.header(MPConfigRow);
        w.integer("i1", c.Marketplace);
        w.integer("i2", c.EEMarketplaceID);
        w.text("c21", c.Nickname);
        w.text("c22", c.LocationKey);
        if (severalGSTINs)
            w.integer("i3", c.GSTINID);
    }
    writeMPConfigColumns(w, c);
    w.run();
}

void DeleteConfig(const QString &Nickname, const QString &GSTIN)
{
    WorkingState &s = ws();
    const qint16 id = GetEEMarketplaceIDFromNickname(Nickname);
    const qint16 gstinId = text::isBlank(GSTIN) ? 0 : GetGSTINIDFromName(GSTIN);
    // A GSTIN that is named but not known matches no configuration; without this the condition would lose
    // its GSTIN part and every configuration of the account would go.
    if (!text::isBlank(GSTIN) && gstinId == 0)
        return;
    QString sql = QStringLiteral("DELETE * FROM config WHERE ") + rowsOf(MPConfigRow) + QStringLiteral(" and i2=") + num(id);
    if (gstinId != 0)
        sql += QStringLiteral(" and i3=") + num(gstinId);
    if (const udtEEMPDet *link = s.gMarketplaces->Find(num(id)))
        sql += QStringLiteral(" and c22=") + quoted(link->Loc_LocationID);
    s.otherServices().ExecuteQuery(sql);
    udtMPConfig keyOf;
    keyOf.EEMarketplaceID = id;
    keyOf.GSTINID = gstinId;
    s.gMPConfigs->Remove(MPConfigKey(keyOf));
}

void RemoveAllConfig4EEMarketplaceID(qint16 EEMarketplaceID)
{
    WorkingState &s = ws();
    const QString id = num(EEMarketplaceID);
    QString sql = QStringLiteral("DELETE * FROM config WHERE ") + rowsOf(MPConfigRow) + QStringLiteral(" and i2=") + id;
    if (const udtEEMPDet *link = s.gMarketplaces->Find(id))
        sql += QStringLiteral(" and c22=") + quoted(link->Loc_LocationID);
    s.otherServices().ExecuteQuery(sql);
    MPConfigCol &configs = *s.gMPConfigs;
    for (int i = configs.Count(); i >= 1; --i)
        if (accountPart(configs.Key(i)) == id)
            configs.Remove(i);
}

bool CheckIfConfigExists4EEMarketplaceID(qint16 EEMarketplaceID, qint16 &Count)
{
    const MPConfigCol &configs = *ws().gMPConfigs;
    const QString id = num(EEMarketplaceID);
    Count = 0;
    for (int i = 1; i <= configs.Count(); ++i)
        if (accountPart(configs.Key(i)) == id)
            ++Count;
    return Count > 0;
}

bool CheckIfConfigExists4GSTINID(qint16 GSTINID)
{
    const MPConfigCol &configs = *ws().gMPConfigs;
    const QString id = num(GSTINID);
    for (int i = 1; i <= configs.Count(); ++i) {
        const QString key = configs.Key(i);
        const qsizetype at = key.indexOf(KeySeparator);
        if (at >= 0 && key.mid(at + 1) == id)
            return true;
    }
    return false;
}

MPConfigCol GetConfigCol4EEMarketplaceID(qint16 EEMarketplaceID)
{
    WorkingState &s = ws();
    const QString id = num(EEMarketplaceID);
    const udtEEMPDet &link = s.gMarketplaces->Item(id);
    const MPConfigCol &configs = *s.gMPConfigs;
    MPConfigCol col;
    if (!link.MaintainMultipleGSTIN) {
        col.Add(configs.Item(id), id);
        return col;
    }
    for (int i = 1; i <= configs.Count(); ++i)
        if (accountPart(configs.Key(i)) == id)
            col.Add(configs.Item(i), configs.Key(i));
    return col;
}

// ---- Payment configurations

bool LoadPymtConfig(QString &ErrStr)
{
    WorkingState &s = ws();
    try {
        const dao::RecordsetPtr rs = s.otherServices().GetRecordset(selectRows(PymtConfigRow));
        if (!hasRow(rs))
            return true;
        s.gPymtConfigs = std::make_shared<PymtConfigCol>();
        s.gLocationPymtConfigs = Collection<std::shared_ptr<PymtConfigCol>>();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const udtPymtConfig c = pymtConfigFromRow(RowReader(rs));
            const QString key = num(c.EEMarketplaceID);
            if (!s.gEEAccDet.EEUser)
                s.gPymtConfigs->Add(c, key);
            else if (!text::isBlank(c.LocationKey))
                addToLocation(s.gLocationPymtConfigs, c.LocationKey, c, key);
        }
        return true;
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
}

void SavePymtConfig(const udtPymtConfig &udtConfig, qint16 InputMode)
{
    const udtPymtConfig &c = udtConfig;
    refuseNul({{"Nickname", c.Nickname}, {"LocationKey", c.LocationKey}});
    RowWriter w(InputMode, rowsOf(PymtConfigRow) + QStringLiteral(" and i2=") + num(c.EEMarketplaceID)
                               + QStringLiteral(" and c22=") + quoted(c.LocationKey));
    if (InputMode == InsertMode) {
        w.header(PymtConfigRow);
        w.integer("i1", c.Marketplace);
        w.integer("i2", c.EEMarketplaceID);
        w.text("c21", c.Nickname);
        w.text("c22", c.LocationKey);
    }
    w.longValue("l1", c.JrnlVSCode);
    w.longValue("l2", c.PartyLedgerCode);
    w.longValue("l3", c.BankLedgerCode);
    w.longValue("l4", c.TDSLedgerCode);
    w.longValue("l5", c.TCSIGSTLedgerCode);
    w.longValue("l6", c.TCSCGSTLedgerCode);
    w.longValue("l7", c.TCSSGSTLedgerCode);
    w.longValue("l8", c.ShortAndAccessLedgerCode);
    w.longValue("l9", c.CommissionExpLedgerCode);
    w.longValue("l10", c.CourierExpLedgerCode);
    w.longValue("l11", c.FixedFeeExpLedgerCode);
    w.longValue("l12", c.CollectionFeeExpLedgerCode);
    w.longValue("l13", c.OtherExpLedgerCode);
    w.longValue("l14", c.MiscIncLedgerCode);
    if (c.Marketplace == Amazon)
        w.longValue("l15", c.ReserveAccCode);
    w.run();
}

// ---- GSTINs

bool LoadGSTINDet(QString &ErrStr)
{
    WorkingState &s = ws();
    try {
        const dao::RecordsetPtr rs = s.otherServices().GetRecordset(selectRows(GSTINRow));
        if (!hasRow(rs))
            return true;
        s.gGSTINs = Collection<QString>();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const RowReader r(rs);
            s.gGSTINs.Add(r.text("c21"), num(r.integer("i1")));
        }
        return true;
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
}

namespace {

void writeGSTINRow(const udtGSTINDet &udtGSTIN, qint16 InputMode)
{
    refuseNul({{"GSTIN", udtGSTIN.GSTIN}});
    RowWriter w(InputMode, rowsOf(GSTINRow) + QStringLiteral(" and i1=") + num(udtGSTIN.ID));
    if (InputMode == InsertMode) {
        w.header(GSTINRow);
        w.integer("i1", udtGSTIN.ID);
    }
    w.text("c21", udtGSTIN.GSTIN);
    w.run();
}

} // namespace

void SaveGSTINDet(const udtGSTINDet &udtGSTIN, qint16 InputMode)
{
    store::changeCompanyData([&] {
        // A GSTIN that another user stored under the same id at the same moment is updated, not stored twice.
        const bool stored = InputMode == InsertMode
                            && ws().otherServices().RecordExist(selectRows(GSTINRow) + QStringLiteral(" and i1=")
                                                                + num(udtGSTIN.ID));
        writeGSTINRow(udtGSTIN, stored ? UpdateMode : InputMode);
    });
}

void DeleteGSTIN(qint16 GSTINID)
{
    ws().otherServices().ExecuteQuery(QStringLiteral("DELETE * FROM config WHERE ") + rowsOf(GSTINRow)
                                      + QStringLiteral(" and i1=") + num(GSTINID));
    ws().gGSTINs.Remove(num(GSTINID));
}

qint16 GetGSTINIDFromName(const QString &GSTIN)
{
    const Collection<QString> &col = ws().gGSTINs;
    for (int i = 1; i <= col.Count(); ++i)
        if (col.Item(i) == GSTIN)
            return qint16(col.Key(i).toInt());
    return 0;
}

qint16 GetLastGSTINID()
{
    const Collection<QString> &col = ws().gGSTINs;
    qint16 last = 0;
    for (int i = 1; i <= col.Count(); ++i)
        last = std::max(last, qint16(col.Key(i).toInt()));
    return last;
}

// ---- Grid limits

namespace {

// The limits of the grid-limit row; false when there is none.
bool readGridRow(udtMaxElmtInGrid &m)
{
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(QStringLiteral("select * from config where ") + gridRow());
    if (!hasRow(rs))
        return false;
    const RowReader r(rs);
    m.MaxItem = r.integer("I1");
    m.MaxAcc = r.integer("I2");
    m.MaxCC = r.integer("I3");
    m.MaxBS = r.integer("I4");
    m.MaxBill = r.integer("I5");
    m.MaxBatch = r.integer("I6");
    m.MaxOrder = r.integer("I7");
    m.MaxForm = r.integer("I8");
    return true;
}

} // namespace

udtMaxElmtInGrid GetMaxElmtInGrid()
{
    udtMaxElmtInGrid m;
    if (readGridRow(m))
        return m;
    // Another user may be writing the first limits at this moment: the row is read again under the
    // company-wide lock and written only when it is still missing.
    store::changeCompanyData([&m] {
        if (readGridRow(m))
            return;
        m.MaxItem = 128;
        m.MaxAcc = 128;
        m.MaxCC = 64;
        m.MaxBS = 16;
        m.MaxBill = 64;
        m.MaxBatch = 64;
        m.MaxOrder = 64;
        m.MaxForm = 256;
        SaveMaxElmtInGrid(m);
    });
    return m;
}

namespace {

void writeGridRow(const udtMaxElmtInGrid &udtMax)
{
    const bool exists = ws().otherServices().RecordExist(QStringLiteral("select * from config where ") + gridRow());
    RowWriter w(exists ? UpdateMode : InsertMode, gridRow());
    if (!exists) {
        w.integer("RecType", GridRecType);
        w.integer("Type", 0);
    }
    w.integer("I1", udtMax.MaxItem);
    w.integer("I2", udtMax.MaxAcc);
    w.integer("I3", udtMax.MaxCC);
    w.integer("I4", udtMax.MaxBS);
    w.integer("I5", udtMax.MaxBill);
    w.integer("I6", udtMax.MaxBatch);
    w.integer("I7", udtMax.MaxOrder);
    w.integer("I8", udtMax.MaxForm);
    w.run();
}

} // namespace

void SaveMaxElmtInGrid(const udtMaxElmtInGrid &udtMax)
{
    // Two users saving the first limits at once store one row: the second updates the first's.
    store::changeCompanyData([&] { writeGridRow(udtMax); });
}

} // namespace vendora::CCommonFunctions

// ---- For the loaders that also ask the maker service

namespace vendora::store {

using namespace CCommonFunctions;

bool readAccountRow()
{
    WorkingState &s = ws();
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(selectRows(AccountRow));
    if (!hasRow(rs))
        return false;
    const RowReader r(rs);
    udtEEAccDet &acc = s.gEEAccDet;
    s.gDataVersion = r.integer("I1");
    acc.EE_EmailID = r.text("c21");
    acc.EE_Password = decrypt(r.text("c22"));
    acc.EE_LocationID = r.text("c23");
    acc.X_API_KEY = r.text("c24");
    acc.EEUser = r.flag("b1");
    if (text::isBlank(acc.X_API_KEY) && !acc.EEUser)
        acc.X_API_KEY = services::serviceSettings().DefaultEEApiKey;
    return true;
}

bool readLinkRows(QList<udtEEMPDet> &links)
{
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(selectRows(LinkRow));
    if (!hasRow(rs))
        return false;
    for (; !rs->EOF_(); rs->MoveNext())
        links.append(linkFromRow(RowReader(rs)));
    return true;
}

void clearLoadedLinks()
{
    WorkingState &s = ws();
    s.gMarketplaces = std::make_shared<MarketplaceCol>();
    s.gLocations = Collection<std::shared_ptr<MarketplaceCol>>();
    s.linksUnknownToService.clear();
}

void keepLoadedLink(const udtEEMPDet &link)
{
    addLoadedLink(link);
}

void finishLoadedLinks()
{
    WorkingState &s = ws();
    if (s.gEEAccDet.EEUser && s.gLocations.Count() > 0)
        s.gMarketplaces = s.gLocations.Item(1);
}

void setLinkDisabled(qint16 EEMarketplaceID, const QString &LocationKey, bool Disabled)
{
    setLinkDisabledRow(EEMarketplaceID, LocationKey, Disabled);
}

namespace {

void writeLoadedSetup()
{
    WorkingState &s = ws();
    SaveAccDetInLocalDB();
    if (s.gEEAccDet.EEUser) {
        for (const auto &links : s.gLocations)
            for (const udtEEMPDet &link : *links)
                SaveMPDetInLocalDB(link, InsertMode);
        for (const auto &configs : s.gLocationMPConfigs)
            for (const udtMPConfig &c : *configs)
                SaveMPConfig(c, InsertMode);
        for (const auto &configs : s.gLocationPymtConfigs)
            for (const udtPymtConfig &c : *configs)
                SavePymtConfig(c, InsertMode);
    } else {
        for (const udtEEMPDet &link : *s.gMarketplaces)
            SaveMPDetInLocalDB(link, InsertMode);
        for (const udtMPConfig &c : *s.gMPConfigs)
            SaveMPConfig(c, InsertMode);
        for (const udtPymtConfig &c : *s.gPymtConfigs)
            SavePymtConfig(c, InsertMode);
    }
    for (int i = 1; i <= s.gGSTINs.Count(); ++i)
        SaveGSTINDet(udtGSTINDet{s.gGSTINs.Item(i), qint16(s.gGSTINs.Key(i).toInt())}, InsertMode);
}

} // namespace

bool hasAnyRowInOpenYear()
{
    return ws().otherServices().RecordExist(QStringLiteral("select * from config where rectype=") + num(PelanRecType));
}

bool saveLoadedSetup()
{
    bool written = false;
    changeCompanyData([&written] {
        // Another user may have copied a setup into this year meanwhile: theirs stays, and nothing is added.
        if (hasAnyRowInOpenYear())
            return;
        writeLoadedSetup();
        written = true;
    });
    return written;
}

} // namespace vendora::store
