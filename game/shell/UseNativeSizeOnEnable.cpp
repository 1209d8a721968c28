/*
 * Each enable starts a sequence that waits for the end of the frame and then resizes the node's
 * image to its picture.
 */
#include "game/shell/UseNativeSizeOnEnable.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/ui/Image.h"

namespace game {

const engine::ComponentType& UseNativeSizeOnEnable::Type() {
    static const engine::ComponentType type =
        engine::describe<UseNativeSizeOnEnable>("UseNativeSizeOnEnable");
    return type;
}
ENGINE_REGISTER_COMPONENT(UseNativeSizeOnEnable);

void UseNativeSizeOnEnable::onEnable() {
    engine::startSequence(*this, SetNativeSize());
}

engine::Sequence UseNativeSizeOnEnable::SetNativeSize() {
    co_await engine::endOfFrame();
    // Looked up after the wait, so an Image added during the same frame is found; without one the
    // size is left alone and a warning is logged.
    engine::Image* image = node()->getComponent<engine::Image>();
    if (!image) {
        engine::Log::warning("UseNativeSizeOnEnable: No Image found on " + node()->name());
        co_return;
    }
    engine::Log::debug("UseNativeSizeOnEnable: Using native image size on " + node()->name());
    image->setNativeSize();
}

}  // namespace game
