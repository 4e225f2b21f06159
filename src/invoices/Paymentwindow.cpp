#include "invoices/Paymentwindow.h"

#include "common/DateText.h"
#include "common/Money.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "students/ShownStudent.h"
#include "ui_Paymentwindow.h"

#include <QHash>

#include <limits>

namespace velmora {

Income income(const std::optional<QDate> &from, const QDate &to)
{
    // Totals repeat over the years: each text is read once. A total is looked
    // up by the bytes in place and copied only when it is new.
    QHash<QByteArray, std::optional<qint64>> amounts;
    money::Sum sum;
    bool exact = true;
    // A stored date is held against the bounds as a number, and against the
    // calendar (the dearer check) only when it falls between them.
    const auto keyOf = [](const QDate &day) { return StoredDay{day.day(), day.month(), day.year()}.key(); };
    const qint64 lowest = from ? keyOf(*from) : std::numeric_limits<qint64>::min(), highest = keyOf(to);
    const bool read = InvoiceStore::forEachPaidDate([&](QByteArrayView paidDate, QByteArrayView total) {
        if (const std::optional<StoredDay> stored = storedDay(paidDate)) {
            const qint64 key = stored->key();
            if (key < lowest || key > highest || !stored->isDay())
                return;
        } else if (const std::optional<QDate> paid = dateFromUtf8(paidDate);
                   !paid || *paid > to || (from && *paid < *from)) {
            return;
        }
        auto amount = amounts.constFind(QByteArray::fromRawData(total.data(), total.size()));
        if (amount == amounts.cend())
            amount = amounts.insert(total.toByteArray(), money::exactCents(QString::fromUtf8(total)));
        // An amount too large to count exactly spoils the total, as a sum
        // past 64 bits does: neither is passed off as a smaller figure.
        if (!*amount)
            exact = false;
        else
            sum.add(**amount);
    });
    if (!read)
        return Income{Income::Unreadable};
    if (!exact || sum.overflowed())
        return Income{Income::TooLarge};
    return Income{Income::Summed, sum.cents()};
}

QString incomeText(qint64 cents)
{
    return cents == 0 ? QStringLiteral("$0.00") : money::totalText(cents);
}

Paymentwindow::Paymentwindow() : m_ui(std::make_unique<Ui::PaymentwindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Payment Totals"),
           .width = 670,
           .height = 433,
           .kind = WindowKind::Document,
           .menuBar = false,
           .extraButtons = Qt::WindowCloseButtonHint});
    setDefaultButton(m_ui->TotalSumButton);
    setCancelButton(m_ui->CloseButton3);
    connect(m_ui->TotalSumButton, &QPushButton::clicked, this, &Paymentwindow::TotalSumButton_Action);
    connect(m_ui->ClearButton, &QPushButton::clicked, this, &Paymentwindow::ClearButton_Action);
    connect(m_ui->CloseButton3, &QPushButton::clicked, this, &Paymentwindow::CloseButton3_Action);
    // Return in a field presses Total Sum.
    for (QLineEdit *field : {m_ui->FromField, m_ui->ToField, m_ui->TotalAmountField})
        connect(field, &QLineEdit::returnPressed, this, &Paymentwindow::TotalSumButton_Action);
}

Paymentwindow::~Paymentwindow() = default;

void Paymentwindow::Event_Open()
{
    m_ui->FromField->setText(QStringLiteral("1-Jan-2009"));
    m_ui->ToField->setText(QStringLiteral("31-Dec-") + QString::number(Clock::current().today().year()));
    m_ui->TotalAmountField->clear();
}

void Paymentwindow::TotalSumButton_Action()
{
    bool fromValid = false;
    m_ui->FromField->setText(CheckDate(m_ui->FromField->text(), fromValid, DateCheck::PaymentTotals));
    bool toValid = false;
    m_ui->ToField->setText(CheckDate(m_ui->ToField->text(), toValid, DateCheck::PaymentTotals));
    Valid = fromValid && toValid;
    if (!Valid)
        return;
    const QString fromText = m_ui->FromField->text();
    const QString toText = m_ui->ToField->text();
    if (toText.isEmpty()) {
        // No upper bound lets nothing count.
        m_ui->TotalAmountField->setText(incomeText(0));
        return;
    }
    const auto from = dateFromText(fromText);
    const auto to = dateFromText(toText);
    for (const auto &[text, day] : {std::pair{fromText, from}, std::pair{toText, to}})
        if (!text.isEmpty() && !day) {
            Dialogs::current().message(QStringLiteral("%1 is not a day of the calendar.").arg(text));
            return;
        }
    const Income summed = income(from, *to);
    switch (summed.outcome) {
    case Income::Summed:
        m_ui->TotalAmountField->setText(incomeText(summed.cents));
        break;
    case Income::Unreadable:
        // No figure rather than a wrong one.
        m_ui->TotalAmountField->clear();
        Dialogs::current().message(QStringLiteral(
            "The total could not be worked out: the invoices could not be read from the database."));
        break;
    case Income::TooLarge:
        m_ui->TotalAmountField->clear();
        Dialogs::current().message(QStringLiteral(
            "The total could not be worked out: the paid amounts are too large to add up exactly."));
        break;
    }
}

void Paymentwindow::ClearButton_Action()
{
    m_ui->FromField->clear();
    m_ui->ToField->clear();
    m_ui->TotalAmountField->clear();
}

void Paymentwindow::CloseButton3_Action()
{
    close();
}

void Paymentwindow::Event_Close()
{
    // However the page closes, the Student Details page it hid comes back,
    // so a page is always on screen.
    if (ShownStudent *hub = shownStudentIfOpen())
        hub->present();
}

} // namespace velmora
