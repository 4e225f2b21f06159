/*
 * Puts one student's ledger rows in a table the user can sort and reorder by dragging. The column
 * table supplies each cell's text, heading, width and sort kind, and the model adds lookup of a
 * row, the balance cell and the drag steps. A drag passes through mimeData, then dropMimeData,
 * which inserts a copy, then removeRows, which takes the original out; all of it changes only the
 * rows held in memory. showLedgerList ties a model to its view.
 */
#include "ledger/LedgerList.h"

#include <QHeaderView>
#include <QMimeData>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// The entries must stand in the order of LedgerColumn, because setBalance and alignment address
// columns by those constants: the fifth entry, index 4, has to be the balance.
constexpr ListColumn<ShownEntry> kListColumns[kLedgerColumns] = {
    {" ID# ", 40, [](const ShownEntry &e) { return e.row.clientId; }, SortAs::Number},
    {"Date", 85, [](const ShownEntry &e) { return e.row.date; }, SortAs::Date},
    {"Debit", 60, [](const ShownEntry &e) { return e.row.debit; }, SortAs::Amount},
    {"Credit", 60, [](const ShownEntry &e) { return e.row.credit; }, SortAs::Amount},
    {"Balance", 55, [](const ShownEntry &e) { return e.balance; }, SortAs::Amount},
    {"Method", 50, [](const ShownEntry &e) { return e.row.method; }, SortAs::Text},
    {"Show", 45, [](const ShownEntry &e) { return e.row.show; }, SortAs::Text},
    {"Invoice#", 55, [](const ShownEntry &e) { return e.row.invoice; }, SortAs::Number},
    {" ID Ref", 55, [](const ShownEntry &e) { return e.row.refId; }, SortAs::Number},
    {"Comments", 400, [](const ShownEntry &e) { return e.row.comments; }, SortAs::Text},
};

} // namespace

LedgerListModel::LedgerListModel(QObject *parent) : ListOf(kListColumns, parent)
{
    keepSortForNewRows();
}

// Each entry starts with an empty balance cell, so a balance shown before a reload is gone until
// setBalance is called again.
void LedgerListModel::setRows(std::vector<LedgerStore::Row> rows)
{
    std::vector<ShownEntry> shown;
    shown.reserve(rows.size());
    for (LedgerStore::Row &row : rows)
        shown.push_back(ShownEntry{std::move(row), QString()});
    ListOf::setRows(std::move(shown));
}

// Compares every stored column but not the balance cell, so writing a balance doesn't stop a row
// from being found. Of identical rows, the first in the current list order is returned.
int LedgerListModel::rowOf(const LedgerStore::Row &row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].row == row)
            return int(i);
    return -1;
}

int LedgerListModel::rowNumbered(const QString &refId, const QString &clientId) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].row.refId == refId && m_rows[i].row.clientId == clientId)
            return int(i);
    return -1;
}

// An index outside the list, such as -1 for no selection, is ignored. Only the one cell is
// announced as changed.
void LedgerListModel::setBalance(int index, const QString &text)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows[size_t(index)].balance = text;
    const QModelIndex cell = this->index(index, kLedgerBalance);
    emit dataChanged(cell, cell);
}

Qt::Alignment LedgerListModel::alignment(int column) const
{
    return column == kLedgerComments ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
}

namespace {
// A dragged row travels as its place in this list.
const QString kDraggedRow = QStringLiteral("application/x-velmora-ledger-row");
} // namespace

Qt::ItemFlags LedgerListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // A row is dropped between rows, never onto one.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

Qt::DropActions LedgerListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList LedgerListModel::mimeTypes() const
{
    return {kDraggedRow};
}

// The indexes may cover several cells of the dragged row, so the first is enough to tell its
// place. That place holds only while the list's order is unchanged.
QMimeData *LedgerListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(kDraggedRow, QByteArray::number(indexes.first().row()));
    return data;
}

bool LedgerListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(kDraggedRow))
        return false;
    bool ok = false;
    const int from = data->data(kDraggedRow).toInt(&ok);
    if (!ok || from < 0 || from >= rowCount())
        return false;
    // Dropped on a row (or below the last): it goes before that row (or last).
    int to = row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount());
    to = std::clamp(to, 0, rowCount());
    // A copy goes in at the place; the view then removes the row it was dragged from.
    beginInsertRows({}, to, to);
    // With A B C D, dragging A to just before D has from 0 and to 3: the list becomes A B C A D,
    // and removing row 0 leaves B C A D. vector::insert allows its argument to be an element of
    // the same vector.
    m_rows.insert(m_rows.begin() + to, m_rows[size_t(from)]);
    endInsertRows();
    return true;
}

bool LedgerListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    // Qt wants the last row inclusive here, while erase takes an end one past it: row 2, count 1
    // gives 2 to 2.
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void showLedgerList(QTableView *view, LedgerListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the page's next control; walking the cells would move
    // the selected entry, on which Delete and Edit act.
    view->setTabKeyNavigation(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->verticalHeader()->hide();
    view->setGridStyle(Qt::DotLine);
    QHeaderView *headings = view->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setStretchLastSection(false);
    // The header has sections to size only once the model is set, so this must follow setModel.
    for (int column = 0; column < kLedgerColumns; ++column)
        view->setColumnWidth(column, model->width(column));
    // A row dragged within the list stays where it is dropped.
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::InternalMove);
    view->setDefaultDropAction(Qt::MoveAction);
    // With overwriting on, the view would clear the dragged row's cells after a move instead of
    // calling removeRows.
    view->setDragDropOverwriteMode(false);
    view->setDropIndicatorShown(true);
    // No column is the sort column until the user clicks a heading.
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the current indicator, so the indicator has to be set to
    // -1 first to keep the rows in the order given.
    view->setSortingEnabled(true);
}

} // namespace velmora
