#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/layout/LayoutScan.h"
#include "engine/resources/Resources.h"

namespace engine {

// Decodes a picture file the way the game will draw it; the rendering backend provides one,
// so checks outside it need not know how pictures are read.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // Empty when the file decodes into a picture, else why it does not. Called from several
    // threads at once.
    virtual std::string problemDecoding(const std::filesystem::path& file) const = 0;
    // Called on a decoding thread just before it ends, so a decoder that keeps something per
    // thread (a library's last error message) lets it go.
    virtual void threadEnds() const {}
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

// pictureProblem of each picture named, each once: the files looked for here, decoded on a few
// threads at once (an SVG drawn anew takes some 15 ms in the debug build, a full-screen one more).
std::map<std::string, std::string, std::less<>> pictureProblems(
    const Resources& resources, const PictureDecoder* decoder,
    const std::vector<std::string>& pictures);

// Every picture the layouts name in `fields`, checked as pictureProblem does, each picture
// once: the files are looked for when the check is made, and decoded on a few threads of its
// own (an SVG drawn anew takes some 15 ms; a whole check decodes every picture of the game)
// while the caller goes on with other checks. The layouts, resources and decoder must outlive
// the check.
class LayoutPictureCheck {
  public:
    // Only the paths `wanted` takes are checked (all without it).
    LayoutPictureCheck(const std::vector<ScannedLayout>& layouts,
                       const std::vector<PictureField>& fields, const Resources& resources,
                       const PictureDecoder* decoder,
                       const std::function<bool(const Value&)>& wanted = {});
    // The same for pictures named elsewhere (by conversations), without places.
    LayoutPictureCheck(const std::vector<std::string>& pictures, const Resources& resources,
                       const PictureDecoder* decoder);
    ~LayoutPictureCheck();
    LayoutPictureCheck(const LayoutPictureCheck&) = delete;
    LayoutPictureCheck& operator=(const LayoutPictureCheck&) = delete;

    // Waits for the decoding; "file:line: message" where each path is written, each place
    // once.
    std::vector<std::string> problems();
    // Waits for the decoding; each picture's problem, empty when it is fine.
    const std::map<std::string, std::string, std::less<>>& problemsByPicture();
    // Whether the layouts name this picture.
    bool checks(std::string_view picture) const {
        return problemOf_.find(picture) != problemOf_.end();
    }

  private:
    struct Decoding;
    void start(const Resources& resources, const PictureDecoder* decoder);
    void join();

    std::vector<Value> owned_;  // the pictures named elsewhere
    std::vector<const Value*> places_;
    std::map<std::string, std::string, std::less<>> problemOf_;
    std::vector<Decoding> toDecode_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
