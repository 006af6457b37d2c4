#include "CampaignMap.h"
#include "CampaignScreens.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/render/Armature.h"
#include "engine/ui/Widget.h"

#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"
#include "home/MainLayer.h"

namespace CampaignMap {

namespace {

// On the 1280-unit-high map the top bar's counters cover everything above 1140 and its bottom
// row of buttons everything below 110; a level button's centre between the two takes the tap.
constexpr float kReachBottom = 120;
constexpr float kReachTop = 1130;
// Right of the floors' buttons, which end at x 565, and clear of the top bar's side column.
constexpr float kDragX = 640;

UserDataModel* player() { return UserDataModel::getInstance(); }

engine::Node* homeMap() { return CampaignScreens::findScreen("MainLayer"); }

// The floor-open table names the floor each lock opens; without a row, the one after the last.
int floorOpenedBy(int lockId) {
    for (const std::vector<int>& row : UnlockModel::getInstance()->getAllData())
        if (row.size() >= 2 && row[0] == lockId) return row[1];
    return lockId + 1;
}

}  // namespace

std::optional<Lock> lockBefore(int level) {
    const int lockId = player()->getUserData().unlockId;
    const int lastLevel = lockId * MainLayer::kLevelsPerLock;
    if (player()->getMaxPassedBarrier() != lastLevel || level != lastLevel + 1) return std::nullopt;
    return Lock{floorOpenedBy(lockId), lastLevel, UnlockModel::getInstance()->getStarNumWithRank(lockId)};
}

std::string levelButtonName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Button_barrier_1_%02d", (level - 1) % MainLayer::kLevelsPerFloor + 1);
    return name;
}

int stars() { return int(player()->getUserData().star); }

// The button's tag is its level.
engine::ui::Widget* levelButton(int level) {
    const std::string name = levelButtonName(level);
    return dynamic_cast<engine::ui::Widget*>(CampaignScreens::findFirst(
        homeMap(), [&](const engine::Node* node) { return node->getName() == name && node->getTag() == level; }));
}

bool avatarStill() {
    auto* map = dynamic_cast<MainLayer*>(homeMap());
    const engine::Node* avatar = map ? map->getCat() : nullptr;
    return !avatar || avatar->getNumberOfRunningActions() == 0;
}

// The lock's button carries the level of the cloud it stands on, two behind the last level
// before it; the clouds further on show no button.
engine::ui::Widget* lockButton() {
    const int cloudLevel = player()->getUserData().unlockId * MainLayer::kLevelsPerLock + 2;
    return dynamic_cast<engine::ui::Widget*>(CampaignScreens::findFirst(homeMap(), [&](const engine::Node* node) {
        return node->getName() == "Button_5" && node->getTag() == cloudLevel && engine::introspect::isShown(node);
    }));
}

engine::ui::Widget* replayButton(int level) {
    return dynamic_cast<engine::ui::Widget*>(
        CampaignScreens::findFirst(CampaignScreens::findScreen("TollgateNeedRepeatLayer"), [&](const engine::Node* node) {
            return node->getName() == "Button_denglong_0" && node->getTag() == level;
        }));
}

int levelWorthReplaying(const std::set<int>& tried) {
    for (int level = 1; level <= player()->getMaxPassedBarrier(); ++level) {
        const int stars = player()->getBarrierStar(level);
        if (stars > 0 && stars < 3 && !tried.count(level)) return level;
    }
    return 0;
}

float offsetIntoReach(const engine::ui::Widget* widget) {
    const float y = CampaignScreens::centre(widget).y;
    if (y >= kReachBottom && y <= kReachTop) return 0;
    return (kReachBottom + kReachTop) / 2 - y;
}

engine::Vec2 dragStart(float distance) {
    return engine::Vec2(kDragX, (kReachBottom + kReachTop - distance) / 2);
}

}  // namespace CampaignMap
