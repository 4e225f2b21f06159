#include "invoices/InvoiceSums.h"

#include "common/Money.h"

#include <QLineEdit>

namespace velmora::InvoiceSums {

std::optional<qint64> lineCents(const QString &quantity, const QString &unitPrice)
{
    const auto q = money::typedAmount(quantity);
    const auto p = money::typedAmount(unitPrice);
    if (!q || !p)
        return std::nullopt;
    return money::exactToCents(*q * *p);
}

namespace {

void dropDollar(QLineEdit *field)
{
    const QString cleaned = money::withoutDollar(field->text());
    if (cleaned != field->text())
        field->setText(cleaned);
}

} // namespace

void Lines::workOutLine(int line) const
{
    const int i = line - 1;
    dropDollar(unitPrice[i]);
    const QString price = unitPrice[i]->text();
    // Only a quantity and a price that both hold numbers make a line's sum;
    // elsewhere the subtotal typed by hand stands.
    if (!money::holdsNumber(quantity[i]->text()) || !money::holdsNumber(price))
        return;
    // A product too large to be summed exactly is shown as none, never as a wrong one.
    const auto product = lineCents(quantity[i]->text(), price);
    subTotal[i]->setText(product ? money::plainText(*product) : QString());
}

void Lines::cleanSubTotal(int line) const
{
    dropDollar(subTotal[line - 1]);
}

bool Lines::everySubtotalBlank() const
{
    for (QLineEdit *sub : subTotal)
        if (!sub->text().trimmed().isEmpty())
            return false;
    return true;
}

void Lines::workOutTotal() const
{
    // No total rather than a wrong one; Store, Print and PDF say why.
    if (!linesProblem().isEmpty()) {
        total->clear();
        return;
    }
    // With no subtotal at all, a total typed by hand is the invoice's.
    if (everySubtotalBlank())
        return;
    money::Sum sum;
    for (QLineEdit *sub : subTotal)
        sum.add(money::typedCents(sub->text()).value_or(0));
    total->setText(money::plainText(sum.cents()));
}

QString Lines::linesProblem() const
{
    const QString tooLarge = QStringLiteral(" is too large for the invoice to add up exactly.");
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::number(i + 1);
        const QString q = quantity[i]->text();
        const QString p = unitPrice[i]->text();
        if (money::holdsNumber(q) && money::holdsNumber(p)) {
            if (!lineCents(q, p))
                return "The quantity times the unit price on line " + line + tooLarge;
        } else if (!money::typedCents(subTotal[i]->text())) {
            return "The sub total on line " + line + tooLarge;
        }
    }
    // The total must read back as exactly as each of its lines.
    money::Sum sum;
    for (QLineEdit *sub : subTotal)
        sum.add(money::typedCents(sub->text()).value_or(0));
    if (sum.overflowed() || sum.cents() > money::kMostCents || sum.cents() < -money::kMostCents)
        return QStringLiteral("The total of the sub totals") + tooLarge;
    return QString();
}

void Lines::maskTotal() const
{
    const QString text = total->text().trimmed();
    // A total too large to be summed keeps its text: it never becomes $.00.
    if (const auto cents = money::typedCents(text))
        total->setText(money::totalText(*cents, money::Grouping::None));
}

QString Lines::bringUpToDate() const
{
    for (int line = 1; line <= 4; ++line)
        cleanSubTotal(line);
    workOutTotal();
    QString problem = linesProblem();
    // A total typed by hand with no subtotals, too large to be summed.
    if (problem.isEmpty() && !total->text().trimmed().isEmpty() && !money::typedCents(total->text()))
        problem = QStringLiteral("The total is too large for the invoice to add up exactly.");
    if (!problem.isEmpty())
        return problem;
    if (!total->text().trimmed().isEmpty())
        maskTotal();
    return QString();
}

} // namespace velmora::InvoiceSums
