/*
 * Restyles the conversation area while the report is open and undoes it afterwards. enter()
 * records the canvas sorting, panel scale and backdrop alpha before changing them, and leave()
 * writes them back where the objects still exist. saved_ is both that record and the sign that the
 * look is on.
 */
#include "game/play/ReportDialogueLook.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Graphic.h"

namespace game {

void ReportDialogueLook::enter(engine::Node* dialogueRoot, engine::Node* spacePanel) {
    // Recording again here would take the already shrunk scale for the original one.
    if (saved_ && saved_->panel)
        return;
    saved_.reset();  // a look saved on a screen that has gone since
    engine::Canvas* canvas = dialogueRoot ? dialogueRoot->getComponent<engine::Canvas>() : nullptr;
    if (!canvas || !spacePanel) {
        engine::Log::error("ReportDialogueLook: 找不到對話介面，案件報告的對話照原樣顯示");
        return;
    }
    LaidOut look;
    look.canvas = canvas;
    look.overrideSorting = canvas->overrideSorting();
    look.sortingOrder = canvas->sortingOrder();
    look.panel = spacePanel;
    look.scale = spacePanel->localScale();
    if (spacePanel->childCount() > 0)
        look.backdrop = spacePanel->child(0)->getComponent<engine::Graphic>();
    if (look.backdrop)
        look.backdropAlpha = look.backdrop->alpha();
    saved_ = look;

    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    // A panel at scale 0.8 goes to 0.6; z keeps its value.
    spacePanel->setLocalScale({look.scale.x * kScale, look.scale.y * kScale, look.scale.z});
    if (look.backdrop)
        backdropFade_ = engine::fade(look.backdrop.get(), kBackdropAlpha, kBackdropFadeSeconds);
}

void ReportDialogueLook::leave() {
    if (!saved_)
        return;
    // Stopped before the alpha is restored, as a fade still running could overwrite it.
    backdropFade_.kill();
    const LaidOut& look = *saved_;
    if (look.canvas) {
        look.canvas->setOverrideSorting(look.overrideSorting);
        look.canvas->setSortingOrder(look.sortingOrder);
    }
    if (look.panel)
        look.panel->setLocalScale(look.scale);
    if (look.backdrop)
        look.backdrop->setAlpha(look.backdropAlpha);
    saved_.reset();
}

}  // namespace game
