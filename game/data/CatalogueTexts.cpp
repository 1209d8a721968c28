#include "game/data/CatalogueTexts.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// One YAML file of content/text/, with the problems found in it.
class TextFile {
  public:
    TextFile(const std::string& name, std::vector<std::string>& problems)
        : display_("content/text/" + name), problems_(problems) {
        const std::string path = (engine::contentRoot() / "text" / name).string();
        try {
            root_ = YAML::LoadFile(path);
        } catch (const YAML::BadFile&) {
            report(YAML::Mark::null_mark(), "cannot read the file");
            unreadable_ = true;
        } catch (const YAML::Exception& e) {
            report(e.mark, e.msg);
            unreadable_ = true;
        }
    }

    const YAML::Node& root() const { return root_; }

    // Once the file could not be read, that one problem says it all.
    void report(const YAML::Mark& at, const std::string& message) {
        if (unreadable_)
            return;
        const int line = at.line < 0 ? 1 : at.line + 1;
        problems_.push_back(display_ + ":" + std::to_string(line) + ": " + message);
    }

    // Exactly `count` entries of the sequence; those that are absent or not mappings come
    // back as null nodes, already reported.
    std::vector<YAML::Node> entries(const YAML::Node& parent, std::string_view key,
                                    std::size_t count, std::string_view plural) {
        std::vector<YAML::Node> result(count);
        const YAML::Node sequence = key.empty() ? parent : parent[std::string(key)];
        if (!sequence || !sequence.IsSequence()) {
            const YAML::Mark at = sequence ? sequence.Mark() : markOf(parent);
            report(at,
                   "expected a sequence of " + std::to_string(count) + " " + std::string(plural));
            return result;
        }
        if (sequence.size() != count) {
            report(sequence.Mark(), "expected " + std::to_string(count) + " " +
                                        std::string(plural) + ", found " +
                                        std::to_string(sequence.size()));
        }
        for (std::size_t i = 0; i < std::min(count, sequence.size()); ++i) {
            const YAML::Node entry = sequence[i];
            if (entry.IsMap()) {
                result[i] = entry;
            } else {
                report(entry.Mark(), "entry " + std::to_string(i + 1) + " of " +
                                         std::string(plural) + " must be a mapping");
            }
        }
        return result;
    }

    // The text under `field`; empty (and reported) when it is absent or not a text. An
    // entry that is itself missing was reported already.
    std::string text(const YAML::Node& entry, std::string_view field, const std::string& what) {
        if (!entry.IsMap())
            return {};
        const YAML::Node value = entry[std::string(field)];
        const std::string where = what.empty() ? "" : what + ": ";
        if (!value) {
            report(entry.Mark(), where + "missing " + std::string(field));
        } else if (!value.IsScalar() && !value.IsNull()) {
            report(value.Mark(), where + std::string(field) + " must be a text");
        } else if (value.IsNull() || value.Scalar().empty()) {
            report(value.Mark(), where + std::string(field) + " is empty");
        } else {
            return value.Scalar();
        }
        return {};
    }

    // Checks a numbering field (chapter: 2, stageID: 5) against the entry's position.
    void expectNumber(const YAML::Node& entry, std::string_view field, int expected,
                      const std::string& what) {
        if (!entry.IsMap())
            return;
        const YAML::Node value = entry[std::string(field)];
        if (!value) {
            report(entry.Mark(), what + ": missing " + std::string(field));
            return;
        }
        int found = 0;
        if (!value.IsScalar() || !YAML::convert<int>::decode(value, found)) {
            report(value.Mark(), what + ": " + std::string(field) + " must be a number");
        } else if (found != expected) {
            report(value.Mark(), what + ": " + std::string(field) + " is " + std::to_string(found) +
                                     ", expected " + std::to_string(expected) + " here");
        }
    }

    // A misspelt field name would otherwise only show as a missing text.
    void rejectUnknown(const YAML::Node& entry, std::initializer_list<std::string_view> known,
                       const std::string& what) {
        if (!entry.IsMap())
            return;
        for (const auto& item : entry) {
            const std::string name = item.first.Scalar();
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                report(item.first.Mark(),
                       (what.empty() ? "" : what + ": ") + "unknown field " + name);
            }
        }
    }

    // A root of the wrong kind is reported; the readers then see an empty mapping.
    YAML::Node mappingRoot(std::string_view contents) {
        if (root_.IsMap())
            return root_;
        report(markOf(root_), "expected a mapping with " + std::string(contents));
        return YAML::Node(YAML::NodeType::Map);
    }

  private:
    static YAML::Mark markOf(const YAML::Node& node) {
        return node.IsNull() ? YAML::Mark::null_mark() : node.Mark();
    }

    std::string display_;
    std::vector<std::string>& problems_;
    YAML::Node root_;
    bool unreadable_ = false;
};

ItemText readItem(TextFile& file, const YAML::Node& entry, const std::string& what) {
    file.rejectUnknown(entry, {"Name", "Intro"}, what);
    return {file.text(entry, "Name", what), file.text(entry, "Intro", what)};
}

std::vector<ItemText> readItems(TextFile& file, const YAML::Node& parent, std::string_view key,
                                std::size_t count, const std::string& singular) {
    std::vector<ItemText> items;
    const std::vector<YAML::Node> entries = file.entries(parent, key, count, singular + "s");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        items.push_back(readItem(file, entries[i], singular + " ID " + std::to_string(i)));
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
        file.expectNumber(entries[i], "chapter", number, what);
        file.rejectUnknown(entries[i], {"chapter", "chapterName", "presentation"}, what);
        chapters.push_back({file.text(entries[i], "chapterName", what),
                            file.text(entries[i], "presentation", what)});
    }
    return chapters;
}

std::vector<StageText> readStageTexts(std::vector<std::string>& problems) {
    TextFile file("stages.yaml", problems);
    const YAML::Node root = file.mappingRoot("presentationIntro and stages");
    file.rejectUnknown(root, {"presentationIntro", "stages"}, "");
    const std::string sharedIntro = file.text(root, "presentationIntro", "");
    std::vector<StageText> stages;
    const auto entries = file.entries(root, "stages", CatalogueShape::kStageCount, "stages");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int stageID = static_cast<int>(i);
        const std::string what = "stageID " + std::to_string(stageID);
        const YAML::Node& entry = entries[i];
        file.expectNumber(entry, "stageID", stageID, what);
        StageText stage{file.text(entry, "chapterName", what), sharedIntro};
        if (!CatalogueShape::isPresentationStage(stageID)) {
            file.rejectUnknown(entry, {"stageID", "chapterName", "stageIntro"}, what);
            stage.stageIntro = file.text(entry, "stageIntro", what);
        } else if (entry.IsMap() && entry["stageIntro"]) {
            file.report(entry["stageIntro"].Mark(),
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
    const YAML::Node root = file.mappingRoot("questions and proofs");
    file.rejectUnknown(root, {"questions", "proofs"}, "");
    const auto rows = static_cast<std::size_t>(CatalogueShape::kCaseRows.at(chapter - 1));
    CaseTexts texts;
    const auto questions = file.entries(root, "questions", rows, "questions");
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string what = "question " + std::to_string(i + 1);
        file.rejectUnknown(questions[i], {"QuestText", "Answer_A", "Answer_B"}, what);
        texts.questions.push_back({file.text(questions[i], "QuestText", what),
                                   file.text(questions[i], "Answer_A", what),
                                   file.text(questions[i], "Answer_B", what)});
    }
    const auto proofs = file.entries(root, "proofs", rows, "proofs");
    for (std::size_t i = 0; i < proofs.size(); ++i) {
        const std::string what = "proof " + std::to_string(i + 1);
        file.rejectUnknown(proofs[i], {"ClassName", "Name", "Intro"}, what);
        texts.proofs.push_back({file.text(proofs[i], "ClassName", what),
                                file.text(proofs[i], "Name", what),
                                file.text(proofs[i], "Intro", what)});
    }
    return texts;
}

std::vector<ItemText> readToolTexts(std::vector<std::string>& problems) {
    TextFile file("tools.yaml", problems);
    return readItems(file, file.root(), "", CatalogueShape::kToolCount, "tool");
}

CardTexts readCardTexts(std::vector<std::string>& problems) {
    TextFile file("cards.yaml", problems);
    const YAML::Node root = file.mappingRoot("golden, medal and special");
    file.rejectUnknown(root, {"golden", "medal", "special"}, "");
    return {readItems(file, root, "golden", CatalogueShape::kGoldenCount, "golden card"),
            readItems(file, root, "medal", CatalogueShape::kMedalCount, "medal card"),
            readItems(file, root, "special", CatalogueShape::kSpecialCount, "special card")};
}

const std::array<CaseTexts, CatalogueShape::kChapterCount>& sharedCaseTexts() {
    static const auto texts = [] {
        std::array<CaseTexts, CatalogueShape::kChapterCount> all;
        std::vector<std::string> problems;
        for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter) {
            all[static_cast<std::size_t>(chapter - 1)] = readCaseTexts(chapter, problems);
        }
        logTextProblems(problems);
        return all;
    }();
    return texts;
}

void logTextProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        engine::Log::error(problem);
}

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
