#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"

namespace game::test {

// Plays the open stage screen as a player does, through taps on what can be seen: the
// continue button of the subtitle that is up, a choice of the menu when one shows, the
// options and confirm button of the notebook's question when it opens, the close button of a
// card award, until the reward's
// button shows. Counts what it met, so a test can say what the stage offered.
class StageReader {
  public:
    // Which of the `count` choices on screen to take (0-based, in menu order).
    using ChoicePicker = std::function<int(int count)>;
    // "A" or "B" for the note with this number.
    using NoteAnswerer = std::function<std::string(int note)>;

    StageReader(engine::Harness& harness, ChoicePicker choose, NoteAnswerer answer)
        : harness_(harness), choose_(std::move(choose)), answer_(std::move(answer)) {}

    // True when the reward button shows within `seconds` of game time; otherwise `stuck`
    // says what was on screen last.
    bool playToReward(float seconds);

    int lines = 0;
    int menus = 0;
    int cardsSeen = 0;
    std::vector<int> notesAnswered;
    std::string stuck;

  private:
    bool answerQuestion();
    bool takeChoice();
    bool continueLine();

    engine::Harness& harness_;
    ChoicePicker choose_;
    NoteAnswerer answer_;
};

}  // namespace game::test
