// The lock that keeps a second program off a database file, and the leftovers
// of copies cut short: what is taken over and what is left alone.
#include "ProgramFixture.h"

#include "platform/DatabaseCopy.h"
#include "platform/DatabaseLock.h"
#include "platform/ProgramFolder.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <unistd.h>

namespace velmora::test {
namespace {

class DatabaseLockTest : public ProgramTest {};

TEST_F(DatabaseLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder)
{
    auto first = std::make_unique<DatabaseLock>(databasePath());
    EXPECT_EQ(first->take(), DatabaseLock::Outcome::Taken);
    EXPECT_TRUE(QFileInfo::exists(DatabaseLock::lockPath(databasePath())));
    EXPECT_TRUE(QFileInfo(DatabaseLock::lockPath(databasePath())).isHidden());

    DatabaseLock second(databasePath());
    EXPECT_EQ(second.take(), DatabaseLock::Outcome::InUse);
    EXPECT_FALSE(second.held());

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(DatabaseLock::lockPath(databasePath())));
    EXPECT_EQ(second.take(), DatabaseLock::Outcome::Taken);
}

TEST_F(DatabaseLockTest, EveryNameOfTheFileMeetsTheSameHold)
{
    // Hard links: more names of the one file, in another folder or beside it.
    QTemporaryDir elsewhere;
    const QStringList names = {databasePath(), QDir(elsewhere.path()).filePath("VLRdatabase5.rsd"),
                               QDir(folder()).filePath("Another name.rsd")};
    for (int i = 1; i < names.size(); ++i)
        ASSERT_EQ(::link(QFile::encodeName(databasePath()).constData(), QFile::encodeName(names[i]).constData()), 0);
    for (const QString &first : names) {
        SCOPED_TRACE(first.toStdString());
        auto held = std::make_unique<DatabaseLock>(first);
        ASSERT_EQ(held->take(), DatabaseLock::Outcome::Taken);
        for (const QString &other : names) {
            DatabaseLock second(other);
            EXPECT_EQ(second.take(), DatabaseLock::Outcome::InUse) << other.toStdString();
            EXPECT_FALSE(second.held());
        }
        // Only the holder's lock file is there: a refused name leaves none.
        for (const QString &other : names)
            EXPECT_EQ(QFileInfo::exists(DatabaseLock::lockPath(other)), other == first) << other.toStdString();
        held.reset();
        for (const QString &other : names)
            EXPECT_EQ(DatabaseLock(other).take(), DatabaseLock::Outcome::Taken) << other.toStdString();
    }
}

TEST_F(DatabaseLockTest, ALockLeftByAKilledRunIsTakenOver)
{
    const QString path = databasePath();
    ASSERT_TRUE(runInKilledProcess([&] {
        static DatabaseLock held(path); // the child dies holding it
        return held.take() == DatabaseLock::Outcome::Taken;
    }));
    ASSERT_TRUE(QFileInfo::exists(DatabaseLock::lockPath(path))); // left behind
    DatabaseLock next(path);
    EXPECT_EQ(next.take(), DatabaseLock::Outcome::Taken);
}

TEST_F(DatabaseLockTest, AFolderThatCannotBeWrittenTakesNoLock)
{
    Immutable locked(folder());
    if (!locked.active())
        GTEST_SKIP() << "this file system or process cannot make folders immutable";
    DatabaseLock lock(databasePath());
    EXPECT_EQ(lock.take(), DatabaseLock::Outcome::NotPossible);
    // Asked again, the run's own hold of the file is not another program's.
    EXPECT_EQ(lock.take(), DatabaseLock::Outcome::NotPossible);
}

// ---- a second program folder reaching the same file through a link ----

const QString kAlreadyOpen =
    "The database file is already open in another copy of Velmora, so this copy will now close.";

class LinkedFolderTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(m_elsewhere.isValid());
    }
    QString elsewhere(const QString &name) const { return m_elsewhere.filePath(name); }

    // A run of the program from that folder, as far as the conditions of use.
    bool startIn(const QString &programFolder)
    {
        ProgramFolder::setPath(programFolder);
        return startProgram();
    }
    // The end of that run: its windows, its connection and its lock go.
    void endRun()
    {
        closeAllWindows();
        Vlrdatabase5.reset();
        releaseDatabaseLock();
    }
    static QStringList lockFiles(const QString &inFolder)
    {
        return QDir(inFolder).entryList({"*.lock"}, QDir::Files | QDir::Hidden);
    }

private:
    QTemporaryDir m_elsewhere;
};

TEST_F(LinkedFolderTest, ASecondFolderLinkedToTheSameFileIsRefusedWhicheverStartsFirst)
{
    // The first program folder holds the real file; the second reaches it.
    const QString real = databasePath();
    const QString second = elsewhere("Second");
    ASSERT_TRUE(QDir().mkpath(second));
    const QString linked = second + "/VLRdatabase5.rsd";
    ASSERT_TRUE(QDir().mkpath(elsewhere("Middle")));
    const struct {
        const char *what;
        QString programFolder;              // of the second program
        std::function<bool()> makeLink;     // puts its database in place
    } cases[] = {
        {"a link by the full path", second, [&] { return QFile::link(real, linked); }},
        {"a relative link", second,
         [&] { return ::symlink(QFile::encodeName(QDir(second).relativeFilePath(real)).constData(),
                                QFile::encodeName(linked).constData())
                      == 0; }},
        {"a link to a link, in another letter case", second,
         [&] {
             return QFile::link(real, elsewhere("Middle/other.rsd"))
                    && QFile::link("../Middle/other.rsd", second + "/vlrdatabase5.RSD");
         }},
        {"a linked program folder", elsewhere("LinkedFolder"),
         [&] { return QFile::link(folder(), elsewhere("LinkedFolder")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : QDir(second).entryList(QDir::System | QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(QDir(second).filePath(name)));
        QFile::remove(elsewhere("Middle/other.rsd"));
        ASSERT_TRUE(c.makeLink());
        ASSERT_TRUE(QFileInfo(ProgramFolder::findIn(c.programFolder, "VLRdatabase5.rsd")).isSymLink()
                    || QFileInfo(c.programFolder).isSymLink());
        ASSERT_EQ(QFileInfo(ProgramFolder::findIn(c.programFolder, "VLRdatabase5.rsd")).canonicalFilePath(),
                  QFileInfo(real).canonicalFilePath());

        for (const bool linkFirst : {false, true}) {
            SCOPED_TRACE(linkFirst ? "the linked folder starts first" : "the real file's folder starts first");
            const QString first = linkFirst ? c.programFolder : folder();
            const QString next = linkFirst ? folder() : c.programFolder;
            dialogs.messages.clear();
            dialogs.quits = 0;
            ASSERT_TRUE(startIn(first));
            EXPECT_TRUE(dialogs.messages.isEmpty());
            // Beside the real file, and nowhere else.
            EXPECT_EQ(lockFiles(folder()), QStringList{".VLRdatabase5.rsd.lock"});
            EXPECT_TRUE(lockFiles(second).isEmpty());
            EXPECT_TRUE(lockFiles(elsewhere("Middle")).isEmpty());
            Database *running = Vlrdatabase5.get();
            const QByteArray before = fileBytes(real);

            EXPECT_FALSE(startIn(next));
            EXPECT_EQ(dialogs.messages, QStringList{kAlreadyOpen});
            EXPECT_EQ(dialogs.quits, 1);
            EXPECT_EQ(Vlrdatabase5.get(), running);
            EXPECT_EQ(fileBytes(real), before);
            endRun();
            EXPECT_TRUE(lockFiles(folder()).isEmpty());
        }
    }
}

TEST_F(LinkedFolderTest, ASecondFolderWithAHardLinkToTheSameFileIsRefusedWhicheverStartsFirst)
{
    const QString second = elsewhere("Second");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_EQ(::link(QFile::encodeName(databasePath()).constData(),
                     QFile::encodeName(second + "/VLRdatabase5.rsd").constData()),
              0);
    for (const bool linkFirst : {false, true}) {
        SCOPED_TRACE(linkFirst ? "the linked folder starts first" : "the first folder starts first");
        dialogs.messages.clear();
        dialogs.quits = 0;
        ASSERT_TRUE(startIn(linkFirst ? second : folder()));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        Database *running = Vlrdatabase5.get();
        const QByteArray before = fileBytes(databasePath());

        // The second program says so and ends without touching the file, so
        // neither can hand out a number the other hands out too.
        EXPECT_FALSE(startIn(linkFirst ? folder() : second));
        EXPECT_EQ(dialogs.messages, QStringList{kAlreadyOpen});
        EXPECT_EQ(dialogs.quits, 1);
        EXPECT_EQ(Vlrdatabase5.get(), running);
        EXPECT_EQ(fileBytes(databasePath()), before);
        // Only the running program's lock file is left, beside the name it used.
        EXPECT_EQ(lockFiles(folder()).size(), linkFirst ? 0 : 1);
        EXPECT_EQ(lockFiles(second).size(), linkFirst ? 1 : 0);
        endRun();
    }
}

// ---- leftovers of copies cut short ----

class LeftoverCopyTest : public ProgramTest {
protected:
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void touch(const QString &name) const
    {
        QFile out(QDir(folder()).filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("a file of the user's");
    }
};

TEST_F(LeftoverCopyTest, OnlyTheProgramsOwnTempFilesThatNobodyHoldsAreRemoved)
{
    // A copy written and checked but not yet put in place: it holds its temp file.
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams')");
    const QString stagedTarget = QDir(folder()).filePath("Staged.rsd");
    StagedDatabaseCopy staged(stagedTarget);
    QString error;
    ASSERT_TRUE(staged.writeFromFile(databasePath(), &error)) << error.toStdString();
    const QStringList inProgress = entries().filter(".Staged.rsd.velmora-copy-");
    ASSERT_EQ(inProgress.size(), 1);

    // A copy killed after its temp file was written, before it was put in place.
    const QString target = QDir(folder()).filePath("Copy.rsd");
    ASSERT_TRUE(runInKilledProcess([&] {
        static StagedDatabaseCopy copy(target);
        return copy.writeFromFile(databasePath(), nullptr);
    }));
    QStringList leftovers = entries().filter(".Copy.rsd.velmora-copy-");
    ASSERT_EQ(leftovers.size(), 1);
    const QString killed = leftovers.front();
    touch(killed + "-journal"); // as SQLite leaves one beside a copy cut short mid-write

    const QStringList lookAlikes = {"Copy.rsd.velmora-copy-0123abcd", ".Copy.rsd.velmora-copy-0123abc",
                                    ".Copy.rsd.velmora-copy-0123ABCD", ".Copy.rsd.velmora-copy-0123abcde",
                                    ".Copy.rsd.backup1", ".velmora-copy-0123abcd", ".Copy.rsd.0123abcd"};
    for (const QString &name : lookAlikes)
        touch(name);

    EXPECT_EQ(removeLeftoverCopies(folder()), 2);
    const QStringList after = entries();
    EXPECT_FALSE(after.contains(killed));
    EXPECT_FALSE(after.contains(killed + "-journal"));
    for (const QString &name : lookAlikes)
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
    EXPECT_TRUE(after.contains(inProgress.front()));
    EXPECT_TRUE(after.contains("VLRdatabase5.rsd"));

    // The next copy into the folder runs the same clean-up before it writes
    // its own, and leaves it there too.
    StagedDatabaseCopy next(QDir(folder()).filePath("Next.rsd"));
    ASSERT_TRUE(next.writeFromFile(databasePath(), &error)) << error.toStdString();
    EXPECT_TRUE(entries().contains(inProgress.front()));

    ASSERT_TRUE(staged.commit(&error)) << error.toStdString();
    EXPECT_FALSE(entries().contains(inProgress.front()));
    EXPECT_EQ(FileSql(stagedTarget).value("SELECT LastName FROM ClientDB WHERE ClientID = '500'"), "Adams");
    EXPECT_EQ(FileSql(stagedTarget).value("PRAGMA quick_check"), "ok");
}

TEST_F(LeftoverCopyTest, AStartRemovesWhatACopyCutShortLeftBesideTheDatabase)
{
    const QString database = databasePath();
    const QString replacement = QDir(folder()).filePath("Replacement.rsd");
    ASSERT_TRUE(QFile::copy(database, replacement));
    // A save into the folder that another copy of the program is writing now.
    StagedDatabaseCopy writing(QDir(folder()).filePath("Saved.rsd"));
    QString error;
    ASSERT_TRUE(writing.writeFromFile(replacement, &error)) << error.toStdString();
    const QStringList inProgress = entries().filter(".Saved.rsd.velmora-copy-");
    ASSERT_EQ(inProgress.size(), 1);
    // A replacement killed before its copy was put in place: a hidden copy
    // as big as the database, and the journal SQLite left beside it.
    ASSERT_TRUE(runInKilledProcess([&] {
        static StagedDatabaseCopy copy(database);
        return copy.writeFromFile(replacement, nullptr);
    }));
    const QStringList killed = entries().filter(".VLRdatabase5.rsd.velmora-copy-");
    ASSERT_EQ(killed.size(), 1);
    EXPECT_EQ(QFileInfo(QDir(folder()).filePath(killed.front())).size(), QFileInfo(database).size());
    touch(killed.front() + "-journal");
    touch("VLRdatabase5.rsd.velmora-copy-0123abcd"); // not hidden: the user's own

    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QStringList after = entries();
    EXPECT_FALSE(after.contains(killed.front()));
    EXPECT_FALSE(after.contains(killed.front() + "-journal"));
    EXPECT_TRUE(after.contains(inProgress.front()));
    EXPECT_TRUE(after.contains("VLRdatabase5.rsd.velmora-copy-0123abcd"));
    EXPECT_TRUE(after.contains("Replacement.rsd"));

    ASSERT_TRUE(writing.commit(&error)) << error.toStdString();
    EXPECT_EQ(FileSql(QDir(folder()).filePath("Saved.rsd")).value("PRAGMA quick_check"), "ok");
}

TEST_F(LeftoverCopyTest, AStartRemovesWhatACopyCutShortLeftBesideTheFileALinkReaches)
{
    // The program folder's database is a link to a file kept elsewhere, where
    // a replacement writes its copy.
    QTemporaryDir kept;
    const QString real = QDir(kept.path()).filePath("VLRdatabase5.rsd");
    ASSERT_TRUE(QFile::rename(databasePath(), real));
    ASSERT_TRUE(QFile::link(real, databasePath()));
    ASSERT_TRUE(runInKilledProcess([&] {
        static StagedDatabaseCopy copy(databasePath());
        return copy.writeFromFile(real, nullptr);
    }));
    const auto inKept = [&] { return QDir(kept.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    ASSERT_EQ(inKept().filter(".VLRdatabase5.rsd.velmora-copy-").size(), 1);

    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(inKept(), (QStringList{".VLRdatabase5.rsd.lock", "VLRdatabase5.rsd"}));
    // The run ends while the folder it holds its lock in is still there.
    closeAllWindows();
    Vlrdatabase5.reset();
    releaseDatabaseLock();
}

} // namespace
} // namespace velmora::test
