#include "store/data_manager.h"

#include "state/working_state.h"
#include "store/query_executor.h"
#include "store/schema_dialect.h"

#include <QCoreApplication>

namespace vendora {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return ws().gCommonLibrary->comparestr(a, b) == 0;
}

bool inList(const Collection<QString> &names, const QString &name)
{
    for (const QString &n : names)
        if (sameName(n, name))
            return true;
    return false;
}

// Keeps the host's windows responsive during a long rebuild.
void letMessageLoopRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool isFileDatabase()
{
    return ws().gDBType == 1;
}

const udtTableDetails *findTable(const TableCatalogue &catalogue, const QString &table)
{
    for (const udtTableDetails &t : catalogue)
        if (sameName(t.TableName, table))
            return &t;
    return nullptr;
}

dao::TableDef tableDefOf(dao::DatabasePtr &db, const QString &table)
{
    return db->tableDefs().Item(table);
}

} // namespace

const SchemaDialect &CDataManager::Dialect()
{
    return SchemaDialect::forKind(ws().gDBType);
}

QString CDataManager::QuotedName(const QString &name)
{
    return ws().gCommonLibrary->FldNameQryStr(name, false);
}

dao::RecordsetPtr CDataManager::Query(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    return ws().gOtherServices->GetRecordsetFromDatabase(sql, db, conn);
}

void CDataManager::Run(const QString &sql, dao::DatabasePtr &db, dao::ConnectionPtr &conn)
{
    QString errStr;
    CCommonFunctions::ExecuteQueryOnDB(sql, db, conn, true, errStr, false);
}

// ---------------------------------------------------------------- catalogue

QString CDataManager::DatabaseName(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn)
{
    if (isFileDatabase())
        return db ? db->Name() : QString();
    return conn ? ws().gOtherServices->GetDBNameFromConnectString(conn->Connect()) : QString();
}

void CDataManager::UpdateDatabaseInformation()
{
    WorkingState &s = ws();
    s.gCommonLibrary->flushcol(SecondDBTables);
    s.gCommonLibrary->flushcol(CompanyDBTables);
    SecondDBName = DatabaseName(s.gSecondDB, s.gSecondConn);
    CompanyDBName = DatabaseName(s.gCompanyDB, s.gCompanyConn);
    // A host without a second database leaves its catalogue empty, so that every test asks the database.
    if (isFileDatabase() ? bool(s.gSecondDB) : bool(s.gSecondConn))
        ReadCatalogue(s.gSecondDB, s.gSecondConn, SecondDBTables);
    ReadCatalogue(s.gCompanyDB, s.gCompanyConn, CompanyDBTables);
}

void CDataManager::ReadCatalogue(dao::DatabasePtr &db, dao::ConnectionPtr &conn, TableCatalogue &target)
{
    if (isFileDatabase()) {
        dao::TableDefs &defs = db->tableDefs();
        defs.Refresh();
        for (int i = 0; i < defs.Count(); ++i) {
            const dao::TableDef &t = defs.Item(i);
            // The engine's own tables.
            if (t.Name.startsWith(u"MS") || t.Attributes < 0)
                continue;
            udtTableDetails entry;
            entry.TableName = t.Name;
            for (const dao::FieldDef &f : t.Fields)
                entry.FieldsCol.Add(f.Name);
            for (const dao::IndexDef &x : t.Indexes)
                entry.IndexesCol.Add(x.Name);
            target.Add(entry);
        }
        return;
    }

    const QString dbName = DatabaseName(db, conn);
    const SchemaDialect &d = Dialect();
    dao::RecordsetPtr indexRows = Query(d.catalogueIndexesSql(dbName), db, conn);
    dao::RecordsetPtr columnRows = Query(d.catalogueColumnsSql(dbName), db, conn);
    host::COtherServices &other = *ws().gOtherServices;

    // Index lists per table, in row order.
    QList<QPair<QString, Collection<QString>>> indexLists;
    if (hasRow(indexRows)) {
        for (indexRows->MoveFirst(); !indexRows->EOF_(); indexRows->MoveNext()) {
            const QString table = other.GetFldVal(indexRows->Fields(QStringLiteral("Table"))).toString();
            const QString index = other.GetFldVal(indexRows->Fields(QStringLiteral("Index"))).toString();
            if (indexLists.isEmpty() || !sameName(indexLists.last().first, table))
                indexLists.append({table, Collection<QString>()});
            indexLists.last().second.Add(index);
        }
    }
    auto indexesOf = [&](const QString &table) {
        for (const auto &entry : indexLists)
            if (sameName(entry.first, table))
                return entry.second;
        return Collection<QString>();
    };

    if (!hasRow(columnRows))
        return;
    udtTableDetails *current = nullptr;
    for (columnRows->MoveFirst(); !columnRows->EOF_(); columnRows->MoveNext()) {
        const QString table = other.GetFldVal(columnRows->Fields(QStringLiteral("Table"))).toString();
        const QString column = other.GetFldVal(columnRows->Fields(QStringLiteral("Column"))).toString();
        if (!current || !sameName(current->TableName, table)) {
            udtTableDetails entry;
            entry.TableName = table;
            entry.IndexesCol = indexesOf(table);
            target.Add(entry);
            current = &target.Item(target.Count());
        }
        current->FieldsCol.Add(column);
    }
}

const TableCatalogue *CDataManager::CatalogueOf(const dao::DatabasePtr &db, const dao::ConnectionPtr &conn)
{
    // An empty catalogue may just not have been read: both must hold entries before either is trusted.
    if (SecondDBTables.Count() == 0 || CompanyDBTables.Count() == 0)
        return nullptr;
    const QString name = DatabaseName(db, conn);
    if (sameName(name, SecondDBName))
        return &SecondDBTables;
    if (sameName(name, CompanyDBName))
        return &CompanyDBTables;
    return nullptr;
}

bool CDataManager::TableInCatalogue(const TableCatalogue &catalogue, const QString &table)
{
    return findTable(catalogue, table) != nullptr;
}

bool CDataManager::ColumnInCatalogue(const TableCatalogue &catalogue, const QString &table, const QString &column,
                                     bool &tableFound)
{
    const udtTableDetails *t = findTable(catalogue, table);
    tableFound = t != nullptr;
    return t && inList(t->FieldsCol, column);
}

bool CDataManager::IndexInCatalogue(const TableCatalogue &catalogue, const QString &table, const QString &index,
                                    bool &tableFound)
{
    const udtTableDetails *t = findTable(catalogue, table);
    tableFound = t != nullptr;
    return t && inList(t->IndexesCol, index);
}

bool CDataManager::TableExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table, bool live)
{
    if (!live)
        if (const TableCatalogue *cat = CatalogueOf(db, conn))
            return TableInCatalogue(*cat, table);
    if (isFileDatabase())
        return db->tableDefs().Find(table) != nullptr;
    return hasRow(Query(Dialect().tableExistsSql(table, DatabaseName(db, conn)), db, conn));
}

bool CDataManager::ColumnExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                                const QString &column, bool live)
{
    if (!live) {
        if (const TableCatalogue *cat = CatalogueOf(db, conn)) {
            bool found = false;
            const bool present = ColumnInCatalogue(*cat, table, column, found);
            if (found)
                return present;
        }
    }
    if (isFileDatabase())
        return tableDefOf(db, table).field(column) != nullptr;
    return hasRow(Query(Dialect().columnExistsSql(table, column, DatabaseName(db, conn)), db, conn));
}

bool CDataManager::IndexExists(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                               const QString &index)
{
    if (const TableCatalogue *cat = CatalogueOf(db, conn)) {
        bool found = false;
        const bool present = IndexInCatalogue(*cat, table, Dialect().catalogueIndexName(table, index), found);
        if (found)
            return present;
    }
    if (isFileDatabase())
        return tableDefOf(db, table).index(index) != nullptr;
    return hasRow(Query(Dialect().indexExistsSql(table, index, DatabaseName(db, conn)), db, conn));
}

// ---------------------------------------------------------------- definitions and type texts

QString CDataManager::ColumnTypeSQL(qint16 type, qint16 size)
{
    return Dialect().columnType(type, size);
}

QString CDataManager::DefaultValueSQL(qint16 type)
{
    return Dialect().defaultValue(type);
}

void CDataManager::SetFieldDefault(dao::FieldDef &field)
{
    switch (field.Type) {
    case 10:
    case 12:
        field.AllowZeroLength = true;
        // The file engine's expression for the empty text.
        field.DefaultValue = QStringLiteral("\"\"");
        break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
        field.DefaultValue = QStringLiteral("0");
        break;
    case 1:
        field.DefaultValue = QStringLiteral("False");
        break;
    default:
        break;
    }
}

void CDataManager::ApplyFieldDefaults(dao::TableDef &def)
{
    for (dao::FieldDef &f : def.Fields)
        SetFieldDefault(f);
}

udtTableFld CDataManager::MakeTableFld(const QString &name, qint16 type, qint16 size, bool autoIncrement)
{
    udtTableFld f;
    f.FldName = name;
    f.FldType = type;
    f.FldSize = size;
    f.AutoIncrement = autoIncrement;
    f.Unicode = false;
    return f;
}

udtTableIndex CDataManager::MakeTableIndex(const QString &name)
{
    udtTableIndex x;
    x.IndexName = name;
    return x;
}

// ---------------------------------------------------------------- tables and columns

QString CDataManager::BuildCreateTableSQL(const QString &table, const TableFldCol &flds)
{
    const SchemaDialect &d = Dialect();
    QString sql = d.createTableHead(table);
    for (int i = 1; i <= flds.Count(); ++i) {
        const udtTableFld &f = flds.Item(i);
        sql += d.columnClause(QuotedName(f.FldName), f);
        sql += i < flds.Count() ? QStringLiteral(",") : QStringLiteral(")");
    }
    return sql;
}

void CDataManager::CreateTable(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                               const TableFldCol &flds)
{
    if (isFileDatabase()) {
        dao::TableDef def;
        def.Name = table;
        for (const udtTableFld &f : flds) {
            dao::FieldDef field;
            field.Name = f.FldName;
            field.Type = f.FldType;
            if (f.FldType == 10)
                field.Size = f.FldSize > 0 ? f.FldSize : FileTextDefaultWidth;
            else if (f.AutoIncrement)
                field.Size = f.FldSize;
            if (f.AutoIncrement)
                field.Attributes = dao::FieldAttr::AutoIncrement;
            def.Fields.append(field);
        }
        ApplyFieldDefaults(def);
        db->tableDefs().Append(def);
        return;
    }
    for (const QString &sql : Dialect().createTableStatements(BuildCreateTableSQL(table, flds)))
        Run(sql, db, conn);
}

void CDataManager::AddColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                             const QString &column, qint16 type, qint16 size, bool fill)
{
    const SchemaDialect &d = Dialect();
    if (isFileDatabase()) {
        tableDefOf(db, table); // raises for a table that does not exist
        dao::FieldDef field;
        field.Name = column;
        field.Type = type;
        if (type == 10)
            field.Size = size > 0 ? size : FileTextDefaultWidth;
        SetFieldDefault(field);
        db->tableDefs().AppendField(table, field);
    } else {
        Run(d.addColumnSql(table, QuotedName(column), type, size), db, conn);
    }
    if (fill)
        Run(d.fillColumnSql(table, QuotedName(column), column, type), db, conn);
}

void CDataManager::WidenColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                               const QString &column, qint16 type, qint16 width)
{
    const SchemaDialect &d = Dialect();
    if (isFileDatabase()) {
        const dao::TableDef def = tableDefOf(db, table);
        const dao::FieldDef *f = def.field(column);
        if (!f)
            throw RuntimeError(ErrorNumber::ItemNotFound, QStringLiteral("DAO.Fields"),
                               QStringLiteral("Item not found in this collection. (%1)").arg(column));
        // A long-text column has no width: giving it one would cut it down.
        if (f->Type == dao::FieldType::Text && f->Size < width) {
            // The engine makes the altered column anew, without its default and its zero-length setting
            // (the statement has no way to say them): the catalogue sets them again as they were.
            const dao::FieldDef before = *f;
            Run(d.fileWidenSql(table, column, type, width), db, conn);
            db->tableDefs().Refresh();
            db->tableDefs().SetFieldProperties(table, before);
        }
        return;
    }
    const QString widthSql = d.widthSql(table, column, DatabaseName(db, conn));
    if (widthSql.isEmpty())
        return;
    dao::RecordsetPtr row = Query(widthSql, db, conn);
    if (!hasRow(row))
        return;
    const qint64 current = d.currentWidth(*row);
    // -1: unbounded or not a text column; never narrowed.
    if (current < 0 || current >= width)
        return;
    for (const QString &sql : d.widenStatements(table, column, d.columnType(type, width), *row))
        Run(sql, db, conn);
}

void CDataManager::DropColumn(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                              const QString &column)
{
    const SchemaDialect &d = Dialect();
    if (isFileDatabase()) {
        if (tableDefOf(db, table).field(column))
            db->tableDefs().DeleteField(table, column);
        return;
    }
    const QString test = d.columnPresentSql(table, column);
    const bool present = test.isEmpty() ? ColumnExists(db, conn, table, column, true) : hasRow(Query(test, db, conn));
    if (present)
        Run(d.dropColumnSql(table, QuotedName(column), column), db, conn);
}

// ---------------------------------------------------------------- indexes

QString CDataManager::BuildCreateIndexSQL(const QString &table, const udtTableIndex &index)
{
    QString sql = QStringLiteral("CREATE");
    if (index.Unique)
        sql += QStringLiteral(" UNIQUE");
    sql += Dialect().createIndexHead(table, index.IndexName);
    for (int i = 1; i <= index.flds.Count(); ++i) {
        sql += QuotedName(index.flds.Item(i));
        if (index.Desc)
            sql += QStringLiteral(" DESC");
        sql += i < index.flds.Count() ? QStringLiteral(",") : QStringLiteral(")");
    }
    return sql;
}

void CDataManager::CreateIndexes(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                                 const TableIndexCol &indexes, bool dropFirst)
{
    letMessageLoopRun();
    if (dropFirst)
        DropAllIndexes(db, conn, table);
    letMessageLoopRun();
    if (isFileDatabase()) {
        tableDefOf(db, table);
        for (const udtTableIndex &x : indexes) {
            dao::IndexDef def;
            def.Name = x.IndexName;
            for (const QString &col : x.flds)
                def.Fields.append(dao::IndexField{col, x.Desc ? dao::IndexFieldAttr::Descending : 0});
            def.Unique = x.Unique;
            def.Primary = x.Primary;
            db->tableDefs().AppendIndex(table, def);
        }
        return;
    }
    for (const udtTableIndex &x : indexes) {
        QString sql = BuildCreateIndexSQL(table, x);
        letMessageLoopRun();
        QString name = x.IndexName;
        CreateOrReplaceIndex(db, conn, table, name, sql);
    }
}

void CDataManager::CreateOrReplaceIndex(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                                        QString &indexName, QString &sql)
{
    const SchemaDialect &d = Dialect();
    indexName = d.fullIndexName(table, indexName);
    QStringList statements{sql};
    if (hasRow(Query(d.indexPresentSql(table, indexName), db, conn)))
        statements = d.replaceIndexStatements(table, indexName, sql);
    sql = statements.join(QString());
    for (const QString &statement : statements)
        Run(statement, db, conn);
}

void CDataManager::DropAllIndexes(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table)
{
    if (isFileDatabase()) {
        dao::TableDefs &defs = db->tableDefs();
        while (true) {
            const dao::TableDef def = defs.Item(table);
            if (def.Indexes.isEmpty())
                break;
            defs.DeleteIndex(table, def.Indexes.first().Name);
        }
        return;
    }
    dao::RecordsetPtr rows = Query(Dialect().listIndexesSql(table, DatabaseName(db, conn)), db, conn);
    if (!hasRow(rows))
        return;
    QStringList names;
    for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext())
        names << ws().gOtherServices->GetFldVal(rows->Fields(QStringLiteral("index_name"))).toString();
    for (const QString &name : names)
        DropIndex(db, conn, table, name);
}

void CDataManager::DropIndex(dao::DatabasePtr &db, dao::ConnectionPtr &conn, const QString &table,
                             const QString &index)
{
    const SchemaDialect &d = Dialect();
    if (isFileDatabase()) {
        if (tableDefOf(db, table).index(index))
            db->tableDefs().DeleteIndex(table, index);
        return;
    }
    if (d.dropIndexTestsLive()) {
        // The database's listing gives full names; a definition's short name is made full first.
        const QString prefix = d.fullIndexName(table, QString());
        const QString full = index.startsWith(prefix, Qt::CaseInsensitive) ? index : d.fullIndexName(table, index);
        if (hasRow(Query(d.indexPresentSql(table, full), db, conn)))
            Run(d.dropIndexSql(table, full), db, conn);
        return;
    }
    if (IndexExists(db, conn, table, index))
        Run(d.dropIndexSql(table, index), db, conn);
}

} // namespace vendora
