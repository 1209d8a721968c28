#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/DialogueDatabase.h"

namespace dialogue {

namespace detail {
struct RawDatabase;
struct RawLink;
}  // namespace detail

// Reads conversation files (YAML) into a database. Every problem is recorded as
// "file:line: message"; what is broken (an entry with an unknown speaker, a link to nowhere)
// is left out rather than guessed, and everything else still loads.
//
// A file may declare any of these top-level keys; the database is the union of all files:
//   version: 3                      # content version, in at most one file
//   actors: [{name, player, portrait, Display Name, fields}]
//   variables: {Name: initial value}     # integer, boolean, number or text
//   quests: {Name: unassigned | active | success | failure | abandoned}
//   conversations: [{title, actor, conversant, entries: [{id, speaker, text, menu,
//                    conditions, script, sequence, fields, links}]}]
class DatabaseLoader {
  public:
    DatabaseLoader();
    ~DatabaseLoader();
    DatabaseLoader(const DatabaseLoader&) = delete;
    DatabaseLoader& operator=(const DatabaseLoader&) = delete;

    // `label` names the file in messages.
    void addText(std::string_view text, const std::string& label);
    void addFile(const std::filesystem::path& file);
    // Every *.yaml file below the folder, in path order.
    void addFolder(const std::filesystem::path& folder);

    // Resolves actor names, conversation titles and links across all files added.
    DialogueDatabase finish();

    const std::vector<std::string>& errors() const { return errors_; }

  private:
    void resolveLinks(const DialogueDatabase& db, const Conversation& from,
                      const std::vector<detail::RawLink>& links,
                      const std::map<std::string, int, std::less<>>& titleToId,
                      const std::set<int>& incomplete, std::vector<Link>& out);

    std::unique_ptr<detail::RawDatabase> raw_;
    std::vector<std::string> errors_;
};

// Loads a folder of conversation files; problems are appended to `errors`.
DialogueDatabase loadDatabase(const std::filesystem::path& folder,
                              std::vector<std::string>& errors);

// The shared file of a conversation folder, "shared.yaml": the actors, variables and quests
// every stage uses.
inline constexpr std::string_view kSharedConversationFile = "shared";

// The conversation files one stage screen plays: the folder's shared file and the files it
// names ("stage1-1" is <folder>/stage1-1.yaml). Titles are unique within a set, so every
// stage may have its own "Presentation" and "End". A set that names no files is the whole
// folder as one database.
struct ConversationSet {
    std::filesystem::path folder;
    std::vector<std::string> files;

    // What loads, in order: the shared file first, then the named ones, each once; empty for
    // the whole folder.
    std::vector<std::filesystem::path> paths() const;
    // A text that tells sets apart, for logs and for keeping one database per set.
    std::string key() const;
};

// The file a set names by `name` ("stage1-1" or "stage1-1.yaml").
std::filesystem::path conversationFile(const std::filesystem::path& folder,
                                       const std::string& name);

DialogueDatabase loadConversationSet(const ConversationSet& set, std::vector<std::string>& errors);

}  // namespace dialogue
