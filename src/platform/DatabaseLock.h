#pragma once
// One program per database file: the file itself is held for the whole run,
// and a lock file beside it says so. Two copies writing one file would hand
// out the same numbers and store each other's stale pages over fresh rows.
//
// The hold belongs to the file, not to a name of it: a symbolic link (or a
// link to a link, relative or absolute), a linked program folder and a hard
// link in another folder all reach the one file and meet its hold. The hold
// is an advisory lock of the file's own (flock), which SQLite's locks of the
// file's bytes never meet; the kernel lets it go with the process, so a run
// that crashed or was killed leaves nothing that stops the next start. The
// lock file lies beside the file the path resolves to, where SQLite keeps
// that file's journal too; one left by a run that is gone is taken over.

#include <QLockFile>
#include <QString>

namespace velmora {

class DatabaseLock {
public:
    enum class Outcome {
        Taken,      // this run holds the file
        InUse,      // another running program holds it
        NotPossible // no lock file can be made there (a folder that cannot be written)
    };

    explicit DatabaseLock(const QString &databasePath);
    // Lets the file go. The connection to the file must be closed first: a
    // process that closes any descriptor of a file loses SQLite's locks of it.
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    Outcome take();
    bool held() const { return m_lock.isLocked(); }

    // The lock file of a database file: hidden, in the folder of the file the
    // path resolves to, named after that file.
    static QString lockPath(const QString &databasePath);

private:
    void letGo();

    QString m_path;
    QLockFile m_lock;
    int m_hold = -1; // the database file, open for its advisory lock
};

} // namespace velmora
