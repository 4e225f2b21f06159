#include "ledger/LedgerMoney.h"

#include "common/Money.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace velmora::ledger {

std::optional<QString> countedLessons(qint64 balanceCents, const QString &price)
{
    // The price is typed: the number it starts with. A price in whole cents
    // divides exactly; one too large for that is still a price, and leaves
    // only a small count; one past any double is no price to count by.
    const auto exact = money::typedCents(price);
    const double priceCents = exact ? double(*exact) : money::typedAmount(price).value_or(0) * 100.0;
    if (priceCents == 0 || !std::isfinite(priceCents))
        return QString(); // no price: no count of lessons, rather than infinity
    const auto hundredths = money::exactToCents(double(balanceCents) / priceCents);
    if (!hundredths)
        return std::nullopt;
    return money::plainText(*hundredths);
}

QString lessonsText(qint64 balanceCents, const QString &price)
{
    return countedLessons(balanceCents, price).value_or(QString());
}

std::optional<QString> storedAmount(const QString &typed)
{
    // Digits, in groups of three where commas are typed, with a fraction.
    static const QRegularExpression number(
        QStringLiteral(R"(^-?\$?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$)"));
    // A blank inside is refused by the pattern, as a misplaced comma is.
    QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    return money::withoutDollar(text).remove(QLatin1Char(','));
}

bool summable(const QString &kept)
{
    // Read as typed: a number beyond any double is too large, not 0.
    return money::typedCents(kept).has_value();
}

} // namespace velmora::ledger
