/*
 * Plays the Back key through real scenes and checks what it opens, closes or leaves alone. The
 * scenes share one convention: the dialog that Back acts on is the child with tag 1000. Back
 * removes that child when there is one; otherwise the home map puts up the quit dialog and a
 * battle the pause dialog. Two further tests follow Controller::cpNum, the level override that is
 * back at 0 once a battle scene is made.
 */
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/QuitLayer.h"
#include "battle/GameScene.h"
#include "battle/StopGameLayer.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Helper.h"
#include "net/update/UpgradeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/SceneFactories.h"
#include "support/engine/AppFixture.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The stored tutorial step after the new-player gift (2), which has no row.
constexpr int kPastTheGift = 3;
constexpr uint32_t kSomeDay = 1000;

class BackKeyTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SceneFactories::install();
        // A returning player past the new-player gift, whose dialog would stand above the quit dialog.
        UserData& player = UserDataModel::getInstance()->getUserData();
        player.fristPlayDay = kSomeDay;
        player.step = kPastTheGift;
    }
    // Runs the scene of that number and lets it enter.
    engine::Scene* enter(SCENEINDEX index, int level = 1) {
        director()->runWithScene(Controller::getInstance()->getSceneWithIndex(index, level));
        step();
        return director()->getRunningScene();
    }
    // Null when no dialog is open; a dynamic_cast of null is null as well, so the type checks fail
    // instead of crashing.
    engine::Node* backDialog() const { return director()->getRunningScene()->getChildByTag(1000); }
    engine::Node* quitButton(const char* name) const { return engine::ui::Helper::seekWidgetByName(backDialog(), name); }
};

TEST_F(BackKeyTest, OnTheHomeMapBackOpensTheQuitDialogAndBackAgainClosesIt) {
    enter(SCENE_MAIN);
    pressBack();
    ASSERT_NE(dynamic_cast<QuitLayer*>(backDialog()), nullptr);
    pressBack();
    EXPECT_EQ(backDialog(), nullptr);
    // Closing the quit dialog must not end the application later either, so some frames pass
    // before the check.
    step(30);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(BackKeyTest, OnlyTheBackKeyActsAndOnlyWhenReleased) {
    enter(SCENE_MAIN);
    director()->getEventDispatcher()->queueKey(engine::KeyCode::KEY_MENU, true);
    director()->getEventDispatcher()->queueKey(engine::KeyCode::KEY_MENU, false);
    director()->getEventDispatcher()->queueKey(engine::KeyCode::KEY_BACK, true);
    // One frame handles all three queued events: a full Menu press and a Back press without its
    // release, none of which opens a dialog.
    step();
    EXPECT_EQ(backDialog(), nullptr);
    director()->getEventDispatcher()->queueKey(engine::KeyCode::KEY_BACK, false);
    step();
    EXPECT_NE(backDialog(), nullptr);
}

TEST_F(BackKeyTest, QuitConfirmEndsTheApplication) {
    enter(SCENE_MAIN);
    pressBack();
    tapNode(quitButton("Button_queding"));
    step();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(BackKeyTest, QuitCancelAndCloseOnlyCloseTheDialog) {
    for (const char* button : {"Button_quxiao", "Button_close"}) {
        SCOPED_TRACE(button);
        // The director is reset for each button, so the scene and dialog of one round do not reach
        // the next.
        director()->reset();
        enter(SCENE_MAIN);
        pressBack();
        ASSERT_NE(quitButton(button), nullptr);
        tapNode(quitButton(button));
        step();
        EXPECT_EQ(backDialog(), nullptr);
        EXPECT_FALSE(director()->isEnded());
    }
}

// Every scene closes whatever child it shows under tag 1000, and only that child.
TEST_F(BackKeyTest, AnyTag1000ChildIsRemovedInEveryScene) {
    for (SCENEINDEX index : {SCENE_MAIN, SCENE_LOADING, SCENE_GAME}) {
        SCOPED_TRACE(index);
        director()->reset();
        engine::Scene* scene = enter(index);
        engine::Node* dialog = engine::Node::create();
        engine::Node* other = engine::Node::create();
        dialog->retain();  // looked at after its removal
        scene->addChild(dialog, 0, 1000);
        scene->addChild(other, 0, 999);
        pressBack();
        EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog was not closed";
        EXPECT_EQ(other->getParent(), scene);
        // The key that closed the dialog must not also open one: on the home map or in a battle, a
        // quit or pause dialog would show up under the same tag.
        EXPECT_EQ(backDialog(), nullptr);
        dialog->release();
    }
}

// A battle without a dialog opens the pause dialog through its battle display, which comes with
// the battle; until then Back in a battle opens nothing, in particular not the quit dialog.
TEST_F(BackKeyTest, InABattleBackDoesNotAskToQuit) {
    enter(SCENE_GAME, 3);
    pressBack();
    // This also holds when nothing opens; the check after it requires the pause dialog itself.
    EXPECT_EQ(dynamic_cast<QuitLayer*>(backDialog()), nullptr);
    EXPECT_NE(dynamic_cast<StopGameLayer*>(backDialog()), nullptr) << "it pauses the battle";
}

TEST_F(BackKeyTest, EnteringABattleSetsTheLevelOverrideBackToZero) {
    Controller::cpNum = 17;
    auto* battle = dynamic_cast<GameScene*>(Controller::getInstance()->getSceneWithIndex(SCENE_GAME, 4));
    ASSERT_NE(battle, nullptr);
    // The level is the argument 4, not the 17 left in cpNum. The scene is never run, so the reset
    // happens while it is being made.
    EXPECT_EQ(battle->getLevel(), 4);
    EXPECT_EQ(Controller::cpNum, 0);
}

TEST_F(BackKeyTest, HomeMapGoesToTheBattleOfLevelOne) {
    auto* home = dynamic_cast<MainScene*>(enter(SCENE_MAIN));
    ASSERT_NE(home, nullptr);
    // A value that would show if the override were used: the battle must still be level 1, not 5.
    Controller::cpNum = 5;
    home->GoToGameScene();
    step();
    auto* battle = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getLevel(), 1);
    EXPECT_EQ(Controller::cpNum, 0);
}

}  // namespace
