// The ledger page over stored amounts past any number another tool left:
// no totals, the message, and no balance kept, whether it is recalculated or
// closed.
#include "LedgerFixture.h"

#include <string>

namespace velmora::test {
namespace {

TEST_F(LedgerTest, AStoredAmountPastAnyNumberGivesNoBalanceToShowOrKeep)
{
    const QString noBalance =
        "The ledger holds amounts too large to add up exactly, so no balance was worked out.";
    // The largest double is about 1.8e308, so these overflow, as credit, as debit and below 0.
    const std::pair<QString, QString> amounts[] = {
        {"$" + QString(400, '9'), ""}, // no number holds it
        {"1e400", ""},
        {"", "1e400"},
        {"-1e400", ""},
    };
    addStudent("500", "Adams", "Ann");
    openDatabase();
    // Both buttons work the figures out, but the first leaves the page open and the second closes
    // it.
    for (const char *button : {"PushButton3", "CloseButton2"}) {
        for (const auto &[credit, debit] : amounts) {
            SCOPED_TRACE(button + (": " + credit + " / " + debit).toStdString());
            file().exec("DELETE FROM AttendanceDB; UPDATE ClientDB SET Clinxtr1 = '7', Clinxtr2 = '7', "
                        "Clinxt3 = '30';");
            // An ordinary row beside the bad one: its 50 - 20 = 30 must not be given as a partial
            // balance.
            addEntry("1", "500", "50", "20");
            addEntry("2", "500", credit, debit);
            reopenHub();
            openLedger();
            dialogs.messages.clear();
            press(onLedger<QPushButton>(button));
            settle();
            EXPECT_EQ(dialogs.messages, QStringList{noBalance});
            // The old 7s are emptied rather than left looking current, while the price stays.
            EXPECT_EQ(figures("500"), QStringList({"", "", "30"}));
            // Only after Recalculate is the page still here. Closing it works the figures out
            // again, and having no balance must not keep it open.
            if (AttendanceWindow *page = AttendanceWindow::ifOpen()) {
                for (const char *name : {"CreditTotfld", "DebitTotfld", "Balancefld", "apointleftfld"})
                    EXPECT_EQ(field(name), "") << name;
                dialogs.messages.clear();
                page->close();
                settle();
            }
            EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
        }
    }
}

} // namespace
} // namespace velmora::test
