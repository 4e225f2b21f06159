#pragma once
// The lists of all students: a model over the rows one read of the table
// gives, shown by the Student Details page's hidden list and by the students
// at a glance grid. Both are read with the same statement, so a row number
// names the same student in two lists read from the table in the same state;
// the student number in column 2 names the student always, also after the
// user sorted a list.

#include "common/ListModel.h"

#include <QStringList>

class QTableView;

namespace velmora {

// The column that holds a row's student number (ClientID).
constexpr int kStudentIdColumn = 2;

// A row holds the list statement's columns in their order; a sort orders
// by a column's stored text.
class StudentListModel : public ListOf<QStringList> {
    Q_OBJECT
public:
    explicit StudentListModel(QObject *parent = nullptr);

    // Reads every student again, one row a student in last-name order, each
    // cell the stored text unchanged. False when the table could not be read
    // (the list is then empty).
    bool refill();

    QString clientIdAt(int row) const { return text(row, kStudentIdColumn); }
    // The row of the student with that number; -1 when none carries it.
    int rowOf(const QString &clientId) const;
};

// Shows the model in the view with the seven columns' designed widths, one
// whole row selected at a time.
void showStudentList(QTableView *view, StudentListModel *model);

} // namespace velmora
