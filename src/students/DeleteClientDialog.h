#pragma once
// The shared confirm-and-delete dialog. The code in App().CallerWIndow says
// what goes on "Yes": 1 the student the Student Details page shows (with the
// student's ledger rows), 2 the ledger row, 3 the invoice the opening page
// names with setSelectedRow.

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
    DeleteClientDialog();
    ~DeleteClientDialog() override;

    void Event_Open() override;
    void Event_Close() override;
    void YesButton_Action();
    void NoButton_Action();

    // The ledger page and the invoice list hand over the RefID of their
    // selected row and how their list drops that row once it is deleted.
    void setSelectedRow(const QString &refId, std::function<void()> removeFromList);

    Ui::DeleteClientDialogForm *ui() const { return m_ui.get(); }

private:
    void removeStudent();
    void removeRow(const QString &selectForEdit);

    std::unique_ptr<Ui::DeleteClientDialogForm> m_ui;
    QString m_refId;
    std::function<void()> m_removeFromList;
};

} // namespace velmora
