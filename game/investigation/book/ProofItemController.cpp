/*
 * Fills the evidence book for one chapter and switches between its two tabs. ChapterProof resets
 * the tabs, clears the old cards, shows the card panel, binds the tab listeners and builds the
 * cards. A later tab change reaches OnToggleClick, which rebuilds the cards through showCardView
 * or shows the written text through showSummary. The listeners carry the chapter they were bound
 * for, so bindTabs has to run at every opening. DelaySpeedVariable staggers the card entrances and
 * is set to 0 before each fill.
 */
#include "game/investigation/book/ProofItemController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"
#include "game/investigation/book/ProofItemReciever.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

constexpr float kPanelFadeSeconds = 0.5f;

// Chapters count from 1 and the array from 0: chapter 1 is element 0, while 0 or size + 1 gives
// null.
const Chapter* chapterRecord(int chapter) {
    const auto& chapters = CaseCatalogue::ChapterArray();
    if (chapter < 1 || chapter > static_cast<int>(chapters.size()))
        return nullptr;
    return &chapters[static_cast<std::size_t>(chapter - 1)];
}

engine::CanvasGroup* groupOf(const engine::Handle<engine::Node>& panel) {
    return panel ? panel->getComponent<engine::CanvasGroup>() : nullptr;
}

void showPanel(const engine::Handle<engine::Node>& panel) {
    if (engine::CanvasGroup* group = groupOf(panel)) {
        engine::fade(group, 1, kPanelFadeSeconds);
        engine::setLive(group, true);
    }
}

// Hiding takes effect at once while showPanel fades, so the old panel is gone before the new one
// is fully visible.
void hidePanel(const engine::Handle<engine::Node>& panel) {
    if (engine::CanvasGroup* group = groupOf(panel)) {
        group->setAlpha(0);
        engine::setLive(group, false);
    }
}

}  // namespace

engine::SingleInstance<ProofItemController> ProofItemController::instance;

const engine::ComponentType& ProofItemController::Type() {
    using C = ProofItemController;
    static const engine::ComponentType type =
        engine::describe<C>("ProofItemController")
            .field("ProofItem", &C::ProofItem, engine::required)
            .field("Panel_ProofItem", &C::Panel_ProofItem, engine::required)
            .field("ProofCanvas", &C::ProofCanvas, engine::required)
            .field("Title", &C::Title)
            .field("Panel_P", &C::Panel_P, engine::required)
            .field("Panel_W", &C::Panel_W, engine::required)
            .field("Toggle_Presentation", &C::Toggle_Presentation, engine::required)
            .field("Toggle_Word", &C::Toggle_Word, engine::required)
            .field("PresentationWord", &C::PresentationWord)
            .op("ChapterProof", &C::ChapterProof);
    return type;
}
ENGINE_REGISTER_COMPONENT(ProofItemController);

void ProofItemController::onCreate() {
    // An instance that fails to claim the slot leaves the stored game timing alone.
    if (!instance.claim(*this))
        return;
    PlayerPrefHelper::SetGameTiming(GameTiming::None);
}

void ProofItemController::ChapterProof(int Chapter) {
    // Checked before anything changes, so an unknown chapter leaves the book as it was, and the
    // record can be used below without another test.
    if (!chapterRecord(Chapter)) {
        engine::Log::error("ProofItemController: 沒有第 " + std::to_string(Chapter) +
                           " 章的證物簿");
        return;
    }
    DelaySpeedVariable = 0;
    // Set without notifying, because listeners from an earlier opening may still be bound to that
    // opening's chapter and would play the click sound and build its cards.
    if (Toggle_Presentation)
        Toggle_Presentation->setIsOnWithoutNotify(true);
    if (Toggle_Word) {
        Toggle_Word->setIsOnWithoutNotify(false);
        // Locked by default; bindTabs unlocks it only when the chapter's status is Complete.
        Toggle_Word->setInteractable(false);
    }
    clearCards();
    if (Title)
        Title->setText(chapterRecord(Chapter)->chapterName);
    if (ProofCanvas)
        ProofCanvas->setActive(true);
    showPanel(Panel_P);
    hidePanel(Panel_W);
    bindTabs(Chapter);
    fillCards(Chapter);
}

void ProofItemController::bindTabs(int chapter) {
    const engine::Handle<ProofItemController> self(this);
    if (Toggle_Presentation) {
        // Takes the place of the subscription from the last opening, which carried that opening's
        // chapter.
        presentationTab_ =
            engine::Subscription(Toggle_Presentation->valueChanged, [self, chapter](bool) {
                if (self)
                    self->OnToggleClick(self->Toggle_Presentation.get(), chapter,
                                        PresentationToggleType::Presentation);
            });
    }
    // Emptied before the test, so a chapter that is not complete does not keep the listener of one
    // that was.
    wordTab_ = engine::Subscription();
    if (Toggle_Word && PlayerPrefHelper::GetChapterStatus(chapter) == ChapterStatus::Complete) {
        Toggle_Word->setInteractable(true);
        wordTab_ = engine::Subscription(Toggle_Word->valueChanged, [self, chapter](bool) {
            if (self)
                self->OnToggleClick(self->Toggle_Word.get(), chapter, PresentationToggleType::Word);
        });
    }
}

void ProofItemController::clearCards() {
    if (!Panel_ProofItem)
        return;
    for (const auto& card : Panel_ProofItem->children())
        card->destroy();
}

void ProofItemController::fillCards(int chapter) {
    const std::span<const Proof> proofs = ProofController::CaseFor(chapter);
    // The row index counts from 0 and the stored status from 1: the third proof has index 2 and
    // status number 3. ProofID is passed separately and goes into the picture name.
    for (int i = 0; i < static_cast<int>(proofs.size()); ++i)
        InstantiateIllustratedItem(proofs, chapter, i, proofs[static_cast<std::size_t>(i)].ProofID,
                                   true, PlayerPrefHelper::GetProofStatus(chapter, i + 1));
}

void ProofItemController::InstantiateIllustratedItem(std::span<const Proof> arr, int chapter,
                                                     int mID, int eID, bool mIsAnim,
                                                     ProofStatus mStatus) {
    // An index outside the span or a missing template or parent creates no card and does not
    // advance the stagger.
    if (!ProofItem || !Panel_ProofItem || mID < 0 || mID >= static_cast<int>(arr.size()))
        return;
    engine::Node* card = world()->instantiate(*ProofItem, Panel_ProofItem.get());
    card->setActive(true);
    auto* item = card->getComponent<ProofItemReciever>();
    if (!item) {
        engine::Log::error("ProofItemController: 證物卡樣板沒有 ProofItemReciever");
        return;
    }
    const Proof& row = arr[static_cast<std::size_t>(mID)];
    item->ClassName = row.ClassName;
    item->Status = mStatus;
    item->Intro = row.Intro;
    // Chapter 2, ProofID 5 and answer "A" give "Evidence/E_ch2_5_A".
    item->ItemSprite =
        "Evidence/E_ch" + std::to_string(chapter) + "_" + std::to_string(eID) + "_" + row.Answer;
    if (item->Text_Name)
        item->Text_Name->setText(row.Name);
    if (chapter == 1)
        engine::Log::debug(std::to_string(eID) + "___" + std::to_string(mID) + "___" + row.Answer);
    // Init takes no arguments, so the fields it can draw on have to be filled before this call.
    item->Init();
    if (mIsAnim) {
        card->setLocalScale({0, 0, 0});
        // The card grows from nothing after a delay of 1/40 second per card before it. The fifth
        // card has a counter of 4, starts after 0.1 seconds and is done at 0.25.
        engine::tweens(*world())
            .scaleTo(card, 1, kEntranceSeconds)
            .delay(static_cast<float>(DelaySpeedVariable) * kEntranceStagger)
            .ease(engine::Ease::OutBounce);
    } else {
        card->setLocalScale({1, 1, 1});
    }
    ++DelaySpeedVariable;
}

void ProofItemController::OnToggleClick(engine::Toggle* mToggle, int Chapter,
                                        PresentationToggleType mType) {
    SoundManager::Play(&SoundManager::ArrowClickSound);
    // Only the tab that is now on changes the view; the event of the one switched off ends here.
    if (!mToggle || !mToggle->isOn())
        return;
    engine::Log::debug(std::to_string(static_cast<int>(mType)));
    if (mType == PresentationToggleType::Word)
        showSummary(Chapter);
    else
        showCardView(Chapter);
}

void ProofItemController::showSummary(int chapter) {
    clearCards();
    DelaySpeedVariable = 0;
    // Stops every tween in the world, including card entrances and an unfinished panel fade. It
    // has to precede showPanel, whose new fade it would otherwise stop as well.
    engine::tweens(*world()).killAll();
    showPanel(Panel_W);
    hidePanel(Panel_P);
    if (const Chapter* record = chapterRecord(chapter); record && PresentationWord)
        PresentationWord->setText(record->presentation);
}

void ProofItemController::showCardView(int chapter) {
    engine::tweens(*world()).killAll();
    showPanel(Panel_P);
    hidePanel(Panel_W);
    clearCards();
    // Without the reset the count would run on from the last fill: after 20 cards, the first new
    // one would wait half a second.
    DelaySpeedVariable = 0;
    const Chapter* record = chapterRecord(chapter);
    if (Title && record)
        Title->setText(record->chapterName);
    if (ProofCanvas)
        ProofCanvas->setActive(true);
    fillCards(chapter);
}

}  // namespace game
