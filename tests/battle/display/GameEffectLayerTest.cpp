/*
 * Checks how cleared cubes, special swaps, leftover moves and collectables become counts on the
 * display and pictures in flight. The effects layer and its display are built together on the
 * first call of effects(), so a test writes its level before that. Counts are checked right after
 * the call, while landings need stepSeconds to move the clock on.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/TargetTip.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/services/FileUtils.h"

namespace {

class GameEffectLayerTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Hears one post for each step fire that lands, which is how the step fire test sees
        // landings without looking at pictures.
        fires = new NoteCounter;
        NotificationCenterExtra::getInstance()->registeObserver(fires, ENGINE_CALLFUNCO_SELECTOR(NoteCounter::heard),
                                                                ObserverName::ONBOUNSFIREACHIVEVE, nullptr);
    }
    void TearDown() override {
        NotificationCenterExtra::getInstance()->removeObserver(fires, ObserverName::ONBOUNSFIREACHIVEVE);
        fires->release();
        DisplayFixture::TearDown();
    }

    // Builds the display and the layer on first use, so setLevel has to come before it. Later
    // calls return the same layer, even once it has been taken off the scene.
    GameEffectLayer* effects() {
        if (!effects_) {
            show();
            effects_ = GameEffectLayer::create();
            effects_->setMenuLayer(menu);
            engine::Director::getInstance()->getRunningScene()->addChild(effects_, 0, 6);
        }
        return effects_;
    }
    // The pictures flying with this tag.
    std::vector<std::string> flying(int tag) {
        // A flight carries its target id as its tag; children that are not sprites are left out
        // even when the tag matches.
        std::vector<std::string> names;
        for (engine::Node* child : effects()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->getTag() == tag)
                names.push_back(sprite->getPictureName());
        return names;
    }

    const engine::Vec2 kAt{300, 500};
    NoteCounter* fires = nullptr;

private:
    GameEffectLayer* effects_ = nullptr;
};

TEST_F(GameEffectLayerTest, AColourLevelCountsALineCubeByItsColourAndAnExTargetLevelByItsForm) {
    // The only target is the colour 201, with none for a form, so the line cube counts as a plain
    // 201: 5 - 1 = 4.
    setLevel(1, 20, "201;5", 100, 200, 300);
    effects()->showCubeMoveToMenu(201, DISMISS_LINE, GameEffectLayer::kCube, kAt);
    EXPECT_EQ(menu->getRemainingCount(201), 4);
    EXPECT_EQ(flying(201), std::vector<std::string>{"game/cube201_click_0.png"});
}

TEST_F(GameEffectLayerTest, AnExTargetLevelCountsSpecialsByTheirForm) {
    // Forms 1 and 2 are targets beside the colour 201. The column cube goes to form 1 (2 - 1 = 1)
    // and leaves 201 alone, the wrap cube goes to form 2 (1 - 1 = 0), and only the normal cube
    // lowers 201 (3 - 1 = 2).
    setLevel(1, 20, "1;2|2;1|201;3", 100, 200, 300);
    effects()->showCubeMoveToMenu(201, DISMISS_COLUMN, GameEffectLayer::kCube, kAt);
    effects()->showCubeMoveToMenu(203, DISMISS_WRAP, GameEffectLayer::kCube, kAt);
    effects()->showCubeMoveToMenu(201, DISMISS_NORMAL, GameEffectLayer::kCube, kAt);
    EXPECT_EQ(menu->getRemainingCount(1), 1);
    EXPECT_EQ(menu->getRemainingCount(2), 0);
    EXPECT_EQ(menu->getRemainingCount(201), 2);
    EXPECT_EQ(flying(1), std::vector<std::string>{"game/button_texiao_1.png"});
    EXPECT_EQ(flying(201), std::vector<std::string>{"game/cube201_click_0.png"});
}

// The count stays at 0 and only the required icons fly; each redraws its panel when it lands.
TEST_F(GameEffectLayerTest, OverClearingKeepsTheCountAtZeroAndFliesOnlyTheRequiredIcons) {
    setLevel(1, 20, "201;2", 100, 200, 300);
    for (int i = 0; i < 4; ++i) effects()->showCubeMoveToMenu(201, DISMISS_NORMAL, GameEffectLayer::kCube, kAt);
    EXPECT_EQ(menu->getRemainingCount(201), 0);
    EXPECT_EQ(flying(201).size(), 2u);
    // The tip's count is at 0 while both icons are still on their way.
    EXPECT_EQ(menu->getTargetMap().at(201)->getCount(), 0);
    stepSeconds(0.6);
    EXPECT_TRUE(flying(201).empty());
}

// Two swapped kinds and the target ids that must each drop by exactly one.
struct SwapCase {
    DISMISSINDEX a, b;
    std::vector<int> counted;
};

TEST_F(GameEffectLayerTest, SpecialSwapsCountTheirSwapTargets) {
    setLevel(1, 20, "4;9|5;9|6;9|7;9|8;9|9;9|10;9|11;9|12;9|13;9", 100, 200, 300);
    // Target 12 is counted by every swap of two specials here and by the super one with a normal
    // cube; a wrap with a normal cube counts nothing.
    const SwapCase cases[] = {
        {DISMISS_WRAP, DISMISS_LINE, {4, 9, 10, 12}},
        {DISMISS_SUPER, DISMISS_NORMAL, {11, 12}},
        {DISMISS_COLUMN, DISMISS_LINE, {5, 10, 12}},
        {DISMISS_SUPER, DISMISS_SUPER, {8, 11, 12}},
        {DISMISS_WRAP, DISMISS_WRAP, {9, 12, 13}},
        {DISMISS_WRAP, DISMISS_NORMAL, {}},
        {DISMISS_NORMAL, DISMISS_NORMAL, {}},
    };
    for (const SwapCase& c : cases) {
        setLevel(1, 20, "4;9|5;9|6;9|7;9|8;9|9;9|10;9|11;9|12;9|13;9", 100, 200, 300);
        // A new display for each case starts all ten targets at 9 again, so counts of an earlier
        // swap cannot leak into this one.
        GameMenuLayer* display = GameMenuLayer::create(kLevel);
        effects()->setMenuLayer(display);
        effects()->advanceCubeExchange(c.a, c.b, kAt);
        std::vector<int> counted;
        // From 9, a value of 8 means counted once; a target counted twice would stand at 7 and be
        // missing from the list.
        for (int id = 4; id <= 13; ++id)
            if (display->getRemainingCount(id) == 8) counted.push_back(id);
        EXPECT_EQ(counted, c.counted) << c.a << " with " << c.b;
        // The layer goes back to the fixture's display, as the one of this case never joins the
        // scene.
        effects()->setMenuLayer(menu);
    }
}

TEST_F(GameEffectLayerTest, StepFireFlightsForEightPoints) {
    const std::vector<GameEffectLayer::StepFlight> flights = GameEffectLayer::stepFireFlights(8);
    ASSERT_EQ(flights.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Fires leave 0.2 s apart after a first second. The first five fly for 0.3 s and the rest
        // for 0.2 s, so the last one leaves at 2.4 s and lands at 2.6 s.
        EXPECT_FLOAT_EQ(flights[i].start, 1.0f + 0.2f * i) << i;
        EXPECT_FLOAT_EQ(flights[i].flight, i < 5 ? 0.3f : 0.2f) << i;
    }
    // The whole show takes 1.5 s plus 0.2 s for each point: 1.5 + 8 x 0.2 = 3.1, and 1.5 with no
    // points at all.
    EXPECT_FLOAT_EQ(GameEffectLayer::stepFireDuration(8), 3.1f);
    EXPECT_FLOAT_EQ(GameEffectLayer::stepFireDuration(0), 1.5f);
}

// Each fire takes a move as it leaves and announces its landing, with or without its pictures.
TEST_F(GameEffectLayerTest, StepFireTakesAMoveAndLandsEvenWithoutItsParticle) {
    setLevel(3, 6, "0;10", 100, 200, 300);
    // The layer and the display are built while the game's files can still be found; the next line
    // narrows the search to the writable folder, so the fires have to do without their files.
    effects();
    engine::FileUtils::getInstance()->setSearchPaths({writableDir()});
    const float seconds = effects()->showStepFire({{100, 400}, {200, 400}});
    EXPECT_FLOAT_EQ(seconds, 1.9f);
    // At 1.05 s the first fire has left (at 1.0 s, 6 - 1 = 5 moves) but lands only at 1.3 s.
    stepSeconds(1.05);
    EXPECT_EQ(menu->getStepNum(), 5);
    EXPECT_EQ(fires->count, 0);
    // At 1.35 s the first has landed; the second left at 1.2 s and is in the air until 1.5 s.
    stepSeconds(0.3);
    EXPECT_EQ(fires->count, 1);
    stepSeconds(0.5);
    EXPECT_EQ(menu->getStepNum(), 4);
    EXPECT_EQ(fires->count, 2);
}

TEST_F(GameEffectLayerTest, ACollectableWithNoFlightDueGoesAtOnce) {
    setLevel(1, 20, "400;1", 100, 200, 300);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    first->retain();  // both leave the layer during the test
    second->retain();
    // The single 400 still needed is used up by the first node, which the layer takes in for its
    // flight. The second finds the count at 0 and ends without a parent.
    effects()->showWanDouDisAction(first, 400);
    effects()->showWanDouDisAction(second, 400);
    EXPECT_EQ(first->getParent(), effects());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(menu->getRemainingCount(400), 0);
    stepSeconds(1.1);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    second->release();
}

TEST_F(GameEffectLayerTest, RatingVoiceByWaveCount) {
    // A single wave has no voice, and from 2 to 6 each count has its own; 9 gets the same one as
    // 6.
    const std::pair<int, const char*> cases[] = {{1, ""},
                                                 {2, "tongyongxiaochu_good.mp3"},
                                                 {3, "tongyongxiaochu_tasty.mp3"},
                                                 {4, "tongyongxiaochu_mercy.mp3"},
                                                 {5, "tongyongxiaochu_delicious.mp3"},
                                                 {6, "tongyongxiaochu_ohmygod.mp3"},
                                                 {9, "tongyongxiaochu_ohmygod.mp3"}};
    for (const auto& c : cases) EXPECT_EQ(GameEffectLayer::ratingSound(c.first), c.second) << c.first;
}

TEST_F(GameEffectLayerTest, ClearedCubesAnnouncedOnTheHubCountWhileTheLayerIsOnTheStage) {
    setLevel(1, 20, "201;3", 100, 200, 300);
    effects();
    CubeSprite* cube = CubeSprite::create(1.0f);
    cube->setCubeData(201, 1);
    engine::Director::getInstance()->getRunningScene()->addChild(cube);
    NotificationCenterExtra::getInstance()->postNotification(cube, ObserverName::BLOCKSPLASHED);
    EXPECT_EQ(menu->getRemainingCount(201), 2);
    // Held by the test, the layer outlives its removal, so the second post shows that leaving the
    // stage ends the counting, not that the layer was destroyed.
    effects()->retain();
    effects()->removeFromParent();
    NotificationCenterExtra::getInstance()->postNotification(cube, ObserverName::BLOCKSPLASHED);
    EXPECT_EQ(menu->getRemainingCount(201), 2);
    effects()->release();
}

}  // namespace
