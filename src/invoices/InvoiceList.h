#pragma once
// The invoice list's rows: a model over the invoices one read gave, eight
// columns, with the days overdue that only the list holds. The Date Paid
// cell takes typing; what was typed goes to the page, which stores it and
// then shows what was stored.

#include "invoices/InvoiceStore.h"

#include <QAbstractTableModel>
#include <QDate>

#include <functional>
#include <vector>

class QTableView;

namespace velmora {

enum InvoiceColumn : int {
    kInvoiceName,
    kInvoiceClientId,
    kInvoiceAmount,
    kInvoiceDateDue,
    kInvoiceRefId,
    kInvoiceOverdue,
    kInvoicePayStatus,
    kInvoiceDatePaid,
    kInvoiceColumns,
};

// The whole days from the due date to today; nothing when the due date names
// no day or lies after today, or the invoice is paid ("Paid" or a paid date).
std::optional<qint64> daysOverdue(const InvoiceStore::ListRow &row, const QDate &today);

class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using PaidDateTyped = std::function<void(int row, const QString &text)>;
    explicit InvoiceListModel(QObject *parent = nullptr);

    void setRows(std::vector<InvoiceStore::ListRow> rows);
    const InvoiceStore::ListRow &row(int index) const { return m_rows[size_t(index)].row; }
    void setRow(int index, const InvoiceStore::ListRow &row);
    void removeRowAt(int index);
    // Fills every row's Days Overdue cell as of today and makes the column bold.
    void checkOverdue(const QDate &today);
    void setRefIdHeading(const QString &heading);
    void onPaidDateTyped(PaidDateTyped typed) { m_typed = std::move(typed); }

    QString text(int index, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Numbers and amounts by value, dates by the day, the rest by text.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Shown {
        InvoiceStore::ListRow row;
        QString overdue;
        bool bold = false;
    };
    std::vector<Shown> m_rows;
    QString m_refIdHeading;
    PaidDateTyped m_typed;
};

void showInvoiceList(QTableView *view, InvoiceListModel *model);

} // namespace velmora
