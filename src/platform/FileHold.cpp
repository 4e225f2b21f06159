/*
 * Takes and drops a file lock with flock on a descriptor opened just for it, so closing that
 * descriptor is what ends the hold.
 */
#include "platform/FileHold.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace velmora {

FileHold holdFile(const QString &path, int *fd)
{
#ifdef Q_OS_UNIX
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (*fd < 0)
        return FileHold::NoHold;
    if (::flock(*fd, LOCK_EX | LOCK_NB) == 0)
        return FileHold::Held;
    // Read before close, which may itself overwrite errno.
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(*fd);
    *fd = -1;
    return elsewhere ? FileHold::HeldElsewhere : FileHold::NoHold;
#else
    Q_UNUSED(path);
    *fd = -1;
    return FileHold::NoHold;
#endif
}

void letGoOfFile(int fd)
{
#ifdef Q_OS_UNIX
    if (fd >= 0)
        ::close(fd);
#else
    Q_UNUSED(fd);
#endif
}

} // namespace velmora
