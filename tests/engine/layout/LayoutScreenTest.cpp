/*
 * Checks how a world moves between screens loaded from layout files in the test data folder. The
 * Probe components in those layouts write each hook call to a shared journal as "path:hook", and
 * the tests compare that journal with the expected order of create, enable and start. Because the
 * journal is shared, a test empties it before the step it wants to observe.
 */
#include "LayoutFixture.h"

namespace engine::testing {
namespace {

class LayoutScreens : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        world.setScreenSource(std::make_unique<LayoutScreenSource>(CASEBOOK_TEST_DATA_DIR));
    }
    // Returns the lines gathered so far and leaves the journal empty, so each check sees only the
    // hooks run since the previous call.
    std::vector<std::string> takeJournal() { return std::exchange(Probe::journal(), {}); }
};

TEST_F(LayoutScreens, AScreenThatFailsToLoadLeavesTheCurrentOneRunning) {
    ASSERT_TRUE(world.loadScreenNow("next"));
    world.step(0.1f);
    // Drops the hooks of the good screen, so that the later check for an empty journal speaks only
    // of the broken one.
    takeJournal();
    world.loadScreen("broken");
    world.step(0.1f);
    EXPECT_EQ(world.screenName(), "next");
    Node* next = world.findByPath("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->getComponent<Probe>()->isActiveAndEnabled());
    EXPECT_TRUE(takeJournal().empty()) << "no hook ran for the broken screen or the kept one";
    EXPECT_TRUE(Log::contains("screens/broken.yaml:5: unknown component 'Probee'"));
    EXPECT_TRUE(Log::contains("screens/broken.yaml:7: expected an integer, found a text"));
    const auto& source = static_cast<const LayoutScreenSource&>(*world.screenSource());
    EXPECT_EQ(source.lastProblems().size(), 2u);
}

TEST_F(LayoutScreens, InactiveTemplatesAreNotCreatedUntilActivated) {
    ASSERT_TRUE(world.loadScreenNow("full"));
    Node* tmpl = world.findByPath("Canvas/Template");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->getComponent<Probe>()->created());
    for (const std::string& line : takeJournal())
        EXPECT_EQ(line.find("Template"), std::string::npos) << line;

    Node* copy = world.instantiate(*tmpl, world.findByPath("Canvas/Panel"));
    EXPECT_TRUE(takeJournal().empty()) << "a copy of an inactive template stays inactive";
    copy->setActive(true);
    // A node is created and enabled before its child is created.
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{
                  "Canvas/Panel/Template1:create", "Canvas/Panel/Template1:enable",
                  "Canvas/Panel/Template1/Icon:create", "Canvas/Panel/Template1/Icon:enable"}));
    // The template's layout references point into the copy.
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->find("Icon"));
    EXPECT_EQ(copy->find("Icon")->getComponent<Probe>()->target.get(), copy);
    EXPECT_FALSE(tmpl->getComponent<Probe>()->created());
}

TEST_F(LayoutScreens, PersistentTopNodesSurviveTheNextScreen) {
    ASSERT_TRUE(world.loadScreenNow("keeper"));
    Node* keeper = world.findByPath("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->persistent());
    EXPECT_FALSE(world.findByPath("Local")->persistent());
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Keeper:create", "Keeper:enable",
                                                       "Local:create", "Local:enable"}));
    ASSERT_TRUE(world.loadScreenNow("next"));
    // Compares the pointer, not just the path: the same node must survive, not a new one of the
    // same name.
    EXPECT_EQ(world.findByPath("Keeper"), keeper);
    EXPECT_EQ(world.findByPath("Local"), nullptr);
    EXPECT_TRUE(keeper->getComponent<Probe>()->isActiveAndEnabled());
}

TEST_F(LayoutScreens, TheLoadedScreenStartsOnTheFirstFrame) {
    ASSERT_TRUE(world.loadScreenNow("next"));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Next:create", "Next:enable"}));
    // Loading runs create and enable at once, while start waits for this step.
    world.step(0.1f);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Next:start"}));
}

}  // namespace
}  // namespace engine::testing
