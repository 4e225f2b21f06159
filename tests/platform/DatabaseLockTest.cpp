// The lock that keeps a second program off a database file, and the leftovers
// of copies cut short: what is taken over and what is left alone.
#include "ProgramFixture.h"

#include "platform/DatabaseCopy.h"
#include "platform/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>
#include <fcntl.h>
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
    // A copy killed after its temp file was written, before it was put in place.
    const QString target = QDir(folder()).filePath("Copy.rsd");
    ASSERT_TRUE(runInKilledProcess([&] {
        static StagedDatabaseCopy copy(target);
        return copy.writeFromFile(databasePath(), nullptr);
    }));
    QStringList leftovers = entries().filter(".velmora-copy-");
    ASSERT_EQ(leftovers.size(), 1);
    const QString killed = leftovers.front();
    touch(killed + "-journal"); // as SQLite leaves one beside a copy cut short mid-write

    const QStringList lookAlikes = {"Copy.rsd.velmora-copy-0123abcd", ".Copy.rsd.velmora-copy-0123abc",
                                    ".Copy.rsd.velmora-copy-0123ABCD", ".Copy.rsd.velmora-copy-0123abcde",
                                    ".Copy.rsd.backup1", ".velmora-copy-0123abcd", ".Copy.rsd.0123abcd"};
    for (const QString &name : lookAlikes)
        touch(name);

    // A copy being written right now holds its temp file.
    const QString busy = ".Other.rsd.velmora-copy-00ff00ff";
    touch(busy);
    const int holder = ::open(QFile::encodeName(QDir(folder()).filePath(busy)).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeLeftoverCopies(folder()), 2);
    const QStringList after = entries();
    EXPECT_FALSE(after.contains(killed));
    EXPECT_FALSE(after.contains(killed + "-journal"));
    for (const QString &name : lookAlikes)
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
    EXPECT_TRUE(after.contains(busy));
    EXPECT_TRUE(after.contains("VLRdatabase5.rsd"));

    ::close(holder);
    EXPECT_EQ(removeLeftoverCopies(folder()), 1);
    EXPECT_FALSE(entries().contains(busy));
}

} // namespace
} // namespace velmora::test
