/*
 * Feeds the UI queued pointer, wheel, text and key events and checks what its components hear of
 * them. The tests queue input first and then call frame(), which is when the components hear of
 * it, so the assertions come after that call. Two boxes on one canvas write into one shared
 * journal, which therefore shows the order of events across both. The last test needs no canvas:
 * it hands a FlingScroll its moves and times directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/FlingScroll.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Any pointer number other than kMouse plays a finger here; a second finger is kFirstFinger + 1.
constexpr int kFirstFinger = PointerEvent::kMouse + 1;

// Takes the wheel and counts its steps.
class WheelCounter : public Component, public PointerWheelHandler {
    ENGINE_COMPONENT(WheelCounter)
  public:
    float steps = 0;
    // Turns are signed, so steps in opposite directions cancel out instead of adding up.
    void onWheel(float turned) override { steps += turned; }
};

// Defines what ENGINE_COMPONENT declares in the class. The static is built on the first call, and
// the returned reference stays valid after that.
const ComponentType& WheelCounter::Type() {
    static const ComponentType type = describe<WheelCounter>("WheelCounter");
    return type;
}

class FingersAndKeys : public UiFixture {
  protected:
    FingersAndKeys() {
        root = canvas("Canvas");
        left = box(root, "Left", {-300, 0});
        right = box(root, "Right", {300, 0});
        for (Node* n : {left, right})
            n->addComponent<PointerRecorder>()->journal = &journal;
    }

    void finger(PointerEvent::Type type, int pointer, const Node* on) {
        // The position is worked out when the event is queued, not when the frame handles it, so a
        // box moved in between would be missed.
        world.input().queuePointer({type, PointerSystem::centreOf(*on), pointer});
    }

    Node* root;
    Node* left;
    Node* right;
    std::vector<std::string> journal;
};

TEST_F(FingersAndKeys, ASecondFingerIsIgnoredUntilItLifts) {
    finger(PointerEvent::Type::Down, kFirstFinger, left);
    finger(PointerEvent::Type::Down, kFirstFinger + 1, right);
    frame();
    // The ignored finger lifts first, while the left box is still held. Neither its down nor its
    // up may reach the journal.
    finger(PointerEvent::Type::Up, kFirstFinger + 1, right);
    finger(PointerEvent::Type::Up, kFirstFinger, left);
    frame();
    // Once both are up, the next finger counts again, whatever its number.
    finger(PointerEvent::Type::Down, kFirstFinger + 1, right);
    // Down and up wait in the same frame and must still give a whole click, so queued events are
    // handled one by one, not merged into a last state.
    finger(PointerEvent::Type::Up, kFirstFinger + 1, right);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left click",
                                                 "Left exit", "Right enter", "Right down",
                                                 "Right up", "Right click", "Right exit"}))
        << "a lifted finger hovers over nothing";
}

TEST_F(FingersAndKeys, ACancelEndsAPressAndItsDragWithoutAClick) {
    finger(PointerEvent::Type::Down, kFirstFinger, left);
    frame();
    // The trip to the background comes while the finger is down. The box then hears an up and an
    // exit but no click, although the finger lifts over it.
    world.enterBackground();
    world.enterForeground();
    finger(PointerEvent::Type::Up, kFirstFinger, left);
    frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left exit"}));
}

TEST_F(FingersAndKeys, TheMouseHoversWithoutAPressAndButtonsShowIt) {
    auto* button = left->addComponent<Button>();
    world.input().queuePointer(
        {PointerEvent::Type::Move, PointerSystem::centreOf(*left), PointerEvent::kMouse});
    frame();
    EXPECT_TRUE(button->hovered());
    const DrawList hovered = DrawListBuilder().build(world);
    // Stops the test before hovered[0] would read from an empty list.
    ASSERT_FALSE(hovered.empty());
    EXPECT_EQ(hovered[0].image.color.r, button->hoverTint().r);
    world.input().queuePointer({PointerEvent::Type::Leave, {}, PointerEvent::kMouse});
    frame();
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(DrawListBuilder().build(world)[0].image.color.r, 1);
    // A finger over it is a tap, not a hover.
    finger(PointerEvent::Type::Move, kFirstFinger, left);
    finger(PointerEvent::Type::Down, kFirstFinger, left);
    frame();
    EXPECT_FALSE(button->hovered());
}

TEST_F(FingersAndKeys, TheWheelGoesToTheNearestHandlerUnderTheMouse) {
    // The counter sits on the canvas, the parent of both boxes, so a wheel turned over either box
    // has to climb to it: 2 - 0.5 = 1.5. The 7 must not be counted.
    auto* list = root->addComponent<WheelCounter>();
    world.input().queueWheel({PointerSystem::centreOf(*left), 2});
    world.input().queueWheel({PointerSystem::centreOf(*right), -0.5f});
    world.input().queueWheel({{-5000, -5000}, 7});  // over nothing
    frame();
    EXPECT_FLOAT_EQ(list->steps, 1.5f);
}

TEST_F(FingersAndKeys, InATextFieldBackspaceErasesAndReturnEndsTheEditInsteadOfTheirKeys) {
    Node* field = box(root, "Field", {0, 300});
    field->addComponent<Text>();
    auto* input = field->addComponent<TextInput>();
    // The tap gives the field the focus; the text and keys queued after it depend on that.
    tap(field);
    world.input().queueText("ab");
    frame();
    world.input().pressKey(Key::Backspace);
    frame();
    EXPECT_EQ(input->text(), "a");
    EXPECT_FALSE(world.input().backPressed()) << "an erase is not the back key";
    world.input().pressKey(Key::Return);
    frame();
    EXPECT_FALSE(world.input().keyPressed(Key::Return));
    EXPECT_EQ(pointers().focusedInput(), nullptr);
    world.input().pressKey(Key::Backspace);
    frame();
    EXPECT_TRUE(world.input().backPressed()) << "without a field it is the back key";
}

TEST(FlingScroll, AThrowGlidesOnSlowsAndStopsAndAHeldFingerThrowsNothing) {
    FlingScroll fling;
    for (int frame = 0; frame < 6; ++frame)
        fling.moved(20, frame / 60.0);
    fling.release(6 / 60.0);
    float glided = 0;
    float first = fling.glide(1.0f / 60);
    glided += first;
    float last = first;
    // The limit of 600 frames, ten seconds, makes a glide that never ends fail the test instead of
    // hanging it.
    for (int frame = 0; frame < 600 && fling.gliding(); ++frame)
        glided += last = fling.glide(1.0f / 60);
    EXPECT_GT(first, 0);
    EXPECT_FALSE(fling.gliding());
    EXPECT_LT(last, first);
    // 120 pixels in the last tenth of a second: 1200 px/s, gliding about 1200 × 0.325 on.
    EXPECT_NEAR(glided, 1200 * FlingScroll::kSlowing, 40);

    fling.grab();
    fling.moved(100, 0);
    fling.release(0.5);  // held still for longer than the throw's window
    EXPECT_FALSE(fling.gliding());
    int moves = 0;
    // Moved and released at the same moment, this is a throw again. The callback answers how far
    // the list went, and its 0 must end the glide after one call.
    fling.moved(-300, 1);
    fling.release(1);
    fling.glide(1.0f / 60, [&](float) {
        ++moves;
        return 0.0f;  // at the list's end
    });
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(fling.gliding()) << "a list at its end stops the glide";
}

}  // namespace
}  // namespace engine::test
