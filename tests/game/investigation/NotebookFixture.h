#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/investigation/NoteController.h"
#include "game/investigation/QuestionController.h"
#include "tests/game/shell/GameFixture.h"
#include "tests/game/shell/TestDataScreens.h"

namespace game::test {

// The notebook on a test stage screen (chapter 1, stage 2: notes 3 and 4, then 6 and 7), with
// the real dialogue engine, progress store, sounds and analytics queue.
class NotebookFixture : public GameFixture {
  protected:
    // Until the questions can be tapped: the page is up and the shutters have gone.
    static constexpr float kOpened = 4.6f;
    // From a confirmation until the next question can be tapped.
    static constexpr float kNextQuestion = 1.4f;
    // From the last confirmation until the notebook has closed.
    static constexpr float kClosed = 2.6f;

    void SetUp() override {
        GameFixture::SetUp();
        world->setScreenSource(std::make_unique<TestDataScreens>());
    }

    void openScreen(const std::string& screen = "notebook_stage") { open(screen); }

    NoteController& notebook() const { return *NoteController::instance.get(); }
    dialogue::DialogueController& dialogue() const {
        return *world->findComponent<dialogue::DialogueController>();
    }
    // The quiz point of the first note set ("First quiz") or of the second ("Second quiz").
    void reachQuizPoint(const std::string& conversation) {
        ASSERT_TRUE(dialogue().startConversation(conversation)) << conversation;
    }
    void openFirstSet() {
        reachQuizPoint("First quiz");
        harness->seconds(kOpened);
    }

    static std::string questionPath(const std::string& note) {
        const bool second = note == "Note6" || note == "Note7";
        return std::string("NoteCanvas/Note/") + (second ? "QuestionRoot1/" : "QuestionRoot/") +
               note;
    }
    QuestionController* question(const std::string& note) const {
        return component<QuestionController>(questionPath(note));
    }
    void choose(const std::string& note, const std::string& letter) {
        ASSERT_TRUE(harness->tap(questionPath(note) + "/Option" + letter)) << note << letter;
    }
    void confirm(const std::string& note) {
        ASSERT_TRUE(harness->tap(questionPath(note) + "/Confirm")) << note;
    }
    // Picks an option, confirms it and waits until whatever follows can be tapped.
    void answer(const std::string& note, const std::string& letter, float wait = kNextQuestion) {
        choose(note, letter);
        confirm(note);
        harness->seconds(wait);
    }

    int sortingOrder() const {
        return node("NoteCanvas")->getComponent<engine::Canvas>()->sortingOrder();
    }
    const engine::CanvasGroup& canvasGroup(const std::string& path) const {
        return *node(path)->getComponent<engine::CanvasGroup>();
    }
    dialogue::QuestState quest(const std::string& name) const {
        return dialogue().state().questState(name);
    }
    std::vector<std::string> designEvents() const {
        std::vector<std::string> names;
        for (const services::QueuedEvent& e : hub->queuedAnalytics().queue().events()) {
            if (e.kind == "design")
                names.push_back(e.name);
        }
        return names;
    }
    bool stored(const std::string& key) const { return store->hasKey(key); }
    std::int64_t afterNotesRuns() const { return dialogue().state().asInt("AfterNotes"); }
};

}  // namespace game::test
