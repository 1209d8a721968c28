/*
 * Runs a sliding drawer with two flags: mIsOpen decides which way the next tap goes, and mIsAnim
 * blocks taps until the slide's completion callback clears it. onStart wires the handle's button
 * to ToolBagAnim and opens the usable slots. A tap then plays a sound, switches the handle's mark
 * and starts the slide.
 */
#include "game/tools/Game_ToolBagButton.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/shell/SoundManager.h"
#include "game/tools/ToolBagItem.h"

namespace game {
namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kArrowFadeSeconds = 0.6f;

void showHandleMark(const engine::Handle<engine::Node>& handle, bool shown) {
    if (handle && handle->childCount() > 0)
        handle->child(0)->setActive(shown);
}

}  // namespace

const engine::ComponentType& Game_ToolBagButton::Type() {
    using C = Game_ToolBagButton;
    static const engine::ComponentType type =
        engine::describe<C>("Game_ToolBagButton")
            .field("Tool_Button", &C::Tool_Button, engine::required)
            .field("Tool_Bag", &C::Tool_Bag, engine::required)
            .field("Tool_Arrow", &C::Tool_Arrow)
            .field("Panel_BagItem", &C::Panel_BagItem, engine::required)
            .op("ToolBagAnim", &C::ToolBagAnim);
    return type;
}
ENGINE_REGISTER_COMPONENT(Game_ToolBagButton);

void Game_ToolBagButton::onStart() {
    engine::Button* handle = Tool_Button ? Tool_Button->getComponent<engine::Button>() : nullptr;
    if (handle) {
        // The click action keeps a handle and tests it, so a click that comes after this component
        // is gone does nothing.
        const engine::Handle<Game_ToolBagButton> self(this);
        handle->replaceClickActions([self] {
            if (self)
                self->ToolBagAnim();
        });
    } else {
        engine::Log::error("Game_ToolBagButton: 道具袋的把手沒有按鈕");
    }
    NowBag = PlayerPrefHelper::GetNowBag();
    ToolBagItem::OpenUsableSlots(Panel_BagItem.get(), NowBag);
}

void Game_ToolBagButton::ToolBagAnim() {
    // Tool_Bag is tested before mIsAnim is set: without a slide no callback would clear the flag,
    // and later taps would be blocked.
    if (mIsAnim || !Tool_Bag)
        return;
    mIsAnim = true;
    if (mIsOpen) {
        SoundManager::Play(&SoundManager::BagClose);
        showHandleMark(Tool_Button, false);
        slide(kClosedX, false);
        mIsOpen = false;
    } else {
        SoundManager::Play(&SoundManager::BagOpen);
        showHandleMark(Tool_Button, true);
        fadeArrow(0);
        slide(kOpenX, true);
        mIsOpen = true;
    }
}

// Between -741 and -34 the bag travels 707 units in 0.3 seconds.
void Game_ToolBagButton::slide(float x, bool opening) {
    const engine::Handle<Game_ToolBagButton> self(this);
    engine::tweens(*world())
        .moveLocalX(Tool_Bag.get(), x, kSlideSeconds)
        .ease(engine::Ease::InQuad)
        .onComplete([self, opening] {
            if (!self)
                return;
            // The arrow returns only once the bag is fully closed; on opening it starts to fade
            // together with the slide.
            if (!opening)
                self->fadeArrow(1);
            self->mIsAnim = false;
        });
}

// Tool_Arrow is not a required field, so a drawer without an arrow simply skips the fade.
void Game_ToolBagButton::fadeArrow(float alpha) {
    engine::Image* arrow = Tool_Arrow.get();
    if (!arrow)
        return;
    engine::tweens(*world()).tweenFloat(
        arrow, [arrow] { return arrow->alpha(); }, [arrow](float a) { arrow->setAlpha(a); }, alpha,
        kArrowFadeSeconds);
}

}  // namespace game
