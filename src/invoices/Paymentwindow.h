#pragma once
// "Payment Totals": the income between two typed dates, the totals of the
// invoices paid from the one day to the other, both included.

#include "platform/Window.h"

#include <QDate>

#include <memory>
#include <optional>

namespace Ui {
class PaymentwindowForm;
}

namespace velmora {

// The income of the invoices paid from `from` to `to` (both included); no
// `from` sets no lower bound.
struct Income {
    enum Outcome {
        Summed,
        Unreadable, // the invoices could not be read
        TooLarge,   // an amount or the sum is past what can be counted exactly
    } outcome = Summed;
    qint64 cents = 0;
};
Income income(const std::optional<QDate> &from, const QDate &to);
// The income as the page shows it: "$0.00" for none, else "$1,234.50", "$.50".
QString incomeText(qint64 cents);

class Paymentwindow : public Window, public SingleInstance<Paymentwindow> {
    Q_OBJECT
public:
    Paymentwindow();
    ~Paymentwindow() override;

    bool Valid = false;

    void Event_Open() override;
    void Event_Close() override;
    void TotalSumButton_Action();
    void ClearButton_Action();
    void CloseButton3_Action();

private:
    std::unique_ptr<Ui::PaymentwindowForm> m_ui;
};

} // namespace velmora
