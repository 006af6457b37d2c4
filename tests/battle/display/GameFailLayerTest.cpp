/*
 * Checks the dialog of a lost level: which tip it shows, what Retry opens and what closing it
 * clears. The dialog comes from the display's showResult or is put on a battle scene by hand, and
 * its buttons are found by widget name and tapped. Screens that Retry may open are registered by
 * the test as factories that only record the call. The registry is shared, so it is emptied before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "app/HomeMapMarks.h"
#include "app/ScreenRegistry.h"
#include "battle/GameFailLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "data/BarrierModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

namespace {

class GameFailLayerTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ScreenRegistry::getInstance()->clear();
    }
    void TearDown() override {
        ScreenRegistry::getInstance()->clear();
        DisplayFixture::TearDown();
    }

    // Looks at direct children only and gives null when there is no dialog, so tests can assert
    // its absence as well.
    static GameFailLayer* failOn(engine::Node* display) {
        for (engine::Node* child : display->getChildren())
            if (auto* fail = dynamic_cast<GameFailLayer*>(child)) return fail;
        return nullptr;
    }
    static std::string tipOf(GameFailLayer* fail) {
        return static_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(fail, "Label_14"))->getString();
    }
};

TEST_F(GameFailLayerTest, AMissedGoalShowsTheLevelsTipAndAStarlessGoalTheGeneralOne) {
    struct Case {
        const char* what;
        int score;
        int tipLevel;
        std::string tip;
    };
    for (const Case& c : {Case{"goal missed", 100, kLevel, "A level of the tests lost."},
                          Case{"goal met, no star", 101, 0, "Win at least one star to pass the level."}}) {
        SCOPED_TRACE(c.what);
        // Score within moves: out of moves, more than 100 points meets the goal; a star needs 1000.
        setLevel(3, 0, "0;100", 1000, 2000, 3000);
        show();
        menu->addScore(c.score);
        menu->showResult();
        GameFailLayer* fail = failOn(menu);
        ASSERT_NE(fail, nullptr);
        // Tip level 0 stands for the general text. With 101 points the goal of more than 100 is
        // met, but the first star at 1000 is not.
        EXPECT_EQ(fail->getTipLevel(), c.tipLevel);
        EXPECT_EQ(tipOf(fail), c.tip);
        menu->removeFromParent();
    }
}

TEST_F(GameFailLayerTest, RetryOpensThePopupOnlyAtFiveEnergyWhateverUnlimitedEnergySays) {
    std::vector<int> popups;
    int refills = 0;
    // The factories hold references to locals of this test; TearDown empties the registry, so they
    // are not called after those locals are gone.
    ScreenRegistry::getInstance()->addWithArgument("BarrierSelectorLayer", [&popups](int level) {
        popups.push_back(level);
        return engine::Node::create();
    });
    ScreenRegistry::getInstance()->add("SupplementEnergyLayer", [&refills] {
        ++refills;
        return engine::Node::create();
    });
    struct Case {
        unsigned energy;
        bool unlimited;
        bool popup;
    };
    // Five is just enough and four is not; the unlimited mark does not make up for the missing
    // one, so the third case ends at the refill screen too.
    for (const Case& c : {Case{5, false, true}, Case{4, false, false}, Case{4, true, false}}) {
        SCOPED_TRACE(std::to_string(c.energy) + (c.unlimited ? " unlimited" : ""));
        popups.clear();
        refills = 0;
        // Each case gets its own scene, because a Retry that opens the popup removes the dialog.
        GameScene* battle = GameScene::create(1);
        engine::Director::getInstance()->runWithScene(battle);
        GameFailLayer* fail = GameFailLayer::create();
        fail->showFailTip(1);
        battle->getMenuLayer()->addChild(fail);
        stepSeconds(0.2);
        // Energy and mark are set after the dialog was built, so the outcome rests on what the tap
        // itself reads.
        UserDataModel::getInstance()->getUserData().physical = c.energy;
        UserDataModel::getInstance()->setIsNoLimitPhy(c.unlimited);
        tapNode(engine::ui::Helper::seekWidgetByName(fail, "Button_27"));
        EXPECT_EQ(UserDataModel::getInstance()->getUserData().physical, c.energy) << "Retry takes no energy";
        EXPECT_EQ(popups, c.popup ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(refills, c.popup ? 0 : 1);
        EXPECT_EQ(failOn(battle->getMenuLayer()) != nullptr, !c.popup) << "the dialog goes with the popup only";
    }
    // The mark lives in a singleton and would otherwise carry over into later tests.
    UserDataModel::getInstance()->setIsNoLimitPhy(false);
}

TEST_F(GameFailLayerTest, CloseClearsTheHomeMapsPopupMark) {
    setLevel(3, 0, "0;100", 1000, 2000, 3000);
    show();
    menu->showResult();
    stepSeconds(0.2);
    // Set right before the tap, so only the Close button can account for the cleared mark.
    HomeMapMarks::hasOpen = true;
    tapNode(engine::ui::Helper::seekWidgetByName(failOn(menu), "Button_21"));
    EXPECT_FALSE(HomeMapMarks::hasOpen);
}

}  // namespace
