#pragma once
// What the program asks of its database file: the five tables it works on,
// and the lock that keeps a second copy of the program off the file.

#include "diary/DiaryTable.h"
#include "invoices/HeadingTable.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"
#include "students/ClientTable.h"

#include <QString>
#include <QStringList>

namespace velmora {

inline const QStringList kProgramTables = {ClientTable::Table, DiaryTable::Table, InvoiceTable::Table,
                                           HeadingTable::Table, LedgerTable::Table};

// Lets go of the lock start-up took on the database file (the end of the run).
void releaseDatabaseLock();

} // namespace velmora
