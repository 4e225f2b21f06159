#include "invoices/InvoiceStore.h"

#include "common/Application.h"
#include "common/Money.h"
#include "common/NextNumber.h"
#include "invoices/HeadingTable.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"

#include <algorithm>

namespace velmora::InvoiceStore {

namespace {

// The statements name the tables and columns from the tables' constants; the values are bound.

const QString kHeading = editableSelect(QStringLiteral("* FROM %1 LIMIT 1").arg(HeadingTable::Table));
// The heading row as the Front Page reads it for its launch count.
const QString kCounterRow = editableSelect(QStringLiteral("* from %1").arg(HeadingTable::Table));

// The row a list read, while it still holds the invoice the list shows.
const QString &listedWhere()
{
    static const QString where = QStringLiteral(" WHERE rowid = CAST(? AS INTEGER) AND IFNULL(%1, '') = ? AND IFNULL(%2, '') = ?")
                                     .arg(InvoiceTable::RefID, InvoiceTable::ClientID);
    return where;
}

// The ledger copies carrying the invoice's number and student, in the order they were made.
QString copySelect()
{
    return editableSelect(QStringLiteral("* FROM %1 WHERE %2 = ? AND IFNULL(%3, '') = ? ORDER BY rowid")
                              .arg(LedgerTable::Table, LedgerTable::Attndxtr2, LedgerTable::ClientID));
}

bool isPaid(const QString &status)
{
    return status.compare(QStringLiteral("Paid"), Qt::CaseInsensitive) == 0;
}

// A payment as its ledger copy carries it: the paid date and the amount without "$".
struct Payment {
    QString date;
    QString amount;
    bool operator==(const Payment &) const = default;
};

// The ledger copy of the invoice on that row. A copy names its invoice by
// number and student only; where another tool left several invoices of one
// number to one student, each paid one of the others claims a copy, so this
// one was copied when more copies are there than they claim. Of those, its
// own is the one carrying its payment as stored (`stored`), else the first
// that carries none of the others'. `copy` stands on it; nothing when the
// ledger or the invoices cannot be read.
struct CopyOf {
    bool copied = false;
    std::optional<RecordSet> copy; // on the invoice's own copy, when copied and one is known
};

std::optional<CopyOf> findCopy(Database &db, const QString &rowId, const QString &refId, const QString &clientId,
                               const Payment &stored)
{
    std::vector<Payment> othersPaid;
    bool others = false;
    const bool read = db.forEach(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND IFNULL(%6, '') = ? "
                                                "AND rowid <> CAST(? AS INTEGER)")
                                     .arg(InvoiceTable::Paid, InvoiceTable::Paidate, InvoiceTable::Total,
                                          InvoiceTable::Table, InvoiceTable::RefID, InvoiceTable::ClientID),
                                 {refId, clientId, rowId}, [&](const Database::Row &row) {
                                     others = true;
                                     if (isPaid(row.text(0)))
                                         othersPaid.push_back({row.text(1), money::withoutDollar(row.text(2))});
                                     return true;
                                 });
    if (!read)
        return std::nullopt;
    auto copies = db.select(copySelect(), {refId, clientId});
    if (!copies)
        return std::nullopt;
    CopyOf found;
    if (!others) {
        found.copied = !copies->eof();
        if (found.copied)
            found.copy = std::move(copies);
        return found;
    }
    std::vector<Payment> carried;
    for (; !copies->eof(); copies->moveNext())
        carried.push_back({copies->field(LedgerTable::Date), copies->field(LedgerTable::Amount)});
    found.copied = carried.size() > othersPaid.size();
    if (!found.copied)
        return found;
    auto own = std::find(carried.begin(), carried.end(), stored);
    if (own == carried.end())
        own = std::find_if(carried.begin(), carried.end(), [&](const Payment &payment) {
            return std::find(othersPaid.begin(), othersPaid.end(), payment) == othersPaid.end();
        });
    if (own == carried.end())
        return found;
    auto copy = db.select(copySelect(), {refId, clientId});
    if (!copy)
        return std::nullopt;
    for (auto at = carried.begin(); at != own && !copy->eof(); ++at)
        copy->moveNext();
    if (!copy->eof())
        found.copy = std::move(copy);
    return found;
}

// What an existing ledger copy of the invoice takes.
enum class CopyUpdate { DateAndAmount, Date, Nothing };

// Writes the ledger copy of the invoice on that row: its own copy is
// updated as asked, or one is made when it has none.
bool writeCopy(Database &db, const QString &rowId, const QString &refId, const QString &clientId,
               const Payment &stored, const QString &paidDate, const QString &amount, const QString &comment,
               CopyUpdate update, bool &made)
{
    made = false;
    auto found = findCopy(db, rowId, refId, clientId, stored);
    if (!found)
        return false;
    if (found->copied) {
        // A copy the ledger holds but that cannot be told apart is left as it is.
        if (update == CopyUpdate::Nothing || !found->copy)
            return true;
        RecordSet &copy = *found->copy;
        copy.edit();
        copy.setField(LedgerTable::Date, paidDate);
        if (update == CopyUpdate::DateAndAmount)
            copy.setField(LedgerTable::Amount, amount);
        return copy.update();
    }
    const QString number = nextNumber(db, {{LedgerTable::Table, LedgerTable::RefID}}, 1);
    if (number.isEmpty())
        return false;
    Record added;
    added.setField(LedgerTable::ClientID, clientId);
    added.setField(LedgerTable::Date, paidDate);
    added.setField(LedgerTable::Comments, comment);
    added.setField(LedgerTable::Amount, amount);
    added.setField(LedgerTable::Attndxtr2, refId);
    added.setField(LedgerTable::RefID, number);
    if (!db.insertRecord(LedgerTable::Table, added))
        return false;
    made = true;
    return true;
}

// The payment the invoice row stands on carries.
Payment storedPayment(const RecordSet &row)
{
    return {row.field(InvoiceTable::Paidate), money::withoutDollar(row.field(InvoiceTable::Total))};
}

// The editable row a list read, while it still holds the invoice the list shows.
std::optional<RecordSet> listedRow(Database &db, const QString &rowId, const QString &refId, const QString &clientId)
{
    return db.select(editableSelect(QStringLiteral("* FROM %1%2").arg(InvoiceTable::Table, listedWhere())),
                     {rowId, refId, clientId});
}

// The invoice the form shows: the row it was read from, or with no row yet
// (a new invoice) the first of its number and student.
std::optional<RecordSet> invoiceRow(Database &db, const QString &rowId, const QString &refId, const QString &clientId)
{
    if (!rowId.isEmpty())
        return listedRow(db, rowId, refId, clientId);
    return db.select(editableSelect(QStringLiteral("* FROM %1 WHERE %2 = ? AND IFNULL(%3, '') = ? ORDER BY rowid LIMIT 1")
                                        .arg(InvoiceTable::Table, InvoiceTable::RefID, InvoiceTable::ClientID)),
                     {refId, clientId});
}

// Steps the list statement row by row, each row's columns read straight
// into the row handed over: the rows are never held twice.
bool listRows(const QString &sql, const QStringList &values, const TakeRow &take)
{
    if (!Vlrdatabase5 || !Vlrdatabase5->isOpen())
        return false;
    return Vlrdatabase5->forEach(sql, values, [&take](const Database::Row &row) {
        take(ListRow{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5), row.text(6),
                     row.text(7)});
        return true;
    });
}

} // namespace

QString listCopyComment()
{
    return QStringLiteral("This payment was copied from the Invoice Database when the invoice was marked as paid "
                          " (refer to invoice number in the Invoice list)");
}

std::optional<bool> hasCopy(const ListRow &listed)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    Database &db = *Vlrdatabase5;
    auto row = listedRow(db, listed.rowId, listed.refId, listed.clientId);
    if (!row)
        return std::nullopt;
    const Payment stored = row->eof() ? Payment{} : storedPayment(*row);
    const auto found = findCopy(db, listed.rowId, listed.refId, listed.clientId, stored);
    if (!found)
        return std::nullopt;
    return found->copied;
}

Paid pay(const ListRow &listed, const QString &paidDate, PayDate kind)
{
    Paid result;
    if (!Vlrdatabase5)
        return result;
    Database &db = *Vlrdatabase5;
    Transaction together(db);
    if (!together.active())
        return result;
    auto row = listedRow(db, listed.rowId, listed.refId, listed.clientId);
    if (!row)
        return result;
    if (row->eof()) {
        result.outcome = Paid::NotFound;
        return result;
    }
    const Payment before = storedPayment(*row);
    const QString stored = row->field(InvoiceTable::Paidate);
    result.paidDate = kind == PayDate::Today && !stored.isEmpty() ? stored : paidDate;
    const QString amount = money::withoutDollar(row->field(InvoiceTable::Total));
    row->edit();
    row->setField(InvoiceTable::Paid, QStringLiteral("Paid"));
    row->setField(InvoiceTable::Paidate, result.paidDate);
    if (!row->update())
        return result;
    bool made = false;
    if (!writeCopy(db, listed.rowId, listed.refId, listed.clientId, before, result.paidDate, amount, listCopyComment(),
                   kind == PayDate::Today ? CopyUpdate::Nothing : CopyUpdate::Date, made))
        return result;
    if (!together.commit())
        return result;
    result.outcome = made ? Paid::WithNewCopy : Paid::CopyKept;
    return result;
}

bool removeInvoice(const ListRow &listed)
{
    if (!Vlrdatabase5)
        return false;
    return Vlrdatabase5->execute(QStringLiteral("DELETE FROM %1%2").arg(InvoiceTable::Table, listedWhere()),
                                 {listed.rowId, listed.refId, listed.clientId});
}

bool forEachPaidDate(const std::function<void(QByteArrayView paidDate, QByteArrayView total)> &each)
{
    if (!Vlrdatabase5)
        return false;
    // An unpaid invoice has no paid date and never counts.
    return Vlrdatabase5->forEach(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <> ''")
                                     .arg(InvoiceTable::Paidate, InvoiceTable::Total, InvoiceTable::Table),
                                 {}, [&](const Database::Row &row) {
                                     each(row.utf8(0), row.utf8(1));
                                     return true;
                                 });
}

std::optional<Heading> readHeading()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto row = Vlrdatabase5->select(kHeading);
    if (!row || row->eof())
        return std::nullopt;
    return Heading{row->field(HeadingTable::Name), row->field(HeadingTable::Address), row->field(HeadingTable::Phone)};
}

bool writeHeading(const Heading &heading)
{
    if (!Vlrdatabase5)
        return false;
    auto row = Vlrdatabase5->select(kHeading);
    if (!row)
        return false;
    if (row->eof()) {
        Record added;
        added.setField(HeadingTable::Name, heading.name);
        added.setField(HeadingTable::Address, heading.address);
        added.setField(HeadingTable::Phone, heading.phone);
        return Vlrdatabase5->insertRecord(HeadingTable::Table, added);
    }
    row->edit();
    row->setField(HeadingTable::Name, heading.name);
    row->setField(HeadingTable::Address, heading.address);
    row->setField(HeadingTable::Phone, heading.phone);
    return row->update();
}

std::optional<LaunchCount> LaunchCount::read()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto row = Vlrdatabase5->select(kCounterRow);
    if (!row || row->eof() || !row->hasField(HeadingTable::Counter))
        return std::nullopt;
    QString stored = row->field(HeadingTable::Counter);
    return LaunchCount(std::move(*row), std::move(stored));
}

LaunchCount::Write LaunchCount::write(const QString &count)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    m_row.edit();
    m_row.setField(HeadingTable::Counter, count);
    const bool written = m_row.update();
    Vlrdatabase5->commit();
    if (written) {
        m_stored = count;
        return Write::Written;
    }
    return Vlrdatabase5->isReadOnly() ? Write::ReadOnlyFile : Write::Failed;
}

QString nextInvoiceNumber()
{
    if (!Vlrdatabase5)
        return QString();
    return nextNumber(*Vlrdatabase5, {{InvoiceTable::Table, InvoiceTable::RefID}, {LedgerTable::Table, LedgerTable::Attndxtr2}}, 200);
}

std::optional<RecordSet> readInvoice(const QString &refId, const QString &clientId, const QString &rowId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return invoiceRow(*Vlrdatabase5, rowId, refId, clientId);
}

QString copyComment(const QString &refId)
{
    return refId
           + QStringLiteral(" is the paid invoice # copied from the invoice list.This record has been copied here"
                            " and will be use to calculate your students current running account details");
}

Stored store(Invoice &invoice)
{
    if (!Vlrdatabase5)
        return Stored::Failed;
    Database &db = *Vlrdatabase5;
    Transaction together(db);
    if (!together.active())
        return Stored::Failed;

    // The row the form was given, or for a new invoice the first of its number and student.
    QString rowId = invoice.rowId;
    auto row = invoiceRow(db, rowId, invoice.refId, invoice.clientId);
    if (!row)
        return Stored::Failed;
    Payment before;
    if (!row->eof()) {
        rowId = QString::number(row->rowId());
        before = storedPayment(*row);
        // The name stays as the first store wrote it.
        row->edit();
        row->setField(InvoiceTable::ClientID, invoice.clientId);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            row->setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!row->update())
            return Stored::Failed;
    } else {
        // A new invoice, or one whose row went while the form showed it: the form holds it whole.
        Record added;
        added.setField(InvoiceTable::RefID, invoice.refId);
        added.setField(InvoiceTable::ClientID, invoice.clientId);
        added.setField(InvoiceTable::Name, invoice.lastName);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            added.setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!db.insertRecord(InvoiceTable::Table, added))
            return Stored::Failed;
        rowId = QString::number(db.lastInsertedRowId());
    }

    bool newCopy = false;
    if (!invoice.paidDate.isEmpty()
        && !writeCopy(db, rowId, invoice.refId, invoice.clientId, before, invoice.paidDate, invoice.amount,
                      copyComment(invoice.refId), CopyUpdate::DateAndAmount, newCopy))
        return Stored::Failed;
    if (!together.commit())
        return Stored::Failed;
    invoice.rowId = rowId;
    return newCopy ? Stored::WithNewCopy : Stored::Invoice;
}

// ---- The reads of a list that reads only the rows it shows ----

namespace {

QString listIdSelect(const QString &where)
{
    // The order is the list index's, so the ids come without a sort.
    return QStringLiteral("SELECT rowid FROM %1%2 ORDER BY CAST(%3 AS INTEGER), %3")
        .arg(InvoiceTable::Table, where, InvoiceTable::RefID);
}

bool listIds(const QString &sql, const QStringList &values, std::vector<qint64> &ids)
{
    ids.clear();
    if (!Vlrdatabase5 || !Vlrdatabase5->isOpen())
        return false;
    return Vlrdatabase5->forEach(sql, values, [&ids](const Database::Row &row) {
        ids.push_back(row.text(0).toLongLong());
        return true;
    });
}

const QString &listFieldColumn(ListField field)
{
    switch (field) {
    case ListField::RefID: return InvoiceTable::RefID;
    case ListField::ClientID: return InvoiceTable::ClientID;
    case ListField::Name: return InvoiceTable::Name;
    case ListField::Total: return InvoiceTable::Total;
    case ListField::DateDue: return InvoiceTable::DateDue;
    case ListField::Paid: return InvoiceTable::Paid;
    case ListField::Paidate: return InvoiceTable::Paidate;
    }
    return InvoiceTable::RefID;
}

} // namespace

bool allInvoiceIds(std::vector<qint64> &ids)
{
    return listIds(listIdSelect(QString()), {}, ids);
}

bool invoiceIdsOf(const QString &clientId, std::vector<qint64> &ids)
{
    // A missing number lists with the empty one; any other is found through
    // the index on the student's number.
    const QString where = (clientId.isEmpty() ? QStringLiteral(" WHERE IFNULL(%1, '') = ?") : QStringLiteral(" WHERE %1 = ?"))
                              .arg(InvoiceTable::ClientID);
    return listIds(listIdSelect(where), {clientId}, ids);
}

bool listRowsByIds(const std::vector<qint64> &ids, const TakeRow &take)
{
    if (ids.empty())
        return Vlrdatabase5 && Vlrdatabase5->isOpen();
    // One statement for any number of ids: they go as one bound JSON array.
    QString array = QStringLiteral("[");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            array += QLatin1Char(',');
        array += QString::number(ids[i]);
    }
    array += QLatin1Char(']');
    static const QString sql =
        QStringLiteral("SELECT rowid AS ListRowId, %1, %2, %3, %4, %5, %6, %7 FROM %8"
                       " WHERE rowid IN (SELECT CAST(value AS INTEGER) FROM json_each(?))")
            .arg(InvoiceTable::RefID, InvoiceTable::ClientID, InvoiceTable::Name, InvoiceTable::Total,
                 InvoiceTable::DateDue, InvoiceTable::Paid, InvoiceTable::Paidate, InvoiceTable::Table);
    return listRows(sql, {array}, take);
}

bool forEachListCells(const std::vector<ListField> &fields,
                      const std::function<void(qint64 rowId, const std::vector<QByteArrayView> &cells)> &take)
{
    if (!Vlrdatabase5 || !Vlrdatabase5->isOpen())
        return false;
    QStringList columns;
    for (ListField field : fields)
        columns << listFieldColumn(field);
    const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(columns.join(QStringLiteral(", ")), InvoiceTable::Table);
    std::vector<QByteArrayView> cells(fields.size());
    return Vlrdatabase5->forEach(sql, {}, [&](const Database::Row &row) {
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = row.utf8(int(i) + 1);
        take(row.utf8(0).toLongLong(), cells);
        return true;
    });
}

} // namespace velmora::InvoiceStore
