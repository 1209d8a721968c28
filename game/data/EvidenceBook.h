#pragma once

namespace engine {
class Node;
}

namespace game {

// The evidence book of the stage select as the chapter's book button sees it. The book's
// controller implements it; the button reaches it by kind (world.findComponent<EvidenceBook>())
// and records the book's canvas as the screen's first close level, so the back key closes it.
class EvidenceBook {
  public:
    virtual ~EvidenceBook() = default;
    // Opens the book on the card view of chapter 1..4.
    virtual void ChapterProof(int chapter) = 0;
    virtual engine::Node* proofCanvas() const = 0;
};

}  // namespace game
