#include "students/ClientWindow.h"

#include "common/Application.h"
#include "common/Colours.h"
#include "common/DateText.h"
#include "diary/DiaryWindow.h"
#include "diary/StudAppointWindow.h"
#include "help/HelpWindow.h"
#include "common/Numbers.h"
#include "invoices/InvoiceWindow.h"
#include "invoices/NewInvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "ledger/AttendanceWindow.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "shell/Dialog1.h"
#include "shell/FrontPageDestinations.h"
#include "students/BillingDetails.h"
#include "students/ClientTable.h"
#include "students/DeleteClientDialog.h"
#include "students/FindDialog.h"
#include "students/SelectionErrorDialog.h"
#include "students/SelectionWindow.h"
#include "students/StudentFields.h"
#include "students/StudentList.h"
#include "students/StudentStore.h"
#include "ui_ClientWindow.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QTableView>

namespace velmora {

void showStudentDetails()
{
    ClientWindow::instance()->showInFront();
}

ShownStudent &shownStudent()
{
    return *ClientWindow::instance();
}

ShownStudent *shownStudentIfOpen()
{
    return ClientWindow::ifOpen();
}

void focusStudentPage()
{
    const bool wasOpen = ClientWindow::ifOpen() != nullptr;
    ClientWindow *page = ClientWindow::instance();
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

ClientWindow::ClientWindow() : m_ui(std::make_unique<Ui::ClientWindowForm>())
{
    m_ui->setupUi(content());
    // A document window without close box: "Close" is the way out.
    setUp({.title = QStringLiteral("Student Details"),
           .width = 758,
           .height = 584,
           .kind = WindowKind::Document,
           .fieldLook = kHelpAreaPurple});
    setFillColour(m_ui->HelpRectangle, kHelpAreaPurple);
    lendHelpArea(CallerStudentDetails, m_ui->HelpRectangle);

    // The date label shows the day the page was opened on.
    m_ui->StaticText21->setText(QLocale().toString(Clock::current().today(), QLocale::LongFormat));

    QTableView *list = m_ui->SelectionTable;
    m_students = new StudentListModel(list);
    showStudentList(list, m_students);
    list->setShowGrid(true);
    list->hide();
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ClientWindow::SelectionTable_Change);

    // The student's fields in the order they load. The number is the key and
    // the appointment the diary's to write: neither is written from here.
    m_fields = FieldMap{
        {m_ui->FirstNameField, ClientTable::FirstName},
        {m_ui->LastNameField, ClientTable::LastName},
        {m_ui->StreetNameField, ClientTable::StreetName},
        {m_ui->IDField, ClientTable::ClientID, Cleaning::AsTyped, Saving::Never},
        {m_ui->SuburbField, ClientTable::Suburb},
        {m_ui->ZipField, ClientTable::Zip},
        {m_ui->CityField, ClientTable::City},
        {m_ui->EMailField, ClientTable::EMail, Cleaning::Trimmed},
        {m_ui->FaxField, ClientTable::Fax, Cleaning::Trimmed},
        {m_ui->PhoneHomeField, ClientTable::PhoneHome},
        {m_ui->PhoneWorkField, ClientTable::PhoneWork},
        {m_ui->DOBField, ClientTable::DOB, Cleaning::DateText},
        {m_ui->CommentsField, ClientTable::Comments},
        {m_ui->apptfield, ClientTable::Appointment, Cleaning::AsTyped, Saving::Never},
    };
    m_fields.watchWith(m_watcher, [this](QWidget *field) {
        leaveField(field);
        // A press on a button that takes the caret from a field whose write
        // then fails: the user was told as the field was left, so the
        // button's press knows it and does not act (its store would only
        // say it again).
        if (m_watcher.isUnsaved(field) && QApplication::mouseButtons() != Qt::NoButton)
            m_refusedFor = QApplication::focusWidget();
    });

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
    // A write that failed on the way was said once: the button stops there,
    // as its own store would stop, without saying it again.
    connect(button, &QAbstractButton::clicked, this, [this, button, action] {
        const bool toldOnTheWay = m_refusedFor == button;
        m_refusedFor = nullptr;
        if (toldOnTheWay || !leaveFocusedField())
            return;
        (this->*action)();
    });
}

// ---- Opening, the hidden list and loading a student ----

void ClientWindow::Event_Open()
{
    if (fillList() && listCount() > 0)
        setListIndex(0);
}

bool ClientWindow::fillList()
{
    {
        // Read again, the list selects no row.
        const QSignalBlocker quiet(m_ui->SelectionTable->selectionModel());
        m_listRead = m_students->refill();
    }
    // A page that could not read the students offers no blank page to be
    // taken for a new student: its fields take no typing until they are read.
    for (const FieldColumn &entry : m_fields.entries())
        entry.field->setEnabled(m_listRead);
    if (!m_listRead)
        Dialogs::current().message(
            QStringLiteral("The students could not be read from the database, so none can be shown."));
    return m_listRead;
}

bool ClientWindow::holdsStudents()
{
    if (m_listRead)
        return true;
    // The next step reads them again and shows the first, as the opening
    // would have; the step itself goes no further.
    if (fillList() && listCount() > 0)
        setListIndex(0);
    return false;
}

int ClientWindow::listIndex() const
{
    return selectedRow(m_ui->SelectionTable);
}

bool ClientWindow::setListIndex(int row)
{
    const int was = listIndex();
    selectRowQuietly(row);
    if (row < 0 || row >= listCount() || loadStudent(m_students->studentAt(row)))
        return true;
    // The cursor stays with the student the fields still show.
    selectRowQuietly(was);
    return false;
}

void ClientWindow::selectRowQuietly(int row)
{
    QTableView *list = m_ui->SelectionTable;
    const QSignalBlocker quiet(list->selectionModel());
    if (row >= 0 && row < listCount())
        list->selectRow(row);
    else
        list->selectionModel()->clear();
}

void ClientWindow::SelectionTable_Change()
{
    const int row = listIndex();
    if (row >= 0)
        loadStudent(m_students->studentAt(row));
}

bool ClientWindow::loadStudent(const StudentRow &row)
{
    // By its row: another tool may have left two students under one number.
    auto student = StudentStore::read(row);
    if (!student || student->eof()) {
        // The fields keep what they show, and the page says why.
        Dialogs::current().message(student ? QStringLiteral("That student is no longer in the database.")
                                           : QStringLiteral("The student could not be read from the database."));
        return false;
    }
    m_shownStored = true;
    m_shownRowId = row.rowId;
    // Showing a student is not an edit: it leaves TextChanged as it is, and
    // what the fields held before is given up for the student now shown.
    const FieldWatcher::Loading loading(m_watcher);
    m_fields.load(*student);
    m_watcher.setAllSaved();
    // An open diary books the student this page shows.
    if (DiaryWindow *diary = DiaryWindow::ifOpen())
        diary->showLastViewed();
    return true;
}

void ClientWindow::selectStored(const QString &clientId)
{
    // A number just given out is the only row that carries it.
    const int row = m_students->rowOf(clientId);
    if (row < 0)
        return;
    selectRowQuietly(row);
    m_shownRowId = m_students->studentAt(row).rowId;
}

StudentRow ClientWindow::shownRow() const
{
    return StudentRow(m_ui->IDField->text(), m_shownRowId);
}

bool ClientWindow::nothingTyped() const
{
    for (const FieldColumn &entry : m_fields.entries())
        if (entry.field != m_ui->IDField && !fieldText(entry.field).isEmpty())
            return false;
    return true;
}

// ---- What the other pages ask of the shown student ----

QString ClientWindow::clientId() const
{
    return m_ui->IDField->text();
}

QString ClientWindow::firstName() const
{
    return m_ui->FirstNameField->text();
}

QString ClientWindow::lastName() const
{
    return m_ui->LastNameField->text();
}

int ClientWindow::listCount() const
{
    return m_students->rowCount();
}

Showing ClientWindow::showStudent(const StudentRow &student)
{
    // Another page moving the page on is leaving the student shown: it is
    // stored first, as the page's own steps store it, and a store that fails
    // keeps it (the page said why). A page that could not read the students
    // held none: it reads them again.
    if (m_listRead ? !SaveClientDatabase() : !fillList())
        return Showing::Refused;
    // The list may stand in another order than the asking page's (a sorted
    // grid, a name changed since the list was read): the row finds the student.
    const int row = m_students->rowOf(student);
    if (row < 0)
        return Showing::NotListed;
    return setListIndex(row) ? Showing::Shown : Showing::Refused;
}

void ClientWindow::presentForEditing()
{
    showInFront();
    m_ui->FirstNameField->setFocus();
}

void ClientWindow::appointmentWritten(const QString &clientId, const QString &date)
{
    // The column is written already; the field only shows it.
    if (clientId == m_ui->IDField->text())
        m_ui->apptfield->setText(date);
}

void ClientWindow::findLastName(const QString &start)
{
    FindDialog::instance()->presentWith(start);
}

// ---- Storing the page ----

bool ClientWindow::SaveClientDatabase()
{
    if (!Vlrdatabase5 || !holdsStudents())
        return false;
    // An edit whose write failed is written now, or the page stays on it.
    if (!m_watcher.saveUnsaved())
        return false;
    if (listCount() == 0) {
        const QString first = StudentStore::nextClientID();
        m_ui->IDField->setText(first.isEmpty() ? QStringLiteral("500") : first);
    }

    const QString id = m_ui->IDField->text();
    auto stored = StudentStore::read(id);
    if (!stored) {
        Dialogs::current().message(QStringLiteral("The student could not be read from the database."));
        return false;
    }
    // A stored student's fields write themselves: nothing to do, and the
    // list keeps its place, so stepping moves on from the student shown. A
    // student read from its row is stored however its number reads (another
    // tool may have left it empty): it is never inserted a second time.
    if (!stored->eof() && (m_shownStored || !stored->field(ClientTable::ClientID).isEmpty()))
        return true;
    if (m_ui->LastNameField->text().isEmpty()) {
        // A new student in whose fields nothing was typed holds nothing to keep.
        if (nothingTyped())
            return true;
        // What was typed stays on the page, and the page with it.
        Dialogs::current().message(QStringLiteral("Every Record must have a valid Lastname"));
        return false;
    }
    if (!dateOfBirthStorable())
        return false;
    if (!StudentStore::insert(m_fields.record())) {
        if (Vlrdatabase5->isReadOnly()) {
            // It can never be stored: the user is told, and the page goes on.
            Dialogs::current().message(
                QStringLiteral("The database file cannot be changed, so the new student was not kept."));
            return true;
        }
        // The page keeps the typed student, so nothing is lost.
        Dialogs::current().message(QStringLiteral("The new student could not be saved to the database."));
        return false;
    }
    Vlrdatabase5->commit();
    // The list is read again and selects the student just stored, so Delete,
    // Next and Prev act from the student shown.
    fillList();
    selectStored(id);
    m_shownStored = true;
    return true;
}

bool ClientWindow::dateOfBirthStorable()
{
    // However the text reached the field, a new row takes no date of birth
    // that fails the check.
    QLineEdit *dob = m_ui->DOBField;
    const QString checked = CheckDate(dob->text());
    if (!Valid)
        return false;
    const FieldWatcher::Loading loading(m_watcher);
    dob->setText(checked);
    return true;
}

// ---- Saving a field when it is left ----

bool ClientWindow::leaveFocusedField()
{
    QWidget *editing = focusWidget();
    m_watcher.leaveFocused();
    return !m_watcher.isUnsaved(editing);
}

void ClientWindow::moveCaret(QWidget *to)
{
    QWidget *from = focusWidget();
    const bool focusEventsArrive = isActiveWindow();
    to->setFocus(Qt::OtherFocusReason);
    if (!focusEventsArrive && from && from != to)
        m_watcher.leave(from);
}

void ClientWindow::leaveField(QWidget *field)
{
    const FieldColumn *entry = m_fields.find(field);
    if (!entry)
        return;
    // Leaving a name field counts as an edit of the page.
    if (field == m_ui->LastNameField || field == m_ui->FirstNameField)
        TextChanged = true;
    if (!m_watcher.isUnsaved(field))
        return; // left unedited: nothing is written
    QString value = FieldMap::value(*entry);
    if (entry->cleaning == Cleaning::DateText) {
        const QString checked = CheckDate(value);
        {
            const FieldWatcher::Loading loading(m_watcher);
            m_ui->DOBField->setText(checked);
        }
        AcceptableNumber = Valid || checked.isEmpty();
        if (!Valid)
            return; // the user was told; the column keeps its value, the edit stays unsaved
        value = checked;
    }
    keepStudentField(m_watcher, *entry, shownRow(), value);
}

void ClientWindow::LastNameField_LostFocus()
{
    leaveField(m_ui->LastNameField);
}

void ClientWindow::FirstNameField_LostFocus()
{
    leaveField(m_ui->FirstNameField);
}

void ClientWindow::StreetNameField_LostFocus()
{
    leaveField(m_ui->StreetNameField);
}

void ClientWindow::SuburbField_LostFocus()
{
    leaveField(m_ui->SuburbField);
}

void ClientWindow::ZipField_LostFocus()
{
    leaveField(m_ui->ZipField);
}

void ClientWindow::CityField_LostFocus()
{
    leaveField(m_ui->CityField);
}

void ClientWindow::EMailField_LostFocus()
{
    leaveField(m_ui->EMailField);
}

void ClientWindow::FaxField_LostFocus()
{
    leaveField(m_ui->FaxField);
}

void ClientWindow::PhoneHomeField_LostFocus()
{
    leaveField(m_ui->PhoneHomeField);
}

void ClientWindow::PhoneWorkField_LostFocus()
{
    leaveField(m_ui->PhoneWorkField);
}

void ClientWindow::DOBField_LostFocus()
{
    leaveField(m_ui->DOBField);
}

void ClientWindow::CommentsField_LostFocus()
{
    leaveField(m_ui->CommentsField);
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
    const int count = listCount();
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
    const QString number = StudentStore::nextClientID();
    if (number.isEmpty()) {
        Dialogs::current().message(QStringLiteral("The next student number could not be read from the database."));
        return;
    }
    // The new number goes in first, so whatever leaves a field from here on
    // writes to a number that has no row, never into the student shown before.
    m_ui->IDField->setText(number);
    m_shownStored = false;
    m_shownRowId.clear();
    {
        const FieldWatcher::Loading loading(m_watcher);
        m_fields.clearExcept(m_ui->IDField);
        m_watcher.setAllSaved();
    }
    moveCaret(m_ui->LastNameField);
}

void ClientWindow::DeleteClientButton_Action()
{
    // The field being edited, and then the e-mail field, save themselves first.
    moveCaret(m_ui->EMailField);
    moveCaret(m_ui->CommentsField);
    if (m_ui->LastNameField->text().isEmpty())
        SelectionErrorDialog::open(CallerFrontPage);
    else
        DeleteClientDialog::open(CallerFrontPage, m_ui->IDField->text(),
                                 [row = shownRow()](const QString &) { removeStudent(row); });
}

void ClientWindow::removeStudent(const StudentRow &student)
{
    ClientWindow *hub = instance();
    if (hub->listIndex() < 0) {
        SelectionErrorDialog::open(CallerAttendance); // no row of the list selected: nothing goes
    } else if (!StudentStore::removeWithLedger(student)) {
        Dialogs::current().message(QStringLiteral("The student could not be deleted, so nothing was removed."));
        return;
    }
    // The page is built again from the table and shows the last student;
    // the student it showed is gone, so its close stores nothing.
    hub->m_storedForClose = true;
    hub->close();
    hub = instance();
    hub->show();
    const int rows = hub->listCount();
    if (rows > 0) {
        hub->setListIndex(rows - 1);
    } else if (hub->m_listRead) {
        // A page that could not read the students offers no new number.
        const QString next = StudentStore::nextClientID();
        hub->m_ui->IDField->setText(next.isEmpty() ? QStringLiteral("500") : next);
    }
    hub->repaint();
}

void ClientWindow::FindButton_Action()
{
    if (!SaveClientDatabase())
        return;
    FindDialog::instance()->present();
}

void ClientWindow::CloseButton1_Action()
{
    // A page that could not read the students holds none to store.
    if (m_listRead && !SaveClientDatabase())
        return;
    // The invoice list and the ledger page close with the hub, but only
    // where they are open; none is opened just to be closed. One that
    // cannot go has said why and stays, and so does the hub.
    if (InvoiceWindow *list = InvoiceWindow::ifOpen(); list && !list->close())
        return;
    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen(); ledger && !ledger->close())
        return;
    QPointer<Dialog1> front = Dialog1::ifOpen();
    if (front)
        front->showAgain();
    m_storedForClose = true;
    close();
    if (front)
        front->showInFront();
}

// ---- The buttons that open the other pages ----

bool ClientWindow::refuseWithoutStudent()
{
    if (!m_ui->LastNameField->text().isEmpty())
        return false;
    SelectionErrorDialog::open(CallerFrontPage);
    return true;
}

void ClientWindow::GotodateBttn_Action()
{
    if (!SaveClientDatabase())
        return;
    const QString appointment = m_ui->apptfield->text();
    DiaryWindow *diary = DiaryWindow::instance();
    diary->showLastViewed();
    if (!appointment.isEmpty()) {
        // The page shown is saved before the diary moves; a failed save
        // (told by the diary) leaves it where it is.
        if (const auto date = dateFromText(appointment))
            diary->showDate(*date);
        else
            Dialogs::current().message(
                QStringLiteral("The appointment \"%1\" is not a date, so the diary stays on its page.").arg(appointment));
    }
    diary->showInFront();
}

void ClientWindow::InvNewBtt_Action()
{
    moveCaret(m_ui->EMailField);
    moveCaret(m_ui->CommentsField);
    if (refuseWithoutStudent())
        return;
    if (!SaveClientDatabase())
        return;
    openNewInvoice(m_ui->IDField->text());
}

void ClientWindow::InvSelClntbttn11_Action()
{
    if (!SaveClientDatabase())
        return;
    // The student's invoices by the number the page shows, read as a number.
    openStudentsInvoices(wholeNumberText(Val(m_ui->IDField->text())));
}

void ClientWindow::Attenbut_Action()
{
    if (refuseWithoutStudent())
        return;
    // Stored first, so the ledger takes the number the student is stored under.
    if (!SaveClientDatabase())
        return;
    // An open ledger of another student closes (keeping its figures); the
    // ledger shown is always the shown student's.
    // One that cannot go has said why and stays, and the hub stays with it.
    if (AttendanceWindow *open = AttendanceWindow::ifOpen(); open && open->clientId() != clientId()
                                                             && !open->close())
        return;
    AttendanceWindow::instance()->showInFront();
    hide();
}

void ClientWindow::Incomebttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // Stored first: a store that fails keeps the hub, with what it holds.
    if (!SaveClientDatabase())
        return;
    Paymentwindow::instance()->showInFront();
    hide();
}

void ClientWindow::Schedbttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // Stored first, as every page button stores; a store that fails opens nothing.
    if (!SaveClientDatabase())
        return;
    DiaryWindow *diary = DiaryWindow::instance();
    diary->showLastViewed();
    diary->showInFront();
}

void ClientWindow::Invoicebttn_Action()
{
    if (refuseWithoutStudent())
        return;
    // Stored first: a store that fails keeps the hub, with what it holds;
    // otherwise the hub hides until the list's Close.
    if (!SaveClientDatabase())
        return;
    openInvoiceList();
    hide();
}

void ClientWindow::ClinetAppoint_Action()
{
    if (!SaveClientDatabase())
        return;
    // The pick list reads the students afresh and highlights the shown one
    // by its row: a student stored just now is found, and a list in
    // another order, or a number another student shares, cannot point at
    // someone else.
    StudAppointWindow *pickList = StudAppointWindow::instance();
    pickList->selectStudent(shownRow());
    if (AcceptableNumber)
        SaveClientDatabase();
    pickList->showInFront();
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

bool ClientWindow::mayLeave()
{
    // Without a connection nothing can be stored anywhere, and a page that
    // could not read the students holds none: holding the page would only
    // trap the user.
    if (m_storedForClose || !Vlrdatabase5 || !m_listRead)
        return true;
    // The store runs every edit not yet kept, the field being edited among them.
    return SaveClientDatabase();
}

void ClientWindow::Event_Close()
{
    // However the page closes (the program may be quitting), an edit in
    // progress, or one whose write failed, is written.
    leaveFocusedField();
    m_watcher.saveUnsaved();
}

bool ClientWindow::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerStudentDetails;
        showHelpWindow();
        // A write that failed as the field was left was said: no store says it again.
        if (leaveFocusedField())
            SaveClientDatabase();
    }
    return false;
}

} // namespace velmora
