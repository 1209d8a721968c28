/*
 * Plays the game with random taps for a few thousand frames, then pins down the rules that such a
 * run is held to. The legal chapter and stage moves are checked as plain from/to tables, with no
 * store involved. The store tests write through PlayerPrefHelper and let an Invariants object read
 * the result back. That object compares with what it saw in its previous check, so the order of
 * writes and checks matters.
 */
#include "app/playthrough/Soak.h"

#include <gtest/gtest.h>

#include "app/playthrough/Invariants.h"
#include "engine/core/Log.h"
#include "game/data/PlayerPrefHelper.h"
#include "tests/game/shell/StoreFixture.h"

namespace playthrough {
namespace {

using game::ChapterStatus;
using game::StageStatus;
using P = game::PlayerPrefHelper;

TEST(Soak, AFewThousandFramesOfRandomTapsKeepEveryInvariant) {
    engine::Log::setStderrEnabled(false);
    SoakOptions options;
    options.frames = 4000;
    options.seed = 3;
    options.content = CASEBOOK_CONTENT_DIR;
    const SoakResult result = soak(options);
    EXPECT_TRUE(result.ok) << result.failure;
    EXPECT_EQ(result.frames, 4000);
    // Lower bounds, because a run that tapped nothing or sat on one screen could still finish its
    // 4000 frames without a failure. These ask for real activity.
    EXPECT_GT(result.taps, 300);
    EXPECT_GT(result.screenChanges, 10);
    EXPECT_GT(result.rssEndKb, 0);
}

TEST(Invariants, ChapterStatusesMoveOnlyForward) {
    using C = ChapterStatus;
    struct Case {
        C from;
        C to;
        bool allowed;
    };
    // Playing may skip Done and go straight to Complete, and Done to Done counts as no move. Lock
    // can't skip Playing, so both Lock to Done and Lock to Complete are refused.
    const Case cases[] = {
        {C::Lock, C::Playing, true},     {C::Playing, C::Done, true},
        {C::Playing, C::Complete, true}, {C::Done, C::Complete, true},
        {C::Done, C::Done, true},        {C::Lock, C::Done, false},
        {C::Complete, C::Done, false},   {C::Done, C::Playing, false},
        {C::Playing, C::Lock, false},    {C::Lock, C::Complete, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invariants::chapterMayMove(c.from, c.to), c.allowed)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
    using S = StageStatus;
    // Stages allow one step back that chapters don't: Done may return to Reading. Done to Playable
    // is still refused.
    const struct {
        S from, to;
        bool allowed;
    } stageCases[] = {
        {S::Lock, S::Playable, true},  {S::Playable, S::Reading, true},
        {S::Reading, S::Done, true},   {S::Done, S::Reading, true},
        {S::Done, S::Done, true},      {S::Reading, S::Lock, false},
        {S::Done, S::Playable, false}, {S::Reading, S::Playable, false},
    };
    for (const auto& c : stageCases)
        EXPECT_EQ(Invariants::stageMayMove(c.from, c.to), c.allowed)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
}

class InvariantsOnStore : public game::test::StoreFixture {};

TEST_F(InvariantsOnStore, NegativeCountsAndBackwardMovesAreCaught) {
    engine::World world;
    Invariants invariants;
    P::SetChapterStatus(1, ChapterStatus::Complete);
    // This passing check also gives the object its earlier status. The write of Done below is then
    // seen as Complete to Done, which the table above refuses.
    EXPECT_EQ(invariants.check(world), std::nullopt);
    P::SetChapterStatus(1, ChapterStatus::Done);
    EXPECT_NE(invariants.check(world), std::nullopt);

    // A new object has not seen Complete, so the chapter now at Done doesn't get in the way of the
    // complaint about tickets.
    Invariants fresh;
    P::SetTickets(-1);
    const auto tickets = fresh.check(world);
    ASSERT_TRUE(tickets.has_value());
    EXPECT_NE(tickets->find("tickets"), std::string::npos);
    // Back to a legal count, so that the negative coins are what the next check has to find.
    P::SetTickets(0);
    P::SetGameCoin(-3);
    EXPECT_NE(fresh.check(world), std::nullopt);
}

}  // namespace
}  // namespace playthrough
