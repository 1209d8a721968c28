/*
 * Loads layouts that include other layouts and checks the merged tree: where a part's nodes land,
 * which file its paths are read against, and how include cycles are reported. The tree checks go
 * through the fixture and look nodes up by path; the creation-order case runs a World instead,
 * because it observes hooks. Probe and Clicker serve as instruments: one holds the resolved
 * references and counts calls, the other fires the bound actions.
 */
#include "LayoutFixture.h"

namespace engine::testing {
namespace {

class LayoutInclude : public LayoutTest {};

TEST_F(LayoutInclude, PartNodesStandWhereTheIncludeIsWithOverridesApplied) {
    auto holder = load("stage");
    ASSERT_TRUE(holder) << allProblems();
    Node* canvas = holder->find("Canvas");
    ASSERT_EQ(canvas->childCount(), 3u);
    EXPECT_EQ(canvas->child(0)->name(), "Before");
    EXPECT_EQ(canvas->child(1)->name(), "Popup_Stage");
    EXPECT_EQ(canvas->child(2)->name(), "After");
    Node* title = holder->find("Canvas/Popup_Stage/Title");
    // An override reaches both the node's own active switch and a field of one of its components,
    // here the Probe's label.
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->getComponent<Probe>()->label, "第一章");
    Node* body = holder->find("Canvas/Popup_Stage/Body");
    EXPECT_EQ(body->rect().anchoredPosition, (Vec2{0, 50}));
    ASSERT_EQ(body->childCount(), 2u);
    EXPECT_EQ(body->child(0)->name(), "Close");
    EXPECT_EQ(body->child(1)->name(), "Extra");
}

TEST_F(LayoutInclude, AbsolutePathsStartAtTheTopOfTheFileTheyAreWrittenIn) {
    auto holder = load("stage");
    ASSERT_TRUE(holder) << allProblems();
    Node* popup = holder->find("Canvas/Popup_Stage");
    const Probe& popupProbe = *popup->getComponent<Probe>();
    EXPECT_EQ(popupProbe.target.get(), popup->find("Body")) << "the part's own top";
    EXPECT_EQ(popupProbe.partner.get(), probe(holder.get(), "Canvas/Before"))
        << "'..' reaches the including screen";
    EXPECT_EQ(probe(holder.get(), "Canvas/Popup_Stage/Title")->target.get(),
              holder->find("Canvas/Before"))
        << "an override's path is written in the stage file";
}

TEST_F(LayoutInclude, NestedPartsBindActionsRelativeToWhereTheyLand) {
    auto holder = load("stage");
    ASSERT_TRUE(holder) << allProblems();
    // The click runs the actions bound in the part against Body, the parent of Close: pressed goes
    // from 0 to 1 and added from 0 to 3.
    holder->find("Canvas/Popup_Stage/Body/Close")->getComponent<Clicker>()->click();
    const Probe& body = *probe(holder.get(), "Canvas/Popup_Stage/Body");
    EXPECT_EQ(body.pressed, 1);
    EXPECT_EQ(body.added, 3);
}

TEST_F(LayoutInclude, APartIncludedTwiceGivesTwoIndependentCopies) {
    auto holder = load("twice");
    ASSERT_TRUE(holder) << allProblems();
    const Probe& before = *probe(holder.get(), "Canvas/Before");
    // Stops the test on a shorter list, which the indexing below would otherwise read past its
    // end.
    ASSERT_EQ(before.targets.size(), 2u);
    EXPECT_EQ(before.targets[0].get(), holder->find("Canvas/First/Body/Close"));
    EXPECT_EQ(before.targets[1].get(), holder->find("Canvas/Second/Body/Close"));
    EXPECT_NE(before.targets[0].get(), before.targets[1].get());
    EXPECT_EQ(probe(holder.get(), "Canvas/Second")->target.get(),
              holder->find("Canvas/Second/Body"));
}

TEST_F(LayoutInclude, NodesAreCreatedInDocumentOrderAcrossIncludes) {
    World running;
    running.setCanvasSize(world.canvasSize());
    auto source = std::make_unique<LayoutScreenSource>(CASEBOOK_TEST_DATA_DIR);
    // The World takes ownership of the source and needs it in place before a screen can be loaded
    // by name.
    running.setScreenSource(std::move(source));
    ASSERT_TRUE(running.loadScreenNow("stage"));
    std::vector<std::string> creates;
    for (const std::string& line : Probe::journal()) {
        // Journal lines have the form "path:hook", and enable lines stand between the create
        // lines. Keeping those that end in ":create" leaves just the order of creation.
        if (line.ends_with(":create"))
            creates.push_back(line);
    }
    // Title is switched off by the stage's override, so it is not created.
    EXPECT_EQ(creates, (std::vector<std::string>{
                           "Canvas:create", "Canvas/Before:create", "Canvas/Popup_Stage:create",
                           "Canvas/Popup_Stage/Body:create", "Canvas/Popup_Stage/Body/Extra:create",
                           "Canvas/After:create"}));
}

TEST_F(LayoutInclude, ACyclicIncludeIsAnErrorAtTheIncludeThatClosesIt) {
    EXPECT_FALSE(load("cyclic"));
    ASSERT_EQ(problems.size(), 1u) << allProblems();
    // The chain begins at the file that is entered twice, so 'cyclic', which merely leads into the
    // loop, is not part of it. The position is that of the include in loop_b.
    EXPECT_EQ(problems[0],
              "screens/parts/loop_b.yaml:4: include cycle: parts/loop_a -> "
              "parts/loop_b -> parts/loop_a");
}

TEST_F(LayoutInclude, AScreenIncludingItselfIsACycle) {
    // The third argument names the text. That name is what the include on the text's second line
    // repeats, which makes a cycle of length one.
    EXPECT_FALSE(loader.loadText(world, "nodes:\n  - include: selfish\n", "selfish", problems));
    ASSERT_EQ(problems.size(), 1u) << allProblems();
    EXPECT_EQ(problems[0], "selfish:2: include cycle: selfish -> selfish");
}

}  // namespace
}  // namespace engine::testing
