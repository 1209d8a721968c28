/*
 * Checks that a portrait takes the size of its picture as lines are shown, and that a wide NPC
 * portrait moves left of its place in the layout. The tests load the screen, start the same
 * conversation and compare the portrait node with the sizing component's fields. Shifts are
 * measured from an x read before the start, because the first line already moves the portrait.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/play/bridge/SetNativeSizeOnLine.h"
#include "tests/game/play/bridge/BridgeFixture.h"

namespace game::test {
namespace {

class PortraitSizing : public BridgeTest {
  protected:
    SetNativeSizeOnLine& sizing() {
        return *world.findByPath("Stage/Rookie")->getComponent<SetNativeSizeOnLine>();
    }
    engine::Node& npcPortrait() { return *ui().npcSubtitle->portraitImage->node(); }
    engine::Node& pcPortrait() { return *ui().pcSubtitle->portraitImage->node(); }
};

// The "Portraits" conversation, line by line: the NPC portrait's size and how far left of its
// place in the layout it stands after each line.
TEST_F(PortraitSizing, AWideNpcPortraitShiftsLeftUntilANarrowOneBringsItBack) {
    load();
    const float homeX = npcPortrait().localPosition().x;
    const float pcHomeX = pcPortrait().localPosition().x;
    struct Line {
        const char* speaker;
        float npcWidth;
        float npcShift;
        bool shifted;
    };
    // A 600 px picture shifts by (600 - 389) * 0.5 = 105.5, and a 400 px one returns to the
    // layout's place. The second 600 px line shifts by the same amount again, not further. At
    // exactly 500 px neither move happens, so the earlier shift stays.
    const Line lines[] = {
        {"manager 600 px", 600, 105.5f, true},
        {"witness 400 px", 400, 0, false},
        {"manager 600 px again", 600, 105.5f, true},
        {"clerk exactly 500 px: no move", 500, 105.5f, true},
        {"the player's 600 px: sized, never moved", 500, 105.5f, true},
        {"passer-by without a portrait", 500, 105.5f, true},
        {"witness 400 px", 400, 0, false},
    };
    start("Portraits");
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const Line& line = lines[i];
        EXPECT_FLOAT_EQ(npcPortrait().size().x, line.npcWidth) << line.speaker;
        EXPECT_FLOAT_EQ(npcPortrait().size().y, 480) << line.speaker;
        EXPECT_FLOAT_EQ(homeX - npcPortrait().localPosition().x, line.npcShift) << line.speaker;
        EXPECT_EQ(sizing().isSubNPC, line.shifted) << line.speaker;
        if (i + 1 < std::size(lines))
            next();
    }
    EXPECT_FLOAT_EQ(pcPortrait().size().x, 600);
    EXPECT_FLOAT_EQ(pcPortrait().localPosition().x, pcHomeX);
    // sub keeps the last shift even after the portrait has gone back, so isSubNPC is what tells
    // whether a shift is in force.
    EXPECT_FLOAT_EQ(sizing().sub, 105.5f);
    EXPECT_FLOAT_EQ(sizing().width, 400);
}

TEST_F(PortraitSizing, TheCanvasScalerReferenceScalesThePictureAndTheShift) {
    load();
    engine::Node* root = world.findByName("Dialogue UI");
    // A reference of 200 doubles the picture, from 600 x 480 to 1200 x 960.
    root->addComponent<engine::CanvasScaler>()->referencePixelsPerUnit = 200;
    const float homeX = npcPortrait().localPosition().x;
    start("Portraits");
    EXPECT_FLOAT_EQ(sizing().canvasPPU, 200);
    EXPECT_FLOAT_EQ(npcPortrait().size().x, 1200);
    EXPECT_FLOAT_EQ(npcPortrait().size().y, 960);
    EXPECT_FLOAT_EQ(sizing().width, 600);  // the picture's own pixels, unscaled
    // The shift comes from the scaled width, giving 405.5, and is not the unscaled 105.5 doubled.
    EXPECT_FLOAT_EQ(homeX - npcPortrait().localPosition().x, (1200 - 389) * 0.5f);
}

TEST_F(PortraitSizing, WithoutAScalerThePictureKeepsItsPixelSize) {
    load();
    start("Portraits");
    // Without a scaler the field reads -1, which is not applied as a factor: 600 px stays 600.
    EXPECT_FLOAT_EQ(sizing().canvasPPU, -1);
    EXPECT_FLOAT_EQ(npcPortrait().size().x, 600);
}

TEST_F(PortraitSizing, WithoutTheStandardInterfaceNothingIsSized) {
    load();
    const engine::Vec2 layoutSize = npcPortrait().size();
    world.findByName("Dialogue UI")->setActive(false);
    start("Portraits");
    EXPECT_FALSE(sizing().ui);
    world.findByName("Dialogue UI", true)->setActive(true);
    next();
    // The interface is back, yet this line is not sized either: its return in the middle of a
    // conversation is not enough.
    EXPECT_EQ(npcPortrait().size(), layoutSize);
    EXPECT_FALSE(sizing().isSubNPC);
}

}  // namespace
}  // namespace game::test
