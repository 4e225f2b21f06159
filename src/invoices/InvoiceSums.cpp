#include "invoices/InvoiceSums.h"

#include "common/Numbers.h"

#include <cmath>
#include <limits>

namespace velmora::InvoiceSums {

namespace {

// Whole cents of a value, kept within what a 64-bit count holds.
qint64 toCents(double value)
{
    const double scaled = std::round(value * 100.0);
    constexpr double kLimit = 9.0e17;
    if (!std::isfinite(scaled))
        return 0;
    if (scaled > kLimit)
        return qint64(kLimit);
    if (scaled < -kLimit)
        return -qint64(kLimit);
    return qint64(scaled);
}

double amount(const QString &text)
{
    QString cleaned = text;
    cleaned.remove('$').remove(',');
    return Val(cleaned);
}

} // namespace

qint64 cents(const QString &text)
{
    return toCents(amount(text));
}

qint64 lineCents(const QString &quantity, const QString &unitPrice)
{
    return toCents(amount(quantity) * amount(unitPrice));
}

QString withoutDollar(const QString &text)
{
    return QString(text).remove('$');
}

QString plain(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const qint64 whole = magnitude / 100;
    const qint64 part = magnitude % 100;
    if (part == 0)
        return sign + QString::number(whole);
    QString decimals = QStringLiteral("%1").arg(part, 2, 10, QChar('0'));
    if (decimals.endsWith('0'))
        decimals.chop(1);
    return sign + QString::number(whole) + '.' + decimals;
}

QString masked(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const qint64 whole = magnitude / 100;
    const QString wholeText = whole == 0 ? QString() : QString::number(whole);
    return sign + '$' + wholeText + '.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar('0'));
}

} // namespace velmora::InvoiceSums
