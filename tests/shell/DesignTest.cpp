// The Front Page and the backup page as designed: every caption, the colours
// their layouts name and the backup page's Tab order, read off the built
// windows of a new database file.
#include "Control.h"
#include "Design.h"
#include "ProgramFixture.h"

#include "shell/BackupWindow.h"
#include "shell/Dialog1.h"

#include <QApplication>

namespace velmora::test {
namespace {

// Compares the built Front Page and backup page with tables of expected captions and colours, one
// row per named control. Each test starts with a database opened in SetUp, brings its page to the
// front and hands page and table to expectDesigned. The backup page is reached through the Front
// Page's own button, so that test also depends on the button working.
class DesignTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openDatabase();
    }
};

// Colours are written as red, green, blue bytes: 0xff0000 has full red and no green or blue, while
// 0x0000ff in the table below is blue.
constexpr int kRed = 0xff0000;

// The first opening of a new file: the welcome line shows.
const Designed kFrontPage[] = {
    {"HelpRectangle", nullptr, Editing::Unchecked, kAnyColour, 0x4e095f},
    label("StaticText20", "Help !", kWhite),
    label("welcomlabel", "Welcome to the Velmora", kRed),
    label("StaticText21", "The Velmora", 0x6f1b6c),
    label("StaticText2", "Korrin Software", 0x0000ff),
    {"Yelteditionstatic", nullptr, Editing::Unchecked, kBlack},
    {"PushButton5", "Student Details and Functions"},
    {"PushButton4", "Backup Data"},
    {"PushButton6", "Save and Exit"},
    {"CounterField", "1"},
};

TEST_F(DesignTest, TheFrontPageShowsItsDesignedTextsAndColours)
{
    // The database is new, so this is launch one and the table can expect "1" in CounterField. The
    // page is activated before the focus check, because focusWidget() gives null while no window
    // of the program is active.
    Dialog1 *page = Dialog1::instance();
    kit::activate(page);
    EXPECT_EQ(page->windowTitle(), "Front Page");
    expectDesigned(page, kFrontPage);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(page, "PushButton5"));
}

// Rows are matched by control name, so their order here says nothing about the Tab order, which
// the test states separately. A row with nullptr gives no expected caption, just a colour.
const Designed kBackupPage[] = {
    label("StaticText8", "Backup Data", 0x595f15),
    label("StaticText5", "Overview of backing Up"),
    label("StaticText2", "Save Database:"),
    label("StaticText3", "This brings up a Save dialog box, which will ask you where you wish to save your Database. A "
                         "common example would be a CD, Flash drive (memory stick) or  folder with a meaniful name i.e "
                         "Jan1st 2010 VLR DB"),
    label("StaticText6", "Backup Database:"),
    label("StaticText10", "This will save a copy of the Database VLRdatabase5.rsd to a folder called \"backup "
                          "database\" in the VLR application folder."),
    label("StaticText7", "Warning", kRed),
    {"StaticText4", nullptr, Editing::Unchecked, kRed},
    label("StaticText9", "It is a good practise to backup after every session and periodically copy the "
                         "VLRdatabase5.rsd database file into other clearly marked folders i.e. Jan2010 This way you "
                         "can keep your data base small and efficient and have access to all your records from the "
                         "past"),
    {"StaticText1", nullptr, Editing::Unchecked, kBlack},
    {"SaveDbBttn", "Save Database"},
    {"BacupDbBttn", "Backup Database"},
    {"DBReplacebtt", "Select replacement Database VLRdatabase5.rsd file"},
    {"Closebttn", "Close"},
};

TEST_F(DesignTest, TheBackupPageShowsItsDesignedTextsColoursAndTabOrder)
{
    Dialog1 *front = Dialog1::instance();
    kit::activate(front);
    kit::press(control<QPushButton>(front, "PushButton4"));
    BackupWindow *page = kit::opened<BackupWindow>("backup page");
    // Ends the test here if the press opened nothing, since the checks below need a real page.
    ASSERT_NE(page, nullptr);
    expectDesigned(page, kBackupPage);
    // Only the buttons take the focus.
    expectTabOrder(page, {"SaveDbBttn", "BacupDbBttn", "DBReplacebtt", "Closebttn"});
}

} // namespace
} // namespace velmora::test
