#pragma once
// The one way tests reach a page's controls: by the control's name, as the
// form names it, through the kit the benchmark drives the pages by. A missing
// control fails the test at the line that asked (the test program's main
// makes the kit's failures test failures). The control kinds the forms use
// come with it.

#include "kit/Drive.h"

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

using kit::cellText;
using kit::control;
using kit::rowCount;

} // namespace velmora::test
