#pragma once
// Copies of a database file that can never leave a torn or half-written file
// behind: every copy goes through SQLite's online backup API into a temp file
// beside its target, is checked, and only then is renamed over the target.
// Until that rename the target stays exactly as it was.

#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// True when both paths name one file: the same file on disk (also through a
// link), or the same name in any letter case in the same folder, since file
// names in the program's folder are matched without regard to case.
bool isSameFile(const QString &a, const QString &b);

// True when the file opens as an SQLite database holding every named table
// (names in any letter case). The file is opened read-only and left untouched.
bool holdsTables(const QString &path, const QStringList &tables, QString *error);

// True when SQLite's check of the file's structure finds every page sound. A
// damaged page deep in a table leaves the tables' names readable, so a file
// can hold every table and still be damaged. The file is only read.
bool passesStructureCheck(const QString &path, QString *error);

// A copy written to a temp file in the target's folder. The target is the
// file the path reaches: a link picked as the target stays a link, and the
// file it leads to takes the copy. commit() puts it in place; destroyed
// without a commit, the temp file is removed and the target was never
// touched. The temp file is hidden and named
// ".<target name>.velmora-copy-<8 hex digits>"; it is held locked (flock) from
// the moment it is made until it is put in place or removed, and one of that
// name that nobody holds is a leftover of a copy that was cut short, which the
// next copy into that folder removes (and the next start, in the program
// folder and beside the database file).
class StagedDatabaseCopy {
public:
    explicit StagedDatabaseCopy(const QString &target);
    ~StagedDatabaseCopy();
    StagedDatabaseCopy(const StagedDatabaseCopy &) = delete;
    StagedDatabaseCopy &operator=(const StagedDatabaseCopy &) = delete;

    // Everything the open connection holds, as of now.
    bool writeFrom(Database &source, QString *error);
    // Everything the database file holds; the file is only read.
    bool writeFromFile(const QString &source, QString *error);
    // The written copy holds every named table.
    bool holds(const QStringList &tables, QString *error) const;
    // Renames the copy over the target (replacing a file already there).
    bool commit(QString *error);

    QString target() const { return m_target; }

private:
    bool write(void *sourceHandle, QString *error);
    void discard();
    void release();

    QString m_target;
    QString m_temp;
    int m_hold = -1; // the open temp file whose lock marks it as in use
    bool m_written = false;
};

// Removes the temp files of copies into `folder` that were cut short (a run
// killed mid-copy): only files of the program's own temp naming that no copy
// holds. Returns how many were removed.
int removeLeftoverCopies(const QString &folder);

// A consistent copy of the open database at target, holding every change made
// through the connection so far. Refuses the connection's own file. False,
// with the reason, when the copy could not be made; the target is then as it was.
bool copyDatabaseTo(Database &db, const QString &target, QString *error);

} // namespace velmora
