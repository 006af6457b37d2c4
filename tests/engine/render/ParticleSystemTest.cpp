/*
 * Steps particle systems through frames of 1/60 s and checks on which frame emission ends and on
 * which the node leaves the scene. Tests that look at the parent after removal hold their own
 * reference through heldSystem and must release it at the end, while the last test takes no
 * reference of its own.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::ParticleSystemQuad;
using ParticleSystemTest = RenderTest;

// Kept alive by the test, so its parent can be checked after it removed itself.
ParticleSystemQuad* heldSystem(const char* file) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    // A failed create is passed on as null, for the caller's ASSERT_NE to report.
    if (system) system->retain();
    return system;
}

// starMove: 0.5 s of emission (30 frames), then 0.25 s of life (15 frames).
TEST_F(ParticleSystemTest, RemovesItselfOnceTheLastParticlesHaveDied) {
    ParticleSystemQuad* system = heldSystem("particle/starMove.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);

    // One frame short of the duration, so the single step after it pins the exact frame on which
    // emission ends.
    step(29);
    EXPECT_TRUE(system->isActive());
    step();
    EXPECT_FALSE(system->isActive()) << "emission ends at the duration";
    // Makes 44 of the 45 frames of duration plus life, so the node must still be a child.
    step(14);
    EXPECT_EQ(system->getParent(), scene);
    step();
    EXPECT_EQ(system->getParent(), nullptr) << "removed at duration + life";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    system->release();
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveItStaysAndTimeRunsOnlyOnStage) {
    ParticleSystemQuad* system = heldSystem("particle/starMove.plist");
    ASSERT_NE(system, nullptr);
    // More than three times the duration, so a system still active here shows that none of these
    // frames counted.
    step(100);
    EXPECT_TRUE(system->isActive()) << "off stage the clock does not run";
    scene->addChild(system);
    step(100);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->release();
}

TEST_F(ParticleSystemTest, AnEndlessSystemEndsOnlyWhenStopped) {
    ParticleSystemQuad* system = heldSystem("particle/forever.plist");
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // 600 frames are 10 s, during which nothing may end the system.
    step(600);
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    step(29);
    EXPECT_EQ(system->getParent(), scene);
    step();
    EXPECT_EQ(system->getParent(), nullptr) << "its 0.5 s of life after the stop";
    system->release();
}

TEST_F(ParticleSystemTest, RemovingTheLastReferenceFromItsOwnTimerIsSafe) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("particle/starMove.plist");
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // Runs past frame 45, where the system leaves the scene from within its own update with no
    // reference held by the test.
    step(60);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace rendertest
