// Amounts read two ways: as stored (what cannot be read counts as nothing)
// and as typed (what cannot be summed exactly is refused); and totals written
// with and without thousands separators.
#include "common/Money.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace velmora::test {
namespace {

TEST(MoneyTest, AStoredAmountPastAnyDoubleIsNothingWhereATypedOneIsTooLarge)
{
    const struct {
        const char *text;
        bool holdsNumber;
        qint64 stored;
        std::optional<qint64> typed;
    } cases[] = {
        {"$1,200.50", true, 120050, 120050},
        {" 7", true, 700, 700},
        {"12.5abc", true, 1250, 1250},
        {"", false, 0, 0},
        {"abc", false, 0, 0},
        {"-$2.50", true, -250, -250}, // a "$" goes wherever it stands
        {"1000000000000", true, 100000000000000, 100000000000000},
        {"1000000000000.01", true, 100000000000001, std::nullopt},
        {"-1000000000000.01", true, -100000000000001, std::nullopt},
        {"1e400", true, 0, std::nullopt},
        {"-1e400", true, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(money::holdsNumber(c.text), c.holdsNumber);
        EXPECT_EQ(money::cents(c.text), c.stored);
        EXPECT_EQ(money::typedCents(c.text), c.typed);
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
