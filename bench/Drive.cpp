/*
 * Sends mouse and key input to the program's widgets through Qt's test kit and runs the events
 * that follow. A window that does not become active ends the step with StepFailed.
 */
#include "Drive.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace velmora::bench {

void settle()
{
    QCoreApplication::processEvents();
    // processEvents() may leave deleteLater() objects alive, so they are deleted here; the second
    // pass runs what their destructors posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        throw StepFailed(QStringLiteral("the window \"%1\" did not become active").arg(window->windowTitle()));
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void typeOver(QWidget *field, const QString &text)
{
    // The selection makes the first key replace the old text; an empty text sends no key and
    // leaves it standing.
    field->setFocus(Qt::MouseFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else if (auto *area = qobject_cast<QTextEdit *>(field))
        area->selectAll();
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
                // Set even if the window refuses to close, so the four rounds are what ends the
                // loop then.
                closed = true;
            }
        }
        settle();
        if (!closed)
            return;
    }
}

} // namespace velmora::bench
