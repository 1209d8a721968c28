/*
 * Matches a tool's own timing against the current moment of play and keeps no state between calls.
 */
#include "game/play/ToolUseRule.h"

namespace game {
namespace {

ToolUseVerdict verdict(bool usable) {
    return usable ? ToolUseVerdict::Usable : ToolUseVerdict::NotUsable;
}

}  // namespace

ToolUseVerdict decideToolUse(GameTiming now, ToolUseTiming toolTiming,
                             const std::function<bool()>& noteHintShown) {
    switch (now) {
        case GameTiming::Talking:
            return ToolUseVerdict::NotUsable;
        case GameTiming::Select:
            return verdict(toolTiming == ToolUseTiming::Select);
        case GameTiming::Note:
            // The order matters: calling an empty std::function throws, so it is tested first, and
            // an empty one makes the tool unusable.
            return verdict(toolTiming == ToolUseTiming::Note && noteHintShown && !noteHintShown());
        case GameTiming::Presentation:
            return verdict(toolTiming == ToolUseTiming::Presentation);
        case GameTiming::None:
            // Values outside the enum's list also end up at the return below.
            break;
    }
    return ToolUseVerdict::LeaveAsItWas;
}

}  // namespace game
