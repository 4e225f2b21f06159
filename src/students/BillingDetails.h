#pragma once
// The billing details page: who pays for the student the Student Details page
// shows. The billing contact lives in the student's own ClientDB row; each
// field writes itself into its column when it is left after an edit.

#include "common/FieldMap.h"
#include "platform/FieldWatcher.h"
#include "platform/Window.h"

#include <memory>

namespace Ui {
class BillingDetailsForm;
}

namespace velmora {

class BillingDetails : public Window, public SingleInstance<BillingDetails> {
    Q_OBJECT
public:
    BillingDetails();
    ~BillingDetails() override;

    void Event_Open() override;
    void Event_Close() override;
    // However the page goes, every billing edit not yet kept is written
    // first; one that cannot be keeps the page with its typing.
    bool mayLeave() override;

    // Runs the leave-save of the billing field being edited, so what was
    // typed is stored before the page acts or closes.
    void leaveFocusedField();

    // Leaving each billing field.
    void BillLastnameFld_LostFocus();
    void StreetNameField_LostFocus();
    void SuburbField_LostFocus();
    void ZipField_LostFocus();
    void CityField_LostFocus();
    void EMailField_LostFocus();
    void FaxField_LostFocus();
    void PhoneHomeField_LostFocus();
    void PhoneWorkField_LostFocus();
    void CommentsField_LostFocus();
    void BillFirstnamefld_LostFocus();

    // "Save and Close".
    void CloseButton1_Action();

    // The page's one dirty flag: set by the first edit in any billing field
    // (typed, pasted or dropped); never cleared while the page exists.
    bool TextChanged = false;

private:
    // Writes the field's billing column of the student the page was opened
    // for, when it holds an edit not yet kept.
    void leaveField(QWidget *field);

    std::unique_ptr<Ui::BillingDetailsForm> m_ui;
    FieldMap m_fields;
    // The row id of the student's row the page was opened for.
    QString m_rowId;
    // Last, so it is gone before the fields are taken down.
    FieldWatcher m_watcher{TextChanged};
};

} // namespace velmora
