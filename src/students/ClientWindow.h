#pragma once
// The Student Details page: the hub of the program. It shows one student at a
// time over a hidden list of every student in last-name order, whose selected
// row is the record cursor. Each field writes itself into the student's row
// when it is left; the page's buttons step, add, find and delete students and
// open the other pages for the student shown.

#include "common/FieldMap.h"
#include "platform/FieldWatcher.h"
#include "platform/Window.h"
#include "students/ShownStudent.h"
#include "students/StudentList.h"

#include <QPointer>

#include <memory>

class QAbstractButton;

namespace Ui {
class ClientWindowForm;
}

namespace velmora {

class ClientWindow : public Window, public SingleInstance<ClientWindow>, public ShownStudent {
    Q_OBJECT
public:
    ClientWindow();
    ~ClientWindow() override;

    void Event_Open() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;
    // However the page goes (its Close, the window system, the quit), the
    // shown student is stored first, as Close stores it; a store that fails
    // keeps the page.
    bool mayLeave() override;

    // Stores the page: first every field edit not yet kept, then the shown
    // student when no row carries its number yet (refusing a student without
    // a last name, or whose date of birth is no date); a new student stored
    // is selected in the list read again. A stored student is left alone,
    // and so is a new one in whose fields nothing was typed. False when
    // something could not be stored: the page then said why and still shows
    // what was typed, and the caller stops. While the students could not be
    // read the page holds none: the store reads them again instead, shows
    // the first (or says again that they cannot be read) and returns false,
    // so the step that asked goes no further.
    bool SaveClientDatabase();

    // The date of birth check of this page; sets Valid.
    QString CheckDate(const QString &text);

    // The hidden list's selected row, -1 for none. Setting a row loads that
    // student into the fields (also when it was selected already); when the
    // student cannot be read the page says so, keeps the student it showed
    // with its row, and false is returned.
    int listIndex() const;
    bool setListIndex(int row);

    // What the other pages ask of the shown student.
    QString clientId() const override;
    QString firstName() const override;
    QString lastName() const override;
    int listPosition() const override { return listIndex(); }
    int listCount() const override;
    Showing showStudent(const StudentRow &student) override;
    StudentRow shownRow() const override;
    bool storeFirst() override { return SaveClientDatabase(); }
    void present() override { showInFront(); }
    void refresh() override
    {
        repaint();
        activateWindow();
    }
    void presentForEditing() override;
    void appointmentWritten(const QString &clientId, const QString &date) override;
    void findLastName(const QString &start) override;

    // Runs the leave-save of the field being edited, so a button's action
    // sees what was typed; false when its write failed (the user was told).
    bool leaveFocusedField();

    // The record buttons.
    void PrevButton_Action();
    void NextButton_Action();
    void NewClientButton_Action();
    void DeleteClientButton_Action();
    void FindButton_Action();
    void CloseButton1_Action();
    void SelectionTable_Change();

    // The buttons that open the other pages for the shown student.
    void GotodateBttn_Action();
    void InvNewBtt_Action();
    void InvSelClntbttn11_Action();
    void Attenbut_Action();
    void Incomebttn_Action();
    void Schedbttn_Action();
    void Invoicebttn_Action();
    void ClinetAppoint_Action();
    void ClntBillbtt_Action();
    void AtaGlancebttn_Action();

    // Leaving each editable field.
    void LastNameField_LostFocus();
    void FirstNameField_LostFocus();
    void StreetNameField_LostFocus();
    void SuburbField_LostFocus();
    void ZipField_LostFocus();
    void CityField_LostFocus();
    void EMailField_LostFocus();
    void FaxField_LostFocus();
    void PhoneHomeField_LostFocus();
    void PhoneWorkField_LostFocus();
    void DOBField_LostFocus();
    void CommentsField_LostFocus();

    // Set by leaving the date of birth after an edit: the date was empty or valid.
    bool AcceptableNumber = false;
    // Declared with the page; nothing uses it.
    bool NewClientSituation = false;
    // The page's dirty flag: set by the first key or edit in any student field
    // or by leaving a name field; never cleared. Which fields write is kept
    // field by field (an edit not yet kept).
    bool TextChanged = false;
    // The verdict of the latest CheckDate.
    bool Valid = false;

private:
    using Handler = void (ClientWindow::*)();

    // Reads the list again, no row selected. When the students cannot be
    // read the page says so and holds none: its fields take no typing until
    // a later read.
    bool fillList();
    // Reads the list again where it could not be read, and shows the first
    // student; true when the list was read already.
    bool holdsStudents();
    void selectRowQuietly(int row);
    // Shows the student's row in the fields; when it cannot be read the page
    // says so, keeps what it shows, and false is returned.
    bool loadStudent(const StudentRow &student);
    // Selects the list's row of the student just stored, without loading it again.
    void selectStored(const QString &clientId);
    // Nothing typed into the fields of a new student: it can go without a word.
    bool nothingTyped() const;
    // Leaving a field of the map: writes it when it holds an edit not yet kept.
    void leaveField(QWidget *field);
    // The date of birth of a new student about to be stored: true when it is
    // empty or a date (then shown in its stored form).
    bool dateOfBirthStorable();
    // The delete confirmation's "Yes": removes the student and the student's
    // ledger rows, then builds the page again from the table.
    static void removeStudent(const StudentRow &student);
    // Moves the caret as the page's actions do; in a window that is not
    // active no focus event arrives, so the field left saves itself here.
    void moveCaret(QWidget *to);
    // True (after the notice) when no student is shown.
    bool refuseWithoutStudent();
    void wireButton(QAbstractButton *button, Handler action);

    std::unique_ptr<Ui::ClientWindowForm> m_ui;
    FieldMap m_fields;
    StudentListModel *m_students = nullptr; // owned by the hidden list
    // The shown student was read from its row or stored: from then on it is
    // a stored student, however its number reads. False for a new student.
    bool m_shownStored = false;
    // The row id the shown student was read or stored under; empty for a new
    // student. Loads and field writes reach that row alone, also where
    // another tool gave two students one number.
    QString m_shownRowId;
    // The list was read: false while the students could not be read.
    bool m_listRead = false;
    // A field whose write failed as the caret left it for this control: a
    // press of that button has said why already and does not act.
    QPointer<QObject> m_refusedFor;
    // The page's own step has stored what it shows (or given it up, when the
    // student was deleted), so its close stores nothing again.
    bool m_storedForClose = false;
    // Last, so it is gone before the fields are taken down.
    FieldWatcher m_watcher{TextChanged};
};

} // namespace velmora
