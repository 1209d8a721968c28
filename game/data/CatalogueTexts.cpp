/*
 * Reads the YAML files of the content folder's text/ into plain text records and checks their
 * shape on the way. Each reader opens one TextFile, walks it by the row counts of CatalogueShape
 * and adds what is wrong to the caller's problems list instead of stopping. Its result has the
 * expected number of rows whatever the file holds, with empty texts where something was missing,
 * so the tables can index it by position. The case texts are also kept in one shared copy, which
 * rereadCaseTexts replaces; the other readers go back to the file on each call.
 */
#include "game/data/CatalogueTexts.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "engine/content/YamlTree.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using engine::YamlNode;

const engine::YamlRules kTextRules{.fileKind = "catalogue text file"};

// A whole decimal number, as the numbering fields are written.
bool parseNumber(std::string_view text, int& out) {
    // from_chars takes no leading plus, so it is skipped by hand. The second test keeps "+-5" a
    // failure: with the plus skipped, it would read as -5.
    const bool plus = text.starts_with('+') && !text.starts_with("+-");
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data() + (plus ? 1 : 0), end, out);
    // The whole text must be used up: "5a" stops before the end and fails. An empty text or a
    // number too large for int fails through ec.
    return ec == std::errc() && stop == end;
}

// One YAML file of text/ in the content folder, with the problems found in it.
class TextFile {
  public:
    TextFile(const std::string& name, std::vector<std::string>& problems)
        : display_("text/" + name), problems_(problems) {
        engine::YamlError error;
        if (!engine::parseYamlFile(engine::contentRoot() / "text" / name, kTextRules, root_,
                                   error)) {
            // The report has to come before the flag is set, since report() drops everything once
            // unreadable_ is true.
            report(error.line, error.message);
            unreadable_ = true;
        }
    }

    const YamlNode& root() const { return root_; }

    // Once the file could not be read, that one problem says it all.
    void report(int line, const std::string& message) {
        if (unreadable_)
            return;
        // Gives, for example, "text/tools.yaml:12: tool ID 1: Name is empty". A line below 1 is
        // written as 1.
        problems_.push_back(display_ + ":" + std::to_string(std::max(line, 1)) + ": " + message);
    }

    // Exactly `count` entries of the sequence; those that are absent or not mappings come
    // back as null nodes, already reported.
    std::vector<const YamlNode*> entries(const YamlNode& parent, std::string_view key,
                                         std::size_t count, std::string_view plural) {
        // Every slot starts at the shared null node, so callers can dereference each pointer
        // without a test. The other pointers lead into root_ and are good only as long as this
        // TextFile.
        std::vector<const YamlNode*> result(count, &kNull);
        // An empty key means that the parent is itself the sequence, as in chapters.yaml and
        // tools.yaml.
        const YamlNode* sequence = key.empty() ? &parent : parent.find(key);
        if (!sequence || !sequence->isSequence()) {
            report(sequence ? sequence->line : lineOf(parent),
                   "expected a sequence of " + std::to_string(count) + " " + std::string(plural));
            return result;
        }
        const std::vector<YamlNode>& items = sequence->items;
        if (items.size() != count) {
            report(sequence->line, "expected " + std::to_string(count) + " " + std::string(plural) +
                                       ", found " + std::to_string(items.size()));
        }
        // A wrong count does not stop the reading. With 7 expected and 9 found, the last two are
        // ignored; with 5 found, the last two slots stay null.
        for (std::size_t i = 0; i < std::min(count, items.size()); ++i) {
            if (items[i].isMap()) {
                result[i] = &items[i];
            } else {
                report(items[i].line, "entry " + std::to_string(i + 1) + " of " +
                                          std::string(plural) + " must be a mapping");
            }
        }
        return result;
    }

    // The text under `field`; empty (and reported) when it is absent or not a text. An
    // entry that is itself missing was reported already.
    std::string text(const YamlNode& entry, std::string_view field, const std::string& what) {
        if (!entry.isMap())
            return {};
        const YamlNode* value = entry.find(field);
        // Fields at the top of a file pass an empty `what` and get no prefix: "missing
        // presentationIntro" beside "stageID 2: missing stageIntro".
        const std::string where = what.empty() ? "" : what + ": ";
        if (!value) {
            report(entry.line, where + "missing " + std::string(field));
        } else if (!value->isScalar() && !value->isNull()) {
            report(value->line, where + std::string(field) + " must be a text");
        } else if (value->isNull() || value->text.empty()) {
            // A null value is let through by the test above so that it is reported here as empty,
            // not as the wrong kind.
            report(value->line, where + std::string(field) + " is empty");
        } else {
            return value->text;
        }
        return {};
    }

    // Checks a numbering field (chapter: 2, stageID: 5) against the entry's position.
    void expectNumber(const YamlNode& entry, std::string_view field, int expected,
                      const std::string& what) {
        if (!entry.isMap())
            return;
        const YamlNode* value = entry.find(field);
        if (!value) {
            report(entry.line, what + ": missing " + std::string(field));
            return;
        }
        int found = 0;
        if (!value->isScalar() || !parseNumber(value->text, found)) {
            report(value->line, what + ": " + std::string(field) + " must be a number");
        } else if (found != expected) {
            // If the entry at position 5 says stageID: 6, the message is "stageID 5: stageID is 6,
            // expected 5 here". The number only guards the order; the entry is still read as row
            // 5.
            report(value->line, what + ": " + std::string(field) + " is " + std::to_string(found) +
                                    ", expected " + std::to_string(expected) + " here");
        }
    }

    // A misspelt field name would otherwise only show as a missing text.
    void rejectUnknown(const YamlNode& entry, std::initializer_list<std::string_view> known,
                       const std::string& what) {
        if (!entry.isMap())
            return;
        for (const auto& [key, value] : entry.entries) {
            // A key that is not a scalar gets an empty name, which matches no known field, so it
            // is reported too.
            const std::string name = key.isScalar() ? key.text : std::string();
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                report(key.line, (what.empty() ? "" : what + ": ") + "unknown field " + name);
            }
        }
    }

    // A root of the wrong kind is reported; the readers then see an empty mapping.
    const YamlNode& mappingRoot(std::string_view contents) {
        if (root_.isMap())
            return root_;
        // After this the readers also report each required field as missing, because the empty
        // mapping counts as a present entry. A file that could not be parsed stays at its one
        // problem.
        report(lineOf(root_), "expected a mapping with " + std::string(contents));
        return emptyMap();
    }

  private:
    // Static, so the pointers that entries() hands out to it do not depend on any one TextFile.
    static inline const YamlNode kNull{};
    static const YamlNode& emptyMap() {
        static const YamlNode map = [] {
            YamlNode node;
            node.kind = YamlNode::Kind::Map;
            return node;
        }();
        return map;
    }

    // Nothing written has no line of its own; such problems go to the top of the file.
    static int lineOf(const YamlNode& node) { return node.isNull() ? 1 : node.line; }

    std::string display_;
    std::vector<std::string>& problems_;
    YamlNode root_;
    bool unreadable_ = false;
};

ItemText readItem(TextFile& file, const YamlNode& entry, const std::string& what) {
    file.rejectUnknown(entry, {"Name", "Intro"}, what);
    // A braced list is evaluated from left to right, so problems are listed in field order.
    return {file.text(entry, "Name", what), file.text(entry, "Intro", what)};
}

std::vector<ItemText> readItems(TextFile& file, const YamlNode& parent, std::string_view key,
                                std::size_t count, const std::string& singular) {
    std::vector<ItemText> items;
    const auto entries = file.entries(parent, key, count, singular + "s");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // IDs count from 0 here, while entries() counts from 1: "entry 1 of tools" and "tool ID 0"
        // are the same row.
        items.push_back(readItem(file, *entries[i], singular + " ID " + std::to_string(i)));
    }
    return items;
}

}  // namespace

std::vector<ChapterText> readChapterTexts(std::vector<std::string>& problems) {
    TextFile file("chapters.yaml", problems);
    std::vector<ChapterText> chapters;
    const auto entries = file.entries(file.root(), "", CatalogueShape::kChapterCount, "chapters");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string what = "chapter " + std::to_string(number);
        const YamlNode& entry = *entries[i];
        file.expectNumber(entry, "chapter", number, what);
        file.rejectUnknown(entry, {"chapter", "chapterName", "presentation"}, what);
        // A missing entry still adds a row, with both texts empty, so later chapters keep their
        // positions.
        chapters.push_back(
            {file.text(entry, "chapterName", what), file.text(entry, "presentation", what)});
    }
    return chapters;
}

std::vector<StageText> readStageTexts(std::vector<std::string>& problems) {
    TextFile file("stages.yaml", problems);
    const YamlNode& root = file.mappingRoot("presentationIntro and stages");
    file.rejectUnknown(root, {"presentationIntro", "stages"}, "");
    // Read once for all presentation stages, so a missing intro is reported once and not for each
    // chapter.
    const std::string sharedIntro = file.text(root, "presentationIntro", "");
    std::vector<StageText> stages;
    const auto entries = file.entries(root, "stages", CatalogueShape::kStageCount, "stages");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int stageID = static_cast<int>(i);
        const std::string what = "stageID " + std::to_string(stageID);
        const YamlNode& entry = *entries[i];
        file.expectNumber(entry, "stageID", stageID, what);
        // Starts with the shared intro, which presentation stages keep: stageID 7 is one, as 7 % 4
        // = 3. Other stages overwrite it below, even with an empty text, so a missing stageIntro
        // never shows the shared one.
        StageText stage{file.text(entry, "chapterName", what), sharedIntro};
        if (!CatalogueShape::isPresentationStage(stageID)) {
            file.rejectUnknown(entry, {"stageID", "chapterName", "stageIntro"}, what);
            stage.stageIntro = file.text(entry, "stageIntro", what);
        } else if (const YamlNode* intro = entry.find("stageIntro")) {
            // rejectUnknown is not run in this branch, as it would report the same field a second
            // time.
            file.report(intro->line,
                        what + ": a presentation stage uses presentationIntro, not stageIntro");
        } else {
            file.rejectUnknown(entry, {"stageID", "chapterName"}, what);
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

CaseTexts readCaseTexts(int chapter, std::vector<std::string>& problems) {
    TextFile file("case" + std::to_string(chapter) + ".yaml", problems);
    const YamlNode& root = file.mappingRoot("questions and proofs");
    file.rejectUnknown(root, {"questions", "proofs"}, "");
    // chapter runs from 1 to 4, and at() throws std::out_of_range for anything else. Chapter 2
    // reads case2.yaml and expects 8 questions and 8 proofs.
    const auto rows = static_cast<std::size_t>(CatalogueShape::kCaseRows.at(chapter - 1));
    CaseTexts texts;
    const auto questions = file.entries(root, "questions", rows, "questions");
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string what = "question " + std::to_string(i + 1);
        const YamlNode& question = *questions[i];
        file.rejectUnknown(question, {"QuestText", "Answer_A", "Answer_B"}, what);
        texts.questions.push_back({file.text(question, "QuestText", what),
                                   file.text(question, "Answer_A", what),
                                   file.text(question, "Answer_B", what)});
    }
    const auto proofs = file.entries(root, "proofs", rows, "proofs");
    for (std::size_t i = 0; i < proofs.size(); ++i) {
        const std::string what = "proof " + std::to_string(i + 1);
        const YamlNode& proof = *proofs[i];
        file.rejectUnknown(proof, {"ClassName", "Name", "Intro"}, what);
        texts.proofs.push_back({file.text(proof, "ClassName", what), file.text(proof, "Name", what),
                                file.text(proof, "Intro", what)});
    }
    return texts;
}

std::vector<ItemText> readToolTexts(std::vector<std::string>& problems) {
    TextFile file("tools.yaml", problems);
    // The texts returned are copies, so they outlive the file object, which ends with this
    // function.
    return readItems(file, file.root(), "", CatalogueShape::kToolCount, "tool");
}

CardTexts readCardTexts(std::vector<std::string>& problems) {
    TextFile file("cards.yaml", problems);
    const YamlNode& root = file.mappingRoot("golden, medal and special");
    file.rejectUnknown(root, {"golden", "medal", "special"}, "");
    return {readItems(file, root, "golden", CatalogueShape::kGoldenCount, "golden card"),
            readItems(file, root, "medal", CatalogueShape::kMedalCount, "medal card"),
            readItems(file, root, "special", CatalogueShape::kSpecialCount, "special card")};
}

namespace {

std::array<CaseTexts, CatalogueShape::kChapterCount> readAllCaseTexts() {
    std::array<CaseTexts, CatalogueShape::kChapterCount> all;
    std::vector<std::string> problems;
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter)
        all[static_cast<std::size_t>(chapter - 1)] = readCaseTexts(chapter, problems);
    // One list serves all chapters, so their problems are logged together, in chapter order, once
    // the reading is done.
    logTextProblems(problems);
    return all;
}

// The only way to change the shared texts; code outside gets them as const through
// sharedCaseTexts().
std::array<CaseTexts, CatalogueShape::kChapterCount>& caseTexts() {
    static std::array<CaseTexts, CatalogueShape::kChapterCount> texts = readAllCaseTexts();
    return texts;
}

}  // namespace

// The array stays at its address when the texts are reread, but its contents are replaced, so a
// reference to a single question or proof must not be kept across rereadCaseTexts().
const std::array<CaseTexts, CatalogueShape::kChapterCount>& sharedCaseTexts() {
    return caseTexts();
}

// Changes the shared texts only. Tables already built from them keep the old ones until their own
// RereadTexts runs.
void rereadCaseTexts() {
    caseTexts() = readAllCaseTexts();
}

void logTextProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        engine::Log::error(problem);
}

// Reads every file afresh and drops the texts, so edited files can be checked while the built
// tables stay as they are. Nothing is logged here; an empty result means that no problem was
// found.
std::vector<std::string> validateCatalogueTexts() {
    std::vector<std::string> problems;
    readChapterTexts(problems);
    readStageTexts(problems);
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter) {
        readCaseTexts(chapter, problems);
    }
    readToolTexts(problems);
    readCardTexts(problems);
    return problems;
}

}  // namespace game
