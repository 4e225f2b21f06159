#include "common/Money.h"

#include "common/Numbers.h"

#include <cmath>
#include <cstdlib>

namespace velmora::money {

namespace {

// A stored amount is read without "$", "," or blanks, so the rows already
// kept add up to the figures they always gave.
QString withoutMoneySigns(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char('$') && c != QLatin1Char(',') && !c.isSpace())
            plain += c;
    return plain;
}

// A typed amount: without "$" and thousands separators; a blank ends the
// number, so "1 1/2" is 1, never 11.
QString withoutDollarAndSeparators(const QString &text)
{
    return withoutDollar(text).remove(QLatin1Char(','));
}

// The value of the number a text starts with: 0 when it starts with none,
// nothing when the number is past any double's range ("1e400", 400 nines).
std::optional<double> leadingValue(const QString &text)
{
    const auto number = leadingNumber(text);
    if (!number)
        return 0.0;
    // One too small for a double reads as 0; one too large has no value.
    const double value = number->toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// The size of an amount without a sign; the most negative one has no
// positive twin in 64 bits.
quint64 unsignedMagnitude(qint64 cents)
{
    return cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
}

} // namespace

double amount(const QString &text)
{
    return leadingValue(withoutMoneySigns(text)).value_or(0);
}

qint64 toCents(double value)
{
    const double scaled = value * 100.0;
    // Beyond any studio's money the value is taken as none rather than overflow.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return 0;
    return std::llround(scaled);
}

qint64 cents(const QString &text)
{
    return toCents(amount(text));
}

std::optional<qint64> exactToCents(double value)
{
    const double scaled = value * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) > double(kMostCents))
        return std::nullopt;
    return std::llround(scaled);
}

std::optional<qint64> exactCents(const QString &text)
{
    const auto value = leadingValue(withoutMoneySigns(text));
    if (!value)
        return std::nullopt;
    return exactToCents(*value);
}

bool holdsNumber(const QString &text)
{
    return leadingNumber(withoutDollarAndSeparators(text)).has_value();
}

std::optional<double> typedAmount(const QString &text)
{
    return leadingValue(withoutDollarAndSeparators(text));
}

std::optional<qint64> typedCents(const QString &text)
{
    const auto value = typedAmount(text);
    if (!value)
        return std::nullopt;
    return exactToCents(*value);
}

QString withoutDollar(const QString &text)
{
    return QString(text).remove(QLatin1Char('$'));
}

Sum &Sum::add(qint64 cents)
{
    if (!m_overflowed && __builtin_add_overflow(m_cents, cents, &m_cents))
        m_overflowed = true;
    return *this;
}

Sum &Sum::subtract(qint64 cents)
{
    if (!m_overflowed && __builtin_sub_overflow(m_cents, cents, &m_cents))
        m_overflowed = true;
    return *this;
}

QString totalText(qint64 cents)
{
    return totalText(cents, Grouping::Thousands);
}

QString totalText(qint64 cents, Grouping grouping)
{
    const quint64 magnitude = unsignedMagnitude(cents);
    const QString whole = magnitude / 100 == 0 ? QString() : QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (grouping == Grouping::Thousands && i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole[i];
    }
    return QString(cents < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + grouped + QLatin1Char('.')
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString plainText(qint64 cents)
{
    const quint64 magnitude = unsignedMagnitude(cents);
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return cents < 0 ? QLatin1Char('-') + text : text;
}

} // namespace velmora::money
