// The one window setup every page makes: its content at the designed size,
// fixed or free to grow, and placed by that content.
#include "ProgramFixture.h"

#include "platform/Window.h"

namespace velmora::test {
namespace {

class WindowTest : public ProgramTest {};

TEST_F(WindowTest, ThePageOpensWithItsDesignedContentSizeFixedOrResizable)
{
    for (bool resizable : {false, true}) {
        SCOPED_TRACE(resizable ? "resizable" : "fixed");
        auto *window = new Window();
        window->setUp({.title = QStringLiteral("Page"), .width = 500, .height = 300, .resizable = resizable});
        window->show();
        settle();
        EXPECT_EQ(window->content()->size(), QSize(500, 300));
        // Centred on the 1024 by 768 screen by the content, 10 below the middle.
        EXPECT_EQ(window->pos(), QPoint(262, 244));
        window->resize(window->width() + 100, window->height() + 50);
        settle();
        EXPECT_EQ(window->content()->width(), resizable ? 600 : 500);
        window->close();
        settle();
    }
}

} // namespace
} // namespace velmora::test
