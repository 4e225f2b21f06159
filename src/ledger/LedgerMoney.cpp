#include "ledger/LedgerMoney.h"

#include "common/Money.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace velmora::ledger {

QString lessonsText(qint64 balanceCents, const QString &price)
{
    const qint64 priceCents = money::cents(price);
    if (priceCents == 0)
        return QString(); // no price: no count of lessons, rather than infinity
    const double lessons = double(balanceCents) / double(priceCents);
    return money::plainText(std::llround(lessons * 100.0));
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
