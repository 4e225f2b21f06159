#pragma once
// What the program asks of its database file: the five tables it works on,
// and the lock that keeps a second copy of the program off the file.

#include <QString>
#include <QStringList>

namespace velmora {

inline const QStringList kProgramTables = {QStringLiteral("ClientDB"), QStringLiteral("DiaryDB"),
                                           QStringLiteral("InvoiceDB"), QStringLiteral("HeadingDB"),
                                           QStringLiteral("AttendanceDB")};

// Lets go of the lock start-up took on the database file (the end of the run).
void releaseDatabaseLock();

} // namespace velmora
