/*
 * Keeps the students' rows in memory for a table view and translates between row numbers and
 * students. refill() copies one read of the table into rows of texts, studentAt() turns a row
 * number into a student, and rowOf() searches the other way. The rows are the shared state, so a
 * row number kept across a refill or a sort can name another student. showStudentList() attaches
 * such a model to a view.
 */
#include "students/StudentList.h"

#include "students/ClientTable.h"
#include "students/StudentStore.h"

#include <QHeaderView>
#include <QTableView>

#include <iterator>

namespace velmora {

namespace {

template <int Column>
QString cell(const QStringList &row)
{
    return row[Column];
}
// In the order of the list statement's columns.
constexpr ListColumn<QStringList> kListColumns[] = {
    {"Last Name", 95, cell<0>, SortAs::StoredText},   {"First Name", 95, cell<1>, SortAs::StoredText},
    {"Client ID", 60, cell<2>, SortAs::StoredText},   {"Balance", 55, cell<3>, SortAs::StoredText},
    {"Lessons", 60, cell<4>, SortAs::StoredText},     {"Rate", 45, cell<5>, SortAs::StoredText},
    {"Appointment", 90, cell<6>, SortAs::StoredText},
};
constexpr int kColumns = int(std::size(kListColumns));
// The row id is read after the shown columns.
constexpr int kRowId = StudentStore::kListRowIdField;
// A column added to the table above without moving the row id in the list statement stops the
// build here.
static_assert(kRowId == kColumns);

} // namespace

StudentListModel::StudentListModel(QObject *parent) : ListOf(kListColumns, parent) {}

bool StudentListModel::refill()
{
    auto students = StudentStore::readList();
    std::vector<QStringList> rows;
    if (students) {
        rows.reserve(size_t(students->recordCount()));
        for (; !students->eof(); students->moveNext()) {
            QStringList row;
            row.reserve(kColumns + 1);
            // The bound is inclusive: 0 to 6 are the shown columns and 7 is the row id.
            for (int column = 0; column <= kRowId; ++column)
                row << students->field(column);
            rows.push_back(std::move(row));
        }
    }
    // Runs after a failed read too, so rows of an earlier read do not stay.
    setRows(std::move(rows));
    return students.has_value();
}

StudentRow StudentListModel::studentAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return StudentRow();
    return StudentRow(at(row)[kStudentIdColumn], at(row)[kRowId]);
}

int StudentListModel::rowOf(const StudentRow &student) const
{
    // With a row id, number and id must both match.
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row][kStudentIdColumn] == student.clientId
            && (student.rowId.isEmpty() || m_rows[row][kRowId] == student.rowId))
            return int(row);
    return -1;
}

void showStudentList(QTableView *view, StudentListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < kColumns; ++column)
        view->setColumnWidth(column, model->width(column));
}

} // namespace velmora
