/*
 * Opens the home map for players with chosen progress and checks what it shows and allows: floors,
 * lanterns, stars, level popups, the cat, the clouds and the scroll position. Progress and level
 * count are set before openHome(), and the checks then read the nodes it built. Tests that ask for
 * a jump set MainLayer::isCatJump before opening, let time pass, and compare the cat with
 * catSpot(), whose positions come from the floor layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HomeFixture.h"
#include "battle/GameResultLayerStatics.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Introspection.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

class HomeMapFloors : public HomeFixture {
protected:
    // Where the cat stands on a level: that level's label in the floor's layout, 80 higher (the
    // cat takes the label's place on the map).
    static engine::Vec2 catSpot(int level) {
        engine::ui::Widget* floor = engine::ui::LayoutReader::load("ui/main_floor_next.json");
        // A floor has 12 places, so the labels repeat: level 12 gives 11 % 12 + 1 = 12 and level
        // 13 gives 12 % 12 + 1 = 1. The result is a place within a floor, not on the whole map.
        const int position = (level - 1) % 12 + 1;
        // The label comes from a freshly loaded layout because the map's own floor can lack it, as
        // it does for level 143.
        engine::Node* label = engine::ui::Helper::seekWidgetByName(floor, "Label_" + std::to_string(position));
        return label->getPosition() + engine::Vec2(0, MainLayer::kCatLift);
    }
    // Counts only buttons that exist and are invisible; a missing button adds nothing. The numbers
    // in the names are padded to two digits, as in Button_barrier_1_01.
    static int hiddenButtons(engine::Node* floor) {
        int hidden = 0;
        for (int position = 1; position <= 12; ++position) {
            char name[32];
            std::snprintf(name, sizeof name, "Button_barrier_1_%02d", position);
            engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(floor, name);
            if (button && !button->isVisible()) ++hidden;
        }
        return hidden;
    }
    static std::vector<engine::Sprite*> stars(engine::ui::Button* button) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : button->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
        }
        return found;
    }
};

TEST_F(HomeMapFloors, FloorsFollowTheLevelCountWithHiddenButtonsAndTheMoreToComeCloud) {
    struct Case {
        int levels;
        std::size_t floors;
        int topFirstLevel;
        int hiddenOnTop;
    };
    // Each floor holds 12 levels and the top one takes the remainder: 30 / 12 + 1 = 3 floors, with
    // 36 - 30 = 6 buttons hidden. An exact multiple still gets the extra floor, so 24 levels give
    // a third one with all 12 buttons hidden.
    for (const Case& c : {Case{24, 3, 25, 12}, Case{30, 3, 25, 6}, Case{40, 4, 37, 8}}) {
        SCOPED_TRACE(c.levels);
        setLevelCount(c.levels);
        openHome();
        const std::vector<engine::ui::Widget*>& floors = home_->getFloorList()->getItems();
        ASSERT_EQ(floors.size(), c.floors);
        // The list runs from the top floor down, so its first item holds the highest levels.
        EXPECT_EQ(hiddenButtons(floors.front()), c.hiddenOnTop);
        EXPECT_NE(floors.front()->getChildByName("Panel_more_to_come"), nullptr);
        for (std::size_t i = 1; i < floors.size(); ++i) {
            EXPECT_EQ(hiddenButtons(floors[i]), 0);
            EXPECT_EQ(floors[i]->getChildByName("Panel_more_to_come"), nullptr);
        }
        EXPECT_EQ(levelButton(c.levels)->getTag(), c.levels);
        EXPECT_EQ(levelButton(c.levels + 1), nullptr);
        // With 24 levels the top floor would start at 25, which the check above has just found to
        // have no button.
        if (c.hiddenOnTop < 12) {
            EXPECT_NE(levelButton(c.topFirstLevel), nullptr);
        }
        home_->removeFromParent();
        step();
    }
}

TEST_F(HomeMapFloors, LanternsAndStarsShowEachLevelsResultAndTheNextLevel) {
    pass(1, 1);
    pass(2, 2);
    pass(3, 3);
    openHome();
    struct Case {
        int level;
        const char* lantern;
        std::vector<float> starFractions;
    };
    // Levels 1 to 3 are passed with 1 to 3 stars, level 4 is the next to play and level 5 is still
    // locked, and each of these states has its own lantern. A star's x is a fraction of the
    // button's width, so a single star sits in the middle.
    const Case cases[] = {
        {1, "ui/button_denglong_4.png", {0.5f}},
        {2, "ui/button_denglong_3.png", {0.35f, 0.65f}},
        {3, "ui/button_denglong_2.png", {0.2f, 0.5f, 0.8f}},
        {4, "ui/button_denglong_5.png", {}},
        {5, "ui/button_denglong_1.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::ui::Button* button = levelButton(c.level);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getNormalTextureName(), c.lantern);
        const std::vector<engine::Sprite*> shown = stars(button);
        ASSERT_EQ(shown.size(), c.starFractions.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->getPictureName(), "ui/xingxing_" + std::to_string(i + 1) + ".png");
            EXPECT_FLOAT_EQ(shown[i]->getPositionX(), button->getContentSize().width * c.starFractions[i]);
            EXPECT_FLOAT_EQ(shown[i]->getPositionY(), 10);
        }
    }
    // The newly highest passed level adds its stars to the total once.
    EXPECT_EQ(data().star, 3u);
    EXPECT_EQ(data().checkPoint, 3u);
}

TEST_F(HomeMapFloors, ALevelOpensUpToOneBeyondTheHighestPassedOne) {
    openHome();
    tapNode(levelButton(2));
    EXPECT_EQ(toastText(), "Pass the level before it first!");
    EXPECT_EQ(popupCount(), 0u);
    tapNode(levelButton(1));
    ASSERT_EQ(popupCount(), 1u);
    EXPECT_EQ(static_cast<BarrierSelectorLayer*>(nodesOfType("BarrierSelectorLayer")[0])->getBarrierId(), 1u);
    EXPECT_TRUE(MainLayer::hasOpen);
}

TEST_F(HomeMapFloors, WhileANewLevelsPopupIsOpenOnlyPassedLevelsOpen) {
    passAll(4, 3);
    openHome();
    // The flag is set by hand in place of an open popup for a new level. Level 5, the next after
    // four passes, is then refused, while the passed level 2 opens and leaves the flag set.
    MainLayer::hasOpen = true;
    home_->openBarrier(levelButton(5), TouchEventType::ENDED);
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_TRUE(MainLayer::hasOpen);
    home_->openBarrier(levelButton(2), TouchEventType::ENDED);
    ASSERT_EQ(popupCount(), 1u);
    EXPECT_TRUE(MainLayer::hasOpen);
    home_->openBarrier(levelButton(3), TouchEventType::BEGAN);
    EXPECT_EQ(popupCount(), 1u);
}

TEST_F(HomeMapFloors, TheCatStandsOnTheNextLevelToPlay) {
    openHome();
    engine::Armature* cat = home_->getCat();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getParent(), levelButton(1)->getParent());
    EXPECT_EQ(cat->getPosition(), catSpot(1));
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhujiemian_daiji");
    EXPECT_EQ(cat->getLocalZOrder(), MainLayer::kCatZOrder);
}

TEST_F(HomeMapFloors, TheCatWaitsOnTheLastLevelBeforeTheFloorLock) {
    passAll(15, 3);
    data().unlockId = 1;
    // A jump is asked for, yet with unlockId at 1 the cat stays on level 15 instead of going on to
    // 16. The request is cleared all the same.
    MainLayer::isCatJump = true;
    openHome();
    engine::Armature* cat = home_->getCat();
    ASSERT_NE(cat, nullptr);
    // This is longer than the 0.95 + 1.1 = 2.05 seconds after which the jump test finds the cat
    // landed, so a jump would show here.
    stepSeconds(3);
    EXPECT_EQ(cat->getPosition(), catSpot(15));
    EXPECT_EQ(cat->getTag(), 1015);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhujiemian_daiji");
    EXPECT_FALSE(MainLayer::isCatJump);
}

TEST_F(HomeMapFloors, AfterAFirstWinTheCatJumpsToTheNextLevelAndItsPopupOpens) {
    passAll(5, 2);
    MainLayer::isCatJump = true;
    GameResultLayerStatics::isOpenGate = 5;
    openHome();
    engine::Armature* cat = home_->getCat();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhujiemian_tiaoyue");
    // After 0.95 seconds the cat must still be on the level just won, which catches a jump that
    // moves too early. By 2.05 seconds it has landed and the popup is open.
    stepSeconds(0.95);
    EXPECT_EQ(cat->getPosition(), catSpot(5));
    stepSeconds(1.1);
    EXPECT_EQ(cat->getPosition(), catSpot(6));
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "zhujiemian_daiji");
    ASSERT_EQ(popupCount(), 1u);
    EXPECT_EQ(static_cast<BarrierSelectorLayer*>(nodesOfType("BarrierSelectorLayer")[0])->getBarrierId(), 6u);
    EXPECT_TRUE(MainLayer::hasOpen);
}

TEST_F(HomeMapFloors, WithoutAJumpTheCatStandsOnTheNextLevelAtOnce) {
    passAll(5, 2);
    openHome();
    EXPECT_EQ(home_->getCat()->getPosition(), catSpot(6));
    stepSeconds(3);
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(HomeMapFloors, TheCatsWayToTheNextLevelDependsOnItsPlaceOnTheFloor) {
    struct Case {
        int passed;
        engine::Vec2 way;
    };
    // Beside the next label within a row of three, up to the next row, and up to the next floor.
    const Case cases[] = {
        {4, catSpot(5) - catSpot(4)},
        {6, engine::Vec2(-290, 190)},
        {12, engine::Vec2(-224, 218)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        player().reset();
        passAll(c.passed, 3);
        openHome();
        // The way is added to the passed level's spot because catSpot() knows only one floor:
        // after level 12, catSpot(13) would be label 1 of the same floor, while the cat has to
        // leave that floor at its upper end.
        EXPECT_EQ(home_->getCat()->getPosition(), catSpot(c.passed) + c.way);
        home_->removeFromParent();
        step();
    }
}

TEST_F(HomeMapFloors, Level143HasTheMoreToComeCloudBesideIt) {
    // With 150 levels the top floor starts at 145, so level 143 is one floor below it, at place
    // 142 % 12 + 1 = 11. The cloud checked here is therefore not the top floor's.
    setLevelCount(150);
    openHome();
    engine::Node* floor = levelButton(143)->getParent();
    EXPECT_EQ(floor->getChildByName("Label_11"), nullptr);
    engine::Node* cloud = floor->getChildByName("Panel_more_to_come");
    ASSERT_NE(cloud, nullptr);
    // Taking the lift off again gives the label's own position, and the cloud lies 80 below that.
    EXPECT_EQ(cloud->getPosition(), catSpot(143) - engine::Vec2(0, MainLayer::kCatLift + 80));
}

TEST_F(HomeMapFloors, CloudsDriftWithAFifthOfTheScrollAndWrapAround) {
    openHome();
    engine::Node* a = widget("Panel_cloud");
    engine::Node* b = widget("Panel_cloud2");
    ASSERT_EQ(b->getPositionY(), 1280);
    home_->testCloudMove(-100);
    EXPECT_FLOAT_EQ(a->getPositionY(), -20);
    EXPECT_FLOAT_EQ(b->getPositionY(), 1260);
    a->setPositionY(-1280);
    b->setPositionY(0);
    // Both panels move by -50 / 5 = -10. The first reaches -1290 and goes up by two panel heights,
    // -1290 + 2560 = 1270, so it stays 1280 above the other one.
    home_->testCloudMove(-50);
    // The lower cloud went above the other one and the two swapped their slots.
    EXPECT_FLOAT_EQ(a->getPositionY(), 1270);
    EXPECT_FLOAT_EQ(b->getPositionY(), -10);
}

TEST_F(HomeMapFloors, AfterTheLastLevelOfTheTableTheCatStaysAndNoPopupOpens) {
    const int last = lastShippedLevel();
    data().unlockId = 9;
    passAll(last, 3);
    MainLayer::isCatJump = true;
    // The jump is asked for from the last level, which has no next one to land on, and the request
    // must still be cleared.
    GameResultLayerStatics::isOpenGate = last;
    openHome();
    engine::Armature* cat = home_->getCat();
    ASSERT_NE(cat, nullptr);
    stepSeconds(3);
    EXPECT_EQ(cat->getPosition(), catSpot(last));
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_FALSE(MainLayer::isCatJump);
}

TEST_F(HomeMapFloors, TheListScrollsToTheFloorOfTheHighestPassedLevel) {
    struct Case {
        int maxPassed;
        float percent;
    };
    // The percentage falls as the highest passed level rises, from 100 with nothing passed to
    // about 80.92 at level 30.
    for (const Case& c : {Case{0, 100.f}, Case{12, 93.083333f}, Case{30, 80.916667f}, Case{21, 84.833333f}}) {
        EXPECT_NEAR(MainLayer::listPercent(c.maxPassed), c.percent, 1e-4) << c.maxPassed;
    }
}

}  // namespace
