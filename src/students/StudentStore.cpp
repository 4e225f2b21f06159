#include "students/StudentStore.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"
#include "students/ClientTable.h"

namespace velmora::StudentStore {

namespace {

// The statements name the tables and columns from the tables' constants; the values are bound.
const QString kOne = QStringLiteral("Select * From %1 WHERE %2 = ?").arg(ClientTable::Table, ClientTable::ClientID);
const QString kOneForEdit =
    editableSelect(QStringLiteral("* From %1 WHERE %2 = ?").arg(ClientTable::Table, ClientTable::ClientID));
const QString kLedgerOf = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(LedgerTable::Table, LedgerTable::ClientID);
const QString kFind = QStringLiteral("Select %1 From %2 WHERE %3(%4, ?)")
                          .arg(ClientTable::ClientID, ClientTable::Table, QLatin1String(kStartsWith), ClientTable::LastName);
const QString kList = QStringLiteral("Select %1, %2, %3, %4, %5, %6, %7 From %8 ORDER by %1")
                          .arg(ClientTable::LastName, ClientTable::FirstName, ClientTable::ClientID, ClientTable::Balance,
                               ClientTable::LessonsLeft, ClientTable::Rate, ClientTable::Appointment, ClientTable::Table);

} // namespace

std::optional<RecordSet> readList()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(kList);
}

std::optional<RecordSet> read(const QString &clientId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(kOne, {clientId});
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

Write writeColumn(const QString &clientId, const QString &column, const QString &value)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    auto student = Vlrdatabase5->select(kOneForEdit, {clientId});
    if (!student)
        return Write::Failed;
    if (student->eof())
        return Write::NoRow;
    student->edit();
    student->setField(column, value);
    return student->update() ? Write::Written : Write::Failed;
}

bool removeWithLedger(const QString &clientId)
{
    if (!Vlrdatabase5)
        return false;
    Transaction together(*Vlrdatabase5);
    auto student = Vlrdatabase5->select(kOneForEdit, {clientId});
    return together.active() && student && (student->eof() || student->deleteRecord())
           && Vlrdatabase5->execute(kLedgerOf, {clientId}) && together.commit();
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
