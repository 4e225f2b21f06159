#pragma once
// Every read and write of the students' table, ClientDB, in one place. The
// pages say what they want of a student; the statements live here.

#include "platform/Database.h"

#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// A student's row as a list of students read it: the number it carried and
// its row id. Another tool may leave two students under one number; the row
// id tells them apart. Without a row id it names the first row the table
// holds under the number.
struct StudentRow {
    StudentRow(QString number = QString(), QString row = QString())
        : clientId(std::move(number)), rowId(std::move(row))
    {
    }
    QString clientId;
    QString rowId;
};

} // namespace velmora

namespace velmora::StudentStore {

// Every student in last-name order, one row a student with the listed
// columns: LastName, FirstName, ClientID, the balance, the lessons left, the
// rate and the appointment, then the row id (field 7). The one statement
// every list of students is read with, so a row number names the same
// student in every list read from one state. Nothing when the table cannot
// be read.
std::optional<RecordSet> readList();
// The field of a listed row that holds its row id.
constexpr int kListRowIdField = 7;

// The student's row: a record set on it, or an empty set when the table
// holds no such row (the row id found another number, or none); nothing
// when the table cannot be read.
std::optional<RecordSet> read(const StudentRow &student);

// The numbers (field 0) and row ids (field 1) of the students whose last
// name begins with the typed text, matched literally (a '%', '_', '\' or
// NUL stands for itself) in any letter case; nothing when the table cannot
// be read.
std::optional<RecordSet> findLastNameStart(const QString &typed);

// Adds a new student's row; false (the database's reason in
// Vlrdatabase5->errorMessage()) when it was refused.
bool insert(const Record &student);

enum class Write { Written, NoRow, Failed };
// Writes one column of the student's row. A number with no row yet (a new
// student before its store) is left alone.
Write writeColumn(const StudentRow &student, const QString &column, const QString &value);

// Removes the student's row (that row alone) and the student's ledger rows
// together, or nothing at all; invoices and diary pages stay. A number with
// no row removes no student, and still the ledger rows that carry it; ledger
// rows whose number another student still carries stay with that student.
bool removeWithLedger(const StudentRow &student);

// The number a new student gets: one more than the highest number any
// student, invoice or ledger row carries, so a deleted student's number is
// never handed out again while an invoice or ledger row still carries it;
// 500 for the first. Empty when the database cannot be read.
QString nextClientID();

} // namespace velmora::StudentStore
