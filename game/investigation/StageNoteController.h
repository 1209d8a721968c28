#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/StageNoteRecap.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace game {

class StageNoteItemReciever;
struct StageInfo;

// The stage-notes recap of the stage select: the notes of one story stage that were already
// answered, one page each, with the player's choice circled. It sits on its own full-screen
// object, whose canvas group keeps it invisible and lets taps through while it is closed.
// Nothing here is stored: the pages are built from the stored note statuses when it opens.
class StageNoteController : public engine::Component, public StageNoteRecap {
    ENGINE_COMPONENT(StageNoteController)

  public:
    int stageID = 0;
    engine::Handle<engine::Node> StageNoteItemPrefab;
    engine::Handle<engine::Node> StageNoteRoot;
    engine::Handle<engine::Node> Panel_PageCount;
    engine::Handle<engine::Button> Btn_CloseNote;
    // The correct option of the page being built.
    std::string Answer;
    engine::Handle<engine::Text> Txt_NowPage;
    engine::Handle<engine::Text> Txt_TotalPage;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    // The pages in note order.
    std::vector<engine::Handle<engine::Node>> StageNoteItem;
    int Chapter = 0;
    int NoteStartID = 0;
    int NoteEndID = 0;
    int NoteCount = 0;
    engine::Handle<engine::Node> Item;
    engine::Handle<StageNoteItemReciever> SNIR;
    engine::Handle<engine::Button> Btn_NextNote;
    engine::Handle<engine::Button> Btn_LastNote;
    int nowPage = 0;

    StageNoteStatus CheckStageNote(int mID) override;
    void ShowStageNote(int mID) override;
    bool isShowing() const override { return showing_; }
    void CloseStageNote() override;
    void InitStageNote(int mID);
    // Builds the page of row noteID (0-based) of the chapter's notes.
    void InstantiateStageNoteItem(int chapter, int noteID);
    void NextNoteButton();
    void LastNoteButton();

  protected:
    void onCreate() override;

  private:
    // The story stage with that id; null (and logged) for an unknown id. A case presentation
    // asks no notes of its own, so it has none to show either.
    static const StageInfo* storyStage(int mID);
    void fadedIn();
    void destroyPages();
    void turnPage(int from, int to);
    engine::CanvasGroup* pageGroup(int page) const;
    engine::CanvasGroup* pageCountGroup() const;

    bool showing_ = false;
};

}  // namespace game
