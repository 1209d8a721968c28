#pragma once

#include "engine/layout/PictureCheck.h"

namespace engine {

// Decodes a picture file with SDL's image library, as the renderers do.
class SdlPictureDecoder : public PictureDecoder {
  public:
    std::string problemDecoding(const std::filesystem::path& file) const override;
};

}  // namespace engine
