/*
 * Takes one reference at a time out of a layout's text and checks that the loader refuses what is
 * left with a single problem naming the component's place. withoutField reads the file from the
 * content directory and returns the edited text. That text goes to loadText under the layout's
 * usual path, so the message reads as it would for the real file while nothing on disk changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"

namespace game {
namespace {

struct Case {
    const char* file;   // below content/screens
    const char* field;  // the line "field: ..." dropped from the layout
    const char* expected;
};

// The game's layouts with one reference its component cannot do without taken out: each is
// refused with the place of the component, where the screen would otherwise open and leave the
// control dead.
const Case kCases[] = {
    {"000_LevelScene.yaml", "Button_Play",
     "screens/000_LevelScene.yaml:11: LevelController.Button_Play is required"},
    {"000_LevelScene.yaml", "Text_MyTickets",
     "screens/000_LevelScene.yaml:11: LevelController.Text_MyTickets is required"},
    {"000_MainScene.yaml", "Panel_Exit",
     "screens/000_MainScene.yaml:10: MainSceneControlller.Panel_Exit is required"},
    {"parts/need_tickets.yaml", "FreeCoin",
     "screens/parts/need_tickets.yaml:12: NeedTickets.FreeCoin is required"},
    {"parts/rate_request.yaml", "Panel_Rate",
     "screens/parts/rate_request.yaml:8: RateRequestController.Panel_Rate is required"},
    {"parts/ticket_counter.yaml", "nowTickets",
     "screens/parts/ticket_counter.yaml:13: TicketPanelController.nowTickets is required"},
    {"parts/coin_counter.yaml", "coinPrefab",
     "screens/parts/coin_counter.yaml:13: CoinPanelController.coinPrefab is required"},
};

// Drops the first line that contains "field: " and copies the others, so a later component setting
// the same key keeps its own line. The search is by substring: indentation before the key does not
// matter.
std::string withoutField(const std::string& file, const std::string& field) {
    std::ifstream in(std::string(CASEBOOK_CONTENT_DIR) + "/screens/" + file);
    std::ostringstream out;
    std::string line;
    bool dropped = false;
    while (std::getline(in, line)) {
        if (!dropped && line.find(field + ": ") != std::string::npos) {
            dropped = true;
            continue;
        }
        out << line << "\n";
    }
    // If the layout no longer sets the field, the text comes back whole and the load would be
    // testing nothing; this names the stale row.
    EXPECT_TRUE(dropped) << file << " sets no " << field;
    return out.str();
}

TEST(RequiredReferences, ALayoutWithoutOneIsRefusedAtTheComponentsLine) {
    engine::Log::setStderrEnabled(false);
    const engine::LayoutLoader loader(CASEBOOK_CONTENT_DIR);
    for (const Case& c : kCases) {
        engine::World world;
        std::vector<std::string> problems;
        const auto built = loader.loadText(world, withoutField(c.file, c.field),
                                           std::string("screens/") + c.file, problems);
        EXPECT_FALSE(built) << c.file;
        ASSERT_EQ(problems.size(), 1u) << c.file << " " << c.field;
        // rfind from position 0 can match only at the start, so this is a prefix test: the message
        // may go on after "is required".
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
    engine::Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace game
