#pragma once
// The Front Page: the program's start page, with its launch counter.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class Dialog1Form;
}

namespace velmora {

class Dialog1 : public Window, public SingleInstance<Dialog1> {
    Q_OBJECT
public:
    Dialog1();
    ~Dialog1() override;

    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;

    // "Student Details and Functions"
    void PushButton5_Action();
    // "Backup Data"
    void PushButton4_Action();
    // "Save and Exit"
    void PushButton6_Action();

    // Brings the page back to the front with the focus, as the pages that close do.
    void showAgain();


protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void countLaunch();

    std::unique_ptr<Ui::Dialog1Form> m_ui;
};

} // namespace velmora
