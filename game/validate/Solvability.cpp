/*
 * Plays each chapter's conversations through ConversationWalk and turns dead ends, missing endings
 * and unanswerable report questions into lines of text. ChapterCheck picks a chapter's screens by
 * stage, walks its story stages once per Outcome, then treats the last stage as the case report.
 * Walk states feed the next step: end states of a first play become starting states of a replay,
 * and the state in which the report opens is carried from card to card into the closing
 * conversation. ByOutcome merges what different walks of one story stage find, so a problem seen
 * under many answers is said once.
 */
#include "game/validate/Solvability.h"

#include <map>
#include <set>

#include "dialogue/DatabaseLoader.h"
#include "game/data/CatalogueShape.h"
#include "game/data/EvidenceController.h"
#include "game/validate/ConversationWalk.h"
#include "game/validate/ReportScreen.h"

namespace game {
namespace {

using dialogue::QuestState;

// Up to this many notes on one stage every way of answering them is walked (2^n walks); past
// it only all right and all wrong, which is still far more than a stage asks.
constexpr std::size_t kMostNotesEveryWay = 8;
// End states of the first play that are played again, as the save slot would restore them.
constexpr std::size_t kMostReplays = 2;

// Titles looked up in the presentation stage's own conversation set: the first is walked after
// each handed-in card, the second once after the last card.
constexpr const char* kPresentationConversation = "Presentation";
constexpr const char* kEndConversation = "End";

// Key of a note's quest in WalkState::quests: chapter 2, note 3 gives "note2-3". Answers are both
// read and written under this text, so it must match the name the content uses.
std::string noteQuest(int chapter, int note) {
    return "note" + std::to_string(chapter) + "-" + std::to_string(note);
}

// The zeros are fixed text and not padding to a width: question 3 gives "report003".
std::string reportQuest(int question) {
    return "report00" + std::to_string(question);
}

// Chapters count from 1 and kCaseRows from 0. A chapter of 0 would become a huge index after the
// cast, so callers must stay within 1 to kChapterCount.
int notesOfChapter(int chapter) {
    return CatalogueShape::kCaseRows[static_cast<std::size_t>(chapter - 1)];
}

// Joins both note sets in notebook order. A number written twice stays twice, and a question that
// names no number comes through as 0.
std::vector<int> notesOf(const StageScreen& screen) {
    std::vector<int> notes;
    for (const std::vector<NoteQuestion>& set : screen.noteSets) {
        for (const NoteQuestion& q : set)
            notes.push_back(q.number);
    }
    return notes;
}

// One way of answering a stage's notes.
struct Outcome {
    // Note number to whether it is answered right; the map's order makes text() list the notes by
    // ascending number.
    std::map<int, bool> right;

    // A note the outcome does not list counts as wrong, so a quiz that asks a note from outside
    // this stage's notebook still gets an answer.
    QuestState answer(int note) const {
        const auto it = right.find(note);
        return it != right.end() && it->second ? QuestState::Success : QuestState::Failure;
    }
    // Also true when there are no notes, so a stage without a quiz still offers its end states for
    // a replay.
    bool allWrong() const {
        for (const auto& [note, isRight] : right) {
            if (isRight)
                return false;
        }
        return true;
    }
    // Reads like "note 1 right, note 2 wrong". It is empty for a stage without notes, which
    // flushInto takes as having no outcome to name.
    std::string text() const {
        std::string said;
        for (const auto& [note, isRight] : right)
            said += (said.empty() ? "note " : ", note ") + std::to_string(note) +
                    (isRight ? " right" : " wrong");
        return said;
    }
};

// Treats each bit of `mask` as one note's answer. Notes {4, 5} give four outcomes, and mask 2
// (binary 10) makes note 4 wrong and note 5 right. No notes give 1 << 0 = 1 empty outcome, so the
// stage is still walked once. Mask 0, all wrong, comes first.
std::vector<Outcome> outcomesOf(const std::vector<int>& notes) {
    std::vector<Outcome> outcomes;
    const bool everyWay = notes.size() <= kMostNotesEveryWay;
    const std::size_t count = everyWay ? std::size_t{1} << notes.size() : 2;
    for (std::size_t mask = 0; mask < count; ++mask) {
        Outcome o;
        // Past the limit `mask` is no longer a bit set but a switch: 0 answers every note wrong, 1
        // every note right.
        for (std::size_t i = 0; i < notes.size(); ++i)
            o.right[notes[i]] = everyWay ? ((mask >> i) & 1) != 0 : mask == 1;
        outcomes.push_back(std::move(o));
    }
    return outcomes;
}

// Answers for replays and for the presentation, where only the player who fails everything is
// followed.
const NoteAnswers kAllWrong = [](int) { return QuestState::Failure; };

// Other states, such as the Abandoned that handInFailingCards gives to unasked notes, count as not
// judged.
bool judged(QuestState s) {
    return s == QuestState::Success || s == QuestState::Failure;
}

// The problems of one stage, each with the quiz outcomes it shows under, said once.
class ByOutcome {
  public:
    // The text of the problem is its identity: the same words under another outcome extend the
    // list, and only the first occurrence fixes its place in the output.
    void add(const std::string& problem, const std::string& outcome) {
        seen_[problem].push_back(outcome);
        if (seen_[problem].size() == 1)
            order_.push_back(problem);
    }
    // `outcomes` is the number of walks made. A problem with that many entries is said to hold for
    // every answer; otherwise the first outcome stands as the example and the rest are counted, so
    // three entries out of four end in "(and 2 more ways of answering)". With `outcomes` 1 and an
    // empty outcome text nothing is appended, which the replays rely on.
    void flushInto(std::vector<std::string>& out, std::size_t outcomes) const {
        for (const std::string& p : order_) {
            const std::vector<std::string>& with = seen_.at(p);
            if (with.size() == outcomes || with.front().empty())
                out.push_back(p + (outcomes > 1 ? ", however the notes are answered" : ""));
            else
                out.push_back(p + ", with " + with.front() +
                              (with.size() > 1 ? " (and " + std::to_string(with.size() - 1) +
                                                     " more ways of answering)"
                                               : ""));
        }
    }

  private:
    // Problem text to the outcomes it was added with, in walk order. A list is created only while
    // adding to it, so front() has an element.
    std::map<std::string, std::vector<std::string>> seen_;
    std::vector<std::string> order_;
};

// Holds pointers into the caller's screens and a reference to the caller's problem list, so both
// must outlive it.
class ChapterCheck {
  public:
    ChapterCheck(int chapter, const std::vector<StageScreen>& screens,
                 std::vector<std::string>& out)
        : chapter_(chapter), out_(out) {
        // Screens of other chapters and stage numbers out of range are left out. If two screens
        // name the same stage, the later one takes the place.
        for (const StageScreen& s : screens) {
            if (s.chapter == chapter && s.stage >= 1 &&
                s.stage <= CatalogueShape::kStagesPerChapter)
                stages_[s.stage] = &s;
        }
    }

    void run() {
        // The map hands out stages in ascending order, so problems come out in play order. A stage
        // number without a screen is passed over without a message.
        for (const auto& [stage, screen] : stages_) {
            if (stage < CatalogueShape::kStagesPerChapter)
                checkStory(*screen);
        }
        if (const auto it = stages_.find(CatalogueShape::kStagesPerChapter); it != stages_.end())
            checkPresentation(*it->second);
    }

  private:
    std::string stageName(const StageScreen& s) const { return "stage " + s.label(); }

    // Loading problems are the dialogue check's.
    static const dialogue::DialogueDatabase& load(const StageScreen& s) {
        // Dereferences `set`, so both callers return first when it is null.
        return s.set->database();
    }

    // Every way the stage's notes can be answered: each path ends the stage and asks them all.
    void checkStory(const StageScreen& s) {
        if (!s.set)
            return;  // the story check says so
        const dialogue::DialogueDatabase& db = load(s);
        ConversationWalk walk(s, db);
        const std::string start = walk.startingConversation();
        if (!walk.hasConversation(start))
            return;  // the flow check says so
        const std::vector<int> notes = notesOf(s);
        const std::vector<Outcome> outcomes = outcomesOf(notes);
        ByOutcome found;
        std::vector<WalkState> replays;
        // Each outcome starts from a new initial state, so answers of one walk cannot leak into
        // the next.
        for (const Outcome& o : outcomes) {
            const WalkResult result =
                walk.walk(start, walk.initialState(), [&o](int note) { return o.answer(note); });
            storyProblems(s, start, result, notes, o.text(), found);
            // Only ends of the all-wrong outcome are kept for replay, at most kMostReplays of
            // them. Stopped ends are left out: they are dead ends already reported, not finished
            // plays.
            for (const WalkEnd& e : result.ends) {
                if (o.allWrong() && e.kind != WalkEnd::Kind::Stopped &&
                    replays.size() < kMostReplays)
                    replays.push_back(e.state);
            }
        }
        found.flushInto(out_, outcomes.size());
        // Replays get their own collector so that their wording stays apart from the first play's.
        // They pass no notes, because the saved state can already hold those quests as judged and
        // the test would then prove nothing.
        ByOutcome again;
        for (const WalkState& saved : replays)
            storyProblems(s, start, walk.walk(start, saved, kAllWrong), {}, "", again);
        // Flushed into a temporary list first, so the replay wording can be added to each line.
        std::vector<std::string> replayed;
        again.flushInto(replayed, 1);
        for (const std::string& p : replayed)
            out_.push_back(p +
                           ", when the stage is played again after every note was answered "
                           "wrong (from what its save slot kept)");
    }

    // Judges one walk, for first plays and replays alike. `notes` are those each finished path
    // must have asked; an empty list skips that test.
    void storyProblems(const StageScreen& s, const std::string& start, const WalkResult& result,
                       const std::vector<int>& notes, const std::string& outcome,
                       ByOutcome& found) {
        if (result.cut)
            found.add(s.where + ": " + stageName(s) + " has more paths than the check follows",
                      outcome);
        bool ended = false;
        for (const WalkEnd& e : result.ends) {
            if (e.kind == WalkEnd::Kind::Stopped) {
                found.add(e.where + "a dead end for " + stageName(s) +
                              ": the conversation stops here without opening the reward panel, "
                              "a quiz or a hand-over",
                          outcome);
                continue;
            }
            ended = true;
            // Tested for each end separately: a path that goes round a quiz is reported even when
            // another path asks the same note.
            for (int note : notes) {
                const auto q = e.state.quests.find(noteQuest(chapter_, note));
                if (q == e.state.quests.end() || !judged(q->second))
                    found.add(e.where + stageName(s) + " ends here without asking note " +
                                  std::to_string(note) +
                                  ", so its card never reaches the case report",
                              outcome);
            }
        }
        // A cut walk did not see every path, so a missing end proves nothing there.
        if (!ended && !result.cut)
            found.add(s.where + ": no path of conversation '" + start + "' ends " + stageName(s),
                      outcome);
    }

    // Every note some stage of the chapter asks, and where.
    std::map<int, std::string> askedNotes() const {
        // emplace keeps the first place found for a number, which is in the lowest stage that asks
        // it. The last stage's note sets are included too.
        std::map<int, std::string> asked;
        for (const auto& [stage, screen] : stages_) {
            for (const std::vector<NoteQuestion>& set : screen->noteSets) {
                for (const NoteQuestion& q : set)
                    asked.emplace(q.number, q.where);
            }
        }
        return asked;
    }

    void checkPresentation(const StageScreen& s) {
        const int count = notesOfChapter(chapter_);
        const ReportScreen report = readReportScreen(*s.layout, count);
        if (!report.found) {
            out_.push_back(s.where + ": " + stageName(s) +
                           " presents the case, but its screen has no ReportController");
            return;
        }
        // Needs only the layout and the catalogue, so it runs before the test for a conversation
        // set.
        checkQuestions(report, count);
        if (!s.set)
            return;  // the story check says so
        playAllWrong(s, static_cast<int>(report.questions.size()));
    }

    void checkQuestions(const ReportScreen& report, int count) {
        const std::string chapter = "chapter " + std::to_string(chapter_);
        // Only too few questions are reported here. Too many show up below: with 3 notes, a fourth
        // question must either repeat a note or name one outside 1 to 3.
        if (static_cast<int>(report.questions.size()) < count)
            out_.push_back(report.where + ": the case report of " + chapter + " asks " +
                           std::to_string(report.questions.size()) +
                           " questions, but the case "
                           "has " +
                           std::to_string(count) + " evidence items, one question each");
        std::map<int, std::string> cards;
        for (const ReportPiece& card : report.cards)
            cards.emplace(card.note, card.where);
        const std::map<int, std::string> asked = askedNotes();
        const std::span<const Evidence> catalogue = EvidenceController::CaseFor(chapter_);
        std::map<int, int> expectedBy;
        for (std::size_t i = 0; i < report.questions.size(); ++i) {
            const ReportPiece& q = report.questions[i];
            const std::string head = q.where + ": report question " + std::to_string(i + 1) +
                                     " expects the card of note " + std::to_string(q.note);
            // The `continue` guards the catalogue lookup further down, which uses q.note - 1 as
            // its index.
            if (q.note < 1 || q.note > count) {
                out_.push_back(head + ", but " + chapter + " has notes 1 to " +
                               std::to_string(count) + " (its answearNum)");
                continue;
            }
            // Maps a note to the first question, counted from 1, that expects it. For questions
            // expecting notes 2, 3, 2 the third insertion fails and the message points to question
            // 1.
            if (auto [it, fresh] = expectedBy.emplace(q.note, static_cast<int>(i + 1)); !fresh)
                out_.push_back(head + ", as question " + std::to_string(it->second) +
                               " does: a handed-in card leaves the carousel, so one of them "
                               "cannot be answered right");
            if (!cards.count(q.note))
                out_.push_back(head + ", but the report has no card with contentNum " +
                               std::to_string(q.note));
            if (!asked.count(q.note))
                out_.push_back(head + ", but no stage of " + chapter + " asks note " +
                               std::to_string(q.note) + ", so its card is never offered");
            // Compared exactly, so an empty answer or any other text counts as no correct option.
            const std::string& correct = catalogue[static_cast<std::size_t>(q.note - 1)].Answer;
            if (correct != "A" && correct != "B")
                out_.push_back(head + ", but the evidence catalogue gives note " +
                               std::to_string(q.note) + " no correct option ('" + correct +
                               "'), so no answer makes its card right");
        }
    }

    // A player who answered every note wrong and hands in failing cards.
    void playAllWrong(const StageScreen& s, int questions) {
        const dialogue::DialogueDatabase& db = load(s);
        ConversationWalk walk(s, db);
        const std::string start = walk.startingConversation();
        if (!walk.hasConversation(start)) {
            out_.push_back(s.where + ": " + stageName(s) +
                           " starts no conversation that opens the case report");
            return;
        }
        // The first presentation starts from nothing; the states it leaves are then presented once
        // more. What those second rounds leave is dropped, so replays go one level deep.
        std::vector<WalkState> saved =
            presentOnce(s, walk, start, walk.initialState(), questions, "");
        if (saved.size() > kMostReplays)
            saved.resize(kMostReplays);
        for (const WalkState& slot : saved)
            presentOnce(s, walk, start, slot, questions,
                        ", when the case is presented again after an unsolved report (from what "
                        "its save slot kept)");
    }

    // One presentation from `from`; the states it leaves the save slot in.
    std::vector<WalkState> presentOnce(const StageScreen& s, ConversationWalk& walk,
                                       const std::string& start, const WalkState& from,
                                       int questions, const std::string& when) {
        // `said` lasts for one presentation: several ends or cards can give the same text, which
        // is then written once. A replay starts a new set, so the same problem may appear again
        // with `when` behind it.
        std::vector<WalkState> leftBehind;
        std::set<std::string> said;
        const auto say = [&](const std::string& p) {
            if (said.insert(p).second)
                out_.push_back(p + when);
        };
        const WalkResult opening = walk.walk(start, from, kAllWrong);
        bool opened = false;
        for (const WalkEnd& e : opening.ends) {
            if (e.kind == WalkEnd::Kind::Stopped)
                say(e.where + "a dead end for " + stageName(s) +
                    ": the conversation stops here without opening the case report "
                    "(transitionAnim(\"P\"))");
            // Ends of other kinds get no message of their own; if no path opens the report, the
            // test after the loop says so.
            if (e.kind != WalkEnd::Kind::Report)
                continue;
            opened = true;
            checkFreshReport(e, questions, say);
            // Each opening end is played on with its own copy of the state, so branches do not
            // influence each other.
            for (WalkState& kept : handInFailingCards(s, walk, e.state, questions, say))
                leftBehind.push_back(std::move(kept));
        }
        if (!opened && !opening.cut)
            say(s.where + ": no path of conversation '" + start + "' of " + stageName(s) +
                " opens the case report (transitionAnim(\"P\"))");
        return leftBehind;
    }

    template <class Say>
    void checkFreshReport(const WalkEnd& e, int questions, const Say& say) {
        // An absent variable or quest counts as fresh. In a replay this catches values the last
        // report left behind that the opening conversation did not clear.
        const auto count = e.state.variables.find("ChapterProofCount");
        if (count != e.state.variables.end() && count->second.number() != 0)
            say(e.where + "the case report opens with ChapterProofCount " +
                count->second.toString() + ": it counts the right answers from 0");
        // Gathers all judged questions into one message instead of one each.
        std::string judgedAlready;
        for (int q = 1; q <= questions; ++q) {
            const auto quest = e.state.quests.find(reportQuest(q));
            if (quest != e.state.quests.end() && judged(quest->second))
                judgedAlready += (judgedAlready.empty() ? "" : ", ") + reportQuest(q) + " '" +
                                 std::string(dialogue::questStateName(quest->second)) + "'";
        }
        if (!judgedAlready.empty())
            say(e.where + "the case report opens with questions already judged (" + judgedAlready +
                "): each question starts unjudged");
    }

    // Every question answered with a failing card, then the report closes: "End" must open
    // the reward panel. The states it ends in, as the save slot keeps them.
    template <class Say>
    std::vector<WalkState> handInFailingCards(const StageScreen& s, ConversationWalk& walk,
                                              WalkState state, int questions, const Say& say) {
        // The story stages are not walked in this part, so their result is written in by hand:
        // notes some stage asks have failed, the others are Abandoned.
        const std::map<int, std::string> asked = askedNotes();
        for (int n = 1; n <= notesOfChapter(chapter_); ++n)
            state.quests[noteQuest(chapter_, n)] =
                asked.count(n) ? QuestState::Failure : QuestState::Abandoned;
        for (int q = 1; q <= questions; ++q) {
            // Both values are set before the walk, so that the conversation reacts to a card just
            // judged wrong, and again for each question, since the state carries over from the
            // previous reaction.
            state.quests[reportQuest(q)] = QuestState::Failure;
            state.variables["Presentation"] = dialogue::Variant::ofBool(false);
            if (!walk.hasConversation(kPresentationConversation)) {
                say(s.where + ": " + stageName(s) + " has no conversation '" +
                    kPresentationConversation + "', which the case report plays after each card");
                // Leaves only the loop, so the closing conversation is still checked.
                break;
            }
            const WalkResult reaction = walk.walk(kPresentationConversation, state, kAllWrong);
            if (reaction.cut)
                say(s.where + ": conversation '" + std::string(kPresentationConversation) +
                    "' of " + stageName(s) + " has more paths than the check follows");
            // Follows only the first end, which keeps the walks at one per question; following 3
            // ends through 4 questions would make 81 branches. Without an end the state stays as
            // it was.
            if (!reaction.ends.empty())
                state = reaction.ends.front().state;
        }
        if (!walk.hasConversation(kEndConversation)) {
            say(s.where + ": " + stageName(s) + " has no conversation '" + kEndConversation +
                "', which plays when the case report closes");
            // With nothing returned, no replay starts from this end.
            return {};
        }
        std::vector<WalkState> kept;
        const WalkResult closing = walk.walk(kEndConversation, state, kAllWrong);
        for (const WalkEnd& e : closing.ends) {
            if (e.kind == WalkEnd::Kind::Stopped)
                say(e.where + "a dead end after an unsolved case report: conversation '" +
                    kEndConversation + "' stops here without opening the reward panel");
            else
                kept.push_back(e.state);
        }
        // Silent when the walk was cut, since an unseen path might still open the panel.
        if (kept.empty() && !closing.cut)
            say(s.where + ": after an unsolved case report conversation '" + kEndConversation +
                "' of " + stageName(s) + " never opens the reward panel");
        return kept;
    }

    // Counts from 1, as notesOfChapter and the quest names expect.
    int chapter_;
    std::vector<std::string>& out_;
    std::map<int, const StageScreen*> stages_;
};

}  // namespace

// One problem list runs through all chapters, so lines are grouped by ascending chapter. A chapter
// without screens adds nothing.
std::vector<std::string> checkSolvability(const std::vector<StageScreen>& screens) {
    std::vector<std::string> problems;
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter)
        ChapterCheck(chapter, screens, problems).run();
    return problems;
}

}  // namespace game
