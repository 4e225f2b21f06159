// The next number of a key on a real file: the highest of every table that
// holds such numbers, compared as numbers, and never below the floor.
#include "ProgramFixture.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "platform/Database.h"

namespace velmora::test {
namespace {

class NextNumberTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openDatabase();
    }
    // An invoice number: the invoices themselves, and the invoice numbers the
    // ledger's copies of payments carry (their invoice may be gone).
    QString nextInvoiceNumber()
    {
        return nextNumber(*Vlrdatabase5, {{"InvoiceDB", "RefID"}, {"AttendanceDB", "Attndxtr2"}}, 200);
    }
};

TEST_F(NextNumberTest, AnInvoiceNumberFollowsTheHighestOfTheInvoicesAndTheLedgersCopies)
{
    const struct {
        const char *what;
        QStringList invoices;     // InvoiceDB.RefID
        QStringList ledgerCopies; // AttendanceDB.Attndxtr2 ("" for a row that copies no invoice)
        QString next;
    } cases[] = {
        {"an empty file", {}, {}, "200"},
        {"the invoices higher", {"300", "299"}, {"250", ""}, "301"},
        {"the ledger's copy higher", {"250"}, {"", "300", "299"}, "301"},
        {"only a ledger copy, its invoice deleted", {}, {"412"}, "413"},
        {"numbers, not text: 1000 after 999", {"999", "1000"}, {"998"}, "1001"},
        {"numbers, not text, in the ledger", {"999"}, {"1000", "99"}, "1001"},
        {"the floor above everything stored", {"5"}, {"17"}, "200"},
        {"texts that are no number count as none", {"abc", ""}, {"x"}, "200"},
        {"the highest 64-bit number has no next", {"9223372036854775807"}, {"300"}, ""},
        {"nor has it as a ledger copy", {"300"}, {"9223372036854775807"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        file().exec("DELETE FROM InvoiceDB; DELETE FROM AttendanceDB");
        int ledgerRow = 0;
        for (const QString &number : c.invoices)
            ASSERT_TRUE(Vlrdatabase5->execute("INSERT INTO InvoiceDB (RefID, ClientID) VALUES (?, '500')", {number}));
        for (const QString &number : c.ledgerCopies)
            ASSERT_TRUE(Vlrdatabase5->execute(
                "INSERT INTO AttendanceDB (RefID, ClientID, Attndxtr2) VALUES (?, '500', NULLIF(?, ''))",
                {QString::number(++ledgerRow), number}));
        EXPECT_EQ(nextInvoiceNumber(), c.next);
    }
}

TEST_F(NextNumberTest, ATableThatCannotBeReadGivesNoNumber)
{
    file().exec("INSERT INTO InvoiceDB (RefID) VALUES ('300')");
    EXPECT_EQ(nextNumber(*Vlrdatabase5, {{"InvoiceDB", "RefID"}, {"NoSuchTable", "RefID"}}, 200), "");
    EXPECT_EQ(nextNumber(*Vlrdatabase5, {{"NoSuchTable", "RefID"}, {"InvoiceDB", "RefID"}}, 200), "");
}

} // namespace
} // namespace velmora::test
