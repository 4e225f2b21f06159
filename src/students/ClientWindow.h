#pragma once
// The Student Details page: the hub of the program. It shows one student at a
// time over a hidden list of every student in last-name order, whose selected
// row is the record cursor. Each field writes itself into the student's row
// when it is left; the page's buttons step, add, find and delete students and
// open the other pages for the student shown.

#include "platform/FieldWatcher.h"
#include "platform/Window.h"

#include <memory>

class QAbstractButton;

namespace Ui {
class ClientWindowForm;
}

namespace velmora {

class ClientWindow : public Window, public SingleInstance<ClientWindow> {
    Q_OBJECT
public:
    ClientWindow();
    ~ClientWindow() override;

    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_EnableMenuItems() override;

    // Stores the shown student when no row carries its number yet (refusing a
    // student without a last name), then reads the hidden list again with no
    // row selected. A stored student with a last name is left alone.
    // False only when the database could not be read or written: the typed
    // student is then still on the page, and the caller stops.
    bool SaveClientDatabase();

    // The date of birth check of this page; sets Valid.
    QString CheckDate(const QString &text);

    // The number the next new student gets: one more than the highest number
    // any student, invoice or ledger row carries, compared as numbers, and
    // never below 500. Empty when the database cannot be read.
    static QString nextClientID();

    // The hidden list's selected row, -1 for none. Setting a row loads that
    // student into the fields (also when it was selected already).
    int listIndex() const;
    void setListIndex(int row);

    // Reaches the page (creating and showing it when none is open) and gives
    // it the focus, as the shared dialogs and the find dialog do when they
    // close. A hidden page stays hidden.
    static void focusPage();

    // Runs the leave-save of the field being edited, so a button's action
    // sees what was typed.
    void leaveFocusedField();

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

    Ui::ClientWindowForm *ui() const { return m_ui.get(); }

    // Set by leaving the date of birth after a first edit: the date was empty or valid.
    bool AcceptableNumber = false;
    // Declared with the page; nothing uses it.
    bool NewClientSituation = false;
    // The page's one dirty flag: set by the first edit in any student field
    // (typed, pasted or dropped) or by leaving a name field; never cleared.
    bool TextChanged = false;
    // The verdict of the latest CheckDate.
    bool Valid = false;

private:
    using Handler = void (ClientWindow::*)();

    void fillList();
    void loadStudent(const QString &clientId);
    // Writes one column of the shown student's row, if it has one.
    void saveField(const QString &column, const QString &value);
    void saveGuarded(const QString &column, const QString &value);
    // Moves the caret as the page's actions do; in a window that is not
    // active no focus event arrives, so the field left saves itself here.
    void moveCaret(QWidget *to);
    // True (after the notice) when no student is shown.
    bool refuseWithoutStudent();
    void wireButton(QAbstractButton *button, Handler action);

    std::unique_ptr<Ui::ClientWindowForm> m_ui;
    // Last, so it is gone before the fields are taken down.
    FieldWatcher m_watcher{TextChanged};
};

} // namespace velmora
