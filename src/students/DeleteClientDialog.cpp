#include "students/DeleteClientDialog.h"

#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "students/ClientWindow.h"
#include "students/SelectionErrorDialog.h"
#include "ui_ClientWindow.h"
#include "ui_DeleteClientDialog.h"

namespace velmora {

namespace {

const QString kSelectedRecord = QStringLiteral(
    "The currently selected record is the one in the list that is highlighted (appears in a different colour).");

} // namespace

DeleteClientDialog::DeleteClientDialog() : m_ui(std::make_unique<Ui::DeleteClientDialogForm>())
{
    m_ui->setupUi(content());
    setWindowTitle(QStringLiteral("Confirmation"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }"));
    setContentSize(391, 219);

    connect(m_ui->YesButton, &QPushButton::clicked, this, &DeleteClientDialog::YesButton_Action);
    connect(m_ui->NoButton, &QPushButton::clicked, this, &DeleteClientDialog::NoButton_Action);
    // Return and Escape both answer "No": only a press of "Yes" deletes.
    setDefaultButton(m_ui->NoButton);
    setCancelButton(m_ui->NoButton);
}

DeleteClientDialog::~DeleteClientDialog() = default;

void DeleteClientDialog::setSelectedRow(const QString &refId, std::function<void()> removeFromList)
{
    m_refId = refId;
    m_removeFromList = std::move(removeFromList);
}

void DeleteClientDialog::Event_Open()
{
    placeWindow(this, 10);
    switch (App().CallerWIndow) {
    case CallerFrontPage: {
        const auto *hub = ClientWindow::instance()->ui();
        m_ui->StaticText8->setText(QStringLiteral("Are you sure you wish to remove ") + hub->FirstNameField->text()
                                   + ' ' + hub->LastNameField->text() + ' ' + QStringLiteral("from the Database ?"));
        m_ui->StaticText7->setText(
            QStringLiteral("This button will permanently remove the selected Student from your VLRdatabase5. "
                           "It will also remove any attendance/payment records that he or she may have. "
                           "It will leave all Invoice records for this client for your future reference. "
                           "You may also remove this individually from the Invoice List. "));
        break;
    }
    case CallerStudentDetails:
        m_ui->StaticText8->setText(QStringLiteral("Are you sure you wish to remove the currently selected record ?"));
        m_ui->StaticText7->setText(
            QStringLiteral("This button will permanently remove the currently selected Attendance record from the "
                           "VLRdatabase5. ")
            + kSelectedRecord);
        break;
    case CallerInvoiceList:
        m_ui->StaticText8->setText(QStringLiteral("Are you sure you wish to remove the currently selected record ?"));
        m_ui->StaticText7->setText(kSelectedRecord);
        break;
    default:
        break;
    }
}

void DeleteClientDialog::Event_Close()
{
    ClientWindow::focusPage();
}

void DeleteClientDialog::YesButton_Action()
{
    switch (App().CallerWIndow) {
    case CallerFrontPage:
        removeStudent();
        break;
    case CallerStudentDetails:
        removeRow(QStringLiteral("Select rowid, * From AttendanceDB WHERE RefID = ?"));
        break;
    case CallerInvoiceList:
        removeRow(QStringLiteral("Select rowid, * From InvoiceDB WHERE RefID = ?"));
        break;
    default:
        close();
        break;
    }
}

void DeleteClientDialog::NoButton_Action()
{
    close();
}

// The student's row and the student's ledger rows go together or not at all;
// the invoices and the diary pages stay.
void DeleteClientDialog::removeStudent()
{
    ClientWindow *hub = ClientWindow::instance();
    if (hub->listIndex() < 0) {
        App().CallerWIndow = CallerAttendance;
        SelectionErrorDialog::instance()->showInFront();
    } else if (Vlrdatabase5) {
        const QString key = hub->ui()->IDField->text();
        bool removed = false;
        {
            Transaction together(*Vlrdatabase5);
            auto student = Vlrdatabase5->select(QStringLiteral("Select rowid, * From ClientDB WHERE ClientID = ?"), {key});
            removed = together.active() && student && (student->eof() || student->deleteRecord())
                      && Vlrdatabase5->execute(QStringLiteral("DELETE FROM AttendanceDB WHERE ClientID = ?"), {key})
                      && together.commit();
        }
        if (!removed) {
            Dialogs::current().message(QStringLiteral("The student could not be deleted, so nothing was removed."));
            close();
            return;
        }
    }

    // The page is built again from the table and shows the last student.
    hub->close();
    hub = ClientWindow::instance();
    hub->show();
    const int rows = hub->ui()->SelectionTable->rowCount();
    if (rows > 0) {
        hub->setListIndex(rows - 1);
    } else {
        const QString next = ClientWindow::nextClientID();
        hub->ui()->IDField->setText(next.isEmpty() ? QStringLiteral("500") : next);
    }
    hub->repaint();
    close();
}

void DeleteClientDialog::removeRow(const QString &selectForEdit)
{
    bool removed = false;
    if (Vlrdatabase5) {
        auto row = Vlrdatabase5->select(selectForEdit, {m_refId});
        removed = row && (row->eof() || row->deleteRecord());
    }
    if (!removed) {
        Dialogs::current().message(QStringLiteral("The record could not be deleted from the database."));
        close();
        return;
    }
    Vlrdatabase5->commit();
    if (m_removeFromList)
        m_removeFromList();
    close();
}

} // namespace velmora
