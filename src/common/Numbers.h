#pragma once
// Numbers read from text the way the program's stored texts are read.

#include <QString>

#include <optional>

namespace velmora {

// The number that text starts with (after leading blanks), as it is written:
// a sign, digits with a point, an exponent ("12.5abc" gives "12.5"). It may
// stand for more than a double holds. Nothing when the text starts with none.
std::optional<QString> leadingNumber(const QString &text);

// The numeric value of the number that text starts with (after leading
// blanks); 0 when it starts with none, or with one past any double's range.
// "12.5abc" gives 12.5.
double Val(const QString &text);

// The value rounded to a whole number (halves away from zero), written in
// decimal digits without a fraction. Empty for a value that is no whole
// number of 64 bits: NaN, an infinity, or beyond the range.
QString wholeNumberText(double value);

} // namespace velmora
