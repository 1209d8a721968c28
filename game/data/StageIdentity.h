#pragma once

#include <string>

namespace game {

// Which stage the open stage screen plays. The stage screen's popup controller implements it
// when the screen starts; the notebook, the tool bag and the case report, which sit beside the
// stage screen rather than above it, reach it by kind:
// world.findComponent<StageIdentity>().
class StageIdentity {
  public:
    virtual ~StageIdentity() = default;
    // The stage's catalogue id, 0 to 15.
    virtual int stageId() const = 0;
    virtual int chapterNumber() const = 0;
    virtual int stageNumber() const = 0;
    // "Level_" + chapter + "_" + stage: the stage's name in analytics and once-only keys.
    virtual const std::string& levelString() const = 0;
};

}  // namespace game
