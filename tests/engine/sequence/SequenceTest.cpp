/*
 * Checks when coroutine sequences start, resume and end, and that their frames are freed. Runner
 * supplies coroutines that write to a shared journal, mostly tagged with the frame number; a test
 * starts them with startSequence(), steps the world and compares the journal with the expected
 * lines. The frame number is 0 before the first step, so a sequence started then and waiting one
 * frame resumes @1. FrameTracer objects inside some of the coroutines note the destruction of the
 * frame, which covers both normal ends and early stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Lives outside the components, since coroutine frames may be destroyed after their owner.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

void note(const std::string& line) {
    journal().push_back(line);
}

// Notes when the coroutine frame that holds it is destroyed.
struct FrameTracer {
    std::string label;
    // Runs both when the coroutine ends by itself and when its frame is destroyed while suspended,
    // so the note appears in either case.
    ~FrameTracer() { note(label + " frame destroyed"); }
};

class Runner : public Component {
    ENGINE_COMPONENT(Runner)
  public:
    std::function<void(Runner&)> onUpdateDo;
    std::function<void(Runner&)> onDestroyDo;
    std::uint64_t frame() const { return world()->time().frame; }

    // Notes its start, waits once, notes the frame it resumed in.
    template <class Wait>
    Sequence waitOnce(std::string label, Wait wait) {
        FrameTracer tracer{label};
        note(label + " start");
        co_await std::move(wait);
        note(label + " resumed @" + std::to_string(frame()));
    }

    // Notes before it waits: with times = 3 it writes in the frame it starts in and in the next
    // two, then waits once more before it ends.
    Sequence everyFrame(std::string label, int times) {
        for (int i = 0; i < times; ++i) {
            note(label + " @" + std::to_string(frame()));
            co_await nextFrame();
        }
    }

    Sequence everyEndOfFrame(std::string label, int times) {
        for (int i = 0; i < times; ++i) {
            co_await endOfFrame();
            note(label + " @" + std::to_string(frame()));
        }
    }

    Sequence child(std::string label) {
        FrameTracer tracer{label};
        co_await nextFrame();
        co_await nextFrame();
        note(label + " done @" + std::to_string(frame()));
    }

    Sequence parent() {
        FrameTracer tracer{"parent"};
        note("parent start");
        co_await child("child");
        note("parent after child @" + std::to_string(frame()));
    }

    Sequence stopsItself() {
        FrameTracer tracer{"self"};
        note("before stop");
        stopSequences(*this);
        note("rest of the step");
        co_await nextFrame();
        note("next step");
    }

    Sequence throws() {
        FrameTracer tracer{"throwing"};
        co_await nextFrame();
        throw std::runtime_error("bad content");
    }

  protected:
    void onUpdate(const FrameTime&) override {
        // The callback is taken out before it runs, so it runs once and stays alive in a local
        // even if it destroys this component.
        if (auto run = std::exchange(onUpdateDo, nullptr))
            run(*this);
    }
    void onDestroy() override {
        if (onDestroyDo)
            onDestroyDo(*this);
    }
};

const ComponentType& Runner::Type() {
    static const ComponentType type = describe<Runner>("SequenceTestRunner");
    return type;
}

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        // Journal and log outlive a test, so both are emptied to keep one test's lines out of the
        // next one's checks.
        journal().clear();
        Log::setStderrEnabled(false);
        Log::clear();
        box = world.createNode("Box");
        runner = box->addComponent<Runner>();
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    void steps(int count, float dt) {
        for (int i = 0; i < count; ++i)
            world.step(dt);
    }
    bool noted(const std::string& line) const {
        return std::find(journal().begin(), journal().end(), line) != journal().end();
    }
    std::size_t running() { return world.system<SequenceSystem>().runningCount(); }

    World world;
    Node* box = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Sequences, TheFirstStepRunsAtOnce) {
    const SequenceHandle handle = startSequence(*runner, runner->waitOnce("wait", nextFrame()));
    EXPECT_EQ(journal(), (std::vector<std::string>{"wait start"}));
    EXPECT_TRUE(handle.running());
    world.step(0.1f);
    EXPECT_TRUE(noted("wait resumed @1"));
    EXPECT_TRUE(noted("wait frame destroyed"));
    EXPECT_FALSE(handle.running());
}

struct TimingCase {
    const char* name;
    float seconds;
    float dt;
    int frames;  // frames after the one the wait began in
    bool startedDuringAFrame;
};

// A wait ends on the first frame at which the elapsed time reaches it: 15 s at 60 fps takes 900
// frames, and 1 s in steps of 0.3 s takes 4, since three make 0.9. Zero and negative waits still
// take one frame.
TEST_F(Sequences, SecondsWaitsResumeOnTheFrameTheTimeIsReached) {
    const TimingCase cases[] = {
        {"coin lifetime: 15 s at 60 fps", 15, 1.0f / 60, 900, false},
        {"coin lifetime, started in an update", 15, 1.0f / 60, 900, true},
        {"0.3 s in tenths (0.1 and 0.3 are inexact)", 0.3f, 0.1f, 3, false},
        {"1 s in steps of 0.3 s", 1, 0.3f, 4, true},
        {"zero seconds is the next frame", 0, 0.1f, 1, true},
        {"a negative wait is the next frame", -2, 0.1f, 1, false},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        World w;
        auto* r = w.createNode("Coin")->addComponent<Runner>();
        // After these two steps a wait begun outside an update has began = 2, so the first case
        // resumes @902; one begun in the update starts in frame 3 and resumes @903.
        w.step(c.dt);
        w.step(c.dt);
        std::uint64_t began = 0;
        auto begin = [&](Runner& self) {
            began = self.frame();
            startSequence(self, self.waitOnce("coin", waitSeconds(c.seconds)));
        };
        if (c.startedDuringAFrame) {
            r->onUpdateDo = begin;
        } else {
            begin(*r);
        }
        auto resumedLine = [] {
            return std::find_if(journal().begin(), journal().end(), [](const std::string& l) {
                return l.rfind("coin resumed @", 0) == 0;
            });
        };
        for (int guard = 0; guard < 2000 && resumedLine() == journal().end(); ++guard)
            w.step(c.dt);
        ASSERT_NE(resumedLine(), journal().end());
        EXPECT_EQ(*resumedLine(), "coin resumed @" + std::to_string(began + c.frames));
    }
}

// Both sequences start in the update of frame 2. If a wait could end in the frame that asked for
// it, loop would note @2 twice; instead both resume in frame 3, in the order they were started.
TEST_F(Sequences, NextFrameNeverResumesInTheFrameItWasAskedIn) {
    world.step(0.1f);
    runner->onUpdateDo = [](Runner& self) {
        startSequence(self, self.everyFrame("loop", 3));
        startSequence(self, self.waitOnce("zero", waitSeconds(0)));
    };
    steps(4, 0.1f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"loop @2", "zero start", "loop @3", "zero resumed @3",
                                        "zero frame destroyed", "loop @4"}));
}

TEST_F(Sequences, EndOfFrameComesAfterTheTweensAndBeforeTheDestroys) {
    Node* icon = world.createNode("Icon");
    auto* doomed = world.createNode("Doomed")->addComponent<Runner>();
    doomed->onDestroyDo = [](Runner&) { note("destroy"); };
    world.step(0.1f);
    startSequence(*runner, runner->everyFrame("sequence", 2));
    runner->onUpdateDo = [&](Runner& self) {
        note("update");
        // The destroy is asked for before the tween and the wait, yet noted last: it is carried
        // out after the end-of-frame waits. The zero-length tween completes within this frame, so
        // its place in the order shows too.
        doomed->node()->destroy();
        tweens(world).moveLocalX(icon, 42, 0).onComplete([] { note("tween"); });
        startSequence(self, self.waitOnce("end of frame", endOfFrame()));
    };
    journal().clear();
    world.step(0.1f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"update", "end of frame start", "sequence @2",
                                                   "tween", "end of frame resumed @2",
                                                   "end of frame frame destroyed", "destroy"}));
}

// The second wait is asked for while frame 1 is ending. It must not be served in that same frame,
// or the notes would repeat @1.
TEST_F(Sequences, EndOfFrameAskedAtTheEndOfAFrameWaitsForTheNextOne) {
    startSequence(*runner, runner->everyEndOfFrame("end", 3));
    steps(4, 0.1f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"end @1", "end @2", "end @3"}));
}

struct StopCase {
    const char* name;
    std::function<void(Runner&)> stop;
};

TEST_F(Sequences, StopForGoodWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
    const StopCase cases[] = {
        {"component disabled", [](Runner& r) { r.setEnabled(false); }},
        {"disabled and enabled again",
         [](Runner& r) {
             r.setEnabled(false);
             // Enabling again does not bring the stopped sequences back.
             r.setEnabled(true);
         }},
        {"node deactivated", [](Runner& r) { r.node()->setActive(false); }},
        {"parent deactivated", [](Runner& r) { r.node()->parent()->setActive(false); }},
        {"component destroyed", [](Runner& r) { r.destroy(); }},
        {"node destroyed", [](Runner& r) { r.node()->destroy(); }},
        {"stopSequences", [](Runner& r) { stopSequences(r); }},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        World w;
        auto* r = w.createNode("Parent")->addChild("Box")->addComponent<Runner>();
        startSequence(*r, r->waitOnce("wait", waitSeconds(0.5f)));
        startSequence(*r, r->parent());
        w.step(0.1f);
        // The stop runs in the update of frame 2, while the timed wait, the parent and its child
        // are all suspended, so three coroutine frames have to be destroyed.
        r->onUpdateDo = c.stop;
        w.step(0.1f);
        w.step(0.1f);
        EXPECT_TRUE(noted("wait frame destroyed"));
        EXPECT_TRUE(noted("child frame destroyed"));
        EXPECT_TRUE(noted("parent frame destroyed"));
        steps(10, 0.1f);
        EXPECT_FALSE(noted("wait resumed @6"));
        EXPECT_FALSE(noted("parent after child @3"));
        EXPECT_EQ(w.system<SequenceSystem>().runningCount(), 0u);
    }
}

TEST_F(Sequences, StoppingOneComponentLeavesTheOthers) {
    auto* other = world.createNode("Other")->addComponent<Runner>();
    startSequence(*runner, runner->everyFrame("mine", 5));
    const SequenceHandle single = startSequence(*other, other->everyFrame("single", 5));
    startSequence(*other, other->everyFrame("theirs", 5));
    // Stops what runner owns; single and theirs belong to other. The handle then ends single
    // alone, and a second stop() on it has no effect.
    stopSequences(*runner);
    single.stop();
    single.stop();
    steps(3, 0.1f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"mine @0", "single @0", "theirs @0", "theirs @1",
                                                   "theirs @2", "theirs @3"}));
    EXPECT_FALSE(single.running());
    EXPECT_EQ(world.system<SequenceSystem>().runningCount(*other), 1u);
}

// Stopping from inside does not cut the running code short: it goes on to its next co_await, and
// the frame is then destroyed instead of resumed.
TEST_F(Sequences, AStepThatStopsItsOwnSequenceFinishesThatStepOnly) {
    startSequence(*runner, runner->stopsItself());
    steps(2, 0.1f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"before stop", "rest of the step",
                                                   "self frame destroyed"}));
}

// At scale 0 the game wait gains nothing for 30 frames, while the unscaled one reaches 1 s at
// frame 10. At 0.5 a step of 0.1 s counts as 0.05 s, so the game wait needs 20 more and ends at
// frame 50.
TEST_F(Sequences, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    world.setTimeScale(0);
    startSequence(*runner, runner->waitOnce("game", waitSeconds(1)));
    startSequence(*runner, runner->waitOnce("menu", waitUnscaledSeconds(1)));
    steps(30, 0.1f);
    EXPECT_TRUE(noted("menu resumed @10"));
    EXPECT_EQ(journal().back(), "menu frame destroyed") << "the game wait is still waiting";
    world.setTimeScale(0.5f);
    steps(20, 0.1f);
    EXPECT_TRUE(noted("game resumed @50"));
}

// A condition that already holds costs no frame (@0). The other is false through frame 4 and is
// set between steps, so frame 5 finds it true.
TEST_F(Sequences, WaitUntilChecksOnceAFrameOrGoesOnAtOnce) {
    bool ready = false;
    startSequence(*runner, runner->waitOnce("until", waitUntil([&] { return ready; })));
    startSequence(*runner, runner->waitOnce("already", waitUntil([] { return true; })));
    EXPECT_TRUE(noted("already resumed @0"));
    steps(4, 0.1f);
    EXPECT_FALSE(noted("until resumed @4"));
    ready = true;
    world.step(0.1f);
    EXPECT_TRUE(noted("until resumed @5"));
}

// The child waits two frames, and its coroutine frame is destroyed before the parent goes on; both
// happen in frame 2, with no extra frame spent on the return.
TEST_F(Sequences, ANestedSequenceRunsToItsEndInsideItsParent) {
    startSequence(*runner, runner->parent());
    steps(3, 0.1f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"parent start", "child done @2", "child frame destroyed",
                                        "parent after child @2", "parent frame destroyed"}));
}

// The coroutine object is made but its body does not run: everyFrame() would have written a note
// in its first step.
TEST_F(Sequences, AnInactiveOwnerCannotStartOne) {
    runner->setEnabled(false);
    const SequenceHandle handle = startSequence(*runner, runner->everyFrame("never", 1));
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(Log::contains("cannot start: the component is disabled or its node inactive"));
}

// The exception is thrown in frame 1. It is logged with the component's type name and does not
// reach the caller of world.step().
TEST_F(Sequences, AThrowingStepIsLoggedAndEndsItsSequence) {
    startSequence(*runner, runner->throws());
    steps(2, 0.1f);
    EXPECT_TRUE(Log::contains("a sequence of SequenceTestRunner stopped: bad content"));
    EXPECT_TRUE(noted("throwing frame destroyed"));
    EXPECT_EQ(running(), 0u);
}

// Leaving the inner scope destroys the world while its sequences are suspended. The journal is
// static, so the notes can still be read afterwards.
TEST_F(Sequences, FramesStillWaitingAreFreedWithTheWorld) {
    {
        World w;
        auto* r = w.createNode("Box")->addComponent<Runner>();
        startSequence(*r, r->parent());
        startSequence(*r, r->waitOnce("long", waitSeconds(100)));
        w.step(0.1f);
    }
    EXPECT_TRUE(noted("long frame destroyed"));
    EXPECT_TRUE(noted("child frame destroyed"));
    EXPECT_TRUE(noted("parent frame destroyed"));
}

}  // namespace
}  // namespace engine
