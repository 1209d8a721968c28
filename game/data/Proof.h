#pragma once

#include <cstdint>
#include <string>

namespace game {

// One evidence item of a case report: the correct answer of note question ProofID.
struct Proof {
    int32_t ID = 0;
    std::string ClassName;
    std::string Name;
    std::string Intro;
    // The correct option letter of note question ProofID.
    std::string Answer;
    // 1-based note number of the same chapter.
    int32_t ProofID = 0;
    // 0-based stage of the chapter whose notes ask question ProofID; filled in for chapter 1
    // only and read by nothing.
    int32_t StageID = 0;
};

}  // namespace game
