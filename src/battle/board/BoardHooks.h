#pragma once

#include <functional>

#include "engine/core/Ref.h"

#include "engine/core/Geometry.h"


// The calls the board makes into pieces of the battle that are wired in by the scene: the
// tutorial, the display's item strip and the cell items. An empty hook does
// nothing; an empty tutorial gate lets every swap through.
struct BoardHooks {
    // The tutorial's swap gate, with the two cubes' world positions.
    std::function<bool(const engine::Vec2& a, const engine::Vec2& b)> canExchange;
    // The tutorial hears that a swap matched.
    std::function<void()> touchOver;
    // A key the board observes whose rule another part of the battle owns (items, the gift boxes'
    // display), with the notification's object.
    std::function<void(const char* key, engine::Ref* object)> notified;
    // The tutorial checks for its next step after a move.
    std::function<void()> battleCheckNewbieGuide;
    // A tutorial step is on screen: no hint and no reshuffle.
    std::function<bool()> isGuideExist;
};
