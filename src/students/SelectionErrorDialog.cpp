/*
 * Tells the user that an operation needs a student or a list item selected first. The opening call
 * records the caller's code in the application-wide App().CallerWIndow, and Event_Open turns it
 * into a heading and a body text. The single button closes the notice, and closing gives the focus
 * to the student page, whichever page asked.
 */
#include "students/SelectionErrorDialog.h"

#include "students/ShownStudent.h"
#include "ui_SelectionErrorDialog.h"

namespace velmora {

SelectionErrorDialog::SelectionErrorDialog() : m_ui(std::make_unique<Ui::SelectionErrorDialogForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Help Guide"),
           .width = 370,
           .height = 204,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .menuBar = false});

    connect(m_ui->PushButton1, &QPushButton::clicked, this, &SelectionErrorDialog::PushButton1_Action);
    // One button is both default and cancel, so Return and Escape each dismiss the notice.
    setDefaultButton(m_ui->PushButton1);
    setCancelButton(m_ui->PushButton1);
}

SelectionErrorDialog::~SelectionErrorDialog() = default;

SelectionErrorDialog *SelectionErrorDialog::open(CallerCode code)
{
    // Must precede showing the notice, since Event_Open reads the code from the application and
    // not from an argument.
    App().CallerWIndow = code;
    SelectionErrorDialog *notice = instance();
    notice->showInFront();
    return notice;
}

void SelectionErrorDialog::Event_Open()
{

    const QString selectItem = QStringLiteral("You must select an item before you can perform that operation. ");
    const QString clicking = QStringLiteral("Clicking on different items in the list changes the selected item. ");
    QString heading, body;
    switch (App().CallerWIndow) {
    case CallerFrontPage: // no student shown
        heading = QStringLiteral("You must have a Student displayed before you can perform that operation.");
        body = QStringLiteral("To have a Student displayed you can use the Next, Prev, Find or List button ");
        break;
    // Both codes share one text: a ledger row and a row of a student list are selected in the same
    // way.
    case CallerStudentDetails: // no ledger row selected
    case CallerAttendance:     // no row of a student list selected
        heading = selectItem;
        body = QStringLiteral("The selected item is the item or record in the list that is highlighted ie. is in a "
                              "different colour. ")
               + clicking;
        break;
    case CallerInvoiceList: // no invoice selected
        heading = selectItem;
        body = QStringLiteral("The selected item is the item/record in the list that is highlighted ie. is in a "
                              "different colour. ")
               + clicking;
        break;
    default:
        return; // the designed texts stay
    }
    // Reached only for the codes handled above, so heading and body are both filled and change
    // together.
    m_ui->StaticText8->setText(heading);
    m_ui->StaticText7->setText(body);
}

void SelectionErrorDialog::Event_Close()
{
    focusStudentPage();
}

void SelectionErrorDialog::PushButton1_Action()
{
    close();
}

} // namespace velmora
