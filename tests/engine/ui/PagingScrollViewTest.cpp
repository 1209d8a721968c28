/*
 * Drives a horizontal pager of four pages through the pointer system and checks which page it
 * settles on, where the content comes to rest and which page changes it reports. The fixture
 * builds the view, lays it out and only then subscribes, so `reported` holds just what a test
 * causes. Swipes are queued pointer events with stepped frames between them, while goToPage covers
 * the sliding and the immediate move. At rest, the content's x is minus the page index times the
 * page width, and the position checks lean on that.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PagingScrollView.h"

namespace engine::test {
namespace {

constexpr float kPageWidth = 600;

class Paging : public UiFixture {
  protected:
    Paging() {
        viewNode = box(canvas("UI"), "AnswerScrollView", {}, {kPageWidth, 800});
        view = viewNode->addComponent<PagingScrollView>();
        content = viewNode->addChild("Content");
        // box gives each card its default 200 x 100, so the page width of 600 that the tests see
        // comes from the view's layout.
        for (int i = 0; i < 4; ++i)
            box(content, "Card" + std::to_string(i));
        // The component was added before Content and its cards existed, so the layout is asked for
        // again once they are there.
        view->relayout();
        view->pageChanged.subscribe([this](int page) { reported.push_back(page); });
    }

    float contentX() const { return content->anchoredPosition().x; }
    // Where a page's centre is on screen, relative to the viewport's centre.
    float pageOffset(int index) const {
        return PointerSystem::centreOf(*view->page(index)).x - PointerSystem::centreOf(*viewNode).x;
    }

    // The pointer jumps by dx in one move and then rests for framesHeld frames; that rest alone
    // makes the same distance a slow drag or a flick. The last frame lets the view handle the
    // release.
    void swipe(float dx, int framesHeld) {
        const Vec2 from = PointerSystem::centreOf(*viewNode);
        press(from);
        frame();
        moveTo(from + Vec2{dx, 0});
        frames(framesHeld);
        release(from + Vec2{dx, 0});
        frame();
    }

    Node* viewNode = nullptr;
    PagingScrollView* view = nullptr;
    Node* content = nullptr;
    std::vector<int> reported;
};

TEST_F(Paging, PagesSitSideBySideOneViewportWide) {
    ASSERT_EQ(view->pageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(pageOffset(i), kPageWidth * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(view->page(i)->size().x, kPageWidth);
    }
    EXPECT_EQ(view->currentPage(), 0);
}

TEST_F(Paging, GoToPageSlidesAndSnapsOrJumpsAtOnce) {
    view->goToPage(2);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(reported, std::vector<int>{2});
    frame();
    // One frame in, the page number is already 2 but the content is still strictly between 0 and
    // -1200.
    EXPECT_GT(contentX(), -2 * kPageWidth);
    EXPECT_LT(contentX(), 0);
    // The cast drops the fraction of a frame, so one more is added: a duration of 0.25 s would
    // need about 15 frames and gets one to spare.
    frames(static_cast<int>(view->snapDuration() / kDt) + 1);
    EXPECT_FLOAT_EQ(contentX(), -2 * kPageWidth);
    EXPECT_FALSE(view->isMoving());

    // No frame is stepped after these calls, so the content must have moved within the call
    // itself.
    view->goToPage(9, false);
    EXPECT_EQ(view->currentPage(), 3) << "clamped to the last page";
    EXPECT_FLOAT_EQ(contentX(), -3 * kPageWidth);
    view->goToPage(-1, false);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(reported, (std::vector<int>{2, 3, 0}));
}

TEST_F(Paging, SnappingRunsOnUnscaledTime) {
    world.setTimeScale(0);
    view->goToPage(1);
    frames(static_cast<int>(view->snapDuration() / kDt) + 1);
    EXPECT_FLOAT_EQ(contentX(), -kPageWidth);
}

TEST_F(Paging, TurningTheViewOffAndOnLaysOutThePagesThatAreThereNow) {
    view->goToPage(3, false);
    viewNode->setActive(false);
    // Both changes happen while the view is off. Card0 and Card3 remain, so Card3 moves from index
    // 3 to index 1 and that new index is reported.
    content->child(1)->setActive(false);
    content->child(2)->destroy();
    frame();
    viewNode->setActive(true);
    ASSERT_EQ(view->pageCount(), 2);
    EXPECT_EQ(view->page(1)->name(), "Card3");
    EXPECT_EQ(view->currentPage(), 1) << "the page it was on is gone; it rests on the last";
    EXPECT_FLOAT_EQ(pageOffset(1), 0) << "the page in view sits in the viewport";
    EXPECT_EQ(reported, (std::vector<int>{3, 1}));
}

struct SwipeCase {
    const char* name;
    float dx;
    int framesHeld;
    int expectedPage;
};

class Swipes : public Paging, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, ReleaseSnapsToOnePage) {
    const SwipeCase c = GetParam();
    // Page 1 has a neighbour on both sides, so a drag in either direction has somewhere to go. A
    // negative dx leads to the next page.
    view->goToPage(1, false);
    reported.clear();
    swipe(c.dx, c.framesHeld);
    EXPECT_EQ(view->currentPage(), c.expectedPage);
    frames(30);
    EXPECT_FLOAT_EQ(contentX(), -kPageWidth * static_cast<float>(c.expectedPage));
}

// 60 frames held is a second: no flick. Two frames is one.
INSTANTIATE_TEST_SUITE_P(Drags, Swipes,
                         ::testing::Values(SwipeCase{"slow short drag back", -100, 60, 1},
                                           SwipeCase{"slow drag past the distance", -200, 60, 2},
                                           SwipeCase{"slow drag the other way", 200, 60, 0},
                                           SwipeCase{"flick", -60, 2, 2},
                                           SwipeCase{"past half a page", -400, 60, 2},
                                           SwipeCase{"too small to be a drag", -10, 2, 1}),
                         [](const auto& param) {
                             std::string n = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the spaces of the readable names are replaced.
                             for (char& ch : n)
                                 ch = ch == ' ' ? '_' : ch;
                             return n;
                         });

TEST_F(Paging, ContentDoesNotDragPastTheEnds) {
    // The first page has nothing to its left, so a drag of 500 to the right must leave the content
    // at 0.
    swipe(500, 60);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FLOAT_EQ(contentX(), 0);
}

}  // namespace
}  // namespace engine::test
