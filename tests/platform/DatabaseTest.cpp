// The database layer on real files: opening, bound values, editing the row a
// record set is on, transactions, letter case of names.
#include "ProgramFixture.h"

#include "platform/Database.h"

#include <QFile>

namespace velmora::test {
namespace {

class DatabaseTest : public ProgramTest {
protected:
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
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DatabaseTest, OpeningAFileThatIsNotADatabaseFailsWithTheDatabasesOwnText)
{
    const QString junk = folder() + "/junk.rsd";
    QFile out(junk);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("this is a letter, not a database, and it is long enough to have a header");
    out.close();
    QString error;
    EXPECT_FALSE(Database::open(junk, &error));
    EXPECT_EQ(error, "file is not a database");
}

TEST_F(DatabaseTest, BoundValuesCannotChangeAStatement)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams'), ('501', 'Brown')");
    const QString hostile = "x' OR '1'='1";
    auto rs = db->select("Select * From ClientDB WHERE LastName = ?", {hostile});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 0);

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
    EXPECT_FALSE(db->select("Select * From ClientDB WHERE ClientID = ?", {}));
    EXPECT_TRUE(db->error());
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
    EXPECT_FALSE(rs->field("clinxtr1").isNull());
    EXPECT_EQ(rs->field("NoSuchColumn"), "");
    EXPECT_EQ(rs->field(0), "500");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->field("LastName"), "");
}

TEST_F(DatabaseTest, UpdateChangesTheRowTheRecordSetIsOnAndNoOther)
{
    auto db = open();
    // Two rows share a number: the first matching one is edited, the other stays.
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'First'), ('500', 'Second'), "
                "('501', 'Other')");
    auto rs = db->select("Select rowid, * From ClientDB WHERE ClientID = ?", {"500"});
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->editable());
    EXPECT_EQ(rs->fieldCount(), 28); // the rowid is not a field
    rs->edit();
    rs->setField("lastname", "Changed");
    ASSERT_TRUE(rs->update()) << db->errorMessage().toStdString();
    EXPECT_EQ(file().rows("SELECT LastName FROM ClientDB ORDER BY rowid"),
              (std::vector<QStringList>{{"Changed"}, {"Second"}, {"Other"}}));
}

TEST_F(DatabaseTest, ASelectWithoutRowidCannotBeEdited)
{
    auto db = open();
    file().exec("INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Adams')");
    auto rs = db->select("Select * From ClientDB");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->editable());
    rs->edit();
    rs->setField("LastName", "Nope");
    EXPECT_FALSE(rs->update());
    EXPECT_FALSE(rs->deleteRecord());
    EXPECT_EQ(file().value("SELECT LastName FROM ClientDB"), "Adams");
}

TEST_F(DatabaseTest, DeleteRecordRemovesOnlyThatRow)
{
    auto db = open();
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID) VALUES ('1', '500'), ('2', '500'), ('3', '501')");
    auto rs = db->select("Select rowid, * From AttendanceDB WHERE ClientID = ? ORDER BY RefID", {"500"});
    ASSERT_TRUE(rs);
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
    EXPECT_TRUE(db->commit());
    db->close();
    EXPECT_FALSE(db->commit());
    EXPECT_FALSE(db->select("Select * From ClientDB"));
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
