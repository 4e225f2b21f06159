// The invoice list and Payment Totals: the list of every invoice opened from
// the Student Details page, its refill for the student shown, and the income
// over the whole studio, beside the statements each step runs.
#include "Bench.h"
#include "Drive.h"
#include "Program.h"

#include "invoices/InvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace velmora::bench {

namespace {

const QString kListed = QStringLiteral("SELECT RefID, ClientID, Name, Total, DateDue, Paid, Paidate FROM InvoiceDB");
const QString kOrder = QStringLiteral(" ORDER BY CAST(RefID AS INTEGER), RefID");
// The hub's save of the student shown, before or after the page.
const QString kStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
const QString kPaid = QStringLiteral("SELECT Paidate, Total FROM InvoiceDB WHERE Paidate <> ''");

// The program at the Student Details page with nothing else open, on a
// student spread over the list by the run.
ClientWindow *atHub(Run &run, Student *shown)
{
    ensureFrontPage();
    // The list and the income page hide the hub: it comes back before they
    // close, as their Close buttons bring it, so a page stays on screen.
    if (ClientWindow *hidden = ClientWindow::ifOpen())
        hidden->show();
    ClientWindow *hub = hubAlone();
    hub->showInFront();
    activate(hub);
    const auto list = run.studio.listOrder();
    const int row = spreadRow(run, int(list.size()));
    hub->setListIndex(row);
    settle();
    *shown = list[size_t(row)];
    return hub;
}

InvoiceWindow *invoiceList()
{
    return mustBeOpen(InvoiceWindow::ifOpen(), "invoice list");
}

QString listed(int shown, int stored)
{
    return shown == stored ? QString() : QStringLiteral("the list shows %1 invoices of %2").arg(shown).arg(stored);
}

Operation openList()
{
    auto student = std::make_shared<Student>();
    return {
        QStringLiteral("Invoice List (every invoice)"), Kind::PageOpen, Grows::WithStudents, 5,
        [student](Run &run) { atHub(run, student.get()); },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "Invoicebttn")); },
        [](Run &run) { return listed(invoiceList()->listCount(), run.studio.count(QStringLiteral("InvoiceDB"))); },
        [student](Run &) { return std::vector<Sql>{{kListed + kOrder}, {kStudent, {student->id}}}; },
    };
}

Operation studentsInvoices()
{
    auto student = std::make_shared<Student>();
    return {
        QStringLiteral("Invoices of selected student (the list refilled)"), Kind::Action, Grows::WithStudents, 5,
        [student](Run &run) { atHub(run, student.get()); },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "InvSelClntbttn11")); },
        [student](Run &run) {
            return listed(invoiceList()->listCount(),
                          run.studio.count(QStringLiteral("InvoiceDB"), QStringLiteral("ClientID = ?"), {student->id}));
        },
        [student](Run &) {
            return std::vector<Sql>{{kStudent, {student->id}}, {kListed + QStringLiteral(" WHERE ClientID = ?") + kOrder,
                                                         {student->id}}};
        },
    };
}

Operation income()
{
    auto student = std::make_shared<Student>();
    return {
        QStringLiteral("Payment Totals (Total Sum over every year)"), Kind::Action, Grows::WithStudents, 5,
        [student](Run &run) {
            atHub(run, student.get());
            click(control<QPushButton>(ClientWindow::ifOpen(), "Incomebttn"));
            settle();
            Paymentwindow *page = mustBeOpen(Paymentwindow::ifOpen(), "Payment Totals");
            activate(page);
            control<QLineEdit>(page, "FromField")->setText(QStringLiteral("1-Jan-1900"));
            control<QLineEdit>(page, "ToField")->setText(QStringLiteral("31-Dec-2500"));
        },
        [](Run &) { click(control<QPushButton>(Paymentwindow::ifOpen(), "TotalSumButton")); },
        [](Run &) {
            const QString total =
                control<QLineEdit>(mustBeOpen(Paymentwindow::ifOpen(), "Payment Totals"), "TotalAmountField")->text();
            return total.startsWith(QLatin1Char('$')) ? QString() : QStringLiteral("the total reads \"%1\"").arg(total);
        },
        [](Run &) { return std::vector<Sql>{{kPaid}}; },
    };
}

} // namespace

std::vector<Operation> invoiceListOperations()
{
    return {openList(), studentsInvoices(), income()};
}

} // namespace velmora::bench
