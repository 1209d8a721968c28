#pragma once

namespace game {

// The sound effects the counters, the popup and the coins play. The game's sound manager
// implements them and puts itself in place with use(); until it does (a screen loaded on its
// own, a test) the calls are silent.
class SoundEffects {
  public:
    virtual ~SoundEffects() = default;

    virtual void ButtonClickSound() = 0;
    virtual void GetLoveSound() = 0;
    virtual void SpecialStar() = 0;
    virtual void CoinGet() = 0;

    // nullptr: silence again. A manager that goes away passes itself to release().
    static void use(SoundEffects* effects);
    static void release(const SoundEffects* effects);
    static void play(void (SoundEffects::*effect)());
};

}  // namespace game
