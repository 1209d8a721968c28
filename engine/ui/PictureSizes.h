#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Tells the interface how large a picture is in pixels (for "native size"). The resources
// module installs the real one; until then no size is known.
class PictureSizes {
  public:
    virtual ~PictureSizes() = default;
    // The picture's own size, or nothing when it is not known. `picture` is a content path
    // without extension ("Evidence/E_ch1_5_A").
    virtual std::optional<Vec2> sizeOf(const std::string& picture) const = 0;

    // Installs the provider every image asks; null removes it.
    static void install(std::shared_ptr<const PictureSizes> sizes);
    static const PictureSizes* installed();
};

}  // namespace engine
