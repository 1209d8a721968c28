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

    std::unique_ptr<Node> build(World& world, const std::string& name,
                                std::string& error) override {
        auto it = screens_.find(name);
        if (it == screens_.end()) {
            error = "no such screen";
            return nullptr;
        }
        auto holder = std::make_unique<Node>(world, "holder");
        holder->setActive(false);
        it->second(world, *holder);
        return holder;
    }

  private:
    std::map<std::string, Builder> screens_;
};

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
        Recorder::journal().clear();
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
    Journal take() { return std::exchange(Recorder::journal(), {}); }

    World world;
};

TEST_F(Screens, EveryNodeIsCreatedAndEnabledInDocumentOrderBeforeAnyStart) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    EXPECT_EQ(take(),
              (Journal{"A:create", "A:enable", "B:create", "B:enable", "C:create", "C:enable"}));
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
    EXPECT_EQ(world.findByPath("A/B"), world.findByName("B", true));
    EXPECT_EQ(world.findByPath("A/B")->path(), "A/B");
    EXPECT_EQ(world.findByPath("A/Nope"), nullptr);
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
    EXPECT_EQ(copiedRoot->target.get(), copy->find("Inner"));
    EXPECT_EQ(copiedRoot->number, 7);
    EXPECT_EQ(copiedInner->target.get(), outside);
    EXPECT_EQ(copy->parent(), world.findByName("A"));
}

}  // namespace
}  // namespace engine::testing
