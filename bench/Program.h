#pragma once
// Bringing the program to where a step starts: started up to the Front Page
// where it is not running, the Student Details page alone over it, and the
// row of a list a run takes.

#include "Bench.h"

#include <QWidget>

#include <initializer_list>

namespace velmora {
class ClientWindow;
}

namespace velmora::bench {

// Starts the program up to the Front Page where it is not running (no
// connection or no Front Page): every window closed, the lock let go.
void ensureFrontPage();

// The Student Details page in front and active over the Front Page, opened
// by its button where it is not open; every other window closed but those
// kept.
ClientWindow *hubAlone(std::initializer_list<const QWidget *> keep = {});

// A row of a list of that many rows for this run, the runs spread over the
// whole list.
int spreadRow(const Run &run, int rows);

} // namespace velmora::bench
