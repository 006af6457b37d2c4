#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "app/RechargePort.h"
#include "battle/BattleGoal.h"
#include "battle/ItemName.h"
#include "battle/board/GameMenuLayerProtocal.h"

class BattleItemBtn;
class TargetTip;

namespace engine {
class Armature;
class Sprite;
namespace ui {
class Button;
class LoadingBar;
class TextBMFont;
class Widget;
}  // namespace ui
}  // namespace engine

// The battle display, the scene's child under tag 8: level number, score with its bar and star
// marks, moves or clock, the target panels and the item strip. It owns the battle's counters and
// decides whether the goal is reached; the board drives it through GameMenuLayerProtocal, the
// effects layer counts targets on it. It reaches the board only through notifications.
//
// Sections: building and layout (GameMenuLayer.cpp), counters, goal and end (GameMenuCounters.cpp),
// the goal introduction (GameMenuIntro.cpp), the keep-playing offer (GameMenuOffer.cpp), the item
// strip and its purchases (GameMenuItems.cpp).
class GameMenuLayer : public BasicLayer, public GameMenuLayerProtocal {
public:
    // What `showResult` decided; it opens the result screen or the fail screen from there.
    struct Outcome {
        bool shown = false;
        bool won = false;
        int stars = 0;
    };

    // The goal introduction holds a timed level's clock this long.
    static constexpr float kTimedIntroSeconds = 4.1f;

    static GameMenuLayer* create(int level);
    ~GameMenuLayer() override;
    bool init(int level);
    void onEnter() override;
    void onExit() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "GameMenuLayer"; }

    // --- the board's interface
    int getStepNum() override { return goal_.movesLeft; }
    void cutStepNum() override;
    void setDismissItemNum(int kind, int count) override;
    void addScore(int points) override;
    bool isConditionAllReached() override;
    // The result screen records level results; the display records nothing.
    void saveData() override {}
    engine::Vec2 getPosWithKindAndId(POSKINDENUM, int) override { return engine::Vec2(); }
    void showResult() override;
    int getStarNum() override;
    engine::Vec2 getScorePos() override;
    int getResult() override { return isConditionAllReached() ? 1 : 0; }
    void isGameOver() override;
    int getCurrentUsedDjId() override { return currentItemId_; }
    void UseBattleItem(bool used) override;

    // --- what the effects layer and the scene use
    void setUIDismissItemNum(int targetId);
    std::map<uint32_t, TargetTip*> getTargetMap() const { return tips_; }
    bool isExTarget() const;
    void CartoonOfTargetBg(float delay);
    engine::Node* getStepLayer() const;
    engine::Vec2 getPositonOfStep() const;
    engine::Vec2 getPositonOfPaiZi() const;
    void setStepAddNum(int n) { movesToAdd_ = n; }
    void CartoonOfNumOfStep(float delay);
    void addStepWithItem();
    void showStepFireSpr();
    float getProgressBarPercent() const;
    void resumeGame(engine::Ref* = nullptr) {
        paused_ = false;
        itemPurchaseHold_ = false;
    }
    // Opens the pause dialog on the battle scene under `tag` and holds play. The Back key while
    // a pause dialog is open (under any tag) takes that dialog away, which resumes, and never
    // stacks a second one on it.
    void showPauseLayer(int tag);

    // --- the item strip in "ScrollView_Menu" (GameMenuItems.cpp): one button per battle item of
    // the level; a button with nothing left starts a real-money purchase of its shop row.
    void loadBattleItem();
    // A touch on the strip's button under that tag (its index in the level's item list) ended.
    void onBattleBtnClick(int index);
    void dealWithItemFun(int id) { currentItemId_ = id; }
    bool isBattleBtnSelected() const;
    std::vector<BattleItemBtn*> getBattleBtnVec() const { return buttons_; }
    // The first button of that item, else null.
    BattleItemBtn* getBattleBtn(int itemId) const;
    void addDaoJuWithIdNum(int itemId, int n);
    void reScaleBattleItemBtn(bool replay);
    void ScaleChooseBattleItemBtn(int index);
    void AllBattleItemBtnMove();
    void updateBattleItem(engine::Ref* = nullptr);
    void showAddStepItem();
    // The boosters chosen before the level: the line booster, three more moves, a reshuffle.
    void testTempItemUsed();
    // A purchase went through: only the one started last is credited, an item to the bag or the
    // offer's extension.
    void buyItemSuc(engine::Ref* = nullptr);
    int getPendingPurchase() const { return pendingPurchase_; }

    // --- the keep-playing offer (GameMenuOffer.cpp): five more moves for ten seconds when the
    // moves run out without a win.
    static constexpr int kOfferSeconds = 10;
    static constexpr int kAddStepItem = ITEM_ADD_STEPS;
    static constexpr int kAddStepShopRow = 1006;
    static constexpr int kAddedSteps = 5;
    void keepPlayWithAddStep();
    void updataKeepPlayWithAddStep();
    void KeepPlayTipCountDown(float dt);
    void onCloseKeepPlayClick();
    void onBuyKeepPlayClick();
    void onBuyKeepPlaySuc();
    void closeKeepPlayLayer();
    bool isOfferOpen() const { return offer_ != nullptr; }
    int getOfferCountdown() const { return offerCountdown_; }
    engine::Node* getOffer() const { return offer_; }
    // An input mask that holds play; after `seconds` it goes, a negative value keeps it.
    void addMaskLayerWithTime(float seconds);

    // --- state for the bot and the tests
    const Outcome& getOutcome() const { return outcome_; }
    uint64_t getScore() const { return goal_.score; }
    uint32_t getTimeLeft() const { return timeLeft_; }
    bool isPaused() const { return paused_; }
    int getGoalKind() const { return goal_.kind; }
    // The goal's introduction has gone and the level's tutorial step, if any, has been asked for.
    bool isGoalIntroOver() const { return introOver_; }
    int getRemainingCount(uint32_t targetId) const;
    // The clock's text.
    std::string getClockText() const;

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameMenuLayer() = default;

    engine::ui::Widget* widget(const std::string& name) const;
    engine::ui::TextBMFont* labelIn(const std::string& panel) const;
    void setLabel(engine::ui::TextBMFont* label, const std::string& text);
    void dropSignBoard();
    void placeStarMarks();
    void addProgressFlame();
    void addCat();
    // The cat cheers at every gain and goes back to idling when the cheer ends.
    void cheerCat();
    void recoverCatNormalAction();
    void setData();
    void showTargets();
    void showTimedGoal();
    void showMovesGoal();
    void checkStarBright();
    void updateProgressBar();
    void countDown(float dt);
    void endLevel();
    void showFailLayer();
    void onStartScoreClick(engine::ui::Button* mark);
    // The help list of the level's battle items.
    void onHelpButtonClick();
    void onPauseButtonClick();
    void removeMaskLayer();
    // A touch that reaches the display or the board with nothing over them ends the hold of an
    // item purchase that never came back.
    void listenForPurchaseHoldEnd();
    void startItemPurchase(BattleItemBtn* button, int shopRow);
    void flyBoosterPicture(int itemId, const engine::Vec2& from, const engine::Vec2& to);

    // The goal introduction (GameMenuIntro.cpp).
    void targetCartoon();
    void flyTargetIcons(engine::Node* intro);
    void showGoalScore(engine::Node* intro, const std::string& font);
    void showTimedCountDown();
    // The level's tutorial step, once the goal has been shown.
    void showNiebie();

    engine::Node* root_ = nullptr;
    engine::Node* stepPanel_ = nullptr;
    engine::ui::TextBMFont* stepLabel_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Button* marks_[3] = {nullptr, nullptr, nullptr};
    engine::Sprite* flame_ = nullptr;
    engine::Armature* cat_ = nullptr;
    engine::Node* mask_ = nullptr;
    engine::Sprite* bonusStar_ = nullptr;

    int level_ = 0;
    BattleGoal goal_;
    uint32_t timeLimit_ = 0;
    uint32_t timeLeft_ = 0;
    uint64_t starScores_[3] = {0, 0, 0};
    std::vector<std::string> icons_;
    std::map<uint32_t, TargetTip*> tips_;  // retained
    bool paused_ = false;
    int movesToAdd_ = 0;
    bool levelEnded_ = false;
    bool introOver_ = false;
    Outcome outcome_;
    engine::Node* offer_ = nullptr;  // the offer's mask and panel, a child of this layer
    int offerCountdown_ = kOfferSeconds;
    // A success is the display's only when the recharge port says the display started the last
    // purchase, and then it is the item's or the offer's by whichever of the two started it.
    int itemBuyer_ = RechargePort::newBuyer();
    int offerBuyer_ = RechargePort::newBuyer();
    int pendingPurchase_ = -1;
    bool itemPurchaseHold_ = false;
    int currentItemId_ = -1;
    std::vector<int32_t> battleItems_;
    std::vector<BattleItemBtn*> buttons_;  // children of the strip, in strip order
};
