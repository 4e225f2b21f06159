#pragma once
// The month calendar ("Choose a Date"): one month as a grid of day buttons
// under a month and a year pop-up, stepped between January 1904 and December
// 2039. GetDate shows it modally and waits until it closes.

#include "platform/Window.h"

#include <QDate>

#include <array>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class CalendarForm;
}

namespace velmora {

class Calendar : public Window, public SingleInstance<Calendar> {
    Q_OBJECT
public:
    static constexpr int kFirstYear = 1904;
    static constexpr int kLastYear = 2039;
    static constexpr int kDayButtons = 37;

    Calendar();
    ~Calendar() override;

    void Event_Open() override;

    // Shows the month of `date` and waits until the calendar closes: the day
    // picked, or day 1 of the month shown when it was closed without a pick
    // (Close, the close box). A date outside the years offered shows the
    // nearest of them.
    QDate GetDate(const QDate &date);

    // Draws the pop-ups and the grid for the month held.
    void update();
    // The first day of the month shown.
    QDate whichDate() const { return m_whichDate; }

    void PopupMonth_Change();
    void PopupYear_Change();
    // the 37 day buttons, each captioned with its day's number
    void BevelButton1_Action(int index);
    // ">"
    void PushButton1_Action(); // next month
    // "<"
    void PushButton2_Action(); // previous month
    // "-"
    void PushButton3_Action(); // the present month
    // "Close"
    void BevelButton21_Action(); // close without a pick
    // "Help"
    void BevelButton211_Action(); // help

private:
    void showMonth(int month, int year);

    std::unique_ptr<Ui::CalendarForm> m_ui;
    std::array<QPushButton *, kDayButtons> m_days{};
    QDate m_whichDate;
    std::optional<QDate> m_picked;
    bool m_updating = false;
};

} // namespace velmora
