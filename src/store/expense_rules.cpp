/*
 * Stores and reads the fee rules of a seller account and the courier geography of a marketplace,
 * then works out from that geography whether a shipment is local, regional or national. Rules and
 * geography share the table ExpenseConfig: the expense type tells them apart and decides what the
 * columns I1, I2 and D1 to D6 mean. The small helpers build one "from ... where" text per kind of
 * row, so that loading, testing and deleting select the same rows. Replacing rules and writing
 * defaults run inside a host transaction that takes effect at commit. GetCourierType rests on
 * GetRegionAndZone, which reads the rows that SaveRegion and SaveZone write.
 */
#include "store/expense_rules.h"

#include "store/config_rows.h"
#include "store/host_sql.h"
#include "store/query_executor.h"

#include "records/voucher_records.h"
#include "state/code_maps.h"
#include "state/working_state.h"

namespace vendora::CCommonFunctions {

namespace {

using store::HostRowWriter;

// These numbers are stored in the ExpenseType column, so changing one orphans the rows already
// saved. Types 1 to 3 are kept per account, 4 and 5 per marketplace.
constexpr qint16 CommissionFees = 1, ClosingFees = 2, CourierFees = 3, StateRegion = 4, CityZone = 5;
// Used both to look up the state's code when zones are saved and to recognise the state by name
// later, so the spelling has to match the state master.
const QString UttarPradesh = QStringLiteral("Uttar Pradesh");

// Text values enter the statements through the host's own quoting, so names are not pasted between
// quotes by hand.
QString quoted(const QString &text)
{
    return ws().commonLibrary().MakeQueryStr(text);
}

QString num(qint64 n)
{
    return QString::number(n);
}

host::CMasterServices &masters()
{
    return requireHost(ws().gMasterServices, "gMasterServices");
}

// The column has to be in the select list of the recordset, so a new field read here needs the
// matching select extended too.
QVariant field(const dao::RecordsetPtr &rs, const char *name)
{
    return ws().otherServices().GetFldVal(rs->Fields(QString::fromLatin1(name)));
}

// QVariant turns a null or non-numeric value into 0, so a fee that was never filled in and a fee
// of zero look the same to the caller.
double dbl(const dao::RecordsetPtr &rs, const char *name)
{
    return field(rs, name).toDouble();
}

// Rules are matched by equality on EffectiveDate, so writing and searching both cut the time off
// here: 15:30 becomes 00:00 of the same day. Without that, a rule saved in the afternoon would not
// be found by its date. A zero date stays the zero date.
QDateTime day(const QDateTime &when)
{
    return isZeroDate(when) ? zeroDate() : QDateTime(when.date(), QTime(0, 0));
}

// The rows of an account's rules of one type.
QString ruleRows(const QString &nickname, qint16 expenseType)
{
    // The text starts with a blank and " from", ready to follow a select list or "DELETE *". The
    // Marketplace column holds the account id derived from the nickname here, not the marketplace
    // code.
    return QStringLiteral(" from ExpenseConfig where NickName=") + quoted(nickname) + QStringLiteral(" and Marketplace=")
           + num(GetEEMarketplaceIDFromNickname(nickname)) + QStringLiteral(" and ExpenseType=") + num(expenseType);
}

// The full key of one set of rules. SaveConfig4Expense, DeleteConfig4Expense and
// LoadConfig4Expense all go through it, so a set that can be loaded is the same one that is
// replaced or removed.
QString ruleRows(const QString &nickname, qint16 expenseType, const QDateTime &effective, qint16 rectype)
{
    return ruleRows(nickname, expenseType) + QStringLiteral(" and EffectiveDate=") + ws().commonLibrary().Datestr(day(effective))
           + QStringLiteral(" and Rectype=") + num(rectype);
}

// No nickname takes part, because geography belongs to the marketplace as a whole. Marketplace is
// the marketplace code here, so the expense type must be 4 or 5: with 1 to 3 the number would be
// compared with account ids.
QString geographyRows(qint32 marketplace, qint16 expenseType)
{
    return QStringLiteral(" from ExpenseConfig where Marketplace=") + num(marketplace) + QStringLiteral(" and ExpenseType=")
           + num(expenseType);
}

// The closing-fee columns of a marketplace: Amazon's price slab with its four fees, Flipkart's three fees.
void writeClosingFees(HostRowWriter &row, qint16 marketplace, const udtExpensConfig &r)
{
    // The same columns carry different fees per marketplace: D1 is the lower price bound for
    // Amazon but the FBF fee for Flipkart. The order has to mirror readClosingFees. For another
    // marketplace no fee column is added.
    if (marketplace == MarketplaceCode::Amazon)
        row.number("D1", r.PriceFrom)
            .number("D2", r.PriceUpto)
            .number("D3", r.EasyShipPrice)
            .number("D4", r.SelfShipPrice)
            .number("D5", r.FBAPrice)
            .number("D6", r.FCExceptionPrice);
    else if (marketplace == MarketplaceCode::Flipkart)
        row.number("D1", r.FBF).number("D2", r.NonFBF).number("D3", r.Exception);
}

// Reads back what writeClosingFees wrote, so both need the same marketplace code. Flipkart rows
// use D1 to D3 only; for another marketplace the record keeps its initial values.
void readClosingFees(const dao::RecordsetPtr &rs, qint16 marketplace, udtExpensConfig &r)
{
    if (marketplace == MarketplaceCode::Amazon) {
        r.PriceFrom = dbl(rs, "D1");
        r.PriceUpto = dbl(rs, "D2");
        r.EasyShipPrice = dbl(rs, "D3");
        r.SelfShipPrice = dbl(rs, "D4");
        r.FBAPrice = dbl(rs, "D5");
        r.FCExceptionPrice = dbl(rs, "D6");
    } else if (marketplace == MarketplaceCode::Flipkart) {
        r.FBF = dbl(rs, "D1");
        r.NonFBF = dbl(rs, "D2");
        r.Exception = dbl(rs, "D3");
    }
}

// A new rule row of the account with its key columns.
HostRowWriter ruleRow(const QString &nickname, qint16 account, qint16 expenseType, qint16 rectype, const QDateTime &effective)
{
    // The account argument must be the id that the nickname resolves to, since ruleRows searches
    // by that id; a row written under another id would not be found again.
    HostRowWriter row(QStringLiteral("ExpenseConfig"), host::CQG::Insert);
    row.integer("Marketplace", account)
        .text("NickName", nickname)
        .integer("ExpenseType", expenseType)
        .integer("Rectype", rectype)
        .date("EffectiveDate", day(effective));
    return row;
}

// Opens no transaction of its own, so inside SaveConfig4Expense the delete belongs to the
// transaction already begun there.
void deleteRules(const QString &nickname, qint16 expenseType, const QDateTime &effective, qint16 rectype)
{
    ws().otherServices().ExecuteQuery(QStringLiteral("DELETE *") + ruleRows(nickname, expenseType, effective, rectype));
}

// Compares names instead of codes, because the state's code comes from the masters and is not
// fixed in the program.
bool isUttarPradesh(qint32 stateCode)
{
    return ws().commonLibrary().comparestr(masters().mastercode2name(stateCode), UttarPradesh) == 0;
}

// The default regions of the states, in the order they are written.
struct RegionRow
{
    qint16 region;
    const char *state;
};

// Uttar Pradesh stands under both region 1 and region 4. GetRegionAndZone does not read these rows
// for that state; it answers from the city rows of type 5.
const RegionRow AmazonRegions[] = {
    {1, "Chandigarh"}, {1, "Delhi"}, {1, "Haryana"}, {1, "Himachal Pradesh"}, {1, "Jammu and Kashmir"}, {1, "Punjab"},
    {1, "Rajasthan"}, {1, "Uttar Pradesh"}, {1, "Uttarakhand"},
    {2, "Dadra and Nagar Haveli"}, {2, "Daman and Diu"}, {2, "Gujarat"}, {2, "Madhya Pradesh"}, {2, "Maharashtra"},
    {3, "Andaman and Nicobar Islands"}, {3, "Andhra Pradesh"}, {3, "Goa"}, {3, "Karnataka"}, {3, "Kerala"},
    {3, "Puducherry"}, {3, "Tamilnadu"}, {3, "Telangana"}, {3, "Lakshadweep"},
    {4, "Arunachal Pradesh"}, {4, "Assam"}, {4, "Bihar"}, {4, "Chhattisgarh"}, {4, "Jharkhand"}, {4, "Manipur"},
    {4, "Meghalaya"}, {4, "Mizoram"}, {4, "Nagaland"}, {4, "Odisha"}, {4, "Sikkim"}, {4, "Tripura"},
    {4, "Uttar Pradesh"}, {4, "West Bengal"},
};

// Dadra and Nagar Haveli and Daman and Diu have no entry, unlike in the Amazon table. With these
// defaults alone they have no region, so a Flipkart shipment between one of them and another state
// comes out as NATIONAL.
const RegionRow FlipkartRegions[] = {
    {1, "Chandigarh"}, {1, "Delhi"}, {1, "Haryana"}, {1, "Himachal Pradesh"}, {1, "Jammu and Kashmir"}, {1, "Punjab"},
    {1, "Rajasthan"}, {1, "Uttar Pradesh"}, {1, "Uttarakhand"},
    {2, "Gujarat"}, {2, "Madhya Pradesh"}, {2, "Maharashtra"},
    {3, "Goa"}, {4, "Chhattisgarh"},
    {3, "Andaman and Nicobar Islands"}, {3, "Andhra Pradesh"}, {3, "Karnataka"}, {3, "Kerala"}, {3, "Puducherry"},
    {3, "Tamilnadu"}, {3, "Telangana"}, {3, "Lakshadweep"},
    {4, "Arunachal Pradesh"}, {4, "Assam"}, {4, "Bihar"}, {4, "Jharkhand"}, {4, "Manipur"}, {4, "Meghalaya"},
    {4, "Mizoram"}, {4, "Nagaland"}, {4, "Odisha"}, {4, "Sikkim"}, {4, "Tripura"}, {4, "West Bengal"},
};

// The table below fills these members by position, so their order must not change on its own.
struct AmazonSlab
{
    double from, upto, easyShip, selfShip, fba, exception;
};

// The slabs follow one another in whole numbers: a price of 300 falls in the first, 301 in the
// second. The last one ends at 9999999 to stand for everything above 1000.
const AmazonSlab AmazonClosingFees[] = {
    {1, 300, 6, 45, 26, 13}, {301, 500, 11, 35, 21, 13}, {501, 1000, 34, 50, 26, 26}, {1001, 9999999, 65, 100, 51, 71}};

// The state is stored by its master code, which is looked up afresh for each row. I1 and I3 select
// the marketplace and the kind of row, as geographyRow expects.
void SaveDefaultRegionRow(qint16 marketplace, qint16 region, const QString &stateName)
{
    udtgeneral g;
    g.I1 = marketplace;
    g.I3 = StateRegion;
    g.L1 = masters().mastername2code(stateName, MasterType::State);
    g.I2 = region;
    SaveRegion(g);
}

void SaveDefaultZoneRow(qint16 marketplace, qint16 region, const QString &stateName, qint16 zone, qint32 cityCode)
{
    udtgeneral g;
    g.I1 = marketplace;
    g.I3 = CityZone;
    g.L1 = masters().mastername2code(stateName, MasterType::State);
    g.I2 = region;
    g.L2 = cityCode;
    g.I4 = zone;
    SaveZone(g);
}

// Takes a text from ruleRows or geographyRows, with further conditions appended if needed. One row
// is enough for the answer, hence "top 1".
bool anyRow(const QString &rows)
{
    return hasRow(ws().otherServices().GetRecordset(QStringLiteral("select top 1 ExpenseType") + rows));
}

} // namespace

QString SaveConfig4Expense(const udtExpensConfig &Head, qint16 InputMode, const Collection<udtExpensConfig> &Rows,
                           qint16 Marketplace)
{
    Q_UNUSED(InputMode);
    // A category other than item is looked up among the item groups, while the category itself is
    // stored unchanged as Rectype.
    const qint16 itemType = Head.Category == MasterType::Item ? MasterType::Item : MasterType::ItemGroup;
    // The old rules and their replacement apply together: a failure leaves the old rules.
    host::HostTransaction tx(ws().otherServices());
    // Must come before the inserts, since it removes every row with this key and would take the
    // new ones too. With an empty Rows the call therefore just clears the set.
    deleteRules(Head.Nickname, Head.ExpenseType, Head.Date, Head.Category);
    for (const udtExpensConfig &r : Rows) {
        // The account id is taken from the head, while the delete above derives it from the
        // nickname. The two have to agree, or the old rows stay and the new ones are not found on
        // loading.
        HostRowWriter row = ruleRow(Head.Nickname, Head.Marketplace, Head.ExpenseType, Head.Category, Head.Date);
        switch (Head.ExpenseType) {
        case CommissionFees:
            row.longValue("MasterCode", masters().mastername2code(r.Item, itemType)).number("D1", r.Commission);
            break;
        case ClosingFees:
            writeClosingFees(row, Marketplace, r);
            break;
        case CourierFees:
            // I1 holds the code of the shipping type and D1 to D3 the three distances;
            // LoadConfig4Expense turns the code back into text.
            row.longValue("MasterCode", masters().mastername2code(r.Item, itemType))
                .integer("I1", GetShippingTypeStr2Code(r.FullfillmentType))
                .number("D1", r.Local)
                .number("D2", r.Regional)
                .number("D3", r.National);
            break;
        default:
            break;
        }
        row.run();
    }
    tx.commit();
    return QString();
}

bool DeleteConfig4Expense(const QString &Nickname, qint16 ExpenseType, const QDateTime &EffectiveDate, qint16 Rectype)
{
    deleteRules(Nickname, ExpenseType, EffectiveDate, Rectype);
    return false;
}

Collection<udtExpensConfig> LoadConfig4Expense(const QString &Nickname, qint16 ExpenseType,
                                               const QDateTime &EffectiveDate, qint16 Rectype, qint16 Marketplace)
{
    Collection<udtExpensConfig> rules;
    // Closing-fee rows are written without a MasterCode, so D1 decides their order: Amazon's slabs
    // come back by lower bound as 1, 301, 501, 1001.
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(
        QStringLiteral("select MasterCode, I1, D1, D2, D3, D4, D5, D6") + ruleRows(Nickname, ExpenseType, EffectiveDate, Rectype)
        + QStringLiteral(" order by MasterCode, D1"));
    for (; hasRow(rs); rs->MoveNext()) {
        udtExpensConfig r;
        // The cases mirror those of SaveConfig4Expense column by column; a change to one needs the
        // same change in the other.
        switch (ExpenseType) {
        case CommissionFees:
            r.Item = masters().mastercode2nameifexist(field(rs, "MasterCode"));
            r.Commission = dbl(rs, "D1");
            break;
        case ClosingFees:
            readClosingFees(rs, Marketplace, r);
            break;
        case CourierFees:
            r.Item = masters().mastercode2nameifexist(field(rs, "MasterCode"));
            r.FullfillmentType = GetShippingTypeCode2Str(qint16(field(rs, "I1").toInt()));
            r.Local = dbl(rs, "D1");
            r.Regional = dbl(rs, "D2");
            r.National = dbl(rs, "D3");
            break;
        default:
            break;
        }
        rules.Add(r);
    }
    return rules;
}

qint16 GetInputMode(const QString &Nickname, const QDateTime &Date, qint16 ExpenseType)
{
    // Rectype is not part of the test: rules for item groups on that day also give 2 when the user
    // is about to enter rules for items.
    return anyRow(ruleRows(Nickname, ExpenseType) + QStringLiteral(" and EffectiveDate=") + ws().commonLibrary().Datestr(day(Date)))
               ? 2
               : 1;
}

namespace {

// The latest effective date of the account's rules of the type (and category, except for closing fees,
// which are one set per date for every category); invalid without one.
QDateTime latestRuleDate(const QString &nickname, qint16 expenseType, qint16 rectype)
{
    QString sql = QStringLiteral("select max(EffectiveDate) as MaxDate") + ruleRows(nickname, expenseType);
    if (expenseType != ClosingFees)
        sql += QStringLiteral(" and Rectype=") + num(rectype);
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(sql);
    // max() over no rows still returns one row, holding null. hasRow alone would therefore not
    // show that there are no rules; the validity check in the return line does.
    const QDateTime latest = hasRow(rs) ? field(rs, "MaxDate").toDateTime() : QDateTime();
    return latest.isValid() && !isZeroDate(latest) ? latest : QDateTime();
}

} // namespace

QDateTime GetMaxDate4ExpenseConfigtxt(const QString &Nickname, qint16 ExpenseType, qint16 Rectype)
{
    const QDateTime latest = latestRuleDate(Nickname, ExpenseType, Rectype);
    // Gives callers a usable date in every case, where GetMaxDate4ExpenseConfig shows an empty
    // text instead.
    return latest.isValid() ? latest : ws().company().BegDate();
}

QString GetMaxDate4ExpenseConfig(const QString &Nickname, qint16 ExpenseType, qint16 Rectype)
{
    const QDateTime latest = latestRuleDate(Nickname, ExpenseType, Rectype);
    return latest.isValid() ? QStringLiteral("Last updated on: ") + ws().commonLibrary().formatDate(latest) : QString();
}

bool SaveDefaultValues(const QString &Nickname, qint16 ExpenseType, qint16 Marketplace, const QDateTime &Date)
{
    // Rules of any date or category block the defaults, so values the user has entered are not
    // mixed with them.
    if (anyRow(ruleRows(Nickname, ExpenseType)))
        return false;
    const qint16 account = GetEEMarketplaceIDFromNickname(Nickname);
    // All slabs or none: if only some were stored, the test above would find them next time and
    // the rest would never be added.
    host::HostTransaction tx(ws().otherServices());
    if (Marketplace == MarketplaceCode::Amazon) {
        for (const AmazonSlab &slab : AmazonClosingFees) {
            udtExpensConfig r;
            r.PriceFrom = slab.from;
            r.PriceUpto = slab.upto;
            r.EasyShipPrice = slab.easyShip;
            r.SelfShipPrice = slab.selfShip;
            r.FBAPrice = slab.fba;
            r.FCExceptionPrice = slab.exception;
            // Rectype 0 marks the defaults as belonging to neither items nor item groups.
            // latestRuleDate leaves Rectype out for closing fees and so still finds their date.
            HostRowWriter row = ruleRow(Nickname, account, ExpenseType, 0, Date);
            writeClosingFees(row, Marketplace, r);
            row.run();
        }
    } else if (Marketplace == MarketplaceCode::Flipkart) {
        udtExpensConfig r;
        // Stored as D1 = 63, D2 = 55 and D3 = 1 in a single row, as Flipkart's fees do not depend
        // on a price slab here.
        r.FBF = 63;
        r.NonFBF = 55;
        r.Exception = 1;
        HostRowWriter row = ruleRow(Nickname, account, ExpenseType, 0, Date);
        writeClosingFees(row, Marketplace, r);
        row.run();
    }
    tx.commit();
    return true;
}

Collection<udtExpensConfig> LoadDefaultVal(const QString &Nickname, qint16 ExpenseType, qint16 Marketplace)
{
    Collection<udtExpensConfig> rules;
    // No date takes part, so an account with closing fees from two effective dates gets both sets
    // in one list, mixed by D1.
    const dao::RecordsetPtr rs = ws().otherServices().GetRecordset(
        QStringLiteral("select D1, D2, D3, D4, D5, D6") + ruleRows(Nickname, ExpenseType) + QStringLiteral(" order by D1"));
    for (; hasRow(rs); rs->MoveNext()) {
        udtExpensConfig r;
        readClosingFees(rs, Marketplace, r);
        rules.Add(r);
    }
    return rules;
}

void SaveDefaultRegions(qint16 Marketplace)
{
    if (Marketplace != MarketplaceCode::Amazon && Marketplace != MarketplaceCode::Flipkart)
        return;
    // A single stored row, even one the user saved by hand, is enough to keep the defaults out.
    if (anyRow(geographyRows(Marketplace, StateRegion)))
        return;
    // Keeps a failure halfway from leaving a partial list, which the test above would take for a
    // complete one. SaveRegion opens no transaction itself, so its inserts join this one.
    host::HostTransaction tx(ws().otherServices());
    if (Marketplace == MarketplaceCode::Amazon) {
        for (const RegionRow &r : AmazonRegions)
            SaveDefaultRegionRow(Marketplace, r.region, QString::fromLatin1(r.state));
    } else {
        for (const RegionRow &r : FlipkartRegions)
            SaveDefaultRegionRow(Marketplace, r.region, QString::fromLatin1(r.state));
    }
    tx.commit();
}

void SaveDefaultZone(qint16 Marketplace)
{
    // Only Amazon zones Uttar Pradesh by its eastern divisions (cities 1 to 8, Zone-B).
    if (Marketplace != MarketplaceCode::Amazon || anyRow(geographyRows(Marketplace, CityZone)))
        return;
    host::HostTransaction tx(ws().otherServices());
    // Each row gets region 1 and zone 2. GetRegionAndZone then answers 1 and 2 for city code 3,
    // but 1 and 1 for a city without a row, so the two count as different zones.
    for (qint32 city = 1; city <= 8; ++city)
        SaveDefaultZoneRow(Marketplace, 1, UttarPradesh, 2, city);
    tx.commit();
}

namespace {

// A new geography row with the columns of a region row. State and city codes are master codes (Long):
// written as such, never cut to an Integer.
HostRowWriter geographyRow(const udtgeneral &g)
{
    // Record fields and columns do not match by name: I1 goes to Marketplace and I3 to
    // ExpenseType, while L1 and I2 keep their names. The caller has to set I3 to 4 or 5 for the
    // row to be found again.
    HostRowWriter row(QStringLiteral("ExpenseConfig"), host::CQG::Insert);
    row.integer("Marketplace", g.I1).integer("ExpenseType", g.I3).longValue("L1", g.L1).integer("I2", g.I2);
    return row;
}

} // namespace

// Does not look for an existing row of the state, so saving it again adds a second one. To change
// a region, delete the marketplace's rows first and save the whole list anew.
QString SaveRegion(const udtgeneral &Region)
{
    geographyRow(Region).run();
    return QString();
}

QString SaveZone(const udtgeneral &Zone)
{
    // The shared columns come first, then the two that only zones have. The insert is built
    // completely before run() sends it.
    geographyRow(Zone).longValue("L2", Zone.L2).integer("I4", Zone.I4).run();
    return QString();
}

void DeleteRegion(const udtgeneral &Region)
{
    // I3 decides which rows go, not the name of the method: 4 removes the regions, 5 the zones.
    // That is why DeleteZone can simply pass its argument on.
    ws().otherServices().ExecuteQuery(QStringLiteral("DELETE *") + geographyRows(Region.I1, Region.I3));
}

void DeleteZone(const udtgeneral &Zone)
{
    DeleteRegion(Zone);
}

namespace {

// The geography rows of the marketplace with their texts: regions, or zones (with their cities) too.
Collection<udtgeneral> loadGeography(qint16 marketplace, qint16 expenseType)
{
    Collection<udtgeneral> rows;
    // There is no "order by", so callers should not rely on the order of the rows.
    const dao::RecordsetPtr rs =
        ws().otherServices().GetRecordset(QStringLiteral("select L1, I2, L2, I4") + geographyRows(marketplace, expenseType));
    for (; hasRow(rs); rs->MoveNext()) {
        udtgeneral g;
        g.I1 = marketplace;
        g.I3 = expenseType;
        g.L1 = qint32(field(rs, "L1").toLongLong());
        g.I2 = qint16(field(rs, "I2").toInt());
        g.S1 = masters().mastercode2name(g.L1);
        g.S2 = GetRegionCode2Str(g.I2);
        // Region rows are stored without L2 and I4, so the city and zone are read and translated
        // for zones alone.
        if (expenseType == CityZone) {
            g.L2 = qint32(field(rs, "L2").toLongLong());
            g.I4 = qint16(field(rs, "I4").toInt());
            g.S3 = GetCityCode2Str(qint16(g.L2));
            g.S4 = GetZoneCode2Str(g.I4);
        }
        rows.Add(g);
    }
    return rows;
}

} // namespace

Collection<udtgeneral> LoadRegion(qint16 Marketplace)
{
    return loadGeography(Marketplace, StateRegion);
}

Collection<udtgeneral> LoadZone(qint16 Marketplace)
{
    return loadGeography(Marketplace, CityZone);
}

// The account id is derived from the nickname in the same way as in exceptionRows, so a saved row
// is found again under that nickname. The chained calls work on a temporary writer that lives
// until run() has returned.
QString SaveFCExpense(const udtgeneral &Exception)
{
    HostRowWriter(QStringLiteral("ItemFCException"), host::CQG::Insert)
        .text("NickName", Exception.S2)
        .integer("Marketplace", GetEEMarketplaceIDFromNickname(Exception.S2))
        .integer("MasterType", Exception.I1)
        .longValue("Mastercode", Exception.L1)
        .run();
    return QString();
}

namespace {

QString exceptionRows(const QString &nickname, qint16 masterType)
{
    return QStringLiteral(" from ItemFCException where NickName=") + quoted(nickname) + QStringLiteral(" and MasterType=")
           + num(masterType) + QStringLiteral(" and Marketplace=") + num(GetEEMarketplaceIDFromNickname(nickname));
}

} // namespace

// Each result carries the nickname and master type it was asked for, so it can be handed back to
// SaveFCExpense as it is.
Collection<udtgeneral> LoadFCExpense(const QString &Nickname, qint16 MasterType)
{
    Collection<udtgeneral> rows;
    const dao::RecordsetPtr rs =
        ws().otherServices().GetRecordset(QStringLiteral("select Mastercode") + exceptionRows(Nickname, MasterType));
    for (; hasRow(rs); rs->MoveNext()) {
        udtgeneral g;
        g.I1 = MasterType;
        g.L1 = qint32(field(rs, "Mastercode").toLongLong());
        g.S1 = masters().mastercode2nameifexist(g.L1);
        g.S2 = Nickname;
        rows.Add(g);
    }
    return rows;
}

bool DeleteFCExpense(qint16 MasterType, const QString &Nickname)
{
    // Removes all exceptions of the type together. Dropping a single item means loading the list,
    // deleting, and saving the others again.
    ws().otherServices().ExecuteQuery(QStringLiteral("DELETE *") + exceptionRows(Nickname, MasterType));
    return false;
}

bool GetRegionAndZone(const QString &Nickname, qint32 Marketplace, qint32 StateCode, const QString &City,
                      qint16 &Region, qint16 &Zone)
{
    Q_UNUSED(Nickname);
    // A state the host does not know has no region, whatever rows were stored for states it lacked.
    if (StateCode == 0)
        return false;
    host::COtherServices &other = ws().otherServices();
    // Uttar Pradesh is looked up by city for Flipkart too. Since no default zone rows are written
    // for Flipkart, its cities get region 1 and zone 1 unless rows were added, which agrees with
    // region 1 in FlipkartRegions.
    if (isUttarPradesh(StateCode)) {
        const dao::RecordsetPtr rs = other.GetRecordset(
            QStringLiteral("select top 1 I2, I4") + geographyRows(Marketplace, CityZone) + QStringLiteral(" and L1=")
            + num(StateCode) + QStringLiteral(" and L2=") + num(GetCityStr2Code(City)));
        if (hasRow(rs)) {
            Region = qint16(field(rs, "I2").toInt());
            Zone = qint16(field(rs, "I4").toInt());
        } else {
            Region = 1;
            Zone = 1;
        }
        return true;
    }
    const dao::RecordsetPtr rs = other.GetRecordset(QStringLiteral("select top 1 I2") + geographyRows(Marketplace, StateRegion)
                                                    + QStringLiteral(" and L1=") + num(StateCode));
    // Region and Zone are left untouched here, so a caller has to look at the answer before using
    // them.
    if (!hasRow(rs))
        return false;
    Region = qint16(field(rs, "I2").toInt());
    Zone = 0;
    return true;
}

QString GetCourierType(const QString &Nickname, qint32 Marketplace, qint32 SellerStateCode, const QString &SellerCity,
                       qint32 BuyerStateCode, const QString &BuyerCity)
{
    if (Marketplace != MarketplaceCode::Amazon && Marketplace != MarketplaceCode::Flipkart)
        return QString();
    // The zeros remain when a place has no region. Two such places would then compare as equal,
    // which is why the last line also asks whether both were placed.
    qint16 sellerRegion = 0, sellerZone = 0, buyerRegion = 0, buyerZone = 0;
    const bool sellerPlaced = GetRegionAndZone(Nickname, Marketplace, SellerStateCode, SellerCity, sellerRegion, sellerZone);
    const bool buyerPlaced = GetRegionAndZone(Nickname, Marketplace, BuyerStateCode, BuyerCity, buyerRegion, buyerZone);
    const QString local = QStringLiteral("LOCAL"), regional = QStringLiteral("REGIONAL"), national = QStringLiteral("NATIONAL");
    // The same state is settled before regions count. For different states the region decides:
    // with the Amazon defaults, Delhi to Punjab (1 and 1) is REGIONAL, Delhi to Kerala (1 and 3)
    // NATIONAL.
    if (SellerStateCode == BuyerStateCode) {
        if (Marketplace == MarketplaceCode::Flipkart || !isUttarPradesh(SellerStateCode))
            return local;
        // Amazon divides Uttar Pradesh: the same city, or the same region and zone, is local.
        if (ws().commonLibrary().comparestr(SellerCity, BuyerCity) == 0
            || (sellerRegion == buyerRegion && sellerZone == buyerZone))
            return local;
        // Within Uttar Pradesh there is no REGIONAL: a default zone city (region 1, zone 2) and a
        // city without a row (region 1, zone 1) give NATIONAL despite the shared region.
        return national;
    }
    // Two places without a region are not in one region.
    return sellerPlaced && buyerPlaced && sellerRegion == buyerRegion ? regional : national;
}

} // namespace vendora::CCommonFunctions
