#include "diary/StudAppointWindow.h"

#include "diary/AppointHistWin.h"
#include "diary/DiaryWindow.h"
#include "platform/Dialogs.h"
#include "students/SelectionErrorDialog.h"
#include "students/ShownStudent.h"
#include "students/StudentList.h"
#include "ui_StudAppointWindow.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace velmora {

namespace {
// Last name, first name and number; the list model's further columns stay hidden.
constexpr int kShownColumns = 3;
} // namespace

StudAppointWindow::StudAppointWindow() : m_ui(std::make_unique<Ui::StudAppointWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral(" Selection List"),
           .width = 431,
           .height = 309,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .extraButtons = Qt::WindowMaximizeButtonHint});

    QTableView *list = m_ui->SelectionTable;
    m_students = new StudentListModel(list);
    showStudentList(list, m_students);
    list->verticalHeader()->hide();
    // The rows stay in student order: a heading sorts nothing.
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setTabKeyNavigation(false);
    for (int column = kShownColumns; column < m_students->columnCount(); ++column)
        list->setColumnHidden(column, true);
    list->viewport()->installEventFilter(this);

    connect(m_ui->TopButton, &QPushButton::clicked, this, &StudAppointWindow::TopButton_Action);
    connect(m_ui->BottomButton, &QPushButton::clicked, this, &StudAppointWindow::BottomButton_Action);
    connect(m_ui->PrevButton, &QPushButton::clicked, this, &StudAppointWindow::PrevButton_Action);
    connect(m_ui->NextButton, &QPushButton::clicked, this, &StudAppointWindow::NextButton_Action);
    connect(m_ui->CloseButton4, &QPushButton::clicked, this, &StudAppointWindow::CloseButton4_Action);
    connect(m_ui->StudentHISTBttn, &QPushButton::clicked, this, &StudAppointWindow::StudentHISTBttn_Action);
    setCancelButton(m_ui->CloseButton4);
}

StudAppointWindow::~StudAppointWindow()
{
    m_ui->SelectionTable->viewport()->removeEventFilter(this);
}

void StudAppointWindow::Event_Open()
{
    // A table that cannot be read leaves the list empty; the window opens all the same.
    m_students->refill();
}

void StudAppointWindow::Event_Close()
{
    // Closing never creates the Student Details page, nor shows a hidden one.
    if (ShownStudent *hub = shownStudentIfOpen())
        hub->refresh();
}

bool StudAppointWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->SelectionTable->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        SelectionTable_DoubleClick();
    return Window::eventFilter(watched, event);
}

// ---- The selected row ----

int StudAppointWindow::listIndex() const
{
    return selectedRow(m_ui->SelectionTable);
}

void StudAppointWindow::setListIndex(int row)
{
    selectRow(m_ui->SelectionTable, row);
}

void StudAppointWindow::selectStudent(const StudentRow &student)
{
    setListIndex(student.clientId.isEmpty() ? -1 : m_students->rowOf(student));
}

void StudAppointWindow::TopButton_Action()
{
    selectFirstRow(m_ui->SelectionTable);
}

void StudAppointWindow::BottomButton_Action()
{
    selectLastRow(m_ui->SelectionTable);
}

void StudAppointWindow::PrevButton_Action()
{
    if (m_students->rowCount() == 0) {
        Dialogs::current().beep();
        return;
    }
    // No stop at the top: above row 0 no row is selected.
    setListIndex(listIndex() - 1);
}

void StudAppointWindow::NextButton_Action()
{
    selectRowBelow(m_ui->SelectionTable);
}

void StudAppointWindow::CloseButton4_Action()
{
    close();
}

// ---- Picking a student ----

void StudAppointWindow::SelectionTable_DoubleClick()
{
    pick(false);
}

void StudAppointWindow::StudentHISTBttn_Action()
{
    pick(true);
}

void StudAppointWindow::pick(bool bringForward)
{
    const int row = listIndex();
    // An open diary closes first and keeps its page as it closes, so the
    // next one shows the student picked; one that cannot keep its page
    // stays, and said why, and so does this list.
    if (DiaryWindow *diary = DiaryWindow::ifOpen(); diary && !diary->close())
        return;
    if (row < 0) {
        SelectionErrorDialog::open(CallerAttendance); // a list with no row selected
        return;
    }
    // The row names the student, whatever order the hub's list stands in.
    ShownStudent &hub = shownStudent();
    switch (hub.showStudent(m_students->studentAt(row))) {
    case Showing::Shown:
        break;
    case Showing::NotListed:
        Dialogs::current().message(
            QStringLiteral("That student is not on the Student Details page's list, so no history is shown."));
        return;
    case Showing::Refused:
        return; // the hub said why and keeps its student: no history of anyone else
    }
    const QString fullName = hub.firstName() + QLatin1Char(' ') + hub.lastName();

    hub.presentForEditing();
    close(); // this window is gone after this: only the hub and the history are touched
    if (ShownStudent *shown = shownStudentIfOpen())
        shown->refresh();

    const bool wasOpen = AppointHistWin::ifOpen() != nullptr;
    AppointHistWin *history = AppointHistWin::instance();
    history->handName(fullName);
    if (bringForward || !wasOpen)
        history->showInFront();
}

} // namespace velmora
