/*
 * Checks the battle display itself: clock, moves, score bar, star marks, targets, help list,
 * recorded outcome and the cat. Each test writes a level row, calls show and then drives the
 * display by hand, as a board would, or lets time pass with stepSeconds. What players see is read
 * from the labels by widget name, and the end of a level from the shared counter of game-over
 * posts. Those posts are queued, so a test steps a few frames before it trusts the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/GameMenuLayer.h"
#include "battle/TargetTip.h"
#include "battle/help/ItemUseTipLayer.h"
#include "data/ItemModel.h"
#include "engine/core/Director.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/render/ArmatureDataManager.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextBMFont.h"

namespace {

class GameMenuLayerTest : public DisplayFixture {
protected:
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(menu, name));
        return label ? label->getString() : "<none>";
    }
    // The number of a panel ("Panel_time", "Panel_step", "panel_item1", ...).
    std::string numberOf(const std::string& panelName) const {
        // Searches in two steps because the number label has the same name in each panel; a search
        // from the whole display could return another panel's number.
        engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(menu, panelName);
        auto* label = panel ? dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(panel, "BitmapLabel_num"))
                            : nullptr;
        return label ? label->getString() : "<none>";
    }
    std::string clockLabel() const { return numberOf("Panel_time"); }
    // Does not check for null: the mark has to exist in the layout, so k must be 1, 2 or 3.
    float markX(int k) const { return engine::ui::Helper::seekWidgetByName(menu, "Button_star" + std::to_string(k))->getPositionX(); }
    std::vector<ItemUseTipLayer*> helpLists() const {
        std::vector<ItemUseTipLayer*> found;
        for (engine::Node* child : menu->getChildren())
            if (auto* list = dynamic_cast<ItemUseTipLayer*>(child)) found.push_back(list);
        return found;
    }
};

// The clock starts after the introduction's 4.1 s mask; its ticks come every second.
TEST_F(GameMenuLayerTest, ClockHoldsDuringTheIntroductionAndWhilePausedThenEndsOnce) {
    // A timed level keeps its limit in the first part of the award text: 90 seconds, shown as
    // 01:30. The second part is the score to reach.
    setLevel(2, 0, "90;5000", 100, 200, 300);
    show();
    EXPECT_EQ(clockLabel(), "01:30");
    EXPECT_EQ(menu->getStepNum(), 0);
    // The mask lifts at 4.1 s and the first tick follows a second later, at 5.1 s. At 4.5 s the
    // clock therefore still shows 90, and at 5.5 s it shows 89.
    stepSeconds(4.5);
    EXPECT_EQ(menu->getTimeLeft(), 90u);
    stepSeconds(1.0);
    EXPECT_EQ(menu->getTimeLeft(), 89u);
    EXPECT_EQ(clockLabel(), "01:29");

    // A mask with time -1 does not run out by itself; it holds the clock until the resume post
    // below.
    menu->addMaskLayerWithTime(-1);
    stepSeconds(3.0);
    EXPECT_EQ(menu->getTimeLeft(), 89u);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GAME_MENU_RESUME);
    stepSeconds(1.0);
    EXPECT_EQ(menu->getTimeLeft(), 88u);

    stepSeconds(88.0);
    EXPECT_EQ(menu->getTimeLeft(), 0u);
    EXPECT_EQ(clockLabel(), "00:00");
    EXPECT_EQ(gameOvers->count, 1);
    // More time after the end must not post a second game over.
    stepSeconds(3.0);
    EXPECT_EQ(gameOvers->count, 1);
}

TEST_F(GameMenuLayerTest, TimeLimitOfZeroEndsAtTheFirstTick) {
    // The end still waits for the first tick at 5.1 s: nothing at 4.9 s, one post by 5.1 s. The
    // time left must then read 0, not one below it.
    setLevel(2, 0, "0;5000", 100, 200, 300);
    show();
    stepSeconds(4.9);
    EXPECT_EQ(gameOvers->count, 0);
    stepSeconds(0.2);
    EXPECT_EQ(gameOvers->count, 1);
    EXPECT_EQ(menu->getTimeLeft(), 0u);
}

// Reaching the score does not end a timed level: only its clock does.
TEST_F(GameMenuLayerTest, TimedLevelIgnoresMovesAndTheSettledMoveTest) {
    setLevel(2, 30, "60;500", 100, 200, 300);
    show();
    // The row grants 30 moves, but a timed level shows 0 from the start and a cut leaves it there.
    menu->cutStepNum();
    EXPECT_EQ(menu->getStepNum(), 0);
    // 800 points pass the goal of 500, so the check after it would end a level that is played by
    // moves.
    menu->addScore(800);
    EXPECT_TRUE(menu->isConditionAllReached());
    menu->isGameOver();
    // Game-over posts arrive with the next frame; without these steps a count of 0 would prove
    // nothing.
    step(2);
    EXPECT_EQ(gameOvers->count, 0);
}

TEST_F(GameMenuLayerTest, MovesNeverGoBelowZeroAndAnOutOfMovesLevelEndsOnce) {
    setLevel(3, 1, "0;1000", 100, 200, 300);
    show();
    menu->cutStepNum();
    menu->cutStepNum();
    EXPECT_EQ(menu->getStepNum(), 0);
    EXPECT_EQ(numberOf("Panel_step"), "0");
    // Asked twice on purpose. The first call opens the offer, and the second must neither open
    // another nor add a post; the single post comes once the offer has run out.
    menu->isGameOver();
    menu->isGameOver();
    EXPECT_TRUE(menu->isOfferOpen()) << "out of moves: the offer of five more";
    stepSeconds(12.0);  // the introduction, then the offer's ten seconds and its closing tick
    EXPECT_EQ(gameOvers->count, 1);
    EXPECT_TRUE(menu->isPaused());  // the mask of the end stays up
}

TEST_F(GameMenuLayerTest, GoalReachedWithoutAStarDoesNotEndTheLevelWhileMovesRemain) {
    setLevel(1, 10, "", 600, 1500, 2500);  // no targets: the goal is reached from the start
    show();
    EXPECT_TRUE(menu->isConditionAllReached());
    menu->cutStepNum();
    // The score is 0 and the first star needs 600, so with 9 moves left play goes on although the
    // goal is reached.
    menu->isGameOver();
    step(2);
    EXPECT_EQ(gameOvers->count, 0);
    // Exactly 600 already earns the star, and the level then ends with moves to spare.
    menu->addScore(600);
    menu->isGameOver();
    step(2);
    EXPECT_EQ(gameOvers->count, 1);
}

TEST_F(GameMenuLayerTest, ThreeStarThresholdOfZeroFillsTheBarForAnyScoreAndKeepsTheMarks) {
    // With a three-star threshold of 0 there is no ratio to take, neither for the bar nor for the
    // marks. The bar is empty at 0 points and full from the first one, and mark 1 stays at its
    // place in the layout.
    setLevel(3, 10, "0;10", 0, 0, 0);
    const float layoutX1 = 300;
    show();
    EXPECT_FLOAT_EQ(markX(1), layoutX1);
    EXPECT_FLOAT_EQ(menu->getProgressBarPercent(), 0.f);
    menu->addScore(1);
    EXPECT_FLOAT_EQ(menu->getProgressBarPercent(), 100.f);
    EXPECT_EQ(text("BitmapLabel_score"), "1");
}

// Marks 1 and 2 sit in proportion to their thresholds between the pause button and mark 3.
TEST_F(GameMenuLayerTest, StarMarksSitInProportionToTheirThresholds) {
    setLevel(3, 10, "0;10", 1000, 2000, 4000);
    show();
    const float p = engine::ui::Helper::seekWidgetByName(menu, "Button_pause")->getPositionX();
    const float span = markX(3) - p;
    // The three-star threshold of 4000 is the whole span, so 1000 sits at a quarter of it and 2000
    // at half.
    EXPECT_FLOAT_EQ(markX(1), p + span / 4);
    EXPECT_FLOAT_EQ(markX(2), p + span / 2);
    // One point short of the second star. 1999 of 4000 is 49.975 percent, and the bar drops the
    // fraction to show 49.
    menu->addScore(1999);
    EXPECT_EQ(menu->getStarNum(), 1);
    EXPECT_FLOAT_EQ(menu->getProgressBarPercent(), 49.f);
}

TEST_F(GameMenuLayerTest, TargetsCountAtOnceAndTheirPanelsWhenTheIconArrives) {
    setLevel(1, 20, "201;2|202;1|203;1|204;1|205;3", 100, 200, 300);
    show();
    const auto tips = menu->getTargetMap();
    ASSERT_EQ(tips.size(), 4u);  // four panels
    EXPECT_EQ(tips.at(201)->getCount(), 2);
    EXPECT_FALSE(menu->isExTarget());

    menu->setDismissItemNum(201, 1);
    EXPECT_EQ(menu->getRemainingCount(201), 1);
    // The count is already 1, but the panel keeps showing 2 until the icon lands, which the next
    // call reports.
    EXPECT_EQ(numberOf("panel_item1"), "2");  // the first panel waits for its icon
    menu->setUIDismissItemNum(201);
    EXPECT_EQ(numberOf("panel_item1"), "1");
    // Five cleared with one remaining: the count stops at 0 and does not go negative.
    menu->setDismissItemNum(201, 5);
    EXPECT_EQ(menu->getRemainingCount(201), 0);

    // The fifth target has no panel but counts towards the goal.
    for (int kind : {202, 203, 204}) menu->setDismissItemNum(kind, 1);
    // All targets that have a panel are at 0 by now; only the 3 of target 205 hold the goal back.
    EXPECT_FALSE(menu->isConditionAllReached());
    // There is no panel to redraw for 205, so the call must pass without one; the count falls with
    // the call after it.
    menu->setUIDismissItemNum(205);
    menu->setDismissItemNum(205, 3);
    EXPECT_TRUE(menu->isConditionAllReached());
}

TEST_F(GameMenuLayerTest, ObservesItsKeysOnlyWhileOnTheStage) {
    setLevel(1, 20, "201;2", 100, 200, 300);
    show();
    for (const char* key : {ObserverName::SHOPUI, ObserverName::GAME_MENU_RESUME, ObserverName::RechargeSuc})
        EXPECT_TRUE(engine::NotificationCenter::getInstance()->hasObserver(menu, key)) << key;
    // Held by the test so that the display still exists when the hub is asked about it after the
    // removal.
    menu->retain();
    menu->removeFromParent();
    for (const char* key : {ObserverName::SHOPUI, ObserverName::GAME_MENU_RESUME, ObserverName::RechargeSuc})
        EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(menu, key)) << key;
    menu->release();
}

// The help button opens the help list over the display: the level's battle items as shop
// entries, each row showing its entry's item, with the opening sound.
TEST_F(GameMenuLayerTest, TheHelpButtonListsTheLevelsItemsOverTheDisplay) {
    battleItems = {1001, 1004};  // the hammer's and the reshuffle's shop entries
    setLevel(1, 20, "201;5", 100, 200, 300);
    show();
    stepSeconds(5.0);  // past the goal introduction
    ASSERT_TRUE(helpLists().empty());
    // Forgets the sounds played so far, so that the opening sound found below can only come from
    // the tap.
    engine::AudioEngine::getInstance()->clearCalls();
    tapNode(engine::ui::Helper::seekWidgetByName(menu, "Button_bangzhu"));
    const std::vector<ItemUseTipLayer*> lists = helpLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->getShowType(), ItemUseTipLayer::kShopEntries);
    std::vector<std::string> names;
    for (engine::Node* row : lists[0]->getList()->getChildren())
        if (auto* name = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(row, "BitmapLabel_name")))
            names.push_back(name->getString());
    // Both lists are sorted because the order of the rows is not part of this check.
    std::sort(names.begin(), names.end());
    // The rows must carry the names of items 501 and 504, to which the shop entries 1001 and 1004
    // lead.
    std::vector<std::string> expected = {ItemModel::getInstance()->getItemName(501), ItemModel::getInstance()->getItemName(504)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    bool opened = false;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
        opened = opened || (call.op == "playEffect" && call.path == "sound/dakaichuangkou.mp3");
    EXPECT_TRUE(opened);
}

TEST_F(GameMenuLayerTest, ResultRecordsTheOutcomeOnce) {
    setLevel(3, 1, "0;100", 100, 200, 300);
    show();
    menu->cutStepNum();
    // 250 points lie between the second threshold (200) and the third (300), hence two stars; they
    // also pass the goal of 100.
    menu->addScore(250);
    menu->showResult();
    EXPECT_TRUE(menu->getOutcome().shown);
    EXPECT_TRUE(menu->getOutcome().won);
    EXPECT_EQ(menu->getOutcome().stars, 2);
    // This lifts the score to 350, enough for three stars, yet the second showResult must leave
    // the recorded two alone.
    menu->addScore(100);
    menu->showResult();
    EXPECT_EQ(menu->getOutcome().stars, 2);
}

}  // namespace

namespace {

// Searches depth first and returns the first armature found, or null when the tree has none. The
// node passed in must not be null.
engine::Armature* findArmature(engine::Node* node) {
    if (auto* armature = dynamic_cast<engine::Armature*>(node)) return armature;
    for (engine::Node* child : node->getChildren())
        if (engine::Armature* found = findArmature(child)) return found;
    return nullptr;
}

// The cat plays when its animation file is there: it cheers at a gain and idles again after.
TEST_F(GameMenuLayerTest, TheCatCheersAtAGainAndIdlesAgain) {
    const std::string folder = writableDir() + "animation/cat/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::FileUtils::getInstance()->writeStringToFile(
        R"({"armatures": {"NewAnimation": {"movements": [
            {"name": "zhandoumianmao_daiji", "duration": 1.0, "loop": true},
            {"name": "zhandoumianmao_huanhu", "duration": 0.5, "loop": false}]}}})",
        folder + "NewAnimation.ExportJson");
    // The writable folder goes to the front of the search paths, so this file is found before any
    // other of the same name. That has to happen before show builds the display.
    engine::FileUtils::getInstance()->addSearchPath(writableDir(), true);
    setLevel(3, 10, "0;10", 100, 200, 300);
    show();
    engine::Armature* cat = findArmature(menu);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhandoumianmao_daiji");
    // Adding 0 points is no gain, so the idle movement goes on.
    menu->addScore(0);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhandoumianmao_daiji");
    menu->addScore(50);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhandoumianmao_huanhu");
    // The cheer lasts 0.5 s and does not loop; after 0.6 s the idle movement must be back.
    stepSeconds(0.6);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhandoumianmao_daiji");
    // The loaded animation is kept by a shared manager. Left there, this cat could turn up in a
    // later test that expects none.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo("animation/cat/NewAnimation.ExportJson");
}

// A cat file that holds no cat (a pack may bring one) leaves the display without its cat.
TEST_F(GameMenuLayerTest, WithoutTheCatTheDisplayStillCounts) {
    const std::string folder = writableDir() + "animation/cat/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    // Valid JSON without any armature: the file is found, but there is nothing in it to play.
    engine::FileUtils::getInstance()->writeStringToFile("{}", folder + "NewAnimation.ExportJson");
    engine::FileUtils::getInstance()->addSearchPath(writableDir(), true);
    setLevel(3, 10, "0;10", 100, 200, 300);
    show();
    EXPECT_EQ(findArmature(menu), nullptr);
    menu->addScore(50);
    EXPECT_EQ(menu->getScore(), 50u);
}

}  // namespace
