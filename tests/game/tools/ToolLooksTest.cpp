/*
 * Pins down, as tables, the rules that turn the status of a tool or a bag slot into what the
 * screen shows and offers. The functions under test take plain values and return plain values, so
 * one row is a complete case, and a single TEST_P per table compares the result with the row's
 * expected value. The fixtures hold no state and the rows do not depend on one another, so a new
 * case is a new row, not new test code.
 */
#include <gtest/gtest.h>

#include "game/tools/BagSlotLook.h"
#include "game/tools/ToolShopLooks.h"

namespace game {
namespace {

struct UnlockCase {
    ToolItemStatus stored;
    int level;
    int levelLock;
    ToolItemStatus expected;
};

// Empty on purpose: the class gives the table its row type and the suite name that TEST_P and the
// instantiation must share.
class UnlockRule : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockRule, RaisesALockedToolAtItsLevelAndNeverLowersOne) {
    const UnlockCase& c = GetParam();
    EXPECT_EQ(statusWhenListFilled(c.stored, c.level, c.levelLock), c.expected);
}

// Reaching levelLock is enough, it need not be passed: level 1 with lock 1 raises the tool, level
// 1 with lock 2 does not. A locked tool becomes Unlockable here, not Unlock.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockRule,
    ::testing::Values(UnlockCase{ToolItemStatus::Lock, 1, 1, ToolItemStatus::Unlockable},
                      UnlockCase{ToolItemStatus::Lock, 1, 2, ToolItemStatus::Lock},
                      UnlockCase{ToolItemStatus::Lock, 3, 2, ToolItemStatus::Unlockable},
                      // Once unlockable or unlocked, a lower level changes nothing.
                      UnlockCase{ToolItemStatus::Unlockable, 1, 2, ToolItemStatus::Unlockable},
                      UnlockCase{ToolItemStatus::Unlock, 0, 2, ToolItemStatus::Unlock}));

// For an unlocked tool the stock picks the face: 0 shows Buy and 2 shows Equip, while the action
// is Equip in both rows.
struct ItemCase {
    ToolItemStatus status;
    int count;
    ItemLook expected;
};

class ItemLooks : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemLooks, FollowTheStatusAndTheStock) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(itemLookFor(c.status, c.count), c.expected);
}

// The inner braces fill ItemLook by position, so swapping two of its bool members would still
// compile and silently change what these rows say.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemLooks,
    ::testing::Values(
        ItemCase{ToolItemStatus::Unlock, 0, {false, true, ItemFace::Buy, ItemAction::Equip}},
        ItemCase{ToolItemStatus::Unlock, 2, {false, true, ItemFace::Equip, ItemAction::Equip}},
        ItemCase{
            ToolItemStatus::Unlockable, 0, {true, true, ItemFace::Unlock, ItemAction::OpenDetails}},
        ItemCase{ToolItemStatus::Lock, 0, {true, false, ItemFace::Unlock, ItemAction::None}}));

struct DetailCase {
    ToolItemStatus status;
    DetailForm expected;
};

class DetailForms : public ::testing::TestWithParam<DetailCase> {};

TEST_P(DetailForms, ShowOnlyTheButtonThatCanBeUsed) {
    EXPECT_EQ(detailFormFor(GetParam().status), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DetailForms,
    ::testing::Values(DetailCase{ToolItemStatus::Unlock, {false, false, true, false, true}},
                      DetailCase{ToolItemStatus::Unlockable, {false, true, false, true, false}},
                      // A locked tool shows its condition and price, but no usable button.
                      DetailCase{ToolItemStatus::Lock, {true, true, false, false, false}}));

struct SlotCase {
    ToolBagStatus status;
    GameTiming now;
    BagSlotLook expected;
};

class SlotLooks : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotLooks, OfferCancelOnTheToolScreenAndUseInAStage) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(bagSlotLookFor(c.status, c.now), c.expected);
}

// Of these rows only the equipped ones depend on the timing: None sets the fourth flag, Talking
// and Note set the fifth instead. Empty and locked slots look the same under both timings listed
// for them.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotLooks,
    ::testing::Values(
        SlotCase{ToolBagStatus::Equiped, GameTiming::None, {false, false, true, true, false}},
        SlotCase{ToolBagStatus::Equiped, GameTiming::Talking, {false, false, true, false, true}},
        SlotCase{ToolBagStatus::Equiped, GameTiming::Note, {false, false, true, false, true}},
        SlotCase{ToolBagStatus::Empty, GameTiming::None, {false, true, false, false, false}},
        SlotCase{ToolBagStatus::Empty, GameTiming::Select, {false, true, false, false, false}},
        SlotCase{ToolBagStatus::Lock, GameTiming::None, {true, false, false, false, false}},
        SlotCase{ToolBagStatus::Lock, GameTiming::Talking, {true, false, false, false, false}}));

}  // namespace
}  // namespace game
