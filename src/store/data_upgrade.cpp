/*
 * Takes a company from its stored data version to the current one by running the steps above that
 * version in ascending order. UpgradeCompanyData is the way in: it takes the lock,
 * upgradeHoldingTheLock reads the version and catalogues again and opens a transaction where the
 * database kind allows it, and CheckDataForUpgrade then picks the steps. The steps share the
 * working state's company database and connection and test for tables and columns against the
 * manager's catalogue, so UpdateDatabaseInformation has to run before them. A failure leaves as an
 * exception and becomes a false result with a text at the outermost function.
 */
#include "store/data_manager.h"

#include "state/working_state.h"
#include "store/company_lock.h"
#include "store/config_rows.h"
#include "store/query_executor.h"
#include "store/schema_dialect.h"

#include <optional>

// The data-version upgrade: four numbered sets of changes to the add-on's tables and configuration rows.
// Every step may run again over a database that already has it (a failed start runs the same steps again
// from the beginning, and a company whose account row is not stored yet runs them at every start): it
// adds only what is missing, replaces indexes by the same definitions, never narrows a column and writes
// values the rows already hold.
namespace vendora {

namespace {

// Selects the config rows this upgrade works on. Together with it, type 1 is the row that stores
// the data version, type 2 the rows that link a marketplace id to a location key, and types 3 and
// 6 the rows that receive that key in c22.
constexpr qint16 AccountRecType = 129;
constexpr qint16 TextType = 10;

QString n(qint64 v)
{
    return QString::number(v);
}

// The tables whose rows carry the account's location key, in the order they are filled.
const QStringList &locationTables()
{
    static const QStringList tables{QStringLiteral("EcomOrderHeader"), QStringLiteral("EcomSettlement"),
                                    QStringLiteral("EcomSettlementExp"), QStringLiteral("EcomSettlementItem"),
                                    QStringLiteral("EcomSettlementItemExp")};
    return tables;
}

} // namespace

void CDataManager::CheckDataForUpgrade()
{
    // The steps are cumulative: version 2 runs steps 3 and 4, while 0 or a negative value runs all
    // four. A step that raises skips SaveDataVersion, so the config row keeps its old version and
    // the next start begins from there.
    const qint16 version = ws().gDataVersion;
    if (version <= 0)
        UpgradeToVersion1();
    if (version < 2)
        UpgradeToVersion2();
    if (version < 3)
        UpgradeToVersion3();
    if (version < 4)
        UpgradeToVersion4();
    SaveDataVersion();
}

void CDataManager::CreateMissingTables()
{
    WorkingState &s = ws();
    bool created = false;
    for (const AddOnTable &t : AddOnTables()) {
        if (TableExists(s.gCompanyDB, s.gCompanyConn, t.name, false))
            continue;
        // The upgraded definition already holds the columns that later steps add, so once the
        // catalogue is refreshed their ColumnExists tests succeed and nothing is added twice.
        CreateTable(s.gCompanyDB, s.gCompanyConn, t.name, UpgradedFieldsCol(t.name));
        if (t.indexes.Count() > 0)
            CreateIndexes(s.gCompanyDB, s.gCompanyConn, t.name, t.indexes, false);
        created = true;
    }
    // The later tests answer from the catalogue: it must know the tables just made.
    if (created)
        UpdateDatabaseInformation();
}

void CDataManager::UpgradeToVersion1()
{
    WorkingState &s = ws();
    dao::DatabasePtr &db = s.gCompanyDB;
    dao::ConnectionPtr &conn = s.gCompanyConn;

    // Must come first: the statements below name the tables directly and would fail on one that
    // does not exist.
    CreateMissingTables();

    for (const QString &table : locationTables())
        if (!ColumnExists(db, conn, table, QStringLiteral("LocationKey"), false))
            AddColumn(db, conn, table, QStringLiteral("LocationKey"), TextType, 0, true);

    // Rebuilt only after LocationKey is in place, so that a definition may name that column. The
    // old indexes are dropped first because these tables may have existed before, unlike the new
    // ones in CreateMissingTables.
    CreateIndexes(db, conn, QStringLiteral("EcomOrderHeader"), GetEcomOrderHeaderIndexesCol(), true);
    CreateIndexes(db, conn, QStringLiteral("EcomSettlement"), GetEcomSettlementIndexesCol(), true);
    CreateIndexes(db, conn, QStringLiteral("EcomSettlementExp"), GetEcomSettlementExpIndexesCol(), true);
    CreateIndexes(db, conn, QStringLiteral("EcomSettlementItem"), GetEcomSettlementItemIndexesCol(), true);
    CreateIndexes(db, conn, QStringLiteral("EcomSettlementItemExp"), GetEcomSettlementItemExpIndexesCol(), true);

    host::COtherServices &other = *s.gOtherServices;
    host::CCommonLibrary &lib = *s.gCommonLibrary;
    dao::RecordsetPtr links = other.GetRecordset(
        QStringLiteral("select c24 as locationkey, i2 as eemarketplaceid from config where rectype = ") + n(AccountRecType)
        + QStringLiteral(" and type = ") + n(2));
    if (hasRow(links)) {
        // Moving to the last row and back makes DAO fetch the whole set before the updates begin.
        // On an empty set MoveLast would raise, hence the test above.
        links->MoveLast();
        links->MoveFirst();
        for (; !links->EOF_(); links->MoveNext()) {
            const QString key = other.GetFldVal(links->Fields(QStringLiteral("locationkey"))).toString();
            const qint16 id = qint16(other.GetFldVal(links->Fields(QStringLiteral("eemarketplaceid"))).toInt());
            const QString quoted = lib.MakeQueryStr(key);
            // For a link with key K and id 5, every row with EEMarketplaceID 5 gets K, here and in
            // the four tables below. The old key is not looked at: if two links share an id, the
            // one read last wins, and rows whose id has no link are left as they are.
            other.ExecuteQuery(QStringLiteral("update ecomorderheader set LocationKey =") + quoted
                               + QStringLiteral(" where EEMarketplaceID = ") + n(id));
            other.ExecuteQuery(QStringLiteral("update EcomSettlement set LocationKey =") + quoted
                               + QStringLiteral(" where EEMarketplaceID = ") + n(id));
            other.ExecuteQuery(QStringLiteral("update EcomSettlementExp set LocationKey =") + quoted
                               + QStringLiteral(" where EEMarketplaceID = ") + n(id));
            other.ExecuteQuery(QStringLiteral("update EcomSettlementItem set LocationKey =") + quoted
                               + QStringLiteral(" where EEMarketplaceID = ") + n(id));
            other.ExecuteQuery(QStringLiteral("update EcomSettlementItemExp set LocationKey =") + quoted
                               + QStringLiteral(" where EEMarketplaceID = ") + n(id));
            // Touches types 3 and 6 only, so it does not alter the type 2 rows the loop is
            // reading.
            other.ExecuteQuery(QStringLiteral("update config set c22 =") + quoted + QStringLiteral(" where i2 = ") + n(id)
                               + QStringLiteral(" and rectype=") + n(AccountRecType) + QStringLiteral(" and type in (")
                               + n(3) + QStringLiteral(",") + n(6) + QStringLiteral(")"));
        }
    }

    if (!ColumnExists(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("PaymentMode"), false))
        AddColumn(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("PaymentMode"), TextType, 0, true);
    if (!ColumnExists(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("PaymentGateway"), false))
        AddColumn(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("PaymentGateway"), TextType, 0, true);
    if (!ColumnExists(db, conn, QStringLiteral("EcomOrderBody"), QStringLiteral("SKU"), false))
        AddColumn(db, conn, QStringLiteral("EcomOrderBody"), QStringLiteral("SKU"), TextType, 0, true);
    WidenColumn(db, conn, QStringLiteral("EcomSettlementItem"), QStringLiteral("Type"), TextType, 255);
}

// Sets B3 on all type 2 rows, but only if none has it yet: with three links and one active nothing
// changes, with three and none active all three become active. A choice already made between links
// is thus kept. updateHead is the statement up to and including the equals sign; the value and the
// where clause are appended here.
void CDataManager::ActivateLinksWhenNoneActive(const QString &updateHead)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = *s.gCommonLibrary;
    // The same literal serves the test and the update, so rows written here count as active when
    // the next step asks again.
    const QString isTrue = lib.Bool2IntQry(true);
    dao::RecordsetPtr active = s.gOtherServices->GetRecordsetFromDatabase(
        QStringLiteral("Select * from config where B3 = ") + isTrue + QStringLiteral(" and  rectype = ") + n(AccountRecType)
            + QStringLiteral(" and type = ") + n(2),
        s.gCompanyDB, s.gCompanyConn);
    if (!hasRow(active))
        s.gOtherServices->ExecuteQuery(updateHead + isTrue + QStringLiteral(" where rectype = ") + n(AccountRecType)
                                       + QStringLiteral(" and type = ") + n(2));
    WidenColumn(s.gCompanyDB, s.gCompanyConn, QStringLiteral("EcomSettlementItem"), QStringLiteral("Type"), TextType,
                255);
}

void CDataManager::UpgradeToVersion2()
{
    ActivateLinksWhenNoneActive(QStringLiteral("update config set B3 = "));
}

void CDataManager::UpgradeToVersion3()
{
    // Same work as step 2, for companies already stored at version 2. Coming from a lower version,
    // it normally finds the links active.
    ActivateLinksWhenNoneActive(QStringLiteral("update config set B3= "));
}

void CDataManager::UpgradeToVersion4()
{
    WorkingState &s = ws();
    dao::DatabasePtr &db = s.gCompanyDB;
    dao::ConnectionPtr &conn = s.gCompanyConn;
    // Companies at versions 1 to 3 never pass through CreateMissingTables, so both tables are made
    // here. No catalogue refresh is needed afterwards, as the remaining test concerns another
    // table.
    if (!TableExists(db, conn, QStringLiteral("ExpenseConfig"), false)) {
        CreateTable(db, conn, QStringLiteral("ExpenseConfig"), GetExpenseConfigFieldsCol());
        CreateIndexes(db, conn, QStringLiteral("ExpenseConfig"), GetExpenseConfigIndexesCol(), false);
    }
    if (!TableExists(db, conn, QStringLiteral("ItemFCException"), false)) {
        CreateTable(db, conn, QStringLiteral("ItemFCException"), GetItemFCExceptionFieldsCol());
        CreateIndexes(db, conn, QStringLiteral("ItemFCException"), GetItemFCExceptionIndexesCol(), false);
    }
    if (!ColumnExists(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("Courier"), false))
        AddColumn(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("Courier"), TextType, 0, true);

    // Companies that started with 25-character ids get the width of the current definitions.
    WidenColumn(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("OrderID"), TextType, 100);
    WidenColumn(db, conn, QStringLiteral("EcomOrderHeader"), QStringLiteral("MPInvNo"), TextType, 100);
    WidenColumn(db, conn, QStringLiteral("EcomOrderBody"), QStringLiteral("OrderItemID"), TextType, 100);
}

void CDataManager::SaveDataVersion()
{
    WorkingState &s = ws();
    s.gDataVersion = CurrentDataVersion;
    // Without a type 1 row this update changes nothing and the version lives only in memory.
    s.gOtherServices->ExecuteQuery(QStringLiteral("update config set I1 = ") + n(CurrentDataVersion)
                                   + QStringLiteral(" where rectype=") + n(AccountRecType) + QStringLiteral(" and type = ")
                                   + n(1));
}

// Compares names only, not column types or widths. An empty catalogue gives false at the first
// table.
bool CDataManager::LayoutIsCurrent() const
{
    for (const AddOnTable &t : AddOnTables()) {
        if (!TableInCatalogue(CompanyDBTables, t.name))
            return false;
        bool found = false;
        for (const udtTableFld &f : UpgradedFieldsCol(t.name))
            if (!ColumnInCatalogue(CompanyDBTables, t.name, f.FldName, found))
                return false;
        // The catalogue may list an index under another name than its definition, so the dialect
        // translates it first.
        for (const udtTableIndex &x : t.indexes)
            if (!IndexInCatalogue(CompanyDBTables, t.name, Dialect().catalogueIndexName(t.name, x.IndexName), found))
                return false;
    }
    return true;
}

namespace {

// The upgrade, with the company-wide lock held.
void upgradeHoldingTheLock()
{
    WorkingState &s = ws();
    // Another user may have upgraded while this one waited for the lock.
    CCommonFunctions::GetPelanDBVersion();
    if (s.gDataVersion >= CDataManager::CurrentDataVersion)
        return;
    CDataManager manager;
    manager.UpdateDatabaseInformation();
    // Without an account row no version is stored: the tables themselves tell whether it was done.
    if (manager.LayoutIsCurrent() && !CCommonFunctions::CheckIfAccConfigExistInLocalDB()) {
        s.gDataVersion = CDataManager::CurrentDataVersion;
        return;
    }
    // Stays empty where table changes cannot be undone; each statement then stands by itself. An
    // exception from a step bypasses the commit below.
    std::optional<dao::Transaction<dao::Connection>> tx;
    if (SchemaDialect::forKind(s.gDBType).schemaChangesInTransaction() && s.gCompanyConn)
        tx.emplace(*s.gCompanyConn);
    manager.CheckDataForUpgrade();
    if (tx)
        tx->commit();
}

} // namespace

bool UpgradeCompanyData(QString &errStr)
{
    errStr.clear();
    // Spares an up-to-date company the lock; the answer is checked again once the lock is held.
    if (ws().gDataVersion >= CDataManager::CurrentDataVersion)
        return true;
    try {
        // Outlives the transaction, which ends inside upgradeHoldingTheLock, so a waiting user
        // sees the finished result.
        store::CompanyLock lock;
        try {
            upgradeHoldingTheLock();
        } catch (const RuntimeError &) {
            // Has to raise again: if it returned, control would reach the return of true below.
            store::raiseLockWaitAsLocked();
        }
        return true;
    } catch (const RuntimeError &e) {
        errStr = e.description();
        // A blank description would leave the user without a message, so error number 5 becomes
        // "Run Time Error - 5".
        if (errStr.trimmed().isEmpty())
            errStr = QStringLiteral("Run Time Error - %1").arg(e.number());
    } catch (const std::exception &e) {
        errStr = QString::fromUtf8(e.what());
    }
    return false;
}

} // namespace vendora
