// The diary, opened from the Student Details page and stepped a day, with
// the statements each step runs (the diary's own texts).
#include "Bench.h"
#include "Checks.h"
#include "Drive.h"
#include "Program.h"

#include "diary/DiaryWindow.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

#include "ui_DiaryWindow.h"

namespace velmora::bench {

namespace {

const QString kPage = QStringLiteral(
    "SELECT SixAM, SevenAM, EightAM, NineAM, TenAM, ElevenAM, TwelveAM, OnePM, TwoPM, ThreePM, FourPM, FivePM,"
    " SixPM, SevenPM, EightPM, NinePM, Memos FROM DiaryDB WHERE Date = ? COLLATE NOCASE LIMIT 1");
const QString kStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
// The page's sixteen hour boxes and its memo, in the order of the page's statement.
const QStringList kBoxes{"SixAMField", "SevenAMField", "EightAMField", "NineAMField", "TenAMField", "ElevenAMField",
                         "TwelveAMField", "OnePMField", "TwoPMField", "ThreePMField", "FourPMField", "FivePMField",
                         "SixPMField", "SevenPMField", "EightPMField", "ninePMField", "MemosField"};

// The Student Details page in front over the Front Page, the program started
// where it is not running, the diary closed.
ClientWindow *hubInFront()
{
    return hubAlone();
}

DiaryWindow *diaryPage()
{
    return mustBeOpen(DiaryWindow::ifOpen(), "diary");
}

// The diary shows the stored page of that date, box for box.
QString expectPage(Studio &studio, const QDate &date)
{
    const DiaryWindow *diary = diaryPage();
    const QString key = control<QLineEdit>(diary, "Fieldshortdate")->text();
    if (key != dateText(date))
        return QStringLiteral("the diary shows %1, not %2").arg(key, dateText(date));
    // Every box as the file holds the day's row (a day without one shows every box empty).
    return controlsHold(QStringLiteral("the diary of ") + key, diary, kBoxes, studio.sql(),
                        QStringLiteral("SELECT SixAM, SevenAM, EightAM, NineAM, TenAM, ElevenAM, TwelveAM, OnePM, TwoPM,"
                                       " ThreePM, FourPM, FivePM, SixPM, SevenPM, EightPM, NinePM, Memos FROM DiaryDB"
                                       " WHERE Date = ?"),
                        {key});
}

Operation openDiary()
{
    auto id = std::make_shared<QString>();
    return {
        QStringLiteral("Scheduler (open the diary)"), Kind::PageOpen, Grows::Not, 11,
        [id](Run &run) {
            ClientWindow *hub = hubInFront();
            hub->setListIndex(spreadRow(run, run.studio.count(QStringLiteral("ClientDB"))));
            settle();
            *id = control<QLineEdit>(hub, "IDField")->text();
        },
        [](Run &) { click(control<QPushButton>(mustBeOpen(ClientWindow::ifOpen(), "Student Details page"), "Schedbttn")); },
        [](Run &run) { return expectPage(run.studio, kLastDay); },
        [id](Run &) { return std::vector<Sql>{{kPage, {dateText(kLastDay)}}, {kStudent, {*id}}}; },
        false,
        [id](Run &) {
            return std::vector<Sql>{{kPage, {dateText(kLastDay)}, {}, nullptr, {}, kBoxes}, {kStudent, {*id}}};
        },
        {},
        {designerForm<Ui::DiaryWindowForm>("DiaryWindow")},
    };
}

Operation dayStep()
{
    auto from = std::make_shared<QDate>();
    return {
        QStringLiteral("Diary day step (>)"), Kind::Step, Grows::Not, 31,
        [from](Run &run) {
            hubInFront();
            DiaryWindow *diary = DiaryWindow::instance();
            activate(diary);
            // Spread over the studio's years, so no run reads a page just read.
            const int days = run.studio.years() * 365;
            *from = kLastDay.addDays(-days + days * (run.index + 1) / (run.runs + 2));
            if (!diary->showDate(*from))
                throw StepFailed(QStringLiteral("the diary did not go to %1").arg(dateText(*from)));
            settle();
        },
        [](Run &) { click(control<QPushButton>(diaryPage(), "DayNextButton")); },
        [from](Run &run) { return expectPage(run.studio, from->addDays(1)); },
        [from](Run &) { return std::vector<Sql>{{kPage, {dateText(from->addDays(2))}}}; },
    };
}

} // namespace

std::vector<Operation> diaryOperations()
{
    return {openDiary(), dayStep()};
}

} // namespace velmora::bench
