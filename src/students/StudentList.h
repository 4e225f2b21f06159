#pragma once
// The lists of all students: a model over the rows one read of the table
// gives, shown by the Student Details page's hidden list and by the students
// at a glance grid. Both are read with the same statement, so a row number
// names the same student in two lists read from the table in the same state;
// the student number in column 2 names the student always, also after the
// user sorted a list.

#include "common/ListModel.h"
#include "students/StudentStore.h"

#include <QStringList>

class QTableView;

namespace velmora {

// The column that holds a row's student number (ClientID).
constexpr int kStudentIdColumn = 2;

// A row holds the list statement's columns in their order, the row id last
// (read, never shown); a sort orders by a column's stored text.
class StudentListModel : public ListOf<QStringList> {
    Q_OBJECT
public:
    explicit StudentListModel(QObject *parent = nullptr);

    // Reads every student again, one row a student in last-name order, each
    // cell the stored text unchanged. False when the table could not be read
    // (the list is then empty).
    bool refill();

    QString clientIdAt(int row) const { return text(row, kStudentIdColumn); }
    // The student's row as this list read it.
    StudentRow studentAt(int row) const;
    // The list's row of that student (by number alone, the first row
    // carrying it); -1 when the list holds none.
    int rowOf(const StudentRow &student) const;
};

// Shows the model in the view with the seven columns' designed widths, one
// whole row selected at a time.
void showStudentList(QTableView *view, StudentListModel *model);

} // namespace velmora
