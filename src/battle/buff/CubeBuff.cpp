#include "battle/buff/CubeBuff.h"

#include "app/NotificationCenterExtra.h"
#include "app/ObserverName.h"
#include "app/PathConfig.h"
#include "app/SoundPlayer.h"
#include "app/ToolFunc.h"
#include "battle/PieceAnimations.h"
#include "battle/buff/BuffStages.h"
#include "data/BoardItemModels.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kBusyEndKey = "actionModeFalse";
// The timing sequence of a hit runs on the position, so that it ends even without a picture.
constexpr int kHitSequenceTag = 21;
constexpr int kIdleLoopTag = 22;

// The busy time always outlasts its animation by a hundredth, so the end of the hit has run.
constexpr float kHitMargin = 0.01f;
constexpr float kNestFireDelay = 0.2f;

constexpr float kInfectTime = 1.3f;
constexpr float kInfectBusy = 1.31f;
constexpr int kSpreadFrames = 10;
constexpr float kSpreadTime = 1.0f;
constexpr float kArrivalMargin = 0.1f;
constexpr int kSpreadZOrder = 10000;

// The landing furball: squash 0.2 + 0.27 + 4 x 0.1 s, move 0.1 + 0.37 + 0.4 s.
constexpr float kFlightTime = 0.87f;

BUFFDATASTR rowOf(int id) { return ItemBuffModel::getInstance()->getDataStrWithId(id); }

engine::Sprite* stillSprite(const BUFFDATASTR& row, int stage) {
    if (BuffStages::lookOf(row, stage).pattern.empty()) return nullptr;
    return ToolFunc::getSpriteFromLoadedPlist(BuffStages::stillPicture(row, stage));
}

bool isLastStage(const BUFFSTR& item) { return item.status == item.statusNum; }

void postNow(engine::Ref* sender, const std::string& key) {
    NotificationCenterExtra::getInstance()->postNotification(sender, key);
}

void postQueued(engine::Ref* sender, const std::string& key) {
    NotificationCenterExtra::getInstance()->postNotificationWithDelay(sender, key);
}

}  // namespace

CubeBuff* CubeBuff::create(float) {
    CubeBuff* buff = new CubeBuff();
    if (!buff->init()) {
        delete buff;
        return nullptr;
    }
    buff->autorelease();
    return buff;
}

bool CubeBuff::init() {
    if (!BasicNode::init()) return false;
    ToolFunc::getResourceSize(cellSize_);
    return true;
}

void CubeBuff::setLineRow(int line, int row) {
    line_ = line;
    row_ = row;
}

int CubeBuff::getBuffId() const { return items_.empty() ? -1 : items_.back().id; }

int CubeBuff::getScore() const { return items_.empty() ? 0 : items_.back().score; }

int CubeBuff::getBuffStatus() const { return items_.empty() ? 0 : items_.back().status; }

int CubeBuff::getIdAfterDivide() const { return items_.empty() ? -1 : items_.back().idAfterDivide; }

bool CubeBuff::isBuffCanMoveToNow() const {
    if (topType_ == BUFF_NONE || items_.empty()) return true;
    return items_.size() == 1 && items_.front().type != BUFF_JIWO && busy_ && hitInProgress_;
}

void CubeBuff::addItemBuff(int id) {
    if (id == -1) return;
    const BUFFDATASTR row = rowOf(id);
    BUFFSTR item;
    item.id = id;
    item.type = row.oriItemType;
    item.statusNum = row.oriItemStatusNum;
    item.status = row.oriItemStatusNum <= 0 ? row.oriItemStatusNum : 1;
    item.idAfterDivide = row.oriItemType == BUFF_HEISEMAOQIU ? row.oriItemStatus2Id : -1;
    item.score = row.oriItemScore;
    item.picture = stillSprite(row, 1);
    if (item.picture) addChild(item.picture);
    items_.push_back(item);
    topType_ = item.type;
}

// --- hits

void CubeBuff::runDismissAction() {
    if (items_.empty() || busy_) return;
    BUFFSTR& top = items_.back();
    // A black furball does not break: it divides at the end of the move.
    if (top.type == BUFF_HEISEMAOQIU) {
        willDivide_ = true;
        return;
    }
    // A full nest has nothing left to throw.
    if (top.type == BUFF_JIWO && isLastStage(top)) return;
    const bool nestFires = top.type == BUFF_JIWO && top.status == top.statusNum - 1;

    float seconds = 0;
    engine::ActionInterval* animation = BuffStages::getStatusActData(
        rowOf(top.id), isLastStage(top) ? BuffStages::kDying : top.status, &seconds);
    if (top.picture) {
        top.picture->stopAllActions();
        top.picture->runAction(animation);
    }
    engine::Action* end = engine::Sequence::createWithTwoActions(engine::DelayTime::create(seconds),
                                                                engine::CallFunc::create([this] { popItem(); }));
    end->setTag(kHitSequenceTag);
    runAction(end);
    hitInProgress_ = true;
    scheduleActionMode(seconds + kHitMargin);
    if (nestFires) sendJiWoDivideMessage();
}

void CubeBuff::sendJiWoDivideMessage() {
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kNestFireDelay),
         engine::CallFunc::create([this] { postQueued(this, ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER); }),
         engine::RemoveSelf::create()}));
}

void CubeBuff::popItem() {
    if (items_.empty()) {
        topType_ = BUFF_NONE;
        return;
    }
    if (items_.back().type == BUFF_JIWO && isLastStage(items_.back())) return;
    if (shouldAddScore_) {
        showScore(items_.back().picture);
        postNow(this, ObserverName::BLOCKSPLASHED);
    }
    shouldAddScore_ = true;
    if (topType_ == BUFF_DUYE) postNow(this, ObserverName::DUYEDISMISSED);
    // The observers ran inside the posts and may have changed the stack.
    if (items_.empty()) return;

    BUFFSTR& top = items_.back();
    if (!isLastStage(top) || top.type == BUFF_JIWO) {
        changeStage(top);
        return;
    }
    const int divideInto = top.type == BUFF_HEISEMAOQIU ? top.idAfterDivide : -1;
    if (top.picture) removeChild(top.picture, true);
    items_.pop_back();
    topType_ = items_.empty() ? BUFF_NONE : items_.back().type;
    addItemBuff(divideInto);
}

// Stages run 1, 2, 3 and back to 1, so a nest of four stages throws on every third hit.
void CubeBuff::changeStage(BUFFSTR& item) {
    ++item.status;
    if (item.status > 3) {
        item.status = 1;
        SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "xiuxihuamian_1.mp3");
    }
    const BUFFDATASTR row = rowOf(item.id);
    if (BuffStages::lookOf(row, item.status).pattern.empty()) return;
    engine::SpriteFrame* frame = ToolFunc::getSpriteFrameFromLoadedPlist(BuffStages::stillPicture(row, item.status));
    if (item.picture && frame) item.picture->setSpriteFrame(frame);
}

void CubeBuff::showScore(engine::Sprite* picture) {
    const int score = getScore();
    if (score <= 0) return;
    const engine::Size size = picture ? picture->getContentSize() : engine::Size();
    const engine::Vec2 from = getPosition() + engine::Vec2(10 - size.width / 2, 0);
    PieceAnimations::showScoreNum(score, from, from + engine::Vec2(0, size.height / 2),
                                  engine::Director::getInstance()->getRunningScene());
}

// --- end of a move

void CubeBuff::DuYeDivide() {
    if (!items_.empty() && isLastStage(items_.back())) postQueued(this, ObserverName::ONBUFF_DUYE_DIVIDE_2);
}

void CubeBuff::MaoQiuJump() {
    if (items_.empty() || willDivide_) return;
    const BUFFSTR& top = items_.back();
    if ((top.type == BUFF_HEISEMAOQIU || top.type == BUFF_MAOQIU) && isLastStage(top)) {
        postQueued(this, ObserverName::ONBUFF_MAOQIU_JUMP);
    }
}

void CubeBuff::MaoQiuDivide() {
    if (items_.empty()) return;
    const BUFFSTR& top = items_.back();
    if (top.type != BUFF_HEISEMAOQIU || !isLastStage(top)) return;
    // The board answers inside the post and divides this furball at once.
    willDivide_ = false;
    postNow(this, ObserverName::ONBUFF_MAOQIU_DIVIDE);
}

void CubeBuff::setHeiSeMaoQiuCanPop() {
    if (!items_.empty() && items_.back().type == BUFF_HEISEMAOQIU) items_.back().idAfterDivide = -1;
}

// --- spreading, jumping and dividing

engine::Node* CubeBuff::effectNode(const std::string& picture) {
    if (engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(picture)) return sprite;
    return engine::Node::create();
}

// Where the source lies seen from here, `fraction` of a cell away; `rotation` receives the turn
// that points a spreading picture from the source towards this position.
engine::Vec2 CubeBuff::sideOffset(const CubeBuff* source, float fraction, float* rotation) const {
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
        picture->stopAllActions();
        picture->runAction(engine::Sequence::createWithTwoActions(
            PieceAnimations::frames(PathConfig::RES_GAME + "cube502_infect_%d.png", 1, kInfectTime),
            engine::CallFunc::create([this] { resumeIdleLoop(false); })));
    }
    scheduleActionMode(kInfectBusy);
}

bool CubeBuff::addDuYeWithDivide(CubeBuff* source) {
    if (!source || !items_.empty() || topType_ != BUFF_NONE || source->getBuffId() == -1) return false;
    pendingDuYeId_ = source->getBuffId();
    addItemBuff(pendingDuYeId_);
    showLastBuff(false);

    float rotation = 0;
    engine::Node* spread = effectNode(PathConfig::RES_GAME + "cube502_jump_0.png");
    spread->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spread->setPosition(sideOffset(source, 0.5f, &rotation));
    spread->setRotation(rotation);
    addChild(spread, kSpreadZOrder);
    spread->runAction(engine::Sequence::create(
        {PieceAnimations::frames(PathConfig::RES_GAME + "cube502_jump_%d.png", kSpreadFrames, kSpreadTime),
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
    const int id = source->getBuffId();
    engine::Node* flyer =
        effectNode(PieceAnimations::fillNumber(PathConfig::RES_GAME + "cube%d_click_0.png", id));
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

// --- pictures

void CubeBuff::showLastBuff(bool visible) {
    if (!items_.empty() && items_.back().picture) items_.back().picture->setVisible(visible);
}

void CubeBuff::runRepeatAction() { resumeIdleLoop(true); }

void CubeBuff::resumeIdleLoop(bool withSound) {
    if (items_.empty() || !items_.back().picture) return;
    const BUFFSTR& top = items_.back();
    const bool idles = top.type == BUFF_DUYE || top.type == BUFF_HEISEMAOQIU || top.type == BUFF_MAOQIU;
    if (!idles || top.status != 1) return;
    const BUFFDATASTR row = rowOf(top.id);
    float seconds = 0;
    engine::ActionInterval* loop = withSound ? BuffStages::getStatusActData(row, 1, &seconds)
                                             : BuffStages::framesOf(row, 1, &seconds);
    if (seconds <= 0) return;
    engine::Action* forever = engine::RepeatForever::create(loop);
    forever->setTag(kIdleLoopTag);
    top.picture->runAction(forever);
}

bool CubeBuff::containsPoint(const engine::Vec2& point) const {
    if (items_.empty() || !items_.back().picture) return false;
    const engine::Sprite* picture = items_.back().picture;
    const engine::Size size(picture->getContentSize().width * picture->getScaleX(),
                            picture->getContentSize().height * picture->getScaleY());
    const engine::Vec2 anchor = picture->getAnchorPoint();
    const engine::Rect box(getPosition().x - anchor.x * size.width, getPosition().y - anchor.y * size.height,
                           size.width, size.height);
    return box.containsPoint(point);
}

// --- undo

void CubeBuff::resetStatus() {
    if (snapshot_.empty()) return;
    // A hit still running would end on the restored items.
    stopActionByTag(kHitSequenceTag);
    unscheduleActionMode();
    for (const BUFFSTR& item : items_) {
        if (item.picture) removeChild(item.picture, true);
    }
    items_.clear();
    topType_ = BUFF_NONE;
    willDivide_ = false;
    const std::vector<BUFFSTR> saved = snapshot_;
    for (const BUFFSTR& item : saved) addItemBuff(item.id);
}

// --- busy flag

void CubeBuff::setActionModeFalse(float) {
    busy_ = false;
    hitInProgress_ = false;
}

void CubeBuff::scheduleActionMode(float seconds) {
    busy_ = true;
    scheduleOnce([this](float dt) { setActionModeFalse(dt); }, seconds, kBusyEndKey);
}

void CubeBuff::unscheduleActionMode() {
    setActionModeFalse(0);
    unschedule(kBusyEndKey);
}
