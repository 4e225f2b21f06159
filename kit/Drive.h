#pragma once
// Driving the program's windows as a user does, for the tests and the
// benchmark alike: controls found by their names, clicks, typing, the focus
// moved on, the rows a list shows. A control or window that is not there, or a
// window that will not become active, is a failure of the step: thrown as
// StepFailed unless a failure report is installed (the tests record it as a
// test failure at the line that asked and carry on).

#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <source_location>
#include <stdexcept>
#include <vector>

namespace velmora::kit {

// A step that could not be carried out, or did not do its work.
struct StepFailed : std::runtime_error {
    explicit StepFailed(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// Where a failure goes instead of being thrown; the report returns, and the
// function that failed gives back nothing (a null control).
using FailureReport = void (*)(const QString &what, const std::source_location &where);
// Installs the report (nullptr: thrown again) and returns the one before.
FailureReport reportFailuresBy(FailureReport report);
// Reports the failure, or throws it as StepFailed.
void fail(const QString &what, const std::source_location &where = std::source_location::current());

// The window's control of that name and kind; a failure (and null) when
// there is no window or no such control.
template <class T = QWidget>
T *control(const QObject *window, const QString &name,
           const std::source_location &where = std::source_location::current())
{
    if (!window) {
        fail(QStringLiteral("no window to find the control named %1 on").arg(name), where);
        return nullptr;
    }
    T *found = window->findChild<T *>(name);
    if (!found)
        fail(QStringLiteral("no control named ") + name, where);
    return found;
}

// A window that must be open at this point of a step; a failure (and null)
// when it is not.
template <class W>
W *mustBeOpen(W *window, const char *what, const std::source_location &where = std::source_location::current())
{
    if (window && window->isVisible())
        return window;
    fail(QStringLiteral("the %1 is not open").arg(QLatin1String(what)), where);
    return nullptr;
}

// Lets queued events run: layouts, painting, the deletion of closed windows.
void settle();

// Closes each page of those kinds that is open, in turn, and lets the
// deletions run.
template <class... Pages>
void closeIfOpen()
{
    (
        [] {
            if (auto *page = Pages::ifOpen())
                page->close();
        }(),
        ...);
    settle();
}
// Shows the window and makes it the active one, as a click on it would;
// focus and shortcut events reach only the active window.
void activate(QWidget *window, const std::source_location &where = std::source_location::current());
// The page of that kind a step opened, made the active one; a failure (and
// null) when none is open.
template <class Page>
Page *opened(const char *what, const std::source_location &where = std::source_location::current())
{
    Page *page = Page::ifOpen();
    if (!page) {
        fail(QStringLiteral("the %1 did not open").arg(QLatin1String(what)), where);
        return nullptr;
    }
    activate(page, where);
    return page;
}

// A left click on the button's middle.
void click(QAbstractButton *button);
// A click, and the events it queued run.
void press(QAbstractButton *button);
// Gives the field the caret and types over its text.
void typeOver(QWidget *field, const QString &text);
// Closes every visible window but the ones named, and lets the deletions run.
void closeWindowsBut(const std::vector<const QWidget *> &keep);

// The text a list shows in a cell, its number of rows, the texts of one
// column top to bottom, and its selected row (-1 for none).
QString cellText(const QTableView *list, int row, int column);
int rowCount(const QTableView *list);
QStringList columnTexts(const QTableView *list, int column);
int selectedRow(const QTableView *list);

} // namespace velmora::kit
