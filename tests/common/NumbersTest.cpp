// Whole numbers written as text: rounding, and values that are no whole number of 64 bits.
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora::test {
namespace {

TEST(NumbersTest, WholeNumberTextRoundsAndGivesNothingForWhatIsNoWholeNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {41, "41"},
        {2.5, "3"}, // halves away from zero
        {-2.5, "-3"},
        {2.4999, "2"},
        {-7, "-7"},
        {9007199254740993.0, "9007199254740992"}, // the nearest double is what is written
        {9223372036854774784.0, "9223372036854774784"}, // the largest double below 2^63
        {-9223372036854775808.0, "-9223372036854775808"}, // -2^63 is a 64-bit number
        {9223372036854775808.0, ""}, // 2^63 is not
        {1e19, ""},
        {1e300, ""},
        {-1e19, ""},
        {-9223372036854777856.0, ""}, // the next double below -2^63
        {inf, ""},
        {-inf, ""},
        {std::nan(""), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(wholeNumberText(c.value).toStdString(), c.text);
    }
}

} // namespace
} // namespace velmora::test
