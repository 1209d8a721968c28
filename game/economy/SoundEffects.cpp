/*
 * Forwards each effect call to the one registered player, or drops it while there is none.
 */
#include "game/economy/SoundEffects.h"

namespace game {
namespace {

SoundEffects*& current() {
    static SoundEffects* effects = nullptr;
    return effects;
}

}  // namespace

void SoundEffects::use(SoundEffects* effects) {
    current() = effects;
}

// The comparison keeps a late release from silencing a successor already in place.
void SoundEffects::release(const SoundEffects* effects) {
    if (current() == effects)
        current() = nullptr;
}

void SoundEffects::play(void (SoundEffects::*effect)()) {
    if (SoundEffects* effects = current())
        (effects->*effect)();
}

}  // namespace game
