#pragma once
// The ledger entry form: a new row for the ledger page's student, or the
// edit of one of its rows. The form keeps the student and the entry it was
// opened for; its mode is the caption of its main button ("New Record" or
// "Save Edits").

#include "common/FieldMap.h"
#include "ledger/LedgerStore.h"
#include "platform/Window.h"

#include <QStringList>

#include <memory>

class QLineEdit;

namespace Ui {
class NewAttendanceWindowForm;
}

namespace velmora {

class NewAttendanceWindow : public Window, public SingleInstance<NewAttendanceWindow> {
    Q_OBJECT
public:
    NewAttendanceWindow();
    ~NewAttendanceWindow() override;

    // Opens the form for a new row of the ledger page's student.
    static NewAttendanceWindow *openNew();
    // Opens the form on that row, to be written back to its number.
    static NewAttendanceWindow *openEdit(const LedgerStore::Row &row);

    void Event_Open() override;
    void Event_Close() override;
    // Typing not stored is asked about first: stored (Yes), thrown away
    // (No), or the form stays (Cancel, or a store that was refused).
    bool mayLeave() override;

    void EnterRecordButton_Action();
    void ClearFormButton_Action();
    void CancelButton_Action();
    void AmountPaidField_LostFocus();
    void Debitfld_LostFocus();

    // The entry form's date check; sets Valid.
    QString CheckDate(const QString &text);
    bool Valid = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Checks and writes the entry and reads the ledger's list again; false
    // (after saying why) when nothing was written.
    bool storeEntry();
    // The form's fields as a row of the student the form was opened for.
    LedgerStore::Row typedRow() const;
    // The typed amount as the ledger keeps it, in the field; false (after
    // saying so) when it is no number or too large to add up exactly.
    bool takeAmount(QLineEdit *field, const QString &name);

    std::unique_ptr<Ui::NewAttendanceWindowForm> m_ui;
    // The form's fields and the ledger columns they show and write.
    FieldMap m_fields;
    QString m_clientId;
    // The entry an edit writes back to, as it was read, whatever the ledger
    // page selects since.
    LedgerStore::Row m_shown;
    // What the fields held when the form was handed over: what differs is typing.
    QStringList m_opened;
    // The form goes without a question: stored, or cancelled on purpose.
    bool m_letGo = false;
};

} // namespace velmora
