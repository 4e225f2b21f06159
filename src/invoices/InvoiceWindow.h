#pragma once
// The invoice list, "Invoice List": every invoice or one student's, with the
// days each unpaid one is overdue; it marks an invoice paid (copying the
// payment into the ledger), takes a paid date typed into its Date Paid
// column, deletes an invoice and opens one in the invoice form.

#include "invoices/InvoiceStore.h"
#include "platform/Window.h"

#include <functional>
#include <memory>

namespace Ui {
class InvoiceWindowForm;
}

namespace velmora {

class InvoiceListModel;

class InvoiceWindow : public Window, public SingleInstance<InvoiceWindow> {
    Q_OBJECT
public:
    InvoiceWindow();
    ~InvoiceWindow() override;

    // The verdict of the date check that ran last.
    bool Valid = false;

    void Event_Open() override;
    void Event_Close() override;
    // A paid date still being typed into the list is entered first, as
    // Return would; when it cannot be stored the list stays with it.
    bool mayLeave() override;
    bool Event_MouseDown(int x, int y) override;

    // Every invoice, or the student's (the column heading then reads
    // "RefID"), the last row selected.
    void showAll();
    void showStudent(const QString &clientId);

    int listIndex() const;
    void setListIndex(int row);
    int listCount() const;

    void ViewSelectedInvoice();
    // Checks and stores a paid date typed into the row; false (after saying
    // why) when it was not stored.
    bool List_CellAction(int row, const QString &typed);
    void InvoiceBtt_Action();
    void RestoreListbttn_Action();
    void SlctStudBttn_Action();
    void CheckDueBillBtn_Action();
    void PrevButton_Action();
    void NextButton_Action();
    void TopButton_Action();
    void BottomButton_Action();
    void CloseButton5_Action();
    void ClientListButton_Action();
    void MrkPaid_Action();
    void EraseInvoiceButton_Action();

private:
    // The selected row; -1 (after the notice) when none is selected.
    int selectedOrTell();
    // Shows the rows of the read, in the read's order with no sort arrow, the
    // last selected. A read that fails is said; the list is then emptied, or
    // kept as it was.
    enum class OnFailure { Empty, Keep };
    // Shows the rows whose ids the read gives, in its order.
    void refill(const std::function<bool(std::vector<qint64> &ids)> &read, OnFailure onFailure);
    // Stores the row's invoice as paid on that date with its ledger copy and
    // shows it so; a failure is said and the row stays as it was.
    bool payRow(int row, const QString &paidDate, InvoiceStore::PayDate kind);
    std::unique_ptr<Ui::InvoiceWindowForm> m_ui;
    // The list closes because another page takes its place (the invoice
    // form, the student overview): that page, not the hub, comes in front.
    bool m_handedOver = false;
    InvoiceListModel *m_rows = nullptr; // owned by the list
};

// The invoice list, opened where it is not, in front.
InvoiceWindow *openInvoiceList();
// The invoice list showing that student's invoices, in front.
InvoiceWindow *openStudentsInvoices(const QString &clientId);

} // namespace velmora
