/*
 * Drives tweens by stepping a World by hand and checks when they end, what they write and when
 * they call back. The fixture supplies a world, one node and a completion counter; a test makes
 * its tweens, advances time in fixed steps, then reads the node, the handle or the log. A small
 * component runs a given function in its update, which is how tweens are made and targets
 * destroyed in the middle of a frame. Tables of cases use a fresh World for each row, so no node
 * or tween carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Runs a function in its update, to make tweens in the middle of a frame; holds a value the
// generic tweens drive.
class Driver : public Component {
    ENGINE_COMPONENT(Driver)
  public:
    std::function<void()> onUpdateDo;
    float volume = 1;

  protected:
    void onUpdate(const FrameTime&) override {
        // The member is emptied before the function runs, so it runs once and not in each later
        // frame. Holding it in a local also lets the function set a new onUpdateDo without
        // replacing the one being executed.
        if (auto run = std::exchange(onUpdateDo, nullptr))
            run();
    }
};

const ComponentType& Driver::Type() {
    // Built on the first call and shared from then on, so that every caller gets the same object.
    static const ComponentType type = describe<Driver>("TweenTestDriver");
    return type;
}

class Tweens : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is reached through static calls and outlives a test. Old messages are cleared
        // here so that Log::contains sees just this test's own, and TearDown turns stderr back on
        // for the tests that follow.
        Log::setStderrEnabled(false);
        Log::clear();
        node = world.createNode("Box");
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    void steps(int count, float dt) {
        for (int i = 0; i < count; ++i)
            world.step(dt);
    }
    float x() const { return node->localPosition().x; }

    World world;
    Node* node = nullptr;
    int completions = 0;
    // Passed to several tweens at once, so completions counts callbacks across them all. It
    // captures the fixture and is valid only while the test runs.
    std::function<void()> countCompletion = [this] { ++completions; };
};

// --- timing -----------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    float delay;
    float duration;
    float dt;
    int lastFrameBeforeEnd;  // 0: ends in the first frame
};

TEST_F(Tweens, EndsInTheFirstFrameThatReachesDelayPlusDuration) {
    // The last column is the number of whole frames before the end. A delay of 0.05 s plus 0.45 s
    // is 30 frames at 60 fps, so 29 must pass with the tween still active; 0.55 s is 33 frames,
    // hence 32. In the tenths case, rounding in the summed time must not push the end into an
    // eighth frame.
    const TimingCase cases[] = {
        {"no delay, no duration", 0, 0, 0.1f, 0},
        {"delay only", 0.3f, 0, 0.1f, 2},
        {"chapter header fold: 0.05 s + 0.45 s at 60 fps", 0.05f, 0.45f, 1.0f / 60, 29},
        {"coin flight: 0.55 s at 60 fps", 0, 0.55f, 1.0f / 60, 32},
        {"frames longer than the tween", 0, 0.35f, 1.0f, 0},
        {"0.7 s in tenths (0.1 is inexact)", 0, 0.7f, 0.1f, 6},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Node* box = w.createNode("Box");
        int done = 0;
        const Tween t =
            tweens(w).moveLocalX(box, 100, c.duration).delay(c.delay).onComplete([&] { ++done; });
        // With lastFrameBeforeEnd at 0 this loop is skipped, and the single step after it has to
        // finish the tween.
        for (int frame = 1; frame <= c.lastFrameBeforeEnd; ++frame) {
            w.step(c.dt);
            ASSERT_TRUE(t.active()) << "ended early, in frame " << frame;
        }
        w.step(c.dt);
        EXPECT_TRUE(t.completed());
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(box->localPosition().x, 100);
    }
}

TEST_F(Tweens, TimeBeyondTheDelayCountsTowardsTheTween) {
    tweens(world).moveLocalX(node, 100, 1.0f).delay(0.1f).ease(Ease::Linear);
    // The frame overshoots the delay by 0.25 - 0.1 = 0.15 s. That remainder goes to the tween,
    // which gives 15 of 100; dropping it would leave x at 0.
    world.step(0.25f);
    EXPECT_NEAR(x(), 15, 1e-3);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayIsOver) {
    tweens(world).moveLocalX(node, 100, 1.0f).delay(0.5f).ease(Ease::Linear);
    world.step(0.25f);
    node->setLocalPosition({50, 0, 0});  // moved by something else during the delay
    world.step(0.25f);                   // the delay ends: the tween starts from 50
    EXPECT_NEAR(x(), 50, 1e-3);
    // Half of the way from 50 to 100 is 75. Had the start been read when the tween was made, this
    // would be half of the way from 0, which is 50.
    world.step(0.5f);
    EXPECT_NEAR(x(), 75, 1e-3);
}

TEST_F(Tweens, MadeDuringAFrameItCountsFromThatFrame) {
    auto* driver = node->addComponent<Driver>();
    Tween moved, shown;
    world.step(0.1f);  // the driver starts
    // This runs inside world.step, after the frame has begun. The first tween needs three further
    // frames of 0.1 s, while the second has no length and has to be applied before the same step
    // returns.
    driver->onUpdateDo = [&] {
        moved = tweens(world).moveLocalX(node, 100, 0.3f).ease(Ease::Linear);
        shown = tweens(world)
                    .tweenFloat(
                        driver, [&] { return driver->volume; },
                        [&](float v) { driver->volume = v; }, 0, 0)
                    .onComplete(countCompletion);
    };
    world.step(0.1f);
    EXPECT_TRUE(shown.completed()) << "a tween of 0 s made during a frame applies in that frame";
    EXPECT_EQ(driver->volume, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(x(), 0, 1e-4) << "no time passes in the frame a tween is made in";
    world.step(0.1f);
    EXPECT_NEAR(x(), 100.0f / 3, 1e-3);
    // With the step above these make 0.3 s, the full duration, counted from the frame after the
    // one the tween was made in.
    steps(2, 0.1f);
    EXPECT_TRUE(moved.completed());
}

TEST_F(Tweens, BadLengthsOfTimeCountAsZero) {
    // The negative duration and the NaN delay both become 0, so the first step both starts and
    // ends the tween.
    const Tween t = tweens(world).moveLocalX(node, 100, -1).delay(std::nanf(""));
    EXPECT_TRUE(Log::contains("is not a length of time"));
    world.step(0.1f);
    EXPECT_TRUE(t.completed());
    EXPECT_FLOAT_EQ(x(), 100);
}

// --- from-values ------------------------------------------------------------------------

TEST_F(Tweens, FromValueShowsAtOnceAndHoldsThroughTheDelay) {
    node->setLocalScale({0.9f, 0.9f, 0.9f});
    // The order of the chained calls does not delay the from-value: it is written at once,
    // although delay comes after it. The first 0.25 s step then uses up the delay, the second
    // reaches half of 0.5 s and the third the end.
    tweens(world).scaleTo(node, 1.0f, 0.5f).from(0).delay(0.25f).ease(Ease::Linear);
    EXPECT_EQ(node->localScale(), (Vec3{0, 0, 0})) << "the card is hidden before its entrance";
    world.step(0.25f);
    EXPECT_EQ(node->localScale(), (Vec3{0, 0, 0}));
    world.step(0.25f);
    EXPECT_NEAR(node->localScale().x, 0.5f, 1e-4);
    world.step(0.25f);
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweens, FromValueOfTheWrongKindIsIgnoredWithAMessage) {
    auto* driver = node->addComponent<Driver>();
    tweens(world)
        .tweenFloat(
            driver, [&] { return driver->volume; }, [&](float v) { driver->volume = v; }, 0, 1.0f)
        .from(Color{1, 0, 0, 1});
    EXPECT_TRUE(Log::contains("from-value ignored: this tween needs a number"));
    // An accepted from-value would have been written at once, so a volume still at its initial 1
    // shows that nothing of the colour was used.
    EXPECT_EQ(driver->volume, 1);
}

// --- complete and kill ------------------------------------------------------------------

struct EndCase {
    const char* name;
    std::function<void(const Tween&)> end;
    float expectedX;
    int expectedCompletions;
    TweenStatus expectedStatus;
};

TEST_F(Tweens, CompleteJumpsToTheEndAndCallsBackButKillJustDrops) {
    // Halfway through a linear second x is 50. Completing moves it on to 100 with one callback,
    // while killing leaves it at 50 with none.
    const EndCase cases[] = {
        {"complete", [](const Tween& t) { t.complete(); }, 100, 1, TweenStatus::Completed},
        {"kill", [](const Tween& t) { t.kill(); }, 50, 0, TweenStatus::Killed},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Node* box = w.createNode("Box");
        int done = 0;
        const Tween t =
            tweens(w).moveLocalX(box, 100, 1.0f).ease(Ease::Linear).onComplete([&] { ++done; });
        w.step(0.5f);
        c.end(t);
        // Checked before the next step, so complete() has to make its callback itself and not
        // leave it for a later frame.
        EXPECT_EQ(done, c.expectedCompletions);
        // These two steps go past the original end of the tween, where one that was still running
        // would move the box or call back a second time.
        w.step(0.5f);
        w.step(0.5f);
        EXPECT_NEAR(box->localPosition().x, c.expectedX, 1e-3);
        EXPECT_EQ(done, c.expectedCompletions) << "an ended tween is not called back again";
        EXPECT_EQ(t.status(), c.expectedStatus);
        c.end(t);  // a second end changes nothing
        EXPECT_EQ(done, c.expectedCompletions);
    }
}

TEST_F(Tweens, CompletingDuringTheDelayReadsTheStartAndEnds) {
    node->setLocalScale({2, 2, 2});
    // A punch ends on the value it started from, so completing it this early works only if the
    // start is read at that moment. The scale then stays at 2 instead of falling to some unset
    // value.
    const Tween punch = tweens(world).punchScale(node, Vec3{1, 1, 1}, 0.5f).delay(1);
    const Tween move = tweens(world).moveLocalX(node, 40, 0.5f).delay(1);
    punch.complete();
    move.complete();
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(x(), 40);
}

TEST_F(Tweens, KillAllAndKillOfOneTarget) {
    Node* other = world.createNode("Other");
    auto* driver = other->addComponent<Driver>();
    const Tween a1 = tweens(world).moveLocalX(node, 10, 1).onComplete(countCompletion);
    const Tween a2 = tweens(world).scaleTo(node, 2.0f, 1).onComplete(countCompletion);
    const Tween b1 = tweens(world).moveLocalX(other, 10, 1).onComplete(countCompletion);
    const Tween b2 =
        tweens(world)
            .tweenFloat(
                driver, [&] { return driver->volume; }, [&](float v) { driver->volume = v; }, 0, 1)
            .onComplete(countCompletion);
    world.step(0.1f);

    // Tweens are matched by their own target object. The node's two go, while those on the other
    // node and on its component stay.
    tweens(world).killTweensOf(node);
    EXPECT_TRUE(a1.killed() && a2.killed());
    EXPECT_TRUE(b1.active() && b2.active());
    EXPECT_FALSE(tweens(world).isTweening(node));
    EXPECT_TRUE(tweens(world).isTweening(other));

    tweens(world).killTweensOf(driver);
    EXPECT_TRUE(b2.killed());
    EXPECT_TRUE(b1.active()) << "killing a component's tweens leaves its node's own";

    tweens(world).killAll();
    EXPECT_TRUE(b1.killed());
    // Two seconds is twice the length of the tweens made above, so one that had survived its kill
    // would have completed and raised the counter by now.
    steps(20, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens(world).activeCount(), 0u);
}

// --- targets that go away ---------------------------------------------------------------

struct LossCase {
    const char* name;
    std::function<void(Node& box, Driver& driver)> lose;
    int completions;  // the node's own move still ends when only the component goes
};

TEST_F(Tweens, CallbackNeverRunsOnceTheTargetIsDestroyed) {
    const LossCase cases[] = {
        {"node destroyed", [](Node& box, Driver&) { box.destroy(); }, 0},
        {"parent destroyed", [](Node& box, Driver&) { box.parent()->destroy(); }, 0},
        {"bound component destroyed", [](Node&, Driver& driver) { driver.destroy(); }, 1},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // The box sits under a parent so that one case can remove it indirectly, by destroying the
        // node above it.
        Node* box = w.createNode("Parent")->addChild("Box");
        auto* driver = box->addComponent<Driver>();
        int done = 0;
        tweens(w).moveLocalX(box, 100, 0.3f).onComplete([&] { ++done; });
        // The getter and setter hold a plain pointer to the driver, so the tween has to be dropped
        // with its target; calling them afterwards would touch a destroyed component.
        const Tween fade = tweens(w)
                               .tweenFloat(
                                   driver, [driver] { return driver->volume; },
                                   [driver](float v) { driver->volume = v; }, 0, 0.3f)
                               .onComplete([&] { ++done; });
        w.step(0.1f);
        // The target is lost in the second frame, 0.1 s before the tweens are due. The four steps
        // below run past that due time, so a callback that was still pending would be counted.
        driver->onUpdateDo = [&] { c.lose(*box, *driver); };
        for (int frame = 0; frame < 4; ++frame)
            w.step(0.1f);
        EXPECT_EQ(done, c.completions);
        EXPECT_TRUE(fade.killed());
        EXPECT_EQ(tweens(w).activeCount(), 0u);
    }
}

TEST_F(Tweens, ADestroyAskedForInTheFrameATweenEndsCountsAlready) {
    auto* driver = node->addComponent<Driver>();
    const Tween t = tweens(world).moveLocalX(node, 100, 0.2f).onComplete(countCompletion);
    world.step(0.1f);
    // Both things fall in the same step: the driver's update asks for the destroy, and the tween
    // reaches its 0.2 s. The destroy comes first and wins, so the callback is not made.
    driver->onUpdateDo = [&] { node->destroy(); };
    world.step(0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.killed());
    EXPECT_EQ(world.findByName("Box"), nullptr);
}

TEST_F(Tweens, CompletingATweenOfADestroyedTargetDropsIt) {
    const Tween t = tweens(world).moveLocalX(node, 100, 1).onComplete(countCompletion);
    node->destroy();
    // This step lets the destroy take effect, so that complete() is called on a tween whose target
    // is already gone.
    world.step(0.1f);
    t.complete();
    EXPECT_TRUE(t.killed());
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ANullTargetIsLoggedAndGivesAKilledHandle) {
    // A null target still returns a handle, so the chained calls need no check in between. They
    // have no tween to act on, and neither they nor complete() run the callback.
    const Tween t =
        tweens(world).moveLocalY(nullptr, 1, 1).ease(Ease::InQuad).onComplete(countCompletion);
    EXPECT_TRUE(Log::contains("tween moveLocalY: no target node"));
    EXPECT_TRUE(t.killed());
    t.complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, HandlesOutliveTheirTweensAndTheWorld) {
    Tween kept;
    {
        World w;
        Node* box = w.createNode("Box");
        kept = tweens(w).moveLocalX(box, 100, 10);
    }
    // The World is destroyed at the end of the block above while its tween has most of 10 s left.
    // The handle has to notice this without reaching into the World.
    EXPECT_TRUE(kept.killed());
    // Each of these calls must do nothing on a dead handle, and still return one so that the chain
    // goes on.
    kept.ease(Ease::InBack).from(3).vibrato(2).complete();
    EXPECT_TRUE(Tween().killed());
}

// --- time scale -------------------------------------------------------------------------

TEST_F(Tweens, UnscaledTweensMoveWhileTimeStandsStill) {
    Node* menu = world.createNode("Menu");
    world.setTimeScale(0);
    const Tween game = tweens(world).moveLocalX(node, 100, 0.5f);
    const Tween ui = tweens(world).moveLocalX(menu, 100, 0.5f).unscaled();
    // Five steps are 0.5 s of real time but no game time at scale 0, so only the unscaled tween
    // gets anywhere.
    steps(5, 0.1f);
    EXPECT_TRUE(ui.completed());
    EXPECT_FLOAT_EQ(menu->localPosition().x, 100);
    EXPECT_TRUE(game.active());
    EXPECT_EQ(x(), 0);
    world.setTimeScale(2);
    // Three steps at scale 2 give 0.6 s of game time, enough for the 0.5 s tween that has not
    // moved so far.
    steps(3, 0.1f);
    EXPECT_TRUE(game.completed()) << "at double speed 0.5 s pass in 0.25 s";
}

// --- callbacks --------------------------------------------------------------------------

TEST_F(Tweens, ACallbackCanChainTheNextTweenOnTheSameClock) {
    std::vector<std::uint64_t> endFrames;
    // Both tweens take four steps of 0.125 s, an exact binary fraction. The second is made in
    // frame 4, when the first ends, and gets no time in that frame; its own end then falls in
    // frame 8.
    tweens(world).moveLocalX(node, 100, 0.5f).onComplete([&] {
        endFrames.push_back(world.time().frame);
        tweens(world).moveLocalX(node, 0, 0.5f).ease(Ease::Linear).onComplete([&] {
            endFrames.push_back(world.time().frame);
        });
    });
    steps(4, 0.125f);
    EXPECT_FLOAT_EQ(x(), 100) << "the second tween starts from where the first ended";
    world.step(0.125f);
    // One step is a quarter of the second tween, so x has gone from 100 to 75. The ease is linear
    // here, as the default OutQuad would give another value.
    EXPECT_NEAR(x(), 75, 1e-3);
    steps(3, 0.125f);
    EXPECT_EQ(endFrames, (std::vector<std::uint64_t>{4, 8}));
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(Tweens, ACallbackMayKillEverythingAndDestroyNodes) {
    Node* icon = world.createNode("Icon");
    // The callback ends the icon and the tweens of the whole world while the system is still
    // working through that frame, so the system must cope with its tweens changing under it.
    tweens(world).moveLocalX(icon, 100, 0.1f).onComplete([&] {
        icon->destroy();
        tweens(world).killAll();
    });
    const Tween other = tweens(world).scaleTo(icon, 3.0f, 0.1f).onComplete(countCompletion);
    // This one and the one above are due in the same frame as the first and were made after it, so
    // they are still waiting when its callback runs.
    const Tween later = tweens(world).moveLocalX(node, 5, 0.1f).onComplete(countCompletion);
    world.step(0.1f);
    // A second frame checks that nothing killed in the first is called back late.
    world.step(0.1f);
    EXPECT_EQ(completions, 0) << "tweens after the callback in the same frame were killed";
    EXPECT_TRUE(other.killed() && later.killed());
    EXPECT_EQ(world.findByName("Icon"), nullptr);
}

TEST_F(Tweens, CallbacksThatEndlesslyStartInstantTweensAreCutOff) {
    // The function hands itself to each new tween. As a tween of 0 s ends in the frame it is made
    // in, one callback leads to the next inside a single world.step, which would not return
    // without a limit.
    std::function<void()> again = [&] { tweens(world).moveLocalX(node, 1, 0).onComplete(again); };
    tweens(world).moveLocalX(node, 1, 0).onComplete(again);
    world.step(0.1f);
    EXPECT_TRUE(Log::contains("keep starting tweens that end at once"));
    // Stops the chain for good: with no tween left to call again, the next step has nothing to
    // restart it.
    tweens(world).killAll();
    world.step(0.1f);
    EXPECT_EQ(tweens(world).activeCount(), 0u);
}

// --- what each kind of tween drives -----------------------------------------------------

struct KindCase {
    const char* name;
    // One row makes a tween, reads back what it drives and lists the values due at its end.
    // Reading into a flat list of floats lets one loop compare numbers, vectors and colours alike.
    std::function<Tween(TweenSystem&, Node*)> start;
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> expected;
};

std::vector<float> xyz(Vec3 v) {
    return {v.x, v.y, v.z};
}
std::vector<float> xy(Vec2 v) {
    return {v.x, v.y};
}

TEST_F(Tweens, EachKindDrivesItsOwnProperty) {
    // Static storage lets the captureless lambdas below use these. They keep their values from row
    // to row: the float row leaves alpha at 0.5, where the colour row then starts. That does not
    // disturb the result, as only the end values are compared.
    static Color colour{1, 1, 1, 1};
    static Vec2 point{};
    static Vec3 vector{};
    const KindCase cases[] = {
        {"local",
         [](TweenSystem& t, Node* n) {
             return t.moveLocal(n, {10, 20, 30}, 1);
         },
         [](const Node& n) { return xyz(n.localPosition()); },
         {10, 20, 30}},
        {"local x",
         [](TweenSystem& t, Node* n) { return t.moveLocalX(n, 10, 1); },
         [](const Node& n) { return xyz(n.localPosition()); },
         {10, 7, 0}},
        {"local y",
         [](TweenSystem& t, Node* n) { return t.moveLocalY(n, 10, 1); },
         [](const Node& n) { return xyz(n.localPosition()); },
         {3, 10, 0}},
        {"anchored",
         [](TweenSystem& t, Node* n) {
             return t.moveAnchored(n, {-4, 8}, 1);
         },
         [](const Node& n) { return xy(n.anchoredPosition()); },
         {-4, 8}},
        {"anchored x",
         [](TweenSystem& t, Node* n) { return t.moveAnchoredX(n, -4, 1); },
         [](const Node& n) { return xy(n.anchoredPosition()); },
         {-4, 7}},
        {"anchored y",
         [](TweenSystem& t, Node* n) { return t.moveAnchoredY(n, -4, 1); },
         [](const Node& n) { return xy(n.anchoredPosition()); },
         {3, -4}},
        {"world",
         [](TweenSystem& t, Node* n) {
             // The target is in world space, so the parent's transform has to be undone: with the
             // parent at world x 662.5 and scale 2, the local x must end at (600 - 662.5) / 2 =
             // -31.25.
             return t.moveWorld(n, {600, 700, 0}, 1);
         },
         [](const Node& n) { return xyz(n.worldPosition()); },
         {600, 700, 0}},
        {"world x",
         [](TweenSystem& t, Node* n) { return t.moveWorldX(n, 600, 1); },
         [](const Node& n) { return xy(n.worldPosition().xy()); },
         {600, 1218 + 2 * 7}},
        {"world y",
         [](TweenSystem& t, Node* n) { return t.moveWorldY(n, 700, 1); },
         [](const Node& n) { return xy(n.worldPosition().xy()); },
         {662.5f + 2 * 3, 700}},
        {"scale",
         [](TweenSystem& t, Node* n) {
             return t.scaleTo(n, {0.65f, 0.65f, 0}, 1);
         },
         [](const Node& n) { return xyz(n.localScale()); },
         {0.65f, 0.65f, 0}},
        {"rotation",
         [](TweenSystem& t, Node* n) {
             return t.rotateTo(n, {180, 0, 0}, 1);
         },
         [](const Node& n) { return xyz(n.localRotation()); },
         {180, 0, 0}},
        {"size",
         [](TweenSystem& t, Node* n) {
             return t.sizeTo(n, {1125, 322}, 1);
         },
         [](const Node& n) { return xy(n.size()); },
         {1125, 322}},
        {"float",
         [](TweenSystem& t, Node* n) {
             // The node passed here only binds the tween to a target; the value itself is read and
             // written through the two functions.
             return t.tweenFloat(
                 n, [] { return colour.a; }, [](float a) { colour.a = a; }, 0.5f, 1);
         },
         [](const Node&) { return std::vector<float>{colour.a}; },
         {0.5f}},
        {"colour",
         [](TweenSystem& t, Node* n) {
             return t.tweenColor(
                 n, [] { return colour; }, [](Color c) { colour = c; }, Color{0, 0.5f, 1, 0}, 1);
         },
         [](const Node&) {
             return std::vector<float>{colour.r, colour.g, colour.b, colour.a};
         },
         {0, 0.5f, 1, 0}},
        {"2-D vector",
         [](TweenSystem& t, Node* n) {
             return t.tweenVec2(
                 n, [] { return point; }, [](Vec2 p) { point = p; }, {1, 2}, 1);
         },
         [](const Node&) { return xy(point); },
         {1, 2}},
        {"3-D vector",
         [](TweenSystem& t, Node* n) {
             return t.tweenVec3(
                 n, [] { return vector; }, [](Vec3 v) { vector = v; }, {1, 2, 3}, 1);
         },
         [](const Node&) { return xyz(vector); },
         {1, 2, 3}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // A moved and scaled parent, so local, anchored and world positions all differ.
        Node* parent = w.createNode("Parent");
        parent->setAnchoredPosition({100, 0});
        // At scale 2 the box's own offset of 3, 7 counts as 6, 14 in the world. This is where the
        // expected 662.5 + 2 * 3 and 1218 + 2 * 7 come from, for the axis that a tween of the
        // other axis must leave alone.
        parent->setLocalScale({2, 2, 1});
        Node* box = parent->addChild("Box");
        // The single-axis rows expect the other axis to keep its value from here, such as y = 7
        // after a move along x.
        box->setAnchoredPosition({3, 7});
        Tween t = c.start(tweens(w), box);
        w.step(0.5f);
        // Still active halfway through, so a tween that jumped straight to its end would be caught
        // even though the final values were right.
        EXPECT_TRUE(t.active());
        w.step(0.5f);
        EXPECT_TRUE(t.completed());
        const std::vector<float> got = c.read(*box);
        // Stops here on a length mismatch, since the loop below indexes both lists by the size of
        // the first.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-3) << "component " << i;
    }
}

}  // namespace
}  // namespace engine
