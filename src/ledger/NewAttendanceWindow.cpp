/*
 * Adds a ledger row or edits one through a single form. openNew and openEdit set the store
 * button's caption and take a snapshot of the fields, which mayLeave later compares with the
 * fields to find typing not yet stored. Both the store button and the question on closing end in
 * storeEntry, which tidies the amounts, checks the date and then the two amounts, and writes
 * through LedgerStore once they have passed. After a write, a ledger page that is open reads its
 * rows again. m_letGo lets a stored or cancelled form close unasked.
 */
#include "ledger/NewAttendanceWindow.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "ledger/AttendanceWindow.h"
#include "ledger/LedgerMoney.h"
#include "ledger/LedgerTable.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui_NewAttendanceWindow.h"

#include <QEvent>

namespace velmora {

namespace {

const QString kNewRecord = QStringLiteral("New Record");
const QString kSaveEdits = QStringLiteral("Save Edits");

// Takes off one dollar sign at the very start: "$30" becomes "30", but " $30" stays as it is and
// "$$30" keeps its second sign. Text without one is not set again.
void dropLeadingDollar(QLineEdit *field)
{
    if (field->text().startsWith(QLatin1Char('$')))
        field->setText(field->text().mid(1));
}

// Whether a kept amount ("12.50", "12.500") is whole cents: no digit past
// the hundredths but 0, so the totals add it up as it was typed.
bool inWholeCents(const QString &kept)
{
    const qsizetype point = kept.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    // Starts past the point and two digits. In "12.500" the point is at 2, so the check begins at
    // 5 and finds a 0; "12.505" fails there. "12.5" has only 4 characters, so the loop never runs
    // and the amount passes.
    for (qsizetype i = point + 3; i < kept.size(); ++i)
        if (kept[i] != QLatin1Char('0'))
            return false;
    return true;
}

// The form's task, as its store button names it.
bool says(const QPushButton *button, const QString &task)
{
    return button->text().compare(task, Qt::CaseInsensitive) == 0;
}

} // namespace

NewAttendanceWindow::NewAttendanceWindow() : m_ui(std::make_unique<Ui::NewAttendanceWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("New Attendance/Payment Record"),
           .width = 648,
           .height = 367,
           .kind = WindowKind::MovableModal,
           .modal = true});
    // The comments hide their selection while another control has the focus.
    QPalette comments = m_ui->CommentsField->palette();
    comments.setColor(QPalette::Inactive, QPalette::Highlight, comments.color(QPalette::Inactive, QPalette::Base));
    comments.setColor(QPalette::Inactive, QPalette::HighlightedText, comments.color(QPalette::Inactive, QPalette::Text));
    m_ui->CommentsField->setPalette(comments);
    // The student and the number are the form's own, never typed; "$30"
    // typed over 30 is no change.
    m_fields = FieldMap{
        {.field = m_ui->ClientIDField, .column = LedgerTable::ClientID, .typing = Typing::None},
        {.field = m_ui->PaymentDateField, .column = LedgerTable::Date},
        {.field = m_ui->Debitfld, .column = LedgerTable::Attndxtr1, .typing = Typing::Amount},
        {.field = m_ui->AmountPaidField, .column = LedgerTable::Amount, .typing = Typing::Amount},
        {.field = m_ui->MethodField, .column = LedgerTable::Method},
        {.field = m_ui->ShowField, .column = LedgerTable::Show},
        {.field = m_ui->RefIDfld, .column = LedgerTable::RefID, .typing = Typing::None},
        {.field = m_ui->CommentsField, .column = LedgerTable::Comments},
    };

    connect(m_ui->EnterRecordButton, &QPushButton::clicked, this, &NewAttendanceWindow::EnterRecordButton_Action);
    connect(m_ui->ClearFormButton, &QPushButton::clicked, this, &NewAttendanceWindow::ClearFormButton_Action);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &NewAttendanceWindow::CancelButton_Action);
    setDefaultButton(m_ui->EnterRecordButton);
    setCancelButton(m_ui->CancelButton);
    // The focus leaving either amount reaches eventFilter, which is where the lost-focus handlers
    // are called.
    m_ui->AmountPaidField->installEventFilter(this);
    m_ui->Debitfld->installEventFilter(this);
}

NewAttendanceWindow::~NewAttendanceWindow() = default;

NewAttendanceWindow *NewAttendanceWindow::openNew()
{
    NewAttendanceWindow *form = instance();
    form->m_ui->EnterRecordButton->setText(kNewRecord);
    form->m_opened = form->m_fields.snapshot();
    form->showInFront();
    return form;
}

NewAttendanceWindow *NewAttendanceWindow::openEdit(const LedgerStore::Row &row)
{
    NewAttendanceWindow *form = instance();
    Ui::NewAttendanceWindowForm &ui = *form->m_ui;
    // This caption is what later makes storeEntry update the row instead of inserting one, and
    // mayLeave name the entry in its question.
    ui.EnterRecordButton->setText(kSaveEdits);
    form->setWindowTitle(QStringLiteral("Edit Attendance/Payment Record"));
    ui.NewPaymentLabel->setText(QStringLiteral("Edit Payment or Attendance Record"));
    form->m_fields.load([&row](const QString &column) { return row.value(column); });
    form->m_shown = row;
    // Taken after the load, so the row's own values are the starting state and do not count as
    // typing.
    form->m_opened = form->m_fields.snapshot();
    form->showInFront();
    return form;
}

void NewAttendanceWindow::Event_Open()
{
    m_ui->PaymentDateField->setFocus();
    // The form belongs to the ledger page's student, whoever the hub shows.
    if (const AttendanceWindow *ledger = AttendanceWindow::ifOpen()) {
        // With no ledger page open, the label and the student's number keep what they held.
        m_ui->AttendanceLabel->setText(ledger->studentName());
        m_clientId = ledger->clientId();
    }
    m_ui->PaymentDateField->setText(dateText(Clock::current().today()));
    m_ui->ClientIDField->setText(m_clientId);
}

bool NewAttendanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the field does. It is still passed on to the base class, so
    // the field can finish its own handling of the lost focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ui->AmountPaidField)
            AmountPaidField_LostFocus();
        else if (watched == m_ui->Debitfld)
            Debitfld_LostFocus();
    }
    return Window::eventFilter(watched, event);
}

void NewAttendanceWindow::AmountPaidField_LostFocus()
{
    dropLeadingDollar(m_ui->AmountPaidField);
}

void NewAttendanceWindow::Debitfld_LostFocus()
{
    dropLeadingDollar(m_ui->Debitfld);
}

QString NewAttendanceWindow::CheckDate(const QString &text)
{
    // The qualifier picks the free function; the plain name would find this member instead. Valid
    // is handed over to be set, and storeEntry reads it straight after the call.
    return velmora::CheckDate(text, Valid, DateCheck::LedgerEntry);
}

// Runs three checks in order: a number, small enough to add up, whole cents. A refusal leaves the
// typing in the field and puts the focus there for correction.
bool NewAttendanceWindow::takeAmount(QLineEdit *field, const QString &name)
{
    const auto amount = ledger::storedAmount(field->text());
    if (!amount) {
        Dialogs::current().message("The " + name + " must be a number, such as 40 or 12.50.");
        field->setFocus();
        return false;
    }
    if (!ledger::summable(*amount)) {
        Dialogs::current().message("The " + name + " is more than the ledger can add up exactly; it must be at "
                                   "most " + money::totalText(money::kMostCents) + ".");
        field->setFocus();
        return false;
    }
    // Tested on the ledger's form of the amount, not on the raw typing.
    if (!inWholeCents(*amount)) {
        Dialogs::current().message("The " + name + " must be in whole cents, such as 40 or 12.50.");
        field->setFocus();
        return false;
    }
    // typedRow reads the fields, so the ledger's form of the amount has to be in place before the
    // row is built.
    field->setText(*amount);
    return true;
}

LedgerStore::Row NewAttendanceWindow::typedRow() const
{
    LedgerStore::Row row;
    // Copies each mapped field under its column, the student's included, so the assignments after
    // the loop must stay behind it to win.
    for (const FieldColumn &entry : m_fields.entries())
        row.setValue(entry.column, FieldMap::value(entry));
    // The student the form was opened for, whatever its field shows; a row
    // made by hand comes from no invoice.
    row.clientId = m_clientId;
    row.invoice.clear();
    return row;
}

void NewAttendanceWindow::EnterRecordButton_Action()
{
    if (!storeEntry())
        return;
    // The stored fields can still differ from m_opened, so without this flag mayLeave would take
    // them for typing not yet stored.
    m_letGo = true;
    close();
}

bool NewAttendanceWindow::storeEntry()
{
    // The amount being typed, and the credit, lose a leading "$" first.
    dropLeadingDollar(m_ui->AmountPaidField);
    dropLeadingDollar(m_ui->Debitfld);
    // If an amount has the focus, this runs its lost-focus handler, which finds the dollar sign
    // already gone. A refused amount below moves the focus on to its own field.
    m_ui->MethodField->setFocus();

    const QString date = CheckDate(m_ui->PaymentDateField->text());
    // Written back before Valid is looked at, so the field shows the text the check returned even
    // when the date is refused.
    m_ui->PaymentDateField->setText(date);
    if (!Valid)
        return false;
    // The debit is not checked until the credit has passed, so the user gets one message at a
    // time. Nothing has been written up to this point.
    if (!takeAmount(m_ui->AmountPaidField, QStringLiteral("credit"))
        || !takeAmount(m_ui->Debitfld, QStringLiteral("debit")))
        return false;

    const bool editing = says(m_ui->EnterRecordButton, kSaveEdits);
    const bool adding = says(m_ui->EnterRecordButton, kNewRecord);
    if (adding) {
        // An empty result means that no row was added.
        if (LedgerStore::insert(typedRow()).isEmpty()) {
            Dialogs::current().message(QStringLiteral("The entry could not be saved to the database; the form keeps it."));
            return false;
        }
    } else if (editing) {
        switch (LedgerStore::update(m_shown, typedRow())) {
        case LedgerStore::Write::Written:
            break;
        case LedgerStore::Write::NoRow:
            // Another page changed the entry (or removed it) since the list
            // was read: nothing is written over it; the form keeps the typing.
            if (AttendanceWindow *ledger = AttendanceWindow::ifOpen())
                ledger->readAgainAfterAChange();
            return false;
        case LedgerStore::Write::Failed:
            Dialogs::current().message(
                QStringLiteral("The changes could not be saved to the database; the form keeps them."));
            return false;
        }
    }

    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen()) {
        // Selects the last row of the list, index 2 of three rows. When reloadRows returns false
        // the selection is left alone.
        if (ledger->reloadRows())
            ledger->setListIndex(ledger->listCount() - 1);
        ledger->repaint();
    }
    return true;
}

void NewAttendanceWindow::ClearFormButton_Action()
{
    // m_opened is not taken again, so emptying a field that was filled at the start counts as a
    // change, and mayLeave will ask about it.
    for (QLineEdit *field : {m_ui->PaymentDateField, m_ui->MethodField, m_ui->AmountPaidField, m_ui->ShowField})
        field->clear();
    m_ui->CommentsField->clear();
}

void NewAttendanceWindow::CancelButton_Action()
{
    // Cancel (and Escape) throw the typing away without a question.
    m_letGo = true;
    close();
}

bool NewAttendanceWindow::mayLeave()
{
    // The window system's close box and Alt+F4 ask about typing not stored,
    // as the invoice form does; a form left as it opened goes at once.
    if (m_letGo || m_fields.snapshot() == m_opened)
        return true;
    const QString question =
        says(m_ui->EnterRecordButton, kSaveEdits) ? "The changes to entry " + m_shown.refId + " have not been stored. Store them before they go?"
                : QStringLiteral("This entry has not been stored. Store it before it goes?");
    // Storing from the question runs the same checks and the same write as the button.
    return storeBeforeGoing(question, [this] { return storeEntry(); });
}

void NewAttendanceWindow::Event_Close()
{
    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen()) {
        ledger->repaint();
        ledger->activateWindow();
    }
}

} // namespace velmora
