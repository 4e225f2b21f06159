#pragma once
// An advisory lock on a file itself, which SQLite's own locks never meet: the
// one-program hold on the database (whatever name reaches it) and the hold a
// copy being written keeps on itself both take it this way.

#include <QString>

namespace velmora {

enum class FileHold {
    Held,          // the file is held through the descriptor given
    HeldElsewhere, // another descriptor, of this run or another, holds it
    NoHold,        // it cannot be opened, or the system has no such locks
};

// Opens the file and takes its lock without waiting; `*fd` is the open
// descriptor when it is held, else -1. The descriptor is not handed to
// programs the run starts (a PDF viewer), which would keep the file held
// after the run ended. Closing it (letGoOfFile) releases the lock.
FileHold holdFile(const QString &path, int *fd);
// Closes a descriptor holdFile gave; nothing for -1.
void letGoOfFile(int fd);

} // namespace velmora
