#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class ProgressionStatus { Start, Complete };

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;  // the level string, "Level_2_3"
};

// The game's progression events. Until the analytics service is wired in they are kept in
// memory, in the order sent, and written to the log, so tests and the developer can see
// exactly what would have been reported.
class ProgressionEvents {
  public:
    static void send(ProgressionStatus status, std::string_view name);
    static const std::vector<ProgressionEvent>& sent();
    static void clear();
};

}  // namespace game
