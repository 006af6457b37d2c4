/*
 * Runs one cube on the board: its kind, form and score, and its timed clears, falls, swaps and
 * hints. setCubeData sets up kind, picture, scores and type together, while later form changes
 * adjust them in place. Falls are collected as steps and then played as one sequence. Through
 * runTimed an action is paired with a busy time of the same length. A clear ends in removeSelf,
 * which tells the observers and then takes the cube from its parent. Actions on the cube and on
 * its picture are separate sets, so stopping one leaves the other running.
 */
#include "battle/CubeSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AnimationManager.h"
#include "app/OvalAction.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubePictures.h"
#include "data/BoardItemModels.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// Shared by all cubes and raised whenever a cube is given a cell, even the same one, so a reader
// can compare two values to learn whether cell data may be out of date.
unsigned long g_cellRevision = 0;

constexpr int kRemindTag = 10;
// The same number as kRemindTag without a clash: this one tags a child node, the other an action
// on the picture.
constexpr int kHitSpriteTag = 10;
constexpr int kResetFlightTag = 11;

constexpr float kFallSpeed = 600.f;  // points per second
constexpr float kFallEaseRate = 2.0f;
constexpr float kRailBumpDistance = 26.f;
constexpr float kRailBumpTime = 0.2f;

// The clear of a normal cube after its delay: grow and fade, come back, burst.
constexpr float kClearGrowTime = 0.2f;
constexpr float kClearRestoreTime = 0.001f;
constexpr float kClearBurstTime = 0.3f;
// 0.2 + 0.002 + 0.3 = 0.502 s. The busy time of a clear is computed from this, so a change to the
// steps of that sequence must be made here too.
constexpr float kClearLength = kClearGrowTime + 2 * kClearRestoreTime + kClearBurstTime;

constexpr float kCatBurstTime = 0.6f;
constexpr float kSwapTime = 0.15f;
constexpr float kSwapBackTime = 0.2f;
constexpr float kResetFlightTime = 2.0f;

const std::string& dismissEffect() { return PathConfig::RES_DISMISS_EFFECT; }

const char* formSound(int form) {
    switch (form) {
        case DISMISS_LINE:
        case DISMISS_COLUMN: return "zxxcdwhccx.mp3";
        case DISMISS_WRAP: return "chuangjianbao.mp3";
        case DISMISS_SUPER: return "chuangjianyanse.mp3";
        default: return nullptr;
    }
}

bool refusesNewForm(int cubeType) { return cubeType == CUBETYPE_SILVER || cubeType == CUBETYPE_GIFTBOX; }

engine::Vec2 railBump(RAILDIRECTION side) {
    switch (side) {
        case RAIL_LEFT: return {-kRailBumpDistance, 0};
        case RAIL_TOP: return {0, kRailBumpDistance};
        case RAIL_RIGHT: return {kRailBumpDistance, 0};
        case RAIL_BOTTOM: return {0, -kRailBumpDistance};
    }
    return {};
}

engine::Size scaled(const engine::Size& size, float sx, float sy) {
    return engine::Size(size.width * sx, size.height * sy);
}

}  // namespace

CubeSprite* CubeSprite::create(float scale) { return engine::createAndInit<CubeSprite>(scale); }

bool CubeSprite::init(float scale) {
    if (!BasicNode::init()) return false;
    setScale(scale);
    ToolFunc::getResourceSize(cellSize_);
    return true;
}

void CubeSprite::loadScores(int status) {
    // Reads kind_, so callers must set the new kind first.
    const ITEMDATASTR row = ItemDataModel::getInstance()->getDataWithIdAndStatus(kind_, status);
    score_ = baseScore_ = row.oriItemScore;
    scoreTimes_ = row.oriItemScoreTimes;
}

void CubeSprite::setCubeData(int kind, int status) {
    const CubePictures::StatusLook look = CubePictures::lookOfStatus(status);
    if (look.known) form_ = look.form;
    // For the super kind the passed status is ignored: form, scores and type are all looked up as
    // super.
    if (kind == CubePictures::kSuperKind) status = form_ = DISMISS_SUPER;

    if (picture_) removeChild(picture_, true);
    picture_ = ToolFunc::getSpriteFromLoadedPlist(CubePictures::stillPicture(kind, look.word));
    if (picture_) {
        picture_->setVisible(true);
        addChild(picture_, 1);
    }

    kind_ = kind;
    loadScores(status);
    scoreBeforeStatusChange_ = score_;
    cubeType_ = ItemDataModel::getInstance()->getTypeWithIdAndStatus(kind, status);

    willRemoveLater_ = false;
    busy_.cancel();
    previousForm_ = form_;
    runActionWithDismissKind(static_cast<DISMISSINDEX>(form_));
}

void CubeSprite::runActionWithDismissKind(DISMISSINDEX form) {
    if (refusesNewForm(cubeType_) || kind_ < 0 || !picture_) return;
    // A bubble with the normal form keeps the picture it was built with; the lines below would
    // swap it for the plain "click" one.
    if (cubeType_ == CUBETYPE_BUBBLE && form == DISMISS_NORMAL) return;
    const std::string still = CubePictures::formStillPicture(kind_, form);
    if (still.empty()) return;
    if (engine::SpriteFrame* frame = ToolFunc::getSpriteFrameFromLoadedPlist(still)) picture_->setSpriteFrame(frame);
    // Ends the loop of the previous form, and a hint pulse with it.
    picture_->stopAllActions();
    if (!CubePictures::formLoops(form)) return;
    picture_->runAction(engine::RepeatForever::create(AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(
        CubePictures::formLoopPattern(kind_, form), CubePictures::kFormLoopFrames, CubePictures::kFormLoopTime)));
}

bool CubeSprite::setCubeKindAfterDismiss(DISMISSINDEX form) {
    if (form == form_ || cubeType_ == CUBETYPE_SUPER || refusesNewForm(cubeType_)) return false;
    previousForm_ = form_;
    form_ = form;
    if (form == DISMISS_SUPER) {
        kind_ = CubePictures::kSuperKind;
        cubeType_ = CUBETYPE_SUPER;
    }
    if (cubeType_ == CUBETYPE_BUBBLE && form >= DISMISS_LINE) cubeType_ = CUBETYPE_NORMAL;
    loadScores(form);
    runActionWithDismissKind(form);
    if (const char* sound = formSound(form)) SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + sound);
    return true;
}

// Changes only the form, and the kind for super; scores, type and picture keep their old values,
// and no sound plays.
bool CubeSprite::setCubeKindAfterDismissDataNotChange(DISMISSINDEX form) {
    if (form == form_ || refusesNewForm(cubeType_) || cubeType_ == CUBETYPE_BUBBLE) return false;
    previousForm_ = form_;
    form_ = form;
    if (form == DISMISS_SUPER) kind_ = CubePictures::kSuperKind;
    return true;
}

void CubeSprite::setLineAndRow(int line, int row) {
    line_ = line;
    row_ = row;
    ++g_cellRevision;
}

unsigned long CubeSprite::getCellRevision() { return g_cellRevision; }

std::string CubeSprite::describe() const {
    char cell[48];
    std::snprintf(cell, sizeof cell, " cell=\"L %d R %d\"", line_, row_);
    return BasicNode::describe() + cell;
}

void CubeSprite::setScore(int score) {
    if (cubeType_ != CUBETYPE_COLLECTABLE) score_ = score;
}

int CubeSprite::getExtraScore() const {
    return ItemDataModel::getInstance()->getDataWithIdAndStatus(kind_, form_).oriItemExtraScore;
}

void CubeSprite::copyData(CubeSprite* other) {
    // Picture, form and type are not copied, only the kind, cell and scores. The other cube's
    // present position becomes oriPos_, the place to which moveToPosition returns.
    kind_ = other->kind_;
    line_ = other->line_;
    row_ = other->row_;
    ++g_cellRevision;
    score_ = other->score_;
    baseScore_ = other->baseScore_;
    scoreTimes_ = other->scoreTimes_;
    newScoreTimes_ = other->newScoreTimes_;
    scoreBeforeStatusChange_ = other->scoreBeforeStatusChange_;
    oriPos_ = other->getPosition();
}

// --- clearing

void CubeSprite::runTimed(engine::Node* on, engine::ActionInterval* sequence, float seconds) {
    // `seconds` must equal the length of the sequence: a shorter time frees the board during the
    // animation, a longer one holds it up.
    on->runAction(sequence);
    busy_.setFor(seconds);
}

void CubeSprite::addEffectSprite(const char* name, int z, int tag, engine::ActionInterval* action) {
    // Needs picture_, which callers check first. The effect removes itself when its action ends,
    // so no pointer to it is kept.
    engine::Sprite* effect = ToolFunc::getSpriteFromLoadedPlist(dismissEffect() + name);
    if (!effect) return;
    effect->setPosition(picture_->getPosition());
    effect->runAction(engine::Sequence::createWithTwoActions(action, engine::RemoveSelf::create()));
    addChild(effect, z, tag);
}

void CubeSprite::blocksplash() {
    if (!picture_) return;
    // Ends a fall or swap still running on the cube, whose closing callbacks would otherwise reach
    // a cube being cleared.
    stopAllActions();
    switch (dismissKind_) {
        case BLOCKSPLASH_NORMAL: blocksplashNormal(0); break;
        case BLOCKSPLASH_CAT: blocksplashCat(); break;
        case BLOCKSPLASH_CAT_OTHER: blocksplashCatOther(); break;
        case BLOCKSPLASH_CAT_DELAYED:
            // flyTime_ + spinTime_ is the longest flight, so this clear starts
            // getBlocksplashTime() later than the one that blocksplashCatOther leads to.
            blocksplashNormal(flyTime_ + getCatXuliTime() + spinTime_ + getXuanZuanTime() + getBlocksplashTime());
            break;
    }
}

float CubeSprite::blocksplashNormal(float delay) {
    if (!picture_) return 0;
    const bool beam = form_ == DISMISS_LINE || form_ == DISMISS_COLUMN;
    engine::ActionInterval* burst =
        beam ? AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(dismissEffect() + "texiao_hengpaiquan%d.png", 11, kClearBurstTime)
             : AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(dismissEffect() + "texiao_putongbao%d.png", 10, kClearBurstTime);
    const float length = delay + kClearLength;
    // The burst draws its frames on the same picture that was just enlarged and faded out, so
    // scale and opacity are restored first; without that the burst would be invisible. With a
    // delay of 1 s, removeSelf is reached after 1.502 s.
    runTimed(picture_,
             engine::Sequence::create(
                 {engine::DelayTime::create(delay),
                  engine::Spawn::createWithTwoActions(engine::ScaleTo::create(kClearGrowTime, 1.5f),
                                                      engine::FadeTo::create(kClearGrowTime, 0)),
                  engine::ScaleTo::create(kClearRestoreTime, 1.0f), engine::FadeTo::create(kClearRestoreTime, 255),
                  burst, engine::CallFunc::create([this] { removeSelf(); })}),
             length);
    // The number appears at the call, not after the delay.
    showScore();
    return length;
}

void CubeSprite::blocksplashCat() {
    addEffectSprite("xuli0.png", 0, engine::Action::INVALID_TAG,
                    AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(dismissEffect() + "xuli%d.png", 11, getCatXuliTime()));
    runTimed(picture_,
             engine::Sequence::create({engine::DelayTime::create(getCatXuliTime()),
                                       AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(dismissEffect() + "baozha%d.png", 12, kCatBurstTime),
                                       engine::CallFunc::create([this] { removeSelf(); })}),
             getCatXuliTime() + kCatBurstTime);
    showScore();
}

void CubeSprite::blocksplashCatOther() {
    // The cube is not busy while the projectile flies and the super cube charges.
    runAfter(flyTime_ + getCatXuliTime(), [this] { blocksplashCatOtherDelay(); });
}

void CubeSprite::blocksplashCatOtherDelay() {
    if (!picture_) return;
    const float spin = spinTime_ + getXuanZuanTime();
    // 720 degrees a second is two turns a second: a spin of 1.5 s makes 1080 degrees, three full
    // turns. The cube's own clear is delayed by the same time, so it starts when the effect ends.
    addEffectSprite("shouji0.png", 2, kHitSpriteTag, engine::RotateBy::create(spin, spin * 720.f));
    blocksplashNormal(spin);
}

void CubeSprite::setCatFlyData(const engine::Vec2& from, float longestFlight) {
    // Must be called before blocksplash for the kinds that read these times. Cubes closer to the
    // source spin longer, so all finish together: with a longest flight of 1.0 s, a cube reached
    // in 0.4 s spins 0.6 s more. longestFlight must not be less than this cube's own flight, or
    // the spin turns negative.
    flyTime_ = from.distance(getPosition()) / getCatflySpeed();
    spinTime_ = longestFlight - flyTime_;
}

void CubeSprite::removeSelf() {
    // Observers read the cube while the notification is delivered; keep it alive to the frame's end.
    retain();
    autorelease();
    // The clear is over: its end would never fire once the cube has left the board.
    busy_.cancel();
    if (cubeType_ == CUBETYPE_GIFTBOX) {
        NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::ONLIHE_DISMISS_INGAME);
    }
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::BLOCKSPLASHED);
    // Comes last, so observers of both notifications still find the cube under its parent.
    removeFromParent();
}

void CubeSprite::showScore() {
    if (score_ < 1 || !picture_) return;
    const engine::Size size = picture_->getContentSize();
    const engine::Vec2 from = getPosition() + engine::Vec2(10 - size.width / 2, 0);
    AnimationManager::getInstance()->showScoreNum(score_, from, from + engine::Vec2(0, size.height / 2),
                                  engine::Director::getInstance()->getRunningScene());
}

// --- moving

void CubeSprite::addMoveStep(const MOVEPOSKIND& step) {
    if (step.type == 0 || step.count < 0) return;
    moveSteps_.push_back(step);
}

void CubeSprite::setMoveStep(const std::vector<MOVEPOSKIND>& steps) {
    // Appends to the steps already waiting; beginMove empties the list once it has used them.
    for (const MOVEPOSKIND& step : steps) addMoveStep(step);
}

void CubeSprite::moveUpWithCSM(const engine::Vec2& exit) { addMoveStep(MOVEPOSKIND{MOVESTEP_PORTAL, 0, exit}); }

engine::ActionInterval* CubeSprite::getMoveActionWithData(const MOVEPOSKIND& step, bool) {
    const float w = cellSize_.width * getScaleX();
    const float h = cellSize_.height * getScaleY();
    // The count is the number of cells beyond the first. With cells 100 points high at scale 1, a
    // count of 2 gives a move of 300 points down in 0.5 s. A diagonal step is longer and takes
    // more time at the same speed.
    const float cells = static_cast<float>(step.count + 1);
    engine::Vec2 delta;
    switch (step.type) {
        case MOVESTEP_DOWN_LEFT: delta = {-cells * w, -cells * h}; break;
        case MOVESTEP_DOWN: delta = {0, -cells * h}; break;
        case MOVESTEP_DOWN_RIGHT: delta = {cells * w, -cells * h}; break;
        default: delta = {0, -h}; break;
    }
    const float time = delta.length() / kFallSpeed;
    engine::ActionInterval* eased = engine::EaseIn::create(engine::MoveBy::create(time, delta), kFallEaseRate);
    if (step.type != MOVESTEP_PORTAL) return eased;
    // Into the entry portal, out of the cell above the exit, one cell down. The exit point is
    // taken when the hop happens, so several portal steps in one fall each use their own exit.
    const engine::Vec2 exit = step.pos;
    return engine::Sequence::create({eased, engine::CallFunc::create([this, exit] {
                                         portalExit_ = exit;
                                         setNodePosWithPoint();
                                     }),
                                     engine::MoveBy::create(time, delta)});
}

void CubeSprite::beginMove(bool delayed, float delay) {
    if (moveSteps_.empty()) return;
    // A delayed fall waits 0.3 s more than asked: a delay of 0.2 s starts it after 0.5 s. Without
    // `delayed` the delay is ignored.
    const float start = delayed ? delay + 0.3f : 0.f;
    std::vector<engine::FiniteTimeAction*> sequence{engine::DelayTime::create(start)};
    float length = start;
    for (const MOVEPOSKIND& step : moveSteps_) {
        engine::ActionInterval* move = getMoveActionWithData(step, false);
        // Adds each step's own duration, so both moves of a portal step are counted and the busy
        // time matches the whole sequence.
        length += move->getDuration();
        sequence.push_back(move);
    }
    engine::ActionInterval* bounce = AnimationManager::getInstance()->getBounceAction();
    length += bounce->getDuration();
    sequence.push_back(bounce);
    // The position is updated before the landing is announced, so observers see the cube after
    // that update.
    sequence.push_back(engine::CallFunc::create([this] { updatePosWithOriPos(); }));
    sequence.push_back(engine::CallFunc::create([this] { sendCubeDropToBottom(); }));
    // Must come before runAction, or it would stop the new fall as well.
    stopAllActions();
    runAction(engine::Sequence::create(sequence));
    moveSteps_.clear();
    busy_.setFor(length);
    setVisible(true);
}

void CubeSprite::setNodePosWithPoint() { setPosition(portalExit_ + engine::Vec2(0, cellSize_.height * getScaleY())); }

void CubeSprite::sendCubeDropToBottom() {
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::ONCUBEDROPTOBOTTOM);
}

void CubeSprite::moveToPosition(const engine::Vec2& point, bool back) {
    std::vector<engine::FiniteTimeAction*> sequence{engine::MoveTo::create(kSwapTime, point)};
    // The return goes to oriPos_, not to where the cube was when the call came, so oriPos_ must be
    // up to date.
    if (back) sequence.push_back(engine::MoveTo::create(kSwapBackTime, oriPos_));
    sequence.push_back(engine::CallFunc::create([this] { updatePosWithOriPos(); }));
    runTimed(this, engine::Sequence::create(sequence), back ? kSwapTime + kSwapBackTime : kSwapTime);
}

void CubeSprite::moveToResetPosition(const engine::Vec2& point) {
    const engine::Vec2 from = getPosition();
    // Half the distance, so the ends of the long axis are the start and the target. For 200 points
    // a is 100 and c about 66.1.
    const float a = from.distance(point) / 2;
    const engine::Vec2 path = point - from;
    // Semi-axes a and b = 0.75 a: the foci lie c = sqrt(a^2 - b^2) from the centre.
    OvalAction* flight =
        OvalAction::actionWithDuration(kResetFlightTime, _OvalConfig{(from + point) / 2, a, a * std::sqrt(1.f - 0.75f * 0.75f)});
    flight->setRotateAngleInRadians(std::atan2(path.y, path.x));
    flight->setDeltaZOrder(getLocalZOrder());
    flight->setTag(kResetFlightTag);
    runAction(flight);
    // Half a turn brings the cube to the point; it then lands on its resting position.
    const float half = kResetFlightTime / 2;
    runTimed(this, engine::Sequence::create({engine::DelayTime::create(half), engine::CallFunc::create([this] {
                                                 // The full duration is a whole turn; without this
                                                 // stop the flight would carry the cube back to where
                                                 // it started.
                                                 stopResetAction();
                                                 updatePosWithOriPos();
                                             })}),
             half);
}

void CubeSprite::stopResetAction() { stopActionByTag(kResetFlightTag); }

void CubeSprite::showRailBlockAction(RAILDIRECTION side) {
    if (picture_) picture_->stopAllActions();
    stopAllActions();
    const engine::Vec2 bump = railBump(side);
    runTimed(this,
             engine::Sequence::createWithTwoActions(engine::MoveBy::create(kRailBumpTime, bump),
                                                    engine::MoveBy::create(kRailBumpTime, -bump)),
             2 * kRailBumpTime);
}

// --- hint and colour changes

void CubeSprite::showPointOutAction() {
    // A pulse already running is left alone, so repeated hints do not pile up. The busy flag is
    // not set, because the pulse has no end and the board would wait for good.
    if (!picture_ || picture_->getActionByTag(kRemindTag)) return;
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
        engine::ScaleTo::create(0.3f, 1.05f), engine::ScaleTo::create(0.3f, 0.95f)));
    pulse->setTag(kRemindTag);
    picture_->runAction(pulse);
}

bool CubeSprite::isCubeInRemindMode() const { return picture_ && picture_->getActionByTag(kRemindTag); }

void CubeSprite::stopRemind() {
    if (picture_) picture_->stopActionByTag(kRemindTag);
}

void CubeSprite::qiPaoChangeToOther() {
    if (cubeType_ != CUBETYPE_BUBBLE) return;
    setCubeData(CubePictures::kFirstColourKind + ToolFunc::getRandomNum(CubePictures::kColourCount), 6);
}

void CubeSprite::changeToYellowFromJiwoWithDelay(const engine::Vec2&, float delay) {
    runAfter(delay, [this] { beginChangeToYellowFromJiwo(); });
}

// On a timer rather than an action: what the call starts (actions, the busy end) then begins
// counting in the next frame together, as it does when the board starts an animation.
void CubeSprite::runAfter(float delay, std::function<void()> call) {
    // Each call gets its own waiter, so several delays can run side by side under the same timer
    // key. The timer is not an action, so stopAllActions on the cube does not end it.
    engine::Node* waiter = engine::Node::create();
    addChild(waiter);
    waiter->scheduleOnce(
        [waiter, call](float) {
            call();
            waiter->removeFromParent();
        },
        delay, "runAfter");
}

// The form goes in as a status, so a line cube turns yellow but stays a line cube.
void CubeSprite::beginChangeToYellowFromJiwo() { setCubeData(CubePictures::kFirstColourKind, form_); }

// --- geometry

bool CubeSprite::containsPoint(const engine::Vec2& point) const {
    if (!picture_) return false;
    // The picture's own scale counts here, not that of the cube node, which getCubeSize uses.
    const engine::Size size = scaled(picture_->getContentSize(), picture_->getScaleX(), picture_->getScaleY());
    const engine::Vec2 anchor = picture_->getAnchorPoint();
    const engine::Rect box(getPosition().x - anchor.x * size.width, getPosition().y - anchor.y * size.height,
                           size.width, size.height);
    return box.containsPoint(point);
}

engine::Size CubeSprite::getCubeSize() const {
    if (!picture_) return engine::Size();
    return scaled(picture_->getContentSize(), getScaleX(), getScaleY());
}

engine::Rect CubeSprite::getCubeRect() const {
    const engine::Size size = getCubeSize();
    return engine::Rect(getPosition().x - size.width / 2, getPosition().y - size.height / 2, size.width, size.height);
}

bool CubeSprite::collideRect(const engine::Rect& rect) const { return getCubeRect().intersectsRect(rect); }

float CubeSprite::collideArea(const engine::Rect& rect) const {
    const engine::Rect own = getCubeRect();
    const float w = std::min(own.getMaxX(), rect.getMaxX()) - std::max(own.getMinX(), rect.getMinX());
    const float h = std::min(own.getMaxY(), rect.getMaxY()) - std::max(own.getMinY(), rect.getMinY());
    // Both overlaps must be positive: for rectangles apart in both directions, the product of two
    // negative values would look like a real area. Spans of 0 to 100 and 70 to 170 with a shared
    // height of 100 give 30 * 100 = 3000.
    return w > 0 && h > 0 ? w * h : 0.f;
}
