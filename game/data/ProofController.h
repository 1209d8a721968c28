#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Proof.h"

namespace game {

// Holder of the evidence items of the four cases, built together on first use with their
// texts from content/text/case1.yaml .. case4.yaml. As a screen component it offers one
// layout action, "GetAllProofs".
class ProofController : public engine::Component {
    ENGINE_COMPONENT(ProofController)

  public:
    // Its text file was edited while the game runs: the table is built again in place.
    static void RereadTexts();
    static const std::vector<Proof>& Case001();
    static const std::vector<Proof>& Case002();
    static const std::vector<Proof>& Case003();
    static const std::vector<Proof>& Case004();
    // The table of chapter 1..4; empty for any other chapter.
    static std::span<const Proof> CaseFor(int chapter);

    // Marks every evidence item of one chapter as established. Unlike every other chapter
    // argument of the game it is 0-based: 0 is chapter 1. Any index outside 0..3 does nothing.
    static void GetAllProofs(int chapter);

    // Picture of the item, the same file as the correct option of its note question:
    // "Evidence/E_ch1_5_A" for row 0 of chapter 1.
    static std::string PicturePath(int chapter, const Proof& proof);

  private:
    void getAllProofsAction(int chapter) { GetAllProofs(chapter); }
};

}  // namespace game
