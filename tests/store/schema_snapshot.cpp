/*
 * Turns a database into text that can be compared, and builds a database in the older shape.
 * layoutOf and rowChecksums refresh the table list, walk it and sort what they collect, so equal
 * content gives equal results whatever order the engine returns it in. buildOldLayout derives its
 * tables from CDataManager::AddOnTables() by leaving out or narrowing columns, then fills them
 * through the company connection of the working state, which must be open before the call.
 * dropAddOnTables goes over the same list to remove the tables again.
 */
#include "schema_snapshot.h"

#include "runtime/text.h"
#include "state/working_state.h"
#include "store/data_manager.h"

#include <QCryptographicHash>
#include <QStringList>

namespace vendora::test {

namespace {

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (text::equalsNoCase(name, QLatin1String(n)))
            return true;
    return false;
}

} // namespace

QString layoutOf(dao::Database &db)
{
    dao::TableDefs &defs = db.tableDefs();
    defs.Refresh();
    QStringList tables;
    for (int i = 0; i < defs.Count(); ++i) {
        const dao::TableDef &t = defs.Item(i);
        // Columns stay in catalogue order, while indexes and tables are sorted; a column that
        // moves within its table therefore changes the text.
        QStringList lines{t.Name.toLower()};
        for (const dao::FieldDef &f : t.Fields)
            lines << QStringLiteral(" %1 %2 %3 %4 %5")
                         .arg(f.Name.toLower())
                         .arg(f.Type)
                         .arg(f.Size)
                         .arg(f.Required ? QStringLiteral("notnull") : QStringLiteral("null"), f.DefaultValue);
        QStringList idx;
        for (const dao::IndexDef &x : t.Indexes) {
            QStringList cols;
            for (const dao::IndexField &c : x.Fields)
                cols << c.Name.toLower();
            // The key columns are not sorted, because (A,B) and (B,A) are different indexes. A
            // unique index 01 over A and B becomes " index 01 1 a,b"; whether a column is
            // descending is not part of the text.
            idx << QStringLiteral(" index %1 %2 %3").arg(x.Name.toLower()).arg(int(x.Unique)).arg(cols.join(u','));
        }
        idx.sort();
        tables << (lines + idx).join(u'\n');
    }
    tables.sort();
    return tables.join(u'\n');
}

std::map<QString, QString> rowChecksums(dao::Database &db)
{
    std::map<QString, QString> out;
    dao::TableDefs &defs = db.tableDefs();
    defs.Refresh();
    for (int i = 0; i < defs.Count(); ++i) {
        const QString table = defs.Item(i).Name;
        dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
        QStringList rows;
        for (const QVariantList &r : rs->rows()) {
            QStringList values;
            // The marker keeps a null apart from an empty text, and the 0x1f separator keeps the
            // values 'ab','c' apart from 'a','bc'.
            for (const QVariant &v : r)
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            rows << values.join(QChar(0x1f));
        }
        // SELECT without ORDER BY promises no order, so the rows are sorted before hashing.
        // Duplicate rows stay in the list and count towards both the hash and the number.
        rows.sort();
        out[table.toLower()] = QString::fromLatin1(
            QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256).toHex() + " rows "
            + QByteArray::number(rows.size()));
    }
    return out;
}

void buildOldLayout()
{
    CDataManager dm;
    dao::DatabasePtr &cdb = ws().gCompanyDB;
    dao::ConnectionPtr &cconn = ws().gCompanyConn;
    for (const CDataManager::AddOnTable &t : CDataManager::AddOnTables()) {
        if (isOneOf(t.name, {"ExpenseConfig", "ItemFCException"}))
            continue;
        TableFldCol old;
        // The field is taken by value, so narrowing FldSize below changes this copy and not the
        // definition it came from.
        for (udtTableFld f : t.fields) {
            if (isOneOf(f.FldName, {"LocationKey", "PaymentMode", "PaymentGateway", "SKU"}))
                continue;
            if (isOneOf(f.FldName, {"OrderID", "MPInvNo"}) && t.name == u"EcomOrderHeader")
                f.FldSize = 25;
            if (f.FldName == u"OrderItemID" && t.name == u"EcomOrderBody")
                f.FldSize = 25;
            old.Add(f);
        }
        dm.CreateTable(cdb, cconn, t.name, old);
        TableIndexCol oldIdx;
        for (const udtTableIndex &x : t.indexes)
            if (!isOneOf(x.flds.Item(1), {"LocationKey"}))
                oldIdx.Add(x);
        dm.CreateIndexes(cdb, cconn, t.name, oldIdx, false);
    }
    auto exec = [&cconn](const char *sql) { cconn->Execute(QString::fromUtf8(sql)); };
    // The rows name their columns, so a column not named takes its table default. Order 2 has no
    // body row, and settlement S1 appears in the item and expense tables but not in
    // EcomSettlement, which holds only S2.
    exec("INSERT INTO EcomOrderHeader (VchCode, Marketplace, EEMarketplaceID, OrderID, OrderDate, "
         "MPInvNo, MPInvDate, JSONData) VALUES "
         "(1, 1, 5, '402-1234567-1234567', '2026-05-01 10:00:00', 'INV-1', '2026-05-01 00:00:00', "
         "'{\"a\":1}'), (2, 2, 6, 'OD1234', '2026-05-02 11:00:00', 'INV-2', '2026-05-02 00:00:00', '{}')");
    exec("INSERT INTO EcomOrderBody (VchCode, OrderItemID, PhyQtyRcvd, PhyQtyLost, PhyQtyRemarks, "
         "PhyQtyLastModifiedBy, PhyQtyLastModifiedDate) VALUES "
         "(1, 'ITEM-1', 1.5, 0, 'ok', 'admin', '2026-05-03 00:00:00')");
    exec("INSERT INTO EcomSettlement (VchCode, Marketplace, EEMarketplaceID, SettlementID, EEPaymentID, "
         "SettlementDate, SettledAmt, jsonSum) VALUES "
         "(10, 2, 6, 'S2', 'P2', '2026-05-04 00:00:00', 99.5, '{}')");
    exec("INSERT INTO EcomSettlementExp (Marketplace, EEMarketplaceID, SettlementID, EEPaymentID, "
         "ExpenseName, ExpenseAmt) VALUES (1, 5, 'S1', 'P1', 'Fee', 12.25)");
    exec("INSERT INTO EcomSettlementItem (Marketplace, EEMarketplaceID, SettlementID, EEPaymentID, "
         "OrderID, OrderDate, OrderItemID, SaleAmt, Type) VALUES "
         "(1, 5, 'S1', 'P1', '402-1234567-1234567', '2026-05-01 00:00:00', 'ITEM-1', 1234567.89, "
         "'Order')");
    exec("INSERT INTO EcomSettlementItemExp (Marketplace, EEMarketplaceID, SettlementID, EEPaymentID, "
         "OrderID, OrderDate, OrderItemID, ExpenseName, ExpenseAmt) VALUES "
         "(1, 5, 'S1', 'P1', '402-1234567-1234567', '2026-05-01 00:00:00', 'ITEM-1', 'Fee', 3.5)");
}

void dropAddOnTables(dao::Database &db)
{
    dao::TableDefs &defs = db.tableDefs();
    defs.Refresh();
    for (const CDataManager::AddOnTable &t : CDataManager::AddOnTables())
        if (defs.Find(t.name))
            db.Execute(QStringLiteral("DROP TABLE ") + t.name);
}

} // namespace vendora::test
