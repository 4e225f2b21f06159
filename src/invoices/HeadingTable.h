#pragma once
// The teacher's own invoice heading, HeadingDB: one row, every column text.

#include <QString>

namespace velmora::HeadingTable {

inline const QString Table = QStringLiteral("HeadingDB");

inline const QString Name = QStringLiteral("Name");
inline const QString Address = QStringLiteral("Address");
inline const QString Phone = QStringLiteral("Phone");

} // namespace velmora::HeadingTable
