#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/data/CardRecords.h"
#include "game/data/CatalogueShape.h"
#include "game/data/IllustrationItemType.h"

namespace game {

// Width x height of a card's large picture in the card popups.
struct CardDetailSize {
    int width = 0;
    int height = 0;
};

// Holder of the 18 collectible cards, built on first use with their names and descriptions
// from content/text/cards.yaml, and of the presentation values every card view shares. As a
// screen component it does nothing of its own.
class CardController : public engine::Component {
    ENGINE_COMPONENT(CardController)

  public:
    // Its text file was edited while the game runs: the table is built again in place.
    static void RereadTexts();
    // Row = card ID.
    static const std::array<GoldenCard, CatalogueShape::kGoldenCount>& GoldenArray();
    static const std::array<MedalCard, CatalogueShape::kMedalCount>& MedalArray();
    static const std::array<SpecialCard, CatalogueShape::kSpecialCount>& SpecialArray();

    // "知識金卡", "超級勳章", "特典圖卡".
    static std::string_view TypeLabel(IllustrationItemType type);
    // Picture files count from 1: golden card 0 is "Collect/Gold/G_1".
    static std::string PicturePath(IllustrationItemType type, int ID);
    static CardDetailSize DetailSize(IllustrationItemType type);
};

}  // namespace game
