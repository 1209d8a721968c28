#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/layout/LayoutScan.h"
#include "game/data/CatalogueShape.h"
#include "game/data/StageInfo.h"

namespace game {

// That a player with no tickets, no coins and no video ready is never stuck, from the stage
// prices of the case catalogue as the stage buttons charge them (StageButtonLook):
//   - a story stage once started (Reading) is continued for nothing;
//   - every presentation stage costs nothing, whatever its status;
//   - no price is below zero.
// Coins buy tools and cards only, so they never stand in the way.
std::vector<std::string> checkStagePrices(
    const std::array<StageInfo, CatalogueShape::kStageCount>& stages);

// And that a free ticket can always be had where a price is asked (the stage-select screen
// and every stage screen, whose next-stage panel charges the next stage): the screen holds
// the advert manager with its rewarded video on and the not-enough-tickets popup with its
// free-ticket button; the advert manager retries a failed video load for ever, after waits
// that stay finite.
std::vector<std::string> checkFreeTickets(const std::vector<engine::ScannedLayout>& layouts);

}  // namespace game
