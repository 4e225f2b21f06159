#include "students/BillingDetails.h"

#include "common/Application.h"
#include "common/Colours.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/AttendanceWindow.h"
#include "platform/Clock.h"
#include "students/ClientTable.h"
#include "students/ShownStudent.h"
#include "students/StudentFields.h"
#include "students/StudentStore.h"
#include "ui_BillingDetails.h"

#include <QLocale>

namespace velmora {

BillingDetails::BillingDetails() : m_ui(std::make_unique<Ui::BillingDetailsForm>())
{
    m_ui->setupUi(content());
    // A movable modal window without close box: "Save and Close" is the way out.
    setUp({.title = QStringLiteral("Billing  Details"),
           .width = 616,
           .height = 502,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .fieldLook = kHelpAreaPurple});

    // The comments box hides its selection while another control has the focus.
    QPalette comments = m_ui->CommentsField->palette();
    comments.setColor(QPalette::Inactive, QPalette::Highlight, comments.color(QPalette::Inactive, QPalette::Base));
    comments.setColor(QPalette::Inactive, QPalette::HighlightedText, comments.color(QPalette::Inactive, QPalette::Text));
    m_ui->CommentsField->setPalette(comments);

    // The date line shows the day the page was opened on.
    m_ui->StaticText21->setText(QLocale().toString(Clock::current().today(), QLocale::LongFormat));

    // The billing contact in the order it loads; the number names the row.
    // The student's name line is for orientation only: nothing keeps an edit of it.
    m_fields = FieldMap{
        {m_ui->IDField, ClientTable::ClientID, Cleaning::AsTyped, Saving::Never},
        {m_ui->BillFirstnamefld, ClientTable::BillFirstName},
        {m_ui->BillLastnameFld, ClientTable::BillLastName},
        {m_ui->StreetNameField, ClientTable::BillStreetName},
        {m_ui->SuburbField, ClientTable::BillSuburb},
        {m_ui->ZipField, ClientTable::BillZip},
        {m_ui->CityField, ClientTable::BillCity},
        {m_ui->EMailField, ClientTable::BillEMail, Cleaning::Trimmed},
        {m_ui->FaxField, ClientTable::BillFax, Cleaning::Trimmed},
        {m_ui->PhoneHomeField, ClientTable::BillPhoneHome},
        {m_ui->PhoneWorkField, ClientTable::BillPhoneWork},
        {m_ui->CommentsField, ClientTable::BillComments},
    };
    m_fields.watchWith(m_watcher, [this](QWidget *field) { leaveField(field); });

    // The field being edited saves first, whether or not the click took the
    // focus: it is among the edits the action writes before anything closes.
    connect(m_ui->CloseButton1, &QPushButton::clicked, this, &BillingDetails::CloseButton1_Action);
}

BillingDetails::~BillingDetails() = default;

void BillingDetails::Event_Open()
{
    const ShownStudent &student = shownStudent();
    // A long name shows from its start, as on the Student Details page.
    setFieldText(m_ui->Clientnametxt, student.firstName() + QLatin1Char(' ') + student.lastName());
    // The row is the one the page was opened for, whatever the hub shows later.
    m_rowId = student.shownRow().rowId;
    auto stored = StudentStore::read(student.shownRow());
    if (!stored || stored->eof())
        return; // a student not stored: every field stays empty
    // Showing the stored contact is not an edit: TextChanged stays as it is.
    const FieldWatcher::Loading loading(m_watcher);
    m_fields.load(*stored);
}

bool BillingDetails::mayLeave()
{
    // Without a connection nothing can be stored anywhere: holding the page
    // would only trap the user.
    return !Vlrdatabase5 || m_watcher.saveUnsaved();
}

void BillingDetails::Event_Close()
{
    // However the page closes (the program may be quitting), the field being
    // edited, and any whose write failed, keep what was typed.
    leaveFocusedField();
    m_watcher.saveUnsaved();
}

// ---- Saving a field when it is left ----

void BillingDetails::leaveFocusedField()
{
    m_watcher.leaveFocused();
}

void BillingDetails::leaveField(QWidget *field)
{
    const FieldColumn *entry = m_fields.find(field);
    // The row is the one the page was opened for, whatever the hub shows now;
    // an empty number names no student.
    const QString clientId = m_ui->IDField->text();
    if (!entry)
        return;
    if (clientId.isEmpty()) {
        m_watcher.setUnsaved(field, false); // no student row to keep it in, now or later
        return;
    }
    keepStudentField(m_watcher, *entry, StudentRow(clientId, m_rowId), FieldMap::value(*entry));
}

void BillingDetails::BillFirstnamefld_LostFocus()
{
    leaveField(m_ui->BillFirstnamefld);
}

void BillingDetails::BillLastnameFld_LostFocus()
{
    leaveField(m_ui->BillLastnameFld);
}

void BillingDetails::StreetNameField_LostFocus()
{
    leaveField(m_ui->StreetNameField);
}

void BillingDetails::SuburbField_LostFocus()
{
    leaveField(m_ui->SuburbField);
}

void BillingDetails::ZipField_LostFocus()
{
    leaveField(m_ui->ZipField);
}

void BillingDetails::CityField_LostFocus()
{
    leaveField(m_ui->CityField);
}

void BillingDetails::EMailField_LostFocus()
{
    leaveField(m_ui->EMailField);
}

void BillingDetails::FaxField_LostFocus()
{
    leaveField(m_ui->FaxField);
}

void BillingDetails::PhoneHomeField_LostFocus()
{
    leaveField(m_ui->PhoneHomeField);
}

void BillingDetails::PhoneWorkField_LostFocus()
{
    leaveField(m_ui->PhoneWorkField);
}

void BillingDetails::CommentsField_LostFocus()
{
    leaveField(m_ui->CommentsField);
}

// ---- "Save and Close" ----

void BillingDetails::CloseButton1_Action()
{
    // What was typed is kept before anything closes; when it cannot be,
    // the page has said so and stays with its typing.
    if (!m_watcher.saveUnsaved())
        return;
    // The invoice list and the ledger page close here too, but only where
    // they are open; none is opened just to be closed. One that cannot go
    // has said why and stays, and so does this page.
    if (InvoiceWindow *list = InvoiceWindow::ifOpen(); list && !list->close())
        return;
    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen(); ledger && !ledger->close())
        return;
    if (!close())
        return;
    shownStudent().present();
}

} // namespace velmora
