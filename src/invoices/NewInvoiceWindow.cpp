/*
 * Runs the form on which an invoice is made, viewed, stored, printed and written as a PDF. It
 * works in two modes, new and view, told apart by the window's title, which decides where closing
 * leads and in what order the messages come. Fields are tied to columns through one field map,
 * used alike for loading, storing, printing and spotting typing not stored. Sums follow the focus:
 * leaving an amount reworks its line and then the total, and storing or printing first moves the
 * focus so that the last field typed in is counted. Storing runs its checks in order and stops at
 * the first that fails. A new snapshot of the fields is taken after each fill or successful store,
 * and later typing is measured against it.
 */
#include "invoices/NewInvoiceWindow.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceWindow.h"
#include "invoices/InvoiceTable.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/PageGraphics.h"
#include "students/ClientTable.h"
#include "students/ShownStudent.h"
#include "students/StudentStore.h"
#include "ui_NewInvoiceWindow.h"

#include <QCloseEvent>
#include <QPrinter>

namespace velmora {

namespace {

// Parts the lines of the addresses made in setAddresses, which go to the labels and to the printed
// page alike.
const QChar kCR(13);

// More than captions: isNewMode compares the window's title with this one, so a title set anywhere
// else would change the mode.
const QString kNewTitle = QStringLiteral("New Invoice");
const QString kViewTitle = QStringLiteral("View Invoice");
const QString kNoTotal = QStringLiteral("the Total Box must contain a valid entry i.e $400");
const QString kStored = QStringLiteral("Record Stored");
const QString kCopying = QStringLiteral("Copying this paid invoice record to your Attendance and Payment page\n\n"
                                        " where it will be used to calculate your student's running account details");
const QString kPaid = QStringLiteral("Paid");

} // namespace

// The answer of startNewInvoice is not needed here: when the typing held may not go, the form
// still comes in front, with the old invoice on it.
void openNewInvoice(const QString &clientId)
{
    NewInvoiceWindow *form = NewInvoiceWindow::instance();
    form->startNewInvoice(clientId);
    form->showInFront();
}

// Brings the form in front whether or not the invoice could be shown. The invoice list closes
// itself only on true; on false it stays open behind a form that keeps what it held.
bool openInvoice(const QString &refId, const QString &clientId, const QString &rowId)
{
    NewInvoiceWindow *form = NewInvoiceWindow::instance();
    const bool shown = form->showInvoice(refId, clientId, rowId);
    form->showInFront();
    return shown;
}

NewInvoiceWindow::NewInvoiceWindow() : m_ui(std::make_unique<Ui::NewInvoiceWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = kNewTitle, .width = 618, .height = 621, .kind = WindowKind::Document, .minimiseButton = false});
    setCancelButton(m_ui->CancelButton);
    setFillColour(m_ui->Rectangle1, QColor(0xDF, 0xDF, 0xDF));
    setFillColour(m_ui->Rectangle2, QColor(0xFF, 0xFF, 0xFF));
    // The total is grey inside its frame, and the frame is drawn from the grey.
    QPalette grey = m_ui->TotalField->palette();
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        grey.setColor(role, QColor(0xC0, 0xC0, 0xC0));
    m_ui->TotalField->setPalette(grey);
    m_ui->PFDbttn->setStyleSheet(QStringLiteral("border: 2px outset #808080; background: #f0f0f0;"));

    QLineEdit *description[4] = {m_ui->DescriptionField, m_ui->DescriptFLD2, m_ui->DescriptFLD3,
                                 m_ui->DescriptFLD4};
    // The groups must stand in the order in which Lines declares them: quantities, unit prices,
    // sub totals, total. They share one type, so a swap would compile and give wrong sums.
    m_lines = {{m_ui->QuantityField, m_ui->QuantityField2, m_ui->QuantityField3, m_ui->QuantityField4},
               {m_ui->UnitPriceField, m_ui->UnitPriceField2, m_ui->UnitPriceField3, m_ui->UnitPriceField4},
               {m_ui->SubTotalField, m_ui->SubTotalField2, m_ui->SubTotalField3, m_ui->SubTotalField4},
               m_ui->TotalField};
    // Every field and its column, in the order the store writes them, and
    // what of its text the question about typing not stored sees.
    std::vector<FieldColumn> entries;
    // Fields are saved as OnLeave unless told otherwise; the two that name the row pass Key
    // instead.
    auto add = [&entries](QWidget *field, const QString &column, Typing typing, Saving saving = Saving::OnLeave) {
        entries.push_back({.field = field, .column = column, .saving = saving, .typing = typing});
    };
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::number(i + 1);
        description[i]->setAccessibleName("Description, line " + line);
        m_lines.quantity[i]->setAccessibleName("Quantity, line " + line);
        m_lines.unitPrice[i]->setAccessibleName("Unit Price, line " + line);
        m_lines.subTotal[i]->setAccessibleName("Sub Total, line " + line);
        // These three take part in the sums, so eventFilter must see them lose the focus. The
        // description does not, and is not watched.
        for (QLineEdit *field : {m_lines.quantity[i], m_lines.unitPrice[i], m_lines.subTotal[i]})
            field->installEventFilter(this);
        add(description[i], InvoiceTable::Description[i], Typing::Text);
        add(m_lines.quantity[i], InvoiceTable::Quantity[i], Typing::Trimmed);
        add(m_lines.unitPrice[i], InvoiceTable::UnitPrice[i], Typing::Amount);
        add(m_lines.subTotal[i], InvoiceTable::SubTotal[i], Typing::Amount);
    }
    add(m_ui->TotalField, InvoiceTable::Total, Typing::Amount);
    add(m_ui->DateDueField, InvoiceTable::DateDue, Typing::Text);
    add(m_ui->Paystatus, InvoiceTable::Paid, Typing::None);
    add(m_ui->Paydate, InvoiceTable::Paidate, Typing::Text);
    add(m_ui->DateStat, InvoiceTable::InvoiceDate, Typing::None);
    // The row's key: the store names the row by them.
    add(m_ui->ClientIDLabel, InvoiceTable::ClientID, Typing::None, Saving::Key);
    add(m_ui->RefIDLabel, InvoiceTable::RefID, Typing::Text, Saving::Key);
    // The list is moved into the map here, so a field added after this line would be neither
    // loaded nor stored.
    m_fields = FieldMap(std::move(entries));
    m_ui->TotalField->installEventFilter(this);
    // The form's last unit price starts with one blank (a form file keeps no lone blank).
    m_ui->UnitPriceField4->setText(QStringLiteral(" "));
    // A long street wraps inside its column rather than being cut at its edge.
    m_ui->Namelabel->setWordWrap(true);
    m_ui->BillNameLabel->setWordWrap(true);
    m_ui->StaticText9->setBuddy(m_ui->DateDueField);
    m_ui->StaticText10->setBuddy(m_ui->TotalField);
    m_ui->StaticText13->setBuddy(m_ui->Paydate);
    m_ui->StaticText14->setBuddy(m_ui->Paystatus);
    m_ui->HeadingName->setAccessibleName(QStringLiteral("Your name"));
    m_ui->HeadingAddress->setAccessibleName(QStringLiteral("Your address"));
    m_ui->HeadingPhone->setAccessibleName(QStringLiteral("Business numbers and details"));
    m_heading = std::make_unique<InvoiceHeading>(m_ui->HeadingName, m_ui->HeadingAddress, m_ui->HeadingPhone);

    connect(m_ui->Storerbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Storerbttn_Action);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &NewInvoiceWindow::CancelButton_Action);
    connect(m_ui->Invlistbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Invlistbttn_Action);
    connect(m_ui->Helpbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Helpbttn_Action);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &NewInvoiceWindow::PushButton2_Action);
    connect(m_ui->PushButton4, &QPushButton::clicked, this, &NewInvoiceWindow::PushButton4_Action);
    connect(m_ui->PrintGrphbttn, &QPushButton::clicked, this, &NewInvoiceWindow::PrintGrphbttn_Action);
    connect(m_ui->PFDbttn, &QPushButton::clicked, this, &NewInvoiceWindow::PFDbttn_Action);
    connect(m_ui->HeadingName, &QLineEdit::textChanged, this, &NewInvoiceWindow::HeadingName_TextChange);
    connect(m_ui->HeadingPhone, &QTextEdit::textChanged, this, &NewInvoiceWindow::HeadingPhone_TextChange);
    connect(m_ui->HeadingAddress, &QTextEdit::textChanged, this, &NewInvoiceWindow::HeadingAddress_TextChange);
    // Taken last, so that the form as just built, with its lone blank in the fourth unit price,
    // counts as holding no typing.
    markStored();
}

NewInvoiceWindow::~NewInvoiceWindow() = default;

// ---- Opening, activation and the heading ----

void NewInvoiceWindow::Event_Open()
{
    AcceptableNumber = true;
    m_heading->load();
    m_heading->whiteName();
    show();
}

void NewInvoiceWindow::Event_Activate()
{
    m_heading->whiteName();
}

void NewInvoiceWindow::Event_Restore()
{
    m_heading->whiteName();
}

bool NewInvoiceWindow::event(QEvent *event)
{
    // A state change also comes when the window is maximised, so Event_Restore runs then too; a
    // change to minimised is left out. Both events still go on to the base class.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        Event_Restore();
    return Window::event(event);
}

void NewInvoiceWindow::HeadingName_TextChange()
{
    m_heading->edited();
}

void NewInvoiceWindow::HeadingPhone_TextChange()
{
    m_heading->edited();
}

void NewInvoiceWindow::HeadingAddress_TextChange()
{
    m_heading->edited();
}

// ---- The two modes ----

bool NewInvoiceWindow::isNewMode() const
{
    // The title is the mode's one record. startNewInvoice and showInvoice set it; store() leaves
    // it, so a new invoice just stored is still in new mode and Cancel leads back to the student's
    // page.
    return windowTitle().compare(kNewTitle, Qt::CaseInsensitive) == 0;
}

// Builds both addresses from the student's record, in one layout for a stored invoice and another
// for a new one. For Ann Lee, 5 Elm St, Kew, a stored invoice gives "Ann Lee", "5 Elm St, Kew",
// the city and the zip on four lines; a new one gives "5 Elm St Kew" and puts city and zip
// together, three lines in all. The billing address has four lines in both.
void NewInvoiceWindow::setAddresses(const QString &clientId, bool storedInvoice)
{
    // Emptied before the read, so a student who cannot be read leaves blank addresses, not those
    // of the student shown before.
    m_studentAddress.clear();
    m_billingAddress.clear();
    if (auto student = StudentStore::read(clientId); student && !student->eof()) {
        auto f = [&](const QString &column) { return student->field(column); };
        if (storedInvoice) {
            m_studentAddress = f(ClientTable::FirstName) + ' ' + f(ClientTable::LastName) + kCR + f(ClientTable::StreetName) + ", " + f(ClientTable::Suburb)
                               + kCR + f(ClientTable::City) + kCR + f(ClientTable::Zip);
            m_billingAddress = f(ClientTable::BillFirstName) + ' ' + f(ClientTable::BillLastName) + kCR + f(ClientTable::BillStreetName) + ", "
                               + f(ClientTable::BillSuburb) + kCR + f(ClientTable::BillCity) + kCR + f(ClientTable::BillZip);
        } else {
            m_studentAddress = f(ClientTable::FirstName) + ' ' + f(ClientTable::LastName) + kCR + f(ClientTable::StreetName) + ' ' + f(ClientTable::Suburb)
                               + kCR + f(ClientTable::City) + ' ' + f(ClientTable::Zip);
            m_billingAddress = f(ClientTable::BillFirstName) + ' ' + f(ClientTable::BillLastName) + kCR + f(ClientTable::BillStreetName) + "  "
                               + f(ClientTable::BillSuburb) + kCR + f(ClientTable::BillCity) + kCR + f(ClientTable::BillZip);
        }
    }
    setLabelText(m_ui->Namelabel, m_studentAddress);
    setLabelText(m_ui->BillNameLabel, m_billingAddress);
}

// Turns the form to a new invoice for the student, or returns false with nothing changed when the
// typing it holds may not go. The item lines and the total are not cleared here; the number,
// dates, pay status and addresses are set afresh.
bool NewInvoiceWindow::startNewInvoice(const QString &clientId)
{
    if (!typingMayGo())
        return false;
    setWindowTitle(kNewTitle);
    m_ui->Storerbttn->setText(QStringLiteral("Store"));
    m_ui->ClientIDLabel->setText(clientId);
    setAddresses(clientId, false);
    m_ui->DateStat->setText(dateText(Clock::current().today()));
    // An empty number is told but does not stop the form from opening; store() refuses the invoice
    // later for want of one.
    const QString number = InvoiceStore::nextInvoiceNumber();
    if (number.isEmpty())
        Dialogs::current().message(QStringLiteral("The next invoice number could not be read from the database."));
    m_ui->RefIDLabel->setText(number);
    // Forgets the row of the invoice shown before, so that its id is not handed to the store
    // together with the new number.
    m_rowId.clear();
    // A new invoice starts unpaid: the last one's payment must not go with it.
    m_ui->Paystatus->clear();
    m_ui->Paydate->clear();
    m_ui->DateDueField->clear();
    // Comes after the fields are filled, so the number and dates set by the program do not raise
    // the question about typing not stored.
    markStored();
    return true;
}

// Reads the invoice before asking about typing, so one that cannot be found returns false with no
// question put and no field touched. False also means that the user's typing stays.
bool NewInvoiceWindow::showInvoice(const QString &refId, const QString &studentId, const QString &rowId)
{
    // By its row, its student and its number: a file another tool wrote may
    // give two invoices the same number.
    auto row = InvoiceStore::readInvoice(refId, studentId, rowId);
    if (!row || row->eof())
        return false;
    if (!typingMayGo())
        return false;
    setWindowTitle(kViewTitle);
    m_ui->Storerbttn->setText(QStringLiteral("Store Invoice"));
    m_fields.load(*row);
    // Kept for store(), which must write back to this row even if another invoice has the same
    // number.
    m_rowId = QString::number(row->rowId());
    // The addresses follow the client id in the row itself, which is also the one the form now
    // shows.
    setAddresses(row->field(InvoiceTable::ClientID), true);
    m_heading->load();
    markStored();
    return true;
}

// ---- Typing not stored ----

void NewInvoiceWindow::markStored()
{
    m_stored = m_fields.snapshot();
}

// Compares contents and keeps no "changed" flag, so text altered and then put back raises no
// question.
bool NewInvoiceWindow::hasUnstoredTyping() const
{
    return m_fields.snapshot() != m_stored;
}

bool NewInvoiceWindow::typingMayGo()
{
    if (!hasUnstoredTyping())
        return true;
    // The number is the one still on the form, that of the invoice about to go, since callers ask
    // before they fill in the next one.
    const QString number = m_ui->RefIDLabel->text();
    return storeBeforeGoing("Invoice " + number + " has not been stored. Store it before it goes?",
                            [this] { return store(); });
}

bool NewInvoiceWindow::mayLeave()
{
    // The invoice is asked about first; if it must stay, the heading is not asked about at all.
    return typingMayGo() && m_heading->mayGo();
}

void NewInvoiceWindow::CancelButton_Action()
{
    // A stored invoice was opened from the invoice list: back to a fresh list.
    const bool toHub = isNewMode();
    // The mode was read above because the form may not be touched once this succeeds. A refused
    // close leaves the form open and no other page comes in front.
    if (!close())
        return;
    // The form is gone from here on.
    if (toHub)
        shownStudent().present();
    else
        openInvoiceList();
}

void NewInvoiceWindow::closeEvent(QCloseEvent *event)
{
    // The window system's close (its close box, Alt+F4) is taken as "Close":
    // the same question, and back to the page it leads to. The program's own
    // closes (the buttons, the quit) close the form as they are.
    if (event->spontaneous()) {
        event->ignore();
        // Queued, so the button's action runs after this event has been dealt with and not from
        // inside it. Its own close() is not spontaneous, so it passes to the base class below and
        // does not come round again.
        QMetaObject::invokeMethod(this, &NewInvoiceWindow::CancelButton_Action, Qt::QueuedConnection);
        return;
    }
    Window::closeEvent(event);
}

// Leads to the invoice list in both modes, unlike Cancel, which takes a new invoice back to the
// student's page.
void NewInvoiceWindow::Invlistbttn_Action()
{
    if (!close())
        return;
    openInvoiceList();
}

void NewInvoiceWindow::Helpbttn_Action()
{
    App().CallerWIndow = CallerNewInvoice;
    showHelpWindow();
}

// ---- Dates ----

QString NewInvoiceWindow::CheckDate(const QString &text)
{
    // The namespace is needed: inside the class the plain name finds this one-argument member. The
    // verdict lands in Valid, which the paid date's check shares, so it must be read before the
    // next check runs.
    return velmora::CheckDate(text, Valid, DateCheck::InvoiceDueDate);
}

QString NewInvoiceWindow::CheckDatePaid(const QString &text)
{
    return velmora::CheckDate(text, Valid, DateCheck::InvoicePaidDate);
}

void NewInvoiceWindow::PushButton2_Action()
{
    m_ui->DateDueField->setText(dateText(Clock::current().today()));
}

void NewInvoiceWindow::PushButton4_Action()
{
    // Fills in the date alone. The status turns to "Paid" in store(), once the date has passed its
    // check.
    m_ui->Paydate->setText(dateText(Clock::current().today()));
}

// ---- Sums ----

bool NewInvoiceWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut || type == QEvent::FocusIn) {
        // A menu opened over a field is no leaving.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window and back is no leaving either, so a half-typed amount is not
        // reworked meanwhile.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_ui->TotalField) {
                if (type == QEvent::FocusIn)
                    TotalField_GotFocus();
                else
                    TotalField_LostFocus();
            } else if (type == QEvent::FocusOut) {
                for (int i = 0; i < 4; ++i) {
                    if (watched == m_lines.quantity[i])
                        QuantityField_LostFocus(i + 1);
                    else if (watched == m_lines.unitPrice[i])
                        UnitPriceField_LostFocus(i + 1);
                    else if (watched == m_lines.subTotal[i])
                        SubTotalField_LostFocus(i + 1);
                }
            }
        }
    }
    // The event is passed on, not swallowed, so the field still does its own work on gaining or
    // losing the focus.
    return Window::eventFilter(watched, event);
}

void NewInvoiceWindow::QuantityField_LostFocus(int line)
{
    // The line comes before the total, which is summed from the sub total fields. With quantity 3
    // and price "$12.50" the price loses its "$", the sub total becomes 3750 cents, and only then
    // does the total take it in.
    m_lines.workOutLine(line);
    m_lines.workOutTotal();
}

void NewInvoiceWindow::UnitPriceField_LostFocus(int line)
{
    m_lines.workOutLine(line);
    m_lines.workOutTotal();
}

void NewInvoiceWindow::SubTotalField_LostFocus(int line)
{
    // The line is not multiplied out again here, or a sub total typed by hand would be overwritten
    // the moment it was left. It stands until that line's quantity or price is left.
    m_lines.cleanSubTotal(line);
    m_lines.workOutTotal();
}

void NewInvoiceWindow::TotalField_GotFocus()
{
    // Refreshed on entry, so the user starts from the current sum. With the four sub totals blank,
    // a total typed earlier stays.
    m_lines.workOutTotal();
}

void NewInvoiceWindow::TotalField_LostFocus()
{
    m_lines.maskTotal();
}

// Makes the total agree with the sub totals, and tells why when it cannot. A total typed over
// existing sub totals gives way: with sub totals 10 and 20, a typed 25 becomes 30.
bool NewInvoiceWindow::bringSumsUpToDate()
{
    const QString problem = m_lines.bringUpToDate();
    if (problem.isEmpty())
        return true;
    Dialogs::current().message(problem);
    return false;
}

// ---- Storing ----

void NewInvoiceWindow::Storerbttn_Action()
{
    store();
}

// Checks the form and writes it to the database; false means that the invoice was not stored. The
// checks tidy the fields as they go, so a refused store can still leave the total or a date
// rewritten on the form.
bool NewInvoiceWindow::store()
{
    // Takes the focus from the field being typed in, so that its handler works out the line.
    // bringSumsUpToDate adds up the sub totals as they stand and does not multiply, so without
    // this a quantity just changed could be stored beside its old sub total.
    m_ui->HeadingName->setFocus(Qt::OtherFocusReason);
    // A heading the database refused before is tried again with the invoice.
    m_heading->writeIfPending();
    if (!bringSumsUpToDate())
        return false;
    // Tested after the sums, which may just have filled the total. It is still blank when there
    // are no sub totals and none was typed by hand.
    if (m_ui->TotalField->text().trimmed().isEmpty()) {
        Dialogs::current().message(kNoTotal);
        return false;
    }
    // What the check gives back goes into the field even when the date is refused. The due date is
    // checked even when blank, whereas a blank paid date skips its check.
    m_ui->DateDueField->setText(CheckDate(m_ui->DateDueField->text()));
    if (!Valid)
        return false;
    // "Paid" goes only with a paid date that passed its check.
    if (!m_ui->Paydate->text().isEmpty()) {
        m_ui->Paydate->setText(CheckDatePaid(m_ui->Paydate->text()));
        if (!Valid) {
            m_ui->Paydate->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!AcceptableNumber)
        return false;
    const QString refId = m_ui->RefIDLabel->text();
    // Happens when the next number could not be read as the form was opened.
    if (refId.isEmpty()) {
        Dialogs::current().message(QStringLiteral("The invoice has no number, so it was not stored."));
        return false;
    }
    // Read after the check, so the status, the columns and the payment all rest on the date as the
    // check left it.
    const QString paidDate = m_ui->Paydate->text();
    // Only towards "Paid": an erased paid date keeps the status, as the
    // ledger keeps the copy of the payment.
    if (!paidDate.isEmpty())
        m_ui->Paystatus->setText(kPaid);

    InvoiceStore::Invoice invoice;
    invoice.rowId = m_rowId;
    invoice.refId = refId;
    invoice.clientId = m_ui->ClientIDLabel->text();
    // A student who cannot be read does not stop the store; the last name is then left unset.
    if (auto student = StudentStore::read(invoice.clientId); student && !student->eof())
        invoice.lastName = student->field(ClientTable::LastName);
    // Gathered only now, after the total, both dates and the status have their final text;
    // earlier, the row would get the values from before the checks.
    invoice.columns = m_fields.stored();
    invoice.paidDate = paidDate;
    // The payment's amount goes without the "$" that the total field shows.
    invoice.amount = money::withoutDollar(m_ui->TotalField->text());

    const InvoiceStore::Stored result = InvoiceStore::store(invoice);
    if (result == InvoiceStore::Stored::Failed) {
        // The snapshot is not renewed on this path, so the typing still counts as not stored and
        // leaving the form asks again.
        Dialogs::current().message(
            QStringLiteral("The invoice could not be stored in the database; the form keeps what was typed."));
        return false;
    }
    // Taken back from the invoice after the store, so that pressing Store again on this form names
    // the row as it is now known.
    m_rowId = invoice.rowId;
    markStored();
    const bool copied = result == InvoiceStore::Stored::WithNewCopy;
    // Both modes tell the same two things, in opposite order. The copying notice comes only when
    // this store made a new ledger copy, so storing a paid invoice again does not repeat it.
    if (isNewMode()) {
        Dialogs::current().message(kStored);
        if (copied)
            Dialogs::current().message(kCopying);
    } else {
        if (copied)
            Dialogs::current().message(kCopying);
        Dialogs::current().message(kStored);
    }
    return true;
}

// ---- The page: print and PDF ----

InvoicePageTexts NewInvoiceWindow::pageTexts() const
{
    // Takes the texts from the form and not from the database, so typing not yet stored is printed
    // too. The total must be settled by finishTotal first, as nothing is summed here.
    InvoicePageTexts t;
    t.headingName = m_ui->HeadingName->text();
    t.headingAddress = m_ui->HeadingAddress->toPlainText();
    t.headingPhone = m_ui->HeadingPhone->toPlainText();
    t.billingCaption = m_ui->BillAddStatic->text();
    // The addresses come from the members set in setAddresses, with their line breaks, not from
    // the labels.
    t.studentAddress = m_studentAddress;
    t.billingAddress = m_billingAddress;
    t.clientId = m_fields.text(InvoiceTable::ClientID);
    t.refId = m_fields.text(InvoiceTable::RefID);
    t.invoiceDate = m_fields.text(InvoiceTable::InvoiceDate);
    for (int i = 0; i < 4; ++i) {
        t.description[i] = m_fields.text(InvoiceTable::Description[i]);
        t.quantity[i] = m_fields.text(InvoiceTable::Quantity[i]);
        t.unitPrice[i] = m_fields.text(InvoiceTable::UnitPrice[i]);
        t.subTotal[i] = m_fields.text(InvoiceTable::SubTotal[i]);
    }
    t.dateDue = m_fields.text(InvoiceTable::DateDue);
    t.total = m_fields.text(InvoiceTable::Total);
    t.paidDate = m_fields.text(InvoiceTable::Paidate);
    // Paid only with a paid date that names a day; drawing the page tells nothing.
    t.paid = dateFromText(t.paidDate).has_value();
    return t;
}

bool NewInvoiceWindow::finishTotal()
{
    // Through the total to the pay status: the field the caret was in is
    // left first (a sub total left works the total out), then the total is
    // summed and given its money form, however the button was reached.
    m_ui->TotalField->setFocus(Qt::OtherFocusReason);
    // Leaving the total is what gives it its money form, so the focus has to move on from it.
    m_ui->Paystatus->setFocus(Qt::OtherFocusReason);
    // Where no focus events come (the window is not active), the same
    // steps, worked out on the fields as they stand.
    return bringSumsUpToDate();
}

void NewInvoiceWindow::PrintGrphbttn_Action()
{
    // A page whose sums could not be made would print a wrong total.
    if (!finishTotal())
        return;
    QPrinter printer;
    // Nothing is stored by printing. When no printer is chosen the page is skipped and the
    // heading's name is still whitened below.
    if (Dialogs::current().choosePrinter(printer)) {
        m_heading->greyName();
        PrinterGraphics page(printer);
        // A printer can be chosen and still fail to start a page, so this is asked before anything
        // is drawn.
        if (page.isActive())
            drawInvoicePage(page, pageTexts());
        else
            Dialogs::current().message(QStringLiteral("The invoice could not be printed on that printer."));
    }
    m_heading->whiteName();
}

void NewInvoiceWindow::PFDbttn_Action()
{
    if (!finishTotal())
        return;
    const QString path = choosePdfPath();
    // With an empty path no PDF is written.
    if (!path.isEmpty()) {
        m_heading->greyName();
        writeInvoicePdf(pageTexts(), path, m_ui->allExamplesProgressIndicator);
    }
    // Undoes greyName after the PDF, and runs when no path was chosen as well, so both ways out
    // leave the name white.
    m_heading->whiteName();
}

} // namespace velmora
