#pragma once
// The shared menu bar: File (Quit), Edit (Undo, Cut, Copy, Paste, Clear) and
// "About VLR...". Every window that carries it gets its own copy built by the
// one builder; the enabling is one function of the front window.

#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace velmora {

class Window;

namespace MenuBar {

// The application's handlers for About and Quit, bound once at start-up.
void setHandlers(std::function<void()> about, std::function<void()> quit);

// Builds the bar on the window.
void install(Window *window);
// The named item of the window's bar, or nullptr (also for a window without a bar).
QAction *item(const QWidget *window, const QString &name);

// Brings the items of the window's bar up to date: every item disabled, then
// the application enables About, then the window's own Event_EnableMenuItems
// runs. The Edit items follow the focused text control.
void updateEnabling(Window *window);

// What the Edit items do on the focused text control.
void editAction(const QString &name);

} // namespace MenuBar
} // namespace velmora
