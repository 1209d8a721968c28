/*
 * Checks that a new actor name reaches the stored dialogue state, the portrait name on screen and
 * the script function that conversations call. Two components on the bridge node can rename, and
 * the tests use both, directly and through a script. Each test loads the screen first, because the
 * helpers look the components up by their path in it.
 */
#include "game/play/bridge/ChangeActorNameLua.h"
#include "game/play/bridge/NPCmanager.h"
#include "tests/game/play/bridge/BridgeFixture.h"

namespace game::test {
namespace {

class ActorRename : public BridgeTest {
  protected:
    ChangeActorNameLua& lua() {
        return *world.findByPath("Stage/Bridge")->getComponent<ChangeActorNameLua>();
    }
    NPCmanager& npcManager() {
        return *world.findByPath("Stage/Bridge")->getComponent<NPCmanager>();
    }
    bool offered() { return controller().scripts().hasFunction("ChangeActorName"); }
    std::string npcName() { return ui().npcSubtitle->portraitName->text(); }
};

TEST_F(ActorRename, AConversationRenamesTheManagerForItsNextLines) {
    load();
    start("Rename");
    EXPECT_EQ(npcName(), "組長");
    next();
    EXPECT_EQ(npcName(), "王組長");  // the line whose script renames already shows it
    next();
    EXPECT_EQ(ui().pcSubtitle->portraitName->text(), "菜鳥");
    EXPECT_EQ(controller().state().displayName("manager"), "王組長");
    // An actor the database does not know still gets the field, and nothing else happens.
    EXPECT_EQ(controller().state().displayName("Nobody"), "無名氏");
    EXPECT_FALSE(engine::Log::contains("對話腳本錯誤"));
}

TEST_F(ActorRename, WithoutAConversationOnlyTheStoredNameChangesAndTheNextConversationShowsIt) {
    load();
    // The rename below has to happen with no conversation running, so a failure here ends the test
    // before it can check the wrong case.
    ASSERT_FALSE(controller().runner().isActive());
    lua().ChangeActorName("manager", "老王");
    EXPECT_EQ(controller().state().displayName("manager"), "老王");
    start("Portraits");
    EXPECT_EQ(npcName(), "老王");

    // While one runs, an actor outside the database leaves the conversation's names alone.
    npcManager().ChangeActorName("Ghost", "鬼");
    EXPECT_EQ(controller().state().displayName("Ghost"), "鬼");
    // The second line belongs to the witness, so it takes two steps to reach the manager's next
    // line, the first of his shown after the Ghost rename.
    next();
    next();
    EXPECT_EQ(npcName(), "老王");
}

TEST_F(ActorRename, TheFunctionLastsWhileEitherComponentIsEnabledAndGoesWithTheFirstDisabled) {
    load();
    EXPECT_TRUE(offered());
    npcManager().setEnabled(false);
    EXPECT_FALSE(offered());  // disabling either one takes the function away
    lua().setEnabled(false);
    EXPECT_FALSE(offered());
    // One enabled component is enough to bring the function back. The other is still disabled, so
    // the script below runs with NPCmanager alone.
    npcManager().setEnabled(true);
    EXPECT_TRUE(offered());
    ASSERT_TRUE(controller().scripts().run("ChangeActorName(\"manager\", \"王組長\")", "test"));
    EXPECT_EQ(controller().state().displayName("manager"), "王組長");
}

TEST_F(ActorRename, TheInformationalLogNamesTheRenameOnlyWhenTheEngineLogsInformation) {
    load();
    lua().ChangeActorName("manager", "王組長");
    EXPECT_FALSE(engine::Log::contains("manager → 王組長"));
    controller().infoLogging = true;
    // A different name from the first call, so a match in the log can only come from this one.
    lua().ChangeActorName("manager", "陳組長");
    EXPECT_TRUE(engine::Log::contains("manager → 陳組長"));
}

TEST_F(ActorRename, RenameNamesTheManagerAndKeepsTheName) {
    load();
    EXPECT_EQ(npcManager().xp, "OOO");
    npcManager().rename("林組長");
    EXPECT_EQ(npcManager().xp, "林組長");
    EXPECT_EQ(controller().state().displayName("manager"), "林組長");
    start("Rename");
    // In the first test this opening line reads 組長; here the name given before the conversation
    // began survives its start.
    EXPECT_EQ(npcName(), "林組長");
}

}  // namespace
}  // namespace game::test
