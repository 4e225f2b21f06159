#pragma once
// Numbers read from text the way the program's stored texts are read.

#include <QString>

namespace velmora {

// The numeric value of the number that text starts with (after leading
// blanks); 0 when it starts with none. "12.5abc" gives 12.5.
double Val(const QString &text);

// The value rounded to a whole number (halves away from zero), written in
// decimal digits without a fraction. Empty for a value that is no whole
// number of 64 bits: NaN, an infinity, or beyond the range.
QString wholeNumberText(double value);

} // namespace velmora
