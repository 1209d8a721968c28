#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// One item of the report's review: whether evidence item i of the chapter was established.
// It shows the result of its question ("report00" + (i + 1)) and stores it as the item's
// proof status, the one the evidence book reads.
class ReportPresentation : public engine::Component {
    ENGINE_COMPONENT(ReportPresentation)

  public:
    engine::Handle<engine::Node> SuccessPanel;
    engine::Handle<engine::Node> FailPanel;
    engine::Handle<engine::Image> Image_Item;
    engine::Handle<engine::Text> ProofText;
    engine::Handle<engine::Text> ProofClassText;
    engine::Handle<engine::Text> proofName;
    // The evidence item's picture, set by the review.
    std::string ItemSprite;
    int presentationNum = 0;

    // presentationNum: the item's index from 0.
    void checkReportState(int presentationNum);

  protected:
    void onCreate() override;
};

}  // namespace game
