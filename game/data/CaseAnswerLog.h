#pragma once

#include <string>

namespace game {

// The stage's transcript as the notebook sees it. The stage screen's transcript recorder
// implements it; a question of the notebook reaches it by kind
// (world.findComponent<CaseAnswerLog>()) to write down the answer the player confirmed.
class CaseAnswerLog {
  public:
    virtual ~CaseAnswerLog() = default;
    virtual void recordAnswer(const std::string& question, const std::string& answer) = 0;
};

}  // namespace game
