#pragma once
// The invoice form: one invoice made for the student the Student Details page
// shows (new mode, "New Invoice"), or a stored one looked at and changed
// (view mode, "View Invoice"); the title is the mode. It keeps the teacher's
// heading, works out the line sums and the total, stores the invoice with the
// ledger copy of a paid one, prints it and writes it as a PDF file.

#include "common/FieldMap.h"
#include "invoices/InvoiceHeading.h"
#include "invoices/InvoicePage.h"
#include "invoices/InvoiceSums.h"
#include "platform/Window.h"

#include <QStringList>

#include <memory>

namespace Ui {
class NewInvoiceWindowForm;
}

namespace velmora {

class NewInvoiceWindow : public Window, public SingleInstance<NewInvoiceWindow> {
    Q_OBJECT
public:
    NewInvoiceWindow();
    ~NewInvoiceWindow() override;

    // Set when the form opens; the store requires it.
    bool AcceptableNumber = false;
    // The verdict of the date check that ran last.
    bool Valid = false;

    void Event_Open() override;
    void Event_Activate();
    void Event_Restore();

    // Fills the form for a new invoice to that student: the student's and the
    // billing address, today's date and the next invoice number, in new mode
    // with empty dates and pay status (item lines stay). False when the user
    // kept the invoice on the form instead.
    bool startNewInvoice(const QString &clientId);
    // Fills the form with a stored invoice of that student, in view mode: the
    // one on that row when given, else the first of the number. False when
    // none carries the number, or the user kept the one on the form.
    bool showInvoice(const QString &refId, const QString &studentId, const QString &rowId = {});

    // The form's date checks; both refuse an empty box and set Valid.
    QString CheckDate(const QString &text);
    QString CheckDatePaid(const QString &text);

    // Typing on the form that was not stored.
    bool hasUnstoredTyping() const;
    // Asks about typing not stored (Yes stores it, No lets it go, Cancel
    // stays) and writes a heading that could not be written before; false
    // when the form stays: the store failed, the user chose to stay, or the
    // heading still cannot be written and the user keeps the form.
    bool mayLeave() override;
    // The page as it would be printed now.
    InvoicePageTexts pageTexts() const;

    void Storerbttn_Action();
    void CancelButton_Action();
    void Invlistbttn_Action();
    void Helpbttn_Action();
    // "Today's Date", beside the due date
    void PushButton2_Action();
    // "Today's Date", beside the date paid
    void PushButton4_Action();
    void PrintGrphbttn_Action();
    void PFDbttn_Action();
    void HeadingName_TextChange();
    void HeadingPhone_TextChange();
    void HeadingAddress_TextChange();
    void TotalField_GotFocus();
    void TotalField_LostFocus();
    // Leaving a line's quantity or unit price (1 to 4) works out its subtotal;
    // leaving its subtotal works out the total.
    void QuantityField_LostFocus(int line);
    void UnitPriceField_LostFocus(int line);
    void SubTotalField_LostFocus(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool isNewMode() const;
    // Works out the total from the subtotals as they stand (a line is worked
    // out only as its quantity or unit price is left) and gives it its money
    // form. False, once said why, when an amount is too large to be summed
    // exactly.
    bool bringSumsUpToDate();
    // Moves the focus through the total to the pay status and brings the
    // sums up to date; false, once said why, when they cannot be made.
    bool finishTotal();
    // Stores the form; true when it was written.
    bool store();
    // Asks about typing not stored; false when the user chose to stay.
    bool typingMayGo();
    void markStored();
    // The student's and the billing address: as the Student Details page
    // lays them out for a new invoice, as a stored invoice shows them else.
    void setAddresses(const QString &clientId, bool storedInvoice);

    std::unique_ptr<Ui::NewInvoiceWindowForm> m_ui;
    // The invoice's fields and their columns: loaded, asked about, stored and printed from here.
    FieldMap m_fields;
    InvoiceSums::Lines m_lines;
    std::unique_ptr<InvoiceHeading> m_heading;
    QString m_studentAddress;
    QString m_billingAddress;
    QStringList m_stored;
    // The row of the invoice shown, which the store writes; empty for a new one until it is stored.
    QString m_rowId;
};

// The form for a new invoice to that student, shown in front.
void openNewInvoice(const QString &clientId);
// The form showing that student's stored invoice with that number (the one
// on that row, when given), in front; false when there is none.
bool openInvoice(const QString &refId, const QString &clientId, const QString &rowId = {});

} // namespace velmora
