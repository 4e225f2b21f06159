#pragma once
// The shared confirm-and-delete dialog. The page that opens it says what kind
// of thing is asked about (the code in App().CallerWIndow: 1 the student the
// Student Details page shows, 2 a ledger row, 3 an invoice) and hands it the
// key and the deletion, which removes the thing and brings the opening page
// up to date. The dialog itself knows no page.

#include "common/Application.h"
#include "platform/Window.h"

#include <functional>
#include <memory>

namespace Ui {
class DeleteClientDialogForm;
}

namespace velmora {

class DeleteClientDialog : public Window, public SingleInstance<DeleteClientDialog> {
    Q_OBJECT
public:
    // Removes what the key names, tells the user of a failure, and updates
    // the opening page.
    using Deletion = std::function<void(const QString &key)>;

    DeleteClientDialog();
    ~DeleteClientDialog() override;

    // Sets the code, opens the dialog in front and hands it its work.
    static DeleteClientDialog *open(CallerCode code, const QString &key, Deletion deletion);

    void Event_Open() override;
    void Event_Close() override;
    void YesButton_Action();
    void NoButton_Action();

private:
    std::unique_ptr<Ui::DeleteClientDialogForm> m_ui;
    QString m_key;
    Deletion m_deletion;
};

} // namespace velmora
