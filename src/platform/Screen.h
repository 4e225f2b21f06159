#pragma once
// The main screen's size and the program's window placement.

#include <QSize>

#include <optional>

class QWidget;

namespace velmora {

namespace Screen {
QSize mainScreenSize();
// Tests fix the screen size; nullopt returns to the real screen.
void setSizeForTests(std::optional<QSize> size);
} // namespace Screen

// Centres a window on the main screen with its top `below` pixels lower than
// the exact middle: top = (screen h - window h) / 2 + below, then
// left = (screen w - window w) / 2, worked out in floating point and kept as
// whole pixels. The window's size is its content size: for a page, that of
// its content area, without the menu bar it carries.
void placeWindow(QWidget *window, int below = 10);

} // namespace velmora
