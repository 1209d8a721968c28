/*
 * Holds one pointer that use() replaces and current() returns, null until first set.
 */
#include "game/data/PlayerSettings.h"

namespace game {
namespace {

PlayerSettings* inUse = nullptr;

}  // namespace

void PlayerSettings::use(PlayerSettings* settings) {
    inUse = settings;
}

PlayerSettings* PlayerSettings::current() {
    return inUse;
}

}  // namespace game
