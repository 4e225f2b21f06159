// The database layer on real files: opening, bound values, editing the row a
// record set is on, transactions, letter case of names.
#include "ProgramFixture.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

// Exercises the Database class, its record sets, Record and Transaction against real SQLite files
// in a folder the fixture provides. Most tests open the database, seed rows through the fixture's
// file() helper, act through the tested connection, and read the result back through file(), so
// what counts is the content of the file and not what the tested connection reports. Refusals show
// as a null or false result, mostly checked together with the error text. The later tests call
// Database::open directly, because they pass a list of required tables or ask for a read-only
// connection.
class DatabaseTest : public ProgramTest {
protected:
    // A failed open is recorded with its error text, but the null pointer is still returned:
    // EXPECT_TRUE does not end the test, and ASSERT_TRUE cannot be used in a function that returns
    // a value.
    std::unique_ptr<Database> open()
    {
        QString error;
        auto db = Database::open(databasePath(), &error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }
};

TEST_F(DatabaseTest, OpeningNeverCreatesAFile)
{
    const QString missing = folder() + "/nothing-here.rsd";
    QString error;
    EXPECT_FALSE(Database::open(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    // A plain SQLite open creates a missing file, so a null result alone would not prove the
    // point; the disk has to be looked at too.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DatabaseTest, OpeningAFileThatIsNotADatabaseFailsWithTheDatabasesOwnText)
{
    const QString junk = folder() + "/junk.rsd";
    QFile out(junk);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("this is a letter, not a database, and it is long enough to have a header");
    // Closing flushes QFile's buffer. Before that the text may not be on disk, and the open below
    // could meet an empty file instead of a junk one.
    out.close();
    QString error;
    // SQLite reads the header at the first real access and not when a connection is opened, so a
    // refusal here shows that Database::open goes on to read the file.
    EXPECT_FALSE(Database::open(junk, &error));
    EXPECT_EQ(error, "file is not a database");
}

TEST_F(DatabaseTest, BoundValuesCannotChangeAStatement)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams'), ('501', 'Brown')");
    // Pasted between quotes this would give LastName = 'x' OR '1'='1', which is true for both
    // rows. Bound as a value it is one odd name that nobody has, hence a count of 0.
    const QString hostile = "x' OR '1'='1";
    auto rs = db->select("Select * From ClientDB WHERE LastName = ?", {hostile});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 0);

    // The quote and bracket would close a pasted VALUES list and let the DROP run. The text must
    // come back unchanged, and the count of 3 (two seeded rows and this one) also proves that the
    // table still exists.
    const QString dropper = "'); DROP TABLE ClientDB; --";
    Record record;
    record.setField("ClientID", "502");
    record.setField("LastName", dropper);
    ASSERT_TRUE(db->insertRecord("ClientDB", record)) << db->errorMessage().toStdString();
    EXPECT_EQ(file().value("SELECT LastName FROM ClientDB WHERE ClientID = '502'"), dropper);
    EXPECT_EQ(file().value("SELECT count(*) FROM ClientDB"), "3");
}

TEST_F(DatabaseTest, WrongNumberOfValuesIsAnErrorNotAGuess)
{
    auto db = open();
    // SQLite itself takes a placeholder without a value as NULL and runs the statement, which
    // would look like a search that found nothing. The number of values must therefore be compared
    // before the statement runs.
    EXPECT_FALSE(db->select("Select * From ClientDB WHERE ClientID = ?", {}));
    EXPECT_TRUE(db->error());
    // One value too many is refused as well. The statement has no WHERE, so running it with the
    // first value would rename every client.
    EXPECT_FALSE(db->execute("UPDATE ClientDB SET LastName = ?", {"a", "b"}));
}

TEST_F(DatabaseTest, FieldsAreFoundByNameInAnyLetterCaseAndNullReadsEmpty)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName, Clinxtr1) VALUES ('500', 'Adams', NULL)");
    auto rs = db->select("Select * From ClientDB");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->recordCount(), 1);
    for (const QString name : {"LastName", "lastname", "LASTNAME", "Lastname"})
        EXPECT_EQ(rs->field(name), "Adams") << name.toStdString();
    EXPECT_EQ(rs->field("clinxtr1"), "");
    // A null QString compares equal to "", so the line above cannot tell the two apart; this one
    // requires an empty string that is not null.
    EXPECT_FALSE(rs->field("clinxtr1").isNull());
    // An unknown column reads as empty text, the same answer a NULL gives, so a misspelt name does
    // not show up as an error.
    EXPECT_EQ(rs->field("NoSuchColumn"), "");
    EXPECT_EQ(rs->field(0), "500");
    // The single row is left behind here. Past the end a field reads empty and does not keep the
    // value of the last row.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->field("LastName"), "");
}

TEST_F(DatabaseTest, ForEachHandsOverEveryRowInOrderWithItsTextsByColumn)
{
    auto db = open();
    // The rows go in out of order, so the expected order can come only from ORDER BY, and 503 is
    // there to be kept out by the bound value.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('502', 'Zoë', NULL), "
                "('500', 'Adams', 'Ann'), ('501', 'Brown', ''), ('503', 'Other', 'x')");
    std::vector<QStringList> seen;
    ASSERT_TRUE(db->forEach("SELECT ClientID, LastName, FirstName FROM ClientDB WHERE ClientID <> ? "
                            "ORDER BY ClientID",
                            {"503"}, [&](const Database::Row &row) {
                                EXPECT_EQ(row.count(), 3);
                                // Columns 3 and -1 lie just outside the three selected ones and
                                // must read as empty text, which gives the two empty strings at
                                // the end of each expected row.
                                seen.push_back({row.text(0), row.text(1), row.text(2), row.text(3), row.text(-1)});
                                return true;
                            }))
        << db->errorMessage().toStdString();
    const std::vector<QStringList> expected{
        {"500", "Adams", "Ann", "", ""}, {"501", "Brown", "", "", ""}, {"502", "Zoë", "", "", ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(db->error());
}

TEST_F(DatabaseTest, ForEachReadsTheBytesInPlaceAndNullIsNoText)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('500', 'Zoë', NULL)");
    ASSERT_TRUE(db->forEach("SELECT LastName, FirstName FROM ClientDB", {}, [&](const Database::Row &row) {
        // The text is compared as raw UTF-8, in which ë is the two bytes C3 AB. A QByteArrayView
        // owns no bytes, so it is checked inside the callback and not kept for later.
        EXPECT_EQ(row.utf8(0), QByteArrayView("Zo\xc3\xab"));
        EXPECT_TRUE(row.utf8(1).isEmpty());
        EXPECT_TRUE(row.utf8(2).isEmpty());
        EXPECT_FALSE(row.text(1).isNull()); // read as empty text, as a record set reads it
        return true;
    }));
}

TEST_F(DatabaseTest, ForEachStopsWhenAskedAndAFailedStatementSaysSo)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID) VALUES ('1'), ('2'), ('3')");
    int calls = 0;
    EXPECT_TRUE(db->forEach("SELECT ClientID FROM ClientDB ORDER BY ClientID", {}, [&](const Database::Row &row) {
        ++calls;
        // Returning false asks for no more rows. The callback sees '1' and '2', answers false at
        // '2' and is not called for '3', so calls ends at 2. Stopping this way counts as success
        // and leaves no error behind.
        return row.text(0) != "2";
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(db->error());

    struct Case {
        const char *sql;
        QStringList values;
    };
    // An unknown table, a missing value, a surplus value and an empty statement: each has to fail
    // before any row is handed over, so calls stays 0.
    const Case failing[] = {
        {"SELECT ClientID FROM NoSuchTable", {}},
        {"SELECT ClientID FROM ClientDB WHERE ClientID = ?", {}},
        {"SELECT ClientID FROM ClientDB", {"1"}},
        {"", {}},
    };
    for (const Case &c : failing) {
        calls = 0;
        EXPECT_FALSE(db->forEach(c.sql, c.values, [&](const Database::Row &) { return ++calls, true; })) << c.sql;
        EXPECT_TRUE(db->error()) << c.sql;
        EXPECT_EQ(calls, 0) << c.sql;
    }
    // A statement that fails while it steps, after rows were handed over.
    calls = 0;
    // The inner sum is the smallest 64-bit integer, which has no positive counterpart, so SQLite's
    // abs() raises an overflow error at row '3'. Rows '1' and '2' have reached the callback by
    // then: a caller that collects rows must expect a false result after some have arrived.
    EXPECT_FALSE(db->forEach("SELECT CASE WHEN ClientID = '3' THEN abs(-9223372036854775807 - 1) ELSE ClientID END "
                             "FROM ClientDB ORDER BY ClientID",
                             {}, [&](const Database::Row &) { return ++calls, true; }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(db->error());
}

TEST_F(DatabaseTest, UpdateChangesTheRowTheRecordSetIsOnAndNoOther)
{
    auto db = open();
    // Two rows share a number: the first matching one is edited, the other stays.
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'First'), ('500', 'Second'), "
                "('501', 'Other')");
    // Both 500 rows match, so ClientID cannot say which one is meant; the update has to go by the
    // row's own key.
    auto rs = db->select(editableSelect("* From ClientDB WHERE ClientID = ?"), {"500"});
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->editable());
    EXPECT_EQ(rs->fieldCount(), 28); // the rowid is not a field
    rs->edit();
    rs->setField("lastname", "Changed");
    ASSERT_TRUE(rs->update()) << db->errorMessage().toStdString();
    // Ordering by rowid gives the order of insertion, which tells the two 500 rows apart and shows
    // that the first one was changed.
    EXPECT_EQ(file().rows("SELECT LastName FROM ClientDB ORDER BY rowid"),
              (std::vector<QStringList>{{"Changed"}, {"Second"}, {"Other"}}));
}

// Where a table's key is an INTEGER PRIMARY KEY, SQLite names a plain rowid
// column after the key; the editable select works on such tables all the same.
TEST_F(DatabaseTest, EditableSelectsEditAndDeleteOnTablesWithAndWithoutAnIntegerKey)
{
    // In Keyed the ClientID column is the rowid itself under another name; in Plain the rowid is
    // separate and ClientID is ordinary text.
    file().exec("CREATE TABLE Keyed (ClientID INTEGER PRIMARY KEY, LastName TEXT);"
                "CREATE TABLE Plain (ClientID TEXT, LastName TEXT)");
    const struct {
        const char *table;
        QString select; // rows 501 and 502, in that order
    } cases[] = {
        {"Keyed", editableSelect("* From Keyed WHERE ClientID > ? ORDER BY ClientID")},
        {"Plain", editableSelect("* From Plain WHERE ClientID > ? ORDER BY ClientID")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.select.toStdString());
        file().exec(QString("DELETE FROM %1; INSERT INTO %1 VALUES (500, 'First'), (501, 'Second'), (502, 'Third')")
                        .arg(c.table));
        auto db = open();
        // The bound "500" is text. Comparing it with the INTEGER column of Keyed turns it into a
        // number, while Plain stores its ids as text, so both selects yield 501 and 502.
        auto rs = db->select(c.select, {"500"});
        ASSERT_TRUE(rs) << db->errorMessage().toStdString();
        ASSERT_TRUE(rs->editable());
        EXPECT_EQ(rs->fieldCount(), 2); // the row key is not a field
        EXPECT_EQ(rs->columnName(0), "ClientID");
        EXPECT_EQ(rs->field("ClientID"), "501");
        rs->edit();
        rs->setField("LastName", "Changed");
        ASSERT_TRUE(rs->update()) << db->errorMessage().toStdString();
        // The record set must keep its place after the update: the next row is 502, which is then
        // deleted. Row 500 was outside the selection and stays, which leaves 500 and the changed
        // 501.
        rs->moveNext();
        ASSERT_TRUE(rs->deleteRecord()) << db->errorMessage().toStdString();
        EXPECT_EQ(file().rows(QString("SELECT ClientID, LastName FROM %1 ORDER BY ClientID").arg(c.table)),
                  (std::vector<QStringList>{{"500", "First"}, {"501", "Changed"}}));
    }
}

TEST_F(DatabaseTest, AColumnThatOnlyBorrowsTheRowKeyNameIsNoRowKey)
{
    auto db = open();
    // The 7 is a plain literal that belongs to no table. Going by the column's name alone would
    // make this record set editable and send an update to a row it never read.
    auto rs = db->select("SELECT 7 AS velmora_rowkey, 'x' AS LastName");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->editable());
    rs->edit();
    rs->setField("LastName", "y");
    EXPECT_FALSE(rs->update());
}

TEST_F(DatabaseTest, ASelectWithoutTheRowKeyCannotBeEdited)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams');"
                "CREATE TABLE Keyed (ClientID INTEGER PRIMARY KEY, LastName TEXT);"
                "INSERT INTO Keyed VALUES (5, 'Adams')");
    // On a table with an integer key SQLite names a plain rowid column after the key.
    for (const char *sql : {"Select * From ClientDB", "Select rowid AS ClientID, LastName From ClientDB",
                            "Select * From Keyed", "Select ClientID, LastName From Keyed"}) {
        SCOPED_TRACE(sql);
        auto rs = db->select(sql);
        ASSERT_TRUE(rs);
        // Neither a rowid under another name nor the integer key itself makes a record set
        // editable; it takes the key column that editableSelect adds.
        EXPECT_FALSE(rs->editable());
        // edit() and setField() give no answer here, so the refusal has to come from update() and
        // deleteRecord().
        rs->edit();
        rs->setField("LastName", "Nope");
        EXPECT_FALSE(rs->update());
        EXPECT_FALSE(rs->deleteRecord());
    }
    EXPECT_EQ(file().value("SELECT LastName FROM ClientDB"), "Adams");
    EXPECT_EQ(file().value("SELECT LastName FROM Keyed"), "Adams");
}

TEST_F(DatabaseTest, DeleteRecordRemovesOnlyThatRow)
{
    auto db = open();
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID) VALUES ('1', '500'), ('2', '500'), ('3', '501')");
    auto rs = db->select(editableSelect("* From AttendanceDB WHERE ClientID = ? ORDER BY RefID"), {"500"});
    ASSERT_TRUE(rs);
    // The selection holds RefID 1 and 2, and this step puts the record set on 2. Both share
    // ClientID 500, so a delete that went by that value would take row 1 as well.
    rs->moveNext();
    ASSERT_TRUE(rs->deleteRecord());
    EXPECT_EQ(file().rows("SELECT RefID FROM AttendanceDB ORDER BY RefID"),
              (std::vector<QStringList>{{"1"}, {"3"}}));
}

TEST_F(DatabaseTest, AFailedTransactionLeavesTheFileAsItWas)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams');"
                "INSERT INTO AttendanceDB (RefID, ClientID) VALUES ('1', '500')");
    {
        // The block ends without commit(), so the first delete, which did succeed, has to be
        // undone when the transaction goes out of scope. The counts are therefore read after the
        // closing brace.
        Transaction transaction(*db);
        ASSERT_TRUE(transaction.active());
        EXPECT_TRUE(db->execute("DELETE FROM ClientDB WHERE ClientID = ?", {"500"}));
        // The second step fails: nothing of the first may remain.
        EXPECT_FALSE(db->execute("DELETE FROM NoSuchTable WHERE ClientID = ?", {"500"}));
        EXPECT_TRUE(db->errorMessage().contains("NoSuchTable"));
    }
    EXPECT_EQ(file().value("SELECT count(*) FROM ClientDB"), "1");
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "1");

    {
        // A second transaction on the same connection also shows that the first one was really
        // ended, since SQLite does not nest BEGIN. With commit() both deletes stay.
        Transaction transaction(*db);
        EXPECT_TRUE(db->execute("DELETE FROM ClientDB WHERE ClientID = ?", {"500"}));
        EXPECT_TRUE(db->execute("DELETE FROM AttendanceDB WHERE ClientID = ?", {"500"}));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(file().value("SELECT count(*) FROM ClientDB"), "0");
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
}

TEST_F(DatabaseTest, EveryWriteIsInTheFileAtOnce)
{
    auto db = open();
    Record record;
    record.setField("ClientID", "500");
    record.setField("LastName", "Adams");
    ASSERT_TRUE(db->insertRecord("ClientDB", record));
    // Read by another connection while this one is still open: no commit was needed.
    EXPECT_EQ(file().value("SELECT LastName FROM ClientDB"), "Adams");
    // With no transaction open there is nothing to commit, and that counts as success. After
    // close() the same call fails, and so does a select.
    EXPECT_TRUE(db->commit());
    db->close();
    EXPECT_FALSE(db->commit());
    EXPECT_FALSE(db->select("Select * From ClientDB"));
}

// ---- the start of a name ----

TEST_F(DatabaseTest, StartsWithMatchesTheWholeTypedStartInAnyLetterCase)
{
    auto db = open();
    ASSERT_TRUE(db->execute("CREATE TABLE Names (LastName TEXT)"));
    // One character with the value zero. Code that took the typed text as a C string would see an
    // empty start and match every name.
    const QString nul(QChar(0));
    // The names come as near neighbours that differ in one respect: an accent, a composed or
    // combining diaeresis, ß or SS, a LIKE wildcard or an ordinary character, a backslash or none.
    // A match that is too loose finds the neighbour too.
    const QStringList names = {"Adams", "adler", "Bell", "Ünïcode", "unicode", "ZOË", "Zoey",
                               QString::fromUtf8("Zoe\xCC\x88l"), // Zoël with a combining diaeresis
                               "Straße", "STRASSE", "ẞach", "Σοφία", "100% Smith", "1000 Smith", "a_b", "axb",
                               "C\\D", "CD", nul + "Nul"};
    for (const QString &name : names)
        ASSERT_TRUE(db->execute("INSERT INTO Names VALUES (?)", {name})) << db->errorMessage().toStdString();
    ASSERT_EQ(file().value("SELECT count(*) FROM Names"), QString::number(names.size()));

    // Letter case is ignored, but accents count: "ü" finds Ünïcode and not unicode. The composed
    // "zoë" also finds the name with the combining mark, while "zoe" does not, because the match
    // would end between the e and its mark. "STRAß" does not find STRASSE, so ß is not spread to
    // SS. The characters %, _ and the backslash stand for themselves, and an empty start finds
    // every name.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {"ad", {"Adams", "adler"}},
        {"AD", {"Adams", "adler"}},
        {"Adamsx", {}},
        {"ü", {"Ünïcode"}},
        {"ÜNÏ", {"Ünïcode"}},
        {"zoë", {"ZOË", QString::fromUtf8("Zoe\xCC\x88l")}},
        {"zoe", {"Zoey"}},
        {"STRAß", {"Straße"}},
        {"ß", {"ẞach"}},
        {"σοφ", {"Σοφία"}},
        {"100%", {"100% Smith"}},
        {"a_", {"a_b"}},
        {"c\\", {"C\\D"}},
        {nul, {nul + "Nul"}},
        {nul + "n", {nul + "Nul"}},
        {"", names},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto rs = db->select("SELECT LastName FROM Names WHERE velmora_startswith(LastName, ?) ORDER BY rowid",
                             {c.typed});
        ASSERT_TRUE(rs) << db->errorMessage().toStdString();
        QStringList found;
        for (; !rs->eof(); rs->moveNext())
            found << rs->field(0);
        EXPECT_EQ(found, c.found);
    }
    // A NULL on either side gives NULL, as with SQL's own comparisons; IS NULL turns that into the
    // 1 checked below.
    auto nulls = db->select("SELECT velmora_startswith(NULL, 'a') IS NULL, velmora_startswith('a', NULL) IS NULL");
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->field(0), "1");
    EXPECT_EQ(nulls->field(1), "1");
}

// ---- files that are not the program's database ----

const QStringList kFiveTables = {"ClientDB", "DiaryDB", "InvoiceDB", "HeadingDB", "AttendanceDB"};

TEST_F(DatabaseTest, AFileWithoutTheTablesFailsToOpenSaysWhatIsMissingAndStaysAsItWas)
{
    const QString path = folder() + "/other.rsd";
    const struct {
        const char *what;
        const char *sql; // run on a new file; null leaves it empty
        QString error;
    } cases[] = {
        {"an empty file", nullptr,
         "The file is empty, so it holds none of the tables ClientDB, DiaryDB, InvoiceDB, HeadingDB and AttendanceDB."},
        {"another program's database in WAL mode", "PRAGMA journal_mode = WAL; CREATE TABLE Notes (Text TEXT);"
                                                   "INSERT INTO Notes VALUES ('keep me')",
         "The file holds none of the tables ClientDB, DiaryDB, InvoiceDB, HeadingDB and AttendanceDB."},
        {"one table short", "CREATE TABLE ClientDB (a); CREATE TABLE DiaryDB (a); CREATE TABLE InvoiceDB (a);"
                            "CREATE TABLE HeadingDB (a)",
         "The file does not hold the table AttendanceDB."},
        {"two tables short", "CREATE TABLE ClientDB (a); CREATE TABLE InvoiceDB (a); CREATE TABLE HeadingDB (a)",
         "The file does not hold the tables DiaryDB and AttendanceDB."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        // The temporary QFile creates an empty file and closes it at once. SQLite accepts a file
        // of zero bytes as an empty database, so this case is refused only because the required
        // tables are looked for.
        QFile(path).open(QIODevice::WriteOnly);
        if (c.sql)
            FileSql(path).exec(c.sql);
        // Taken after the setup and before the open. SQLite keeps WAL mode in the file's header,
        // so in the WAL case equal bytes show that the journal mode of a foreign file was not
        // switched before it was turned down.
        const QByteArray before = fileBytes(path);
        const QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        QString error;
        EXPECT_FALSE(Database::open(path, &error, kFiveTables));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), entries); // no journal, no WAL file
    }
    EXPECT_EQ(FileSql(path).value("PRAGMA journal_mode"), "delete");
}

TEST_F(DatabaseTest, TheTablesAreFoundInAnyLetterCase)
{
    // SQLite compares table names without regard to case, so a direct rename to CLIENTDB would be
    // refused as a name already in use; the detour through another name avoids that.
    file().exec("ALTER TABLE ClientDB RENAME TO clientdb_x; ALTER TABLE clientdb_x RENAME TO CLIENTDB");
    QString error;
    EXPECT_TRUE(Database::open(databasePath(), &error, kFiveTables)) << error.toStdString();
}

TEST_F(DatabaseTest, TheProgramsOwnFileInWalModeIsTurnedToARollbackJournal)
{
    // WAL mode is stored in the file and outlasts the connection that set it, so Database::open
    // meets a file already in that mode.
    file().exec("PRAGMA journal_mode = WAL");
    QString error;
    auto db = Database::open(databasePath(), &error, kFiveTables);
    ASSERT_TRUE(db) << error.toStdString();
    // The tested connection is closed first, so the answer below comes from what the file itself
    // holds.
    db.reset();
    EXPECT_EQ(file().value("PRAGMA journal_mode"), "delete");
}

// ---- files that cannot be written ----

TEST_F(DatabaseTest, AFileOpenedForReadingOnlyRefusesEveryWrite)
{
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams')");
    const QByteArray before = fileBytes(databasePath());
    QString error;
    auto db = Database::open(databasePath(), &error, kFiveTables, true);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_TRUE(db->isReadOnly());
    auto rs = db->select(editableSelect("* From ClientDB"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("LastName"), "Adams");
    // The edit is accepted in memory; the refusal comes from update(), with SQLite's own message
    // about a readonly database.
    rs->edit();
    rs->setField("LastName", "Changed");
    EXPECT_FALSE(rs->update());
    EXPECT_TRUE(db->errorMessage().contains("readonly")) << db->errorMessage().toStdString();
    EXPECT_FALSE(db->execute("INSERT INTO ClientDB (ClientID) VALUES ('501')"));
    db.reset();
    EXPECT_EQ(fileBytes(databasePath()), before);

    // Being read-only belongs to the connection asked for above and not to the file: the same file
    // opens for writing again.
    EXPECT_FALSE(open()->isReadOnly());
}

TEST_F(DatabaseTest, AFileOrFolderTheSystemWillNotLetBeWrittenOpensReadOnly)
{
    // The locked file cannot be written at all. The locked folder leaves the file writable but
    // takes no new files, and SQLite needs to create its rollback journal beside the database.
    const QStringList paths = {databasePath(), folder()};
    for (const QString &path : paths) {
        // Both paths are tried before any work is done, so the test runs for both or is skipped as
        // a whole.
        if (!Immutable::possible(path))
            GTEST_SKIP() << "this file system or process cannot make files immutable";
    }
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(databasePath());
        Immutable locked(path);
        ASSERT_TRUE(locked.active());
        QString error;
        // Nothing here asks for reading only; Database::open has to find out by itself and still
        // succeed, so that the data can be read.
        auto db = Database::open(databasePath(), &error, kFiveTables);
        ASSERT_TRUE(db) << error.toStdString();
        EXPECT_TRUE(db->isReadOnly());
        EXPECT_FALSE(db->execute("INSERT INTO ClientDB (ClientID) VALUES ('501')"));
        db.reset();
        EXPECT_EQ(fileBytes(databasePath()), before);
    }
}

// The journal lies beside the file a link resolves to: that folder decides
// whether the file can be written, not the folder of the link.
TEST_F(DatabaseTest, AFileReachedThroughALinkIsWritableAsTheRealFileIs)
{
    QTemporaryDir elsewhere;
    const QString linkFolder = elsewhere.filePath("program");
    ASSERT_TRUE(QDir().mkpath(linkFolder));
    const QString link = linkFolder + "/VLRdatabase5.rsd";
    ASSERT_TRUE(QFile::link(databasePath(), link));
    if (!Immutable::possible(linkFolder) || !Immutable::possible(folder()))
        GTEST_SKIP() << "this file system or process cannot make folders immutable";
    const struct {
        const char *what;
        QString immutable; // the folder that takes no new files
        bool readOnly;
    } cases[] = {
        {"the link's folder cannot be written", linkFolder, false},
        {"the real file's folder cannot be written", folder(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Immutable locked(c.immutable);
        ASSERT_TRUE(locked.active());
        QString error;
        auto db = Database::open(link, &error, kFiveTables);
        ASSERT_TRUE(db) << error.toStdString();
        EXPECT_EQ(db->isReadOnly(), c.readOnly);
        // The insert must agree with isReadOnly(): it succeeds when only the link's folder is
        // locked and fails when the real one is.
        EXPECT_EQ(db->execute("INSERT INTO ClientDB (ClientID) VALUES ('501')"), !c.readOnly)
            << db->errorMessage().toStdString();
    }
    // The first case wrote the row and the second was refused, so 501 is there once. It is read
    // through the real path, which shows that the write went through the link to the real file.
    EXPECT_EQ(file().value("SELECT count(*) FROM ClientDB WHERE ClientID = '501'"), "1");
    EXPECT_EQ(QDir(linkFolder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"VLRdatabase5.rsd"});
}

TEST_F(DatabaseTest, TheFileUsesARollbackJournal)
{
    auto db = open();
    auto rs = db->select("PRAGMA journal_mode");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(0), "delete");
}

} // namespace
} // namespace velmora::test
