/*
 * Covers locked levels of the map with clouds and clears the next one when it is tapped with
 * enough stars. The unlock id times the levels per lock gives u15, the last level before the lock,
 * from which cloud positions follow. lockCloud puts a cloud over a level's label and stores the
 * level in its button's tag; onLockButtonClick uses that tag to find the waiting cat, starts the
 * animations and raises the unlock id. Callbacks at the end of the animations remove the cloud and
 * open the next level.
 */
#include <string>
#include <vector>

#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "home/MainLayer.h"
#include "home/UnlockMainLayer.h"

namespace {

// Locks stand every 15 levels up to the end of the map's 300 levels.
constexpr int kLastLockedLevel = 300;
// The lock button's tag is its level u15 + 2; the cat waiting at the lock carries u15 + 1000.
constexpr int kCatTagFromLockTag = 998;
// With u15 = 15 the lock button's tag is 17 and the cat's is 17 + 998 = 1015; 1015 - 999 = 16 is
// the first level behind the lock.
constexpr int kLevelTagFromCatTag = 999;

UserData& data() { return UserDataModel::getInstance()->getUserData(); }
int lastBeforeLock() { return int(data().unlockId) * MainLayer::kLevelsPerLock; }

// Whether a lock cloud stands on level L: u15 + 2, then every 15 levels while the previous
// cloud's floor ends below level 300.
bool hasLockCloud(int level) {
    const int u15 = lastBeforeLock();
    if (u15 >= kLastLockedLevel || level < u15 + 2) return false;
    // The match is tested before the end of the map, so the last cloud still counts: 287 + 13 =
    // 300 ends the walk, but only after level 287 itself was accepted.
    for (int cloud = u15 + 2;; cloud += MainLayer::kLevelsPerLock) {
        if (cloud == level) return true;
        if (cloud > level || cloud + 13 >= kLastLockedLevel) return false;
    }
}

// One-based place on the floor. Taking 1 off before the modulo and adding it back keeps a floor's
// last level at kLevelsPerFloor instead of 0.
int floorPosition(int level) {
    return level <= MainLayer::kLevelsPerFloor ? level : (level - 1) % MainLayer::kLevelsPerFloor + 1;
}

engine::Node* part(engine::Node* lock, const char* name) { return engine::ui::Helper::seekWidgetByName(lock, name); }

engine::FiniteTimeAction* shake() {
    std::vector<engine::FiniteTimeAction*> steps;
    for (float degrees : {50.f, 0.f, -50.f, 0.f, 50.f, 0.f, -50.f, 0.f}) steps.push_back(engine::RotateTo::create(0.05f, degrees));
    return engine::Sequence::create(steps);
}

}  // namespace

void MainLayer::lockCloud(engine::ui::Button* button, int level) {
    if (!button || !hasLockCloud(level)) return;
    engine::Node* floor = button->getParent();
    engine::Node* label = floor ? floor->getChildByName("Label_" + std::to_string(floorPosition(level))) : nullptr;
    engine::ui::Widget* lock = label ? engine::ui::LayoutReader::load("ui/main_yun.json") : nullptr;
    if (!lock) return;
    ToolFunc::replaceNodeWithNewOne(lock, label);
    lock->setPosition(button->getPosition());
    const int u15 = lastBeforeLock();
    // The button shows only on the first cloud, and only while the highest passed level is exactly
    // the one before the lock.
    const bool next = level == u15 + 2 && UserDataModel::getInstance()->getMaxPassedBarrier() == u15;
    engine::Node* lockButton = part(lock, "Button_5");
    if (engine::Node* image = part(lock, "Image_3")) image->setVisible(next);
    if (auto* tappable = dynamic_cast<engine::ui::Button*>(lockButton)) {
        tappable->setVisible(next);
        tappable->setTag(level);
        tappable->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onLockButtonClick(sender, type); });
    }
    lock->setName("CloudLock_" + std::to_string(data().unlockId));
}

void MainLayer::onLockButtonClick(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button || type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "jiekaisuoding.mp3");
    const int need = UnlockModel::getInstance()->getStarNumWithRank(int(data().unlockId));
    // immediateUnlock lets a tap through without enough stars and is cleared at the end of this
    // method.
    if (data().star < unsigned(need) && !immediateUnlock) {
        if (UnlockMainLayer* dialog = UnlockMainLayer::create()) {
            dialog->setParentBtn(button);
            addChild(dialog, kUnlockDialogZOrder);
        }
        return;
    }
    engine::Node* lock = button->getParent();
    auto removeLater = [this](engine::Node* node) { removeLock(node); };
    button->runAction(engine::Spawn::createWithTwoActions(shake(), engine::FadeTo::create(0.5f, 100)));
    const engine::Vec2 origin = getPosition();
    const std::pair<const char*, engine::Vec2> halves[] = {{"Image_2_0", origin + engine::Vec2(-200, 80)},
                                                           {"Image_10", origin + engine::Vec2(800, 80)}};
    // Each half moves for 1.5 s and fades for 1.0 s, so its removal callback runs at 2.5 s.
    for (const auto& [name, to] : halves) {
        if (engine::Node* half = part(lock, name)) {
            half->runAction(engine::Sequence::create({engine::MoveTo::create(1.5f, to), engine::FadeTo::create(1.0f, 100),
                                                      engine::CallFuncN::create(removeLater)}));
        }
    }
    if (engine::Node* image = part(lock, "Image_3")) {
        image->runAction(engine::Sequence::create({engine::FadeTo::create(1.0f, 100), engine::DelayTime::create(0.7f),
                                                   engine::CallFuncN::create(removeLater)}));
    }
    const int u15 = lastBeforeLock();
    engine::Node* floor = lock->getParent();
    engine::Node* cat = floor ? floor->getChildByTag(button->getTag() + kCatTagFromLockTag) : nullptr;
    const bool waitsHere = UserDataModel::getInstance()->getMaxPassedBarrier() == u15;
    // The 2.5 s delay matches the halves' running time; after the 1 s jump the level opens.
    if (cat && waitsHere) {
        cat->runAction(engine::Sequence::create({engine::DelayTime::create(2.5f),
                                                 engine::JumpBy::create(1.0f, engine::Vec2(-290, 190), 50, 1),
                                                 engine::CallFuncN::create([this](engine::Node* node) { open(node); })}));
    } else if (waitsHere) {
        // The avatar stands on the floor below, so no popup comes for the next level; the mark
        // left by the tap that started the level before the lock would make its button ignore
        // every tap.
        hasOpen = false;
    }
    // Raised only now because u15 above must come from the old id. This does not wait for the
    // animations.
    UserDataModel::getInstance()->setUnlockId(data().unlockId + 1);
    immediateUnlock = false;
}

// Detaches the node's parent, not just the node, so siblings of the animated piece leave with it.
void MainLayer::removeLock(engine::Node* node) {
    if (node && node->getParent()) node->getParent()->removeFromParent();
}

void MainLayer::open(engine::Node* node) {
    if (node) openRankAndBarrier(node->getTag() - kLevelTagFromCatTag);
}
