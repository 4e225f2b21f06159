// The backup page: saving a copy of the database file, the backup folder,
// replacing the database file, and the way back to the Front Page.
#include "../students/HubFixture.h"

#include "platform/DatabaseCopy.h"
#include "platform/ProgramFolder.h"
#include "shell/App.h"
#include "shell/BackupWindow.h"
#include "invoices/NewInvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "ledger/AttendanceWindow.h"
#include "shell/Agreement.h"
#include "shell/Dialog1.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace velmora::test {
namespace {

// The page's messages, word for word. The tests compare the whole list of recorded messages with
// them, so a changed letter, a second message or a missing one all fail.
const QString kSaved = "Your Data base file VLRdatabase5.rsd has been saved in The selected folder";
const QString kBackedUp = "Your Database has been saved in a sub-folder called 'Backup Database' in your Velmora folder .";
const QString kReplaced = "This program will now close and transfer the replacement database";
const QString kSaveOntoItself =
    "The database cannot be saved over itself, so nothing was saved; please choose another place or name.";
const QString kSaveFailed =
    "The database could not be saved there, and any file already at that place was left as it was.";
const QString kBackupFolderIsFile = "There is a file called 'Backup Database' in your Velmora folder where the "
                                    "backup folder belongs, so no backup was made.";
const QString kBackupFailed = "The backup could not be made, and the earlier backup copy was left as it was.";
const QString kReplaceWithItself = "The selected file is the database already in use, so nothing was replaced.";
const QString kNotADatabase = "The selected file is not a Velmora database, so nothing was replaced.";
const QString kDamaged = "The selected database is damaged, so nothing was replaced.";

// The tables that everyRow() compares and that damageInteriorPage() expects to find still listed.
// A table left out here would go uncompared in every copy the tests look at.
const QStringList kTables = {"ClientDB", "DiaryDB", "InvoiceDB", "HeadingDB", "AttendanceDB"};

// A file that cannot be opened gives the text "<missing>" instead of failing. A comparison before
// and after a press therefore also works for a path with no file: if the page made one there, the
// two results would differ.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed open ends this helper and marks the test failed, but the calling test runs on. An
// existing file is cut to nothing first, so the file holds exactly the given bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every row of every table, as text, for comparing two database files.
std::vector<QStringList> everyRow(const QString &path)
{
    // Rows are compared instead of file bytes because two SQLite files can hold the same rows in
    // different page layouts. The order by rowid makes the two lists line up.
    std::vector<QStringList> all;
    for (const QString &table : kTables) {
        // A row with the table's name goes in front of its rows, so a row that moved from one
        // table to the next would still make the lists differ.
        all.push_back({"table " + table});
        for (const QStringList &row : FileSql(path).rows("SELECT * FROM " + table + " ORDER BY rowid"))
            all.push_back(row);
    }
    return all;
}

// The path comes from the build. A schema that cannot be read gives an empty text, and a database
// built from it has no tables, so the insert that follows in the tests has nowhere to go.
QString schemaText()
{
    QFile schema(QStringLiteral(VELMORA_SCHEMA_FILE));
    return schema.open(QIODevice::ReadOnly) ? QString::fromUtf8(schema.readAll()) : QString();
}

// Fills ClientDB of a database file until its table spans many pages, then
// overwrites the table's top page, an interior page pointing at the others,
// with garbage. The schema on the first page stays readable, so the file
// still holds every table; only SQLite's structure check finds the damage.
void damageInteriorPage(const QString &path)
{
    FileSql db(path);
    // Adds students 1001 to 1400, each with a comment of 300 letters. That is 400 * 300 = 120,000
    // bytes of comments, about 29 pages of 4096 bytes, enough to pass the check for more than 20
    // pages below and to give the table a page above its leaves.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO ClientDB (ClientID, LastName, Comments) SELECT 1000 + i, 'Student ' || i, "
            "printf('%.300c', 'x') FROM n");
    const int pageSize = db.value("PRAGMA page_size").toInt();
    const qint64 root = db.value("SELECT rootpage FROM sqlite_master WHERE name = 'ClientDB'").toLongLong();
    ASSERT_GT(pageSize, 0);
    // Page 1 holds the schema. A root there would mean the garbage destroys the list of tables as
    // well, and the file would be refused for another reason than the damage.
    ASSERT_GT(root, 1);
    ASSERT_GT(db.value("PRAGMA page_count").toInt(), 20);
    ASSERT_EQ(db.value("PRAGMA quick_check"), "ok");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so page n begins at (n - 1) * page size: page 5 of 4096 bytes
    // begins at byte 16384.
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    ASSERT_EQ(file.read(1), QByteArray(1, '\x05')); // an interior page of a table
    QByteArray garbage(pageSize, Qt::Uninitialized);
    // The fixed seed writes the same garbage on each run, so a failure can be repeated.
    QRandomGenerator bytes(22);
    for (char &byte : garbage)
        byte = char(bytes.bounded(256));
    // Reading the type byte moved the position on by one; the garbage has to start at the page's
    // first byte again.
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    ASSERT_EQ(file.write(garbage), pageSize);
    // Closing hands the buffered bytes to the file before SQLite looks at it again.
    file.close();

    QString error;
    // These two checks prove the set-up: the tables are still found, yet the structure check
    // fails. Without them a test could see a refusal for missing tables and take it for the
    // refusal of a damaged file.
    ASSERT_TRUE(holdsTables(path, kTables, &error)) << error.toStdString();
    ASSERT_NE(db.value("PRAGMA quick_check"), "ok");
}

// Starts each test with an open database holding one student, 500 Anna Bell, and the backup page
// in front. Answers for the file dialogs are queued in dialogs before a press, and what the page
// asked and said is read from there afterwards.
class BackupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The database is opened before the page is made, since the student is written through
        // that connection and the buttons act on its file.
        openDatabase();
        ASSERT_TRUE(Vlrdatabase5->execute("INSERT INTO ClientDB (ClientID, FirstName, LastName) VALUES (?, ?, ?)",
                                          {"500", "Anna", "Bell"}));
        page = BackupWindow::instance();
        activate(page);
    }

    // The click is handled before this returns. An answer must therefore be queued before the
    // press, and the messages can be checked right after it. With no answer queued, the file
    // dialog counts as cancelled.
    void press(const char *button) { QTest::mouseClick(control<QPushButton>(page, button), Qt::LeftButton); }
    void pressSave() { press("SaveDbBttn"); }
    void pressBackup() { press("BacupDbBttn"); }
    void pressReplace() { press("DBReplacebtt"); }

    // A student written through the program's own connection.
    void addStudent(const QString &id, const QString &lastName)
    {
        ASSERT_TRUE(Vlrdatabase5->execute("INSERT INTO ClientDB (ClientID, LastName) VALUES (?, ?)", {id, lastName}));
    }

    // The connection still reads and writes the file in the program folder.
    void expectConnectionWorks()
    {
        // The student is written through the program's connection and read back through a separate
        // one on the file, so a connection left on a moved or replaced file would be noticed.
        // Student 777 stays in the table, and a test that calls this in a loop removes the row
        // between rounds.
        ASSERT_TRUE(Vlrdatabase5);
        ASSERT_TRUE(Vlrdatabase5->isOpen());
        addStudent("777", "StillHere");
        EXPECT_EQ(file().value("SELECT LastName FROM ClientDB WHERE ClientID = '777'"), "StillHere");
    }

    QString backupFolder() const { return QDir(folder()).filePath("Backup Database"); }

    QStringList entries(const QString &dir) const
    {
        // Hidden entries have to be listed because an unfinished copy has a name that begins with
        // a dot; without them a leftover would pass unnoticed. System entries bring in links whose
        // target is gone. Sorting by name gives the lists a fixed order to compare.
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
    }

    BackupWindow *page = nullptr;
};

// ---- Save Database ----

TEST_F(BackupTest, SaveWritesACopyHoldingTheLatestWrite)
{
    // The target lies outside the program folder, in a folder that starts empty, so whatever is
    // listed there afterwards came from the save.
    QTemporaryDir other;
    const QString target = QDir(other.path()).filePath("VLRdatabase5.rsd");
    addStudent("501", "JustBeforeThePress");
    dialogs.saveAnswers.enqueue(target);
    pressSave();

    EXPECT_EQ(dialogs.savePrompts, QStringList{"VLRdatabase5.rsd"});
    EXPECT_EQ(dialogs.saveFolders, QStringList{folder()}); // it starts in the program folder
    EXPECT_EQ(dialogs.messages, QStringList{kSaved});
    // The row comparison below reads the tables alone; this check also covers the copy's indexes
    // and page structure.
    EXPECT_EQ(FileSql(target).value("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(FileSql(target).value("SELECT LastName FROM ClientDB WHERE ClientID = '501'"), "JustBeforeThePress");
    EXPECT_EQ(everyRow(target), everyRow(databasePath()));
    EXPECT_EQ(entries(other.path()), QStringList{"VLRdatabase5.rsd"}); // no temp file left behind
    // The connection stays open and goes on writing the live file only.
    expectConnectionWorks();
    // Student 777 was written a moment ago by expectConnectionWorks(), after the save. A count of
    // 0 here shows that the copy and the live file are separate files.
    EXPECT_EQ(FileSql(target).value("SELECT count(*) FROM ClientDB WHERE ClientID = '777'"), "0");
    EXPECT_TRUE(page->isVisible());
}

TEST_F(BackupTest, SaveCancelledChangesNothingAndSaysNothing)
{
    const QStringList before = entries(folder());
    const QByteArray live = contents(databasePath());
    pressSave();
    // One prompt was recorded, so the silence checked next comes from the cancelled dialog and not
    // from a button that did nothing.
    EXPECT_EQ(dialogs.savePrompts.size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(entries(folder()), before);
    EXPECT_EQ(contents(databasePath()), live);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(BackupTest, SaveReplacesAnExistingFileOfAnotherNameElsewhere)
{
    QTemporaryDir other;
    const QString target = QDir(other.path()).filePath("Jan1st 2010 VLR DB.db");
    // The old file is 10,000 bytes of one letter and no database, so the rows can be read from
    // this path only if its content was replaced as a whole.
    writeFile(target, QByteArray(10000, 'o'));
    dialogs.saveAnswers.enqueue(target);
    pressSave();

    EXPECT_EQ(dialogs.messages, QStringList{kSaved});
    EXPECT_EQ(everyRow(target), everyRow(databasePath()));
    EXPECT_EQ(entries(other.path()), QStringList{"Jan1st 2010 VLR DB.db"});
}

TEST_F(BackupTest, SaveOntoALinkWritesTheFileItReachesAndTheLinkStays)
{
    QTemporaryDir kept, links;
    const QString reached = QDir(kept.path()).filePath("Kept.rsd");
    const QString middle = QDir(links.path()).filePath("middle.rsd");
    // Each case puts a link named Picked.rsd in one folder that leads to Kept.rsd in another. The
    // relative case works because both temporary folders lie side by side: from /tmp/b, the text
    // ../a/Kept.rsd reaches /tmp/a/Kept.rsd. In the case with two links the way is Picked.rsd,
    // middle.rsd, Kept.rsd.
    const struct {
        const char *what;
        QString linkText;        // what the picked link holds
        QString through;         // a link on the way, or none
        bool fileThere;          // the file reached exists already
    } cases[] = {
        {"a link by the full path", reached, "", true},
        {"a relative link", "../" + QFileInfo(kept.path()).fileName() + "/Kept.rsd", "", true},
        {"a link to a link", middle, reached, true},
        {"a link to a file not made yet", reached, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied before each case, so that a file or link of the case before
        // cannot stand in for one this case should have made. Removing a link removes the link
        // itself and not the file behind it.
        for (const QString &dir : {kept.path(), links.path()}) {
            for (const QString &name : entries(dir)) {
                ASSERT_TRUE(QFile::remove(QDir(dir).filePath(name)));
            }
        }
        if (c.fileThere)
            writeFile(reached, QByteArray(10000, 'o'));
        if (!c.through.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.through, middle));
        }
        const QString picked = QDir(links.path()).filePath("Picked.rsd");
        // symlink() stores the text as given and does not ask whether the target exists. The
        // relative case thus stays relative, and the last case can point to a file that the save
        // has yet to make.
        ASSERT_EQ(::symlink(QFile::encodeName(c.linkText).constData(), QFile::encodeName(picked).constData()), 0);
        const QString pointsTo = QFile::symLinkTarget(picked);
        dialogs.messages.clear();
        dialogs.saveAnswers.enqueue(picked);
        pressSave();

        EXPECT_EQ(dialogs.messages, QStringList{kSaved});
        // A copy renamed onto the picked path would put a plain file in the link's place. The link
        // must still be one, with the same target as before, while the rows are found in the file
        // it reaches.
        ASSERT_TRUE(QFileInfo(picked).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(picked).toStdString(), pointsTo.toStdString());
        EXPECT_EQ(everyRow(reached), everyRow(databasePath()));
        // No temp file is left in either folder.
        EXPECT_EQ(entries(kept.path()), QStringList{"Kept.rsd"});
        // The folder with the links is checked too, since a copy prepared beside the picked name
        // instead of beside the reached file would leave its traces here.
        EXPECT_EQ(entries(links.path()), c.through.isEmpty() ? QStringList{"Picked.rsd"}
                                                             : (QStringList{"Picked.rsd", "middle.rsd"}));
    }
}

TEST_F(BackupTest, SaveOntoTheLiveFileIsRefusedAndTheFileIsIntact)
{
    QTemporaryDir links;
    const QString linkedFolder = QDir(links.path()).filePath("program");
    ASSERT_TRUE(QFile::link(folder(), linkedFolder));
    // Four ways to name the live file. A plain comparison of path texts would catch the first
    // alone; the others differ in letter case, pass through a linked folder, or go into Resources
    // and back out. The name in other letters must be refused even where the file system would
    // treat it as a second file.
    const struct {
        const char *what;
        QString target;
    } cases[] = {
        {"the same path", databasePath()},
        {"its name in other letters", QDir(folder()).filePath("vlrdatabase5.RSD")},
        {"a path through a linked folder", QDir(linkedFolder).filePath("VLRdatabase5.rsd")},
        {"a path with a detour", folder() + "/Resources/../VLRdatabase5.rsd"},
    };
    const QStringList before = entries(folder());
    const QByteArray live = contents(databasePath());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        dialogs.saveAnswers.enqueue(c.target);
        pressSave();
        EXPECT_EQ(dialogs.messages, QStringList{kSaveOntoItself});
        // The list of names is compared as well as the bytes: a second file under the other
        // spelling, or a leftover copy, would show up here.
        EXPECT_EQ(entries(folder()), before);
        EXPECT_EQ(contents(databasePath()), live);
    }
    expectConnectionWorks();
}

TEST_F(BackupTest, FailedSaveLeavesThePlaceAsItWas)
{
    QTemporaryDir other;
    // A folder stands where the copy would go: it cannot be replaced by a file.
    const QString folderTarget = QDir(other.path()).filePath("Taken");
    // The inner folder makes the blocked place non-empty, so the check at the end can tell an
    // untouched folder from one that was removed and made again.
    ASSERT_TRUE(QDir().mkpath(folderTarget + "/inside"));
    const QString missingFolder = QDir(other.path()).filePath("No Such Folder/VLRdatabase5.rsd");
    // Two different failures must give the same message: in the first the target's place is taken
    // by a folder, in the second the folder that should receive the copy does not exist.
    for (const QString &target : {folderTarget, missingFolder}) {
        SCOPED_TRACE(target.toStdString());
        dialogs.messages.clear();
        dialogs.saveAnswers.enqueue(target);
        pressSave();
        EXPECT_EQ(dialogs.messages, QStringList{kSaveFailed});
    }
    // The absence of "No Such Folder" shows that a failed save does not create the missing folder
    // on its way.
    EXPECT_EQ(entries(other.path()), QStringList{"Taken"});
    EXPECT_EQ(entries(folderTarget), QStringList{"inside"});
    expectConnectionWorks();
}

// ---- Backup Database ----

TEST_F(BackupTest, FirstBackupMakesTheFolderAndASecondKeepsOnlyTheNewerCopy)
{
    // The test is about making the folder, so it has to be absent at the start.
    ASSERT_FALSE(QFileInfo::exists(backupFolder()));
    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackedUp});
    ASSERT_TRUE(QFileInfo(backupFolder()).isDir());
    EXPECT_EQ(entries(backupFolder()), QStringList{"VLRdatabase5.rsd"});
    const QString copy = QDir(backupFolder()).filePath("VLRdatabase5.rsd");
    EXPECT_EQ(everyRow(copy), everyRow(databasePath()));

    // Student 502 exists only from here on and so tells the second copy from the first. The single
    // name listed below then shows that the newer copy took the older one's place instead of being
    // added beside it.
    addStudent("502", "AfterTheFirstBackup");
    dialogs.messages.clear();
    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackedUp});
    EXPECT_EQ(entries(backupFolder()), QStringList{"VLRdatabase5.rsd"});
    EXPECT_EQ(FileSql(copy).value("SELECT LastName FROM ClientDB WHERE ClientID = '502'"), "AfterTheFirstBackup");
    EXPECT_EQ(everyRow(copy), everyRow(databasePath()));
    expectConnectionWorks();
}

TEST_F(BackupTest, BackupUsesTheFolderAndCopyInAnyLetterCase)
{
    const QString lower = QDir(folder()).filePath("backup database");
    ASSERT_TRUE(QDir().mkpath(lower));
    // The old copy is not a database, so the rows read below cannot come from it.
    writeFile(QDir(lower).filePath("vlrdatabase5.RSD"), "an old copy");
    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackedUp});
    EXPECT_FALSE(QFileInfo::exists(backupFolder())); // no second folder
    // The copy goes in under the spelling already there. A new file in the usual spelling would be
    // listed as a second name where the file system tells letters apart.
    EXPECT_EQ(entries(lower), QStringList{"vlrdatabase5.RSD"});
    EXPECT_EQ(everyRow(QDir(lower).filePath("vlrdatabase5.RSD")), everyRow(databasePath()));
}

TEST_F(BackupTest, BackupFolderThatIsAFileIsKeptAndReported)
{
    // A plain file with the folder's name makes it impossible to create the folder. The page must
    // name that cause in its own message and leave the file's content alone.
    writeFile(backupFolder(), "not a folder");
    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackupFolderIsFile});
    EXPECT_TRUE(QFileInfo(backupFolder()).isFile());
    EXPECT_EQ(contents(backupFolder()), "not a folder");
    expectConnectionWorks();
}

TEST_F(BackupTest, FailedBackupLeavesTheFolderAsItWas)
{
    // Something that is not a file holds the backup's place.
    const QString blocked = QDir(backupFolder()).filePath("VLRdatabase5.rsd");
    // Here the backup folder itself is fine, but a folder has the name the copy needs. The general
    // failure message is expected, not the one about a file in the backup folder's place.
    ASSERT_TRUE(QDir().mkpath(blocked + "/kept"));
    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackupFailed});
    EXPECT_EQ(entries(backupFolder()), QStringList{"VLRdatabase5.rsd"});
    EXPECT_EQ(entries(blocked), QStringList{"kept"});
}

TEST_F(BackupTest, ACopyOfADamagedDatabaseIsRefusedAndTheEarlierCopyStays)
{
    // Good copies made before the damage.
    QTemporaryDir other;
    const QString saved = QDir(other.path()).filePath("VLRdatabase5.rsd");
    dialogs.saveAnswers.enqueue(saved);
    pressSave();
    pressBackup();
    ASSERT_EQ(dialogs.messages, (QStringList{kSaved, kBackedUp}));
    const QString backup = QDir(backupFolder()).filePath("VLRdatabase5.rsd");

    // The program's connection is closed while the bytes are overwritten and opened again
    // afterwards, so that it reads the damaged page from the file instead of a page it still held
    // in memory. Opening succeeds because the schema page is intact.
    Vlrdatabase5.reset();
    // A failed assertion inside the helper would end only the helper. The wrapper ends the test as
    // well, since without the damage the rest would prove nothing.
    ASSERT_NO_FATAL_FAILURE(damageInteriorPage(databasePath()));
    openDatabase();

    // Both buttons go through the same checks. Each press is kept as a function because the save
    // needs its answer queued immediately before the click, while the backup asks for no place.
    const struct {
        const char *what;
        std::function<void()> press;
        QString target;
        QString message;
    } cases[] = {
        {"Save Database", [&] { dialogs.saveAnswers.enqueue(saved); pressSave(); }, saved, kSaveFailed},
        {"Backup Database", [&] { pressBackup(); }, backup, kBackupFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the press, while the target still holds the good copy made at the start.
        // Equal bytes afterwards show that the copy was not replaced, not even by another sound
        // one.
        const QByteArray before = contents(c.target);
        const QStringList beside = entries(QFileInfo(c.target).absolutePath());
        dialogs.messages.clear();
        c.press();
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_EQ(contents(c.target), before);
        EXPECT_EQ(FileSql(c.target).value("PRAGMA quick_check"), "ok");
        EXPECT_EQ(entries(QFileInfo(c.target).absolutePath()), beside);
    }
}

TEST_F(BackupTest, ABackupRemovesWhatACopyCutShortLeftAndNoFileOfTheUsers)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    // An earlier backup killed before its copy was put in place.
    const QString target = QDir(backupFolder()).filePath("VLRdatabase5.rsd");
    const QString source = databasePath();
    ASSERT_TRUE(runInKilledProcess([&] {
        // The static object outlives the function's return, so its destructor does not run before
        // the process is killed. A local object could tidy up after itself at the return, and no
        // leftover would remain to test with.
        static StagedDatabaseCopy copy(target);
        return copy.writeFromFile(source, nullptr);
    }));
    const QStringList left = entries(backupFolder());
    // Exactly one leftover with the hidden name is the precondition. It also supplies the real
    // name from which the closest of the user's names below is made.
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(left.front().startsWith(".VLRdatabase5.rsd.")) << left.front().toStdString();
    // The user's own files, some with names much like it.
    const QStringList users = {".VLRdatabase5.rsd.backup", ".VLRdatabase5.rsd.old", "VLRdatabase5 old.rsd",
                               "notes.txt", left.front().mid(1)};
    // The names come close to the leftover's on purpose. Two begin with the same
    // ".VLRdatabase5.rsd." and one is the leftover's full name without its leading dot, so a
    // clean-up that went by the beginning or by a part of the name would delete a file of the
    // user's.
    for (const QString &name : users)
        writeFile(QDir(backupFolder()).filePath(name), "the user's");

    pressBackup();
    EXPECT_EQ(dialogs.messages, QStringList{kBackedUp});
    // What should be there is the user's five files and the new copy; the leftover is missing from
    // the list on purpose. Both lists are sorted in the same way, because the folder listing may
    // order names differently from a plain sort.
    QStringList expected = users;
    expected << "VLRdatabase5.rsd";
    expected.sort();
    QStringList after = entries(backupFolder());
    after.sort();
    EXPECT_EQ(after, expected);
    for (const QString &name : users)
        EXPECT_EQ(contents(QDir(backupFolder()).filePath(name)), "the user's") << name.toStdString();
    EXPECT_EQ(everyRow(target), everyRow(databasePath()));
}

// ---- Replacement ----

class ReplaceTest : public BackupTest {
protected:
    // A good database file elsewhere, with a student of its own.
    QString makeReplacement(const QString &name = "Replacement.rsd")
    {
        // The file gets the program's tables and one student, 900, whom the live database does not
        // hold. Finding that student in the program folder later shows which of the two files is
        // in place.
        const QString path = QDir(other.path()).filePath(name);
        FileSql(path).exec(schemaText());
        FileSql(path).exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('900', 'FromTheReplacement')");
        return path;
    }

    // Lies apart from the program folder, so the files picked as replacements do not appear when
    // that folder is listed.
    QTemporaryDir other;
};

TEST_F(ReplaceTest, GoodFileReplacesTheDatabaseAndTheProgramQuits)
{
    // The Front Page is hidden first, so that finding it visible later is the result of the
    // replacement and not of this set-up.
    Dialog1 *front = Dialog1::instance();
    front->hide();
    activate(page);
    const QString chosen = makeReplacement();
    const QByteArray chosenBytes = contents(chosen);
    bool replacedBeforeMessage = false, closedBeforeMessage = false, frontShownBeforeMessage = false;
    // The state is noted at the moment the message appears, because the order counts: by then the
    // file must be replaced, the connection closed and the Front Page shown. A check after the
    // press could not tell whether these came before or after the message.
    dialogs.onMessage = [&](const QString &) {
        replacedBeforeMessage = file().value("SELECT LastName FROM ClientDB WHERE ClientID = '900'") == "FromTheReplacement";
        closedBeforeMessage = !Vlrdatabase5 || !Vlrdatabase5->isOpen();
        frontShownBeforeMessage = front->isVisible();
    };
    dialogs.openAnswers.enqueue(chosen);
    pressReplace();

    EXPECT_EQ(dialogs.openFilters, QStringList{"VLRdatabase5.rsd"});
    EXPECT_EQ(dialogs.openFolders, QStringList{folder()}); // no backup folder yet: the program folder
    EXPECT_EQ(dialogs.messages, QStringList{kReplaced});
    EXPECT_TRUE(replacedBeforeMessage);
    EXPECT_TRUE(closedBeforeMessage);
    EXPECT_TRUE(frontShownBeforeMessage);
    // The recording dialogs only count the quit, so the test goes on and can look at the files.
    EXPECT_EQ(dialogs.quits, 1);
    // The picked file stays where it was, as it was; no temp file is left beside the database.
    EXPECT_EQ(contents(chosen), chosenBytes);
    EXPECT_EQ(entries(folder()), (QStringList{"Resources", "VLRdatabase5.rsd"}));

    openDatabase();
    auto students = Vlrdatabase5->select("Select LastName from ClientDB");
    ASSERT_TRUE(students);
    // One row means that the old file's student, Anna Bell, is gone: the database was replaced and
    // not merged.
    EXPECT_EQ(students->recordCount(), 1);
    EXPECT_EQ(students->field("LastName"), "FromTheReplacement");
    EXPECT_EQ(file().value("PRAGMA journal_mode"), "delete");
}

TEST_F(ReplaceTest, ThroughALinkTheFileItReachesIsReplacedAndTheLinkStays)
{
    // The program folder's database is a link to a file kept elsewhere.
    QTemporaryDir kept;
    const QString real = QDir(kept.path()).filePath("VLRdatabase5.rsd");
    // The connection has to let go of the file before it is moved; it is opened again through the
    // link, as the program would find it at a start.
    Vlrdatabase5.reset();
    ASSERT_TRUE(QFile::rename(databasePath(), real));
    ASSERT_TRUE(QFile::link(real, databasePath()));
    openDatabase();

    const QString chosen = makeReplacement();
    dialogs.openAnswers.enqueue(chosen);
    pressReplace();
    EXPECT_EQ(dialogs.messages, QStringList{kReplaced});
    EXPECT_EQ(dialogs.quits, 1);
    // Renaming the new file onto the database's path would leave a plain file there and the old
    // data untouched behind it. The link must remain, and the file it reaches must hold the new
    // student.
    EXPECT_TRUE(QFileInfo(databasePath()).isSymLink());
    EXPECT_EQ(QFileInfo(databasePath()).symLinkTarget(), real);
    EXPECT_EQ(FileSql(real).value("SELECT LastName FROM ClientDB"), "FromTheReplacement");
    EXPECT_EQ(entries(kept.path()), QStringList{"VLRdatabase5.rsd"});
    EXPECT_EQ(entries(folder()), (QStringList{"Resources", "VLRdatabase5.rsd"}));
}

TEST_F(ReplaceTest, ReplacementFromAFileInWalModeStandsAlone)
{
    const QString chosen = makeReplacement();
    // SQLite records this mode in the database file itself, so it lasts after the connection is
    // closed. A copy made byte by byte would carry it into the program folder.
    FileSql(chosen).exec("PRAGMA journal_mode = WAL");
    dialogs.openAnswers.enqueue(chosen);
    pressReplace();
    EXPECT_EQ(dialogs.messages, QStringList{kReplaced});
    // No "-wal" or "-shm" file may stand beside the database: the replacement must be complete in
    // its one file.
    EXPECT_EQ(entries(folder()), (QStringList{"Resources", "VLRdatabase5.rsd"}));
    EXPECT_EQ(file().value("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(file().value("SELECT LastName FROM ClientDB"), "FromTheReplacement");
}

TEST_F(ReplaceTest, FilesThatCannotReplaceTheDatabaseAreRefused)
{
    const QString notADatabase = QDir(other.path()).filePath("notes.rsd");
    writeFile(notADatabase, QByteArray(8192, 'x'));
    const QString empty = QDir(other.path()).filePath("empty.rsd");
    // SQLite opens an empty file as a database without tables, so this one is told apart by the
    // missing tables and not by an error on opening.
    writeFile(empty, QByteArray());
    const QString missingTable = makeReplacement("NoLedger.rsd");
    FileSql(missingTable).exec("DROP TABLE AttendanceDB");
    const QString damaged = makeReplacement("Damaged.rsd");
    ASSERT_NO_FATAL_FAILURE(damageInteriorPage(damaged));
    const QString otherLetters = makeReplacement("Letters.rsd");
    // SQLite compares table names without regard to case and refuses a rename that changes only
    // the letters, because the name is already taken. The rename therefore goes through diarydb_x.
    FileSql(otherLetters).exec("ALTER TABLE DiaryDB RENAME TO diarydb_x; ALTER TABLE diarydb_x RENAME TO DIARYDB");

    const struct {
        const char *what;
        QString chosen;
        QString message;
    } cases[] = {
        {"a file that is not a database", notADatabase, kNotADatabase},
        {"an empty file", empty, kNotADatabase},
        {"a database missing a table", missingTable, kNotADatabase},
        {"a file that does not exist", QDir(other.path()).filePath("gone.rsd"), kNotADatabase},
        {"a database with a damaged page", damaged, kDamaged},
        {"the live file itself", databasePath(), kReplaceWithItself},
        {"the live file named in other letters", QDir(folder()).filePath("VLRDATABASE5.RSD"), kReplaceWithItself},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew in each round, because expectConnectionWorks() and the deletion at the end of
        // the round both write to the live file and may change its bytes.
        const QByteArray live = contents(databasePath());
        const QByteArray chosen = contents(c.chosen);
        dialogs.messages.clear();
        dialogs.openAnswers.enqueue(c.chosen);
        pressReplace();
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_EQ(dialogs.quits, 0);
        EXPECT_EQ(contents(databasePath()), live);
        EXPECT_EQ(contents(c.chosen), chosen);
        EXPECT_EQ(entries(folder()), (QStringList{"Resources", "VLRdatabase5.rsd"}));
        EXPECT_TRUE(page->isVisible());
        expectConnectionWorks();
        // Takes out the student that expectConnectionWorks() added, so each round begins with the
        // same rows and its check cannot find the row of the round before.
        ASSERT_TRUE(Vlrdatabase5->execute("DELETE FROM ClientDB WHERE ClientID = '777'"));
    }

    // A table named in other letters is still the table.
    dialogs.messages.clear();
    // This accepted file comes last because a replacement closes the connection, which the rounds
    // above still needed.
    dialogs.openAnswers.enqueue(otherLetters);
    pressReplace();
    EXPECT_EQ(dialogs.messages, QStringList{kReplaced});
}

TEST_F(ReplaceTest, TheOpenDialogStartsInTheBackupFolderWhenThereIsOne)
{
    const struct {
        const char *what;
        QString make;   // a folder to make, or empty
        QString starts; // where the dialog starts
    } cases[] = {
        {"no backup folder", "", folder()},
        {"the backup folder in other letters", QDir(folder()).filePath("backup DATABASE"),
         QDir(folder()).filePath("backup DATABASE")},
        {"the backup folder", QDir(folder()).filePath("Backup Database"), QDir(folder()).filePath("Backup Database")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both spellings are removed before each case, so a folder from the case before cannot
        // decide where the dialog starts.
        for (const char *old : {"backup DATABASE", "Backup Database"})
            QDir(QDir(folder()).filePath(old)).removeRecursively();
        if (!c.make.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.make));
        }
        dialogs.openFolders.clear();
        // No answer is queued, so the dialog is cancelled after its starting folder was recorded.
        // The database stays as it is and the button can be pressed again for the next case.
        pressReplace();
        EXPECT_EQ(dialogs.openFolders, QStringList{c.starts});
    }
    // A file where the folder would be is no folder to start in.
    QDir(backupFolder()).removeRecursively();
    writeFile(backupFolder(), "not a folder");
    dialogs.openFolders.clear();
    pressReplace();
    EXPECT_EQ(dialogs.openFolders, QStringList{folder()});
}

TEST_F(ReplaceTest, CancelChangesNothing)
{
    const QByteArray live = contents(databasePath());
    pressReplace();
    // Shows that the dialog did come up, so the unchanged file below is the result of cancelling
    // it.
    EXPECT_EQ(dialogs.openFilters, QStringList{"VLRdatabase5.rsd"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.quits, 0);
    EXPECT_EQ(contents(databasePath()), live);
    EXPECT_TRUE(page->isVisible());
    expectConnectionWorks();
}

// ---- Replacement with the other pages open ----

// The recording dialogs, with the program's own quit: every window is
// closed and the event loop ends, unless a window stays, which cancels it.
class RealQuitDialogs final : public Dialogs {
public:
    // Holds references to both and owns neither, so the two must live for as long as this object
    // is installed.
    RealQuitDialogs(RecordingDialogs &record, Dialogs &real) : m_record(record), m_real(real) {}
    void message(const QString &text) override { m_record.message(text); }
    Answer ask(const QString &question, bool canCancel) override { return m_record.ask(question, canCancel); }
    QString saveFile(const QString &name, const QString &folder) override { return m_record.saveFile(name, folder); }
    QString openFile(const QString &filter, const QString &folder) override { return m_record.openFile(filter, folder); }
    bool choosePrinter(QPrinter &printer) override { return m_record.choosePrinter(printer); }
    void openAddress(const QString &address) override { m_record.openAddress(address); }
    bool openDocument(const QString &path) override { return m_record.openDocument(path); }
    void beep() override { m_record.beep(); }
    void quit() override
    {
        // The quit is counted first, since the real one closes windows and can set off further
        // calls before it returns.
        ++m_record.quits;
        m_real.quit();
    }

private:
    RecordingDialogs &m_record;
    Dialogs &m_real;
};

// The program's windows on screen.
int windowsShown()
{
    // Counts visible top-level widgets of any kind, not just the pages the tests know, so a
    // forgotten dialog is counted as well.
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            ++shown;
    return shown;
}

// Runs the step inside the program's event loop, as a click would, and
// returns once the loop ended: true when a quit ended it. A quit that was
// cancelled leaves the loop running; the loop is ended then, with false.
bool endsTheProgram(const std::function<void()> &step)
{
    QObject scope; // the timers go with this call
    bool stayed = false;
    // A quit asked for before the loop runs would have no effect. The timer of 0 ms delays the
    // step until exec() has started.
    QTimer::singleShot(0, &scope, [&] {
        step();
        // Queued after the step has returned. If the quit went through, the loop is already
        // ending; if a window refused to close, this finds it and ends the loop with status 1, so
        // the test reports a failure instead of hanging.
        QTimer::singleShot(0, &scope, [&] {
            if (windowsShown() > 0) {
                stayed = true;
                QCoreApplication::exit(1);
            }
        });
    });
    const int status = QApplication::exec();
    // Status 0 alone is not enough: the flag also rules out a loop that had to be ended from here.
    return status == 0 && !stayed;
}

// The program as it starts, with its lock, up to the Front Page and Student
// Details, where the pages are opened as the user opens them.
class ReplaceWithPagesOpenTest : public HubTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // The student and the ledger row are written before the program starts, so the pages find
        // them on their first read. The city, Kew, is the stored value that the test later types
        // over.
        addStudent("500", "Adams", "Ann", "City='Kew'");
        file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, Attndxtr2) "
                    "VALUES ('1', '500', '1-Jan-2010', '30', 'D')");
        ASSERT_TRUE(startProgram());
        // The program starts with the agreement; pressing its button leads to the Front Page,
        // which is then looked up and not created, so a start that went wrong ends the test here.
        Agreement::ifOpen()->PushButton1_Action();
        settle();
        front = Dialog1::ifOpen();
        ASSERT_NE(front, nullptr);
    }

    void TearDown() override
    {
        // The test's own dialogs object is local and gone by now. The recording one is installed
        // before the rest of the tear-down, so that nothing called there reaches the dead object,
        // even when the test ended early.
        Dialogs::install(&dialogs);
        Window::storeOnLeavingForTests();
        HubTest::TearDown();
    }

    // Brings the hub back in front, as showing it from another page does.
    static void hubInFront()
    {
        // The hub must be open already; the pointer is used without a check.
        ClientWindow::ifOpen()->showInFront();
        activate(ClientWindow::ifOpen());
    }

    Dialog1 *front = nullptr;
};

TEST_P(ReplaceWithPagesOpenTest, EveryPageGoesUnstoredAndTheProgramEndsOnTheChosenFile)
{
    // The same steps run with the hub visible and with it hidden behind Payment Totals, as the two
    // put its unsaved edits through different paths before the replacement.
    const bool hubHidden = GetParam();
    activate(front);
    press(control<QPushButton>(front, "PushButton5"));
    ClientWindow *hub = kit::opened<ClientWindow>("Student Details page");
    ASSERT_NE(hub, nullptr);
    // The invoice form holding typing that was never stored, then the ledger.
    press(onHub<QPushButton>("InvNewBtt"));
    NewInvoiceWindow *form = kit::opened<NewInvoiceWindow>("invoice form");
    ASSERT_NE(form, nullptr);
    // This text exists only in the form. Were the form to store itself while closing, it would
    // write an invoice into the newly placed file.
    typeOver(control<QLineEdit>(form, "DescriptionField"), "Lesson");
    hubInFront();
    press(onHub<QPushButton>("Attenbut"));
    AttendanceWindow *ledger = kit::opened<AttendanceWindow>("ledger");
    ASSERT_NE(ledger, nullptr);
    typeOver(control<QLineEdit>(ledger, "unitprice"), "45");
    // The hub holding an edit: one the file would not take, and one still
    // being typed (the caret in its field) on the page shown.
    hubInFront();
    typeOver(onHub<QLineEdit>("CityField"), "Carlton");
    {
        // The file is held for this block alone. Leaving the field makes the page try to store
        // "Carlton" and fail, so the edit stays unsaved; the hold ends with the block, because the
        // replacement needs the file free.
        HeldFile lock(databasePath());
        tabOut(onHub<QLineEdit>("CityField"));
    }
    // The caret stays in this field, so this edit has not yet been through a store. Together with
    // the failed one, the hub now holds two kinds of unsaved text.
    typeOver(onHub<QLineEdit>("PhoneHomeField"), "5550123");
    if (hubHidden) {
        // Payment Totals hides the hub once its edits are kept; the hidden
        // page still holds its student, which it could not store into the
        // closed file.
        press(onHub<QPushButton>("Incomebttn"));
        ASSERT_NE(Paymentwindow::ifOpen(), nullptr);
        ASSERT_FALSE(hub->isVisible());
    } else {
        ASSERT_TRUE(hub->isVisible());
    }

    // Backup Data from the Front Page, and a replacement picked there.
    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath("Replacement.rsd");
    FileSql(chosen).exec(schemaText());
    FileSql(chosen).exec("INSERT INTO ClientDB (ClientID, LastName, City) VALUES ('900', 'Chosen', 'Ely')");
    // Taken before the replacement and compared with the live file at the end. A late store of the
    // city, the phone number, the ledger price or the invoice would make the rows differ.
    const std::vector<QStringList> chosenRows = everyRow(chosen);
    const QByteArray chosenBytes = contents(chosen);
    activate(front);
    press(control<QPushButton>(front, "PushButton4"));
    BackupWindow *backup = kit::opened<BackupWindow>("backup page");
    ASSERT_NE(backup, nullptr);
    // The failed store above may have left a message; the list is emptied so that the check at the
    // end counts only what the replacement said.
    dialogs.messages.clear();
    dialogs.openAnswers.enqueue(chosen);

    // The recording dialogs are taken out first, so that Dialogs::current() on the next line gives
    // the program's own dialogs, whose quit is wanted. With the recording ones still installed,
    // the quit would merely be counted and no window would close.
    Dialogs::install(nullptr);
    RealQuitDialogs quitting(dialogs, Dialogs::current());
    Dialogs::install(&quitting);
    EXPECT_TRUE(endsTheProgram([backup] { press(control<QPushButton>(backup, "DBReplacebtt")); }));
    // The object installed for the quit ends with this test, so the recording dialogs go back
    // before anything else can ask for the current ones.
    Dialogs::install(&dialogs);

    // Said once, asked nothing, and no page left behind.
    EXPECT_EQ(dialogs.messages.join(" | ").toStdString(), kReplaced.toStdString());
    EXPECT_EQ(dialogs.questions.join(" | ").toStdString(), "");
    // The count covers whatever is on screen, while the checks after it also catch a page that is
    // hidden but still exists.
    EXPECT_EQ(windowsShown(), 0);
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(Paymentwindow::ifOpen(), nullptr);
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
    // The file in place is the one chosen, and nothing was written into it.
    EXPECT_EQ(everyRow(databasePath()), chosenRows);
    EXPECT_EQ(contents(chosen), chosenBytes);
}

// Runs the test twice and names the runs Shown (false) and Hidden (true), so a report tells which
// state of the hub failed.
INSTANTIATE_TEST_SUITE_P(Hub, ReplaceWithPagesOpenTest, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "Hidden" : "Shown"); });

// ---- The page among the others ----

class BackupPageTest : public ProgramTest {};

TEST_F(BackupPageTest, BackupDataOpensThePageAndCloseBringsTheFrontPageBack)
{
    // This fixture does not make the backup page in its set-up; the page has to come from the
    // Front Page's button, which is what the test is about.
    openDatabase();
    Dialog1 *front = Dialog1::instance();
    activate(front);
    QTest::mouseClick(control<QPushButton>(front, "PushButton4"), Qt::LeftButton);
    BackupWindow *page = BackupWindow::ifOpen();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowsTitled("Backup Data").size(), 1);
    EXPECT_EQ(page->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(page->content()->size(), QSize(752, 627));
    EXPECT_NE(page->menuBar(), nullptr);

    activate(page);
    QTest::mouseClick(control<QPushButton>(page, "Closebttn"), Qt::LeftButton);
    settle();
    EXPECT_EQ(BackupWindow::ifOpen(), nullptr);
    EXPECT_TRUE(windowsTitled("Backup Data").isEmpty());
    // The same Front Page object must be back, not a second one made in its place.
    EXPECT_EQ(Dialog1::ifOpen(), front);
    EXPECT_TRUE(front->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(front));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The next "Backup Data" makes a fresh page.
    QTest::mouseClick(control<QPushButton>(front, "PushButton4"), Qt::LeftButton);
    EXPECT_NE(BackupWindow::ifOpen(), nullptr);
}

TEST_F(BackupPageTest, ClosingWithoutAFrontPageMakesNone)
{
    openDatabase();
    // Read before the page is opened and compared after it closes, so the test also notices a
    // Front Page that changed the counter and was gone again before the checks above.
    const QString counter = file().value("SELECT counter FROM HeadingDB");
    BackupWindow *page = BackupWindow::instance();
    activate(page);
    QTest::mouseClick(control<QPushButton>(page, "Closebttn"), Qt::LeftButton);
    settle();
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
    EXPECT_TRUE(windowsTitled("Front Page").isEmpty());
    EXPECT_EQ(file().value("SELECT counter FROM HeadingDB"), counter);
}

TEST_F(BackupPageTest, QuitIsDisabledWhileThePageIsInFront)
{
    openDatabase();
    Dialog1 *front = Dialog1::instance();
    activate(front);
    // Quit is enabled on the Front Page at first, so finding it disabled later is the effect of
    // the backup page.
    EXPECT_TRUE(front->menuItem("FileQuit")->isEnabled());
    BackupWindow *page = BackupWindow::instance();
    activate(page);
    QAction *quit = page->menuItem("FileQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->isEnabled());
    EXPECT_TRUE(page->menuItem("AboutMenu")->isEnabled());
    // The keyboard shortcut is tried as well as the menu item, since it must be just as dead while
    // the page is in front.
    QTest::keyClick(page, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.quits, 0);
    EXPECT_TRUE(page->isVisible());
}

} // namespace
} // namespace velmora::test
