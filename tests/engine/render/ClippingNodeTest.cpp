/*
 * Checks that a stencil, which is not added to the scene as a child, still enters and leaves the
 * stage with its clipping node, and that a replacement takes over that state.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::ClippingNode;
using engine::DrawNode;
using ClippingNodeTest = RenderTest;

TEST_F(ClippingNodeTest, TheStencilIsOnStageWithTheClippingNode) {
    DrawNode* cells = DrawNode::create();
    cells->drawSolidRect(engine::Vec2(-40, -40), engine::Vec2(40, 40), engine::Color4F(1, 1, 1, 1));
    ClippingNode* clipper = ClippingNode::create(cells);
    ASSERT_NE(clipper, nullptr);
    EXPECT_EQ(clipper->getStencil(), cells);
    EXPECT_EQ(clipper->getAlphaThreshold(), 1.f);
    EXPECT_FALSE(clipper->isInverted());

    clipper->retain();  // off stage across frames
    cells->retain();    // looked at after it was replaced
    int stencilTicks = 0;
    // An interval of 0 ticks once a frame, so the count tells in how many frames the stencil was
    // running.
    cells->schedule([&](float) { ++stencilTicks; }, 0.f, "tick");
    step(3);
    EXPECT_EQ(stencilTicks, 0);
    scene->addChild(clipper);
    EXPECT_TRUE(cells->isRunning());
    step(3);
    // Three frames off stage added nothing, three on stage add one tick each.
    EXPECT_EQ(stencilTicks, 3);

    DrawNode* other = DrawNode::create();
    clipper->setStencil(other);
    EXPECT_FALSE(cells->isRunning());
    EXPECT_TRUE(other->isRunning());
    clipper->removeFromParent();
    EXPECT_FALSE(other->isRunning());
    clipper->release();
    cells->release();
}

}  // namespace
}  // namespace rendertest
