/*
 * Renders a world, or a frame already described as a draw list, on one off-screen canvas that the
 * first draw makes and later draws reuse, at the size given then.
 */
#include "app/FrameCapture.h"

namespace app {

bool FrameCapture::save(const engine::World& world, const std::filesystem::path& file,
                        std::string& error) {
    return save(builder_.build(world), world.canvasSize(), file, error);
}

bool FrameCapture::save(const engine::DrawList& frame, engine::Vec2 canvas,
                        const std::filesystem::path& file, std::string& error) {
    return drawn(frame, canvas, error) && canvas_->savePng(file, error);
}

bool FrameCapture::draw(const engine::World& world, std::string& error) {
    return drawn(builder_.build(world), world.canvasSize(), error);
}

bool FrameCapture::drawn(const engine::DrawList& frame, engine::Vec2 canvas, std::string& error) {
    // When creation fails canvas_ stays null, so the next call tries again.
    if (!canvas_) {
        canvas_ = engine::OffscreenCanvas::create(canvas, fonts_, lookup_, error);
        if (!canvas_)
            return false;
    }
    canvas_->render(frame);
    return true;
}

}  // namespace app
