#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"

namespace game {

// The cards conversations award, GetCard(kind, number): the kind is 0 (golden), 1 (medal) or
// 2 (special), the number a card of that kind in the catalogue, both written as literals.
void checkCardAwards(const dialogue::DialogueDatabase& db, std::vector<std::string>& out);

}  // namespace game
