#pragma once
// The invoice list's rows: a model over the row ids one read gave, in the
// list's order, eight columns, with the days overdue that only the list
// holds. It reads the cells of the rows the view shows as the view asks for
// them (a few screens of them kept), and a sort reads the one column's cells
// of every row, never the rows: a list of forty thousand invoices opens and
// closes as fast as one of a few. The Date Paid cell takes typing; what was
// typed goes to the page, which stores it and then shows what was stored.

#include "common/ListModel.h"
#include "invoices/InvoiceStore.h"

#include <QDate>

#include <functional>
#include <unordered_map>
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

class InvoiceListModel : public ListModel {
    Q_OBJECT
public:
    using PaidDateTyped = std::function<void(int row, const QString &text)>;
    // Reads the row ids of a listing in its order; false when the read failed.
    using Read = std::function<bool(std::vector<qint64> &ids)>;
    explicit InvoiceListModel(QObject *parent = nullptr);

    // Shows the rows of the read. A read that fails leaves the list as it
    // was and gives false.
    bool fill(const Read &read);
    // Empties the list and gives its rows' memory back.
    void releaseRows();
    // The row as it was read (or as the page last stored it).
    InvoiceStore::ListRow row(int index) const;
    void setRow(int index, const InvoiceStore::ListRow &row);
    void removeRowAt(int index);
    // The list's place of the row read by that row id; -1 when it shows none.
    int indexOfRowId(const QString &rowId) const;
    // Fills every row's Days Overdue cell as of today and makes the column bold.
    void checkOverdue(const QDate &today);
    void setRefIdHeading(const QString &heading);
    void onPaidDateTyped(PaidDateTyped typed) { m_typed = std::move(typed); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QString text(int row, int column) const override;
    int width(int column) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

protected:
    QString heading(int column) const override;
    SortAs sortAs(int column) const override;
    void reorder(const std::vector<size_t> &from) override;
    std::vector<SortKey> sortKeys(int column) const override;

private:
    // The cells of the row at that place, read with the rows around it when
    // they are not held.
    const InvoiceStore::ListRow &cells(int index) const;

    std::vector<qint64> m_ids;     // the rows in the list's order
    std::vector<qint32> m_overdue; // beside them: the days overdue, -1 for an empty cell
    bool m_overdueChecked = false; // the Days Overdue column is bold
    mutable std::unordered_map<qint64, InvoiceStore::ListRow> m_read;
    QString m_refIdHeading;
    PaidDateTyped m_typed;
};

void showInvoiceList(QTableView *view, InvoiceListModel *model);

} // namespace velmora
