/*
 * Steps punches and shakes frame by frame in a small World and checks the path they trace. A
 * helper records the position after each frame until the tween ends, so the last sample is the
 * resting place; the shake tests build on it with a seeded world, which makes two runs comparable
 * value by value. The form of a punch is also examined directly, by sampling punchShape finely and
 * counting where it turns. The last test reads the log for settings that a tween refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/PunchTrack.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

// Positions of a node, one a frame, until its tween ends.
std::vector<Vec3> sampleUntilEnd(World& world, const Tween& tween, Node& node) {
    std::vector<Vec3> samples;
    // The guard stops after 10000 frames, so a tween that never ended would show up as a wrong
    // path and not as a hang.
    for (int guard = 0; guard < 10000 && tween.active(); ++guard) {
        world.step(kDt);
        samples.push_back(node.localPosition());
    }
    return samples;
}

float distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// --- punch ------------------------------------------------------------------------------

TEST(Punch, KicksOutAndSettlesBackOnTheStart) {
    World world;
    Node* counter = world.createNode("nowCoins");
    counter->setLocalScale({1, 1, 1});
    const Tween t =
        tweens(world).punchScale(counter, Vec3{0.35f, 0.35f, 0}, 0.5f).vibrato(1).elasticity(1);
    float largest = 1;
    float smallest = 1;
    while (t.active()) {
        world.step(kDt);
        largest = std::max(largest, counter->localScale().x);
        smallest = std::min(smallest, counter->localScale().x);
    }
    // 0.5 s is 30 frames and the peak lies a third of the way in, at frame 10, so a sample lands
    // on 1 + 0.35.
    EXPECT_NEAR(largest, 1.35f, 0.01f);
    EXPECT_LT(smallest, 1.0f) << "with elasticity 1 it swings past the start";
    EXPECT_EQ(counter->localScale(), (Vec3{1, 1, 1}));
}

TEST(Punch, VibratoCountsTheSwingsAndElasticityHowFarPastTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 0.5f}, Case{10, 1}, Case{8, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        std::vector<float> shape;
        for (int i = 0; i <= 2000; ++i)
            shape.push_back(punchShape(static_cast<float>(i) / 2000, c.vibrato, c.elasticity));
        int turns = 0;
        float deepest = 0;
        for (std::size_t i = 1; i + 1 < shape.size(); ++i) {
            // The test is strict on the left but not on the right, so a flat top counts once: in
            // 0.9, 1, 1, 0.9 only the first 1 is a peak.
            const bool peak = shape[i] > shape[i - 1] && shape[i] >= shape[i + 1];
            const bool trough = shape[i] < shape[i - 1] && shape[i] <= shape[i + 1];
            turns += (peak || trough) ? 1 : 0;
            deepest = std::min(deepest, shape[i]);
        }
        EXPECT_EQ(turns, c.vibrato + 1);
        EXPECT_NEAR(*std::max_element(shape.begin(), shape.end()), 1.0f, 1e-3);
        // The first swing back is the deepest; without elasticity it stops at the start.
        if (c.vibrato > 0) {
            // Vibrato 4 with elasticity 0.5 gives -0.5 * 4 / 5 = -0.4; vibrato 1 with elasticity 1
            // gives -0.5.
            const float firstBack =
                -c.elasticity * static_cast<float>(c.vibrato) / static_cast<float>(c.vibrato + 1);
            EXPECT_NEAR(deepest, firstBack, 1e-3);
        }
        EXPECT_EQ(shape.front(), 0.0f);
        EXPECT_EQ(shape.back(), 0.0f);
    }
}

TEST(Punch, PositionPunchMovesTheLocalPosition) {
    World world;
    Node* icon = world.createNode("Icon");
    icon->setLocalPosition({5, 5, 0});
    const Tween t = tweens(world).punchPosition(icon, Vec3{0, 40, 0}, 0.6f).vibrato(4);
    const std::vector<Vec3> path = sampleUntilEnd(world, t, *icon);
    const auto highest =
        std::max_element(path.begin(), path.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
    EXPECT_NEAR(highest->y, 45, 0.5f);
    EXPECT_EQ(path.back(), (Vec3{5, 5, 0}));
}

// --- shake ------------------------------------------------------------------------------

std::vector<Vec3> shakeWithSeed(std::uint64_t seed, bool fadeOut, float randomness = 90,
                                bool snapping = false) {
    World world;
    // The seed has to be set before the shake is made and stepped, so that its random draws follow
    // from the seed alone.
    world.random().reseed(seed);
    Node* background = world.createNode("image_Background");
    // A start between whole pixels lets the snapping test tell an exact return from a rounded one.
    background->setLocalPosition({10.25f, -3.5f, 0});
    const Tween t = tweens(world)
                        .shakePosition(background, 30.0f, 1.0f)
                        .vibrato(10)
                        .randomness(randomness)
                        .snapping(snapping)
                        .fadeOut(fadeOut);
    return sampleUntilEnd(world, t, *background);
}

TEST(Shake, TheSameSeedShakesTheSameWay) {
    const std::vector<Vec3> first = shakeWithSeed(7, true);
    EXPECT_EQ(first, shakeWithSeed(7, true));
    EXPECT_NE(first, shakeWithSeed(8, true));
}

TEST(Shake, EndsWhereItBeganAndFadesOut) {
    const Vec3 start{10.25f, -3.5f, 0};
    const std::vector<Vec3> path = shakeWithSeed(7, true);
    ASSERT_EQ(path.size(), 60u);
    EXPECT_EQ(path.back(), start);
    auto widest = [&](std::size_t from, std::size_t to) {
        float most = 0;
        for (std::size_t i = from; i < to; ++i)
            most = std::max(most, distance(path[i], start));
        return most;
    };
    EXPECT_LE(widest(0, 60), 30.01f);
    EXPECT_GT(widest(0, 15), 20.0f);
    EXPECT_LT(widest(45, 60), 10.0f) << "the last quarter shakes a third as hard at most";
}

TEST(Shake, WithoutFadeOutEveryShakeIsFullStrength) {
    const Vec3 start{10.25f, -3.5f, 0};
    const std::vector<Vec3> path = shakeWithSeed(7, false);
    EXPECT_EQ(path.back(), start);
    float lateWidest = 0;
    // Frames 54 to 59 are left out, because the shake has to be back at the start by the last of
    // them.
    for (std::size_t i = 40; i < 54; ++i)
        lateWidest = std::max(lateWidest, distance(path[i], start));
    EXPECT_GT(lateWidest, 25.0f);
}

TEST(Shake, NoRandomnessShakesBackAndForthOnOneLine) {
    const Vec3 start{10.25f, -3.5f, 0};
    const std::vector<Vec3> path = shakeWithSeed(3, false, 0);
    const Vec3 first = path[2] - start;
    for (const Vec3& p : path) {
        const Vec3 offset = p - start;
        // This is the cross product of the two offsets, which is 0 when they lie on one line,
        // whether on the same side of the start or on opposite sides. For two offsets of the full
        // 30 units the limit of 45 allows an angle of about 2.9 degrees.
        EXPECT_NEAR(first.x * offset.y - first.y * offset.x, 0, 0.05f * 30 * 30);
    }
}

TEST(Shake, SnappingKeepsWholePixels) {
    const std::vector<Vec3> path = shakeWithSeed(5, true, 90, true);
    // The last sample is skipped, as it is the unrounded start at 10.25, -3.5.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_EQ(path[i].x, std::round(path[i].x));
        EXPECT_EQ(path[i].y, std::round(path[i].y));
    }
    EXPECT_EQ(path.back(), (Vec3{10.25f, -3.5f, 0})) << "the end is the exact start";
}

TEST(PunchAndShake, TakeNoFromValueAndOtherTweensTakeNoVibrato) {
    Log::setStderrEnabled(false);
    // Clearing first means that a message found below was logged by this test.
    Log::clear();
    World world;
    Node* node = world.createNode("Box");
    tweens(world).punchScale(node, Vec3{1, 1, 1}, 1).from(2);
    EXPECT_TRUE(Log::contains("a punch starts where its target is"));
    // A from-value that was accepted would show at once, so a scale still at 1 proves that it was
    // refused.
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    tweens(world).moveLocalX(node, 1, 1).vibrato(3);
    EXPECT_TRUE(Log::contains("are for punches and shakes"));
    Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace engine
