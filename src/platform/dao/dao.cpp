/*
 * Holds result sets, the table catalogue and the engine's error list in memory, and turns misuse
 * into RuntimeErrors raised under one source name. A read by field name resolves the name to a
 * column position, takes the row at the cursor and wraps the cell in a FieldValue, whose
 * conversions give a zero value for NULL. The cursor is a plain index that may rest one place
 * before the first row or one past the last. Catalogue lookups ignore case, and the base catalogue
 * refuses changes.
 */
#include "platform/dao/dao.h"

#include "runtime/text.h"

namespace vendora::dao {

namespace {
QString daoSource()
{
    return QStringLiteral("DAO");
}
} // namespace

const EngineError &Errors::Item(int i) const
{
    if (i < 0 || i >= m_errors.size())
        throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(), QStringLiteral("Item not found in this collection."));
    return m_errors.at(i);
}

// Built on the first call and shared by reference from then on, so a list put in with Set stays
// readable until the next Set or Clear.
Errors &DBEngineErrors()
{
    static Errors errors;
    return errors;
}

bool FieldValue::toBool() const
{
    if (IsNull())
        return false;
    // Text is judged here because QVariant would take nearly any non-empty string as true. Here "
    // True " and "-1" are true, while "no" fails the number conversion, gives 0 and is false.
    if (m_value.typeId() == QMetaType::QString) {
        const QString s = m_value.toString().trimmed();
        return s.compare(u"true", Qt::CaseInsensitive) == 0 || (s.toLongLong() != 0);
    }
    // The second test catches small fractions: 0.25 becomes 0 as an integer but is still non-zero
    // as a Boolean.
    return m_value.toLongLong() != 0 || m_value.toBool();
}

QDateTime FieldValue::toDate() const
{
    if (IsNull())
        return zeroDate();
    if (m_value.typeId() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    // A value that does not convert to a date ends as the zero date, just like NULL, so callers
    // cannot tell the two apart here.
    const QDateTime d = m_value.toDateTime();
    return d.isValid() ? d : zeroDate();
}

Recordset::Recordset(QStringList names, QList<QVariantList> rows)
    : m_names(std::move(names)), m_rows(std::move(rows))
{
}

void Recordset::MoveFirst()
{
    if (m_rows.isEmpty())
        throw RuntimeError(ErrorNumber::NoCurrentRecord, daoSource(), QStringLiteral("No current record."));
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (m_rows.isEmpty())
        throw RuntimeError(ErrorNumber::NoCurrentRecord, daoSource(), QStringLiteral("No current record."));
    m_pos = m_rows.size() - 1;
}

// Stepping off the last row is allowed and sets EOF; only a further step raises. With two rows the
// position goes 0, 1, 2, and the next call fails.
void Recordset::MoveNext()
{
    if (EOF_())
        throw RuntimeError(ErrorNumber::NoCurrentRecord, daoSource(), QStringLiteral("No current record."));
    ++m_pos;
}

// From EOF this returns to the last row, and from the first row it goes to -1, which is BOF.
void Recordset::MovePrevious()
{
    if (BOF())
        throw RuntimeError(ErrorNumber::NoCurrentRecord, daoSource(), QStringLiteral("No current record."));
    --m_pos;
}

QString Recordset::FieldName(int i) const
{
    if (i < 0 || i >= m_names.size())
        throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(), QStringLiteral("Item not found in this collection."));
    return m_names.at(i);
}

int Recordset::fieldIndex(const QString &name) const
{
    // Rows are read field by field with the same name texts row after row: a text seen before is known by
    // its identity (the copy kept here holds it, so it cannot change or go).
    for (const auto &[seen, i] : m_seenNames)
        if (seen.constData() == name.constData() && seen.size() == name.size())
            return i;
    for (int i = 0; i < m_names.size(); ++i) {
        if (text::equalsNoCase(m_names.at(i), name)) {
            // Once the list is full, further names are still found by the scan, only without the
            // shortcut. Unknown names are not remembered, so each request for one scans again.
            if (m_seenNames.size() < kSeenNames)
                m_seenNames.append({name, i});
            return i;
        }
    }
    return -1;
}

const QVariantList &Recordset::currentRow() const
{
    if (BOF() || EOF_())
        throw RuntimeError(ErrorNumber::NoCurrentRecord, daoSource(),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows.at(m_pos);
}

FieldValue Recordset::Fields(const QString &name) const
{
    const int i = fieldIndex(name);
    // The name is checked before the row, so an unknown field raises ItemNotFound even on an empty
    // result set.
    if (i < 0)
        throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(),
                           QStringLiteral("Item not found in this collection. (%1)").arg(name));
    // The result carries the column's own spelling, not the caller's. value(i) yields an invalid
    // QVariant when a row is shorter than the name list, and that reads as NULL.
    return FieldValue(m_names.at(i), currentRow().value(i));
}

FieldValue Recordset::Fields(int i) const
{
    if (i < 0 || i >= m_names.size())
        throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(), QStringLiteral("Item not found in this collection."));
    return FieldValue(m_names.at(i), currentRow().value(i));
}

const FieldDef *TableDef::field(const QString &name) const
{
    for (const FieldDef &f : Fields)
        if (text::equalsNoCase(f.Name, name))
            return &f;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &name) const
{
    for (const IndexDef &i : Indexes)
        if (text::equalsNoCase(i.Name, name))
            return &i;
    return nullptr;
}

const TableDef &TableDefs::Item(int i) const
{
    if (i < 0 || i >= m_defs.size())
        throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(), QStringLiteral("Item not found in this collection."));
    return m_defs.at(i);
}

// The pointer leads into m_defs, so it must not be kept across a change to the list.
const TableDef *TableDefs::Find(const QString &name) const
{
    for (const TableDef &t : m_defs)
        if (text::equalsNoCase(t.Name, name))
            return &t;
    return nullptr;
}

// Looping over the non-const list detaches it from any shared copy first, so edits through the
// pointer stay within this object.
TableDef *TableDefs::findMutable(const QString &name)
{
    for (TableDef &t : m_defs)
        if (text::equalsNoCase(t.Name, name))
            return &t;
    return nullptr;
}

const TableDef &TableDefs::Item(const QString &name) const
{
    if (const TableDef *t = Find(name))
        return *t;
    throw RuntimeError(ErrorNumber::ItemNotFound, daoSource(),
                       QStringLiteral("Item not found in this collection. (%1)").arg(name));
}

// Shared refusal behind the base versions of the schema changes below; a catalogue that can be
// changed overrides them.
void TableDefs::notSupported() const
{
    throw RuntimeError(ErrorNumber::NotSupported, daoSource(),
                       QStringLiteral("Operation is not supported for this type of object."));
}

void TableDefs::Append(const TableDef &)
{
    notSupported();
}

void TableDefs::AppendField(const QString &, const FieldDef &)
{
    notSupported();
}

void TableDefs::AppendIndex(const QString &, const IndexDef &)
{
    notSupported();
}

void TableDefs::DeleteField(const QString &, const QString &)
{
    notSupported();
}

void TableDefs::DeleteIndex(const QString &, const QString &)
{
    notSupported();
}

void TableDefs::SetFieldProperties(const QString &, const FieldDef &)
{
    notSupported();
}

} // namespace vendora::dao
