/*
 * Carries venom and furballs from one position to another in two halves. At the end of a move a
 * position whose top item is in its last stage posts a notification, and the answer arrives
 * through GameBuffLayer, which calls the source and the target. The target puts the new item on
 * its stack at once but hides it, plays a spreading or flying picture as its own child, and shows
 * the item when that effect's callback runs. The times given to scheduleActionMode are slightly
 * longer than the effects they cover.
 */
#include "battle/buff/CubeBuff.h"

#include "app/AnimationManager.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

// The end-of-move announcements of a position and the spreads, jumps and divisions that the
// board's answers carry out.

namespace {

constexpr float kInfectTime = 1.3f;
constexpr float kInfectBusy = 1.31f;
constexpr int kSpreadFrames = 10;
constexpr float kSpreadTime = 1.0f;
// Added to an effect's length so that the action mode outlasts the callback that shows the item:
// 1.0 + 0.1 = 1.1 s for venom, 0.87 + 0.1 = 0.97 s for a furball.
constexpr float kArrivalMargin = 0.1f;
constexpr int kSpreadZOrder = 10000;

// The landing furball: squash 0.2 + 0.27 + 4 x 0.1 s, move 0.1 + 0.37 + 0.4 s.
constexpr float kFlightTime = 0.87f;

void postQueued(engine::Ref* sender, const std::string& key) {
    NotificationCenterExtra::getInstance()->postNotificationWithDelay(sender, key);
}

}  // namespace

// --- end of a move

void CubeBuff::DuYeDivide() {
    // The type is not checked here; allBuffDivide calls this on positions whose top item is venom.
    if (!items_.empty() && isLastStage(items_.back())) postQueued(this, ObserverName::ONBUFF_DUYE_DIVIDE_2);
}

void CubeBuff::MaoQiuJump() {
    // A furball marked to divide is kept out of the jumps, so that one move does not make it do
    // both.
    if (items_.empty() || willDivide_) return;
    const BUFFSTR& top = items_.back();
    if ((top.type == BUFF_HEISEMAOQIU || top.type == BUFF_MAOQIU) && isLastStage(top)) {
        postQueued(this, ObserverName::ONBUFF_MAOQIU_JUMP);
    }
}

void CubeBuff::MaoQiuDivide() {
    if (items_.empty()) return;
    const BUFFSTR& top = items_.back();
    // The mark is cleared only below these checks, so a marked position that fails them stays
    // marked.
    if (top.type != BUFF_HEISEMAOQIU || !isLastStage(top)) return;
    // The board answers inside the post and divides this furball at once.
    willDivide_ = false;
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::ONBUFF_MAOQIU_DIVIDE);
}

void CubeBuff::setHeiSeMaoQiuCanPop() {
    if (!items_.empty() && items_.back().type == BUFF_HEISEMAOQIU) items_.back().idAfterDivide = -1;
}

// --- spreading, jumping and dividing

engine::Node* CubeBuff::effectNode(const std::string& picture) {
    // The callers hang the callback that shows the hidden item on this node, so they need one even
    // when there is no picture.
    if (engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(picture)) return sprite;
    return engine::Node::create();
}

// Where the source lies seen from here, `fraction` of a cell away; `rotation` receives the turn
// that points a spreading picture from the source towards this position.
engine::Vec2 CubeBuff::sideOffset(const CubeBuff* source, float fraction, float* rotation) const {
    // The line is compared before the row, so a source on another line counts as above or below
    // whatever its row. With cells 80 wide and fraction 0.5, a source one row to the right on the
    // same line gives offset (40, 0) and turn 180; one on the left gives (-40, 0) and no turn.
    const float w = cellSize_.width * fraction, h = cellSize_.height * fraction;
    float turn = 0;
    engine::Vec2 offset(-w, 0);
    if (source->getLineNum() == line_) {
        if (source->getRowNum() > row_) {
            turn = 180;
            offset = engine::Vec2(w, 0);
        }
    } else if (source->getLineNum() < line_) {
        turn = 90;
        offset = engine::Vec2(0, h);
    } else {
        turn = -90;
        offset = engine::Vec2(0, -h);
    }
    if (rotation) *rotation = turn;
    return offset;
}

void CubeBuff::duYeDivideFromHere() {
    if (!items_.empty() && items_.back().picture) {
        engine::Sprite* picture = items_.back().picture;
        // The idle loop has to stop first, or it would go on changing frames under the infect
        // animation; the callback starts it again.
        picture->stopAllActions();
        picture->runAction(engine::Sequence::createWithTwoActions(
            AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(PathConfig::RES_GAME + "cube502_infect_%d.png", 1, kInfectTime),
            engine::CallFunc::create([this] { resumeIdleLoop(false); })));
    }
    scheduleActionMode(kInfectBusy);
}

bool CubeBuff::addDuYeWithDivide(CubeBuff* source) {
    // Both the stack and the top type must be empty, which also turns away a second source once
    // the first has put its item here.
    if (!source || !items_.empty() || topType_ != BUFF_NONE || source->getBuffId() == -1) return false;
    pendingDuYeId_ = source->getBuffId();
    // The item occupies the position from the start of the effect; until the callback only its
    // picture is held back.
    addItemBuff(pendingDuYeId_);
    showLastBuff(false);

    float rotation = 0;
    engine::Node* spread = effectNode(PathConfig::RES_GAME + "cube502_jump_0.png");
    spread->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spread->setPosition(sideOffset(source, 0.5f, &rotation));
    spread->setRotation(rotation);
    addChild(spread, kSpreadZOrder);
    // RemoveSelf has to come last, because it takes away the node that runs this sequence.
    spread->runAction(engine::Sequence::create(
        {AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(PathConfig::RES_GAME + "cube502_jump_%d.png", kSpreadFrames, kSpreadTime),
         engine::CallFunc::create([this] { sendDuYeAddedMessage(); }),
         engine::CallFunc::create([this] { addItemBuffWithDelay(); }), engine::RemoveSelf::create()}));
    scheduleActionMode(kSpreadTime + kArrivalMargin);
    return true;
}

void CubeBuff::sendDuYeAddedMessage() { postQueued(this, ObserverName::ONBUFF_DUYE_ADDED); }

void CubeBuff::addItemBuffWithDelay() {
    showLastBuff(true);
    pendingDuYeId_ = -1;
}

bool CubeBuff::addMaoQiuWithDivide(CubeBuff* source) {
    if (!source || !items_.empty() || topType_ != BUFF_NONE || source->getBuffId() == -1) return false;
    // Only the id is copied, so the new item starts afresh from the table and later changes to the
    // source's item do not reach it.
    const int id = source->getBuffId();
    engine::Node* flyer =
        effectNode(AnimationManager::fillFrameNumber(PathConfig::RES_GAME + "cube%d_click_0.png", id));
    flyer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    flyer->setPosition(sideOffset(source, 1.0f, nullptr));
    addChild(flyer);
    // The flight passes over the source.
    setLocalZOrder(source->getLocalZOrder() + 1);
    pendingMaoQiuId_ = id;
    addItemBuff(id);
    showLastBuff(false);
    flyer->runAction(getMaoQiuJumpAction());
    scheduleActionMode(kFlightTime + kArrivalMargin);
    return true;
}

engine::ActionInterval* CubeBuff::getMaoQiuJumpAction() {
    // Both halves reach 0.47 s together (0.2 + 0.27 and 0.1 + 0.37), so the two flattening bounces
    // play after the landing. The move then waits 0.4 s for them before it shows the real item and
    // removes the flyer. A change to one half needs the same change in the other and in
    // kFlightTime.
    engine::ActionInterval* squash = engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.27f, 1.0f),
         engine::ScaleTo::create(0.1f, 1.0f, 0.7f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f),
         engine::ScaleTo::create(0.1f, 1.0f, 0.8f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f)});
    engine::ActionInterval* move = engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::MoveTo::create(0.37f, engine::Vec2(0, 0)),
         engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { addMaoQiuWithDelay(); }),
         engine::RemoveSelf::create()});
    return engine::Spawn::createWithTwoActions(squash, move);
}

void CubeBuff::addMaoQiuWithDelay() {
    showLastBuff(true);
    pendingMaoQiuId_ = -1;
}
