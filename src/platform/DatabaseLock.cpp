#include "platform/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

enum class Hold { Held, HeldElsewhere, NoHold };

// Opens the file and takes its advisory lock without waiting. The descriptor
// is not handed to programs the run starts (a PDF viewer), which would keep
// the file held after the run ended.
Hold holdFile(const QString &path, int *fd)
{
#ifdef Q_OS_UNIX
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (*fd < 0)
        return Hold::NoHold;
    if (::flock(*fd, LOCK_EX | LOCK_NB) == 0)
        return Hold::Held;
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(*fd);
    *fd = -1;
    return elsewhere ? Hold::HeldElsewhere : Hold::NoHold;
#else
    Q_UNUSED(path);
    *fd = -1;
    return Hold::NoHold;
#endif
}

} // namespace

DatabaseLock::DatabaseLock(const QString &databasePath) : m_path(databasePath), m_lock(lockPath(databasePath))
{
    // The lock is held for hours: only a holder that is no longer running
    // makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

DatabaseLock::~DatabaseLock()
{
    letGo();
}

void DatabaseLock::letGo()
{
#ifdef Q_OS_UNIX
    if (m_hold >= 0)
        ::close(m_hold);
#endif
    m_hold = -1;
    m_lock.unlock();
}

QString DatabaseLock::lockPath(const QString &databasePath)
{
    // Every link resolved, folders' too; a path to nothing keeps its own name.
    const QFileInfo named(databasePath);
    const QString resolved = named.canonicalFilePath();
    const QFileInfo file(resolved.isEmpty() ? named.absoluteFilePath() : resolved);
    return QDir(file.absolutePath()).filePath(QStringLiteral(".") + file.fileName() + QStringLiteral(".lock"));
}

DatabaseLock::Outcome DatabaseLock::take()
{
    if (m_lock.isLocked())
        return Outcome::Taken;
    // The file first: another name of it (a hard link) has a lock file of its own.
    if (m_hold < 0 && holdFile(m_path, &m_hold) == Hold::HeldElsewhere)
        return Outcome::InUse;
    if (m_lock.tryLock(0))
        return Outcome::Taken;
    const Outcome outcome = m_lock.error() == QLockFile::LockFailedError ? Outcome::InUse : Outcome::NotPossible;
    // Where no lock file can be made the run only reads, and the file stays held.
    if (outcome == Outcome::InUse)
        letGo();
    return outcome;
}

} // namespace velmora
