#include "diary/DiaryWindow.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/FieldMap.h"
#include "diary/AppointHistWin.h"
#include "diary/Calendar.h"
#include "diary/DiaryStore.h"
#include "diary/DiaryTable.h"
#include "help/HelpWindow.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FieldWatcher.h"
#include "platform/PageGraphics.h"
#include "students/ClientTable.h"
#include "students/ShownStudent.h"
#include "students/StudentStore.h"
#include "ui_DiaryWindow.h"

#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace velmora {

namespace {

// The diary's help area.
const QColor kHelpAreaRed = QColor(0xCF, 0x05, 0x02);

// The hour labels of the printed page, six in the morning to nine at night.
const QStringList kPrintedHours = {
    QStringLiteral("6:00AM"), QStringLiteral("7:00AM"), QStringLiteral("8:00AM"), QStringLiteral("9:00AM"),
    QStringLiteral("10:00AM"), QStringLiteral("11:00AM"), QStringLiteral("12:00PM"), QStringLiteral("1:00PM"),
    QStringLiteral("2:00PM"), QStringLiteral("3:00PM"), QStringLiteral("4:00PM"), QStringLiteral("5:00PM"),
    QStringLiteral("6:00PM"), QStringLiteral("7:00PM"), QStringLiteral("8:00PM"), QStringLiteral("9:00PM"),
};

const QString kNotSaved = QStringLiteral("The diary page could not be saved, so it stays on screen.");
const QString kNotRead = QStringLiteral("The diary page could not be read from the database.");
const QString kCannotKeep =
    QStringLiteral("The database file cannot be changed, so what was typed on this diary page was not kept.");

// A run of characters without a blank longer than this is broken anywhere:
// laid out at word boundaries, its cost grows with the square of its length.
constexpr int kLongestRun = 200;

bool holdsLongRun(const QString &text)
{
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun)
            return true;
    }
    return false;
}

} // namespace

DiaryWindow::DiaryWindow() : m_ui(std::make_unique<Ui::DiaryWindowForm>())
{
    // The form's font sizes are the design's, one design point a pixel (at
    // 96 dots an inch, three quarters of a point), in Arial where the design
    // names Geneva or the system font, so each text fits its control.
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Scheduler"),
           .width = 653,
           .height = 650,
           .kind = WindowKind::Document,
           .placeBelow = 2});
    setFillColour(m_ui->HelpRectangle, kHelpAreaRed);
    lendHelpArea(CallerScheduler, m_ui->HelpRectangle);
    for (QWidget *hidden : {static_cast<QWidget *>(m_ui->EnterDateField), static_cast<QWidget *>(m_ui->EditField1),
                            static_cast<QWidget *>(m_ui->Fieldshortdate)})
        hidden->hide();

    m_boxes = {m_ui->SixAMField,   m_ui->SevenAMField, m_ui->EightAMField, m_ui->NineAMField, m_ui->TenAMField,
               m_ui->ElevenAMField, m_ui->TwelveAMField, m_ui->OnePMField, m_ui->TwoPMField,  m_ui->ThreePMField,
               m_ui->FourPMField,  m_ui->FivePMField,  m_ui->SixPMField,   m_ui->SevenPMField, m_ui->EightPMField,
               m_ui->ninePMField,  m_ui->MemosField};
    // Every change of a box's text that the program did not make is the
    // user's: typing, Edit > Paste, Cut and Clear, a drop, the booking.
    for (QTextEdit *box : m_boxes) {
        box->setAccessibleName(box->objectName());
        connect(box, &QTextEdit::textChanged, this, [this] {
            if (!m_loading)
                TextChanged = true;
        });
        // A long text pasted or dropped in is laid out as one loaded is: the
        // wrap is chosen as the text comes in, before it is laid out.
        connect(box->document(), &QTextDocument::contentsChange, this, [box](int, int, int added) {
            if (added > kLongestRun || box->wordWrapMode() == QTextOption::WrapAnywhere)
                fitWrap(box, box->toPlainText());
        });
    }

    const auto wire = [this](QPushButton *button, void (DiaryWindow::*action)()) {
        connect(button, &QPushButton::clicked, this, action);
    };
    wire(m_ui->DayPrevButton, &DiaryWindow::DayPrevButton_Action);
    wire(m_ui->DayNextButton, &DiaryWindow::DayNextButton_Action);
    wire(m_ui->WeekPrevButton, &DiaryWindow::WeekPrevButton_Action);
    wire(m_ui->WeekNextButton, &DiaryWindow::WeekNextButton_Action);
    wire(m_ui->MonthPrevButton, &DiaryWindow::MonthPrevButton_Action);
    wire(m_ui->MonthNextButton, &DiaryWindow::MonthNextButton_Action);
    wire(m_ui->PushButton1, &DiaryWindow::PushButton1_Action);
    wire(m_ui->Clabutton, &DiaryWindow::Clabutton_Action);
    wire(m_ui->PrintPageButton, &DiaryWindow::PrintPageButton_Action);
    wire(m_ui->PushButton2, &DiaryWindow::PushButton2_Action);
    wire(m_ui->PushButton3, &DiaryWindow::PushButton3_Action);
    wire(m_ui->gotolastnameBtt, &DiaryWindow::gotolastnameBtt_Action);
}

DiaryWindow::~DiaryWindow() = default;

// ---- Opening and closing ----

void DiaryWindow::Event_Open()
{
    // No page is shown yet, so there is nothing to keep before today's.
    const QDate today = Clock::current().today();
    if (!goTo(today)) {
        // The day is shown, but not as an empty page that could be saved over the stored one.
        setDate(today);
        for (QTextEdit *box : m_boxes)
            box->setEnabled(false);
    }
    TextChanged = false;
    showLastViewed();
    show();
}

bool DiaryWindow::mayLeave()
{
    return SaveDiary();
}

void DiaryWindow::Event_Close()
{
    // The page was kept before the window agreed to close. The Student
    // Details page is refreshed only when it is open: a quitting program
    // may have closed it already.
    if (ShownStudent *hub = shownStudentIfOpen())
        hub->refresh();
    // The list the diary was opened from comes back over the hub.
    if (m_fromHistory)
        if (AppointHistWin *history = AppointHistWin::ifOpen())
            history->showInFront();
}

bool DiaryWindow::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerScheduler;
        showHelpWindow();
    }
    return false;
}

// ---- The page store ----

QString DiaryWindow::pageKey() const
{
    return m_ui->Fieldshortdate->text();
}

QStringList DiaryWindow::texts() const
{
    QStringList out;
    for (const QTextEdit *box : m_boxes)
        out << box->toPlainText();
    return out;
}

void DiaryWindow::showTexts(const QStringList &texts)
{
    const Loading loading(m_loading);
    for (int i = 0; i < m_boxes.size(); ++i) {
        // The wrap is chosen on an empty box before the text goes in, so
        // neither the old text nor the new one is laid out twice.
        m_boxes[i]->clear();
        fitWrap(m_boxes[i], texts.value(i));
        m_boxes[i]->setPlainText(texts.value(i));
        m_boxes[i]->setEnabled(true);
    }
}

void DiaryWindow::fitWrap(QTextEdit *box, const QString &text)
{
    const auto mode = holdsLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (box->wordWrapMode() != mode)
        box->setWordWrapMode(mode);
}

bool DiaryWindow::LoadDiary()
{
    const auto page = DiaryStore::readPage(pageKey());
    if (!page) {
        Dialogs::current().message(kNotRead);
        return false;
    }
    showTexts(*page);
    return true;
}

bool DiaryWindow::SaveDiary()
{
    if (!TextChanged || !m_date.isValid())
        return true;
    if (Vlrdatabase5 && Vlrdatabase5->isReadOnly()) {
        // Nothing typed here can be kept: said once for this typing, and
        // the user goes on.
        Dialogs::current().message(kCannotKeep);
        TextChanged = false;
        return true;
    }
    if (!DiaryStore::savePage(pageKey(), texts())) {
        Dialogs::current().message(kNotSaved);
        return false;
    }
    TextChanged = false;
    return true;
}

// ---- Moving between dates ----

void DiaryWindow::setDate(const QDate &date)
{
    // The date is held as a date; the fields only show it, and are never read back.
    m_date = date;
    m_ui->EditField1->setText(QLocale().toString(date, QLocale::ShortFormat));
    m_ui->CurrentDateLabel->setText(QLocale().toString(date, QLocale::LongFormat));
    m_ui->Fieldshortdate->setText(dateText(date));
}

bool DiaryWindow::goTo(const QDate &date)
{
    if (!date.isValid())
        return false;
    const QDate before = m_date;
    setDate(date);
    if (!LoadDiary()) {
        if (before.isValid())
            setDate(before);
        return false;
    }
    TextChanged = false;
    return true;
}

bool DiaryWindow::showDate(const QDate &date)
{
    if (!date.isValid() || !SaveDiary())
        return false;
    return goTo(date);
}

bool DiaryWindow::handDate(const QString &text)
{
    m_ui->EnterDateField->setText(text);
    Valid = true;
    if (!SaveDiary())
        return false;
    if (text.isEmpty()) {
        Dialogs::current().message(QStringLiteral("You must enter a date in the Date Field."));
        m_ui->EnterDateField->setFocus();
        return false;
    }
    const auto date = dateFromText(text);
    if (!date) {
        Dialogs::current().message(QStringLiteral("The diary cannot go to \"%1\": it is not a date.").arg(text));
        return false;
    }
    return goTo(*date);
}

void DiaryWindow::step(int days)
{
    showDate(m_date.addDays(days));
}

void DiaryWindow::DayPrevButton_Action()
{
    step(-1);
}

void DiaryWindow::DayNextButton_Action()
{
    step(+1);
}

void DiaryWindow::WeekPrevButton_Action()
{
    step(-7);
}

void DiaryWindow::WeekNextButton_Action()
{
    step(+7);
}

void DiaryWindow::MonthPrevButton_Action()
{
    step(-30);
}

void DiaryWindow::MonthNextButton_Action()
{
    step(+30);
}

void DiaryWindow::PushButton1_Action()
{
    showDate(Clock::current().today());
}

void DiaryWindow::Clabutton_Action()
{
    QPointer<DiaryWindow> self(this);
    const QDate picked = Calendar::instance()->GetDate(Clock::current().today());
    // Every way of closing the calendar moves the diary: to the day picked,
    // else to the first of the month it showed. The page shown is kept
    // first; when it cannot be, the diary stays where it is.
    if (self)
        showDate(picked);
}

// ---- The last viewed student and the booking ----

void DiaryWindow::showLastViewed()
{
    ShownStudent *hub = shownStudentIfOpen();
    m_lastViewed = hub ? hub->shownRow() : StudentRow();
    // A long name shows from its start, as on the Student Details page.
    setFieldText(m_ui->Lastclnt1stNm, hub ? hub->firstName() : QString());
    setFieldText(m_ui->LastclntField, hub ? hub->lastName() : QString());
}

void DiaryWindow::clearLastViewed()
{
    m_lastViewed = StudentRow();
    m_ui->Lastclnt1stNm->clear();
    m_ui->LastclntField->clear();
}

QTextEdit *DiaryWindow::focusedBox() const
{
    for (QTextEdit *box : m_boxes)
        if (focusWidget() == box)
            return box;
    return nullptr;
}

void DiaryWindow::PushButton2_Action()
{
    if (m_lastViewed.clientId.isEmpty()
        || (m_ui->Lastclnt1stNm->text().isEmpty() && m_ui->LastclntField->text().isEmpty())) {
        Dialogs::current().message(
            QStringLiteral("No student is shown under \"Last viewed student\", so there is nobody to schedule."));
        return;
    }
    if (QTextEdit *box = focusedBox())
        box->textCursor().insertText(m_ui->Lastclnt1stNm->text() + ' ' + m_ui->LastclntField->text());
    const QString key = pageKey();
    switch (StudentStore::writeColumn(m_lastViewed, ClientTable::Appointment, key)) {
    case StudentStore::Write::Written:
        if (ShownStudent *hub = shownStudentIfOpen())
            hub->appointmentWritten(m_lastViewed.clientId, key);
        break;
    case StudentStore::Write::NoRow:
        Dialogs::current().message(
            QStringLiteral("The student is not stored yet, so the appointment could not be kept."));
        break;
    case StudentStore::Write::Failed:
        Dialogs::current().message(QStringLiteral("The appointment could not be saved to the database."));
        break;
    }
}

void DiaryWindow::gotolastnameBtt_Action()
{
    QTextEdit *box = focusedBox();
    if (!box)
        return;
    shownStudent().findLastName(box->textCursor().selectedText());
}

void DiaryWindow::PushButton3_Action()
{
    if (!SaveDiary())
        return;
    // The close refreshes the hub and brings back the history it came from.
    shownStudent().present();
    close();
}

// ---- Printing ----

void DiaryWindow::PrintPageButton_Action()
{
    QPrinter printer;
    if (!Dialogs::current().choosePrinter(printer))
        return;
    PrinterGraphics page(printer);
    if (!page.isActive()) {
        Dialogs::current().message(QStringLiteral("The diary page could not be printed."));
        return;
    }
    printPage(page);
}

void DiaryWindow::printPage(PageGraphics &page) const
{
    page.TextFont = QStringLiteral("Helvetica");
    page.Bold = true;
    page.Italic = true;
    page.TextSize = 20;
    page.DrawString(QStringLiteral("Diary and Schedular"), 200, 20);

    page.TextFont = QStringLiteral("Times");
    page.Italic = false;
    page.TextSize = 10;
    page.DrawString(m_ui->CurrentDateLabel->text(), 30, 20);
    page.DrawString(QStringLiteral("Name:"), 440, 20);
    // The line runs to the sheet's printable edge.
    page.DrawLine(470, 20, std::min(800.0, page.Width()), 20);

    page.Bold = false;
    page.TextSize = 9;
    const QStringList boxTexts = texts();
    // A frame is 80 high with its first baseline 10 below its top; the lines
    // that fit above its bottom edge are drawn.
    constexpr double kFrameHeight = 80;
    constexpr double kFirstBaseline = 10;
    constexpr double kWrap = 210;
    const double spacing = page.TextHeight();
    const int maxLines = std::max(1, int((kFrameHeight - kFirstBaseline - 0.3 * spacing) / spacing) + 1);
    const auto drawBox = [&](const QString &text, double x, double top) {
        page.DrawRect(x, top, 220, kFrameHeight);
        const QStringList lines = page.FitLines(text, kWrap, maxLines);
        for (int k = 0; k < lines.size(); ++k)
            page.DrawString(lines[k], x + 5, top + kFirstBaseline + k * spacing);
    };
    for (int i = 0; i < 8; ++i) {
        const double y = 95.0 * i;
        drawBox(boxTexts[i], 50, y + 40);
        drawBox(boxTexts[i + 8], 280, y + 40);
        page.DrawString(kPrintedHours[i], 10, y + 85);
        page.DrawString(kPrintedHours[i + 8], 505, y + 85);
    }
}

} // namespace velmora
