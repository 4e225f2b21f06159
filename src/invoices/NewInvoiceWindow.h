#pragma once
// The invoice form: one invoice made for the student the Student Details page
// shows (new mode, "New Invoice"), or a stored one looked at and changed
// (view mode, "View Invoice"); the title is the mode. It keeps the teacher's
// heading, works out the line sums and the total, stores the invoice with the
// ledger copy of a paid one, prints it and writes it as a PDF file.

#include "invoices/InvoicePage.h"
#include "platform/Window.h"

#include <QStringList>

#include <memory>

class QLineEdit;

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
    // Fills the form with a stored invoice, in view mode. False when no
    // invoice carries the number, or the user kept the one on the form.
    bool showInvoice(const QString &refId);

    // The form's date checks; both refuse an empty box and set Valid.
    QString CheckDate(const QString &text);
    QString CheckDatePaid(const QString &text);

    // Typing on the form that was not stored.
    bool hasUnstoredTyping() const;
    // The page as it would be printed now.
    InvoicePageTexts pageTexts() const;

    void Storerbttn_Action();
    void CancelButton_Action();
    void Invlistbttn_Action();
    void Helpbttn_Action();
    void PushButton2_Action();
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
    void loadHeading();
    void writeHeading();
    void resetHeadingColours();
    void greyHeadingName();
    bool isNewMode() const;
    // Works out every line with a quantity or a price, the total from the
    // subtotals, and gives the total its money form.
    void bringSumsUpToDate();
    void workOutLine(int line);
    void workOutTotal();
    bool everySubtotalBlank() const;
    // Stores the form; true when it was written.
    bool store();
    // Asks about typing not stored; false when the user chose to stay.
    bool mayLeave(bool canCancel);
    // Closes the form and brings the Student Details page up.
    void leaveForHub();
    // Closes the form and brings up the invoice list, filled afresh.
    void leaveForList();
    void markStored();
    QStringList typing() const;
    void setAddresses(const QString &clientId);

    std::unique_ptr<Ui::NewInvoiceWindowForm> m_ui;
    QLineEdit *m_quantity[4];
    QLineEdit *m_unitPrice[4];
    QLineEdit *m_subTotal[4];
    QLineEdit *m_description[4];
    QString m_studentAddress;
    QString m_billingAddress;
    QStringList m_stored;
    bool m_headingLoading = true;
    bool m_headingFailTold = false;
    bool m_asked = false;
};

// The form for a new invoice to that student, shown in front.
void openNewInvoice(const QString &clientId);
// The form showing the stored invoice with that number, in front; false when
// there is none.
bool openInvoice(const QString &refId);

} // namespace velmora
