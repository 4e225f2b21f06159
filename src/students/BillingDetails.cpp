#include "students/BillingDetails.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "students/ClientWindow.h"
#include "students/StudentList.h"
#include "ui_BillingDetails.h"
#include "ui_ClientWindow.h"

#include <QAction>
#include <QLocale>

namespace velmora {

namespace {

const QString kOneStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");

} // namespace

BillingDetails::BillingDetails() : m_ui(std::make_unique<Ui::BillingDetailsForm>())
{
    m_ui->setupUi(content());
    carryMenuBar();
    setWindowTitle(QStringLiteral("Billing  Details"));
    // A movable modal window without close box: "Save and Close" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }"
                                 "QLineEdit { background: white; color: black; border: 1px solid transparent;"
                                 " padding: 0px; }"
                                 "QLineEdit:focus { border: 1px solid rgb(78, 9, 95); }"));
    setContentSize(616, 502);

    // The comments box hides its selection while another control has the focus.
    QPalette comments = m_ui->CommentsField->palette();
    comments.setColor(QPalette::Inactive, QPalette::Highlight, comments.color(QPalette::Inactive, QPalette::Base));
    comments.setColor(QPalette::Inactive, QPalette::HighlightedText, comments.color(QPalette::Inactive, QPalette::Text));
    m_ui->CommentsField->setPalette(comments);

    // The date line shows the day the page was opened on.
    m_ui->StaticText21->setText(QLocale().toString(Clock::current().today(), QLocale::LongFormat));

    m_watcher.watch(m_ui->BillLastnameFld, [this] { BillLastnameFld_LostFocus(); });
    m_watcher.watch(m_ui->StreetNameField, [this] { StreetNameField_LostFocus(); });
    m_watcher.watch(m_ui->SuburbField, [this] { SuburbField_LostFocus(); });
    m_watcher.watch(m_ui->ZipField, [this] { ZipField_LostFocus(); });
    m_watcher.watch(m_ui->CityField, [this] { CityField_LostFocus(); });
    m_watcher.watch(m_ui->EMailField, [this] { EMailField_LostFocus(); });
    m_watcher.watch(m_ui->FaxField, [this] { FaxField_LostFocus(); });
    m_watcher.watch(m_ui->PhoneHomeField, [this] { PhoneHomeField_LostFocus(); });
    m_watcher.watch(m_ui->PhoneWorkField, [this] { PhoneWorkField_LostFocus(); });
    m_watcher.watch(m_ui->CommentsField, [this] { CommentsField_LostFocus(); });
    m_watcher.watch(m_ui->BillFirstnamefld, [this] { BillFirstnamefld_LostFocus(); });
    // The student's name line is for orientation only: nothing keeps an edit of it.

    connect(m_ui->CloseButton1, &QPushButton::clicked, this, [this] {
        // The field being edited saves first, whether or not the click took the focus.
        leaveFocusedField();
        CloseButton1_Action();
    });
}

BillingDetails::~BillingDetails() = default;

void BillingDetails::Event_Open()
{
    placeWindow(this, 10);
    ClientWindow *hub = ClientWindow::instance();
    m_ui->Clientnametxt->setText(hub->ui()->FirstNameField->text() + QLatin1Char(' ')
                                 + hub->ui()->LastNameField->text());
    if (!Vlrdatabase5)
        return;
    auto student = Vlrdatabase5->select(kOneStudent, {hub->ui()->IDField->text()});
    if (!student || student->eof())
        return; // a student not stored: every field stays empty
    // Showing the stored contact is not an edit: TextChanged stays as it is.
    const FieldWatcher::Loading loading(m_watcher);
    m_ui->IDField->setText(student->field(QStringLiteral("ClientID")));
    m_ui->BillFirstnamefld->setText(student->field(QStringLiteral("BillFirstName")));
    m_ui->BillLastnameFld->setText(student->field(QStringLiteral("BillLastName")));
    m_ui->StreetNameField->setText(student->field(QStringLiteral("BillStreetName")));
    m_ui->SuburbField->setText(student->field(QStringLiteral("BillSuburb")));
    m_ui->ZipField->setText(student->field(QStringLiteral("BillZip")));
    m_ui->CityField->setText(student->field(QStringLiteral("BillCity")));
    m_ui->EMailField->setText(student->field(QStringLiteral("BillEMail")));
    m_ui->FaxField->setText(student->field(QStringLiteral("BillFax")));
    m_ui->PhoneHomeField->setText(student->field(QStringLiteral("BillPhoneHome")));
    m_ui->PhoneWorkField->setText(student->field(QStringLiteral("BillPhoneWork")));
    m_ui->CommentsField->setPlainText(student->field(QStringLiteral("BillComments")));
}

void BillingDetails::Event_Close()
{
    // However the page closes (the program may be quitting), the field being
    // edited keeps what was typed.
    leaveFocusedField();
}

void BillingDetails::Event_EnableMenuItems()
{
    if (QAction *about = menuItem(QStringLiteral("AboutMenu"))) {
        about->setEnabled(true);
        about->setVisible(true);
    }
    if (QAction *quit = menuItem(QStringLiteral("FileQuit")))
        quit->setEnabled(false);
}

// ---- Saving a field when it is left ----

void BillingDetails::leaveFocusedField()
{
    m_watcher.leaveFocused();
}

void BillingDetails::storeField(const QString &column, const QString &value)
{
    if (!TextChanged || !Vlrdatabase5)
        return;
    // The row is the one the page was opened for, whatever the hub shows now;
    // an empty number names no student.
    const QString clientId = m_ui->IDField->text();
    if (clientId.isEmpty())
        return;
    writeStudentColumn(clientId, column, value);
}

void BillingDetails::BillFirstnamefld_LostFocus()
{
    storeField(QStringLiteral("BillFirstname"), m_ui->BillFirstnamefld->text());
}

void BillingDetails::BillLastnameFld_LostFocus()
{
    storeField(QStringLiteral("BillLastname"), m_ui->BillLastnameFld->text());
}

void BillingDetails::StreetNameField_LostFocus()
{
    storeField(QStringLiteral("billStreetName"), m_ui->StreetNameField->text());
}

void BillingDetails::SuburbField_LostFocus()
{
    storeField(QStringLiteral("BillSuburb"), m_ui->SuburbField->text());
}

void BillingDetails::ZipField_LostFocus()
{
    storeField(QStringLiteral("billZip"), m_ui->ZipField->text());
}

void BillingDetails::CityField_LostFocus()
{
    storeField(QStringLiteral("BillCity"), m_ui->CityField->text());
}

void BillingDetails::EMailField_LostFocus()
{
    // Stored trimmed; the field keeps showing what was typed.
    storeField(QStringLiteral("BillEMail"), m_ui->EMailField->text().trimmed());
}

void BillingDetails::FaxField_LostFocus()
{
    storeField(QStringLiteral("BillFax"), m_ui->FaxField->text().trimmed());
}

void BillingDetails::PhoneHomeField_LostFocus()
{
    storeField(QStringLiteral("BillPhoneHome"), m_ui->PhoneHomeField->text());
}

void BillingDetails::PhoneWorkField_LostFocus()
{
    storeField(QStringLiteral("BillPhoneWork"), m_ui->PhoneWorkField->text());
}

void BillingDetails::CommentsField_LostFocus()
{
    storeField(QStringLiteral("BillComments"), m_ui->CommentsField->toPlainText());
}

// ---- "Save and Close" ----

void BillingDetails::CloseButton1_Action()
{
    // The invoice list and the ledger page close here too, but only where
    // they are open; none is opened just to be closed.
    close();
    ClientWindow::instance()->showInFront();
}

} // namespace velmora
