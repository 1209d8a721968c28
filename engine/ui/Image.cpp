/*
 * Turns the picture name, colour and fill settings into one image draw command, and can size the
 * node to its picture. Drawing only reads the component and its node; setNativeSize changes the
 * node's size, using what Resources knows about the picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"

namespace engine {

const ComponentType& Image::Type() {
    static const ComponentType type = [] {
        auto builder = describe<Image>("Image");
        declareGraphicFields(builder);
        builder.field("picture", &Image::picture_)
            .field("fillMethod", &Image::fillMethod_)
            .field("fillAmount", &Image::fillAmount_)
            .field("fillOrigin", &Image::fillOrigin_)
            .field("fillClockwise", &Image::fillClockwise_)
            .field("preserveAspect", &Image::preserveAspect_)
            .op("SetNativeSize", &Image::setNativeSize)
            .op("SetFillAmount", &Image::setFillAmount);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(Image);

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    const std::optional<Vec2> size = world()->system<Resources>().pictureSize(picture_);
    if (size) {
        node()->setSize(*size);
        return;
    }
    // The set is shared by all images, so a picture without a known size is reported once per
    // name, with the path of the first node that asked.
    static std::set<std::string> reported;
    if (reported.insert(picture_).second) {
        Log::warning("no size known for picture '" + picture_ + "' (node '" + node()->path() +
                     "'); its size stays as it is");
    }
}

void Image::appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const {
    const Color c = drawColor(groupAlpha);
    // The fillAmount field is bound to the member itself, past setFillAmount, so the range is
    // enforced again here.
    const float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    // An image that would show nothing adds no command at all.
    if (c.a <= 0 || fill <= 0)
        return;
    DrawCommand& cmd = out.emplace_back();
    cmd.kind = DrawCommand::Kind::Image;
    cmd.image.picture = picture_;
    cmd.image.toWorld = toWorld;
    // The rectangle stays in local space; toWorld travels with it in the command.
    cmd.image.rect = node()->localRect();
    cmd.image.color = c;
    cmd.image.fillMethod = fillMethod_;
    cmd.image.fillAmount = fill;
    cmd.image.fillOrigin = fillOrigin_;
    cmd.image.fillClockwise = fillClockwise_;
    cmd.image.preserveAspect = preserveAspect_;
}

}  // namespace engine
