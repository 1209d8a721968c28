#include "app/FrameCapture.h"

#include <vector>

#include "app/PngBytes.h"
#include "app/WholeFiles.h"

namespace app {

bool FrameCapture::save(const engine::World& world, const std::filesystem::path& file,
                        std::string& error) {
    return save(builder_.build(world), world.canvasSize(), file, error);
}

// Encoded in memory and then written whole, so a full disk or a missing folder is an error
// and a half-written PNG never takes the place of a good one.
bool FrameCapture::save(const engine::DrawList& frame, engine::Vec2 canvas,
                        const std::filesystem::path& file, std::string& error) {
    std::vector<std::byte> png;
    return drawn(frame, canvas, error) && encodePng(canvas_->surface(), png, error) &&
           replaceWholeFile(file, png, error);
}

bool FrameCapture::draw(const engine::World& world, std::string& error) {
    return drawn(builder_.build(world), world.canvasSize(), error);
}

bool FrameCapture::drawn(const engine::DrawList& frame, engine::Vec2 canvas, std::string& error) {
    if (!canvas_) {
        canvas_ = engine::OffscreenCanvas::create(canvas, fonts_, lookup_, error);
        if (!canvas_)
            return false;
    }
    canvas_->render(frame);
    return true;
}

}  // namespace app
