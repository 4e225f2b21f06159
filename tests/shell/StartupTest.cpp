// Start-up: finding and opening the database file, the conditions of use and
// the way on to the Front Page.
#include "ProgramFixture.h"

#include "platform/ProgramFolder.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "ui_Agreement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace velmora::test {
namespace {

class StartupTest : public ProgramTest {};

TEST_F(StartupTest, MissingFileShowsTheOneMessageAndNoWindow)
{
    QFile::remove(databasePath());
    EXPECT_FALSE(startProgram());
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to find Vlrdatabase5.rsd. Please ensure this file is in the same folder as this "
                          "application."});
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_FALSE(Vlrdatabase5);
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
    // Opening never makes a file.
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_TRUE(QDir(folder()).entryList({"*.rsd"}, QDir::Files).isEmpty());
}

TEST_F(StartupTest, FileNamedInAnotherLetterCaseIsFound)
{
    for (const QString name : {"vlrdatabase5.RSD", "Vlrdatabase5.rsd"}) {
        ASSERT_TRUE(QFile::rename(ProgramFolder::find(kDatabaseFileName), QDir(folder()).filePath(name)));
        EXPECT_TRUE(startProgram()) << name.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_TRUE(Vlrdatabase5);
        EXPECT_TRUE(Vlrdatabase5->path().endsWith(name));
        closeAllWindows();
        Vlrdatabase5.reset();
    }
}

TEST_F(StartupTest, FileThatIsNotADatabaseGivesBothMessagesInOrderAndNoWindow)
{
    QFile::remove(databasePath());
    QFile junk(databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    EXPECT_FALSE(startProgram());
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], "Failed to connect to the database file.");
    EXPECT_EQ(dialogs.messages[1], "file is not a database");
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_FALSE(Vlrdatabase5);
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
    settle();
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
    EXPECT_TRUE(windowsTitled("Front Page").isEmpty());
}

TEST_F(StartupTest, GoodFileShowsAgreementAndContinueLeavesOneFrontPage)
{
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(App().CallerWIndow, 0);
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    EXPECT_TRUE(agreement->isVisible());
    EXPECT_EQ(windowsTitled("Agreement").size(), 1);
    EXPECT_TRUE(windowsTitled("Front Page").isEmpty());

    agreement->activateWindow();
    QTest::mouseClick(agreement->ui()->PushButton1, Qt::LeftButton);
    settle();
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
    EXPECT_EQ(windowsTitled("Front Page").size(), 1);
    ASSERT_NE(Dialog1::ifOpen(), nullptr);
}

TEST_F(StartupTest, ReturnKeyPressesContinue)
{
    ASSERT_TRUE(startProgram());
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    activate(agreement);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(windowsTitled("Front Page").size(), 1);
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
}

TEST_F(StartupTest, PicturesAreReadOnceAndMissingOnesAreTriedAgain)
{
    const QPixmap first = logosmall2();
    ASSERT_FALSE(first.isNull());
    // Once loaded, the picture stays even if the file goes away.
    QFile::remove(QDir(folder()).filePath("Resources/logosmall.JPG"));
    EXPECT_EQ(logosmall2().cacheKey(), first.cacheKey());

    QFile::remove(QDir(folder()).filePath("Resources/music scroll Small.jpg"));
    EXPECT_TRUE(musicscrollSmall1().isNull());
    QFile::copy(QString(VELMORA_PICTURES_DIR) + "/music scroll Small.jpg",
                QDir(folder()).filePath("Resources/music scroll Small.jpg"));
    EXPECT_FALSE(musicscrollSmall1().isNull());
}

TEST_F(StartupTest, WithoutPicturesTheWindowsStillOpen)
{
    QDir(QDir(folder()).filePath("Resources")).removeRecursively();
    ASSERT_TRUE(startProgram());
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    ASSERT_NE(Dialog1::ifOpen(), nullptr);
    EXPECT_TRUE(Dialog1::ifOpen()->isVisible());
}

} // namespace
} // namespace velmora::test
