#pragma once
// The appointment history and its pick list, reached from the Student
// Details page as the user does: "Recent Appointments", a pick, the dates.

#include "../diary/DiaryFixture.h"

#include "diary/AppointHistWin.h"
#include "diary/StudAppointWindow.h"

namespace velmora::test {

class HistoryTest : public DiaryTest {
protected:
    void TearDown() override
    {
        kit::closeIfOpen<StudAppointWindow, AppointHistWin>();
        DiaryTest::TearDown();
    }

    static StudAppointWindow *pickList() { return StudAppointWindow::ifOpen(); }
    static AppointHistWin *history() { return AppointHistWin::ifOpen(); }

    static QTableView *pickRows() { return control<QTableView>(pickList(), "SelectionTable"); }
    static QTableView *dateRows() { return control<QTableView>(history(), "appointListbox"); }

    // The selected row of a list, -1 for none.
    static int selectedRow(QTableView *list) { return kit::selectedRow(list); }

    // The dates the history lists, top to bottom.
    static QStringList listed() { return kit::columnTexts(dateRows(), 0); }

    // "Recent Appointments" on the hub.
    static StudAppointWindow *pressRecentAppointments()
    {
        press(onHub<QPushButton>("ClinetAppoint"));
        StudAppointWindow *list = pickList();
        EXPECT_NE(list, nullptr);
        return list;
    }

    // The hub on the student with that number, then a pick of the
    // highlighted row with "Student Appointment History".
    void historyOf(const QString &clientId)
    {
        ClientWindow *hub = ClientWindow::ifOpen() ? ClientWindow::ifOpen() : openHub();
        ASSERT_EQ(hub->showStudent(clientId), Showing::Shown);
        pressRecentAppointments();
        press(control<QPushButton>(pickList(), "StudentHISTBttn"));
        ASSERT_NE(history(), nullptr);
    }

    // A double-click on a row of a list, as the user gives it; on a row the
    // list does not hold, below its last row.
    static void doubleClickRow(QTableView *list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        const QPoint at = index.isValid() ? list->visualRect(index).center()
                                          : QPoint(10, list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    void addPages(const QStringList &dates, const QString &column, const QString &text)
    {
        for (const QString &date : dates)
            addPage(date, column, text);
    }
};

inline const QString kSelectItemHeading =
    QStringLiteral("You must select an item before you can perform that operation. ");

} // namespace velmora::test
