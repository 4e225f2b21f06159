#include "invoices/InvoiceStore.h"

#include "common/Application.h"
#include "common/Money.h"
#include "common/NextNumber.h"
#include "invoices/HeadingTable.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"

#include <memory>

namespace velmora::InvoiceStore {

namespace I = InvoiceTable;
namespace H = HeadingTable;
namespace L = LedgerTable;

namespace {

const QString kHeading = editableSelect(QStringLiteral("* FROM HeadingDB LIMIT 1"));

// The invoice of that number and that student.
QString studentsInvoiceSelect()
{
    return editableSelect("* FROM " + I::Table + " WHERE " + I::RefID + " = ? AND IFNULL(" + I::ClientID
                          + ", '') = ?");
}

// The row a list read, while it still holds the invoice the list shows.
const QString &listedWhere()
{
    static const QString where = " WHERE rowid = CAST(? AS INTEGER) AND IFNULL(" + I::RefID + ", '') = ? AND IFNULL("
                                 + I::ClientID + ", '') = ?";
    return where;
}

QString copySelect()
{
    return editableSelect("* FROM " + L::Table + " WHERE " + L::Attndxtr2 + " = ? AND IFNULL(" + L::ClientID
                          + ", '') = ?");
}

// What an existing ledger copy of the invoice takes.
enum class CopyUpdate { DateAndAmount, Date, Nothing };

// Writes the invoice's one ledger copy: the row carrying the invoice number
// and the student is updated as asked, or is made when there is none.
bool writeCopy(Database &db, const QString &refId, const QString &clientId, const QString &paidDate,
               const QString &amount, const QString &comment, CopyUpdate update, bool &made)
{
    made = false;
    auto copy = db.select(copySelect(), {refId, clientId});
    if (!copy)
        return false;
    if (!copy->eof()) {
        if (update == CopyUpdate::Nothing)
            return true;
        copy->edit();
        copy->setField(L::Date, paidDate);
        if (update == CopyUpdate::DateAndAmount)
            copy->setField(L::Amount, amount);
        return copy->update();
    }
    const QString number = nextNumber(db, {{L::Table, L::RefID}}, 1);
    if (number.isEmpty())
        return false;
    Record added;
    added.setField(L::ClientID, clientId);
    added.setField(L::Date, paidDate);
    added.setField(L::Comments, comment);
    added.setField(L::Amount, amount);
    added.setField(L::Attndxtr2, refId);
    added.setField(L::RefID, number);
    if (!db.insertRecord(L::Table, added))
        return false;
    made = true;
    return true;
}

QString listSelect(const QString &where)
{
    return "SELECT rowid AS ListRowId, " + I::RefID + ", " + I::ClientID + ", " + I::Name + ", " + I::Total + ", " + I::DateDue + ", "
           + I::Paid + ", " + I::Paidate + " FROM " + I::Table + where + " ORDER BY CAST(" + I::RefID
           + " AS INTEGER), " + I::RefID;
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

bool allInvoices(const TakeRow &take)
{
    return listRows(listSelect(QString()), {}, take);
}

bool invoicesOf(const QString &clientId, const TakeRow &take)
{
    // A missing number lists with the empty one; any other is found through
    // the index on the student's number.
    const QString where = clientId.isEmpty() ? " WHERE IFNULL(" + I::ClientID + ", '') = ?" : " WHERE " + I::ClientID + " = ?";
    return listRows(listSelect(where), {clientId}, take);
}

QString listCopyComment()
{
    return QStringLiteral("This payment was copied from the Invoice Database when the invoice was marked as paid "
                          " (refer to invoice number in the Invoice list)");
}

std::optional<bool> hasCopy(const QString &refId, const QString &clientId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto copy = Vlrdatabase5->select(copySelect(), {refId, clientId});
    if (!copy)
        return std::nullopt;
    return !copy->eof();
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
    auto row = db.select(editableSelect("* FROM " + I::Table + listedWhere()),
                         {listed.rowId, listed.refId, listed.clientId});
    if (!row)
        return result;
    if (row->eof()) {
        result.outcome = Paid::NotFound;
        return result;
    }
    const QString stored = row->field(I::Paidate);
    result.paidDate = kind == PayDate::Today && !stored.isEmpty() ? stored : paidDate;
    const QString amount = money::withoutDollar(row->field(I::Total));
    row->edit();
    row->setField(I::Paid, QStringLiteral("Paid"));
    row->setField(I::Paidate, result.paidDate);
    if (!row->update())
        return result;
    bool made = false;
    if (!writeCopy(db, listed.refId, listed.clientId, result.paidDate, amount, listCopyComment(),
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
    return Vlrdatabase5->execute("DELETE FROM " + I::Table + listedWhere(),
                                 {listed.rowId, listed.refId, listed.clientId});
}

bool forEachPaidDate(const std::function<void(QByteArrayView paidDate, QByteArrayView total)> &each)
{
    if (!Vlrdatabase5)
        return false;
    // An unpaid invoice has no paid date and never counts.
    return Vlrdatabase5->forEach("SELECT " + I::Paidate + ", " + I::Total + " FROM " + I::Table + " WHERE "
                                     + I::Paidate + " <> ''",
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
    return Heading{row->field(H::Name), row->field(H::Address), row->field(H::Phone)};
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
        added.setField(H::Name, heading.name);
        added.setField(H::Address, heading.address);
        added.setField(H::Phone, heading.phone);
        return Vlrdatabase5->insertRecord(H::Table, added);
    }
    row->edit();
    row->setField(H::Name, heading.name);
    row->setField(H::Address, heading.address);
    row->setField(H::Phone, heading.phone);
    return row->update();
}

QString nextInvoiceNumber()
{
    if (!Vlrdatabase5)
        return QString();
    return nextNumber(*Vlrdatabase5, {{I::Table, I::RefID}, {L::Table, L::Attndxtr2}}, 200);
}

std::optional<RecordSet> readInvoice(const QString &refId, const QString &clientId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(studentsInvoiceSelect(), {refId, clientId});
}

QString copyComment(const QString &refId)
{
    return refId
           + QStringLiteral(" is the paid invoice # copied from the invoice list.This record has been copied here"
                            " and will be use to calculate your students current running account details");
}

Stored store(const Invoice &invoice)
{
    if (!Vlrdatabase5)
        return Stored::Failed;
    Database &db = *Vlrdatabase5;
    Transaction together(db);
    if (!together.active())
        return Stored::Failed;

    auto row = db.select(studentsInvoiceSelect(), {invoice.refId, invoice.clientId});
    if (!row)
        return Stored::Failed;
    if (!row->eof()) {
        // The name stays as the first store wrote it.
        row->edit();
        row->setField(I::ClientID, invoice.clientId);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            row->setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!row->update())
            return Stored::Failed;
    } else {
        Record added;
        added.setField(I::RefID, invoice.refId);
        added.setField(I::ClientID, invoice.clientId);
        added.setField(I::Name, invoice.lastName);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            added.setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!db.insertRecord(I::Table, added))
            return Stored::Failed;
    }

    bool newCopy = false;
    if (!invoice.paidDate.isEmpty()
        && !writeCopy(db, invoice.refId, invoice.clientId, invoice.paidDate, invoice.amount,
                      copyComment(invoice.refId), CopyUpdate::DateAndAmount, newCopy))
        return Stored::Failed;
    if (!together.commit())
        return Stored::Failed;
    return newCopy ? Stored::WithNewCopy : Stored::Invoice;
}

} // namespace velmora::InvoiceStore
