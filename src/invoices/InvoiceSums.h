#pragma once
// The invoice's sums: each item line's subtotal, quantity times unit price,
// and the total of the subtotals, worked out on the form's fields as they are
// left. Amounts are read by the program's one money rule (common/Money.h), in
// whole cents; a sum that cannot be made exactly is shown as none, never as a
// wrong one.

#include <QString>

#include <optional>

class QLineEdit;

namespace velmora::InvoiceSums {

// A line's subtotal, quantity times unit price, in cents; nothing when the
// product cannot be summed exactly.
std::optional<qint64> lineCents(const QString &quantity, const QString &unitPrice);

// The form's four item lines (1 to 4) and its total.
struct Lines {
    QLineEdit *quantity[4];
    QLineEdit *unitPrice[4];
    QLineEdit *subTotal[4];
    QLineEdit *total;

    // The line's unit price loses its "$"; a quantity and a price that both
    // hold numbers make its subtotal, elsewhere a subtotal typed by hand stands.
    void workOutLine(int line) const;
    // The line's subtotal loses its "$".
    void cleanSubTotal(int line) const;
    // The total of the subtotals; with none at all, a total typed by hand
    // stands; no total while a line cannot be summed.
    void workOutTotal() const;
    // The total in its money form "$#.00", unless it is too large to sum.
    void maskTotal() const;
    // Works out the total from the subtotals as they stand (a subtotal typed
    // by hand stands until its line is left again) and gives it its money
    // form; why the amounts cannot be summed exactly, empty when they can.
    QString bringUpToDate() const;
    // Why the item lines cannot be summed exactly; empty when they can.
    QString linesProblem() const;

private:
    bool everySubtotalBlank() const;
};

} // namespace velmora::InvoiceSums
