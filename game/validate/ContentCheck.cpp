/*
 * Runs the content checks one after another and joins their messages into a single list without
 * repeats. The layouts are scanned once and the conversation sets derived from them; both are then
 * handed to the checks that compare screens with conversations. No check stops the ones after it,
 * so one run shows the problems of all of them. The order of the calls is the order of the report.
 */
#include "game/validate/ContentCheck.h"

#include <set>
#include <system_error>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"
#include "engine/layout/LayoutValidation.h"
#include "engine/layout/PictureCheck.h"
#include "engine/resources/Resources.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/CatalogueTexts.h"
#include "game/data/ScreenNames.h"
#include "game/validate/Backgrounds.h"
#include "game/validate/ConversationNames.h"
#include "game/validate/FreeWayOn.h"
#include "game/validate/Solvability.h"
#include "game/validate/StageScreens.h"
#include "game/validate/StoryStages.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The game's own component fields that hold picture paths, beside the engine's Image.
std::vector<engine::PictureField> pictureFields() {
    // A component field that holds a picture path is checked only if it is listed here or by the
    // engine, so a new one needs its own line with component type and field name.
    std::vector<engine::PictureField> fields = engine::enginePictureFields();
    fields.push_back({"LevelController", "chapterTitlePic"});
    fields.push_back({"LevelController", "stageNumBGPic"});
    return fields;
}

void missingScreens(const fs::path& contentDir, std::vector<std::string>& out) {
    // With the error code the file test does not throw; a path that cannot be examined gives false
    // and is reported as missing.
    std::error_code ec;
    for (const std::string& name : ScreenNames::All()) {
        if (fs::is_regular_file(contentDir / "screens" / (name + ".yaml"), ec))
            continue;
        const std::string why = name == ScreenNames::kMainScene ? "the game starts on this screen"
                                                                : "the game loads this screen";
        out.push_back("screens/" + name + ".yaml:0: missing: " + why);
    }
}

}  // namespace

std::vector<std::string> validateGameContent(const fs::path& contentDir,
                                             const engine::PictureDecoder* decoder) {
    std::vector<std::string> found;
    missingScreens(contentDir, found);
    // Must come before the sets, which are worked out from the layouts.
    const std::vector<engine::ScannedLayout> layouts = engine::scanLayouts(contentDir);
    const std::vector<dialogue::NamedConversationSet> sets =
        dialogue::namedConversationSets(contentDir, layouts);
    for (std::string& p : dialogue::validateConversations(contentDir, sets))
        found.push_back(std::move(p));
    for (std::string& p : engine::validateAllLayouts(contentDir))
        found.push_back(std::move(p));
    const engine::Resources resources(contentDir);
    for (std::string& p : engine::checkLayoutPictures(layouts, pictureFields(), resources, decoder))
        found.push_back(std::move(p));
    for (std::string& p : checkConversationNames(sets, layouts))
        found.push_back(std::move(p));
    for (std::string& p : checkBackgrounds(sets, resources, decoder))
        found.push_back(std::move(p));
    for (std::string& p : checkStoryStages(layouts, sets))
        found.push_back(std::move(p));
    for (std::string& p : checkSolvability(stageScreens(layouts, sets)))
        found.push_back(std::move(p));
    for (std::string& p : checkStagePrices(CaseCatalogue::StageInfoArray()))
        found.push_back(std::move(p));
    for (std::string& p : checkFreeTickets(layouts))
        found.push_back(std::move(p));
    for (std::string& p : validateCatalogueTexts())
        found.push_back(std::move(p));

    // Several checks, or one check over sets that share a file, can give the same message. The set
    // decides whether a text is new, while the vector keeps the order of first appearance. insert
    // copies p, so moving it afterwards is fine.
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (std::string& p : found) {
        if (seen.insert(p).second)
            problems.push_back(std::move(p));
    }
    return problems;
}

}  // namespace game
