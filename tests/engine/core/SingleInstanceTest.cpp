/*
 * Checks what a static SingleInstance does when a second copy of a component claims it. Manager
 * uses the default policy, where the later copy's node is destroyed; Panel uses LaterCopies::Stay,
 * where the copy lives on unregistered. Both claim in onCreate and keep the answer in
 * `registered`, so a test can ask who won. The instances are shared by all tests in the process,
 * which therefore rely on a component destroyed with its world no longer counting.
 */
#include "engine/core/SingleInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

// A manager for the whole run: a later copy destroys its own object.
class Manager : public Component {
    ENGINE_COMPONENT(Manager)

  public:
    static SingleInstance<Manager> instance;
    bool registered = false;

  protected:
    void onCreate() override { registered = instance.claim(*this); }
};
SingleInstance<Manager> Manager::instance;
// The local static is built on the first call, and later calls return a reference to the same
// object.
const ComponentType& Manager::Type() {
    static const ComponentType type = describe<Manager>("SingleInstanceTestManager");
    return type;
}

// A panel of a screen: a later copy stays, the registration keeps the first.
class Panel : public Component {
    ENGINE_COMPONENT(Panel)

  public:
    static SingleInstance<Panel, LaterCopies::Stay> instance;
    bool registered = false;

  protected:
    void onCreate() override { registered = instance.claim(*this); }
};
SingleInstance<Panel, LaterCopies::Stay> Panel::instance;
const ComponentType& Panel::Type() {
    static const ComponentType type = describe<Panel>("SingleInstanceTestPanel");
    return type;
}

// Each screen holds one object with a manager and a panel; "keep" marks the object persistent.
class TwoScreens : public ScreenSource {
  public:
    std::unique_ptr<Node> build(World& world, const std::string& name, std::string&) override {
        auto holder = std::make_unique<Node>(world, "holder");
        holder->setActive(false);
        // The top node carries the screen's name, which is how a test finds it again with
        // findByName.
        Node* top = holder->addChild(name);
        top->attachComponent(std::make_unique<Manager>());
        top->attachComponent(std::make_unique<Panel>());
        // The flag sits on the node, so under "keep" the panel persists along with the manager.
        top->setPersistentOnLoad(name == "keep");
        return holder;
    }
};

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        world.setScreenSource(std::make_unique<TwoScreens>());
    }
    // The log switch is static, so it is turned back on for the tests that follow.
    void TearDown() override { Log::setStderrEnabled(true); }

    template <class C>
    C* made(const std::string& name) {
        // A created node is active, so onCreate has run and `registered` is settled when
        // addComponent returns, without a step.
        return world.createNode(name)->addComponent<C>();
    }

    World world;
};

TEST_F(SingleInstanceTest, ALaterManagerDestroysItsOwnObjectAndTheFirstStaysRegistered) {
    Manager* first = made<Manager>("first");
    Manager* later = made<Manager>("later");
    // Taken before the step because the node dies in it: the handle then reads as false, while the
    // raw pointer could not tell.
    const Handle<Node> laterNode(later->node());
    EXPECT_TRUE(first->registered);
    EXPECT_FALSE(later->registered);
    world.step(0.1f);
    EXPECT_FALSE(laterNode) << "the duplicate's object is gone at the end of the frame";
    EXPECT_EQ(Manager::instance.get(), first);
}

TEST_F(SingleInstanceTest, ALaterPanelStaysAliveButTheRegistrationKeepsTheFirst) {
    Panel* first = made<Panel>("first");
    Panel* later = made<Panel>("later");
    const Handle<Panel> laterPanel(later);
    world.step(0.1f);
    EXPECT_TRUE(laterPanel);
    EXPECT_FALSE(later->registered);
    EXPECT_EQ(Panel::instance.get(), first);
    EXPECT_FALSE(Panel::instance.is(later));
}

TEST_F(SingleInstanceTest, AnInstanceDestroyedWithItsScreenReadsAsUnregistered) {
    ASSERT_TRUE(world.loadScreenNow("one"));
    Manager* firstManager = world.findComponent<Manager>();
    Panel* firstPanel = world.findComponent<Panel>();
    ASSERT_TRUE(Manager::instance.is(firstManager));
    ASSERT_TRUE(Panel::instance.is(firstPanel));

    world.loadScreen("two");
    world.step(0.1f);
    Manager* nextManager = world.findComponent<Manager>();
    Panel* nextPanel = world.findComponent<Panel>();
    EXPECT_TRUE(nextManager->registered) << "the old manager no longer counts";
    EXPECT_TRUE(nextPanel->registered) << "the old panel no longer counts";
    EXPECT_EQ(Manager::instance.get(), nextManager);
    EXPECT_EQ(Panel::instance.get(), nextPanel);

    // The nodes go in the next step; with no copy left to claim, both instances must then read as
    // empty.
    world.findByName("two")->destroy();
    world.step(0.1f);
    EXPECT_FALSE(Manager::instance);
    EXPECT_FALSE(Panel::instance);
}

TEST_F(SingleInstanceTest, APersistentManagerOutlivesTheCopiesLaterScreensBring) {
    ASSERT_TRUE(world.loadScreenNow("keep"));
    Manager* kept = world.findComponent<Manager>();
    ASSERT_TRUE(Manager::instance.is(kept));
    // The closing "keep" brings a copy that is marked persistent itself, and it must give way to
    // the first all the same.
    for (const char* screen : {"one", "two", "keep"}) {
        world.loadScreen(screen);
        world.step(0.1f);
        // The first step ends with the switch, where the new copy is created and refused; the
        // second leaves time for that copy's object to be destroyed before counting.
        world.step(0.1f);
        EXPECT_EQ(Manager::instance.get(), kept) << screen;
        EXPECT_EQ(world.findComponents<Manager>().size(), 1u) << screen;
    }
}

}  // namespace
}  // namespace engine::testing
