#include "students/SelectionWindow.h"

#include "platform/Dialogs.h"
#include "students/SelectionErrorDialog.h"
#include "students/ShownStudent.h"
#include "students/StudentList.h"
#include "ui_SelectionWindow.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace velmora {

SelectionWindow::SelectionWindow() : m_ui(std::make_unique<Ui::SelectionWindowForm>())
{
    m_ui->setupUi(content());
    // A movable modal window without close box; "Close" and Escape close it.
    setUp({.title = QStringLiteral("Client Selection List"),
           .width = 571,
           .height = 394,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .extraButtons = Qt::WindowMaximizeButtonHint});

    QTableView *grid = m_ui->SelectionTable;
    m_students = new StudentListModel(grid);
    showStudentList(grid, m_students);
    grid->verticalHeader()->hide();
    QHeaderView *headings = grid->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setSectionsClickable(true);
    headings->setSortIndicatorShown(true);
    // The user sorts by a heading; the grid starts in last-name order.
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    connect(headings, &QHeaderView::sectionClicked, this, &SelectionWindow::sortByHeading);
    // A double-click anywhere on the grid picks the selected row.
    grid->viewport()->installEventFilter(this);

    connect(m_ui->PrevButton, &QPushButton::clicked, this, &SelectionWindow::PrevButton_Action);
    connect(m_ui->NextButton, &QPushButton::clicked, this, &SelectionWindow::NextButton_Action);
    connect(m_ui->CloseButton4, &QPushButton::clicked, this, &SelectionWindow::CloseButton4_Action);
    connect(m_ui->PushButton1, &QPushButton::clicked, this, &SelectionWindow::PushButton1_Action);
    connect(m_ui->TopButton1, &QPushButton::clicked, this, &SelectionWindow::TopButton1_Action);
    connect(m_ui->BottomButton1, &QPushButton::clicked, this, &SelectionWindow::BottomButton1_Action);
    setCancelButton(m_ui->CloseButton4);
}

SelectionWindow::~SelectionWindow()
{
    m_ui->SelectionTable->viewport()->removeEventFilter(this);
}

void SelectionWindow::Event_Open()
{
    // Tab moves on to the next control, not from cell to cell (which would
    // also move the selection and so change the student a pick shows).
    m_ui->SelectionTable->setTabKeyNavigation(false);
    // The headings are set a little smaller than the cells so that each fits
    // its designed column width at this platform's resolution.
    QFont headings = m_ui->SelectionTable->font();
    headings.setPointSize(10);
    m_ui->SelectionTable->horizontalHeader()->setFont(headings);
    // A table that cannot be read leaves the grid empty; the page opens all the same.
    m_students->refill();
}

void SelectionWindow::Event_Close()
{
    // The rows go with the page, not when the window is at last deleted.
    m_students->releaseRows();
    // Closing never creates the Student Details page, nor shows a hidden one.
    if (ShownStudent *student = shownStudentIfOpen())
        student->refresh();
}

bool SelectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->SelectionTable->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        SelectionTable_DoubleClick();
    return Window::eventFilter(watched, event);
}

void SelectionWindow::sortByHeading(int column)
{
    // A first click sorts up; another click on the same heading turns the order round.
    Qt::SortOrder order = Qt::AscendingOrder;
    if (m_sortColumn == column && m_sortOrder == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    m_sortColumn = column;
    m_sortOrder = order;
    m_ui->SelectionTable->horizontalHeader()->setSortIndicator(column, order);
    m_students->sort(column, order);
}

// ---- The selected row ----

int SelectionWindow::listIndex() const
{
    return selectedRow(m_ui->SelectionTable);
}

void SelectionWindow::setListIndex(int row)
{
    selectRow(m_ui->SelectionTable, row);
}

void SelectionWindow::PrevButton_Action()
{
    if (m_students->rowCount() == 0) {
        Dialogs::current().beep();
        return;
    }
    selectRowAbove(m_ui->SelectionTable);
}

void SelectionWindow::NextButton_Action()
{
    selectRowBelow(m_ui->SelectionTable);
}

void SelectionWindow::TopButton1_Action()
{
    selectFirstRow(m_ui->SelectionTable);
}

void SelectionWindow::BottomButton1_Action()
{
    selectLastRow(m_ui->SelectionTable);
}

void SelectionWindow::CloseButton4_Action()
{
    close();
}

// ---- Picking a student ----

void SelectionWindow::SelectionTable_DoubleClick()
{
    pickSelectedStudent();
}

void SelectionWindow::PushButton1_Action()
{
    pickSelectedStudent();
}

void SelectionWindow::pickSelectedStudent()
{
    const int row = listIndex();
    if (row < 0) {
        SelectionErrorDialog::open(CallerAttendance); // a list with no row selected
        return;
    }
    const StudentRow picked = m_students->studentAt(row);

    // The hub's list may stand in another order (the grid was sorted, or a
    // name changed since that list was read): the row finds the student.
    // A hub that cannot store what it holds, or read the student, said why:
    // the grid stays with the pick.
    const Showing shown = shownStudent().showStudent(picked);
    if (shown == Showing::Refused)
        return;
    shownStudent().presentForEditing();
    close(); // this page is gone after this: only the hub is touched from here on
    ShownStudent *student = shownStudentIfOpen();
    if (!student)
        return;
    student->refresh();
    if (shown == Showing::Shown)
        student->showStudent(picked);
}

} // namespace velmora
