#include "students/StudentStore.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"
#include "students/ClientTable.h"

namespace velmora::StudentStore {

namespace {

// The statements name the tables and columns from the tables' constants; the values are bound.
// A student by number alone, as the pages that know only the number ask.
const QString kByNumber = QStringLiteral("* From %1 WHERE %2 = ?").arg(ClientTable::Table, ClientTable::ClientID);
// The row a list read, while it still carries the number it was read with.
const QString kByRow =
    QStringLiteral("* From %1 WHERE rowid = CAST(? AS INTEGER) AND IFNULL(%2, '') = ?").arg(ClientTable::Table, ClientTable::ClientID);
// A student's ledger rows, once no student carries the number any more: where
// another tool left two students under one number, the rows cannot tell
// whose they are, and the one still there keeps them.
const QString kLedgerOf = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND NOT EXISTS (SELECT 1 FROM %3 WHERE %4 = ?)")
                              .arg(LedgerTable::Table, LedgerTable::ClientID, ClientTable::Table, ClientTable::ClientID);
const QString kFind = QStringLiteral("Select %1, rowid From %2 WHERE %3(%4, ?)")
                          .arg(ClientTable::ClientID, ClientTable::Table, QLatin1String(kStartsWith), ClientTable::LastName);
const QString kList = QStringLiteral("Select %1, %2, %3, %4, %5, %6, %7, rowid AS ListRowId From %8 ORDER by %1")
                          .arg(ClientTable::LastName, ClientTable::FirstName, ClientTable::ClientID, ClientTable::Balance,
                               ClientTable::LessonsLeft, ClientTable::Rate, ClientTable::Appointment, ClientTable::Table);

// Every column of the student's row, in a set that can write it when asked.
std::optional<RecordSet> selectRow(const StudentRow &student, bool forEdit)
{
    const bool byRow = !student.rowId.isEmpty();
    const QString &rest = byRow ? kByRow : kByNumber;
    const QString sql = forEdit ? editableSelect(rest) : QStringLiteral("Select ") + rest;
    return byRow ? Vlrdatabase5->select(sql, {student.rowId, student.clientId})
                 : Vlrdatabase5->select(sql, {student.clientId});
}

} // namespace

std::optional<RecordSet> readList()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(kList);
}

std::optional<RecordSet> read(const StudentRow &student)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return selectRow(student, false);
}

std::optional<RecordSet> findLastNameStart(const QString &typed)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(kFind, {typed});
}

bool insert(const Record &student)
{
    return Vlrdatabase5 && Vlrdatabase5->insertRecord(ClientTable::Table, student);
}

Write writeColumn(const StudentRow &student, const QString &column, const QString &value)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    auto row = selectRow(student, true);
    if (!row)
        return Write::Failed;
    if (row->eof())
        return Write::NoRow;
    row->edit();
    row->setField(column, value);
    return row->update() ? Write::Written : Write::Failed;
}

bool removeWithLedger(const StudentRow &student)
{
    if (!Vlrdatabase5)
        return false;
    Transaction together(*Vlrdatabase5);
    auto row = selectRow(student, true);
    return together.active() && row && (row->eof() || row->deleteRecord())
           && Vlrdatabase5->execute(kLedgerOf, {student.clientId, student.clientId}) && together.commit();
}

QString nextClientID()
{
    if (!Vlrdatabase5)
        return QString();
    return nextNumber(*Vlrdatabase5,
                      {{ClientTable::Table, ClientTable::ClientID},
                       {InvoiceTable::Table, InvoiceTable::ClientID},
                       {LedgerTable::Table, LedgerTable::ClientID}},
                      500);
}

} // namespace velmora::StudentStore
