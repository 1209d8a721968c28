// The transition curtain of the stage screen's popup layer: two halves close over the screen
// with the title of the moment ("P" the case presentation, "S" success, "F" failure) and open
// again; the case presentation starts behind the closed "P" curtain.
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "game/data/PresentationStarter.h"
#include "game/play/PopCanvasController.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// Offsets and lengths in seconds, all counted from the call to transitionAnim. The halves close
// from 0 to 1, the title fades in from 1.5 to 2.5 and, chained to that, out until 3.3, the halves
// open from 3.5 to 4.5, and the last shade fades from 5 to 5.5. Lengthening the title's times by
// more than 0.2 in all makes it overlap the opening.
constexpr float kCoverFade = 0.5f;
constexpr float kCloseSeconds = 1;
constexpr float kTitleInAt = 1.5f;
constexpr float kTitleInSeconds = 1;
constexpr float kTitleOutSeconds = 0.8f;
constexpr float kOpenAt = 3.5f;
constexpr float kOpenSeconds = 1;
// Local y distance at which the open halves rest, the upper one at +2500 and the lower one at
// -2500. Closed, both stand at 0.
constexpr float kOffScreen = 2500;
constexpr float kUncoverAt = 5;
constexpr float kUncoverSeconds = 0.5f;

// The result indexes transUP, transDown and transText alike; -1 marks a mode without a curtain
// part.
int modeIndex(const std::string& mode) {
    if (mode == "P")
        return 0;
    if (mode == "S")
        return 1;
    if (mode == "F")
        return 2;
    return -1;
}

// Gives null both for an index outside the list and for an empty handle, so the caller needs a
// single test for each part.
engine::Node* partAt(const std::vector<engine::Handle<engine::Node>>& parts, int k) {
    return k >= 0 && k < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(k)].get()
                                                        : nullptr;
}

}  // namespace

void PopCanvasController::transitionAnim(const std::string& mode) {
    engine::CanvasGroup* curtain = Panel_Transition.get();
    if (!curtain) {
        engine::Log::error("transitionAnim: 畫面上沒有轉場幕");
        return;
    }
    engine::TweenSystem& tweens = engine::tweens(*world());
    curtain->node()->setActive(true);
    engine::setLive(curtain, true);
    engine::fade(curtain, 1, kCoverFade);

    const int k = modeIndex(mode);
    engine::Node* up = partAt(transUP, k);
    engine::Node* down = partAt(transDown, k);
    engine::Node* title = partAt(transText, k);
    // An unknown mode passes without a log, a known one with a part missing is logged. Either way
    // the shade fades in and, by the fade at the end of the method, out again, so the screen
    // doesn't stay covered.
    if (k < 0 || !up || !down || !title) {
        if (k >= 0)
            engine::Log::error("transitionAnim: 轉場幕缺少第 " + std::to_string(k) + " 組");
    } else {
        if (k == 0)
            SoundManager::Play(&SoundManager::TransitionClose);
        else if (k == 1)
            SoundManager::Play(&SoundManager::TransitionS);
        // The failure sound waits for the halves to meet after one second, while the other two
        // modes play theirs as the halves start to move.
        engine::Tween closing = tweens.moveLocalY(up, 0, kCloseSeconds).ease(engine::Ease::InCirc);
        if (k == 2)
            closing.onComplete([] { SoundManager::Play(&SoundManager::TransitionF); });
        tweens.moveLocalY(down, 0, kCloseSeconds).ease(engine::Ease::InCirc);
        tweens.scaleTo(title, 1, kCloseSeconds).ease(engine::Ease::InBounce);
        if (auto* image = title->getComponent<engine::Image>()) {
            // The callbacks run seconds later, when the screen may already be gone, so they hold
            // handles and test them instead of using this or the raw image pointer.
            const engine::Handle<PopCanvasController> self(this);
            const bool presentation = k == 0;
            engine::fade(image, 1, kTitleInSeconds)
                .delay(kTitleInAt)
                .onComplete([self, presentation, image = engine::Handle<engine::Image>(image)] {
                    if (!self || !image)
                        return;
                    // Runs at 2.5 seconds, when the halves have been shut since second 1 and stay
                    // shut until 3.5. The start hangs on the title's fade, so the "P" title needs
                    // an Image for the presentation to begin.
                    if (presentation)
                        self->startPresentation();
                    engine::fade(image.get(), 0, kTitleOutSeconds)
                        .ease(engine::Ease::OutBounce)
                        .onComplete([] { SoundManager::Play(&SoundManager::Transition); });
                });
        }
        // Once the halves are open the screen shows again and takes taps, while the
        // curtain's last shade fades.
        tweens.moveLocalY(up, kOffScreen, kOpenSeconds)
            .delay(kOpenAt)
            .ease(engine::Ease::OutCirc)
            .onComplete([curtain = Panel_Transition] { engine::setLive(curtain.get(), false); });
        tweens.moveLocalY(down, -kOffScreen, kOpenSeconds)
            .delay(kOpenAt)
            .ease(engine::Ease::OutCirc);
    }
    // This fade runs for every mode. Its completion releases the curtain even when no halves were
    // moved; after a full run it repeats what the opening upper half did at 4.5 seconds.
    engine::fade(curtain, 0, kUncoverSeconds)
        .delay(kUncoverAt)
        .onComplete([curtain = Panel_Transition] { engine::setLive(curtain.get(), false); });
}

// The report lives on the presentation screens beside the stage screen's layer.
void PopCanvasController::startPresentation() {
    if (auto* report = world()->findComponent<PresentationStarter>())
        report->DoPresentation();
    else
        engine::Log::error("transitionAnim: 畫面上沒有案件報告，簡報無法開始");
}

}  // namespace game
