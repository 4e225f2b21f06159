#pragma once
// The ledger page, "Payment and Attendance": the ledger rows of one student,
// the student the Student Details page showed when the page opened, with the
// credit and debit totals, the balance and the lessons the balance pays for
// at the lesson price. The balance, the lessons left and the price are kept
// in the student's row, where the student lists show them.

#include "ledger/LedgerStore.h"
#include "platform/Window.h"

#include <memory>
#include <optional>

namespace Ui {
class AttendanceWindowForm;
}

namespace velmora {

class LedgerListModel;

class AttendanceWindow : public Window, public SingleInstance<AttendanceWindow> {
    Q_OBJECT
public:
    AttendanceWindow();
    ~AttendanceWindow() override;

    void Event_Open() override;
    void Event_Close() override;
    bool mayLeave() override;
    bool Event_MouseDown(int x, int y) override;

    // The student the page was opened for, and the name it shows.
    QString clientId() const { return m_clientId; }
    QString studentName() const;

    // Reads the student's rows again into the list, keeping the user's sort
    // and the selected entry where it is still there. False (after saying
    // so) when the ledger could not be read; the list then stays as it was.
    bool reloadRows();
    // The list's selected row, -1 for none; selecting -1 clears it.
    int listIndex() const;
    void setListIndex(int row);
    int listCount() const;
    // Says that the entry the list shows is no longer in the file as shown
    // (another page changed or removed it) and reads the list again.
    void readAgainAfterAChange();

    // "Recalculate Balance"
    // Works the figures out from the student's stored rows and the typed
    // price, shows them, writes the balance into the selected row and keeps
    // the three figures in the student's row. Amounts too large to add up
    // exactly give no totals, balance or lessons left (it says so), and
    // lessons too many to count give none; the price is kept all the same.
    // False (after saying so) when the rows could not be read or the figures
    // not kept.
    bool PushButton3_Action();
    void CloseButton2_Action();

    void TopButton_Action();
    void BottomButton_Action();
    void PrevButton_Action();
    void NextButton_Action();
    void DeleteEntryButton_Action();
    void NewEntryButton11_Action();
    void ViewRecord11_Action();
    void DetailsListBox_DoubleClick();
    // "Invoice Window"
    void PushButton5_Action();

private:
    // What the delete confirmation's "Yes" does with the selected entry,
    // whose number it was handed.
    static void removeEntry(const QString &refId);
    // Shows the rows, leaving the entry that reads as that one selected where
    // it is still there (or, changed, under its number and student), else
    // the last row.
    void showRows(std::vector<LedgerStore::Row> rows, const std::optional<LedgerStore::Row> &keepSelected);
    void openEditor();

    std::unique_ptr<Ui::AttendanceWindowForm> m_ui;
    LedgerListModel *m_rows = nullptr; // owned by the list
    QString m_clientId;
};

} // namespace velmora
