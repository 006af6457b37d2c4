/*
 * Runs the actions and armatures that AnimationManager builds and reads the node's state after a
 * counted number of frames. One step is 1/60 s, so 30 steps make half a second and the counts
 * follow from the durations passed in. Pictures reach the actions by two routes: sprite frames
 * registered by name in a shared cache, and image files written into the folder that is searched
 * first. Where a picture is expected it has to be registered or written before the action is
 * requested; where it is left out, the test pins down what its absence does.
 */
#include "app/AnimationManager.h"
#include "app/animation/AnimationFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Armature.h"
#include "engine/render/Sprite.h"

namespace {

AnimationManager* animations() { return AnimationManager::getInstance(); }

class AnimationActions : public AnimationFixture {
protected:
    // Registers its own frame first, because the sprite is created by looking that name up. The
    // sprite then shows "test/blank.png" until an animation replaces it, which lets a test tell
    // that no other picture was ever set.
    engine::Sprite* spriteOnStage() {
        addFrame("test/blank.png");
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("test/blank.png");
        scene()->addChild(sprite);
        return sprite;
    }
};

TEST_F(AnimationActions, BounceDipsSixAndEndsThreeLower) {
    engine::Node* node = engine::Node::create();
    node->setPosition(engine::Vec2(50, 500));
    scene()->addChild(node);
    node->runAction(animations()->getBounceAction());
    // Two frames in, the node must already be more than 4 below its start, which a plain slide
    // down to 497 could not reach. Six frames, 0.1 s, complete the action.
    step(2);
    EXPECT_LT(node->getPosition().y, 500 - 4.f);
    step(4);
    EXPECT_TRUE(near(node->getPosition(), engine::Vec2(50, 497), 1e-3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(FrameNumber, OnlyTheFirstNumberSlotIsFilled) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // "%s" and "%n" must come through untouched, so the pattern is text with one slot and not a
    // printf format. Without a slot it is returned as it is.
    const Case cases[] = {{"game/t%d.png", "game/t7.png"},
                          {"%s%d%n.png", "%s7%n.png"},
                          {"plain.png", "plain.png"},
                          {"a%d_%d.png", "a7_%d.png"}};
    for (const Case& c : cases) EXPECT_EQ(AnimationManager::fillFrameNumber(c.pattern, 7), c.filled);
}

// Four frames in 0.4 s: each shows for 0.1 s, the last stays at the end.
TEST_F(AnimationActions, SheetFramesPlayOnceInTurn) {
    for (int i = 0; i < 4; ++i) addFrame("game/t" + std::to_string(i) + ".png");
    engine::Sprite* sprite = spriteOnStage();
    sprite->runAction(animations()->getFrameActionWithParamFromLoadedPlist("game/t%d.png", 4, 0.4f));
    const char* shown[] = {"game/t0.png", "game/t1.png", "game/t2.png", "game/t3.png"};
    for (const char* name : shown) {
        // The checks fall on frames 1, 7, 13 and 19, one frame into each picture's six, so
        // rounding at a boundary cannot decide the result. The loop ends on frame 24, and the step
        // after it goes past the end of the action.
        step(1);
        EXPECT_EQ(sprite->getPictureName(), name);
        step(5);
    }
    step(1);
    EXPECT_EQ(sprite->getPictureName(), "game/t3.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationActions, ImageFilesPlayAsFrames) {
    // No sprite frame is registered under these names, so the pictures have to come from the
    // files. 0.2 s over two files gives six frames each: frame 1 shows the first, frame 7 the
    // second.
    for (int i = 0; i < 2; ++i) writePicture("anim/f" + std::to_string(i) + ".png", 30, 30);
    engine::Sprite* sprite = spriteOnStage();
    sprite->runAction(animations()->getFrameActionWithParam("anim/f%d.png", 2, 0.2f));
    step(1);
    EXPECT_EQ(sprite->getPictureName(), "anim/f0.png");
    step(6);
    EXPECT_EQ(sprite->getPictureName(), "anim/f1.png");
}

// A piece that waits for its animation keeps its timing whatever pictures the sheets hold.
TEST_F(AnimationActions, MissingFramesKeepTheWholeDuration) {
    addFrame("game/half0.png");
    struct Case {
        const char* pattern;
        int count;
    };
    // None of five, one of two and one of 100000 frames exist. The duration must not shrink to the
    // share of the frames found, which would be 0.25 s for one of two.
    const Case cases[] = {{"game/none%d.png", 5}, {"game/half%d.png", 2}, {"game/half%d.png", 100000}};
    for (const Case& c : cases) {
        engine::ActionInterval* action = animations()->getFrameActionWithParamFromLoadedPlist(c.pattern, c.count, 0.5f);
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.5f) << c.pattern << " " << c.count;
    }
    engine::Sprite* sprite = spriteOnStage();
    sprite->runAction(animations()->getFrameActionWithParam("anim/none%d.png", 3, 0.5f));
    // Frame 29 is the last one before 0.5 s and frame 30 reaches it, so the pair pins the end to a
    // single frame.
    step(29);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getPictureName(), "test/blank.png");
}

TEST_F(AnimationActions, BubbleBreathesBetweenTheTwoScales) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    node->runAction(animations()->getBubbleCartoon(0.5f, 1.0f, 1.1f));
    // The axes trade places every 0.5 s: wide at frame 30, tall at frame 60. The second round
    // shows that the action repeats, and it still counts as running after 2 s.
    for (int round = 0; round < 2; ++round) {
        step(30);
        EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-4f);
        EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4f);
        step(30);
        EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4f);
        EXPECT_NEAR(node->getScaleY(), 1.1f, 1e-4f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationActions, CountDownFlashesAfterItsDelayAndRemovesTheSprite) {
    engine::Sprite* sprite = spriteOnStage();
    animations()->setCountDownAction(sprite, 1.0f);
    step(1);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.8f);
    step(77);  // 1.3 s in: the fade-in is over
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_NEAR(sprite->getScale(), 1.0f, 1e-4f);
    EXPECT_EQ(sprite->getParent(), scene());
    // At 1.6 s the sprite has left the scene. The check goes through the scene because the sprite
    // may be freed once it is removed.
    stepSeconds(0.3);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    animations()->setCountDownAction(nullptr, 1.0f);
}

TEST_F(AnimationActions, CharactersComeFromTheirExportedFiles) {
    struct Character {
        engine::Armature* (AnimationManager::*make)(int);
        const char* file;
        const char* armature;
        bool shipped;  // res/ holds a stand-in of the file
    };
    const Character characters[] = {
        {&AnimationManager::getCatAnimation, "animation/cat/NewAnimation.ExportJson", "NewAnimation", true},
        {&AnimationManager::getCatCryAnimation, "animation/cryCat/maoku.ExportJson", "maoku", false},
        {&AnimationManager::getFriendFindAnimation, "animation/peng/NewAnimation_pengpengdui.ExportJson",
         "NewAnimation_pengpengdui", true}};
    for (const Character& c : characters) {
        // The first call comes before the test writes its own file, so it shows what the shipped
        // resources give alone. After the write all three must load, and the key under "armatures"
        // has to equal the expected name.
        EXPECT_EQ((animations()->*c.make)(0) != nullptr, c.shipped) << c.file;
        writeResource(c.file, std::string(R"({"armatures": {")") + c.armature +
                                  R"(": {"movements": [{"name": "idle", "duration": 0.5, "loop": true}]}}})");
        engine::Armature* armature = (animations()->*c.make)(3);
        ASSERT_NE(armature, nullptr) << c.file;
        EXPECT_EQ(armature->getArmatureName(), c.armature);
    }
}

}  // namespace
