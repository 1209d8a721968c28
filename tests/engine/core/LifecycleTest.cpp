/*
 * Checks the order in which a World runs component hooks, and when nodes and components appear and
 * vanish. Recorder components write each hook as "label:hook" into one shared journal; a test
 * changes nodes, steps the world and compares the journal with the list it expects. Reading
 * through take() also empties the journal, so each comparison covers only what happened since the
 * last. Some tests plant a callback that changes the world from inside a hook.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
  protected:
    // The journal is static and outlives each test's world, so entries from an earlier test have
    // to be cleared.
    void SetUp() override { Recorder::journal().clear(); }

    // The label is set before the component is attached: attaching to an active node runs
    // its create hook at once.
    Recorder* record(Node* node, std::string label) {
        auto r = std::make_unique<Recorder>();
        r->label = std::move(label);
        // The node takes ownership, and the pointer handed back is only borrowed. The cast holds
        // because the attached object was made as a Recorder just above.
        return static_cast<Recorder*>(node->attachComponent(std::move(r)));
    }
    Journal take() { return std::exchange(Recorder::journal(), {}); }

    World world;
};

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    record(world.createNode("a"), "a");
    EXPECT_EQ(take(), (Journal{"a:create", "a:enable"}));
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(take(), (Journal{"a:start", "a:update", "a:update"}));
}

TEST_F(Lifecycle, NodeCreatedDuringAnUpdateStartsOnTheNextFrame) {
    Recorder* maker = record(world.createNode("maker"), "maker");
    maker->onUpdateDo = [this](Recorder& self) {
        // The first step is frame 1, so the node is made during the second.
        if (world.time().frame != 2)
            return;
        record(world.createNode("late"), "late");
        self.onUpdateDo = nullptr;
    };
    world.step(0.1f);  // maker starts and updates; no late yet
    take();
    world.step(0.1f);  // late is created during this update
    EXPECT_EQ(take(), (Journal{"maker:update", "late:create", "late:enable"}));
    world.step(0.1f);
    // Pending starts run ahead of the frame's updates, so late:start comes before maker:update.
    EXPECT_EQ(take(), (Journal{"late:start", "maker:update", "late:update"}));
}

TEST_F(Lifecycle, InactiveNodeIsNotCreatedUntilFirstActivated) {
    Node* parent = world.createNode("parent");
    // A child counts as inactive under an inactive parent, so attaching to it runs no hook until
    // the parent is activated.
    parent->setActive(false);
    Node* child = parent->addChild("child");
    record(child, "child");
    world.step(0.1f);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Journal{"child:create", "child:enable"}));
    world.step(0.1f);
    EXPECT_EQ(take(), (Journal{"child:start", "child:update"}));
}

TEST_F(Lifecycle, DeactivateDisablesAndReactivateEnablesWithoutNewCreateOrStart) {
    Node* n = world.createNode("n");
    record(n, "n");
    world.step(0.1f);
    take();
    n->setActive(false);
    world.step(0.1f);
    n->setActive(true);
    world.step(0.1f);
    // The step taken while the node was inactive leaves no update entry.
    EXPECT_EQ(take(), (Journal{"n:disable", "n:enable", "n:update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Node* n = world.createNode("n");
    Recorder* r = record(n, "n");
    // Handles are used because they read empty once their target is gone, where a raw pointer
    // would dangle.
    Handle<Node> node(n);
    Handle<Recorder> comp(r);
    world.step(0.1f);
    take();
    r->onUpdateDo = [](Recorder& self) {
        self.node()->destroy();
        EXPECT_TRUE(self.node() != nullptr);  // still there for the rest of the frame
        self.onUpdateDo = nullptr;
    };
    world.step(0.1f);
    // The disable and destroy hooks follow the update within the same step, so the node is gone
    // when step() returns.
    EXPECT_EQ(take(), (Journal{"n:update", "n:disable", "n:destroy"}));
    EXPECT_FALSE(node);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.findByName("n"), nullptr);
}

TEST_F(Lifecycle, DestroyingANeverActivatedNodeRunsNoHooks) {
    Node* n = world.createNode("n");
    n->setActive(false);
    record(n, "n");
    n->destroy();
    world.step(0.1f);
    // Without a create hook there is no destroy hook either: the two come as a pair.
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, ComponentDestroyLeavesItsNode) {
    Node* n = world.createNode("n");
    Recorder* r = record(n, "n");
    Handle<Recorder> comp(r);
    r->destroy();
    world.step(0.1f);
    EXPECT_FALSE(comp);
    EXPECT_NE(world.findByName("n"), nullptr);
    EXPECT_EQ(n->getComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DisabledComponentGetsCreateButNoEnableOrUpdate) {
    Node* n = world.createNode("n");
    // The node is made inactive first, so the component can be disabled before any hook runs; on
    // an active node, attaching would enable it at once.
    n->setActive(false);
    Recorder* r = record(n, "n");
    r->setEnabled(false);
    n->setActive(true);
    world.step(0.1f);
    EXPECT_EQ(take(), (Journal{"n:create"}));
    r->setEnabled(true);
    world.step(0.1f);
    EXPECT_EQ(take(), (Journal{"n:enable", "n:start", "n:update"}));
}

TEST_F(Lifecycle, CreateHookThatDeactivatesItsNodeStopsTheRestOfTheActivation) {
    Node* n = world.createNode("n");
    n->setActive(false);
    Recorder* first = record(n, "first");
    record(n, "second");
    first->onCreateDo = [](Recorder& self) { self.node()->setActive(false); };
    n->setActive(true);
    // Neither the enable of the first component nor the create of the second follows.
    EXPECT_EQ(take(), (Journal{"first:create"}));
}

TEST_F(Lifecycle, TimeIsPassedInAndScaled) {
    world.setTimeScale(0.5f);
    world.step(0.2f);
    world.step(0.2f);
    // Each step of 0.2 s is halved to 0.1, so two steps give 0.2 s of scaled and 0.4 s of unscaled
    // time.
    EXPECT_FLOAT_EQ(world.time().dt, 0.1f);
    EXPECT_FLOAT_EQ(world.time().unscaledDt, 0.2f);
    EXPECT_NEAR(world.time().time, 0.2, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime, 0.4, 1e-6);
    EXPECT_EQ(world.time().frame, 2u);
}

TEST_F(Lifecycle, BackKeyIsPressedForExactlyOneFrame) {
    world.input().pressBack();
    // A press waits for the next step to become visible, and the step after that clears it.
    EXPECT_FALSE(world.input().backPressed());
    world.step(0.1f);
    EXPECT_TRUE(world.input().backPressed());
    world.step(0.1f);
    EXPECT_FALSE(world.input().backPressed());
}

}  // namespace
}  // namespace engine::testing
