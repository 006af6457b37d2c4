#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// One endless loop of timed actions on one picture of a demonstration, written the way the
// scripts read: what happens from which second of the loop. Gaps wait; the loop is padded to its
// length, so every loop of a script repeats in step.
class CartoonLoop {
public:
    explicit CartoonLoop(float length) : length_(length) {}

    // `action` starts at second `at` (not before the previous one ended).
    CartoonLoop& at(float at, engine::FiniteTimeAction* action);
    CartoonLoop& moveTo(float from, float to, const engine::Vec2& place);
    CartoonLoop& fadeTo(float from, float to, uint8_t opacity);
    CartoonLoop& scaleTo(float from, float to, float scale);
    CartoonLoop& turn(float from, float to, float degrees);
    // Shown at once with the given opacity, or hidden.
    CartoonLoop& show(float at, uint8_t opacity = 255);
    CartoonLoop& hide(float at);
    CartoonLoop& place(float at, const engine::Vec2& place);
    // A tap of the hand: 10 degrees in 0.1 s and back in 0.1 s.
    CartoonLoop& tap(float at);

    void runOn(engine::Node* node);

private:
    float length_;
    float cursor_ = 0;
    std::vector<engine::FiniteTimeAction*> steps_;
};
