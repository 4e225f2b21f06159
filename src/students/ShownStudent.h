#pragma once
// What the other pages need of the student the Student Details page shows.
// They ask through this, never through the page's form, so the page's
// controls stay its own.

#include "students/StudentStore.h"

#include <QString>

namespace velmora {

// What came of asking the page to show another student.
enum class Showing {
    Shown,     // the page shows that student
    NotListed, // the page's list holds no such student: nothing changed, nothing said
    Refused,   // the page could not store what it held, or read that student: it said why
               // and keeps what it showed; the asking page stops
};

class ShownStudent {
public:
    virtual ~ShownStudent() = default;

    // The shown student's number, as the page holds it (a new student's
    // number has no row until the page stores it).
    virtual QString clientId() const = 0;
    // The shown student's row: its number and the row id the page read it by
    // (none for a new student), so a page writing into it reaches that row
    // alone where another tool left two students under one number.
    virtual StudentRow shownRow() const = 0;
    virtual QString firstName() const = 0;
    virtual QString lastName() const = 0;
    // The row of the page's student list that is selected, -1 for none.
    virtual int listPosition() const = 0;
    virtual int listCount() const = 0;

    // Shows that student: what the page holds is stored first, as its own
    // stepping does, then the student's row of the list is selected and
    // loaded.
    virtual Showing showStudent(const StudentRow &student) = 0;

    // Stores the page before another page acts: a new student with a last
    // name is added, and what was typed is written. False when the store
    // could not be done; the page then says why and keeps what was typed,
    // and the caller stops.
    virtual bool storeFirst() = 0;

    // Brings the page to the front.
    virtual void present() = 0;
    // Draws the page again and makes it the active window, as a page that
    // closes in front of it does; a hidden page stays hidden.
    virtual void refresh() = 0;
    // Brings the page to the front, the caret in the first-name field.
    virtual void presentForEditing() = 0;

    // The diary kept this appointment date for the student with that number:
    // the page shows it when it shows that student.
    virtual void appointmentWritten(const QString &clientId, const QString &date) = 0;
    // Brings up the find dialog with that start of a last name in its field;
    // the user starts the search.
    virtual void findLastName(const QString &start) = 0;
};

// The Student Details page's student, creating the page (not yet shown)
// when none is open.
ShownStudent &shownStudent();
// The page's student when the page is open; nothing is created.
ShownStudent *shownStudentIfOpen();
// Gives the Student Details page the focus, as the shared dialogs and find
// do when they close; the page is created when none is open, and a hidden
// page stays hidden.
void focusStudentPage();

} // namespace velmora
