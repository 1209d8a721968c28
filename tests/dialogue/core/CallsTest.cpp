// Conversations calling typed game functions of several arguments through the World's registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "CodeScreens.h"
#include "dialogue/DialogueController.h"
#include "dialogue/ScriptRegistry.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"

namespace dialogue {
namespace {

TEST(ConversationCalls, TypedFunctionsOfSeveralArgumentsAreCalledOrTheBadCallIsLogged) {
    // The bad calls below are meant to be logged, so stderr is silenced. Clearing the log keeps
    // lines of earlier tests from satisfying the search at the end.
    engine::Log::setStderrEnabled(false);
    engine::Log::clear();
    engine::World world;
    engine::Harness harness{world, 0.25f};
    // The source has to be in place before the load, which asks it for "stage1-1" by name.
    world.setScreenSource(
        std::make_unique<testing::CodeScreens>(std::map<std::string, testing::ScreenBuilder>{
            {"stage1-1", [](engine::World&, engine::Node& top) {
                 auto* controller =
                     top.addChild("Dialogue Manager")->addComponent<DialogueController>();
                 // Points the controller at a folder of its own, whose conversation makes good and
                 // bad calls.
                 controller->conversations = CASEBOOK_TEST_DATA_DIR "/calls";
             }}}));
    std::vector<std::string> calls;
    // No controller exists yet. The functions are left with the world's registry, and the
    // controller that comes with the screen finds them there.
    ScriptRegistry& registry = ScriptRegistry::of(world);
    ASSERT_TRUE(registry.registerTypedFunction(
        "saveSelectionState", [&](const std::string& code, int coins) {
            calls.push_back("select " + code + " " + std::to_string(coins));
        }));
    // The parameter types of the lambda are the signature that script arguments are checked
    // against, here a whole number and then a number.
    ASSERT_TRUE(registry.registerTypedFunction("ChangeSubSpeed", [&](int character, float speed) {
        calls.push_back("speed " + std::to_string(character) + " " + std::to_string(speed));
    }));
    ASSERT_TRUE(harness.load("stage1-1"));

    ASSERT_TRUE(DialogueController::instance()->startConversation("Calls"));

    // No frame is stepped after the start, so the scripts have all run by the time
    // startConversation returns. The bad calls add nothing to the list, which shows that a refused
    // call never reaches its function. The speed 0.5 reads 0.500000 because std::to_string writes
    // six decimals.
    EXPECT_EQ(calls, (std::vector<std::string>{"select B12 3", "speed 1 0.500000"}));
    struct Logged {
        const char* entry;
        const char* message;
    };
    // Covers too few arguments, a wrong type, too many arguments, a number where a whole one is
    // needed, and a value that isn't finite. In the message for entry 6, "not a number" names the
    // kind of value that was passed, as "not a text" does for entry 4.
    const Logged logged[] = {
        {"entry 3 script", "saveSelectionState takes 2 arguments, not 1"},
        {"entry 4 script", "ChangeSubSpeed: argument 1 must be a whole number, not a text"},
        {"entry 5 script", "ChangeSubSpeed takes 2 arguments, not 3"},
        {"entry 6 script", "saveSelectionState: argument 2 must be a whole number, not a number"},
        {"entry 7 script", "ChangeSubSpeed: argument 2 cannot be a non-finite number"},
    };
    for (const Logged& l : logged) {
        const auto& lines = engine::Log::lines();
        // Both fragments must stand in the same log line, so a right message reported for the
        // wrong entry doesn't pass.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const engine::LogLine& line) {
                                    return line.text.find(l.entry) != std::string::npos &&
                                           line.text.find(l.message) != std::string::npos;
                                }))
            << l.entry << ": " << l.message;
    }
}

}  // namespace
}  // namespace dialogue
