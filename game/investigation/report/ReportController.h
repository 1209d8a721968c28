#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"
#include "game/data/EvidenceRetryTarget.h"
#include "game/data/PresentationStarter.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
class PagingScrollView;
}  // namespace engine

namespace game {

class ReportContent;
class ReportPresentation;
class ReportQuest;

// The case report of a chapter's fourth stage. The "P" curtain opens it; the player answers
// one question per evidence item with a card from the carousel (one card per answered note,
// showing the answer given) or skips it; a review then shows every item as established or
// not. Every question right solves the case: the success panel, 12 coins the first time, the
// chapter Complete and the next one Playing. Anything less leaves the chapter Done. Either way
// the report fades out and the conversation "End" wraps the case up.
//
// Question i (child i of QuestTextRoot) is the quest "report00" + (i + 1) and belongs to review
// item i (child i of PresentationRoot), which shows evidence item i of the chapter. Found by
// name: "ReportCanvas", "CharaterCanvas", "AnswerPanel", "PresentationPanel", "SuccessPanel_R"
// and the carousel "AnswerScrollView", whose child 0 holds the cards.
class ReportController : public engine::Component,
                         public PresentationStarter,
                         public EvidenceRetryTarget {
    ENGINE_COMPONENT(ReportController)

  public:
    static engine::SingleInstance<ReportController> instance;

    static constexpr const char* kPresentationConversation = "Presentation";
    static constexpr const char* kEndConversation = "End";
    // True while "Presentation" reacts to a skipped question, false for a submitted card: the
    // conversation can then tell a skip from a wrong card, which "Presentation" cannot.
    static constexpr const char* kSkippedVariable = "ReportSkipped";
    static constexpr int kSolvedCoins = 12;

    // "note" + chapter + "-" + n and "report00" + question (from 1).
    static std::string noteQuestName(int chapter, int note);
    static std::string reportQuestName(int question);

    engine::Handle<engine::Node> CharacterCanvas_;
    engine::Handle<engine::Node> ReportCanvas_;
    engine::Handle<engine::Button> Button_Submit;
    engine::Handle<engine::CanvasGroup> ReportCanvas_CG;
    engine::Handle<engine::CanvasGroup> AnswerPanel_CG;
    engine::Handle<engine::CanvasGroup> PresentationPanel_CG;
    engine::Handle<engine::CanvasGroup> SuccessPanel_CG;
    int QuestNum = 0;
    int NowChooseNum = 0;
    int ProofCount = 0;
    engine::Handle<engine::Node> QuestTextRoot;
    engine::Handle<engine::Node> ReportRoot;
    engine::Handle<engine::Node> PresentationRoot;
    engine::Handle<engine::Node> AnswerScrollView;
    engine::Handle<engine::Node> RemoveContentRoot;
    std::vector<engine::Handle<ReportQuest>> reportQuests_;
    std::vector<engine::Handle<ReportContent>> reportContents_;
    std::vector<engine::Handle<ReportPresentation>> reportPresentations_;
    engine::Handle<engine::Button> backArrow;
    engine::Handle<engine::Button> nextArrow;
    std::string noteName;
    bool isPresentationReady = false;
    int contentCount = 0;
    int completeCount = 0;

    void DoPresentation() override;
    void DoLu();
    void submitButotnClick();
    void skipButotnClick();
    void ReportTool() override;
    void CompletePresentation();
    void ClosePresentation();
    void ReRect();
    // Moves a card into the carousel as its last card.
    void Add(ReportContent* content);
    static void RemoveAt(std::vector<engine::Handle<ReportContent>>& arr, int index);

    // Starts a conversation of the report's set with the stage's conversant.
    void startConversation(const std::string& title);

  protected:
    void onCreate() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    engine::Sequence BeforePresentation();
    engine::PagingScrollView* carousel() const;
    engine::Node* cardHolder() const;
    int chapter() const;
    void findCanvases();
    void restoreNoteQuests(int chapter);
    void setUpCards();
    void rebuildCards();
    void showQuestion(int index, bool shown);
    void nextQuestion();
    void parkSubmitted(engine::Handle<ReportContent> card);
    void fillReviewItem(int index, int chapter);
    void showSuccessPanel();
    void finishSolved();
    void finishUnsolved();
    bool pageOfCard(int note);
    bool bringBackParked(int note);

    bool reviewShown_ = false;
    bool closing_ = false;
};

}  // namespace game
