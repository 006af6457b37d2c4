/*
 * Builds the battle display from its layout file and connects it to the rest of the battle. init
 * loads the widget tree first, and later steps find their widgets by name under root_, so the
 * order of its calls matters. While the layer is on stage it listens for notifications that end a
 * hold on play or report a purchase. The remaining methods run the star marks, the cat and the
 * pause dialog, and give world positions for effects to fly to.
 */
#include "battle/GameMenuLayer.h"

#include <cmath>

#include "app/AnimationManager.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameScene.h"
#include "battle/StopGameLayer.h"
#include "battle/TargetTip.h"
#include "battle/help/ItemUseTipLayer.h"
#include "data/BarrierModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Armature.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Movement names inside the cat's armature. The movement callback in addCat compares against
// kCatCheer to notice that a cheer has ended.
const char* const kCatIdle = "zhandoumianmao_daiji";
const char* const kCatCheer = "zhandoumianmao_huanhu";

}  // namespace

GameMenuLayer* GameMenuLayer::create(int level) { return engine::createAndInit<GameMenuLayer>(level); }

// The references that tips_ holds are given back here. getTargetMap copies the raw pointers
// without retaining them, so such a copy must not outlive this layer.
GameMenuLayer::~GameMenuLayer() {
    for (auto& tip : tips_) tip.second->release();
}

// level_ and goal_.kind are set before anything is built, because the build steps take no
// arguments and can reach them only as members. A missing layout does not fail init; root_ simply
// stays null.
bool GameMenuLayer::init(int level) {
    if (!BasicLayer::init()) return false;
    level_ = level;
    goal_.kind = BarrierModel::getInstance()->getAwardType(static_cast<uint32_t>(level));
    loadGUILayer();
    loadBattleItem();
    scheduleOnce([this](float) { testTempItemUsed(); }, 1.0f, "testTempItemUsed");
    addProgressFlame();
    addCat();
    setData();
    targetCartoon();
    return true;
}

// Each key registered here is removed in onExit, so leaving the stage and coming back does not
// register the layer twice.
void GameMenuLayer::onEnter() {
    BasicLayer::onEnter();
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    // The pause dialog and the purchases end their hold on play through these keys.
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GameMenuLayer::resumeGame), ObserverName::GAME_MENU_RESUME, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GameMenuLayer::updateBattleItem), ObserverName::SHOPUI, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GameMenuLayer::buyItemSuc), ObserverName::RechargeSuc, nullptr);
    listenForPurchaseHoldEnd();
}

void GameMenuLayer::onExit() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::GAME_MENU_RESUME);
    hub->removeObserver(this, ObserverName::SHOPUI);
    hub->removeObserver(this, ObserverName::RechargeSuc);
    // Clears every listener attached to this layer, which is why onEnter has to set up the touch
    // listening again on each entry.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    BasicLayer::onExit();
}

// --- layout

engine::ui::Widget* GameMenuLayer::widget(const std::string& name) const {
    // Searches by name on each call. The result is null before the layout is loaded as well as for
    // an unknown name, so callers test it.
    return root_ ? engine::ui::Helper::seekWidgetByName(root_, name) : nullptr;
}

// The search starts at the given panel instead of root_, so different panels can each have a
// BitmapLabel_num. A widget of another type also gives null.
engine::ui::TextBMFont* GameMenuLayer::labelIn(const std::string& panel) const {
    engine::ui::Widget* holder = widget(panel);
    return holder ? dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(holder, "BitmapLabel_num"))
                  : nullptr;
}

// Accepts null so that the result of a dynamic_cast can be passed straight in.
void GameMenuLayer::setLabel(engine::ui::TextBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

void GameMenuLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "gamelayer.json"));
    if (!root_) return;
    addChild(root_);
    // The board starts its fall before the moves panel is attached below; as a child of the board,
    // the panel then comes down with it.
    dropSignBoard();
    bar_ = dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_life"));
    if (bar_) bar_->setPercent(0);
    if (engine::ui::Widget* help = widget("Button_bangzhu")) {
        help->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType event) {
            if (event == engine::ui::Widget::TouchEventType::ENDED) onHelpButtonClick();
        });
    }
    if (engine::ui::Widget* pause = widget("Button_pause")) {
        // Above the star marks, which have order 1: a low threshold can bring a mark close to this
        // button, and the button must stay on top.
        pause->setLocalZOrder(2);
        pause->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType event) {
            if (event == engine::ui::Widget::TouchEventType::ENDED) onPauseButtonClick();
        });
    }
    for (int k = 0; k < 3; ++k) {
        // Widget names count from 1 and marks_ from 0, so slot 0 is Button_star1. The tag keeps
        // the name's number for onStartScoreClick.
        marks_[k] = dynamic_cast<engine::ui::Button*>(widget("Button_star" + std::to_string(k + 1)));
        if (!marks_[k]) continue;
        engine::ui::Button* mark = marks_[k];
        mark->setBright(false);
        mark->setTag(k + 1);
        mark->setLocalZOrder(1);
        mark->addTouchEventListener([this, mark](engine::Ref*, engine::ui::Widget::TouchEventType event) {
            if (event == engine::ui::Widget::TouchEventType::ENDED) onStartScoreClick(mark);
        });
        // The threshold label stays transparent; a tap on the mark fades a copy of it in and out.
        if (engine::ui::Widget* threshold = widget("BitmapLabel_star" + std::to_string(k + 1))) threshold->setOpacity(0);
    }
    // The moves panel rides on the sign board.
    engine::ui::Widget* board = widget("Image_paizi");
    engine::ui::Widget* step = widget("Panel_step");
    if (board && step) {
        // Leaving the old parent drops that parent's reference, which may be the last one. The
        // extra retain keeps the panel alive until the board holds it.
        step->retain();
        step->removeFromParent();
        board->addChild(step, 20);
        step->release();
        if (engine::ui::Widget* num = engine::ui::Helper::seekWidgetByName(step, "BitmapLabel_num")) {
            // The number is taken from wherever it sits in the panel and made a direct child with
            // order 10, under the same retain and release guard.
            num->retain();
            num->removeFromParent();
            step->addChild(num, 10);
            num->release();
            stepLabel_ = dynamic_cast<engine::ui::TextBMFont*>(num);
        }
    }
    // Kept even when there is no board to carry it, so getStepLayer then returns the panel at its
    // layout place.
    stepPanel_ = step;
    setLabel(dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_tollgateNum")), "1");
}

// The sign board falls from 500 points above and lands in three hops.
void GameMenuLayer::dropSignBoard() {
    engine::ui::Widget* board = widget("Image_paizi");
    if (!board) return;
    // Read before the lift, because all three hops end here. The first covers the 500 points; the
    // other two start and end at this spot and move only by their jump heights. Until the 0.6
    // seconds are over, getPositonOfPaiZi reports a moving board.
    const engine::Vec2 place = board->getPosition();
    board->setPosition(place + engine::Vec2(0, 500));
    board->runAction(engine::Sequence::create({engine::JumpTo::create(0.3f, place, -30, 1),
                                               engine::JumpTo::create(0.2f, place, 20, 1),
                                               engine::JumpTo::create(0.1f, place, -10, 1)}));
}

// Marks 1 and 2 sit along the bar in proportion to their thresholds. Without a three-star
// threshold there is no proportion, and the marks keep their layout places.
void GameMenuLayer::placeStarMarks() {
    engine::ui::Widget* pause = widget("Button_pause");
    if (!pause || !marks_[2] || starScores_[2] == 0) return;
    const float p = std::trunc(pause->getPositionX());
    const float span = std::trunc(marks_[2]->getPositionX() - p);
    for (int k = 0; k < 2; ++k) {
        if (!marks_[k]) continue;
        // With the pause button at 100 and the third mark at 500, the span is 400; a threshold of
        // 3000 out of 12000 puts the mark at 100 + 400 * 3000 / 12000 = 200. The third mark is the
        // fixed end and does not move, so repeating the call gives the same places.
        marks_[k]->setPositionX(p + span * static_cast<float>(starScores_[k]) / static_cast<float>(starScores_[2]));
    }
}

void GameMenuLayer::addProgressFlame() {
    engine::ui::Widget* place = widget("Image_huo");
    flame_ = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "huoyan0.png");
    if (!flame_ || !place) {
        // Without a place the sprite never joins the tree, so the pointer is cleared and
        // getScorePos falls back to the origin.
        flame_ = nullptr;
        return;
    }
    const std::string pattern = PathConfig::RES_ANIMATION + "huoyan%d.png";
    if (engine::ActionInterval* burn = AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(pattern, 10, 1.6f))
        flame_->runAction(engine::RepeatForever::create(burn));
    ToolFunc::replaceNodeWithNewOne(flame_, place);
    flame_->setAnchorPoint(engine::Vec2(0.8f, 0.5f));
}

// The cat is decoration: without its animation file the display runs without it.
void GameMenuLayer::addCat() {
    engine::Armature* cat = AnimationManager::getInstance()->getCatAnimation(0);
    engine::ui::Widget* place = widget("Image_gamebg4");
    if (!cat || !place) return;
    cat->getAnimation()->play(kCatIdle);
    // The name test matters: only the end of a cheer returns the cat to idling, not the end of
    // some other movement.
    cat->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == kCatCheer) recoverCatNormalAction();
        });
    cat->setScale(0.1f);
    // Pops up from a tenth of full size, overshoots to 1.2 and settles at 1.0 after 0.51 seconds.
    cat->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.1f, 1.2f),
                                             engine::ScaleTo::create(0.09f, 0.9f), engine::ScaleTo::create(0.07f, 1.1f),
                                             engine::ScaleTo::create(0.05f, 1.0f)}));
    ToolFunc::replaceNodeWithNewOne(cat, place);
    // The shift is relative to the place taken over in the swap, so it has to follow it.
    cat->setPositionY(cat->getPositionY() - 8);
    cat_ = cat;
}

// A cheer already playing is left to finish, so gains in quick succession do not keep throwing it
// back to its first frame.
void GameMenuLayer::cheerCat() {
    if (cat_ && cat_->getAnimation()->getCurrentMovementID() != kCatCheer) cat_->getAnimation()->play(kCatCheer);
}

void GameMenuLayer::recoverCatNormalAction() {
    if (cat_) cat_->getAnimation()->play(kCatIdle);
}

void GameMenuLayer::onStartScoreClick(engine::ui::Button* mark) {
    auto* threshold = dynamic_cast<engine::ui::TextBMFont*>(widget("BitmapLabel_star" + std::to_string(mark->getTag())));
    if (!threshold) return;
    // A copy is animated, so quick taps each get their own and the original stays hidden.
    engine::ui::Widget* copy = threshold->clone();
    copy->setOpacity(0);
    mark->addChild(copy);
    copy->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.2f), engine::DelayTime::create(0.5f), engine::FadeOut::create(0.2f)}));
    // Runs alongside the fade. Both last 0.9 seconds, and RemoveSelf sits at the end of this one;
    // if it were shorter, the copy would vanish before it had faded out.
    copy->runAction(engine::Sequence::create({engine::MoveBy::create(0.2f, engine::Vec2(0, -10)),
                                              engine::DelayTime::create(0.5f),
                                              engine::MoveBy::create(0.2f, engine::Vec2(0, -10)), engine::RemoveSelf::create()}));
}

void GameMenuLayer::onHelpButtonClick() { ItemUseTipLayer::showBattleItemHelp(this, level_); }

void GameMenuLayer::onPauseButtonClick() { showPauseLayer(0); }

// The click sounds whatever the effects switch says, as the fail screen's Retry does.
void GameMenuLayer::showPauseLayer(int tag) {
    engine::AudioEngine::getInstance()->playEffect("sound/button_click.mp3");
    // Under any other parent no dialog opens and play is not held.
    auto* scene = dynamic_cast<GameScene*>(getParent());
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        if (!dynamic_cast<StopGameLayer*>(child)) continue;
        // Removal changes the child list being walked, so the method must return straight after it
        // and not continue the loop.
        if (tag == BasicScene::kBackKeyDialogTag) child->removeFromParent();
        return;
    }
    StopGameLayer* dialog = StopGameLayer::create();
    if (!dialog) return;
    // Set only once a dialog exists, since it is the dialog that later ends this hold through
    // GAME_MENU_RESUME.
    paused_ = true;
    scene->addChild(dialog, 0, tag);
}

// --- positions the effects layer flies to

engine::Node* GameMenuLayer::getStepLayer() const { return stepPanel_; }

engine::Vec2 GameMenuLayer::getPositonOfStep() const {
    // A missing label gives (0, 0), so an effect aimed here flies to the origin.
    return stepLabel_ ? ToolFunc::getNodeWorldPos(stepLabel_) : engine::Vec2();
}

engine::Vec2 GameMenuLayer::getPositonOfPaiZi() const {
    engine::ui::Widget* board = widget("Image_paizi");
    return board ? ToolFunc::getNodeWorldPos(board) : engine::Vec2();
}

engine::Vec2 GameMenuLayer::getScorePos() {
    // Measured at the time of the call, 20 points to the right of the flame's anchor.
    return flame_ ? ToolFunc::getNodeWorldPos(flame_) + engine::Vec2(20, 0) : engine::Vec2();
}
