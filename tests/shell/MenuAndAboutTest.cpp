// The shared menu bar, its enabling by front window, and the About window.
#include "ProgramFixture.h"

#include "help/AboutBox.h"
#include "platform/MenuBar.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "ui_AboutBox.h"
#include "ui_Dialog1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace velmora::test {
namespace {

class MenuTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(startProgram());
    }
    static bool enabled(Window *window, const char *item)
    {
        MenuBar::updateEnabling(window);
        QAction *action = window->menuItem(item);
        EXPECT_NE(action, nullptr) << item;
        return action && action->isEnabled();
    }
};

TEST_F(MenuTest, TheBarHasTheSameItemsInTheSameOrder)
{
    Dialog1 *page = Dialog1::instance();
    const QList<QAction *> menus = page->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "File");
    EXPECT_EQ(menus[1]->text(), "Edit");
    QStringList file, edit;
    for (QAction *a : menus[0]->menu()->actions())
        file << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
    for (QAction *a : menus[1]->menu()->actions())
        edit << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
    EXPECT_EQ(file, QStringList{"Quit|Ctrl+Q"});
    EXPECT_EQ(edit, (QStringList{"Undo|Ctrl+Z", "-", "Cut|Ctrl+X", "Copy|Ctrl+C", "Paste|Ctrl+V", "Clear|",
                                 "About VLR...|"}));
}

TEST_F(MenuTest, QuitIsEnabledOnlyWhileTheFrontPageIsInFront)
{
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    EXPECT_FALSE(enabled(agreement, "FileQuit"));
    EXPECT_TRUE(enabled(agreement, "AboutMenu"));
    EXPECT_FALSE(agreement->menuBar()->isVisible());

    agreement->PushButton1_Action();
    settle();
    Dialog1 *page = Dialog1::ifOpen();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(enabled(page, "FileQuit"));
    EXPECT_TRUE(enabled(page, "AboutMenu"));
}

TEST_F(MenuTest, CtrlQQuitsFromTheFrontPage)
{
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    Dialog1 *page = Dialog1::ifOpen();
    activate(page);
    QTest::keyClick(page, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.quits, 1);
}

TEST_F(MenuTest, CtrlQDoesNothingWhileAnotherWindowIsInFront)
{
    Agreement *agreement = Agreement::ifOpen();
    activate(agreement);
    QTest::keyClick(agreement, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.quits, 0);
}

TEST_F(MenuTest, EditItemsActOnTheFocusedTextControl)
{
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    Dialog1 *page = Dialog1::ifOpen();
    auto *field = new QLineEdit(page->content());
    field->show();
    activate(page);
    field->setFocus();
    QApplication::clipboard()->setText("pasted");
    EXPECT_TRUE(enabled(page, "EditPaste"));
    page->menuItem("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "pasted");
    field->selectAll();
    page->menuItem("EditClear")->trigger();
    EXPECT_EQ(field->text(), "");
    page->menuItem("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "pasted");
    // Without a selection Clear removes nothing.
    field->setCursorPosition(0);
    page->menuItem("EditClear")->trigger();
    EXPECT_EQ(field->text(), "pasted");

    page->ui()->PushButton5->setFocus();
    EXPECT_FALSE(enabled(page, "EditPaste"));
}

class AboutTest : public ProgramTest {
protected:
    // Chooses "About VLR..." from the window's menu bar, as the user would.
    static void chooseAbout(Window *window)
    {
        MenuBar::updateEnabling(window);
        window->menuItem("AboutMenu")->trigger();
    }
};

TEST_F(AboutTest, OpensFromTheMenuOfEveryWindowAndStaysOne)
{
    ASSERT_TRUE(startProgram());
    chooseAbout(Agreement::ifOpen());
    AboutBox *about = AboutBox::ifOpen();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->move(10, 20);

    Agreement::ifOpen()->PushButton1_Action();
    settle();
    chooseAbout(Dialog1::ifOpen());
    EXPECT_EQ(AboutBox::ifOpen(), about);
    EXPECT_EQ(about->pos(), QPoint(10, 20));
    EXPECT_EQ(windowsTitled("About Velmora ").size(), 1);

    QTest::mouseClick(about->ui()->PushButton2, Qt::LeftButton);
    settle();
    EXPECT_EQ(AboutBox::ifOpen(), nullptr);
    chooseAbout(Dialog1::ifOpen());
    ASSERT_NE(AboutBox::ifOpen(), nullptr);
    EXPECT_EQ(AboutBox::ifOpen()->pos(), QPoint(208, 246));
}

TEST_F(AboutTest, IsPlacedCentredWithItsTopTenPixelsLower)
{
    AboutBox *about = AboutBox::instance();
    EXPECT_EQ(about->size(), QSize(608, 296));
    EXPECT_EQ(about->pos(), QPoint(208, 246));
}

TEST_F(AboutTest, LinksOpenOnlyInsideTheirBoxes)
{
    AboutBox *about = AboutBox::instance();
    const QString mail = "mailto:" + about->ui()->EMailText->text();
    const QString web = about->ui()->WebText->text();
    // A link's left and top edges are outside it, its right and bottom edges inside.
    const QRect m = about->ui()->EMailText->geometry();
    const QRect w = about->ui()->WebText->geometry();
    const struct {
        QPoint at;
        QString opens;
    } presses[] = {
        {{m.left(), m.top() + 5}, ""},
        {{m.left() + 20, m.top()}, ""},
        {{m.left() + m.width(), m.top() + m.height()}, mail},
        {{m.left() + 1, m.top() + 1}, mail},
        {{m.left() + m.width() + 1, m.top() + 5}, ""},
        {{m.left() + 20, m.top() + m.height() + 1}, ""},
        {{w.left(), w.top() + 5}, ""},
        {{w.left() + w.width(), w.top() + w.height()}, web},
        {{w.left() + 20, w.top() + 5}, web},
        {{w.left() + w.width() + 1, w.top() + 5}, ""},
        {{320, 130}, ""},
        {{100, 100}, ""},
    };
    for (const auto &press : presses) {
        SCOPED_TRACE(testing::Message() << press.at.x() << "," << press.at.y());
        dialogs.openedAddresses.clear();
        EXPECT_FALSE(about->Event_MouseDown(press.at.x(), press.at.y()));
        EXPECT_EQ(dialogs.openedAddresses, press.opens.isEmpty() ? QStringList{} : QStringList{press.opens});
    }
}

TEST_F(AboutTest, TheContactTextsFitTheirBoxes)
{
    AboutBox *about = AboutBox::instance();
    for (QLabel *label : {about->ui()->StaticText6, about->ui()->StaticText4, about->ui()->StaticText3,
                          about->ui()->StaticText2, about->ui()->StaticText7, about->ui()->StaticText1,
                          about->ui()->EMailText, about->ui()->WebText}) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
    }
}

TEST_F(AboutTest, AClickOnTheWebTextOpensItOnce)
{
    AboutBox *about = AboutBox::instance();
    activate(about);
    QTest::mouseClick(about->ui()->WebText, Qt::LeftButton, {}, QPoint(20, 6));
    EXPECT_EQ(dialogs.openedAddresses, QStringList{about->ui()->WebText->text()});
}

TEST_F(AboutTest, WithoutTheLogoTheWindowStillOpens)
{
    QDir(folder() + "/Resources").removeRecursively();
    AboutBox *about = AboutBox::instance();
    EXPECT_TRUE(about->ui()->Canvas1->pixmap().isNull());
    about->show();
    EXPECT_TRUE(about->isVisible());
}

} // namespace
} // namespace velmora::test
