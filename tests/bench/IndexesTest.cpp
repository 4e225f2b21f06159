// The indexes of the lookups by key: a file made before them (an old backup
// put back) gets them when the program starts, and nothing else in it changes.
#include "ProgramFixture.h"

#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QRegularExpression>

#include <map>

namespace velmora::test {
namespace {

using Rows = std::vector<QStringList>;

const char *const kTables[] = {"ClientDB", "DiaryDB", "InvoiceDB", "HeadingDB", "AttendanceDB"};

class IndexesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // What a fresh file made from the schema holds.
        schemaIndexes = indexes();
        file().exec(QStringLiteral(
            "INSERT INTO ClientDB (ClientID, FirstName, LastName, appnt) VALUES"
            " ('500', 'Ada', 'O''Brien', '3-Mar-2010'), ('501', 'Ben', 'Smith', ''), ('1000', 'Cy', 'smith', '');"
            "INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, Attndxtr1) VALUES"
            " ('1', '500', '3-Mar-2010', '', '45'), ('2', '500', '4-Mar-2010', '90', ''), ('3', '1000', '1-Jan-2011', '', '45');"
            "INSERT INTO InvoiceDB (RefID, ClientID, Name, Total, DateDue) VALUES"
            " ('200', '500', 'O''Brien', '$90.00', '17-Mar-2010'), ('201', '1000', 'smith', '$45.00', '1-Feb-2011');"
            "INSERT INTO DiaryDB (Date, NineAM, Memos) VALUES ('3-Mar-2010', 'Ada O''Brien', ''), ('3-MAR-2011', '', 'x');"
            "UPDATE HeadingDB SET Name = 'Studio', counter = '7';"));
    }

    // Every index of the file: its name and its statement.
    Rows indexes() const
    {
        return file().rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    }

    // Every row of every table, in the file's order.
    std::map<QString, Rows> data() const
    {
        std::map<QString, Rows> all;
        for (const char *table : kTables)
            all[table] = file().rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        return all;
    }

    void dropIndexes(const QStringList &names) const
    {
        for (const QString &name : names)
            file().exec(QStringLiteral("DROP INDEX %1;").arg(name));
    }

    QStringList allIndexNames() const
    {
        QStringList names;
        for (const QStringList &index : schemaIndexes)
            names << index[0];
        return names;
    }

    Rows schemaIndexes;
};

// A file that lacks all or some of the indexes has them all after the start,
// each as the schema makes it, and its rows are as they were.
TEST_F(IndexesTest, StartUpMakesTheIndexesAFileLacksAndChangesNoData)
{
    struct Case {
        const char *name;
        QStringList drop;
    };
    const Case cases[] = {
        {"a file with none", allIndexNames()},
        {"a file without the diary's", {"DiaryDB_Date"}},
        {"a file with all", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dropIndexes(c.drop);
        const auto before = data();

        ASSERT_TRUE(startProgram());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" / ").toStdString();
        EXPECT_EQ(indexes(), schemaIndexes);
        EXPECT_EQ(data(), before);

        closeAllWindows();
        Vlrdatabase5.reset();
        releaseDatabaseLock();
    }
}

// Each lookup by key that the pages make is answered from its index on a file
// the start-up indexed, not by reading the table through.
TEST_F(IndexesTest, EveryLookupByKeySearchesItsIndex)
{
    dropIndexes(allIndexNames());
    ASSERT_TRUE(startProgram());

    struct Lookup {
        const char *statement;
        const char *index;
    };
    const Lookup lookups[] = {
        {"Select * From ClientDB WHERE ClientID = ?", "ClientDB_ClientID"},
        {"Select rowid, * From ClientDB WHERE ClientID = ?", "ClientDB_ClientID"},
        {"DELETE FROM AttendanceDB WHERE ClientID = ?", "AttendanceDB_ClientID"},
        {"Select * From AttendanceDB WHERE ClientID = ?", "AttendanceDB_ClientID"},
        {"Select * From InvoiceDB WHERE ClientID = ?", "InvoiceDB_ClientID"},
        {"Select rowid, * From InvoiceDB WHERE RefID = ?", "InvoiceDB_RefID"},
        // Diary dates are matched in any letter case.
        {"Select rowid, * From DiaryDB WHERE Date = ? COLLATE NOCASE", "DiaryDB_Date"},
        {"Select rowid, * From AttendanceDB WHERE RefID = ?", "AttendanceDB_RefID"},
        // The student list's order and the highest numbers of the keys.
        {"Select LastName, ClientID From ClientDB ORDER by LastName", "ClientDB_LastName"},
        {"SELECT MAX(CAST(\"ClientID\" AS INTEGER)) FROM \"ClientDB\"", "ClientDB_ClientNumber"},
        {"SELECT MAX(CAST(\"ClientID\" AS INTEGER)) FROM \"InvoiceDB\"", "InvoiceDB_ClientNumber"},
        {"SELECT MAX(CAST(\"ClientID\" AS INTEGER)) FROM \"AttendanceDB\"", "AttendanceDB_ClientNumber"},
        {"SELECT MAX(CAST(\"RefID\" AS INTEGER)) FROM \"InvoiceDB\"", "InvoiceDB_ListOrder"},
        {"SELECT MAX(CAST(\"RefID\" AS INTEGER)) FROM \"AttendanceDB\"", "AttendanceDB_RefNumber"},
    };
    for (const Lookup &lookup : lookups) {
        QString plan;
        for (const QStringList &step : file().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup.statement))
            plan += step.value(3) + "; ";
        EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("INDEX %1\\b").arg(lookup.index))))
            << lookup.statement << " runs as: " << plan.toStdString();
    }
}

// The invoice list in its order is read along its index, with no sort of the
// rows; one student's invoices are still found through the student's number.
TEST_F(IndexesTest, TheInvoiceListIsReadInItsOrderWithoutASort)
{
    dropIndexes(allIndexNames());
    ASSERT_TRUE(startProgram());

    const QString order = QStringLiteral(" ORDER BY CAST(RefID AS INTEGER), RefID");
    const QString listed =
        QStringLiteral("SELECT rowid AS ListRowId, RefID, ClientID, Name, Total, DateDue, Paid, Paidate FROM InvoiceDB");
    struct Case {
        QString statement;
        const char *index;
        bool sorts;
    };
    const Case cases[] = {
        {listed + order, "InvoiceDB_ListOrder", false},
        {listed + " WHERE ClientID = ?" + order, "InvoiceDB_ClientID", true},
    };
    for (const Case &c : cases) {
        QString plan;
        for (const QStringList &step : file().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + c.statement))
            plan += step.value(3) + "; ";
        SCOPED_TRACE(c.statement.toStdString() + " runs as: " + plan.toStdString());
        EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("INDEX %1\\b").arg(c.index))));
        EXPECT_EQ(plan.contains("TEMP B-TREE"), c.sorts);
    }
}

// An index that cannot be made (here a table of the user's holds its name)
// leaves the start and the other indexes alone.
TEST_F(IndexesTest, AnIndexThatCannotBeMadeStopsNeitherTheStartNorTheOthers)
{
    dropIndexes(allIndexNames());
    file().exec(QStringLiteral("CREATE TABLE AttendanceDB_ClientID (x TEXT);"));

    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" / ").toStdString();
    Rows expected;
    for (const QStringList &index : schemaIndexes)
        if (index[0] != "AttendanceDB_ClientID")
            expected.push_back(index);
    EXPECT_EQ(indexes(), expected);
}

} // namespace
} // namespace velmora::test
