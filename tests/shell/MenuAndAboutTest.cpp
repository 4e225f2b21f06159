// The shared menu bar, its enabling by front window, and the About window.
#include "Control.h"
#include "ProgramFixture.h"

#include "help/AboutBox.h"
#include "platform/MenuBar.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/BackupWindow.h"
#include "shell/Dialog1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace velmora::test {
namespace {

// Checks the menu bar shared by the windows, then the About window that its last Edit item opens.
// MenuTest starts the whole program, which leaves the conditions window open; its tests call
// PushButton1_Action() there to get to the Front Page. Whether an item is enabled depends on the
// window given to MenuBar::updateEnabling, so the helpers call that before they look at or trigger
// an item. AboutTest does not start the program in SetUp, as several of its tests build the About
// window directly. Quits and opened addresses are read from the records kept in dialogs.
class MenuTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(startProgram());
    }
    // Brings the items up to date for this window before reading one, since a state left from an
    // earlier window would mislead. A missing item is recorded as a failure and reported as
    // disabled, so the null action is not used.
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
    // The menus are indexed below, so a wrong number of them must end the test here.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "File");
    EXPECT_EQ(menus[1]->text(), "Edit");
    QStringList file, edit;
    // Each item becomes "text|shortcut" and a separator becomes "-", so one list comparison covers
    // texts, keys and order. An item without a shortcut ends in a bare bar, as in "Clear|".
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
    // The bar is hidden here, yet its items can still be looked up and About is enabled, so hiding
    // the bar must not remove or disable them.
    EXPECT_FALSE(agreement->menuBar()->isVisible());

    agreement->PushButton1_Action();
    settle();
    Dialog1 *page = Dialog1::ifOpen();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(enabled(page, "FileQuit"));
    EXPECT_TRUE(enabled(page, "AboutMenu"));
}

// The conditions window carries the bar but shows none: the window is its
// page alone, with no strip left along the bottom where the bar would be.
TEST_F(MenuTest, TheConditionsWindowIsItsPageAloneWithTheBarHidden)
{
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    settle();
    EXPECT_FALSE(agreement->menuBar()->isVisible());
    // Window and content have the same size, and the content starts at 0, 0, so no pixel is left
    // over for a bar.
    EXPECT_EQ(agreement->size(), QSize(342, 523));
    EXPECT_EQ(agreement->content()->geometry(), QRect(0, 0, 342, 523));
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
    // A failed ASSERT inside this lambda leaves the lambda, not the test. The Quit item is checked
    // only where the window has one, because menuItem may give null for a window without a bar.
    // The key press is tried in either case.
    auto expectNoQuitFrom = [this](Window *window, const char *what) {
        SCOPED_TRACE(what);
        ASSERT_NE(window, nullptr);
        activate(window);
        if (QAction *quit = window->menuItem("FileQuit")) {
            EXPECT_FALSE(quit->isEnabled());
        }
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(dialogs.quits, 0);
    };
    expectNoQuitFrom(Agreement::ifOpen(), "the conditions of use, whose bar is hidden");
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    Dialog1 *front = Dialog1::ifOpen();
    ASSERT_NE(front, nullptr);
    front->PushButton4_Action();
    BackupWindow *backup = BackupWindow::ifOpen();
    expectNoQuitFrom(backup, "the backup page, whose bar is in sight");
    AboutBox *about = AboutBox::instance();
    expectNoQuitFrom(about, "the About window, which has no bar");

    // The same key quits as soon as the Front Page is in front: it does reach the bar.
    about->close();
    QTest::mouseClick(control<QPushButton>(backup, "Closebttn"), Qt::LeftButton);
    settle();
    activate(front);
    QTest::keyClick(front, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.quits, 1);
}

TEST_F(MenuTest, EditItemsActOnTheFocusedTextControl)
{
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    Dialog1 *page = Dialog1::ifOpen();
    // The page's content owns this field and deletes it. It needs its own show(), because a child
    // added to a parent already on screen stays hidden.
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
    // Clear must work as an edit the field can undo; replacing the text from code would lose the
    // undo history and leave the field empty here.
    page->menuItem("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "pasted");
    // Without a selection Clear removes nothing.
    field->setCursorPosition(0);
    // Moving the cursor to 0 also dropped any selection, so Clear has nothing to act on.
    page->menuItem("EditClear")->trigger();
    EXPECT_EQ(field->text(), "pasted");

    // The clipboard still holds text, so Paste is disabled purely because a button has the focus.
    control(page, "PushButton5")->setFocus();
    EXPECT_FALSE(enabled(page, "EditPaste"));
}

class AboutTest : public ProgramTest {
protected:
    // Chooses "About VLR..." from the window's menu bar, as the user would.
    static void chooseAbout(Window *window)
    {
        // A disabled action ignores trigger(), so the enabling is brought up to date first.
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
    // Moves the window off its opening place so the next choice can be told apart: still at (10,
    // 20) means the open window was reused, and (208, 246) means a new one was placed.
    about->move(10, 20);

    Agreement::ifOpen()->PushButton1_Action();
    settle();
    chooseAbout(Dialog1::ifOpen());
    EXPECT_EQ(AboutBox::ifOpen(), about);
    EXPECT_EQ(about->pos(), QPoint(10, 20));
    EXPECT_EQ(windowsTitled("About Velmora ").size(), 1);

    QTest::mouseClick(control<QPushButton>(about, "PushButton2"), Qt::LeftButton);
    settle();
    EXPECT_EQ(AboutBox::ifOpen(), nullptr);
    chooseAbout(Dialog1::ifOpen());
    ASSERT_NE(AboutBox::ifOpen(), nullptr);
    // Closing ended the moved window, so this one starts at the standard place again.
    EXPECT_EQ(AboutBox::ifOpen()->pos(), QPoint(208, 246));
}

TEST_F(AboutTest, IsPlacedCentredWithItsTopTenPixelsLower)
{
    AboutBox *about = AboutBox::instance();
    EXPECT_EQ(about->size(), QSize(608, 296));
    // Across, (1024 - 608) / 2 = 208. Down, (768 - 296) / 2 = 236, plus 10 gives 246.
    EXPECT_EQ(about->pos(), QPoint(208, 246));
}

// The boxes the link texts are drawn in, found in the window's drawing: the
// rows of blue ink right of the separator, top to bottom the postal address,
// the fax number, the e-mail address and the web address.
std::vector<QRect> inkOfTheContactRows(QWidget *content)
{
    // The drawing is used as if one image pixel were one window pixel, which holds at a device
    // pixel ratio of 1; the boxes found are later used as press positions.
    const QImage image = content->grab().toImage();
    // Blue must lead both red and green by more than 80, so black, grey and white never count:
    // grey 128 would need to exceed 208. The faintest edges of blue letters are left out too.
    const auto blue = [](QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 80 && qBlue(pixel) > qGreen(pixel) + 80; };
    std::vector<QRect> rows;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        // Starts as a null rectangle, and uniting with a null rectangle gives the other one, so
        // after the inner loop it spans from the first to the last blue pixel of this line, or is
        // still null if there was none.
        QRect ink;
        for (int x = 300; x < image.width(); ++x)
            if (blue(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
        if (ink.isNull()) {
            inRow = false;
            continue;
        }
        if (!inRow)
            rows.push_back(ink);
        else
            rows.back() |= ink;
        inRow = true;
    }
    return rows;
}

TEST_F(AboutTest, LinksOpenOnlyOnTheTextTheyDraw)
{
    AboutBox *about = AboutBox::instance();
    about->show();
    settle();
    const std::vector<QRect> rows = inkOfTheContactRows(about->content());
    // The links are picked by index from rows, so a count other than four would mean the wrong
    // text or a read past the end.
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char *name;
        QRect ink;
        QString opens;
    } links[] = {
        {"e-mail", rows[2], "mailto:" + control<QLabel>(about, "EMailText")->text()},
        {"web", rows[3], control<QLabel>(about, "WebText")->text()},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.name);
        const QRect &ink = link.ink;
        const int middle = ink.center().y();
        // Four presses on the drawn text and four just outside it, one beyond each side.
        // QRect::right() is the last pixel inside, so for ink from x 330 with width 100 it is 429:
        // presses at 331 and 429 open the link, those at 326 and 435 do not.
        const struct {
            QPoint at;
            bool opens;
        } presses[] = {
            {{ink.left() + 1, middle}, true},   {ink.center(), true},
            {{ink.right(), middle}, true},      {{ink.center().x(), ink.top() + 1}, true},
            {{ink.left() - 4, middle}, false},  {{ink.right() + 6, middle}, false},
            {{ink.center().x(), ink.top() - 6}, false}, {{ink.center().x(), ink.bottom() + 6}, false},
        };
        for (const auto &press : presses) {
            SCOPED_TRACE(testing::Message() << press.at.x() << "," << press.at.y());
            // Addresses accumulate from press to press, so the list is emptied to show what this
            // press alone opened.
            dialogs.openedAddresses.clear();
            EXPECT_FALSE(about->Event_MouseDown(press.at.x(), press.at.y()));
            EXPECT_EQ(dialogs.openedAddresses, press.opens ? QStringList{link.opens} : QStringList{});
        }
    }
    // A caption, the postal address, the notice and the logo open nothing.
    for (const QPoint at : {QPoint(320, 130), rows[0].center(), QPoint(400, 60), QPoint(150, 80)}) {
        // The postal address is drawn in the same blue as the links, so this also shows that the
        // colour alone does not make a text clickable.
        dialogs.openedAddresses.clear();
        about->Event_MouseDown(at.x(), at.y());
        EXPECT_TRUE(dialogs.openedAddresses.isEmpty()) << at.x() << "," << at.y();
    }
}

TEST_F(AboutTest, TheContactTextsFitTheirBoxes)
{
    AboutBox *about = AboutBox::instance();
    for (const char *name : {"StaticText6", "StaticText4", "StaticText3", "StaticText2", "StaticText7",
                             "StaticText1", "EMailText", "WebText"}) {
        SCOPED_TRACE(name);
        QLabel *label = control<QLabel>(about, name);
        // Measures the text as one unbroken line in the label's own font, so a font that is wider
        // or taller than the box fails here rather than showing cut-off text.
        const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
    }
}

TEST_F(AboutTest, AClickOnTheWebTextOpensItOnce)
{
    AboutBox *about = AboutBox::instance();
    activate(about);
    QLabel *link = control<QLabel>(about, "WebText");
    // The position is relative to the label, not the window. Expecting exactly one address catches
    // a click that is handled twice, once by the label and once by the window behind it.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 6));
    EXPECT_EQ(dialogs.openedAddresses, QStringList{link->text()});
}

TEST_F(AboutTest, WithoutTheLogoTheWindowStillOpens)
{
    // The folder goes before instance() builds the window, so the logo cannot have been loaded
    // already; the empty pixmap is then checked before the window is shown.
    QDir(folder() + "/Resources").removeRecursively();
    AboutBox *about = AboutBox::instance();
    EXPECT_TRUE(control<QLabel>(about, "Canvas1")->pixmap().isNull());
    about->show();
    EXPECT_TRUE(about->isVisible());
}

} // namespace
} // namespace velmora::test
