#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora {

namespace {
std::optional<QSize> g_testSize;
}

QSize Screen::mainScreenSize()
{
    if (g_testSize)
        return *g_testSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(1024, 768);
}

void Screen::setSizeForTests(std::optional<QSize> size)
{
    g_testSize = size;
}

void placeWindow(QWidget *window, int below)
{
    const QSize screen = Screen::mainScreenSize();
    const double top = (double(screen.height()) - double(window->height())) / 2.0 + below;
    const double left = (double(screen.width()) - double(window->width())) / 2.0;
    // The top is set first, then the left, each cut to whole pixels.
    window->move(window->x(), int(top));
    window->move(int(left), window->y());
}

} // namespace velmora
