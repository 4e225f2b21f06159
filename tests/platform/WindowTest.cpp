// The one window setup every page makes: its content at the designed size,
// fixed or free to grow, and placed by that content; and the page's look.
#include "ProgramFixture.h"

#include "common/Colours.h"
#include "platform/Controls.h"
#include "platform/Window.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace velmora::test {
namespace {

// The fields' look as the style sheet that once drew it: black on white,
// borderless until the field has the caret, then framed in purple.
QString fieldSheet()
{
    return QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid transparent; }"
                          "QLineEdit:focus { border: 1px solid %1; }")
        .arg(kHelpAreaPurple.name());
}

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

// The look a page had when it was drawn by style sheets: the white page, the
// field rules and the help area's rule. The page drawn without them must be
// the same, pixel for pixel.
struct LookCase {
    const char *name;
    QString text;
    bool caret;
    bool enabled;
    bool readOnly;
};

void PrintTo(const LookCase &look, std::ostream *out)
{
    *out << look.name;
}

class PageLookTest : public ProgramTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // A small page: a label, two fields (the first may take the caret) and a
    // filled help area holding a label, on a window drawn either way.
    QImage drawn(bool bySheets)
    {
        const LookCase &look = GetParam();
        auto *window = new Window();
        auto *label = new QLabel(QStringLiteral("Last Name:"), window->content());
        label->setGeometry(10, 10, 80, 20);
        auto *field = new QLineEdit(look.text, window->content());
        field->setObjectName(QStringLiteral("LastNameField"));
        field->setGeometry(100, 10, 120, 20);
        field->setEnabled(look.enabled);
        field->setReadOnly(look.readOnly);
        auto *other = new QLineEdit(QStringLiteral("Kew"), window->content());
        other->setGeometry(100, 40, 120, 20);
        auto *area = new QFrame(window->content());
        area->setObjectName(QStringLiteral("HelpRectangle"));
        area->setGeometry(240, 0, 50, 30);
        auto *help = new QLabel(QStringLiteral("Help !"), area);
        help->setGeometry(6, 7, 40, 16);
        QPalette white = help->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        help->setPalette(white);
        PageSetup setup{.title = QStringLiteral("Look"), .width = 300, .height = 80, .menuBar = false};
        if (bySheets) {
            window->setUp(setup);
            window->setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }") + fieldSheet());
            area->setStyleSheet(QStringLiteral("#HelpRectangle { background-color: %1; border: 1px solid black; }")
                                    .arg(kHelpAreaPurple.name()));
            area->setAttribute(Qt::WA_StyledBackground);
        } else {
            setup.fieldLook = kHelpAreaPurple;
            window->setUp(setup);
            setFillColour(area, kHelpAreaPurple);
        }
        window->show();
        activate(window);
        if (look.caret) {
            field->setFocus(Qt::MouseFocusReason);
            field->setCursorPosition(0);
        } else {
            other->setFocus(Qt::MouseFocusReason);
            other->setCursorPosition(0);
        }
        settle();
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        window->close();
        settle();
        return image;
    }
};

TEST_P(PageLookTest, ThePageLooksAsItDidWhenStyleSheetsDrewIt)
{
    QApplication::setCursorFlashTime(0); // the caret always shown, in both drawings
    const QImage before = drawn(true);
    const QImage now = drawn(false);
    ASSERT_EQ(now.size(), before.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != before.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(differing, 0) << "differing pixels within (" << where.x() << ", " << where.y() << ") "
                            << where.width() << " by " << where.height();
    // The drawing is the look, not a blank: the page white, the help area
    // filled and framed in black, the field with the caret framed in purple.
    const QPoint content = now.rect().bottomLeft() - QPoint(0, 79);
    EXPECT_EQ(QColor(now.pixel(content + QPoint(5, 75))), QColor(Qt::white));
    EXPECT_EQ(QColor(now.pixel(content + QPoint(260, 25))), kHelpAreaPurple);
    EXPECT_EQ(QColor(now.pixel(content + QPoint(240, 15))), QColor(Qt::black));
    EXPECT_EQ(QColor(now.pixel(content + QPoint(160, 10))),
              GetParam().caret && GetParam().enabled ? kHelpAreaPurple : QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Fields, PageLookTest,
                         ::testing::Values(LookCase{"WithTheCaret", QStringLiteral("Adams"), true, true, false},
                                           LookCase{"WithoutTheCaret", QStringLiteral("Adams"), false, true, false},
                                           LookCase{"EmptyWithTheCaret", QString(), true, true, false},
                                           LookCase{"ReadOnlyWithTheCaret", QStringLiteral("500"), true, true, true},
                                           LookCase{"Disabled", QStringLiteral("Adams"), true, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowTest, APageThatKeepsThePlatformsBackgroundIsNotWhite)
{
    auto *window = new Window();
    window->setUp({.title = QStringLiteral("Choose"), .width = 200, .height = 100, .menuBar = false});
    window->setWhitePage(false);
    window->show();
    settle();
    const QImage image = window->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), window->palette().color(QPalette::Window));
    EXPECT_NE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::white));
    window->close();
    settle();
}

} // namespace
} // namespace velmora::test
