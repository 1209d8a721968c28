/*
 * Compares the notes the stage screens ask with the ranges in the case catalogue, in two passes
 * that append to one list of problems. The first pass takes each screen alone and finds
 * unnumbered, misplaced, repeated and missing notes. The second takes each chapter as a whole and
 * finds what one screen cannot show: a note shared by two screens, or one whose stage has no
 * screen. The passes divide the work so that the second stays silent where the first has already
 * reported, and a change to one has to keep that split.
 */
#include "game/validate/NoteRanges.h"

#include <algorithm>
#include <map>
#include <optional>

#include "game/data/CaseCatalogue.h"

namespace game {
namespace {

// A stage's notes, 1-based and inclusive; empty for a case report.
struct NoteRange {
    // These defaults make the range empty: holds is false for every note, and a loop from first to
    // last runs no times.
    int first = 1;
    int last = 0;

    bool holds(int note) const { return note >= first && note <= last; }
    bool empty() const { return last < first; }
    std::string text() const {
        return "notes " + std::to_string(first) + " to " + std::to_string(last);
    }
};

// No value means the catalogue has no such stage, while an empty range means the stage exists but
// asks nothing; run reports the first and goes on with the second.
std::optional<NoteRange> catalogueRange(int chapter, int stage) {
    if (chapter < 1 || chapter > CatalogueShape::kChapterCount || stage < 1 ||
        stage > CatalogueShape::kStagesPerChapter)
        return std::nullopt;
    // Stages are laid out chapter after chapter from index 0. With four stages a chapter, chapter
    // 2 stage 3 would be 4 * 1 + 2 = 6.
    const int id = CatalogueShape::kStagesPerChapter * (chapter - 1) + (stage - 1);
    if (CatalogueShape::isPresentationStage(id))
        return NoteRange{};
    const StageInfo& info = CaseCatalogue::StageInfoArray()[static_cast<std::size_t>(id)];
    // The catalogue counts notes from 0 and the screens from 1, so both ends move up by one: 0 to
    // 2 becomes notes 1 to 3.
    return NoteRange{info.noteID_Start + 1, info.noteID_End + 1};
}

class ScreenNotes {
  public:
    ScreenNotes(const StageScreen& screen, std::vector<std::string>& out)
        : screen_(screen), out_(out) {}

    void run() {
        for (const std::string& child : screen_.notQuestions)
            out_.push_back(child + " has no QuestionController, so the notebook does not ask it");
        const std::optional<NoteRange> range = catalogueRange(screen_.chapter, screen_.stage);
        if (!range) {
            out_.push_back(screen_.where + ": the case catalogue has no stage " + screen_.label());
            return;
        }
        // One map serves all the note sets of the screen, so a note asked in two different sets
        // counts as a repeat. It keeps the place of the first question for the message.
        std::map<int, std::string> asked;
        for (const std::vector<NoteQuestion>& set : screen_.noteSets) {
            for (const NoteQuestion& q : set)
                checkQuestion(q, *range, asked);
        }
        // Only notes inside the range reach the map, so what is absent here was not asked at all.
        // With notes 4 to 6 and questions 4, 6 and 9, this reports 5, and checkQuestion has
        // reported 9.
        for (int note = range->first; note <= range->last; ++note) {
            if (!asked.count(note))
                out_.push_back(screen_.where + ": stage " + screen_.label() + " never asks note " +
                               std::to_string(note) + " of its " + range->text() +
                               " (the case catalogue's range)");
        }
    }

  private:
    void checkQuestion(const NoteQuestion& q, const NoteRange& range,
                       std::map<int, std::string>& asked) {
        const std::string stage = "stage " + screen_.label();
        // The order of the cases picks the message. An empty range holds nothing, so it must be
        // tested before holds, or a case report's question would be described as outside "notes 1
        // to 0".
        if (q.number == 0) {
            out_.push_back(q.where + ": a question of " + stage +
                           "'s notebook has no quesNum, so it asks no note");
        } else if (range.empty()) {
            out_.push_back(q.where + ": " + stage + " is a case report and asks no notes, but " +
                           "its notebook asks note " + std::to_string(q.number));
        } else if (!range.holds(q.number)) {
            out_.push_back(q.where + ": " + stage + " asks note " + std::to_string(q.number) +
                           ", outside its " + range.text() + " (the case catalogue's range)");
        } else if (auto [it, fresh] = asked.emplace(q.number, q.where); !fresh) {
            out_.push_back(q.where + ": " + stage + " asks note " + std::to_string(q.number) +
                           " again (first at " + it->second + ")");
        }
    }

    const StageScreen& screen_;
    std::vector<std::string>& out_;
};

// Across a chapter that has stage screens: a note on two screens is asked twice; a note whose
// stage has no screen (or that no stage's range holds) is never asked.
void checkChapter(int chapter, const std::vector<StageScreen>& screens,
                  std::vector<std::string>& out) {
    if (std::none_of(screens.begin(), screens.end(),
                     [&](const StageScreen& s) { return s.chapter == chapter; }))
        return;  // a content folder without the chapter: the missing screens say so
    std::map<int, std::string> askedAt;
    for (const StageScreen& screen : screens) {
        if (screen.chapter != chapter)
            continue;
        // Lets the first question for a note on this screen through, so a repeat within one screen
        // is not mistaken for a second screen.
        std::map<int, bool> onThisScreen;
        for (const std::vector<NoteQuestion>& set : screen.noteSets) {
            for (const NoteQuestion& q : set) {
                if (q.number == 0 || !onThisScreen.emplace(q.number, true).second)
                    continue;  // the screen's own check reports these
                // A failed emplace leaves the first place in the map, so a third screen is also
                // reported against the first one.
                if (auto [it, fresh] = askedAt.emplace(q.number, q.where); !fresh)
                    out.push_back(q.where + ": note " + std::to_string(q.number) + " of chapter " +
                                  std::to_string(chapter) +
                                  " is asked on a second stage screen (first at " + it->second +
                                  "); each note is asked once across the chapter's stages");
            }
        }
    }
    const int notes = CatalogueShape::kCaseRows[static_cast<std::size_t>(chapter - 1)];
    for (int note = 1; note <= notes; ++note) {
        if (askedAt.count(note))
            continue;
        int owner = 0;
        for (int stage = 1; stage <= CatalogueShape::kStagesPerChapter; ++stage) {
            // Chapter and stage are both within the catalogue's bounds here, so there is always a
            // range to dereference. A presentation stage's empty range never becomes the owner.
            if (catalogueRange(chapter, stage)->holds(note))
                owner = stage;
        }
        bool ownerHasScreen = false;
        for (const StageScreen& screen : screens)
            ownerHasScreen = ownerHasScreen || (screen.chapter == chapter && screen.stage == owner);
        if (owner != 0 && ownerHasScreen)
            continue;  // that screen's own check says it never asks the note
        const std::string stage = std::to_string(chapter) + "-" + std::to_string(owner);
        // No layout exists to supply a place, so it is made up from the chapter and the owning
        // stage, such as "screens/stage1-2.yaml:0" for chapter 1, stage 2.
        out.push_back(owner == 0 ? "screens:0: note " + std::to_string(note) + " of chapter " +
                                       std::to_string(chapter) +
                                       " is in no stage's range of the case catalogue"
                                 : "screens/stage" + stage + ".yaml:0: note " +
                                       std::to_string(note) + " of chapter " +
                                       std::to_string(chapter) + " is never asked: stage " + stage +
                                       ", whose range holds it, has no screen");
    }
}

}  // namespace

std::vector<std::string> checkNoteRanges(const std::vector<StageScreen>& screens) {
    std::vector<std::string> problems;
    for (const StageScreen& screen : screens)
        ScreenNotes(screen, problems).run();
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter)
        checkChapter(chapter, screens, problems);
    return problems;
}

}  // namespace game
