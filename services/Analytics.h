#pragma once

#include <string_view>

namespace services {

enum class ProgressionStatus { Start, Complete };

// The analytics service the game reports progression and design events to.
class Analytics {
  public:
    virtual ~Analytics() = default;

    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // "Level_1_2" started or completed.
    virtual void progressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void designEvent(std::string_view eventName) = 0;
    // A standard event that another service reports through the same collector ("login").
    virtual void standardEvent(std::string_view eventName) = 0;
};

}  // namespace services
