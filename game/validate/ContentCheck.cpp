#include "game/validate/ContentCheck.h"

#include <algorithm>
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
    std::vector<engine::PictureField> fields = engine::enginePictureFields();
    fields.push_back({"LevelController", "chapterTitlePic"});
    fields.push_back({"LevelController", "stageNumBGPic"});
    return fields;
}

void missingScreens(const fs::path& contentDir, std::vector<std::string>& out) {
    std::error_code ec;
    for (const std::string& name : ScreenNames::All()) {
        if (fs::is_regular_file(contentDir / "screens" / (name + ".yaml"), ec))
            continue;
        const std::string why = name == ScreenNames::kMainScene ? "the game starts on this screen"
                                                                : "the game loads this screen";
        out.push_back("screens/" + name + ".yaml:0: missing: " + why);
    }
}

// Problems name files within the content folder, however the folder was given.
std::string withinContent(std::string problem, const fs::path& contentDir) {
    std::vector<std::string> prefixes;
    for (const fs::path& form :
         {contentDir, contentDir.lexically_normal(), fs::absolute(contentDir).lexically_normal()}) {
        std::string text = form.generic_string();
        if (!text.empty() && !text.ends_with('/'))
            text += '/';
        if (text != "/" && text != "./")
            prefixes.push_back(text);
    }
    // The longest first, so that a folder is never cut at a shorter form of itself.
    std::sort(prefixes.begin(), prefixes.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& prefix : prefixes) {
        for (std::size_t at = problem.find(prefix); at != std::string::npos;
             at = problem.find(prefix, at)) {
            const bool startsAName = at == 0 || problem[at - 1] == ' ' || problem[at - 1] == '(';
            if (startsAName)
                problem.erase(at, prefix.size());
            else
                at += prefix.size();
        }
    }
    return problem;
}

// Layouts of the focus checked as validateAllLayouts checks them all.
std::vector<std::string> checkLayouts(const fs::path& contentDir,
                                      const std::vector<const engine::ScannedLayout*>& layouts,
                                      const ContentFocus& focus) {
    if (focus.everything())
        return engine::validateAllLayouts(contentDir);
    std::vector<std::string> problems;
    for (const engine::ScannedLayout* layout : layouts) {
        for (std::string& p : engine::validateLayout(contentDir / layout->file, contentDir))
            problems.push_back(std::move(p));
    }
    return problems;
}

// Pictures of the focus that no layout names (the evidence pictures the game loads by path).
std::vector<std::string> checkLonePictures(const engine::Resources& resources,
                                           const engine::PictureDecoder* decoder,
                                           const ContentFocus& focus,
                                           const engine::LayoutPictureCheck& named) {
    std::vector<std::string> problems;
    for (const std::string& picture : focus.pictures()) {
        if (named.checks(picture))
            continue;
        if (std::string why = engine::pictureProblem(resources, decoder, picture); !why.empty())
            problems.push_back("art/" + picture + ":0: " + why);
    }
    return problems;
}

}  // namespace

std::vector<std::string> validateGameContent(const fs::path& contentDir,
                                             const engine::PictureDecoder* decoder,
                                             const ContentFocus& focus) {
    std::vector<std::string> found;
    auto add = [&found](std::vector<std::string> problems) {
        for (std::string& p : problems)
            found.push_back(std::move(p));
    };
    missingScreens(contentDir, found);
    const std::vector<engine::ScannedLayout> layouts = engine::scanLayouts(contentDir);
    std::vector<const engine::ScannedLayout*> touched;
    for (const engine::ScannedLayout& layout : layouts) {
        if (focus.touches(layout))
            touched.push_back(&layout);
    }
    const engine::Resources resources(contentDir);
    // The pictures decode on threads of their own while the other checks run.
    engine::LayoutPictureCheck pictures(
        layouts, pictureFields(), resources, decoder,
        [&focus](const engine::Value& picture) { return focus.looksAt(picture); });

    const std::vector<dialogue::NamedConversationSet> sets =
        dialogue::namedConversationSets(contentDir, layouts);
    std::vector<dialogue::NamedConversationSet> focusSets;
    std::set<fs::path> focusFiles;
    for (const dialogue::NamedConversationSet& named : sets) {
        const bool onATouchedScreen =
            std::any_of(touched.begin(), touched.end(),
                        [&](const engine::ScannedLayout* l) { return l->name == named.screen; });
        if (!onATouchedScreen && !focus.touches(named, contentDir))
            continue;
        focusSets.push_back(named);
        for (const fs::path& file : named.set.paths())
            focusFiles.insert(file.lexically_normal());
    }
    for (const std::string& file : focus.files())
        focusFiles.insert((contentDir / file).lexically_normal());
    add(dialogue::validateConversations(contentDir, sets,
                                        focus.everything() ? nullptr : &focusFiles));
    add(checkLayouts(contentDir, touched, focus));
    add(checkConversationNames(focusSets, layouts));
    add(checkBackgrounds(focusSets, resources, decoder));

    const std::vector<StageScreen> screens = stageScreens(layouts, sets);
    std::vector<const StageScreen*> focusScreens;
    std::set<int> focusChapters;
    for (const StageScreen& screen : screens) {
        const bool inFocus =
            focus.everything() ||
            std::find(touched.begin(), touched.end(), screen.layout) != touched.end() ||
            (screen.set && std::any_of(focusSets.begin(), focusSets.end(), [&](const auto& s) {
                 return s.screen == screen.set->screen;
             }));
        if (inFocus) {
            focusScreens.push_back(&screen);
            focusChapters.insert(screen.chapter);
        }
    }
    std::set<int> faultyChapters;
    add(checkStoryStages(screens, focusScreens, &faultyChapters));
    std::vector<StageScreen> chapterScreens;
    for (const StageScreen& screen : screens) {
        if (focusChapters.count(screen.chapter) && !faultyChapters.count(screen.chapter))
            chapterScreens.push_back(screen);
    }
    add(checkSolvability(chapterScreens));
    add(checkStagePrices(CaseCatalogue::StageInfoArray()));
    add(checkFreeTickets(layouts));
    if (focus.namesAnyIn("text"))
        add(validateCatalogueTexts());
    add(pictures.problems());
    add(checkLonePictures(resources, decoder, focus, pictures));

    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (std::string& p : found) {
        std::string shown = withinContent(std::move(p), contentDir);
        if (seen.insert(shown).second)
            problems.push_back(std::move(shown));
    }
    return problems;
}

}  // namespace game
