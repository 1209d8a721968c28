/*
 * Animates a single coin that fades in, flies to a counter, fades out and is destroyed.
 * AnimCoinPrefab takes the target panel from its caller, while GameSceneAnim finds its start and
 * target nodes by name. Both start waitForDestroy before their early returns, so a coin that
 * cannot be animated still goes away.
 */
#include "game/economy/GameCoinPrefab.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {}  // namespace

const engine::ComponentType& GameCoinPrefab::Type() {
    static const engine::ComponentType type =
        engine::describe<GameCoinPrefab>("GameCoinPrefab")
            .op("GameSceneAnim", &GameCoinPrefab::GameSceneAnim);
    return type;
}
ENGINE_REGISTER_COMPONENT(GameCoinPrefab);

// Logs a missing Image and returns null; both animations then stop before the flight, which starts
// only when the fade-in completes.
engine::Image* GameCoinPrefab::image() const {
    auto* found = node()->getComponent<engine::Image>();
    if (!found)
        engine::Log::error("GameCoinPrefab: '" + node()->path() + "' 沒有 Image,金幣不會淡入淡出");
    return found;
}

void GameCoinPrefab::punchIn(float delay) {
    engine::tweens(*world())
        .punchScale(node(), engine::Vec3{1.5f, 1.5f, 0}, 0.5f)
        .vibrato(1)
        .elasticity(1)
        .delay(delay);
}

void GameCoinPrefab::AnimCoinPrefab(engine::Node* coinPanel) {
    engine::World& world = *this->world();
    const float d = world.random().range(0.3f, 0.6f);
    // One offset serves both x and y, so coins scatter along a diagonal.
    const float o = world.random().range(-50.0f, 50.0f);
    node()->setLocalPosition({o, o, 0});
    node()->setLocalScale({1.2f, 1.2f, 1.2f});
    punchIn(d);
    engine::startSequence(*this, waitForDestroy());
    engine::Image* coin = image();
    if (!coin)
        return;
    auto panel = engine::Handle<engine::Node>(coinPanel);
    auto self = engine::Handle<engine::Node>(node());
    // The delay and the fade both last d, so the flight starts after 2d: with d = 0.5 it starts at
    // 1.0 s and arrives at 1.8 s. The fade-out runs from 1.65 to 1.85 s, around the arrival.
    engine::fade(coin, 1, d).from(0.0f).delay(d).onComplete([&world, coin, panel, self] {
        if (!self || !panel)
            return;
        engine::tweens(world)
            .moveWorld(self.get(), panel->worldPosition(), 0.8f)
            .ease(engine::Ease::InCirc);
        engine::fade(coin, 0, 0.2f).delay(0.65f);
    });
}

void GameCoinPrefab::GameSceneAnim(int mValue) {
    engine::World& world = *this->world();
    engine::Node* destination = world.findByName("coinImage");
    engine::Node* anchor = world.findByName("forCoinPrefabPos");
    const float d = world.random().range(0.3f, 0.6f);
    const float o = world.random().range(-0.5f, 0.5f);
    engine::startSequence(*this, waitForDestroy());
    if (!destination || !anchor) {
        engine::Log::error("GameCoinPrefab: 畫面上沒有 coinImage 或 forCoinPrefabPos");
        return;
    }
    // A duration of 0 puts the coin at its scattered start without a visible flight.
    engine::tweens(world).moveWorld(node(), anchor->worldPosition() + engine::Vec3{o, o, 0}, 0);
    punchIn(d);
    engine::Image* coin = image();
    if (!coin)
        return;
    // A coin of the Gotten kind fades in to half opacity only; other values give full opacity.
    const bool gotten = mValue == static_cast<int>(myCoinPrefabType::Gotten);
    auto target = engine::Handle<engine::Node>(destination);
    auto self = engine::Handle<engine::Node>(node());
    engine::fade(coin, gotten ? 0.5f : 1.0f, d)
        .from(0.0f)
        .delay(d)
        .onComplete([&world, coin, target, self] {
            if (!self || !target)
                return;
            SoundManager::Play(&SoundManager::CoinGet);
            engine::tweens(world)
                .moveWorld(self.get(), target->worldPosition(), 2)
                .ease(engine::Ease::OutCirc);
            // The coin is invisible 1.3 s into the 2 s flight. OutCirc is fast at first, so by
            // then about 94% of the way is done.
            engine::fade(coin, 0, 0.3f).delay(1);
        });
}

engine::Sequence GameCoinPrefab::waitForDestroy() {
    // kLifeSeconds has to outlast the slowest run: in GameSceneAnim up to 1.2 s before the flight
    // and 1.3 s until the coin has faded.
    co_await engine::waitSeconds(kLifeSeconds);
    node()->destroy();
}

}  // namespace game
