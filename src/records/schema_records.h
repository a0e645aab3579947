#pragma once

#include "runtime/collection.h"

#include <QString>

// Records of the add-on's schema work: a column definition, an index definition and one table of a
// database catalogue. Field names, types and order are those of the public records.
namespace vendora {

// One column definition.
struct udtTableFld
{
    QString FldName;
    qint16 FldType = 0; // DAO type code: 1 Boolean, 3, 4 integers, 6, 7 reals, 8 date, 10 text, 12 long text, 17 bytes
    qint16 FldSize = 0; // width of a text column; 0 when none is given
    bool AutoIncrement = false;
    bool Unicode = false; // carried only; the schema code neither sets nor reads it
};

// One index definition.
struct udtTableIndex
{
    QString IndexName;
    Collection<QString> flds; // key columns in key order
    bool Unique = false;
    bool Primary = false; // applied on Access only
    bool Desc = false;    // every key column descending
};

// One table of a catalogue: its name as the catalogue gives it, its column names and its index names.
struct udtTableDetails
{
    QString TableName;
    Collection<QString> FieldsCol;
    Collection<QString> IndexesCol;
};

} // namespace vendora
