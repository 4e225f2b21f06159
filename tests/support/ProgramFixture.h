#pragma once
// Each test gets its own program folder in a temporary directory with a fresh
// database file made from data/schema.sql, the program's pictures, recording
// Dialogs, a fixed clock and a 1024 by 768 main screen.

#include "RecordingDialogs.h"

#include "platform/Clock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

class QAbstractItemModel;

#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <vector>

struct sqlite3;

namespace velmora::test {

class FixedClock final : public Clock {
public:
    QDateTime fixed = QDateTime(QDate(2010, 1, 1), QTime(9, 0));
    QDateTime now() const override { return fixed; }
};

// Reads and writes a database file with plain SQL on a connection of its own,
// the way a test checks what the program left in the file.
class FileSql {
public:
    explicit FileSql(const QString &path) : m_path(path) {}
    // Runs statements (several allowed); fails the test on an error.
    void exec(const QString &sql) const;
    // The rows of a query, each a list of texts (NULL reads as empty).
    std::vector<QStringList> rows(const QString &sql) const;
    // The first column of the first row, or "<no row>".
    QString value(const QString &sql) const;

private:
    QString m_path;
};

// Another program holding the database file under an exclusive lock until
// it lets go (or the guard goes).
class HeldFile {
public:
    explicit HeldFile(const QString &path, const char *begin = "BEGIN EXCLUSIVE");
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    void release();

private:
    sqlite3 *m_db = nullptr;
};

// Makes a file or folder immutable, as `chattr +i` does, for as long as the
// guard lives: not even root may then change, rename or remove it (or, for a
// folder, add to it). active() is false where the file system or the
// process's rights do not allow it.
class Immutable {
public:
    explicit Immutable(const QString &path);
    ~Immutable();
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;
    bool active() const { return m_active; }
    // Whether a guard on that path would be active, found by setting the mark
    // and clearing it again: a test that needs several guards asks this of
    // each first, so it skips before it has tested anything.
    static bool possible(const QString &path);

private:
    QString m_path;
    bool m_active = false;
};

// Runs work in a child process that is then killed outright (SIGKILL), the
// way a crash or a kill -9 leaves what it was doing. True when the work
// returned true and the child died by the kill.
bool runInKilledProcess(const std::function<bool()> &work);

// The bytes of a file, or "<missing>".
QByteArray fileBytes(const QString &path);

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    FileSql file() const { return FileSql(databasePath()); }

    // Opens the program's connection Vlrdatabase5 on the test's database file.
    void openDatabase();
    // Closes and opens the connection again: what is read now is what the file holds.
    void reopenDatabase();

    // Closes every window (again, where one that closed opened another) and
    // lets the deferred deletions run.
    static void closeAllWindows();
    // The visible top-level windows with that title.
    static QList<QWidget *> windowsTitled(const QString &title);
    // Makes the window the active one, as a click on it would; focus and
    // shortcut events reach only the active window.
    static void activate(QWidget *window, const std::source_location &where = std::source_location::current());
    // Lets queued events run.
    static void settle();
    // Closes a list page and checks that its list gave up its rows as it
    // closed, before the window itself was deleted, and that the list then
    // went with the window.
    static void expectRowsGoneOnClose(QWidget *page, QAbstractItemModel *rows, int rowsBefore);

    RecordingDialogs dialogs;
    FixedClock clock;

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::test
