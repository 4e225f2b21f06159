/*
 * Brings the program to a known starting state by closing windows, restarting it where needed and
 * pressing its own buttons. hubAlone() builds on ensureFrontPage(), so it can be called from any
 * state.
 */
#include "Program.h"

#include "Drive.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QPushButton>

#include <vector>

namespace velmora::bench {

void ensureFrontPage()
{
    if (Vlrdatabase5 && Dialog1::ifOpen())
        return;
    closeWindowsBut({});
    Vlrdatabase5.reset();
    releaseDatabaseLock();
    if (!startProgram())
        throw StepFailed(QStringLiteral("the program did not start"));
    press(control<QPushButton>(mustBeOpen(Agreement::ifOpen(), "conditions of use"), "PushButton1"));
    mustBeOpen(Dialog1::ifOpen(), "Front Page");
}

ClientWindow *hubAlone(std::initializer_list<const QWidget *> keep)
{
    ensureFrontPage();
    Dialog1 *front = mustBeOpen(Dialog1::ifOpen(), "Front Page");
    std::vector<const QWidget *> kept{front, ClientWindow::ifOpen()};
    kept.insert(kept.end(), keep.begin(), keep.end());
    closeWindowsBut(kept);
    if (!ClientWindow::ifOpen()) {
        press(control<QPushButton>(front, "PushButton5"));
    }
    ClientWindow *hub = mustBeOpen(ClientWindow::ifOpen(), "Student Details page");
    activate(hub);
    return hub;
}

int spreadRow(const Run &run, int rows)
{
    // With 100 rows and 3 runs, index 0 gives row 20 and index 2 row 60: the two added to the runs
    // keep the rows short of the list's end. The product is taken in 64 bits against overflow.
    return int(qint64(rows) * (run.index + 1) / (run.runs + 2));
}

} // namespace velmora::bench
