#pragma once
// The ledger page's list: a model over the student's rows as one read gave
// them, ten columns, with the balance cell that only the page writes.

#include "common/ListModel.h"
#include "ledger/LedgerStore.h"

#include <vector>

class QMimeData;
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

// An entry as the list shows it: the row read, and its balance cell.
struct ShownEntry {
    LedgerStore::Row row;
    QString balance;
};

class LedgerListModel : public ListOf<ShownEntry> {
    Q_OBJECT
public:
    explicit LedgerListModel(QObject *parent = nullptr);

    // Shows these rows, every balance cell empty, in the order the user last
    // sorted by (or as given when the user has not sorted).
    void setRows(std::vector<LedgerStore::Row> rows);
    const LedgerStore::Row &row(int index) const { return at(index).row; }
    // The first row that reads as that one, in every column; -1 when none.
    int rowOf(const LedgerStore::Row &row) const;
    // The first row of that number and student; -1 when none.
    int rowNumbered(const QString &refId, const QString &clientId) const;
    void setBalance(int index, const QString &text);

    // The user may drag a row to another place in the list; only the list's
    // order changes, nothing is written.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

protected:
    Qt::Alignment alignment(int column) const override;
};

// Shows the model in the view with the designed widths, one row at a time
// selectable, sorted by a click on a heading.
void showLedgerList(QTableView *view, LedgerListModel *model);

} // namespace velmora
