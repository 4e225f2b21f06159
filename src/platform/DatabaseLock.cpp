#include "platform/DatabaseLock.h"

#include "platform/FileHold.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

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
    letGoOfFile(m_hold);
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
    if (m_hold < 0 && holdFile(m_path, &m_hold) == FileHold::HeldElsewhere)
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
