// The invoice form: a new invoice opened from the Student Details page, and
// stored, with the statements each step runs (the store's own texts).
#include "Bench.h"
#include "Checks.h"
#include "Drive.h"
#include "Program.h"

#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"
#include "invoices/NewInvoiceWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "ui_NewInvoiceWindow.h"

namespace velmora::bench {

namespace {

const QString kStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
const QString kHeading = editableSelect(QStringLiteral("* FROM HeadingDB LIMIT 1"));
// The cast compares numbers, not text, where "99" would rank above "100".
const QString kHighestInvoice = QStringLiteral("SELECT MAX(CAST(\"RefID\" AS INTEGER)) FROM \"InvoiceDB\"");
const QString kHighestCopy = QStringLiteral("SELECT MAX(CAST(\"Attndxtr2\" AS INTEGER)) FROM \"AttendanceDB\"");
const QString kInvoice =
    editableSelect(QStringLiteral("* FROM InvoiceDB WHERE RefID = ? AND IFNULL(ClientID, '') = ? ORDER BY rowid LIMIT 1"));
const QString kInsertInvoice = QStringLiteral(
    "INSERT INTO \"InvoiceDB\" (\"RefID\", \"ClientID\", \"Name\", \"Description\", \"Quantity\", \"UnitPrice\","
    " \"SubTotal\", \"Descrpt2\", \"Quantity2\", \"UnitPrice2\", \"SubTotal2\", \"Descript3\", \"Quantity3\","
    " \"UnitPrice3\", \"SubTotal3\", \"Descrpt4\", \"Quantity4\", \"UnitPrice4\", \"SubTotal4\", \"Total\","
    " \"DateDue\", \"Paid\", \"Paidate\", \"Invxtr1\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?)");

// What a new invoice's form shows: the student, the number, today, the
// student's and the billing address as the form lays them out for a new
// invoice, and the heading.
const QStringList kNewFormFields{"ClientIDLabel", "RefIDLabel", "DateStat", "Namelabel", "BillNameLabel"};
// Yields one column for each name in kNewFormFields, in that order. ?1 is the student's id, while
// ?2 and ?3 pass the number and the date through. Each address part goes through ifnull because
// one NULL would turn the whole joined text NULL. The spacing is part of what is compared: the
// billing address has two spaces before the suburb and its zip on a line of its own.
const QString kNewFormColumns = QStringLiteral(
    "SELECT ClientID, ?2, ?3,"
    " ifnull(FirstName, '') || ' ' || ifnull(LastName, '') || char(13) || ifnull(StreetName, '') || ' '"
    "   || ifnull(Suburb, '') || char(13) || ifnull(City, '') || ' ' || ifnull(Zip, ''),"
    " ifnull(BillFirstName, '') || ' ' || ifnull(BillLastName, '') || char(13) || ifnull(BillStreetName, '') || '  '"
    "   || ifnull(BillSuburb, '') || char(13) || ifnull(BillCity, '') || char(13) || ifnull(BillZip, '')"
    " FROM ClientDB WHERE ClientID = ?1");
const QStringList kHeadingFields{"HeadingName", "HeadingAddress", "HeadingPhone"};
const QString kHeadingColumns = QStringLiteral("SELECT Name, Address, Phone FROM HeadingDB LIMIT 1");

// Takes the highest number over both tables, plus one, but at least 200: a top of 57 gives 200,
// one of 341 gives 342. An empty answer reads as 0 and so gives 200 as well.
QString nextInvoice(Studio &studio)
{
    const QString top = studio.sql().value(QStringLiteral(
        "SELECT max(CAST(n AS INTEGER)) FROM (SELECT RefID AS n FROM InvoiceDB"
        " UNION ALL SELECT Attndxtr2 FROM AttendanceDB)"));
    return QString::number(std::max<qint64>(top.toLongLong() + 1, 200));
}

// The program at the Student Details page, nothing else open, showing a
// student spread over the list by the run.
ClientWindow *hubOnStudent(Run &run, Student *shown)
{
    // A form left with typing is given up: the quiet dialogs answer "No".
    ClientWindow *hub = hubAlone();
    // The row indexes both this list and the hub's, so `shown` is the student on screen only while
    // listOrder() keeps the hub's order.
    const auto list = run.studio.listOrder();
    const int row = spreadRow(run, int(list.size()));
    control<QPushButton>(hub, "NextButton")->setFocus(Qt::OtherFocusReason);
    hub->setListIndex(row);
    settle();
    *shown = list[size_t(row)];
    return hub;
}

NewInvoiceWindow *form()
{
    return mustBeOpen(NewInvoiceWindow::ifOpen(), "invoice form");
}

QString label(const char *name)
{
    return control<QLabel>(form(), name)->text();
}

// The student a step works for, and the invoice number the form shows.
struct Shown {
    Student student;
    // Worked out with nextInvoice() before the click in openNewInvoice(), read off RefIDLabel in
    // storeNewInvoice().
    QString number;
};

// The steps share one Shown: the first fills it and the later ones read it, so they rely on the
// first having run. The expected number is taken from the file before the click, independently of
// the form.
Operation openNewInvoice()
{
    auto state = std::make_shared<Shown>();
    return {
        QStringLiteral("New Invoice (the form for the student shown)"), Kind::PageOpen, Grows::Not, 7,
        [state](Run &run) {
            hubOnStudent(run, &state->student);
            state->number = nextInvoice(run.studio);
        },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "InvNewBtt")); },
        [state](Run &run) {
            QString wrong = controlsHold(QStringLiteral("the new invoice"), form(), kNewFormFields, run.studio.sql(),
                                         kNewFormColumns, {state->student.id, state->number, dateText(kLastDay)});
            if (wrong.isEmpty())
                wrong = controlsHold(QStringLiteral("the invoice's heading"), form(), kHeadingFields, run.studio.sql(),
                                     kHeadingColumns);
            return wrong;
        },
        [state](Run &) {
            return std::vector<Sql>{{kStudent, {state->student.id}},
                                    {kHeading},
                                    {kStudent, {state->student.id}},
                                    {kHighestInvoice},
                                    {kHighestCopy}};
        },
        false,
        [state](Run &) {
            // Reads the student's row once, where the list above has it twice. The number is bound
            // as an empty text, so RefIDLabel's column comes back empty, though both highest
            // numbers are still read.
            return std::vector<Sql>{
                {kNewFormColumns, {state->student.id, QString(), dateText(kLastDay)}, {}, nullptr, {}, kNewFormFields},
                {kHeadingColumns, {}, {}, nullptr, {}, kHeadingFields},
                {kHighestInvoice},
                {kHighestCopy}};
        },
        {},
        {designerForm<Ui::NewInvoiceWindowForm>("NewInvoiceWindow")},
    };
}

Operation storeNewInvoice()
{
    auto state = std::make_shared<Shown>();
    return {
        QStringLiteral("Store a new invoice"), Kind::Action, Grows::Not, 7,
        [state](Run &run) {
            ClientWindow *hub = hubOnStudent(run, &state->student);
            click(control<QPushButton>(hub, "InvNewBtt"));
            settle();
            activate(form());
            // Kept now, so that the check can find the stored row by it after the click.
            state->number = label("RefIDLabel");
            // Typed as the user types, field after field: leaving the unit
            // price works the line's sum and the total out.
            typeOver(control<QLineEdit>(form(), "DescriptionField"), QStringLiteral("Piano lessons"));
            // 4 at 45 makes 180, which the check below expects in the file as "$180.00".
            typeOver(control<QLineEdit>(form(), "QuantityField"), QStringLiteral("4"));
            typeOver(control<QLineEdit>(form(), "UnitPriceField"), QStringLiteral("45"));
            typeOver(control<QLineEdit>(form(), "DateDueField"), QStringLiteral("14-Jan-2025"));
            settle();
        },
        [](Run &) { click(control<QPushButton>(form(), "Storerbttn")); },
        [state](Run &run) {
            // The list must hold this one message and nothing else; a second message fails the
            // check just as a missing one does.
            if (run.dialogs.messages != QStringList{QStringLiteral("Record Stored")})
                return QStringLiteral("the store said [%1]").arg(run.dialogs.messages.join(QStringLiteral(" | ")));
            run.dialogs.messages.clear();
            const QString total = run.studio.sql().value(
                QStringLiteral("SELECT Total FROM InvoiceDB WHERE RefID = ? AND ClientID = ?"),
                {state->number, state->student.id});
            if (total != QStringLiteral("$180.00"))
                return QStringLiteral("invoice %1 holds the total \"%2\"").arg(state->number, total);
            return QString();
        },
        [state](Run &run) {
            // Worked out afresh, above every number stored at this point, so kInvoice matches no
            // row and the insert does not repeat state->number once that invoice is in the file.
            const QString number = nextInvoice(run.studio);
            // BEGIN IMMEDIATE takes the write lock at the start, so the look-up and the insert
            // fall in one transaction. The values follow the column order of kInsertInvoice: the
            // line's sum is the bare "180", the total carries "$" and cents, and UnitPrice4 gets a
            // single space.
            return std::vector<Sql>{{kStudent, {state->student.id}},
                                    {QStringLiteral("BEGIN IMMEDIATE")},
                                    {kInvoice, {number, state->student.id}},
                                    {kInsertInvoice,
                                     {number, state->student.id, state->student.lastName, "Piano lessons", "4", "45",
                                      "180", "", "", "", "", "", "", "", "", "", "", " ", "", "$180.00",
                                      "14-Jan-2025", "", "", "31-Dec-2024"}},
                                    {QStringLiteral("COMMIT")}};
        },
    };
}

} // namespace

// Each call makes both operations anew, each with a Shown of its own, so the student and number of
// one do not reach the other.
std::vector<Operation> invoiceOperations()
{
    return {openNewInvoice(), storeNewInvoice()};
}

} // namespace velmora::bench
