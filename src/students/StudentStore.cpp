#include "students/StudentStore.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"
#include "students/ClientTable.h"

namespace velmora::StudentStore {

namespace {

const QString kOne = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
const QString kOneForEdit = editableSelect(QStringLiteral("* From ClientDB WHERE ClientID = ?"));
const QString kLedgerOf = QStringLiteral("DELETE FROM AttendanceDB WHERE ClientID = ?");
const QString kFind = QStringLiteral("Select ClientID From ClientDB WHERE velmora_startswith(LastName, ?)");

} // namespace

std::optional<RecordSet> readList()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(QStringLiteral(
        "Select LastName, FirstName, ClientID, Clinxtr1, Clinxtr2, Clinxt3, appnt From ClientDB ORDER by LastName"));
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
