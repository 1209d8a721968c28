/*
 * Reduces scanned screen layouts to the facts the story checks ask about. stageScreens keeps a
 * layout only when its LoadButton gives chapter and stage as integers, then has readNotebook and
 * readTriggers fill in the notes and the started conversations. Missing notebooks, paths or sets
 * raise no error here: they come out as empty text, empty lists or null, which callers have to
 * test for. Each StageScreen holds pointers into both argument vectors, so those must outlive it
 * and stay unmodified.
 */
#include "game/validate/StageScreens.h"

#include <sstream>

namespace game {
namespace {

// A field of another kind counts as absent, so a chapter given as text yields null just as a
// missing one does.
const engine::Value* intField(const engine::ScannedComponent& c, const char* name) {
    const engine::Value* v = c.field(name);
    return v && v->kind == engine::Value::Kind::Int ? v : nullptr;
}

std::string textField(const engine::ScannedComponent* c, const char* name) {
    const engine::Value* v = c ? c->field(name) : nullptr;
    return v && v->kind == engine::Value::Kind::String ? v->text : std::string();
}

// "Canvas/Popup/Reward" gives "Reward"; a path without a slash comes back whole.
std::string lastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a node is written, as near as the scan knows: its first field that says.
std::string whereOf(const engine::ScannedNode& node, const std::string& file) {
    for (const engine::ScannedComponent& c : node.components) {
        for (const auto& [name, value] : c.fields) {
            if (value.line > 0)
                return value.where();
        }
    }
    return file + ":0";
}

void readNoteSet(const engine::ScannedNode* root, const std::string& file,
                 std::vector<NoteQuestion>& questions, std::vector<std::string>& notQuestions) {
    if (!root)
        return;
    for (const engine::ScannedNode& child : root->children) {
        const engine::ScannedComponent* question = child.component("QuestionController");
        if (!question) {
            notQuestions.push_back(whereOf(child, file) + ": '" + root->name + "/" + child.name +
                                   "'");
            continue;
        }
        const engine::Value* number = intField(*question, "quesNum");
        // A question without an integer quesNum is kept with number 0 and placed at its node, so
        // the set still has one entry per question in child order.
        questions.push_back({number ? static_cast<int>(number->integer) : 0,
                             number ? number->where() : whereOf(child, file)});
    }
}

void readNotebook(const engine::ScannedLayout& layout, StageScreen& screen) {
    const engine::ScannedComponent* notebook = layout.findComponent("NoteController");
    const char* roots[] = {"QuestionRoot", "QuestionRoot1"};
    for (std::size_t i = 0; i < screen.noteSets.size(); ++i) {
        const std::string path = textField(notebook, roots[i]);
        // Without a notebook, textField gives an empty path for both roots and the two sets stay
        // empty. A path that leads to no node has the same effect, since readNoteSet returns on
        // null.
        if (!path.empty())
            readNoteSet(nodeAt(layout, path), layout.file, screen.noteSets[i], screen.notQuestions);
    }
}

void readTriggers(const engine::ScannedLayout& layout, StageScreen& screen) {
    layout.forEachNode([&](const engine::ScannedNode& n) {
        for (const engine::ScannedComponent& c : n.components) {
            const engine::Value* conversation = c.field("conversation");
            if (c.type == "DialogueTrigger" && conversation &&
                conversation->kind == engine::Value::Kind::String && !conversation->text.empty())
                screen.started.push_back({conversation->text, conversation->where(), n.name,
                                          textField(&c, "trigger"),
                                          n.component("NoteController") != nullptr});
        }
    });
}

}  // namespace

const engine::ScannedNode* nodeAt(const engine::ScannedLayout& layout, const std::string& path) {
    const std::vector<engine::ScannedNode>* level = &layout.tops;
    const engine::ScannedNode* node = nullptr;
    std::istringstream parts(path);
    // Descends one level per part: "A/B" looks for A among the top nodes, then B among A's
    // children. The first sibling of a name is taken without going back, so a B under a second A
    // is not found. An empty path has no parts and gives null; a leading slash makes the first
    // part an empty name.
    for (std::string part; std::getline(parts, part, '/');) {
        node = nullptr;
        for (const engine::ScannedNode& candidate : *level) {
            if (candidate.name == part) {
                node = &candidate;
                break;
            }
        }
        if (!node)
            return nullptr;
        level = &node->children;
    }
    return node;
}

bool hasNodeNamed(const engine::ScannedLayout& layout, const std::string& name) {
    bool found = false;
    layout.forEachNode([&](const engine::ScannedNode& n) { found = found || n.name == name; });
    return found;
}

std::vector<StageScreen> stageScreens(const std::vector<engine::ScannedLayout>& layouts,
                                      const std::vector<dialogue::NamedConversationSet>& sets) {
    std::vector<StageScreen> screens;
    for (const engine::ScannedLayout& layout : layouts) {
        const engine::ScannedComponent* load = layout.findComponent("LoadButton");
        const engine::Value* chapter = load ? intField(*load, "chapter") : nullptr;
        const engine::Value* stage = load ? intField(*load, "stage") : nullptr;
        if (!chapter || !stage)
            continue;
        StageScreen screen;
        screen.layout = &layout;
        screen.chapter = static_cast<int>(chapter->integer);
        screen.stage = static_cast<int>(stage->integer);
        screen.where = chapter->where();
        readNotebook(layout, screen);
        readTriggers(layout, screen);
        screen.rewardPanel =
            lastSegment(textField(layout.findComponent("PopCanvasController"), "Panel_Reward"));
        // The loop runs on after a match: if several sets name this screen the last one is kept,
        // and with none set stays null.
        for (const dialogue::NamedConversationSet& named : sets) {
            if (named.screen == layout.name)
                screen.set = &named;
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

}  // namespace game
