#pragma once
// The teacher's own invoice heading, HeadingDB: one row, every column text.

#include <QString>

namespace velmora::HeadingTable {

inline const QString Table = QStringLiteral("HeadingDB");

inline const QString Name = QStringLiteral("Name");
inline const QString Address = QStringLiteral("Address");
inline const QString Phone = QStringLiteral("Phone");
// The program's launch count, read and written by the Front Page.
inline const QString Counter = QStringLiteral("counter");

} // namespace velmora::HeadingTable
