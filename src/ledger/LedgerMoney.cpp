#include "ledger/LedgerMoney.h"

#include "common/Numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace velmora::ledger {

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

qint64 cents(const QString &text)
{
    const double value = Val(withoutMoneySigns(text)) * 100.0;
    // Beyond any studio's money the value is taken as none rather than overflow.
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return 0;
    return std::llround(value);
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

QString lessonsText(qint64 balanceCents, const QString &price)
{
    const qint64 priceCents = cents(price);
    if (priceCents == 0)
        return QString(); // no price: no count of lessons, rather than infinity
    const double lessons = double(balanceCents) / double(priceCents);
    return plainText(std::llround(lessons * 100.0));
}

std::optional<QString> storedAmount(const QString &typed)
{
    // Digits, in groups of three where commas are typed, with a fraction.
    static const QRegularExpression number(
        QStringLiteral(R"(^-?\$?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$)"));
    QString text = typed.trimmed();
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return QString();
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    text.remove(QLatin1Char('$'));
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace velmora::ledger
