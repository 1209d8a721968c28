#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class World;
}  // namespace engine

namespace game {

// The fades the notebook and its questions run: a canvas group's alpha or an image's, with
// the tween bound to the component so it dies with it. Both take the default ease unless the
// caller chains another.
engine::Tween fadeGroup(engine::World& world, engine::CanvasGroup* group, float to, float seconds);
engine::Tween fadeImage(engine::World& world, engine::Image* image, float to, float seconds);

// Interactable and input-blocking together: the notebook and its questions switch both at once.
void setGroupLive(engine::CanvasGroup* group, bool live);

}  // namespace game
