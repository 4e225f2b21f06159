#pragma once
// Every read and write of the ledger, AttendanceDB, and of the ledger figures
// kept in the student's row, in one place. The pages say what they want; the
// statements live here.

#include <QString>

#include <optional>
#include <vector>

namespace velmora::LedgerStore {

// One ledger row, every column as stored.
struct Row {
    QString refId;
    QString clientId;
    QString date;
    QString debit;  // Attndxtr1
    QString credit; // Amount
    QString method;
    QString show;
    QString invoice; // Attndxtr2: the paid invoice a copied payment came from
    QString comments;

    // Rows are the same when every column is; a row is found again by all
    // of them, whatever numbers another tool left twice.
    bool operator==(const Row &) const = default;

    // The text of a column of LedgerTable; empty for one the ledger does not have.
    QString value(const QString &column) const;
    void setValue(const QString &column, const QString &text);
};

// The student's rows in the order of their numbers (RefID as a number);
// nothing when the table cannot be read.
std::optional<std::vector<Row>> rowsOf(const QString &clientId);

// The figures the ledger page last stored in the student's row.
struct Figures {
    QString balance;
    QString lessonsLeft;
    QString price;
};
// The student's stored figures; empty figures for a student with no row yet,
// nothing when the table cannot be read.
std::optional<Figures> storedFigures(const QString &clientId);

enum class Write { Written, NoRow, Failed };
// Writes the three figures into the student's row together, or none of them.
// A student with no row yet (never stored) takes nothing.
Write storeFigures(const QString &clientId, const Figures &figures);

// The number the next ledger row gets: one more than the highest RefID, as
// a number; 1 for the first. Empty when the table cannot be read.
QString nextRefID();

// Adds a row made by hand under the next number (the invoice number stays
// empty); the number it got, or empty when it was refused.
QString insert(const Row &row);

// Writes the form's columns of `typed` back into one row that reads as
// `shown` (its number, its student and every other column), and no other;
// its number and its invoice number stay as they are. NoRow when no row
// reads so any longer.
Write update(const Row &shown, const Row &typed);

// Removes one row that reads as `shown`, and no other. NoRow when no row
// reads so any longer (another page changed or removed it since it was
// read): nothing is removed then.
Write remove(const Row &shown);

} // namespace velmora::LedgerStore
