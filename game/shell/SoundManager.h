#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class AudioSource;
}

namespace game {

// Every sound effect of the game. One manager lives for the whole run (it keeps its object
// across screens; a later copy that arrives with a screen removes itself). Child 0 of its
// object carries the effects source, child 1 the loop source. The live manager also plays
// the effects of the ticket and coin counters and of the not-enough-tickets popup.
class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)

  public:
    static engine::SingleInstance<SoundManager> instance;

    // Plays an effect on the live manager: SoundManager::Play(&SoundManager::ButtonClickSound).
    // Without a manager (a screen loaded on its own in a tool) nothing sounds.
    static void Play(void (SoundManager::*effect)());

    engine::Handle<engine::AudioSource> audi;
    engine::Handle<engine::AudioSource> audi_0;

    void ButtonClickSound();
    void BigLevelMenu();
    void ArrowClickSound();
    void CtnSound();
    void TapSound();
    void GetLoveSound();
    void FinishCoinGet();
    void SpecialStar();
    void Share();
    void ReportCorrectSound();
    void ReportWrongSound();
    void UseToolSound();
    void GameUseToolSound();
    void BuyToolSound();
    void EquipTool();
    void CancelToolSound();
    void BagOpen();
    void BagClose();
    void GetCardSound();
    void ChapterAnim();
    void Transition();
    void TransitionClose();
    void TransitionText();
    void TransitionS();
    void TransitionF();
    void NoteSelect();
    void NextPage();
    void CoinGet();

    // The listener volume: 0 silences every source while a stage screen loads, 1 brings the
    // sound back.
    void muteSound();
    void turnOnSound();

    void WateringSound();
    void WateringStop();
    void MenuWateringSound();
    // Plays the "bo" effect, then holds for mDelay x 50 + 1 seconds.
    void UILove(float mDelay);

  protected:
    void onCreate() override;

  private:
    void takeSources();
    // Sets the effects volume, plays the clip once over whatever sounds, then starts the
    // source's own clip (if the layout gave it one).
    void effect(float volume, std::string_view clip);
    void setListenerVolume(float volume);
    engine::Sequence uiLove(float mDelay);
};

}  // namespace game
