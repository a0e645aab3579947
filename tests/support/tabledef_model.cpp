/*
 * Keeps table definitions in memory and changes them under checks for unknown and duplicate names.
 * Each operation on an existing table gets it through table(), and a failed check ends in
 * engineError(), which throws. The checks come before the change, so a refused call leaves both
 * the definitions and the list of changes as they were. alterColumn() applies one form of SQL
 * statement and, unlike the other operations, adds no line to that list.
 */
#include "support/tabledef_model.h"

#include <QRegularExpression>

namespace vendora::test {

namespace {
// The error list is filled before the throw, so a handler finds the same number and text there as
// in the exception. Being noreturn, it can end functions that must return a value.
[[noreturn]] void engineError(qint32 number, const QString &text)
{
    dao::DBEngineErrors().Set({dao::EngineError{number, text, QStringLiteral("DAO.TableDefs"), {}}});
    throw RuntimeError(number, QStringLiteral("DAO.TableDefs"), text);
}
} // namespace

dao::TableDef &InMemoryTableDefs::table(const QString &name)
{
    if (dao::TableDef *t = findMutable(name))
        return *t;
    engineError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

void InMemoryTableDefs::Append(const dao::TableDef &def)
{
    // The name is checked before the fields, so a definition without fields whose name is taken
    // gets 3010, not 3264.
    if (Find(def.Name))
        engineError(3010, QStringLiteral("Table '%1' already exists.").arg(def.Name));
    if (def.Fields.isEmpty())
        engineError(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
    m_defs.append(def);
    m_changes << QStringLiteral("Append table %1").arg(def.Name);
}

void InMemoryTableDefs::AppendField(const QString &tableName, const dao::FieldDef &field)
{
    dao::TableDef &t = table(tableName);
    if (t.field(field.Name))
        engineError(3191, QStringLiteral("Cannot define field more than once."));
    t.Fields.append(field);
    m_changes << QStringLiteral("Append field %1.%2").arg(t.Name, field.Name);
}

void InMemoryTableDefs::AppendIndex(const QString &tableName, const dao::IndexDef &index)
{
    dao::TableDef &t = table(tableName);
    if (t.index(index.Name))
        engineError(3284, QStringLiteral("Index already exists."));
    // One unknown field refuses the whole index: on (A, B) with B missing, nothing is appended.
    for (const dao::IndexField &f : index.Fields)
        if (!t.field(f.Name))
            engineError(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
    t.Indexes.append(index);
    m_changes << QStringLiteral("Append index %1.%2").arg(t.Name, index.Name);
}

void InMemoryTableDefs::DeleteField(const QString &tableName, const QString &field)
{
    dao::TableDef &t = table(tableName);
    for (qsizetype i = 0; i < t.Fields.size(); ++i) {
        // Names match without regard to case, but the recorded line keeps the caller's spelling of
        // the field: deleting "sku" removes SKU and records "sku".
        if (t.Fields.at(i).Name.compare(field, Qt::CaseInsensitive) == 0) {
            t.Fields.removeAt(i);
            m_changes << QStringLiteral("Delete field %1.%2").arg(t.Name, field);
            return;
        }
    }
    engineError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

void InMemoryTableDefs::DeleteIndex(const QString &tableName, const QString &index)
{
    dao::TableDef &t = table(tableName);
    for (qsizetype i = 0; i < t.Indexes.size(); ++i) {
        if (t.Indexes.at(i).Name.compare(index, Qt::CaseInsensitive) == 0) {
            t.Indexes.removeAt(i);
            m_changes << QStringLiteral("Delete index %1.%2").arg(t.Name, index);
            return;
        }
    }
    engineError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

void InMemoryTableDefs::SetFieldProperties(const QString &tableName, const dao::FieldDef &field)
{
    dao::TableDef &t = table(tableName);
    for (dao::FieldDef &f : t.Fields) {
        if (f.Name.compare(field.Name, Qt::CaseInsensitive) == 0) {
            // Only these three settings are copied; a different size or type in the given
            // definition is ignored.
            f.AllowZeroLength = field.AllowZeroLength;
            f.Required = field.Required;
            f.DefaultValue = field.DefaultValue;
            m_changes << QStringLiteral("Set field %1.%2").arg(t.Name, f.Name);
            return;
        }
    }
    engineError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

bool InMemoryTableDefs::alterColumn(const QString &sql)
{
    // Anchored at both ends, so a statement with anything after the closing bracket is not taken.
    // "ALTER TABLE [T] ALTER COLUMN [C] TEXT(50)" captures T, C and 50.
    static const QRegularExpression form(
        QStringLiteral("^ALTER TABLE \\[(.+)\\] ALTER COLUMN \\[(.+)\\] TEXT\\((\\d+)\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch())
        return false;
    dao::TableDef &t = table(m.captured(1));
    for (dao::FieldDef &f : t.Fields) {
        if (f.Name.compare(m.captured(2), Qt::CaseInsensitive) == 0) {
            f.Size = m.captured(3).toInt();
            // A caller that wants to keep these settings has to put them back afterwards, for
            // instance with SetFieldProperties().
            f.AllowZeroLength = false;
            f.Required = false;
            f.DefaultValue.clear();
            return true;
        }
    }
    // A statement of the right form that names an unknown column throws; false is kept for
    // statements of another form.
    engineError(ErrorNumber::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

} // namespace vendora::test
