#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// One coin icon with two appear-and-fly animations; it destroys itself 15 s after either
// starts, whatever its tweens are doing.
class GameCoinPrefab : public engine::Component {
    ENGINE_COMPONENT(GameCoinPrefab)

  public:
    enum class myCoinPrefabType : int { Getting = 0, Gotten = 1 };

    static constexpr float kLifeSeconds = 15;

    void AnimCoinPrefab(engine::Node* coinPanel);
    void GameSceneAnim(int mValue);
    engine::Sequence waitForDestroy();

  private:
    engine::Image* image() const;
    void punchIn(float delay);
};

}  // namespace game
