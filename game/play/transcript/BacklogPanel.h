#pragma once

#include <string>
#include <vector>

#include "dialogue/save/TranscriptStore.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollGestures.h"
#include "game/play/transcript/BacklogLayout.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

// The case transcript on the stage screen: the dialogue interface's backlog button opens a
// scrolling log of what this stage said, chose and answered, newest at the bottom; the
// earlier and later buttons step through the case's stages up to this one. Its lines take the
// subtitle's text setup (size, spacing, colour), so they read and break as the subtitle did.
// While open it covers the conversation and takes every tap; its close button and the back
// key (through the stage screen's close stack) close it. A drag scrolls it (a throw glides
// on), and so does the mouse wheel.
//
// Layout fields: openButton, panel, closeButton, rows (the list's viewport, top-anchored),
// rowTemplate (children Portrait Image, Name Text, Line Text), stageTitle, earlierButton,
// laterButton, emptyNote, subtitleText. rowGap, nameHeight.
class BacklogPanel : public engine::Component, public engine::ScrollGestures {
    ENGINE_COMPONENT(BacklogPanel)

  public:
    engine::Handle<engine::Button> openButton;
    engine::Handle<engine::Node> panel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Node> rows;
    engine::Handle<engine::Node> rowTemplate;
    engine::Handle<engine::Text> stageTitle;
    engine::Handle<engine::Button> earlierButton;
    engine::Handle<engine::Button> laterButton;
    engine::Handle<engine::Node> emptyNote;
    engine::Handle<engine::Text> subtitleText;
    float rowGap = 24;
    float nameHeight = 70;

    void open();
    void close();
    bool isOpen() const;
    // The stage shown: this one, or an earlier stage of the case.
    int shownStage() const { return shownStage_; }
    void showStage(int stageId);
    void showEarlier();
    void showLater();
    // The texts of the rows, in order, as listed.
    std::vector<std::string> listedTexts() const;
    float scroll() const { return scroll_; }
    // Scrolls towards later rows by `pixels` (clamped to the ends); how far it went.
    float scrollBy(float pixels) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    // The stages of the case up to the one played, in order.
    std::vector<int> caseStages() const;
    void fillRows();
    void placeRows();
    void styleLine(engine::Text& line) const;
    void leaveCloseStack();
    float viewHeight() const;

    std::vector<dialogue::TranscriptRecord> records_;
    std::vector<engine::Handle<engine::Node>> rowNodes_;
    BacklogLayout layout_;
    int shownStage_ = -1;
    float scroll_ = 0;
    std::vector<engine::Subscription> clicks_;
};

}  // namespace game
