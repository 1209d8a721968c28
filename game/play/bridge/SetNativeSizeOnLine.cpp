/*
 * Fits the speaker's portrait to the picture of each line. The start of a conversation caches the
 * standard interface and its canvas scale, and each line then uses both to size the image and, for
 * an NPC, to shift or restore its position. isSubNPC and sub carry the shift from one line to the
 * next.
 */
#include "game/play/bridge/SetNativeSizeOnLine.h"

#include "dialogue/DialogueController.h"
#include "dialogue/ui/StandardDialogueInterface.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace game {

const engine::ComponentType& SetNativeSizeOnLine::Type() {
    static const engine::ComponentType type =
        engine::describe<SetNativeSizeOnLine>("SetNativeSizeOnLine")
            .field("CH_name", &SetNativeSizeOnLine::CH_name);
    return type;
}
ENGINE_REGISTER_COMPONENT(SetNativeSizeOnLine);

void SetNativeSizeOnLine::onConversationStart(engine::Node*) {
    dialogue::DialogueController* controller = dialogue::DialogueController::instance();
    dialogue::DialogueUI* current = controller ? controller->currentInterface() : nullptr;
    auto* standard = dynamic_cast<dialogue::StandardDialogueInterface*>(current);
    // Assigned even when the cast fails, so a conversation with another interface clears the old
    // handle and its lines are skipped.
    ui = standard;
    if (!standard)
        return;
    const auto* scaler = standard->node()->getComponentInParent<engine::CanvasScaler>();
    // -1 means no scaler was found; the line handler then uses a scale of 1.
    canvasPPU = scaler ? scaler->referencePixelsPerUnit : -1;
}

void SetNativeSizeOnLine::onConversationLine(const dialogue::Subtitle& subtitle) {
    dialogue::StandardDialogueInterface* standard = ui.get();
    if (!standard)
        return;
    const bool npc = subtitle.speaker.isNPC();
    dialogue::StandardSubtitlePanel* panel =
        npc ? standard->npcSubtitle.get() : standard->pcSubtitle.get();
    engine::Image* image = panel ? panel->portraitImage.get() : nullptr;
    const std::string& picture = subtitle.speaker.portrait;
    if (!image || picture.empty())
        return;
    const std::optional<engine::Vec2> pixels =
        world()->system<engine::Resources>().pictureSize(picture);
    if (!pixels)
        return;
    // If canvasPPU is twice kPicturePixelsPerUnit, a 300 by 400 picture is laid out at 600 by 800.
    const float scale =
        canvasPPU <= 0 ? 1.0f : canvasPPU / engine::CanvasScaler::kPicturePixelsPerUnit;
    image->setPicture(picture);
    image->node()->setSize({pixels->x * scale, pixels->y * scale});
    width = pixels->x;

    engine::Node& portrait = *image->node();
    // The threshold compares the picture's own pixels, not the scaled size. A width of exactly 500
    // enters neither branch and leaves the position as it is.
    if (width > kWidePortrait && !isSubNPC) {
        // Half of what exceeds the frame, in canvas units: a portrait laid out 589 wide gives (589
        // - 389) * 0.5 = 100. While isSubNPC is set this is not computed again, so the way back
        // adds the same distance that was taken off.
        sub = (portrait.size().x - kPortraitFrame) * 0.5f;
        if (npc) {
            const engine::Vec3 at = portrait.localPosition();
            portrait.setLocalPosition({at.x - sub, at.y, at.z});
            isSubNPC = true;
        }
    } else if (width < kWidePortrait && isSubNPC) {
        if (npc) {
            const engine::Vec3 at = portrait.localPosition();
            portrait.setLocalPosition({at.x + sub, at.y, at.z});
            isSubNPC = false;
        }
    }
}

}  // namespace game
