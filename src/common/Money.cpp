#include "common/Money.h"

#include "common/Numbers.h"

#include <cmath>
#include <cstdlib>

namespace velmora::money {

namespace {

QString withoutMoneySigns(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char('$') && c != QLatin1Char(',') && !c.isSpace())
            plain += c;
    return plain;
}

} // namespace

double amount(const QString &text)
{
    return Val(withoutMoneySigns(text));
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

QString totalText(qint64 cents)
{
    const qint64 magnitude = std::llabs(cents);
    const QString whole = magnitude / 100 == 0 ? QString() : QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole[i];
    }
    return QString(cents < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + grouped + QLatin1Char('.')
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString plainText(qint64 cents)
{
    const qint64 magnitude = std::llabs(cents);
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return cents < 0 ? QLatin1Char('-') + text : text;
}

} // namespace velmora::money
