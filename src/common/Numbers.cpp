/*
 * Cuts the leading number out of a text, converts it, and writes whole values back as digits.
 */
#include "common/Numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace velmora {

std::optional<QString> leadingNumber(const QString &text)
{
    // The exponent counts only when it has digits, so "12e" gives "12".
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

double Val(const QString &text)
{
    const auto number = leadingNumber(text);
    if (!number)
        return 0;
    bool ok = false;
    const double value = number->toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString wholeNumberText(double value)
{
    // 2^63 itself is out of range; every double below it rounds to one that fits.
    constexpr double kLimit = 9223372036854775808.0;
    // The lower bound is itself allowed, as -2^63 fits in 64 bits. NaN needs the isfinite test,
    // since both comparisons are false for it.
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return QString();
    return QString::number(static_cast<qint64>(std::llround(value)));
}

} // namespace velmora
