#include "invoices/InvoiceSums.h"

#include "common/Money.h"

#include <QRegularExpression>

#include <cmath>

namespace velmora::InvoiceSums {

namespace {

// The number a text starts with once "$" and thousands separators are gone,
// as it is written (it may stand for more than a double holds).
std::optional<QString> leadingNumber(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = leading.match(QString(text).remove('$').remove(','));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// The value of an amount, or nothing when it is beyond any double (the
// money rule would read such a number as 0).
std::optional<double> finiteAmount(const QString &text)
{
    const auto number = leadingNumber(text);
    if (!number)
        return 0.0;
    if (!std::isfinite(number->toDouble()))
        return std::nullopt;
    return money::amount(text);
}

} // namespace

bool holdsNumber(const QString &text)
{
    return leadingNumber(text).has_value();
}

std::optional<qint64> exactCents(const QString &text)
{
    if (!finiteAmount(text))
        return std::nullopt;
    return money::exactCents(text);
}

std::optional<qint64> lineCents(const QString &quantity, const QString &unitPrice)
{
    const auto q = finiteAmount(quantity);
    const auto p = finiteAmount(unitPrice);
    if (!q || !p)
        return std::nullopt;
    return money::exactToCents(*q * *p);
}

QString withoutDollar(const QString &text)
{
    return QString(text).remove('$');
}

QString plain(qint64 cents)
{
    return money::plainText(cents);
}

QString masked(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    const quint64 whole = magnitude / 100;
    const QString wholeText = whole == 0 ? QString() : QString::number(whole);
    return sign + '$' + wholeText + '.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar('0'));
}

} // namespace velmora::InvoiceSums
