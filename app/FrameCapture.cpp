#include "app/FrameCapture.h"

namespace app {

bool FrameCapture::save(const engine::World& world, const std::filesystem::path& file,
                        std::string& error) {
    return save(builder_.build(world), world.canvasSize(), file, error);
}

bool FrameCapture::save(const engine::DrawList& frame, engine::Vec2 canvas,
                        const std::filesystem::path& file, std::string& error) {
    if (!canvas_) {
        canvas_ = engine::OffscreenCanvas::create(canvas, fonts_, lookup_, error);
        if (!canvas_)
            return false;
    }
    canvas_->render(frame);
    return canvas_->savePng(file, error);
}

}  // namespace app
