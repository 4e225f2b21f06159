#include "ledger/LedgerStore.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "ledger/LedgerTable.h"
#include "students/ClientTable.h"
#include "students/StudentStore.h"

#include <utility>
#include <vector>

namespace velmora::LedgerStore {

namespace {

namespace L = LedgerTable;

// The name the rows' own row id is read under.
const QString kRowKey = QStringLiteral("ledger_rowkey");
// Through the index on ClientID; the student's few rows are then put in order.
const QString kRowsOf = QStringLiteral("SELECT *, rowid AS %1 FROM AttendanceDB WHERE ClientID = ? "
                                       "ORDER BY CAST(RefID AS INTEGER), rowid")
                            .arg(kRowKey);
// One row as it was read: its row id, its number and its student.
const QString kTheRowRead = editableSelect(
    QStringLiteral("* FROM AttendanceDB WHERE rowid = ? AND IFNULL(RefID, '') = ? AND IFNULL(ClientID, '') = ?"));

std::optional<RecordSet> theRowRead(const Row &shown)
{
    return Vlrdatabase5->select(kTheRowRead, {QString::number(shown.rowKey), shown.refId, shown.clientId});
}

// The columns the entry form writes, with their values from a row; the
// invoice number is never among them.
std::vector<std::pair<QString, QString>> formColumns(const Row &row)
{
    return {{L::Date, row.date},     {L::ClientID, row.clientId}, {L::Amount, row.credit},
            {L::Attndxtr1, row.debit}, {L::Show, row.show},       {L::Method, row.method},
            {L::Comments, row.comments}};
}

} // namespace

std::optional<std::vector<Row>> rowsOf(const QString &clientId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto set = Vlrdatabase5->select(kRowsOf, {clientId});
    if (!set)
        return std::nullopt;
    std::vector<Row> rows;
    rows.reserve(size_t(set->recordCount()));
    for (; !set->eof(); set->moveNext())
        rows.push_back(Row{set->field(L::RefID), set->field(L::ClientID), set->field(L::Date),
                           set->field(L::Attndxtr1), set->field(L::Amount), set->field(L::Method),
                           set->field(L::Show), set->field(L::Attndxtr2), set->field(L::Comments),
                           set->field(kRowKey).toLongLong()});
    return rows;
}

std::optional<Figures> storedFigures(const QString &clientId)
{
    auto student = StudentStore::read(clientId);
    if (!student)
        return std::nullopt;
    if (student->eof())
        return Figures{};
    return Figures{student->field(ClientTable::Balance), student->field(ClientTable::LessonsLeft),
                   student->field(ClientTable::Rate)};
}

Write storeFigures(const QString &clientId, const Figures &figures)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    Transaction together(*Vlrdatabase5);
    if (!together.active())
        return Write::Failed;
    const std::pair<const QString &, const QString &> columns[] = {
        {ClientTable::Balance, figures.balance},
        {ClientTable::LessonsLeft, figures.lessonsLeft},
        {ClientTable::Rate, figures.price},
    };
    for (const auto &[column, value] : columns) {
        switch (StudentStore::writeColumn(clientId, column, value)) {
        case StudentStore::Write::Written:
            break;
        case StudentStore::Write::NoRow:
            return Write::NoRow;
        case StudentStore::Write::Failed:
            return Write::Failed;
        }
    }
    return together.commit() ? Write::Written : Write::Failed;
}

QString nextRefID()
{
    if (!Vlrdatabase5)
        return QString();
    // Ledger rows are numbered from 1; no other table hands out these numbers.
    return nextNumber(*Vlrdatabase5, {{L::Table, L::RefID}}, 1);
}

QString insert(const Row &row)
{
    if (!Vlrdatabase5)
        return QString();
    const QString number = nextRefID();
    if (number.isEmpty())
        return QString();
    Record record;
    for (const auto &[column, value] : formColumns(row))
        record.setField(column, value);
    record.setField(L::RefID, number);
    return Vlrdatabase5->insertRecord(L::Table, record) ? number : QString();
}

Write update(const Row &shown, const Row &typed)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    auto set = theRowRead(shown);
    if (!set)
        return Write::Failed;
    if (set->eof())
        return Write::NoRow;
    set->edit();
    for (const auto &[column, value] : formColumns(typed))
        set->setField(column, value);
    return set->update() ? Write::Written : Write::Failed;
}

bool remove(const Row &shown)
{
    if (!Vlrdatabase5)
        return false;
    auto set = theRowRead(shown);
    if (!set)
        return false;
    return set->eof() || set->deleteRecord();
}

} // namespace velmora::LedgerStore
