#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/CatalogueShape.h"
#include "game/data/Chapter.h"
#include "game/data/StageInfo.h"
#include "game/economy/GainIconHost.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace dialogue {
class DialogueController;
}

namespace game {

class StageVisitComponent;

// The stage-select screen "000_LevelScene": the chapter list with its stage buttons (page 1)
// and the start page of the chosen stage, which takes the tickets and loads the stage.
//
// Close stack: CloseOBJ_First holds the start page (or the evidence book), CloseOBJ_Second a
// popup over it. The back key closes the top one; with nothing open it leads to the main
// screen.
class LevelController : public engine::Component, public GainIconHost {
    ENGINE_COMPONENT(LevelController)

  public:
    static const std::array<Chapter, CatalogueShape::kChapterCount>& ChapterArray();
    static const std::array<StageInfo, CatalogueShape::kStageCount>& StageInfoArray();

    static engine::SingleInstance<LevelController> instance;

    // Its first child is the content that slides in and out.
    engine::Handle<engine::Node> Panel_StartStage;
    engine::Handle<engine::Node> Panel_CoinNotEnough;
    engine::Handle<engine::Text> Text_MyTickets;
    int mTickets = 0;
    engine::Handle<engine::Node> Page1;
    engine::Handle<engine::Text> Text_ChapterName;
    engine::Handle<engine::Text> Text_StageNum;
    engine::Handle<engine::Text> Text_StageIntro;
    engine::Handle<engine::Text> Text_Tickets;
    engine::Handle<engine::Image> chapterTitleBG;
    engine::Handle<engine::Image> stageNumBG;
    std::vector<std::string> chapterTitlePic;
    std::vector<std::string> stageNumBGPic;
    engine::Handle<engine::Button> Button_Play;
    engine::Handle<engine::Button> Button_Note;
    engine::Handle<engine::Button> Button_Back;
    // The dialogue controller and the in-stage controller left over from a stage, found and
    // destroyed when the screen starts.
    engine::Handle<dialogue::DialogueController> DMC;
    engine::Handle<StageVisitComponent> GC;
    engine::Handle<engine::Node> CloseOBJ_First;
    engine::Handle<engine::Node> Image_Prensentation;
    engine::Handle<engine::Node> CloseOBJ_Second;
    bool isPage2 = false;
    int chapter_LC = 0;
    int stage_LC = 0;
    int readingTickets_LC = 0;

    void PlayThisStage(int stageID, int chapter, int stage, int readingTickets);
    // Binds Play by the count of the moment: enough tickets load the stage, too few show the
    // not-enough-tickets popup.
    void checkTicketEnoughOrNot(int NowTickets, int StageNeedTicket);
    void LoadStage(int chapter, int StageNum, int tickets);
    void BackButton();
    void GoToMain();
    void cleanCloseOBJ();
    void LoadNote(int stageID, int tickets);

    // The free ticket: the popup asks for it, the advert manager shows a rewarded video and
    // reports it watched, which grants the ticket and binds Play again.
    void OnGetOneFreeTicket();
    void Play_RewardedVideo();
    void Instance_RewardedVideoLoaded();
    void Instance_RewardedVideoReceivedReward();

    // Won tickets fly in the element of this screen named "PopCanvas"; coins have no place here.
    engine::Node* gainIconParent(GainKind kind) const override;

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override;

  private:
    void destroyLeftoversOfAStage();
    void showTickets();
    void fillStartPage(int stageID, int chapter, int readingTickets);
    void bindNoteButton(int stageID, bool presentation);
    engine::Node* startPageContent() const;
    void slideToStartPage();
    void slideBack();
    void backKey();
    void subscribeToFreeTickets();
    void showNotEnoughTickets();
    void popupHidden();

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
