/*
 * Plays the open stage by looking at the screen anew on each pass and doing the first thing that
 * can be done there. playUntil drives the loop: step tries the handlers in a fixed order, and a
 * pass in which none acts waits one frame instead. Handlers find nodes by path and leave their
 * counts in the public fields. Frames run through tap and wait, which is where the beforeTap and
 * afterFrame hooks are called. A play that ends without its goal leaves the reason in stuck.
 */
#include "app/playthrough/StageReader.h"

#include "app/playthrough/PlayerSight.h"
#include "engine/core/Node.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"
#include "game/investigation/QuestionController.h"
#include "game/investigation/report/ReportContent.h"
#include "game/investigation/report/ReportQuest.h"

namespace playthrough {
namespace {

constexpr const char* kReward = "Canvas/PopCanvas/Panel_Reward/Card/Button_GetReward";
// Ends in a slash because continueLine appends a button path to it directly.
constexpr const char* kSubtitles = "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/";
constexpr const char* kContinueButtons[] = {"NPC Subtitle Panel/Continue Button",
                                            "PC Subtitle Panel/Continue Button"};
constexpr const char* kMenus[] = {"Canvas/Dialogue UI/Response Menu Panel/Response Buttons",
                                  "Canvas/Dialogue UI/Icon Menu Panel/Response Buttons"};
// A card the conversation awards shows over it until the player closes it.
constexpr const char* kCardClose = "Canvas/PopCanvas/Panel_GetCard/Card/Close";
constexpr const char* kCardName = "Canvas/PopCanvas/Panel_GetCard/Card/Name";
constexpr const char* kNoteSets[] = {"NoteCanvas/Note/QuestionRoot",
                                     "NoteCanvas/Note/QuestionRoot1"};

constexpr const char* kReportQuestions = "ReportCanvas/AnswerPanel/QuestionBoard/QuestTextRoot";
constexpr const char* kReportCarousel = "ReportCanvas/AnswerPanel/AnswerScrollView";
constexpr const char* kReportSubmit = "ReportCanvas/AnswerPanel/Button_Submit";
constexpr const char* kReportSkip = "ReportCanvas/AnswerPanel/Button_Skip";
constexpr const char* kReportNext = "ReportCanvas/AnswerPanel/NextArrow";
constexpr const char* kReportBack = "ReportCanvas/AnswerPanel/BackArrow";
constexpr const char* kReportPanels[] = {"ReportCanvas/PresentationPanel/Button_Done",
                                         "ReportCanvas/SuccessPanel_R/Card/Button_Close"};
// A question is read once its text has faded fully in; a submission's judging and the
// next question's fade take this long.
constexpr float kReadAlpha = 0.99f;
constexpr float kSubmissionSeconds = 1.5f;

// The card component may sit on the page node itself or below it. Null, for a missing page or one
// without a card, makes answerReport count that page as not right.
const game::ReportContent* cardOn(const engine::Node* page) {
    if (!page)
        return nullptr;
    if (const auto* card = page->getComponent<game::ReportContent>())
        return card;
    return page->getComponentInChildren<game::ReportContent>();
}

// Whether the card shows the mark of a rightly answered note: what the player sees of it.
bool showsRightAnswer(const engine::Node& cardNode) {
    // The mark is found by child index, so a card with too few children counts as unmarked instead
    // of being indexed past its end.
    const std::size_t child = game::ReportContent::kRightPicture;
    return cardNode.childCount() > child && cardNode.child(child)->activeInHierarchy();
}

}  // namespace

// Gives the first match: {false, true, true} yields 1. With no match it yields nothing, which
// answerReport takes as a skip. This is the picker used when the constructor is given none.
std::optional<int> StageReader::rightCard(const std::vector<bool>& right) {
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (right[i])
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool StageReader::pressable(const std::string& path) const {
    return canPress(harness_.world(), harness_.node(path));
}

// A tap runs its frame; the next one lets what it started show.
void StageReader::tap(const std::string& path) {
    // The hooks are optional, and calling an empty std::function throws, hence the checks.
    // Pressability is not tested here; the handlers look before they call.
    if (beforeTap)
        beforeTap();
    harness_.tap(path);
    if (afterFrame)
        afterFrame();
    wait(harness_.dt());
}

// Runs whole frames until the time is covered: 1.5 s at a dt of 0.25 s is six frames, wait(dt) is
// exactly one, and zero seconds runs none.
void StageReader::wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += harness_.dt()) {
        harness_.frames(1);
        if (afterFrame)
            afterFrame();
    }
}

// Stops with the reward button still unpressed; tapping it is left to the caller.
bool StageReader::playToReward(float seconds, float idleSeconds) {
    return playUntil([this] { return pressable(kReward); }, seconds, idleSeconds);
}

bool StageReader::playUntil(const std::function<bool()>& done, float seconds, float idleSeconds) {
    const int frames = static_cast<int>(seconds / harness_.dt());
    // Kept as a float because the default kNoIdleBound of 1e9 s, divided by a dt of 1/60 s, is
    // about 6e10 and would not fit an int. A bound of 90 s at that dt is 5400 passes in a row
    // without an action.
    const float idleFrames = idleSeconds / harness_.dt();
    int idle = 0;
    for (int frame = 0; frame < frames && static_cast<float>(idle) < idleFrames; ++frame) {
        if (done())
            return true;
        if (step()) {
            idle = 0;
            // stalled has already written its own reason, so this returns at once and keeps the
            // text below from replacing it.
            if (stalled())
                return false;
        } else {
            wait(harness_.dt());
            ++idle;
        }
    }
    stuck = "after " + std::to_string(lines) + " lines and " + std::to_string(menus) +
            " menus nothing a player could press showed";
    // Tells the two ways out of the loop apart: the idle time is named only when the idle bound
    // ended the play, not when the frames ran out.
    if (static_cast<float>(idle) >= idleFrames)
        stuck += " for " + std::to_string(static_cast<int>(idleSeconds)) + " s";
    return false;
}

bool StageReader::stalled() {
    if (!entryShown)
        return false;
    const std::string entry = entryShown();
    // insert reports whether the entry is new. The set is never cleared, so entries from an
    // earlier playUntil on the same reader count as already shown.
    if (entriesShown_.insert(entry).second) {
        tapsWithoutNewEntry_ = 0;
        return false;
    }
    // Every step that acted counts here, whether it continued a line or moved the carousel. The
    // 500th in a row without a new entry ends the play.
    if (++tapsWithoutNewEntry_ < kStallTaps)
        return false;
    // The caller names the entry shown last.
    stuck = "stalled: " + std::to_string(tapsWithoutNewEntry_) +
            " taps in a row showed no conversation entry that was not shown before";
    return true;
}

// The chain stops at the first handler that returns true, so one step does one thing. A handler
// must return false when it did nothing, or the idle count would be reset for no reason.
bool StageReader::step() {
    // The report's reactions are read before the next card goes in, as a player reads them.
    return closeCardAward() || closeReportPanels() || answerQuestion() || takeChoice() ||
           continueLine() || answerReport();
}

bool StageReader::closeCardAward() {
    if (!pressable(kCardClose))
        return false;
    // The name is read before the tap, while the panel is still up. A panel without a label still
    // adds to cardsSeen, so cardNames can be the shorter of the two.
    if (const engine::Node* name = harness_.node(kCardName)) {
        if (const auto* label = name->getComponent<engine::Text>())
            cardNames.push_back(label->text());
    }
    tap(kCardClose);
    ++cardsSeen;
    return true;
}

bool StageReader::closeReportPanels() {
    for (const char* button : kReportPanels) {
        if (pressable(button)) {
            tap(button);
            return true;
        }
    }
    return false;
}

bool StageReader::answerQuestion() {
    for (const char* set : kNoteSets) {
        const engine::Node* root = harness_.node(set);
        for (std::size_t i = 0; root && i < root->childCount(); ++i) {
            const engine::Node* question = root->child(i);
            const std::string path = question->path();
            if (!pressable(path + "/Confirm"))
                continue;
            const auto* controller = question->getComponent<game::QuestionController>();
            const int note = controller ? controller->quesNum : 0;
            // The picker's letter completes the path, so "B" taps the question's OptionB.
            tap(path + "/Option" + answer_(note));
            tap(path + "/Confirm");
            // While the shutters still cover the page the taps land on them: an answer counts
            // once its confirm button has gone dim.
            if (!pressable(path + "/Confirm"))
                notesAnswered.push_back(note);
            // Returns true even if the answer did not count; the next step then finds Confirm
            // still pressable and asks the picker again.
            return true;
        }
    }
    return false;
}

bool StageReader::answerReport() {
    if (!pressable(kReportSubmit))
        return false;
    const engine::Node* questions = harness_.node(kReportQuestions);
    const game::ReportQuest* asked = nullptr;
    for (std::size_t i = 0; questions && i < questions->childCount() && !asked; ++i) {
        const engine::Node* question = questions->child(i);
        if (engine::isVisible(*question) && engine::effectiveAlpha(*question) >= kReadAlpha)
            asked = question->getComponent<game::ReportQuest>();
    }
    const engine::Node* carouselNode = harness_.node(kReportCarousel);
    const auto* carousel =
        carouselNode ? carouselNode->getComponent<engine::PagingScrollView>() : nullptr;
    // While the question is still fading in or the carousel is moving, this reports no action, so
    // playUntil waits a frame and looks again.
    if (!asked || !carousel || carousel->isMoving())
        return false;
    std::vector<bool> right;
    // One entry per page, in page order, so an index in this vector is also a page number. A card
    // is right when its number matches the question's and its mark shows.
    for (int page = 0; page < carousel->pageCount(); ++page) {
        const game::ReportContent* card = cardOn(carousel->page(page));
        right.push_back(card && card->contentNum == asked->answearNum &&
                        showsRightAnswer(*card->node()));
    }
    const std::optional<int> pick = right.empty() ? std::nullopt : card_(right);
    if (!pick) {
        if (!pressable(kReportSkip))
            return false;
        tap(kReportSkip);
        ++reportSkips;
    } else if (*pick != carousel->currentPage()) {
        // One arrow tap per step, then everything is judged afresh. A pick of 2 on page 0 taps the
        // next arrow, and the submit comes once the current page equals the pick. The picker is
        // therefore asked again on each of these steps.
        const char* arrow = *pick > carousel->currentPage() ? kReportNext : kReportBack;
        if (!pressable(arrow))
            return false;
        tap(arrow);
        return true;
    } else {
        tap(kReportSubmit);
        ++reportSubmissions;
    }
    wait(kSubmissionSeconds);
    return true;
}

bool StageReader::takeChoice() {
    for (const char* menu : kMenus) {
        const engine::Node* buttons = harness_.node(menu);
        // Paths of the pressable buttons only, so the picker's number is not a child index: with
        // the second of three buttons not pressable, choice 1 taps the third.
        std::vector<std::string> choices;
        for (std::size_t i = 0; buttons && i < buttons->childCount(); ++i) {
            if (pressable(buttons->child(i)->path()))
                choices.push_back(buttons->child(i)->path());
        }
        if (choices.empty())
            continue;
        // The index is used unchecked, so the picker must return 0 to count - 1. It is never asked
        // with a count of zero.
        tap(choices[static_cast<std::size_t>(choose_(static_cast<int>(choices.size())))]);
        ++menus;
        return true;
    }
    return false;
}

// Comes after takeChoice in step, so a menu is answered first when both it and a continue button
// can be pressed.
bool StageReader::continueLine() {
    for (const char* button : kContinueButtons) {
        // The continue button is a clear hit area over its subtitle panel: the panel is what
        // shows.
        const std::string path = std::string(kSubtitles) + button;
        if (!canPressOver(harness_.world(), harness_.node(path)))
            continue;
        tap(path);
        ++lines;
        return true;
    }
    return false;
}

}  // namespace playthrough
