#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/ui/Graphic.h"

namespace game {

struct SocsPicture;

// The logged-in player's downloaded profile picture, fitted into the node's rectangle; nothing
// while there is none. The pictures come encoded (PNG, JPEG); the program hands over the
// decoder it draws pictures with.
class ProfilePicture : public engine::Graphic {
    ENGINE_COMPONENT(ProfilePicture)

  public:
    using Decoder = std::function<std::shared_ptr<engine::PixelImage>(const std::string& bytes)>;
    static void useDecoder(Decoder decoder);

    ProfilePicture();

    // Shows `picture` (an empty one clears it); an unreadable picture is logged and cleared.
    void show(const SocsPicture& picture);
    bool showing() const { return image_ != nullptr; }

    void appendDraw(engine::DrawList& out, const engine::Affine& toWorld,
                    float groupAlpha) const override;

  private:
    std::shared_ptr<const engine::PixelImage> image_;
};

}  // namespace game
