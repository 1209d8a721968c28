/*
 * Checks the arguments of every GetCard call found in the entry scripts and adds one message for
 * each faulty call. Each call passes through cardProblem, which tests argument count, literal
 * form, kind and number in that order and returns the first problem, or an empty string when there
 * is none.
 */
#include "game/validate/CardAwards.h"

#include <array>
#include <optional>

#include "game/data/CatalogueShape.h"
#include "game/validate/EntryPlace.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

struct CardKind {
    const char* name;
    int count;
};

// In the order of IllustrationItemType.
constexpr std::array<CardKind, 3> kKinds{{{"golden", CatalogueShape::kGoldenCount},
                                          {"medal", CatalogueShape::kMedalCount},
                                          {"special", CatalogueShape::kSpecialCount}}};

// Accepts a number only when std::stoi consumes its whole text: "12" gives 12, while "1.5" stops
// after one character of three and gives nothing. Text that is no number or does not fit an int
// makes stoi throw, which also gives nothing.
std::optional<int> wholeNumber(const ScriptLiteral& v) {
    if (v.kind != ScriptLiteral::Kind::Number)
        return std::nullopt;
    try {
        std::size_t used = 0;
        const int n = std::stoi(v.text, &used);
        return used == v.text.size() ? std::optional(n) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string cardProblem(const ScriptCall& call) {
    if (call.args.size() != 2)
        return "takes a card kind and a card number";
    const std::optional<int> kind = wholeNumber(call.args[0]);
    const std::optional<int> number = wholeNumber(call.args[1]);
    if (!kind || !number)
        return "the card kind and number must be whole numbers written out";
    // The kind must be proved in range here because it is the index into kKinds below; the order
    // of that table therefore defines which kind a number means.
    if (*kind < 0 || *kind >= static_cast<int>(kKinds.size()))
        return "there is no card kind " + std::to_string(*kind) + " (0 golden, 1 medal, 2 special)";
    const CardKind& k = kKinds[static_cast<std::size_t>(*kind)];
    // Card numbers count from zero, so a kind with 10 cards accepts 0 to 9.
    if (*number < 0 || *number >= k.count)
        return "there is no " + std::string(k.name) + " card " + std::to_string(*number) +
               " (they are 0 to " + std::to_string(k.count - 1) + ")";
    return {};
}

}  // namespace

void checkCardAwards(const dialogue::DialogueDatabase& db, std::vector<std::string>& out) {
    for (const dialogue::Conversation& c : db.conversations) {
        for (const dialogue::DialogueEntry& e : c.entries) {
            for (const ScriptCall& call : scriptNames(e.script).callsWithArgs) {
                if (call.name != "GetCard")
                    continue;
                if (std::string why = cardProblem(call); !why.empty())
                    out.push_back(entryPlace(c, e, e.scriptLine, "script") +
                                  "GetCard(...): " + why);
            }
        }
    }
}

}  // namespace game
