#include "platform/DatabaseCopy.h"

#include "platform/Database.h"
#include "platform/FileHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

const QString kTempMark = QStringLiteral(".velmora-copy-");

// A temp copy of the program's own naming, or the journal SQLite made beside one.
const QRegularExpression &tempName()
{
    static const QRegularExpression name(QStringLiteral(R"(^\..+\.velmora-copy-[0-9a-f]{8}(-journal)?$)"));
    return name;
}

// Makes the file, new, and holds it from the start: the lock tells another
// copy's clean-up that it is being written, not left behind. A clean-up that
// looked at the name in the moment between its making and its lock may hold
// or have removed it; then, as when the name is taken, another name is to be
// tried (`tryAnother`). -1 when it was not made and held.
int createHeld(const QString &path, bool *tryAnother)
{
    *tryAnother = false;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *tryAnother = errno == EEXIST;
        return -1;
    }
    struct stat held = {}, named = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0
        || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        *tryAnother = true;
        return -1;
    }
    return fd;
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *tryAnother = file.exists();
        return -1;
    }
    return 0;
#endif
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Flushes a file, or a folder's entries, to the disk; best effort where the
// platform offers no way.
void syncToDisk(const QString &path, bool folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
#endif
}

QString sqliteError(sqlite3 *db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Opens an existing file read-only; nothing is created or changed.
sqlite3 *openReadOnly(const QString &path, QString *error)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &db,
                                   SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        fail(error, sqliteError(db, rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// The tables the open database holds, by name; fails for a file that is not a database.
bool tableNames(sqlite3 *db, QStringList *names, QString *error)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr)
        != SQLITE_OK)
        return fail(error, sqliteError(db, SQLITE_ERROR));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        *names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? true : fail(error, sqliteError(db, rc));
}

bool hasEveryTable(sqlite3 *db, const QStringList &tables, QString *error)
{
    QStringList names;
    if (!tableNames(db, &names, error))
        return false;
    for (const QString &table : tables)
        if (!names.contains(table, Qt::CaseInsensitive))
            return fail(error, QStringLiteral("The database has no table %1.").arg(table));
    return true;
}

// SQLite's own check of the file's structure: every page, not only the schema.
bool checksOut(sqlite3 *db, QString *error, const QString &failure)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
        return fail(error, sqliteError(db, SQLITE_ERROR));
    bool ok = sqlite3_step(stmt) == SQLITE_ROW
              && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "ok") == 0
              && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok ? true : fail(error, failure);
}

// The file a path reaches: every link followed, its folders' too, so a copy
// put in place replaces that file and leaves the links as they were. A link
// to a file not made yet reaches the place the file will have.
QString fileReached(const QString &path)
{
    QFileInfo info(path);
    // A link to a link, up to the depth the system itself follows.
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    if (const QString file = info.canonicalFilePath(); !file.isEmpty())
        return file;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists()) {
        std::error_code ec;
        if (std::filesystem::equivalent(nativePath(first.absoluteFilePath()), nativePath(second.absoluteFilePath()), ec)
            && !ec)
            return true;
    }
    const QString firstFolder = QFileInfo(first.absolutePath()).canonicalFilePath();
    const QString secondFolder = QFileInfo(second.absolutePath()).canonicalFilePath();
    return !firstFolder.isEmpty() && firstFolder == secondFolder && !first.fileName().isEmpty()
           && first.fileName().compare(second.fileName(), Qt::CaseInsensitive) == 0;
}

bool holdsTables(const QString &path, const QStringList &tables, QString *error)
{
    if (!QFileInfo(path).isFile())
        return fail(error, QStringLiteral("The file does not exist."));
    sqlite3 *db = openReadOnly(path, error);
    if (!db)
        return false;
    const bool ok = hasEveryTable(db, tables, error);
    sqlite3_close(db);
    return ok;
}

bool passesStructureCheck(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile())
        return fail(error, QStringLiteral("The file does not exist."));
    sqlite3 *db = openReadOnly(path, error);
    if (!db)
        return false;
    const bool ok = checksOut(db, error, QStringLiteral("The file did not pass the database check."));
    sqlite3_close(db);
    return ok;
}

// ---- StagedDatabaseCopy ----

StagedDatabaseCopy::StagedDatabaseCopy(const QString &target) : m_target(fileReached(target)) {}

StagedDatabaseCopy::~StagedDatabaseCopy()
{
    discard();
}

void StagedDatabaseCopy::release()
{
    letGoOfFile(m_hold);
    m_hold = -1;
}

void StagedDatabaseCopy::discard()
{
    if (m_temp.isEmpty())
        return;
    QFile::remove(m_temp);
    QFile::remove(m_temp + QStringLiteral("-journal"));
    release();
    m_temp.clear();
    m_written = false;
}

bool StagedDatabaseCopy::writeFrom(Database &source, QString *error)
{
    if (!source.isOpen())
        return fail(error, QStringLiteral("The database is closed."));
    return write(source.handle(), error);
}

bool StagedDatabaseCopy::writeFromFile(const QString &source, QString *error)
{
    if (!QFileInfo(source).isFile())
        return fail(error, QStringLiteral("The file does not exist."));
    sqlite3 *db = openReadOnly(source, error);
    if (!db)
        return false;
    const bool ok = write(db, error);
    sqlite3_close(db);
    return ok;
}

bool StagedDatabaseCopy::write(void *sourceHandle, QString *error)
{
    discard();
    const QFileInfo target(m_target);
    const QDir folder(target.absolutePath());
    removeLeftoverCopies(folder.absolutePath());
    // A hidden temp file in the target's own folder, so the final rename never
    // crosses file systems and a failed copy is never mistaken for a backup.
    for (int tries = 0; tries < 16 && m_temp.isEmpty(); ++tries) {
        const QString name = QStringLiteral(".") + target.fileName() + kTempMark
                             + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        bool tryAnother = false;
        m_hold = createHeld(folder.filePath(name), &tryAnother);
        if (m_hold >= 0)
            m_temp = folder.filePath(name);
        else if (!tryAnother)
            break;
    }
    if (m_temp.isEmpty())
        return fail(error, QStringLiteral("No file can be written in %1.").arg(target.absolutePath()));
    // The copy gets the target's permissions, or a plain file's.
    QFile::setPermissions(m_temp, target.isFile() ? target.permissions()
                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                        | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);

    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(m_temp).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok)
        fail(error, sqliteError(dest, rc));

    if (ok) {
        sqlite3_backup *backup = sqlite3_backup_init(dest, "main", static_cast<sqlite3 *>(sourceHandle), "main");
        if (!backup) {
            ok = fail(error, sqliteError(dest, SQLITE_ERROR));
        } else {
            // All pages in one step; a lock held elsewhere for a moment is waited out.
            int tries = 0;
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(25);
            } while ((rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++tries < 200);
            const int finished = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE || finished != SQLITE_OK)
                ok = fail(error, rc == SQLITE_DONE ? sqliteError(dest, finished)
                                                   : QString::fromUtf8(sqlite3_errstr(rc)));
        }
    }
    // The copy stands alone in its one file, whatever journal the source used.
    if (ok && sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        ok = fail(error, sqliteError(dest, SQLITE_ERROR));
    if (ok)
        ok = checksOut(dest, error, QStringLiteral("The copy did not pass the database check."));
    if (dest && sqlite3_close(dest) != SQLITE_OK && ok)
        ok = fail(error, QStringLiteral("The copy could not be closed."));
    if (!ok) {
        discard();
        return false;
    }
    syncToDisk(m_temp, false);
    m_written = true;
    return true;
}

bool StagedDatabaseCopy::holds(const QStringList &tables, QString *error) const
{
    if (!m_written)
        return fail(error, QStringLiteral("No copy has been written."));
    return holdsTables(m_temp, tables, error);
}

bool StagedDatabaseCopy::commit(QString *error)
{
    if (!m_written)
        return fail(error, QStringLiteral("No copy has been written."));
    std::error_code ec;
    std::filesystem::rename(nativePath(m_temp), nativePath(m_target), ec);
    if (ec) {
        const QString reason = QString::fromStdString(ec.message());
        discard();
        return fail(error, reason);
    }
    release();
    m_temp.clear();
    m_written = false;
    syncToDisk(QFileInfo(m_target).absolutePath(), true);
    return true;
}

int removeLeftoverCopies(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QString &name : names) {
        if (!tempName().match(name).hasMatch())
            continue;
        // A journal belongs to its copy: it goes when that copy is free or gone.
        const QString path = dir.filePath(name);
        const QString copy = name.endsWith(QStringLiteral("-journal")) ? path.chopped(8) : path;
        int held = -1;
        if (QFileInfo::exists(copy) && holdFile(copy, &held) != FileHold::Held)
            continue; // a copy being written right now
        if (QFile::remove(path))
            ++removed;
        letGoOfFile(held);
    }
    return removed;
}

bool copyDatabaseTo(Database &db, const QString &target, QString *error)
{
    if (!db.isOpen())
        return fail(error, QStringLiteral("The database is closed."));
    // Renaming a copy over the open file would leave the connection writing
    // to a file that is no longer there.
    if (isSameFile(target, db.path()))
        return fail(error, QStringLiteral("The target is the database file itself."));
    StagedDatabaseCopy copy(target);
    return copy.writeFrom(db, error) && copy.commit(error);
}

} // namespace velmora
