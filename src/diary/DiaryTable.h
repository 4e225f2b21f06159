#pragma once
// The diary's table, DiaryDB: one row a date, keyed by its date text, with
// the sixteen hour boxes and the memo. Names spelled once.

#include <QString>
#include <QStringList>

namespace velmora::DiaryTable {

inline const QString Table = QStringLiteral("DiaryDB");
// The key: the page's date as date text ("1-Jan-2010"), matched in any letter case.
inline const QString Date = QStringLiteral("Date");

// The page's columns in the order the boxes stand: six in the morning to
// nine at night (TwelveAM is the noon hour), then the memo.
inline const QStringList PageColumns = {
    QStringLiteral("SixAM"),   QStringLiteral("SevenAM"),  QStringLiteral("EightAM"), QStringLiteral("NineAM"),
    QStringLiteral("TenAM"),   QStringLiteral("ElevenAM"), QStringLiteral("TwelveAM"), QStringLiteral("OnePM"),
    QStringLiteral("TwoPM"),   QStringLiteral("ThreePM"),  QStringLiteral("FourPM"),  QStringLiteral("FivePM"),
    QStringLiteral("SixPM"),   QStringLiteral("SevenPM"),  QStringLiteral("EightPM"), QStringLiteral("NinePM"),
    QStringLiteral("Memos"),
};
// The hour boxes are the first sixteen of them.
inline constexpr int HourCount = 16;

} // namespace velmora::DiaryTable
