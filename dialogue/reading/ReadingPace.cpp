/*
 * Looks up a world's reading choices, with defaults when it has no ReadingPace.
 */
#include "dialogue/reading/ReadingPace.h"

namespace dialogue {

ReadingChoices ReadingPace::of(const engine::World& world) {
    const ReadingPace* pace = world.findSystem<ReadingPace>();
    return pace ? pace->choices() : ReadingChoices{};
}

}  // namespace dialogue
