#include "game/shell/BackGroundController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerPrefHelper.h"

namespace game {

engine::SingleInstance<BackGroundController> BackGroundController::instance;

const engine::ComponentType& BackGroundController::Type() {
    static const engine::ComponentType type =
        engine::describe<BackGroundController>("BackGroundController")
            .field("backgorund_images", &BackGroundController::backgorund_images)
            .field("choiceRings", &BackGroundController::choiceRings)
            .op("ChangeBackground", &BackGroundController::ChangeBackground);
    return type;
}
ENGINE_REGISTER_COMPONENT(BackGroundController);

void BackGroundController::onCreate() {
    if (!instance.claim(*this))
        return;
    // The stored choice is the player's: show it again rather than the laid-out picture. A
    // number no longer in the list (a background removed since) keeps the laid-out one.
    const int stored = PlayerPrefHelper::GetBackground();
    if (!backgorund_images.empty() && show(stored))
        restored_ = stored;
}

// The rings belong to the choices' own nodes, which are ready only once the screen starts.
void BackGroundController::onStart() {
    if (restored_ >= 0)
        markChosen(restored_);
}

void BackGroundController::markChosen(int background_Num) {
    if (background_Num >= static_cast<int>(choiceRings.size()))
        return;
    if (engine::Image* ring = choiceRings[static_cast<std::size_t>(background_Num)].get()) {
        ring->setAlpha(1);
        ring->setFillAmount(1);
    }
}

bool BackGroundController::show(int background_Num) {
    const int count = static_cast<int>(backgorund_images.size());
    if (background_Num < 0 || background_Num >= count) {
        engine::Log::warning("背景編號 " + std::to_string(background_Num) + " 不在 0 到 " +
                             std::to_string(count - 1) + " 之間，背景不變");
        return false;
    }
    engine::Node* holder = node()->childCount() > 1 ? node()->child(1) : nullptr;
    engine::Image* image = holder ? holder->getComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::error("BackGroundController: the second child of '" + node()->path() +
                           "' has no image to show the background on");
        return false;
    }
    image->setPicture(backgorund_images[static_cast<std::size_t>(background_Num)]);
    return true;
}

void BackGroundController::ChangeBackground(int background_Num) {
    if (show(background_Num))
        PlayerPrefHelper::SetBackground(background_Num);
}

}  // namespace game
