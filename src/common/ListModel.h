#pragma once
// One model for the program's lists: a page's rows under a table of columns,
// each column a heading, a width, the row's field it shows and how it sorts.
// A click on a heading sorts the rows stably and the selection stays on the
// row it was on. Beside it, the two steps every list page takes on its
// selected row (read it, set it) and the record buttons' moves.

#include <QAbstractTableModel>
#include <QString>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

class QAbstractItemView;
class QTableView;

namespace velmora {

// How a column's cells stand in order when the list is sorted by it.
enum class SortAs {
    Text,       // by the text in any letter case
    StoredText, // by the text exactly as stored
    Number,     // a whole number (an invoice or student number, a count) by its value; cells without one first
    Amount,     // money by its cents
    Date,       // by the day; cells that name no day first, by their text
};

// A cell's place in a sort: a value first, then a text.
struct SortKey {
    qint64 value = 0;
    QString text;
    friend bool operator<(const SortKey &a, const SortKey &b)
    {
        return a.value != b.value ? a.value < b.value : a.text < b.text;
    }
};
SortKey sortKey(const QString &text, SortAs as);

// The model's part that does not depend on what a row is.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Orders the rows by a column's sort keys, keeping the order of equal
    // cells; the selection follows its row.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A cell's text; empty outside the list.
    virtual QString text(int row, int column) const = 0;
    // The column's designed width.
    virtual int width(int column) const = 0;

protected:
    ListModel(int columns, QObject *parent) : QAbstractTableModel(parent), m_columns(columns) {}
    virtual QString heading(int column) const = 0;
    virtual SortAs sortAs(int column) const = 0;
    virtual Qt::Alignment alignment(int) const { return Qt::AlignCenter; }
    // Puts the rows in this order: the new row i is the old row from[i].
    virtual void reorder(const std::vector<size_t> &from) = 0;
    // The order of the rows sorted by that column, equal cells as they stand.
    std::vector<size_t> sortedOrder(int column, Qt::SortOrder order) const;
    // Every row's sort key of the column, row by row as they stand: by
    // default from the cells' texts; a list that holds only the rows on screen
    // reads the keys instead.
    virtual std::vector<SortKey> sortKeys(int column) const;
    // Sorts new rows as the user last sorted the list (nothing when never).
    void sortAsLast();
    // Rows put in later are sorted by the user's last sort too.
    void keepSortForNewRows() { m_keepsSort = true; }
    bool keepsSort() const { return m_keepsSort; }

private:
    int m_columns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_keepsSort = false;
};

// One column of a list of `Row`s.
template <class Row>
struct ListColumn {
    const char *heading;
    int width;
    QString (*field)(const Row &);
    SortAs sortAs;
};

// A list of `Row`s shown in the columns of a table that outlives the model.
template <class Row>
class ListOf : public ListModel {
public:
    using Column = ListColumn<Row>;

    ListOf(std::span<const Column> columns, QObject *parent)
        : ListModel(int(columns.size()), parent), m_columnTable(columns)
    {
    }

    // Shows these rows instead of those shown.
    void setRows(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        if (keepsSort())
            sortAsLast();
        endResetModel();
    }
    // Empties the list and gives its rows' memory back.
    void releaseRows() { setRows({}); }

    const Row &at(int row) const { return m_rows[size_t(row)]; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QString text(int row, int column) const override
    {
        if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columnTable.size()))
            return QString();
        return m_columnTable[size_t(column)].field(m_rows[size_t(row)]);
    }
    int width(int column) const override { return m_columnTable[size_t(column)].width; }

protected:
    QString heading(int column) const override { return QString::fromLatin1(m_columnTable[size_t(column)].heading); }
    SortAs sortAs(int column) const override { return m_columnTable[size_t(column)].sortAs; }
    void reorder(const std::vector<size_t> &from) override
    {
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        for (const size_t old : from)
            sorted.push_back(std::move(m_rows[old]));
        m_rows = std::move(sorted);
    }

    std::vector<Row> m_rows;

private:
    std::span<const Column> m_columnTable;
};

// ---- The selected row of a list page ----

// The selected row; -1 for none.
int selectedRow(const QAbstractItemView *view);
// Selects the row and scrolls it into sight; a row outside the list selects none.
void selectRow(QTableView *view, int row);

// The record buttons: the first row, the last row (none in an empty list),
// one row up (not above the first) and one row down (the first when none is
// selected, not below the last).
void selectFirstRow(QTableView *view);
void selectLastRow(QTableView *view);
void selectRowAbove(QTableView *view);
void selectRowBelow(QTableView *view);

} // namespace velmora
