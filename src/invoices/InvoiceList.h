#pragma once
// The invoice list's rows: a model over the invoices one read gave, eight
// columns, with the days overdue that only the list holds. The Date Paid
// cell takes typing; what was typed goes to the page, which stores it and
// then shows what was stored.

#include "common/ListModel.h"
#include "invoices/InvoiceStore.h"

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

// An invoice as the list shows it: the row read, and its days overdue.
struct ShownInvoice {
    InvoiceStore::ListRow row;
    QString overdue;
    bool bold = false;
};

class InvoiceListModel : public ListOf<ShownInvoice> {
    Q_OBJECT
public:
    using PaidDateTyped = std::function<void(int row, const QString &text)>;
    // Hands each row of a read to the list; false when the read failed.
    using Read = std::function<bool(const InvoiceStore::TakeRow &)>;
    explicit InvoiceListModel(QObject *parent = nullptr);

    // Shows the rows of the read, taken as they come. A read that fails
    // leaves the list as it was and gives false.
    bool fill(const Read &read);
    const InvoiceStore::ListRow &row(int index) const { return at(index).row; }
    void setRow(int index, const InvoiceStore::ListRow &row);
    void removeRowAt(int index);
    // Fills every row's Days Overdue cell as of today and makes the column bold.
    void checkOverdue(const QDate &today);
    void setRefIdHeading(const QString &heading);
    void onPaidDateTyped(PaidDateTyped typed) { m_typed = std::move(typed); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

protected:
    QString heading(int column) const override;

private:
    QString m_refIdHeading;
    PaidDateTyped m_typed;
};

void showInvoiceList(QTableView *view, InvoiceListModel *model);

} // namespace velmora
