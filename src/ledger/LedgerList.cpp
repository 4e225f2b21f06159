#include "ledger/LedgerList.h"

#include "common/DateText.h"
#include "common/Money.h"

#include <QHeaderView>
#include <QMimeData>
#include <QTableView>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace velmora {

namespace {

struct ListColumn {
    const char *heading;
    int width;
};
constexpr ListColumn kListColumns[kLedgerColumns] = {
    {" ID# ", 40},   {"Date", 85},   {"Debit", 60},    {"Credit", 60},  {"Balance", 55},
    {"Method", 50},  {"Show", 45},   {"Invoice#", 55}, {" ID Ref", 55}, {"Comments", 400},
};

// A cell's value for sorting: dates by their day, numbers by their value,
// the rest by their text in any letter case.
using SortKey = std::pair<qint64, QString>;
SortKey sortKey(const QString &text, int column)
{
    switch (column) {
    case kLedgerDate:
        if (const auto day = dateFromText(text))
            return {day->toJulianDay(), QString()};
        return {std::numeric_limits<qint64>::min(), text}; // no date: before every date
    case kLedgerClientId:
    case kLedgerDebit:
    case kLedgerCredit:
    case kLedgerBalance:
    case kLedgerInvoice:
    case kLedgerRefId:
        return {money::cents(text), QString()};
    default:
        return {0, text.toCaseFolded()};
    }
}

} // namespace

LedgerListModel::LedgerListModel(QObject *parent) : QAbstractTableModel(parent) {}

void LedgerListModel::setRows(std::vector<LedgerStore::Row> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (LedgerStore::Row &row : rows)
        m_rows.push_back(Shown{std::move(row), QString(), m_rows.size()});
    order();
    endResetModel();
}

int LedgerListModel::rowOf(const LedgerStore::Row &row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].row == row)
            return int(i);
    return -1;
}

int LedgerListModel::rowRead(size_t read) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].read == read)
            return int(i);
    return -1;
}

void LedgerListModel::setBalance(int index, const QString &text)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows[size_t(index)].balance = text;
    const QModelIndex cell = this->index(index, kLedgerBalance);
    emit dataChanged(cell, cell);
}


int LedgerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LedgerListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kLedgerColumns;
}

QString LedgerListModel::text(int index, int column) const
{
    if (index < 0 || index >= rowCount())
        return QString();
    const Shown &shown = m_rows[size_t(index)];
    const LedgerStore::Row &r = shown.row;
    switch (column) {
    case kLedgerClientId: return r.clientId;
    case kLedgerDate: return r.date;
    case kLedgerDebit: return r.debit;
    case kLedgerCredit: return r.credit;
    case kLedgerBalance: return shown.balance;
    case kLedgerMethod: return r.method;
    case kLedgerShow: return r.show;
    case kLedgerInvoice: return r.invoice;
    case kLedgerRefId: return r.refId;
    case kLedgerComments: return r.comments;
    default: return QString();
    }
}

QVariant LedgerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == kLedgerComments ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return QVariant();
}

QVariant LedgerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kLedgerColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kListColumns[section].heading);
    return QVariant();
}

void LedgerListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kLedgerColumns)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<size_t> places;
    for (const QModelIndex &index : before)
        places.push_back(m_rows[size_t(index.row())].read);
    this->order();
    // The selection follows its entry to the place it now stands in.
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << this->index(rowRead(places[size_t(i)]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
    m_rows.insert(m_rows.begin() + to, m_rows[size_t(from)]);
    endInsertRows();
    return true;
}

bool LedgerListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void LedgerListModel::order()
{
    if (m_sortColumn < 0)
        return;
    const int column = m_sortColumn;
    std::vector<std::pair<SortKey, Shown>> keyed;
    keyed.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keyed.emplace_back(sortKey(text(int(i), column), column), std::move(m_rows[i]));
    std::stable_sort(keyed.begin(), keyed.end(), [this](const auto &a, const auto &b) {
        return m_sortOrder == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    m_rows.clear();
    for (auto &entry : keyed)
        m_rows.push_back(std::move(entry.second));
}

void showLedgerList(QTableView *view, LedgerListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->verticalHeader()->hide();
    view->setGridStyle(Qt::DotLine);
    QHeaderView *headings = view->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setStretchLastSection(false);
    for (int column = 0; column < kLedgerColumns; ++column)
        view->setColumnWidth(column, kListColumns[column].width);
    // A row dragged within the list stays where it is dropped.
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::InternalMove);
    view->setDefaultDropAction(Qt::MoveAction);
    view->setDragDropOverwriteMode(false);
    view->setDropIndicatorShown(true);
    // No column is the sort column until the user clicks a heading.
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
}

} // namespace velmora
