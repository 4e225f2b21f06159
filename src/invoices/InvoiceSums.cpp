#include "invoices/InvoiceSums.h"

#include "common/Money.h"

namespace velmora::InvoiceSums {


qint64 cents(const QString &text)
{
    return money::cents(text);
}

qint64 lineCents(const QString &quantity, const QString &unitPrice)
{
    return money::toCents(money::amount(quantity) * money::amount(unitPrice));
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
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const qint64 whole = magnitude / 100;
    const QString wholeText = whole == 0 ? QString() : QString::number(whole);
    return sign + '$' + wholeText + '.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar('0'));
}

} // namespace velmora::InvoiceSums
