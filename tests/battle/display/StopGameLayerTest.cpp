/*
 * Runs real battles and checks what the pause dialog does to them: holding and resuming play,
 * leaving, restarting, and switching music, sound and clock. A test enters a battle, opens the
 * dialog by button, Back key or direct call, and taps its widgets by name. Whether play is held is
 * read from the battle itself, by letting a second pass and comparing its clock or the offer's
 * countdown. The player data, sound player, screen registry and map flag are shared singletons or
 * statics, so the fixture puts them in a known state around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HomeMapMarks.h"
#include "app/ResourceConfig.h"
#include "app/ScreenRegistry.h"
#include "app/SoundPlayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/StopGameLayer.h"
#include "data/DataModelOperater.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "support/engine/AppFixture.h"

namespace {

// Level 6 is a timed level of 90 s: its clock shows whether play is held.
constexpr int kTimedLevel = 6;

// The helpers read scene and menu, which stay null until a battle is created, so enterBattle or
// its equivalent comes first.
class StopGameLayerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        DataModelOperater::getInstance()->initAllDataModel();
        ResourceConfig::getInstance()->bindAllPlistFile();
        ScreenRegistry::getInstance()->clear();
        HomeMapMarks::hasOpen = false;
    }
    void TearDown() override {
        // The restart test registers screen makers that hold references to its local variables.
        // Clearing the registry keeps them from being called once those are gone.
        ScreenRegistry::getInstance()->clear();
        // The sound switches act on the shared player, and one test ends with effects off; turning
        // both back on keeps that from reaching later tests.
        SoundPlayer::getInstance()->setAllBackGroundSoundStatus(true);
        SoundPlayer::getInstance()->setAllEffectSoundStatus(true);
        AppFixture::TearDown();
    }

    // The battle of the timed level, past its 4.1 s introduction.
    void enterBattle() {
        scene = GameScene::create(kTimedLevel);
        engine::Director::getInstance()->runWithScene(scene);
        menu = scene->getMenuLayer();
        stepSeconds(4.5);
    }
    // The pause button's dialog, grown to its place.
    void openPause() {
        scene->pauseGame(0);
        stepSeconds(0.2);
    }
    std::vector<StopGameLayer*> dialogs() const {
        std::vector<StopGameLayer*> out;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<StopGameLayer*>(child)) out.push_back(dialog);
        return out;
    }
    // Null stands for no dialog and also for two or more, so a non-null check proves that exactly
    // one is open.
    StopGameLayer* dialog() const {
        const auto open = dialogs();
        return open.size() == 1 ? open.front() : nullptr;
    }
    engine::ui::Widget* in(engine::Node* root, const std::string& name) const {
        return engine::ui::Helper::seekWidgetByName(root, name);
    }
    // Neither this nor shown checks for null: the dialog must be open and the name must exist in
    // it.
    bool brightOf(const std::string& name) const { return static_cast<engine::ui::Button*>(in(dialog(), name))->isBright(); }
    bool shown(const std::string& label) const { return in(dialog(), label)->isVisible(); }
    // The value combines two switches: 1 is sound alone, 2 is music alone and 3 is both. From 1,
    // pressing music gives 3, and pressing sound then gives 2.
    unsigned setting() const { return UserDataModel::getInstance()->getUserData().music; }
    // The clock runs when a second takes one off it.
    bool clockRuns() {
        const uint32_t before = menu->getTimeLeft();
        stepSeconds(1.0);
        return menu->getTimeLeft() + 1 == before;
    }

    GameScene* scene = nullptr;
    GameMenuLayer* menu = nullptr;
};

TEST_F(StopGameLayerTest, ThePauseButtonAndTheBackKeyHoldTheClockAndBackResumesWithoutASecondDialog) {
    enterBattle();
    struct Case {
        const char* how;
        int tag;
    };
    // The second pass reuses the battle, so its opening clock check also proves that the first
    // pass really resumed play.
    for (const Case& c : {Case{"pause button", 0}, Case{"Back key", BasicScene::kBackKeyDialogTag}}) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(clockRuns());
        if (c.tag == 0)
            tapNode(in(menu, "Button_pause"));
        else
            pressBack();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getTag(), c.tag);
        EXPECT_TRUE(menu->isPaused());
        EXPECT_FALSE(clockRuns());

        // The same key that opens the dialog in the second case must close it here, whichever way
        // it was opened.
        pressBack();
        EXPECT_TRUE(dialogs().empty()) << "Back takes the dialog away and opens none over it";
        EXPECT_FALSE(menu->isPaused());
        EXPECT_TRUE(clockRuns());
    }
}

TEST_F(StopGameLayerTest, CloseResumesAndQuitLeavesPlayHeld) {
    enterBattle();
    openPause();
    // The flag is raised by hand, as the pause dialog does not need it, so that the false read
    // afterwards can only come from the button.
    HomeMapMarks::hasOpen = true;
    tapNode(in(dialog(), "Button_close"));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(HomeMapMarks::hasOpen);
    EXPECT_TRUE(clockRuns());

    openPause();
    HomeMapMarks::hasOpen = true;
    tapNode(in(dialog(), "Button_quit"));
    EXPECT_FALSE(HomeMapMarks::hasOpen);
    EXPECT_TRUE(menu->isPaused()) << "quitting does not resume the battle it leaves";
}

TEST_F(StopGameLayerTest, MusicDarkAtSettingOneAndOnlyTheSoundSwitchesWriteTheSetting) {
    // The setting is stored before the dialog is built, so its buttons show their first look from
    // the saved value and not from a press.
    UserDataModel::getInstance()->setMusic(1);
    enterBattle();
    openPause();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(brightOf("Button_music"));
    EXPECT_TRUE(brightOf("Button_sound"));
    for (const char* label : {"Label_Music", "Label_Sound", "Label_Clock"}) EXPECT_FALSE(shown(label)) << label;

    tapNode(in(dialog(), "Button_music"));
    EXPECT_EQ(setting(), 3u);
    EXPECT_TRUE(brightOf("Button_music"));
    EXPECT_TRUE(dialog()->isMusicOn());
    EXPECT_TRUE(shown("Label_Music"));

    // The music label is two seconds into its three when the clock switch is pressed, so its
    // vanishing below is due to the new press and not to time.
    stepSeconds(2.0);
    tapNode(in(dialog(), "Button_clock"));
    EXPECT_EQ(setting(), 3u) << "the clock switch never writes";
    EXPECT_FALSE(brightOf("Button_clock"));
    EXPECT_FALSE(shown("Label_Music"));
    EXPECT_TRUE(shown("Label_Clock"));
    // This is 4.5 s after the music press but 2.5 s after the clock press, so the label survives
    // only if the second press restarted the wait. One more second makes 3.5 s and hides it.
    stepSeconds(2.5);
    EXPECT_TRUE(shown("Label_Clock")) << "3 s from the last press";
    stepSeconds(1.0);
    EXPECT_FALSE(shown("Label_Clock"));

    tapNode(in(dialog(), "Button_sound"));
    EXPECT_EQ(setting(), 2u);
    EXPECT_FALSE(SoundPlayer::getInstance()->getAllEffectSoundStatus());
}

TEST_F(StopGameLayerTest, RestartOpensTheLevelPopupAtFiveEnergyAndTheRefillBelowFive) {
    std::vector<int> popups;
    // Both screens are replaced by makers that note the call and return an empty node, so the test
    // sees which one was asked for, and for which level.
    ScreenRegistry::getInstance()->addWithArgument("BarrierSelectorLayer", [&popups](int level) {
        popups.push_back(level);
        return engine::Node::create();
    });
    int refills = 0;
    ScreenRegistry::getInstance()->add("SupplementEnergyLayer", [&refills] {
        ++refills;
        return engine::Node::create();
    });
    enterBattle();
    // One short of the five a restart needs, so the tap must lead to the refill and leave the
    // dialog where it is.
    UserDataModel::getInstance()->getUserData().physical = 4;
    openPause();
    tapNode(in(dialog(), "Button_restart"));
    EXPECT_EQ(refills, 1);
    ASSERT_NE(dialog(), nullptr) << "the dialog stays under the refill";
    EXPECT_TRUE(popups.empty());

    UserDataModel::getInstance()->getUserData().physical = 5;
    // Set to true first, so that the false read after the restart shows that the restart cleared
    // it.
    NewbieGuideMgr::Instance()->setCanJumpStep(true);
    tapNode(in(dialog(), "Button_restart"));
    EXPECT_EQ(popups, std::vector<int>{kTimedLevel});
    EXPECT_FALSE(NewbieGuideMgr::Instance()->getCanJumpStep()) << "the restarted level's tutorial is not skipped";
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().physical, 5u) << "the popup's start takes the energy";
    EXPECT_TRUE(menu->isPaused()) << "the popup holds play until it closes";
}

TEST_F(StopGameLayerTest, ThePauseDialogHoldsTheKeepPlayingOffersCountdown) {
    scene = GameScene::create(1);
    engine::Director::getInstance()->runWithScene(scene);
    menu = scene->getMenuLayer();
    stepSeconds(4.5);
    while (menu->getStepNum() > 0) menu->cutStepNum();
    // The moves were spent without a swap, so the goal is unmet and this call opens the offer.
    menu->isGameOver();
    ASSERT_TRUE(menu->isOfferOpen());
    // The countdown starts at 10 and loses two. Five seconds under the dialog take nothing, and
    // the second after resuming takes it from 8 to 7, so it continues where it stopped and does
    // not start over.
    stepSeconds(2.05);
    EXPECT_EQ(menu->getOfferCountdown(), 8);
    pressBack();
    ASSERT_NE(dialog(), nullptr);
    stepSeconds(5.0);
    EXPECT_EQ(menu->getOfferCountdown(), 8);
    pressBack();
    stepSeconds(1.0);
    EXPECT_EQ(menu->getOfferCountdown(), 7);
}

}  // namespace
