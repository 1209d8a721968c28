/*
 * Keeps one table of cards for the whole program, built the first time one of the arrays is asked
 * for. The names and descriptions come from readCardTexts, while IDs and the price are filled in
 * here, so the text file cannot change them. Problems in the file are logged and leave blank
 * texts, and the table still has its full number of rows. The label, path and size functions
 * depend only on their arguments and do not touch the table.
 */
#include "game/data/CardController.h"

#include <vector>

#include "game/data/CatalogueTexts.h"

namespace game {
namespace {

// Every card costs 8 coins; the price is the change it makes to the balance.
constexpr int32_t kBuyPrice = -8;

// The ID is the row's position. texts must hold at least Count entries; readCardTexts keeps to
// that even for a short file by filling up with empty texts.
template <typename Card, std::size_t Count>
std::array<Card, Count> buildCards(const std::vector<ItemText>& texts) {
    std::array<Card, Count> cards;
    for (std::size_t id = 0; id < Count; ++id) {
        cards[id] = Card{static_cast<int32_t>(id), texts[id].Name, texts[id].Intro, kBuyPrice};
    }
    return cards;
}

struct Cards {
    std::array<GoldenCard, CatalogueShape::kGoldenCount> golden;
    std::array<MedalCard, CatalogueShape::kMedalCount> medal;
    std::array<SpecialCard, CatalogueShape::kSpecialCount> special;
};

Cards buildAllCards() {
    std::vector<std::string> problems;
    const CardTexts texts = readCardTexts(problems);
    logTextProblems(problems);
    return Cards{buildCards<GoldenCard, CatalogueShape::kGoldenCount>(texts.golden),
                 buildCards<MedalCard, CatalogueShape::kMedalCount>(texts.medal),
                 buildCards<SpecialCard, CatalogueShape::kSpecialCount>(texts.special)};
}

Cards& cards() {
    static Cards built = buildAllCards();
    return built;
}

}  // namespace

void CardController::RereadTexts() {
    // The new table is complete before it is assigned. References to the arrays stay valid, but
    // views or pointers into a card's Name or Intro must not be kept across this call.
    cards() = buildAllCards();
}

const engine::ComponentType& CardController::Type() {
    static const engine::ComponentType type = engine::describe<CardController>("CardController");
    return type;
}
ENGINE_REGISTER_COMPONENT(CardController);

const std::array<GoldenCard, CatalogueShape::kGoldenCount>& CardController::GoldenArray() {
    return cards().golden;
}

const std::array<MedalCard, CatalogueShape::kMedalCount>& CardController::MedalArray() {
    return cards().medal;
}

const std::array<SpecialCard, CatalogueShape::kSpecialCount>& CardController::SpecialArray() {
    return cards().special;
}

std::string_view CardController::TypeLabel(IllustrationItemType type) {
    switch (type) {
        case IllustrationItemType::Golden:
            return "知識金卡";
        case IllustrationItemType::Medal:
            return "超級勳章";
        case IllustrationItemType::Special:
            return "特典圖卡";
    }
    return {};
}

std::string CardController::PicturePath(IllustrationItemType type, int ID) {
    // Medal ID 3 gives "Collect/Medal/M_4". ID is not checked against the number of cards.
    const std::string number = std::to_string(ID + 1);
    switch (type) {
        case IllustrationItemType::Golden:
            return "Collect/Gold/G_" + number;
        case IllustrationItemType::Medal:
            return "Collect/Medal/M_" + number;
        case IllustrationItemType::Special:
            return "Collect/Special/S_" + number;
    }
    return {};
}

CardDetailSize CardController::DetailSize(IllustrationItemType type) {
    return type == IllustrationItemType::Special ? CardDetailSize{1000, 750}
                                                 : CardDetailSize{560, 560};
}

}  // namespace game
