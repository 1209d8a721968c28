#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

// The header of one chapter entry on the stage-select screen: shows the chapter's lock state
// and folds the entry's stage panel open and shut. The header of chapter 1 also opens the
// game on a fresh installation, before the stage buttons read the chapter's status.
class ChapterAnimController : public engine::Component {
    ENGINE_COMPONENT(ChapterAnimController)

  public:
    static constexpr float kFoldedHeight = 322;
    static constexpr float kOpenHeight = 760;
    static constexpr float kStageDrop = 240;

    // Position in ChapterArray, 0 to 3.
    int chapterID = 0;
    engine::Handle<engine::Node> ChapterItem;
    engine::Handle<engine::Node> StageItem;
    engine::Handle<engine::Node> LockPanel;
    engine::Handle<engine::Node> DoneStage;
    engine::Handle<engine::Node> Arrow;
    bool mIsOpen = false;
    // A fold or unfold is running; clicks meanwhile are dropped.
    bool mIsAnim = false;

    void ClickChapter();

  protected:
    void onCreate() override;

  private:
    engine::Button* button() const;
    void fold();
    void unfold();
    std::function<void()> clickLockRelease();
};

}  // namespace game
