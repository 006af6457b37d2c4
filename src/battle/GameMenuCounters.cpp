/*
 * Runs the numbers of the battle display: score, stars, moves, targets and clock, and from them
 * the end of the level. setData fills goal_ from the level's rules and shows the panels for its
 * kind of goal; later calls change goal_ and redraw the label concerned. A timed level ends
 * through countDown and the others through isGameOver, and both paths meet in endLevel. paused_
 * holds the clock and is shared with the mask and the purchases. showResult reads the final state
 * once to pick the win or fail screen.
 */
#include <algorithm>

#include "app/MaskingLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameFailLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameResultLayer.h"
#include "battle/TargetTip.h"
#include "data/BarrierModel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"

namespace {

const char* const kClockKey = "countDown";
const char* const kMaskKey = "removeMaskLayerWithTime";
constexpr int kTargetPanels = 4;
// The mask keeps touches off the board and the display; the end screens lie above it.
constexpr int kMaskZOrder = 100;
constexpr int kEndScreenZOrder = kMaskZOrder + 1;

std::string panelName(std::size_t index) { return "panel_item" + std::to_string(index + 1); }

}  // namespace

// --- counters

void GameMenuLayer::setData() {
    BarrierModel* rules = BarrierModel::getInstance();
    const uint32_t level = static_cast<uint32_t>(level_);
    setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_tollgateNum")), std::to_string(level_));
    // A timed level has no moves to count, so it starts at 0, and cutStepNum and isGameOver leave
    // such levels alone.
    goal_.movesLeft = goal_.kind == BattleGoal::kScoreInTime ? 0 : rules->getStep(level);
    uint32_t first = 0, second = 0;
    rules->getGainScore(level, first, second);
    // The first value counts only for a timed level, as its seconds; the second is the target
    // score for both score goals.
    if (goal_.kind == BattleGoal::kScoreInTime || goal_.kind == BattleGoal::kScoreInMoves) {
        timeLimit_ = goal_.kind == BattleGoal::kScoreInTime ? first : 0;
        goal_.targetScore = second;
    }
    timeLeft_ = timeLimit_;
    for (int k = 0; k < 3; ++k) starScores_[k] = rules->getStarScore(level, k + 1);
    setLabel(stepLabel_, std::to_string(goal_.movesLeft));
    goal_.targets = goal_.kind == BattleGoal::kClearTargets ? rules->getEliminate(level) : std::map<uint32_t, uint16_t>();
    icons_ = rules->getAchieveIcons(level);
    for (int k = 0; k < kTargetPanels; ++k)
        if (engine::ui::Widget* panel = widget(panelName(k))) panel->setVisible(false);
    for (int k = 0; k < 3; ++k)
        setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_star" + std::to_string(k + 1))),
                 std::to_string(starScores_[k]));
    // The star scores must be set by now: the bar measures its percentage against the third one.
    // Adding 0 points draws the starting score, bar and stars without cheering the cat.
    placeStarMarks();
    addScore(0);
    if (goal_.kind == BattleGoal::kClearTargets) showTargets();
    if (goal_.kind == BattleGoal::kScoreInTime) showTimedGoal();
    if (goal_.kind == BattleGoal::kScoreInMoves) showMovesGoal();
}

// Four panels show the first four targets; a further target counts towards the goal without a
// panel.
void GameMenuLayer::showTargets() {
    if (engine::ui::Widget* time = widget("Panel_time")) time->setVisible(false);
    if (engine::ui::Widget* fen = widget("Image_fenshu")) fen->setVisible(false);
    // The index follows the key order of goal_.targets. setUIDismissItemNum finds a target's panel
    // by the same order, and icons_ is read by the same index, so the three must stay in step.
    std::size_t index = 0;
    for (const auto& target : goal_.targets) {
        if (index >= static_cast<std::size_t>(kTargetPanels)) break;
        engine::ui::Widget* panel = widget(panelName(index));
        TargetTip* tip = TargetTip::create();
        // The tip is not added to the scene here, so this reference keeps it alive for tips_.
        tip->retain();
        tip->setTargetId(static_cast<int>(target.first));
        tip->setCount(target.second);
        tips_[target.first] = tip;
        if (panel) {
            // This position is where the introduction later sends the target's icon.
            tip->setTipPosition(ToolFunc::getNodeWorldPos(panel));
            panel->setVisible(true);
            engine::ui::Widget* icon = engine::ui::Helper::seekWidgetByName(panel, "item_icon");
            engine::Sprite* picture =
                index < icons_.size() ? ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + icons_[index]) : nullptr;
            if (icon && picture) ToolFunc::replaceNodeWithNewOne(picture, icon);
            setLabel(labelIn(panelName(index)), std::to_string(target.second));
        }
        ++index;
    }
    if (engine::ui::Widget* background = widget("Image_24")) {
        // Each target takes 65 and the ends 35 together: three targets give a width of 230 and an
        // x of 325. The 210 stays fixed, so with a centred anchor the panel grows to the right
        // only.
        const float width = 65.f * static_cast<float>(goal_.targets.size()) + 35.f;
        background->setContentSize(engine::Size(width, 108));
        background->setPositionX(width / 2 + 210);
    }
}

void GameMenuLayer::showTimedGoal() {
    if (engine::ui::Widget* background = widget("Image_24")) background->setVisible(false);
    if (stepPanel_) stepPanel_->setVisible(false);
    if (engine::ui::Widget* fen = widget("Image_fenshu")) fen->setVisible(true);
    setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_fen")), std::to_string(goal_.targetScore));
    setLabel(labelIn("Panel_time"), getClockText());
    // The clock is scheduled at once, before the introduction is over; ticks that come while
    // paused_ is set take no time off.
    schedule([this](float dt) { countDown(dt); }, 1.0f, kClockKey);
}

void GameMenuLayer::showMovesGoal() {
    if (engine::ui::Widget* background = widget("Image_24")) background->setVisible(false);
    if (engine::ui::Widget* time = widget("Panel_time")) time->setVisible(false);
    if (stepPanel_) stepPanel_->setVisible(true);
    if (engine::ui::Widget* fen = widget("Image_fenshu")) fen->setVisible(true);
    setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_fen")), std::to_string(goal_.targetScore));
}

std::string GameMenuLayer::getClockText() const { return BattleGoal::clockText(timeLeft_); }

// -1 means that the level has no such target, while 0 means that the target is done.
int GameMenuLayer::getRemainingCount(uint32_t targetId) const {
    auto it = goal_.targets.find(targetId);
    return it == goal_.targets.end() ? -1 : it->second;
}

void GameMenuLayer::addScore(int points) {
    // A negative value wraps when it becomes unsigned, and the addition wraps back: 100 plus -30
    // gives 70.
    goal_.score += static_cast<uint64_t>(static_cast<int64_t>(points));
    checkStarBright();
    updateProgressBar();
    if (points > 0) cheerCat();
}

// Stars are only lit here; none is switched off again.
void GameMenuLayer::checkStarBright() {
    const int stars = getStarNum();
    for (int k = 0; k < stars && k < 3; ++k)
        if (marks_[k]) marks_[k]->setBright(true);
}

void GameMenuLayer::updateProgressBar() {
    const int percent = BattleGoal::progressPercent(goal_.score, starScores_[2]);
    if (bar_) {
        bar_->setPercent(static_cast<float>(percent));
        if (flame_) {
            const float width = bar_->getContentSize().width;
            // The flame starts at the bar's left edge, found from its anchor, and travels 20 less
            // than the full width. On a bar 220 wide, 50 percent puts it 100 from that edge.
            flame_->setPosition(engine::Vec2(bar_->getPositionX() - bar_->getAnchorPoint().x * width +
                                                 static_cast<float>(percent) / 100.f * (width - 20),
                                             bar_->getPositionY()));
        }
    }
    setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_score")), std::to_string(goal_.score));
}

float GameMenuLayer::getProgressBarPercent() const { return bar_ ? bar_->getPercent() : 0.f; }

int GameMenuLayer::getStarNum() { return BarrierModel::getInstance()->getScoreStar(static_cast<uint32_t>(level_), goal_.score); }

bool GameMenuLayer::isConditionAllReached() { return goal_.isReached(); }

// --- moves

void GameMenuLayer::cutStepNum() {
    if (goal_.kind == BattleGoal::kScoreInTime) return;
    goal_.movesLeft = std::max(goal_.movesLeft - 1, 0);
    setLabel(stepLabel_, std::to_string(goal_.movesLeft));
    if (isConditionAllReached()) {
        if (goal_.movesLeft == 0 && bonusStar_) {
            bonusStar_->removeFromParent();
            // The pointer is cleared with the removal, because showStepFireSpr takes a set pointer
            // as a star already on show.
            bonusStar_ = nullptr;
        }
    } else if (goal_.movesLeft <= kAddedSteps) {
        showAddStepItem();
    }
}

void GameMenuLayer::CartoonOfNumOfStep(float delay) {
    if (!stepLabel_) {
        addStepWithItem();
        return;
    }
    stepLabel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.8f), engine::ScaleTo::create(0.2f, 0.8f),
         engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create([this] { addStepWithItem(); })}));
}

void GameMenuLayer::addStepWithItem() {
    goal_.movesLeft += movesToAdd_;
    setLabel(stepLabel_, std::to_string(goal_.movesLeft));
}

// Puts one turning star behind the wish for leftover moves: none with 0 moves left, and no second
// one while the first is up.
void GameMenuLayer::showStepFireSpr() {
    if (goal_.movesLeft == 0 || bonusStar_ || !stepLabel_ || !stepLabel_->getParent()) return;
    bonusStar_ = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "bottom_xing.png");
    if (!bonusStar_) return;
    bonusStar_->setScale(0.7f);
    bonusStar_->setPosition(stepLabel_->getPosition());
    stepLabel_->getParent()->addChild(bonusStar_, 1);
    bonusStar_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
}

// --- targets

void GameMenuLayer::setDismissItemNum(int kind, int count) {
    // Checked before the cast, since a negative kind would turn into a large unsigned id.
    if (kind < 0) return;
    auto it = goal_.targets.find(static_cast<uint32_t>(kind));
    if (it == goal_.targets.end()) return;
    // The subtraction is done in int so that it can go below 0 and be cut off there: 2 left minus
    // 5 gives 0, where a 16-bit wrap would give 65533. The panel keeps its old number until
    // setUIDismissItemNum is called.
    it->second = static_cast<uint16_t>(std::max(static_cast<int>(it->second) - count, 0));
}

void GameMenuLayer::setUIDismissItemNum(int targetId) {
    auto it = goal_.targets.find(static_cast<uint32_t>(targetId));
    if (targetId < 0 || it == goal_.targets.end()) return;
    const auto index = static_cast<std::size_t>(std::distance(goal_.targets.begin(), it));
    if (index >= static_cast<std::size_t>(kTargetPanels)) return;
    engine::ui::TextBMFont* label = labelIn(panelName(index));
    if (!label) return;
    label->setString(std::to_string(it->second));
    // The label's visibility doubles as the record that the target was ticked off: hiding it at 0
    // keeps later calls from adding a second tick.
    if (it->second != 0 || !label->isVisible()) return;
    label->setVisible(false);
    if (engine::Sprite* done = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_UI + "task_gamebg14.png")) {
        done->setScale(0.6f);
        done->setPosition(label->getPosition() - engine::Vec2(15, 0));
        if (label->getParent()) label->getParent()->addChild(done);
    }
}

// True as soon as one target id is below 100; false without targets.
bool GameMenuLayer::isExTarget() const {
    return std::any_of(goal_.targets.begin(), goal_.targets.end(), [](const auto& target) { return target.first < 100; });
}

void GameMenuLayer::CartoonOfTargetBg(float delay) {
    engine::ui::Widget* background = widget("Image_24");
    if (!background) return;
    background->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1.1f, 0.9f),
         engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1.1f, 0.9f),
         engine::ScaleTo::create(0.1f, 1.0f, 1.0f)}));
}

// --- clock, end and result

// A time limit of 0 has no second to count down: the level ends at the first tick.
void GameMenuLayer::countDown(float) {
    // A paused tick is dropped, not saved up, so a pause costs the player no time.
    if (paused_) return;
    if (timeLeft_ > 0) --timeLeft_;
    setLabel(labelIn("Panel_time"), getClockText());
    if (timeLeft_ > 0) return;
    // The timer is stopped before the end starts, so no further tick arrives.
    unschedule(kClockKey);
    endLevel();
}

// Once the level has ended (the bonus time plays settled moves too) the offer does not come back.
void GameMenuLayer::isGameOver() {
    // Timed levels leave here, so a target score reached early does not stop their clock.
    if (levelEnded_ || goal_.kind == BattleGoal::kScoreInTime) return;
    // The goal alone is not enough: without a star play goes on until the moves run out, and then
    // more moves are offered.
    if (isConditionAllReached() && getStarNum() > 0)
        endLevel();
    else if (goal_.movesLeft < 1)
        keepPlayWithAddStep();
}

// Once per level: the board runs its end on ONGAMEOVER, and the mask keeps every touch off.
void GameMenuLayer::endLevel() {
    if (levelEnded_) return;
    // Set before the notification, so a repeated call during the end does nothing.
    levelEnded_ = true;
    NotificationCenterExtra::getInstance()->postNotificationWithDelay(this, ObserverName::ONGAMEOVER);
    // A negative time sets no timer, so the mask stays until removeMaskLayer is called.
    addMaskLayerWithTime(-1);
}

void GameMenuLayer::showResult() {
    if (outcome_.shown) return;
    outcome_.shown = true;
    outcome_.stars = getStarNum();
    // A win needs both the goal and at least one star. The outcome is stored before either screen
    // is built.
    outcome_.won = isConditionAllReached() && outcome_.stars != 0;
    if (!outcome_.won) {
        showFailLayer();
        return;
    }
    if (GameResultLayer* result = GameResultLayer::create(level_, outcome_.stars, static_cast<int>(static_cast<uint32_t>(goal_.score))))
        addChild(result, kEndScreenZOrder);
}

// A goal met without a star has no tip of its own: the general one explains the stars.
void GameMenuLayer::showFailLayer() {
    GameFailLayer* fail = GameFailLayer::create();
    if (!fail) return;
    fail->showFailTip(isConditionAllReached() ? 0 : level_);
    addChild(fail, kEndScreenZOrder);
}

void GameMenuLayer::addMaskLayerWithTime(float seconds) {
    // Does nothing while a mask is up or play is already paused, so a second call neither stacks a
    // mask nor changes the running timer.
    if (mask_ || paused_) return;
    paused_ = true;
    mask_ = MaskingLayer::create();
    addChild(mask_, kMaskZOrder);
    if (seconds >= 0) scheduleOnce([this](float) { removeMaskLayer(); }, seconds, kMaskKey);
}

// Ends the pause even when no mask is up.
void GameMenuLayer::removeMaskLayer() {
    paused_ = false;
    if (mask_) mask_->removeFromParent();
    mask_ = nullptr;
}
