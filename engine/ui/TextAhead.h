#pragma once

#include <string>

namespace engine {

// A component that gives the Text on its own node the words it shows when its screen starts
// (a title from a catalogue, say). A screen being prepared lays those words out and draws
// their glyphs ahead, in place of what the layout file holds.
class TextAhead {
  public:
    virtual ~TextAhead() = default;
    // The words the node's Text will show once the component has run; empty when they are
    // not known before the screen starts. Asked on the frame thread before any hook has run.
    virtual std::string textAhead() const = 0;
};

}  // namespace engine
