/*
 * Plays frame animations on a sprite and reads, step by step, which picture it shows. The fixture
 * loads a sprite sheet, puts one sprite on the scene and keeps three frames whose order matches
 * the number that line() turns into a name. The tests start an Animate, advance the frame clock
 * with step() and compare names. The last test covers the cache that holds animations by name
 * instead.
 */
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrame;

class AnimateTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The sheet has to be loaded first, since the frames below and the sprite itself are
        // looked up by name.
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
        for (int i = 0; i < 3; ++i)
            lineFrames.push_back(frames()->getSpriteFrameByName("game/cube200_line_" + std::to_string(i) + ".png"));
        sprite = Sprite::createWithSpriteFrameName("game/gezibg.png");
        scene->addChild(sprite);
    }

    // The picture after each of `count` frames.
    std::vector<std::string> picturesOver(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            step();
            shown.push_back(sprite->getPictureName());
        }
        return shown;
    }

    static std::string line(int i) { return "game/cube200_line_" + std::to_string(i) + ".png"; }

    std::vector<SpriteFrame*> lineFrames;
    Sprite* sprite = nullptr;
};

// Frame i shows from i x delay on: with 0.1 s per frame and 1/60 s frames, every 6th frame.
TEST_F(AnimateTest, ShowsEachFrameAtItsTimeOnTheVirtualClock) {
    Animation* animation = Animation::createWithSpriteFrames(lineFrames, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(sprite->getPictureName(), "game/gezibg.png") << "nothing happens inside runAction";

    const std::vector<std::string> shown = picturesOver(19);
    for (int f = 0; f < 19; ++f) {
        // shown[f] belongs to frame f + 1: f = 4 is 5/60 s, still below 0.1 s, so picture 0, while
        // f = 5 is 6/60 s and already picture 1. Frame 19 lies past the end and keeps picture 2,
        // as no restore was asked for.
        const int expected = f + 1 < 6 ? 0 : f + 1 < 12 ? 1 : 2;
        EXPECT_EQ(shown[f], line(expected)) << "after frame " << f + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "done after 18 frames";
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 18));
}

TEST_F(AnimateTest, LoopsRepeatTheFramesAndTheOriginalComesBackWhenAsked) {
    Animation* animation = Animation::createWithSpriteFrames(lineFrames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);

    const std::vector<std::string> shown = picturesOver(36);
    // Pairs of one-based frame and expected picture. One loop takes 18 frames, so frame 18 is back
    // at picture 0, and frame 35 is the last before the original returns at 36.
    const int checkpoints[][2] = {{1, 0}, {6, 1}, {12, 2}, {18, 0}, {24, 1}, {30, 2}, {35, 2}};
    for (const auto& [frame, index] : checkpoints) EXPECT_EQ(shown[frame - 1], line(index)) << "frame " << frame;
    EXPECT_EQ(shown[35], "game/gezibg.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(32, 32));
}

TEST_F(AnimateTest, StoppingEarlyRestoresTooAndOtherTargetsAreLeftAlone) {
    Animation* animation = Animation::createWithSpriteFrames({lineFrames[0], nullptr, lineFrames[1]}, 0.1f);
    ASSERT_EQ(animation->getFrames().size(), 2u) << "null frames are left out";
    animation->retain();  // used again after the pool drained
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // 7/60 s is past the first 0.1 s delay, and with the null left out the second entry is
    // lineFrames[1].
    step(7);
    EXPECT_EQ(sprite->getPictureName(), line(1));
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getPictureName(), "game/gezibg.png");

    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(animation));
    // Two frames of 0.1 s end after 12 steps, so 20 are enough for the action to finish on a plain
    // node.
    step(20);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    animation->release();
}

TEST_F(AnimateTest, TheCacheKeepsAnimationsByName) {
    auto* cache = engine::AnimationCache::getInstance();
    Animation* first = Animation::createWithSpriteFrames(lineFrames, 0.1f);
    Animation* second = Animation::createWithSpriteFrames(lineFrames, 0.2f);
    cache->addAnimation(first, "line");
    cache->addAnimation(second, "line");
    step();  // the pool lets go of both; the cache keeps the second
    ASSERT_EQ(cache->getAnimation("line"), second);
    EXPECT_FLOAT_EQ(cache->getAnimation("line")->getDelayPerUnit(), 0.2f);
    cache->removeAnimation("line");
    EXPECT_EQ(cache->getAnimation("line"), nullptr);
}

}  // namespace
}  // namespace rendertest
