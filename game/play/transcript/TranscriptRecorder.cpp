/*
 * Turns conversation events into stored transcript records and, as the screen goes, into a resume
 * point. Lines, choices and answers pass through record(), which either appends them to the store
 * or keeps them in held_ while the player has yet to answer the resume offer. continueFrom and
 * startOver settle that wait. Separately, path_ collects the entries shown, and leaveResumePoint
 * saves it with the dialogue state. The flags begun_, holding_, finished_ and left_ decide which
 * of these steps may still happen.
 */
#include "game/play/transcript/TranscriptRecorder.h"

#include <algorithm>
#include <utility>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/play/LoadButton.h"
#include "game/play/PopCanvasController.h"

namespace game {
namespace {

using dialogue::TranscriptRecord;

// Looked up at each use, so no reference to the database is kept between calls.
engine::Database& gameDatabase() {
    return engine::Prefs::current().database();
}

}  // namespace

engine::SingleInstance<TranscriptRecorder, engine::LaterCopies::Stay> TranscriptRecorder::instance;

const engine::ComponentType& TranscriptRecorder::Type() {
    static const engine::ComponentType type =
        engine::describe<TranscriptRecorder>("TranscriptRecorder");
    return type;
}
ENGINE_REGISTER_COMPONENT(TranscriptRecorder);

void TranscriptRecorder::onCreate() {
    instance.claim(*this);
}

// The resume point is written as the screen goes, whatever takes the player away.
void TranscriptRecorder::onEnable() {
    const engine::Handle<TranscriptRecorder> self(this);
    // The handle is tested because the event belongs to the world, which can outlive this
    // component.
    unloading_ = engine::Subscription(world()->screenUnloading, [self](const std::string&) {
        if (self)
            self->leaveResumePoint();
    });
}

void TranscriptRecorder::onDisable() {
    unloading_ = engine::Subscription();
}

// A program that closes on the stage takes the screen down without opening another; the
// dialogue engine, kept above the screens, is still there.
void TranscriptRecorder::onDestroy() {
    leaveResumePoint();
}

int TranscriptRecorder::stageId() const {
    const LoadButton* load = LoadButton::instance.get();
    return load ? load->StageID : -1;
}

void TranscriptRecorder::onConversationLine(const dialogue::Subtitle& subtitle) {
    if (!subtitle.entry)
        return;
    const dialogue::DialogueEntry& entry = *subtitle.entry;
    // The mark is cleared by the next line whatever it is, so only an immediate retelling is
    // skipped; the same entry reached again later is recorded.
    if (std::exchange(retold_, nullptr) == &entry)
        return;
    const auto chosen =
        std::find_if(offered_.begin(), offered_.end(),
                     [&entry](const dialogue::Response& r) { return r.destination == &entry; });
    // A choice is kept as its menu put it; when it is spoken in other words, the line too.
    const bool choice = chosen != offered_.end();
    // A menu text "Ask about the key" spoken as "Where is the key?" gives a choice and then a
    // line; if the spoken text is the same or empty, the choice alone is written.
    if (choice)
        record({TranscriptRecord::Kind::Choice, subtitle.speaker.displayName,
                subtitle.speaker.portrait, chosen->text});
    if (!choice || (!subtitle.text.empty() && subtitle.text != chosen->text))
        record({TranscriptRecord::Kind::Line, subtitle.speaker.displayName,
                subtitle.speaker.portrait, subtitle.text});
    // chosen points into offered_, so the menu is cleared only after the records are made. Left in
    // place, it could make a later line look like a choice.
    offered_.clear();
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    const dialogue::Conversation* conversation =
        talk ? talk->database().conversationById(entry.conversationId) : nullptr;
    // The path grows even while records are held back, because the stage plays on under the offer.
    if (conversation)
        path_.push_back({conversation->title, entry.id});
}

void TranscriptRecorder::onConversationResponseMenu(
    const std::vector<dialogue::Response>& responses) {
    offered_ = responses;
}

void TranscriptRecorder::recordAnswer(const std::string& question, const std::string& answer) {
    // An answer has no speaker or portrait; question and answer are joined into one text.
    record({TranscriptRecord::Kind::Answer, "", "", question + "：" + answer});
}

void TranscriptRecorder::beginVisit() {
    // Set before the stage is looked up, so a screen without a load component logs the error once
    // and not at every record.
    begun_ = true;
    const int stage = stageId();
    if (stage < 0) {
        engine::Log::error("TranscriptRecorder: 畫面上沒有讀檔元件，對話紀錄不知道是哪一關");
        return;
    }
    // A point that fails its checks is logged and removed here, and the visit starts afresh.
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    if (talk) {
        // The point is tried on a copy, which leaves the live dialogue state as it is until the
        // player chooses.
        dialogue::DialogueState probe = talk->state();
        holding_ = dialogue::ResumePoints(gameDatabase()).load(stage, probe).has_value();
    }
    if (!holding_)
        dialogue::TranscriptStore(gameDatabase()).clear(stage);
}

bool TranscriptRecorder::offersResume() {
    if (!begun_)
        beginVisit();
    return holding_;
}

void TranscriptRecorder::record(TranscriptRecord entry) {
    // The visit must begin before anything is stored: beginVisit may clear the transcript, and
    // would wipe this record if it ran afterwards.
    if (!begun_)
        beginVisit();
    if (holding_) {
        held_.push_back(std::move(entry));
        return;
    }
    if (const int stage = stageId(); stage >= 0)
        dialogue::TranscriptStore(gameDatabase()).append(stage, entry);
}

void TranscriptRecorder::continueFrom(const dialogue::ResumePoint& point,
                                      const dialogue::DialogueEntry& entry) {
    // Marks the visit as begun so that a later record does not look for the point again and start
    // holding once more.
    begun_ = true;
    holding_ = false;
    held_.clear();
    offered_.clear();
    path_ = point.path;
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    const dialogue::Conversation* conversation =
        talk ? talk->database().conversationById(entry.conversationId) : nullptr;
    const dialogue::ResumePoint::Step at{conversation ? conversation->title : "", entry.id};
    // Trimmed from the back, so the latest visit to the entry counts: steps 1, 2, 3, 2, 4 resumed
    // at 2 keep 1, 2, 3, 2. If no step matches, the path ends up empty.
    while (!path_.empty() && !(path_.back() == at))
        path_.pop_back();
    retold_ = &entry;
}

void TranscriptRecorder::startOver() {
    begun_ = true;
    holding_ = false;
    const int stage = stageId();
    if (stage < 0)
        return;
    dialogue::ResumePoints(gameDatabase()).remove(stage);
    dialogue::TranscriptStore store(gameDatabase());
    // Cleared first and then refilled from held_ in order, so the new transcript opens with the
    // lines played while the offer was showing. path_ is kept, as it already holds the steps of
    // this run.
    store.clear(stage);
    for (const TranscriptRecord& held : held_)
        store.append(stage, held);
    held_.clear();
}

void TranscriptRecorder::stageFinished() {
    // Nothing here sets this back, so a finished stage leaves no point for the rest of this
    // component's life.
    finished_ = true;
    if (const int stage = stageId(); stage >= 0)
        dialogue::ResumePoints(gameDatabase()).remove(stage);
}

// The stage's conversations end by showing the reward; a stage left from there on is
// finished, whether or not the player went on to the next one.
bool TranscriptRecorder::reachedTheReward() const {
    const PopCanvasController* popups = PopCanvasController::instance.get();
    // Reads the panel's own active flag, so an inactive parent does not hide that the reward was
    // reached.
    return popups && popups->Panel_Reward && popups->Panel_Reward->node()->activeSelf();
}

// A player who leaves before saying whether to continue keeps the point that was offered.
void TranscriptRecorder::leaveResumePoint() {
    if (!finished_ && reachedTheReward())
        stageFinished();
    const int stage = stageId();
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    // Both the unloading event and onDestroy come here; left_ lets only the first one save. An
    // empty path means there is no entry to return to, and past this test path_.back() is valid.
    if (left_ || finished_ || holding_ || path_.empty() || stage < 0 || !talk)
        return;
    // Set before saving, so a save that fails is not tried again.
    left_ = true;
    dialogue::ResumePoint point;
    point.path = path_;
    if (dialogue::ResumePoints(gameDatabase()).save(stage, point, talk->state()))
        engine::Log::info("關卡 " + std::to_string(stage) + " 留下續玩點: '" +
                          path_.back().conversation + "' 節點 " +
                          std::to_string(path_.back().entry));
}

}  // namespace game
