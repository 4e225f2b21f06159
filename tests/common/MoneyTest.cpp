// Amounts read two ways: as typed (the number the text starts with) and as
// stored (blanks dropped too); an amount past any double is too large to sum
// either way. Sums that stay overflowed, and totals written with and without
// thousands separators.
#include "common/Money.h"
#include "ledger/LedgerMoney.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {
namespace {

// "$" and 400 nines: a number no double holds.
const std::string kFourHundredNines = "$" + std::string(400, '9');

TEST(MoneyTest, ATypedAmountIsTheNumberAtItsStartAndOnePastAnyDoubleIsTooLargeAsStoredOrTyped)
{
    const struct {
        const char *text;
        bool holdsNumber;
        qint64 sortKey;                // cents(): what a list sorts by
        std::optional<qint64> stored;  // exactCents(): a stored amount summed
        std::optional<qint64> typed;   // typedCents(): a typed amount summed
    } cases[] = {
        {"$1,200.50", true, 120050, 120050, 120050},
        {" 7", true, 700, 700, 700},
        {"12.5abc", true, 1250, 1250, 1250},
        {"", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},
        {"-$2.50", true, -250, -250, -250}, // a "$" goes wherever it stands
        {"$ 12", true, 1200, 1200, 1200},   // the blank is then at the start
        // A blank ends a typed number; a stored one reads as it always has.
        {"1 1/2", true, 1100, 1100, 100},
        {"12 50", true, 125000, 125000, 1200},
        {"$1,200 each", true, 120000, 120000, 120000},
        {"1000000000000", true, 100000000000000, 100000000000000, 100000000000000},
        {"1000000000000.01", true, 100000000000001, std::nullopt, std::nullopt},
        {"-1000000000000.01", true, -100000000000001, std::nullopt, std::nullopt},
        // Past any double: too large to sum, never 0; too small for one: 0.
        {"1e400", true, 0, std::nullopt, std::nullopt},
        {"-1e400", true, 0, std::nullopt, std::nullopt},
        {kFourHundredNines.c_str(), true, 0, std::nullopt, std::nullopt},
        {"1e-400", true, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(money::holdsNumber(c.text), c.holdsNumber);
        EXPECT_EQ(money::cents(c.text), c.sortKey);
        EXPECT_EQ(money::exactCents(c.text), c.stored);
        EXPECT_EQ(money::typedCents(c.text), c.typed);
    }
    EXPECT_EQ(money::typedAmount("1 1/2"), 1.0);
}

// The lesson price is typed too: the lessons a balance of $60 pays for.
TEST(MoneyTest, TheLessonPriceIsTheNumberAtItsStart)
{
    const struct {
        const char *price;
        const char *lessons;
    } cases[] = {
        {"30", "2"},
        {"$1,200", "0.05"},
        {"1 1/2", "60"},
        {"20 a lesson", "3"},
        {"", ""},
        {"free", ""},
        {"1e400", ""}, // past any double: no price to count by
    };
    for (const auto &c : cases)
        EXPECT_EQ(ledger::lessonsText(6000, c.price), c.lessons) << c.price;
}

// Steps of add (+) or subtract (-), and what the sum is after the last.
TEST(MoneyTest, ASumOnceOverflowedStaysSoWhateverFollows)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    const struct {
        const char *name;
        std::vector<std::pair<char, qint64>> steps;
        bool overflowed;
        qint64 cents; // when not overflowed
    } cases[] = {
        {"up to the most and back", {{'+', most}, {'+', -most}}, false, 0},
        {"down to the least", {{'+', least}, {'-', 0}}, false, least},
        {"one past the most", {{'+', most}, {'+', 1}}, true, 0},
        // The steps after the one past the limit would land in range from a
        // wrapped sum: a sum that forgot would pass it off as a figure.
        {"past the most, then a negative amount", {{'+', most}, {'+', most}, {'+', -5}}, true, 0},
        {"past the most, then some taken away", {{'+', most}, {'+', most}, {'-', 1}}, true, 0},
        {"past the least, then a positive amount", {{'+', least}, {'+', least}, {'+', 1}}, true, 0},
        {"the least taken away, then more added", {{'-', least}, {'+', least}, {'+', 1}}, true, 0},
        {"past the least, then nothing", {{'-', 1}, {'+', least}, {'+', 0}, {'-', 0}}, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        money::Sum sum;
        for (const auto &[sign, cents] : c.steps)
            sign == '+' ? sum.add(cents) : sum.subtract(cents);
        EXPECT_EQ(sum.overflowed(), c.overflowed);
        if (!c.overflowed) {
            EXPECT_EQ(sum.cents(), c.cents);
        }
    }
}

TEST(MoneyTest, TotalsWithAndWithoutThousandsSeparators)
{
    const struct {
        qint64 cents;
        const char *grouped;
        const char *plain;
    } cases[] = {
        {0, "$.00", "$.00"},
        {50, "$.50", "$.50"},
        {123450, "$1,234.50", "$1234.50"},
        {100000000, "$1,000,000.00", "$1000000.00"},
        {-123450, "-$1,234.50", "-$1234.50"},
        {std::numeric_limits<qint64>::min(), "-$92,233,720,368,547,758.08", "-$92233720368547758.08"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(money::totalText(c.cents).toStdString(), c.grouped);
        EXPECT_EQ(money::totalText(c.cents, money::Grouping::Thousands).toStdString(), c.grouped);
        EXPECT_EQ(money::totalText(c.cents, money::Grouping::None).toStdString(), c.plain);
    }
}

} // namespace
} // namespace velmora::test
