#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"

namespace playthrough {

// Plays the open stage screen as a player does, through taps on what can be seen and pressed
// on top: the continue button of the subtitle that is up, a choice of the menu when one
// shows, the options and confirm button of the notebook's question when it opens, the close
// button of a card award, and on a case presentation the report's carousel, submit and skip
// buttons and the panels after it. Counts what it met, so a caller can say what the stage
// offered.
class StageReader {
  public:
    // Which of the `count` choices on screen to take (0-based, in menu order).
    using ChoicePicker = std::function<int(int count)>;
    // "A" or "B" for the note with this number.
    using NoteAnswerer = std::function<std::string(int note)>;
    // Which card of the report's carousel to submit, given for each card (in carousel order)
    // whether it answers the question on the board; nothing to skip the question.
    using CardPicker = std::function<std::optional<int>(const std::vector<bool>& right)>;

    StageReader(engine::Harness& harness, ChoicePicker choose, NoteAnswerer answer,
                CardPicker card = rightCard)
        : harness_(harness),
          choose_(std::move(choose)),
          answer_(std::move(answer)),
          card_(std::move(card)) {}

    // True when the reward button shows within `seconds` of game time, and nothing a player
    // could press stays away for `idleSeconds`; otherwise `stuck` says what happened.
    bool playToReward(float seconds, float idleSeconds = kNoIdleBound);
    // The same for `done`, asked before every step.
    bool playUntil(const std::function<bool()>& done, float seconds,
                   float idleSeconds = kNoIdleBound);
    static constexpr float kNoIdleBound = 1e9f;
    // One thing a player would do now; false when nothing on screen can be pressed.
    bool step();

    // Called after every frame the reader runs (its taps run one each).
    std::function<void()> afterFrame;
    // Names the conversation entry shown last; with it, a play that keeps tapping through
    // entries it has shown already (a line that links to itself) stops as stalled after
    // kStallTaps taps.
    std::function<std::string()> entryShown;
    // Far more than a stage's loops through lines already read take.
    static constexpr int kStallTaps = 500;
    // Called with the screen as the player sees it just before each tap.
    std::function<void()> beforeTap;

    int lines = 0;
    int menus = 0;
    int cardsSeen = 0;
    std::vector<std::string> cardNames;  // the awarded cards, as their panels named them
    std::vector<int> notesAnswered;
    int reportSubmissions = 0;
    int reportSkips = 0;
    std::string stuck;

    static std::optional<int> rightCard(const std::vector<bool>& right);

  private:
    bool closeCardAward();
    bool closeReportPanels();
    bool answerQuestion();
    bool answerReport();
    bool takeChoice();
    bool continueLine();
    bool stalled();
    void tap(const std::string& path);
    void wait(float seconds);
    bool pressable(const std::string& path) const;

    engine::Harness& harness_;
    ChoicePicker choose_;
    NoteAnswerer answer_;
    CardPicker card_;
    std::set<std::string> entriesShown_;
    int tapsWithoutNewEntry_ = 0;
};

}  // namespace playthrough
