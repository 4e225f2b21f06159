#include "students/StudentList.h"

#include "platform/Dialogs.h"
#include "shell/App.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <iterator>

namespace velmora {

namespace {

struct ListColumn {
    const char *heading;
    int width;
    const char *column; // the ClientDB column shown
};
constexpr ListColumn kListColumns[] = {
    {"Last Name", 95, "LastName"}, {"First Name", 95, "FirstName"}, {"Client ID", 60, "ClientID"},
    {"Balance", 55, "Clinxtr1"},   {"Lessons", 60, "Clinxtr2"},      {"Rate", 45, "Clinxt3"},
    {"Appointment", 90, "appnt"},
};

} // namespace

QString studentListStatement()
{
    return QStringLiteral("Select * From ClientDB ORDER by LastName");
}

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
    auto students = Vlrdatabase5->select(studentListStatement());
    if (!students)
        return false;
    for (; !students->eof(); students->moveNext()) {
        const int row = list->rowCount();
        list->insertRow(row);
        for (int i = 0; i < list->columnCount() && i < int(std::size(kListColumns)); ++i) {
            auto *cell = new QTableWidgetItem(students->field(QString::fromLatin1(kListColumns[i].column)));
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

void writeStudentColumn(const QString &clientId, const QString &column, const QString &value)
{
    if (!Vlrdatabase5)
        return;
    auto student = Vlrdatabase5->select(QStringLiteral("Select rowid, * From ClientDB WHERE ClientID = ?"), {clientId});
    if (student && student->eof())
        return;
    bool written = false;
    if (student) {
        student->edit();
        student->setField(column, value);
        written = student->update();
    }
    if (!written)
        Dialogs::current().message(QStringLiteral("The change could not be saved to the database."));
}

} // namespace velmora
