/*
 * Turns a file name into a path by looking in one folder, kept in g_path for the whole process,
 * with find and item both going through findIn.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::ProgramFolder {

namespace {
QString g_path;
}

QString path()
{
    return g_path.isEmpty() ? QCoreApplication::applicationDirPath() : g_path;
}

void setPath(const QString &folder)
{
    g_path = folder;
}

QString findIn(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact spelling wins where a file system holds names differing only in case; the slower
    // listing runs only after it fails.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // With several case variants, the first one listed is returned: asking for "a.rsd" can give
    // "A.RSD", spelled as on disk.
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

QString find(const QString &name)
{
    return findIn(path(), name);
}

QString item(const QString &name)
{
    const QString found = find(name);
    return found.isEmpty() ? QDir(path()).filePath(name) : found;
}

} // namespace velmora::ProgramFolder
