#pragma once
// The ledger page opened from the Student Details page on a database file the
// test fills: helpers to add ledger rows, reach the page and its entry form,
// and read back what the file holds.

#include "../students/HubFixture.h"

#include "help/HelpWindow.h"
#include "ledger/AttendanceWindow.h"
#include "ledger/NewAttendanceWindow.h"

namespace velmora::test {

class LedgerTest : public HubTest {
protected:
    void TearDown() override
    {
        kit::closeIfOpen<NewAttendanceWindow, HelpWindow>();
        HubTest::TearDown();
    }

    // A ledger row: number, student, date, credit, debit and, for a copied
    // payment, its invoice number.
    void addEntry(const QString &refId, const QString &clientId, const QString &credit, const QString &debit,
                  const QString &date = QStringLiteral("1-Jan-2010"), const QString &invoice = QString())
    {
        file().exec(QStringLiteral("INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, Attndxtr1, Attndxtr2, "
                                   "Method, Show, Comments) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 'Cash', "
                                   "'Yes', 'Row %1');")
                        .arg(refId, clientId, date, credit, debit, invoice));
    }

    // Presses "Attendence and Payments" on the hub and returns the ledger page.
    AttendanceWindow *openLedger()
    {
        press(onHub<QPushButton>("Attenbut"));
        return kit::opened<AttendanceWindow>("ledger page");
    }

    template <class T>
    static T *onLedger(const QString &name, const std::source_location &where = std::source_location::current())
    {
        return control<T>(AttendanceWindow::ifOpen(), name, where);
    }
    template <class T>
    static T *onForm(const QString &name, const std::source_location &where = std::source_location::current())
    {
        return control<T>(NewAttendanceWindow::ifOpen(), name, where);
    }
    static QTableView *ledgerList() { return onLedger<QTableView>("DetailsListBox"); }
    static QString field(const char *name) { return onLedger<QLineEdit>(name)->text(); }

    // The list's column of every row, top to bottom.
    static QStringList column(int index) { return kit::columnTexts(ledgerList(), index); }
    static int selectedRow() { return kit::selectedRow(ledgerList()); }
    static void selectRow(int row) { ledgerList()->selectRow(row); }

    // Opens the entry form with the page's button and makes it active.
    NewAttendanceWindow *pressForForm(const char *button)
    {
        press(onLedger<QPushButton>(button));
        return kit::opened<NewAttendanceWindow>("ledger entry form");
    }

    // The stored columns of the ledger row with that number, or no row.
    std::vector<QStringList> entry(const QString &refId) const
    {
        return file().rows(QStringLiteral("SELECT ClientID, Date, Amount, Attndxtr1, Attndxtr2, Method, Show, "
                                          "Comments FROM AttendanceDB WHERE RefID = '%1'")
                               .arg(refId));
    }

    // The three figures kept in the student's row: balance, lessons left, price.
    QStringList figures(const QString &id) const
    {
        const auto rows =
            file().rows(QStringLiteral("SELECT Clinxtr1, Clinxtr2, Clinxt3 FROM ClientDB WHERE ClientID = '%1'").arg(id));
        return rows.empty() ? QStringList() : rows.front();
    }
};

} // namespace velmora::test
