#pragma once
// The ledger page's list: a model over the student's rows as one read gave
// them, ten columns, with the balance cell that only the page writes.

#include "ledger/LedgerStore.h"

#include <QAbstractTableModel>

class QMimeData;

#include <vector>

class QTableView;

namespace velmora {

// The list's columns, in the order they stand.
enum LedgerColumn : int {
    kLedgerClientId,
    kLedgerDate,
    kLedgerDebit,
    kLedgerCredit,
    kLedgerBalance,
    kLedgerMethod,
    kLedgerShow,
    kLedgerInvoice,
    kLedgerRefId,
    kLedgerComments,
    kLedgerColumns,
};

class LedgerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LedgerListModel(QObject *parent = nullptr);

    // Shows these rows, every balance cell empty, in the order the user last
    // sorted by (or as given when the user has not sorted).
    void setRows(std::vector<LedgerStore::Row> rows);
    const LedgerStore::Row &row(int index) const { return m_rows[size_t(index)].row; }
    // The first row that reads as that one, in every column; -1 when none.
    int rowOf(const LedgerStore::Row &row) const;
    void setBalance(int index, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Dates by the day, amounts and numbers by their value, the rest by text;
    // equal cells keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The user may drag a row to another place in the list; only the list's
    // order changes, nothing is written.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    QString text(int index, int column) const;

private:
    struct Shown {
        LedgerStore::Row row;
        QString balance;
        // Its place in the read, which tells rows that read alike apart.
        size_t read = 0;
    };
    int rowRead(size_t read) const;
    void order();

    std::vector<Shown> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// Shows the model in the view with the designed widths, one row at a time
// selectable, sorted by a click on a heading.
void showLedgerList(QTableView *view, LedgerListModel *model);

} // namespace velmora
