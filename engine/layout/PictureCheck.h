#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutScan.h"
#include "engine/resources/Resources.h"

namespace engine {

// Decodes a picture file the way the game will draw it; the rendering backend provides one,
// so checks outside it need not know how pictures are read.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // Empty when the file decodes into a picture, else why it does not.
    virtual std::string problemDecoding(const std::filesystem::path& file) const = 0;
};

// A component field that holds picture paths: a text, or a list of texts.
struct PictureField {
    std::string component;
    std::string field;
};

// The engine's own: Image.picture.
std::vector<PictureField> enginePictureFields();

// What is wrong with one picture path: no file for it (art/<path>.svg or .png), or, with a
// decoder, a file that does not decode. Empty when it is fine.
std::string pictureProblem(const Resources& resources, const PictureDecoder* decoder,
                           std::string_view picture);

// Every picture the layouts name in `fields`, checked by pictureProblem, as
// "file:line: message" where the path is written; each place once.
std::vector<std::string> checkLayoutPictures(const std::vector<ScannedLayout>& layouts,
                                             const std::vector<PictureField>& fields,
                                             const Resources& resources,
                                             const PictureDecoder* decoder);

}  // namespace engine
