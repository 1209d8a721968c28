/*
 * Finds the first node with a ReportController in a scanned layout and reads its questions and
 * cards into a ReportScreen. The controller's fields name two parent nodes by path; below()
 * follows each path, and readPieces() takes one piece from each child up to the count. Without a
 * controller the result keeps `found` false and both lists empty.
 */
#include "game/validate/ReportScreen.h"

#include <sstream>

namespace game {
namespace {

// A path as the report's fields write it, relative to the report's node: "./AnswerPanel/X".
const engine::ScannedNode* below(const engine::ScannedNode& from, const std::string& path) {
    // "./AnswerPanel/X" splits into ".", "AnswerPanel" and "X", so the walk goes two levels down.
    // A name with no matching child makes `node` null, which ends the loop.
    const engine::ScannedNode* node = &from;
    std::istringstream parts(path);
    for (std::string part; node && std::getline(parts, part, '/');) {
        if (part.empty() || part == ".")
            continue;
        const engine::ScannedNode* child = nullptr;
        for (const engine::ScannedNode& candidate : node->children) {
            if (candidate.name == part && !child)
                child = &candidate;
        }
        node = child;
    }
    return node;
}

std::vector<ReportPiece> readPieces(const engine::ScannedNode& report,
                                    const engine::ScannedComponent& controller, const char* root,
                                    const char* type, const char* number, int count,
                                    const std::string& fallback) {
    std::vector<ReportPiece> pieces;
    const engine::Value* path = controller.field(root);
    const engine::ScannedNode* parent =
        path && path->kind == engine::Value::Kind::String ? below(report, path->text) : nullptr;
    if (!parent)
        return pieces;
    for (const engine::ScannedNode& child : parent->children) {
        if (static_cast<int>(pieces.size()) == count)
            break;
        // A piece's place in the list is its question number, so a child without a written number
        // still takes a place, with `fallback` as its `where`.
        const engine::ScannedComponent* c = child.component(type);
        const engine::Value* v = c ? c->field(number) : nullptr;
        const bool written = v && v->kind == engine::Value::Kind::Int;
        pieces.push_back(
            {written ? static_cast<int>(v->integer) : 0, written ? v->where() : fallback});
    }
    return pieces;
}

}  // namespace

ReportScreen readReportScreen(const engine::ScannedLayout& layout, int count) {
    ReportScreen screen;
    layout.forEachNode([&](const engine::ScannedNode& n) {
        const engine::ScannedComponent* controller = n.component("ReportController");
        if (screen.found || !controller)
            return;
        screen.found = true;
        screen.where = layout.file + ":0";
        // The first field with a line replaces the ":0" place, and later ones leave it alone. This
        // comes before the pieces are read, as they fall back on it.
        for (const auto& [name, value] : controller->fields) {
            if (value.line > 0 && screen.where == layout.file + ":0")
                screen.where = value.where();
        }
        screen.questions = readPieces(n, *controller, "QuestTextRoot", "ReportQuest", "answearNum",
                                      count, screen.where);
        screen.cards = readPieces(n, *controller, "ReportRoot", "ReportContent", "contentNum",
                                  count, screen.where);
    });
    return screen;
}

}  // namespace game
