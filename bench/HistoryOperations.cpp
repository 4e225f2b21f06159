// The appointment history: a typed search of the whole diary for a
// student's name, beside the raw scan of the same statement.
#include "Bench.h"
#include "Drive.h"
#include "Program.h"

#include "common/DateText.h"
#include "diary/AppointHistWin.h"
#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace velmora::bench {

namespace {

// The program started, the history open in front of the hub with the diary
// behind it, the way a search finds them after the first.
AppointHistWin *historyInFront()
{
    hubAlone({DiaryWindow::ifOpen(), AppointHistWin::ifOpen()})->showInFront();
    DiaryWindow::instance()->showInFront();
    AppointHistWin *history = AppointHistWin::instance();
    history->showInFront();
    activate(history);
    settle();
    return history;
}

// The dates a search for the text must list, read with plain SQL and put in
// calendar order here: the latest twenty, newest first.
QStringList expectedDates(Studio &studio, const QString &text)
{
    QStringList boxes;
    for (const char *hour : {"SixAM", "SevenAM", "EightAM", "NineAM", "TenAM", "ElevenAM", "TwelveAM", "OnePM",
                             "TwoPM", "ThreePM", "FourPM", "FivePM", "SixPM", "SevenPM", "EightPM", "NinePM"})
        boxes << QStringLiteral("instr(lower(%1), lower(?1)) > 0").arg(QLatin1String(hour));
    std::vector<QDate> dates;
    for (const QStringList &row :
         studio.sql().rows(QStringLiteral("SELECT Date FROM DiaryDB WHERE ") + boxes.join(" OR "), {text}))
        if (const auto date = dateFromText(row.value(0)))
            dates.push_back(*date);
    std::sort(dates.begin(), dates.end(), std::greater<>());
    QStringList texts;
    for (size_t i = 0; i < dates.size() && i < 20; ++i)
        texts << dateText(dates[i]);
    return texts;
}

Operation typedSearch()
{
    auto name = std::make_shared<QString>();
    return {
        QStringLiteral("History search (Search )"), Kind::Action, Grows::EveryRowOnce, 9,
        [name](Run &run) {
            const std::vector<Student> students = run.studio.listOrder();
            if (students.empty())
                throw StepFailed(QStringLiteral("the studio has no students"));
            const Student &s = students[size_t(run.index) * students.size() / size_t(run.runs + 1)];
            *name = s.firstName + ' ' + s.lastName;
            AppointHistWin *history = historyInFront();
            typeOver(control<QLineEdit>(history, "SearchNamefld"), *name);
        },
        [](Run &) {
            click(control<QPushButton>(mustBeOpen(AppointHistWin::ifOpen(), "appointment history"), "SearchNamebttn"));
        },
        [name](Run &run) {
            const QTableView *list = control<QTableView>(mustBeOpen(AppointHistWin::ifOpen(), "appointment history"),
                                                         "appointListbox");
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shown << list->model()->index(row, 0).data().toString();
            const QStringList expected = expectedDates(run.studio, *name);
            if (shown != expected)
                return QStringLiteral("the history lists %1, the file holds %2")
                    .arg(shown.join(','), expected.join(','));
            return QString();
        },
        [name](Run &) {
            return std::vector<Sql>{{DiaryStore::datesHoldingSql(), {DiaryStore::containsPattern(*name)}}};
        },
    };
}

} // namespace

std::vector<Operation> historyOperations()
{
    return {typedSearch()};
}

} // namespace velmora::bench
