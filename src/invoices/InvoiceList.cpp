#include "invoices/InvoiceList.h"

#include "common/DateText.h"
#include "common/Money.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

const char *const kHeadings[kInvoiceColumns] = {"Name",         "Student ID", "Amount",     "Date Due",
                                                "Invoice #",    "Days Overdue", "Pay Status", "Date Paid"};
// Shares of the list's width, in percent.
constexpr int kWidths[kInvoiceColumns] = {20, 10, 12, 10, 10, 12, 16, 11};

using SortKey = std::pair<qint64, QString>;
SortKey sortKey(const QString &text, int column)
{
    switch (column) {
    case kInvoiceDateDue:
    case kInvoiceDatePaid:
        if (const auto day = dateFromText(text))
            return {day->toJulianDay(), QString()};
        return {std::numeric_limits<qint64>::min(), text};
    case kInvoiceClientId:
    case kInvoiceAmount:
    case kInvoiceRefId:
        return {money::cents(text), QString()};
    case kInvoiceOverdue:
        // An empty cell stands before every number.
        return text.isEmpty() ? SortKey{std::numeric_limits<qint64>::min(), QString()} : SortKey{text.toLongLong(), QString()};
    default:
        return {0, text.toCaseFolded()};
    }
}

} // namespace

std::optional<qint64> daysOverdue(const InvoiceStore::ListRow &row, const QDate &today)
{
    if (!row.paidDate.isEmpty() || row.paid.compare(QLatin1String("Paid"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const auto due = dateFromText(row.dateDue);
    if (!due || *due > today)
        return std::nullopt;
    // Calendar days: no time of day, so no clock change takes part.
    return due->daysTo(today);
}

InvoiceListModel::InvoiceListModel(QObject *parent)
    : QAbstractTableModel(parent), m_refIdHeading(QString::fromLatin1(kHeadings[kInvoiceRefId]))
{
}

void InvoiceListModel::setRows(std::vector<InvoiceStore::ListRow> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (auto &row : rows)
        m_rows.push_back(Shown{std::move(row), QString(), false});
    endResetModel();
}

void InvoiceListModel::setRow(int index, const InvoiceStore::ListRow &row)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows[size_t(index)].row = row;
    emit dataChanged(this->index(index, 0), this->index(index, kInvoiceColumns - 1));
}

void InvoiceListModel::removeRowAt(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
}

void InvoiceListModel::checkOverdue(const QDate &today)
{
    for (Shown &shown : m_rows) {
        const auto days = daysOverdue(shown.row, today);
        shown.overdue = days ? QString::number(*days) : QString();
        shown.bold = true;
    }
    if (!m_rows.empty())
        emit dataChanged(index(0, kInvoiceOverdue), index(rowCount() - 1, kInvoiceOverdue));
}

void InvoiceListModel::setRefIdHeading(const QString &heading)
{
    m_refIdHeading = heading;
    emit headerDataChanged(Qt::Horizontal, kInvoiceRefId, kInvoiceRefId);
}

QString InvoiceListModel::text(int index, int column) const
{
    if (index < 0 || index >= rowCount())
        return QString();
    const Shown &shown = m_rows[size_t(index)];
    const InvoiceStore::ListRow &r = shown.row;
    switch (column) {
    case kInvoiceName: return r.name;
    case kInvoiceClientId: return r.clientId;
    case kInvoiceAmount: return r.total;
    case kInvoiceDateDue: return r.dateDue;
    case kInvoiceRefId: return r.refId;
    case kInvoiceOverdue: return shown.overdue;
    case kInvoicePayStatus: return r.paid;
    case kInvoiceDatePaid: return r.paidDate;
    default: return QString();
    }
}

int InvoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InvoiceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kInvoiceColumns;
}

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        if (index.column() == kInvoiceOverdue && m_rows[size_t(index.row())].bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kInvoiceColumns || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == kInvoiceRefId ? m_refIdHeading : QString::fromLatin1(kHeadings[section]);
}

Qt::ItemFlags InvoiceListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kInvoiceDatePaid)
        base |= Qt::ItemIsEditable;
    return base;
}

bool InvoiceListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != kInvoiceDatePaid)
        return false;
    // The cell shows only what the page stored; the page decides.
    if (m_typed)
        m_typed(index.row(), value.toString());
    return true;
}

void InvoiceListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kInvoiceColumns)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<SortKey, size_t>> keyed;
    keyed.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keyed.emplace_back(sortKey(text(int(i), column), column), i);
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto &a, const auto &b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    std::vector<Shown> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPlace(m_rows.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
        newPlace[keyed[i].second] = int(i);
        sorted.push_back(std::move(m_rows[keyed[i].second]));
    }
    m_rows = std::move(sorted);
    // The selection follows its invoice.
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(newPlace[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void showInvoiceList(QTableView *view, InvoiceListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->verticalHeader()->hide();
    view->setShowGrid(true);
    QHeaderView *headings = view->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setStretchLastSection(false);
    const int width = view->width();
    for (int column = 0; column < kInvoiceColumns; ++column)
        view->setColumnWidth(column, width * kWidths[column] / 100);
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
}

} // namespace velmora
