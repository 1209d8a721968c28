/*
 * Pays out a gain one icon at a time: animate takes the starting total from the store and launches
 * the icons, and each landing goes through add, which shows, sounds and saves the new total.
 * inFlight_ counts icons launched but not yet landed. savedAhead_ tells add that the store already
 * includes those, so that saving early does not count them twice or take them back.
 */
#include "game/economy/GainBurst.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/SoundManager.h"

namespace game {

void GainBurst::animate(int count) {
    // The store must not yet contain this gain, since the landings add it on top of what is read
    // here.
    counter_.total = rules_.readStore();
    engine::Log::debug(std::string(rules_.label) + "目前 " + std::to_string(counter_.total));
    // Three icons start at 0, 1 and 2 times the stagger, and only the third punches. A count of 0
    // just refreshes the total.
    for (int i = 0; i < count; ++i)
        launch(static_cast<float>(i) * rules_.stagger, kFlightSeconds, i == count - 1);
}

void GainBurst::launch(float delay, float speed, bool punch) {
    engine::World& world = *owner_.world();
    engine::Node* parent = findGainIconParent(world, rules_.kind);
    if (!parent) {
        // Nowhere to fly: the gain is still counted and saved, only without the icon.
        engine::Log::error(std::string(rules_.label) + "圖示無法飛入 (畫面上沒有放圖示的地方)");
        add(1, punch);
        return;
    }
    const engine::Vec3 target = counter_.panel->localPosition();
    engine::Node* icon = world.instantiate(*counter_.prefab, parent);
    icon->setActive(true);
    icon->setLocalScale({1, 1, 1});
    icon->setLocalRotation({0, 0, static_cast<float>(world.random().range(-20, 20))});
    const int x = world.random().range(-100, 100);
    const int y = world.random().range(-100, 100);
    icon->setAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});

    engine::TweenSystem& tweens = engine::tweens(world);
    if (auto* image = icon->getComponent<engine::Image>()) {
        tweens
            .tweenFloat(
                image, [image] { return image->alpha(); }, [image](float a) { image->setAlpha(a); },
                0, speed)
            .delay(delay)
            .ease(engine::Ease::OutQuad);
    }
    tweens.scaleTo(icon, engine::Vec3{0.65f, 0.65f, 0}, speed).delay(delay);
    auto self = engine::Handle<engine::Component>(&owner_);
    // Only the first icon in the air subscribes; the rest of the burst shares that subscription
    // until the last one lands.
    if (inFlight_++ == 0)
        away_ = engine::Subscription(world.enteringBackground, [this, self] {
            if (self)
                saveAhead();
        });
    tweens.moveAnchored(icon, target.xy(), speed)
        .delay(delay)
        .ease(engine::Ease::OutExpo)
        .onComplete([this, self, icon = engine::Handle<engine::Node>(icon), punch] {
            // The icon goes even when the owner is already gone; the handles tell which of the two
            // still exists.
            if (icon)
                icon->destroy();
            if (self) {
                // Lowered before add, which sums the total and the icons still flying; otherwise
                // this icon would count twice.
                --inFlight_;
                add(1, punch);
                if (inFlight_ == 0) {
                    savedAhead_ = false;
                    away_ = engine::Subscription();
                }
            }
        });
}

void GainBurst::add(int value, bool punch) {
    counter_.total += value;
    engine::Log::debug(std::string(rules_.label) + " " + std::to_string(counter_.total));
    counter_.count->setText(std::to_string(counter_.total));
    SoundManager::Play(&SoundManager::GetLoveSound);
    if (punch) {
        engine::tweens(*owner_.world())
            .punchScale(counter_.count->node(), engine::Vec3{0.35f, 0.35f, 0}, 0.5f)
            .vibrato(1)
            .elasticity(1);
        SoundManager::Play(&SoundManager::SpecialStar);
    }
    // After an early save the sum stays constant: with 10 shown and 3 flying the store holds 13,
    // and the first landing writes 11 + 2, again 13. Without one, only landed icons are written.
    rules_.writeStore(counter_.total + (savedAhead_ ? inFlight_ : 0));
}

void GainBurst::saveAhead() {
    // A second trip to the background during the same burst writes nothing new, as add keeps the
    // saved sum right.
    if (inFlight_ == 0 || savedAhead_)
        return;
    savedAhead_ = true;
    engine::Log::info(std::string(rules_.label) + "飛行中的 " + std::to_string(inFlight_) +
                      " 個先行存檔");
    rules_.writeStore(counter_.total + inFlight_);
}

void GainBurst::flushPending() {
    if (inFlight_ == 0)
        return;
    // Added before the count is cleared, in one step and without the sounds or the shown text.
    counter_.total += inFlight_;
    engine::Log::debug(std::string(rules_.label) + "飛行中的 " + std::to_string(inFlight_) +
                       " 個直接入帳");
    inFlight_ = 0;
    savedAhead_ = false;
    away_ = engine::Subscription();
    rules_.writeStore(counter_.total);
}

}  // namespace game
