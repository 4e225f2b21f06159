#pragma once
// Every read and write of the invoices (InvoiceDB) and of the invoice heading
// (HeadingDB) with its launch count, and the ledger copy of a paid invoice,
// which lands together with the invoice.

#include "platform/Database.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// The launch count kept in the heading row: read once, written back on the
// row it was read from.
class LaunchCount {
public:
    // The count of the heading row; nothing when the table, its row or the
    // column is missing or cannot be read.
    static std::optional<LaunchCount> read();

    const QString &stored() const { return m_stored; }

    enum class Write {
        Written,
        Failed,
        // The file cannot be written at all; that was said when it was opened.
        ReadOnlyFile,
    };
    Write write(const QString &count);

private:
    LaunchCount(RecordSet row, QString stored) : m_row(std::move(row)), m_stored(std::move(stored)) {}

    RecordSet m_row;
    QString m_stored;
};

// The number a new invoice gets: one more than the highest invoice number in
// InvoiceDB and in the ledger's copies of paid invoices, so a number a copy
// still carries is never handed out again; 200 for the first. Empty when the
// database cannot be read.
QString nextInvoiceNumber();

// The invoice with that number of that student alone (a file another tool
// wrote may give two students the same number): with a row id, the one on
// that row (another tool may give one student two invoices of a number),
// else the first; a record set on its row (`rowId()` names it), an empty set
// when none carries it; nothing when the table cannot be read.
std::optional<RecordSet> readInvoice(const QString &refId, const QString &clientId, const QString &rowId = {});

// What storing an invoice writes. `invoice` holds every column but the
// number, the student and the name.
struct Invoice {
    // The row the invoice was read from or first stored in; empty for a new
    // one, and set once it is stored.
    QString rowId;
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

// Inserts or updates the invoice (the row it was read from, or for a new one
// the row of that number and that student, so another invoice of the same
// number is never touched) and, for a paid one, writes its ledger copy (made
// once) in one transaction: all of it lands, or none.
Stored store(Invoice &invoice);

// The text of a new ledger copy's comment.
QString copyComment(const QString &refId);

// One invoice as the invoice list shows it, with the row id it was read by:
// the list's steps on it name that row alone.
struct ListRow {
    QString rowId;
    QString refId;
    QString clientId;
    QString name;
    QString total;
    QString dateDue;
    QString paid;
    QString paidDate;
};

// Takes the rows of a list read one at a time, in their order.
using TakeRow = std::function<void(ListRow &&)>;

// Whether the ledger holds the copy of the listed invoice; nothing when it
// cannot be read.
std::optional<bool> hasCopy(const ListRow &row);

struct Paid {
    enum Outcome { Failed, NotFound, CopyKept, WithNewCopy } outcome = Failed;
    QString paidDate; // the date the invoice now carries
};
enum class PayDate {
    // Today's date from "Mark paid": a paid date already stored stays, and a
    // copy already in the ledger is left as it is (the teacher may have
    // corrected it).
    Today,
    // A date the user typed for the payment: the invoice and an existing
    // copy take it; the copy keeps its amount.
    Typed,
};
// Marks the listed invoice paid on that date and makes its one ledger copy
// where the ledger has none, in one transaction. NotFound when that row no
// longer holds the invoice.
Paid pay(const ListRow &row, const QString &paidDate, PayDate kind);

// The comment of a copy the invoice list makes.
QString listCopyComment();

// Removes the listed invoice, that row alone (its ledger copy stays). False
// when the database refused.
bool removeInvoice(const ListRow &row);

// Hands the paid date and total of every invoice with a paid date to `each`,
// as the UTF-8 bytes the file holds (gone once `each` returns; a NULL total is
// empty); false when the table cannot be read.
bool forEachPaidDate(const std::function<void(QByteArrayView paidDate, QByteArrayView total)> &each);

// ---- The reads of a list that reads only the rows it shows ----

// The row ids of every invoice, and of one student's, in the list's order
// (by invoice number as a number, 1000 after 999), into `ids`; false when the
// table cannot be read.
bool allInvoiceIds(std::vector<qint64> &ids);
bool invoiceIdsOf(const QString &clientId, std::vector<qint64> &ids);

// The listed rows of these ids, each handed to `take` in the file's order (an
// id no row has any more gives none); false when the table cannot be read.
bool listRowsByIds(const std::vector<qint64> &ids, const TakeRow &take);

// One of the list's stored cells.
enum class ListField { RefID, ClientID, Name, Total, DateDue, Paid, Paidate };
// Every invoice's row id with those cells, in the fields' order, as the
// UTF-8 bytes the file holds (gone once `take` returns; NULL is empty): what
// a sort or the overdue check needs of every row, without the rows. False
// when the table cannot be read.
bool forEachListCells(const std::vector<ListField> &fields,
                      const std::function<void(qint64 rowId, const std::vector<QByteArrayView> &cells)> &take);

} // namespace velmora::InvoiceStore
