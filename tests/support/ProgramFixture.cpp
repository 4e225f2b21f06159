/*
 * Gives each test a program folder of its own, with a database built from the schema, replaced
 * dialogs and clock and a fixed screen size, which TearDown takes down again. FileSql opens its
 * own connection for each call, so a test sees what reached the file rather than what a page
 * holds. HeldFile keeps a transaction open on that file and Immutable sets the file's immutable
 * flag, each undone by its destructor. runInKilledProcess runs work in a child process that ends
 * abruptly.
 */
#include "ProgramFixture.h"

#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include "kit/Drive.h"
#include "kit/PlainSql.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <sqlite3.h>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::test {

namespace {

sqlite3 *openFile(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        // SQLite can hand back a connection even when opening fails, so it is closed on this path
        // too.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

void FileSql::exec(const QString &sql) const
{
    sqlite3 *db = openFile(m_path);
    if (!db)
        return;
    QString error;
    if (!kit::execAll(db, sql, &error))
        ADD_FAILURE() << "SQL failed: " << error.toStdString() << " in " << sql.toStdString();
    sqlite3_close(db);
}

std::vector<QStringList> FileSql::rows(const QString &sql) const
{
    std::vector<QStringList> out;
    sqlite3 *db = openFile(m_path);
    if (!db)
        return out;
    // A row that cannot be read (a damaged file) ends the rows read.
    const kit::Statement query(db, sql, {}, kit::Unbound::Null);
    if (!query.ok())
        ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(db) << " in " << sql.toStdString();
    else
        while (query.next())
            out.push_back(query.texts());
    sqlite3_close(db);
    return out;
}

QString FileSql::value(const QString &sql) const
{
    const auto result = rows(sql);
    // The marker keeps a result without rows apart from a stored empty text, which comes back as
    // "".
    return result.empty() || result.front().isEmpty() ? QStringLiteral("<no row>") : result.front().front();
}

HeldFile::HeldFile(const QString &path, const char *begin)
{
    sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    // The lock lasts only as long as the transaction begun here, so the connection stays open
    // until release.
    EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK);
}

HeldFile::~HeldFile()
{
    release();
}

void HeldFile::release()
{
    // A test may release early and the destructor calls this again; the null pointer makes the
    // second call do nothing.
    if (m_db) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

namespace {

bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags are read first so that only this one changes: 0x20 with 0x10 set becomes 0x30,
        // and clearing it gives 0x20 back.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

// Setting the flag can fail, for want of privilege or on a file system without it. m_active
// remembers the outcome, so the destructor clears only a flag that was set here.
Immutable::Immutable(const QString &path) : m_path(path), m_active(setImmutable(path, true)) {}

Immutable::~Immutable()
{
    if (m_active)
        setImmutable(m_path, false);
}

bool Immutable::possible(const QString &path)
{
    const Immutable probe(path);
    return probe.active();
}

bool runInKilledProcess(const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // _exit skips the exit handlers and static destructors the child inherited from the
        // parent. Work that returns false ends with code 1 instead of the signal, so the parent
        // returns false.
        if (!work())
            ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void ProgramTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ProgramFolder::setPath(m_dir.path());
    forgetPictures();
    QDir(m_dir.path()).mkpath(QStringLiteral("Resources"));
    for (const char *picture : {"logosmall.JPG", "music scroll Small.jpg"})
        QFile::copy(QString(VELMORA_PICTURES_DIR) + '/' + picture, m_dir.filePath(QString("Resources/") + picture));

    QFile schema(QStringLiteral(VELMORA_SCHEMA_FILE));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    file().exec(QString::fromUtf8(schema.readAll()));

    Dialogs::install(&dialogs);
    Clock::install(&clock);
    Screen::setSizeForTests(QSize(1024, 768));
    App().CallerWIndow = 0;
    App().LastInteger = 0;
}

void ProgramTest::TearDown()
{
    // Windows go first, while the database, dialogs and clock that a closing page may use are
    // still in place. The installed pointers are then cleared, as they point into this fixture and
    // would outlive it.
    closeAllWindows();
    Vlrdatabase5.reset();
    releaseDatabaseLock();
    Database::setReadOnlyForTests(false);
    Dialogs::install(nullptr);
    Clock::install(nullptr);
    Screen::setSizeForTests(std::nullopt);
    ProgramFolder::setPath(QString());
    forgetPictures();
}

QString ProgramTest::databasePath() const
{
    return m_dir.filePath(QStringLiteral("VLRdatabase5.rsd"));
}

void ProgramTest::openDatabase()
{
    QString error;
    Vlrdatabase5 = Database::open(ProgramFolder::find(kDatabaseFileName), &error);
    ASSERT_TRUE(Vlrdatabase5) << error.toStdString();
}

void ProgramTest::reopenDatabase()
{
    // The old connection is dropped first; assigning alone would open the new one while the old
    // was still held.
    Vlrdatabase5.reset();
    openDatabase();
}

void ProgramTest::closeAllWindows()
{
    kit::closeWindowsBut({});
}

QList<QWidget *> ProgramTest::windowsTitled(const QString &title)
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            found << widget;
    return found;
}

void ProgramTest::activate(QWidget *window, const std::source_location &where)
{
    kit::activate(window, where);
}

void ProgramTest::settle()
{
    kit::settle();
}

void ProgramTest::expectRowsGoneOnClose(QWidget *page, QAbstractItemModel *rows, int rowsBefore)
{
    const QPointer<QAbstractItemModel> model = rows;
    ASSERT_FALSE(model.isNull());
    ASSERT_EQ(model->rowCount(), rowsBefore);
    page->close();
    // The rows must go as the page closes, while the model itself lives on until settle has run
    // the pending events. This check also guards the use of the pointer on the next line.
    ASSERT_FALSE(model.isNull());
    EXPECT_EQ(model->rowCount(), 0);
    settle();
    EXPECT_TRUE(model.isNull());
}

} // namespace velmora::test
