#pragma once

#include <functional>

#include "engine/core/Ref.h"

#include "engine/core/Geometry.h"

// The calls the board makes into pieces of the battle that are wired in by the scene: the
// tutorial, the display's item strip, the effects layer and the cell items. An empty hook does
// nothing; an empty tutorial gate lets every swap through.
struct BoardHooks {
    // The tutorial's swap gate, with the two cubes' world positions.
    std::function<bool(const engine::Vec2& a, const engine::Vec2& b)> canExchange;
    // The tutorial hears that a swap matched.
    std::function<void()> touchOver;
    // The display consumes one of the selected item and clears its selection.
    std::function<void()> useBattleItem;
    // A selected item lands on a cell (line, row, item id).
    std::function<void(int line, int row, int item)> itemUsedInCell;
    // The effects layer shows an exchange of two cubes of these forms at the first cube.
    std::function<void(int formA, int formB, const engine::Vec2& world)> advanceCubeExchange;
    // A key the board observes whose rule another part of the battle owns (items, buffs,
    // gravity, end of level), with the notification's object.
    std::function<void(const char* key, engine::Ref* object)> notified;
};
