#include "platform/DatabaseLock.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

DatabaseLock::DatabaseLock(const QString &databasePath) : m_lock(lockPath(databasePath))
{
    // The lock is held for hours: only a holder that is no longer running
    // makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

DatabaseLock::~DatabaseLock() = default;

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
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return Outcome::Taken;
    return m_lock.error() == QLockFile::LockFailedError ? Outcome::InUse : Outcome::NotPossible;
}

} // namespace velmora
