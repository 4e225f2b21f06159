#pragma once
// Every read and write of the invoices (InvoiceDB) and of the invoice heading
// (HeadingDB), and the ledger copy of a paid invoice, which lands together
// with the invoice.

#include "platform/Database.h"

#include <QString>

#include <optional>

namespace velmora::InvoiceStore {

struct Heading {
    QString name;
    QString address;
    QString phone;
};

// The heading row; nothing when there is none or the table cannot be read.
std::optional<Heading> readHeading();
// Writes the heading row, adding it when the table has none. False when the
// database refused.
bool writeHeading(const Heading &heading);

// The number a new invoice gets: one more than the highest invoice number in
// InvoiceDB and in the ledger's copies of paid invoices, so a number a copy
// still carries is never handed out again; 200 for the first. Empty when the
// database cannot be read.
QString nextInvoiceNumber();

// The invoice with that number: a record set on its row, an empty set when
// none carries it; nothing when the table cannot be read.
std::optional<RecordSet> readInvoice(const QString &refId);

// What storing an invoice writes. `invoice` holds every column but the
// number, the student and the name.
struct Invoice {
    QString refId;
    QString clientId;
    QString lastName; // kept with a new invoice only
    Record columns;
    QString paidDate; // empty: not paid, no ledger copy
    QString amount;   // the total without "$", for the ledger copy
};

enum class Stored {
    Failed,      // nothing was written
    Invoice,     // the invoice (and an existing ledger copy) were written
    WithNewCopy, // the invoice was written and its ledger copy made
};

// Inserts or updates the invoice and, for a paid one, writes its ledger copy
// (found by the invoice number and the student together, made once) in one
// transaction: all of it lands, or none.
Stored store(const Invoice &invoice);

// The text of a new ledger copy's comment.
QString copyComment(const QString &refId);

} // namespace velmora::InvoiceStore
