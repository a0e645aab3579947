#pragma once

#include "platform/dao/dao.h"
#include "records/schema_records.h"
#include "runtime/collection.h"

#include <QString>

namespace vendora {

class SchemaDialect;

using TableFldCol = Collection<udtTableFld>;
using TableIndexCol = Collection<udtTableIndex>;
using TableCatalogue = Collection<udtTableDetails>;

// Keeps the add-on's tables in the company database in shape: reads the catalogue of the company and the
// second database once, answers existence questions from it, changes tables, columns and indexes per
// database kind, holds the definitions of the add-on's eight tables and brings their layout up to the
// current data version.
//
// Every operation that takes a database and a connection runs on those objects; the upgrade passes the
// company pair of the working state. Nothing here traps a failure: a failing statement is written to the
// query log and raised with source "ODBC Error", a failing catalogue or DAO operation is raised as it
// occurred.
class CDataManager
{
public:
    // The layout version the upgrade brings a company to.
    static constexpr qint16 CurrentDataVersion = 4;

    // Runs the upgrade steps that gDataVersion (as it stood on entry) calls for, then stores version 4.
    void CheckDataForUpgrade();
    // Reads both catalogues afresh.
    void UpdateDatabaseInformation();
    // True when the company catalogue holds every add-on table with every column and index the upgrade
    // gives it.
    bool LayoutIsCurrent() const;

    // --- catalogue and existence tests ---
    void ReadCatalogue(dao::DatabasePtr &db, dao::ConnectionPtr &conn, TableCatalogue &target);
    bool TableExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, bool live);
    bool ColumnExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &column,
                      bool live);
    bool IndexExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &index);
    static bool TableInCatalogue(const TableCatalogue &catalogue, const QString &table);
    static bool ColumnInCatalogue(const TableCatalogue &catalogue, const QString &table, const QString &column,
                                  bool &tableFound);
    static bool IndexInCatalogue(const TableCatalogue &catalogue, const QString &table, const QString &index,
                                 bool &tableFound);

    const TableCatalogue &companyCatalogue() const { return CompanyDBTables; }
    const TableCatalogue &secondCatalogue() const { return SecondDBTables; }
    const QString &companyDBName() const { return CompanyDBName; }
    const QString &secondDBName() const { return SecondDBName; }

    // --- table, column and index changes ---
    void CreateTable(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const TableFldCol &flds);
    static QString BuildCreateTableSQL(const QString &table, const TableFldCol &flds);
    void AddColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &column,
                   qint16 type, qint16 size, bool fill);
    void WidenColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &column,
                     qint16 type, qint16 width);
    void DropColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &column);
    void CreateIndexes(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                       const TableIndexCol &indexes, bool dropFirst);
    static QString BuildCreateIndexSQL(const QString &table, const udtTableIndex &index);
    void CreateOrReplaceIndex(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                              QString &indexName, QString &sql);
    void DropAllIndexes(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table);
    void DropIndex(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, const QString &index);

    static QString ColumnTypeSQL(qint16 type, qint16 size);
    static QString DefaultValueSQL(qint16 type);
    static void SetFieldDefault(dao::FieldDef &field);
    static void ApplyFieldDefaults(dao::TableDef &def);
    static udtTableFld MakeTableFld(const QString &name, qint16 type, qint16 size, bool autoIncrement);
    static udtTableIndex MakeTableIndex(const QString &name);

    // Width a text column gets on the file database when it is created without one.
    static constexpr int FileTextDefaultWidth = 255;

    // --- the add-on's tables ---
    static TableFldCol GetExpenseConfigFieldsCol();
    static TableIndexCol GetExpenseConfigIndexesCol();
    static TableFldCol GetItemFCExceptionFieldsCol();
    static TableIndexCol GetItemFCExceptionIndexesCol();
    static TableFldCol GetEcomOrderHeaderFieldsCol();
    static TableIndexCol GetEcomOrderHeaderIndexesCol();
    static TableFldCol GetEcomOrderBodyFieldsCol();
    static TableFldCol GetEcomSettlementFieldsCol();
    static TableIndexCol GetEcomSettlementIndexesCol();
    static TableFldCol GetEcomSettlementExpFieldsCol();
    static TableIndexCol GetEcomSettlementExpIndexesCol();
    static TableFldCol GetEcomSettlementItemFieldsCol();
    static TableIndexCol GetEcomSettlementItemIndexesCol();
    static TableFldCol GetEcomSettlementItemExpFieldsCol();
    static TableIndexCol GetEcomSettlementItemExpIndexesCol();

    // One add-on table: its name, its definition and its indexes.
    struct AddOnTable
    {
        QString name;
        TableFldCol fields;
        TableIndexCol indexes;
    };
    // The eight tables in their order.
    static QList<AddOnTable> AddOnTables();
    // The columns a table gets when the upgrade creates it: its definition with every column the upgrade
    // adds to an existing table, at the width the upgrade gives it.
    static TableFldCol UpgradedFieldsCol(const QString &table);

private:
    void UpgradeToVersion1();
    void UpgradeToVersion2();
    void UpgradeToVersion3();
    void UpgradeToVersion4();
    void SaveDataVersion();
    void CreateMissingTables();
    void ActivateLinksWhenNoneActive(const QString &updateHead);

    QString DatabaseName(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn);
    // The catalogue that describes this database, or null when neither does (or one of them is empty).
    const TableCatalogue *CatalogueOf(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn);
    dao::RecordsetPtr Query(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn);
    void Run(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn);
    static const SchemaDialect &Dialect();
    static QString QuotedName(const QString &name);

    TableCatalogue SecondDBTables;
    TableCatalogue CompanyDBTables;
    QString SecondDBName;
    QString CompanyDBName;
};

// Brings the company's add-on tables to the current data version when gDataVersion is below it: one
// CDataManager reads the catalogues and runs the upgrade. False with the failure's text in errStr when
// any step failed (the stored version is then unchanged); start-up shows that text and stops.
//
// Several users may start at once: the upgrade runs under the company-wide lock (store/company_lock.h),
// and reads the stored version and the catalogue again once it has it, so that a user who waited for
// another's upgrade finds it done and goes on. A company whose tables are current but whose account row
// is not stored yet has nothing to upgrade either. Where the kind undoes table changes with a transaction,
// the upgrade is one transaction. When another user holds the company's tables or rows longer than the
// lock wait, the text says so and the next start tries again.
bool UpgradeCompanyData(QString &errStr);

} // namespace vendora
