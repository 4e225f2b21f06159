#pragma once
// One program per database file: a lock file beside the database, held for
// the whole run. Two copies writing one file would hand out the same numbers
// and store each other's stale pages over fresh rows. A lock left by a run
// that ended without releasing it (a crash, a kill) belongs to a process that
// is gone, and the next start takes it over.
//
// The lock belongs to the file the path resolves to, not to the name: a
// program folder holding a symbolic link to another folder's database (or a
// link to a link, relative or absolute) meets the same lock file, which lies
// beside the real file, where SQLite keeps that file's journal too.

#include <QLockFile>
#include <QString>

namespace velmora {

class DatabaseLock {
public:
    enum class Outcome {
        Taken,      // this run holds the lock
        InUse,      // another running program holds it
        NotPossible // no lock file can be made there (a folder that cannot be written)
    };

    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    Outcome take();
    bool held() const { return m_lock.isLocked(); }

    // The lock file of a database file: hidden, in the folder of the file the
    // path resolves to, named after that file.
    static QString lockPath(const QString &databasePath);

private:
    QLockFile m_lock;
};

} // namespace velmora
