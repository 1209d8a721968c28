#pragma once

#include <string>
#include <vector>

#include "dialogue/ConversationListener.h"
#include "dialogue/save/ResumePoints.h"
#include "dialogue/save/TranscriptStore.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/data/CaseAnswerLog.h"

namespace game {

// Writes down the stage as it is played, on the conversant of the stage's conversations
// (which hears every line): each line as shown (speaker, portrait, text), each choice taken
// and each answer confirmed in the notebook, into the stage's stored transcript. It keeps the
// entries shown in this visit, and when the screen goes before the stage is finished (another
// screen opens, or the program closes) it leaves a resume point there (the last entry shown,
// that path, the dialogue state). It leaves one too when the app goes to the background,
// where a phone may end it without a word; the point is written again as the screen goes.
//
// A visit that begins with no resume point starts the stage's transcript over. One that finds
// a point holds its records back until the player says whether to continue: continuing drops
// them (the stored transcript already tells that part), starting over keeps them in a
// transcript begun anew.
class TranscriptRecorder : public engine::Component,
                           public dialogue::ConversationListener,
                           public CaseAnswerLog {
    ENGINE_COMPONENT(TranscriptRecorder)

  public:
    static engine::SingleInstance<TranscriptRecorder, engine::LaterCopies::Stay> instance;

    void onConversationLine(const dialogue::Subtitle& subtitle) override;
    void onConversationResponseMenu(const std::vector<dialogue::Response>& responses) override;
    void recordAnswer(const std::string& question, const std::string& answer) override;

    // The stage's catalogue id, from the screen's load component; -1 without one.
    int stageId() const;
    // Whether this visit found a sound resume point and waits for the player to choose; the
    // first asking (or the first line) decides it for the visit.
    bool offersResume();
    // The stage goes on from `entry`, a step of the point's path: the path is kept up to it,
    // and its line, told again as the stage resumes, is not written down twice.
    void continueFrom(const dialogue::ResumePoint& point, const dialogue::DialogueEntry& entry);
    void startOver();
    // The stage's slot was written, or its reward shown: it is finished, and leaves no resume
    // point.
    void stageFinished();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void record(dialogue::TranscriptRecord record);
    void beginVisit();
    void leaveResumePoint();
    // Writes the resume point of where the stage is now; false when there is none to write.
    void saveResumePoint();
    bool reachedTheReward() const;

    std::vector<dialogue::ResumePoint::Step> path_;
    std::vector<dialogue::Response> offered_;
    std::vector<dialogue::TranscriptRecord> held_;
    const dialogue::DialogueEntry* retold_ = nullptr;
    bool begun_ = false;
    bool holding_ = false;
    bool finished_ = false;
    bool left_ = false;
    engine::Subscription unloading_;
    engine::Subscription away_;
};

}  // namespace game
