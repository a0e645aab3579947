/*
 * Builds the column and index definitions of the add-on's tables from short literal lists; it
 * touches no database and keeps no state, so each call gives fresh collections. The Get functions
 * pass their lists through fields() and indexes(), and AddOnTables joins the results under each
 * table's name. UpgradedFieldsCol starts from AddOnTables and adjusts widths and columns to
 * describe a table as the upgrade leaves it. The column names must match those that the writers in
 * settlements.cpp use.
 */
#include "store/data_manager.h"

#include "runtime/text.h"

// The add-on's eight tables: columns in order with their type codes and widths, and their indexes. Every
// index has one ascending key column and is neither unique nor primary; its name is a two-digit number.
namespace vendora {

namespace {

// These numbers are DAO's own data type codes (dbBoolean 1 to dbMemo 12), so they cannot be
// renumbered.
constexpr qint16 Boolean = 1;
// In DAO an Integer is 16 bits wide, which fits the qint16 account ids.
constexpr qint16 Integer = 3;
// A DAO Long is 32 bits wide, the size of the qint32 voucher codes.
constexpr qint16 Long = 4;
constexpr qint16 Double = 7;
constexpr qint16 Date = 8;
constexpr qint16 Text = 10;
constexpr qint16 Memo = 12;

// Order and item ids of the marketplaces run longer than 25 characters; a cut id would make the record of
// a posted voucher fail to be written and the voucher be posted again.
constexpr qint16 KeyWidth = 100;

// The size counts characters and matters for Text only; columns of the other types pass 0. Names
// are read as Latin-1.
struct Col
{
    const char *name;
    qint16 type;
    qint16 size;
};

TableFldCol fields(std::initializer_list<Col> cols)
{
    TableFldCol out;
    for (const Col &c : cols)
        out.Add(CDataManager::MakeTableFld(QString::fromLatin1(c.name), c.type, c.size, false));
    return out;
}

// Takes one key column per index; the position in the list decides the index's name.
TableIndexCol indexes(std::initializer_list<const char *> keyColumns)
{
    TableIndexCol out;
    int n = 0;
    for (const char *col : keyColumns) {
        // The counter is padded to two digits: the first column gives "01", the twelfth "12". Add
        // new keys at the end of a list, since one put in the middle shifts the later names, and a
        // name already present in a database would then stand for another column.
        udtTableIndex x = CDataManager::MakeTableIndex(QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0')));
        x.flds.Add(QString::fromLatin1(col));
        out.Add(x);
    }
    return out;
}

} // namespace

// The order of these 32 columns is repeated in the index list below, so the two are best changed
// together.
TableFldCol CDataManager::GetExpenseConfigFieldsCol()
{
    return fields({{"Marketplace", Integer, 0}, {"Nickname", Text, 255}, {"Expensetype", Integer, 0},
                   {"Mastercode", Long, 0},     {"Rectype", Integer, 0},   {"EffectiveDate", Date, 0},
                   {"B1", Boolean, 0},          {"B2", Boolean, 0},        {"B3", Boolean, 0},
                   {"B4", Boolean, 0},          {"B5", Boolean, 0},        {"C1", Text, 255},
                   {"C2", Text, 255},           {"C3", Text, 255},         {"C4", Text, 255},
                   {"C5", Text, 255},           {"D1", Double, 0},         {"D2", Double, 0},
                   {"D3", Double, 0},           {"D4", Double, 0},         {"D5", Double, 0},
                   {"D6", Double, 0},           {"I1", Integer, 0},        {"I2", Integer, 0},
                   {"I3", Integer, 0},          {"I4", Integer, 0},        {"I5", Integer, 0},
                   {"L1", Long, 0},             {"L2", Long, 0},           {"L3", Long, 0},
                   {"L4", Long, 0},             {"L5", Long, 0}});
}

// Every column is indexed, from "01" on Marketplace to "32" on L5. The Access engine behind DAO
// allows at most 32 indexes on a table, so the file database has no room for another.
TableIndexCol CDataManager::GetExpenseConfigIndexesCol()
{
    return indexes({"Marketplace", "Nickname", "Expensetype", "Mastercode", "Rectype", "EffectiveDate", "B1", "B2",
                    "B3", "B4", "B5", "C1", "C2", "C3", "C4", "C5", "D1", "D2", "D3", "D4", "D5", "D6", "I1", "I2",
                    "I3", "I4", "I5", "L1", "L2", "L3", "L4", "L5"});
}

// All four columns are indexed, in the same order, as "01" to "04".
TableFldCol CDataManager::GetItemFCExceptionFieldsCol()
{
    return fields({{"NickName", Text, 255}, {"MarketPlace", Integer, 0}, {"Mastercode", Long, 0},
                   {"MasterType", Integer, 0}});
}

TableIndexCol CDataManager::GetItemFCExceptionIndexesCol()
{
    return indexes({"NickName", "MarketPlace", "Mastercode", "MasterType"});
}

// The order and invoice numbers use KeyWidth so that long ids are not cut. JSONData is a Memo
// because its length has no fixed bound. UpgradedFieldsCol gives LocationKey and the two payment
// columns other widths.
TableFldCol CDataManager::GetEcomOrderHeaderFieldsCol()
{
    return fields({{"VchCode", Long, 0},         {"Marketplace", Integer, 0},   {"EEMarketplaceID", Integer, 0},
                   {"LocationKey", Text, 25},    {"OrderID", Text, KeyWidth},   {"OrderDate", Date, 0},
                   {"MPInvNo", Text, KeyWidth},  {"MPInvDate", Date, 0},        {"JSONData", Memo, 0},
                   {"PaymentMode", Text, 20},    {"PaymentGateway", Text, 20}});
}

TableIndexCol CDataManager::GetEcomOrderHeaderIndexesCol()
{
    return indexes({"OrderID", "EEMarketplaceID", "OrderDate", "LocationKey"});
}

// VchCode is the one column shared with EcomOrderHeader and so the link to the order. This table
// has no index list; AddOnTables gives it an empty collection.
TableFldCol CDataManager::GetEcomOrderBodyFieldsCol()
{
    return fields({{"VchCode", Long, 0},
                   {"OrderItemID", Text, KeyWidth},
                   {"PhyQtyRcvd", Double, 0},
                   {"PhyQtyLost", Double, 0},
                   {"PhyQtyRemarks", Text, 255},
                   {"PhyQtyLastModifiedBy", Text, 255},
                   {"PhyQtyLastModifiedDate", Date, 0},
                   {"SKU", Text, 255}});
}

// The only settlement table with a VchCode, through which CheckIfSettlementJVExists finds the
// journal in tran1.
TableFldCol CDataManager::GetEcomSettlementFieldsCol()
{
    return fields({{"VchCode", Long, 0},
                   {"Marketplace", Integer, 0},
                   {"EEMarketplaceID", Integer, 0},
                   {"SettlementID", Text, 100},
                   {"EEPaymentID", Text, 100},
                   {"LocationKey", Text, 25},
                   {"SettlementDate", Date, 0},
                   {"SettledAmt", Double, 0},
                   {"jsonSum", Memo, 0}});
}

// The first two indexes cover the account and date that GetLastSettlementDate4Nickname filters and
// sorts by; account, payment id and location are the three columns a delete matches.
TableIndexCol CDataManager::GetEcomSettlementIndexesCol()
{
    return indexes({"EEMarketplaceID", "SettlementDate", "EEPaymentID", "LocationKey"});
}

// Expenses of the settlement as a whole, hence no order columns; writeExpense leaves them out when
// ofLine is false.
TableFldCol CDataManager::GetEcomSettlementExpFieldsCol()
{
    return fields({{"Marketplace", Integer, 0},
                   {"EEMarketplaceID", Integer, 0},
                   {"SettlementID", Text, 100},
                   {"EEPaymentID", Text, 100},
                   {"LocationKey", Text, 25},
                   {"ExpenseName", Text, 255},
                   {"ExpenseAmt", Double, 0}});
}

// Exactly the three columns in the where clause of deleteSettlement.
TableIndexCol CDataManager::GetEcomSettlementExpIndexesCol()
{
    return indexes({"EEMarketplaceID", "EEPaymentID", "LocationKey"});
}

// writeLines fills these columns by name, so a renamed column must be renamed there too, while
// their order may differ. Type is 25 wide here but 255 in UpgradedFieldsCol.
TableFldCol CDataManager::GetEcomSettlementItemFieldsCol()
{
    return fields({{"Marketplace", Integer, 0}, {"EEMarketplaceID", Integer, 0}, {"SettlementID", Text, 100},
                   {"EEPaymentID", Text, 100},  {"LocationKey", Text, 25},       {"OrderID", Text, 100},
                   {"OrderDate", Date, 0},      {"OrderItemID", Text, 100},      {"SaleAmt", Double, 0},
                   {"RefundAmt", Double, 0},    {"Type", Text, 25},              {"SettledAmt", Double, 0},
                   {"TaxableExp", Double, 0},   {"CGSTAmt", Double, 0},          {"SGSTAmt", Double, 0},
                   {"IGSTAmt", Double, 0},      {"TDSAmt", Double, 0},           {"TCS_IGSTAmt", Double, 0},
                   {"TCS_CGSTAmt", Double, 0},  {"TCS_SGSTAmt", Double, 0},      {"MiscInc", Double, 0}});
}

TableIndexCol CDataManager::GetEcomSettlementItemIndexesCol()
{
    return indexes({"EEMarketplaceID", "OrderID", "OrderItemID", "EEPaymentID", "OrderDate", "LocationKey"});
}

// The columns of EcomSettlementExp plus OrderID, OrderDate and OrderItemID, which writeExpense
// fills when ofLine is true.
TableFldCol CDataManager::GetEcomSettlementItemExpFieldsCol()
{
    return fields({{"Marketplace", Integer, 0}, {"EEMarketplaceID", Integer, 0}, {"SettlementID", Text, 100},
                   {"EEPaymentID", Text, 100},  {"LocationKey", Text, 25},       {"OrderID", Text, 100},
                   {"OrderDate", Date, 0},      {"OrderItemID", Text, 100},      {"ExpenseName", Text, 255},
                   {"ExpenseAmt", Double, 0}});
}

// OrderDate is not indexed here, so LocationKey is index "05" in this table but "06" in
// EcomSettlementItem.
TableIndexCol CDataManager::GetEcomSettlementItemExpIndexesCol()
{
    return indexes({"EEMarketplaceID", "OrderID", "OrderItemID", "EEPaymentID", "LocationKey"});
}

// Each entry holds name, columns and indexes in that order. UpgradedFieldsCol looks tables up by
// these names, and the settlement writers use the same ones.
QList<CDataManager::AddOnTable> CDataManager::AddOnTables()
{
    return {
        {QStringLiteral("ExpenseConfig"), GetExpenseConfigFieldsCol(), GetExpenseConfigIndexesCol()},
        {QStringLiteral("ItemFCException"), GetItemFCExceptionFieldsCol(), GetItemFCExceptionIndexesCol()},
        {QStringLiteral("EcomOrderHeader"), GetEcomOrderHeaderFieldsCol(), GetEcomOrderHeaderIndexesCol()},
        {QStringLiteral("EcomOrderBody"), GetEcomOrderBodyFieldsCol(), TableIndexCol()},
        {QStringLiteral("EcomSettlement"), GetEcomSettlementFieldsCol(), GetEcomSettlementIndexesCol()},
        {QStringLiteral("EcomSettlementExp"), GetEcomSettlementExpFieldsCol(), GetEcomSettlementExpIndexesCol()},
        {QStringLiteral("EcomSettlementItem"), GetEcomSettlementItemFieldsCol(), GetEcomSettlementItemIndexesCol()},
        {QStringLiteral("EcomSettlementItemExp"), GetEcomSettlementItemExpFieldsCol(),
         GetEcomSettlementItemExpIndexesCol()},
    };
}

// The table name is matched without regard to case; a name not in AddOnTables gives an empty
// collection, not an error.
TableFldCol CDataManager::UpgradedFieldsCol(const QString &table)
{
    TableFldCol out;
    for (const AddOnTable &t : AddOnTables()) {
        if (!text::equalsNoCase(t.name, table))
            continue;
        // Each field is taken as a copy, so its width can be changed here without touching the
        // definition. Size 0 stands for the default text width: LocationKey goes from 25 to 0,
        // which SchemaDialect::columnType turns into 255.
        for (udtTableFld f : t.fields) {
            // Columns the upgrade adds to an existing table get the width it gives them there.
            if (text::equalsNoCase(f.FldName, QStringLiteral("LocationKey"))
                || text::equalsNoCase(f.FldName, QStringLiteral("PaymentMode"))
                || text::equalsNoCase(f.FldName, QStringLiteral("PaymentGateway"))
                || text::equalsNoCase(f.FldName, QStringLiteral("SKU")))
                f.FldSize = 0;
            // The table is tested as well as the column, so that a column named Type elsewhere
            // would keep its own width.
            if (text::equalsNoCase(t.name, QStringLiteral("EcomSettlementItem"))
                && text::equalsNoCase(f.FldName, QStringLiteral("Type")))
                f.FldSize = 255;
            out.Add(f);
        }
        // Courier appears only in this upgraded list, not in GetEcomOrderHeaderFieldsCol: the
        // result for EcomOrderHeader has 12 columns where the definition has 11.
        if (text::equalsNoCase(t.name, QStringLiteral("EcomOrderHeader")))
            out.Add(MakeTableFld(QStringLiteral("Courier"), Text, 0, false));
    }
    return out;
}

} // namespace vendora
