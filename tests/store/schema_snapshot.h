#pragma once

// What the schema tests compare: a database's layout and its rows as text, and the layout companies had
// before the upgrade.

#include "platform/dao/dao.h"

#include <QString>

#include <map>

namespace vendora::test {

// The layout as the engine's catalogue gives it: tables, columns (type, width, NOT NULL, default) and
// indexes (name, unique, key columns), in a stable order.
QString layoutOf(dao::Database &db);

// A checksum and the count of the rows of every table, by lower-case table name.
std::map<QString, QString> rowChecksums(dao::Database &db);

// The six order and settlement tables of the company database of the working state as companies had them
// before the upgrade (no location key, payment details or SKU, 25-character order ids), with a few rows:
// orders of the accounts 5 and 6, settlements of both.
void buildOldLayout();

// Drops the add-on's tables that exist.
void dropAddOnTables(dao::Database &db);

} // namespace vendora::test
