#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/playthrough/OnScreen.h"
#include "engine/sdl/TextureCache.h"

namespace playthrough {

// One thing on screen a player would see as broken: two texts whose ink overlaps, a widget
// over a text or over the centre of another widget, a text outside its box or cut off, a
// picture that is not there.
struct LayoutProblem {
    std::string screen;
    std::string what;
    std::string first;  // node paths; `second` is empty when one node is at fault
    std::string second;
    engine::Rect firstBox;  // canvas space
    engine::Rect secondBox;
    std::string picture;  // the screenshot it is framed on, when one was taken

    // Equal for the same fault met again on a later frame.
    std::string key() const { return screen + "|" + what + "|" + first + "|" + second; }
    // "screen: what: first [x,y wxh] / second [x,y wxh]"
    std::string describe() const;
};

// The layout rules, applied to what one frame shows. What lies under a picture or colour
// drawn at least half opaque over it counts as unseen.
class LayoutCheck {
  public:
    explicit LayoutCheck(engine::PictureLookup pictures) : pictures_(std::move(pictures)) {}

    std::vector<LayoutProblem> check(const engine::World& world, const OnScreen& screen);

  private:
    bool pictureExists(const std::string& picture);

    engine::PictureLookup pictures_;
    std::map<std::string, bool> found_;
};

}  // namespace playthrough
