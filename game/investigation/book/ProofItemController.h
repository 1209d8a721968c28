#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/EvidenceBook.h"
#include "game/data/PresentationToggleType.h"
#include "game/data/Proof.h"
#include "game/data/ProofStatus.h"

namespace engine {
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// The evidence book of the stage select: for one chapter, every evidence item as a card,
// established by the case report or not (tab Presentation), and the written case summary of
// a solved case (tab Word). Every opening and every switch back to the cards rebuilds them
// from the catalogue and the stored proof statuses.
class ProofItemController : public engine::Component, public EvidenceBook {
    ENGINE_COMPONENT(ProofItemController)

  public:
    static engine::SingleInstance<ProofItemController> instance;

    // Between two cards' entrances.
    static constexpr float kEntranceStagger = 1.0f / 40;
    static constexpr float kEntranceSeconds = 0.15f;

    engine::Handle<engine::Node> ProofItem;
    engine::Handle<engine::Node> Panel_ProofItem;
    engine::Handle<engine::Node> ProofCanvas;
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Node> Panel_P;
    engine::Handle<engine::Node> Panel_W;
    engine::Handle<engine::Toggle> Toggle_Presentation;
    engine::Handle<engine::Toggle> Toggle_Word;
    engine::Handle<engine::Text> PresentationWord;
    int DelaySpeedVariable = 0;

    void ChapterProof(int Chapter) override;
    engine::Node* proofCanvas() const override { return ProofCanvas.get(); }
    void OnToggleClick(engine::Toggle* mToggle, int Chapter, PresentationToggleType mType);
    void InstantiateIllustratedItem(std::span<const Proof> arr, int chapter, int mID, int eID,
                                    bool mIsAnim, ProofStatus mStatus);

  protected:
    void onCreate() override;

  private:
    void clearCards();
    void fillCards(int chapter);
    void showCardView(int chapter);
    void showSummary(int chapter);
    void bindTabs(int chapter);

    engine::Subscription presentationTab_;
    engine::Subscription wordTab_;
};

}  // namespace game
