#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/PointerSystem.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/PopCanvasController.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr const char* kSubtitle =
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/PC Subtitle Panel/Subtitle Text";
constexpr const char* kContinue =
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/PC Subtitle Panel/Continue Button";

constexpr const char* kStartOver = "Canvas/Dialogue UI/Resume Offer/Dialog/Card/Left";

// The first stage from content/, opened afresh for each case with its opening line up and read.
class CoversTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        P::SetChapterStatus(1, ChapterStatus::Playing);
    }
    void openFirstStage() {
        open("stage1-1");
        harness->seconds(1);
        // A later visit is offered the point the last one left off at: it starts over.
        if (active(kStartOver))
            harness->tap(kStartOver);
        harness->seconds(6);
    }
};

// While something covers the whole screen, a tap on the conversation under it lands on the
// cover: the line the player cannot see stays where it was.
TEST_F(CoversTest, NothingUnderACoverTakesATap) {
    struct Case {
        const char* cover;
        std::function<void(PopCanvasController&)> raise;
        float settle;  // seconds until the cover is fully up
    };
    const Case cases[] = {
        {"the success curtain", [](PopCanvasController& p) { p.transitionAnim("S"); }, 1.5f},
        {"the failure curtain", [](PopCanvasController& p) { p.transitionAnim("F"); }, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        openFirstStage();
        const std::string line = text(kSubtitle);
        ASSERT_FALSE(line.empty());
        c.raise(*PopCanvasController::instance.get());
        harness->seconds(c.settle);
        const auto* pointer = world->findSystem<engine::PointerSystem>();
        const engine::Node* hit =
            pointer->hitTest(engine::PointerSystem::centreOf(*node(kContinue)));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->path().find("Panel_Transition") != std::string::npos) << hit->path();
        harness->tap(kContinue);
        harness->seconds(0.5f);
        EXPECT_EQ(text(kSubtitle), line);
    }
}

}  // namespace
}  // namespace game
