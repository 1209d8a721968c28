/*
 * Runs the case report as a chain of timed steps. DoPresentation restores the note quests, sets up
 * the cards and starts BeforePresentation, which gathers the question and review lists. Submitting
 * or skipping then moves QuestNum on until DoLu opens the review, and CompletePresentation leads
 * out through ClosePresentation. Results travel between the parts as quest states in the dialogue
 * system, so a state has to be set before the step that reads it. The steps also share
 * reportContents_, whose index has to match the carousel page, and the one-way flags reviewShown_
 * and closing_, which make the review and the closing happen once.
 */
#include "game/investigation/report/ReportController.h"

#include <algorithm>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/CatalogueShape.h"
#include "game/data/DirectKeys.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/PresentationStage.h"
#include "game/data/ProofController.h"
#include "game/data/ReportDialogueLayout.h"
#include "game/data/StageIdentity.h"
#include "game/economy/CoinPanelController.h"
#include "game/investigation/report/ReportContent.h"
#include "game/investigation/report/ReportPresentation.h"
#include "game/investigation/report/ReportQuest.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// Wait before BeforePresentation gathers its lists. DoPresentation finishes setting quest states
// within this second, so the first checkReportState already sees them.
constexpr float kGatherAfter = 1;
constexpr float kQuestionFadeSeconds = 0.5f;
constexpr float kCanvasInDelay = 1;
constexpr float kCanvasInSeconds = 0.8f;
constexpr float kCardOutSeconds = 1;
constexpr float kSubmitImageSeconds = 1;
constexpr float kAnswerOutSeconds = 1;
constexpr float kPanelSeconds = 0.5f;
// The closing fade starts after this delay, so the "End" conversation begins 2 + 0.8 = 2.8 seconds
// after ClosePresentation.
constexpr float kCloseDelay = 2;
constexpr float kCloseSeconds = 0.8f;

// Returns null when the node or its CanvasGroup is absent. The log entry is the only sign of it,
// so callers test the handle before working on the group directly.
engine::CanvasGroup* groupNamed(engine::World& world, const char* name) {
    engine::Node* found = world.findByName(name, true);
    auto* group = found ? found->getComponent<engine::CanvasGroup>() : nullptr;
    if (!group)
        engine::Log::error(std::string("ReportController: 找不到帶 CanvasGroup 的 '") + name + "'");
    return group;
}

void showGroup(engine::CanvasGroup* group, float seconds) {
    engine::fade(group, 1, seconds);
    engine::setLive(group, true);
}

// Looks at no more than count children and stops early when root has fewer. A child without the
// component is logged and left out, which moves later entries down: if child 1 lacks it, child 2
// lands at index 1. List index and child index therefore agree only while each child carries the
// component.
template <class T>
std::vector<engine::Handle<T>> firstChildrenWith(engine::Node* root, int count, const char* what) {
    std::vector<engine::Handle<T>> found;
    if (!root)
        return found;
    for (int i = 0; i < count && i < static_cast<int>(root->childCount()); ++i) {
        engine::Node* child = root->child(static_cast<std::size_t>(i));
        if (T* component = child->getComponent<T>())
            found.emplace_back(component);
        else
            engine::Log::error("ReportController: '" + child->path() + "' 沒有 " + what);
    }
    return found;
}

}  // namespace

engine::SingleInstance<ReportController> ReportController::instance;

const engine::ComponentType& ReportController::Type() {
    using C = ReportController;
    static const engine::ComponentType type =
        engine::describe<C>("ReportController")
            .field("Button_Submit", &C::Button_Submit, engine::required)
            .field("QuestTextRoot", &C::QuestTextRoot, engine::required)
            .field("ReportRoot", &C::ReportRoot, engine::required)
            .field("PresentationRoot", &C::PresentationRoot, engine::required)
            .field("RemoveContentRoot", &C::RemoveContentRoot, engine::required)
            .field("backArrow", &C::backArrow)
            .field("nextArrow", &C::nextArrow)
            .op("DoPresentation", &C::DoPresentation)
            .op("DoLu", &C::DoLu)
            .op("submitButotnClick", &C::submitButotnClick)
            .op("skipButotnClick", &C::skipButotnClick)
            .op("ReportTool", &C::ReportTool)
            .op("CompletePresentation", &C::CompletePresentation)
            .op("ClosePresentation", &C::ClosePresentation)
            .op("ReRect", &C::ReRect);
    return type;
}
ENGINE_REGISTER_COMPONENT(ReportController);

// Chapter 2, note 3 gives "note2-3". restoreNoteQuests writes quest states under this name, so a
// change here has to reach whatever reads them.
std::string ReportController::noteQuestName(int chapter, int note) {
    return "note" + std::to_string(chapter) + "-" + std::to_string(note);
}

// The two zeros are a fixed prefix, not padding: question 3 gives "report003" and question 10
// gives "report0010". Callers holding an index from 0 add 1 first.
std::string ReportController::reportQuestName(int question) {
    return "report00" + std::to_string(question);
}

void ReportController::onCreate() {
    // An instance that fails to claim the slot stops here, with no canvases looked up and no click
    // actions attached.
    if (!instance.claim(*this))
        return;
    // Has to come before the carousel() call below, because this is where AnswerScrollView is
    // found.
    findCanvases();
    // The number of questions comes from the scene: one per child of QuestTextRoot. It also bounds
    // the notes, cards and review items, and is the score that counts as solved.
    ProofCount = QuestTextRoot ? static_cast<int>(QuestTextRoot->childCount()) : 0;
    const engine::Handle<ReportController> self(this);
    // The action holds a handle and tests it, so a click arriving after this component is gone
    // does nothing. The fade callbacks further down follow the same pattern.
    if (Button_Submit)
        Button_Submit->replaceClickActions([self] {
            if (self)
                self->submitButotnClick();
        });
    for (const auto& arrow : {backArrow, nextArrow}) {
        if (arrow)
            arrow->replaceClickActions([] { SoundManager::Play(&SoundManager::ArrowClickSound); });
    }
    if (engine::PagingScrollView* view = carousel())
        NowChooseNum = view->currentPage();
}

void ReportController::findCanvases() {
    engine::World& world = *this->world();
    ReportCanvas_ = world.findByName("ReportCanvas", true);
    CharacterCanvas_ = world.findByName("CharaterCanvas", true);
    ReportCanvas_CG = groupNamed(world, "ReportCanvas");
    // The canvas starts invisible; DoPresentation fades it in.
    if (ReportCanvas_CG)
        ReportCanvas_CG->setAlpha(0);
    AnswerPanel_CG = groupNamed(world, "AnswerPanel");
    PresentationPanel_CG = groupNamed(world, "PresentationPanel");
    SuccessPanel_CG = groupNamed(world, "SuccessPanel_R");
    AnswerScrollView = world.findByName("AnswerScrollView", true);
    if (!carousel())
        engine::Log::error("ReportController: 找不到證據卡輪播 'AnswerScrollView'");
}

// Looked up on each call rather than cached, and null when the scroll view or its component is
// absent, so each caller checks the result.
engine::PagingScrollView* ReportController::carousel() const {
    return AnswerScrollView ? AnswerScrollView->getComponent<engine::PagingScrollView>() : nullptr;
}

engine::Node* ReportController::cardHolder() const {
    engine::PagingScrollView* view = carousel();
    return view ? view->content() : nullptr;
}

// Falls back to 0 when the world has no StageIdentity.
int ReportController::chapter() const {
    const auto* stage = world()->findComponent<StageIdentity>();
    return stage ? stage->chapterNumber() : 0;
}

// NowChooseNum is refreshed from the carousel here, so submitButotnClick judges the page seen at
// the last update.
void ReportController::onUpdate(const engine::FrameTime&) {
    if (engine::PagingScrollView* view = carousel())
        NowChooseNum = view->currentPage();
    // Path of a replayed case: no question is asked, and the review opens on the first update
    // after BeforePresentation has finished. Waiting for the flag matters because DoLu fills
    // reportPresentations_, which is empty until then. In a first play DoLu clears the flag before
    // the chapter can become Complete.
    if (isPresentationReady &&
        PlayerPrefHelper::GetChapterStatus(chapter()) == ChapterStatus::Complete) {
        DoLu();
        isPresentationReady = false;
    }
}

void ReportController::startConversation(const std::string& title) {
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    if (!dialogue) {
        engine::Log::error("ReportController: 沒有對話系統，無法開始對話 " + title);
        return;
    }
    dialogue->startConversation(title, nullptr, world()->findByName("Conversation"));
}

void ReportController::DoPresentation() {
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    if (!dialogue) {
        engine::Log::error("ReportController: 沒有對話系統，案件報告無法開始");
        return;
    }
    if (auto* layout = world()->findComponent<ReportDialogueLayout>())
        layout->enterReportLayout();
    const int c = chapter();
    if (PlayerPrefHelper::GetChapterStatus(c) == ChapterStatus::Complete) {
        // A replay of a solved case: straight to the review, every item established.
        engine::startSequence(*this, BeforePresentation());
        // CompletePresentation compares this variable with ProofCount, so setting it to the full
        // count makes the replay end as solved. With five questions, report001 to report005 all
        // become Success.
        dialogue->state().setVariable("ChapterProofCount", dialogue::Variant::ofInt(ProofCount));
        for (int q = 1; q <= ProofCount; ++q)
            dialogue->state().setQuestState(reportQuestName(q), dialogue::QuestState::Success);
    } else {
        PlayerPrefHelper::SetGameTiming(GameTiming::Presentation);
        engine::startSequence(*this, BeforePresentation());
        // The order matters: the note quests have to hold the stored answers before setUpCards
        // lets the cards check their state.
        restoreNoteQuests(c);
        setUpCards();
    }
    if (ReportCanvas_CG) {
        // The delay equals kGatherAfter, so the canvas fades in from second 1 to 1.8 while the
        // first question fades in from 1 to 1.5.
        engine::fade(ReportCanvas_CG.get(), 1, kCanvasInSeconds).delay(kCanvasInDelay);
        engine::setLive(ReportCanvas_CG.get(), true);
    }
}

// The quiz answers live on as stored statuses; the cards read them as the note quests.
void ReportController::restoreNoteQuests(int c) {
    dialogue::DialogueState& state =
        world()->findComponent<dialogue::DialogueController>()->state();
    // Notes count from 1, so ProofCount itself is included. A status other than Success or Failure
    // becomes Abandoned, which overwrites any state an earlier run left on that quest. noteName
    // keeps the last name built.
    for (int n = 1; n <= ProofCount; ++n) {
        noteName = noteQuestName(c, n);
        const NoteStatus status = PlayerPrefHelper::GetNote(c, n);
        const dialogue::QuestState quest =
            status == NoteStatus::Success   ? dialogue::QuestState::Success
            : status == NoteStatus::Failure ? dialogue::QuestState::Failure
                                            : dialogue::QuestState::Abandoned;
        state.setQuestState(noteName, quest);
        engine::Log::debug("START PRESENTATION");
    }
}

void ReportController::setUpCards() {
    for (const auto& card :
         firstChildrenWith<ReportContent>(ReportRoot.get(), ProofCount, "ReportContent")) {
        if (card)
            card->CheckContentState();
    }
    // Runs after the cards have checked themselves, so the list reflects the carousel as they left
    // it. contentCount is the number of cards at the start and is not lowered as cards are
    // submitted.
    rebuildCards();
    contentCount = static_cast<int>(reportContents_.size());
}

// Rebuilds the list in page order, because NowChooseNum is a page number used directly as an index
// into it. A page without a ReportContent would shift the cards behind it. Without a carousel the
// list stays empty and submitButotnClick refuses each click.
void ReportController::rebuildCards() {
    reportContents_.clear();
    engine::PagingScrollView* view = carousel();
    if (!view)
        return;
    // Comes first so that the page count covers cards just moved in or out.
    view->relayout();
    for (int page = 0; page < view->pageCount(); ++page) {
        if (auto* card = view->page(page)->getComponent<ReportContent>())
            reportContents_.emplace_back(card);
    }
}

// Until this has run past its wait, reportQuests_ is empty and submitButotnClick finds nothing to
// answer. The ready flag is set last, so onUpdate cannot open the review on half-filled lists.
engine::Sequence ReportController::BeforePresentation() {
    co_await engine::waitSeconds(kGatherAfter);
    reportQuests_ = firstChildrenWith<ReportQuest>(QuestTextRoot.get(), ProofCount, "ReportQuest");
    showQuestion(0, true);
    reportPresentations_ = firstChildrenWith<ReportPresentation>(PresentationRoot.get(), ProofCount,
                                                                 "ReportPresentation");
    for (int i = 0; i < static_cast<int>(reportPresentations_.size()); ++i) {
        if (reportPresentations_[static_cast<std::size_t>(i)])
            reportPresentations_[static_cast<std::size_t>(i)]->checkReportState(i);
    }
    isPresentationReady = true;
}

// An index outside the list or an empty handle is ignored, so callers may pass a QuestNum that has
// moved past the last question.
void ReportController::showQuestion(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(reportQuests_.size()))
        return;
    ReportQuest* quest = reportQuests_[static_cast<std::size_t>(index)].get();
    if (!quest)
        return;
    if (auto* text = quest->node()->getComponent<engine::Text>())
        engine::fade(text, shown ? 1.0f : 0.0f, kQuestionFadeSeconds);
}

// With five questions QuestNum runs from 0 to 4; the step to 5 shows no further question and opens
// the review.
void ReportController::nextQuestion() {
    showQuestion(QuestNum, false);
    ++QuestNum;
    if (QuestNum < ProofCount)
        showQuestion(QuestNum, true);
    else
        DoLu();
}

void ReportController::submitButotnClick() {
    // Locked at once so a second click cannot submit during the card's fade. A refused click
    // unlocks it below, an accepted one in parkSubmitted.
    if (Button_Submit)
        Button_Submit->setInteractable(false);
    const bool answering = !reviewShown_ && QuestNum < static_cast<int>(reportQuests_.size());
    const bool onCard =
        NowChooseNum >= 0 && NowChooseNum < static_cast<int>(reportContents_.size());
    ReportContent* card =
        onCard ? reportContents_[static_cast<std::size_t>(NowChooseNum)].get() : nullptr;
    if (!answering || !card || card->isSubmitted) {
        engine::Log::debug(card && card->isSubmitted
                               ? "這個證據交過了，不能再交囉"
                               : "ReportController: 現在沒有可交的題目或證據");
        if (Button_Submit)
            Button_Submit->setInteractable(true);
        return;
    }
    ReportQuest* quest = reportQuests_[static_cast<std::size_t>(QuestNum)].get();
    std::string verdict = "N";
    // Right means that the card's note number equals the one the question expects. Only the
    // mismatch is reported through the quest here; the card receives the verdict in both cases.
    if (quest && quest->answearNum == card->contentNum) {
        engine::Log::debug("選項提交正確");
        verdict = "Y";
    } else {
        engine::Log::debug("選項提交錯誤");
        if (quest)
            quest->ReportThis();
    }
    // Both ReportThis calls have to precede nextQuestion. The quest's version reads QuestNum from
    // this controller, and after the increment the result would be filed under the following
    // question.
    card->ReportThis(verdict, QuestNum + 1);
    nextQuestion();

    const engine::Handle<ReportController> self(this);
    const engine::Handle<ReportContent> submitted(card);
    // The card leaves the carousel only once it has faded. Without a CanvasGroup there is no fade
    // to wait for, so it is parked immediately.
    if (auto* group = card->node()->getComponent<engine::CanvasGroup>()) {
        engine::fade(group, 0, kCardOutSeconds).onComplete([self, submitted] {
            if (self)
                self->parkSubmitted(submitted);
        });
    } else {
        parkSubmitted(submitted);
    }
    if (auto* image =
            Button_Submit ? Button_Submit->node()->getComponent<engine::Image>() : nullptr)
        engine::fade(image, 1, kSubmitImageSeconds).onComplete([self] {
            if (self)
                self->ReRect();
        });
}

// After the card has faded: out of the carousel and into the parking place.
void ReportController::parkSubmitted(engine::Handle<ReportContent> card) {
    engine::PagingScrollView* view = carousel();
    if (view)
        view->goToPage(0, false);
    if (card && RemoveContentRoot)
        card->node()->setParent(RemoveContentRoot.get());
    if (view) {
        view->relayout();
        engine::Log::debug("證據" + std::to_string(view->pageCount()));
    }
    // Searched by handle rather than by NowChooseNum, which may have changed during the one-second
    // fade.
    const auto at = std::find(reportContents_.begin(), reportContents_.end(), card);
    if (at != reportContents_.end())
        RemoveAt(reportContents_, static_cast<int>(at - reportContents_.begin()));
    // Cards can run out before questions: with five questions and three cards, parking the third
    // opens the review with two questions unanswered. If nextQuestion has already opened it, this
    // call returns at once.
    if (reportContents_.empty())
        DoLu();
    const engine::Handle<ReportController> self(this);
    if (Button_Submit) {
        Button_Submit->replaceClickActions([self] {
            if (self)
                self->submitButotnClick();
        });
        Button_Submit->setInteractable(true);
    }
}

void ReportController::RemoveAt(std::vector<engine::Handle<ReportContent>>& arr, int index) {
    if (index < 0 || index >= static_cast<int>(arr.size()))
        return;
    arr.erase(arr.begin() + index);
}

void ReportController::skipButotnClick() {
    // QuestNum equals ProofCount once the last question is done, so a further skip stops here and
    // the index never passes the end.
    if (reviewShown_ || QuestNum >= ProofCount) {
        engine::Log::info("ReportController: 沒有題目可以跳過");
        return;
    }
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    if (!dialogue) {
        engine::Log::error("ReportController: 沒有對話系統，無法跳過題目");
        return;
    }
    SoundManager::Play(&SoundManager::ReportWrongSound);
    showQuestion(QuestNum, false);
    // Uses QuestNum + 1 before the increment, so skipping the question at index 2 fails
    // "report003". No card is consumed.
    dialogue->state().setQuestState(reportQuestName(QuestNum + 1), dialogue::QuestState::Failure);
    ++QuestNum;
    // Both variables are set before the conversation starts, so it can branch on them from its
    // first line.
    dialogue->state().setVariable("Presentation", dialogue::Variant::ofBool(false));
    dialogue->state().setVariable(kSkippedVariable, dialogue::Variant::ofBool(true));
    startConversation(kPresentationConversation);
    if (QuestNum < ProofCount)
        showQuestion(QuestNum, true);
    else
        DoLu();
}

// Reached from the last question, from an empty carousel or from a replay, sometimes twice for one
// submission. reviewShown_ lets the first call through and also blocks later submits, skips and
// evidence searches.
void ReportController::DoLu() {
    if (reviewShown_)
        return;
    reviewShown_ = true;
    isPresentationReady = false;
    PlayerPrefHelper::SetGameTiming(GameTiming::Talking);
    const int c = chapter();
    for (int i = 0; i < static_cast<int>(reportPresentations_.size()); ++i)
        fillReviewItem(i, c);
    if (!AnswerPanel_CG) {
        showGroup(PresentationPanel_CG.get(), kPanelSeconds);
        return;
    }
    const engine::Handle<ReportController> self(this);
    // The panels change in sequence: the answers fade for one second, are switched off, and only
    // then does the review fade in. Without an answer panel the review appears directly.
    engine::fade(AnswerPanel_CG.get(), 0, kAnswerOutSeconds).onComplete([self] {
        if (!self)
            return;
        engine::setLive(self->AnswerPanel_CG.get(), false);
        showGroup(self->PresentationPanel_CG.get(), kPanelSeconds);
    });
}

// The index is not checked against the list, so callers have to stay within reportPresentations_.
void ReportController::fillReviewItem(int index, int c) {
    ReportPresentation* item = reportPresentations_[static_cast<std::size_t>(index)].get();
    if (!item)
        return;
    const std::span<const Proof> proofs = ProofController::CaseFor(c);
    // A chapter with fewer proofs than review items leaves the extra items' picture and texts
    // untouched; they still get their result.
    if (index < static_cast<int>(proofs.size())) {
        const Proof& row = proofs[static_cast<std::size_t>(index)];
        item->ItemSprite = ProofController::PicturePath(c, row);
        if (item->Image_Item)
            item->Image_Item->setPicture(item->ItemSprite);
        if (item->ProofClassText)
            item->ProofClassText->setText(row.ClassName);
        if (item->proofName)
            item->proofName->setText(row.Name);
        if (item->ProofText)
            item->ProofText->setText(row.Intro);
    }
    // Comes last because a successful check sets the picture again from ItemSprite, which has just
    // been filled in.
    item->checkReportState(index);
}

// A solved case takes two calls: the first shows the success panel and sets completeCount to 1,
// the second pays out and closes. An unsolved case closes on the first.
void ReportController::CompletePresentation() {
    if (closing_)
        return;
    if (auto* layout = world()->findComponent<ReportDialogueLayout>())
        layout->leaveReportLayout();
    for (int i = 0; i < static_cast<int>(reportPresentations_.size()); ++i) {
        if (reportPresentations_[static_cast<std::size_t>(i)])
            reportPresentations_[static_cast<std::size_t>(i)]->checkReportState(i);
    }
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    // The test for ProofCount above 0 keeps a report without questions from counting as solved
    // through 0 == 0. A missing dialogue system also counts as unsolved.
    const bool solved =
        dialogue && dialogue->state().asInt("ChapterProofCount") == ProofCount && ProofCount > 0;
    if (completeCount == 0) {
        if (solved)
            showSuccessPanel();
        else
            finishUnsolved();
    } else if (solved) {
        finishSolved();
    }
}

void ReportController::showSuccessPanel() {
    if (PresentationPanel_CG) {
        engine::fade(PresentationPanel_CG.get(), 0, kPanelSeconds);
        engine::setLive(PresentationPanel_CG.get(), false);
    }
    showGroup(SuccessPanel_CG.get(), kPanelSeconds);
    completeCount = 1;
}

// ClosePresentation only starts a delayed fade, so the save and the status changes after it still
// run in this same call, well before "End" begins.
void ReportController::finishUnsolved() {
    auto* stage = world()->findComponent<PresentationStage>();
    if (stage)
        stage->transitionAnim("F");
    ClosePresentation();
    if (stage)
        stage->saveStageState();
    else
        engine::Log::error("ReportController: 畫面上沒有關卡彈出層，沒有轉場也沒有存檔");
    PlayerPrefHelper::SetChapterStatus(chapter(), ChapterStatus::Done);
    DirectKeys::SetChapterEnd(1);
}

void ReportController::finishSolved() {
    if (SuccessPanel_CG) {
        engine::fade(SuccessPanel_CG.get(), 0, kPanelSeconds);
        engine::setLive(SuccessPanel_CG.get(), false);
    }
    const int c = chapter();
    // Coins and unlocking happen only on the change to Complete, so a replay earns nothing more.
    // The old status has to be read before it is overwritten below.
    if (PlayerPrefHelper::GetChapterStatus(c) != ChapterStatus::Complete) {
        if (CoinPanelController* coins = CoinPanelController::instance.get()) {
            coins->CoinAnim(kSolvedCoins);
        } else {
            engine::Log::error("ReportController: 沒有金幣面板，破案金幣直接入帳");
            PlayerPrefHelper::SetGameCoin(PlayerPrefHelper::GetGameCoin() + kSolvedCoins);
        }
        PlayerPrefHelper::SetChapterStatus(c, ChapterStatus::Complete);
        // Opening the next case never takes back progress it already has.
        if (c < CatalogueShape::kChapterCount &&
            PlayerPrefHelper::GetChapterStatus(c + 1) == ChapterStatus::Lock)
            PlayerPrefHelper::SetChapterStatus(c + 1, ChapterStatus::Playing);
    }
    auto* stage = world()->findComponent<PresentationStage>();
    if (stage)
        stage->saveStageState();
    DirectKeys::SetChapterEnd(1);
    if (stage)
        stage->transitionAnim("S");
    else
        engine::Log::error("ReportController: 畫面上沒有關卡彈出層，沒有轉場也沒有存檔");
    ClosePresentation();
}

// closing_ is never reset here, so the "End" conversation starts once, and CompletePresentation
// does nothing from then on.
void ReportController::ClosePresentation() {
    if (closing_)
        return;
    closing_ = true;
    const engine::Handle<ReportController> self(this);
    if (!ReportCanvas_CG) {
        startConversation(kEndConversation);
        return;
    }
    engine::fade(ReportCanvas_CG.get(), 0, kCloseSeconds).delay(kCloseDelay).onComplete([self] {
        if (!self)
            return;
        engine::setLive(self->ReportCanvas_CG.get(), false);
        self->startConversation(kEndConversation);
    });
}

void ReportController::ReRect() {
    if (engine::PagingScrollView* view = carousel()) {
        view->relayout();
        view->goToPage(0, false);
    }
}

// Changes only the node tree. reportContents_ does not know the card until rebuildCards runs, as
// bringBackParked does straight afterwards.
void ReportController::Add(ReportContent* content) {
    engine::Node* holder = cardHolder();
    if (!content || !holder) {
        engine::Log::error("ReportController: 證據卡輪播沒有放卡的地方");
        return;
    }
    content->node()->setParent(holder);
    content->node()->setAsLastSibling();
}

// Scrolls as a side effect of the search. The loop does not stop at a match, so with two cards for
// one note the later page is requested last.
bool ReportController::pageOfCard(int note) {
    bool found = false;
    for (int page = 0; page < static_cast<int>(reportContents_.size()); ++page) {
        const auto& card = reportContents_[static_cast<std::size_t>(page)];
        if (card && card->contentNum == note) {
            if (engine::PagingScrollView* view = carousel())
                view->goToPage(page);
            found = true;
        }
    }
    return found;
}

bool ReportController::bringBackParked(int note) {
    if (!RemoveContentRoot)
        return false;
    for (const auto& child : RemoveContentRoot->children()) {
        auto* card = child->getComponent<ReportContent>();
        if (!card || card->contentNum != note)
            continue;
        card->ContentInit();
        child->setActive(true);
        if (auto* group = child->getComponent<engine::CanvasGroup>())
            engine::fade(group, 1, kPanelSeconds);
        Add(card);
        // Restores the match between pages and list, without which pageOfCard could not find the
        // returned card. Returning right after also ends the walk over children, from which Add
        // has just taken this node.
        rebuildCards();
        return true;
    }
    return false;
}

// Looks for the current question's card in the carousel first, then among the parked ones, where
// an earlier wrong submission may have put it. The second pageOfCard both confirms the return and
// scrolls to the card; if it fails too, the stage reports that there is no proof.
void ReportController::ReportTool() {
    if (reviewShown_ || QuestNum < 0 || QuestNum >= static_cast<int>(reportQuests_.size()) ||
        !reportQuests_[static_cast<std::size_t>(QuestNum)]) {
        engine::Log::info("ReportController: 現在沒有題目可以找證據");
        return;
    }
    const int expected = reportQuests_[static_cast<std::size_t>(QuestNum)]->answearNum;
    if (pageOfCard(expected))
        return;
    engine::Log::debug("FIND FALSE");
    bringBackParked(expected);
    if (!pageOfCard(expected)) {
        if (auto* stage = world()->findComponent<PresentationStage>())
            stage->NoProof();
        else
            engine::Log::error("ReportController: 畫面上沒有關卡彈出層，無法顯示沒有證據");
    }
}

}  // namespace game
