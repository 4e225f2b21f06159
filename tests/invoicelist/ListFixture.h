#pragma once
// The invoice list and the income page on a database file the test fills:
// invoices added with plain SQL, the pages opened from the Student Details
// page, and what they stored read back from the file.

#include "../invoices/InvoiceFixture.h"

#include "help/HelpWindow.h"
#include "invoices/InvoiceWindow.h"
#include "invoices/NewInvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "ledger/AttendanceWindow.h"
#include "students/SelectionWindow.h"

#include <QLineEdit>
#include <QQueue>
#include <QTableView>

namespace velmora::test {

// The invoice form's fixture: its questions answered from a queue.
class ListTest : public InvoiceTest {
protected:
    void TearDown() override
    {
        kit::closeIfOpen<InvoiceWindow, Paymentwindow, SelectionWindow, HelpWindow>();
        InvoiceTest::TearDown();
    }

    void addInvoice(const QString &refId, const QString &clientId, const QString &total,
                    const QString &due = QStringLiteral("1-Jan-2010"), const QString &paid = QString(),
                    const QString &paidDate = QString(), const QString &name = QStringLiteral("Adams"))
    {
        file().exec(QStringLiteral("INSERT INTO InvoiceDB (RefID, ClientID, Name, Total, DateDue, Paid, Paidate) "
                                   "VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7');")
                        .arg(refId, clientId, name, total, due, paid, paidDate));
    }

    // The hub on its first student, then "Invoice List": the list in front.
    InvoiceWindow *openList()
    {
        openHub();
        press(onHub<QPushButton>("Invoicebttn"));
        return kit::opened<InvoiceWindow>("invoice list");
    }

    static QTableView *list() { return control<QTableView>(InvoiceWindow::ifOpen(), "List"); }
    static void pressOnList(const char *name) { press(control<QPushButton>(InvoiceWindow::ifOpen(), name)); }
    static QStringList column(int index) { return kit::columnTexts(list(), index); }
    static int selectedRow() { return InvoiceWindow::ifOpen()->listIndex(); }
    static void selectRow(int row) { list()->selectRow(row); }

    // Types into the Date Paid cell of the row, as the user edits in place.
    static void typePaidDate(int row, const QString &text)
    {
        list()->model()->setData(list()->model()->index(row, 7), text);
        settle();
    }

    // Opens the Date Paid cell of the row as the user does and types over
    // it; nothing is entered yet. A click on the cell of the selected row
    // opens it once the time of a double-click has passed; on another row
    // the click selects the row and F2 opens the cell. The open editor, or null.
    static QLineEdit *startTypingPaidDate(int row, const QString &text)
    {
        activate(InvoiceWindow::ifOpen());
        const QModelIndex cell = list()->model()->index(row, 7);
        const bool selected = selectedRow() == row;
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(cell).center());
        if (!selected)
            QTest::keyClick(list(), Qt::Key_F2);
        // Whether it opened is told just below.
        (void)QTest::qWaitFor([&cell] { return list()->indexWidget(cell) != nullptr; },
                              4 * QApplication::doubleClickInterval());
        auto *editor = qobject_cast<QLineEdit *>(list()->indexWidget(cell));
        if (!editor) {
            ADD_FAILURE() << "the Date Paid cell of row " << row << " did not open for typing";
            return nullptr;
        }
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    std::vector<QStringList> ledger() const
    {
        return file().rows("SELECT RefID, ClientID, Date, Amount, Attndxtr2 FROM AttendanceDB "
                           "ORDER BY CAST(RefID AS INTEGER)");
    }
};

} // namespace velmora::test
