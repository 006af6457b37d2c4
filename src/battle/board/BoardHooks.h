#pragma once

#include <functional>

#include "engine/core/Ref.h"

// The calls the board makes into pieces of the battle that are wired in by the scene: the
// display's item strip and the cell items. An empty hook does nothing.
struct BoardHooks {
    // The display consumes one of the selected item and clears its selection.
    std::function<void()> useBattleItem;
    // A selected item lands on a cell (line, row, item id).
    std::function<void(int line, int row, int item)> itemUsedInCell;
    // A key the board observes whose rule another part of the battle owns (items, the gift boxes'
    // display), with the notification's object.
    std::function<void(const char* key, engine::Ref* object)> notified;
};
