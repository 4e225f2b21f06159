#pragma once
// The indexes of the lookups by key (a student, a student's ledger rows and
// invoices, an invoice, a diary page), so that no step of a page scans a whole
// table as the studio grows over the years.

#include <QStringList>

namespace velmora {

class Database;

// The index statements, each "CREATE INDEX IF NOT EXISTS ...", as
// data/schema.sql holds them.
QStringList indexStatements();

// Makes on the open file every index it lacks. It changes no data, so a file
// restored from an older backup is indexed too. One that cannot be made (a
// read-only file, a missing table) is passed over: the pages work without it,
// only slower. False when any could not be made.
bool makeIndexes(Database &db);

} // namespace velmora
