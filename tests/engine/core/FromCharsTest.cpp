/*
 * Runs the same texts through std::from_chars and the engine's own reader and compares error code,
 * end position and value, with std::from_chars as the reference.
 */
#include "engine/core/FromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

// The C library's reading must agree with std::from_chars on every form the game's files
// and settings may hold, so a build on an older C++ library reads the same numbers.
TEST(FromChars, TheCLibraryReadsFloatingPointNumbersAsTheStandardLibraryDoes) {
    // Many forms are ones strtod treats differently: it skips the space in " 1", accepts "+1" and
    // reads "0x10" as 16, whereas std::from_chars refuses the first two and stops after the 0 of
    // the third.
    const std::string_view cases[] = {
        "0",      "1",    "-1",     "1.5", "-0.25", ".5",       "5.",       "1e3",         "1E-3",
        "2.5e+2", "12px", "3.0 4",  "1e",  "1e+",   "-",        "",         "+1",          " 1",
        "abc",    "0x10", "-0x1p3", "inf", "-INF",  "infinity", "nan",      "1e999",       "-1e999",
        "1e-999", "007",  "1.2.3",  "--1", ".",     "e5",       "0.000001", "123456789012"};
    for (const std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        double standard = 42;
        double viaC = 42;
        const auto expected = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto got =
            engine::floatingPointFromChars(text.data(), text.data() + text.size(), viaC);
        EXPECT_EQ(got.ec, expected.ec);
        // For a number out of range only the error code is compared, not the position or the
        // value.
        if (expected.ec == std::errc()) {
            EXPECT_EQ(got.ptr, expected.ptr);
            // NaN is unequal to itself, so it needs its own check.
            if (std::isnan(standard))
                EXPECT_TRUE(std::isnan(viaC));
            else
                EXPECT_EQ(viaC, standard);
        } else if (expected.ec == std::errc::invalid_argument) {
            EXPECT_EQ(got.ptr, expected.ptr);
            EXPECT_EQ(viaC, 42) << "a failed read leaves the number as it was";
        }
    }
}

TEST(FromChars, FloatsReadTheirOwnRangeThroughTheCLibrary) {
    float value = 7;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the limit applied must be
    // that of the argument's type.
    const std::string_view big = "1e39";
    EXPECT_EQ(engine::floatingPointFromChars(big.data(), big.data() + big.size(), value).ec,
              std::errc::result_out_of_range);
    EXPECT_EQ(value, 7);
    const std::string_view fine = "0.1";
    EXPECT_EQ(engine::floatingPointFromChars(fine.data(), fine.data() + fine.size(), value).ec,
              std::errc());
    EXPECT_EQ(value, 0.1f);
}

}  // namespace
