#pragma once
// Every read and write of the students' table, ClientDB, in one place. The
// pages say what they want of a student; the statements live here.

#include "platform/Database.h"

#include <QString>

#include <optional>

namespace velmora::StudentStore {

// Every student in last-name order, one row a student with the listed
// columns: LastName, FirstName, ClientID, the balance, the lessons left, the
// rate and the appointment. The one statement every list of students is read
// with, so a row number names the same student in every list read from one
// state. Nothing when the table cannot be read.
std::optional<RecordSet> readList();

// The student with that number: a record set on its row, or an empty set
// when no row carries the number; nothing when the table cannot be read.
std::optional<RecordSet> read(const QString &clientId);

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
