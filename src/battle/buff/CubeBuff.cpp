/*
 * Keeps the stack of buff items on one board position; the back of items_ is the top, the item
 * that hits, score and idle animation work on, and topType_ mirrors its type. A hit enters at
 * runDismissAction, which starts the animation and a timed sequence; when that ends, popItem
 * notifies observers and then advances the top item's stage or removes it. busy_ refuses further
 * hits until shortly after that. resetStatus rebuilds the stack from snapshot_.
 */
#include "battle/buff/CubeBuff.h"

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/PictureBounds.h"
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

// The busy time always outlasts its animation by a hundredth, so the end of the hit has run.
constexpr float kHitMargin = 0.01f;
constexpr float kNestFireDelay = 0.2f;

BUFFDATASTR rowOf(int id) { return ItemBuffModel::getInstance()->getDataStrWithId(id); }

engine::Sprite* stillSprite(const BUFFDATASTR& row, int stage) {
    // A stage without a pattern yields no sprite, so an item's picture may be null and its users
    // test for that.
    if (BuffStages::lookOf(row, stage).pattern.empty()) return nullptr;
    return ToolFunc::getSpriteFromLoadedPlist(BuffStages::stillPicture(row, stage));
}

void postNow(engine::Ref* sender, const std::string& key) {
    NotificationCenterExtra::getInstance()->postNotification(sender, key);
}

void postQueued(engine::Ref* sender, const std::string& key) {
    NotificationCenterExtra::getInstance()->postNotificationWithDelay(sender, key);
}

}  // namespace

CubeBuff* CubeBuff::create(float) { return engine::createAndInit<CubeBuff>(); }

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

// An empty position is open. Otherwise the way opens only while a hit runs on a single item that
// is no nest; a second item or a nest keeps it shut, and so does being busy without a hit.
bool CubeBuff::isBuffCanMoveToNow() const {
    if (topType_ == BUFF_NONE || items_.empty()) return true;
    return items_.size() == 1 && items_.front().type != BUFF_JIWO && busy_ && hitInProgress_;
}

void CubeBuff::addItemBuff(int id) {
    // popItem passes -1 when nothing follows the removed item.
    if (id == -1) return;
    const BUFFDATASTR row = rowOf(id);
    BUFFSTR item;
    item.id = id;
    item.type = row.oriItemType;
    item.statusNum = row.oriItemStatusNum;
    // With a stage count of 0 or less, status equals statusNum from the start, so the item already
    // counts as being in its last stage.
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
    // A hit during a running one is dropped, not queued, so one animation leads to one popItem.
    if (items_.empty() || busy_) return;
    BUFFSTR& top = items_.back();
    // A black furball does not break: it divides at the end of the move.
    if (top.type == BUFF_HEISEMAOQIU) {
        willDivide_ = true;
        return;
    }
    // A full nest has nothing left to throw.
    if (top.type == BUFF_JIWO && isLastStage(top)) return;
    // A nest with statusNum 4 fires when hit at status 3. This is read now because popItem changes
    // the status later.
    const bool nestFires = top.type == BUFF_JIWO && top.status == top.statusNum - 1;

    float seconds = 0;
    // An item with two stages plays the stage 1 animation on its first hit and the dying one on
    // its second. It is built even without a picture, since it also gives the sound and the length
    // of the hit.
    engine::ActionInterval* animation = BuffStages::getStatusActData(
        rowOf(top.id), isLastStage(top) ? BuffStages::kDying : top.status, &seconds);
    if (top.picture) {
        // An idle loop would otherwise go on changing the frames beneath the hit animation.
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
    // The delay runs on a throwaway child node, which removes itself once the message is queued.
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
    // A full nest stays on the stack for good, without score or message.
    if (items_.back().type == BUFF_JIWO && isLastStage(items_.back())) return;
    // The score must be shown before the item goes, because getScore reads the top of the stack. A
    // cleared shouldAddScore_ silences just one call, as it is set again below.
    if (shouldAddScore_) {
        showScore(items_.back().picture);
        postNow(this, ObserverName::BLOCKSPLASHED);
    }
    shouldAddScore_ = true;
    if (topType_ == BUFF_DUYE) postNow(this, ObserverName::DUYEDISMISSED);
    // The observers ran inside the posts and may have changed the stack.
    if (items_.empty()) return;

    // The reference is taken only after the posts, since a change to the vector by an observer
    // could leave an earlier one dangling.
    BUFFSTR& top = items_.back();
    // A nest changes stage instead of being removed, whatever its status.
    if (!isLastStage(top) || top.type == BUFF_JIWO) {
        changeStage(top);
        return;
    }
    // Copied out first, because pop_back ends the life of the item that top refers to.
    const int divideInto = top.type == BUFF_HEISEMAOQIU ? top.idAfterDivide : -1;
    if (top.picture) removeChild(top.picture, true);
    items_.pop_back();
    topType_ = items_.empty() ? BUFF_NONE : items_.back().type;
    // The successor lands on top of whatever lay under the divided item, and addItemBuff then sets
    // topType_ anew.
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
    // Without a picture for the new stage the old one stays, though the status has already moved
    // on.
    if (BuffStages::lookOf(row, item.status).pattern.empty()) return;
    engine::SpriteFrame* frame = ToolFunc::getSpriteFrameFromLoadedPlist(BuffStages::stillPicture(row, item.status));
    if (item.picture && frame) item.picture->setSpriteFrame(frame);
}

void CubeBuff::showScore(engine::Sprite* picture) {
    const int score = getScore();
    if (score <= 0) return;
    const engine::Size size = picture ? picture->getContentSize() : engine::Size();
    // The number starts near the picture's left edge and rises by half its height: a 40 by 30
    // picture gives an offset of -10 and a rise of 15.
    const engine::Vec2 from = getPosition() + engine::Vec2(10 - size.width / 2, 0);
    AnimationManager::getInstance()->showScoreNum(score, from, from + engine::Vec2(0, size.height / 2),
                                  engine::Director::getInstance()->getRunningScene());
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
    // Only stage 1 has an idle loop; the later stages keep their still picture.
    if (!idles || top.status != 1) return;
    const BUFFDATASTR row = rowOf(top.id);
    float seconds = 0;
    engine::ActionInterval* loop = withSound ? BuffStages::getStatusActData(row, 1, &seconds)
                                             : BuffStages::framesOf(row, 1, &seconds);
    // A loop of zero length would repeat without any time passing, so it is not started.
    if (seconds <= 0) return;
    top.picture->runAction(engine::RepeatForever::create(loop));
}

bool CubeBuff::containsPoint(const engine::Vec2& point) const {
    return !items_.empty() && pictureContains(getPosition(), items_.back().picture, point);
}

// --- undo

void CubeBuff::resetStatus() {
    // Without a snapshot the current items stay as they are.
    if (snapshot_.empty()) return;
    // A hit still running would end on the restored items.
    stopActionByTag(kHitSequenceTag);
    // Clears the busy state too, so the restored items can be hit at once.
    unscheduleActionMode();
    for (const BUFFSTR& item : items_) {
        if (item.picture) removeChild(item.picture, true);
    }
    items_.clear();
    topType_ = BUFF_NONE;
    willDivide_ = false;
    const std::vector<BUFFSTR> saved = snapshot_;
    // Only the ids are used, so each item comes back in its first stage with a new picture. Going
    // from bottom to top puts the same item on top again.
    for (const BUFFSTR& item : saved) addItemBuff(item.id);
}

// --- busy flag

void CubeBuff::setActionModeFalse(float) {
    busy_ = false;
    hitInProgress_ = false;
}

void CubeBuff::scheduleActionMode(float seconds) {
    busy_ = true;
    // The key lets unscheduleActionMode cancel this callback, which would otherwise end the busy
    // time of a later hit too early.
    scheduleOnce([this](float dt) { setActionModeFalse(dt); }, seconds, kBusyEndKey);
}

void CubeBuff::unscheduleActionMode() {
    setActionModeFalse(0);
    unschedule(kBusyEndKey);
}
