#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

// The interface's fades: a canvas group's alpha, or an image's or a text's, run by the tweens
// of the target's World and bound to the target, so they die with it. A missing target gives
// a handle that does nothing (its completion never runs).
Tween fade(CanvasGroup* group, float to, float seconds);
Tween fade(Graphic* graphic, float to, float seconds);

// Interactable and blocking input together, as a panel that opens or closes switches them.
void setLive(CanvasGroup* group, bool live);

}  // namespace engine
