/*
 * Decodes a profile picture once in show() and afterwards draws the kept pixels each time the node
 * is drawn. The decoder is shared by all instances and has to be set through useDecoder before
 * show() is called, because a picture shown without one is not decoded later.
 */
#include "game/shell/ProfilePicture.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/shell/SocsInit.h"

namespace game {
namespace {

// A local static is built on first use, so the decoder can be set at any point of startup,
// whatever the order of other statics.
ProfilePicture::Decoder& decoder() {
    static ProfilePicture::Decoder chosen;
    return chosen;
}

}  // namespace

const engine::ComponentType& ProfilePicture::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<ProfilePicture>("ProfilePicture");
        declareGraphicFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(ProfilePicture);

ProfilePicture::ProfilePicture() {
    // A picture, not a button: taps go to what lies below.
    raycastTarget_ = false;
}

void ProfilePicture::useDecoder(Decoder chosen) {
    decoder() = std::move(chosen);
}

void ProfilePicture::show(const SocsPicture& picture) {
    // Cleared first, so each early return below leaves an empty picture and not the previous
    // player's.
    image_ = nullptr;
    if (picture.empty())
        return;
    if (!decoder()) {
        engine::Log::info("頭像無法顯示: 沒有圖片解碼器");
        return;
    }
    image_ = decoder()(picture.bytes);
    if (!image_)
        engine::Log::warning("下載的頭像無法解碼,不顯示");
}

void ProfilePicture::appendDraw(engine::DrawList& out, const engine::Affine& toWorld,
                                float groupAlpha) const {
    if (!image_)
        return;
    const engine::Color c = drawColor(groupAlpha);
    // A fully transparent picture adds no draw command.
    if (c.a <= 0)
        return;
    engine::DrawCommand& command = out.emplace_back();
    command.kind = engine::DrawCommand::Kind::Image;
    command.image.toWorld = toWorld;
    command.image.rect = node()->localRect();
    command.image.color = c;
    command.image.preserveAspect = true;
    command.image.pixels = image_;
}

}  // namespace game
