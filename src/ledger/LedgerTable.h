#pragma once
// The attendance and payments ledger, AttendanceDB: its name and its
// columns, spelled once. Every column holds text.

#include <QString>

namespace velmora::LedgerTable {

inline const QString Table = QStringLiteral("AttendanceDB");

inline const QString RefID = QStringLiteral("RefID");
inline const QString ClientID = QStringLiteral("ClientID");
inline const QString Date = QStringLiteral("Date");
inline const QString Amount = QStringLiteral("Amount");
inline const QString Attndxtr1 = QStringLiteral("Attndxtr1");
inline const QString Attndxtr2 = QStringLiteral("Attndxtr2");
inline const QString Method = QStringLiteral("Method");
inline const QString Show = QStringLiteral("Show");
inline const QString Comments = QStringLiteral("Comments");

} // namespace velmora::LedgerTable
