#pragma once

#include <string>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/ChoiceHintTarget.h"
#include "game/data/ReportDialogueLayout.h"
#include "game/data/StageVisitComponent.h"
#include "game/play/ReportDialogueLook.h"
#include "game/play/bridge/ChoiceHost.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace dialogue {
class TypewriterEffect;
}

namespace game {

// The in-stage controller: one lives beside the dialogue engine from the first stage screen
// on and is carried from stage screen to stage screen, until the stage select or the tool
// screen destroys it. Every frame it finds the current screen's coin counter and dialogue
// pieces that it has not found yet; it offers the conversations the choice coins, the
// typewriter speed and the screen shake.
class GameController : public StageVisitComponent,
                       public ChoiceHost,
                       public ChoiceHintTarget,
                       public ReportDialogueLayout {
    ENGINE_COMPONENT(GameController)

  public:
    static engine::SingleInstance<GameController> instance;

    // The layout name of the dialogue interface's root, and the node below which the
    // subtitle panels sit.
    static constexpr const char* kDialogueRoot = "Dialogue UI";
    static constexpr const char* kDialoguePanel = "Dialogue Panel";
    static constexpr const char* kBackground = "image_Background";

    engine::Handle<engine::Node> Panel_GameCoin;
    engine::Handle<dialogue::TypewriterEffect> PC_typewriterEffect;
    engine::Handle<engine::Button> PC_Ctn;
    engine::Handle<dialogue::TypewriterEffect> NPC_typewriterEffect;
    engine::Handle<engine::Button> NPC_Ctn;
    engine::Handle<engine::Text> CoinTxt;
    int NowCoin = 0;
    engine::Handle<engine::Node> AlertPanel;
    engine::Handle<engine::Node> DialogueSpacePanel;
    std::string but = "Tips";
    engine::Handle<engine::Node> BG_Image;

    void AddCoin(int coin) override;
    // Pays the coins of a dialogue choice, once per stage and choice code.
    void saveSelectionState(const std::string& selectionCode, int addCoin);
    // Marks the best response, as the variable "BestSelect" names it.
    void UseSelectionTool() override;
    // 1: the other characters' typewriter, 0: the player's; any other value changes nothing.
    void ChangeSubSpeed(int character, float speed);
    void ShakeScreeen();
    void enterReportLayout() override;
    void leaveReportLayout() override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override;

  private:
    void findCoinCounter();
    void findDialoguePieces();
    void findSubtitle(std::size_t panelIndex,
                      engine::Handle<dialogue::TypewriterEffect>& typewriter,
                      engine::Handle<engine::Button>& continueButton);
    void markHint(const engine::Handle<MyResponseButton>& button);

    dialogue::ScriptOffers offers_;
    ReportDialogueLook reportLook_;
};

}  // namespace game
