#pragma once
// The shared notice: shown instead of an action that needs a student on the
// Student Details page or a selected row in a list. Its texts follow the code
// the opening page put in App().CallerWIndow.

#include "common/Application.h"
#include "platform/Window.h"

#include <memory>

namespace Ui {
class SelectionErrorDialogForm;
}

namespace velmora {

class SelectionErrorDialog : public Window, public SingleInstance<SelectionErrorDialog> {
    Q_OBJECT
public:
    SelectionErrorDialog();
    ~SelectionErrorDialog() override;

    // Sets the code and shows the notice in front.
    static SelectionErrorDialog *open(CallerCode code);

    void Event_Open() override;
    void Event_Close() override;
    // "OK"
    void PushButton1_Action();

private:
    std::unique_ptr<Ui::SelectionErrorDialogForm> m_ui;
};

} // namespace velmora
