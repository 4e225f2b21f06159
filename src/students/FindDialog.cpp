/*
 * Searches the students by the start of a last name and hands the row found to the student page.
 * The dialog closes once that page has been brought forward; an empty field, a failed search or a
 * refusal by the page leaves it open with the typed text.
 */
#include "students/FindDialog.h"

#include "common/Application.h"
#include "platform/Dialogs.h"
#include "students/ShownStudent.h"
#include "students/StudentStore.h"
#include "ui_FindDialog.h"

namespace velmora {

FindDialog::FindDialog() : m_ui(std::make_unique<Ui::FindDialogForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Find Client"),
           .width = 387,
           .height = 138,
           .kind = WindowKind::Modal,
           .modal = true});

    connect(m_ui->ClearButton, &QPushButton::clicked, this, &FindDialog::ClearButton_Action);
    connect(m_ui->FindButton, &QPushButton::clicked, this, &FindDialog::FindButton_Action);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &FindDialog::CancelButton_Action);
    setDefaultButton(m_ui->FindButton);
    setCancelButton(m_ui->CancelButton);
}

FindDialog::~FindDialog() = default;

void FindDialog::Event_Open() {}

void FindDialog::Event_Close()
{
    focusStudentPage();
}

void FindDialog::present()
{
    showInFront();
    m_ui->FindField->setFocus();
}

void FindDialog::presentWith(const QString &start)
{
    present();
    // Replaces whatever text an earlier search left in the field.
    m_ui->FindField->setText(start);
}

void FindDialog::ClearButton_Action()
{
    m_ui->FindField->clear();
}

void FindDialog::FindButton_Action()
{
    const QString typed = m_ui->FindField->text();
    if (typed.isEmpty() || !Vlrdatabase5)
        return;
    auto found = StudentStore::findLastNameStart(typed);
    // A null result means the search itself failed; a search without a match gives a result that
    // is already at its end.
    if (!found) {
        Dialogs::current().message(QStringLiteral("The students could not be searched."));
        return;
    }

    // The row found is the student shown, even where another student shares
    // its number. A page that cannot store what it holds, or read the
    // student, said why: the dialog stays with the search.
    ShownStudent &student = shownStudent();
    // The end test comes first, so no field is read from an empty result. Without a match the page
    // comes forward with the student it already had.
    if (!found->eof() && student.showStudent(StudentRow(found->field(0), found->field(1))) == Showing::Refused)
        return;
    student.present();
    close();
}

void FindDialog::CancelButton_Action()
{
    close();
}

} // namespace velmora
