#include <gtest/gtest.h>

#include <limits>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// A stepper of shares from 0 to 1 in tenths, shown as a percentage.
class Steppers : public UiFixture {
  protected:
    Steppers() {
        Node* ui = canvas("UI");
        Node* row = ui->addChild("Row");
        row->setActive(false);  // its fields are set before it is switched on, as a layout does
        minus = box(row, "Minus", {-300, 0})->addComponent<Button>();
        plus = box(row, "Plus", {300, 0})->addComponent<Button>();
        label = row->addChild("Value")->addComponent<Text>();
        stepper = row->addComponent<Stepper>();
        stepper->decrease = minus;
        stepper->increase = plus;
        stepper->label = label;
        stepper->shownScale = 100;
        stepper->suffix = "%";
        stepper->setValueWithoutNotify(0.8f);
        stepper->valueChanged.subscribe([this](float v) { changes.push_back(v); });
        row->setActive(true);
        frame();
    }

    Button* minus = nullptr;
    Button* plus = nullptr;
    Text* label = nullptr;
    Stepper* stepper = nullptr;
    std::vector<float> changes;
};

TEST_F(Steppers, TheButtonsStepWithinTheRangeAndSwitchOffAtItsEnds) {
    EXPECT_EQ(label->text(), "80%");
    tap(plus->node());
    tap(plus->node());
    EXPECT_EQ(label->text(), "100%");
    EXPECT_FALSE(plus->isInteractable());
    tap(plus->node());  // refused: nothing changes
    EXPECT_EQ(changes, (std::vector<float>{0.9f, 1.0f}));
    for (int i = 0; i < 10; ++i)
        tap(minus->node());
    EXPECT_EQ(stepper->value, 0);
    EXPECT_EQ(label->text(), "0%");
    EXPECT_FALSE(minus->isInteractable());
    EXPECT_TRUE(plus->isInteractable());
}

struct Wanted {
    float value;
    float kept;
};

class SteppersSetTo : public Steppers, public ::testing::WithParamInterface<Wanted> {};

// Values from outside are kept in the range and on its steps; tenths added up in binary land
// on the tenth shown.
TEST_P(SteppersSetTo, KeepTheRangeAndTheSteps) {
    EXPECT_TRUE(stepper->setValue(GetParam().value));
    EXPECT_FLOAT_EQ(stepper->value, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Values, SteppersSetTo,
                         ::testing::Values(Wanted{7, 1}, Wanted{-2, 0}, Wanted{0.34f, 0.3f},
                                           Wanted{0.1f + 0.1f + 0.1f, 0.3f}, Wanted{0.96f, 1}));

TEST_F(Steppers, NotANumberChangesNothingAndTheSameValueTellsNobody) {
    EXPECT_FALSE(stepper->setValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(stepper->setValue(0.8f));
    EXPECT_FLOAT_EQ(stepper->value, 0.8f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace engine::test
