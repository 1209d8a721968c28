#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/DialogueController.h"
#include "engine/core/Node.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "app/playthrough/StageReader.h"
#include "tests/game/shell/GameFixture.h"

namespace game::test {
namespace {

using P = PlayerPrefHelper;
using playthrough::StageReader;

constexpr const char* kIconButtons = "Canvas/Dialogue UI/Icon Menu Panel/Response Buttons";
constexpr const char* kBagSlot = "Canvas/ToolBag/Tool_Bag/Panel_BagItem/Slot0/";
constexpr const char* kUseTool = "Canvas/PopCanvas/Panel_UseTool/Card/Button_Tool_Use";

// The choice hint bought and packed, used at stage 1-1's first menu as a player would: open
// the bag, tap the tool, use it. The stories put icons on their choices, so this is the icon
// menu, and the mark must land on the choice the conversation names as the best one.
class ChoiceHintInAStory : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        P::SetNowBag(3);
        P::SetToolBagStatus(0, ToolBagStatus::Equiped);
        P::SetToolBag(0, 1);
    }

    // The buttons of the menu on screen whose hint marker shows, by position.
    std::vector<int> markedChoices() const {
        std::vector<int> marked;
        const engine::Node* buttons = harness->node(kIconButtons);
        int position = 0;
        for (const auto& button : buttons->children()) {
            if (!button->activeInHierarchy())
                continue;
            const engine::Node* marker = button->find("Ori_Image");
            if (marker && marker->activeInHierarchy())
                marked.push_back(position);
            ++position;
        }
        return marked;
    }

    // Plays the hint at the first menu; then takes the marked choice.
    int useHintAndChoose(int /*count*/) {
        if (used_)
            return 0;
        used_ = true;
        bestSelect_ =
            static_cast<int>(dialogue::DialogueController::instance()->state().asInt("BestSelect"));
        EXPECT_TRUE(markedChoices().empty()) << "no mark before the tool";
        EXPECT_TRUE(harness->tap("Canvas/ToolBag/Tool_Button"));
        harness->seconds(0.5f);
        EXPECT_TRUE(harness->tap(std::string(kBagSlot) + "Image_Tool_BagItem"));
        harness->seconds(0.3f);
        EXPECT_TRUE(harness->tap(kUseTool));
        harness->seconds(0.3f);
        EXPECT_EQ(P::GetToolBagStatus(0), ToolBagStatus::Empty) << "a menu is its moment";
        EXPECT_TRUE(harness->tap("Canvas/ToolBag/Tool_Button"));
        harness->seconds(0.8f);
        marked_ = markedChoices();
        return marked_.empty() ? 0 : marked_.front();
    }

    bool used_ = false;
    int bestSelect_ = -1;
    std::vector<int> marked_;
};

TEST_F(ChoiceHintInAStory, MarksTheBestChoiceOfAnIconMenuAndIsUsedUp) {
    open("stage1-1");
    harness->seconds(4.5f);
    StageReader reader(
        *harness, [this](int count) { return useHintAndChoose(count); },
        [](int note) { return EvidenceController::CaseFor(1)[note - 1].Answer; });
    ASSERT_TRUE(reader.playToReward(15 * 60)) << reader.stuck;
    ASSERT_TRUE(used_) << "the stage has a menu";
    EXPECT_EQ(marked_, std::vector<int>{bestSelect_});
    EXPECT_EQ(P::GetToolBagStatus(0), ToolBagStatus::Empty);
    EXPECT_EQ(P::GetExp(), 5);
}

}  // namespace
}  // namespace game::test
