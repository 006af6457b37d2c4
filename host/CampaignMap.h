#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/Geometry.h"

namespace engine::ui {
class Widget;
}

// What the campaign bot sees of the home map: the level buttons of every floor, the lock of the
// next floor, and the band of the screen where a tap reaches the map rather than the top bar.
namespace CampaignMap {

// The floor lock the player waits at: every 15 levels the next one stands on the map.
struct Lock {
    int floor = 0;          // the floor it opens, as the floor-open table names it
    int lastLevel = 0;      // the last level before it
    int starsNeeded = 0;
};

// The lock that stands between the player and `level`: the player has passed the last level
// before it and `level` is the first behind it.
std::optional<Lock> lockBefore(int level);
// The stars collected so far.
int stars();

// Each floor names its buttons alike: "Button_barrier_1_01" to "Button_barrier_1_12".
std::string levelButtonName(int level);
// The level's button, on whichever floor holds it; null when the map shows none.
engine::ui::Widget* levelButton(int level);
// Whether the avatar stands still on the map: after a first pass, and after the lock it waits at
// has opened, it jumps to the next level and opens that level's popup itself.
bool avatarStill();
// The button of the lock the player waits at; null once it has opened.
engine::ui::Widget* lockButton();
// The level's lantern in the open list of levels worth replaying; null when the list lacks it.
engine::ui::Widget* replayButton(int level);
// The lowest passed level with fewer than three stars that is not in `tried`; 0 when none.
int levelWorthReplaying(const std::set<int>& tried);

// How far the map must move up (negative: down) to bring the widget's centre into the band
// that the top bar's counters and its bottom row of buttons leave free; 0 when it is there.
float offsetIntoReach(const engine::ui::Widget* widget);
// Where a finger that moves the map by `distance` goes down: on the map, beside the floors'
// buttons, so that the whole way stays inside that band.
engine::Vec2 dragStart(float distance);

}  // namespace CampaignMap
