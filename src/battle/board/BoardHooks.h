#pragma once

#include <functional>

#include "engine/core/Ref.h"

#include "engine/core/Geometry.h"

class CubeSprite;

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
    // A key the board observes whose rule another part of the battle owns (items, the end of the
    // level and its bonus time, the gift boxes' display), with the notification's object.
    std::function<void(const char* key, engine::Ref* object)> notified;
    // The effects layer shows the rating text of a settled move's waves.
    std::function<void(int wave)> showRating;
    // The tutorial checks for its next step after a move.
    std::function<void()> battleCheckNewbieGuide;
    // The display's game-over test after a move.
    std::function<void()> gameOverTest;
    // A tutorial step is on screen: no hint and no reshuffle.
    std::function<bool()> isGuideExist;
    // A collectable left the board at an exit cell; the effects layer flies it to its panel.
    std::function<void(CubeSprite* cube, int kind)> collectableLeft;
    // The effects layer shows a nest's throw from the nest to a cube (world positions).
    std::function<void(const engine::Vec2& nest, const engine::Vec2& cube, float seconds)> showJiWoDivide;
    // The level is over; the result waits for every animation to end.
    std::function<void()> levelOver;
};
