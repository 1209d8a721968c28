/*
 * Drives a world through screen loads, switches and clones, and checks the order of the hooks its
 * components receive. Screens are built in code by a source given to the world, and their
 * recorders write to one shared journal, which a test empties before the part it wants to check.
 * Later tests add a preparer, which holds back a requested screen for some frames, and record what
 * the current screen sees of input meanwhile. Stepping the world is what carries out a requested
 * load.
 */
#include <gtest/gtest.h>

#include <map>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;
using Builder = std::function<void(World&, Node& top)>;

// Screens built in code: a name maps to a function that fills the screen's top holder.
class CodeScreens : public ScreenSource {
  public:
    explicit CodeScreens(std::map<std::string, Builder> screens) : screens_(std::move(screens)) {}

    // An unknown name gives null and a reason in `error`; the world then keeps its current screen.
    // On success the caller owns the holder.
    std::unique_ptr<Node> build(World& world, const std::string& name,
                                std::string& error) override {
        auto it = screens_.find(name);
        if (it == screens_.end()) {
            error = "no such screen";
            return nullptr;
        }
        auto holder = std::make_unique<Node>(world, "holder");
        // Kept inactive while it is filled, so that components attached below it get no hooks from
        // a half-built tree.
        holder->setActive(false);
        it->second(world, *holder);
        return holder;
    }

  private:
    std::map<std::string, Builder> screens_;
};

// The label is set before attaching, so a hook that runs on attachment already writes the right
// name. The node owns the recorder; the returned pointer is only borrowed.
Recorder* addRecorder(Node& node, const std::string& label) {
    auto r = std::make_unique<Recorder>();
    r->label = label;
    return static_cast<Recorder*>(node.attachComponent(std::move(r)));
}

Node& child(Node& parent, const std::string& name) {
    return *parent.addChild(name);
}

class Screens : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        // The journal is static and outlives each test's world, so entries left by an earlier test
        // have to go.
        Recorder::journal().clear();
        // Screen "one" holds A with B inside it, then C beside A; document order is therefore A,
        // B, C. Screen "two" holds only D.
        world.setScreenSource(std::make_unique<CodeScreens>(std::map<std::string, Builder>{
            {"one",
             [](World&, Node& top) {
                 Node& a = child(top, "A");
                 addRecorder(a, "A");
                 Node& b = child(a, "B");
                 addRecorder(b, "B");
                 addRecorder(child(top, "C"), "C");
             }},
            {"two", [](World&, Node& top) { addRecorder(child(top, "D"), "D"); }},
        }));
    }
    // Returns the journal and leaves it empty, so each check sees just the hooks since the
    // previous call.
    Journal take() { return std::exchange(Recorder::journal(), {}); }

    World world;
};

TEST_F(Screens, EveryNodeIsCreatedAndEnabledInDocumentOrderBeforeAnyStart) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    EXPECT_EQ(take(),
              (Journal{"A:create", "A:enable", "B:create", "B:enable", "C:create", "C:enable"}));
    // Starts wait for the first step, and all of them run before the first update.
    world.step(0.1f);
    EXPECT_EQ(take(),
              (Journal{"A:start", "B:start", "C:start", "A:update", "B:update", "C:update"}));
    EXPECT_EQ(world.screenName(), "one");
}

TEST_F(Screens, RequestedLoadHappensAtTheEndOfTheFrameAndPersistentNodesSurvive) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    Node* keeper = world.createNode("Keeper");
    addRecorder(*keeper, "K");
    world.makePersistent(keeper);
    world.step(0.1f);
    take();
    Recorder* a = world.findByName("A")->getComponent<Recorder>();
    // The request is made in the middle of a frame. The name must still be "one" right after it,
    // and B, C and K still get their update in that frame.
    a->onUpdateDo = [](Recorder& self) {
        self.world()->loadScreen("two");
        self.onUpdateDo = nullptr;
        EXPECT_EQ(self.world()->screenName(), "one");
    };
    world.step(0.1f);
    const Journal j = take();
    // A leaving subtree is first disabled as a whole, then destroyed.
    const Journal expected{"A:update",  "B:update",  "C:update",  "K:update",
                           "A:disable", "B:disable", "A:destroy", "B:destroy",
                           "C:disable", "C:destroy", "D:create",  "D:enable"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(world.screenName(), "two");
    EXPECT_NE(world.findByName("Keeper"), nullptr);
    EXPECT_TRUE(keeper->persistent());
}

TEST_F(Screens, AScreenThatFailsToLoadLeavesTheCurrentOneRunning) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    world.step(0.1f);
    take();
    // The request itself reports nothing; the failure shows in the log once the step has tried to
    // build the screen.
    world.loadScreen("missing");
    world.step(0.1f);
    EXPECT_EQ(world.screenName(), "one");
    EXPECT_NE(world.findByName("A"), nullptr);
    EXPECT_TRUE(Log::contains("missing"));
    EXPECT_EQ(take(), (Journal{"A:update", "B:update", "C:update"}));
}

TEST_F(Screens, UnloadingAnnouncesItselfBeforeTheOldNodesGo) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    bool sawOldNodes = false;
    Subscription s(world.screenUnloading, [&](const std::string& old) {
        // Looks for A from inside the announcement, when the old nodes must still be reachable.
        sawOldNodes = old == "one" && world.findByName("A") != nullptr;
    });
    world.loadScreenNow("two");
    EXPECT_TRUE(sawOldNodes);
}

TEST_F(Screens, FindingByNameSeesActiveNodesOnlyUnlessAskedAndByPathSeesAll) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    world.findByName("B")->setActive(false);
    EXPECT_EQ(world.findByName("B"), nullptr);
    EXPECT_NE(world.findByName("B", true), nullptr);
    // A path starts below the screen's holder and reaches inactive nodes without being asked to.
    EXPECT_EQ(world.findByPath("A/B"), world.findByName("B", true));
    EXPECT_EQ(world.findByPath("A/B")->path(), "A/B");
    EXPECT_EQ(world.findByPath("A/Nope"), nullptr);
    // B is inactive, so A and C are left; asking for inactive ones too makes three.
    EXPECT_EQ(world.findComponents<Recorder>().size(), 2u);
    EXPECT_EQ(world.findComponents<Recorder>(true).size(), 3u);
}

TEST_F(Screens, ClonedSubtreeRemapsInternalReferencesAndKeepsOuterOnes) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    Node* outside = world.findByName("C");
    Node* tmpl = world.createNode("Template");
    tmpl->setActive(false);
    Node* inner = tmpl->addChild("Inner");
    Recorder* refInside = addRecorder(*tmpl, "T");
    // One reference points inside the template and one outside it, so that the copy can be checked
    // for both treatments.
    refInside->target = inner;
    refInside->number = 7;
    Recorder* refOutside = addRecorder(*inner, "I");
    refOutside->target = outside;
    take();

    Node* copy = world.instantiate(*tmpl, world.findByName("A"));
    EXPECT_TRUE(take().empty()) << "an inactive template's copy stays inactive";
    copy->setActive(true);
    EXPECT_EQ(take(), (Journal{"T:create", "T:enable", "I:create", "I:enable"}));
    auto* copiedRoot = copy->getComponent<Recorder>();
    auto* copiedInner = copy->find("Inner")->getComponent<Recorder>();
    // The copy must point to its own Inner, not to the template's; the reference to C, which was
    // not cloned, stays as it is.
    EXPECT_EQ(copiedRoot->target.get(), copy->find("Inner"));
    EXPECT_EQ(copiedRoot->number, 7);
    EXPECT_EQ(copiedInner->target.get(), outside);
    EXPECT_EQ(copy->parent(), world.findByName("A"));
}

// Copies are numbered among their siblings, so a path reaches each one; the numbers go on
// from the highest there, and the original keeps its name.
TEST_F(Screens, CopiesAreNumberedAmongTheirSiblings) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    Node* holder = world.findByName("A");
    Node* item = holder->addChild("ProofItem");
    // Shares the beginning of the name but has no number after it, so it must not affect the
    // numbering.
    holder->addChild("ProofItemHolder");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(world.instantiate(*item, holder)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"ProofItem1", "ProofItem2", "ProofItem3"}));
    // The siblings are now numbered 1, 9 and 3. The next copy gets 10, so the free 2 is not
    // reused; under C, where there are no copies yet, counting starts at 1.
    world.findByPath(holder->path() + "/ProofItem2")->setName("ProofItem9");
    EXPECT_EQ(world.instantiate(*item, holder)->name(), "ProofItem10");
    EXPECT_EQ(world.instantiate(*item, world.findByName("C"))->name(), "ProofItem1");
    EXPECT_EQ(item->name(), "ProofItem");
}

// Ready after a given number of frame ends; remembers what it was asked to prepare.
class FramesPreparer : public ScreenPreparer {
  public:
    explicit FramesPreparer(int frames) : frames_(frames) {}
    // Starts the count afresh for each screen, and notes it by its first node's name: A for "one",
    // D for "two". The screen needs at least one child.
    void begin(const Node& incoming) override {
        begun.push_back(incoming.children().front()->name());
        left_ = frames_;
    }
    // With 3 frames the count goes 2, 1, 0, and the third call reports ready.
    bool advance() override { return --left_ <= 0; }
    std::vector<std::string> begun;

  private:
    int frames_;
    int left_ = 0;
};

// What the current screen's component saw of the player each frame.
struct Seen {
    std::uint64_t frame;
    std::string screen;
    bool back;
    std::size_t pointers;
};

class PreparedScreens : public Screens {
  protected:
    // Sends a back press and a pointer event before every frame and requests "two" before the
    // first. The hooks refer to the local `seen`, so they are valid only while this call is
    // stepping.
    std::vector<Seen> playWithInput(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            world.input().pressBack();
            world.input().queuePointer(PointerEvent{});
            // Done again each frame because a switch brings in new recorders that have no hook
            // yet.
            for (Recorder* r : world.findComponents<Recorder>()) {
                r->onUpdateDo = [this, &seen](Recorder&) {
                    seen.push_back({world.time().frame, world.screenName(),
                                    world.input().backPressed(),
                                    world.input().pointerEvents().size()});
                };
            }
            if (i == 0)
                world.loadScreen("two");
            world.step(1.0f / 60);
        }
        return seen;
    }
};

TEST_F(PreparedScreens, TheCurrentScreenRunsWithoutInputUntilTheNextOneIsReady) {
    FramesPreparer preparer(3);
    world.setScreenPreparer(&preparer);
    ASSERT_TRUE(world.loadScreenNow("one"));
    world.step(1.0f / 60);  // starts
    const std::vector<Seen> seen = playWithInput(6);
    EXPECT_EQ(preparer.begun, std::vector<std::string>{"D"});
    std::vector<std::uint64_t> heldFrames, switchedFrames;
    for (const Seen& s : seen) {
        // Frame 1 was the starting step and frame 2 the one that asked, which still gets input;
        // the hold begins with frame 3.
        if (s.screen == "one" && s.frame > 2) {
            EXPECT_FALSE(s.back) << "frame " << s.frame;
            EXPECT_EQ(s.pointers, 0u) << "frame " << s.frame;
            heldFrames.push_back(s.frame);
        }
        if (s.screen == "two") {
            EXPECT_TRUE(s.back) << "the new screen takes input again";
            switchedFrames.push_back(s.frame);
        }
    }
    // Asked and built at the end of frame 2; advanced at the ends of 3, 4 and 5 (not in the
    // frame that built it): shown after frame 5.
    EXPECT_EQ(heldFrames, (std::vector<std::uint64_t>{3, 3, 3, 4, 4, 4, 5, 5, 5}));  // A, B, C
    ASSERT_FALSE(switchedFrames.empty());
    EXPECT_EQ(switchedFrames.front(), 6u) << "D starts and updates in the frame after the switch";
    EXPECT_FALSE(world.screenChangePending());
    // The world outlives the local preparer and holds a pointer to it, so it is cleared before the
    // test ends.
    world.setScreenPreparer(nullptr);
}

TEST_F(PreparedScreens, WithoutAPreparerTheSwitchHappensAtTheEndOfTheAskingFrameEveryRun) {
    std::vector<std::uint64_t> firstFramesOfTwo;
    for (int run = 0; run < 3; ++run) {
        // A new world for each run starts the frame count over, so the switch must fall in frame 2
        // each time.
        World fresh;
        fresh.setScreenSource(std::make_unique<CodeScreens>(
            std::map<std::string, Builder>{{"one", [](World&, Node& top) { child(top, "A"); }},
                                           {"two", [](World&, Node& top) { child(top, "D"); }}}));
        ASSERT_TRUE(fresh.loadScreenNow("one"));
        fresh.step(1.0f / 60);
        fresh.loadScreen("two");
        EXPECT_TRUE(fresh.screenChangePending());
        fresh.step(1.0f / 60);
        EXPECT_FALSE(fresh.screenChangePending());
        // 0 marks a run in which the switch did not happen.
        firstFramesOfTwo.push_back(fresh.screenName() == "two" ? fresh.time().frame : 0);
    }
    EXPECT_EQ(firstFramesOfTwo, (std::vector<std::uint64_t>{2, 2, 2}));
}

TEST_F(PreparedScreens, ALaterRequestReplacesTheScreenBeingPreparedAndLoadingAtOnceWins) {
    FramesPreparer preparer(5);
    world.setScreenPreparer(&preparer);
    ASSERT_TRUE(world.loadScreenNow("one"));
    world.loadScreen("two");
    world.step(1.0f / 60);
    EXPECT_TRUE(world.preparingScreen());
    world.loadScreen("one");
    world.step(1.0f / 60);
    // The second request begins a preparation of its own, even though "one" is also the screen
    // being shown.
    EXPECT_EQ(preparer.begun, (std::vector<std::string>{"D", "A"}));
    EXPECT_TRUE(world.preparingScreen());
    ASSERT_TRUE(world.loadScreenNow("two"));
    EXPECT_FALSE(world.preparingScreen());
    // Eight steps are more than the five the preparer asks for, so a preparation that was still
    // alive would have replaced "two" by now.
    for (int i = 0; i < 8; ++i)
        world.step(1.0f / 60);
    EXPECT_EQ(world.screenName(), "two") << "the dropped preparation never shows";
    EXPECT_TRUE(world.findByName("D"));
    world.setScreenPreparer(nullptr);
}

}  // namespace
}  // namespace engine::testing
