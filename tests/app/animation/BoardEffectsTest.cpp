/*
 * Checks the effects that AnimationManager plays over the board: score sparks, the rising score
 * number, the combo rating word and the fire trail with its projectile. Most effects are handed
 * the scene as parent and add their own nodes, so the tests count the scene's children to see them
 * appear and remove themselves; the rating word is returned, and the test adds it. Effects are
 * also called without their pictures or with a null parent, where nothing may be added. The sparks
 * share a random generator with other code, which makes the number of values they draw part of
 * their contract.
 */
#include <cmath>

#include "app/AnimationManager.h"
#include "app/animation/AnimationFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"

namespace {

AnimationManager* animations() { return AnimationManager::getInstance(); }

using BoardEffects = AnimationFixture;

const engine::Vec2 kFrom{200, 300};
const engine::Vec2 kTo{600, 1100};

TEST_F(BoardEffects, ScoreSparksScatterAroundTheStartAndAllLandWithinThreeQuarters) {
    writePicture("particle/lizi.png", 16, 16);
    animations()->ScoreCartoon(kFrom, kTo, 5, scene());
    ASSERT_EQ(scene()->getChildrenCount(), 5u);
    for (engine::Node* spark : scene()->getChildren()) {
        // The scatter is checked before any frame passes, while the sparks still stand where they
        // were created.
        EXPECT_LE(std::fabs(spark->getPosition().x - kFrom.x), 39.f);
        EXPECT_LE(std::fabs(spark->getPosition().y - kFrom.y), 39.f);
        EXPECT_LT(spark->getScale(), 0.8f);
    }
    // The sparks do not all land together before half a second; by 0.75 s the last one has removed
    // itself.
    stepSeconds(0.5);
    EXPECT_GT(scene()->getChildrenCount(), 0u);
    stepSeconds(0.25);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// The board's refill draws from the same generator, so a missing spark picture must not change
// how many values the sparks take.
TEST_F(BoardEffects, SparksDrawTheSameValuesWithoutTheirPicture) {
    engine::FileUtils::getInstance()->setSearchPaths({});  // res/ ships the spark: search nowhere
    animations()->ScoreCartoon(kFrom, kTo, 3, scene());
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Takes the value that follows the sparks' draws. Reseeding and skipping 3 sparks times 4
    // values must lead to the same one, the thirteenth. This holds only if the generator stood at
    // kSeed when the test began and nothing else drew from it.
    const long afterSparks = engine::Random48::next();
    engine::Random48::seed(kSeed);
    for (int i = 0; i < 3 * 4; ++i) engine::Random48::next();
    EXPECT_EQ(engine::Random48::next(), afterSparks);
    // Comes after the comparison, so whatever it draws cannot disturb it. The call only has to
    // return with a null parent.
    animations()->ScoreCartoon(kFrom, kTo, 2, nullptr);
}

TEST_F(BoardEffects, ScoreNumberRisesAboveTheBoardAndGoes) {
    animations()->showScoreNum(120, kFrom, kTo, scene());
    ASSERT_EQ(scene()->getChildrenCount(), 1u);
    auto* number = dynamic_cast<engine::Label*>(scene()->getChildren().front());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "120");
    EXPECT_EQ(number->getLocalZOrder(), 10);
    // Halfway through a flight of 0.5 s the number stands at the middle of the two points: (200 +
    // 600) / 2 = 400 and (300 + 1100) / 2 = 700. The extra frame below gives the removal time to
    // run after the arrival.
    stepSeconds(0.25);
    EXPECT_TRUE(near(number->getPosition(), engine::Vec2(400, 700), 0.5f));
    stepSeconds(0.25);
    step(1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    animations()->showScoreNum(5, kFrom, kTo, nullptr);
}

TEST_F(BoardEffects, RatingWordByComboLevel) {
    struct Case {
        int level;
        const char* picture;
    };
    // Level n takes picture n - 1, from level 2 up to 6; level 9 shows that higher levels keep the
    // fifth picture.
    const Case cases[] = {{2, "game/zhandoutanchuzi1.png"}, {3, "game/zhandoutanchuzi2.png"},
                          {4, "game/zhandoutanchuzi3.png"}, {5, "game/zhandoutanchuzi4.png"},
                          {6, "game/zhandoutanchuzi5.png"}, {9, "game/zhandoutanchuzi5.png"}};
    // This pass has to run before the frames are registered, since it expects null for a missing
    // picture. The checks for 1 and -3 run after it, so there null comes from the level and not
    // from an absent frame.
    for (const Case& c : cases) EXPECT_EQ(animations()->getPingJiCharactor(c.level), nullptr) << c.level;
    for (const Case& c : cases) addFrame(c.picture);
    for (const Case& c : cases) {
        engine::Sprite* word = animations()->getPingJiCharactor(c.level);
        ASSERT_NE(word, nullptr) << c.level;
        EXPECT_EQ(word->getPictureName(), c.picture);
    }
    EXPECT_EQ(animations()->getPingJiCharactor(1), nullptr);
    EXPECT_EQ(animations()->getPingJiCharactor(-3), nullptr);
}

TEST_F(BoardEffects, RatingWordSwellsFadesAndLeavesAfterOnePointTwoSeconds) {
    addFrame("game/zhandoutanchuzi1.png");
    engine::Sprite* word = animations()->getPingJiCharactor(2);
    ASSERT_NE(word, nullptr);
    // The word arrives with its actions already attached: the test starts none, yet the word
    // changes as soon as it is in the scene and frames pass.
    EXPECT_FLOAT_EQ(word->getScale(), 1.6f);
    EXPECT_EQ(word->getOpacity(), 0);
    scene()->addChild(word, 10000);
    step(7);  // 0.117 s, nearly at the peak of the swell and the first fade
    EXPECT_GT(word->getScale(), 1.85f);
    EXPECT_GT(word->getOpacity(), 65);
    EXPECT_LE(word->getOpacity(), 79);
    // Frame 37, about 0.62 s: the word is fully opaque and has settled at 1.3, below the 1.6 it
    // started with.
    step(30);
    EXPECT_EQ(word->getOpacity(), 255);
    EXPECT_FLOAT_EQ(word->getScale(), 1.3f);
    // 1.2 s is 72 frames. After 7 + 30 this runs 34 more, to frame 71, where the word must still
    // be there; the next frame removes it.
    step(72 - 7 - 30 - 1);
    EXPECT_EQ(word->getParent(), scene());
    step(1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(BoardEffects, FireTrailAndProjectileFlyAfterTheirDelay) {
    // This file shadows the shipped trail and sets a particle life of 0.2 s, which bounds how long
    // the trail can linger after the flight.
    writeResource("particle/starMove.plist", R"({"duration": -1, "life": 0.2, "emissionRate": 30})");
    addFrame("particle/dandao.png", 20, 60);
    const engine::Vec2 from(100, 100);
    const engine::Vec2 to(100, 600);
    animations()->showStepFireLizi(from, to, scene(), 0.5f, 1.0f);
    ASSERT_EQ(scene()->getChildrenCount(), 2u);
    engine::ParticleSystemQuad* trail = nullptr;
    engine::Sprite* projectile = nullptr;
    // The two children are told apart by type, so the test does not depend on the order in which
    // they were added.
    for (engine::Node* child : scene()->getChildren()) {
        if (auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(child)) trail = particles;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) projectile = sprite;
    }
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(trail->getLocalZOrder(), 0);
    EXPECT_EQ(trail->getOpacity(), 0);
    EXPECT_TRUE(trail->isAutoRemoveOnFinish());
    EXPECT_EQ(trail->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(projectile->getLocalZOrder(), 3);
    EXPECT_TRUE(near(projectile->getAnchorPoint(), engine::Vec2(0.5f, 1.0f), 1e-6f));
    // Straight up: 90 degrees as the artwork's 3.14 gives it, turned back by 270.
    EXPECT_NEAR(projectile->getRotation(), -(90 * 3.14159265 / 3.14) - 270, 1e-3);
    // The delay of 0.5 s is over and the flight begins: the projectile is opaque but its scale is
    // still near zero.
    stepSeconds(0.5);
    EXPECT_TRUE(near(projectile->getPosition(), from));
    EXPECT_EQ(projectile->getOpacity(), 255);
    EXPECT_NEAR(projectile->getScale(), 0.f, 0.02f);
    // At 1.0 s half of the 1 s flight is done, so the trail is halfway between y 100 and 600, at
    // 350.
    stepSeconds(0.5);
    EXPECT_TRUE(near(trail->getPosition(), engine::Vec2(100, 350), 1.f));
    stepSeconds(0.5);
    ASSERT_EQ(scene()->getChildrenCount(), 1u);  // the projectile is gone, the trail lingers
    EXPECT_EQ(scene()->getChildren().front(), trail);
    // At 1.8 s, 0.3 s after the flight, the last particles have outlived their 0.2 s and the trail
    // has removed itself.
    stepSeconds(0.3);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(BoardEffects, FireTrailWithoutItsPicturesAddsNothing) {
    // res/ ships the trail and the projectile; only the test's own empty folder is searched.
    engine::FileUtils::getInstance()->setSearchPaths({writableDir()});
    animations()->showStepFireLizi(kFrom, kTo, scene(), 0.5f, 1.0f);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    animations()->showStepFireLizi(kFrom, kTo, nullptr, 0.5f, 1.0f);
}

}  // namespace
