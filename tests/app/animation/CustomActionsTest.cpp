/*
 * Checks the path actions for ovals, curves and rectangles, and the star colour table, against
 * positions worked out by hand. Each path test puts a bare node into the scene, runs one action on
 * it and compares the position at frames where the geometry gives a simple point. Ovals are
 * measured from their centre, while the curve and the rectangles run from nodes placed at the
 * origin. The colour test and the flattened oval need no running action and call the code
 * directly.
 */
#include <cmath>

#include "app/OvalAction.h"
#include "app/ParaCurveAction.h"
#include "app/RectAction.h"
#include "app/StarParticleEffect.h"
#include "app/animation/AnimationFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

class CustomActions : public AnimationFixture {
protected:
    engine::Node* nodeAt(const engine::Vec2& position, int z = 0) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        scene()->addChild(node, z);
        return node;
    }
};

const engine::Vec2 kCentre{300, 400};

// A circle of radius 100 taking 1 s: after each quarter the node stands at the next point, drawn
// behind the base exactly while it is in the upper half.
TEST_F(CustomActions, OvalGoesOnceAroundFromTheLeftEndOverTheTop) {
    // The node is placed at the centre, but the path begins at the left end, so the action sets
    // the position itself and does not add to where the node was.
    engine::Node* node = nodeAt(kCentre);
    OvalAction* oval = OvalAction::actionWithDuration(1.f, _OvalConfig{kCentre, 100.f, 0.f});
    // The base is 5 although the node was added at 0: the upper half gives 5 - 1 = 4 and the lower
    // half 5.
    oval->setDeltaZOrder(5);
    node->runAction(oval);
    // The right end lies on the border of the halves, so its z-order is not asked.
    constexpr int kOnTheBorder = -1000;
    struct Quarter {
        engine::Vec2 offset;
        int z;
    };
    const Quarter quarters[] = {{{0, 100}, 4}, {{100, 0}, kOnTheBorder}, {{0, -100}, 5}, {{-100, 0}, 5}};
    for (const Quarter& quarter : quarters) {
        // 15 frames are a quarter of a second and so a quarter of the way round: top, right,
        // bottom, and back to the left end.
        step(15);
        EXPECT_TRUE(near(node->getPosition(), kCentre + quarter.offset, 0.01f));
        if (quarter.z != kOnTheBorder) {
            EXPECT_EQ(node->getLocalZOrder(), quarter.z);
        }
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActions, OvalTurnedByAQuarterStandsUpright) {
    engine::Node* node = nodeAt(kCentre);
    // a = 100, c = 80: b = 60.
    OvalAction* oval = OvalAction::actionWithDuration(1.f, _OvalConfig{kCentre, 100.f, 80.f});
    // A quarter turn counterclockwise takes (x, y) to (-y, x). The unturned top (0, 60) becomes
    // (-60, 0), the right end (100, 0) becomes (0, 100), and the left end, where the loop closes,
    // becomes (0, -100).
    oval->setRotateAngleInRadians(static_cast<float>(M_PI / 2));
    node->runAction(oval);
    step(15);
    EXPECT_TRUE(near(node->getPosition(), kCentre + engine::Vec2(-60, 0), 0.01f));
    step(15);
    EXPECT_TRUE(near(node->getPosition(), kCentre + engine::Vec2(0, 100), 0.01f));  // the long axis is vertical
    step(30);
    EXPECT_TRUE(near(node->getPosition(), kCentre + engine::Vec2(0, -100), 0.01f));
}

TEST_F(CustomActions, OvalWithoutARealSemiAxisFlattensToALine) {
    // With a = 10 and c = 20 the square of b would be 100 - 400 = -300, whose root is NaN. The
    // expected path has b = 0, so a quarter of the way round the offset is (0, 0).
    OvalAction* oval = OvalAction::actionWithDuration(1.f, _OvalConfig{kCentre, 10.f, 20.f});
    const engine::Vec2 top = oval->pathOffset(0.25f);
    EXPECT_FALSE(std::isnan(top.y));
    EXPECT_TRUE(near(top, engine::Vec2(0, 0), 1e-4f));
}

TEST_F(CustomActions, OvalCloneKeepsTheTurnAndTheBase) {
    OvalAction* oval = OvalAction::actionWithDuration(1.f, _OvalConfig{kCentre, 100.f, 0.f});
    oval->setDeltaZOrder(7);
    oval->setRotateAngleInRadians(static_cast<float>(M_PI));
    engine::Node* node = nodeAt(kCentre);
    // The clone runs and the original does not, so the turn and the base can only come from what
    // was copied. A half turn takes the top (0, 100) to (0, -100).
    node->runAction(oval->clone());
    step(15);
    EXPECT_TRUE(near(node->getPosition(), kCentre + engine::Vec2(0, -100), 0.01f));
    // The base of 7 less 1: the half is chosen before the turn is applied, so the node counts as
    // upper although it stands below the centre.
    EXPECT_EQ(node->getLocalZOrder(), 6);  // still the upper half of the unturned path
}

// Control points (0, 0) and (75, 275): the middle of the cubic lies at (40.625, 103.125).
TEST_F(CustomActions, ParaCurveRisesBetweenItsEnds) {
    engine::Node* node = nodeAt(engine::Vec2(0, 0));
    node->runAction(ParaCurveAction::actionWithDuration(engine::Vec2(0, 0), engine::Vec2(100, 0), 1.f));
    // At half time a cubic weighs its four points 1, 3, 3, 1 over 8: x = (3 * 75 + 100) / 8 =
    // 40.625 and y = 3 * 275 / 8 = 103.125.
    step(30);
    EXPECT_TRUE(near(node->getPosition(), engine::Vec2(40.625f, 103.125f), 0.01f));
    step(30);
    EXPECT_TRUE(near(node->getPosition(), engine::Vec2(100, 0), 0.01f));
}

// 200 x 100 in 6 s: each vertical side takes 1 s and each horizontal side 2 s.
TEST_F(CustomActions, RectLoopsAtOneSpeedBothWays) {
    struct Loop {
        engine::Sequence* (*make)(float, const _RectConfig&);
        engine::Vec2 corners[4];
    };
    // The first loop starts upwards and goes round clockwise; the second starts downwards, then
    // turns left. Both close at the start, so the last corner is the origin.
    const Loop loops[] = {{&RectAction::actionWithDuration, {{0, 100}, {200, 100}, {200, 0}, {0, 0}}},
                          {&RectAction::actionWithDuration2, {{0, -100}, {-200, -100}, {-200, 0}, {0, 0}}}};
    for (const Loop& loop : loops) {
        engine::Node* node = nodeAt(engine::Vec2(0, 0));
        node->runAction(loop.make(6.f, _RectConfig{200, 100}));
        // The perimeter is 600 in 6 s, or 100 a second: 60 frames for a side of 100 and 120 for
        // one of 200.
        const int sideFrames[] = {60, 120, 60, 120};
        for (int side = 0; side < 4; ++side) {
            step(sideFrames[side]);
            EXPECT_TRUE(near(node->getPosition(), loop.corners[side], 0.01f)) << "side " << side;
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    // A rectangle without height yields no action at all, so a caller has to be ready for null.
    EXPECT_EQ(RectAction::actionWithDuration(6.f, _RectConfig{200, 0}), nullptr);
}

TEST(StarColours, ByKindAndTransparentWhiteOtherwise) {
    struct Case {
        int kind;
        engine::Color4F colour;
    };
    // Kinds 0 to 4 have opaque colours. A kind above or below them gives white with alpha 0, which
    // draws nothing under ordinary alpha blending.
    const Case cases[] = {{0, {132 / 255.f, 226 / 255.f, 111 / 255.f, 1}}, {1, {253 / 255.f, 80 / 255.f, 126 / 255.f, 1}},
                          {2, {253 / 255.f, 234 / 255.f, 84 / 255.f, 1}},  {3, {0.74f, 0.3f, 0.99f, 1}},
                          {4, {84 / 255.f, 203 / 255.f, 254 / 255.f, 1}},  {7, {1, 1, 1, 0}},
                          {-1, {1, 1, 1, 0}}};
    for (const Case& c : cases) {
        const engine::Color4F colour = getColor4F(c.kind);
        EXPECT_FLOAT_EQ(colour.r, c.colour.r) << c.kind;
        EXPECT_FLOAT_EQ(colour.g, c.colour.g) << c.kind;
        EXPECT_FLOAT_EQ(colour.b, c.colour.b) << c.kind;
        EXPECT_FLOAT_EQ(colour.a, c.colour.a) << c.kind;
    }
}

}  // namespace
