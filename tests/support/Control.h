#pragma once
// The one way tests reach a page's controls: by the control's name, as the
// form names it. A missing control fails the test at the line that asked.
// The control kinds the forms use come with it.

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace velmora::test {

template <class T = QWidget>
T *control(const QObject *window, const QString &name)
{
    T *found = window ? window->findChild<T *>(name) : nullptr;
    if (!found)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return found;
}

} // namespace velmora::test
