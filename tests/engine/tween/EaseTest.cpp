/*
 * Checks the engine's easing curves against a table that pairs each Ease value with a plain
 * double-precision function. The table is walked three times: once calling evaluateEase directly,
 * once with times outside 0 to 1, and once through a World whose node is moved frame by frame, so
 * an error in a curve can be told from one in the tween's clock. A last test leaves the ease unset
 * and pins what a move and a punch then use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// The curves written out once more, in closed form and in double precision, so the engine's
// own formulation is checked against an independent one.
constexpr double kPiD = std::numbers::pi;

double outBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d)
        return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct ClosedForm {
    Ease ease;
    double (*curve)(double);
};

const std::vector<ClosedForm>& closedForms() {
    // Static storage lets the lambdas below read these without a capture, and only captureless
    // lambdas convert to the plain function pointer in ClosedForm.
    static const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    static const double c4 = 2 * kPiD / 3, c5 = 2 * kPiD / 4.5;
    static const std::vector<ClosedForm> forms = {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InQuad, [](double t) { return t * t; }},
        {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad,
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {Ease::InCubic, [](double t) { return t * t * t; }},
        {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InOutCubic,
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {Ease::InSine, [](double t) { return 1 - std::cos(t * kPiD / 2); }},
        {Ease::OutSine, [](double t) { return std::sin(t * kPiD / 2); }},
        {Ease::InOutSine, [](double t) { return -(std::cos(kPiD * t) - 1) / 2; }},
        {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo,
         [](double t) {
             // Without this case t = 0 would give 2^-10 / 2, about 0.0005, far outside the 2e-5
             // allowed below.
             if (t == 0 || t == 1)
                 return t;
             return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
         }},
        {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc,
         [](double t) {
             return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         }},
        {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
        {Ease::OutBack,
         [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {Ease::InOutBack,
         [](double t) {
             return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InElastic,
         [](double t) {
             // The formula alone gives about -0.0005 at t = 0, where the sine is 0.5 and its
             // factor is -2^-10.
             if (t == 0 || t == 1)
                 return t;
             return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
         }},
        {Ease::OutElastic,
         [](double t) {
             if (t == 0 || t == 1)
                 return t;
             return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
         }},
        {Ease::InOutElastic,
         [](double t) {
             if (t == 0 || t == 1)
                 return t;
             // c5 is 80 degrees in radians, so at t = 0.5 the sine is taken at -1.125 * 80 = -90
             // degrees; wave is then -1 and both branches below give 0.5.
             const double wave = std::sin((20 * t - 11.125) * c5);
             return t < 0.5 ? -(std::pow(2, 20 * t - 10) * wave) / 2
                            : (std::pow(2, -20 * t + 10) * wave) / 2 + 1;
         }},
        {Ease::InBounce, [](double t) { return 1 - outBounce(1 - t); }},
        {Ease::OutBounce, outBounce},
        {Ease::InOutBounce,
         [](double t) {
             // Each half runs the bounce at double speed and half height. At t = 0.25,
             // outBounce(0.5) is 0.765625, so the result is (1 - 0.765625) / 2 = 0.1171875.
             return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
         }},
    };
    return forms;
}

TEST(Ease, EveryCurveMatchesItsClosedForm) {
    // If kEaseCount grows without a new row in the table, the test stops here instead of leaving a
    // curve unchecked.
    ASSERT_EQ(closedForms().size(), static_cast<std::size_t>(kEaseCount));
    // Both ends, the middle where the in-out curves switch branch, and at least one time in each
    // of the four bounce arcs; 0.97 falls in the last arc, which begins near 0.909.
    const double samples[] = {0, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97, 1};
    for (const ClosedForm& form : closedForms()) {
        SCOPED_TRACE(std::string(easeName(form.ease)));
        for (double t : samples) {
            EXPECT_NEAR(evaluateEase(form.ease, static_cast<float>(t)), form.curve(t), 2e-5)
                << "at t = " << t;
        }
    }
}

TEST(Ease, TimeOutsideTheTweenIsClamped) {
    for (const ClosedForm& form : closedForms()) {
        SCOPED_TRACE(std::string(easeName(form.ease)));
        EXPECT_EQ(evaluateEase(form.ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(form.ease, 1.5f), 1.0f);
        // NaN counts as the start, so a bad time does not spread into the value a tween writes.
        EXPECT_EQ(evaluateEase(form.ease, std::nanf("")), 0.0f);
    }
}

// The curves as a node sees them: a 1 s move from 0 to 1000 along x, sampled each eighth of
// a second (an exact binary step, so the sample times are exact too).
TEST(Ease, TweenedValuesFollowTheCurveFrameByFrame) {
    constexpr float kDistance = 1000;
    constexpr int kSteps = 8;
    for (const ClosedForm& form : closedForms()) {
        SCOPED_TRACE(std::string(easeName(form.ease)));
        World world;
        Node* node = world.createNode("Box");
        tweens(world).moveLocalX(node, kDistance, 1.0f).ease(form.ease);
        for (int k = 1; k <= kSteps; ++k) {
            world.step(1.0f / kSteps);
            const double t = static_cast<double>(k) / kSteps;
            EXPECT_NEAR(node->localPosition().x, kDistance * form.curve(t), 0.05) << "at t = " << t;
        }
    }
}

TEST(Ease, TheDefaultIsOutQuadExceptForPunchAndShake) {
    World world;
    Node* moved = world.createNode("Moved");
    tweens(world).moveLocalX(moved, 100, 1.0f);
    world.step(0.5f);
    EXPECT_NEAR(moved->localPosition().x, 75.0f, 1e-3);  // 1 - (1 - 0.5)^2

    Node* punched = world.createNode("Punched");
    // Under OutQuad a time of 1/3 would be eased to 1 - (2/3)^2 = 5/9, past the single peak, and
    // the scale would read less than 2. Reaching 2 here shows that the default was not applied.
    tweens(world).punchScale(punched, Vec3{1, 1, 0}, 1.0f).vibrato(1);
    world.step(1.0f / 3);  // the full punch is reached a third of the way through
    EXPECT_NEAR(punched->localScale().x, 2.0f, 1e-3);
}

}  // namespace
}  // namespace engine
