#pragma once
// Driving the program's windows as a user does: controls found by their
// names, clicks, typing, the focus moved on. A control that is not there
// ends the step with the name it was asked by.

#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <vector>

namespace velmora::bench {

// A step that could not be carried out, or did not do its work.
struct StepFailed : std::runtime_error {
    explicit StepFailed(const QString &what) : std::runtime_error(what.toStdString()) {}
};

template <class T = QWidget>
T *control(const QObject *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw StepFailed(QStringLiteral("no control named ") + name);
    return found;
}

// A window that must be open at this point of a step.
template <class W>
W *mustBeOpen(W *window, const char *what)
{
    if (!window || !window->isVisible())
        throw StepFailed(QStringLiteral("the %1 is not open").arg(what));
    return window;
}

// Lets queued events run: layouts, painting, the deletion of closed windows.
void settle();
// Makes the window the active one, so focus events reach its fields.
void activate(QWidget *window);
// A left click on the button's middle.
void click(QAbstractButton *button);
// Gives the field the caret and types over its text.
void typeOver(QWidget *field, const QString &text);
// Closes every visible window but the ones named, and lets the deletions run.
void closeWindowsBut(const std::vector<const QWidget *> &keep);

} // namespace velmora::bench
