#pragma once

#include "platform/dao/dao.h"

namespace vendora::test {

// The file database's table catalogue held in memory: tables, fields (type, size, attributes, defaults)
// and indexes can be appended and deleted through it as through the engine, and every change is
// recorded as a line ("Append table X", "Append field X.Y", ...) that tests compare.
class InMemoryTableDefs : public dao::TableDefs
{
public:
    void Append(const dao::TableDef &def) override;
    void AppendField(const QString &table, const dao::FieldDef &field) override;
    void AppendIndex(const QString &table, const dao::IndexDef &index) override;
    void DeleteField(const QString &table, const QString &field) override;
    void DeleteIndex(const QString &table, const QString &index) override;
    void SetFieldProperties(const QString &table, const dao::FieldDef &field) override;

    // What the file engine's "ALTER TABLE [t] ALTER COLUMN [c] TEXT(n)" does to the catalogue: the column
    // gets the width and loses its default, zero-length and required settings. False for another statement.
    bool alterColumn(const QString &sql);

    // Puts a table in place without recording it (the starting state of a test).
    void seed(const dao::TableDef &def) { m_defs.append(def); }
    const QStringList &changes() const { return m_changes; }
    void clearChanges() { m_changes.clear(); }

private:
    dao::TableDef &table(const QString &name);
    QStringList m_changes;
};

} // namespace vendora::test
