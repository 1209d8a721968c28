#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Evidence.h"

namespace game {

// Holder of the note questions of the four cases. The tables are built together on first
// use, their texts from content/text/case1.yaml .. case4.yaml. As a screen component it does
// nothing of its own.
class EvidenceController : public engine::Component {
    ENGINE_COMPONENT(EvidenceController)

  public:
    // Its text file was edited while the game runs: the table is built again in place.
    static void RereadTexts();
    static const std::vector<Evidence>& Case001();
    static const std::vector<Evidence>& Case002();
    static const std::vector<Evidence>& Case003();
    static const std::vector<Evidence>& Case004();
    // The table of chapter 1..4; empty for any other chapter, so callers do nothing for it.
    static std::span<const Evidence> CaseFor(int chapter);

    // Picture of option `letter` ("A" or "B") of note noteNum: "Evidence/E_ch1_5_A".
    static std::string PicturePath(int chapter, int noteNum, std::string_view letter);
};

}  // namespace game
