#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "game/data/CatalogueShape.h"
#include "game/data/ChapterStatus.h"
#include "game/data/StageStatus.h"

namespace playthrough {

// What must hold after every frame of play, whatever was tapped: coins and tickets never
// below 0; a chapter only moves Locked → Playing → Done or Complete, and Done → Complete; a
// stage never goes back to Locked (replays move a done stage back to playable or reading);
// at most one stage controller; every component registered as the one of its kind is a live
// component of this world.
class Invariants {
  public:
    // The first broken rule after this frame, if any. The statuses of the first check are
    // the starting point of the moves.
    std::optional<std::string> check(const engine::World& world);

    static bool chapterMayMove(game::ChapterStatus from, game::ChapterStatus to);
    static bool stageMayMove(game::StageStatus from, game::StageStatus to);

  private:
    static constexpr int kChapters = game::CatalogueShape::kChapterCount;
    static constexpr int kStages = game::CatalogueShape::kStagesPerChapter;

    std::optional<std::string> checkStatuses();

    bool seen_ = false;
    std::array<game::ChapterStatus, kChapters> chapters_{};
    std::array<std::array<game::StageStatus, kStages>, kChapters> stages_{};
};

}  // namespace playthrough
