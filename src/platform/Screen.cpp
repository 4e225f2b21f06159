#include "platform/Screen.h"

#include "platform/Window.h"

#include <QGuiApplication>
#include <QLayout>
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
    // A page's size is that of its content area; the menu bar above it is the platform's.
    // Its layout is settled first: before the window is shown the content
    // area may not yet have the size the window was given.
    const auto *page = qobject_cast<const Window *>(window);
    if (page && window->layout())
        window->layout()->activate();
    const QSize size = page ? page->content()->size() : window->size();
    const double top = (double(screen.height()) - double(size.height())) / 2.0 + below;
    const double left = (double(screen.width()) - double(size.width())) / 2.0;
    // The top is set first, then the left, each cut to whole pixels.
    window->move(window->x(), int(top));
    window->move(int(left), window->y());
}

} // namespace velmora
