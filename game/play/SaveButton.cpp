/*
 * Counts requests to save the conversation and carries each one out on a later frame, into the
 * slot that belongs to the running stage. SaveGame raises the counter and starts a short sequence;
 * that sequence, or an unloading or background signal that comes first, lowers the counter and
 * writes the slot through SaveClick. The counter is what ties the two ways together: a sequence
 * that wakes after a signal has drained it finds zero and saves nothing.
 */
#include "game/play/SaveButton.h"

#include "dialogue/TimedEvent.h"
#include "dialogue/SaveSystemMethods.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/PopCanvasController.h"

namespace game {
namespace {

// The case report's slot keeps the player's last choice beside it.
constexpr int kChoiceSlot = 8;

}  // namespace

engine::SingleInstance<SaveButton> SaveButton::instance;

const engine::ComponentType& SaveButton::Type() {
    // Data that calls "SaveGame" reaches the variant with a text argument, so the choice always
    // comes along there; code calls the one where it is optional.
    static const engine::ComponentType type = engine::describe<SaveButton>("SaveButton")
                                                  .op("SaveGame", &SaveButton::SaveGameWithChoice)
                                                  .op("SaveClick", &SaveButton::SaveClick);
    return type;
}
ENGINE_REGISTER_COMPONENT(SaveButton);

void SaveButton::onCreate() {
    // A copy that fails to claim the instance stays without its helper components, and SaveGame
    // turns it away.
    if (!instance.claim(*this))
        return;
    timedEvent_ = node()->getComponent<dialogue::TimedEvent>();
    saveSystemMethods_ = node()->getComponent<dialogue::SaveSystemMethods>();
}

void SaveButton::onEnable() {
    const engine::Handle<SaveButton> self(this);
    unloading_ = engine::Subscription(world()->screenUnloading, [self](const std::string&) {
        if (self)
            self->runAllPendingSaves();
    });
    away_ = engine::Subscription(world()->enteringBackground, [self] {
        if (self)
            self->runAllPendingSaves();
    });
}

void SaveButton::onDisable() {
    unloading_ = engine::Subscription();
    away_ = engine::Subscription();
}

void SaveButton::SaveGame(std::optional<std::string> con) {
    if (!instance.is(this)) {
        engine::Log::warning("SaveButton '" + node()->path() + "': 不是這個關卡的存檔元件");
        return;
    }
    ++pending_;
    engine::startSequence(*this, waitForSave());
    // There is one text for all pending requests: the latest call replaces it, also with none.
    this_con = std::move(con);
}

engine::Sequence SaveButton::waitForSave() {
    co_await engine::waitSeconds(0);
    runPendingSave();
}

void SaveButton::runPendingSave() {
    if (pending_ == 0)
        return;
    // Lowered before anything can fail, so a request without a stage screen is used up too and the
    // loop in runAllPendingSaves comes to an end.
    --pending_;
    const PopCanvasController* stage = PopCanvasController::instance.get();
    if (!stage) {
        engine::Log::error("SaveButton: 沒有關卡畫面，無法存檔");
        return;
    }
    // Slots start one above the stage IDs: StageID 7 saves into slot 8, the one that keeps a
    // choice.
    SaveSlot = stage->StageID + 1;
    SaveClick(SaveSlot);
}

void SaveButton::runAllPendingSaves() {
    while (pending_ > 0)
        runPendingSave();
}

void SaveButton::SaveClick(int saveSlot) {
    if (timedEvent_)
        timedEvent_->start();
    if (saveSystemMethods_)
        saveSystemMethods_->saveSlot(saveSlot);
    else
        engine::Log::error("SaveButton '" + node()->path() + "': 沒有存檔系統元件");
    engine::Log::debug(this_con.value_or("(無選擇)"));
    engine::Log::debug("存檔在SLOT: " + std::to_string(saveSlot));
    // Without a choice text, or in another slot, the choice stored earlier remains.
    if (this_con && saveSlot == kChoiceSlot) {
        PlayerPrefHelper::SetSlot8Choice(*this_con);
        engine::Log::debug("另存選擇:" + *this_con);
    }
}

}  // namespace game
