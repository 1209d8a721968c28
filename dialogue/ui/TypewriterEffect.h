#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace dialogue {

// Reveals a line on the Text of its node a character at a time: charactersPerSecond code
// points (not bytes) every second of unscaled time, times the player's text speed
// (ReadingPace). Rich-text tags appear with the character after them. A speed of zero or below
// shows the whole line at once.
class TypewriterEffect : public engine::Component {
    ENGINE_COMPONENT(TypewriterEffect)
  public:
    float charactersPerSecond = 50;

    void setCharactersPerSecond(float speed) { charactersPerSecond = speed; }
    void startTyping(const std::string& text);
    // Shows the whole line now.
    void finish();
    bool isPlaying() const { return playing_; }
    // Code points shown so far and in the whole line.
    std::size_t shownCharacters() const { return shown_; }
    std::size_t totalCharacters() const { return cuts_.size(); }

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void show(std::size_t characters);

    std::string full_;
    std::vector<std::size_t> cuts_;  // byte length of the text up to each code point
    std::size_t shown_ = 0;
    double progress_ = 0;
    bool playing_ = false;
};

}  // namespace dialogue
