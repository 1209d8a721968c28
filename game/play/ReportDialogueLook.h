#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class Graphic;
class Node;
}  // namespace engine

namespace game {

// The conversation area while the case report is open. The report board fills the screen and
// its buttons stand above the lowest 700 pixels, so the reactions are spoken there: the area
// shrinks to three quarters towards the bottom edge (portraits stay clear of the buttons), its
// backdrop dims the board behind it to 0.6, and the whole interface draws over the report
// (under the tool drawer and the popup layer). Leaving puts back what the layout had, so the
// case's closing conversation looks like every other.
class ReportDialogueLook {
  public:
    static constexpr float kScale = 0.75f;
    static constexpr int kSortingOrder = 4;
    static constexpr float kBackdropAlpha = 0.6f;
    static constexpr float kBackdropFadeSeconds = 1.0f;

    // `dialogueRoot` carries the interface's canvas; `spacePanel` is the conversation area,
    // whose first child is its backdrop. Entering again on the same screen keeps the look
    // saved first.
    void enter(engine::Node* dialogueRoot, engine::Node* spacePanel);
    void leave();
    bool entered() const { return saved_.has_value(); }

  private:
    struct LaidOut {
        engine::Handle<engine::Canvas> canvas;
        bool overrideSorting = false;
        int sortingOrder = 0;
        engine::Handle<engine::Node> panel;
        engine::Vec3 scale;
        engine::Handle<engine::Graphic> backdrop;
        float backdropAlpha = 1.0f;
    };

    std::optional<LaidOut> saved_;
    engine::Tween backdropFade_;
};

}  // namespace game
