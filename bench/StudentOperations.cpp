// The start-up and the student pages, step by step, with the statements each
// step runs (the pages' own texts).
#include "Bench.h"
#include "Checks.h"
#include "Drive.h"
#include "Program.h"

#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"
#include "shell/Dialog1.h"
#include "shell/Indexes.h"
#include "students/BillingDetails.h"
#include "students/ClientWindow.h"
#include "students/DeleteClientDialog.h"
#include "students/FindDialog.h"
#include "students/SelectionWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "ui_Agreement.h"
#include "ui_BillingDetails.h"
#include "ui_ClientWindow.h"
#include "ui_Dialog1.h"
#include "ui_SelectionWindow.h"

#include <memory>

namespace velmora::bench {

namespace {

// The floors run this text, while the checks compare the pages' lists with kListShown below. The
// two must keep the same columns in the same order, apart from the row id at the end.
const QString kList = QStringLiteral("Select LastName, FirstName, ClientID, Clinxtr1, Clinxtr2, Clinxt3, appnt,"
                                     " rowid AS ListRowId From ClientDB ORDER by LastName");
// What the students' list shows of each row: the row id is held, not shown.
const QString kListShown = QStringLiteral(
    "Select LastName, FirstName, ClientID, Clinxtr1, Clinxtr2, Clinxt3, appnt From ClientDB ORDER by LastName");
const QString kOne = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
// Only the store's floor uses this form; the look-ups that merely read a student by number use
// kOne.
const QString kOneForEdit = editableSelect(QStringLiteral("* From ClientDB WHERE ClientID = ?"));
// The student's row as the list read it, for loading it and writing its fields.
const QString kRow = QStringLiteral("* From ClientDB WHERE rowid = CAST(? AS INTEGER) AND IFNULL(ClientID, '') = ?");
// velmora_startswith is no function of SQLite's own, so this runs only on a connection where the
// program's functions have been added.
const QString kFind = QStringLiteral("Select ClientID, rowid From ClientDB WHERE velmora_startswith(LastName, ?)");
// The highest number is asked of each table that carries one.
const QString kNextIdOf = QStringLiteral("SELECT MAX(CAST(\"ClientID\" AS INTEGER)) FROM \"%1\"");
const QString kHeading = editableSelect(QStringLiteral("* from HeadingDB"));
// A column name cannot be bound as a value, so it is put into the text with arg() and only the new
// content and the row id are bound.
const QString kWriteColumn = QStringLiteral("UPDATE \"ClientDB\" SET \"%1\" = ? WHERE rowid = ?");
// The order here is not that of kHubFields: the first name comes before the last name and the
// number is fourth. storeStudent builds its fourteen values in this order, so a change here has to
// be made there too.
const QString kStoreStudent = QStringLiteral(
    "INSERT INTO \"ClientDB\" (\"FirstName\", \"LastName\", \"StreetName\", \"ClientID\", \"Suburb\", \"Zip\","
    " \"City\", \"EMail\", \"Fax\", \"PhoneHome\", \"PhoneWork\", \"DOB\", \"Comments\", \"appnt\")"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The fields of the Student Details page and the columns they show.
const QStringList kHubFields{"LastNameField", "FirstNameField", "IDField",   "StreetNameField", "SuburbField",
                             "ZipField",      "CityField",      "EMailField", "FaxField",       "PhoneHomeField",
                             "PhoneWorkField", "DOBField",      "CommentsField", "apptfield"};
// Column i belongs to field i of kHubFields: the third, ClientID, to IDField, and the fourteenth,
// appnt, to apptfield. The check and the plain window both pair them by position, so a column
// added or moved here needs the same change in the list above.
const QString kHubColumns = QStringLiteral(
    "SELECT LastName, FirstName, ClientID, StreetName, Suburb, Zip, City, EMail, Fax, PhoneHome, PhoneWork, DOB,"
    " Comments, appnt FROM ClientDB WHERE ClientID = ?");
// The billing page's fields and the student's billing columns they show.
const QStringList kBillingFields{"IDField",   "BillFirstnamefld", "BillLastnameFld", "StreetNameField",
                                 "SuburbField", "ZipField",        "CityField",       "EMailField",
                                 "FaxField",  "PhoneHomeField",   "PhoneWorkField",  "CommentsField",
                                 "Clientnametxt"};
// Paired by position with kBillingFields, thirteen of each. The last is the joined name for
// Clientnametxt; when either part is NULL the whole expression is NULL, which reads as empty text.
const QString kBillingColumns = QStringLiteral(
    "SELECT ClientID, BillFirstName, BillLastName, BillStreetName, BillSuburb, BillZip, BillCity, BillEMail, BillFax,"
    " BillPhoneHome, BillPhoneWork, BillComments, FirstName || ' ' || LastName FROM ClientDB WHERE ClientID = ?");

// ---- The program's windows ----

Dialog1 *frontPage()
{
    return mustBeOpen(Dialog1::ifOpen(), "Front Page");
}

ClientWindow *hubPage()
{
    return mustBeOpen(ClientWindow::ifOpen(), "Student Details page");
}

QString shownId(const ClientWindow *hub)
{
    return control<QLineEdit>(hub, "IDField")->text();
}

// The Student Details page in front and active over the Front Page, nothing
// else open, showing the student on that row of its list, the caret on Next. The first run of an
// operation opens the page afresh, so its list is what the file holds after
// the raw runs of the operation before.
ClientWindow *hubAt(const Run &run, int row)
{
    ensureFrontPage();
    // Later runs leave the other windows to hubAlone and go on with the page as it stands, so a
    // caller that needs a freshly read list after run 0 has to close the page itself, as
    // deleteStudent does.
    if (run.index == 0)
        closeWindowsBut({frontPage()});
    ClientWindow *hub = hubAlone();
    // The caret where stepping leaves it, on Next: no field is being edited,
    // so no step starts with the save of a field left.
    control<QPushButton>(hub, "NextButton")->setFocus(Qt::OtherFocusReason);
    settle();
    hub->setListIndex(row);
    settle();
    return hub;
}

// The student on this run's row of the list as the file holds it now, or on
// a row after it.
struct Pick {
    // A zero-based place in listOrder(), the same number that hubAt passes to setListIndex.
    int row;
    Student student;
};
Pick pick(Run &run, int after = 0)
{
    // The list is read from the file at each call, so students stored or deleted by earlier runs
    // are taken into account. The floors pass 1 for after: when the page works on row 40, the
    // floor takes row 41 and leaves the page's student alone. Nothing is clamped here, so the
    // spread row plus after must lie inside the list.
    const auto list = run.studio.listOrder();
    const int row = spreadRow(run, int(list.size())) + after;
    return {row, list[size_t(row)]};
}

QString nextNumber(Studio &studio)
{
    // Invoices stay when a student is deleted, so a number can be in use in InvoiceDB with no
    // student left to carry it; hence all three tables are asked. A highest number of 1203 gives
    // 1204. With 120, or with no rows at all, where the empty text converts to 0, the result is
    // the minimum of 500.
    const QString top = studio.sql().value(QStringLiteral(
        "SELECT max(CAST(ClientID AS INTEGER)) FROM (SELECT ClientID FROM ClientDB"
        " UNION ALL SELECT ClientID FROM InvoiceDB UNION ALL SELECT ClientID FROM AttendanceDB)"));
    return QString::number(std::max<qint64>(top.toLongLong() + 1, 500));
}

QString rowidOf(Studio &studio, const QString &clientId)
{
    // Gives a null string when no student has the number. The row id comes back as text, which is
    // why kRow casts it to an integer.
    return studio.sql().value(QStringLiteral("SELECT rowid FROM ClientDB WHERE ClientID = ?"), {clientId});
}

// Loading the student's row, as the page's list read it.
Sql loadRow(Studio &studio, const QString &clientId)
{
    // kRow begins at the star, so the same text serves a plain read here and an editable one
    // through editableSelect. It asks for both the row id and the number, so a row id that now
    // belongs to another student finds nothing; IFNULL lets a student without a number match an
    // empty one.
    return {QStringLiteral("Select ") + kRow, {rowidOf(studio, clientId), clientId}};
}

QString expectShown(const QString &what, const QString &shown, const Student &expected)
{
    // An empty result means the check passed, as it does for the checks below. Only the number
    // decides; the last name is there to make the message readable.
    if (shown == expected.id)
        return QString();
    return QStringLiteral("%1: the page shows student %2, the file says %3 (%4)")
        .arg(what, shown, expected.id, expected.lastName);
}

// ---- The operations ----

// What the program's start runs on its new connection, to the Front Page's launch count.
std::vector<Sql> startUpStatements(Run &run)
{
    const QString rowid = run.studio.sql().value(QStringLiteral("SELECT rowid FROM HeadingDB"));
    // The counter is read while the list is being built, so the UPDATE at its end writes the next
    // value: 41 in the file becomes 42. An empty counter converts to 0 and becomes 1.
    const int counter = run.studio.sql().value(QStringLiteral("SELECT counter FROM HeadingDB")).toInt();
    std::vector<Sql> steps{{QStringLiteral("SELECT count(*) FROM sqlite_master")},
                           {QStringLiteral("PRAGMA journal_mode = DELETE")},
                           {QStringLiteral("BEGIN IMMEDIATE")}};
    // The index statements stand between BEGIN IMMEDIATE and COMMIT, so the whole set costs one
    // commit. The counter's UPDATE comes after it and is a commit of its own.
    for (const QString &index : indexStatements())
        steps.push_back({index});
    steps.push_back({QStringLiteral("COMMIT")});
    steps.push_back({kHeading});
    steps.push_back({QStringLiteral("UPDATE \"HeadingDB\" SET \"counter\" = ? WHERE rowid = ?"),
                     {QString::number(counter + 1), rowid}});
    return steps;
}

QString indexNames(Studio &studio)
{
    // Sorted and joined into one text, so two states of the file can be compared with a plain
    // string comparison, and the text can go into the message as it is.
    QStringList names;
    for (const QStringList &row :
         studio.sql().rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")))
        names << row.value(0);
    return names.join(QStringLiteral(", "));
}

// The program's start to the Front Page; on a file made before the indexes
// (an old backup put back), when `unindexed`, which the start then indexes.
Operation startUp(bool unindexed)
{
    struct State {
        QString counter, indexes;
    };
    // The functions below run long after this one has returned, so what they share lives on the
    // heap. Each holds a copy of the pointer, not of the State, and what the first notes is what
    // the third compares with. The other operations here share their state in the same way.
    auto state = std::make_shared<State>();
    // Dropping the indexes changes no row: the file is as an old one.
    const auto unindex = [](Studio &studio) {
        // Indexes that SQLite makes itself for a key or a UNIQUE column have no SQL text and
        // cannot be dropped, so they are left out. rows() has read all the names before the loop
        // begins, so no read of the schema is open while an index is dropped.
        for (const QStringList &row :
             studio.sql().rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
            if (!studio.sql().exec(QStringLiteral("DROP INDEX \"%1\"").arg(row.value(0))))
                throw StepFailed(studio.sql().error());
    };
    return {
        unindexed ? QStringLiteral("First start of an unindexed file") : QStringLiteral("Start-up to the Front Page"),
        unindexed ? Kind::Action : Kind::PageOpen, unindexed ? Grows::EveryRowOnce : Grows::Not, unindexed ? 5 : 7,
        [state, unindexed, unindex](Run &run) {
            // The start is repeated inside this one process, so what the last one left has to go
            // first: the windows, then the connection, the lock and the loaded pictures.
            closeWindowsBut({});
            Vlrdatabase5.reset();
            releaseDatabaseLock();
            forgetPictures();
            state->counter = run.studio.sql().value(QStringLiteral("SELECT counter FROM HeadingDB"));
            // Noted before the indexes are dropped. Taken afterwards, the list would lack the very
            // indexes that the start is expected to make again, and the check would reject a
            // correct start.
            state->indexes = indexNames(run.studio);
            if (unindexed)
                unindex(run.studio);
        },
        [](Run &) {
            if (!startProgram())
                throw StepFailed(QStringLiteral("the program did not start"));
            click(control<QPushButton>(mustBeOpen(Agreement::ifOpen(), "conditions of use"), "PushButton1"));
        },
        [state](Run &run) {
            frontPage();
            if (Agreement::ifOpen())
                return QStringLiteral("the conditions of use are still open");
            const QString now = run.studio.sql().value(QStringLiteral("SELECT counter FROM HeadingDB"));
            // The launch count must have risen by exactly one, from "41" to "42" for example, so a
            // start that never reached the count and one that counted twice both fail.
            if (now != QString::number(state->counter.toInt() + 1))
                return QStringLiteral("the launch counter went from \"%1\" to \"%2\"").arg(state->counter, now);
            if (indexNames(run.studio) != state->indexes)
                return QStringLiteral("the file's indexes are [%1], not [%2]").arg(indexNames(run.studio), state->indexes);
            return QString();
        },
        [unindexed, unindex](Run &run) {
            // A start of the program may have put the indexes back by now. Dropping them again
            // gives the floor's index statements the same work that the program had.
            if (unindexed)
                unindex(run.studio);
            return startUpStatements(run);
        },
        true,
        nullptr,
        {},
        unindexed ? std::vector<FloorForm>{}
                  : std::vector<FloorForm>{designerForm<Ui::AgreementForm>("Agreement", {{"Canvas1", "logosmall.JPG"}}),
                                           designerForm<Ui::Dialog1Form>("Dialog1", {{"Canvas1", "logosmall.JPG"},
                                                                                      {"Canvas2", "music scroll Small.jpg"}})},
    };
}

Operation openStudentDetails()
{
    auto first = std::make_shared<Student>();
    return {
        QStringLiteral("Open Student Details"), Kind::PageOpen, Grows::WithStudents, 7,
        [first](Run &run) {
            ensureFrontPage();
            closeWindowsBut({frontPage()});
            activate(frontPage());
            *first = run.studio.listOrder().front();
        },
        [](Run &) { click(control<QPushButton>(frontPage(), "PushButton5")); },
        [first](Run &run) {
            const ClientWindow *hub = hubPage();
            // Each further comparison is made only while wrong is still empty, so the message
            // names the first difference. The number comes first, since with the wrong student
            // shown the fields would differ as well.
            QString wrong = expectShown(QStringLiteral("opening"), shownId(hub), *first);
            if (wrong.isEmpty())
                wrong = listHolds(QStringLiteral("the students' list"), control<QTableView>(hub, "SelectionTable")->model(),
                                  run.studio.sql(), kListShown);
            if (wrong.isEmpty())
                wrong = controlsHold(QStringLiteral("the student shown"), hub, kHubFields, run.studio.sql(), kHubColumns,
                                     {first->id});
            return wrong;
        },
        [first](Run &run) {
            return std::vector<Sql>{{kList, {}, QStringLiteral("SelectionTable")}, loadRow(run.studio, first->id)};
        },
        false,
        [first](Run &) {
            // The empty places stand for fills, eachRow and cellsById, so that kHubFields lands in
            // fields. The first row's columns then go to the controls of those names by position.
            return std::vector<Sql>{{kList, {}, QStringLiteral("SelectionTable")},
                                    {kHubColumns, {first->id}, {}, nullptr, {}, kHubFields}};
        },
        {},
        {designerForm<Ui::ClientWindowForm>("ClientWindow")},
    };
}

// Next or Prev from a row in the middle of the list.
Operation step(const char *name, const char *button, int by)
{
    struct State {
        std::vector<Student> list;
        int row = 0;
    };
    auto state = std::make_shared<State>();
    const auto startRow = [state, by](const Run &run) {
        // With 300 students Next starts at rows 100 to 199 and Prev at rows 200 down to 101, one
        // row further each run, so the neighbour stepped to always exists. The list needs at least
        // three students, because a third of its length is the divisor.
        const int rows = int(state->list.size());
        return by > 0 ? rows / 3 + run.index % (rows / 3) : 2 * rows / 3 - run.index % (rows / 3);
    };
    return {
        QString::fromLatin1(name), Kind::Step, Grows::Not, 51,
        [state, startRow](Run &run) {
            // Read on run 0 only; the later runs, the check and the floor all index into this
            // copy. Run 0 therefore has to come first, and the file's list must not change while
            // the operation is under way.
            if (run.index == 0)
                state->list = run.studio.listOrder();
            state->row = startRow(run);
            hubAt(run, state->row);
        },
        [button](Run &) { click(control<QPushButton>(hubPage(), button)); },
        [state, by](Run &) {
            return expectShown(QStringLiteral("stepping"), shownId(hubPage()), state->list[size_t(state->row + by)]);
        },
        [state, startRow, by](Run &run) {
            // Worked out from the run's index and not taken from state->row, so the floor does not
            // depend on the page's run having come just before. It looks up the student being
            // left, then loads the neighbour's row.
            const int row = startRow(run);
            return std::vector<Sql>{{kOne, {state->list[size_t(row)].id}}, loadRow(run.studio, state->list[size_t(row + by)].id)};
        },
    };
}

Operation fieldSave()
{
    struct State {
        QString id, text;
        QLineEdit *field = nullptr;
    };
    auto state = std::make_shared<State>();
    return {
        QStringLiteral("Field save (street, left by Tab)"), Kind::Step, Grows::Not, 21,
        [state](Run &run) {
            const Pick at = pick(run);
            ClientWindow *hub = hubAt(run, at.row);
            state->id = at.student.id;
            // The run's number makes each text different, "1 Benchmark Parade" and then "2
            // Benchmark Parade", so a street left over from an earlier run cannot pass the check.
            state->text = QStringLiteral("%1 Benchmark Parade").arg(run.index + 1);
            state->field = control<QLineEdit>(hub, "StreetNameField");
            typeOver(state->field, state->text);
        },
        [state](Run &) { QTest::keyClick(state->field, Qt::Key_Tab); },
        [state](Run &run) {
            // Read through the benchmark's own connection, which sees the new street only once the
            // page's write has been committed. What the field itself shows would not prove that.
            const QString stored = run.studio.sql().value(QStringLiteral("SELECT StreetName FROM ClientDB WHERE ClientID = ?"),
                                                          {state->id});
            if (stored != state->text)
                return QStringLiteral("student %1's street is \"%2\", not the typed \"%3\"").arg(state->id, stored, state->text);
            return QString();
        },
        [](Run &run) {
            // The floor writes to the student one row further on, with a text of its own, so it
            // does not overwrite the street that the page's run stored.
            const QString id = pick(run, 1).student.id;
            return std::vector<Sql>{{editableSelect(kRow), {rowidOf(run.studio, id), id}},
                                    {kWriteColumn.arg(QStringLiteral("StreetName")),
                                     {QStringLiteral("%1 Raw Parade").arg(run.index + 1), rowidOf(run.studio, id)}}};
        },
    };
}

// The first student in the file whose last name starts with the text, as the
// find dialog promises: the first row, whatever the list's order.
QString firstStartingWith(Studio &studio, const QString &text)
{
    // ?1 is bound once and used twice. The text "Mar" matches "Marsh" and "MARTIN", and of several
    // matches the lowest row id wins. The comparison is written out here instead of calling
    // velmora_startswith, so the check does not lean on the function whose result it tests.
    return studio.sql().value(QStringLiteral("SELECT ClientID FROM ClientDB"
                                             " WHERE lower(substr(LastName, 1, length(?1))) = lower(?1)"
                                             " ORDER BY rowid LIMIT 1"),
                              {text});
}

Operation find()
{
    struct State {
        Student expected;
        QPushButton *findButton = nullptr;
    };
    auto state = std::make_shared<State>();
    return {
        QStringLiteral("Find (a last name)"), Kind::Action, Grows::Not, 11,
        [state](Run &run) {
            // The student picked supplies only the name. If "Marsh" is picked but a "Marshall" has
            // a lower row id, it is Marshall whom the page has to show, so the expected number is
            // looked up separately.
            const QString name = pick(run).student.lastName;
            state->expected = {firstStartingWith(run.studio, name), name, QString()};
            // The search starts from the first row of the list, which is why the floor below looks
            // up the list's first student as the one being left.
            ClientWindow *hub = hubAt(run, 0);
            click(control<QPushButton>(hub, "FindButton"));
            settle();
            FindDialog *dialog = mustBeOpen(FindDialog::ifOpen(), "find dialog");
            activate(dialog);
            typeOver(control<QLineEdit>(dialog, "FindField"), name);
            // The dialog is opened and filled in here, and its button is kept, so the next
            // function consists of the click on Find alone.
            state->findButton = control<QPushButton>(dialog, "FindButton");
        },
        [state](Run &) { click(state->findButton); },
        [state](Run &) {
            if (FindDialog::ifOpen())
                return QStringLiteral("the find dialog is still open");
            return expectShown(QStringLiteral("find"), shownId(hubPage()), state->expected);
        },
        [](Run &run) {
            const QString name = pick(run, 1).student.lastName;
            // The page shown is stored first (the student shown is looked up), then the one found loaded.
            return std::vector<Sql>{{kFind, {name}},
                                    {kOne, {run.studio.listOrder().front().id}},
                                    loadRow(run.studio, firstStartingWith(run.studio, name))};
        },
    };
}

Operation newStudent()
{
    auto expected = std::make_shared<QString>();
    return {
        QStringLiteral("New Student"), Kind::Action, Grows::Not, 11,
        [expected](Run &run) {
            // The expected number is worked out from the file before the click, independently of
            // the page. The page is on an existing student at that point, whose fields have to be
            // emptied.
            hubAt(run, pick(run).row);
            *expected = nextNumber(run.studio);
        },
        [](Run &) { click(control<QPushButton>(hubPage(), "NewClientButton")); },
        [expected](Run &) {
            const ClientWindow *hub = hubPage();
            if (shownId(hub) != *expected)
                return QStringLiteral("the new student got number %1, the file says %2").arg(shownId(hub), *expected);
            // The number alone would not show that the form was cleared, as the former student's
            // name could still stand beside it.
            if (!control<QLineEdit>(hub, "LastNameField")->text().isEmpty())
                return QStringLiteral("the last name field was not emptied");
            return QString();
        },
        [](Run &run) {
            // The student being left is looked up, then each of the three tables is asked for its
            // highest number on its own. nextNumber gets the same highest number with one
            // statement over all three.
            return std::vector<Sql>{{kOne, {pick(run).student.id}},
                                    {kNextIdOf.arg(QStringLiteral("ClientDB"))},
                                    {kNextIdOf.arg(QStringLiteral("InvoiceDB"))},
                                    {kNextIdOf.arg(QStringLiteral("AttendanceDB"))}};
        },
    };
}

Operation storeStudent()
{
    struct State {
        QString id, first;
    };
    auto state = std::make_shared<State>();
    const QString last = QStringLiteral("Quillfeather");
    return {
        QStringLiteral("Store a new student (Next)"), Kind::Action, Grows::WithStudents, 11,
        [state, last](Run &run) {
            ClientWindow *hub = hubAt(run, pick(run).row);
            click(control<QPushButton>(hub, "NewClientButton"));
            settle();
            // Asked after the click on New Student, which works because the new student is not in
            // the file until Next stores it. A row written by that click would make this number
            // one too high.
            state->id = nextNumber(run.studio);
            state->first = QStringLiteral("Page %1").arg(run.index + 1);
            typeOver(control<QLineEdit>(hub, "LastNameField"), last);
            typeOver(control<QLineEdit>(hub, "FirstNameField"), state->first);
        },
        [](Run &) { click(control<QPushButton>(hubPage(), "NextButton")); },
        [state, last](Run &run) {
            const auto stored = run.studio.sql().rows(
                QStringLiteral("SELECT LastName, FirstName FROM ClientDB WHERE ClientID = ?"), {state->id});
            // Exactly one row with both names is wanted, so a student stored twice fails just as
            // one not stored at all. The run's number in the first name tells the runs apart.
            if (stored.size() != 1 || stored.front() != QStringList{last, state->first})
                return QStringLiteral("student %1 was not stored once as %2 %3").arg(state->id, state->first, last);
            // The list selects the student stored, so Next shows the one after it.
            const std::vector<Student> list = run.studio.listOrder();
            // After the loop, at is the place of the stored student, or the list's length when the
            // number is not there. A student at 57 means 58 must be shown; for the last of 200, at
            // 199, the minimum keeps 199, the student itself.
            size_t at = 0;
            while (at < list.size() && list[at].id != state->id)
                ++at;
            if (at == list.size())
                return QStringLiteral("student %1 is not in the list").arg(state->id);
            return expectShown(QStringLiteral("after the store"), shownId(hubPage()), list[std::min(at + 1, list.size() - 1)]);
        },
        [last](Run &run) {
            const QString id = nextNumber(run.studio);
            // In the order of the page's fields: first name, last name, street, number, ...
            QStringList values{QStringLiteral("Raw %1").arg(run.index + 1), last, QString(), id};
            // The four values above are followed by empty ones up to fourteen, one for each
            // placeholder of kStoreStudent.
            while (values.size() < 14)
                values << QString();
            // The number is looked up twice before the insert, once for editing and once plainly,
            // then the list is read again and its first student loaded. The insert really adds a
            // student to the file, and because nextNumber is asked anew each time, page and floor
            // do not use the same number.
            return std::vector<Sql>{{kOneForEdit, {id}}, {kOne, {id}}, {kStoreStudent, values}, {kList},
                                    loadRow(run.studio, run.studio.listOrder().front().id)};
        },
    };
}

// A student with ledger rows and invoices, near the row for this run.
int victimRow(Studio &studio, const std::vector<Student> &list, int row)
{
    // Goes forward from the given row and does not wrap round. The last student is not considered:
    // in a list of 200 the highest row returned is 198. Both kinds of rows are needed, because the
    // check on a delete would prove nothing about the ledger or the invoices if the student had
    // none.
    for (; row < int(list.size()) - 1; ++row) {
        const QString id = list[size_t(row)].id;
        if (studio.count(QStringLiteral("AttendanceDB"), QStringLiteral("ClientID = ?"), {id}) > 0
            && studio.count(QStringLiteral("InvoiceDB"), QStringLiteral("ClientID = ?"), {id}) > 0)
            return row;
    }
    throw StepFailed(QStringLiteral("no student with ledger rows and invoices to delete"));
}

Operation deleteStudent()
{
    struct State {
        QString id;
        int invoices = 0;
        QPushButton *yes = nullptr;
    };
    auto state = std::make_shared<State>();
    return {
        QStringLiteral("Delete Student (Yes)"), Kind::Action, Grows::WithStudents, 9,
        [state](Run &run) {
            const auto list = run.studio.listOrder();
            // The spread row is only where the search begins, so the student deleted may stand
            // further down the list.
            const int row = victimRow(run.studio, list, spreadRow(run, int(list.size())));
            // The floor's runs between the page's delete students too: the
            // page is opened afresh, so its list is what the file holds.
            if (ClientWindow *stale = ClientWindow::ifOpen())
                stale->close();
            settle();
            ClientWindow *hub = hubAt(run, row);
            state->id = list[size_t(row)].id;
            // Counted before the delete, because the check requires the same number of invoices
            // afterwards.
            state->invoices = run.studio.count(QStringLiteral("InvoiceDB"), QStringLiteral("ClientID = ?"), {state->id});
            click(control<QPushButton>(hub, "DeleteClientButton"));
            settle();
            // The question is already on screen when this function ends, so the next one does
            // nothing but answer it with Yes.
            state->yes = control<QPushButton>(mustBeOpen(DeleteClientDialog::ifOpen(), "confirm dialog"), "YesButton");
        },
        [state](Run &) { click(state->yes); },
        [state](Run &run) {
            Studio &studio = run.studio;
            const QStringList id{state->id};
            if (studio.count(QStringLiteral("ClientDB"), QStringLiteral("ClientID = ?"), id) != 0)
                return QStringLiteral("student %1 is still in the file").arg(state->id);
            if (studio.count(QStringLiteral("AttendanceDB"), QStringLiteral("ClientID = ?"), id) != 0)
                return QStringLiteral("student %1's ledger rows are still in the file").arg(state->id);
            // Ledger rows go with the student but invoices stay, so this count is compared with
            // the one noted before and not with zero.
            if (studio.count(QStringLiteral("InvoiceDB"), QStringLiteral("ClientID = ?"), id) != state->invoices)
                return QStringLiteral("student %1's invoices did not stay").arg(state->id);
            if (DeleteClientDialog::ifOpen())
                return QStringLiteral("the confirm dialog is still open");
            return expectShown(QStringLiteral("after the delete"), shownId(hubPage()), studio.listOrder().back());
        },
        [](Run &run) {
            Studio &studio = run.studio;
            const auto list = studio.listOrder();
            // The floor deletes a student of its own, searched for from one row further on in the
            // list as it now stands. That student also has ledger rows and invoices, so the
            // statements meet the same kind of work as the page's.
            const QString id = list[size_t(victimRow(studio, list, spreadRow(run, int(list.size())) + 1))].id;
            const QString rowid = rowidOf(studio, id);
            // The number is bound twice. Ledger rows are deleted only when no student carries the
            // number any more, so a second student with the same number keeps them. This statement
            // therefore has to come after the DELETE from ClientDB; before it, nothing would be
            // removed.
            static const QString ledgerOf = QStringLiteral(
                "DELETE FROM AttendanceDB WHERE ClientID = ? AND NOT EXISTS (SELECT 1 FROM ClientDB WHERE ClientID = ?)");
            // The page built again: its list, its first student, then the last.
            QString first, lastId;
            // The list was read before the delete, so the student to be deleted is passed over.
            // With A, B and C in the list and C deleted, first becomes A and lastId becomes B, the
            // two students that are loaded after the commit.
            for (const Student &student : list) {
                if (student.id == id)
                    continue;
                if (first.isEmpty())
                    first = student.id;
                lastId = student.id;
            }
            return std::vector<Sql>{{QStringLiteral("BEGIN IMMEDIATE")},
                                    {editableSelect(kRow), {rowid, id}},
                                    {QStringLiteral("DELETE FROM \"ClientDB\" WHERE rowid = ?"), {rowid}},
                                    {ledgerOf, {id, id}},
                                    {QStringLiteral("COMMIT")},
                                    {kList},
                                    loadRow(studio, first),
                                    loadRow(studio, lastId)};
        },
    };
}

Operation billingDetails()
{
    auto student = std::make_shared<Student>();
    return {
        QStringLiteral("Billing Details"), Kind::PageOpen, Grows::Not, 11,
        [student](Run &run) {
            const Pick at = pick(run);
            hubAt(run, at.row);
            *student = at.student;
        },
        [](Run &) { click(control<QPushButton>(hubPage(), "ClntBillbtt")); },
        [student](Run &run) {
            const BillingDetails *page = mustBeOpen(BillingDetails::ifOpen(), "billing details page");
            // The number is compared first, to give a plain message when the page opened for
            // another student. Only then are its thirteen fields compared with that student's
            // billing columns.
            if (control<QLineEdit>(page, "IDField")->text() != student->id)
                return QStringLiteral("the billing page is not for student %1").arg(student->id);
            return controlsHold(QStringLiteral("the billing page"), page, kBillingFields, run.studio.sql(),
                                kBillingColumns, {student->id});
        },
        [](Run &run) {
            const QString id = pick(run, 1).student.id;
            // The hub stores first, then the page reads the row the hub shows.
            return std::vector<Sql>{{kOne, {id}}, loadRow(run.studio, id)};
        },
        false,
        [](Run &run) {
            // One statement and one row fill the whole plain window; the number and the joined
            // name come with the billing columns, so no second read is needed.
            return std::vector<Sql>{{kBillingColumns, {pick(run, 1).student.id}, {}, nullptr, {}, kBillingFields}};
        },
        {},
        {designerForm<Ui::BillingDetailsForm>("BillingDetails")},
    };
}

Operation studentsAtAGlance()
{
    return {
        QStringLiteral("Students at a Glance"), Kind::PageOpen, Grows::WithStudents, 7,
        [](Run &run) { hubAt(run, pick(run).row); },
        [](Run &) { click(control<QPushButton>(hubPage(), "AtaGlancebttn")); },
        [](Run &run) {
            const SelectionWindow *page = mustBeOpen(SelectionWindow::ifOpen(), "students at a glance");
            // The whole grid is compared with a fresh read of the file, so a missing, surplus or
            // misplaced row is found and not only a wrong first one.
            return listHolds(QStringLiteral("the grid"), control<QTableView>(page, "SelectionTable")->model(),
                             run.studio.sql(), kListShown);
        },
        [](Run &run) {
            // The look-up of the student on the page being left comes first, then the full list,
            // whose rows go to the plain window's SelectionTable.
            return std::vector<Sql>{{kOne, {pick(run, 1).student.id}}, {kList, {}, QStringLiteral("SelectionTable")}};
        },
        false,
        nullptr,
        {},
        {designerForm<Ui::SelectionWindowForm>("SelectionWindow")},
    };
}

} // namespace

std::vector<Operation> studentOperations()
{
    // Several of these change the file: the field save, the store and the delete. The operations
    // after them still find the right students, because each reads its list or picks its student
    // from the file when it begins; expected values carried over from an earlier operation would
    // be out of date.
    return {startUp(false),
            startUp(true),
            openStudentDetails(),
            step("Next", "NextButton", +1),
            step("Prev", "PrevButton", -1),
            fieldSave(),
            find(),
            newStudent(),
            storeStudent(),
            deleteStudent(),
            billingDetails(),
            studentsAtAGlance()};
}

} // namespace velmora::bench
