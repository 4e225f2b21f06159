#pragma once
// The find dialog: finds a student by the start of the last name and shows
// that student on the Student Details page.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class FindDialogForm;
}

namespace velmora {

class FindDialog : public Window, public SingleInstance<FindDialog> {
    Q_OBJECT
public:
    FindDialog();
    ~FindDialog() override;

    void Event_Open() override;
    void Event_Close() override;

    // Shows the dialog in front with the caret in its find field.
    void present();
    // The same, the field holding the start of a last name.
    void presentWith(const QString &start);

    void ClearButton_Action();
    void FindButton_Action();
    void CancelButton_Action();

private:
    std::unique_ptr<Ui::FindDialogForm> m_ui;
};

} // namespace velmora
