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
// The statements name the table and its columns from its constants; the values are bound.
// Through the index on ClientID; the student's few rows are then put in order.
const QString kRowsOf = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY CAST(%3 AS INTEGER)")
                            .arg(LedgerTable::Table, LedgerTable::ClientID, LedgerTable::RefID);
// The rows of a number and a student: one, unless another tool numbered two
// of them alike.
const QString kRowsNumbered = editableSelect(
    QStringLiteral("* FROM %1 WHERE %2 = ? AND %3 = ?").arg(LedgerTable::Table, LedgerTable::RefID, LedgerTable::ClientID));

// Every column of the ledger and the member of a row that holds it.
struct Column {
    const QString &name;
    QString Row::*member;
    // Written from the entry form; the number and the invoice number never are.
    bool formColumn;
};
// In the order the entry form writes them.
const Column kColumns[] = {
    {LedgerTable::Date, &Row::date, true},     {LedgerTable::ClientID, &Row::clientId, true}, {LedgerTable::Amount, &Row::credit, true},
    {LedgerTable::Attndxtr1, &Row::debit, true}, {LedgerTable::Show, &Row::show, true},       {LedgerTable::Method, &Row::method, true},
    {LedgerTable::Comments, &Row::comments, true}, {LedgerTable::RefID, &Row::refId, false},   {LedgerTable::Attndxtr2, &Row::invoice, false},
};

Row rowAt(const RecordSet &set)
{
    Row row;
    for (const Column &column : kColumns)
        row.*column.member = set.field(column.name);
    return row;
}

// The rows of the shown row's number and student, on the first that reads
// as it does (at eof when none does); nothing when the select failed.
std::optional<RecordSet> onTheRowShown(const Row &shown)
{
    auto set = Vlrdatabase5->select(kRowsNumbered, {shown.refId, shown.clientId});
    if (set)
        while (!set->eof() && !(rowAt(*set) == shown))
            set->moveNext();
    return set;
}

// The columns the entry form writes, with their values from a row.
std::vector<std::pair<QString, QString>> formColumns(const Row &row)
{
    std::vector<std::pair<QString, QString>> columns;
    for (const Column &column : kColumns)
        if (column.formColumn)
            columns.emplace_back(column.name, row.*column.member);
    return columns;
}

} // namespace

QString Row::value(const QString &column) const
{
    for (const Column &known : kColumns)
        if (known.name.compare(column, Qt::CaseInsensitive) == 0)
            return this->*known.member;
    return QString();
}

void Row::setValue(const QString &column, const QString &text)
{
    for (const Column &known : kColumns)
        if (known.name.compare(column, Qt::CaseInsensitive) == 0)
            this->*known.member = text;
}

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
        rows.push_back(rowAt(*set));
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
    return nextNumber(*Vlrdatabase5, {{LedgerTable::Table, LedgerTable::RefID}}, 1);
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
    record.setField(LedgerTable::RefID, number);
    return Vlrdatabase5->insertRecord(LedgerTable::Table, record) ? number : QString();
}

Write update(const Row &shown, const Row &typed)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    auto set = onTheRowShown(shown);
    if (!set)
        return Write::Failed;
    if (set->eof())
        return Write::NoRow;
    set->edit();
    for (const auto &[column, value] : formColumns(typed))
        set->setField(column, value);
    return set->update() ? Write::Written : Write::Failed;
}

Write remove(const Row &shown)
{
    if (!Vlrdatabase5)
        return Write::Failed;
    auto set = onTheRowShown(shown);
    if (!set)
        return Write::Failed;
    if (set->eof())
        return Write::NoRow;
    return set->deleteRecord() ? Write::Written : Write::Failed;
}

} // namespace velmora::LedgerStore
