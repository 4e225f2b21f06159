#pragma once
// The Student Details page on a database file the test fills: helpers to add
// rows, open the page, type into its fields and read back what the file holds.

#include "Control.h"
#include "ProgramFixture.h"

#include "shell/App.h"
#include "students/ClientWindow.h"
#include "students/DeleteClientDialog.h"
#include "students/FindDialog.h"
#include "students/SelectionErrorDialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velmora::test {

class HubTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The dialogs give the page the focus when they close, opening it if
        // need be; close them while the page can still be reached.
        closeDialogs();
        ProgramTest::TearDown();
        if (ClientWindow *hub = ClientWindow::ifOpen()) {
            hub->close();
            settle();
        }
    }

    static void closeDialogs()
    {
        kit::closeIfOpen<FindDialog, DeleteClientDialog, SelectionErrorDialog>();
    }

    // A student row with the given columns (names as the table spells them).
    void addStudent(const QString &id, const QString &last, const QString &first = QString(),
                    const QString &more = QString())
    {
        file().exec(QStringLiteral("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('%1', '%2', '%3');")
                        .arg(id, QString(last).replace('\'', "''"), first));
        if (!more.isEmpty())
            file().exec(QStringLiteral("UPDATE ClientDB SET %1 WHERE ClientID = '%2';").arg(more, id));
    }

    // Opens the connection and the page of that kind, in front and active.
    template <class Page>
    Page *openPage()
    {
        if (!Vlrdatabase5)
            openDatabase();
        Page *page = Page::instance();
        page->showInFront();
        activate(page);
        return page;
    }
    ClientWindow *openHub() { return openPage<ClientWindow>(); }

    // Closes the page and opens a fresh one (nothing of the old page stays).
    ClientWindow *reopenHub()
    {
        if (ClientWindow *hub = ClientWindow::ifOpen()) {
            hub->close();
            settle();
        }
        return openHub();
    }

    // A control of the open Student Details page, by its name.
    template <class T>
    static T *onHub(const QString &name, const std::source_location &where = std::source_location::current())
    {
        return control<T>(ClientWindow::ifOpen(), name, where);
    }

    // Gives the field the caret and types over its text.
    static void typeOver(QWidget *target, const QString &text) { kit::typeOver(target, text); }

    // Leaves the field with Tab, as the user moves on.
    static void tabOut(QWidget *from)
    {
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
    }

    QString stored(const QString &column, const QString &id) const
    {
        return file().value(QStringLiteral("SELECT %1 FROM ClientDB WHERE ClientID = '%2'").arg(column, id));
    }

    int count(const QString &table, const QString &where = QStringLiteral("1")) const
    {
        return file().value(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    static QString shownId() { return onHub<QLineEdit>("IDField")->text(); }

    // Overwrites a page of the file with bytes no page holds, as a failing
    // disk leaves it. Done before the program's connection reads the file.
    void damagePage(int page) const
    {
        const qint64 size = file().value("PRAGMA page_size").toLongLong();
        QFile bytes(databasePath());
        ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
        ASSERT_TRUE(bytes.seek((page - 1) * size));
        ASSERT_EQ(bytes.write(QByteArray(size, '\xff')), size);
    }
    // The students' table can no longer be read.
    void damageStudentsTable() const
    {
        damagePage(file().value("SELECT rootpage FROM sqlite_master WHERE name = 'ClientDB'").toInt());
    }
    // A student listed as any other whose row can no longer be read: its
    // billing comments, the row's last column, run on over a chain of pages
    // of their own at the end of the file, and the one before the last is
    // damaged, so the chain leads nowhere.
    void addStudentThatCannotBeRead(const QString &id, const QString &last, const QString &first = QString())
    {
        addStudent(id, last, first, "BillComments = hex(zeroblob(10000))");
        damagePage(file().value("PRAGMA page_count").toInt() - 1);
    }

    // A click on the button, and the events it queued run.
    static void press(QAbstractButton *button) { kit::press(button); }
};

// The window system's close (its close box, Alt+F4) reaches the window as a
// close event on its platform window.
inline void closeFromTheWindowSystem(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent request;
    QCoreApplication::sendEvent(window->windowHandle(), &request);
}

inline const QString kNoLastName = QStringLiteral("Every Record must have a valid Lastname");
inline const QString kNotSaved = QStringLiteral("The change could not be saved to the database.");
inline const QString kStudentUnreadable = QStringLiteral("The student could not be read from the database.");
inline const QString kNoStudentHeading =
    QStringLiteral("You must have a Student displayed before you can perform that operation.");
inline const QString kNoStudentBody =
    QStringLiteral("To have a Student displayed you can use the Next, Prev, Find or List button ");

} // namespace velmora::test
