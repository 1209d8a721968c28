/*
 * Finds edits by comparing each watched file's write time and size with the previous look, then
 * either reloads what changed or shows why it was refused. poll limits how often checkNow runs;
 * checkNow scans, collects the paths that differ and hands them to apply. stamps_ carries the
 * state between looks and is already the new scan when apply runs, which is how apply tells an
 * edited file from a removed one.
 */
#include "app/reload/ContentWatcher.h"

#include "dialogue/DatabaseLibrary.h"
#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/CatalogueReread.h"
#include "game/play/shortcut/StageShortcut.h"
#include "game/validate/ContentCheck.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Often enough that an edit shows within a second, seldom enough that a look (some four
// hundred files) costs nothing a player would notice.
constexpr std::chrono::milliseconds kLookEvery{250};

// The folders whose files the game reads while it runs.
constexpr const char* kWatched[] = {"conversations", "screens", "text", "art"};

// The slash is part of the match so that "text" takes in "text/a.yaml" but not "textures/a.yaml".
bool under(const std::string& file, const char* folder) {
    return file.starts_with(std::string(folder) + "/");
}

// "art/UI/pill.svg" -> "UI/pill", as layouts name it.
std::string pictureOf(const std::string& file) {
    return fs::path(file).lexically_relative("art").replace_extension().generic_string();
}

}  // namespace

// The first scan is the baseline: files already there count as unchanged, and only later
// differences are acted on.
ContentWatcher::ContentWatcher(engine::World& world, fs::path contentDir,
                               const engine::PictureDecoder* decoder, Hooks hooks)
    : world_(world),
      contentDir_(std::move(contentDir)),
      decoder_(decoder),
      hooks_(std::move(hooks)),
      panel_(world),
      stamps_(scan()),
      lastLook_(std::chrono::steady_clock::now()) {
    engine::Log::info("watching '" + contentDir_.string() + "' for edits");
}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::scan() const {
    std::map<std::string, Stamp> stamps;
    for (const char* folder : kWatched) {
        std::error_code ec;
        // With the error_code overloads a folder that is missing or can't be opened raises no
        // exception; it just adds no files.
        for (auto it = fs::recursive_directory_iterator(contentDir_ / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code fileEc;
            if (!it->is_regular_file(fileEc))
                continue;
            Stamp stamp{it->last_write_time(fileEc), it->file_size(fileEc)};
            if (!fileEc)
                stamps[it->path().lexically_relative(contentDir_).generic_string()] = stamp;
        }
    }
    return stamps;
}

void ContentWatcher::poll() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < kLookEvery)
        return;
    // Set before the work, so the time a reload takes counts towards the next wait.
    lastLook_ = now;
    checkNow();
}

void ContentWatcher::checkNow() {
    std::map<std::string, Stamp> now = scan();
    std::set<std::string> changed;
    for (const auto& [file, stamp] : now) {
        auto it = stamps_.find(file);
        // Any difference counts, not just a later time, so putting back an older copy is an edit
        // too.
        if (it == stamps_.end() || !(it->second == stamp))
            changed.insert(file);
    }
    for (const auto& [file, stamp] : stamps_) {
        if (!now.count(file))
            changed.insert(file);  // removed: what refers to it will say so
    }
    // Kept even when apply refuses the edit, so the same problems are not reported at every look;
    // the file is checked again once it changes again.
    stamps_ = std::move(now);
    if (!changed.empty())
        apply(changed);
}

void ContentWatcher::apply(const std::set<std::string>& changed) {
    std::set<std::string> present;
    for (const std::string& file : changed) {
        if (stamps_.count(file))
            present.insert(file);
    }
    std::string names;
    for (const std::string& file : changed)
        names += (names.empty() ? "" : ", ") + file;
    engine::Log::info("content edited: " + names);
    // A removed file is checked through what names it: the whole folder.
    const std::vector<std::string> problems = game::validateGameContent(
        contentDir_, decoder_,
        game::ContentFocus(present.size() == changed.size() ? present : std::set<std::string>{}));
    if (!problems.empty()) {
        ++refusals_;
        for (const std::string& p : problems)
            engine::Log::warning("not reloaded: " + p);
        panel_.show(problems);
        // Leaving before anything is forgotten keeps the loaded content in use.
        return;
    }
    panel_.dismiss();
    bool conversations = false;
    bool layouts = false;
    bool texts = false;
    // The flags gather the folders touched, so ten edited conversations cause one reload. Pictures
    // are forgotten one by one and set no flag.
    for (const std::string& file : changed) {
        if (under(file, "art")) {
            world_.system<engine::Resources>().forgetPicture(pictureOf(file));
            if (hooks_.forgetPicture)
                hooks_.forgetPicture(pictureOf(file));
        }
        conversations = conversations || under(file, "conversations");
        layouts = layouts || under(file, "screens");
        texts = texts || under(file, "text");
    }
    if (conversations) {
        dialogue::forgetSharedDatabases();
        // There may be no controller, and then forgetting the databases is all there is to do.
        if (dialogue::DialogueController* talk = dialogue::DialogueController::instance())
            talk->reloadConversations();
    }
    // Has to come before the screen reload, or the screen would open with the old texts.
    if (texts)
        game::rereadCatalogueTexts();
    // Screens take the catalogue texts when they open.
    if (layouts || texts)
        game::reloadScreenInPlace(world_);
    ++reloads_;
    engine::Log::info("content reloaded: " + names);
}

}  // namespace app
