/*
 * Appends each progression event to one in-process list and logs it, and hands that list out for
 * reading or clearing.
 */
#include "game/shell/ProgressionEvents.h"

#include "engine/core/Log.h"

namespace game {
namespace {

std::vector<ProgressionEvent>& events() {
    static std::vector<ProgressionEvent> kept;
    return kept;
}

}  // namespace

void ProgressionEvents::send(ProgressionStatus status, std::string_view name) {
    events().push_back(ProgressionEvent{status, std::string(name)});
    engine::Log::info(std::string("progression ") +
                      (status == ProgressionStatus::Start ? "start " : "complete ") +
                      std::string(name));
}

// The reference is to the live list: a later send() grows it and may move its elements, and
// clear() empties it.
const std::vector<ProgressionEvent>& ProgressionEvents::sent() {
    return events();
}

void ProgressionEvents::clear() {
    events().clear();
}

}  // namespace game
