/*
 * Feeds typed texts to parseWholeNumber and compares the optional it returns, so that a refused
 * text stays distinct from a typed 0.
 */
#include "game/devpanel/WholeNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

struct Case {
    std::string typed;
    std::optional<int> number;
};

// One sign and surrounding spaces are accepted, inner spaces are not. 2147483647 is the last
// number taken; one more gives no value instead of wrapping.
TEST(WholeNumberTest, OnlyWholeNumbersWithinThirtyTwoBitsAreNumbers) {
    const Case cases[] = {
        {"12", 12},
        {"0", 0},
        {"-3", -3},
        {"+7", 7},
        {"  42 ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"１２", std::nullopt},  // full-width digits from a phone keyboard are not accepted
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseWholeNumber(c.typed), c.number) << "typed '" << c.typed << "'";
}

}  // namespace
}  // namespace game
