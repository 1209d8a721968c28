#pragma once

#include <memory>
#include <string_view>

#include "engine/layout/PictureCheck.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Decodes a picture file as the renderers do.
class SdlPictureDecoder : public PictureDecoder {
  public:
    SdlPictureDecoder();
    std::string problemDecoding(const std::filesystem::path& file) const override;
    // SDL keeps each thread's last error in memory of that thread's own.
    void threadEnds() const override;
};

// An encoded picture held in memory (a downloaded PNG or JPEG) as pixels for the renderer;
// null when SDL's image library cannot read it.
std::shared_ptr<PixelImage> decodePictureBytes(std::string_view bytes);

}  // namespace engine
