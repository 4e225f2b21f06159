#include "students/StudentList.h"

#include "common/Application.h"
#include "students/ClientTable.h"
#include "students/StudentStore.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <iterator>

namespace velmora {

namespace {

struct ListColumn {
    const char *heading;
    int width;
    const QString &column; // the ClientDB column shown
};
const ListColumn kListColumns[] = {
    {"Last Name", 95, ClientTable::LastName},  {"First Name", 95, ClientTable::FirstName},
    {"Client ID", 60, ClientTable::ClientID},  {"Balance", 55, ClientTable::Balance},
    {"Lessons", 60, ClientTable::LessonsLeft}, {"Rate", 45, ClientTable::Rate},
    {"Appointment", 90, ClientTable::Appointment},
};

} // namespace

void setUpStudentColumns(QTableWidget *list)
{
    list->setColumnCount(int(std::size(kListColumns)));
    for (int i = 0; i < list->columnCount(); ++i) {
        auto *heading = new QTableWidgetItem(QString::fromLatin1(kListColumns[i].heading));
        heading->setTextAlignment(Qt::AlignCenter);
        list->setHorizontalHeaderItem(i, heading);
        list->setColumnWidth(i, kListColumns[i].width);
    }
}

bool fillStudentList(QTableWidget *list)
{
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setRowCount(0);
    if (!Vlrdatabase5)
        return false;
    auto students = Vlrdatabase5->select(StudentStore::listStatement());
    if (!students)
        return false;
    for (; !students->eof(); students->moveNext()) {
        const int row = list->rowCount();
        list->insertRow(row);
        for (int i = 0; i < list->columnCount() && i < int(std::size(kListColumns)); ++i) {
            auto *cell = new QTableWidgetItem(students->field(kListColumns[i].column));
            cell->setTextAlignment(Qt::AlignCenter);
            list->setItem(row, i, cell);
        }
    }
    list->setCurrentItem(nullptr);
    return true;
}

int studentRow(const QTableWidget *list, const QString &clientId)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        const QTableWidgetItem *cell = list->item(row, kStudentIdColumn);
        if (cell && cell->text() == clientId)
            return row;
    }
    return -1;
}

} // namespace velmora
