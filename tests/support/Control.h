#pragma once
// The one way tests reach a page's controls: by the control's name, as the
// form names it. A missing control fails the test at the line that asked.
// The control kinds the forms use come with it.

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTableView>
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

// The text a list shows in a cell, and its number of rows.
inline QString cellText(const QTableView *list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}
inline int rowCount(const QTableView *list)
{
    return list->model()->rowCount();
}

} // namespace velmora::test
