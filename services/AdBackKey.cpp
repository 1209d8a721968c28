/*
 * Hands back presses to a showing AdPanel, consuming each one even when the panel is not ready to
 * close.
 */
#include "services/AdBackKey.h"

#include "services/AdPanel.h"

namespace services {

void AdBackKey::watch(AdPanel& panel) {
    panel_ = &panel;
}

void AdBackKey::runPhase(engine::FramePhase, const engine::FrameTime&) {
    if (!panel_ || !panel_->showing() || !world_.input().backPressed())
        return;
    world_.input().consumeBack();
    panel_->backPressed();
}

}  // namespace services
