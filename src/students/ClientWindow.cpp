#include "students/ClientWindow.h"

#include "common/DateText.h"
#include "help/HelpWindow.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "shell/Hub.h"
#include "students/BillingDetails.h"
#include "students/DeleteClientDialog.h"
#include "students/FindDialog.h"
#include "students/SelectionErrorDialog.h"
#include "students/SelectionWindow.h"
#include "students/StudentList.h"
#include "ui_ClientWindow.h"
#include "ui_FindDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>

#include <limits>

namespace velmora {

void showStudentDetails()
{
    ClientWindow::instance()->showInFront();
}

namespace {

const QString kOneStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
} // namespace

ClientWindow::ClientWindow() : m_ui(std::make_unique<Ui::ClientWindowForm>())
{
    m_ui->setupUi(content());
    carryMenuBar();
    setWindowTitle(QStringLiteral("Student Details"));
    // A document window without close box: "Close" is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }"
                                 "QLineEdit { background: white; color: black; border: 1px solid transparent; }"
                                 "QLineEdit:focus { border: 1px solid rgb(78, 9, 95); }"));
    setContentSize(758, 584);
    setFillColour(m_ui->HelpRectangle, QColor(78, 9, 95));

    // The date label shows the day the page was opened on.
    m_ui->StaticText21->setText(QLocale().toString(Clock::current().today(), QLocale::LongFormat));

    QTableWidget *list = m_ui->SelectionTable;
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->setShowGrid(true);
    list->hide();
    connect(list, &QTableWidget::itemSelectionChanged, this, &ClientWindow::SelectionTable_Change);

    m_watcher.watch(m_ui->LastNameField, [this] { LastNameField_LostFocus(); });
    m_watcher.watch(m_ui->FirstNameField, [this] { FirstNameField_LostFocus(); });
    m_watcher.watch(m_ui->StreetNameField, [this] { StreetNameField_LostFocus(); });
    m_watcher.watch(m_ui->SuburbField, [this] { SuburbField_LostFocus(); });
    m_watcher.watch(m_ui->ZipField, [this] { ZipField_LostFocus(); });
    m_watcher.watch(m_ui->CityField, [this] { CityField_LostFocus(); });
    m_watcher.watch(m_ui->EMailField, [this] { EMailField_LostFocus(); });
    m_watcher.watch(m_ui->FaxField, [this] { FaxField_LostFocus(); });
    m_watcher.watch(m_ui->PhoneHomeField, [this] { PhoneHomeField_LostFocus(); });
    m_watcher.watch(m_ui->PhoneWorkField, [this] { PhoneWorkField_LostFocus(); });
    m_watcher.watch(m_ui->DOBField, [this] { DOBField_LostFocus(); });
    m_watcher.watch(m_ui->CommentsField, [this] { CommentsField_LostFocus(); });
    // The appointment field is the diary's to write; nothing it does reaches the table.

    wireButton(m_ui->PrevButton, &ClientWindow::PrevButton_Action);
    wireButton(m_ui->NextButton, &ClientWindow::NextButton_Action);
    wireButton(m_ui->NewClientButton, &ClientWindow::NewClientButton_Action);
    wireButton(m_ui->DeleteClientButton, &ClientWindow::DeleteClientButton_Action);
    wireButton(m_ui->FindButton, &ClientWindow::FindButton_Action);
    wireButton(m_ui->CloseButton1, &ClientWindow::CloseButton1_Action);
    wireButton(m_ui->GotodateBttn, &ClientWindow::GotodateBttn_Action);
    wireButton(m_ui->InvNewBtt, &ClientWindow::InvNewBtt_Action);
    wireButton(m_ui->InvSelClntbttn11, &ClientWindow::InvSelClntbttn11_Action);
    wireButton(m_ui->Attenbut, &ClientWindow::Attenbut_Action);
    wireButton(m_ui->Incomebttn, &ClientWindow::Incomebttn_Action);
    wireButton(m_ui->Schedbttn, &ClientWindow::Schedbttn_Action);
    wireButton(m_ui->Invoicebttn, &ClientWindow::Invoicebttn_Action);
    wireButton(m_ui->ClinetAppoint, &ClientWindow::ClinetAppoint_Action);
    wireButton(m_ui->ClntBillbtt, &ClientWindow::ClntBillbtt_Action);
    wireButton(m_ui->AtaGlancebttn, &ClientWindow::AtaGlancebttn_Action);
}

ClientWindow::~ClientWindow() = default;

void ClientWindow::wireButton(QAbstractButton *button, Handler action)
{
    // Every button first ends the editing of the field being edited, so its
    // save runs before the action, whether or not the click took the focus.
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        leaveFocusedField();
        (this->*action)();
    });
}

// ---- Opening, the hidden list and loading a student ----

void ClientWindow::Event_Open()
{
    placeWindow(this, 10);
    setUpStudentColumns(m_ui->SelectionTable);
    fillList();
    if (m_ui->SelectionTable->rowCount() > 0)
        setListIndex(0);
}

void ClientWindow::fillList()
{
    fillStudentList(m_ui->SelectionTable);
}

int ClientWindow::listIndex() const
{
    const QModelIndexList rows = m_ui->SelectionTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ClientWindow::setListIndex(int row)
{
    QTableWidget *list = m_ui->SelectionTable;
    {
        const QSignalBlocker quiet(list);
        if (row >= 0 && row < list->rowCount()) {
            list->selectRow(row);
        } else {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
    }
    SelectionTable_Change();
}

void ClientWindow::SelectionTable_Change()
{
    const int row = listIndex();
    if (row < 0)
        return;
    const QTableWidgetItem *id = m_ui->SelectionTable->item(row, kStudentIdColumn);
    loadStudent(id ? id->text() : QString());
}

void ClientWindow::loadStudent(const QString &clientId)
{
    if (!Vlrdatabase5)
        return;
    auto student = Vlrdatabase5->select(kOneStudent, {clientId});
    if (!student || student->eof())
        return; // the fields keep what they show
    // Showing a student is not an edit: it leaves TextChanged as it is.
    const FieldWatcher::Loading loading(m_watcher);
    m_ui->FirstNameField->setText(student->field(QStringLiteral("FirstName")));
    m_ui->LastNameField->setText(student->field(QStringLiteral("LastName")));
    m_ui->StreetNameField->setText(student->field(QStringLiteral("StreetName")));
    m_ui->IDField->setText(student->field(QStringLiteral("ClientID")));
    m_ui->SuburbField->setText(student->field(QStringLiteral("Suburb")));
    m_ui->ZipField->setText(student->field(QStringLiteral("Zip")));
    m_ui->CityField->setText(student->field(QStringLiteral("City")));
    m_ui->EMailField->setText(student->field(QStringLiteral("EMail")));
    m_ui->FaxField->setText(student->field(QStringLiteral("Fax")));
    m_ui->PhoneHomeField->setText(student->field(QStringLiteral("PhoneHome")));
    m_ui->PhoneWorkField->setText(student->field(QStringLiteral("PhoneWork")));
    m_ui->DOBField->setText(student->field(QStringLiteral("DOB")));
    m_ui->CommentsField->setPlainText(student->field(QStringLiteral("Comments")));
    m_ui->apptfield->setText(student->field(QStringLiteral("appnt")));
    // A long text shows from its start.
    for (QLineEdit *line : content()->findChildren<QLineEdit *>())
        line->setCursorPosition(0);
}

// ---- Storing a new student ----

QString ClientWindow::nextClientID()
{
    if (!Vlrdatabase5)
        return QString();
    // Numbers compare as numbers (1000 after 999), and a number an invoice or
    // ledger row still carries is never handed out again.
    auto highest = Vlrdatabase5->select(QStringLiteral(
        "SELECT MAX(n) FROM ("
        " SELECT CAST(ClientID AS INTEGER) AS n FROM ClientDB"
        " UNION ALL SELECT CAST(ClientID AS INTEGER) FROM InvoiceDB"
        " UNION ALL SELECT CAST(ClientID AS INTEGER) FROM AttendanceDB)"));
    if (!highest)
        return QString();
    const QString top = highest->field(0);
    if (top.isEmpty())
        return QStringLiteral("500");
    const qint64 value = top.toLongLong();
    if (value >= std::numeric_limits<qint64>::max())
        return QString();
    return QString::number(std::max<qint64>(value + 1, 500));
}

bool ClientWindow::SaveClientDatabase()
{
    if (!Vlrdatabase5)
        return false;
    if (m_ui->SelectionTable->rowCount() == 0) {
        const QString first = nextClientID();
        m_ui->IDField->setText(first.isEmpty() ? QStringLiteral("500") : first);
    }

    auto stored = Vlrdatabase5->select(kOneStudent, {m_ui->IDField->text()});
    if (!stored) {
        Dialogs::current().message(QStringLiteral("The student could not be read from the database."));
        return false;
    }
    const bool found = !stored->eof() && !stored->field(QStringLiteral("ClientID")).isEmpty();
    const bool named = !m_ui->LastNameField->text().isEmpty();
    if (found && named)
        return true;

    if (!found && named) {
        // The fields' texts as they stand: nothing trimmed or checked.
        Record student;
        student.setField(QStringLiteral("ClientID"), m_ui->IDField->text());
        student.setField(QStringLiteral("FirstName"), m_ui->FirstNameField->text());
        student.setField(QStringLiteral("LastName"), m_ui->LastNameField->text());
        student.setField(QStringLiteral("StreetName"), m_ui->StreetNameField->text());
        student.setField(QStringLiteral("Suburb"), m_ui->SuburbField->text());
        student.setField(QStringLiteral("City"), m_ui->CityField->text());
        student.setField(QStringLiteral("EMail"), m_ui->EMailField->text());
        student.setField(QStringLiteral("Fax"), m_ui->FaxField->text());
        student.setField(QStringLiteral("Zip"), m_ui->ZipField->text());
        student.setField(QStringLiteral("PhoneHome"), m_ui->PhoneHomeField->text());
        student.setField(QStringLiteral("PhoneWork"), m_ui->PhoneWorkField->text());
        student.setField(QStringLiteral("DOB"), m_ui->DOBField->text());
        student.setField(QStringLiteral("Comments"), m_ui->CommentsField->toPlainText());
        student.setField(QStringLiteral("appnt"), m_ui->apptfield->text());
        if (!Vlrdatabase5->insertRecord(QStringLiteral("ClientDB"), student)) {
            // The page keeps the typed student, so nothing is lost.
            Dialogs::current().message(QStringLiteral("The new student could not be saved to the database."));
            return false;
        }
    } else if (!found) {
        Dialogs::current().message(QStringLiteral("Every Record must have a valid Lastname"));
    }
    Vlrdatabase5->commit();
    // The fields keep showing the student while the list has no row selected.
    fillList();
    return true;
}

// ---- Saving a field when it is left ----

void ClientWindow::leaveFocusedField()
{
    m_watcher.leaveFocused();
}

void ClientWindow::moveCaret(QWidget *to)
{
    QWidget *from = focusWidget();
    const bool focusEventsArrive = isActiveWindow();
    to->setFocus(Qt::OtherFocusReason);
    if (!focusEventsArrive && from && from != to)
        m_watcher.leave(from);
}

void ClientWindow::saveField(const QString &column, const QString &value)
{
    writeStudentColumn(m_ui->IDField->text(), column, value);
}

void ClientWindow::saveGuarded(const QString &column, const QString &value)
{
    if (TextChanged)
        saveField(column, value);
}

void ClientWindow::LastNameField_LostFocus()
{
    TextChanged = true;
    saveField(QStringLiteral("Lastname"), m_ui->LastNameField->text());
}

void ClientWindow::FirstNameField_LostFocus()
{
    TextChanged = true;
    saveField(QStringLiteral("Firstname"), m_ui->FirstNameField->text());
}

void ClientWindow::StreetNameField_LostFocus()
{
    saveGuarded(QStringLiteral("StreetName"), m_ui->StreetNameField->text());
}

void ClientWindow::SuburbField_LostFocus()
{
    saveGuarded(QStringLiteral("Suburb"), m_ui->SuburbField->text());
}

void ClientWindow::ZipField_LostFocus()
{
    saveGuarded(QStringLiteral("Zip"), m_ui->ZipField->text());
}

void ClientWindow::CityField_LostFocus()
{
    saveGuarded(QStringLiteral("City"), m_ui->CityField->text());
}

void ClientWindow::EMailField_LostFocus()
{
    // Stored trimmed; the field keeps showing what was typed.
    saveGuarded(QStringLiteral("EMail"), m_ui->EMailField->text().trimmed());
}

void ClientWindow::FaxField_LostFocus()
{
    saveGuarded(QStringLiteral("Fax"), m_ui->FaxField->text().trimmed());
}

void ClientWindow::PhoneHomeField_LostFocus()
{
    saveGuarded(QStringLiteral("PhoneHome"), m_ui->PhoneHomeField->text());
}

void ClientWindow::PhoneWorkField_LostFocus()
{
    saveGuarded(QStringLiteral("PhoneWork"), m_ui->PhoneWorkField->text());
}

void ClientWindow::DOBField_LostFocus()
{
    if (!TextChanged)
        return;
    m_ui->DOBField->setText(CheckDate(m_ui->DOBField->text()));
    AcceptableNumber = Valid || m_ui->DOBField->text().isEmpty();
    if (Valid)
        saveField(QStringLiteral("DOB"), m_ui->DOBField->text());
}

void ClientWindow::CommentsField_LostFocus()
{
    saveGuarded(QStringLiteral("Comments"), m_ui->CommentsField->toPlainText());
}

QString ClientWindow::CheckDate(const QString &text)
{
    return velmora::CheckDate(text, Valid, DateCheck::StudentDetails);
}

// ---- The record buttons ----

void ClientWindow::PrevButton_Action()
{
    if (!SaveClientDatabase())
        return;
    const int row = listIndex();
    if (row > 0)
        setListIndex(row - 1);
}

void ClientWindow::NextButton_Action()
{
    if (!SaveClientDatabase())
        return;
    const int row = listIndex();
    const int count = m_ui->SelectionTable->rowCount();
    if (row < 0) {
        if (count > 0)
            setListIndex(0);
    } else if (row < count - 1) {
        setListIndex(row + 1);
    }
}

void ClientWindow::NewClientButton_Action()
{
    if (!SaveClientDatabase())
        return;
    const QString number = nextClientID();
    if (number.isEmpty()) {
        Dialogs::current().message(QStringLiteral("The next student number could not be read from the database."));
        return;
    }
    // The new number goes in first, so whatever leaves a field from here on
    // writes to a number that has no row, never into the student shown before.
    m_ui->IDField->setText(number);
    {
        const FieldWatcher::Loading loading(m_watcher);
        for (QLineEdit *field : {m_ui->FirstNameField, m_ui->LastNameField, m_ui->StreetNameField,
                                 m_ui->SuburbField, m_ui->CityField, m_ui->ZipField, m_ui->PhoneHomeField,
                                 m_ui->PhoneWorkField, m_ui->EMailField, m_ui->FaxField, m_ui->DOBField})
            field->clear();
        m_ui->CommentsField->clear();
        m_ui->apptfield->clear();
    }
    moveCaret(m_ui->LastNameField);
}

void ClientWindow::DeleteClientButton_Action()
{
    // The field being edited, and then the e-mail field, save themselves first.
    moveCaret(m_ui->EMailField);
    moveCaret(m_ui->CommentsField);
    App().CallerWIndow = CallerFrontPage;
    if (m_ui->LastNameField->text().isEmpty())
        SelectionErrorDialog::instance()->showInFront();
    else
        DeleteClientDialog::instance()->showInFront();
}

void ClientWindow::FindButton_Action()
{
    if (!SaveClientDatabase())
        return;
    FindDialog *find = FindDialog::instance();
    find->showInFront();
    find->ui()->FindField->setFocus();
}

void ClientWindow::CloseButton1_Action()
{
    if (!SaveClientDatabase())
        return;
    // The invoice list and the ledger page close with the hub, but only
    // where they are open; none is opened just to be closed.
    QPointer<Dialog1> front = Dialog1::ifOpen();
    if (front)
        front->showAgain();
    close();
    if (front)
        front->showInFront();
}

// ---- The buttons that open the other pages ----

bool ClientWindow::refuseWithoutStudent()
{
    if (!m_ui->LastNameField->text().isEmpty())
        return false;
    App().CallerWIndow = CallerFrontPage;
    SelectionErrorDialog::instance()->showInFront();
    return true;
}

void ClientWindow::GotodateBttn_Action()
{
    if (!SaveClientDatabase())
        return;
    // The diary opens here at the student's appointment date.
}

void ClientWindow::InvNewBtt_Action()
{
    moveCaret(m_ui->EMailField);
    moveCaret(m_ui->CommentsField);
    if (refuseWithoutStudent())
        return;
    if (!SaveClientDatabase())
        return;
    // The invoice form opens here, filled in for the student.
}

void ClientWindow::InvSelClntbttn11_Action()
{
    if (!SaveClientDatabase())
        return;
    // The invoice list opens here with the student's invoices.
}

void ClientWindow::Attenbut_Action()
{
    if (refuseWithoutStudent())
        return;
    // The ledger page opens here, before the save; the hub hides after it.
    SaveClientDatabase();
}

void ClientWindow::Incomebttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // The income page opens here, before the save; the hub hides after it.
    SaveClientDatabase();
}

void ClientWindow::Schedbttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // The diary opens here, before the save.
    SaveClientDatabase();
}

void ClientWindow::Invoicebttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // The invoice list opens here, before the save; the hub hides after it.
    SaveClientDatabase();
}

void ClientWindow::ClinetAppoint_Action()
{
    if (!SaveClientDatabase())
        return;
    // The appointment pick list takes the hidden list's selected row here.
    if (AcceptableNumber)
        SaveClientDatabase();
    // ... and is shown here.
}

void ClientWindow::ClntBillbtt_Action()
{
    if (refuseWithoutStudent())
        return;
    if (!SaveClientDatabase())
        return;
    BillingDetails::instance()->showInFront();
}

void ClientWindow::AtaGlancebttn_Action()
{
    if (!SaveClientDatabase())
        return;
    SelectionWindow *overview = SelectionWindow::instance();
    overview->setListIndex(0);
    overview->showInFront();
}

// ---- Window events ----

bool ClientWindow::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerStudentDetails;
        showHelpWindow();
        leaveFocusedField();
        SaveClientDatabase();
    }
    return false;
}

void ClientWindow::Event_EnableMenuItems()
{
    if (QAction *about = menuItem(QStringLiteral("AboutMenu"))) {
        about->setEnabled(true);
        about->setVisible(true);
    }
    if (QAction *quit = menuItem(QStringLiteral("FileQuit")))
        quit->setEnabled(false);
}

void ClientWindow::focusPage()
{
    const bool wasOpen = ifOpen() != nullptr;
    ClientWindow *page = instance();
    if (!wasOpen) {
        page->showInFront();
        return;
    }
    if (page->isVisible()) {
        page->raise();
        page->activateWindow();
        page->repaint();
    }
}

} // namespace velmora
