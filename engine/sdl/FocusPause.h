#pragma once

namespace engine {

class World;
class AudioBackend;

// Holds the game while the window is minimised, out of focus or in the background: time
// scale 0 and the sound held, then both back as they were. A time scale the game set while
// held is the game's to keep.
class FocusPause {
  public:
    void pause(World& world, AudioBackend& audio);
    void resume(World& world, AudioBackend& audio);
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
    float savedScale_ = 1;
};

}  // namespace engine
