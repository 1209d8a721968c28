#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/GameTiming.h"
#include "game/data/IllustrationItemType.h"
#include "game/data/PresentationStage.h"
#include "game/data/StageIdentity.h"
#include "game/data/ToolUsePanel.h"
#include "game/economy/GainIconHost.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
class VideoPlayer;
}  // namespace engine

namespace game {

// The popup layer of a stage screen. It takes the stage's identity from the screen's load
// component, covers the screen while it loads, and owns what appears over the conversation:
// the reward at the end, the card award, the tool-use panel, the no-proof panel, the video,
// the exit panel of the back key; then the next-stage or chapter-end panel that leads on,
// the free ticket when tickets are short, and the transition curtain.
//
// Close stack: CloseOBJ_First holds the open panel, CloseOBJ_Second one above it. The back
// key closes the top one; with nothing open it shows the exit panel.
class PopCanvasController : public engine::Component,
                            public StageIdentity,
                            public PresentationStage,
                            public GainIconHost,
                            public ToolUsePanel {
    ENGINE_COMPONENT(PopCanvasController)

  public:
    static engine::SingleInstance<PopCanvasController> instance;

    int StageID = 0;
    int chapter = 0;
    int stage = 0;
    engine::Handle<engine::Node> Panel_GetCard;
    engine::Handle<engine::Node> Panel_UseTool;
    engine::Handle<engine::Node> Panel_NoProof;
    engine::Handle<engine::Node> Panel_NextStage;
    engine::Handle<engine::CanvasGroup> Panel_PlayVideo;
    engine::Handle<engine::CanvasGroup> Panel_Loading;
    engine::Handle<engine::CanvasGroup> Panel_Reward;
    engine::Handle<engine::CanvasGroup> Panel_Transition;
    engine::Handle<engine::Node> Panel_Exit;
    engine::Handle<engine::Image> Image_Card_Item;
    engine::Handle<engine::Image> Image_Card_Type;
    engine::Handle<engine::Text> Text_Card_TypeName;
    engine::Handle<engine::Text> Text_Card_Name;
    engine::Handle<engine::Text> Text_Card_Inro;
    // Indexed by IllustrationItemType.
    std::vector<std::string> Image_CardType_Sprite;
    engine::Handle<engine::Image> Image_Tool_Item;
    engine::Handle<engine::Text> Text_Tool_Name;
    engine::Handle<engine::Text> Text_Tool_Inro;
    engine::Handle<engine::Image> Image_Tool_Timing;
    engine::Handle<engine::Text> Text_Tool_Timing;
    engine::Handle<engine::Button> Button_Tool_Use;
    engine::Handle<engine::Node> Image_Tool_WrongTiming;
    // Indexed by ToolUseTiming.
    std::vector<std::string> Image_Timing_Sprite;
    engine::Handle<engine::Text> Text_Reward_Count;
    engine::Handle<engine::Button> Button_GetReward;
    engine::Handle<engine::Text> Text_ChapterName;
    engine::Handle<engine::Image> Image_ChapterTitlePic;
    engine::Handle<engine::Image> stageNumBG;
    // One title plate per chapter, position chapter - 1.
    std::vector<std::string> ChapterTitlePics;
    // Number plates: position chapter - 1 for the next stage, position 3 on the chapter end.
    std::vector<std::string> stageNumBGPic;
    engine::Handle<engine::Text> Text_StageNum;
    engine::Handle<engine::Text> Text_StageIntro;
    engine::Handle<engine::Text> Text_Tickets;
    engine::Handle<engine::Button> Button_Start;
    engine::Handle<engine::Button> Button_Tool;
    engine::Handle<engine::Node> Panel_ReadingNext;
    engine::Handle<engine::Node> Panel_TNE;
    engine::Handle<engine::Node> Panel_ChapterEnd;
    engine::Handle<engine::Button> Button_ChapterEnd;
    engine::Handle<engine::Button> Button_ExitGame;
    engine::Handle<engine::Button> Button_BackGame;
    engine::Handle<engine::Text> Text_MyTickets;
    engine::Handle<engine::VideoPlayer> VideoPlayer;
    int mTickets = 0;
    int StageArrayID = 0;
    std::string NowLevelString;
    std::string NextLevelString;
    int EXP = 0;
    engine::Handle<engine::Node> CloseOBJ_First;
    engine::Handle<engine::Node> CloseOBJ_Second;
    // Curtain part k serves mode k: 0 "P", 1 "S", 2 "F".
    std::vector<engine::Handle<engine::Node>> transUP;
    std::vector<engine::Handle<engine::Node>> transDown;
    std::vector<engine::Handle<engine::Node>> transText;
    // Where coins and tickets won on this screen fly.
    engine::Handle<engine::Node> Panel_Gain;

    void GetReward();
    void DoneStage(int chapter_Save, int stage_Save);
    void GetCard(IllustrationItemType mType, int mID);
    // ToolUsePanel: opens the tool-use panel for bag slot mID at the moment mTiming. The tool
    // bag hands over what using the tool does; the panel decides whether it may be used now.
    void GetTool(GameTiming mTiming, int mID, UseAction useTool) override;
    void closeUseTool() override;
    void addExperience(int points) override;
    void NoProof() override;
    void PlayVideo();
    void cleanCloseOBJ();
    void GoToLevel();
    // A panel over the conversation joins the close stack, so the back key closes it as it
    // closes the other panels, and leaves it when it closes by itself.
    void joinCloseStack(const engine::Handle<engine::Node>& panel);
    void leaveCloseStack(const engine::Handle<engine::Node>& panel);

    // The way on after the reward (the second half of the stage screen).
    void NextLevelInit();
    void OnGetOneFreeTicket();
    void Play_RewardedVideo();
    void Instance_RewardedVideoLoaded();
    void Instance_RewardedVideoReceivedReward();
    void transitionAnim(const std::string& mode) override;
    void saveStageState() override;

    // StageIdentity.
    int stageId() const override { return StageID; }
    int chapterNumber() const override { return chapter; }
    int stageNumber() const override { return stage; }
    const std::string& levelString() const override { return NowLevelString; }

    engine::Node* gainIconParent(GainKind kind) const override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override;

  private:
    void subscribeToFreeTickets();
    void coverWhileLoading();
    void takeStageRow();
    void markChapterPlaying();
    void hideReward(bool firstClear);
    void showCard(IllustrationItemType mType, int mID);
    void backKey();
    void closeTop();
    void initChapterEnd();
    void initNextStory();
    void showTickets();
    void startNextStage();
    void startNextStageAfterVideo();
    void backToStageSelect();
    void endChapter();
    void bindStartForTickets(bool registerPopup);
    void showNotEnoughTickets(bool registerPopup);
    void reportFirstStart(int nextStage);
    void useStartTrigger();
    void startPresentation();
    void offerScriptFunctions();

    std::vector<engine::Subscription> subscriptions_;
    dialogue::ScriptOffers offers_;
};

}  // namespace game
