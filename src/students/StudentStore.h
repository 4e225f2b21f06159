#pragma once
// Every read and write of the students' table, ClientDB, in one place. The
// pages say what they want of a student; the statements live here.

#include "platform/Database.h"

#include <QString>

#include <optional>

namespace velmora::StudentStore {

// Every student in last-name order, one row a student with the listed
// columns: LastName, FirstName, ClientID, the balance, the lessons left, the
// rate and the appointment, then the row's own id (kListRowColumn). The one
// statement every list of students is read with, so a row number names the
// same student in every list read from one state. Nothing when the table
// cannot be read.
std::optional<RecordSet> readList();
inline constexpr int kListRowColumn = 7;

// A student's row by its own id, which names it whatever its ClientID holds
// (another tool may have left it empty, or twice). 0 names no row.
using RowId = qint64;

// The student with that number: a record set on its row, or an empty set
// when no row carries the number; nothing when the table cannot be read.
std::optional<RecordSet> read(const QString &clientId);
// The student of that row: a record set on it, or an empty set when the row
// is gone; nothing when the table cannot be read.
std::optional<RecordSet> readRow(RowId row);

// The numbers (field 0) of the students whose last name begins with the
// typed text, matched literally (a '%', '_', '\' or NUL stands for itself)
// in any letter case; nothing when the table cannot be read.
std::optional<RecordSet> findLastNameStart(const QString &typed);

// Adds a new student's row; false (the database's reason in
// Vlrdatabase5->errorMessage()) when it was refused.
bool insert(const Record &student);

enum class Write { Written, NoRow, Failed };
// Writes one column of the student with that number. A number with no row
// yet (a new student before its store) is left alone.
Write writeColumn(const QString &clientId, const QString &column, const QString &value);
// Writes one column of the student of that row; a row that is gone, or 0,
// is left alone.
Write writeColumnOfRow(RowId row, const QString &column, const QString &value);

// Removes the student's row and the student's ledger rows together, or
// nothing at all; invoices and diary pages stay. A number with no row
// removes no student, and still the ledger rows that carry it.
bool removeWithLedger(const QString &clientId);

// The number a new student gets: one more than the highest number any
// student, invoice or ledger row carries, so a deleted student's number is
// never handed out again while an invoice or ledger row still carries it;
// 500 for the first. Empty when the database cannot be read.
QString nextClientID();

} // namespace velmora::StudentStore
