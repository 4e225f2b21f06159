#pragma once
// The lists of all students: a model over the rows one read of the table
// gives, shown by the Student Details page's hidden list and by the students
// at a glance grid. Both are read with the same statement, so a row number
// names the same student in two lists read from the table in the same state;
// the student number in column 2 names the student always, also after the
// user sorted a list.

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class QTableView;

namespace velmora {

// The column that holds a row's student number (ClientID).
constexpr int kStudentIdColumn = 2;

class StudentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StudentListModel(QObject *parent = nullptr);

    // Reads every student again, one row a student in last-name order, each
    // cell the stored text unchanged. False when the table could not be read
    // (the list is then empty).
    bool refill();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Orders the rows by a column's text, keeping the order of equal texts.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QString text(int row, int column) const;
    QString clientIdAt(int row) const { return text(row, kStudentIdColumn); }
    // The row of the student with that number; -1 when none carries it.
    int rowOf(const QString &clientId) const;

private:
    std::vector<QStringList> m_rows;
};

// Shows the model in the view with the seven columns' designed widths, one
// whole row selected at a time.
void showStudentList(QTableView *view, StudentListModel *model);

} // namespace velmora
