#pragma once
// Students at a glance: every student in one grid the user can sort by any
// column; picking a row shows that student on the Student Details page.

#include "platform/Window.h"
#include "students/StudentList.h"

#include <memory>

namespace Ui {
class SelectionWindowForm;
}

namespace velmora {

class SelectionWindow : public Window, public SingleInstance<SelectionWindow> {
    Q_OBJECT
public:
    SelectionWindow();
    ~SelectionWindow() override;

    void Event_Open() override;
    void Event_Close() override;

    // The grid's selected row, -1 for none. Setting it only highlights the
    // row; a row outside the grid selects none.
    int listIndex() const;
    void setListIndex(int row);

    void PrevButton_Action();
    void NextButton_Action();
    void CloseButton4_Action();
    void SelectionTable_DoubleClick();
    // "Display This Selected Record"
    void PushButton1_Action();
    void TopButton1_Action();
    void BottomButton1_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the selected row's student on the Student Details page and closes the grid.
    void pickSelectedStudent();
    void sortByHeading(int column);

    std::unique_ptr<Ui::SelectionWindowForm> m_ui;
    StudentListModel *m_students = nullptr; // owned by the grid
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace velmora
