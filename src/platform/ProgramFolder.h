#pragma once
// The folder that holds the program and its database file. File names in it
// are matched without regard to letter case.

#include <QString>

namespace velmora::ProgramFolder {

QString path();
// Tests use a temporary folder; an empty path returns to the program's own.
void setPath(const QString &folder);

// The existing entry of that name in the folder, in any letter case; empty when none.
QString find(const QString &name);
// The existing entry of that name in any letter case, else the path it would have.
QString item(const QString &name);
// The same matching inside another folder.
QString findIn(const QString &folder, const QString &name);

} // namespace velmora::ProgramFolder
