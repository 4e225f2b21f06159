// The kit's failures: in a test a control or window that is not there is a
// recorded failure and the test goes on; with no report installed (the
// benchmark) it is thrown and ends the step. And the benchmark's plain SQL
// runs a statement only with a value for each of its parameters.
#include "kit/Drive.h"
#include "kit/PlainSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace velmora::kit {
namespace {

// A window with one field, "NameField", shown or hidden.
struct Page {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    Page() { field->setObjectName(QStringLiteral("NameField")); }
};

// A page kind that is not open.
struct ClosedPage : QWidget {
    static ClosedPage *ifOpen() { return nullptr; }
};

struct FailureCase {
    const char *name;
    std::function<const void *(Page &)> step;
    const char *said; // what the failure says
};

const FailureCase kFailures[] = {
    {"a name the window has not", [](Page &p) { return control<QLineEdit>(&p.window, "AgeField"); },
     "no control named AgeField"},
    {"the name on a control of another kind", [](Page &p) { return control<QPushButton>(&p.window, "NameField"); },
     "no control named NameField"},
    {"no window", [](Page &) { return control<QLineEdit>(nullptr, "NameField"); },
     "no window to find the control named NameField on"},
    {"a window that is not shown", [](Page &p) { return mustBeOpen(&p.window, "name page"); },
     "the name page is not open"},
    {"a page the step did not open", [](Page &) { return opened<ClosedPage>("name page"); },
     "the name page did not open"},
};

TEST(KitFailureTest, AMissingControlOrWindowIsARecordedFailureAndGivesNothing)
{
    for (const FailureCase &c : kFailures) {
        SCOPED_TRACE(c.name);
        Page page;
        const void *got = &page;
        EXPECT_NONFATAL_FAILURE(got = c.step(page), c.said);
        EXPECT_EQ(got, nullptr);
    }
}

TEST(KitFailureTest, WithNoReportAMissingControlOrWindowIsThrown)
{
    const FailureReport testsReport = reportFailuresBy(nullptr);
    for (const FailureCase &c : kFailures) {
        SCOPED_TRACE(c.name);
        Page page;
        try {
            c.step(page);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const StepFailed &e) {
            EXPECT_STREQ(e.what(), c.said);
        }
    }
    reportFailuresBy(testsReport);
}

// A page's own way to its controls, as the fixtures give them: the failure
// belongs to the test line that asked, not to the helper.
QLineEdit *onPage(const Page &page, const QString &name,
                  const std::source_location &where = std::source_location::current())
{
    return control<QLineEdit>(&page.window, name, where);
}

TEST(KitFailureTest, TheFailureIsRecordedAtTheLineThatAsked)
{
    Page page;
    ::testing::TestPartResultArray results;
    int asked[2] = {};
    {
        const ::testing::ScopedFakeTestPartResultReporter recorder(&results);
        asked[0] = __LINE__ + 1;
        control(&page.window, "AgeField");
        asked[1] = __LINE__ + 1;
        onPage(page, "AgeField");
    }
    ASSERT_EQ(results.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results.GetTestPartResult(i).line_number(), asked[i]);
        EXPECT_STREQ(results.GetTestPartResult(i).file_name(), __FILE__);
    }
}

TEST(KitFailureTest, AControlThatIsThereIsGivenWithNoFailure)
{
    Page page;
    page.window.show();
    EXPECT_EQ(control<QLineEdit>(&page.window, "NameField"), page.field);
    EXPECT_EQ(control(&page.window, "NameField"), page.field);
    EXPECT_EQ(mustBeOpen(&page.window, "name page"), &page.window);
}

struct ValuesCase {
    const char *name;
    QStringList values;
    Unbound unbound;
    bool runs;
    QStringList row; // what it reads when it runs
};

TEST(KitSqlTest, AStatementRunsOnlyWithAValueForEachParameterUnlessTheRestMayBeNull)
{
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(nullptr, sqlite3_close);
    sqlite3 *opened = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &opened), SQLITE_OK);
    db.reset(opened);

    const ValuesCase cases[] = {
        {"a value each", {"a", "b"}, Unbound::Refused, true, {"a", "b"}},
        {"one short", {"a"}, Unbound::Refused, false, {}},
        {"one too many", {"a", "b", "c"}, Unbound::Refused, false, {}},
        {"one short, the rest null", {"a"}, Unbound::Null, true, {"a", ""}},
        {"none, the rest null", {}, Unbound::Null, true, {"", ""}},
        {"one too many, the rest null", {"a", "b", "c"}, Unbound::Null, false, {}},
    };
    for (const ValuesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Statement query(db.get(), QStringLiteral("SELECT ?, ?"), c.values, c.unbound);
        EXPECT_EQ(query.ok(), c.runs);
        if (query.ok()) {
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.texts(), c.row);
            EXPECT_FALSE(query.next());
        }
    }
    EXPECT_FALSE(forEachRow(db.get(), QStringLiteral("SELECT ?"), {}, [](const QStringList &) { return true; }));
}

TEST(KitSqlTest, EachRowIsGivenInTurnUntilTheReaderStops)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    QString error;
    ASSERT_TRUE(execAll(db, "CREATE TABLE t (n TEXT); INSERT INTO t VALUES ('1'), (NULL), ('3'), ('4');", &error))
        << error.toStdString();
    QStringList read;
    EXPECT_TRUE(forEachRow(db, "SELECT n FROM t ORDER BY rowid", {}, [&read](const QStringList &row) {
        read << row;
        return read.size() < 3;
    }));
    EXPECT_EQ(read, QStringList({"1", "", "3"}));
    EXPECT_FALSE(execAll(db, "INSERT INTO missing VALUES (1);", &error));
    EXPECT_EQ(error, "no such table: missing");
    sqlite3_close(db);
}

} // namespace
} // namespace velmora::kit
