#pragma once
// The student pick list in front of the appointment history: every student
// in student order; a pick shows that student on the Student Details page
// and hands the student's name to the history.

#include "platform/Window.h"
#include "students/StudentStore.h"

#include <memory>

namespace Ui {
class StudAppointWindowForm;
}

namespace velmora {

class StudentListModel;

class StudAppointWindow : public Window, public SingleInstance<StudAppointWindow> {
    Q_OBJECT
public:
    StudAppointWindow();
    ~StudAppointWindow() override;

    void Event_Open() override;
    void Event_Close() override;

    // The selected row, -1 for none. Setting it only highlights the row; a
    // row outside the list selects none.
    int listIndex() const;
    void setListIndex(int row);
    // Highlights that student; none when the list holds no such student.
    void selectStudent(const StudentRow &student);

    void TopButton_Action();
    void BottomButton_Action();
    void PrevButton_Action();
    void NextButton_Action();
    void CloseButton4_Action();
    void SelectionTable_DoubleClick();
    void StudentHISTBttn_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the selected student on the Student Details page and hands the
    // name to the history; `bringForward` also brings the history to the front.
    void pick(bool bringForward);

    std::unique_ptr<Ui::StudAppointWindowForm> m_ui;
    StudentListModel *m_students = nullptr; // owned by the list
};

} // namespace velmora
