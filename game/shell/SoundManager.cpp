/*
 * Turns effect requests into playback on two audio sources, taken from the first two children of
 * the manager's node. Callers use the static Play, which runs one of the effect methods on the
 * claimed instance; most of these just hand a volume and a clip path to effect(), which drives
 * audi. The watering sound runs on audi_0 and is faded by tweens, while muting acts on the
 * listener and leaves the sources alone. onCreate has to claim the instance and take the sources
 * first, because a method that finds its source handle empty returns without playing.
 */
#include "game/shell/SoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/tween/TweenSystem.h"

namespace game {

// Empty until onCreate claims it, which is why Play tests the pointer before calling through it.
engine::SingleInstance<SoundManager> SoundManager::instance;

// Built once, on the first call. Each op name is a plain string beside its method pointer, so
// renaming a method does not rename the op.
const engine::ComponentType& SoundManager::Type() {
    static const engine::ComponentType type =
        engine::describe<SoundManager>("SoundManager")
            .op("ButtonClickSound", &SoundManager::ButtonClickSound)
            .op("BigLevelMenu", &SoundManager::BigLevelMenu)
            .op("ArrowClickSound", &SoundManager::ArrowClickSound)
            .op("CtnSound", &SoundManager::CtnSound)
            .op("TapSound", &SoundManager::TapSound)
            .op("GetLoveSound", &SoundManager::GetLoveSound)
            .op("FinishCoinGet", &SoundManager::FinishCoinGet)
            .op("SpecialStar", &SoundManager::SpecialStar)
            .op("Share", &SoundManager::Share)
            .op("ReportCorrectSound", &SoundManager::ReportCorrectSound)
            .op("ReportWrongSound", &SoundManager::ReportWrongSound)
            .op("UseToolSound", &SoundManager::UseToolSound)
            .op("GameUseToolSound", &SoundManager::GameUseToolSound)
            .op("BuyToolSound", &SoundManager::BuyToolSound)
            .op("EquipTool", &SoundManager::EquipTool)
            .op("CancelToolSound", &SoundManager::CancelToolSound)
            .op("BagOpen", &SoundManager::BagOpen)
            .op("BagClose", &SoundManager::BagClose)
            .op("GetCardSound", &SoundManager::GetCardSound)
            .op("ChapterAnim", &SoundManager::ChapterAnim)
            .op("Transition", &SoundManager::Transition)
            .op("TransitionClose", &SoundManager::TransitionClose)
            .op("TransitionText", &SoundManager::TransitionText)
            .op("TransitionS", &SoundManager::TransitionS)
            .op("TransitionF", &SoundManager::TransitionF)
            .op("NoteSelect", &SoundManager::NoteSelect)
            .op("NextPage", &SoundManager::NextPage)
            .op("CoinGet", &SoundManager::CoinGet)
            .op("muteSound", &SoundManager::muteSound)
            .op("turnOnSound", &SoundManager::turnOnSound)
            .op("WateringSound", &SoundManager::WateringSound)
            .op("WateringStop", &SoundManager::WateringStop)
            .op("MenuWateringSound", &SoundManager::MenuWateringSound)
            .op("UILove", &SoundManager::UILove);
    return type;
}
ENGINE_REGISTER_COMPONENT(SoundManager);

// The pointer type admits only void methods without arguments, so UILove, which needs a delay,
// cannot be passed here.
void SoundManager::Play(void (SoundManager::*effect)()) {
    if (SoundManager* manager = instance.get())
        (manager->*effect)();
}

void SoundManager::onCreate() {
    // A manager that fails the claim leaves before it is made persistent or looks for sources, so
    // the first manager stays the one Play reaches.
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
    takeSources();
}

// Taken as soon as the manager exists rather than when it starts: a tap in the
// very first frame of the game is handled before any component starts, and its
// click must sound.
void SoundManager::takeSources() {
    // The index is checked against childCount before child() is called. A missing child and a
    // child without an AudioSource end alike, with a logged error and a null result, so one bad
    // child does not cost the other source.
    const auto sourceOfChild = [this](std::size_t index) -> engine::AudioSource* {
        engine::Node* child = index < node()->childCount() ? node()->child(index) : nullptr;
        engine::AudioSource* source = child ? child->getComponent<engine::AudioSource>() : nullptr;
        if (!source) {
            engine::Log::error("SoundManager: child " + std::to_string(index) + " of '" +
                               node()->path() + "' has no audio source; its sounds stay silent");
        }
        return source;
    };
    // The order of the children is the contract with the layout: swapping them would send the
    // effects to the loop source.
    audi = sourceOfChild(0);
    audi_0 = sourceOfChild(1);
}

// The volume belongs to the shared source, not to the clip, and stays until it is set again. After
// CtnSound leaves audi at 0.3, TapSound has to pass 1 to be at full level, so each effect names
// its volume even when it is 1.
void SoundManager::effect(float volume, std::string_view clip) {
    engine::AudioSource* source = audi.get();
    if (!source)
        return;
    source->setVolume(volume);
    source->playOneShot(std::string(clip));
    source->play();
}

// Same clip as BigLevelMenu, at 0.8 of the source volume instead of 1.
void SoundManager::ButtonClickSound() {
    effect(0.8f, "Audio/GUI_Select_29");
}
void SoundManager::BigLevelMenu() {
    effect(1, "Audio/GUI_Select_29");
}
void SoundManager::ArrowClickSound() {
    effect(0.5f, "Audio/arrowclick");
}
// Shares its clip with ArrowClickSound and differs only in volume, 0.3 against 0.5.
void SoundManager::CtnSound() {
    effect(0.3f, "Audio/arrowclick");
}
void SoundManager::TapSound() {
    effect(1, "Audio/GUI_Notification 08");
}
// FinishCoinGet and uiLove name the same clip, so a new path here has to be repeated there.
void SoundManager::GetLoveSound() {
    effect(1, "Audio/bo");
}
void SoundManager::FinishCoinGet() {
    effect(1, "Audio/bo");
}
void SoundManager::SpecialStar() {
    effect(1, "Audio/se_tovamelo_system46");
}
void SoundManager::Share() {
    effect(1, "Audio/CameraShutter_0");
}
void SoundManager::ReportCorrectSound() {
    effect(1, "Audio/reportCorrect");
}
void SoundManager::ReportWrongSound() {
    effect(1, "Audio/reportWrong");
}
void SoundManager::UseToolSound() {
    effect(1, "Audio/gameClickTool");
}
void SoundManager::GameUseToolSound() {
    effect(1, "Audio/GameUseTool");
}
void SoundManager::BuyToolSound() {
    effect(1, "Audio/GetTool");
}
void SoundManager::EquipTool() {
    effect(1, "Audio/Equip");
}
void SoundManager::CancelToolSound() {
    effect(1, "Audio/gameCancelTool");
}
void SoundManager::BagOpen() {
    effect(1, "Audio/bagOpen");
}
void SoundManager::BagClose() {
    effect(1, "Audio/bagClose");
}
void SoundManager::GetCardSound() {
    effect(1, "Audio/GetCard");
}
void SoundManager::ChapterAnim() {
    effect(0.6f, "Audio/ChapterAnim");
}
void SoundManager::Transition() {
    effect(1, "Audio/GUI_Swipe 09");
}
void SoundManager::TransitionClose() {
    effect(1, "Audio/transition001");
}
void SoundManager::TransitionText() {
    effect(1, "Audio/GUI_Scroll Sound 7");
}
void SoundManager::TransitionS() {
    effect(1, "Audio/Success");
}
void SoundManager::TransitionF() {
    effect(1, "Audio/failure");
}
void SoundManager::NoteSelect() {
    effect(1, "Audio/note2");
}
void SoundManager::NextPage() {
    effect(1, "Audio/sfx-paperflip4");
}
void SoundManager::CoinGet() {
    effect(1, "Audio/ding2");
}

// Works on the world's listener, so the volumes set on audi and audi_0 keep their values through a
// mute.
void SoundManager::setListenerVolume(float volume) {
    world()->system<engine::AudioSystem>().setListenerVolume(volume);
}
void SoundManager::muteSound() {
    setListenerVolume(0);
}
// Sets a fixed 1; muteSound keeps no record of the earlier level.
void SoundManager::turnOnSound() {
    setListenerVolume(1);
}

// Starts the loop source and fades it in. The tween begins at the volume the source has and
// reaches 1 after a delay of 0.3 and a run of 0.8 seconds, 1.1 seconds after the call.
void SoundManager::WateringSound() {
    engine::AudioSource* loop = audi_0.get();
    if (!loop)
        return;
    loop->setLoop(true);
    loop->setPitch(0.45f);
    engine::tweens(*world())
        .tweenFloat(
            loop, [loop] { return loop->volume(); }, [loop](float v) { loop->setVolume(v); }, 1,
            0.8f)
        .delay(0.3f);
    loop->playOneShot("Audio/Bubble");
    loop->play();
}

// Fades the loop source to 0 without stopping it: the volume gets there 1.3 seconds after the call
// (0.5 delay plus 0.8 fade), while the loop flag and pitch stay as WateringSound set them.
void SoundManager::WateringStop() {
    engine::AudioSource* loop = audi_0.get();
    if (!loop)
        return;
    engine::tweens(*world())
        .tweenFloat(
            loop, [loop] { return loop->volume(); }, [loop](float v) { loop->setVolume(v); }, 0,
            0.8f)
        .delay(0.5f);
}

// Uses the effects source, not audi_0, so WateringStop does not fade it and the next effect() call
// changes its volume.
void SoundManager::MenuWateringSound() {
    engine::AudioSource* source = audi.get();
    if (!source)
        return;
    source->setVolume(1);
    source->setLoop(true);
    source->playDelayed(10);
    source->playOneShot("Audio/BubbleMenu");
    source->play();
}

// Hands the coroutine to the sequence system with this component as owner; the caller does not
// wait for it.
void SoundManager::UILove(float mDelay) {
    engine::startSequence(*this, uiLove(mDelay));
}

engine::Sequence SoundManager::uiLove(float mDelay) {
    effect(1, "Audio/bo");
    // The wait is never shorter than one second for a delay of zero or more: 0 gives 1 second, 0.1
    // gives 6.
    co_await engine::waitSeconds(mDelay * 50 + 1);
}

}  // namespace game
