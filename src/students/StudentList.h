#pragma once
// The lists of all students share one statement and one set of columns, so a
// row number names the same student in two lists filled from the table in the
// same state; the student number in column 2 names the student always, also
// after a list was sorted by the user.

#include <QString>

class QTableWidget;

namespace velmora {

// The column that holds a row's student number (ClientID).
constexpr int kStudentIdColumn = 2;

// Gives the list its seven columns: centred headings and their widths.
void setUpStudentColumns(QTableWidget *list);

// Fills the list with every student, one row a student, each cell the stored
// text unchanged and centred; no row is selected afterwards. False when the
// table could not be read (the list is then empty).
bool fillStudentList(QTableWidget *list);

// The row whose student-number cell holds the number; -1 when none does.
int studentRow(const QTableWidget *list, const QString &clientId);

} // namespace velmora
