#include "invoices/InvoiceList.h"

#include "common/DateText.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace velmora {

namespace {

// Widths are shares of the list's width, in percent.
constexpr ListColumn<ShownInvoice> kListColumns[kInvoiceColumns] = {
    {"Name", 20, [](const ShownInvoice &s) { return s.row.name; }, SortAs::Text},
    {"Student ID", 10, [](const ShownInvoice &s) { return s.row.clientId; }, SortAs::Number},
    {"Amount", 12, [](const ShownInvoice &s) { return s.row.total; }, SortAs::Amount},
    {"Date Due", 10, [](const ShownInvoice &s) { return s.row.dateDue; }, SortAs::Date},
    {"Invoice #", 10, [](const ShownInvoice &s) { return s.row.refId; }, SortAs::Number},
    {"Days Overdue", 12, [](const ShownInvoice &s) { return s.overdue; }, SortAs::Number},
    {"Pay Status", 16, [](const ShownInvoice &s) { return s.row.paid; }, SortAs::Text},
    {"Date Paid", 11, [](const ShownInvoice &s) { return s.row.paidDate; }, SortAs::Date},
};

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
    : ListOf(kListColumns, parent), m_refIdHeading(QString::fromLatin1(kListColumns[kInvoiceRefId].heading))
{
}

bool InvoiceListModel::fill(const Read &read)
{
    std::vector<ShownInvoice> rows;
    if (!read([&rows](InvoiceStore::ListRow &&row) { rows.push_back(ShownInvoice{std::move(row), QString(), false}); }))
        return false;
    setRows(std::move(rows));
    return true;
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
    for (ShownInvoice &shown : m_rows) {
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

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        if (index.isValid() && index.column() == kInvoiceOverdue && at(index.row()).bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    }
    return ListOf::data(index, role);
}

QString InvoiceListModel::heading(int column) const
{
    return column == kInvoiceRefId ? m_refIdHeading : ListOf::heading(column);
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
