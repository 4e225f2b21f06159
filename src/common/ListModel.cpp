/*
 * Turns cell texts into comparable keys, sorts row numbers by those keys and hands the resulting
 * order to the subclass's reorder, which moves the rows. A sort asked for by the view goes through
 * sort, which remembers column and direction so that sortAsLast can repeat it on new rows. The
 * free functions at the end read and move a view's selection, with -1 standing for no row.
 */
#include "common/ListModel.h"

#include "common/DateText.h"
#include "common/Money.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <limits>

namespace velmora {

SortKey sortKey(const QString &text, SortAs as)
{
    // Number and date cells that cannot be read take the lowest value and keep their text, so they
    // come first when ascending and order among themselves by that text.
    constexpr qint64 kFirst = std::numeric_limits<qint64>::min();
    switch (as) {
    case SortAs::Text:
        return {0, text.toCaseFolded()};
    case SortAs::StoredText:
        return {0, text};
    case SortAs::Number: {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        return ok ? SortKey{value, QString()} : SortKey{kFirst, text};
    }
    case SortAs::Amount:
        // A cell without a number counts as 0 cents, so it ties with the zero amounts instead of
        // coming first.
        return {money::cents(text), QString()};
    case SortAs::Date:
        if (const auto day = dateFromText(text))
            return {day->toJulianDay(), QString()};
        return {kFirst, text};
    }
    return {0, text};
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(alignment(index.column()));
    default:
        return QVariant();
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return heading(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

std::vector<SortKey> ListModel::sortKeys(int column) const
{
    const SortAs as = sortAs(column);
    const int rows = rowCount();
    std::vector<SortKey> keys;
    keys.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row)
        keys.push_back(sortKey(text(row, column), as));
    return keys;
}

std::vector<size_t> ListModel::sortedOrder(int column, Qt::SortOrder order) const
{
    std::vector<SortKey> keys = sortKeys(column);
    std::vector<std::pair<SortKey, size_t>> keyed;
    keyed.reserve(keys.size());
    for (size_t row = 0; row < keys.size(); ++row)
        keyed.emplace_back(std::move(keys[row]), row);
    // Descending swaps the operands rather than reversing the result, so equal cells keep their
    // present order in both directions.
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto &a, const auto &b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    std::vector<size_t> from;
    from.reserve(keyed.size());
    for (const auto &entry : keyed)
        from.push_back(entry.second);
    return from;
}

void ListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // This must come before the rows move: views and selection models save their places as
    // persistent indexes on this signal, and those are remapped below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<size_t> from = sortedOrder(column, order);
    // The inverse of from: with from = {2, 0, 1}, old row 2 is now row 0, so to = {1, 2, 0}.
    std::vector<int> to(from.size());
    for (size_t i = 0; i < from.size(); ++i)
        to[from[i]] = int(i);
    reorder(from);
    // The selection follows its row to the place the row now stands in.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(to[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Emits no layout signals and remaps no indexes, so call it inside a model reset, as setRows does.
void ListModel::sortAsLast()
{
    if (m_sortColumn >= 0)
        reorder(sortedOrder(m_sortColumn, m_sortOrder));
}

// ---- The selected row ----

int selectedRow(const QAbstractItemView *view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QTableView *view, int row)
{
    if (row >= 0 && row < view->model()->rowCount()) {
        view->selectRow(row);
        view->scrollTo(view->model()->index(row, 0));
    } else {
        // Drops the current index as well as the selection.
        view->selectionModel()->clear();
    }
}

void selectFirstRow(QTableView *view)
{
    if (view->model()->rowCount() > 0)
        selectRow(view, 0);
}

void selectLastRow(QTableView *view)
{
    // In an empty list this asks for row -1, which clears the selection.
    selectRow(view, view->model()->rowCount() - 1);
}

void selectRowAbove(QTableView *view)
{
    const int row = selectedRow(view);
    if (row > 0)
        selectRow(view, row - 1);
}

void selectRowBelow(QTableView *view)
{
    const int row = selectedRow(view);
    // With nothing selected, row is -1 and the move goes to row 0; in an empty list -1 < -1 fails
    // and nothing happens.
    if (row < view->model()->rowCount() - 1)
        selectRow(view, row + 1);
}

} // namespace velmora
