#include "invoices/InvoiceList.h"

#include "common/DateText.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

struct Column {
    const char *heading;
    int width; // a share of the list's width, in percent
    SortAs sortAs;
    // The stored cell it shows; the Days Overdue column shows none.
    std::optional<InvoiceStore::ListField> field;
};

using Field = InvoiceStore::ListField;
constexpr Column kListColumns[kInvoiceColumns] = {
    {"Name", 20, SortAs::Text, Field::Name},
    {"Student ID", 10, SortAs::Number, Field::ClientID},
    {"Amount", 12, SortAs::Amount, Field::Total},
    {"Date Due", 10, SortAs::Date, Field::DateDue},
    {"Invoice #", 10, SortAs::Number, Field::RefID},
    {"Days Overdue", 12, SortAs::Number, std::nullopt},
    {"Pay Status", 16, SortAs::Text, Field::Paid},
    {"Date Paid", 11, SortAs::Date, Field::Paidate},
};

QString storedCell(const InvoiceStore::ListRow &row, Field field)
{
    switch (field) {
    case Field::RefID: return row.refId;
    case Field::ClientID: return row.clientId;
    case Field::Name: return row.name;
    case Field::Total: return row.total;
    case Field::DateDue: return row.dateDue;
    case Field::Paid: return row.paid;
    case Field::Paidate: return row.paidDate;
    }
    return QString();
}

// A stored cell's sort key, the same as sortKey() of its text gives: a date
// read straight from the file's bytes, any other text's key worked out once
// for each text that occurs (a studio's amounts, names and numbers repeat).
class KeyOfCell {
public:
    explicit KeyOfCell(SortAs as) : m_as(as) {}
    SortKey operator()(QByteArrayView cell)
    {
        if (m_as == SortAs::Date) {
            if (const auto day = dateFromUtf8(cell))
                return {day->toJulianDay(), QString()};
            return sortKey(QString::fromUtf8(cell), m_as);
        }
        const QByteArray bytes = QByteArray::fromRawData(cell.data(), cell.size());
        if (auto it = m_known.constFind(bytes); it != m_known.cend())
            return *it;
        const SortKey key = sortKey(QString::fromUtf8(cell), m_as);
        m_known.insert(QByteArray(cell.data(), cell.size()), key);
        return key;
    }

private:
    SortAs m_as;
    QHash<QByteArray, SortKey> m_known;
};

// Where each row id stands in the list.
std::unordered_map<qint64, size_t> placesOf(const std::vector<qint64> &ids)
{
    std::unordered_map<qint64, size_t> place;
    place.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        place.emplace(ids[i], i);
    return place;
}

// The rows read at once around one the view asks for, and the most kept:
// a few screens, whatever the size of the list.
constexpr int kBlock = 64;
constexpr size_t kMostKept = 16 * kBlock;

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
    : ListModel(kInvoiceColumns, parent), m_refIdHeading(QString::fromLatin1(kListColumns[kInvoiceRefId].heading))
{
}

bool InvoiceListModel::fill(const Read &read)
{
    std::vector<qint64> ids;
    if (!read(ids))
        return false;
    beginResetModel();
    m_ids = std::move(ids);
    m_overdue.assign(m_ids.size(), -1);
    m_overdueChecked = false;
    m_read.clear();
    endResetModel();
    return true;
}

void InvoiceListModel::releaseRows()
{
    beginResetModel();
    std::vector<qint64>().swap(m_ids);
    std::vector<qint32>().swap(m_overdue);
    m_overdueChecked = false;
    std::unordered_map<qint64, InvoiceStore::ListRow>().swap(m_read);
    endResetModel();
}

int InvoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

const InvoiceStore::ListRow &InvoiceListModel::cells(int index) const
{
    const qint64 id = m_ids[size_t(index)];
    if (auto it = m_read.find(id); it != m_read.end())
        return it->second;
    if (m_read.size() >= kMostKept)
        m_read.clear();
    // The rows around it come in one read: the view asks for them next.
    const int first = index - index % kBlock;
    const int last = std::min(rowCount(), first + kBlock);
    std::vector<qint64> wanted;
    for (int i = first; i < last; ++i)
        if (!m_read.count(m_ids[size_t(i)]))
            wanted.push_back(m_ids[size_t(i)]);
    InvoiceStore::listRowsByIds(wanted, [this](InvoiceStore::ListRow &&row) {
        const qint64 rowId = row.rowId.toLongLong();
        m_read.insert_or_assign(rowId, std::move(row));
    });
    // A row no longer in the file (or a read that failed) shows empty cells.
    for (const qint64 missing : wanted)
        if (!m_read.count(missing))
            m_read.emplace(missing, InvoiceStore::ListRow{QString::number(missing), {}, {}, {}, {}, {}, {}, {}});
    return m_read.at(id);
}

InvoiceStore::ListRow InvoiceListModel::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return cells(index);
}

QString InvoiceListModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kInvoiceColumns)
        return QString();
    if (const auto field = kListColumns[column].field)
        return storedCell(cells(row), *field);
    const qint32 days = m_overdue[size_t(row)];
    return days >= 0 ? QString::number(days) : QString();
}

int InvoiceListModel::width(int column) const
{
    return kListColumns[column].width;
}

SortAs InvoiceListModel::sortAs(int column) const
{
    return kListColumns[column].sortAs;
}

void InvoiceListModel::reorder(const std::vector<size_t> &from)
{
    std::vector<qint64> ids;
    std::vector<qint32> overdue;
    ids.reserve(from.size());
    overdue.reserve(from.size());
    for (const size_t old : from) {
        ids.push_back(m_ids[old]);
        overdue.push_back(m_overdue[old]);
    }
    m_ids = std::move(ids);
    m_overdue = std::move(overdue);
}

std::vector<SortKey> InvoiceListModel::sortKeys(int column) const
{
    const auto field = kListColumns[column].field;
    const SortAs as = kListColumns[column].sortAs;
    // The days overdue live in the list alone; the few rows of one student
    // are read as the view reads them.
    if (!field || m_ids.size() <= size_t(kBlock))
        return ListModel::sortKeys(column);
    const std::unordered_map<qint64, size_t> place = placesOf(m_ids);
    std::vector<SortKey> keys(m_ids.size(), sortKey(QString(), as));
    KeyOfCell keyOf(as);
    // A cell the page stored since the read is the one the list shows.
    const bool read = InvoiceStore::forEachListCells({*field}, [&](qint64 rowId, const std::vector<QByteArrayView> &cells) {
        if (auto it = place.find(rowId); it != place.end() && !m_read.count(rowId))
            keys[it->second] = keyOf(cells[0]);
    });
    if (!read)
        return ListModel::sortKeys(column);
    for (const auto &[rowId, shown] : m_read)
        if (auto it = place.find(rowId); it != place.end())
            keys[it->second] = sortKey(storedCell(shown, *field), as);
    return keys;
}

void InvoiceListModel::setRow(int index, const InvoiceStore::ListRow &row)
{
    if (index < 0 || index >= rowCount())
        return;
    m_read.insert_or_assign(m_ids[size_t(index)], row);
    emit dataChanged(this->index(index, 0), this->index(index, kInvoiceColumns - 1));
}

void InvoiceListModel::removeRowAt(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    beginRemoveRows({}, index, index);
    m_read.erase(m_ids[size_t(index)]);
    m_ids.erase(m_ids.begin() + index);
    m_overdue.erase(m_overdue.begin() + index);
    endRemoveRows();
}

int InvoiceListModel::indexOfRowId(const QString &rowId) const
{
    const qint64 id = rowId.toLongLong();
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

void InvoiceListModel::checkOverdue(const QDate &today)
{
    if (m_ids.empty())
        return;
    const auto days = [&today](const InvoiceStore::ListRow &row) {
        const auto overdue = daysOverdue(row, today);
        return overdue ? qint32(std::min<qint64>(*overdue, std::numeric_limits<qint32>::max())) : qint32(-1);
    };
    if (m_ids.size() <= size_t(kBlock)) {
        for (size_t i = 0; i < m_ids.size(); ++i)
            m_overdue[i] = days(cells(int(i)));
    } else {
        // Only the three cells the check reads, of every row; as daysOverdue()
        // reads them, the due date straight from the file's bytes.
        const std::unordered_map<qint64, size_t> place = placesOf(m_ids);
        InvoiceStore::forEachListCells(
            {Field::DateDue, Field::Paid, Field::Paidate}, [&](qint64 rowId, const std::vector<QByteArrayView> &cells) {
                const auto it = place.find(rowId);
                if (it == place.end() || m_read.count(rowId))
                    return;
                qint32 overdue = -1;
                const bool paid = !cells[2].isEmpty()
                                  || QString::fromUtf8(cells[1]).compare(QLatin1String("Paid"), Qt::CaseInsensitive) == 0;
                if (!paid)
                    if (const auto due = dateFromUtf8(cells[0]); due && *due <= today)
                        overdue = qint32(std::min<qint64>(due->daysTo(today), std::numeric_limits<qint32>::max()));
                m_overdue[it->second] = overdue;
            });
        for (const auto &[rowId, shown] : m_read)
            if (const auto it = place.find(rowId); it != place.end())
                m_overdue[it->second] = days(shown);
    }
    m_overdueChecked = true;
    emit dataChanged(index(0, kInvoiceOverdue), index(rowCount() - 1, kInvoiceOverdue));
}

void InvoiceListModel::setRefIdHeading(const QString &heading)
{
    m_refIdHeading = heading;
    emit headerDataChanged(Qt::Horizontal, kInvoiceRefId, kInvoiceRefId);
}

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        if (index.isValid() && index.column() == kInvoiceOverdue && m_overdueChecked) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    }
    return ListModel::data(index, role);
}

QString InvoiceListModel::heading(int column) const
{
    return column == kInvoiceRefId ? m_refIdHeading : QString::fromLatin1(kListColumns[column].heading);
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

void showInvoiceList(QTableView *view, InvoiceListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Tab goes on to the page's next control; walking the cells would move
    // the selected invoice, on which the buttons act.
    view->setTabKeyNavigation(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->verticalHeader()->hide();
    view->setShowGrid(true);
    QHeaderView *headings = view->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setStretchLastSection(false);
    const int width = view->width();
    for (int column = 0; column < kInvoiceColumns; ++column)
        view->setColumnWidth(column, width * model->width(column) / 100);
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
}

} // namespace velmora
