#pragma once
// How the ledger works out lessons and keeps typed amounts; the money rule
// itself is common/Money.h.

#include <QString>

#include <optional>

namespace velmora::ledger {

// The lessons the balance pays for at the price, in plain number text to at
// most two decimals; empty when the price is 0 or holds no number.
QString lessonsText(qint64 balanceCents, const QString &price);

// An amount typed into the entry form as the ledger keeps it: "$", blanks and
// thousands separators dropped ("$1,200.50" gives "1200.50"); empty stays
// empty. Nothing when the text is not a number ("4O", "forty", "12,50").
std::optional<QString> storedAmount(const QString &typed);

} // namespace velmora::ledger
