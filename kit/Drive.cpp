/*
 * Acts on the program's widgets as a user would, through Qt's test events, and reads back what a
 * table shows. Failures go through fail, which throws unless a report is installed; an installed
 * report may return, so the caller must stop by itself afterwards. press and closeWindowsBut run
 * settle after their work, so the next step meets the outcome and not a queue of events.
 */
#include "Drive.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace velmora::kit {

namespace {

FailureReport g_report = nullptr;

} // namespace

FailureReport reportFailuresBy(FailureReport report)
{
    return std::exchange(g_report, report);
}

void fail(const QString &what, const std::source_location &where)
{
    if (!g_report)
        throw StepFailed(what);
    g_report(what, where);
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents can leave deleteLater deletions waiting, so they are sent by hand; the second
    // pass then runs what the deletions themselves queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void activate(QWidget *window, const std::source_location &where)
{
    if (!window) {
        fail(QStringLiteral("no window to make active"), where);
        return;
    }
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        fail(QStringLiteral("the window \"%1\" did not become active").arg(window->windowTitle()), where);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void press(QAbstractButton *button)
{
    click(button);
    settle();
}

void typeOver(QWidget *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else if (auto *area = qobject_cast<QTextEdit *>(field))
        area->selectAll();
    // The first key replaces the selection made above. An empty text sends no key, so the old
    // content stays.
    QTest::keyClicks(field, text);
}

void closeWindowsBut(const std::vector<const QWidget *> &keep)
{
    // A dialog that closes may open the page it returns to: go round again.
    for (int round = 0; round < 4; ++round) {
        bool closed = false;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isWindow() && window->isVisible() && std::find(keep.begin(), keep.end(), window) == keep.end()) {
                window->close();
                // Set even when the window refuses to close; the limit of four rounds then ends
                // the loop.
                closed = true;
            }
        }
        settle();
        if (!closed)
            return;
    }
}

QString cellText(const QTableView *list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

int rowCount(const QTableView *list)
{
    return list->model()->rowCount();
}

QStringList columnTexts(const QTableView *list, int column)
{
    QStringList cells;
    for (int row = 0; row < rowCount(list); ++row)
        cells << cellText(list, row, column);
    return cells;
}

int selectedRow(const QTableView *list)
{
    // selectedRows lists only rows selected in all their columns, so one picked cell of a wider
    // list gives -1.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace velmora::kit
