#pragma once
// How the ledger works out lessons and keeps typed amounts; the money rule
// itself is common/Money.h.

#include <QString>

#include <optional>

namespace velmora::ledger {

// The lessons the balance pays for at the typed price (the number it starts
// with: "1 1/2" is 1), in plain number text to at most two decimals; empty
// when the price is 0, holds no number or is past any double's range. Nothing
// when they are more than can be counted to the hundredth (money::kMostCents
// hundredths either way).
std::optional<QString> countedLessons(qint64 balanceCents, const QString &price);
// The same, empty where they cannot be counted.
QString lessonsText(qint64 balanceCents, const QString &price);

// An amount typed into the entry form as the ledger keeps it: "$" and
// thousands separators dropped ("$1,200.50" gives "1200.50"), blanks at
// either end ignored; empty stays empty. Nothing when the text is not a
// number ("4O", "forty", "12,50", "12 50").
std::optional<QString> storedAmount(const QString &typed);

// Whether a kept amount can be added up exactly with the others (at most
// money::kMostCents either way).
bool summable(const QString &kept);

} // namespace velmora::ledger
