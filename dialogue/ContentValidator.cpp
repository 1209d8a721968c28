/*
 * Checks conversations and layouts without running the game and returns the problems as text. The
 * screens' layouts are scanned for dialogue controllers, each of which becomes a set of files, and
 * equal sets share one lazy load. What loading reports comes first, then what checkDatabase finds
 * in the pictures, conditions, scripts and sequences. A second pass checks the files of the
 * default folder one by one, using the keys and played files gathered by the first.
 */
#include "dialogue/ContentValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "engine/layout/LayoutValidation.h"
#include "engine/resources/Resources.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

// DialogueController's layout fields and their defaults.
constexpr const char* kController = "DialogueController";
constexpr const char* kFolderField = "conversations";
constexpr const char* kFilesField = "conversationFiles";
constexpr const char* kDefaultFolder = "conversations";

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// Problems in the order found, each once: a fault of the shared file shows in every set.
class ProblemList {
  public:
    void add(std::string problem) {
        // The set takes a copy, so the text can still be moved; a repeat is dropped.
        if (seen_.insert(problem).second)
            list_.push_back(std::move(problem));
    }
    void add(std::vector<std::string> problems) {
        for (std::string& p : problems)
            add(std::move(p));
    }
    std::vector<std::string> take() { return std::move(list_); }

  private:
    std::vector<std::string> list_;
    std::set<std::string> seen_;
};

// A failed part does not stop the others, so one entry can give several problems, each with the
// line of its own part. An empty message means the part is fine.
void checkEntry(const Conversation& c, const DialogueEntry& e, std::vector<std::string>& out) {
    const std::string entry = "conversation '" + c.title + "' entry " + std::to_string(e.id);
    if (std::string m = ScriptEngine::checkCondition(e.conditions); !m.empty())
        out.push_back(at(e.file, e.conditionsLine) + entry + " conditions: " + m);
    if (std::string m = ScriptEngine::checkScript(e.script); !m.empty())
        out.push_back(at(e.file, e.scriptLine) + entry + " script: " + m);
    for (const std::string& m : Sequencer::check(e.sequence))
        out.push_back(at(e.file, e.sequenceLine) + entry + " sequence: " + m);
}

// With the content folder "content", a folder field of "extra" gives "content/extra", an absolute
// path stays as it is, and no field gives "content/conversations". Without a file list `files`
// stays empty, which the checks below read as the whole folder.
ConversationSet setOf(const fs::path& contentDir, const engine::ScannedComponent& controller) {
    ConversationSet set{contentDir / kDefaultFolder, {}};
    if (const engine::Value* folder = controller.field(kFolderField)) {
        const fs::path named(folder->text);
        set.folder = named.is_relative() ? contentDir / named : named;
    }
    if (const engine::Value* files = controller.field(kFilesField)) {
        for (const engine::Value& file : files->items)
            set.files.push_back(file.text);
    }
    return set;
}

// The file list is the closest place to point to, so it wins over the folder field. With neither
// written there is no line to name, hence 0.
std::string whereNamed(const engine::ScannedComponent& controller, const std::string& file) {
    if (const engine::Value* files = controller.field(kFilesField))
        return files->where();
    if (const engine::Value* folder = controller.field(kFolderField))
        return folder->where();
    return file + ":0";
}

// Finds the .yaml files at any depth. A missing folder sets the error code, so the loop never
// starts and the list is empty. Paths are made lexically normal because the caller looks them up
// in sets of normal paths.
std::vector<fs::path> conversationFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path().lexically_normal());
    }
    // Directory order is unspecified; sorting keeps the problems in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

// What a loaded database holds that loading does not check itself.
void checkDatabase(const fs::path& contentDir, const DialogueDatabase& db,
                   std::vector<std::string>& problems) {
    const engine::Resources resources(contentDir);
    for (const Actor& actor : db.actors) {
        if (!actor.portrait.empty() && !resources.findPicture(actor.portrait))
            problems.push_back(at(actor.file, actor.line) + "actor '" + actor.name +
                               "': no picture '" + actor.portrait + "' (art/" + actor.portrait +
                               ".svg or .png)");
    }
    for (const Conversation& c : db.conversations) {
        for (const DialogueEntry& e : c.entries)
            checkEntry(c, e, problems);
    }
}

// A file on its own: over the shared file when the folder has one, else by itself.
std::vector<std::string> validateFileAlone(const fs::path& contentDir, const fs::path& folder,
                                           const fs::path& file, bool overShared) {
    if (overShared)
        return validateConversationSet(
            contentDir,
            ConversationSet{folder, {file.lexically_relative(folder).generic_string()}});
    std::vector<std::string> problems;
    DatabaseLoader loader;
    loader.addFile(file);
    const DialogueDatabase db = loader.finish();
    problems = loader.errors();
    checkDatabase(contentDir, db, problems);
    return problems;
}

}  // namespace

const LoadedConversationSet& SharedConversationLoad::get() {
    if (!loaded_) {
        // Made before loading, because the load writes its problems straight into it. Later calls
        // return this same object.
        loaded_.emplace();
        loaded_->database = loadConversationSet(set_, loaded_->problems);
    }
    return *loaded_;
}

// Fills `shared` although the method is const. A copy taken while `shared` is still null makes a
// load of its own.
const LoadedConversationSet& NamedConversationSet::load() const {
    // A set made by hand has no shared load yet; this one is its own.
    if (!shared)
        shared = std::make_shared<SharedConversationLoad>(set);
    return shared->get();
}

std::vector<NamedConversationSet> namedConversationSets(
    const fs::path& contentDir, const std::vector<engine::ScannedLayout>& layouts) {
    std::vector<NamedConversationSet> sets;
    std::map<std::string, std::shared_ptr<SharedConversationLoad>> byKey;
    for (const engine::ScannedLayout& layout : layouts) {
        layout.forEachNode([&](const engine::ScannedNode& node) {
            for (const engine::ScannedComponent& c : node.components) {
                if (c.type != kController)
                    continue;
                ConversationSet set = setOf(contentDir, c);
                // A reference into the map, so filling it also serves later controllers with the
                // same key. Two screens naming one set give two results but one load.
                std::shared_ptr<SharedConversationLoad>& shared = byKey[set.key()];
                if (!shared)
                    shared = std::make_shared<SharedConversationLoad>(set);
                sets.push_back({std::move(set), layout.name, whereNamed(c, layout.file), shared});
            }
        });
    }
    return sets;
}

std::vector<std::string> validateContent(const fs::path& contentDir) {
    std::vector<std::string> problems = validateConversations(contentDir);
    for (std::string& p : engine::validateAllLayouts(contentDir))
        problems.push_back(std::move(p));
    return problems;
}

std::vector<std::string> validateConversations(const fs::path& contentDir) {
    return validateConversations(
        contentDir, namedConversationSets(contentDir, engine::scanLayouts(contentDir)));
}

// The pass over the sets must finish before the pass over the files, which asks `checked` whether
// a file was already covered and `played` whether a screen uses it.
std::vector<std::string> validateConversations(const fs::path& contentDir,
                                               const std::vector<NamedConversationSet>& sets,
                                               const std::set<fs::path>* focus) {
    ProblemList problems;
    std::set<fs::path> played;
    std::set<std::string> checked;  // the keys of the sets checked whole
    auto inFocus = [focus](const fs::path& file) { return !focus || focus->count(file); };
    for (const NamedConversationSet& named : sets) {
        const std::vector<fs::path> paths = named.set.paths();
        // A set without a file list is checked under any focus; one with a list needs a path in
        // focus.
        const bool wanted = !focus || named.set.files.empty() ||
                            std::any_of(paths.begin(), paths.end(), [&](const fs::path& p) {
                                return inFocus(p.lexically_normal());
                            });
        // `wanted` is tested first, so `checked` holds just the sets really checked. A key met
        // again is skipped, as it would give the same problems.
        if (wanted && checked.insert(named.set.key()).second) {
            const LoadedConversationSet& loaded = named.load();
            // A copy, because the loaded set is shared and must keep just its loading problems.
            std::vector<std::string> found = loaded.problems;
            checkDatabase(contentDir, loaded.database, found);
            problems.add(std::move(found));
        }
        // Files count as played for sets out of focus and repeated sets too. Without a file list,
        // that is every .yaml file in the folder.
        if (named.set.files.empty()) {
            for (const fs::path& file : conversationFiles(named.set.folder))
                played.insert(file);
        }
        for (const fs::path& file : named.set.paths())
            played.insert(file.lexically_normal());
    }
    const fs::path folder = (contentDir / kDefaultFolder).lexically_normal();
    const fs::path shared =
        conversationFile(folder, std::string(kSharedConversationFile)).lexically_normal();
    std::error_code ec;
    const bool hasShared = fs::exists(shared, ec);
    for (const fs::path& file : conversationFiles(folder)) {
        if (!inFocus(file))
            continue;
        const bool overShared = hasShared && file != shared;
        // A screen's set of the shared file and this one was checked above, as it loads.
        const ConversationSet alone{folder, {file.lexically_relative(folder).generic_string()}};
        // If a screen names just a.yaml, that key is in `checked` and a.yaml is not loaded again.
        // The shared file has overShared false, so it is checked here by itself.
        if (!overShared || !checked.count(alone.key()))
            problems.add(validateFileAlone(contentDir, folder, file, overShared));
        if (file != shared && !played.count(file))
            problems.add(at(file.string(), 0) +
                         "no screen plays this conversation file (name it in a "
                         "DialogueController's conversationFiles)");
    }
    return problems.take();
}

// Loads afresh on each call instead of using a shared load. Loading problems come before those
// checkDatabase adds.
std::vector<std::string> validateConversationSet(const fs::path& contentDir,
                                                 const ConversationSet& set) {
    std::vector<std::string> problems;
    const DialogueDatabase db = loadConversationSet(set, problems);
    checkDatabase(contentDir, db, problems);
    return problems;
}

}  // namespace dialogue
