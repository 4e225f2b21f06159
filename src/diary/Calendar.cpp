#include "diary/Calendar.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui_Calendar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>

namespace velmora {

Calendar::Calendar() : m_ui(std::make_unique<Ui::CalendarForm>())
{
    m_ui->setupUi(content());
    // Where the platform puts a new window: the user drags it where it suits.
    setUp({.title = QStringLiteral("Choose a Date"),
           .width = 213,
           .height = 229,
           .kind = WindowKind::MovableModal,
           .resizable = true,
           .modal = true,
           .menuBar = false,
           .placeBelow = std::nullopt,
           .extraButtons = Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint});
    content()->setMaximumSize(32000, 32000);
    resize(213, 229);
    setWhitePage(false); // the platform's own background
    // A pop-up's list is a window of its own: it takes the pop-up's font.
    for (QComboBox *popup : {m_ui->PopupMonth, m_ui->PopupYear})
        popup->view()->setFont(popup->font());

    for (int i = 0; i < kDayButtons; ++i) {
        m_days[size_t(i)] = content()->findChild<QPushButton *>(QStringLiteral("BevelButton1_%1").arg(i));
        connect(m_days[size_t(i)], &QPushButton::clicked, this, [this, i] { BevelButton1_Action(i); });
    }
    connect(m_ui->PopupMonth, &QComboBox::currentIndexChanged, this, &Calendar::PopupMonth_Change);
    connect(m_ui->PopupYear, &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    connect(m_ui->PushButton1, &QPushButton::clicked, this, &Calendar::PushButton1_Action);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &Calendar::PushButton2_Action);
    connect(m_ui->PushButton3, &QPushButton::clicked, this, &Calendar::PushButton3_Action);
    connect(m_ui->BevelButton21, &QPushButton::clicked, this, &Calendar::BevelButton21_Action);
    connect(m_ui->BevelButton211, &QPushButton::clicked, this, &Calendar::BevelButton211_Action);
}

Calendar::~Calendar() = default;

void Calendar::Event_Open()
{
    // Filling the list is no choice of the user's: no month is held yet.
    const QSignalBlocker quiet(m_ui->PopupYear);
    m_ui->PopupYear->clear();
    for (int year = kFirstYear; year <= kLastYear; ++year)
        m_ui->PopupYear->addItem(QString::number(year));
}

QDate Calendar::GetDate(const QDate &date)
{
    const QDate shown = date.isValid() ? date : Clock::current().today();
    showMonth(shown.month(), std::clamp(shown.year(), kFirstYear, kLastYear));
    m_picked.reset();
    // Closing the window ends the wait, however it closes; the answer is
    // taken then, as the window is on its way out. There is no cancel: a
    // close without a pick answers the first day of the month shown.
    QDate answer = m_whichDate;
    QEventLoop wait;
    connect(this, &Window::closed, &wait, [this, &answer, &wait] {
        answer = m_picked.value_or(m_whichDate);
        wait.quit();
    });
    showInFront();
    wait.exec();
    return answer;
}

void Calendar::showMonth(int month, int year)
{
    m_whichDate = QDate(year, month, 1);
    update();
}

void Calendar::update()
{
    {
        // The pop-ups follow the month held; their change handling must not run again.
        const QSignalBlocker quietMonth(m_ui->PopupMonth);
        const QSignalBlocker quietYear(m_ui->PopupYear);
        m_ui->PopupMonth->setCurrentIndex(m_whichDate.month() - 1);
        m_ui->PopupYear->setCurrentIndex(m_whichDate.year() - kFirstYear);
    }
    // February has 29 days in every year divisible by 4: within 1904 to 2039
    // these are exactly the leap years.
    const int month = m_whichDate.month();
    int length = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        length = 30;
    else if (month == 2)
        length = m_whichDate.year() % 4 == 0 ? 29 : 28;
    // Sunday is the first column.
    const int weekday = m_whichDate.dayOfWeek() % 7 + 1; // 1 Sunday .. 7 Saturday
    for (int i = 0; i < kDayButtons; ++i) {
        const int day = i + 2 - weekday;
        QPushButton *button = m_days[size_t(i)];
        if (day >= 1 && day <= length) {
            button->setText(QString::number(day));
            button->show();
        } else {
            button->hide();
        }
    }
}

void Calendar::PopupMonth_Change()
{
    const int month = m_ui->PopupMonth->currentIndex() + 1;
    if (month < 1)
        return;
    showMonth(month, m_whichDate.year());
}

void Calendar::PopupYear_Change()
{
    bool ok = false;
    const int year = m_ui->PopupYear->currentText().toInt(&ok);
    if (!ok)
        return;
    showMonth(m_whichDate.month(), year);
}

void Calendar::BevelButton1_Action(int index)
{
    m_picked = m_whichDate.addDays(m_days[size_t(index)]->text().toInt() - 1);
    close();
}

void Calendar::PushButton1_Action()
{
    const int month = m_ui->PopupMonth->currentIndex() + 1;
    const int year = m_ui->PopupYear->currentText().toInt();
    if (month == 12 && year < kLastYear) {
        m_ui->PopupYear->setCurrentIndex(m_ui->PopupYear->currentIndex() + 1);
        m_ui->PopupMonth->setCurrentIndex(0);
    } else if (month < 12) {
        m_ui->PopupMonth->setCurrentIndex(month);
    }
}

void Calendar::PushButton2_Action()
{
    const int month = m_ui->PopupMonth->currentIndex() + 1;
    const int year = m_ui->PopupYear->currentText().toInt();
    if (month == 1 && year > kFirstYear) {
        m_ui->PopupYear->setCurrentIndex(m_ui->PopupYear->currentIndex() - 1);
        m_ui->PopupMonth->setCurrentIndex(11);
    } else if (month > 1) {
        m_ui->PopupMonth->setCurrentIndex(month - 2);
    }
}

void Calendar::PushButton3_Action()
{
    const QDate today = Clock::current().today();
    showMonth(today.month(), std::clamp(today.year(), kFirstYear, kLastYear));
}

void Calendar::BevelButton21_Action()
{
    close();
}

void Calendar::BevelButton211_Action()
{
    Dialogs::current().message(QStringLiteral(
        " Drag this calendar to a suitable place on your screen and select the date required and observe how the diary "
        "goes to the selected date. You can not proceed with use of the diary till the Calendar has been closed"));
}

} // namespace velmora
