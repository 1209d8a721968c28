/*
 * Drives a stage screen by repeated taps. Each pass of playToReward looks for the reward, then for
 * an awarded card, then tries a note question, a choice menu and a subtitle in that order, and
 * lets one frame go by when nothing took a tap. The three helpers share a contract: true after
 * tapping and running the frames the tap needs, false with the screen untouched. Nodes are looked
 * up again by path in each call, so no pointer is held over to the next pass. The counters add up
 * over the reader's life.
 */
#include "tests/game/play/story/StageReader.h"

#include "engine/core/Node.h"
#include "engine/ui/Visibility.h"
#include "game/investigation/QuestionController.h"

namespace game::test {
namespace {

constexpr const char* kReward = "Canvas/PopCanvas/Panel_Reward/Card/Button_GetReward";
constexpr const char* kSubtitles = "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/";
constexpr const char* kContinueButtons[] = {"NPC Subtitle Panel/Continue Button",
                                            "PC Subtitle Panel/Continue Button"};
constexpr const char* kMenus[] = {"Canvas/Dialogue UI/Response Menu Panel/Response Buttons",
                                  "Canvas/Dialogue UI/Icon Menu Panel/Response Buttons"};
// A card the conversation awards shows over it until the player closes it.
constexpr const char* kCardClose = "Canvas/PopCanvas/Panel_GetCard/Card/Close";
constexpr const char* kNoteSets[] = {"NoteCanvas/Note/QuestionRoot",
                                     "NoteCanvas/Note/QuestionRoot1"};

bool canPress(const engine::Node* node) {
    return node && engine::isVisible(*node) && engine::isInteractable(*node);
}

}  // namespace

bool StageReader::playToReward(float seconds) {
    // The budget counts passes, not frames: a pass that answers a note runs two frames, so play
    // can outlast `seconds` a little. The cast drops the fraction: 1 s at a step of 0.3 s gives 3
    // passes.
    const int frames = static_cast<int>(seconds / harness_.dt());
    for (int frame = 0; frame < frames; ++frame) {
        if (canPress(harness_.node(kReward)))
            return true;
        if (canPress(harness_.node(kCardClose))) {
            harness_.tap(kCardClose);
            harness_.frames(1);
            ++cardsSeen;
            continue;
        }
        // Short-circuiting lets at most one helper act per pass, so the screen is looked at afresh
        // after each tap.
        if (!answerQuestion() && !takeChoice() && !continueLine())
            harness_.frames(1);
    }
    stuck = "after " + std::to_string(lines) + " lines and " + std::to_string(menus) +
            " menus nothing a player could press showed";
    return false;
}

bool StageReader::answerQuestion() {
    for (const char* set : kNoteSets) {
        const engine::Node* root = harness_.node(set);
        for (std::size_t i = 0; root && i < root->childCount(); ++i) {
            const engine::Node* question = root->child(i);
            const std::string path = question->path();
            // A question already answered has a dim confirm button and is passed over here, which
            // moves the search on to the next one.
            if (!canPress(harness_.node(path + "/Confirm")))
                continue;
            const auto* controller = question->getComponent<QuestionController>();
            const int note = controller ? controller->quesNum : 0;
            harness_.tap(path + "/Option" + answer_(note));
            harness_.frames(1);
            harness_.tap(path + "/Confirm");
            harness_.frames(1);
            // While the shutters still cover the page the taps land on them: an answer counts
            // once its confirm button has gone dim.
            if (!canPress(harness_.node(path + "/Confirm")))
                notesAnswered.push_back(note);
            // True even when the answer did not count: the next pass finds the same question and
            // answers it again, and the note is listed once it takes.
            return true;
        }
    }
    return false;
}

bool StageReader::takeChoice() {
    for (const char* menu : kMenus) {
        const engine::Node* buttons = harness_.node(menu);
        std::vector<std::string> choices;
        for (std::size_t i = 0; buttons && i < buttons->childCount(); ++i) {
            if (canPress(buttons->child(i)))
                choices.push_back(buttons->child(i)->path());
        }
        if (choices.empty())
            continue;
        // The picker must return 0 to size - 1, as its result is used unchecked. It is not asked
        // about an empty menu.
        harness_.tap(choices[static_cast<std::size_t>(choose_(static_cast<int>(choices.size())))]);
        harness_.frames(1);
        ++menus;
        return true;
    }
    return false;
}

bool StageReader::continueLine() {
    for (const char* button : kContinueButtons) {
        // The continue button is a clear hit area over its subtitle panel: the panel is what
        // shows.
        const std::string path = std::string(kSubtitles) + button;
        const engine::Node* hitArea = harness_.node(path);
        if (!hitArea || !hitArea->parent() || !engine::isVisible(*hitArea->parent()) ||
            !engine::isInteractable(*hitArea))
            continue;
        harness_.tap(path);
        harness_.frames(1);
        ++lines;
        return true;
    }
    return false;
}

}  // namespace game::test
