#pragma once
// The next number of a key (a student's ClientID, an invoice's or a ledger
// row's RefID): one more than the highest whole number the given columns
// hold, compared as numbers (1000 after 999), and never below a floor.

#include <QString>

#include <initializer_list>

namespace velmora {

class Database;

struct NumberColumn {
    QString table;
    QString column;
};

// Empty when a table cannot be read or the highest number has no successor.
QString nextNumber(Database &db, std::initializer_list<NumberColumn> columns, qint64 floor);

} // namespace velmora
