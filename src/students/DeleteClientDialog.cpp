/*
 * Asks before something is deleted, then runs the deletion the opening page supplied. The opening
 * call puts the caller's code in the application-wide App().CallerWIndow and keeps the key and
 * callback in the dialog. The wording depends on that code alone, never on the key. "Yes" runs the
 * callback and closes, "No" only closes, and closing gives the focus back to the student page.
 */
#include "students/DeleteClientDialog.h"

#include "platform/Dialogs.h"
#include "students/ShownStudent.h"
#include "ui_DeleteClientDialog.h"

namespace velmora {

namespace {

const QString kSelectedRecord = QStringLiteral(
    "The currently selected record is the one in the list that is highlighted (appears in a different colour).");

} // namespace

DeleteClientDialog::DeleteClientDialog() : m_ui(std::make_unique<Ui::DeleteClientDialogForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Confirmation"),
           .width = 391,
           .height = 219,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .menuBar = false});

    connect(m_ui->YesButton, &QPushButton::clicked, this, &DeleteClientDialog::YesButton_Action);
    connect(m_ui->NoButton, &QPushButton::clicked, this, &DeleteClientDialog::NoButton_Action);
    // Return and Escape both answer "No": only a press of "Yes" deletes.
    setDefaultButton(m_ui->NoButton);
    setCancelButton(m_ui->NoButton);
    // "No" holds the keyboard as the dialog opens, so Space answers "No" too.
    m_ui->NoButton->setFocus();
}

// Defaulted here because unique_ptr needs the complete form type to delete it, and the header only
// forward declares it.
DeleteClientDialog::~DeleteClientDialog() = default;

DeleteClientDialog *DeleteClientDialog::open(CallerCode code, const QString &key, Deletion deletion)
{
    // The code is set before the dialog is shown because Event_Open chooses the texts by it. Key
    // and deletion are replaced together, so work left by an earlier "No" cannot run under a new
    // question.
    App().CallerWIndow = code;
    DeleteClientDialog *dialog = instance();
    dialog->m_key = key;
    dialog->m_deletion = std::move(deletion);
    dialog->showInFront();
    return dialog;
}

void DeleteClientDialog::Event_Open()
{
    switch (App().CallerWIndow) {
    case CallerFrontPage: {
        const ShownStudent &student = shownStudent();
        // The name is read from the shown student: Ann and Lee give "Are you sure you wish to
        // remove Ann Lee from the Database ?".
        m_ui->StaticText8->setText(QStringLiteral("Are you sure you wish to remove ") + student.firstName() + ' '
                                   + student.lastName() + ' ' + QStringLiteral("from the Database ?"));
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
    focusStudentPage();
}

void DeleteClientDialog::YesButton_Action()
{
    // What goes is what the opening page handed over; with nothing handed,
    // nothing goes, and the user hears so rather than a silent success.
    if (!m_deletion) {
        Dialogs::current().message(QStringLiteral("Nothing was given to delete, so nothing was removed."));
        close();
        return;
    }
    // Taken out and cleared before the call, so a second press cannot run it again. The explicit
    // null matters: a moved-from std::function may still test as filled.
    const Deletion deletion = std::move(m_deletion);
    m_deletion = nullptr;
    deletion(m_key);
    // Closes whatever the outcome, as the callback returns no result.
    close();
}

void DeleteClientDialog::NoButton_Action()
{
    close();
}

} // namespace velmora
